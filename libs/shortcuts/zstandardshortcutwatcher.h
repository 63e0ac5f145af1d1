// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSTANDARDSHORTCUTWATCHER_H
#define ZSTANDARDSHORTCUTWATCHER_H

#include "zstandardshortcut.h"

#include <QObject>

/**
 * Announces changes of the user's standard shortcuts: those saved in this process, and those
 * that other processes save to the global settings file (they arrive from the event loop, about
 * a tenth of a second after the file settles). There is one, reached through
 * ZStandardShortcut::shortcutWatcher(); connect to it with a context object so that the
 * connection ends with the receiver.
 */
class ZSHORTCUTS_EXPORT ZStandardShortcutWatcher : public QObject
{
    Q_OBJECT
public:
    /// A watcher owned by @p parent; use ZStandardShortcut::shortcutWatcher() for the shared one.
    explicit ZStandardShortcutWatcher(QObject *parent = nullptr);
    ~ZStandardShortcutWatcher() override;

Q_SIGNALS:
    /**
     * The keys of @p id are now @p keys (what ZStandardShortcut::shortcut() returns from now on),
     * emitted by ZStandardShortcut::saveShortcut(), also when nothing changed, and when another
     * process changed the entry of @p id in the global settings; and, after those, for every other
     * id whose keys the change altered (a key that it yields to the changed id, or gets back).
     */
    void shortcutChanged(ZStandardShortcut::StandardShortcut id, const QList<QKeySequence> &keys);

private:
    Q_DISABLE_COPY_MOVE(ZStandardShortcutWatcher)
};

#endif

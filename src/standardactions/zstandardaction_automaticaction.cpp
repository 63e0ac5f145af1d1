// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zstandardaction_automaticaction.h"
#include "zstandardaction_p.h"

#include <zstandardshortcutwatcher.h>

#include <QApplication>
#include <QClipboard>
#include <QMetaObject>
#include <QMimeData>
#include <QWidget>

namespace ZStandardAction {

AutomaticAction::AutomaticAction(const QIcon &icon, const QString &text,
    ZStandardShortcut::StandardShortcut shortcutId, const char *slot, QObject *parent)
    : QAction(parent)
{
    setText(text);
    setIcon(icon);

    const QList<QKeySequence> keys = ZStandardShortcut::shortcut(shortcutId);
    if (shortcutId != ZStandardShortcut::AccelNone) {
        // Tells shortcut editors and the action collection that the desktop keeps its keys.
        setProperty("standardShortcut", int(shortcutId));
    }
    setShortcuts(keys);
    setProperty("defaultShortcuts", QVariant::fromValue(keys));

    connect(ZStandardShortcut::shortcutWatcher(), &ZStandardShortcutWatcher::shortcutChanged, this,
        [this, shortcutId](
            ZStandardShortcut::StandardShortcut id, const QList<QKeySequence> &newKeys) {
            if (id != shortcutId) {
                return;
            }
            setShortcuts(newKeys);
            setProperty("defaultShortcuts", QVariant::fromValue(newKeys));
        });

    connect(this, SIGNAL(triggered()), this, slot);
}

void AutomaticAction::paste()
{
    // Qt 6.4's text edits crash when they paste from an empty X clipboard, which hands them
    // mime data without a single format; there is nothing to paste then anyway.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || data->formats().isEmpty()) {
        return;
    }
    invokeEditSlot("paste");
}

void AutomaticAction::invokeEditSlot(const char *slot)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus) {
        return;
    }
    // A focus widget without such a method is left alone; Qt reports the failed call itself.
    QMetaObject::invokeMethod(focus, slot, Qt::AutoConnection);
}

namespace {

QAction *createAutomatic(StandardAction id, const char *slot, QObject *parent)
{
    const StandardActionInfo *info = infoPtr(id);
    if (!info) {
        return nullptr;
    }
    const QIcon icon = QIcon::fromTheme(staticString(info->iconName));
    auto *action = new AutomaticAction(
        icon, info->label.toLocalized().toString(), info->shortcutId, slot, parent);
    action->setObjectName(staticString(info->name));
    if (!info->toolTip.isEmpty()) {
        action->setToolTip(info->toolTip.toLocalized().toString());
    }
    yieldKeysToEditors(action);
    addToActionCollection(parent, action);
    return action;
}

} // namespace

void addToActionCollection(QObject *parent, QAction *action)
{
    if (parent && parent->inherits("ZActionCollection")) {
        QMetaObject::invokeMethod(parent, "addAction", Qt::AutoConnection,
            Q_ARG(QString, action->objectName()), Q_ARG(QAction *, action));
    }
}

QAction *cut(QObject *parent)
{
    return createAutomatic(Cut, SLOT(cut()), parent);
}

QAction *copy(QObject *parent)
{
    return createAutomatic(Copy, SLOT(copy()), parent);
}

QAction *paste(QObject *parent)
{
    return createAutomatic(Paste, SLOT(paste()), parent);
}

QAction *clear(QObject *parent)
{
    return createAutomatic(Clear, SLOT(clear()), parent);
}

QAction *selectAll(QObject *parent)
{
    return createAutomatic(SelectAll, SLOT(selectAll()), parent);
}

} // namespace ZStandardAction

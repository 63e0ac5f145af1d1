// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSTANDARDACTION_AUTOMATICACTION_H
#define ZSTANDARDACTION_AUTOMATICACTION_H

#include "zpanelkit_export.h"

#include <zstandardshortcut.h>

#include <QAction>

namespace ZStandardAction {

/**
 * An edit action without a receiver: its slots call the method of the same name on the widget
 * that has the keyboard focus (QApplication::focusWidget()) and do nothing when there is none.
 * A focus widget without such a method is left alone.
 *
 * Made by ZStandardAction::cut(), copy(), paste(), clear(), selectAll(), undo() and redo(),
 * which also keep it enabled only while the focus widget allows it. The action carries
 * the keys of its standard shortcut, also in the dynamic property "defaultShortcuts", and follows
 * later changes of that shortcut (ZStandardShortcut::shortcutWatcher()).
 */
class ZPANELKIT_EXPORT AutomaticAction : public QAction
{
    Q_OBJECT
public:
    /**
     * @p slot is the slot of this class that triggered() is connected to, as written by SLOT()
     * (for example SLOT(cut())); null connects nothing. The action is owned by @p parent.
     */
    AutomaticAction(const QIcon &icon, const QString &text,
        ZStandardShortcut::StandardShortcut shortcutId, const char *slot, QObject *parent);

public Q_SLOTS:
    /// Cuts the focus widget's selection to the clipboard.
    inline void cut() { invokeEditSlot("cut"); }
    /// Copies the focus widget's selection to the clipboard.
    inline void copy() { invokeEditSlot("copy"); }
    /**
     * Pastes the clipboard into the focus widget. With an empty clipboard (no data, or data of
     * no format at all) nothing happens: the focus widget's paste() is not called.
     */
    void paste();
    /// Clears the focus widget.
    inline void clear() { invokeEditSlot("clear"); }
    /// Selects everything in the focus widget.
    inline void selectAll() { invokeEditSlot("selectAll"); }

    /**
     * Calls the method @p slot (a bare name such as "cut") of the focus widget, if any; of its
     * line edit for a spin box or an editable combo box.
     */
    void invokeEditSlot(const char *slot);
};

} // namespace ZStandardAction

#endif

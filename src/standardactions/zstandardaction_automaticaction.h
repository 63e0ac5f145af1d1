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
 * Made by ZStandardAction::cut(), copy(), paste(), clear() and selectAll(). The action carries
 * the keys of its standard shortcut, also in the dynamic property "defaultShortcuts", and follows
 * later changes of that shortcut (ZStandardShortcut::shortcutWatcher()).
 */
class ZPANELKIT_EXPORT AutomaticAction : public QAction
{
    Q_OBJECT
public:
    /**
     * @p slot is the slot of this class that triggered() is connected to, as written by SLOT()
     * (for example SLOT(cut())). The action is owned by @p parent.
     */
    AutomaticAction(const QIcon &icon, const QString &text,
        ZStandardShortcut::StandardShortcut shortcutId, const char *slot, QObject *parent);

public Q_SLOTS:
    inline void cut() { invokeEditSlot("cut"); }
    inline void copy() { invokeEditSlot("copy"); }
    inline void paste() { invokeEditSlot("paste"); }
    inline void clear() { invokeEditSlot("clear"); }
    inline void selectAll() { invokeEditSlot("selectAll"); }

    /// Calls the method @p slot (a bare name such as "cut") of the focus widget, if any.
    void invokeEditSlot(const char *slot);
};

} // namespace ZStandardAction

#endif

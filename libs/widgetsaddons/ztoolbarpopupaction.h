// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZTOOLBARPOPUPACTION_H
#define ZTOOLBARPOPUPACTION_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QWidgetAction>

#include <memory>

QT_BEGIN_NAMESPACE
class QMenu;
QT_END_NAMESPACE
class ZToolBarPopupActionPrivate;

/**
 * An action that shows in tool bars as a tool button with a popup menu (popupMenu()), for
 * example a Back button listing the previous pages. In menus it is a plain action.
 *
 * The popup menu is owned by the action. Its popup mode decides how the button offers the menu;
 * NoPopup shows a plain button.
 */
class ZWIDGETSADDONS_EXPORT ZToolBarPopupAction : public QWidgetAction
{
    Q_OBJECT
    /// How the tool-bar buttons offer the popup menu.
    Q_PROPERTY(PopupMode popupMode READ popupMode WRITE setPopupMode)

public:
    /// The values are those of QToolButton::ToolButtonPopupMode, plus NoPopup.
    enum PopupMode : int {
        NoPopup = -1, ///< a plain button, the menu is not offered
        DelayedPopup = 0, ///< pressing and holding the button opens the menu
        MenuButtonPopup = 1, ///< a separate arrow beside the button opens the menu
        InstantPopup = 2, ///< clicking opens the menu; the action is not triggered
    };
    Q_ENUM(PopupMode)

    /// An action with an empty popup menu, owned by @p parent.
    ZToolBarPopupAction(const QIcon &icon, const QString &text, QObject *parent);
    ~ZToolBarPopupAction() override;

    /// The menu shown by the tool-bar buttons; never null, owned by the action.
    QMenu *popupMenu() const;

    /// MenuButtonPopup by default. Applies to the existing buttons at once.
    PopupMode popupMode() const;
    /// Sets the popup mode; an unknown mode gives a warning and NoPopup.
    void setPopupMode(PopupMode mode);

protected:
    /// A tool button for tool bars; null elsewhere (menus show a plain item).
    QWidget *createWidget(QWidget *parent) override;

private:
    const std::unique_ptr<ZToolBarPopupActionPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZHAMBURGERMENU_P_H
#define ZHAMBURGERMENU_P_H

#include "zhamburgermenu.h"

#include <QPointer>
#include <QSet>
#include <QString>

#include <forward_list>
#include <memory>

class ListenerContainer;
class QMenu;
class QMenuBar;
class QToolButton;

// The state of a ZHamburgerMenu and the building of its menu. The event filters of
// listenercontainer_p.h reach it as their QObject parent.
class ZPANELKIT_TESTS_EXPORT ZHamburgerMenuPrivate : public QObject
{
    Q_OBJECT
public:
    explicit ZHamburgerMenuPrivate(ZHamburgerMenu *owner);
    ~ZHamburgerMenuPrivate() override;
    Q_DISABLE_COPY_MOVE(ZHamburgerMenuPrivate)

    static ZHamburgerMenuPrivate *get(ZHamburgerMenu *action) { return action->d.get(); }

    // The menu bar is set, visible and drawn by the window itself (not native).
    bool menuBarShownInWindow() const;
    // Non-empty geometry, visible, and every ancestor visible as well.
    static bool widgetShownOnScreen(const QWidget *widget);
    // The menu set on the action with QAction::setMenu, if it is a QMenu.
    QMenu *actionMenu() const;
    // The hamburger buttons, in the order they were made.
    QList<QWidget *> createdWidgets() const { return owner->createdWidgets(); }

    void applyButtonStyle(QToolButton *button) const;
    static void setButtonShown(QWidget *widget, bool shown);
    void refreshVisibility();
    void insertIntoMenuBefore(QMenu *menu, QAction *before);
    void hideActionsOf(QWidget *widget);
    void showActionsOf(QWidget *widget);
    void setMenuBar(QMenuBar *newMenuBar);

    // Builds a new menu unless nothing it depends on changed since the last build.
    void rebuildIfNeeded();
    std::unique_ptr<QMenu> buildMenu();
    std::unique_ptr<QMenu> buildMoreMenu(QSet<QAction *> &visibleActions);
    // The action itself, a filtered copy of its submenu (a child of @p parent), or null.
    static QAction *filteredCopy(
        QAction *action, QMenu *parent, const QSet<QAction *> &visibleActions);

    void onTriggered();
    static void attachPopupToWindow(QMenu *menu, QWidget *button);

    ZHamburgerMenu *const owner; // owns this object
    std::unique_ptr<QMenu> builtMenu;
    bool menuBarAdvertised = true;
    std::unique_ptr<QMenu> moreMenu;
    // Widgets whose actions are left out; newest first. Destroyed ones are purged lazily.
    std::forward_list<QPointer<QWidget>> actionHidingWidgets;
    QPointer<QMenu> trackedActionMenu;
    const std::unique_ptr<ListenerContainer> listenerContainer;
    QPointer<QAction> menuEntryAction; // a QObject child of this object
    QPointer<QMenuBar> menuBar;
    bool rebuildNeeded = false;
    QPointer<QAction> showMenuBarAction;
    QString savedShowMenuBarText;
    QString advertisingText;
    bool helpIconWasPresent = false;

private:
    void purgeDestroyedWidgets();
    bool isActionHidingWidget(const QWidget *widget) const;
    QAction *menuBarLastAction() const;
    void showHelpIcon();
    void hideHelpIcon();
};

#endif

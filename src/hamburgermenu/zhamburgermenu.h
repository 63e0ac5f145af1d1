// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZHAMBURGERMENU_H
#define ZHAMBURGERMENU_H

#include "zpanelkit_export.h"

#include <QWidgetAction>

#include <memory>

QT_BEGIN_NAMESPACE
class QMenuBar;
QT_END_NAMESPACE
class ZHamburgerMenuPrivate;

/**
 * An action that gives access to the application's menus from one tool-bar button while the
 * window's menu bar is hidden.
 *
 * Added to a tool bar it becomes a tool button with an instant popup, the hamburger menu. The
 * menu holds, in this order: the entries of the menu set on this action with QAction::setMenu()
 * that are not visible elsewhere (in tool bars and menus registered with hideActionsOf()), the
 * menu bar's last menu (by convention Help), and unless switched off with
 * setMenuBarAdvertised(false) a "More" submenu offering the show-menubar action and a copy of
 * the whole menu bar without what is already visible.
 *
 * While the menu bar is shown in the window the buttons and the "Menu" entry of other menus are
 * hidden, and triggering the action (for example by its shortcut) opens the menu bar instead.
 *
 * The menu is built lazily, only when it is about to be shown and something it depends on
 * changed since the last build. The menu bar, registered widgets, the show-menubar action and the
 * menu set on the action are observed, never owned; any of them may be destroyed at any time.
 */
class ZPANELKIT_EXPORT ZHamburgerMenu : public QWidgetAction
{
    Q_OBJECT
public:
    /// A hamburger menu action without a menu bar yet, owned by @p parent.
    explicit ZHamburgerMenu(QObject *parent);
    ~ZHamburgerMenu() override;

    /// Sets the window's menu bar whose visibility decides whether the buttons are shown and
    /// whose menus fill the hamburger menu. Null clears it.
    void setMenuBar(QMenuBar *menuBar);
    /// The menu bar, or null when none was set or it was destroyed.
    QMenuBar *menuBar() const;

    /// Whether a "More" submenu with the whole menu bar is appended; true by default. The change
    /// takes effect when the menu is next rebuilt; it does not force a rebuild.
    void setMenuBarAdvertised(bool advertise);
    /// Whether the "More" submenu is appended.
    bool menuBarAdvertised() const;

    /// The action that shows the menu bar, offered at the top of the "More" submenu. Null clears
    /// it. Takes effect when the menu is next rebuilt.
    void setShowMenuBarAction(QAction *showMenuBarAction);

    /// Puts a "Menu" entry opening the hamburger menu at the end of @p menu. Use this instead of
    /// adding the action itself to a QMenu. The entry is visible only while neither the menu bar
    /// nor a hamburger button is shown.
    void addToMenu(QMenu *menu);
    /// Puts the "Menu" entry into @p menu before @p before (appended when @p before is null or
    /// not in the menu).
    void insertIntoMenuBefore(QMenu *menu, QAction *before);

    /// Leaves the actions of @p widget out of the hamburger menu while the widget is shown
    /// (menus count whether open or not). Tool bars holding a hamburger button are registered
    /// automatically. Null is ignored.
    void hideActionsOf(QWidget *widget);
    /// Undoes hideActionsOf() for @p widget.
    void showActionsOf(QWidget *widget);

Q_SIGNALS:
    /// Emitted just before the menu is shown and before it is rebuilt, so that a connected slot
    /// can still change the menu set on this action.
    void aboutToShowMenu();

protected:
    /// Creates the hamburger tool button for @p parent.
    QWidget *createWidget(QWidget *parent) override;

private:
    friend class ZHamburgerMenuPrivate;
    const std::unique_ptr<ZHamburgerMenuPrivate> d;
};

#endif

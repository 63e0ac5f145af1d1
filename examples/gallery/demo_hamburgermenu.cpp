// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Hamburger menu: a button in the main tool bar that stands in for the menu bar. Settings >
// Show Menubar hides the menu bar; the button then appears and offers the Edit menu's actions,
// the last menu of the menu bar and, under "More", every menu-bar action not visible elsewhere.

#include "galleryi18n.h"
#include "gallerywindow.h"

#include <zhamburgermenu.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

void installHamburgerMenu(GalleryWindow *window)
{
    QMenuBar *menuBar = window->menuBar();

    // The real Show Menubar action comes from the standard actions; this one does the same.
    auto *showMenuBar
        = new QAction(galleryIcon({"show-menu", "view-restore"}), i18n("Show &Menubar"), window);
    showMenuBar->setObjectName(QStringLiteral("options_show_menubar"));
    showMenuBar->setCheckable(true);
    showMenuBar->setChecked(true);
    showMenuBar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    QObject::connect(showMenuBar, &QAction::toggled, menuBar, &QMenuBar::setVisible);
    window->menu(QStringLiteral("settings"), i18n("&Settings"))->addAction(showMenuBar);
    // Its shortcut must still work while the menu bar is hidden.
    window->addAction(showMenuBar);

    auto *hamburger = new ZHamburgerMenu(window);
    hamburger->setObjectName(QStringLiteral("hamburger_menu"));
    hamburger->setText(i18n("Menu"));
    // Themes without the hamburger icon of its own name: three lines will do.
    hamburger->setIcon(galleryIcon({"application-menu", "open-menu", "format-justify-fill"}));
    hamburger->setMenuBar(menuBar);
    hamburger->setShowMenuBarAction(showMenuBar);

    // The application's own selection for the top of the menu: the Edit menu's actions, taken
    // when the menu is about to show so that it follows whatever the Edit menu holds by then.
    auto *important = new QMenu(window);
    hamburger->setMenu(important);
    QObject::connect(
        hamburger, &ZHamburgerMenu::aboutToShowMenu, important, [menuBar, important]() {
            const auto *edit = menuBar->findChild<QMenu *>(QStringLiteral("edit"));
            const QList<QAction *> actions = edit ? edit->actions() : QList<QAction *>();
            if (important->actions() != actions) {
                important->clear();
                important->addActions(actions);
            }
        });

    window->mainToolBar()->addAction(hamburger);

    window->addScreenshot(
        QStringLiteral("hamburgermenu"), [window, hamburger, showMenuBar](const QString &path) {
            const bool menuBarWasShown = showMenuBar->isChecked();
            showMenuBar->setChecked(false); // the hamburger button appears
            auto *button
                = qobject_cast<QToolButton *>(window->mainToolBar()->widgetForAction(hamburger));
            bool done = false;
            if (button) {
                // Any key pressed on the button prepares its menu, as a click does; the click
                // itself would open the menu modally.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
                QCoreApplication::sendEvent(button, &press);
                if (QMenu *menu = button->menu()) {
                    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
                    done = GalleryWindow::grabToFile(menu, path);
                    menu->hide();
                }
            }
            showMenuBar->setChecked(menuBarWasShown);
            return done;
        });
}

} // namespace

GALLERY_DEMO(70, "hamburgermenu", installHamburgerMenu);

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The command bar: Ctrl+Alt+I (or Tools > Command Bar...) opens it over the window with every
// action of the menu bar, collected at the moment it opens, so the actions of every demo are in.

#include "galleryi18n.h"
#include "gallerywindow.h"

#include <zcommandbar.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One group per menu, titled like the menu; submenus become groups of their own.
void collect(QMenu *menu, QList<ZCommandBar::ActionGroup> &groups)
{
    ZCommandBar::ActionGroup group {menu->title(), {}};
    QList<QMenu *> submenus;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (QMenu *submenu = action->menu<QMenu *>()) {
            if (action->isEnabled()) {
                submenus.append(submenu);
            }
        } else if (!action->isSeparator()) {
            group.actions.append(action);
        }
    }
    if (!group.actions.isEmpty()) {
        groups.append(group);
    }
    for (QMenu *submenu : std::as_const(submenus)) {
        collect(submenu, groups);
    }
}

QList<ZCommandBar::ActionGroup> menuBarActions(GalleryWindow *window)
{
    QList<ZCommandBar::ActionGroup> groups;
    const QList<QAction *> top = window->menuBar()->actions();
    for (QAction *action : top) {
        if (QMenu *menu = action->menu<QMenu *>()) {
            collect(menu, groups);
        }
    }
    return groups;
}

ZCommandBar *openCommandBar(GalleryWindow *window)
{
    auto *bar = new ZCommandBar(window);
    bar->setActions(menuBarActions(window));
    return bar;
}

void installCommandBar(GalleryWindow *window)
{
    QMenu *tools = window->menu(QStringLiteral("tools"), i18n("&Tools"));
    QAction *open
        = tools->addAction(galleryIcon({"search", "system-search"}), i18n("&Command Bar…"));
    open->setObjectName(QStringLiteral("open_command_bar"));
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+I")));
    QObject::connect(open, &QAction::triggered, window, [window]() { openCommandBar(window); });

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *note = new QLabel(
        i18n("Press Ctrl+Alt+I to search every action of the window. Type a few letters "
             "(\"sfa\" finds Save File As), move with Up and Down, run with Return; Escape "
             "closes. The last actions run come first next time. Each shortcut shows its keys "
             "as the menus name them, in the gallery's language (Strg+Umschalt+S in German: "
             "start with --language de)."));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    window->tabs()->addTab(page, galleryIcon({"search", "system-search"}), i18n("Command Bar"));

    window->addScreenshot(QStringLiteral("commandbar"), [window](const QString &path) {
        QPointer<ZCommandBar> bar = openCommandBar(window);
        if (QLineEdit *search = bar->findChild<QLineEdit *>()) {
            search->setText(QStringLiteral("sa"));
        }
        QApplication::processEvents();
        const bool saved = GalleryWindow::grabToFile(window, path);
        delete bar.data();
        return saved;
    });
}

} // namespace

GALLERY_DEMO(60, "commandbar", installCommandBar);

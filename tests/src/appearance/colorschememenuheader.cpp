// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The colour-scheme menu's header is all a caller needs to put the menu into a menu bar's menu:
// nothing is included before it.
#include <zcolorschememenu.h>

#include <QMenu>

QAction *addColorSchemeMenu(QMenu *menu, ZColorSchemeManager *manager)
{
    QAction *action = ZColorSchemeMenu::createMenu(manager, menu);
    menu->addAction(action);
    return action;
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCOLORSCHEMEMENU_H
#define ZCOLORSCHEMEMENU_H

#include "zpanelkit_export.h"

// The menu action is handed to menus and tool bars as the QAction it is: its class is complete
// here, so that this header is all a caller includes.
#include <zactionmenu.h>

#include <QObject>

class ZColorSchemeManager;

/// The menu from which the user picks the application's colour scheme.
namespace ZColorSchemeMenu {

/**
 * A "Color Scheme" menu action (child of @p parent) with one exclusive, checkable entry per
 * row of the manager's model, in row order; the active scheme is checked (else the first
 * entry). Choosing an entry activates its scheme through @p manager, found by the entry's
 * text; an entry without a file (the default palette) activates an invalid index.
 *
 * The entries are built once: later rows of the model do not appear. Their icons are loaded
 * when the menu is first shown. The menu stops forwarding choices once @p manager is gone.
 */
ZPANELKIT_EXPORT ZActionMenu *createMenu(ZColorSchemeManager *manager, QObject *parent);

} // namespace ZColorSchemeMenu

#endif

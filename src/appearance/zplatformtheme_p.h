// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZPLATFORMTHEME_P_H
#define ZPLATFORMTHEME_P_H

#include "zpanelkit_export.h"

#include <QString>

namespace PlatformTheme {

/**
 * The name of the platform theme Qt loaded for this application; empty when there is none or
 * Qt fell back to a theme of its platform integration. Before Qt 6.5 Qt does not keep the
 * name, so it is found as Qt found the theme: the first of the candidates Qt tries (the
 * "-platformtheme" argument, else QT_QPA_PLATFORMTHEME; the portal theme inside Flatpak or Snap;
 * then the integration's theme names) that QPlatformThemeFactory can create as a theme of the
 * loaded theme's class (the command line read need not be what the application gave Qt).
 */
ZPANELKIT_TESTS_EXPORT QString loadedThemeName();

/// Whether the application runs inside the desktop family's workspace (theme "zorvan").
ZPANELKIT_TESTS_EXPORT bool isZorvanWorkspace();

} // namespace PlatformTheme

#endif

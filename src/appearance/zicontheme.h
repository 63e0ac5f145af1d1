// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZICONTHEME_H
#define ZICONTHEME_H

#include "zpanelkit_export.h"

#include <QString>

/**
 * Icons for applications that run where the platform names no icon theme (no workspace, a bare
 * X server, offscreen), which otherwise get text-only tool buttons.
 *
 * The library's own actions and widgets find their icons by themselves: each of its icon names
 * falls back to the names common themes use (such as Adwaita's "-symbolic" ones), then to a
 * small set of icons installed with the library. setUpFallbacks() does the same for the
 * application's own icons, once, at start-up:
 *
 * @code
 * QApplication app(argc, argv);
 * ZIconTheme::setUpFallbacks();
 * @endcode
 */
namespace ZIconTheme {

/**
 * When the platform names no icon theme, or only Qt's "hicolor" fallback, adds the usual icon
 * folders (~/.icons and "icons" in every generic data directory) to Qt's theme search paths and
 * makes the first installed of a few common themes (Breeze, Adwaita, Papirus, elementary, Tango)
 * the icon theme, with "hicolor" as its fallback. A theme the platform or the application set
 * stays. In every case the folder of the library's own icons is added to Qt's fallback search
 * paths, so that QIcon::fromTheme() finds them where no theme has the name.
 * Returns the icon theme in use afterwards (empty when there is none). Call it after the
 * application object exists and before widgets ask for icons.
 */
ZPANELKIT_EXPORT QString setUpFallbacks();

} // namespace ZIconTheme

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zicontheme.h"

#include "zpanelkiticons_p.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

// Registers the library's icon folder with Qt, then chooses a theme only while the current name is
// empty or "hicolor". The folder comes first, so the early return for a theme already set cannot
// skip it. Search paths gather in a local list that reaches Qt only once a theme is found.
QString ZIconTheme::setUpFallbacks()
{
    const QString ownIcons = ZPanelKitIcons::ownIconFolder();
    if (!ownIcons.isEmpty()) {
        QStringList fallbacks = QIcon::fallbackSearchPaths();
        // Keeps a repeated call from listing the folder twice.
        if (!fallbacks.contains(ownIcons)) {
            fallbacks.append(ownIcons);
            QIcon::setFallbackSearchPaths(fallbacks);
        }
    }

    const QString named = QIcon::themeName();
    if (!named.isEmpty() && named != QLatin1String("hicolor")) {
        return named; // the platform's (or the application's) theme stands
    }
    // Without a workspace Qt may not even look in the usual icon folders.
    QStringList paths = QIcon::themeSearchPaths();
    QStringList folders = {QDir::homePath() + QLatin1String("/.icons")};
    const QStringList dataDirs
        = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &dir : dataDirs) {
        folders.append(dir + QLatin1String("/icons"));
    }
    for (const QString &folder : std::as_const(folders)) {
        if (!paths.contains(folder) && QFileInfo(folder).isDir()) {
            paths.append(folder);
        }
    }
    static const char *const common[] = {"breeze", "Adwaita", "Papirus", "elementary", "Tango"};
    // Theme order outranks folder order: breeze in the last folder wins over Adwaita in the first.
    for (const char *theme : common) {
        for (const QString &folder : std::as_const(paths)) {
            // A folder named like the theme but lacking index.theme is passed over.
            if (QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(theme)
                    + QLatin1String("/index.theme"))) {
                QIcon::setThemeSearchPaths(paths);
                QIcon::setThemeName(QLatin1String(theme));
                QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
                return QIcon::themeName();
            }
        }
    }
    // No candidate found: the name is still empty or "hicolor", and Qt's theme search paths are
    // unchanged.
    return named;
}

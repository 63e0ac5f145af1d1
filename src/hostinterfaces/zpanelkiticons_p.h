// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZPANELKITICONS_P_H
#define ZPANELKITICONS_P_H

#include <QIcon>
#include <QString>
#include <QStringList>

// The icons the library sets on its actions and widgets. Icon themes name some icons
// differently (or only in their "-symbolic" form, as Adwaita does), and an application may run
// with no icon theme at all: each name of the library has fallbacks.
namespace ZPanelKitIcons {

/// The names tried for @p name, in order: the name and its "-symbolic" form, then the names
/// common themes give the same icon, each with its "-symbolic" form.
QStringList candidates(const QString &name);

/// The folder of the icons installed with the library ("<datadir>/zpanelkit6/icons"), or empty
/// when it cannot be found.
QString ownIconFolder();

/**
 * The icon for @p name: from the current theme under the first of candidates() it has, else
 * the library's own icon of that name or of a candidate, else QIcon::fromTheme(@p name) (null
 * now; a theme set later may have it).
 */
QIcon icon(const QString &name);

} // namespace ZPanelKitIcons

#endif

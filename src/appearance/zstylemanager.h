// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSTYLEMANAGER_H
#define ZSTYLEMANAGER_H

#include "zpanelkit_export.h"

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QAction;
class QObject;
QT_END_NAMESPACE

/**
 * The application's widget style, chosen by the user and remembered in the application's
 * configuration (group "General", key "widgetStyle"; the global settings may give one too).
 *
 * Inside the desktop family's own workspace (platform theme "zorvan") the workspace decides the
 * style: both functions then step aside.
 */
namespace ZStyleManager {

/**
 * Applies the configured style, or "vorla" when none is configured or it cannot be created.
 * From the first call on, a style chosen in another instance of the application (another
 * process writing the entry) is applied here too, from the event loop, about a tenth of a
 * second after the file settles.
 */
ZPANELKIT_EXPORT void initStyle();

/**
 * An "Application Style" menu action (child of @p parent): "Default", then every style of
 * QStyleFactory::keys(), the configured one checked. Choosing an entry stores it ("Default"
 * removes the entry) and applies it at once. A style chosen in another instance of the
 * application moves the check mark too. Inside the workspace: a disabled, invisible
 * placeholder action without menu.
 */
ZPANELKIT_EXPORT QAction *createConfigureAction(QObject *parent);

} // namespace ZStyleManager

#endif

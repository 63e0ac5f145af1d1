// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZHELPCLIENT_H
#define ZHELPCLIENT_H

#include "zpanelkit_export.h"

#include <QString>

/**
 * Opening an application's handbook.
 *
 * @code
 * ZHelpClient::invokeHelp();                                  // the handbook's first page
 * ZHelpClient::invokeHelp(QStringLiteral("configuration"));   // help:/<app>/configuration.html
 * ZHelpClient::invokeHelp(QStringLiteral("index.html#tips"), QStringLiteral("myeditor"));
 * @endcode
 */
namespace ZHelpClient {

/**
 * Opens the handbook of @p appname (empty: QCoreApplication::applicationName()) through the
 * desktop's handler for "help:" URLs (QDesktopServices::openUrl).
 *
 * When the application's desktop entry file ("<appname>.desktop" anywhere below the application
 * directories; a later directory wins) names a documentation path, that path, resolved against
 * "help:/", is opened and @p anchor is ignored. Otherwise the URL is "help:/<appname>/index.html"
 * for an empty anchor, "help:/<appname>/<anchor>.html" for an anchor without "#", and
 * "help:/<appname>/<anchor>" for one that carries its own fragment.
 *
 * The application name is matched literally: wildcard characters in it match nothing else, and
 * a name with "/" finds no desktop file. Nothing is reported when no viewer opens the URL.
 */
ZPANELKIT_EXPORT void invokeHelp(
    const QString &anchor = QString(), const QString &appname = QString());

} // namespace ZHelpClient

#endif

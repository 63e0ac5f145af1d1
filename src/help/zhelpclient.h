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
 *
 * An application that installs its handbook as HTML pages names them once, so that the
 * handbook opens in the web browser on systems without a help viewer:
 *
 * @code
 * // <prefix>/bin/myeditor finds <prefix>/share/doc/myeditor/html/index.html, <page>.html...
 * ZHelpClient::setHtmlHandbook(QStringLiteral("../share/doc/myeditor/html"));
 * if (!ZHelpClient::invokeHelp(QStringLiteral("configuration"))) {
 *     statusBar()->showMessage(tr("The handbook could not be opened"));
 * }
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
 * When an HTML handbook is set (setHtmlHandbook()) and hasHelpViewer() answers false, the page
 * of the HTML handbook the "help:" URL names is opened instead (see setHtmlHandbook()).
 *
 * The application name is matched literally: wildcard characters in it match nothing else, and
 * a name with "/" finds no desktop file.
 *
 * Returns whether the URL was handed to something that opens it, as QDesktopServices::openUrl()
 * answers: false when no handler took it, and when the HTML handbook to fall back on lacks the
 * page (then nothing is opened). A help viewer that starts but cannot find the page is not seen.
 */
ZPANELKIT_EXPORT bool invokeHelp(
    const QString &anchor = QString(), const QString &appname = QString());

/**
 * Names the HTML handbook opened when the desktop has no help viewer: a folder holding the
 * pages ("index.html", "<anchor>.html", ...), or a single HTML file that stands for every
 * page. A relative path is taken relative to QCoreApplication::applicationDirPath(), so that a
 * relocated installation still finds its handbook; empty (the default) switches the fallback
 * off. The page is the "help:" URL's path without its first folder (the handbook's name), and
 * its fragment is kept: "help:/myeditor/config.html#fonts" opens "<folder>/config.html#fonts",
 * "help:/myeditor/" opens "<folder>/index.html". The file is opened as a "file:" URL with
 * QDesktopServices::openUrl(), which on the desktop is the web browser.
 */
ZPANELKIT_EXPORT void setHtmlHandbook(const QString &path);

/// The HTML handbook set with setHtmlHandbook(), as given; empty when there is none.
ZPANELKIT_EXPORT QString htmlHandbook();

/**
 * Whether the desktop has a help viewer: an installed application whose desktop entry (below
 * the application directories) lists "x-scheme-handler/help" in its MimeType key, as the
 * freedesktop.org rules for URL handlers find them. Only consulted while an HTML handbook is
 * set; a handler registered with QDesktopServices::setUrlHandler() is reached through the
 * "help:" URL only when no HTML handbook is set or this answers true.
 */
ZPANELKIT_EXPORT bool hasHelpViewer();

} // namespace ZHelpClient

#endif

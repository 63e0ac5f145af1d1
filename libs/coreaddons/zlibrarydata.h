// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZLIBRARYDATA_H
#define ZLIBRARYDATA_H

#include "zpanelkit_coreaddons_export.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

/**
 * Where the data files installed with the ZPanelKit libraries lie (translation catalogues,
 * locale entry files, colour schemes), wherever the libraries were installed: the data folder
 * is found relative to the installed library file itself ("<libdir>/../share" for the usual
 * layout), so a package installed into another prefix than the one it was configured for, or
 * moved as a whole, still finds its files. Where the library cannot tell its own location, or
 * no data folder lies beside it (an uninstalled build), the install prefix configured at build
 * time is used.
 */
namespace ZLibraryData {

/** The libraries' data folder ("<prefix>/share"), absolute, without a trailing slash. */
ZCOREADDONS_EXPORT QString dataDir();

/** The folder of the libraries' translation catalogues ("<prefix>/share/locale"). */
ZCOREADDONS_EXPORT QString localeDir();

/**
 * Every match of @p relativePath (a file or, with QStandardPaths::LocateDirectory, a folder) in
 * the generic data directories, in Qt's search order (QStandardPaths::locateAll), followed by
 * the match in dataDir() when that folder is not one of them. An empty, absolute or ".."
 * path finds nothing.
 */
ZCOREADDONS_EXPORT QStringList locateAll(const QString &relativePath,
    QStandardPaths::LocateOptions options = QStandardPaths::LocateFile);

/** The first of locateAll(), or an empty string when there is none. */
ZCOREADDONS_EXPORT QString locate(const QString &relativePath,
    QStandardPaths::LocateOptions options = QStandardPaths::LocateFile);

} // namespace ZLibraryData

#endif

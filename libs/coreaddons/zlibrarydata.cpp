// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zlibrarydata.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

// Any object of this library: dladdr() tells which file it was loaded from.
const char libraryAnchor = 0;

// The folder of the library file this code was loaded from, or empty when unknown.
QString libraryDir()
{
    Dl_info info;
    if (dladdr(&libraryAnchor, &info) == 0 || !info.dli_fname || !*info.dli_fname) {
        return QString();
    }
    const QFileInfo file(QFile::decodeName(info.dli_fname));
    // Resolve symbolic links of the path (a merged /lib -> /usr/lib, a linked prefix), so that
    // the relative path to the data folder starts from the real library folder.
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? QString() : QFileInfo(canonical).absolutePath();
}

QString relocated(const char *relativeToLibDir, const char *configured)
{
    const QString dir = libraryDir();
    if (!dir.isEmpty()) {
        const QString candidate
            = QDir::cleanPath(dir + QLatin1Char('/') + QLatin1String(relativeToLibDir));
        if (QFileInfo(candidate).isDir()) {
            return candidate;
        }
    }
    return QDir::cleanPath(QString::fromUtf8(configured));
}

bool isSafeRelativePath(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path)) {
        return false;
    }
    const QStringList parts = path.split(QLatin1Char('/'));
    return !parts.contains(QLatin1String(".."));
}

} // namespace

QString ZLibraryData::dataDir()
{
    static const QString dir = relocated(ZPK_DATADIR_FROM_LIBDIR, ZPK_INSTALL_DATADIR);
    return dir;
}

QString ZLibraryData::localeDir()
{
    static const QString dir = relocated(ZPK_LOCALEDIR_FROM_LIBDIR, ZPK_INSTALL_LOCALEDIR);
    return dir;
}

QStringList ZLibraryData::locateAll(
    const QString &relativePath, QStandardPaths::LocateOptions options)
{
    if (!isSafeRelativePath(relativePath)) {
        return {};
    }
    QStringList found
        = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, relativePath, options);
    const QString own = dataDir();
    const QStringList searched
        = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &dir : searched) {
        if (QDir::cleanPath(dir) == own) {
            return found; // already searched, in its place in Qt's order
        }
    }
    const QFileInfo candidate(own + QLatin1Char('/') + relativePath);
    const bool wantDir = options & QStandardPaths::LocateDirectory;
    if (wantDir ? candidate.isDir() : candidate.isFile()) {
        found.append(candidate.filePath());
    }
    return found;
}

QString ZLibraryData::locate(const QString &relativePath, QStandardPaths::LocateOptions options)
{
    const QStringList all = locateAll(relativePath, options);
    return all.isEmpty() ? QString() : all.constFirst();
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zhelpclient.h"
#include "zlogvalue_p.h"

#include "zpanelkitlogging_p.h"

#include <zdesktopfile.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

// The first file called exactly @p fileName below @p dir (subdirectories searched, symbolic
// links followed), or an empty string. Names are compared as they are rather than through
// QDirIterator's name filters, which would read "*", "?" and "[" in an application name as
// wildcards (and compare without regard to case).
QString findFileBelow(const QString &dir, const QString &fileName)
{
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        it.next();
        if (it.fileName() == fileName && it.fileInfo().isFile()) {
            return it.filePath();
        }
    }
    return QString();
}

QString documentationPath(const QString &appName)
{
    QString docPath;
    if (appName.contains(QLatin1Char('/'))) {
        // Not a file name: it would never name a file of its own, only one elsewhere.
        return docPath;
    }
    const QString fileName = appName + QLatin1String(".desktop");
    const QStringList dirs
        = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &dir : dirs) {
        const QString path = findFileBelow(dir, fileName);
        if (!path.isEmpty()) {
            // A later directory decides, even when its entry names no documentation path.
            docPath = ZDesktopFile(path).readDocPath();
        }
    }
    return docPath;
}

// The HTML handbook set by the application; empty when there is none.
QString &htmlHandbookPath()
{
    static QString path;
    return path;
}

// Whether the desktop entry at @p path declares itself a handler of "help:" URLs.
bool handlesHelpUrls(const QString &path)
{
    const QLatin1String scheme("x-scheme-handler/help");
    QFile file(path);
    // Most entries do not mention the scheme at all: a plain look at the bytes rules them out
    // before the entry is parsed.
    if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains("x-scheme-handler/help")) {
        return false;
    }
    const ZDesktopFile entry(path);
    if (entry.readEntry(QStringLiteral("Hidden")) == QLatin1String("true")) {
        return false;
    }
    const QStringList types
        = entry.readEntry(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &type : types) {
        if (type.trimmed() == scheme) {
            return true;
        }
    }
    return false;
}

// The local file the HTML handbook holds for @p helpUrl, as a "file:" URL; invalid when the
// handbook lacks that page.
QUrl htmlPage(const QUrl &helpUrl)
{
    QString base = htmlHandbookPath();
    if (QFileInfo(base).isRelative()) {
        base = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(base);
    }
    const QFileInfo handbook(base);
    QString file;
    if (handbook.isDir()) {
        // "/<handbook name>/<page>": the page is what follows the handbook's name.
        QString page = helpUrl.path(QUrl::FullyDecoded);
        while (page.startsWith(QLatin1Char('/'))) {
            page.remove(0, 1);
        }
        const qsizetype slash = page.indexOf(QLatin1Char('/'));
        page = slash < 0 ? QString() : page.mid(slash + 1);
        if (page.isEmpty() || page.endsWith(QLatin1Char('/'))) {
            page += QLatin1String("index.html");
        }
        // The page stays inside the handbook's folder.
        const QString root = QDir::cleanPath(handbook.absoluteFilePath());
        file = QDir::cleanPath(root + QLatin1Char('/') + page);
        if (!file.startsWith(root + QLatin1Char('/'))) {
            return QUrl();
        }
    } else {
        file = handbook.absoluteFilePath();
    }
    if (!QFileInfo(file).isFile()) {
        return QUrl();
    }
    QUrl url = QUrl::fromLocalFile(file);
    url.setFragment(helpUrl.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

} // namespace

bool ZHelpClient::hasHelpViewer()
{
    const QStringList dirs
        = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &dir : dirs) {
        QDirIterator it(dir, {QStringLiteral("*.desktop")}, QDir::Files,
            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            if (handlesHelpUrls(it.next())) {
                return true;
            }
        }
    }
    return false;
}

void ZHelpClient::setHtmlHandbook(const QString &path)
{
    htmlHandbookPath() = path;
}

QString ZHelpClient::htmlHandbook()
{
    return htmlHandbookPath();
}

bool ZHelpClient::invokeHelp(const QString &anchor, const QString &appname)
{
    const QString appName = appname.isEmpty() ? QCoreApplication::applicationName() : appname;
    const QString docPath = documentationPath(appName);

    QUrl url;
    if (!docPath.isEmpty()) {
        url = QUrl(QStringLiteral("help:/"), QUrl::TolerantMode)
                  .resolved(QUrl(docPath, QUrl::TolerantMode));
    } else if (anchor.isEmpty()) {
        url = QUrl(QStringLiteral("help:/%1/index.html").arg(appName), QUrl::TolerantMode);
    } else if (anchor.contains(QLatin1Char('#'))) {
        url = QUrl(QStringLiteral("help:/%1/%2").arg(appName, anchor), QUrl::TolerantMode);
    } else {
        url = QUrl(QStringLiteral("help:/%1/%2.html").arg(appName, anchor), QUrl::TolerantMode);
    }
    if (!htmlHandbookPath().isEmpty() && url.scheme() == QLatin1String("help")
        && !hasHelpViewer()) {
        const QUrl page = htmlPage(url);
        if (!page.isValid()) {
            qCWarning(ZPANELKIT_LOG)
                << "No help viewer, and the HTML handbook" << ZLogValue::cut(htmlHandbookPath())
                << "has no page for" << ZLogValue::cut(url);
            return false;
        }
        return QDesktopServices::openUrl(page);
    }
    return QDesktopServices::openUrl(url);
}

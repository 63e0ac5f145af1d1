// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zhelpclient.h"

#include <zdesktopfile.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDirIterator>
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

} // namespace

void ZHelpClient::invokeHelp(const QString &anchor, const QString &appname)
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
    QDesktopServices::openUrl(url);
}

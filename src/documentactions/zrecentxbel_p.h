// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZRECENTXBEL_P_H
#define ZRECENTXBEL_P_H

#include "zpanelkit_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// The desktop's shared list of recent documents: "recently-used.xbel" in the user's data folder,
// an XBEL file with the bookmark and MIME metadata of freedesktop.org, which every application
// adds to.
namespace ZRecentXbel {

struct Bookmark
{
    QUrl url;
    QString title;
    QString mimeType;
    QDateTime modified;
    QStringList applications; // names of the applications that registered it
};

/// A file larger than this is neither read nor rewritten.
constexpr qint64 MaximumFileSize = 32 * 1024 * 1024;
/// At most this many bookmarks are read from a file.
constexpr int MaximumBookmarks = 20000;

/// "$XDG_DATA_HOME/recently-used.xbel".
ZPANELKIT_TESTS_EXPORT QString defaultPath();

/**
 * The bookmarks of an XBEL document, in file order; false in @p ok for a document that is not
 * well-formed XBEL, too large or too deep (what was read before the fault is still returned).
 */
ZPANELKIT_TESTS_EXPORT QList<Bookmark> parse(const QByteArray &document, bool *ok = nullptr);

/**
 * @p document with @p url registered by the application @p application (called by @p exec):
 * its bookmark is added or brought up to date (modified and visited now, the application's
 * count raised), every other bookmark and every other application's registration is kept byte
 * for byte. An empty @p document starts a new file. Empty, with false in @p ok, for a document
 * that cannot be read safely.
 */
ZPANELKIT_TESTS_EXPORT QByteArray addBookmark(const QByteArray &document, const QUrl &url,
    const QString &mimeType, const QString &title, const QString &application, const QString &exec,
    const QDateTime &now, bool *ok = nullptr);

/**
 * addBookmark() on the file at @p path, under a lock that other instances of this library
 * respect, the result replacing the file atomically. False (and the file untouched) when it
 * cannot be read safely or written.
 */
ZPANELKIT_TESTS_EXPORT bool addToFile(const QString &path, const QUrl &url, const QString &mimeType,
    const QString &title, const QString &application, const QString &exec);

/// The bookmarks of the file at @p path (at most MaximumFileSize bytes are read).
ZPANELKIT_TESTS_EXPORT QList<Bookmark> readFile(const QString &path);

} // namespace ZRecentXbel

#endif

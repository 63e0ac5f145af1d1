// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The desktop's list of recent files (recently-used.xbel) from arbitrary bytes: reading stays
// within its bounds; a document accepted for writing gets the new bookmark, keeps every
// bookmark it had, and reads back as well-formed XBEL.

#include "zrecentxbel_p.h"

#include <QByteArray>
#include <QDateTime>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "recent XBEL broke: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray document(reinterpret_cast<const char *>(data), qsizetype(size));
    bool readable = false;
    const QList<ZRecentXbel::Bookmark> before = ZRecentXbel::parse(document, &readable);
    check(before.size() <= ZRecentXbel::MaximumBookmarks, "too many bookmarks read");

    const QUrl url(QStringLiteral("file:///fuzz/a%20%26%20%3Cb%3E.txt"));
    bool written = false;
    const QByteArray result = ZRecentXbel::addBookmark(document, url, QStringLiteral("text/plain"),
        QString::fromUtf8(document.left(64)), QStringLiteral("fuzz\"&<>"),
        QStringLiteral("'fuzz %u'"), QDateTime::fromMSecsSinceEpoch(0, Qt::UTC), &written);
    if (!written) {
        check(result.isEmpty(), "a refused document still gave bytes");
        return 0;
    }
    bool ok = false;
    const QList<ZRecentXbel::Bookmark> after = ZRecentXbel::parse(result, &ok);
    check(ok, "what was written is not well-formed XBEL");
    bool found = false;
    for (const ZRecentXbel::Bookmark &bookmark : after) {
        found = found || bookmark.url == url;
    }
    check(found, "the new bookmark is missing");
    qsizetype kept = 0;
    for (const ZRecentXbel::Bookmark &bookmark : before) {
        kept += bookmark.url == url ? 0 : 1;
    }
    qsizetype others = 0;
    for (const ZRecentXbel::Bookmark &bookmark : after) {
        others += bookmark.url == url ? 0 : 1;
    }
    check(others == kept, "other bookmarks were lost or made up");
    return 0;
}

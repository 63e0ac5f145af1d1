// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zrecentxbel_p.h"

#include "zpanelkitlogging_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Reads and updates an XBEL list of bookmarks while leaving the text around the changed bookmark
// as it was. parseDocument() scans the decoded text once and records both the contents of each
// bookmark and where it stands in that text. parse() and readFile() hand out just the contents,
// while addBookmark() uses the positions to cut one bookmark out, or find the place for a new one,
// and splice in what writeBookmark() produces. It then parses the result again before returning
// it. addToFile() wraps this in a locked read, change and atomic replace, so a refused document
// leaves the file alone.
const QLatin1String BookmarkNs("http://www.freedesktop.org/standards/desktop-bookmarks");
const QLatin1String MimeNs("http://www.freedesktop.org/standards/shared-mime-info");
// The root element counts as depth 1, so an element at depth 33 makes parsing fail.
constexpr int MaximumDepth = 32;

// One application's registration inside a bookmark; those of other applications are read so that
// writeBookmark() can put them back.
struct Application
{
    QString name;
    QString exec;
    // Kept as text, not as a date, so that another application's stamp is written back in the form
    // it was read.
    QString modified;
    // At least 1: parseDocument() raises a missing, unreadable or negative count to 1.
    qint64 count = 1;
};

// One bookmark as read, with where its text stands in the document.
struct Parsed
{
    ZRecentXbel::Bookmark bookmark;
    // With end, a half-open range in UTF-16 units, from the "<" of the start tag to just past the
    // end tag. It is only valid for the very string that was parsed.
    qsizetype begin = 0;
    qsizetype end = 0;
    // The attribute's text as read; empty when the bookmark had none, which does not by itself
    // make the bookmark new (see addBookmark()).
    QString added;
    QString description;
    QStringList groups;
    bool isPrivate = false;
    QList<Application> applications;
};

// The result of one parse. When ok is false, bookmarks still holds those completed before the
// fault, which parse() returns but addBookmark() refuses to build on.
struct Document
{
    QList<Parsed> bookmarks;
    qsizetype rootEnd = -1; // where "</xbel>" begins
    bool ok = false;
};

// Text fit for XML 1.0: control characters, lone surrogates and non-characters go.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid surrogate pair is one character beyond U+FFFF and is copied whole; without this
        // step the isSurrogate() test below would drop both halves.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
            continue;
        }
        const char16_t u = c.unicode();
        // Tab, line feed and carriage return are the only characters below 0x20 that XML 1.0
        // allows, so "a", 0x01, "b" becomes "ab".
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || c.isSurrogate() || u == 0xfffe
            || u == 0xffff) {
            continue;
        }
        out.append(c);
    }
    return out;
}

// Converts to UTC first, so the text ends in "Z" and does not depend on the local time zone, as in
// "2026-01-02T03:04:05.678Z".
QString timestamp(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// Walks the tokens with a depth counter: 1 is the root, 2 its direct children, 3 the children of a
// bookmark. Only bookmarks directly under the root are taken, so those nested in folders are
// passed over. Every limit that is exceeded raises a reader error, which ends the loop and leaves
// ok false.
Document parseDocument(const QString &text, qsizetype maximumBookmarks)
{
    Document doc;
    QXmlStreamReader reader(text);
    int depth = 0;
    Parsed current;
    bool inBookmark = false;
    bool sawRoot = false;
    QString textTarget; // "title", "desc" or "group" while reading its text
    QString textValue;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid) {
            break;
        }
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth > MaximumDepth) {
                reader.raiseError(QStringLiteral("too deep"));
                break;
            }
            const QStringView name = reader.name();
            const QStringView ns = reader.namespaceUri();
            const QXmlStreamAttributes attributes = reader.attributes();
            if (depth == 1) {
                if (name != QLatin1String("xbel")) {
                    reader.raiseError(QStringLiteral("not XBEL"));
                    break;
                }
                sawRoot = true;
            } else if (depth == 2 && name == QLatin1String("bookmark")) {
                // Checked before the bookmark is read, so exactly maximumBookmarks are accepted
                // and the next start tag is an error.
                if (doc.bookmarks.size() >= maximumBookmarks) {
                    reader.raiseError(QStringLiteral("too many bookmarks"));
                    break;
                }
                inBookmark = true;
                current = Parsed();
                // No "<" stands inside a tag: the last one before the tag's end starts it.
                current.begin = text.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
                // Strict mode makes a malformed address invalid instead of repairing it; such a
                // bookmark is left out of the list at its end tag, though its text stays in the
                // document.
                current.bookmark.url
                    = QUrl(attributes.value(QLatin1String("href")).toString(), QUrl::StrictMode);
                current.added = attributes.value(QLatin1String("added")).toString();
                QString modified = attributes.value(QLatin1String("modified")).toString();
                // Without a modification time, the time the bookmark was added stands in for it.
                if (modified.isEmpty()) {
                    modified = current.added;
                }
                current.bookmark.modified = QDateTime::fromString(modified, Qt::ISODateWithMs);
            } else if (inBookmark) {
                // Metadata is matched by namespace URI and local name, so reading does not depend
                // on the prefixes a document chose. Only addBookmark() needs particular prefixes,
                // because it writes them.
                if (ns == MimeNs && name == QLatin1String("mime-type")) {
                    current.bookmark.mimeType = attributes.value(QLatin1String("type")).toString();
                } else if (ns == BookmarkNs && name == QLatin1String("application")) {
                    Application app;
                    app.name = attributes.value(QLatin1String("name")).toString();
                    app.exec = attributes.value(QLatin1String("exec")).toString();
                    app.modified = attributes.value(QLatin1String("modified")).toString();
                    // toLongLong() gives 0 for missing or unreadable text, which qMax() turns into
                    // 1; "7" stays 7 and "-3" becomes 1.
                    app.count
                        = qMax<qint64>(1, attributes.value(QLatin1String("count")).toLongLong());
                    current.applications.append(app);
                    current.bookmark.applications.append(app.name);
                } else if (ns == BookmarkNs && name == QLatin1String("private")) {
                    current.isPrivate = true;
                } else if (depth == 3
                    && (name == QLatin1String("title") || name == QLatin1String("desc"))) {
                    textTarget = name.toString();
                    textValue.clear();
                } else if (ns == BookmarkNs && name == QLatin1String("group")) {
                    textTarget = QStringLiteral("group");
                    textValue.clear();
                }
            }
        } else if (token == QXmlStreamReader::Characters && !textTarget.isEmpty()) {
            // Appended, since the reader may deliver one element's text in several pieces; the
            // limit below therefore applies to their sum.
            textValue += reader.text();
            if (textValue.size() > 65536) {
                reader.raiseError(QStringLiteral("text too long"));
                break;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (!textTarget.isEmpty()) {
                if (textTarget == QLatin1String("title")) {
                    current.bookmark.title = textValue;
                } else if (textTarget == QLatin1String("desc")) {
                    current.description = textValue;
                } else {
                    current.groups.append(textValue);
                }
                textTarget.clear();
            }
            if (depth == 2 && inBookmark) {
                // The end tag has just been consumed, so the offset is the first position after
                // the bookmark.
                current.end = reader.characterOffset();
                inBookmark = false;
                if (current.bookmark.url.isValid() && !current.bookmark.url.isEmpty()) {
                    doc.bookmarks.append(current);
                }
            } else if (depth == 1) {
                // Found by searching back from the end of the root's end tag. New bookmarks are
                // inserted here, as the last children of the root.
                doc.rootEnd = text.lastIndexOf(QLatin1Char('<'), reader.characterOffset() - 1);
            }
            --depth;
        }
    }
    // A document that merely stops early fails too, as the reader reports a premature end as an
    // error.
    doc.ok = sawRoot && !reader.hasError() && doc.rootEnd >= 0;
    return doc;
}

QString decodeUtf8(const QByteArray &document, bool *ok)
{
    // Stateless, so that a multi-byte sequence cut off at the end of the data counts as an error
    // instead of being held back for a next call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() converts only when its result is turned into a string, so hasError() has to be
    // asked after this line.
    QString text = decoder.decode(document);
    *ok = !decoder.hasError();
    return text;
}

// Writes the whole bookmark anew from Parsed. Whatever should survive an update must therefore
// have a field there that parseDocument() fills. The "mime:" and "bookmark:" prefixes are written
// as plain names without declaring them, so the surrounding document has to declare both.
void writeBookmark(QXmlStreamWriter &w, const Parsed &p)
{
    w.writeStartElement(QStringLiteral("bookmark"));
    // The encoded form is pure ASCII, so the Latin-1 conversion loses nothing.
    w.writeAttribute(QStringLiteral("href"), QString::fromLatin1(p.bookmark.url.toEncoded()));
    w.writeAttribute(QStringLiteral("added"), xmlSafe(p.added));
    w.writeAttribute(QStringLiteral("modified"), timestamp(p.bookmark.modified));
    w.writeAttribute(QStringLiteral("visited"), timestamp(p.bookmark.modified));
    if (!p.bookmark.title.isEmpty()) {
        w.writeTextElement(QStringLiteral("title"), xmlSafe(p.bookmark.title));
    }
    if (!p.description.isEmpty()) {
        w.writeTextElement(QStringLiteral("desc"), xmlSafe(p.description));
    }
    w.writeStartElement(QStringLiteral("info"));
    w.writeStartElement(QStringLiteral("metadata"));
    w.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
    if (!p.bookmark.mimeType.isEmpty()) {
        w.writeEmptyElement(QStringLiteral("mime:mime-type"));
        w.writeAttribute(QStringLiteral("type"), xmlSafe(p.bookmark.mimeType));
    }
    if (!p.groups.isEmpty()) {
        w.writeStartElement(QStringLiteral("bookmark:groups"));
        for (const QString &group : p.groups) {
            w.writeTextElement(QStringLiteral("bookmark:group"), xmlSafe(group));
        }
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("bookmark:applications"));
    for (const Application &app : p.applications) {
        w.writeEmptyElement(QStringLiteral("bookmark:application"));
        w.writeAttribute(QStringLiteral("name"), xmlSafe(app.name));
        w.writeAttribute(QStringLiteral("exec"), xmlSafe(app.exec));
        w.writeAttribute(QStringLiteral("modified"), xmlSafe(app.modified));
        w.writeAttribute(QStringLiteral("count"), QString::number(app.count));
    }
    w.writeEndElement(); // applications
    if (p.isPrivate) {
        w.writeEmptyElement(QStringLiteral("bookmark:private"));
    }
    w.writeEndElement(); // metadata
    w.writeEndElement(); // info
    w.writeEndElement(); // bookmark
}

} // namespace

QString ZRecentXbel::defaultPath()
{
    // The generic data location is shared by the user's applications; an application-specific one
    // would give each its own list.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QLatin1String("/recently-used.xbel");
}

QList<ZRecentXbel::Bookmark> ZRecentXbel::parse(const QByteArray &document, bool *ok)
{
    if (document.size() > MaximumFileSize) {
        if (ok) {
            *ok = false;
        }
        return {};
    }
    bool utf8 = false;
    const QString text = decodeUtf8(document, &utf8);
    const Document doc = parseDocument(text, MaximumBookmarks);
    // Both checks are needed: bytes that are not UTF-8 are decoded to replacement characters,
    // which may still parse as well-formed XML.
    if (ok) {
        *ok = utf8 && doc.ok;
    }
    QList<Bookmark> list;
    list.reserve(doc.bookmarks.size());
    for (const Parsed &p : doc.bookmarks) {
        list.append(p.bookmark);
    }
    return list;
}

// Works on the decoded text: finds the bookmark of the URL or the end of the root, updates its
// data, and joins the text before it, the newly written bookmark and the text after it.
QByteArray ZRecentXbel::addBookmark(const QByteArray &document, const QUrl &url,
    const QString &mimeType, const QString &title, const QString &application, const QString &exec,
    const QDateTime &now, bool *ok)
{
    // Set first, so that every early return below reports failure; it becomes true only once the
    // result has been parsed.
    if (ok) {
        *ok = false;
    }
    if (document.size() > MaximumFileSize || !url.isValid() || url.isEmpty()) {
        return QByteArray();
    }
    QString text;
    Document doc;
    if (document.trimmed().isEmpty()) {
        text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<xbel version=\"1.0\"\n"
                              "      xmlns:bookmark=\"%1\"\n"
                              "      xmlns:mime=\"%2\"\n"
                              ">\n</xbel>\n")
                   .arg(BookmarkNs, MimeNs);
        // Parsing the fresh skeleton sets rootEnd as for an existing file, so the code below needs
        // no separate case for a new list.
        doc = parseDocument(text, MaximumBookmarks);
    } else {
        bool utf8 = false;
        text = decodeUtf8(document, &utf8);
        if (!utf8) {
            return QByteArray();
        }
        doc = parseDocument(text, MaximumBookmarks);
        // Our bookmark is written with the prefixes the desktop's readers expect.
        const bool prefixes = text.contains(QLatin1String("xmlns:bookmark=\"") + BookmarkNs)
            && text.contains(QLatin1String("xmlns:mime=\"") + MimeNs);
        // Without both declarations the prefixed names of writeBookmark() would be unbound, so the
        // document is refused rather than changed.
        if (!doc.ok || !prefixes) {
            return QByteArray();
        }
    }

    const QString stamp = timestamp(now);
    Parsed entry;
    // Starts as an empty range before the root's end tag, which means insertion; a match replaces
    // it by the range of the old bookmark. If a URL is listed twice, only the first bookmark is
    // updated.
    qsizetype begin = doc.rootEnd;
    qsizetype end = doc.rootEnd;
    for (const Parsed &p : std::as_const(doc.bookmarks)) {
        if (p.bookmark.url == url) {
            entry = p;
            begin = p.begin;
            end = p.end;
            break;
        }
    }
    // The position decides for an old bookmark that lacks an "added" attribute: its begin lies
    // before rootEnd, so it is not treated as new.
    const bool isNew = entry.added.isEmpty() && begin == doc.rootEnd;
    if (isNew) {
        entry.bookmark.url = url;
        entry.added = stamp;
    }
    // An existing title wins over the one passed in, whereas a MIME type that is not empty
    // replaces the stored one.
    if (entry.bookmark.title.isEmpty()) {
        entry.bookmark.title = title;
    }
    if (!mimeType.isEmpty()) {
        entry.bookmark.mimeType = mimeType;
    }
    entry.bookmark.modified = now;
    bool found = false;
    // Registrations under other names are left as they are; one under this name has its count
    // raised, say from 3 to 4, and takes the new command and time.
    for (Application &app : entry.applications) {
        if (app.name == application) {
            ++app.count;
            app.modified = stamp;
            app.exec = exec;
            found = true;
        }
    }
    if (!found) {
        entry.applications.append({application, exec, stamp, 1});
    }

    QString written;
    {
        QXmlStreamWriter writer(&written);
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(2);
        writeBookmark(writer, entry);
    }
    // Auto-formatting may start with a line break; dropping it puts the bookmark exactly where the
    // old one began, after the indentation already in the text.
    if (written.startsWith(QLatin1Char('\n'))) {
        written.remove(0, 1);
    }
    // With "<xbel>\n</xbel>", rootEnd is 7: the first 7 characters are kept, the indented bookmark
    // and a line break follow, then "</xbel>". For an update, the text from begin to end is left
    // out instead.
    QString result = text.left(begin);
    if (isNew) {
        result += QLatin1String("  ");
    }
    result += written;
    if (isNew) {
        result += QLatin1Char('\n');
    }
    result += QStringView(text).mid(end);
    // Odd documents the reader tolerates may not stay well formed once a bookmark is spliced
    // in (a stray character in the root's attributes, say): such a file is left as it is.
    if (!parseDocument(result, MaximumBookmarks + 1).ok) {
        return QByteArray();
    }
    if (ok) {
        *ok = true;
    }
    return result.toUtf8();
}

bool ZRecentXbel::addToFile(const QString &path, const QUrl &url, const QString &mimeType,
    const QString &title, const QString &application, const QString &exec)
{
    const QFileInfo info(path);
    // The lock file and the temporary file are created in this folder too, so it has to exist
    // before either; mkpath() also succeeds when it already does.
    if (!QDir().mkpath(info.absolutePath())) {
        qCWarning(ZPANELKIT_LOG) << "ZRecentFilesAction: cannot create the folder of" << path;
        return false;
    }
    // Held until the function returns, so it covers reading, changing and replacing. Locking only
    // the write would let two instances start from the same old list and one lose the other's
    // entry.
    QLockFile lock(path + QLatin1String(".lock"));
    lock.setStaleLockTime(5000);
    // Blocks the caller for up to two seconds while another instance holds the lock.
    if (!lock.tryLock(2000)) {
        qCWarning(ZPANELKIT_LOG) << "ZRecentFilesAction: cannot lock" << path;
        return false;
    }
    QByteArray old;
    QFile file(path);
    // A missing file is no error: old stays empty and addBookmark() starts a new list.
    if (file.exists()) {
        if (file.size() > MaximumFileSize || !file.open(QIODevice::ReadOnly)) {
            qCWarning(ZPANELKIT_LOG)
                << "ZRecentFilesAction: not adding to" << path << "- it cannot be read";
            return false;
        }
        // Asks for one byte beyond the limit, so that a file that grew after the size check is
        // refused by addBookmark() instead of being cut short and written back.
        old = file.read(MaximumFileSize + 1);
        file.close();
    }
    bool ok = false;
    const QByteArray bytes = addBookmark(
        old, url, mimeType, title, application, exec, QDateTime::currentDateTimeUtc(), &ok);
    if (!ok) {
        qCWarning(ZPANELKIT_LOG) << "ZRecentFilesAction: not adding to" << path
                                 << "- it is not a list of recent files this library can keep";
        return false;
    }
    // Writes to a temporary file that replaces the list only in commit(); on the failing returns
    // below it is discarded and the old list stays.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        qCWarning(ZPANELKIT_LOG) << "ZRecentFilesAction: cannot write" << path;
        return false;
    }
    // Set on the open temporary file, so the list is readable and writable by its owner alone once
    // it is in place.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (out.write(bytes) != bytes.size() || !out.commit()) {
        qCWarning(ZPANELKIT_LOG) << "ZRecentFilesAction: cannot write" << path;
        return false;
    }
    return true;
}

// Takes no lock, as addToFile() replaces the file in one step. A file that cannot be opened or is
// too large gives an empty list, and a damaged one the bookmarks before the fault, since parse()
// is not asked for its verdict.
QList<ZRecentXbel::Bookmark> ZRecentXbel::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaximumFileSize) {
        return {};
    }
    return parse(file.read(MaximumFileSize));
}

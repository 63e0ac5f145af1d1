// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The configuration store's file syntax: parsing never fails, and editing is lossless. For the
// first key of each group (at most a few groups): writing it changes exactly its line,
// deleting it removes exactly its lines, adding a key to its group inserts exactly one line;
// every other line stays identical and every other entry reads as before.

#include <zconfigparser_p.h>

#include <QByteArray>
#include <QByteArrayList>

#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "lossless editing broke: %s\n", what);
        std::abort();
    }
}

// Every entry of @p a, but the one named, reads the same in @p b.
void checkOthers(
    const ZConfigFileData &a, const ZConfigFileData &b, const QString &group, const QString &key)
{
    for (const QString &name : a.groupOrder()) {
        const ZConfigGroupData *ga = a.group(name);
        const ZConfigGroupData *gb = b.group(name);
        ga->forEach([&](const QString &k, const ZConfigEntry &e) {
            if (name == group && k == key) {
                return;
            }
            check(gb != nullptr, "group lost");
            const ZConfigEntry *other = gb->find(k);
            check(other != nullptr, "key lost");
            check(other->raw == e.raw, "value changed");
            check(other->expand == e.expand && other->immutable == e.immutable, "marker changed");
        });
    }
}

// Lines after a byte-order mark. A blank first line that the writer put before a key starting
// with U+FEFF (which would read as a byte-order mark) does not count.
QByteArrayList linesOf(const QByteArray &text, const QByteArray &input)
{
    const QByteArray mark("\xef\xbb\xbf");
    QByteArray body = text.startsWith(mark) ? text.mid(3) : text;
    for (const QByteArray &eol : {QByteArray("\r\n"), QByteArray("\n")}) {
        if (&text != &input && !input.startsWith(mark) && !input.startsWith(eol + mark)
            && body.startsWith(eol + mark)) {
            body = body.mid(eol.size());
            break;
        }
    }
    return body.split('\n');
}

ZConfigEdits oneEdit(const QString &group, const QString &key, const ZConfigEntry *entry)
{
    ZConfigEdits edits;
    ZConfigEdits::Group g;
    g.name = group;
    g.keys.append({&key, entry});
    edits.groups.append(g);
    return edits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const ZConfigFileData parsed = ZConfigParser::parse(input);
    const QByteArrayList lines = linesOf(input, input);

    ZConfigEntry fuzzed;
    fuzzed.raw = "fuzzed\\svalue";
    int tried = 0;
    for (const QString &group : parsed.groupOrder()) {
        const ZConfigGroupData *g = parsed.group(group);
        check(g != nullptr, "listed group missing");
        if (g->isEmpty() || ++tried > 4) {
            continue;
        }
        const QString key = g->keys().constFirst();

        // Written: one line changes, in place.
        const QByteArray written = ZConfigParser::applyEdits(input, oneEdit(group, key, &fuzzed));
        // Handed over in pieces (as large files are written), the same bytes.
        QByteArray pieces;
        check(ZConfigParser::applyEdits(input, oneEdit(group, key, &fuzzed),
                  [&pieces](const char *data, qsizetype size) {
                      pieces.append(data, size);
                      return true;
                  }),
            "writing in pieces failed");
        check(pieces == written, "written in pieces, other bytes");
        const QByteArrayList writtenLines = linesOf(written, input);
        check(writtenLines.size() == lines.size(), "write changed the number of lines");
        int changed = 0;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i) != writtenLines.at(i)) {
                ++changed;
                check(writtenLines.at(i).contains("fuzzed\\svalue"), "another line changed");
            }
        }
        check(changed <= 1, "more than one line changed");
        const ZConfigFileData afterWrite = ZConfigParser::parse(written);
        const ZConfigEntry *e
            = afterWrite.group(group) ? afterWrite.group(group)->find(key) : nullptr;
        check(e && e->raw == fuzzed.raw, "written value not read back");
        checkOthers(parsed, afterWrite, group, key);

        // Deleted: only its lines go.
        const QByteArray deleted = ZConfigParser::applyEdits(input, oneEdit(group, key, nullptr));
        const QByteArrayList deletedLines = linesOf(deleted, input);
        int j = 0;
        for (int i = 0; i < lines.size() && j < deletedLines.size(); ++i) {
            // When the last line goes, the one before becomes last, without a line ending
            // like the file's last line before.
            if (lines.at(i) == deletedLines.at(j)
                || (j == deletedLines.size() - 1 && lines.at(i) == deletedLines.at(j) + '\r')) {
                ++j;
            }
        }
        check(j == deletedLines.size()
                || (j == deletedLines.size() - 1 && deletedLines.constLast().isEmpty()),
            "delete changed a line it kept");
        const ZConfigFileData afterDelete = ZConfigParser::parse(deleted);
        check(!afterDelete.group(group) || !afterDelete.group(group)->find(key), "key not deleted");
        checkOthers(parsed, afterDelete, group, key);

        // Added: exactly one line more, all others as they were.
        const QString newKey = ZConfigParser::escapeKey(QStringLiteral("zz fuzz new"));
        if (!g->find(newKey)) {
            const QByteArray added
                = ZConfigParser::applyEdits(input, oneEdit(group, newKey, &fuzzed));
            const QByteArrayList addedLines = linesOf(added, input);
            check(addedLines.size() == lines.size() + 1, "add did not insert one line");
            int k = 0;
            for (int i = 0; i < addedLines.size() && k < lines.size(); ++i) {
                // A last line without a line ending gets the file's ("\r\n" or "\n").
                if (addedLines.at(i) == lines.at(k)
                    || (k == lines.size() - 1 && addedLines.at(i) == lines.at(k) + '\r')) {
                    ++k;
                }
            }
            check(k == lines.size(), "add changed a line");
            const ZConfigFileData afterAdd = ZConfigParser::parse(added);
            const ZConfigEntry *n
                = afterAdd.group(group) ? afterAdd.group(group)->find(newKey) : nullptr;
            check(n && n->raw == fuzzed.raw, "added value not read back");
            checkOthers(parsed, afterAdd, group, newKey);
        }

        // Values survive unescaping and re-escaping too.
        g->forEach([](const QString &, const ZConfigEntry &entry) {
            const QString value = ZConfigParser::unescapeValue(entry.raw);
            check(ZConfigParser::unescapeValue(ZConfigParser::escapeValue(value)) == value,
                "value escape");
            const QStringList list = ZConfigParser::splitList(entry.raw);
            check(ZConfigParser::splitList(ZConfigParser::joinList(list)) == list, "list escape");
        });
    }
    return 0;
}

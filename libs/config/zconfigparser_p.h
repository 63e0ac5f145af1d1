// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGPARSER_P_H
#define ZCONFIGPARSER_P_H

// The file syntax of the store, apart from the configuration objects so that it can be tested
// and fuzzed on its own.
//
//   # comment                 ; comment
//   [$i]                      (first line: the whole file is locked)
//   [Group]                   [Group][$i]  (locked group)
//   key=value                 key[de]=localized value      key[$i]=locked   path[$e]=$HOME/x
//
// Values are kept as raw file bytes in memory; unescapeValue() and splitList() turn them into
// strings and lists. Escapes: \\ \n \t \r \s (blank) \, (comma in a list item) \xHH.
//
// Keys are kept in their canonical escaped form ("key" of the file, escapeKey() of the
// caller's text), so that a localized variant "Name[de]" (brackets as they stand in the file)
// and a key whose own text is "Name[de]" (written as "Name\x5bde]") stay apart.
//
// Reading is lazy: parse() only finds the group headers; a group's entries are parsed when the
// group is first asked for. Writing is lossless: applyEdits() changes only the lines of the
// entries it writes or deletes and keeps every other byte of the file.

#include "zconfigkeytable_p.h"
#include "zpanelkit_config_export.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSharedData>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct ZConfigEntry
{
    // The escaped value as it stands in the file (UTF-8). Parsed values point into the file
    // buffer of the ZConfigFileData they came from, which keeps that buffer alive.
    QByteArray raw;
    bool immutable = false;
    bool expand = false; // a path entry ("[$e]"): $HOME and $$ are expanded when read
};

// One group's entries in file order. Copies share the entries until one of them changes;
// removing is constant time.
class ZCONFIG_TESTS_EXPORT ZConfigGroupData
{
public:
    const ZConfigEntry *find(const QString &key) const { return d ? d->table.find(key) : nullptr; }
    ZConfigEntry *find(const QString &key);
    // The entry of @p key, added at the end (and *added set) when there was none.
    ZConfigEntry &slot(const QString &key, bool *added);
    // A new key goes to the end; an existing one keeps its place.
    void set(const QString &key, const ZConfigEntry &entry);
    void remove(const QString &key);
    void clear() { d.reset(); }
    void reserve(qsizetype size);
    // Filling a group from its file: add every entry line in order, then settle() once (a
    // later duplicate's value goes to the first place of its key).
    void addParsed(const QString &key, ZConfigEntry &&entry);
    void settleParsed();
    bool isEmpty() const { return !d || d->table.isEmpty(); }
    qsizetype size() const { return d ? d->table.size() : 0; }
    // Keys (canonical form) in order.
    QStringList keys() const;
    // Calls f(key, entry) for every entry in order.
    template<typename F>
    void forEach(F f) const
    {
        if (d) {
            d->table.forEach(f);
        }
    }
    // Whether some key is (or was) a localized variant ("Name[de]"): only then is it worth
    // looking for the locale's variant of a key.
    bool mayHaveLocalizedKeys() const { return d && d->localized; }

    bool immutable = false;

private:
    struct Shared : QSharedData
    {
        ZConfigKeyTable<ZConfigEntry> table;
        bool localized = false;
    };
    QSharedDataPointer<Shared> d;
};

// One file, as read. Groups are parsed on first use.
class ZCONFIG_TESTS_EXPORT ZConfigFileData
{
public:
    // The group, parsed now if it was not yet; null when the file has no such group (a header
    // without entries counts as a group).
    const ZConfigGroupData *group(const QString &name) const;
    bool hasGroup(const QString &name) const { return section(name) != nullptr; }
    // Whether the group has an entry line, and whether its header locks it, without parsing it.
    bool groupHasEntries(const QString &name) const
    {
        const Sections *found = section(name);
        return found && found->hasEntries;
    }
    bool isGroupLocked(const QString &name) const
    {
        const Sections *found = section(name);
        return found && found->immutable;
    }
    // Group names in file order (each once). Keys of parsed groups point into this object's
    // memory: copy them (QString(key.constData(), key.size())) before it goes.
    const QStringList &groupOrder() const { return m_groupOrder; }
    bool isEmpty() const { return m_groupOrder.isEmpty(); }
    // The file's bytes.
    const QByteArray &bytes() const { return m_buffer; }
    // Whether @p name has the same lines (and lock) here as in @p other, without parsing it:
    // a group that differs in neither file cannot have changed.
    bool sameGroupText(const QString &name, const ZConfigFileData &other) const;
    // Every group with a header or entries, the default group included when it has a range.
    QStringList sectionNames() const;

    bool immutable = false;
    int malformedLines = 0;
    int firstMalformedLine = 0;

private:
    friend ZConfigFileData parseFileData(const QByteArray &contents);
    struct Range
    {
        qsizetype begin;
        qsizetype end;
        qsizetype lines;
    };
    // The stretches of the file a group's lines take: nearly always one.
    struct Ranges
    {
        void append(const Range &range)
        {
            if (count++ == 0) {
                first = range;
            } else {
                more.append(range);
            }
        }
        qsizetype size() const { return count; }
        const Range &at(qsizetype i) const { return i == 0 ? first : more.at(i - 1); }
        template<typename F>
        void forEach(F f) const
        {
            for (qsizetype i = 0; i < count; ++i) {
                f(at(i));
            }
        }
        Range first {0, 0, 0};
        qsizetype count = 0;
        QList<Range> more;
    };
    struct Sections
    {
        Ranges ranges;
        bool immutable = false;
        bool hasEntries = false;
        // Filled when the group is first asked for. Copies of a file share their sections, and
        // with them what was parsed: the same bytes give the same entries.
        mutable bool parsed = false;
        mutable ZConfigGroupData entries;
        mutable QString pool; // characters of the parsed keys; the keys point into them
    };

    using SectionTable = ZConfigKeyTable<Sections>;
    const Sections *section(const QString &name) const
    {
        return m_sections ? m_sections->find(name) : nullptr;
    }

    QByteArray m_buffer;
    // Copies of a file share it (see Sections).
    std::shared_ptr<SectionTable> m_sections;
    QStringList m_groupOrder;
};

// Changes for applyEdits(), in the order new keys and groups should appear.
struct ZConfigEdits
{
    // Points to what the caller keeps while applyEdits() runs.
    struct Key
    {
        const QString *key; // canonical form
        const ZConfigEntry *entry; // null: deleted
    };
    struct Group
    {
        QString name;
        bool deleted = false; // every entry removed before the keys below apply
        QList<Key> keys;
    };
    QList<Group> groups;
};

namespace ZConfigParser {
/// The group of the entries above the first header.
inline QString defaultGroupName()
{
    return QStringLiteral("<default>");
}
/// Parses file contents. Malformed lines are counted and skipped; nothing else fails.
ZCONFIG_TESTS_EXPORT ZConfigFileData parse(const QByteArray &contents);
/**
 * The file @p contents with @p edits applied: a written key replaces the line its value was
 * read from (the last one of duplicates), a deleted key loses every line of it, a new key goes
 * after the last entry of its group, a new group at the end. Every other line is kept byte for
 * byte, also the line endings (new lines take the file's), a byte-order mark and a missing
 * final newline.
 */
ZCONFIG_TESTS_EXPORT QByteArray applyEdits(const QByteArray &contents, const ZConfigEdits &edits);
/// Takes the pieces of the new file from applyEdits(); false stops the writing.
using EditWriter = std::function<bool(const char *data, qsizetype size)>;
/// The same, handed to @p writer in pieces instead of being built in memory; false when the
/// writer failed.
ZCONFIG_TESTS_EXPORT bool applyEdits(
    const QByteArray &contents, const ZConfigEdits &edits, const EditWriter &writer);

/// The canonical form of a key (what the file holds for it, markers aside).
ZCONFIG_TESTS_EXPORT QString escapeKey(const QString &key);
/// The caller's text of a canonical key.
ZCONFIG_TESTS_EXPORT QString unescapeKey(const QString &key);
/// Whether a canonical key is a localized variant ("Name[de]") rather than a key of its own.
ZCONFIG_TESTS_EXPORT bool isLocalizedKey(const QString &key);

ZCONFIG_TESTS_EXPORT QString escapeValue(const QString &value);
/// escapeValue() in UTF-8, as entries hold it.
ZCONFIG_TESTS_EXPORT QByteArray escapeValueUtf8(const QString &value);
ZCONFIG_TESTS_EXPORT QString unescapeValue(const QString &raw);
ZCONFIG_TESTS_EXPORT QString unescapeValue(const QByteArray &raw);
ZCONFIG_TESTS_EXPORT QString joinList(const QStringList &items);
ZCONFIG_TESTS_EXPORT QStringList splitList(const QString &raw);
ZCONFIG_TESTS_EXPORT QStringList splitList(const QByteArray &raw);
} // namespace ZConfigParser

#endif

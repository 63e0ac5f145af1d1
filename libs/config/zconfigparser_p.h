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

#include "zpanelkit_config_export.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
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

// One group's entries in file order. Removing is constant time; the order is kept as a number
// per entry, renumbered when removals leave too many gaps.
class ZCONFIG_TESTS_EXPORT ZConfigGroupData
{
public:
    const ZConfigEntry *find(const QString &key) const;
    ZConfigEntry *find(const QString &key);
    // The entry of @p key, added at the end (and *added set) when there was none.
    ZConfigEntry &slot(const QString &key, bool *added);
    // A new key goes to the end; an existing one keeps its place.
    void set(const QString &key, const ZConfigEntry &entry);
    void remove(const QString &key);
    void clear();
    void reserve(qsizetype size);
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    // Keys (canonical form) in order.
    QStringList keys() const;
    // Calls f(key, entry) for every entry in order.
    template<typename F>
    void forEach(F f) const
    {
        for (const Ordered &o : ordered()) {
            f(*o.key, *o.entry);
        }
    }

    bool immutable = false;

private:
    struct Slot
    {
        ZConfigEntry entry;
        int order = 0;
    };
    struct Ordered
    {
        const QString *key;
        const ZConfigEntry *entry;
    };
    std::vector<Ordered> ordered() const;
    void renumber();

    QHash<QString, Slot> m_entries;
    int m_next = 0;
};

// One file, as read. Groups are parsed on first use.
class ZCONFIG_TESTS_EXPORT ZConfigFileData
{
public:
    // The group, parsed now if it was not yet; null when the file has no such group (a header
    // without entries counts as a group).
    const ZConfigGroupData *group(const QString &name) const;
    bool hasGroup(const QString &name) const { return m_sections.contains(name); }
    // Whether the group has an entry line, and whether its header locks it, without parsing it.
    bool groupHasEntries(const QString &name) const
    {
        const auto it = m_sections.constFind(name);
        return it != m_sections.constEnd() && it->hasEntries;
    }
    bool isGroupLocked(const QString &name) const
    {
        const auto it = m_sections.constFind(name);
        return it != m_sections.constEnd() && it->immutable;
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
    QStringList sectionNames() const { return m_sections.keys(); }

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
    struct Sections
    {
        QList<Range> ranges;
        bool immutable = false;
        bool hasEntries = false;
    };

    QByteArray m_buffer;
    // Characters of parsed keys; the keys point into them.
    mutable QList<QString> m_pools;
    QHash<QString, Sections> m_sections;
    QStringList m_groupOrder;
    mutable QHash<QString, ZConfigGroupData> m_parsed;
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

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
// Values are kept as raw file text in memory; unescape() and splitList() turn them into strings
// and lists. Escapes: \\ \n \t \r \s (blank) \, (comma in a list item) \xHH.

#include "zpanelkit_config_export.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

struct ZConfigEntry
{
    QString raw;
    bool immutable = false;
    bool expand = false; // a path entry ("[$e]"): $HOME and $$ are expanded when read
};

struct ZConfigGroupData
{
    QHash<QString, ZConfigEntry> entries;
    QStringList order; // keys in file order
    bool immutable = false;
};

struct ZCONFIG_TESTS_EXPORT ZConfigFileData
{
    QHash<QString, ZConfigGroupData> groups;
    QStringList groupOrder;
    bool immutable = false;
    int malformedLines = 0;
    int firstMalformedLine = 0;

    void setEntry(const QString &group, const QString &key, const ZConfigEntry &entry);
    void removeEntry(const QString &group, const QString &key);
    void removeGroup(const QString &group);
};

namespace ZConfigParser {
/// Parses file contents. Malformed lines are counted and skipped; nothing else fails.
ZCONFIG_TESTS_EXPORT ZConfigFileData parse(const QByteArray &contents);
/// The file text for @p data (groups and keys in their order).
ZCONFIG_TESTS_EXPORT QByteArray write(const ZConfigFileData &data);

ZCONFIG_TESTS_EXPORT QString escapeValue(const QString &value);
ZCONFIG_TESTS_EXPORT QString unescapeValue(const QString &raw);
ZCONFIG_TESTS_EXPORT QString joinList(const QStringList &items);
ZCONFIG_TESTS_EXPORT QStringList splitList(const QString &raw);
} // namespace ZConfigParser

#endif

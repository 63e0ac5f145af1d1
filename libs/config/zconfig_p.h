#ifndef ZCONFIG_P_H
#define ZCONFIG_P_H

#include "zconfig.h"
#include "zconfigparser_p.h"

#include <QLoggingCategory>
#include <QSet>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(ZCONFIG_LOG)

// A change waiting for sync(): a new raw value, or a deletion.
struct ZConfigPending {
    std::optional<ZConfigEntry> entry; // empty: deleted
};

// Changes to one file, kept apart so that sync() can merge exactly them into what is on disk.
struct ZConfigChanges {
    QHash<QString, QHash<QString, ZConfigPending>> entries;
    QSet<QString> deletedGroups; // every key removed before the entries above apply
    bool isEmpty() const { return entries.isEmpty() && deletedGroups.isEmpty(); }
    void clear()
    {
        entries.clear();
        deletedGroups.clear();
    }
};

class ZConfigPrivate
{
public:
    ZConfigPrivate(const QString &name, ZConfig::OpenFlags flags,
                   QStandardPaths::StandardLocation type);

    void parseAll();
    // The entry as the application sees it: pending changes over the merged files.
    const ZConfigEntry *lookup(const QString &group, const QString &key) const;
    const ZConfigEntry *lookupLocalized(const QString &group, const QString &key) const;
    bool hasGroup(const QString &group) const;
    QStringList keyList(const QString &group) const;
    bool isEntryImmutable(const QString &group, const QString &key) const;
    bool isGroupImmutable(const QString &group) const;
    void put(const QString &group, const QString &key, const ZConfigEntry &entry,
             ZConfig::WriteConfigFlags flags);
    void remove(const QString &group, const QString &key, ZConfig::WriteConfigFlags flags);
    void removeGroup(const QString &group, ZConfig::WriteConfigFlags flags);
    bool writeFile(const QString &path, ZConfigChanges &changes);

    static QString readFileData(const QString &path, ZConfigFileData &data);

    QString name;
    QString userFile; // where changes are written
    QString globalsFile;
    ZConfig::OpenFlags flags;
    QStandardPaths::StandardLocation type;
    QString locale;
    QStringList localeCandidates; // "de_DE", "de"

    ZConfigFileData merged; // every file of the cascade, user file on top
    ZConfigChanges changes;
    ZConfigChanges globalChanges;
};

#endif

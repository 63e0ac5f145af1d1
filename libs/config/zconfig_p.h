#ifndef ZCONFIG_P_H
#define ZCONFIG_P_H

#include "zconfig.h"
#include "zconfigparser_p.h"

#include <QLoggingCategory>
#include <QSet>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(ZCONFIG_LOG)

// A change waiting for sync(): a new raw value, or a deletion.
struct ZConfigPending
{
    std::optional<ZConfigEntry> entry; // empty: deleted
};

// Changes to one file, kept apart so that sync() can merge exactly them into what is on disk.
struct ZConfigChanges
{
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
    ZConfigPrivate(
        const QString &name, ZConfig::OpenFlags flags, QStandardPaths::StandardLocation type);

    // Reads every file of the cascade; @p userData, when given, stands for the user's file
    // (just written by sync()). Pending changes are applied on top again.
    void parseAll(const ZConfigFileData *userData = nullptr);
    // The entry as the application sees it: pending changes over the merged files.
    const ZConfigEntry *lookup(const QString &group, const QString &key) const;
    const ZConfigEntry *lookupLocalized(const QString &group, const QString &key) const;
    bool hasGroup(const QString &group) const;
    QStringList keyList(const QString &group) const;
    bool isEntryImmutable(const QString &group, const QString &key) const;
    bool isGroupImmutable(const QString &group) const;
    // False (and nothing changed) when the entry is locked.
    bool put(const QString &group, const QString &key, const ZConfigEntry &entry,
        ZConfig::WriteConfigFlags flags);
    void remove(const QString &group, const QString &key, ZConfig::WriteConfigFlags flags);
    void removeGroup(const QString &group, ZConfig::WriteConfigFlags flags);
    // Merges @p changes into the file at @p path under a lock; @p written receives what the
    // file holds afterwards.
    bool writeFile(const QString &path, const ZConfigChanges &changes, ZConfigFileData *written);

    // An error text when the file exists but cannot be read; empty otherwise (a missing file
    // reads as empty).
    static QString readFileData(const QString &path, ZConfigFileData &data);

    QString name;
    QString userFile; // where changes are written
    QString globalsFile;
    ZConfig::OpenFlags flags;
    QStandardPaths::StandardLocation type;
    QString locale;
    QStringList localeCandidates; // "de_DE", "de"

    // What lies below the user's file (system files, global settings): a deleted user entry
    // falls back to it.
    ZConfigFileData base;
    // base with the user's file and this object's pending changes on top: what reads see.
    ZConfigFileData merged;
    ZConfigChanges changes;
    ZConfigChanges globalChanges;
    QSet<QString> warnedFiles; // each unreadable or malformed file is reported once

private:
    void applyChanges(const ZConfigChanges &pending, bool global);
    bool putMerged(const QString &group, const QString &key, const ZConfigEntry &entry);
    void revertMerged(const QString &group, const QString &key);
    void revertMergedGroup(const QString &group);
};

#endif

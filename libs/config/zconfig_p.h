// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIG_P_H
#define ZCONFIG_P_H

#include "zconfig.h"
#include "zconfigparser_p.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSet>
#include <QWeakPointer>

#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(ZCONFIG_LOG)

class QTimer;
class ZConfigFileWatch;
class ZConfigWatcher;

// A change waiting for sync(): a new raw value, or a deletion. The keys of a group's table are
// in the order they were first changed, which is the order new keys go to the file in.
struct ZConfigPending : ZConfigEntry
{
    bool deleted = false;
    void set(const ZConfigEntry &entry)
    {
        ZConfigEntry::operator=(entry);
        deleted = false;
    }
    void remove()
    {
        ZConfigEntry::operator=(ZConfigEntry());
        deleted = true;
    }
};
using ZConfigPendingGroup = ZConfigKeyTable<ZConfigPending>;

// Changes to one file, kept apart so that sync() can merge exactly them into what is on disk.
// Keys are in their canonical form.
struct ZConfigChanges
{
    ZConfigKeyTable<ZConfigPendingGroup> entries; // groups in the order first changed
    QSet<QString> deletedGroups; // every key removed before the entries above apply
    bool isEmpty() const { return entries.isEmpty() && deletedGroups.isEmpty(); }
    void clear()
    {
        entries.clear();
        deletedGroups.clear();
    }
};

// The files of a configuration as read, before they replace what it showed.
struct ZConfigLayers
{
    QStringList files; // every lower file, lowest first, whether it exists or not
    QList<ZConfigFileData> lower; // those with entries, down to the first locked one
    QStringList lowerPaths; // of lower
    bool baseImmutable = false;
    ZConfigFileData user;
};

// A file read and parsed away from the GUI thread, compared with what it held before (see
// ZConfigFileWatch).
struct ZConfigPreparedFile
{
    QString error; // as readFileBytes() gives it
    bool same = false; // it holds what it held before
    ZConfigFileData data; // parsed, when it can be read and changed
    QSet<QString> changedGroups; // whose lines differ from before
    bool allChanged = false; // the lock of the whole file changed, or nothing was before
};
using ZConfigPreparedFiles = QHash<QString, ZConfigPreparedFile>;

// Makes sure that every shared configuration is synced, and its timer stopped, before the
// application object goes away (defined with the shared configurations).
void zconfigEnsureExitSync();

class ZConfigPrivate
{
public:
    ZConfigPrivate(
        const QString &name, ZConfig::OpenFlags flags, QStandardPaths::StandardLocation type);
    ~ZConfigPrivate();

    static ZConfigPrivate *of(const ZConfig *config) { return config->d.get(); }

    // Reads every file of the cascade again; @p userBytes, when given, stands for the user's
    // file (just written by sync()). Pending changes stay on top. Groups are parsed when first
    // used.
    void parseAll(const QByteArray *userBytes = nullptr);
    // The two halves of parseAll(): reading (which changes nothing that reads see) and showing.
    // With @p prepared, the files found there are not read again.
    ZConfigLayers readLayers(
        const QByteArray *userBytes = nullptr, const ZConfigPreparedFiles *prepared = nullptr);
    void installLayers(ZConfigLayers &&layers);
    // The entry as the application sees it: pending changes over the merged files.
    const ZConfigEntry *lookup(const QString &group, const QString &canonicalKey) const;
    // The same for the caller's key, in the configuration's locale.
    const ZConfigEntry *lookupLocalized(const QString &group, const QString &key) const;
    bool hasGroup(const QString &group) const;
    // Canonical keys in order, localized variants included (copies that outlive a re-read).
    QStringList keyList(const QString &group) const;
    bool isEntryImmutable(const QString &group, const QString &canonicalKey) const;
    bool isGroupImmutable(const QString &group) const;
    bool isFileImmutable() const { return baseImmutable || userLayer.immutable; }
    QStringList groupList() const;
    // Every group known, also those without entries, in the order of groupList().
    const QStringList &knownGroups() const { return m_groupOrder; }
    // False (and nothing changed) when the entry is locked.
    bool put(const QString &group, const QString &canonicalKey, const ZConfigEntry &entry,
        ZConfig::WriteConfigFlags flags);
    void remove(const QString &group, const QString &canonicalKey, ZConfig::WriteConfigFlags flags);
    void removeGroup(const QString &group, ZConfig::WriteConfigFlags flags);
    // This object's own pending changes are gone (written, or forgotten).
    void clearChanges();
    // Merges @p changes into the file at @p path under a lock; @p written receives the bytes
    // the file holds afterwards.
    // *@p unchanged tells whether the file still held what this object read or wrote last.
    // *@p streamed (when asked) tells that a large file went out in pieces: @p written is not
    // set then, and the caller reads the file again (rereadAfterStreamedWrite()).
    bool writeFile(const QString &path, const ZConfigChanges &changes, QByteArray *written,
        bool *unchanged = nullptr, bool *streamed = nullptr);
    void rereadAfterStreamedWrite();
    // After sync() wrote the user's file over what this object knew: the view stays as it is
    // (it already shows what the file holds now).
    void keepViewAfterWrite(const QByteArray &written);

    // An error text when the file exists but cannot be read; empty otherwise (a missing file
    // reads as empty). Only regular files (or links to them) are read, never blocking, and at
    // most MaxFileSize bytes: anything else counts as a file that cannot be read.
    // @p likely, when given, is what the file probably holds: then no second copy is made.
    static QString readFileBytes(
        const QString &path, QByteArray &bytes, const QByteArray *likely = nullptr);
    static constexpr qsizetype MaxFileSize = qsizetype(256) * 1024 * 1024;

    // Autosync: a change starts (or restarts) the timer; when it fires, the configuration
    // syncs, and tries again later when that fails.
    void changed();
    void setAutoSync(bool on);
    void stopAutoSync();
    // The autosync timer fired.
    void autoSyncNow();
    // A warning that a write failed; a failing autosync reports each failure once.
    void reportWriteFailure(const QString &text);

    // Watching the files for changes by other processes (zconfigwatcher.cpp).
    void setWatching(bool on);
    // Starts the watch once it can hear of changes (an application object and its event loop).
    void ensureWatch();
    // parseAll(), then tells the watcher which keys changed their effective values.
    void reparseAndNotify(
        const QByteArray *userBytes = nullptr, const ZConfigPreparedFiles *prepared = nullptr);
    // The groups whose lines differ between the files shown and @p next (zconfigwatcher.cpp).
    QSet<QString> groupsThatMayChange(
        const ZConfigLayers &next, const ZConfigPreparedFiles *prepared = nullptr) const;
    // Grows whenever the files shown are replaced: a preparation made before is stale then.
    quint64 viewGeneration = 0;

    ZConfig *q = nullptr;
    QString name;
    QString userFile; // where changes are written
    QString globalsFile;
    ZConfig::OpenFlags flags;
    QStandardPaths::StandardLocation type;
    QString locale;
    QStringList localeCandidates; // "de_DE", "de"

    // What lies below the user's file (system files, global settings), lowest first: a
    // deleted user entry falls back to it.
    QList<ZConfigFileData> lowerLayers;
    QStringList lowerPaths; // of lowerLayers
    bool baseImmutable = false; // a lower file locks the whole configuration
    ZConfigFileData userLayer;
    // The user's file as it is on disk: userLayer, or what sync() wrote since (the view then
    // shows it through the changes that were written).
    const ZConfigFileData &userOnDisk() const;
    ZConfigChanges changes;
    ZConfigChanges globalChanges;
    QSet<QString> warnedFiles; // each malformed file is reported once
    QSet<QString> unreadableFiles; // reported when they became so, until they read again

    quint64 refusedWrites = 0; // writes refused so far (locked, or text that cannot be stored)

    bool autoSync = false;
    int autoSyncDelay = 500; // after the last change
    static constexpr qint64 MaxAutoSyncDelayMs = 1000; // after the first unwritten change
    int retryDelay = 0; // after a failed autosync; grows while it keeps failing
    bool holdingLock = false; // syncMerged() holds the user file's lock already
    bool inAutoSync = false; // a sync from the timer: it waits less for the lock
    bool lockBusy = false; // the last write failed only because another writer held the lock
    QElapsedTimer dirtySince; // the first change not written yet
    QElapsedTimer contention; // since autosync first met the lock held, while it keeps doing so
    QString reportedFailure; // the autosync failure reported last, until a write succeeds
    std::unique_ptr<QTimer> timer;

    bool watching = false;
    std::unique_ptr<ZConfigFileWatch> fileWatch;
    QWeakPointer<ZConfigWatcher> watcher;
    QStringList readFiles; // every file parseAll() reads, whether it exists or not

private:
    // The lower files with pending global changes, and everything on top: built per group
    // when first needed and kept up to date by the changes.
    ZConfigGroupData &baseGroup(const QString &group) const;
    // baseGroup() for reading only: does not build an entry when nothing lies below.
    const ZConfigGroupData &baseView(const QString &group) const;
    ZConfigGroupData &mergedGroup(const QString &group) const;
    // Whether @p group is known (in a file or in pending changes).
    bool isKnown(const QString &group) const;
    bool isLast(const QString &group) const;
    // The view of a known group, null for an unknown one.
    const ZConfigGroupData *viewOf(const QString &group) const;
    ZConfigPendingGroup &pendingGroup(const QString &group);
    ZConfigPending &pendingEntry(ZConfigChanges &target, const QString &group, const QString &key);
    void noteGroup(const QString &group);
    ZConfigEdits editsFor(const ZConfigChanges &pending) const;

    // A group of the files or of pending changes, and the view reads see, built on first use.
    struct KnownGroup
    {
        ZConfigGroupData view;
        bool built = false;
        bool noted = false;
    };
    // The known group of that name, added (at the end of the order) when it was not.
    KnownGroup &knownGroup(const QString &group) const;
    ZConfigGroupData &viewAt(KnownGroup &known, const QString &group) const;
    // Every view goes (the files below them changed); the groups stay known.
    void dropViews() const;

    mutable QHash<QString, ZConfigGroupData> m_base;
    // In the order groups became known; a new one may move the others in memory.
    mutable ZConfigKeyTable<KnownGroup> m_groups;
    mutable std::vector<QString> m_builtViews; // the names of the groups with a view
    mutable QStringList m_groupOrder;
    mutable bool m_orderFromFiles
        = false; // m_groups and m_groupOrder hold the files' groups, no more
    QByteArray m_knownUserBytes; // the user's file as last read or written
    mutable ZConfigFileData m_userOnDisk; // see userOnDisk()
    mutable QByteArray m_userWritten; // what sync() wrote, until userOnDisk() parses it
    mutable bool m_userOnDiskStale = false;
    // The group used last: most reads and writes go to the same group one after the other.
    // The pointers are reset whenever their hash changes shape.
    mutable QString m_lastMergedName;
    mutable ZConfigGroupData *m_lastMerged = nullptr;
    QString m_lastPendingName;
    ZConfigPendingGroup *m_lastPending = nullptr;
};

#endif

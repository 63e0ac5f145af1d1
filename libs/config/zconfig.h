// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIG_H
#define ZCONFIG_H

#include "zpanelkit_config_export.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ZConfigGroup;
class ZConfigPrivate;

/**
 * A configuration: a set of named groups of key/value entries, read from one file (or a cascade
 * of files) in UTF-8 INI syntax.
 *
 * With CascadeConfig the same relative file name is also read from every directory of
 * XDG_CONFIG_DIRS (system files) below the user's file; with IncludeGlobals the global settings
 * file "zr6globals" (read by every application) is read below the application's own file.
 * The user's own file always wins, unless a system file locks a key or a group with the
 * immutability marker "[$i]".
 *
 * Writes go to memory and reach the user's file at sync(); a write never forces a flush.
 * ZSharedConfig objects also sync themselves shortly after a change and at exit.
 *
 * Not thread-safe: use a configuration from one thread.
 */
class ZCONFIG_EXPORT ZConfig
{
public:
    /// Which files a configuration reads besides the one it is opened on.
    enum OpenFlag {
        SimpleConfig = 0x00, ///< just the one file
        IncludeGlobals = 0x01, ///< also read the global settings file
        CascadeConfig = 0x02, ///< also read the system files of XDG_CONFIG_DIRS
        FullConfig = IncludeGlobals | CascadeConfig, ///< both: the default
    };
    /// A combination of OpenFlag values.
    Q_DECLARE_FLAGS(OpenFlags, OpenFlag)

    /// How a write or a deletion is stored.
    enum WriteConfigFlag {
        Persistent = 0x01, ///< written to the file at the next sync()
        Global = 0x02, ///< written to the global settings file instead
        Localized = 0x04, ///< written as the variant of the configuration's locale
        Normal = Persistent, ///< the default: the user's file, not localized
    };
    /// A combination of WriteConfigFlag values.
    Q_DECLARE_FLAGS(WriteConfigFlags, WriteConfigFlag)

    /**
     * Opens @p file. An absolute path is used as it is; a relative name is looked up in
     * @p type (the user's directory of it is where changes are written). An empty name means
     * the application's own file, "<applicationName>rc".
     */
    explicit ZConfig(const QString &file = QString(), OpenFlags mode = FullConfig,
        QStandardPaths::StandardLocation type = QStandardPaths::GenericConfigLocation);
    virtual ~ZConfig();

    ZConfig(const ZConfig &) = delete;
    ZConfig &operator=(const ZConfig &) = delete;

    /// The name given to the constructor (or the default name it stood for).
    QString name() const;
    /// Absolute path of the file that changes are written to (empty when nothing can be).
    QString filePath() const;
    /// The flags given to the constructor.
    OpenFlags openFlags() const;
    /// The kind of location given to the constructor, where a relative name is looked up.
    QStandardPaths::StandardLocation locationType() const;

    /**
     * Writes pending changes: the file is re-read under a lock, only what this object changed
     * or deleted is merged in, and the result replaces the file atomically. Only the lines of
     * the entries written or deleted change; comments, blank lines, unreadable lines, spacing,
     * order, line endings and the bytes of every other entry stay as they were. Waits at most
     * about a second for another process that is writing the file. Returns false when the
     * file cannot be written (or stays locked); the changes then stay pending.
     */
    bool sync();
    /**
     * sync() for a read-modify-write that other processes may race: takes the user file's write
     * lock, reads the files again (pending changes kept on top), runs @p merge, which may read
     * what other processes wrote up to this moment and write its result, then writes as sync()
     * does before the lock is released. Returns false (the changes stay pending) when the lock
     * cannot be taken or the file cannot be written; @p merge runs in either case.
     */
    bool syncMerged(const std::function<void()> &merge);
    /// Whether changes wait for sync().
    bool isDirty() const;
    /// Forgets pending changes; reads show the files again.
    void markAsClean();
    /// Reads the files again; pending changes are kept on top.
    void reparseConfiguration();

    /**
     * Whether the configuration notices when other processes change its files (the user's
     * file and the system files of the cascade): it then reads them again from the event loop,
     * pending changes kept on top, and a ZConfigWatcher reports what changed. Off by default;
     * on for shared configurations. Without an application object the watch starts with the
     * first write or watcher after one exists.
     */
    void setWatching(bool on);
    /// See setWatching().
    bool isWatching() const;

    /// Localized keys ("Name[de]") read in this locale from now on, falling back to the
    /// untranslated value. Empty (the default): untranslated values only.
    void setLocale(const QString &locale);
    /// See setLocale().
    QString locale() const;

    /**
     * The groups that hold at least one entry (pending changes included), in the order they
     * first appear in the files, system files first; new groups follow in the order written.
     */
    QStringList groupList() const;
    /// Whether @p group holds at least one entry; an empty name is the default group.
    bool hasGroup(const QString &group) const;
    ///@{
    /**
     * A handle on @p group (an empty name: the default group), which need not exist yet: a
     * write creates it. The handle must not outlive this configuration.
     */
    ZConfigGroup group(const QString &group);
    const ZConfigGroup group(const QString &group) const;
    ///@}
    /// The same as group(@p group).deleteGroup(@p flags).
    void deleteGroup(const QString &group, WriteConfigFlags flags = Normal);

    /// Whether the whole configuration is locked by a system file.
    bool isImmutable() const;
    /// Whether @p group (or the whole configuration) is locked by a system file.
    bool isGroupImmutable(const QString &group) const;

    /// The group that holds entries outside any "[Group]" header.
    static QString defaultGroupName() { return QStringLiteral("<default>"); }

private:
    friend class ZConfigGroup;
    friend class ZConfigPrivate;
    const std::unique_ptr<ZConfigPrivate> d;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZConfig::OpenFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(ZConfig::WriteConfigFlags)

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGFILEWATCH_P_H
#define ZCONFIGFILEWATCH_P_H

#include "zpanelkit_config_export.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <memory>

class ZConfigPrivate;

// At most @p paths paths (-1: no limit, the default) are given to the file-system watcher of
// the process, as if the kernel had no more watches; the rest are polled. For tests.
void ZCONFIG_TESTS_EXPORT zconfigLimitWatches(int paths);

// What a file looked like when last seen; a missing file has exists == false.
struct ZConfigFileSignature
{
    bool exists = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    quint32 mode = 0; // type and permissions: a file made unreadable, or a folder now
    bool operator==(const ZConfigFileSignature &o) const
    {
        return exists == o.exists && size == o.size && mtimeNs == o.mtimeNs && inode == o.inode
            && device == o.device && mode == o.mode;
    }
    bool operator!=(const ZConfigFileSignature &o) const { return !(*this == o); }
    static ZConfigFileSignature of(const QString &path);
};

// Watches the files of one configuration. Every configuration of the process shares one
// QFileSystemWatcher (each one costs an inotify instance, of which a user has few); it reports
// to the watches that asked for a path. A report only starts a short timer: the files are then
// compared with what was last seen, and only a real difference re-reads them.
class ZConfigFileWatch : public QObject
{
    Q_OBJECT
public:
    explicit ZConfigFileWatch(ZConfigPrivate *config);
    ~ZConfigFileWatch() override;

    // Watches the files the configuration reads now, and the folders they are in (or would
    // be in: the nearest folder that exists), and takes their state as seen.
    void refresh();
    // Something under a watched path changed.
    void poke();

    static constexpr int DebounceMs = 100;

private:
    void check();

    ZConfigPrivate *m_config; // owns this watch
    std::unique_ptr<QThread> m_worker; // reading the files that changed
    bool m_checkAgain = false;
    // What refresh() takes as seen instead of looking (the files as they were when read).
    const QHash<QString, ZConfigFileSignature> *m_seenOverride = nullptr;
    QTimer m_debounce;
    QStringList m_paths; // what this watch asked the shared watcher for
    QHash<QString, ZConfigFileSignature> m_seen;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigwatcher.h"
#include "zconfig_p.h"
#include "zconfigfilewatch_p.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <memory>

#include <sys/stat.h>

namespace {

int s_watchLimit = -1; // see zconfigLimitWatches()

void changedGroupsBetween(
    const ZConfigFileData &before, const ZConfigFileData &now, QSet<QString> &out, bool &all);

// The one file-system watcher of the process, shared by every configuration's watch. A path
// the kernel will not watch (its watches are used up) is looked at every PollMs instead.
class WatchHub : public QObject
{
public:
    static constexpr int PollMs = 1000;

    static WatchHub *instance()
    {
        // The QPointer turns null when the application object deletes the hub, so callers have to
        // check the result, above all during shutdown.
        static QPointer<WatchHub> hub;
        if (!hub && QCoreApplication::instance()) {
            // Goes with the application object; the watches then stop hearing of changes.
            hub = new WatchHub(QCoreApplication::instance());
        }
        return hub;
    }

    void add(const QString &path, ZConfigFileWatch *watch)
    {
        m_watches[path].insert(watch);
        // The watcher drops a file that was deleted or replaced: ask for it again. A polled
        // path gets a watch again when there is room.
        if (m_watcher.files().contains(path) || m_watcher.directories().contains(path)) {
            return;
        }
        const bool room = s_watchLimit < 0
            || m_watcher.files().size() + m_watcher.directories().size() < s_watchLimit;
        if (room && m_watcher.addPath(path)) {
            m_polled.remove(path);
            if (m_polled.isEmpty()) {
                m_poll.stop();
            }
            return;
        }
        if (m_polled.contains(path)) {
            return;
        }
        if (!m_warnedPolling) {
            m_warnedPolling = true;
            qCWarning(ZCONFIG_LOG).nospace()
                << "Could not watch " << path
                << " for changes (the system's file watches may be used up); such files are "
                   "looked at every "
                << PollMs / 1000 << " s instead";
        }
        m_polled.insert(path, ZConfigFileSignature::of(path));
        if (!m_poll.isActive()) {
            m_poll.start();
        }
    }

    void remove(const QString &path, ZConfigFileWatch *watch)
    {
        auto it = m_watches.find(path);
        if (it == m_watches.end()) {
            return;
        }
        it->remove(watch);
        if (it->isEmpty()) {
            m_watches.erase(it);
            if (m_polled.remove(path) == 0) {
                m_watcher.removePath(path);
            } else if (m_polled.isEmpty()) {
                m_poll.stop();
            }
        }
    }

private:
    explicit WatchHub(QObject *parent)
        : QObject(parent)
    {
        connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &WatchHub::changed);
        connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &WatchHub::changed);
        m_poll.setInterval(PollMs);
        connect(&m_poll, &QTimer::timeout, this, &WatchHub::poll);
    }

    void changed(const QString &path)
    {
        // A path that is no longer registered gives an empty set here, so a late signal does
        // nothing.
        const QSet<ZConfigFileWatch *> watches = m_watches.value(path);
        for (ZConfigFileWatch *watch : watches) {
            watch->poke();
        }
    }

    // Only the metadata: a changed file is read by the watches that hear of it.
    void poll()
    {
        QStringList changedPaths;
        for (auto it = m_polled.begin(); it != m_polled.end(); ++it) {
            const ZConfigFileSignature now = ZConfigFileSignature::of(it.key());
            if (now != *it) {
                *it = now;
                changedPaths.append(it.key());
            }
        }
        for (const QString &path : std::as_const(changedPaths)) {
            changed(path);
        }
    }

    QFileSystemWatcher m_watcher;
    QHash<QString, QSet<ZConfigFileWatch *>> m_watches;
    QHash<QString, ZConfigFileSignature> m_polled; // paths without a watch, as last seen
    QTimer m_poll;
    bool m_warnedPolling = false;
};

// The nearest folder of @p path that exists: a configuration may live in a folder that is
// made later.
QString existingFolder(const QString &path)
{
    // For /a/b/c/rc where only /a/b exists, this steps from /a/b/c to /a/b. A folder that is its
    // own parent ends the search.
    QString dir = QFileInfo(path).absolutePath();
    while (!QFileInfo(dir).isDir()) {
        const QString parent = QFileInfo(dir).absolutePath();
        if (parent == dir) {
            return QString();
        }
        dir = parent;
    }
    return dir;
}

} // namespace

void zconfigLimitWatches(int paths)
{
    s_watchLimit = paths;
}

ZConfigFileSignature ZConfigFileSignature::of(const QString &path)
{
    ZConfigFileSignature s;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return s;
    }
    s.exists = true;
    s.size = qint64(st.st_size);
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    s.inode = quint64(st.st_ino);
    s.device = quint64(st.st_dev);
    s.mode = quint32(st.st_mode);
    return s;
}

ZConfigFileWatch::ZConfigFileWatch(ZConfigPrivate *config)
    : m_config(config)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(DebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &ZConfigFileWatch::check);
    // Records the signatures that the first check() compares with, and registers the paths with
    // the hub.
    refresh();
}

ZConfigFileWatch::~ZConfigFileWatch()
{
    if (m_worker) {
        disconnect(m_worker.get(), nullptr, this, nullptr);
        m_worker->wait(); // it reads copies of the files, not this object
    }
    if (WatchHub *hub = WatchHub::instance()) {
        for (const QString &path : std::as_const(m_paths)) {
            hub->remove(path, this);
        }
    }
}

void ZConfigFileWatch::refresh()
{
    WatchHub *hub = WatchHub::instance();
    QStringList paths;
    m_seen.clear();
    for (const QString &file : std::as_const(m_config->readFiles)) {
        const ZConfigFileSignature seen = m_seenOverride && m_seenOverride->contains(file)
            ? m_seenOverride->value(file)
            : ZConfigFileSignature::of(file);
        m_seen.insert(file, seen);
        if (seen.exists) {
            paths.append(file);
        }
        const QString folder = existingFolder(file);
        if (!folder.isEmpty()) {
            paths.append(folder);
        }
    }
    paths.removeDuplicates();
    if (!hub) {
        m_paths.clear();
        return;
    }
    for (const QString &path : std::as_const(m_paths)) {
        if (!paths.contains(path)) {
            hub->remove(path, this);
        }
    }
    for (const QString &path : std::as_const(paths)) {
        hub->add(path, this);
    }
    m_paths = paths;
}

void ZConfigFileWatch::poke()
{
    // Starting a running timer restarts it, so a burst of signals ends in one check() after the
    // last of them.
    m_debounce.start();
}

void ZConfigFileWatch::check()
{
    if (m_worker) {
        m_checkAgain = true; // after the files being read now are shown
        return;
    }
    bool changed = false;
    for (const QString &file : std::as_const(m_config->readFiles)) {
        if (ZConfigFileSignature::of(file) != m_seen.value(file)) {
            changed = true;
            break;
        }
    }
    if (!changed) {
        // Nothing of ours changed (another file of the folder did), but a folder may have
        // appeared.
        refresh();
        return;
    }
    // Reading and comparing a large file takes a while: it is done away from the GUI thread,
    // on copies of the files shown (which share their memory), and the result shown here.
    struct Job
    {
        QStringList files;
        QHash<QString, ZConfigFileData> previous;
        QHash<QString, ZConfigFileSignature> seen; // before reading: a later change is seen
        quint64 generation = 0;
        ZConfigPreparedFiles prepared;
    };
    auto job = std::make_shared<Job>();
    job->files = m_config->readFiles;
    job->generation = m_config->viewGeneration;
    for (const QString &file : std::as_const(job->files)) {
        job->seen.insert(file, ZConfigFileSignature::of(file));
    }
    for (qsizetype i = 0; i < m_config->lowerPaths.size(); ++i) {
        job->previous.insert(m_config->lowerPaths.at(i), m_config->lowerLayers.at(i));
    }
    if (!m_config->userFile.isEmpty() && !m_config->userOnDisk().bytes().isEmpty()) {
        job->previous.insert(m_config->userFile, m_config->userOnDisk());
    }
    m_worker.reset(QThread::create([job] {
        for (const QString &file : std::as_const(job->files)) {
            ZConfigPreparedFile ready;
            QByteArray bytes;
            ready.error = ZConfigPrivate::readFileBytes(file, bytes);
            const auto previous = job->previous.constFind(file);
            const bool hadPrevious = previous != job->previous.constEnd();
            if (ready.error.isEmpty()) {
                if (hadPrevious && previous->bytes() == bytes) {
                    ready.same = true;
                } else {
                    ready.data = ZConfigParser::parse(bytes);
                    if (hadPrevious) {
                        changedGroupsBetween(
                            *previous, ready.data, ready.changedGroups, ready.allChanged);
                    } else {
                        ready.allChanged = true;
                    }
                }
            }
            job->prepared.insert(file, std::move(ready));
        }
    }));
    connect(m_worker.get(), &QThread::finished, this, [this, job] {
        m_worker->wait(); // finished() comes just before the thread ends
        m_worker.reset();
        if (job->generation == m_config->viewGeneration) {
            m_seenOverride = &job->seen;
            m_config->reparseAndNotify(nullptr, &job->prepared); // refreshes this watch too
            m_seenOverride = nullptr;
        }
        // A change while the files were read (or the view replaced meanwhile): look again.
        m_checkAgain = false;
        check();
    });
    m_worker->start();
}

class ZConfigWatcherPrivate
{
public:
    ZSharedConfigPtr config;
};

ZConfigWatcher::ZConfigWatcher(const ZSharedConfigPtr &config)
    : d(new ZConfigWatcherPrivate)
{
    // The watcher keeps its configuration alive, while the configuration refers back through a
    // weak pointer, so the two do not hold each other forever.
    d->config = config;
}

ZConfigWatcher::~ZConfigWatcher() = default;

// Callers share one watcher per configuration for as long as somebody holds it; after that the
// weak pointer yields null and a new one is made.
ZConfigWatcher::Ptr ZConfigWatcher::create(const ZSharedConfigPtr &config)
{
    if (!config) {
        return Ptr();
    }
    ZConfigPrivate *cd = ZConfigPrivate::of(config.data());
    Ptr watcher = cd->watcher.toStrongRef();
    if (!watcher) {
        watcher = Ptr(new ZConfigWatcher(config));
        cd->watcher = watcher;
    }
    // Also called for an existing watcher, which gives a watch that could not start without an
    // event loop another chance.
    cd->setWatching(true);
    return watcher;
}

ZSharedConfigPtr ZConfigWatcher::config() const
{
    return d->config;
}

void ZConfigPrivate::setWatching(bool on)
{
    watching = on;
    if (!on) {
        fileWatch.reset();
        return;
    }
    ensureWatch();
}

void ZConfigPrivate::ensureWatch()
{
    // The watch needs an event loop to hear of changes; without one it waits for the next
    // chance (a later write, or a watcher asked for).
    if (!watching || fileWatch || !QCoreApplication::instance()
        || !QAbstractEventDispatcher::instance()) {
        return;
    }
    fileWatch = std::make_unique<ZConfigFileWatch>(this);
}

namespace {

// The groups of @p now whose lines differ from those of @p before (gone ones included); @p all
// set when the lock of the whole file changed.
void changedGroupsBetween(
    const ZConfigFileData &before, const ZConfigFileData &now, QSet<QString> &out, bool &all)
{
    if (before.immutable != now.immutable) {
        all = true;
        return;
    }
    if (before.bytes() == now.bytes()) {
        return;
    }
    for (const QString &group : now.groupOrder()) {
        if (!now.sameGroupText(group, before)) {
            out.insert(group);
        }
    }
    for (const QString &group : before.groupOrder()) {
        if (!now.hasGroup(group)) {
            out.insert(group); // gone
        }
    }
    const QString defaultGroup = ZConfigParser::defaultGroupName();
    if (!now.sameGroupText(defaultGroup, before)) {
        out.insert(defaultGroup);
    }
}

} // namespace

QSet<QString> ZConfigPrivate::groupsThatMayChange(
    const ZConfigLayers &next, const ZConfigPreparedFiles *prepared) const
{
    // A group whose lines are the same in every file, locks included, reads the same: only the
    // others need a closer look (and a parse). Another set of files, or a lock on a whole
    // file, can change any group.
    QSet<QString> out;
    bool all = next.baseImmutable != baseImmutable || next.lowerPaths != lowerPaths
        || next.user.immutable != userOnDisk().immutable;
    const auto compare
        = [&](const QString &path, const ZConfigFileData &before, const ZConfigFileData &now) {
              // Compared away from the GUI thread already, when the file shown is the one prepared.
              const auto pit
                  = prepared ? prepared->constFind(path) : ZConfigPreparedFiles::const_iterator();
              if (prepared && pit != prepared->constEnd() && pit->error.isEmpty() && !pit->same
                  && now.bytes().constData() == pit->data.bytes().constData()) {
                  all = all || pit->allChanged;
                  out.unite(pit->changedGroups);
                  return;
              }
              changedGroupsBetween(before, now, out, all);
          };
    for (qsizetype i = 0; !all && i < lowerLayers.size(); ++i) {
        compare(lowerPaths.at(i), lowerLayers.at(i), next.lower.at(i));
    }
    if (!all) {
        compare(userFile, userOnDisk(), next.user);
    }
    if (all) {
        for (const QString &group : knownGroups()) {
            out.insert(group);
        }
        for (const ZConfigFileData &layer : next.lower) {
            for (const QString &group : layer.groupOrder()) {
                out.insert(group);
            }
        }
        for (const QString &group : next.user.groupOrder()) {
            out.insert(group);
        }
    }
    return out;
}

void ZConfigPrivate::reparseAndNotify(
    const QByteArray *userBytes, const ZConfigPreparedFiles *prepared)
{
    const ZConfigWatcher::Ptr listener = watcher.toStrongRef();
    ZConfigLayers next = readLayers(userBytes, prepared);
    const QSet<QString> candidates
        = listener ? groupsThatMayChange(next, prepared) : QSet<QString>();

    // The effective raw value and lock of every key of a group, and the group's own lock.
    struct KeyState
    {
        QByteArray raw;
        bool immutable = false;
    };
    struct GroupState
    {
        QHash<QString, KeyState> keys;
        bool immutable = false;
    };
    const auto stateOf = [this](const QString &group) {
        GroupState state;
        state.immutable = isGroupImmutable(group);
        for (const QString &key : keyList(group)) {
            if (const ZConfigEntry *entry = lookup(group, key)) {
                // A parsed value points into its file's buffer, which the re-read frees.
                state.keys.insert(key,
                    KeyState {QByteArray(entry->raw.constData(), entry->raw.size()),
                        isEntryImmutable(group, key)});
            }
        }
        return state;
    };
    QHash<QString, GroupState> before;
    for (const QString &group : candidates) {
        before.insert(group, stateOf(group));
    }
    installLayers(std::move(next));
    if (fileWatch) {
        fileWatch->refresh();
    } else {
        ensureWatch();
    }
    if (!listener || candidates.isEmpty()) {
        return;
    }
    // In the order of the groups now, then the groups that are gone.
    QStringList groups;
    // (Not groupList(): it would parse every group to see whether it has entries.)
    for (const QString &group : knownGroups()) {
        if (candidates.contains(group)) {
            groups.append(group);
        }
    }
    for (const QString &group : candidates) {
        if (!groups.contains(group)) {
            groups.append(group);
        }
    }
    for (const QString &group : std::as_const(groups)) {
        const GroupState &old = before[group];
        const GroupState now = stateOf(group);
        QByteArrayList names;
        QByteArrayList locks;
        // Names as readEntry() takes them.
        const auto nameOf
            = [](const QString &key) { return ZConfigParser::unescapeKey(key).toUtf8(); };
        for (const QString &key : keyList(group)) {
            const KeyState &k = now.keys[key];
            const auto o = old.keys.constFind(key);
            if (o == old.keys.constEnd() || o->raw != k.raw) {
                names.append(nameOf(key));
            }
            const bool wasImmutable = o == old.keys.constEnd() ? old.immutable : o->immutable;
            if (wasImmutable != k.immutable) {
                locks.append(nameOf(key));
            }
        }
        for (auto o = old.keys.cbegin(); o != old.keys.cend(); ++o) {
            if (!now.keys.contains(o.key())) {
                names.append(nameOf(o.key()));
                if (o->immutable != now.immutable) {
                    locks.append(nameOf(o.key()));
                }
            }
        }
        if (!names.isEmpty()) {
            Q_EMIT listener->configChanged(ZConfigGroup(listener->config(), group), names);
        }
        if (!locks.isEmpty()) {
            Q_EMIT listener->immutabilityChanged(ZConfigGroup(listener->config(), group), locks);
        }
    }
}

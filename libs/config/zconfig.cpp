// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfig.h"
#include "zconfig_p.h"
#include "zconfigfilewatch_p.h"
#include "zconfiggroup.h"
#include "zlogvalue_p.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(ZCONFIG_LOG, "zr.config", QtInfoMsg)

namespace {

// The application name is read at the time of the call: "editor" gives "editorrc", an empty name
// gives "applicationrc".
QString defaultConfigName()
{
    QString app = QCoreApplication::applicationName();
    if (app.isEmpty()) {
        app = QStringLiteral("application");
    }
    return app + QLatin1String("rc");
}

// Puts @p src over @p target, as a higher file of the cascade: locks of the lower files win.
void mergeGroup(ZConfigGroupData &target, const ZConfigGroupData &src)
{
    if (target.immutable) {
        return; // a lower file locked the whole group
    }
    if (target.isEmpty()) {
        target = src; // shared, not copied
        return;
    }
    // With Color=red locked and Size=10 unlocked in target, a src of Color=blue and Size=12 gives
    // Color=red and Size=12. Keys that only src has are added together with their own locks.
    src.forEach([&target](const QString &key, const ZConfigEntry &entry) {
        ZConfigEntry *e = target.find(key);
        if (!e) {
            target.set(key, entry);
        } else if (!e->immutable) {
            *e = entry;
        }
    });
    // The group lock binds the files merged after this one, not the entries that src has just
    // brought in.
    if (src.immutable) {
        target.immutable = true;
    }
}

// A write on top of a group; false when a lock refuses it.
bool putInto(ZConfigGroupData &target, const QString &key, const ZConfigEntry &entry)
{
    // mergedGroup() replays pending writes through this function and ignores the result: a write
    // accepted earlier drops out of the view when a re-read finds that a file now locks its key or
    // group, but it stays pending.
    if (target.immutable) {
        return false;
    }
    ZConfigEntry *e = target.find(key);
    if (e && e->immutable) {
        return false;
    }
    if (e) {
        *e = entry;
    } else {
        target.set(key, entry);
    }
    return true;
}

enum Locks { KeepLocks, IgnoreLocks };

// Puts the global writes and deletions of @p group that wait in @p pending over @p g: a deleted
// group empties it, then each key is written or removed. With KeepLocks a locked group or entry
// keeps its value where written; removals always apply.
void putGlobalChanges(
    ZConfigGroupData &g, const QString &group, const ZConfigChanges &pending, Locks locks)
{
    if (pending.deletedGroups.contains(group)) {
        g = ZConfigGroupData();
    }
    const ZConfigPendingGroup *pit = pending.entries.find(group);
    if (!pit) {
        return;
    }
    pit->forEach([&g, locks](const QString &key, const ZConfigPending &p) {
        if (p.deleted) {
            g.remove(key);
        } else if (locks == KeepLocks) {
            putInto(g, key, p);
        } else {
            g.set(key, p);
        }
    });
}

// An exclusive lock on "<file>.lock" that the kernel releases when its holder dies, so a
// writer killed at any moment never blocks the next one. The lock file is removed while the
// lock is held; a waiter that then gets the lock on the removed file tries again.
class WriteLock
{
public:
    Q_DISABLE_COPY_MOVE(WriteLock)
    WriteLock() = default;
    ~WriteLock()
    {
        // A lock that was never obtained leaves m_fd at -1, so a failed attempt does not remove
        // the file another writer is holding. The unlink comes before the close: once the lock is
        // released another process may own the file, and removing it then would let a third one
        // lock a fresh file at the same time.
        if (m_fd >= 0) {
            ::unlink(m_path.constData());
            ::close(m_fd);
        }
    }

    // Waits up to @p timeoutMs for another live writer. Empty on success, else the reason.
    // *@p busy tells whether it failed only because another writer held the lock.
    QString lock(const QString &path, int timeoutMs, bool *busy = nullptr)
    {
        m_path = QFile::encodeName(path);
        QElapsedTimer timer;
        timer.start();
        int pause = 1;
        while (true) {
            const int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0) {
                return QString::fromLocal8Bit(strerror(errno));
            }
            if (tryLock(fd)) {
                struct stat held, named;
                if (::fstat(fd, &held) == 0 && ::stat(m_path.constData(), &named) == 0
                    && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                    m_fd = fd;
                    return QString();
                }
                ::close(fd); // the holder before removed this file: lock the new one
                continue;
            }
            const int error = errno;
            ::close(fd);
            if (error != EAGAIN && error != EACCES && error != EWOULDBLOCK) {
                return QString::fromLocal8Bit(strerror(error));
            }
            if (timer.elapsed() >= timeoutMs) {
                if (busy) {
                    *busy = true;
                }
                return QStringLiteral("another process holds the lock");
            }
            QThread::msleep(ulong(pause));
            pause = qMin(pause * 2, 20);
        }
    }

private:
    // Makes one attempt without blocking and leaves the reason for a failure in errno, which
    // lock() examines. Open file description locks belong to the opened file and not to the
    // process, so two configurations in the same process also exclude each other.
    static bool tryLock(int fd)
    {
#ifdef F_OFD_SETLK
        // Zero-initialized start and length, counted from SEEK_SET, cover the whole file. l_pid
        // must also be 0 for this kind of lock.
        struct flock request = {};
        request.l_type = F_WRLCK;
        request.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &request) == 0) {
            return true;
        }
        // EINVAL means that the running kernel does not know this command, even though the headers
        // do; just then flock() is used. Falling through on contention would take a second,
        // unrelated kind of lock.
        if (errno != EINVAL) {
            return false;
        }
#endif
        return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    }

    QByteArray m_path;
    int m_fd = -1;
};

bool writeAll(int fd, const char *p, qsizetype left)
{
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    return writeAll(fd, bytes.constData(), bytes.size());
}

// Writes @p bytes to a new file beside @p path and renames it over @p path, so that a reader
// sees the old file or the new one, never a part. The old file's permissions are kept. When a
// file with contents is replaced, the new data reaches the disk before the rename (so that a
// crash cannot leave an empty file in its place); a new file is not waited for. Empty on
// success, else the reason.
QString replaceFileWith(const QString &path, const std::function<bool(int fd)> &write)
{
    // A link (a dotfile kept elsewhere) stays a link: the file it points to is replaced.
    const QFileInfo info(path);
    const QString real = info.isSymLink() && info.exists() ? info.canonicalFilePath() : path;
    const QByteArray target = QFile::encodeName(real);
    struct stat old;
    const bool existed = ::stat(target.constData(), &old) == 0;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36)
            + ".new";
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return QString::fromLocal8Bit(strerror(errno));
    }
    auto failed = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return QString::fromLocal8Bit(strerror(error));
    };
    if (existed && ::fchmod(fd, old.st_mode & 07777) != 0) {
        return failed(errno);
    }
    errno = 0;
    if (!write(fd)) {
        return failed(errno ? errno : EIO);
    }
    if (existed && old.st_size > 0 && ::fdatasync(fd) != 0) {
        return failed(errno);
    }
    if (::close(fd) != 0) {
        fd = -1;
        ::unlink(temporary.constData());
        return QString::fromLocal8Bit(strerror(errno));
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return QString::fromLocal8Bit(strerror(error));
    }
    return QString();
}

QString replaceFile(const QString &path, const QByteArray &bytes)
{
    return replaceFileWith(path, [&bytes](int fd) { return writeAll(fd, bytes); });
}

// From this size on, an edited file goes to the disk in pieces as it is made.
constexpr qsizetype StreamingSize = 4 * 1024 * 1024;

// How long sync() waits for another process that is writing the same file; an autosync, which
// can simply try again later, waits less.
constexpr int LockTimeoutMs = 1000;
constexpr int AutoSyncLockTimeoutMs = 100;
// An autosync that met the lock held waits longer the next times: the other writer is in the
// middle of writing the file.
constexpr int ContendedAutoSyncLockTimeoutMs = 300;
// How long autosync keeps trying soon while other writers hold the lock, before it takes it as
// a failure and tries less often.
constexpr qint64 LockPatienceMs = 3000;

} // namespace

ZConfigPrivate::ZConfigPrivate(
    const QString &n, ZConfig::OpenFlags f, QStandardPaths::StandardLocation t)
    : name(n.isEmpty() ? defaultConfigName() : n)
    , flags(f)
    , type(t)
{
    // An absolute name ignores the location type. For a relative one without a writable directory
    // userFile stays empty: reading still works, but sync() then reports failure for pending
    // changes. The cleaned path also lets parseAll() compare it with globalsFile as plain text.
    if (QDir::isAbsolutePath(name)) {
        userFile = QDir::cleanPath(name);
    } else {
        const QString dir = QStandardPaths::writableLocation(type);
        if (!dir.isEmpty()) {
            userFile = dir + QLatin1Char('/') + name;
        }
    }
    if (flags & ZConfig::IncludeGlobals) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (!dir.isEmpty()) {
            globalsFile = dir + QLatin1String("/zr6globals");
        }
    }
}

ZConfigPrivate::~ZConfigPrivate() = default;

QString ZConfigPrivate::readFileBytes(
    const QString &path, QByteArray &bytes, const QByteArray *likely)
{
    bytes.clear();
    const QByteArray native = QFile::encodeName(path);
    // A FIFO would block open() until a writer comes, a device could be read forever: only a
    // regular file (or a link to one) is read, and never without O_NONBLOCK.
    struct stat st;
    if (::stat(native.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return QString(); // missing (or a link to nothing): reads as empty
        }
        return QString::fromLocal8Bit(strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return S_ISDIR(st.st_mode) ? QStringLiteral("it is a folder")
                                   : QStringLiteral("it is not a regular file");
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return QString::fromLocal8Bit(strerror(errno));
    }
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer {fd};
    // What was opened may not be what was looked at a moment before.
    if (::fstat(fd, &st) != 0) {
        return QString::fromLocal8Bit(strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return QStringLiteral("it is not a regular file");
    }
    const auto tooLarge
        = [] { return QStringLiteral("it is larger than %1 MB").arg(MaxFileSize / (1024 * 1024)); };
    if (st.st_size > MaxFileSize) {
        return tooLarge();
    }
    qsizetype filled = 0;
    qsizetype capacity = qsizetype(st.st_size) + 1;
    if (likely && likely->size() == qsizetype(st.st_size)) {
        // Most often the file holds what was read or written last: compare it piece by piece
        // instead of holding a second copy of it.
        char piece[65536];
        while (filled < likely->size()) {
            const ssize_t n
                = ::read(fd, piece, size_t(qMin<qsizetype>(sizeof piece, likely->size() - filled)));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                return QString::fromLocal8Bit(strerror(errno));
            }
            if (n == 0 || memcmp(piece, likely->constData() + filled, size_t(n)) != 0) {
                // Different after all: what matched so far, then the rest as usual.
                bytes.resize(capacity);
                memcpy(bytes.data(), likely->constData(), size_t(filled));
                if (n > 0) {
                    memcpy(bytes.data() + filled, piece, size_t(n));
                    filled += n;
                }
                break;
            }
            filled += n;
        }
        if (bytes.isEmpty()) {
            char extra;
            ssize_t n;
            do {
                n = ::read(fd, &extra, 1);
            } while (n < 0 && errno == EINTR);
            if (n == 0) {
                bytes = *likely;
                return QString();
            }
            if (n < 0) {
                return QString::fromLocal8Bit(strerror(errno));
            }
            bytes.resize(capacity);
            memcpy(bytes.data(), likely->constData(), size_t(filled));
            bytes[filled++] = extra;
        }
    } else {
        bytes.resize(capacity);
    }
    // The size may change while the file is read: read until the end, within the limit.
    while (true) {
        if (filled == capacity) {
            if (capacity > MaxFileSize) {
                bytes.clear();
                return tooLarge();
            }
            capacity = qMin<qsizetype>(capacity * 2, MaxFileSize + 1);
            bytes.resize(capacity);
        }
        const ssize_t n = ::read(fd, bytes.data() + filled, size_t(capacity - filled));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            bytes.clear();
            return QString::fromLocal8Bit(strerror(error));
        }
        if (n == 0) {
            break;
        }
        filled += n;
    }
    bytes.truncate(filled);
    return QString();
}

ZConfigLayers ZConfigPrivate::readLayers(
    const QByteArray *userBytes, const ZConfigPreparedFiles *prepared)
{
    ZConfigLayers out;
    QStringList &files = out.files;
    const bool cascade = flags & ZConfig::CascadeConfig;
    auto systemFiles = [this](const QString &relative) {
        QStringList out;
        QStringList dirs = QStandardPaths::standardLocations(type);
        if (!dirs.isEmpty()) {
            dirs.removeFirst(); // the user's own directory
        }
        for (auto it = dirs.crbegin(); it != dirs.crend(); ++it) {
            out.append(*it + QLatin1Char('/') + relative);
        }
        return out;
    };
    if (flags & ZConfig::IncludeGlobals) {
        if (cascade) {
            files += systemFiles(QStringLiteral("zr6globals"));
        }
        if (!globalsFile.isEmpty() && globalsFile != userFile) {
            files.append(globalsFile);
        }
    }
    if (cascade && !QDir::isAbsolutePath(name)) {
        files += systemFiles(name);
    }

    // What the file held when last read, if it had entries.
    auto previousOf = [this](const QString &path) -> const ZConfigFileData * {
        if (path == userFile) {
            const ZConfigFileData &disk = userOnDisk();
            return disk.bytes().isEmpty() ? nullptr : &disk;
        }
        const qsizetype i = lowerPaths.indexOf(path);
        return i >= 0 ? &lowerLayers.at(i) : nullptr;
    };
    // False when there is nothing to show of the file. A file that cannot be read (any more)
    // keeps showing what it held when it was last read; an unchanged file keeps its parse.
    auto readLayer = [this, &previousOf, prepared](
                         const QString &path, const QByteArray *given, ZConfigFileData &layer) {
        const ZConfigFileData *previous = previousOf(path);
        // Read (and parsed) away from the GUI thread already, against the same previous file.
        const auto pit = prepared && !given ? prepared->constFind(path)
                                            : ZConfigPreparedFiles::const_iterator();
        const ZConfigPreparedFile *ready
            = prepared && !given && pit != prepared->constEnd() ? &*pit : nullptr;
        QByteArray bytes;
        const QString error = given ? QString() : ready ? ready->error : readFileBytes(path, bytes);
        if (!error.isEmpty()) {
            if (!unreadableFiles.contains(path)) {
                unreadableFiles.insert(path);
                if (previous) {
                    qCWarning(ZCONFIG_LOG).nospace()
                        << "Could not read " << ZLogValue::cut(path) << ": " << error
                        << "; its settings stay as they were last read";
                } else {
                    qCWarning(ZCONFIG_LOG).nospace()
                        << "Could not read " << ZLogValue::cut(path) << ": " << error;
                }
            }
            if (!previous) {
                return false;
            }
            layer = *previous;
            return true;
        }
        if (unreadableFiles.remove(path)) {
            qCInfo(ZCONFIG_LOG) << "Reading" << path << "again";
        }
        if (ready && ready->same && previous) {
            layer = *previous;
            return true;
        }
        const QByteArray &contents = given ? *given : bytes;
        if (!ready && previous && previous->bytes() == contents) {
            layer = *previous;
            return true;
        }
        layer = ready ? ready->data : ZConfigParser::parse(contents);
        if (layer.malformedLines > 0 && !warnedFiles.contains(path)) {
            qCWarning(ZCONFIG_LOG).nospace()
                << "Ignored " << layer.malformedLines << " malformed line(s) in "
                << ZLogValue::cut(path) << ", the first at line " << layer.firstMalformedLine;
            warnedFiles.insert(path);
        }
        return true;
    };

    for (const QString &path : std::as_const(files)) {
        if (out.baseImmutable) {
            break; // a locked file ends the cascade
        }
        ZConfigFileData layer;
        if (readLayer(path, nullptr, layer) && !layer.isEmpty()) {
            out.baseImmutable = layer.immutable;
            out.lower.append(std::move(layer));
            out.lowerPaths.append(path);
        } else if (layer.immutable) {
            out.baseImmutable = true;
        }
    }
    if (!userFile.isEmpty() && !out.baseImmutable) {
        readLayer(userFile, userBytes, out.user);
    }
    return out;
}

void ZConfigPrivate::parseAll(const QByteArray *userBytes)
{
    installLayers(readLayers(userBytes));
}

void ZConfigPrivate::installLayers(ZConfigLayers &&layers)
{
    ++viewGeneration;
    // The caches point into the old files' buffers: they go first.
    m_base.clear();
    dropViews();
    // The same groups in the same files (a value changed): the list of groups stays, which
    // for a file of many groups is most of the work here.
    bool sameGroups = m_orderFromFiles && changes.isEmpty() && globalChanges.isEmpty()
        && lowerPaths == layers.lowerPaths && userLayer.groupOrder() == layers.user.groupOrder();
    for (qsizetype i = 0; sameGroups && i < lowerLayers.size(); ++i) {
        sameGroups = lowerLayers.at(i).groupOrder() == layers.lower.at(i).groupOrder();
    }
    if (!sameGroups) {
        m_groupOrder.clear();
        m_groups.clear();
        m_builtViews.clear();
        m_lastMerged = nullptr;
    }
    lowerLayers = std::move(layers.lower);
    lowerPaths = std::move(layers.lowerPaths);
    userLayer = std::move(layers.user);
    m_userOnDisk = userLayer;
    m_userWritten.clear();
    m_userOnDiskStale = false;
    baseImmutable = layers.baseImmutable;
    m_knownUserBytes = userLayer.bytes();
    readFiles = std::move(layers.files);
    if (!userFile.isEmpty()) {
        readFiles.append(userFile);
    }
    if (sameGroups) {
        return;
    }
    for (const ZConfigFileData &layer : std::as_const(lowerLayers)) {
        for (const QString &group : layer.groupOrder()) {
            noteGroup(group);
        }
    }
    for (const QString &group : userLayer.groupOrder()) {
        noteGroup(group);
    }
    // Groups that only pending changes know.
    for (const ZConfigChanges *pending : {&globalChanges, &changes}) {
        pending->entries.forEach(
            [this](const QString &group, const ZConfigPendingGroup &) { noteGroup(group); });
    }
    m_orderFromFiles = changes.isEmpty() && globalChanges.isEmpty();
}

const ZConfigFileData &ZConfigPrivate::userOnDisk() const
{
    // Parsed only when a re-read needs it: most writes are never followed by one.
    if (m_userOnDiskStale) {
        m_userOnDisk = ZConfigParser::parse(m_userWritten);
        m_userWritten.clear();
        m_userOnDiskStale = false;
    }
    return m_userOnDisk;
}

ZConfigPrivate::KnownGroup &ZConfigPrivate::knownGroup(const QString &group) const
{
    bool added = false;
    KnownGroup &known = m_groups.slot(group, &added);
    if (added) {
        m_lastMerged = nullptr; // the table may have moved its groups
    }
    if (!known.noted) {
        known.noted = true;
        m_groupOrder.append(group);
        m_orderFromFiles = false; // installLayers() sets it again once it is done
    }
    return known;
}

void ZConfigPrivate::noteGroup(const QString &group)
{
    knownGroup(group);
}

void ZConfigPrivate::dropViews() const
{
    for (const QString &name : m_builtViews) {
        if (KnownGroup *known = m_groups.find(name)) {
            known->view = ZConfigGroupData();
            known->built = false;
        }
    }
    m_builtViews.clear();
    m_lastMerged = nullptr;
}

// The view to fall back on when the user's own value or group is deleted. The shared empty group
// spares a cache entry for each group of a plain one-file configuration.
const ZConfigGroupData &ZConfigPrivate::baseView(const QString &group) const
{
    // Without lower files or global changes there is nothing below the user's file.
    static const ZConfigGroupData empty;
    if (lowerLayers.isEmpty() && globalChanges.isEmpty()) {
        return empty;
    }
    return baseGroup(group);
}

ZConfigGroupData &ZConfigPrivate::baseGroup(const QString &group) const
{
    auto it = m_base.find(group);
    if (it != m_base.end()) {
        return *it;
    }
    ZConfigGroupData g;
    for (const ZConfigFileData &layer : lowerLayers) {
        if (const ZConfigGroupData *lg = layer.group(group)) {
            mergeGroup(g, *lg);
        }
    }
    putGlobalChanges(g, group, globalChanges, IgnoreLocks);
    return *m_base.insert(group, std::move(g));
}

ZConfigGroupData &ZConfigPrivate::mergedGroup(const QString &group) const
{
    if (isLast(group)) {
        return *m_lastMerged;
    }
    return viewAt(knownGroup(group), group);
}

ZConfigGroupData &ZConfigPrivate::viewAt(KnownGroup &known, const QString &group) const
{
    if (known.built) {
        m_lastMergedName = group;
        m_lastMerged = &known.view;
        return known.view;
    }
    ZConfigGroupData g = baseView(group);
    if (const ZConfigGroupData *own = userLayer.group(group)) {
        mergeGroup(g, *own);
    }
    // Until the next sync() the newest write is what reads see, also a global one.
    putGlobalChanges(g, group, globalChanges, KeepLocks);
    if (changes.deletedGroups.contains(group) && !g.immutable) {
        g = baseView(group);
    }
    if (const ZConfigPendingGroup *pit = changes.entries.find(group)) {
        const ZConfigGroupData &lower = baseView(group);
        pit->forEach([&g, &lower](const QString &key, const ZConfigPending &p) {
            if (!p.deleted) {
                putInto(g, key, p);
                return;
            }
            const ZConfigEntry *shown = std::as_const(g).find(key);
            if (g.immutable || (shown && shown->immutable)) {
                return;
            }
            if (const ZConfigEntry *e = lower.find(key)) {
                g.set(key, *e);
            } else {
                g.remove(key);
            }
        });
    }
    known.view = std::move(g);
    known.built = true;
    m_builtViews.push_back(group);
    m_lastMergedName = group;
    m_lastMerged = &known.view;
    return known.view;
}

bool ZConfigPrivate::isLast(const QString &group) const
{
    // Most calls pass the very string of the last call (a group handle's name): no need to
    // compare the characters then.
    return m_lastMerged && group.size() == m_lastMergedName.size()
        && (group.constData() == m_lastMergedName.constData() || group == m_lastMergedName);
}

bool ZConfigPrivate::isKnown(const QString &group) const
{
    return isLast(group) || m_groups.contains(group);
}

const ZConfigGroupData *ZConfigPrivate::viewOf(const QString &group) const
{
    if (isLast(group)) {
        return m_lastMerged;
    }
    KnownGroup *known = m_groups.find(group);
    return known ? &viewAt(*known, group) : nullptr;
}

ZConfigPendingGroup &ZConfigPrivate::pendingGroup(const QString &group)
{
    if (!m_lastPending || group != m_lastPendingName) {
        m_lastPendingName = group;
        m_lastPending = &changes.entries[group];
    }
    return *m_lastPending;
}

ZConfigPending &ZConfigPrivate::pendingEntry(
    ZConfigChanges &target, const QString &group, const QString &key)
{
    return (&target == &changes) ? pendingGroup(group)[key] : target.entries[group][key];
}

void ZConfigPrivate::clearChanges()
{
    changes.clear();
    m_lastPending = nullptr;
}

// The result points into the cached view. It must not be kept across a write or a re-read, which
// may change or free it.
const ZConfigEntry *ZConfigPrivate::lookup(const QString &group, const QString &key) const
{
    if (!isKnown(group)) {
        return nullptr;
    }
    return mergedGroup(group).find(key);
}

const ZConfigEntry *ZConfigPrivate::lookupLocalized(const QString &group, const QString &key) const
{
    const ZConfigGroupData *view = viewOf(group);
    if (!view) {
        return nullptr;
    }
    const ZConfigGroupData &g = *view;
    const QString canonical = ZConfigParser::escapeKey(key);
    if (!g.mayHaveLocalizedKeys()) {
        return g.find(canonical);
    }
    for (const QString &candidate : localeCandidates) {
        if (const ZConfigEntry *e
            = g.find(canonical + QLatin1Char('[') + candidate + QLatin1Char(']'))) {
            return e;
        }
    }
    return g.find(canonical);
}

bool ZConfigPrivate::hasGroup(const QString &group) const
{
    if (!isKnown(group)) {
        return false;
    }
    const bool pending = changes.entries.contains(group) || changes.deletedGroups.contains(group)
        || globalChanges.entries.contains(group) || globalChanges.deletedGroups.contains(group);
    const KnownGroup *known = std::as_const(m_groups).find(group);
    if (pending || isLast(group) || (known && known->built)) {
        return !mergedGroup(group).isEmpty();
    }
    // The files alone: no need to parse the group (groupList() asks this of every group). A
    // group locked below shows no entry of the files above.
    for (const ZConfigFileData &layer : lowerLayers) {
        if (layer.groupHasEntries(group)) {
            return true;
        }
        if (layer.isGroupLocked(group)) {
            return false;
        }
    }
    return userLayer.groupHasEntries(group);
}

QStringList ZConfigPrivate::keyList(const QString &group) const
{
    if (!isKnown(group)) {
        return QStringList();
    }
    // Deep copies: parsed keys point into their file's memory, which a re-read frees.
    QStringList keys = mergedGroup(group).keys();
    for (QString &key : keys) {
        key = QString(key.constData(), key.size());
    }
    return keys;
}

// m_groupOrder also keeps names whose entries are all gone, hence the test. hasGroup() may add to
// the cache of views, but it does not touch the list being walked.
QStringList ZConfigPrivate::groupList() const
{
    QStringList out;
    for (const QString &group : m_groupOrder) {
        if (hasGroup(group)) {
            out.append(group);
        }
    }
    return out;
}

bool ZConfigPrivate::isGroupImmutable(const QString &group) const
{
    // A file-wide lock also covers groups that do not exist yet, so it is tested before the group
    // is looked up.
    if (isFileImmutable()) {
        return true;
    }
    return isKnown(group) && mergedGroup(group).immutable;
}

bool ZConfigPrivate::isEntryImmutable(const QString &group, const QString &key) const
{
    if (isFileImmutable()) {
        return true;
    }
    if (!isKnown(group)) {
        return false;
    }
    const ZConfigGroupData &g = mergedGroup(group);
    if (g.immutable) {
        return true;
    }
    const ZConfigEntry *e = g.find(key);
    return e && e->immutable;
}

bool ZConfigPrivate::put(const QString &group, const QString &key, const ZConfigEntry &entry,
    ZConfig::WriteConfigFlags f)
{
    // A lock from a system file wins over any change.
    if (isFileImmutable()) {
        return false;
    }
    ZConfigGroupData &g = mergedGroup(group);
    if (g.immutable) {
        return false;
    }
    bool added = false;
    ZConfigEntry &slot = g.slot(key, &added);
    if (!added && slot.immutable) {
        return false;
    }
    slot = entry;
    slot.immutable = false;
    if (f & ZConfig::Global) {
        pendingEntry(globalChanges, group, key).set(slot);
        // The application's own pending value must not hide the new global one. (Until the
        // next sync() the newest write is what reads see.)
        pendingGroup(group).remove(key);
        baseGroup(group).set(key, slot);
    } else {
        pendingEntry(changes, group, key).set(slot);
    }
    changed();
    return true;
}

void ZConfigPrivate::remove(const QString &group, const QString &key, ZConfig::WriteConfigFlags f)
{
    mergedGroup(group); // known from now on
    if (f & ZConfig::Global) {
        pendingEntry(globalChanges, group, key).remove();
        baseGroup(group).remove(key);
        mergedGroup(group).remove(key);
    } else {
        pendingEntry(changes, group, key).remove();
        ZConfigGroupData &g = mergedGroup(group);
        if (!isEntryImmutable(group, key)) {
            if (const ZConfigEntry *e = baseView(group).find(key)) {
                g.set(key, *e);
            } else {
                g.remove(key);
            }
        }
    }
    changed();
}

void ZConfigPrivate::removeGroup(const QString &group, ZConfig::WriteConfigFlags f)
{
    ZConfigChanges &target = (f & ZConfig::Global) ? globalChanges : changes;
    // Earlier writes to the group are dropped, so that whatever is pending beside the deletion is
    // known to be newer. The removal may free the element that m_lastPending points to, hence the
    // reset.
    target.entries.remove(group);
    m_lastPending = nullptr;
    target.deletedGroups.insert(group);
    noteGroup(group);
    if (f & ZConfig::Global) {
        baseGroup(group) = ZConfigGroupData();
        mergedGroup(group) = ZConfigGroupData();
    } else if (!isGroupImmutable(group)) {
        mergedGroup(group) = baseView(group);
    }
    changed();
}

ZConfigEdits ZConfigPrivate::editsFor(const ZConfigChanges &pending) const
{
    // New groups go to the file in the order they became known (the order of the view), new
    // keys in the order they were first written, which is the order of their group's table.
    ZConfigEdits edits;
    auto add = [&edits, &pending](const QString &group, const ZConfigPendingGroup *keys) {
        ZConfigEdits::Group edit;
        edit.name = group;
        edit.deleted = pending.deletedGroups.contains(group);
        if (keys) {
            edit.keys.reserve(keys->size());
            keys->forEach([&edit](const QString &key, const ZConfigPending &p) {
                edit.keys.append(ZConfigEdits::Key {&key, p.deleted ? nullptr : &p});
            });
        }
        edits.groups.append(std::move(edit));
    };
    const qsizetype changed = pending.entries.size() + pending.deletedGroups.size();
    if (changed * 8 >= m_groups.size()) {
        // Most groups changed: in the order of the view (the changes were mostly made in that
        // order, so each lookup finds its group right after the last).
        edits.groups.reserve(changed);
        for (const QString &group : m_groupOrder) {
            const ZConfigPendingGroup *keys = pending.entries.find(group);
            if (keys || pending.deletedGroups.contains(group)) {
                add(group, keys);
            }
        }
        return edits;
    }
    // A few groups of many: only those, sorted into the order of the view.
    std::vector<std::pair<qsizetype, QString>> groups;
    groups.reserve(size_t(changed));
    pending.entries.forEach([this, &groups](const QString &group, const ZConfigPendingGroup &) {
        groups.emplace_back(m_groups.indexOf(group), group);
    });
    for (const QString &group : pending.deletedGroups) {
        const qsizetype at = pending.entries.contains(group) ? -1 : m_groups.indexOf(group);
        if (at >= 0) { // a group no file holds has nothing to delete
            groups.emplace_back(at, group);
        }
    }
    std::sort(groups.begin(), groups.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &g : groups) {
        add(g.second, pending.entries.find(g.second));
    }
    return edits;
}

bool ZConfigPrivate::writeFile(const QString &path, const ZConfigChanges &pending,
    QByteArray *written, bool *unchanged, bool *streamed)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        reportWriteFailure(
            QStringLiteral("Could not create the folder of %1").arg(ZLogValue::cut(path)));
        return false;
    }
    // Another process may have changed other keys meanwhile: re-read under a lock and merge
    // only this object's changes into what is on disk.
    WriteLock lock;
    const int lockTimeout = !inAutoSync ? LockTimeoutMs
        : contention.isValid()          ? ContendedAutoSyncLockTimeoutMs
                                        : AutoSyncLockTimeoutMs;
    bool busy = false;
    const QString lockError = holdingLock && path == userFile
        ? QString()
        : lock.lock(path + QLatin1String(".lock"), lockTimeout, &busy);
    if (!lockError.isEmpty()) {
        lockBusy = busy;
        reportWriteFailure(QStringLiteral("Could not lock %1 for writing: %2")
                               .arg(ZLogValue::cut(path), lockError));
        return false;
    }
    QByteArray disk;
    const QString readError
        = readFileBytes(path, disk, path == userFile ? &m_knownUserBytes : nullptr);
    if (!readError.isEmpty()) {
        // Writing now would replace entries that could not be read.
        reportWriteFailure(QStringLiteral("Not writing %1 because it could not be read: %2")
                               .arg(ZLogValue::cut(path), readError));
        return false;
    }
    const bool same = disk == m_knownUserBytes;
    if (unchanged) {
        *unchanged = same;
    }
    const ZConfigEdits edits = editsFor(pending);
    QString writeError;
    if (streamed && same && disk.size() >= StreamingSize) {
        // A large file the view already holds: the new one goes out in pieces, so that the
        // old and the new file are never both in memory (the caller reads it again).
        *streamed = true;
        writeError = replaceFileWith(path, [&](int fd) {
            return ZConfigParser::applyEdits(disk, edits,
                [fd](const char *data, qsizetype size) { return writeAll(fd, data, size); });
        });
    } else {
        const QByteArray bytes = ZConfigParser::applyEdits(disk, edits);
        writeError = replaceFile(path, bytes);
        if (written && writeError.isEmpty()) {
            *written = bytes;
        }
    }
    if (!writeError.isEmpty()) {
        reportWriteFailure(
            QStringLiteral("Could not write %1: %2").arg(ZLogValue::cut(path), writeError));
        return false;
    }
    return true;
}

void ZConfigPrivate::rereadAfterStreamedWrite()
{
    // Nobody else wrote the file (it held what this object knew), and it now holds this
    // object's changes: nothing to report. The old file goes before the new one is read.
    m_base.clear();
    dropViews();
    userLayer = ZConfigFileData();
    m_userOnDisk = ZConfigFileData();
    m_userWritten.clear();
    m_userOnDiskStale = false;
    m_knownUserBytes.clear();
    parseAll();
    if (fileWatch) {
        fileWatch->refresh();
    } else {
        ensureWatch();
    }
}

void ZConfigPrivate::keepViewAfterWrite(const QByteArray &written)
{
    // Every group with changes is in the view already, with the values the file holds now;
    // the other groups read from the files as before.
    ++viewGeneration;
    m_knownUserBytes = written;
    m_userWritten = written;
    m_userOnDiskStale = true;
    if (fileWatch) {
        fileWatch->refresh(); // the new file is this object's own doing
    } else {
        ensureWatch();
    }
}

void ZConfigPrivate::changed()
{
    ensureWatch();
    if (!autoSync || !QCoreApplication::instance() || !QAbstractEventDispatcher::instance()) {
        return;
    }
    if (!timer) {
        zconfigEnsureExitSync();
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this] { autoSyncNow(); });
    }
    if (!dirtySince.isValid()) {
        dirtySince.start();
    }
    const bool retrying = retryDelay > 0 || contention.isValid();
    if (retrying && timer->isActive()) {
        return; // the retry comes soon enough; a change must not put it off
    }
    // A burst of changes is written once it ends, but never later than MaxAutoSyncDelayMs
    // after its first change.
    const qint64 left = MaxAutoSyncDelayMs - dirtySince.elapsed();
    timer->start(int(qBound(qint64(0), left, qint64(autoSyncDelay))));
}

void ZConfigPrivate::autoSyncNow()
{
    if (!q->isDirty()) {
        retryDelay = 0;
        contention.invalidate();
        dirtySince.invalidate();
        return;
    }
    inAutoSync = true;
    lockBusy = false;
    const bool synced = q->sync();
    inAutoSync = false;
    if (synced) {
        if (!reportedFailure.isEmpty()) {
            qCInfo(ZCONFIG_LOG).noquote()
                << QStringLiteral("Wrote the settings of %1 again").arg(name);
            reportedFailure.clear();
        }
        retryDelay = 0;
        contention.invalidate();
        dirtySince.invalidate();
        return;
    }
    // Another live writer holds the lock: it is writing the same file and will be done in a
    // moment. Try again soon, at a random moment so that writers waiting for each other take
    // turns, and wait a little longer for the lock from now on.
    if (lockBusy && (!contention.isValid() || contention.elapsed() < LockPatienceMs)) {
        if (!contention.isValid()) {
            contention.start();
        }
        timer->start(20 + int(QRandomGenerator::global()->bounded(80)));
        return;
    }
    // Kept pending: try again, less often while it keeps failing.
    retryDelay = retryDelay ? qMin(retryDelay * 2, 60000) : 1000;
    timer->start(retryDelay);
}

void ZConfigPrivate::reportWriteFailure(const QString &text)
{
    // An autosync tries again by itself: each failure is reported once, and its end too.
    if (inAutoSync) {
        if (lockBusy && (!contention.isValid() || contention.elapsed() < LockPatienceMs)) {
            return; // waiting for another writer is no failure yet
        }
        if (text == reportedFailure) {
            return;
        }
        reportedFailure = text;
    }
    qCWarning(ZCONFIG_LOG).noquote() << text;
}

void ZConfigPrivate::setAutoSync(bool on)
{
    autoSync = on;
    if (!on) {
        stopAutoSync();
    } else if (q->isDirty()) {
        changed();
    }
}

void ZConfigPrivate::stopAutoSync()
{
    timer.reset();
    retryDelay = 0;
    contention.invalidate();
    dirtySince.invalidate();
}

ZConfig::ZConfig(const QString &file, OpenFlags mode, QStandardPaths::StandardLocation type)
    : d(new ZConfigPrivate(file, mode, type))
{
    // The timer callback and setAutoSync() reach the configuration through q, so it is set before
    // anything else runs.
    d->q = this;
    d->parseAll();
}

// Defined here because the unique_ptr needs the complete ZConfigPrivate to delete it. Neither
// destructor calls sync().
ZConfig::~ZConfig() = default;

QString ZConfig::name() const
{
    return d->name;
}

QString ZConfig::filePath() const
{
    return d->userFile;
}

ZConfig::OpenFlags ZConfig::openFlags() const
{
    return d->flags;
}

QStandardPaths::StandardLocation ZConfig::locationType() const
{
    return d->type;
}

bool ZConfig::sync()
{
    bool ok = true;
    bool wrote = false;
    QByteArray userData;
    bool haveUserData = false;
    bool userUnchanged = false; // nobody else wrote the user's file since this object read it
    bool wroteGlobals = false;
    bool streamed = false; // the user's file went out in pieces: it is read again
    if (!d->changes.isEmpty()) {
        if (d->userFile.isEmpty()) {
            qCWarning(ZCONFIG_LOG)
                << "No file to write the changes of" << ZLogValue::cut(d->name) << "to";
            ok = false;
        } else if (d->writeFile(d->userFile, d->changes, &userData, &userUnchanged, &streamed)) {
            d->clearChanges();
            wrote = true;
            haveUserData = true;
        } else {
            ok = false;
        }
    }
    if (!d->globalChanges.isEmpty()) {
        if (!d->globalsFile.isEmpty() && d->writeFile(d->globalsFile, d->globalChanges, nullptr)) {
            d->globalChanges.clear();
            wrote = true;
            wroteGlobals = true;
        } else {
            ok = false;
        }
    }
    if (streamed) {
        d->rereadAfterStreamedWrite();
    } else if (wrote && haveUserData && userUnchanged && !wroteGlobals) {
        d->keepViewAfterWrite(userData);
    } else if (wrote) {
        // What other processes wrote meanwhile becomes visible too.
        d->reparseAndNotify(haveUserData ? &userData : nullptr);
    }
    if (!isDirty()) {
        d->dirtySince.invalidate(); // the next change starts a new burst
    }
    return ok;
}

bool ZConfig::syncMerged(const std::function<void()> &merge)
{
    if (d->userFile.isEmpty() || !QDir().mkpath(QFileInfo(d->userFile).absolutePath())) {
        reparseConfiguration();
        merge();
        return sync();
    }
    WriteLock lock;
    const QString lockError = lock.lock(d->userFile + QLatin1String(".lock"), LockTimeoutMs);
    if (!lockError.isEmpty()) {
        qCWarning(ZCONFIG_LOG) << "Could not lock" << d->userFile << "for writing:" << lockError;
        merge();
        return false;
    }
    d->reparseAndNotify();
    merge();
    d->holdingLock = true;
    const bool ok = sync();
    d->holdingLock = false;
    return ok;
}

bool ZConfig::isDirty() const
{
    return !d->changes.isEmpty() || !d->globalChanges.isEmpty();
}

void ZConfig::markAsClean()
{
    d->clearChanges();
    d->globalChanges.clear();
    d->dirtySince.invalidate();
    d->parseAll();
}

void ZConfig::reparseConfiguration()
{
    d->reparseAndNotify();
}

void ZConfig::setWatching(bool on)
{
    d->setWatching(on);
}

bool ZConfig::isWatching() const
{
    return d->watching;
}

void ZConfig::setLocale(const QString &locale)
{
    d->locale = locale;
    d->localeCandidates.clear();
    // "lang_TERRITORY.codeset@modifier": tried as lang_TERRITORY@modifier, lang@modifier,
    // lang_TERRITORY, lang.
    QString l = locale;
    QString modifier;
    // The modifier is cut off first, as cutting at the dot would lose it. "de_AT.UTF-8@euro"
    // leaves "@euro" and "de_AT", which gives de_AT@euro, de@euro, de_AT and de.
    const int at = l.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        modifier = l.mid(at);
        l.truncate(at);
    }
    const int dot = l.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        l.truncate(dot);
    }
    // Without a language part, as in ".UTF-8", there are no candidates and reads use the
    // untranslated values.
    if (l.isEmpty()) {
        return;
    }
    const int underscore = l.indexOf(QLatin1Char('_'));
    // A locale without a territory is its own language: "de" is appended twice below, and
    // removeDuplicates() leaves one.
    const QString language = underscore > 0 ? l.left(underscore) : l;
    if (!modifier.isEmpty()) {
        d->localeCandidates.append(l + modifier);
        d->localeCandidates.append(language + modifier);
    }
    d->localeCandidates.append(l);
    d->localeCandidates.append(language);
    d->localeCandidates.removeDuplicates();
}

QString ZConfig::locale() const
{
    return d->locale;
}

QStringList ZConfig::groupList() const
{
    return d->groupList();
}

bool ZConfig::hasGroup(const QString &group) const
{
    // Entries outside any header are stored under the default group's name, so an empty name has
    // to be translated before the lookup.
    return d->hasGroup(group.isEmpty() ? defaultGroupName() : group);
}

ZConfigGroup ZConfig::group(const QString &group)
{
    return ZConfigGroup(this, group);
}

const ZConfigGroup ZConfig::group(const QString &group) const
{
    // The handle stores a non-const pointer; returning it as const is what keeps callers from
    // calling its modifying methods directly.
    return ZConfigGroup(const_cast<ZConfig *>(this), group);
}

void ZConfig::deleteGroup(const QString &group, WriteConfigFlags flags)
{
    ZConfigGroup(this, group).deleteGroup(flags);
}

bool ZConfig::isImmutable() const
{
    return d->isFileImmutable();
}

bool ZConfig::isGroupImmutable(const QString &group) const
{
    return d->isGroupImmutable(group.isEmpty() ? defaultGroupName() : group);
}

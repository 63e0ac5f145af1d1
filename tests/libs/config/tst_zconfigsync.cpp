// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The store on the disk: lossless edits of the machine's own INI-style files, the write lock
// (left-over and dead-owner lock files, a writer killed while holding the lock) and autosync
// of shared configurations (also in a process killed right after).

#include "configtestfiles.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zsharedconfig.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Collects the store's warnings while it lives (they are not printed).
class WarningLog
{
public:
    WarningLog()
    {
        s_messages.clear();
        s_infos.clear();
        s_previous = qInstallMessageHandler(handler);
    }
    ~WarningLog() { qInstallMessageHandler(s_previous); }
    QStringList messages() const { return s_messages; }
    QStringList infos() const { return s_infos; }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
    {
        if (context.category && qstrcmp(context.category, "zr.config") == 0) {
            if (type == QtWarningMsg) {
                s_messages.append(msg);
            } else if (type == QtInfoMsg) {
                s_infos.append(msg);
            }
            return;
        }
        s_previous(type, context, msg);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_messages;
    static inline QStringList s_infos;
};

// Whether the file has a "[section]" header line: an INI-style file.
bool hasSection(const QByteArray &contents)
{
    static const QRegularExpression header(
        QStringLiteral("^[ \\t]*\\[[^\\]\\n]+\\]"), QRegularExpression::MultilineOption);
    return header.match(QString::fromLatin1(contents)).hasMatch();
}

// INI-style files of the machine: systemd units and configuration, desktop entries, and
// .ini/.conf/.cfg files with sections. At most @p limit, each at most 256 KB.
QStringList machineIniFiles(int limit)
{
    struct Place
    {
        QString dir;
        QStringList patterns;
        int depth;
    };
    const QStringList units {"*.service", "*.socket", "*.target", "*.timer", "*.mount", "*.path",
        "*.conf", "*.network", "*.link"};
    const QList<Place> places {
        {"/usr/lib/systemd", units, 3},
        {"/lib/systemd", units, 3},
        {"/etc/systemd", units, 3},
        {"/usr/share/applications", {"*.desktop"}, 1},
        {"/etc/xdg", {"*.desktop", "*.conf", "*.ini", "*rc"}, 3},
        {"/etc", {"*.ini", "*.conf", "*.cfg"}, 2},
        {"/usr/share", {"*.ini", "*.conf", "*.cfg"}, 3},
    };
    QStringList found;
    QSet<QString> seen;
    // Files of @p dir and its folders down to @p depth levels, until the place has its share.
    std::function<void(const QString &, const QStringList &, int, int &)> scan
        = [&](const QString &dir, const QStringList &patterns, int depth, int &fromHere) {
              const QFileInfoList entries = QDir(dir).entryInfoList(
                  QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
              for (const QFileInfo &info : entries) {
                  if (found.size() >= limit || fromHere >= limit / 4) {
                      return;
                  }
                  if (info.isDir()) {
                      if (depth > 1 && !info.isSymLink()) {
                          scan(info.filePath(), patterns, depth - 1, fromHere);
                      }
                      continue;
                  }
                  if (!QDir::match(patterns, info.fileName()) || info.size() == 0
                      || info.size() > 256 * 1024) {
                      continue;
                  }
                  const QString real = info.canonicalFilePath();
                  if (real.isEmpty() || seen.contains(real) || !QFileInfo(real).isFile()) {
                      continue;
                  }
                  QFile file(real);
                  if (!file.open(QIODevice::ReadOnly) || !hasSection(file.readAll())) {
                      continue;
                  }
                  seen.insert(real);
                  found.append(real);
                  ++fromHere;
              }
          };
    for (const Place &place : places) {
        int fromHere = 0;
        scan(place.dir, place.patterns, place.depth, fromHere);
    }
    return found;
}

// The lock protocol of the store: an exclusive OFD lock (or flock()) on "<file>.lock".
int holdLock(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path + QLatin1String(".lock")).constData(),
        O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    struct flock request = {};
    request.l_type = F_WRLCK;
    request.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &request) == 0) {
        return fd;
    }
    // Where the file system has no such locks, the store falls back to flock().
    if (errno == EINVAL && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return fd;
    }
    ::close(fd);
    return -1;
}

// A child that holds the lock of @p path until it is killed.
std::unique_ptr<QProcess> startLockHolder(const QString &path)
{
    auto child = std::make_unique<QProcess>();
    startChild(*child, {QStringLiteral("--child-lock"), path});
    if (!child->waitForReadyRead(30000) || !child->readAll().startsWith("locked")) {
        return nullptr;
    }
    return child;
}

void kill9(QProcess &child)
{
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(30000);
}

bool fileHas(const QString &path, const QString &group, const QString &key, const QString &value)
{
    ZConfig config(path, ZConfig::SimpleConfig);
    return config.group(group).readEntry(key, QString()) == value;
}

} // namespace

class TestZConfigSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void machineFilesKeepTheirLines();
    void leftOverLockFiles_data();
    void leftOverLockFiles();
    void killedLockHolderBlocksNothing();
    void autosyncWritesSoon();
    void autosyncSurvivesKill();
    void autosyncCanBeSwitchedOff();
    void autosyncRetriesWhileLocked();
    void autosyncFailureReportedOnce();
    void autosyncUnderContention();
};

// Every INI-style file of the machine, copied, gets one key: no line of it is lost or changed.
void TestZConfigSync::machineFilesKeepTheirLines()
{
    const QStringList files = machineIniFiles(80);
    if (files.isEmpty()) {
        QSKIP("No INI-style files on this machine");
    }
    WarningLog quiet; // real files hold lines the store does not read; those are reported
    int checked = 0;
    for (const QString &original : files) {
        const QString copy = freshPath(QFileInfo(original).fileName());
        QVERIFY(QFile::copy(original, copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray before = readFile(copy);
        QString group;
        {
            ZConfig config(copy, ZConfig::SimpleConfig);
            const QStringList groups = config.groupList();
            if (groups.isEmpty() || config.isGroupImmutable(groups.first())) {
                continue;
            }
            group = groups.first();
            config.group(group).writeEntry(QStringLiteral("X-ZPanelKit-Probe"), "written");
            QVERIFY2(config.sync(), qPrintable(original));
        }
        QByteArrayList after = readFile(copy).split('\n');
        const QByteArrayList lines = before.split('\n');
        // Exactly one new line; the others as they were (a last line without a line ending
        // gets one when the new line follows it).
        const qsizetype added = after.indexOf("X-ZPanelKit-Probe=written");
        const qsizetype addedCr = after.indexOf("X-ZPanelKit-Probe=written\r");
        QVERIFY2(added >= 0 || addedCr >= 0, qPrintable(original));
        after.removeAt(added >= 0 ? added : addedCr);
        QVERIFY2(after.size() == lines.size(), qPrintable(original));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool same = after.at(i) == lines.at(i)
                || (i == lines.size() - 1 && after.at(i) == lines.at(i) + '\r');
            QVERIFY2(
                same, qPrintable(original + QLatin1String(": line ") + QString::number(i + 1)));
        }
        QVERIFY(
            fileHas(copy, group, QStringLiteral("X-ZPanelKit-Probe"), QStringLiteral("written")));
        ++checked;
    }
    if (checked == 0) {
        QSKIP("No writable group in the machine's INI-style files");
    }
    qInfo("%d of the machine's INI-style files kept every line", checked);
}

void TestZConfigSync::leftOverLockFiles_data()
{
    QTest::addColumn<QByteArray>("lockContents");
    // A writer killed after creating the lock file and before writing its pid.
    QTest::newRow("empty") << QByteArray();
    // The pid, application and host of a lock holder that is gone (an exited child's pid).
    QProcess gone;
    gone.start(QStringLiteral("true"));
    gone.waitForFinished();
    QTest::newRow("dead owner") << (QByteArray::number(gone.processId()) + "\nsomeapp\n"
        + QSysInfo::machineHostName().toUtf8() + "\n");
    QTest::newRow("garbage") << QByteArray("\xff\xfe not a lock\n");
}

// A lock file that nobody holds never blocks a writer: sync() succeeds at once.
void TestZConfigSync::leftOverLockFiles()
{
    QFETCH(QByteArray, lockContents);
    const QString path = freshPath(QStringLiteral("leftoverrc"));
    writeFile(path, "# kept\n[G]\nold=1\n");
    writeFile(path + QLatin1String(".lock"), lockContents);

    ZConfig config(path, ZConfig::SimpleConfig);
    config.group(QStringLiteral("G")).writeEntry("new", "2");
    QVERIFY(config.sync());
    QVERIFY(!config.isDirty());
    QCOMPARE(readFile(path), QByteArray("# kept\n[G]\nold=1\nnew=2\n"));
    QVERIFY(!QFile::exists(path + QLatin1String(".lock"))); // and the left-over is gone
}

// While another live writer holds the lock, sync() gives up (after about a second), keeps the
// changes and succeeds later; a holder killed with the lock leaves nothing that blocks.
void TestZConfigSync::killedLockHolderBlocksNothing()
{
    const QString path = freshPath(QStringLiteral("heldrc"));
    auto holder = startLockHolder(path);
    QVERIFY(holder);

    ZConfig config(path, ZConfig::SimpleConfig);
    config.group(QStringLiteral("G")).writeEntry("key", "pending");
    {
        WarningLog log;
        QVERIFY(!config.sync());
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(log.messages().first().contains(QLatin1String("Could not lock")));
    }
    QVERIFY(config.isDirty());
    QCOMPARE(
        config.group(QStringLiteral("G")).readEntry("key", QString()), QStringLiteral("pending"));

    kill9(*holder);
    QVERIFY(QFile::exists(path + QLatin1String(".lock"))); // the killed holder's file stays
    QVERIFY(config.sync());
    QVERIFY(fileHas(path, QStringLiteral("G"), QStringLiteral("key"), QStringLiteral("pending")));
}

// A shared configuration writes itself from the event loop, without sync().
void TestZConfigSync::autosyncWritesSoon()
{
    const QString path = freshPath(QStringLiteral("soonrc"));
    ZSharedConfigPtr config = ZSharedConfig::openConfig(path, ZConfig::SimpleConfig);
    QVERIFY(config->autoSync());
    ZConfigGroup group(config, QStringLiteral("G"));
    for (int i = 0; i < 100; ++i) {
        group.writeEntry(QStringLiteral("key%1").arg(i), i); // a burst: one sync after it
    }
    QVERIFY(!QFile::exists(path)); // not before the event loop runs
    QTRY_VERIFY_WITH_TIMEOUT(!config->isDirty(), 5000);
    ZConfig fresh(path, ZConfig::SimpleConfig);
    QCOMPARE(fresh.group(QStringLiteral("G")).keyList().size(), 100);
}

// A process killed right after writing keeps the value: the child writes and never syncs
// itself; once the value is on disk it is killed, and a new process finds the value.
void TestZConfigSync::autosyncSurvivesKill()
{
    const QString path = freshPath(QStringLiteral("killedrc"));
    QProcess child;
    startChild(child, {QStringLiteral("--child-autosync"), path, QStringLiteral("survives")});
    QVERIFY(child.waitForReadyRead(30000));
    QVERIFY(child.readAll().startsWith("written"));
    QTRY_VERIFY_WITH_TIMEOUT(
        fileHas(path, QStringLiteral("G"), QStringLiteral("key"), QStringLiteral("survives")),
        10000);
    QCOMPARE(child.state(), QProcess::Running); // written by the running process, not at exit
    kill9(child);
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QProcess next;
    next.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child-read"), path});
    QVERIFY(next.waitForFinished(30000));
    QCOMPARE(next.readAll(), QByteArray("survives"));
}

// Switched off, a configuration waits for sync() (or the exit) while one switched on beside it
// writes itself.
void TestZConfigSync::autosyncCanBeSwitchedOff()
{
    const QString offPath = freshPath(QStringLiteral("offrc"));
    const QString onPath = freshPath(QStringLiteral("onrc"));
    ZSharedConfigPtr off = ZSharedConfig::openConfig(offPath, ZConfig::SimpleConfig);
    off->setAutoSync(false);
    QVERIFY(!off->autoSync());
    ZConfigGroup(off, QStringLiteral("G")).writeEntry("key", "waits");
    ZSharedConfigPtr on = ZSharedConfig::openConfig(onPath, ZConfig::SimpleConfig);
    ZConfigGroup(on, QStringLiteral("G")).writeEntry("key", "written");
    // The one switched on was written later, with the same delay: when it is on disk, the other
    // would be too.
    QTRY_VERIFY_WITH_TIMEOUT(!on->isDirty(), 5000);
    QVERIFY(off->isDirty());
    QVERIFY(!QFile::exists(offPath));
    QVERIFY(off->sync());
    QVERIFY(fileHas(offPath, QStringLiteral("G"), QStringLiteral("key"), QStringLiteral("waits")));
}

// An autosync that meets a held lock keeps the changes and tries again until it gets through.
void TestZConfigSync::autosyncRetriesWhileLocked()
{
    const QString path = freshPath(QStringLiteral("retryrc"));
    auto holder = startLockHolder(path);
    QVERIFY(holder);
    WarningLog log;
    ZSharedConfigPtr config = ZSharedConfig::openConfig(path, ZConfig::SimpleConfig);
    ZConfigGroup(config, QStringLiteral("G")).writeEntry("key", "eventually");
    QTRY_VERIFY_WITH_TIMEOUT(!log.messages().isEmpty(), 10000);
    QVERIFY(log.messages().first().contains(QLatin1String("Could not lock")));
    QVERIFY(config->isDirty());
    kill9(*holder);
    QTRY_VERIFY_WITH_TIMEOUT(!config->isDirty(), 10000);
    QVERIFY(
        fileHas(path, QStringLiteral("G"), QStringLiteral("key"), QStringLiteral("eventually")));
}

namespace {

// The modification time of a folder, in nanoseconds.
qint64 folderTime(const QString &dir)
{
    struct stat st;
    if (::stat(QFile::encodeName(dir).constData(), &st) != 0) {
        return -1;
    }
    return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

} // namespace

// An autosync that keeps failing says so once, not at every retry, and once when it succeeds
// again. (Each attempt takes the lock, which makes and removes "<file>.lock" in the folder: the
// folder's time shows the attempts.)
void TestZConfigSync::autosyncFailureReportedOnce()
{
    const QString path = freshPath(QStringLiteral("failingrc"));
    const QString dir = QFileInfo(path).absolutePath();
    writeFile(path, "[G]\nkey=old\n");
    WarningLog log;
    ZSharedConfigPtr config = ZSharedConfig::openConfig(path, ZConfig::SimpleConfig);
    config->setWatching(false); // the failure to write is what this is about
    // A folder where the file was: it cannot be read, so it is not written over.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    ZConfigGroup(config, QStringLiteral("G")).writeEntry("key", "new");

    int attempts = 0;
    qint64 seen = folderTime(dir);
    const auto countAttempts = [&] {
        const qint64 now = folderTime(dir);
        if (now != seen) {
            seen = now;
            ++attempts;
        }
        return attempts;
    };
    QTRY_VERIFY_WITH_TIMEOUT(countAttempts() >= 3, 30000);
    QVERIFY(config->isDirty());
    QCOMPARE(log.messages().size(), 1);
    QVERIFY2(log.messages().first().contains(QLatin1String("could not be read")),
        qPrintable(log.messages().join(QLatin1Char('\n'))));

    QVERIFY(QDir().rmdir(path));
    writeFile(path, "[G]\nkey=old\n");
    QTRY_VERIFY_WITH_TIMEOUT(!config->isDirty(), 30000);
    QCOMPARE(log.messages().size(), 1);
    QCOMPARE(log.infos().size(), 1);
    QVERIFY2(log.infos().first().contains(QLatin1String("again")), qPrintable(log.infos().first()));
    QVERIFY(fileHas(path, QStringLiteral("G"), QStringLiteral("key"), QStringLiteral("new")));
}

// Writers of one file, each writing 1000 keys in ten batches 100 ms apart and leaving the rest
// to autosync, each killed 1.5 s after its last write, while another live writer keeps taking
// the lock for longer than an autosync first waits for it: every key of every writer reaches
// the disk, round after round.
void TestZConfigSync::autosyncUnderContention()
{
    constexpr int Writers = 3;
    constexpr int Rounds = 4;
    for (int round = 0; round < Rounds; ++round) {
        const QString path = freshPath(QStringLiteral("contendedrc"));
        writeFile(path, "[Start]\nround=" + QByteArray::number(round) + "\n");
        QProcess busy;
        startChild(busy, {QStringLiteral("--child-busy"), path});
        QVERIFY(busy.waitForReadyRead(60000));
        QVERIFY(busy.readAll().startsWith("busy"));

        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < Writers; ++w) {
            writers.push_back(std::make_unique<QProcess>());
            startChild(
                *writers.back(), {QStringLiteral("--child-batches"), path, QString::number(w)});
        }
        // Each is killed 1.5 s after it reports its last write.
        std::vector<QElapsedTimer> done(Writers);
        int killed = 0;
        QElapsedTimer round_;
        round_.start();
        while (killed < Writers && round_.elapsed() < 120000) {
            for (int w = 0; w < Writers; ++w) {
                QProcess &writer = *writers[size_t(w)];
                if (!done[size_t(w)].isValid() && writer.canReadLine()
                    && writer.readLine().startsWith("done")) {
                    done[size_t(w)].start();
                }
                if (done[size_t(w)].isValid() && writer.state() == QProcess::Running
                    && done[size_t(w)].elapsed() >= 1500) {
                    QCOMPARE(writer.state(), QProcess::Running); // it never wrote at exit
                    kill9(writer);
                    ++killed;
                }
            }
            QTest::qWait(10);
        }
        QCOMPARE(killed, Writers);
        kill9(busy);

        ZConfig result(path, ZConfig::SimpleConfig);
        for (int w = 0; w < Writers; ++w) {
            const ZConfigGroup group = result.group(QStringLiteral("W%1").arg(w));
            QVERIFY2(group.keyList().size() == 1000,
                qPrintable(QStringLiteral("round %1: writer %2 has %3 of 1000 keys on disk")
                               .arg(round)
                               .arg(w)
                               .arg(group.keyList().size())));
        }
    }
}

namespace {

int childMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--child-lock") && args.size() == 3) {
        if (holdLock(args.at(2)) < 0) {
            return 2;
        }
        fputs("locked\n", stdout);
        fflush(stdout);
        return app.exec(); // until killed
    }
    if (args.value(1) == QLatin1String("--child-autosync") && args.size() == 4) {
        writeSharedKey(args.at(2), args.at(3));
        fputs("written\n", stdout);
        fflush(stdout);
        return app.exec(); // until killed
    }
    if (args.value(1) == QLatin1String("--child-busy") && args.size() == 3) {
        // A live writer that is slow at writing: it holds the lock for 250 ms at a time, longer
        // than an autosync first waits for it.
        fputs("busy\n", stdout);
        fflush(stdout);
        while (true) {
            const int fd = holdLock(args.at(2));
            QThread::msleep(fd >= 0 ? 250 : 5);
            if (fd >= 0) {
                ::close(fd);
                QThread::msleep(100);
            }
        }
    }
    if (args.value(1) == QLatin1String("--child-batches") && args.size() == 4) {
        // 1000 keys in ten batches 100 ms apart; autosync writes them.
        ZSharedConfigPtr config = ZSharedConfig::openConfig(args.at(2), ZConfig::SimpleConfig);
        ZConfigGroup group(config, QStringLiteral("W") + args.at(3));
        int batch = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, &app, [&] {
            for (int k = 0; k < 100; ++k) {
                group.writeEntry(QStringLiteral("k%1").arg(batch * 100 + k), batch);
            }
            if (++batch == 10) {
                timer.stop();
                fputs("done\n", stdout);
                fflush(stdout);
            }
        });
        timer.start(100);
        return app.exec(); // until killed
    }
    if (args.value(1) == QLatin1String("--child-read") && args.size() == 3) {
        ZConfig config(args.at(2), ZConfig::SimpleConfig);
        fputs(config.group(QStringLiteral("G")).readEntry("key", QString()).toUtf8().constData(),
            stdout);
        return 0;
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    return testMainWithChildren<QCoreApplication, TestZConfigSync>(argc, argv, childMain);
}

#include "tst_zconfigsync.moc"

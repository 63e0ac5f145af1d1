// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Configuration files that are not what they should be: a FIFO, a socket, a device behind a
// link, a folder, a file nobody may read, a huge file. Each is opened, and watched, by a real
// child process (this program run again with "--child-..."), so that a blocked open() or a
// frozen event loop shows as a child that stops answering instead of a hung test.

#include "sanitizeroptions.h"
#include "zprocessmemory_p.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zconfigwatcher.h>
#include <zsharedconfig.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Generous: CI runs on two cores, also under AddressSanitizer.
constexpr int Bound = 20000;

QString root()
{
    return qEnvironmentVariable("ZPK_TEST_ROOT");
}

QString freshDir()
{
    static int counter = 0;
    const QString dir = root() + QLatin1String("/hostile/") + QString::number(++counter);
    QDir().mkpath(dir);
    return dir;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What lies at a path, to check that nothing was written over it.
QString kindOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        return QStringLiteral("missing");
    }
    if (S_ISLNK(st.st_mode)) {
        return QLatin1String("link to ") + QFileInfo(path).symLinkTarget();
    }
    if (S_ISFIFO(st.st_mode)) {
        return QStringLiteral("fifo");
    }
    if (S_ISSOCK(st.st_mode)) {
        return QStringLiteral("socket");
    }
    if (S_ISDIR(st.st_mode)) {
        return QStringLiteral("folder");
    }
    return QStringLiteral("file of %1 bytes").arg(st.st_size);
}

// A listening Unix socket at @p path; its descriptor, or -1.
int bindSocket(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct sockaddr_un address = {};
    if (size_t(native.size()) >= sizeof address.sun_path) {
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(fd, 1) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isRoot()
{
    return ::geteuid() == 0;
}

// A child of this program; its output is read line by line.
class Child
{
public:
    explicit Child(const QStringList &args)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setReadChannel(QProcess::StandardOutput);
        m_process.start(QCoreApplication::applicationFilePath(), args);
    }
    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(Bound);
        }
    }

    // Waits for a line starting with @p prefix; every line read on the way is kept.
    QString waitFor(const QString &prefix, int timeoutMs = Bound)
    {
        QElapsedTimer timer;
        timer.start();
        while (true) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                m_lines.append(line);
                if (line.startsWith(prefix)) {
                    return line;
                }
            }
            const int left = timeoutMs - int(timer.elapsed());
            if (left <= 0 || m_process.state() == QProcess::NotRunning) {
                return QString();
            }
            m_process.waitForReadyRead(qMin(left, 200));
        }
    }
    void send(const QByteArray &line)
    {
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(Bound);
    }
    QStringList lines() const { return m_lines; }
    QStringList linesStartingWith(const QString &prefix) const
    {
        QStringList out;
        for (const QString &line : m_lines) {
            if (line.startsWith(prefix)) {
                out.append(line);
            }
        }
        return out;
    }
    bool finished() { return m_process.waitForFinished(Bound); }

private:
    QProcess m_process;
    QStringList m_lines;
};

// The store's warnings, printed by a child as "warning: ..." lines.
void printWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && context.category && qstrcmp(context.category, "zr.config") == 0) {
        std::printf("warning: %s\n", text.toUtf8().constData());
        std::fflush(stdout);
    }
}

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// "--child-open PATH": reads G/key of PATH, writes it and syncs, and reports both.
int childOpen(const QString &path)
{
    ZConfig config(path, ZConfig::SimpleConfig);
    say("read: " + config.group(QStringLiteral("G")).readEntry("key", "absent").toUtf8());
    config.group(QStringLiteral("G")).writeEntry("key", "written");
    say(config.sync() ? "sync: true" : "sync: false");
    return 0;
}

// "--child-watch PATH": watches PATH and answers "ping" on its standard input with
// "pong VALUE" (G/key as it reads now) from the event loop; changes show as "changed ..." lines.
int childWatch(QCoreApplication &app, const QString &path)
{
    ZSharedConfigPtr config = ZSharedConfig::openConfig(path, ZConfig::SimpleConfig);
    ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(config);
    QObject::connect(watcher.data(), &ZConfigWatcher::configChanged, &app,
        [](const ZConfigGroup &group, const QByteArrayList &names) {
            say("changed " + group.name().toUtf8() + ": " + names.join(' '));
        });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[64];
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line);
        if (n <= 0) {
            app.quit();
            return;
        }
        say("pong " + config->group(QStringLiteral("G")).readEntry("key", "absent").toUtf8());
    });
    say("ready");
    return app.exec();
}

// "--child-peak PATH": opens PATH, lists its groups, writes one key and syncs; prints how far
// the peak of its memory rose above what it used before.
int childPeak(const QString &path)
{
    const qint64 before = memoryFigure("VmRSS");
    {
        ZConfig config(path, ZConfig::SimpleConfig);
        const QStringList groups = config.groupList();
        config.group(QStringLiteral("Probe")).writeEntry("key", "written");
        say(config.sync() ? "sync: true" : "sync: false");
        say("groups: " + QByteArray::number(groups.size()));
    }
    say("peak: " + QByteArray::number(memoryFigure("VmHWM") - before));
    return 0;
}

} // namespace

class TestHostileConfigFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nonRegularFileAtThePath_data();
    void nonRegularFileAtThePath();
    void watchedFileTurnsHostile_data();
    void watchedFileTurnsHostile();
    void binaryFileInBoundedMemory();
};

void TestHostileConfigFiles::nonRegularFileAtThePath_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readable");
    QTest::newRow("fifo") << "fifo" << false;
    QTest::newRow("socket") << "socket" << false;
    QTest::newRow("link to /dev/zero") << "link to /dev/zero" << false;
    QTest::newRow("link to a fifo") << "link to a fifo" << false;
    QTest::newRow("sparse file beyond the limit") << "huge" << false;
    QTest::newRow("link to a regular file") << "link to a file" << true;
}

// Opening a configuration never blocks and never reads without end: what is not a regular file
// (or a link to one) counts as a file that exists but cannot be read. A warning says so,
// nothing is written over it, and sync() reports the failure.
void TestHostileConfigFiles::nonRegularFileAtThePath()
{
    QFETCH(QString, kind);
    QFETCH(bool, readable);
    const QString dir = freshDir();
    const QString path = dir + QLatin1String("/hostilerc");
    const QByteArray fifo = QFile::encodeName(dir + QLatin1String("/fifo"));
    int socket = -1;
    const auto closeSocket = qScopeGuard([&socket] {
        if (socket >= 0) {
            ::close(socket);
        }
    });
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("socket")) {
        socket = bindSocket(path);
        QVERIFY(socket >= 0);
    } else if (kind == QLatin1String("link to /dev/zero")) {
        if (!QFileInfo::exists(QStringLiteral("/dev/zero"))) {
            QSKIP("No /dev/zero");
        }
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("link to a fifo")) {
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QVERIFY(QFile::link(QString::fromLocal8Bit(fifo), path));
    } else if (kind == QLatin1String("huge")) {
        QVERIFY(writeBytes(path, "[G]\nkey=small\n"));
        // Holes cost no disk: a file of a gigabyte that reading would take into memory.
        QCOMPARE(::truncate(QFile::encodeName(path).constData(), off_t(1) << 30), 0);
    } else {
        QVERIFY(writeBytes(dir + QLatin1String("/real"), "[G]\nkey=real\n"));
        QVERIFY(QFile::link(dir + QLatin1String("/real"), path));
    }
    const QString before = kindOf(path);

    Child child({QStringLiteral("--child-open"), path});
    const QString read = child.waitFor(QStringLiteral("read: "));
    QVERIFY2(!read.isEmpty(), "the child did not get past opening the configuration");
    const QString sync = child.waitFor(QStringLiteral("sync: "));
    QVERIFY(child.finished());
    const QStringList warnings = child.linesStartingWith(QStringLiteral("warning: "));
    QCOMPARE(kindOf(path), before); // nothing written over it, no link replaced
    if (readable) {
        QCOMPARE(read, QStringLiteral("read: real"));
        QCOMPARE(sync, QStringLiteral("sync: true"));
        QVERIFY(readBytes(dir + QLatin1String("/real")).contains("key=written"));
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        return;
    }
    QCOMPARE(read, QStringLiteral("read: absent"));
    QCOMPARE(sync, QStringLiteral("sync: false"));
    QVERIFY(!warnings.isEmpty());
    const QString reason = kind == QLatin1String("huge") ? QStringLiteral("larger than")
                                                         : QStringLiteral("not a regular file");
    QVERIFY2(warnings.first().contains(path) && warnings.first().contains(reason),
        qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestHostileConfigFiles::watchedFileTurnsHostile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("replaced by a fifo") << "fifo"
                                        << "not a regular file";
    QTest::newRow("replaced by a folder") << "folder"
                                          << "folder";
    QTest::newRow("made unreadable") << "unreadable"
                                     << "Permission denied";
    QTest::newRow("replaced by a link to /dev/zero") << "link to /dev/zero"
                                                     << "not a regular file";
}

// A watched file that turns into something that cannot be read: the application keeps the
// settings it read last, says so once, and its event loop keeps running. No key is reported
// gone.
void TestHostileConfigFiles::watchedFileTurnsHostile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    if (kind == QLatin1String("unreadable") && isRoot()) {
        QSKIP("Root reads every file");
    }
    const QString dir = freshDir();
    const QString path = dir + QLatin1String("/watchedrc");
    QVERIFY(writeBytes(path, "[G]\nkey=good\n[H]\nother=1\n"));
    Child child({QStringLiteral("--child-watch"), path});
    QVERIFY(!child.waitFor(QStringLiteral("ready")).isEmpty());

    const QByteArray native = QFile::encodeName(path);
    const QString aside = dir + QLatin1String("/aside");
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(aside).constData(), 0600), 0);
        QCOMPARE(::rename(QFile::encodeName(aside).constData(), native.constData()), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("unreadable")) {
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    } else {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), aside));
        QCOMPARE(::rename(QFile::encodeName(aside).constData(), native.constData()), 0);
    }
    const QString warning = child.waitFor(QStringLiteral("warning: "));
    QVERIFY2(!warning.isEmpty(), qPrintable(child.lines().join(QLatin1Char('\n'))));
    QVERIFY2(warning.contains(path) && warning.contains(reason), qPrintable(warning));

    child.send("ping");
    QCOMPARE(child.waitFor(QStringLiteral("pong")), QStringLiteral("pong good"));
    QVERIFY2(child.linesStartingWith(QStringLiteral("changed")).isEmpty(),
        qPrintable(child.lines().join(QLatin1Char('\n'))));
    // Once, not on every look at the file.
    child.send("ping");
    QCOMPARE(child.waitFor(QStringLiteral("pong")), QStringLiteral("pong good"));
    QCOMPARE(child.linesStartingWith(QStringLiteral("warning: ")).size(), 1);

    if (kind == QLatin1String("unreadable")) {
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
}

// A large file of random bytes (a damaged disk, a wrong file name) is opened, listed and edited
// losslessly in less than twice its size of memory: listing does not parse the groups, and the
// edited file goes to the disk in pieces before it is read again.
void TestHostileConfigFiles::binaryFileInBoundedMemory()
{
    if (memoryFigure("VmHWM") < 0) {
        QSKIP("No memory figures in /proc/self/status");
    }
    constexpr qsizetype Size = 50 * 1024 * 1024;
    const QString path = freshDir() + QLatin1String("/binaryrc");
    QByteArray garbage(Size, Qt::Uninitialized);
    QRandomGenerator generator(20261229);
    generator.fillRange(reinterpret_cast<quint32 *>(garbage.data()), Size / 4);
    QVERIFY(writeBytes(path, garbage));

    // Under AddressSanitizer, freed memory waits in a quarantine before it is used again, which
    // would count as memory the store holds.
    qputenv("ASAN_OPTIONS",
        qgetenv("ASAN_OPTIONS") + ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
    Child child({QStringLiteral("--child-peak"), path});
    QCOMPARE(child.waitFor(QStringLiteral("sync: "), 120000), QStringLiteral("sync: true"));
    const QString peak = child.waitFor(QStringLiteral("peak: "), 120000);
    QVERIFY(child.finished());
    const qint64 used = peak.mid(6).toLongLong();
    QVERIFY2(used > 0 && used < 2 * Size,
        qPrintable(QStringLiteral("%1 MB for a file of %2 MB")
                       .arg(used / (1024 * 1024))
                       .arg(Size / (1024 * 1024))));
    // Lossless: the file is what it was, with the new group at its end.
    const QByteArray after = readBytes(path);
    QVERIFY(after.startsWith(garbage));
    QVERIFY(after.mid(Size).contains("[Probe]"));
    QVERIFY(after.mid(Size).contains("key=written"));
}

int main(int argc, char **argv)
{
    if (argc > 2 && qstrncmp(argv[1], "--child-", 8) == 0) {
        QCoreApplication app(argc, argv);
        qInstallMessageHandler(printWarnings);
        const QString command = app.arguments().at(1);
        const QString path = app.arguments().at(2);
        if (command == QLatin1String("--child-open")) {
            return childOpen(path);
        }
        if (command == QLatin1String("--child-peak")) {
            return childPeak(path);
        }
        if (command == QLatin1String("--child-watch")) {
            return childWatch(app, path);
        }
        return 2;
    }
    QCoreApplication app(argc, argv);
    TestHostileConfigFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostileconfigfiles.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Changes made by another process reach a watched configuration. The other process is this
// program again, started with "--write" (see writerMain()); every notification is expected
// within five seconds (the watch itself reacts about 100 ms after the files settle).
#include "zprocessmemory_p.h"
#include <zconfig.h>
#include <zconfiggroup.h>
#include <zconfigwatcher.h>
#include <zsharedconfig.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

// Checks what ZConfigWatcher reports when a separate process changes the files behind a shared
// configuration. main() picks a part by the first argument: writerMain() changes a file and exits,
// watchLargeMain() watches a large file and prints memory figures, and otherwise the tests run.
// Many tests open a configuration, create the watcher and a signal spy, run a writer to its end
// and call settle(), which writes a sentinel entry and waits for its notification. received()
// turns the spied signals into strings to compare. The bound here is in milliseconds.
constexpr int Bound = 5000;

// "--write FILE [GROUP KEY VALUE]..." writes the entries (VALUE "-" deletes the key) into FILE
// and syncs; "--burst FILE N" writes and syncs N times; "--remove FILE" deletes FILE; "--raw FILE
// HEX" replaces FILE by the bytes given in hexadecimal.
int writerMain(const QStringList &args)
{
    const QString command = args.value(1);
    const QString file = args.value(2);
    if (command == QLatin1String("--remove")) {
        return QFile::remove(file) ? 0 : 1;
    }
    if (command == QLatin1String("--raw")) {
        // "--raw FILE HEX": FILE replaced by the bytes, as another program would write them.
        QDir().mkpath(QFileInfo(file).absolutePath());
        // The bytes go into FILE.new beside the target, and rename() then puts them in place in
        // one step, so a reader of FILE finds the old or the new contents but no half-written
        // file. QFile::rename() would not do, as it refuses to replace an existing file.
        QFile out(file + QLatin1String(".new"));
        const QByteArray bytes = QByteArray::fromHex(args.value(3).toLatin1());
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            return 1;
        }
        // Closing writes out what QFile still buffers; a rename before it could put an incomplete
        // file in place.
        out.close();
        return ::rename(QFile::encodeName(out.fileName()).constData(),
                   QFile::encodeName(file).constData())
                == 0
            ? 0
            : 1;
    }
    // Missing folders are made before the configuration is opened; folderMadeLater() relies on
    // this.
    QDir().mkpath(QFileInfo(file).absolutePath());
    ZConfig config(file, ZConfig::SimpleConfig);
    if (command == QLatin1String("--burst")) {
        const int n = args.value(3).toInt();
        // Count gets a new value each time, so each sync() has a change to write.
        for (int i = 1; i <= n; ++i) {
            config.group(QStringLiteral("Burst")).writeEntry("Count", i);
            if (!config.sync()) {
                return 1;
            }
        }
        return 0;
    }
    // Entries come in threes from argument 3 on, and an incomplete last one is left out. With 8
    // arguments only i = 3 runs: at i = 6, 6 + 2 < 8 is false.
    for (int i = 3; i + 2 < args.size(); i += 3) {
        ZConfigGroup group = config.group(args.at(i));
        if (args.at(i + 2) == QLatin1String("-")) {
            group.deleteEntry(args.at(i + 1));
        } else {
            group.writeEntry(args.at(i + 1), args.at(i + 2));
        }
    }
    return config.sync() ? 0 : 1;
}

// "--watch-large FILE": watches FILE; prints "open N" (what opening it cost in memory), then
// "changed GROUP: KEYS N" for each change (how far the peak rose above the memory in use
// before), until its input closes.
int watchLargeMain(const QString &file)
{
    // Resident memory before the file is read. The peak (VmHWM) taken after opening, less this
    // figure, is what opening cost.
    const qint64 start = memoryFigure("VmRSS");
    ZSharedConfigPtr config = ZSharedConfig::openConfig(file, ZConfig::SimpleConfig);
    config->setAutoSync(false);
    const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(config);
    // Finding a key of the last group shows that the file was read to its end before the peak is
    // taken; the test builds Group0 to Group99999 and expects a 1 here.
    const bool read = config->group(QStringLiteral("Group99999")).hasKey(QStringLiteral("key"));
    const qint64 opened = memoryFigure("VmHWM");
    std::printf("open %lld %d\n", qlonglong(opened - start), int(read));
    // Standard output into a pipe is buffered in blocks, so without the flush the parent would
    // wait for a line that is still held in this process.
    std::fflush(stdout);
    QObject::connect(watcher.data(), &ZConfigWatcher::configChanged, watcher.data(),
        [opened](const ZConfigGroup &group, const QByteArrayList &names) {
            // VmHWM is a peak and does not sink when memory is freed, so the difference stays 0
            // unless handling the change needs more than the highest point reached while opening.
            std::printf("changed %s: %s %lld\n", group.name().toUtf8().constData(),
                names.join(' ').constData(), qlonglong(memoryFigure("VmHWM") - opened));
            std::fflush(stdout);
        });
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, QCoreApplication::instance(), [] {
        char buffer[64];
        // read() gives 0 once the parent closes its end and a negative value on an error; both end
        // the event loop. Bytes that do arrive are dropped, and reading them keeps the notifier
        // from firing for them again.
        if (::read(0, buffer, sizeof buffer) <= 0) {
            QCoreApplication::quit();
        }
    });
    return QCoreApplication::exec();
}

// Hexadecimal carries bytes such as 0xff, which are not valid UTF-8, unchanged through the command
// line.
bool writeRaw(const QString &file, const QByteArray &bytes)
{
    return QProcess::execute(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--raw"), file, QString::fromLatin1(bytes.toHex())})
        == 0;
}

// QProcess::execute() returns when the writer has exited and does not run this process's event
// loop meanwhile, so what the loop delivers comes only afterwards. A writer that crashes or cannot
// be started gives false as well.
bool runWriter(const QStringList &args)
{
    return QProcess::execute(QCoreApplication::applicationFilePath(), args) == 0;
}

// The notifications received, as "group: key key ..." with the keys sorted.
QStringList received(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &call : spy) {
        QStringList keys;
        for (const QByteArray &key : call.at(1).value<QByteArrayList>()) {
            keys.append(QString::fromUtf8(key));
        }
        // The tests fix which keys a notification names, not their order. The order of the
        // notifications themselves is kept: "A: a new" has to come before "B: c".
        keys.sort();
        out.append(call.at(0).value<ZConfigGroup>().name() + QLatin1String(": ")
            + keys.join(QLatin1Char(' ')));
    }
    return out;
}

} // namespace

// A slot with a _data() partner runs once for each of its rows, and each row works on a file name
// made for it, so that it does not start with what the row before left behind.
class TestZConfigWatcher : public QObject
{
    Q_OBJECT

private:
    // A shared configuration of its own for each test, without autosync so that the test
    // decides when it writes.
    ZSharedConfigPtr open(const QString &name, ZConfig::OpenFlags flags = ZConfig::SimpleConfig)
    {
        ZSharedConfigPtr config = ZSharedConfig::openConfig(name, flags);
        config->setAutoSync(false);
        return config;
    }

    // Writes a last change in a group of its own and waits for it, so that everything before
    // it has certainly arrived.
    static bool settle(const QString &file, QSignalSpy &spy, const QString &tag)
    {
        // The tag becomes the key and so the text to wait for: tag "one" arrives as "Sentinel:
        // one", which the tests then expect at the end of the list.
        if (!runWriter({QStringLiteral("--write"), file, QStringLiteral("Sentinel"), tag,
                QStringLiteral("1")})) {
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        // Looks through the whole list after each wait instead of counting signals, since other
        // notifications may come first. wait(50) runs the event loop that delivers them and
        // returns early on a signal; running out of its 50 ms only means another look, until Bound
        // is over.
        while (timer.elapsed() < Bound) {
            if (received(spy).contains(QLatin1String("Sentinel: ") + tag)) {
                return true;
            }
            spy.wait(50);
        }
        return false;
    }

private Q_SLOTS:
    // QSignalSpy stores the arguments of a signal as QVariants, and received() takes the
    // ZConfigGroup back out of one.
    void initTestCase() { qRegisterMetaType<ZConfigGroup>(); }

    // A shared configuration watches its files without being asked, a plain ZConfig does not, and
    // a null configuration gives a null watcher.
    void sharedConfigurationsWatch()
    {
        QVERIFY(ZSharedConfig::openConfig(QStringLiteral("watchedrc"))->isWatching());
        ZConfig plain(QStringLiteral("plainrc"));
        QVERIFY(!plain.isWatching());
        QVERIFY(!ZConfigWatcher::create(ZSharedConfigPtr()));
        ZSharedConfigPtr config = open(QStringLiteral("samewatcherrc"));
        // Both pointers live until the comparison is over, so this covers watchers that exist at
        // the same time.
        QCOMPARE(ZConfigWatcher::create(config), ZConfigWatcher::create(config));
    }

    void oneNotificationPerChangedGroup()
    {
        ZSharedConfigPtr config = open(QStringLiteral("groupsrc"));
        config->group(QStringLiteral("A")).writeEntry("a", 1);
        config->group(QStringLiteral("A")).writeEntry("b", 2);
        config->group(QStringLiteral("B")).writeEntry("c", 3);
        config->group(QStringLiteral("C")).writeEntry("d", 4);
        // Synced before the watcher exists, so that the file and the configuration agree and only
        // the writer's changes are left to report.
        QVERIFY(config->sync());
        const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(config);
        QSignalSpy spy(watcher.data(), &ZConfigWatcher::configChanged);

        // Changed, added, deleted, and one written with the value it already had.
        QVERIFY(runWriter({QStringLiteral("--write"), config->filePath(), QStringLiteral("A"),
            QStringLiteral("a"), QStringLiteral("10"), QStringLiteral("A"), QStringLiteral("new"),
            QStringLiteral("5"), QStringLiteral("B"), QStringLiteral("c"), QStringLiteral("-"),
            QStringLiteral("C"), QStringLiteral("d"), QStringLiteral("4")}));
        // Two notifications are due, for A and B. Writing d = 4 over 4 changes nothing, so C must
        // stay silent; settle() then gives a wrong notification the time to show up.
        QTRY_VERIFY_WITH_TIMEOUT(spy.size() >= 2, Bound);
        QVERIFY(settle(config->filePath(), spy, QStringLiteral("one")));
        QCOMPARE(received(spy), (QStringList {"A: a new", "B: c", "Sentinel: one"}));
        // The group handed over reads the new values.
        QCOMPARE(config->group(QStringLiteral("A")).readEntry("a", 0), 10);
        QVERIFY(!config->group(QStringLiteral("B")).hasKey("c"));
    }

    void ownWritesAreNotReported()
    {
        ZSharedConfigPtr config = open(QStringLiteral("ownrc"));
        const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(config);
        QSignalSpy spy(watcher.data(), &ZConfigWatcher::configChanged);
        config->group(QStringLiteral("Mine")).writeEntry("x", 1);
        QVERIFY(config->sync());
        // The first sync() creates the file and this one replaces an existing file; neither may
        // come back as a change from outside.
        config->group(QStringLiteral("Mine")).writeEntry("x", 2);
        QVERIFY(config->sync());
        QVERIFY(settle(config->filePath(), spy, QStringLiteral("own")));
        // If the watcher took its own configuration's syncs for foreign ones, "Mine: x" would
        // stand before the sentinel.
        QCOMPARE(received(spy), QStringList {"Sentinel: own"});
    }

    void pendingChangesStayOnTop()
    {
        ZSharedConfigPtr config = open(QStringLiteral("pendingrc"));
        config->group(QStringLiteral("G")).writeEntry("a", QStringLiteral("disk"));
        QVERIFY(config->sync());
        const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(config);
        QSignalSpy spy(watcher.data(), &ZConfigWatcher::configChanged);
        // Not synced, and open() switched autosync off: from here on a is "mine" in this
        // configuration, while the file holds "disk" and later "theirs".
        config->group(QStringLiteral("G")).writeEntry("a", QStringLiteral("mine"));

        QVERIFY(runWriter({QStringLiteral("--write"), config->filePath(), QStringLiteral("G"),
            QStringLiteral("a"), QStringLiteral("theirs"), QStringLiteral("G"), QStringLiteral("b"),
            QStringLiteral("theirs")}));
        QVERIFY(settle(config->filePath(), spy, QStringLiteral("pending")));
        // Only b changed for this configuration: its own a is still what it reads and writes.
        QCOMPARE(received(spy), (QStringList {"G: b", "Sentinel: pending"}));
        QCOMPARE(config->group(QStringLiteral("G")).readEntry("a"), QStringLiteral("mine"));
        QVERIFY(config->isDirty());
        // The sync merges by key: the pending a replaces the writer's a, while b, which this
        // configuration never wrote, stays as the writer left it.
        QVERIFY(config->sync());
        ZConfig reread(config->filePath(), ZConfig::SimpleConfig);
        QCOMPARE(reread.group(QStringLiteral("G")).readEntry("a"), QStringLiteral("mine"));
        QCOMPARE(reread.group(QStringLiteral("G")).readEntry("b"), QStringLiteral("theirs"));
    }

    void systemFileOfTheCascade()
    {
        // The first folder of the colon-separated list: "/a:/b" gives "/a".
        const QString systemDir = qEnvironmentVariable("XDG_CONFIG_DIRS").section(':', 0, 0);
        const QString systemFile = systemDir + QLatin1String("/cascaderc");
        ZConfig seed(systemFile, ZConfig::SimpleConfig);
        seed.group(QStringLiteral("S")).writeEntry("k", QStringLiteral("old"));
        QVERIFY(seed.sync());
        // Opened only after the seed is on disk, so that "old" is what the watcher compares with
        // later.
        ZSharedConfigPtr config = open(QStringLiteral("cascaderc"), ZConfig::CascadeConfig);
        QCOMPARE(config->group(QStringLiteral("S")).readEntry("k"), QStringLiteral("old"));
        const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(config);
        QSignalSpy spy(watcher.data(), &ZConfigWatcher::configChanged);

        QVERIFY(runWriter({QStringLiteral("--write"), systemFile, QStringLiteral("S"),
            QStringLiteral("k"), QStringLiteral("new")}));
        // The sentinel goes into the configuration's own file, while k was changed in the system
        // file, so both files have to be watched for the list below to come out.
        QVERIFY(settle(config->filePath(), spy, QStringLiteral("cascade")));
        QCOMPARE(received(spy), (QStringList {"S: k", "Sentinel: cascade"}));
        QCOMPARE(config->group(QStringLiteral("S")).readEntry("k"), QStringLiteral("new"));
    }

    void fileDeletedAndRecreated()
    {
        ZSharedConfigPtr config = open(QStringLiteral("recreatedrc"));
        config->group(QStringLiteral("R")).writeEntry("gone", 1);
        config->group(QStringLiteral("R")).writeEntry("kept", 2);
        QVERIFY(config->sync());
        const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(config);
        QSignalSpy spy(watcher.data(), &ZConfigWatcher::configChanged);

        QVERIFY(runWriter({QStringLiteral("--remove"), config->filePath()}));
        // Waits for the effect, a key that no longer reads, rather than for a number of signals.
        // The deletion must then have come as one notification that names both keys.
        QTRY_VERIFY_WITH_TIMEOUT(!config->group(QStringLiteral("R")).hasKey("kept"), Bound);
        QCOMPARE(received(spy), QStringList {"R: gone kept"});
        // Emptied so that the next comparison covers only the recreated file.
        spy.clear();
        QVERIFY(runWriter({QStringLiteral("--write"), config->filePath(), QStringLiteral("R"),
            QStringLiteral("kept"), QStringLiteral("3")}));
        QVERIFY(settle(config->filePath(), spy, QStringLiteral("recreated")));
        // Only kept is named: gone was already missing after the deletion and is still missing, so
        // nothing changed for it.
        QCOMPARE(received(spy), (QStringList {"R: kept", "Sentinel: recreated"}));
        QCOMPARE(config->group(QStringLiteral("R")).readEntry("kept", 0), 3);
    }

    void burstGivesFewNotifications()
    {
        ZSharedConfigPtr config = open(QStringLiteral("burstrc"));
        const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(config);
        QSignalSpy spy(watcher.data(), &ZConfigWatcher::configChanged);
        QVERIFY(runWriter({QStringLiteral("--burst"), config->filePath(), QStringLiteral("100")}));
        // Waits for the last value and not for a number of signals, because how many of the 100
        // syncs one look at the files takes in depends on timing.
        QTRY_COMPARE_WITH_TIMEOUT(
            config->group(QStringLiteral("Burst")).readEntry("Count", 0), 100, Bound);
        // The writer ran to its end before the event loop ran again: the files are looked at
        // once they settle, not once per write.
        QVERIFY2(spy.size() >= 1 && spy.size() <= 3, qPrintable(QString::number(spy.size())));
    }

    void locksReported_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QStringList>("changed"); // configChanged(), "group: keys"
        QTest::addColumn<QStringList>("locked"); // immutabilityChanged(), the same way
        QTest::addColumn<QString>("lockedKey"); // a key of L that is locked after
        // The mark [$i] after a key locks that key, and after a group header the whole group. The
        // value stays 1 here, so only the lock may be reported.
        QTest::newRow("key locked, value kept")
            << QByteArray("[L]\na=1\nb=2\n") << QByteArray("[L]\na[$i]=1\nb=2\n") << QStringList()
            << QStringList {"L: a"} << "a";
        // With no lockedKey, no key of L may be locked afterwards.
        QTest::newRow("key unlocked")
            << QByteArray("[L]\na[$i]=1\nb=2\n") << QByteArray("[L]\na=1\nb=2\n") << QStringList()
            << QStringList {"L: a"} << QString();
        // Locking a group is reported for each of its keys, here a and b; M in the same file must
        // not appear.
        QTest::newRow("group locked") << QByteArray("[L]\na=1\nb=2\n[M]\nc=3\n")
                                      << QByteArray("[L][$i]\na=1\nb=2\n[M]\nc=3\n")
                                      << QStringList() << QStringList {"L: a b"} << "b";
        // The value and the lock change together, so both signals have to name the key.
        QTest::newRow("locked with a new value")
            << QByteArray("[L]\na=1\n") << QByteArray("[L]\na[$i]=5\n") << QStringList {"L: a"}
            << QStringList {"L: a"} << "a";
    }

    // A system file that gains or loses a lock is reported even when no value changes.
    void locksReported()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, changed);
        QFETCH(QStringList, locked);
        QFETCH(QString, lockedKey);
        // The row "key locked, value kept" gives the name "lockskeylockedvaluekeptrc".
        const QString name = QStringLiteral("locks%1rc")
                                 .arg(QTest::currentDataTag())
                                 .remove(QLatin1Char(' '))
                                 .remove(QLatin1Char(','));
        const QString systemDir = qEnvironmentVariable("XDG_CONFIG_DIRS").section(':', 0, 0);
        QVERIFY(writeRaw(systemDir + QLatin1Char('/') + name, before));
        ZSharedConfigPtr config = open(name, ZConfig::CascadeConfig);
        const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(config);
        QSignalSpy values(watcher.data(), &ZConfigWatcher::configChanged);
        QSignalSpy locks(watcher.data(), &ZConfigWatcher::immutabilityChanged);

        QVERIFY(writeRaw(systemDir + QLatin1Char('/') + name, after));
        // The sentinel is awaited among the value changes. It goes into the configuration's own
        // file and carries no lock, so the system file stays as written and the list of locks does
        // not gain an entry.
        QVERIFY(settle(config->filePath(), values, QStringLiteral("locks")));
        QCOMPARE(received(locks), locked);
        QCOMPARE(received(values), changed + QStringList {"Sentinel: locks"});
        const ZConfigGroup group = config->group(QStringLiteral("L"));
        for (const QString &key : group.keyList()) {
            // In a locked group isImmutable() makes the expectation true for every key, also for
            // a, which lockedKey "b" does not name. In the other rows the named key alone has to
            // be locked.
            QCOMPARE(group.isEntryImmutable(key), key == lockedKey || group.isImmutable());
        }
    }

    void namesReadBack_data()
    {
        QTest::addColumn<QByteArray>("line"); // of group N, "%1" for the value
        // The literal is split because a hexadecimal escape in C++ takes in all hex digits that
        // follow it: written in one piece, the "a" would become part of the escape.
        QTest::newRow("not UTF-8") << QByteArray("k\xff"
                                                 "a=%1\n");
        QTest::newRow("overlong UTF-8") << QByteArray("k\xc0\xaf=%1\n");
        QTest::newRow("encoded surrogate") << QByteArray("x\xed\xa0\x80"
                                                         "b=%1\n");
        QTest::newRow("unknown escape") << QByteArray("k\\q=%1\n");
        QTest::newRow("dollar") << QByteArray("d$x=%1\n");
        QTest::newRow("escaped bracket") << QByteArray("e\\x5bx]=%1\n");
    }

    // Every name that configChanged() gives reads the new value back with readEntry(), however
    // damaged the key is in the file.
    void namesReadBack()
    {
        QFETCH(QByteArray, line);
        ZSharedConfigPtr config = open(
            QStringLiteral("names%1rc").arg(QString::number(qHash(QTest::currentDataTag()))));
        QVERIFY(writeRaw(config->filePath(), "[N]\n" + QByteArray(line).replace("%1", "old")));
        // The file was written from outside after open(), so it is read again here. The watcher
        // then starts from "old", and only the second write is left to report.
        config->reparseConfiguration();
        const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(config);
        QSignalSpy spy(watcher.data(), &ZConfigWatcher::configChanged);
        QVERIFY(writeRaw(config->filePath(), "[N]\n" + QByteArray(line).replace("%1", "new")));
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, Bound);
        const QByteArrayList names = spy.first().at(1).value<QByteArrayList>();
        QCOMPARE(names.size(), 1);
        // The name goes the way a receiver would take it, from the signal's bytes through
        // fromUtf8() into readEntry(). A name that no longer matched its entry would give the
        // default instead of "new".
        QCOMPARE(config->group(QStringLiteral("N"))
                     .readEntry(QString::fromUtf8(names.first()), QString()),
            QStringLiteral("new"));
    }

    // Another process changes one key of a watched file of 100,000 groups: finding what
    // changed costs about what reading the file once costs, not a copy of every value.
    void largeFileChangedElsewhere()
    {
        if (memoryFigure("VmHWM") < 0) {
            QSKIP("No memory figures in /proc/self/status");
        }
        const QString file
            = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                  .filePath(QStringLiteral("largerc"));
        QByteArray text;
        for (int g = 0; g < 100000; ++g) {
            text += "[Group" + QByteArray::number(g) + "]\nkey=value " + QByteArray::number(g)
                + "\n";
        }
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(text), text.size());
        out.close();
        // Measured in a process of its own because VmHWM is the peak of a whole process: here the
        // text built above and the earlier tests would count too.
        QProcess child;
        // Passes the child's errors on to the terminal, while its standard output stays readable
        // for the test.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(
            QCoreApplication::applicationFilePath(), {QStringLiteral("--watch-large"), file});
        QVERIFY(child.waitForReadyRead(60000));
        // The line has the form "open COST FOUND". value() gives an empty item for a missing
        // field, so a line cut short fails the comparisons instead of reading past the end.
        const QList<QByteArray> open = child.readLine().trimmed().split(' ');
        QCOMPARE(open.value(0), QByteArray("open"));
        QCOMPARE(open.value(2), QByteArray("1"));
        const qint64 opening = open.value(1).toLongLong();

        // Written only after the "open" line, which the child prints once its watcher exists, so
        // the change cannot come before the watch.
        QVERIFY(runWriter({QStringLiteral("--write"), file, QStringLiteral("Group50000"),
            QStringLiteral("key"), QStringLiteral("changed")}));
        QVERIFY(child.waitForReadyRead(60000));
        const QList<QByteArray> changed = child.readLine().trimmed().split(' ');
        // The closed input is what makes the child quit; without it, waitForFinished() would run
        // into its timeout.
        child.closeWriteChannel();
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(changed.mid(0, 3), (QList<QByteArray> {"changed", "Group50000:", "key"}));
        const qint64 finding = changed.value(3).toLongLong();
        // Compares the further rise of the peak with the cost of opening: if opening took 60 MB, a
        // rise of 119 MB passes and one of 120 MB fails.
        QVERIFY2(finding < 2 * opening,
            qPrintable(QStringLiteral("opening took %1 KB, finding the change %2 KB")
                           .arg(opening / 1024)
                           .arg(finding / 1024)));
    }

    void folderMadeLater()
    {
        const QString name = QStringLiteral("later/deeper/laterrc");
        ZSharedConfigPtr config = open(name);
        // The folder must still be missing, or the test would only show that a new file in an
        // existing folder is noticed.
        QVERIFY(!QFileInfo::exists(QFileInfo(config->filePath()).absolutePath()));
        const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(config);
        QSignalSpy spy(watcher.data(), &ZConfigWatcher::configChanged);
        // The writer makes the folders and then the file in quick succession, so the watch must
        // also find a file that may be there before its new folder is noticed.
        QVERIFY(runWriter({QStringLiteral("--write"), config->filePath(), QStringLiteral("L"),
            QStringLiteral("k"), QStringLiteral("v")}));
        QTRY_COMPARE_WITH_TIMEOUT(
            config->group(QStringLiteral("L")).readEntry("k"), QStringLiteral("v"), Bound);
        QCOMPARE(received(spy), QStringList {"L: k"});
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Commands of this program start with two dashes. An unknown one is not an error here: it
    // falls through to qExec() like the other arguments.
    if (app.arguments().value(1).startsWith(QLatin1String("--"))
        && app.arguments().value(1) != QLatin1String("--")) {
        const QString first = app.arguments().value(1);
        if (first == QLatin1String("--watch-large")) {
            return watchLargeMain(app.arguments().value(2));
        }
        if (first == QLatin1String("--write") || first == QLatin1String("--burst")
            || first == QLatin1String("--remove") || first == QLatin1String("--raw")) {
            return writerMain(app.arguments());
        }
    }
    TestZConfigWatcher test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zconfigwatcher.moc"

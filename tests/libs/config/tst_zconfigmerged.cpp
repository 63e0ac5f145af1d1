// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// ZConfig::syncMerged(): a read-modify-write under the file's lock. Several processes (this
// program again, see zotherprocess_p.h) add to one counter at the same moment; none of their
// additions is lost.

#include "zotherprocess_p.h"

#include <zconfig.h>
#include <zconfiggroup.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// The tests start copies of their own program that wait for one go file and then raise a counter
// in a shared file through ZConfig::syncMerged(); the final value must equal the sum of all
// additions. The copies find the same file because the parent passes its folder variables ahead of
// the command. main() decides by the arguments whether a process runs the tests or hands its
// command to otherProcess(). Both tests use counterrc, so each deletes it first.
QString counterFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/counterrc");
}

// "--count N GO": waits for GO, then adds 1 to the counter N times, each in its own merged sync.
int otherProcess(const QStringList &command)
{
    if (command.value(0) != QLatin1String("--count")) {
        return 2;
    }
    // Polls for at most 4000 times 5 ms, 20 s, and then counts even without GO, so no child waits
    // forever for a parent that failed.
    for (int n = 0; n < 4000 && !QFile::exists(command.value(2)); ++n) {
        QThread::msleep(5);
    }
    ZConfig config(counterFile(), ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("Counter"));
    const int times = command.value(1).toInt();
    for (int i = 0; i < times; ++i) {
        bool ran = false;
        // The addition belongs inside the callback: there the value read is the one merged from
        // the file under the lock, while one read earlier could have been raised by another
        // process since. ran catches a success reported without a callback.
        const bool ok = config.syncMerged([&group, &ran] {
            ran = true;
            group.writeEntry(
                QStringLiteral("Value"), group.readEntry(QStringLiteral("Value"), 0) + 1);
        });
        if (!ok || !ran) {
            return 1;
        }
    }
    return 0;
}

} // namespace

class TestConfigMerged : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void concurrentAdditionsAllCount();
    void seesWhatOthersWroteAfterLoading();
};

void TestConfigMerged::concurrentAdditionsAllCount()
{
    QFile::remove(counterFile());
    QTemporaryDir sync;
    const QString go = sync.filePath(QStringLiteral("go"));
    constexpr int Processes = 3;
    constexpr int Times = 20;
    QList<QProcess *> others;
    for (int p = 0; p < Processes; ++p) {
        auto *process = new QProcess(this);
        QStringList args {QStringLiteral("--other")};
        for (const char *const *var = ZOtherProcess::folderVariables(); *var; ++var) {
            args << QString::fromLocal8Bit(qgetenv(*var));
        }
        process->start(QCoreApplication::applicationFilePath(),
            args + QStringList {QStringLiteral("--count"), QString::number(Times), go});
        others << process;
    }
    // Creating the file releases all children at about the same moment; started one by one, the
    // first could finish before the last runs.
    QFile(go).open(QIODevice::WriteOnly);
    for (QProcess *process : std::as_const(others)) {
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitCode(), 0);
    }
    const ZConfig config(counterFile(), ZConfig::SimpleConfig);
    // 3 processes with 20 additions each give 60; a lost update would leave less.
    QCOMPARE(config.group(QStringLiteral("Counter")).readEntry(QStringLiteral("Value"), 0),
        Processes * Times);
}

// What another process wrote after this configuration read the file is what the merge sees;
// this object's own pending changes stay on top.
void TestConfigMerged::seesWhatOthersWroteAfterLoading()
{
    QFile::remove(counterFile());
    ZConfig config(counterFile(), ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("Counter"));
    group.writeEntry(QStringLiteral("Mine"), QStringLiteral("pending"));
    // Reads 0 before the other process writes, so the 41 seen below can come only from the merge.
    QCOMPARE(group.readEntry(QStringLiteral("Value"), 0), 0);
    QVERIFY(ZOtherProcess::run({QStringLiteral("--write"), QStringLiteral("counterrc"),
        QStringLiteral("Counter"), QStringLiteral("Value"), QStringLiteral("41")}));
    // Neither the default 0 nor the written 41, so a callback that never ran would show.
    int seen = -1;
    QVERIFY(config.syncMerged([&group, &seen] {
        seen = group.readEntry(QStringLiteral("Value"), 0);
        QCOMPARE(group.readEntry(QStringLiteral("Mine"), QString()), QStringLiteral("pending"));
        group.writeEntry(QStringLiteral("Value"), seen + 1);
    }));
    QCOMPARE(seen, 41);
    QVERIFY(!config.isDirty());
    const ZConfig reread(counterFile(), ZConfig::SimpleConfig);
    QCOMPARE(reread.group(QStringLiteral("Counter")).readEntry(QStringLiteral("Value"), 0), 42);
    QCOMPARE(reread.group(QStringLiteral("Counter")).readEntry(QStringLiteral("Mine"), QString()),
        QStringLiteral("pending"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (ZOtherProcess::isOther(argc, argv)) {
        return ZOtherProcess::main(app.arguments(), &otherProcess);
    }
    TestConfigMerged test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zconfigmerged.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Live settings when the kernel's file watches run out: the files that get no watch are polled,
// a warning says so once, and every configuration still hears of changes made by another
// process (this program again, started with "--write").

#include "configtestfiles.h"

#include <zconfig.h>
#include <zconfigfilewatch_p.h>
#include <zconfiggroup.h>
#include <zconfigwatcher.h>
#include <zsharedconfig.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

constexpr int Bound = 20000;

int s_pollingWarnings = 0;
QtMessageHandler s_previous = nullptr;

void countWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && context.category && qstrcmp(context.category, "zr.config") == 0
        && text.contains(QLatin1String("Could not watch"))) {
        ++s_pollingWarnings;
    }
    s_previous(type, context, text);
}

} // namespace

class TestZConfigWatchLimit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<ZConfigGroup>();
        s_previous = qInstallMessageHandler(countWarnings);
    }
    void cleanupTestCase() { qInstallMessageHandler(s_previous); }

    // Six configurations in folders of their own want twelve watches (file and folder); the
    // process may have four. All six are notified of a change in another process.
    void changesArriveWithoutWatches()
    {
        zconfigLimitWatches(4);
        constexpr int Count = 6;
        std::vector<ZSharedConfigPtr> configs;
        std::vector<ZConfigWatcher::Ptr> watchers;
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (int i = 0; i < Count; ++i) {
            const QString path = freshPath(QStringLiteral("limited%1rc").arg(i));
            writeFile(path, "[G]\nkey=old\n");
            configs.push_back(ZSharedConfig::openConfig(path, ZConfig::SimpleConfig));
            configs.back()->setAutoSync(false);
            watchers.push_back(ZConfigWatcher::create(configs.back()));
            spies.push_back(std::make_unique<QSignalSpy>(
                watchers.back().data(), &ZConfigWatcher::configChanged));
        }
        QCOMPARE(s_pollingWarnings, 1);
        for (const ZSharedConfigPtr &config : configs) {
            QVERIFY(config->isWatching());
        }

        for (int i = 0; i < Count; ++i) {
            QProcess writer;
            startChild(writer,
                {QStringLiteral("--child-write"), configs[size_t(i)]->filePath(),
                    QStringLiteral("new%1").arg(i)});
            QVERIFY(writer.waitForFinished(Bound));
            QCOMPARE(writer.exitCode(), 0);
        }
        for (int i = 0; i < Count; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(spies[size_t(i)]->size() >= 1, Bound);
            QCOMPARE(configs[size_t(i)]->group(QStringLiteral("G")).readEntry("key", QString()),
                QStringLiteral("new%1").arg(i));
        }
        QCOMPARE(s_pollingWarnings, 1); // once for the process
        zconfigLimitWatches(-1);
    }
};

namespace {

int childMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--child-write") && args.size() == 4) {
        ZConfig config(args.at(2), ZConfig::SimpleConfig);
        config.group(QStringLiteral("G")).writeEntry("key", args.at(3));
        return config.sync() ? 0 : 1;
    }
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    return testMainWithChildren<QCoreApplication, TestZConfigWatchLimit>(argc, argv, childMain);
}

#include "tst_zconfigwatchlimit.moc"

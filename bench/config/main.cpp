// The configuration store against QSettings (IniFormat) on the same data, in the same run:
// 1,000 groups of 100 keys, read back value by value from a file written before, and written
// value by value then synced to a new file. Prints store time / QSettings time for each.
//
// Both sides do the same work: open the file, read every value as a string (reading); create
// the file, write every value, sync (writing). Each repetition uses new file names, so that
// neither side can answer from a cache of an earlier repetition.

#include <zconfig.h>
#include <zconfiggroup.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int GroupCount = 1000;
constexpr int KeyCount = 100;
constexpr int DefaultRepeats = 5;

struct Data
{
    QStringList groups;
    QStringList keys;
    QList<QStringList> values; // per group, per key
};

Data makeData()
{
    Data data;
    for (int g = 0; g < GroupCount; ++g) {
        data.groups.append(QStringLiteral("Group %1").arg(g));
    }
    for (int k = 0; k < KeyCount; ++k) {
        data.keys.append(QStringLiteral("key%1").arg(k));
    }
    for (int g = 0; g < GroupCount; ++g) {
        QStringList row;
        for (int k = 0; k < KeyCount; ++k) {
            switch (k % 4) {
            case 0:
                row.append(QString::number(g * KeyCount + k));
                break;
            case 1:
                row.append(
                    QStringLiteral("/home/user/Documents/project %1/file%2.txt").arg(g).arg(k));
                break;
            case 2:
                row.append(k % 8 == 2 ? QStringLiteral("true") : QStringLiteral("false"));
                break;
            default:
                row.append(QStringLiteral("Some text of the setting number %1").arg(k));
                break;
            }
        }
        data.values.append(row);
    }
    return data;
}

void writeStore(const Data &data, const QString &path)
{
    ZConfig config(path, ZConfig::SimpleConfig);
    for (int g = 0; g < GroupCount; ++g) {
        ZConfigGroup group(&config, data.groups.at(g));
        const QStringList &row = data.values.at(g);
        for (int k = 0; k < KeyCount; ++k) {
            group.writeEntry(data.keys.at(k), row.at(k));
        }
    }
    if (!config.sync()) {
        std::fprintf(stderr, "store: sync failed\n");
        std::exit(1);
    }
}

void writeSettings(const Data &data, const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    for (int g = 0; g < GroupCount; ++g) {
        settings.beginGroup(data.groups.at(g));
        const QStringList &row = data.values.at(g);
        for (int k = 0; k < KeyCount; ++k) {
            settings.setValue(data.keys.at(k), row.at(k));
        }
        settings.endGroup();
    }
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        std::fprintf(stderr, "QSettings: sync failed\n");
        std::exit(1);
    }
}

qsizetype readStore(const Data &data, const QString &path)
{
    qsizetype total = 0;
    const ZConfig config(path, ZConfig::SimpleConfig);
    for (int g = 0; g < GroupCount; ++g) {
        const ZConfigGroup group = config.group(data.groups.at(g));
        for (int k = 0; k < KeyCount; ++k) {
            total += group.readEntry(data.keys.at(k), QString()).size();
        }
    }
    return total;
}

qsizetype readSettings(const Data &data, const QString &path)
{
    qsizetype total = 0;
    QSettings settings(path, QSettings::IniFormat);
    for (int g = 0; g < GroupCount; ++g) {
        settings.beginGroup(data.groups.at(g));
        for (int k = 0; k < KeyCount; ++k) {
            total += settings.value(data.keys.at(k)).toString().size();
        }
        settings.endGroup();
    }
    return total;
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

qsizetype expectedTotal(const Data &data)
{
    qsizetype total = 0;
    for (const QStringList &row : data.values) {
        for (const QString &v : row) {
            total += v.size();
        }
    }
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // An optional first argument sets the number of repetitions (1 for profiling).
    const int repeats = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : DefaultRepeats;
    const Data data = makeData();
    const qsizetype total = expectedTotal(data);

    double storeWrite = 1e300, settingsWrite = 1e300, storeRead = 1e300, settingsRead = 1e300;
    for (int r = 0; r < repeats; ++r) {
        const QString storeFile = dir.filePath(QStringLiteral("store%1rc").arg(r));
        const QString settingsFile = dir.filePath(QStringLiteral("settings%1.ini").arg(r));
        // Alternate which side goes first, so that neither always meets a warm or cold cache.
        auto ws = [&] {
            storeWrite = std::min(storeWrite, timeMs([&] { writeStore(data, storeFile); }));
        };
        auto wq = [&] {
            settingsWrite
                = std::min(settingsWrite, timeMs([&] { writeSettings(data, settingsFile); }));
        };
        if (r % 2) {
            ws();
            wq();
        } else {
            wq();
            ws();
        }
        // Read from copies under new names: QSettings keeps files it has seen in a cache.
        const QString storeCopy = dir.filePath(QStringLiteral("read-store%1rc").arg(r));
        const QString settingsCopy = dir.filePath(QStringLiteral("read-settings%1.ini").arg(r));
        QFile::copy(storeFile, storeCopy);
        QFile::copy(settingsFile, settingsCopy);
        qsizetype storeTotal = 0, settingsTotal = 0;
        auto rs = [&] {
            storeRead
                = std::min(storeRead, timeMs([&] { storeTotal = readStore(data, storeCopy); }));
        };
        auto rq = [&] {
            settingsRead = std::min(
                settingsRead, timeMs([&] { settingsTotal = readSettings(data, settingsCopy); }));
        };
        if (r % 2) {
            rq();
            rs();
        } else {
            rs();
            rq();
        }
        if (storeTotal != total || settingsTotal != total) {
            std::fprintf(stderr,
                "values read back differ: store %lld, QSettings %lld, expected %lld\n",
                qlonglong(storeTotal), qlonglong(settingsTotal), qlonglong(total));
            return 1;
        }
    }

    std::printf(
        "Configuration store vs QSettings (IniFormat), %d groups x %d keys, best of %d:\n\n",
        GroupCount, KeyCount, repeats);
    std::printf("| Operation | Store | QSettings | Ratio (store / QSettings) |\n");
    std::printf("|---|---|---|---|\n");
    std::printf("| Read every value | %.1f ms | %.1f ms | %.2f |\n", storeRead, settingsRead,
        storeRead / settingsRead);
    std::printf("| Write every value and sync | %.1f ms | %.1f ms | %.2f |\n", storeWrite,
        settingsWrite, storeWrite / settingsWrite);
    return 0;
}

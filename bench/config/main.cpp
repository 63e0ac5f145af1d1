// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The configuration store against GLib's GKeyFile and QSettings (IniFormat) on the same data,
// in the same run. Prints each ratio with its goal:
//
//   read every value           1,000 groups x 100 keys, from opening the file   store / GKeyFile
//   write every value, save    the same into a new file                         store / GKeyFile
//   open, read one key         a 1.7 MB file (600 groups), one key of the middle store / QSettings
//   peak memory                a process that opens the big file, reads all      store / GKeyFile
//   delete 100,000 keys, sync  against writing them and syncing                 (store alone)
//   find a change elsewhere    100,000 groups (2.9 MB): a watched configuration re-reads the
//                              file after another writer changed one key, against opening
//                              it and reading one key                           (store alone)
//   event-loop stop            the same change found by the watch from the event loop: the
//                              longest the loop stops, against opening the file (store alone)
//
// and, each in a fresh process (medians of several, the sides taking turns), time and heap
// growth (peak resident memory less what the process held before the work began):
//
//   new file                   1,000 x 100 values written into a new file and synced, every
//                              key and value built beforehand                   store / GKeyFile
//   read every value           the 1,000 x 100 file, beside the floor of decoding every value
//                              into a QString and of finding the lines alone    store / GKeyFile
//   1,000,000 groups           reading every value of a file of a million one-key groups
//                              (19 MB), and writing such a file and syncing      store / GKeyFile
//
// Each repetition uses new file names (QSettings keeps files it has seen in a cache), and the
// sides take turns to go first, so that none always meets a warm or cold cache.

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zconfigwatcher.h>
#include <zsharedconfig.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Generates one fixed set of groups, keys and values, and runs it through matching write, read and
// delete functions for each side while keeping the fastest time of each. In every repetition main
// writes fresh files, reads copies of them, and then does the single-key and delete measurements.
// Each read is checked against the generated data, so a side that loses values ends the run with
// exit code 1 instead of showing a good time. Memory is measured last: the program starts itself
// again with --peak, once per side, on files left by repetition 0. The table is printed only when
// all of this has passed.
constexpr int GroupCount = 1000;
constexpr int KeyCount = 100;
// Must not exceed GroupCount, because the writers index the generated groups with it. The
// single-key readers use half of it, group 300, which therefore exists in the small files.
constexpr int SmallGroupCount = 600; // about 1.7 MB
constexpr int DefaultRepeats = 9;

// The same data as QString for the store and QSettings and as UTF-8 for GKeyFile. Both forms are
// built before any timing starts, so no side is charged for converting its input. The value of
// groups[g] and keys[k] is values[g][k], and the UTF-8 lists use the same indexes.
struct Data
{
    QStringList groups;
    QStringList keys;
    QList<QByteArray> groupsUtf8;
    QList<QByteArray> keysUtf8;
    QList<QStringList> values; // per group, per key
    QList<QList<QByteArray>> valuesUtf8;
};

// Names always; values only when @p withValues (the memory children read, they need none).
Data makeData(bool withValues = true)
{
    Data data;
    for (int g = 0; g < GroupCount; ++g) {
        data.groups.append(QStringLiteral("Group %1").arg(g));
        data.groupsUtf8.append(data.groups.constLast().toUtf8());
    }
    for (int k = 0; k < KeyCount; ++k) {
        data.keys.append(QStringLiteral("key%1").arg(k));
        data.keysUtf8.append(data.keys.constLast().toUtf8());
    }
    // Without values this loop does not run and both value lists stay empty. Such data suits only
    // the readers, which need names; the writers would index past the end, and expectedTotal()
    // would return 0.
    for (int g = 0; g < GroupCount && withValues; ++g) {
        QStringList row;
        QList<QByteArray> rowUtf8;
        for (int k = 0; k < KeyCount; ++k) {
            // The kind of value depends on the key's index: a number, a path, a boolean word or a
            // sentence. In group 2, key4 holds "204" and key5 holds a path. All values are ASCII,
            // so UTF-16 units, UTF-8 characters and bytes give the same count, and the totals of
            // the three readers can be compared.
            switch (k % 4) {
            case 0:
                row.append(QString::number(g * KeyCount + k));
                break;
            case 1:
                row.append(
                    QStringLiteral("/home/user/Documents/project %1/file%2.txt").arg(g).arg(k));
                break;
            case 2:
                // Of the indexes that reach this case, 2, 10 and 18 give "true", while 6, 14 and
                // 22 give "false".
                row.append(k % 8 == 2 ? QStringLiteral("true") : QStringLiteral("false"));
                break;
            default:
                row.append(QStringLiteral("Some text of the setting number %1").arg(k));
                break;
            }
            rowUtf8.append(row.constLast().toUtf8());
        }
        data.values.append(row);
        data.valuesUtf8.append(rowUtf8);
    }
    return data;
}

// Ends the whole process, so callers need no error path of their own and may go on as if the step
// had worked.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// Writing -------------------------------------------------------------------------------------

void writeStore(const Data &data, const QString &path, int groups = GroupCount)
{
    ZConfig config(path, ZConfig::SimpleConfig);
    for (int g = 0; g < groups; ++g) {
        ZConfigGroup group(&config, data.groups.at(g));
        const QStringList &row = data.values.at(g);
        for (int k = 0; k < KeyCount; ++k) {
            group.writeEntry(data.keys.at(k), row.at(k));
        }
    }
    // The sync belongs to the timed work, and its result is checked so that a failed save cannot
    // count as a fast one.
    if (!config.sync()) {
        fail("store: sync failed");
    }
}

// GKeyFile keeps everything in memory until the save below, so the timed work is filling the key
// file, writing it out and freeing it.
void writeKeyFile(const Data &data, const QString &path)
{
    GKeyFile *file = g_key_file_new();
    for (int g = 0; g < GroupCount; ++g) {
        const char *group = data.groupsUtf8.at(g).constData();
        const QList<QByteArray> &row = data.valuesUtf8.at(g);
        for (int k = 0; k < KeyCount; ++k) {
            g_key_file_set_string(
                file, group, data.keysUtf8.at(k).constData(), row.at(k).constData());
        }
    }
    GError *error = nullptr;
    if (!g_key_file_save_to_file(file, QFile::encodeName(path).constData(), &error)) {
        fail("GKeyFile: save failed");
    }
    g_key_file_free(file);
}

void writeSettings(const Data &data, const QString &path, int groups = GroupCount)
{
    QSettings settings(path, QSettings::IniFormat);
    for (int g = 0; g < groups; ++g) {
        // Each beginGroup() needs its endGroup(): groups nest, so without it the second group
        // would become "Group 0/Group 1".
        settings.beginGroup(data.groups.at(g));
        const QStringList &row = data.values.at(g);
        for (int k = 0; k < KeyCount; ++k) {
            settings.setValue(data.keys.at(k), row.at(k));
        }
        settings.endGroup();
    }
    // setValue() reports no failure, so the status is looked at after sync() has written the file.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        fail("QSettings: sync failed");
    }
}

// Reading -------------------------------------------------------------------------------------

qsizetype readStore(const Data &data, const QString &path)
{
    // Adding up the lengths makes use of each value and gives main() one number to compare with
    // expectedTotal(). A missing entry falls back to the empty string and adds 0, which shows up
    // as a smaller total.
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

qsizetype readKeyFile(const Data &data, const QString &path)
{
    qsizetype total = 0;
    GKeyFile *file = g_key_file_new();
    if (!g_key_file_load_from_file(
            file, QFile::encodeName(path).constData(), G_KEY_FILE_KEEP_COMMENTS, nullptr)) {
        fail("GKeyFile: load failed");
    }
    for (int g = 0; g < GroupCount; ++g) {
        const char *group = data.groupsUtf8.at(g).constData();
        for (int k = 0; k < KeyCount; ++k) {
            // The returned string is a new allocation that must be freed here. It is null for a
            // missing key, which adds 0 to the total, and g_free() accepts null.
            gchar *value
                = g_key_file_get_string(file, group, data.keysUtf8.at(k).constData(), nullptr);
            total += value ? qsizetype(g_utf8_strlen(value, -1)) : 0;
            g_free(value);
        }
    }
    g_key_file_free(file);
    return total;
}

qsizetype readSettings(const Data &data, const QString &path)
{
    qsizetype total = 0;
    QSettings settings(path, QSettings::IniFormat);
    for (int g = 0; g < GroupCount; ++g) {
        settings.beginGroup(data.groups.at(g));
        for (int k = 0; k < KeyCount; ++k) {
            // A missing key gives an invalid QVariant, whose string is empty, so it lowers the
            // total just as in the other readers.
            total += settings.value(data.keys.at(k)).toString().size();
        }
        settings.endGroup();
    }
    return total;
}

// One key of the middle group, right after opening.
QString readOneStore(const Data &data, const QString &path)
{
    const ZConfig config(path, ZConfig::SimpleConfig);
    // Reads "key3" of "Group 300". The object is built within this function, so opening the file
    // is part of the measured time.
    return config.group(data.groups.at(SmallGroupCount / 2)).readEntry(data.keys.at(3), QString());
}

QString readOneSettings(const Data &data, const QString &path)
{
    QSettings settings(path, QSettings::IniFormat);
    // QSettings separates group and key with a slash, so "Group 300/key3" names the same entry
    // that writeSettings() stored through beginGroup().
    return settings.value(data.groups.at(SmallGroupCount / 2) + QLatin1Char('/') + data.keys.at(3))
        .toString();
}

// Deleting ------------------------------------------------------------------------------------

void deleteStore(const Data &data, const QString &path)
{
    // Opens the file anew instead of reusing the writer's object, so the time covers opening,
    // deleting and syncing. It goes through all GroupCount groups and so expects a file from a
    // full writeStore().
    ZConfig config(path, ZConfig::SimpleConfig);
    for (int g = 0; g < GroupCount; ++g) {
        ZConfigGroup group(&config, data.groups.at(g));
        for (int k = 0; k < KeyCount; ++k) {
            group.deleteEntry(data.keys.at(k));
        }
    }
    if (!config.sync()) {
        fail("store: sync failed");
    }
}

// ---------------------------------------------------------------------------------------------

double timeMs(const std::function<void()> &work)
{
    // The work builds and destroys its own configuration objects, so the cost of opening and
    // closing them falls inside the measured time.
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The number of characters each full read must return; the data has to be made with values.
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

// The process's peak resident memory so far (VmHWM: unlike getrusage(), not inherited from
// the parent across fork and exec).
long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // The line looks like "VmHWM:   20480 kB". Cutting the six characters of the label,
            // trimming, and taking the part before the next space leaves "20480".
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// A child process of this program: reads every value of the file with one side, prints its
// peak memory in KB before and after, and the characters read.
int peakMain(const QString &side, const QString &path)
{
    // The names are built before the first measurement, so they belong to the baseline and not to
    // the growth. The peak can only rise, so the second figure, taken after the read, includes
    // whatever the read needed at its highest point.
    const Data data = makeData(false);
    const long before = peakKb();
    const qsizetype total
        = side == QLatin1String("store") ? readStore(data, path) : readKeyFile(data, path);
    std::printf("%ld %ld %lld\n", before, peakKb(), qlonglong(total));
    return 0;
}

// What a memory child reported: peaks in KB before and after reading, and the number of characters
// read.
struct Peak
{
    long before = 0;
    long after = 0;
    qsizetype total = 0;
};

Peak measurePeak(const QString &side, const QString &path)
{
    QProcess child;
    // The child's error messages go straight to this process's stderr, which leaves its stdout
    // with nothing but the three numbers parsed below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), side, path});
    // Also catches a child that could not be started or that takes longer than two minutes.
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        fail("memory child failed");
    }
    // For example, "20480 51200 2500000" gives before, after and total. A missing field becomes 0,
    // and a total of 0 then fails the comparison in main().
    const QList<QByteArray> parts = child.readAll().trimmed().split(' ');
    return Peak {parts.value(0).toLong(), parts.value(1).toLong(), parts.value(2).toLongLong()};
}

// A file of @p groups groups of one key each.
void writeManyGroups(const QString &path, int groups)
{
    QByteArray text;
    for (int g = 0; g < groups; ++g) {
        text += "[Group" + QByteArray::number(g) + "]\nkey=value " + QByteArray::number(g) + "\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        fail("could not write the file of many groups");
    }
}

// Fresh processes ------------------------------------------------------------------------------

constexpr int MillionGroups = 1000000;
constexpr int ChildRuns = 5;

// The names and values of the file of a million one-key groups: "[G123456]" / "k=123456".
struct Million
{
    QStringList groups;
    QStringList values;
    QList<QByteArray> groupsUtf8;
    QList<QByteArray> valuesUtf8;
};

Million makeMillion(bool utf8)
{
    Million m;
    if (utf8) {
        m.groupsUtf8.reserve(MillionGroups);
        m.valuesUtf8.reserve(MillionGroups);
    } else {
        m.groups.reserve(MillionGroups);
        m.values.reserve(MillionGroups);
    }
    for (int g = 0; g < MillionGroups; ++g) {
        const QByteArray number = QByteArray::number(g);
        if (utf8) {
            m.groupsUtf8.append("G" + number);
            m.valuesUtf8.append(number);
        } else {
            m.groups.append(QLatin1String("G" + number));
            m.values.append(QLatin1String(number));
        }
    }
    return m;
}

// The floor of reading every value: the file's lines found with memchr, and (with @p decode)
// each value decoded into a QString. Returns the characters (or bytes) of the values.
qsizetype readFloor(const QString &path, bool decode)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail("floor: cannot open the file");
    }
    const QByteArray bytes = file.readAll();
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    qsizetype total = 0;
    while (p < end) {
        const char *eol = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!eol) {
            eol = end;
        }
        if (p < eol && *p != '[') {
            const char *eq = static_cast<const char *>(std::memchr(p, '=', size_t(eol - p)));
            if (eq) {
                if (decode) {
                    total += QString::fromUtf8(eq + 1, eol - eq - 1).size();
                } else {
                    total += eol - eq - 1;
                }
            }
        }
        p = eol + 1;
    }
    return total;
}

qsizetype readMillionStore(const Million &m, const QString &path)
{
    qsizetype total = 0;
    const ZConfig config(path, ZConfig::SimpleConfig);
    const QString key = QStringLiteral("k");
    for (const QString &name : m.groups) {
        total += config.group(name).readEntry(key, QString()).size();
    }
    return total;
}

qsizetype readMillionKeyFile(const Million &m, const QString &path)
{
    qsizetype total = 0;
    GKeyFile *file = g_key_file_new();
    if (!g_key_file_load_from_file(
            file, QFile::encodeName(path).constData(), G_KEY_FILE_KEEP_COMMENTS, nullptr)) {
        fail("GKeyFile: load failed");
    }
    for (const QByteArray &name : m.groupsUtf8) {
        gchar *value = g_key_file_get_string(file, name.constData(), "k", nullptr);
        total += value ? qsizetype(g_utf8_strlen(value, -1)) : 0;
        g_free(value);
    }
    g_key_file_free(file);
    return total;
}

qsizetype writeMillionStore(const Million &m, const QString &path)
{
    ZConfig config(path, ZConfig::SimpleConfig);
    const QString key = QStringLiteral("k");
    for (int g = 0; g < MillionGroups; ++g) {
        ZConfigGroup(&config, m.groups.at(g)).writeEntry(key, m.values.at(g));
    }
    if (!config.sync()) {
        fail("store: sync failed");
    }
    return QFileInfo(path).size();
}

qsizetype writeMillionKeyFile(const Million &m, const QString &path)
{
    GKeyFile *file = g_key_file_new();
    for (int g = 0; g < MillionGroups; ++g) {
        g_key_file_set_string(
            file, m.groupsUtf8.at(g).constData(), "k", m.valuesUtf8.at(g).constData());
    }
    GError *error = nullptr;
    if (!g_key_file_save_to_file(file, QFile::encodeName(path).constData(), &error)) {
        fail("GKeyFile: save failed");
    }
    g_key_file_free(file);
    return QFileInfo(path).size();
}

// A child process of this program: does one operation with one side, and prints the time it
// took, the growth of its peak memory in KB, and a check figure (characters read, bytes
// written) that the sides must agree on.
int childMain(const QByteArray &op, const QByteArray &side, const QString &path)
{
    const bool store = side == "store";
    const bool peerNames = side == "gkeyfile";
    std::function<qsizetype()> work;
    Data data;
    Million million;
    if (op == "write-new" || op == "read-all") {
        data = makeData(op == "write-new");
        if (op == "write-new") {
            // The peer gets its strings in UTF-8, the store in QString, each built beforehand.
            if (store) {
                data.valuesUtf8.clear();
            } else {
                data.values.clear();
            }
            work = store ? std::function<qsizetype()>([&] {
                writeStore(data, path);
                return qsizetype(QFileInfo(path).size());
            })
                         : std::function<qsizetype()>([&] {
                               writeKeyFile(data, path);
                               return qsizetype(QFileInfo(path).size());
                           });
        } else if (store) {
            work = [&] { return readStore(data, path); };
        } else if (peerNames) {
            work = [&] { return readKeyFile(data, path); };
        } else {
            const bool decode = side == "decode";
            work = [&, decode] { return readFloor(path, decode); };
        }
    } else if (op == "read-million" || op == "write-million") {
        million = makeMillion(!store);
        if (op == "read-million") {
            work = store
                ? std::function<qsizetype()>([&] { return readMillionStore(million, path); })
                : std::function<qsizetype()>([&] { return readMillionKeyFile(million, path); });
        } else {
            work = store
                ? std::function<qsizetype()>([&] { return writeMillionStore(million, path); })
                : std::function<qsizetype()>([&] { return writeMillionKeyFile(million, path); });
        }
    } else {
        fail("unknown child operation");
    }
    const long before = peakKb();
    QElapsedTimer timer;
    timer.start();
    const qsizetype check = work();
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%.3f %ld %lld\n", ms, peakKb() - before, qlonglong(check));
    return 0;
}

struct ChildResult
{
    double ms = 0;
    long growthKb = 0;
    qsizetype check = 0;
};

ChildResult runChild(const char *op, const char *side, const QString &path)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--child"), QLatin1String(op), QLatin1String(side), path});
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0) {
        fail("benchmark child failed");
    }
    const QList<QByteArray> parts = child.readAll().trimmed().split(' ');
    return ChildResult {
        parts.value(0).toDouble(), parts.value(1).toLong(), parts.value(2).toLongLong()};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Medians of ChildRuns fresh processes per side, the sides taking turns to go first. A write
// gets a new file name each run (@p prepare makes the file a read needs).
struct Medians
{
    double ms = 0;
    double mb = 0;
    qsizetype check = 0;
};

QList<Medians> runSides(const char *op, const QList<const char *> &sides, const QString &input,
    const QTemporaryDir &dir, bool writes)
{
    QList<std::vector<double>> ms(sides.size()), mb(sides.size());
    QList<qsizetype> checks(sides.size(), -1);
    for (int r = 0; r < ChildRuns; ++r) {
        for (int i = 0; i < sides.size(); ++i) {
            const int s = (i + r) % sides.size();
            const QString path = writes
                ? dir.filePath(QStringLiteral("%1-%2-%3")
                                   .arg(QLatin1String(op), QLatin1String(sides[s]))
                                   .arg(r))
                : input;
            const ChildResult result = runChild(op, sides[s], path);
            ms[s].push_back(result.ms);
            mb[s].push_back(result.growthKb / 1024.0);
            checks[s] = result.check;
            if (writes) {
                QFile::remove(path);
            }
        }
    }
    QList<Medians> out;
    for (int s = 0; s < sides.size(); ++s) {
        out.append(Medians {median(ms[s]), median(mb[s]), checks[s]});
    }
    return out;
}

void freshRow(const char *what, const Medians &store, const char *peerName, const Medians &peer,
    const char *timeGoal, const char *memoryGoal)
{
    std::printf("| %s | %.1f ms, %.1f MB | %s %.1f ms, %.1f MB | %.2f | %s | %.2f | %s |\n", what,
        store.ms, store.mb, peerName, peer.ms, peer.mb, store.ms / peer.ms, timeGoal,
        store.mb / peer.mb, memoryGoal);
}

// Keeps the smallest time, since other activity on the machine can only lengthen a run. The huge
// start value is replaced by the first measurement.
struct Best
{
    double ms = 1e300;
    void add(double t) { ms = std::min(ms, t); }
};

// The ratio is store time over peer time: 30 ms against 60 ms prints 0.50, so below 1 the store is
// faster. The goal is only printed, not enforced.
void row(const char *what, double store, const char *peerName, double peer, const char *goal)
{
    std::printf("| %s | %.1f ms | %s %.1f ms | %.2f | %s |\n", what, store, peerName, peer,
        store / peer, goal);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--peak") == 0) {
        QCoreApplication app(argc, argv);
        return peakMain(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 5 && qstrcmp(argv[1], "--child") == 0) {
        QCoreApplication app(argc, argv);
        return childMain(argv[2], argv[3], QString::fromLocal8Bit(argv[4]));
    }
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrncmp(argv[1], "--profile-", 10) == 0) {
        // One side of one operation, ten times, for a profiler: --profile-read|write|delete FILE.
        const Data data = makeData();
        const QString path = QString::fromLocal8Bit(argv[2]);
        for (int i = 0; i < 10; ++i) {
            if (qstrcmp(argv[1], "--profile-write") == 0) {
                QFile::remove(path);
                writeStore(data, path);
            } else if (qstrcmp(argv[1], "--profile-delete") == 0) {
                QFile::remove(path);
                writeStore(data, path);
                deleteStore(data, path);
            } else {
                readStore(data, path);
            }
        }
        return 0;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        fail("no temporary folder");
    }
    // An optional first argument sets the number of repetitions (1 for profiling).
    const int repeats = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : DefaultRepeats;
    const Data data = makeData();
    const qsizetype total = expectedTotal(data);

    Best storeWrite, keyFileWrite, settingsWrite, storeRead, keyFileRead, settingsRead;
    Best storeOne, settingsOne, storeDelete, storeWriteForDelete;
    const QString smallStore = dir.filePath(QStringLiteral("small-store"));
    const QString smallSettings = dir.filePath(QStringLiteral("small-settings.ini"));
    writeStore(data, smallStore, SmallGroupCount);
    writeSettings(data, smallSettings, SmallGroupCount);
    const qint64 smallSize = QFileInfo(smallStore).size();

    for (int r = 0; r < repeats; ++r) {
        auto name = [&](const char *what) {
            return dir.filePath(QStringLiteral("%1-%2").arg(QLatin1String(what)).arg(r));
        };
        const QString storeFile = name("store");
        const QString keyFile = name("keyfile");
        const QString settingsFile = name("settings.ini");
        QList<std::function<void()>> writes {
            [&] { storeWrite.add(timeMs([&] { writeStore(data, storeFile); })); },
            [&] { keyFileWrite.add(timeMs([&] { writeKeyFile(data, keyFile); })); },
            [&] { settingsWrite.add(timeMs([&] { writeSettings(data, settingsFile); })); },
        };
        std::rotate(writes.begin(), writes.begin() + r % writes.size(), writes.end());
        for (const auto &w : writes) {
            w();
        }

        // Read from copies under new names.
        const QString storeCopy = name("read-store");
        const QString keyFileCopy = name("read-keyfile");
        const QString settingsCopy = name("read-settings.ini");
        QFile::copy(storeFile, storeCopy);
        QFile::copy(keyFile, keyFileCopy);
        QFile::copy(settingsFile, settingsCopy);
        qsizetype storeTotal = 0, keyFileTotal = 0, settingsTotal = 0;
        QList<std::function<void()>> reads {
            [&] { storeRead.add(timeMs([&] { storeTotal = readStore(data, storeCopy); })); },
            [&] {
                keyFileRead.add(timeMs([&] { keyFileTotal = readKeyFile(data, keyFileCopy); }));
            },
            [&] {
                settingsRead.add(timeMs([&] { settingsTotal = readSettings(data, settingsCopy); }));
            },
        };
        std::rotate(reads.begin(), reads.begin() + r % reads.size(), reads.end());
        for (const auto &rd : reads) {
            rd();
        }
        if (storeTotal != total || keyFileTotal != total || settingsTotal != total) {
            std::fprintf(stderr,
                "values read back differ: store %lld, GKeyFile %lld, "
                "QSettings %lld, expected %lld\n",
                qlonglong(storeTotal), qlonglong(keyFileTotal), qlonglong(settingsTotal),
                qlonglong(total));
            return 1;
        }

        // One key of the 1.7 MB file.
        const QString oneStore = name("one-store");
        const QString oneSettings = name("one-settings.ini");
        QFile::copy(smallStore, oneStore);
        QFile::copy(smallSettings, oneSettings);
        QString a, b;
        auto one1 = [&] { storeOne.add(timeMs([&] { a = readOneStore(data, oneStore); })); };
        auto one2
            = [&] { settingsOne.add(timeMs([&] { b = readOneSettings(data, oneSettings); })); };
        if (r % 2) {
            one1();
            one2();
        } else {
            one2();
            one1();
        }
        if (a != data.values.at(SmallGroupCount / 2).at(3) || a != b) {
            fail("one key read back differs");
        }

        // Writing 100,000 keys against deleting them, each with its sync.
        const QString deleteFile = name("delete");
        storeWriteForDelete.add(timeMs([&] { writeStore(data, deleteFile); }));
        storeDelete.add(timeMs([&] { deleteStore(data, deleteFile); }));
        if (!ZConfig(deleteFile, ZConfig::SimpleConfig).groupList().isEmpty()) {
            fail("store: keys left after deleting");
        }
    }

    // A watched file of many groups, one key of which another writer changes: finding what
    // changed, against opening the file and reading one key.
    Best storeFindChange, storeOpenMany, storeLoopPause;
    for (int r = 0; r < repeats; ++r) {
        const QString many = dir.filePath(QStringLiteral("many-%1").arg(r));
        writeManyGroups(many, 100000);
        storeOpenMany.add(timeMs([&] {
            ZConfig config(many, ZConfig::SimpleConfig);
            if (config.group(QStringLiteral("Group50000")).readEntry("key", QString()).isEmpty()) {
                fail("many groups: key not read");
            }
        }));
        ZSharedConfigPtr watched = ZSharedConfig::openConfig(many, ZConfig::SimpleConfig);
        const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(watched);
        int notified = 0;
        QObject::connect(watcher.data(), &ZConfigWatcher::configChanged, watcher.data(),
            [&notified](const ZConfigGroup &, const QByteArrayList &) { ++notified; });
        {
            ZConfig other(many, ZConfig::SimpleConfig);
            other.group(QStringLiteral("Group50000")).writeEntry("key", "changed");
            if (!other.sync()) {
                fail("many groups: could not write");
            }
        }
        storeFindChange.add(timeMs([&] { watched->reparseConfiguration(); }));
        if (notified != 1) {
            fail("many groups: the change was not reported once");
        }

        // The same found by the watch from the event loop: the longest the loop stops.
        {
            ZConfig other(many, ZConfig::SimpleConfig);
            other.group(QStringLiteral("Group60000")).writeEntry("key", "changed again");
            if (!other.sync()) {
                fail("many groups: could not write");
            }
        }
        QEventLoop loop;
        QElapsedTimer sinceTick;
        double longest = 0;
        QTimer ticks;
        ticks.setInterval(1);
        QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        const auto reported = QObject::connect(watcher.data(), &ZConfigWatcher::configChanged,
            &loop, [&loop](const ZConfigGroup &, const QByteArrayList &) { loop.quit(); });
        QTimer::singleShot(30000, &loop, [] { fail("many groups: the watch saw no change"); });
        sinceTick.start();
        ticks.start();
        loop.exec();
        // The tick that follows the notification ends the pause it belongs to.
        sinceTick.restart();
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(reported);
        storeLoopPause.add(longest);
    }

    const QString bigFile = dir.filePath(QStringLiteral("store-0"));
    const QString bigKeyFile = dir.filePath(QStringLiteral("keyfile-0"));
    const Peak storePeak = measurePeak(QStringLiteral("store"), bigFile);
    const Peak keyFilePeak = measurePeak(QStringLiteral("gkeyfile"), bigKeyFile);
    if (storePeak.total != total || keyFilePeak.total != total) {
        fail("memory children read other values");
    }

    std::printf("Configuration store against GKeyFile (GLib %d.%d) and QSettings (IniFormat), "
                "%d groups x %d keys (%.1f MB), best of %d:\n\n",
        GLIB_MAJOR_VERSION, GLIB_MINOR_VERSION, GroupCount, KeyCount,
        QFileInfo(bigFile).size() / 1e6, repeats);
    std::printf("| Operation | Store | Peer | Ratio | Goal |\n");
    std::printf("|---|---|---|---|---|\n");
    row("Read every value", storeRead.ms, "GKeyFile", keyFileRead.ms, "<= 0.7");
    row("Read every value", storeRead.ms, "QSettings", settingsRead.ms, "-");
    row("Write every value and save", storeWrite.ms, "GKeyFile", keyFileWrite.ms, "<= 1.0");
    row("Write every value and save", storeWrite.ms, "QSettings", settingsWrite.ms, "-");
    const QByteArray oneWhat = QStringLiteral("Open a %1 MB file, read one key")
                                   .arg(smallSize / 1e6, 0, 'f', 1)
                                   .toUtf8();
    row(oneWhat.constData(), storeOne.ms, "QSettings", settingsOne.ms, "<= 1.0");
    row("Delete 100,000 keys and sync", storeDelete.ms, "writing them and syncing",
        storeWriteForDelete.ms, "<= 2.0");
    row("Find one change in a watched file of 100,000 groups", storeFindChange.ms,
        "opening it, reading one key", storeOpenMany.ms, "<= 2.0");
    row("Longest stop of the event loop while the watch finds it", storeLoopPause.ms,
        "opening the file, reading one key", storeOpenMany.ms, "<= 0.3");
    std::printf(
        "| Peak memory, reading every value | %.1f MB | GKeyFile %.1f MB | %.2f | <= 1.5 |\n",
        storePeak.after / 1024.0, keyFilePeak.after / 1024.0,
        double(storePeak.after) / double(keyFilePeak.after));
    std::printf("| Memory growth, reading every value | %.1f MB | GKeyFile %.1f MB | %.2f | - |\n",
        (storePeak.after - storePeak.before) / 1024.0,
        (keyFilePeak.after - keyFilePeak.before) / 1024.0,
        double(storePeak.after - storePeak.before)
            / double(keyFilePeak.after - keyFilePeak.before));

    // Fresh processes: time and heap growth per operation.
    const QList<Medians> newFile
        = runSides("write-new", {"store", "gkeyfile"}, QString(), dir, true);
    const QList<Medians> readAll
        = runSides("read-all", {"store", "gkeyfile", "decode", "split"}, bigFile, dir, false);
    const QString millionFile = dir.filePath(QStringLiteral("million"));
    {
        QByteArray text;
        text.reserve(20 * MillionGroups);
        for (int g = 0; g < MillionGroups; ++g) {
            const QByteArray number = QByteArray::number(g);
            text += "[G" + number + "]\nk=" + number + '\n';
        }
        QFile file(millionFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            fail("could not write the file of a million groups");
        }
    }
    const QList<Medians> readMillion
        = runSides("read-million", {"store", "gkeyfile"}, millionFile, dir, false);
    const QList<Medians> writeMillion
        = runSides("write-million", {"store", "gkeyfile"}, QString(), dir, true);
    if (newFile[0].check != newFile[1].check || readAll[0].check != total
        || readAll[1].check != total || readAll[2].check != total || readAll[3].check != total
        || readMillion[0].check != readMillion[1].check
        || writeMillion[0].check != writeMillion[1].check) {
        fail("fresh processes: the sides read or wrote different amounts");
    }
    std::printf("\nEach in a fresh process, median of %d; memory is the growth of the peak "
                "resident size during the work:\n\n",
        ChildRuns);
    std::printf("| Operation | Store | Peer | Time ratio | Goal | Memory ratio | Goal |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    freshRow("Write 1,000 x 100 values into a new file and sync", newFile[0], "GKeyFile",
        newFile[1], "<= 0.8", "<= 1.2");
    freshRow("Read every value, 1,000 x 100", readAll[0], "GKeyFile", readAll[1], "<= 0.5", "-");
    freshRow(
        "Read every value, 1,000 x 100", readAll[0], "decoding floor", readAll[2], "<= 3.0", "-");
    freshRow(
        "Read every value, 1,000 x 100", readAll[0], "finding the lines", readAll[3], "-", "-");
    freshRow("Read every value, 1,000,000 groups (19 MB)", readMillion[0], "GKeyFile",
        readMillion[1], "<= 1.0", "<= 1.5");
    freshRow("Write 1,000,000 groups and sync", writeMillion[0], "GKeyFile", writeMillion[1],
        "<= 1.0", "<= 1.5");
    return 0;
}

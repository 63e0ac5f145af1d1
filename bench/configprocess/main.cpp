// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// A command-line tool that opens a configuration and prints one key, timed as a whole process
// (start, library loading, opening, reading, exit): the store against QSettings (IniFormat) in the
// same tool. Each side runs as a fresh process many times, the sides taking turns; the medians are
// compared. Two files of bench/config: 100,000 groups of one key, and 600 groups of 100 keys (1.7
// MB).
//
//   zpk-bench-configprocess [RUNS]     (default 30 per side)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "zpk-bench-configprocess: %s\n", what);
    std::exit(1);
}

// The file of bench/config's "many groups" case: [GroupN] with key=value N, 100,000 times.
QByteArray manyGroups()
{
    QByteArray text;
    for (int g = 0; g < 100000; ++g) {
        text += "[Group" + QByteArray::number(g) + "]\nkey=value " + QByteArray::number(g) + "\n";
    }
    return text;
}

// The file of bench/config's "open, read one key" case: 600 groups of 100 keys, the values
// numbers, paths, booleans and sentences in turn.
QByteArray manyKeys()
{
    QByteArray text;
    for (int g = 0; g < 600; ++g) {
        text += "[Group " + QByteArray::number(g) + "]\n";
        for (int k = 0; k < 100; ++k) {
            text += "key" + QByteArray::number(k) + '=';
            switch (k % 4) {
            case 0:
                text += QByteArray::number(g * 100 + k);
                break;
            case 1:
                text += "/home/user/Documents/project " + QByteArray::number(g) + "/file"
                    + QByteArray::number(k) + ".txt";
                break;
            case 2:
                text += k % 8 == 2 ? "true" : "false";
                break;
            default:
                text += "Some text of the setting number " + QByteArray::number(k);
                break;
            }
            text += '\n';
        }
    }
    return text;
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        fail("could not write the file");
    }
}

struct Case
{
    QString file;
    QString group;
    QString key;
    QByteArray expected;
};

// Milliseconds from starting the tool to its exit; fails unless it printed the expected value.
double runTool(const QString &mode, const Case &c, const QString &preload = QString())
{
    QProcess tool;
    if (!preload.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LD_PRELOAD"), preload);
        tool.setProcessEnvironment(env);
    }
    QElapsedTimer timer;
    timer.start();
    tool.start(QStringLiteral(ZPK_CONFIGPROCESS_TOOL), {mode, c.file, c.group, c.key});
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit
        || tool.exitCode() != 0) {
        fail("the tool failed");
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    if (tool.readAllStandardOutput().trimmed() != c.expected) {
        fail("the tool printed another value");
    }
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    QTemporaryDir dir;
    if (!dir.isValid()) {
        fail("no temporary folder");
    }
    const QByteArray groupsText = manyGroups();
    const QByteArray keysText = manyKeys();
    const Case cases[] = {
        {dir.filePath(QStringLiteral("manygroupsrc")), QStringLiteral("Group50000"),
            QStringLiteral("key"), "value 50000"},
        {dir.filePath(QStringLiteral("manykeysrc")), QStringLiteral("Group 300"),
            QStringLiteral("key3"), "Some text of the setting number 3"},
    };
    writeFile(cases[0].file, groupsText);
    writeFile(cases[1].file, keysText);
    const char *shapes[] = {"100,000 groups of one key", "600 groups of 100 keys"};
    const qint64 sizes[] = {groupsText.size(), keysText.size()};

    std::printf("A command-line tool (QtCore and the store only) as a fresh process, %d runs per "
                "side, alternating; medians.\n\n",
        runs);
    std::printf("| Operation | Store | Peer | Ratio | Goal |\n");
    std::printf("|---|---|---|---|---|\n");
    for (int i = 0; i < 2; ++i) {
        const Case &c = cases[i];
        // One warm-up run each: the tool, the libraries and the file in the page cache.
        runTool(QStringLiteral("store"), c);
        runTool(QStringLiteral("qsettings"), c);
        std::vector<double> store, settings;
        for (int r = 0; r < runs; ++r) {
            if (r % 2) {
                store.push_back(runTool(QStringLiteral("store"), c));
                settings.push_back(runTool(QStringLiteral("qsettings"), c));
            } else {
                settings.push_back(runTool(QStringLiteral("qsettings"), c));
                store.push_back(runTool(QStringLiteral("store"), c));
            }
        }
        const double s = median(store);
        const double q = median(settings);
        std::printf("| whole process, open %.1f MB (%s) and read one key | store %.1f ms | "
                    "QSettings %.1f ms | %.2f | <= 0.80 |\n",
            sizes[i] / 1e6, shapes[i], s, q, s / q);
    }

    // What the tool pays for QtGui: a two-line file, the tool as it is against the same tool
    // with QtGui loaded as well (as it was while the store linked QtGui).
    const Case tiny {dir.filePath(QStringLiteral("tinyrc")), QStringLiteral("General"),
        QStringLiteral("key"), "value"};
    writeFile(tiny.file, "[General]\nkey=value\n");
    const QString gui
        = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Gui.so.6");
    if (QFile::exists(gui)) {
        runTool(QStringLiteral("store"), tiny);
        runTool(QStringLiteral("store"), tiny, gui);
        std::vector<double> core, withGui;
        for (int r = 0; r < runs; ++r) {
            core.push_back(runTool(QStringLiteral("store"), tiny));
            withGui.push_back(runTool(QStringLiteral("store"), tiny, gui));
        }
        const double c = median(core);
        const double g = median(withGui);
        std::printf("| whole process, a two-line file, read one key | QtCore only %.1f ms | "
                    "with QtGui loaded %.1f ms | %.2f | - |\n",
            c, g, c / g);
    }
    return 0;
}

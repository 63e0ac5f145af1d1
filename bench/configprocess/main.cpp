// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// A command-line tool that opens a configuration of 100,000 groups and prints one key, timed
// as a whole process (start, library loading, opening, reading, exit): the store against
// QSettings (IniFormat) in the same tool. Each side runs as a fresh process many times, the
// sides taking turns; the medians are compared.
//
//   zpk-bench-configprocess [RUNS]     (default 30 per side)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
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
qint64 writeManyGroups(const QString &path, int groups)
{
    QByteArray text;
    for (int g = 0; g < groups; ++g) {
        text += "[Group" + QByteArray::number(g) + "]\nkey=value " + QByteArray::number(g) + "\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        fail("could not write the file");
    }
    return text.size();
}

// Milliseconds from starting the tool to its exit; fails unless it printed @p expected.
double runTool(const QString &mode, const QString &file, const QByteArray &expected)
{
    QProcess tool;
    QElapsedTimer timer;
    timer.start();
    tool.start(QStringLiteral(ZPK_CONFIGPROCESS_TOOL),
        {mode, file, QStringLiteral("Group50000"), QStringLiteral("key")});
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit
        || tool.exitCode() != 0) {
        fail("the tool failed");
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    if (tool.readAllStandardOutput().trimmed() != expected) {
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
    const QString file = dir.filePath(QStringLiteral("manygroupsrc"));
    const qint64 size = writeManyGroups(file, 100000);
    const QByteArray expected("value 50000");

    // One warm-up run each: the tool, the libraries and the file in the page cache.
    runTool(QStringLiteral("store"), file, expected);
    runTool(QStringLiteral("qsettings"), file, expected);
    std::vector<double> store, settings;
    for (int r = 0; r < runs; ++r) {
        if (r % 2) {
            store.push_back(runTool(QStringLiteral("store"), file, expected));
            settings.push_back(runTool(QStringLiteral("qsettings"), file, expected));
        } else {
            settings.push_back(runTool(QStringLiteral("qsettings"), file, expected));
            store.push_back(runTool(QStringLiteral("store"), file, expected));
        }
    }
    const double s = median(store);
    const double q = median(settings);
    std::printf("A command-line tool (QtCore and the store only) as a fresh process, %d runs per "
                "side, alternating; medians.\n\n",
        runs);
    std::printf("| Operation | Store | Peer | Ratio | Goal |\n");
    std::printf("|---|---|---|---|---|\n");
    std::printf(
        "| whole process, open %.1f MB and read one key | store %.1f ms | QSettings %.1f ms "
        "| %.2f | <= 0.80 |\n",
        size / 1e6, s, q, s / q);
    return 0;
}

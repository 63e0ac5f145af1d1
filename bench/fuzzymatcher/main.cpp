// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The matcher over 1,000,000 "Group: Action text" lines against fzf --filter on the same file
// and patterns, both on one core, in the same run. Prints ours / fzf per pattern and overall.
//
// Both sides do the same work: read the file, match every line, order the matches by score.

#include <zfuzzymatcher.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <sched.h>
#include <vector>

namespace {

// Also sizes the buffers reserved in makeLines and runOurs, so the file and the vector of lines
// scale with it.
constexpr int LineCount = 1000000;
constexpr int Repeats = 3;

// A small deterministic generator, so every run sees the same file.
struct Lcg
{
    quint64 state = 0x2545F4914F6CDD1DULL;
    quint32 next()
    {
        // The unsigned arithmetic wraps modulo 2^64, which is part of the generator. The low bits
        // of such a generator repeat with short periods, so the shift by 33 drops them and leaves
        // a value of 31 bits.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(state >> 33);
    }
    // N is deduced from the array, so a list can grow or shrink without a count to update; doing
    // so changes the generated file.
    template<typename T, size_t N>
    const T &pick(const T (&list)[N])
    {
        return list[next() % N];
    }
};

// The sequence of draws fixes the content: adding, removing or reordering one changes every line
// after it. A line looks like "Edit: Copy Tab Window 417". The two objects are drawn independently
// and may be equal.
QByteArray makeLines()
{
    static const char *const groups[] = {"File", "Edit", "View", "Go", "Bookmarks", "Tools",
        "Settings", "Help", "Window", "Document", "Selection", "Navigation", "Übersicht"};
    static const char *const verbs[] = {"Open", "Save", "Close", "Print", "Export", "Import",
        "Copy", "Paste", "Cut", "Find", "Replace", "Zoom", "Show", "Hide", "Toggle", "Configure",
        "Select", "Move", "Rename", "Delete", "Insert", "Format", "Résumé"};
    static const char *const objects[] = {"File", "As", "All", "Recent", "Document", "Selection",
        "Toolbar", "Menubar", "Statusbar", "Sidebar", "Tab", "Window", "Line", "Word", "Bookmark",
        "Shortcuts", "Notifications", "Page", "Panel", "Terminal", "Split View", "Session", "In",
        "Out", "Left", "Right", "Café"};
    Lcg rng;
    QByteArray out;
    out.reserve(LineCount * 40);
    for (int i = 0; i < LineCount; ++i) {
        out += rng.pick(groups);
        out += ": ";
        out += rng.pick(verbs);
        out += ' ';
        out += rng.pick(objects);
        out += ' ';
        out += rng.pick(objects);
        out += ' ';
        out += QByteArray::number(rng.next() % 1000);
        // Every line needs its newline, the last one too, because runOurs takes a line only when
        // it meets one.
        out += '\n';
    }
    return out;
}

struct OurRun
{
    // Covers reading, decoding, splitting, matching and sorting, while matchMs covers the matching
    // loop alone.
    double totalMs = 0;
    double matchMs = 0;
    qsizetype matches = 0;
};

OurRun runOurs(const QString &path, const QString &pattern)
{
    OurRun run;
    QElapsedTimer total;
    total.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return run;
    }
    // The views in lines point into this string, so it has to outlive them and stay unmodified.
    const QString content = QString::fromUtf8(file.readAll());
    std::vector<QStringView> lines;
    lines.reserve(LineCount);
    qsizetype start = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        // With "ab\ncd\n", the newline at 2 yields mid(0, 2) and sets start to 3, then the one at
        // 5 yields mid(3, 2).
        if (content.at(i) == QLatin1Char('\n')) {
            lines.push_back(QStringView(content).mid(start, i - start));
            start = i + 1;
        }
    }
    QElapsedTimer matching;
    matching.start();
    std::vector<std::pair<int, int>> found; // score, line
    for (size_t i = 0; i < lines.size(); ++i) {
        const ZFuzzyMatcher::Result r = ZFuzzyMatcher::match(pattern, lines[i]);
        if (r.matched) {
            found.emplace_back(r.score, int(i));
        }
    }
    run.matchMs = matching.nsecsElapsed() / 1e6;
    // Highest score first; being stable, the sort leaves lines of equal score in file order.
    std::stable_sort(
        found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    run.totalMs = total.nsecsElapsed() / 1e6;
    run.matches = qsizetype(found.size());
    return run;
}

// Returns the milliseconds from launching the process to its end, so start-up counts too, or -1 if
// it did not start, in which case count is left untouched.
double runFzf(const QString &fzf, const QString &path, const QString &pattern, qsizetype *count)
{
    QProcess p;
    p.setStandardInputFile(path);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("taskset"),
        {QStringLiteral("-c"), QStringLiteral("0"), fzf, QStringLiteral("--filter"), pattern});
    if (!p.waitForStarted(10000)) {
        return -1;
    }
    QByteArray out;
    // Reads while the process runs, so its output is collected as it comes; the wait of at most
    // 100 ms keeps the loop from spinning.
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(100);
        out += p.readAllStandardOutput();
    }
    // Picks up whatever arrived between the last read in the loop and the exit.
    out += p.readAllStandardOutput();
    const double ms = t.nsecsElapsed() / 1e6;
    *count = out.count('\n');
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    // One core for us as for fzf.
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(0, &set);
    // Pid 0 means the calling thread. This comes before any measured work, and runFzf pins its
    // process to the same core 0 through taskset.
    sched_setaffinity(0, sizeof(set), &set);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("candidates.txt"));
    {
        // The inner scope closes the file, which flushes it, before anything reads it by path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(makeLines()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    const QStringList patterns = {QStringLiteral("sfa"), QStringLiteral("save"),
        QStringLiteral("tgl sb"), QStringLiteral("zoom in"), QStringLiteral("cfg notif"),
        QStringLiteral("resume"), QStringLiteral("xyzq")};

    const QString fzf = QStandardPaths::findExecutable(QStringLiteral("fzf"));
    const bool haveTaskset = !QStandardPaths::findExecutable(QStringLiteral("taskset")).isEmpty();
    if (fzf.isEmpty() || !haveTaskset) {
        std::printf("note: %s not found; measuring ZFuzzyMatcher alone, no ratio\n",
            fzf.isEmpty() ? "fzf" : "taskset");
    }

    std::printf("fuzzymatcher: %d lines, best of %d runs, one core\n", LineCount, Repeats);
    std::printf("%-12s %10s %10s %10s %9s %9s %8s\n", "pattern", "ours ms", "match ms", "fzf ms",
        "ours #", "fzf #", "ratio");
    double oursSum = 0;
    double fzfSum = 0;
    for (const QString &pattern : patterns) {
        OurRun best;
        // Larger than any real time, so the first run replaces it.
        best.totalMs = 1e300;
        for (int r = 0; r < Repeats; ++r) {
            const OurRun run = runOurs(path, pattern);
            if (run.totalMs < best.totalMs) {
                // Copies the whole run, so the match time and count printed belong to the run with
                // the best total.
                best = run;
            }
        }
        oursSum += best.totalMs;
        if (fzf.isEmpty() || !haveTaskset) {
            std::printf("%-12s %10.1f %10.1f %10s %9lld %9s %8s\n", qPrintable(pattern),
                best.totalMs, best.matchMs, "-", qlonglong(best.matches), "-", "-");
            continue;
        }
        double fzfBest = 1e300;
        qsizetype fzfCount = 0;
        for (int r = 0; r < Repeats; ++r) {
            const double ms = runFzf(fzf, path, pattern, &fzfCount);
            // A negative time means the process did not start, and would otherwise win as the
            // minimum.
            if (ms >= 0) {
                fzfBest = std::min(fzfBest, ms);
            }
        }
        fzfSum += fzfBest;
        std::printf("%-12s %10.1f %10.1f %10.1f %9lld %9lld %8.2f\n", qPrintable(pattern),
            best.totalMs, best.matchMs, fzfBest, qlonglong(best.matches), qlonglong(fzfCount),
            best.totalMs / fzfBest);
    }
    // The sum stays 0 when fzf or taskset was not found, and then no ratio is printed. Dividing
    // the sums gives slow patterns more weight: 100 and 300 ms against 200 and 400 ms is 400 / 600
    // = 0.67, not the 0.63 of averaging 0.50 and 0.75.
    if (fzfSum > 0) {
        std::printf("ratio ours/fzf (all patterns): %.2f (goal <= 1.00)\n", oursSum / fzfSum);
    }
    return 0;
}

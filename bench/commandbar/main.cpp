// The command bar's filter pass over 10,000 actions (a new pattern through setPattern until
// the filter model is filtered and sorted) against a plain loop of ZFuzzyMatcher::match over
// the same display texts, in the same run. Prints bar / loop per pattern and overall.

#include "commandbarfiltermodel_p.h"
#include "zcommandbarmodel_p.h"

#include <zfuzzymatcher.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int ActionCount = 10000;
constexpr int Repeats = 15;

struct Lcg
{
    quint64 state = 0x9E3779B97F4A7C15ULL;
    quint32 next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(state >> 33);
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    static const char *const verbs[] = {"Open", "Save", "Close", "Print", "Export", "Import",
        "Copy", "Paste", "Cut", "Find", "Replace", "Zoom", "Show", "Hide", "Toggle", "Configure",
        "Select", "Move", "Rename", "Delete", "Insert", "Format"};
    static const char *const objects[] = {"File", "As", "All", "Recent", "Document", "Selection",
        "Toolbar", "Menubar", "Statusbar", "Sidebar", "Tab", "Window", "Line", "Word", "Bookmark",
        "Shortcuts", "Notifications", "Page", "Panel", "Terminal", "Split View", "Session"};
    Lcg rng;
    QObject owner;
    QList<ZCommandBar::ActionGroup> groups;
    for (int g = 0; g < 100; ++g) {
        ZCommandBar::ActionGroup group {QStringLiteral("&Group %1").arg(g), {}};
        for (int i = 0; i < ActionCount / 100; ++i) {
            const QString text = QStringLiteral("%1 &%2 %3")
                                     .arg(QLatin1String(verbs[rng.next() % std::size(verbs)]),
                                         QLatin1String(objects[rng.next() % std::size(objects)]))
                                     .arg(g * 100 + i);
            group.actions.append(new QAction(text, &owner));
        }
        groups.append(group);
    }

    ZCommandBarModel model;
    CommandBarFilterModel proxy;
    proxy.setSourceModel(&model);
    QElapsedTimer opening;
    opening.start();
    model.rebuildRows(groups);
    proxy.sort(0, Qt::DescendingOrder); // as the command bar's list view does
    proxy.rowCount();
    const double openingMs = opening.nsecsElapsed() / 1e6;
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        texts.append(model.index(row, 0).data().toString());
    }

    const QStringList patterns = {QStringLiteral("s"), QStringLiteral("sa"), QStringLiteral("save"),
        QStringLiteral("tgl sb"), QStringLiteral("zoom in"), QStringLiteral("group 4"),
        QStringLiteral("xyzq")};

    std::printf("commandbar: %lld rows, best of %d runs; listing and first sort took %.1f ms\n",
        qlonglong(model.rowCount()), Repeats, openingMs);
    std::printf("%-10s %10s %10s %8s %8s\n", "pattern", "bar ms", "loop ms", "shown", "ratio");
    double barSum = 0;
    double loopSum = 0;
    for (const QString &pattern : patterns) {
        double barBest = 1e300;
        double loopBest = 1e300;
        int shown = 0;
        for (int r = 0; r < Repeats; ++r) {
            proxy.setPattern(QString()); // from the unfiltered list, as after a rebuild
            proxy.rowCount();
            QElapsedTimer t;
            t.start();
            proxy.setPattern(pattern);
            shown = proxy.rowCount();
            barBest = std::min(barBest, t.nsecsElapsed() / 1e6);

            t.start();
            int matched = 0;
            for (const QString &text : std::as_const(texts)) {
                matched += ZFuzzyMatcher::match(pattern, text).matched ? 1 : 0;
            }
            loopBest = std::min(loopBest, t.nsecsElapsed() / 1e6);
            if (matched != shown) {
                std::fprintf(stderr, "mismatch for %s: %d shown, %d matched\n", qPrintable(pattern),
                    shown, matched);
                return 1;
            }
        }
        barSum += barBest;
        loopSum += loopBest;
        std::printf("%-10s %10.2f %10.2f %8d %8.2f\n", qPrintable(pattern), barBest, loopBest,
            shown, barBest / loopBest);
    }
    std::printf("ratio bar/loop (all patterns): %.2f (goal <= 1.50)\n", barSum / loopSum);
    return 0;
}

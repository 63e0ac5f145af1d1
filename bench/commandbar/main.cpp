// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Two measurements of the command bar, each against a peer in the same run:
//
// 1. The filter pass over 10,000 actions (a new pattern through setPattern until the filter
//    model is filtered and sorted) against a plain loop of ZFuzzyMatcher::match over the same
//    display texts. Prints bar / loop per pattern and overall.
// 2. The time per keystroke for 10,000 and 100,000 actions, against what a Qt developer would
//    write instead: a QSortFilterProxyModel with a case-insensitive substring filter
//    (setFilterFixedString) over a QListView, on the same texts and keystrokes. Timed two ways,
//    each the same for both sides: from the key event sent to the search line until the list
//    is painted again (the view's pending layout run, then a synchronous repaint of its
//    viewport: painted before its layout, a list draws none of the new rows), and from the key
//    event until the event loop has nothing left to do, the window painted included. Prints
//    p50 and p95 of both sides and the ratios bar / peer.
// 3. Each opt-in stage of the command bar (keywords and untranslated texts, approximate
//    matches, menu order when empty, toggles and disabled rows, a provider's rows) against the
//    plain filter in the same run: two lists over the same 10,000 actions, one with the stage,
//    typed into alternately (the pattern set, the list painted). Prints p50 and p95 per stage
//    and their ratios.
//
// Arguments: "keystroke" skips the filter pass; a number times the keystrokes at that many
// actions only (for profiling one case).

#include "commandbarfiltermodel_p.h"
#include "commandbarstyledelegate_p.h"
#include "shortcutstyledelegate_p.h"
#include "zcommandbar.h"
#include "zcommandbarmodel_p.h"

#include <zfuzzymatcher.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int FilterActionCount = 10000;
constexpr int Repeats = 15;
// Rounds of the patterns per stage of the opt-in stages' comparison.
constexpr int KeystrokeRounds = 5;
// Rounds of keystrokes, half of them timed to the list painted, half to idle.
int roundsFor(int actionCount)
{
    return actionCount >= 100000 ? 4 : 6;
}

struct Lcg
{
    quint64 state = 0x9E3779B97F4A7C15ULL;
    quint32 next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(state >> 33);
    }
};

// @p count actions in groups of 100, "Verb &Object N" under "&Group G".
QList<ZCommandBar::ActionGroup> makeGroups(int count, QObject *owner)
{
    static const char *const verbs[] = {"Open", "Save", "Close", "Print", "Export", "Import",
        "Copy", "Paste", "Cut", "Find", "Replace", "Zoom", "Show", "Hide", "Toggle", "Configure",
        "Select", "Move", "Rename", "Delete", "Insert", "Format"};
    static const char *const objects[] = {"File", "As", "All", "Recent", "Document", "Selection",
        "Toolbar", "Menubar", "Statusbar", "Sidebar", "Tab", "Window", "Line", "Word", "Bookmark",
        "Shortcuts", "Notifications", "Page", "Panel", "Terminal", "Split View", "Session"};
    Lcg rng;
    QList<ZCommandBar::ActionGroup> groups;
    for (int g = 0; g < count / 100; ++g) {
        ZCommandBar::ActionGroup group {QStringLiteral("&Group %1").arg(g), {}};
        for (int i = 0; i < 100; ++i) {
            const QString text = QStringLiteral("%1 &%2 %3")
                                     .arg(QLatin1String(verbs[rng.next() % std::size(verbs)]),
                                         QLatin1String(objects[rng.next() % std::size(objects)]))
                                     .arg(g * 100 + i);
            group.actions.append(new QAction(text, owner));
        }
        groups.append(group);
    }
    return groups;
}

int filterPass()
{
    QObject owner;
    const QList<ZCommandBar::ActionGroup> groups = makeGroups(FilterActionCount, &owner);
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

    std::printf("commandbar filter pass: %lld rows, best of %d runs; listing and first sort took "
                "%.1f ms\n",
        qlonglong(model.rowCount()), Repeats, openingMs);
    std::printf("%-10s %10s %10s %8s %8s\n", "pattern", "bar ms", "loop ms", "shown", "ratio");
    double barSum = 0;
    double loopSum = 0;
    for (const QString &pattern : patterns) {
        double barBest = 1e300;
        double loopBest = 1e300;
        int shown = 0;
        for (int r = 0; r < Repeats; ++r) {
            // From the unfiltered list right after a rebuild, so that nothing is known from
            // the pattern before.
            proxy.setPattern(QString());
            model.rebuildRows(groups);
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
    std::printf("ratio bar/loop (all patterns): %.2f (goal <= 1.50)\n\n", barSum / loopSum);
    return 0;
}

// What one keystroke is: a printable character or Backspace.
struct Keystroke
{
    int key;
    QString text;
};

// Words typed letter by letter, each taken back with Backspace to the empty line.
std::vector<Keystroke> keystrokes()
{
    std::vector<Keystroke> keys;
    for (const char *word : {"save", "zoom in", "tgl sb", "cfg notif", "group 4"}) {
        const QString w = QString::fromLatin1(word);
        for (const QChar c : w) {
            const int key = c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode());
            keys.push_back({key, QString(c)});
        }
        for (qsizetype i = 0; i < w.size(); ++i) {
            keys.push_back({Qt::Key_Backspace, QString()});
        }
    }
    return keys;
}

// Runs the layout @p view has pending (after a filter change an item view lays its rows out on a
// zero timer; painting before that draws the old rows, or none).
void settleLayout(QAbstractItemView *view)
{
    struct Settle : QAbstractItemView
    {
        using QAbstractItemView::executeDelayedItemsLayout;
    };
    (view->*&Settle::executeDelayedItemsLayout)();
}

void sendKeystroke(QLineEdit *edit, const Keystroke &k)
{
    QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text);
    QCoreApplication::sendEvent(edit, &release);
}

// Lets the event loop do everything that is pending: posted events, zero timers (delayed
// layouts), the window's update request and what that posts in turn. A zero timer started now
// fires after those started before it, so the loop runs at least until then, and on until a
// pass finds nothing to do.
void runToIdle()
{
    bool reached = false;
    QTimer sentinel; // a timer of its own, not a queued call
    sentinel.setSingleShot(true);
    sentinel.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sentinel, &QTimer::timeout, [&reached]() { reached = true; });
    sentinel.start(0);
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    for (int pass = 0; pass < 1000; ++pass) {
        QCoreApplication::sendPostedEvents();
        if (!dispatcher->processEvents(QEventLoop::AllEvents) && reached) {
            break;
        }
    }
}

// How a keystroke is timed: up to the list painted (its pending layout run, then a synchronous
// repaint of its viewport), or until the event loop has nothing left to do (the window painted).
enum class Until { Painted, Idle };

// Types @p k into @p edit, starting idle; returns the milliseconds until @p until.
double typeAndTime(QLineEdit *edit, QAbstractItemView *view, const Keystroke &k, Until until)
{
    runToIdle(); // nothing left over from the last keystroke
    QElapsedTimer t;
    t.start();
    sendKeystroke(edit, k);
    if (until == Until::Painted) {
        settleLayout(view);
        view->viewport()->repaint();
    } else {
        runToIdle();
    }
    return t.nsecsElapsed() / 1e6;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

int keystrokeCost(int actionCount)
{
    QObject owner;
    const QList<ZCommandBar::ActionGroup> groups = makeGroups(actionCount, &owner);

    // One window: the bar's parent on the left, the peer on the right, both lists as large.
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *barParent = new QWidget;
    barParent->setFixedSize(1200, 800);
    layout->addWidget(barParent);
    auto *peerSide = new QWidget;
    auto *peerLayout = new QVBoxLayout(peerSide);
    peerLayout->setContentsMargins(0, 0, 0, 0);
    peerLayout->setSpacing(0);
    auto *peerEdit = new QLineEdit;
    auto *peerView = new QListView;
    peerView->setUniformItemSizes(true); // as one would for that many rows
    peerLayout->addWidget(peerEdit);
    peerLayout->addWidget(peerView);
    layout->addWidget(peerSide);

    QStringList texts;
    texts.reserve(actionCount);
    for (const ZCommandBar::ActionGroup &group : groups) {
        for (const QAction *action : group.actions) {
            texts.append(QString(group.name).remove(QLatin1Char('&')) + QLatin1String(": ")
                + QString(action->text()).remove(QLatin1Char('&')));
        }
    }
    QStringListModel peerModel(texts);
    QSortFilterProxyModel peerProxy;
    peerProxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    peerProxy.setSourceModel(&peerModel);
    peerView->setModel(&peerProxy);
    QObject::connect(peerEdit, &QLineEdit::textChanged, &peerProxy,
        &QSortFilterProxyModel::setFilterFixedString);

    window.show();
    auto *bar = new ZCommandBar(barParent);
    QElapsedTimer opening;
    opening.start();
    bar->setActions(groups);
    auto *barEdit = bar->findChild<QLineEdit *>();
    auto *barView = bar->findChild<QTreeView *>();
    barView->viewport()->repaint();
    const double openingMs = opening.nsecsElapsed() / 1e6;
    peerSide->setFixedSize(barView->width(), bar->height());
    QCoreApplication::processEvents();
    peerView->viewport()->repaint();

    const std::vector<Keystroke> keys = keystrokes();
    std::vector<double> ours[2];
    std::vector<double> peer[2];
    const int rounds = roundsFor(actionCount);
    for (int round = 0; round < rounds; ++round) {
        // Alternating, so that both ways of timing see the same keystrokes as often.
        const Until until = round % 2 == 0 ? Until::Painted : Until::Idle;
        for (const Keystroke &k : keys) {
            ours[int(until)].push_back(typeAndTime(barEdit, barView, k, until));
            peer[int(until)].push_back(typeAndTime(peerEdit, peerView, k, until));
            if (round < 2) {
                // The list shows exactly what the matcher finds, whatever was typed before,
                // and the peer has its rows laid out where they are painted.
                const QString pattern = barEdit->text();
                int matched = 0;
                int contained = 0;
                for (const QString &text : std::as_const(texts)) {
                    matched += ZFuzzyMatcher::match(pattern, text).matched ? 1 : 0;
                    contained += text.contains(pattern, Qt::CaseInsensitive) ? 1 : 0;
                }
                matched += ZFuzzyMatcher::match(pattern, u"Command Bar: Clear History").matched;
                const bool peerLaidOut = contained == 0
                    || peerView->indexAt(peerView->visualRect(peerProxy.index(0, 0)).center())
                        == peerProxy.index(0, 0);
                if (!bar->isVisible() || barView->model()->rowCount() != matched
                    || peerEdit->text() != pattern || peerProxy.rowCount() != contained
                    || !peerLaidOut) {
                    std::fprintf(stderr,
                        "keystroke mismatch for \"%s\": %d shown, %d matched; peer %d of %d%s\n",
                        qPrintable(pattern), barView->model()->rowCount(), matched,
                        peerProxy.rowCount(), contained, peerLaidOut ? "" : ", not laid out");
                    return 1;
                }
            }
        }
    }
    for (const Until until : {Until::Painted, Until::Idle}) {
        const std::vector<double> &o = ours[int(until)];
        const std::vector<double> &p = peer[int(until)];
        const double oursP50 = percentile(o, 0.50);
        const double oursP95 = percentile(o, 0.95);
        const double peerP50 = percentile(p, 0.50);
        const double peerP95 = percentile(p, 0.95);
        std::printf("%8d %-8s %9.1f %9.2f %9.2f %9.2f %9.2f %8.2f %8.2f\n", actionCount,
            until == Until::Painted ? "painted" : "idle", openingMs, oursP50, oursP95, peerP50,
            peerP95, oursP50 / peerP50, oursP95 / peerP95);
    }
    delete bar;
    return 0;
}

// One list as the command bar builds it: model, filter and list view with the bar's delegates.
struct StageList
{
    explicit StageList(QWidget *parent)
        : view(parent)
    {
        proxy.setSourceModel(&model);
        view.setSortingEnabled(true);
        view.setModel(&proxy);
        view.setItemDelegateForColumn(0, new CommandBarStyleDelegate(&view));
        view.setItemDelegateForColumn(1, new ShortcutStyleDelegate(&view));
        view.setUniformRowHeights(true);
        view.setGeometry(0, 0, 560, 400);
    }
    double type(const QString &pattern)
    {
        QElapsedTimer t;
        t.start();
        proxy.setPattern(pattern);
        view.viewport()->repaint();
        return t.nsecsElapsed() / 1e6;
    }
    ZCommandBarModel model;
    CommandBarFilterModel proxy;
    QTreeView view;
};

int stageCosts()
{
    QObject owner;
    const QList<ZCommandBar::ActionGroup> groups = makeGroups(FilterActionCount, &owner);
    // Keywords on every tenth action, an untranslated text on every seventh, every fifth
    // checkable, every 50th disabled: what a translated application with standard actions has.
    int n = 0;
    for (const ZCommandBar::ActionGroup &group : groups) {
        for (QAction *action : group.actions) {
            if (n % 10 == 0) {
                ZCommandBar::setKeywords(
                    action, {QStringLiteral("Preferences %1").arg(n), QStringLiteral("Options")});
            }
            if (n % 7 == 0) {
                ZCommandBar::setSourceText(action, QStringLiteral("Source &Text %1").arg(n));
            }
            action->setCheckable(n % 5 == 0);
            action->setEnabled(n % 50 != 0);
            ++n;
        }
    }
    QList<QAction *> bookmarks;
    for (int i = 0; i < 200; ++i) {
        bookmarks.append(new QAction(QStringLiteral("Bookmark %1").arg(i), &owner));
    }

    // Typed letter by letter and erased; "svae", "prnit" and "cofnig" are typos.
    QStringList patterns;
    for (const char *word : {"save", "svae", "zoom in", "prnit tab", "cofnig", "tgl sb"}) {
        const QString w = QString::fromLatin1(word);
        for (qsizetype i = 1; i <= w.size(); ++i) {
            patterns.append(w.left(i));
        }
        for (qsizetype i = w.size() - 1; i >= 0; --i) {
            patterns.append(w.left(i));
        }
    }

    struct Stage
    {
        const char *name;
        ZCommandBar::Options options;
        bool provider;
    };
    const Stage stages[] = {
        {"keywords", ZCommandBar::MatchKeywords, false},
        {"typos", ZCommandBar::ApproximateMatches, false},
        {"keywords+typos", ZCommandBar::MatchKeywords | ZCommandBar::ApproximateMatches, false},
        {"menu order", ZCommandBar::MenuOrderWhenEmpty, false},
        {"toggles+greyed", ZCommandBar::ToggleInPlace | ZCommandBar::ShowDisabledActions, false},
        {"provider", ZCommandBar::NoOptions, true},
    };
    std::printf("\ncommandbar stages: %d actions, %d rounds of %d patterns, each stage against the "
                "plain filter in the same run (pattern set and list painted)\n",
        FilterActionCount, KeystrokeRounds, int(patterns.size()));
    std::printf("%-15s %9s %9s %9s %9s %8s %8s\n", "stage", "plain p50", "plain p95", "stage p50",
        "stage p95", "p50 x", "p95 x");
    double typosP95 = 0;
    for (const Stage &stage : stages) {
        QWidget window;
        window.resize(1200, 420);
        StageList plain(&window);
        StageList staged(&window);
        staged.view.move(600, 0);
        staged.model.setListDisabled(stage.options.testFlag(ZCommandBar::ShowDisabledActions));
        staged.model.setShowCheckState(stage.options.testFlag(ZCommandBar::ToggleInPlace));
        staged.proxy.setMatchAlternatives(stage.options.testFlag(ZCommandBar::MatchKeywords));
        staged.proxy.setApproximateMatches(stage.options.testFlag(ZCommandBar::ApproximateMatches));
        staged.proxy.setMenuOrderWhenEmpty(stage.options.testFlag(ZCommandBar::MenuOrderWhenEmpty));
        plain.model.rebuildRows(groups);
        if (stage.provider) {
            staged.model.rebuildRows(groups, {{QStringLiteral("Bookmarks"), bookmarks}});
        } else {
            staged.model.rebuildRows(groups);
        }
        window.show();
        QCoreApplication::processEvents();
        plain.view.viewport()->repaint();
        staged.view.viewport()->repaint();

        std::vector<double> plainMs;
        std::vector<double> stageMs;
        for (int round = 0; round < KeystrokeRounds; ++round) {
            for (qsizetype i = 0; i < patterns.size(); ++i) {
                QCoreApplication::processEvents();
                // Alternately first, so that neither side profits from a warm cache.
                if ((i + round) % 2 == 0) {
                    plainMs.push_back(plain.type(patterns.at(i)));
                    stageMs.push_back(staged.type(patterns.at(i)));
                } else {
                    stageMs.push_back(staged.type(patterns.at(i)));
                    plainMs.push_back(plain.type(patterns.at(i)));
                }
            }
        }
        if (stage.options == ZCommandBar::ApproximateMatches) {
            // The guesses are offered: the typo finds the row it stands for.
            staged.proxy.setPattern(QStringLiteral("svae"));
            bool found = false;
            for (int row = 0; row < staged.proxy.rowCount(); ++row) {
                found = found
                    || staged.proxy.index(row, 0).data().toString().contains(QLatin1String("Save"));
            }
            if (!found) {
                std::fprintf(stderr, "typos: \"svae\" offers no Save row\n");
                return 1;
            }
        }
        const double p50 = percentile(plainMs, 0.50);
        const double p95 = percentile(plainMs, 0.95);
        const double s50 = percentile(stageMs, 0.50);
        const double s95 = percentile(stageMs, 0.95);
        if (stage.options == ZCommandBar::ApproximateMatches) {
            typosP95 = s95 / p95;
        }
        std::printf("%-15s %9.2f %9.2f %9.2f %9.2f %8.2f %8.2f\n", stage.name, p50, p95, s50, s95,
            s50 / p50, s95 / p95);
    }
    std::printf("goal: typos p95 ratio stage/plain <= 1.20 (now %.2f)\n", typosP95);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The bar keeps its history in the state configuration: a scratch one, not the user's.
    QTemporaryDir home;
    qputenv("XDG_STATE_HOME", home.filePath(QStringLiteral("state")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);

    const QStringList arguments = app.arguments().mid(1);
    std::vector<int> counts = {10000, 100000};
    for (const QString &argument : arguments) {
        bool number = false;
        const int count = argument.toInt(&number);
        if (number && count >= 100) {
            counts = {count};
        }
    }
    if (!arguments.contains(QLatin1String("keystroke"))) {
        if (const int failed = filterPass()) {
            return failed;
        }
    }

    std::printf("commandbar keystroke, %d keystrokes a round; peer: QSortFilterProxyModel "
                "substring filter over a QListView\n"
                "  painted: key event, the list's pending layout, synchronous repaint of the list\n"
                "  idle: key event until the event loop has nothing left (the window painted)\n",
        int(keystrokes().size()));
    std::printf("%8s %-8s %9s %9s %9s %9s %9s %8s %8s\n", "actions", "until", "open ms", "bar p50",
        "bar p95", "peer p50", "peer p95", "p50 x", "p95 x");
    for (const int count : counts) {
        if (const int failed = keystrokeCost(count)) {
            return failed;
        }
    }
    std::printf("goal: p50 and p95 ratio bar/peer <= 1.00, painted and idle\n");
    return stageCosts();
}

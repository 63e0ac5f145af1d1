// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "commandbarfiltermodel_p.h"
#include "zcommandbarmodel_p.h"

#include <zfuzzymatcher.h>

#include <QAction>
#include <QPixmap>
#include <QTest>

#include <algorithm>

namespace {

// Model and proxy joined as the command bar uses them. Each test builds its own, so no scores,
// patterns or actions carry over from one test to the next.
struct Fixture
{
    // Declared first, so destroyed last: the proxy goes, then the model, and only then the actions
    // that the model's rows stand for.
    QObject owner;
    ZCommandBarModel model;
    CommandBarFilterModel proxy;

    Fixture() { proxy.setSourceModel(&model); }

    QAction *action(const QString &text) { return new QAction(text, &owner); }
    // Rows as the command bar shows them: sorted on column 0, descending.
    void build(const QList<ZCommandBar::ActionGroup> &groups, const QStringList &recent = {})
    {
        // The recent texts go in before the rebuild, because the rebuild is what gives rows their
        // recency scores. Texts keep their mnemonic, as in "&Paste".
        model.setRecentActionTexts(recent);
        model.rebuildRows(groups);
        // Descending applies to the score; rows with equal scores still run from A to Z. The tests
        // never sort again after setPattern(), so the proxy has to keep this order by itself.
        proxy.sort(0, Qt::DescendingOrder);
    }
    QStringList shown() const
    {
        QStringList texts;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            texts.append(proxy.index(row, 0).data().toString());
        }
        return texts;
    }
    // Reads the source model rather than the proxy, so rejected rows are included and the order
    // does not depend on sorting. Two lists can therefore be compared row by row.
    QList<int> sourceScores() const
    {
        QList<int> scores;
        for (int row = 0; row < model.rowCount(); ++row) {
            scores.append(model.item(row).score);
        }
        return scores;
    }
};

// Each call creates 13 new actions owned by the fixture. The model adds a "Command Bar: Clear
// History" row of its own, so a build from these groups has 14 rows.
QList<ZCommandBar::ActionGroup> editorGroups(Fixture &f)
{
    return {{"&File",
                {f.action("&New"), f.action("&Open..."), f.action("&Save"), f.action("Save &As..."),
                    f.action("&Close")}},
        {"&Edit",
            {f.action("&Undo"), f.action("Cu&t"), f.action("&Copy"), f.action("&Paste"),
                f.action("Select &All")}},
        {"&View", {f.action("Zoom &In"), f.action("Zoom &Out"), f.action("&Full Screen")}}};
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class tst_CommandBarFilterModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyPatternAcceptsAllAndKeepsScores();
    void scoresAreWrittenBack();
    void orderIsScoreThenText_data();
    void orderIsScoreThenText();
    void tiesAreAlphabetical();
    void clearedPatternKeepsMatchScores();
    void groupNameMatchesItsActions();
    void typingOnShowsWhatAFreshFilterShows_data();
    void typingOnShowsWhatAFreshFilterShows();
    void earlierPatternsForgetRowsThatChanged();
    void iconFlag();
};

void tst_CommandBarFilterModel::emptyPatternAcceptsAllAndKeepsScores()
{
    Fixture f;
    f.build(editorGroups(f), {"&Paste", "&Save"});
    // Taken before the pattern is set, so the comparison below shows that filtering with an empty
    // pattern leaves the recency scores alone.
    const QList<int> before = f.sourceScores();
    f.proxy.setPattern(QString());
    QCOMPARE(f.proxy.rowCount(), f.model.rowCount());
    QCOMPARE(f.sourceScores(), before);
    // Recently run first, most recent on top, then the rest alphabetically.
    const QStringList shown = f.shown();
    QCOMPARE(shown.mid(0, 4),
        (QStringList {"Edit: Paste", "File: Save", "Command Bar: Clear History", "Edit: Copy"}));
}

void tst_CommandBarFilterModel::scoresAreWrittenBack()
{
    Fixture f;
    f.build(editorGroups(f));
    for (int row = 0; row < f.model.rowCount(); ++row) {
        // A marker value that makes any row the filter fails to write stand out in the comparison
        // below.
        f.model.setScore(row, 999);
    }
    const QString pattern = QStringLiteral("sa");
    f.proxy.setPattern(pattern);
    const int shown = f.proxy.rowCount(); // filtering happens when the rows are asked for
    int accepted = 0;
    for (int row = 0; row < f.model.rowCount(); ++row) {
        const QString text = f.model.index(row, 0).data().toString();
        const ZFuzzyMatcher::Result r = ZFuzzyMatcher::match(pattern, text);
        // Rejected rows too carry the matcher's score, not the old one.
        QCOMPARE(f.model.item(row).score, r.score);
        accepted += r.matched ? 1 : 0;
    }
    QCOMPARE(shown, accepted);
    // Guards the test itself: "sa" has to accept some rows and reject others, or one of the two
    // write-back cases would go unchecked.
    QVERIFY(accepted > 0 && accepted < f.model.rowCount());
}

void tst_CommandBarFilterModel::orderIsScoreThenText_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("single letter") << "s";
    QTest::newRow("acronym") << "zi";
    QTest::newRow("two terms") << "e c";
    QTest::newRow("nothing matches") << "qqq";
}

void tst_CommandBarFilterModel::orderIsScoreThenText()
{
    QFETCH(QString, pattern);
    Fixture f;
    f.build(editorGroups(f));
    f.proxy.setPattern(pattern);

    struct Row
    {
        int score;
        QString text;
    };
    // The expected list is worked out from the matcher alone, without the proxy: match each source
    // row, drop the failures, then sort. For "qqq" it stays empty and the proxy must show nothing.
    QList<Row> expected;
    for (int row = 0; row < f.model.rowCount(); ++row) {
        const QString text = f.model.index(row, 0).data().toString();
        const auto r = ZFuzzyMatcher::match(pattern, text);
        if (r.matched) {
            expected.append({r.score, text});
        }
    }
    std::stable_sort(expected.begin(), expected.end(), [](const Row &a, const Row &b) {
        // Higher scores come first, but texts ascend. This is why the proxy cannot simply reverse
        // one combined comparison for its descending sort.
        return a.score != b.score ? a.score > b.score : a.text.localeAwareCompare(b.text) < 0;
    });
    QStringList texts;
    for (const Row &row : expected) {
        texts.append(row.text);
    }
    QCOMPARE(f.shown(), texts);
}

void tst_CommandBarFilterModel::tiesAreAlphabetical()
{
    Fixture f;
    QAction *cut = f.action("Cut");
    QAction *copy = f.action("Copy");
    QAction *zebra = f.action("Zebra");
    f.build({{"Edit", {zebra, cut, copy}}});
    // Equal scores: Copy before Cut; a higher score wins whatever its text.
    QCOMPARE(f.shown().mid(0, 3),
        (QStringList {"Command Bar: Clear History", "Edit: Copy", "Edit: Cut"}));
    // Source rows follow the order of the group's actions, not the sorted order, so Zebra is row 0
    // although it is shown last at this point.
    f.model.setScore(0, 3); // Zebra
    f.proxy.setPattern(QString());
    QCOMPARE(f.shown().first(), QStringLiteral("Edit: Zebra"));
    // A renamed action takes its new alphabetical place.
    cut->setText(QStringLiteral("Apple"));
    // The score of 3 has to survive both empty patterns and the rename, which keeps Zebra on top
    // while "Edit: Apple" moves ahead of "Edit: Copy".
    f.proxy.setPattern(QString());
    QCOMPARE(f.shown(),
        (QStringList {"Edit: Zebra", "Command Bar: Clear History", "Edit: Apple", "Edit: Copy"}));
}

void tst_CommandBarFilterModel::clearedPatternKeepsMatchScores()
{
    Fixture f;
    f.build(editorGroups(f), {"&New"});
    QCOMPARE(f.shown().first(), QStringLiteral("File: New"));
    f.proxy.setPattern(QStringLiteral("zo"));
    // Reading the rows also runs the filter. Without it the scores for "zo" might not be in the
    // model yet when the pattern is cleared.
    const QStringList matchOrder = f.shown();
    f.proxy.setPattern(QString());
    // Everything is shown again, ordered by the last pattern's scores, not by recency.
    QCOMPARE(f.proxy.rowCount(), f.model.rowCount());
    // Holds only if each row that failed "zo" was given a lower score than the rows that matched,
    // since all of them are now sorted together.
    QCOMPARE(f.shown().mid(0, matchOrder.size()), matchOrder);
    QVERIFY(f.shown().first() != QStringLiteral("File: New"));
    // A rebuild brings the recency order back.
    f.build(editorGroups(f), {"&New"});
    QCOMPARE(f.shown().first(), QStringLiteral("File: New"));
}

void tst_CommandBarFilterModel::groupNameMatchesItsActions()
{
    Fixture f;
    f.build(editorGroups(f));
    f.proxy.setPattern(QStringLiteral("view"));
    // None of these action texts contains "view"; the match comes from the group prefix in the row
    // text, and the three rows come out alphabetically.
    QCOMPARE(f.shown(), (QStringList {"View: Full Screen", "View: Zoom In", "View: Zoom Out"}));
}

// Each row is a typing history that could mislead a filter which reuses earlier results. Narrowing
// is only sound when a longer pattern cannot match a row that the shorter one rejected.
void tst_CommandBarFilterModel::typingOnShowsWhatAFreshFilterShows_data()
{
    QTest::addColumn<QStringList>("typed"); // one pattern after the other
    QTest::addColumn<QString>("change"); // made to the actions after the first pattern

    // One character outside the basic plane, stored as two UTF-16 units, so at(0) below is a lone
    // high surrogate.
    const QString pair = QStringLiteral("\U0001F600");
    QTest::newRow("letter by letter") << QStringList {"s", "sa", "sav", "save"} << QString();
    QTest::newRow("a second term") << QStringList {"z", "zo", "zo ", "zo i", "zo in"} << QString();
    // The last step replaces "pdF" with "pDF", which has the same length but does not begin with
    // it, so it is no continuation.
    QTest::newRow("a capital makes a term stricter")
        << QStringList {"p", "pd", "pdF", "pDF"} << QString();
    // "Edit: Select All" has no v but does hold s, a and l in order, so rejection by "sav" must
    // not carry over to "sa" or "sal".
    QTest::newRow("back and on again") << QStringList {"sav", "sa", "sal", "s", "sel"} << QString();
    QTest::newRow("another start") << QStringList {"zo", "co", "cop"} << QString();
    QTest::newRow("an accented letter") << QStringList {"resum", "resumé"} << QString();
    // The mark combines with the e typed before it, so the longer pattern changes a letter already
    // matched instead of adding one.
    QTest::newRow("a combining mark")
        << QStringList {"resume", QStringLiteral("resume\u0301")} << QString();
    QTest::newRow("a surrogate pair typed in halves") << QStringList {"face ",
        QString(QStringLiteral("face ") + pair.at(0)), QString(QStringLiteral("face ") + pair)}
                                                      << QString();
    QTest::newRow("blanks first") << QStringList {" ", " s", " sa"} << QString();
    QTest::newRow("an empty pattern between") << QStringList {"sa", "", "sav"} << QString();
    QTest::newRow("letters taken back and typed again")
        << QStringList {"s", "sa", "sav", "sa", "s", "sa", "sav", "save"} << QString();
    QTest::newRow("taken back to another start")
        << QStringList {"zo", "z", "", "zi", "z", "zo"} << QString();
    QTest::newRow("half a surrogate pair taken back") << QStringList {
        QString(QStringLiteral("face ") + pair.at(0)), "face ",
        QString(QStringLiteral("face ") + pair)} << QString();
    // "File: Close" has no a and fails "sa". Renamed to "Save Close" it has to turn up for "sav",
    // although "sav" merely extends the pattern it failed.
    QTest::newRow("an action renamed") << QStringList {"sa", "sav"} << "rename";
    QTest::newRow("an action renamed, then letters taken back")
        << QStringList {"sa", "s", "sa", "sav"} << "rename";
    QTest::newRow("an action deleted") << QStringList {"sa", "sav"} << "delete";
}

void tst_CommandBarFilterModel::typingOnShowsWhatAFreshFilterShows()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, change);
    Fixture f;
    QList<ZCommandBar::ActionGroup> groups = editorGroups(f);
    groups.append({"Other",
        {f.action("Export as &PDF"), f.action(QStringLiteral("R\u00e9sum\u00e9")),
            f.action(QStringLiteral("Emoji \U0001F600 face")),
            f.action(QStringLiteral("Re\u0301sume\u0301 decomposed"))}});
    f.build(groups);
    QAction *close = groups.first().actions.last();
    QCOMPARE(close->text(), QStringLiteral("&Close"));

    for (int step = 0; step < typed.size(); ++step) {
        f.proxy.setPattern(typed.at(step));
        // Read before the check for an empty pattern, so that the filter really runs for that step
        // too and the next pattern starts from its result.
        const QStringList shown = f.shown();
        if (typed.at(step).isEmpty()) {
            continue; // keeps the scores of the pattern before, unlike a fresh filter
        }
        Fixture fresh;
        // Uses the same action objects as f, so a rename or removal made after the first step is
        // reflected here as well.
        fresh.build(groups);
        fresh.proxy.setPattern(typed.at(step));
        const QString context
            = QStringLiteral("after \"%1\"").arg(typed.mid(0, step + 1).join(u'|'));
        QVERIFY2(shown == fresh.shown(), qPrintable(context));
        // Covers rejected rows too: a row passed over thanks to an earlier result must still hold
        // the score that a full match would give it.
        QVERIFY2(f.sourceScores() == fresh.sourceScores(), qPrintable(context));
        if (step == 0 && change == QLatin1String("rename")) {
            QVERIFY(!shown.contains(QStringLiteral("File: Save Close")));
            close->setText(QStringLiteral("Save Close")); // now matches what is typed next
        } else if (step == 0 && change == QLatin1String("delete")) {
            QAction *save = groups.first().actions.at(2);
            QVERIFY(shown.contains(QStringLiteral("File: Save")));
            // Taken out of the list before it is deleted, since later steps build fresh fixtures
            // from groups. f is not rebuilt, so its model has to drop the row on its own.
            groups.first().actions.removeAt(2);
            delete save;
        }
    }
    if (change == QLatin1String("rename")) {
        // The comparison with a fresh filter would also pass if both left the renamed row out, so
        // its presence is checked separately.
        QVERIFY(f.shown().contains(QStringLiteral("File: Save Close")));
    }
}

void tst_CommandBarFilterModel::earlierPatternsForgetRowsThatChanged()
{
    // A row that failed a pattern typed before may match it once its text changed.
    Fixture f;
    const QList<ZCommandBar::ActionGroup> groups = editorGroups(f);
    f.build(groups);
    QAction *close = groups.first().actions.last();
    f.proxy.setPattern(QStringLiteral("sa"));
    QVERIFY(!f.shown().contains(QStringLiteral("File: Close")));
    f.proxy.setPattern(QStringLiteral("s"));
    close->setText(QStringLiteral("Save Close"));
    // "sa" was typed before, but its earlier result for this row is out of date: the text went
    // from "Close" to "Save Close" in between.
    f.proxy.setPattern(QStringLiteral("sa"));
    QVERIFY(f.shown().contains(QStringLiteral("File: Save Close")));
    Fixture fresh;
    fresh.build(groups);
    fresh.proxy.setPattern(QStringLiteral("sa"));
    QCOMPARE(f.shown(), fresh.shown());
}

void tst_CommandBarFilterModel::iconFlag()
{
    Fixture f;
    QAction *plain = f.action("Plain");
    QAction *pictured = f.action("Pictured");
    QPixmap pixmap(8, 8);
    // A new pixmap has undefined contents, so it is filled before it becomes an icon.
    pixmap.fill(Qt::red);
    pictured->setIcon(QIcon(pixmap));
    f.build({{"G", {plain, pictured}}});

    f.proxy.setPattern(QStringLiteral("plain"));
    // The row count is asked for first because that runs the filter. The flag covers accepted rows
    // only, so Pictured's icon does not count while it is filtered out.
    QCOMPARE(f.proxy.rowCount(), 1);
    QVERIFY(!f.proxy.anyRowHasIcon()); // a null icon is no icon
    f.proxy.setPattern(QStringLiteral("pict"));
    QCOMPARE(f.proxy.rowCount(), 1);
    QVERIFY(f.proxy.anyRowHasIcon());
    f.proxy.setPattern(QStringLiteral("qqqq"));
    QCOMPARE(f.proxy.rowCount(), 0);
    QVERIFY(!f.proxy.anyRowHasIcon());
    // A source reset clears it as well, until rows are filtered again.
    f.proxy.setPattern(QString());
    // Two actions plus the model's own Clear History row; the rebuild below leaves one action and
    // therefore two rows.
    QCOMPARE(f.proxy.rowCount(), 3);
    QVERIFY(f.proxy.anyRowHasIcon());
    f.model.rebuildRows({{"G", {plain}}});
    QCOMPARE(f.proxy.rowCount(), 2);
    QVERIFY(!f.proxy.anyRowHasIcon());
}

// Creates the application object that QPixmap needs before any slot runs. The moc file is included
// after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(tst_CommandBarFilterModel)
#include "tst_commandbarfiltermodel.moc"

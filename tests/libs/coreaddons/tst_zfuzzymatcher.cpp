// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include <zfuzzymatcher.h>

#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using ZFuzzyMatcher::Range;
using ZFuzzyMatcher::RangeType;

namespace {

// What a text editor's command bar lists: "Group: Action".
const QStringList &editorActions()
{
    // Built on the first call and then shared, so the returned reference stays valid. The test
    // threads read it through propertyTexts() without a lock, which holds as long as nobody
    // modifies it.
    static const QStringList list = {
        QStringLiteral("File: New"),
        QStringLiteral("File: Open..."),
        QStringLiteral("File: Open Recent"),
        QStringLiteral("File: Save"),
        QStringLiteral("File: Save As..."),
        QStringLiteral("File: Save All"),
        QStringLiteral("File: Close"),
        QStringLiteral("File: Close All"),
        QStringLiteral("File: Print..."),
        QStringLiteral("File: Print Preview"),
        QStringLiteral("File: Export as PDF"),
        QStringLiteral("File: Quit"),
        QStringLiteral("Edit: Undo"),
        QStringLiteral("Edit: Redo"),
        QStringLiteral("Edit: Cut"),
        QStringLiteral("Edit: Copy"),
        QStringLiteral("Edit: Paste"),
        QStringLiteral("Edit: Select All"),
        QStringLiteral("Edit: Find..."),
        QStringLiteral("Edit: Find Next"),
        QStringLiteral("Edit: Find Previous"),
        QStringLiteral("Edit: Replace..."),
        QStringLiteral("Edit: Go to Line..."),
        QStringLiteral("View: Zoom In"),
        QStringLiteral("View: Zoom Out"),
        QStringLiteral("View: Actual Size"),
        QStringLiteral("View: Show Menubar"),
        QStringLiteral("View: Show Toolbar"),
        QStringLiteral("View: Show Statusbar"),
        QStringLiteral("View: Full Screen Mode"),
        QStringLiteral("View: Split View Left/Right"),
        QStringLiteral("View: Close Split View"),
        QStringLiteral("Bookmarks: Add Bookmark"),
        QStringLiteral("Bookmarks: Edit Bookmarks..."),
        QStringLiteral("Bookmarks: Next Bookmark"),
        QStringLiteral("Tools: Word Completion"),
        QStringLiteral("Tools: Spelling..."),
        QStringLiteral("Tools: Auto Spellcheck"),
        QStringLiteral("Tools: Toggle Comment"),
        QStringLiteral("Settings: Configure Shortcuts..."),
        QStringLiteral("Settings: Configure Toolbars..."),
        QStringLiteral("Settings: Configure Notifications..."),
        QStringLiteral("Settings: Configure Editor..."),
        QStringLiteral("Settings: Switch Application Language..."),
        QStringLiteral("Help: Editor Handbook"),
        QStringLiteral("Help: What's This?"),
        QStringLiteral("Help: Report Bug..."),
        QStringLiteral("Help: About Editor"),
    };
    return list;
}

// A mixed corpus for the properties of matchedRanges.
const QStringList &propertyTexts()
{
    // The added texts bring in what the plain ASCII actions lack: precomposed and decomposed
    // accents, surrogate pairs, camel humps, a long run of one letter, a mark without a base
    // letter and an empty string.
    static const QStringList list = editorActions()
        + QStringList {
            QStringLiteral("Résumé"),
            QStringLiteral("Re\u0301sume\u0301 (decomposed)"),
            QStringLiteral("Emoji \U0001F600 face \U0001F600 again"),
            QStringLiteral("\U0001D400\U0001D401 math bold"),
            QStringLiteral("camelCaseHumpsAndDigits2024"),
            QStringLiteral("snake_case_words-and-dashes/and/slashes"),
            QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"),
            QStringLiteral("\u0301leading mark"),
            QString(),
        };
    return list;
}

// Each pattern holds at least one non-blank term. rangeProperties() relies on this: a blank
// pattern matches without any range, which would break its rule that ranges are empty exactly when
// the match fails.
const QStringList &propertyPatterns()
{
    static const QStringList list = {
        QStringLiteral("s"),
        QStringLiteral("sfa"),
        QStringLiteral("edit"),
        QStringLiteral("ea"),
        QStringLiteral("aaa"),
        QStringLiteral("resume"),
        QStringLiteral("résumé"),
        QStringLiteral("face"),
        QStringLiteral("\U0001F600 a"),
        QStringLiteral("o o"),
        QStringLiteral("CH"),
        QStringLiteral("2024 humps"),
        QStringLiteral("and"),
        QStringLiteral("\u0301"),
        QStringLiteral("xyz"),
    };
    return list;
}

// Joins the highlighted stretches and drops what lies between them: "sfa" on "Save File As" gives
// "SFA". Starts and lengths count UTF-16 units, as QString::mid() does.
QString rangeText(const QString &text, const QList<Range> &ranges)
{
    QString out;
    for (const Range &r : ranges) {
        out += text.mid(r.start, r.length);
    }
    return out;
}

} // namespace

// Qt Test runs the slots in the order declared here and pairs a test with its rows by the _data
// suffix, so approximateRanking() finds its data although approximateQuickTest() stands between
// them. Slots without a _data partner run once and loop over the shared lists themselves.
class tst_ZFuzzyMatcher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void matching_data();
    void matching();
    void betterMatch_data();
    void betterMatch();
    void bareCommandWinsTies_data();
    void bareCommandWinsTies();
    void otherPartsDoNotCount_data();
    void otherPartsDoNotCount();
    void bestRowOfEditorActions_data();
    void bestRowOfEditorActions();
    void termScoresAreSummed();
    void bestAlignmentIsHighlighted_data();
    void bestAlignmentIsHighlighted();
    void rangeProperties();
    void partialRanges();
    void hugeTextIsHandled();
    void threadsDoNotShareState();
    void approximate_data();
    void approximate();
    void approximateRanking_data();
    void approximateQuickTest_data();
    void approximateQuickTest();
    void approximateRanking();
};

void tst_ZFuzzyMatcher::matching_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matched");

    QTest::newRow("empty pattern") << QString() << QStringLiteral("anything") << true;
    QTest::newRow("empty pattern, empty text") << QString() << QString() << true;
    // Blanks, the tab included, only separate terms. With no term left to fail, the pattern
    // behaves like an empty one.
    QTest::newRow("blanks only") << QStringLiteral("  \t ") << QStringLiteral("x") << true;
    // The letters need not be adjacent: s, v, a and s are found at 0, 2, 5 and 6, skipping the
    // blank.
    QTest::newRow("subsequence") << QStringLiteral("svas") << QStringLiteral("Save As") << true;
    // The only s stands at 1, after the only a, so no alignment keeps the order. Between terms the
    // order is free, as the next row shows.
    QTest::newRow("order matters within a term")
        << QStringLiteral("sa") << QStringLiteral("As") << false;
    QTest::newRow("terms in any order")
        << QStringLiteral("as save") << QStringLiteral("Save As") << true;
    QTest::newRow("every term required")
        << QStringLiteral("save zoom") << QStringLiteral("Save As") << false;
    QTest::newRow("text shorter than pattern")
        << QStringLiteral("saveas") << QStringLiteral("Save") << false;
    QTest::newRow("empty text") << QStringLiteral("a") << QString() << false;
    QTest::newRow("lower case pattern ignores case")
        << QStringLiteral("pdf") << QStringLiteral("Export as PDF") << true;
    // The capital P makes the whole term case sensitive, so d and f no longer match the D and F of
    // the text.
    QTest::newRow("capital makes the term case sensitive")
        << QStringLiteral("Pdf") << QStringLiteral("Export as PDF") << false;
    QTest::newRow("capital matches capital")
        << QStringLiteral("PDF") << QStringLiteral("Export as PDF") << true;
    // Only the second term contains capitals. The first still ignores case and finds "Export".
    QTest::newRow("smart case is per term")
        << QStringLiteral("export PDF") << QStringLiteral("Export as PDF") << true;
    QTest::newRow("unaccented finds accented")
        << QStringLiteral("resume") << QStringLiteral("Résumé") << true;
    QTest::newRow("unaccented finds decomposed accents")
        << QStringLiteral("resume") << QStringLiteral("Re\u0301sume\u0301") << true;
    // Case and accent are judged separately: the capital E demands a capital, but É still counts
    // as one without its accent.
    QTest::newRow("unaccented capital finds accented capital")
        << QStringLiteral("Eclair") << QStringLiteral("Éclair") << true;
    // Folding works in one direction: an accent typed in the pattern is required, one in the text
    // is optional.
    QTest::newRow("accented matches only itself")
        << QStringLiteral("résumé") << QStringLiteral("Resume") << false;
    QTest::newRow("accented matches the same accent decomposed")
        << QStringLiteral("résumé") << QStringLiteral("Re\u0301sume\u0301") << true;
    QTest::newRow("accented does not match another accent")
        << QStringLiteral("è") << QStringLiteral("é") << false;
    QTest::newRow("accented finds itself") << QStringLiteral("é") << QStringLiteral("Café") << true;
    // Unlike é, ø has no canonical decomposition into a base letter and a mark, so dropping marks
    // does not turn it into o.
    QTest::newRow("letters without decomposition stay apart")
        << QStringLiteral("o") << QStringLiteral("ø") << false;
    QTest::newRow("surrogate pair")
        << QStringLiteral("\U0001F600") << QStringLiteral("smile \U0001F600!") << true;
    // Both characters share the high surrogate and differ in the low one, so a match on half a
    // pair would show up here.
    QTest::newRow("different surrogate pair")
        << QStringLiteral("\U0001F601") << QStringLiteral("smile \U0001F600!") << false;
    // The text is not valid UTF-16: a high surrogate without its low half at the start, a low one
    // without its high half at the end. The letter between them must still be found.
    QTest::newRow("lone surrogates")
        << QStringLiteral("a") << (QString(QChar(0xD800)) + QStringLiteral(" a ") + QChar(0xDC00))
        << true;
    // U+AC01 decomposes canonically into the parts of U+AC00 plus a final consonant. Treating that
    // consonant like an accent would make two different syllables match.
    QTest::newRow("hangul syllables are not folded")
        << QStringLiteral("\uAC00") << QStringLiteral("\uAC01") << false;
}

// Checks match() and matchedRanges() against each other as well as against the row, since callers
// may use one to filter and the other to paint.
void tst_ZFuzzyMatcher::matching()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matched);
    const ZFuzzyMatcher::Result result = ZFuzzyMatcher::match(pattern, text);
    QCOMPARE(result.matched, matched);
    // An unmatched text must score exactly 0, so a score of 0 or any leftover partial sum cannot
    // stand in for the matched flag.
    if (!matched) {
        QCOMPARE(result.score, 0);
    }
    // The highlights agree with the verdict.
    QCOMPARE(ZFuzzyMatcher::matchedRanges(pattern, text).isEmpty(),
        !matched || pattern.trimmed().isEmpty());
}

void tst_ZFuzzyMatcher::betterMatch_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("better");
    QTest::addColumn<QString>("worse");

    // In "Safari" the f and a are adjacent but inside the word. In "Save File As" the three
    // letters stand apart, yet each starts a word, and that must weigh more.
    QTest::newRow("acronym beats a run inside a word")
        << QStringLiteral("sfa") << QStringLiteral("Save File As") << QStringLiteral("Safari");
    // Both texts contain "line" as one unbroken run; what differs is where the run starts.
    QTest::newRow("word start beats mid-word")
        << QStringLiteral("line") << QStringLiteral("Go to Line") << QStringLiteral("Underlined");
    QTest::newRow("exact prefix beats scattered")
        << QStringLiteral("print") << QStringLiteral("Print Preview")
        << QStringLiteral("Paint Rectangles Into Tiles");
    QTest::newRow("whole word beats scattered") << QStringLiteral(
        "copy") << QStringLiteral("Edit: Copy") << QStringLiteral("Configure Proxy");
    // The counterpart of the acronym row: t, a and b each start a word in the worse text, but here
    // the run itself begins at a word start and must win.
    QTest::newRow("consecutive beats scattered") << QStringLiteral(
        "tab") << QStringLiteral("Close tab") << QStringLiteral("Toggle auto brackets");
    QTest::newRow("after separator beats mid-word")
        << QStringLiteral("view") << QStringLiteral("split/view") << QStringLiteral("preview");
    // A capital after a small letter counts as a word start, so "Size" in "fontSize" gains over
    // the same run inside "resize".
    QTest::newRow("camel hump beats mid-word")
        << QStringLiteral("size") << QStringLiteral("fontSize") << QStringLiteral("resize");
    // A digit starts a word only after a non-digit: in "tab2" the 2 follows a letter, in "tab12"
    // it follows another digit.
    QTest::newRow("digit after letters beats mid-number")
        << QStringLiteral("2") << QStringLiteral("tab2") << QStringLiteral("tab12");
    QTest::newRow("start of the text beats mid-word")
        << QStringLiteral("save") << QStringLiteral("Save Session") << QStringLiteral("Autosave");
    // B and N start words in both texts. Between them lie 8 characters in the first and 23 in the
    // second, and the longer gap must lower the score.
    QTest::newRow("a word-start bonus fades over a gap") << QStringLiteral(
        "bn") << QStringLiteral("Bookmark Next") << QStringLiteral("Bookmarks Editor Window Next");
    QTest::newRow("shorter gap wins")
        << QStringLiteral("ce") << QStringLiteral("Cxe") << QStringLiteral("Cxxxxe");
    // A gap one character longer costs one point: that point outweighs the outer gaps, however
    // long, also summed over every term.
    const QString far = QString(300, QLatin1Char('y'));
    // Inside the match the gap is one character against two, a single point. The better text also
    // carries 301 characters on either side, which together must cost less than that point.
    QTest::newRow("one point outweighs the longest outer gaps") << QStringLiteral(
        "ce") << QString(far + QStringLiteral(" Cxe ") + far) << QStringLiteral("Cxxe");
    // Seventeen terms, "ce" and sixteen times "k". Each k adds its own outer gaps to the sum,
    // while the inner gap of "ce" still differs by one point only. Raising the weight of outer
    // gaps can break this row before the one above.
    QTest::newRow("one point outweighs the outer gaps of all terms")
        << QString(QStringLiteral("ce") + QStringLiteral(" k").repeated(16))
        << QString(far + QStringLiteral(" Cxe k ") + far) << QStringLiteral("Cxxe k");
    QTest::newRow("accent folding keeps ranking")
        << QStringLiteral("resume") << QStringLiteral("Résumé") << QStringLiteral("rxexsxuxmxe");
}

// Both texts must match before the scores are compared, otherwise the 0 of an unmatched text could
// pass as the worse score. The comparison is strict: a tie fails.
void tst_ZFuzzyMatcher::betterMatch()
{
    QFETCH(QString, pattern);
    QFETCH(QString, better);
    QFETCH(QString, worse);
    const auto b = ZFuzzyMatcher::match(pattern, better);
    const auto w = ZFuzzyMatcher::match(pattern, worse);
    QVERIFY(b.matched);
    QVERIFY(w.matched);
    QVERIFY2(b.score > w.score,
        qPrintable(QStringLiteral("%1 scores %2, %3 scores %4")
                       .arg(better)
                       .arg(b.score)
                       .arg(worse)
                       .arg(w.score)));
}

void tst_ZFuzzyMatcher::bareCommandWinsTies_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("bare");
    QTest::addColumn<QStringList>("longer"); // the same letters aligned as well, more around

    // In all three texts the letters are found at 0, 3 and 5 of "Configure", so only the number of
    // characters after the match can separate them.
    QTest::newRow("at the start, trailing words")
        << QStringLiteral("cfg") << QStringLiteral("Configure\u2026")
        << QStringList {QStringLiteral("Configure Keyboard Shortcuts\u2026"),
               QStringLiteral("Configure Language\u2026")};
    QTest::newRow("at the start, one more word")
        << QStringLiteral("zoom") << QStringLiteral("Zoom\u2026") << QStringList {"Zoom In"};
    QTest::newRow("in the middle, a word in front")
        << QStringLiteral("prv") << QStringLiteral("Previous") << QStringList {"Find Previous"};
    // Here the bare text has a word in front too. It must beat both a text with more behind the
    // match and one with more in front of it.
    QTest::newRow("in the middle, words on both sides")
        << QStringLiteral("prev") << QStringLiteral("Find Previous")
        << QStringList {"Find Previous Match", "Go Find Previous"};
    QTest::newRow("after a group name, trailing words")
        << QStringLiteral("cfg") << QStringLiteral("Settings: Configure\u2026")
        << QStringList {QStringLiteral("Settings: Configure Keyboard Shortcuts\u2026"),
               QStringLiteral("Settings: Configure Language\u2026")};
    QTest::newRow("after a group name, one more word")
        << QStringLiteral("zoom") << QStringLiteral("View: Zoom\u2026")
        << QStringList {"View: Zoom In", "View: Zoom Out"};
    // Groups of any length score alike, as otherPartsDoNotCount() checks, so it is the word "Find"
    // before the match that costs here, not the longer "Edit".
    QTest::newRow("after a group name, a longer group in front") << QStringLiteral(
        "prv") << QStringLiteral("Go: Previous") << QStringList {"Edit: Find Previous"};
    QTest::newRow("two terms") << QStringLiteral("zoom in") << QStringLiteral("View: Zoom In")
                               << QStringList {"View: Zoom In Fully"};
    // Both texts have 201 characters in front of the match, and the second adds 200 behind it. If
    // one limit of 201 or less covered both sides together, the front would use it up and the two
    // would tie.
    QTest::newRow("longer than the counted gap")
        << QStringLiteral("cfg") << QString(QString(200, QLatin1Char('x')) + " Configure")
        << QStringList {QString(
               QString(200, QLatin1Char('x')) + " Configure" + QString(200, QLatin1Char('y')))};
}

// Compares the bare text with each longer one by a strict score, then makes sure that the
// difference did not come from a different alignment.
void tst_ZFuzzyMatcher::bareCommandWinsTies()
{
    QFETCH(QString, pattern);
    QFETCH(QString, bare);
    QFETCH(QStringList, longer);
    const auto b = ZFuzzyMatcher::match(pattern, bare);
    QVERIFY(b.matched);
    for (const QString &text : longer) {
        const auto l = ZFuzzyMatcher::match(pattern, text);
        QVERIFY(l.matched);
        QVERIFY2(b.score > l.score,
            qPrintable(QStringLiteral("%1 scores %2, %3 scores %4")
                           .arg(bare)
                           .arg(b.score)
                           .arg(text)
                           .arg(l.score)));
        // The same letters are marked: only the characters around them differ.
        QCOMPARE(rangeText(text, ZFuzzyMatcher::matchedRanges(pattern, text)),
            rangeText(bare, ZFuzzyMatcher::matchedRanges(pattern, bare)));
    }
}

void tst_ZFuzzyMatcher::otherPartsDoNotCount_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("texts"); // all score the same

    // The actions of a group found by its name stay in alphabetical order.
    QTest::newRow("found by the group name")
        << QStringLiteral("view")
        << QStringList {"View: Full Screen", "View: Zoom In", "View: Split View Left/Right"};
    // Neither the name of the group nor its length may count when the term is found in the action.
    QTest::newRow("found in the action, groups of any length")
        << QStringLiteral("zoom") << QStringList {"View: Zoom In", "Window Management: Zoom In"};
    // Each term is judged within the part where it is found: "view" in the first, "zoom" in the
    // second. The third part, "Now", belongs to neither and must not lower the sum.
    QTest::newRow("a term in each part")
        << QStringLiteral("view zoom") << QStringList {"View: Zoom In", "View: Zoom In: Now"};
}

// Demands equal scores, where bareCommandWinsTies() demands a difference. Together they fix the
// rule that surrounding characters count within the matched part only.
void tst_ZFuzzyMatcher::otherPartsDoNotCount()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, texts);
    const auto first = ZFuzzyMatcher::match(pattern, texts.first());
    QVERIFY(first.matched);
    for (const QString &text : texts) {
        QCOMPARE(ZFuzzyMatcher::match(pattern, text).score, first.score);
    }
}

void tst_ZFuzzyMatcher::bestRowOfEditorActions_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("best");

    QTest::newRow("two words") << QStringLiteral("save as") << QStringLiteral("File: Save As...");
    // Only one row can match: "Zoom Out" has no i, and in "Actual Size" the i comes before the z.
    QTest::newRow("acronym zoom in") << QStringLiteral("zi") << QStringLiteral("View: Zoom In");
    // "Application" in the language row contains pp as an unbroken run inside a word, which the
    // two word starts of "Print Preview" must outscore.
    QTest::newRow("acronym print preview")
        << QStringLiteral("pp") << QStringLiteral("File: Print Preview");
    QTest::newRow("acronym go to line")
        << QStringLiteral("gtl") << QStringLiteral("Edit: Go to Line...");
    // "Menubar" and "Handbook" also have an n before a b, but inside one word.
    QTest::newRow("acronym next bookmark")
        << QStringLiteral("nb") << QStringLiteral("Bookmarks: Next Bookmark");
    QTest::newRow("acronym report bug")
        << QStringLiteral("rb") << QStringLiteral("Help: Report Bug...");
    QTest::newRow("abbreviated words")
        << QStringLiteral("tgl cmt") << QStringLiteral("Tools: Toggle Comment");
    QTest::newRow("word in the middle")
        << QStringLiteral("shortcuts") << QStringLiteral("Settings: Configure Shortcuts...");
    QTest::newRow("prefixes of two words")
        << QStringLiteral("conf tool") << QStringLiteral("Settings: Configure Toolbars...");
    // A single term may run across a blank, which then counts as a gap between its letters.
    QTest::newRow("words run together")
        << QStringLiteral("fullscreen") << QStringLiteral("View: Full Screen Mode");
    // "Find" alone contains f and n, so the other two Find rows match as well. The N that starts
    // "Next" has to decide.
    QTest::newRow("find next") << QStringLiteral("fn") << QStringLiteral("Edit: Find Next");
    QTest::newRow("terms reversed")
        << QStringLiteral("out zoom") << QStringLiteral("View: Zoom Out");
    QTest::newRow("capitals") << QStringLiteral("PDF") << QStringLiteral("File: Export as PDF");
    // The Edit rows match the first term by their group name but lack the second. In the expected
    // row "bookm" occurs in the group and in the action.
    QTest::newRow("group and action")
        << QStringLiteral("edit bookm") << QStringLiteral("Bookmarks: Edit Bookmarks...");
    QTest::newRow("status bar") << QStringLiteral("statusbar")
                                << QStringLiteral("View: Show Statusbar");
}

// Ranks the whole list as a command bar would and requires a single winner, so the result does not
// depend on the order of the list. If nothing matches, the winner stays empty and the comparison
// fails.
void tst_ZFuzzyMatcher::bestRowOfEditorActions()
{
    QFETCH(QString, pattern);
    QFETCH(QString, best);
    // Starts below any possible score, so the first matching row is taken even if its score is 0
    // or negative.
    int bestScore = INT_MIN;
    QString winner;
    QStringList ties;
    for (const QString &text : editorActions()) {
        const auto r = ZFuzzyMatcher::match(pattern, text);
        if (!r.matched) {
            continue;
        }
        if (r.score > bestScore) {
            bestScore = r.score;
            winner = text;
            // A new best score discards the earlier ties; the list holds just the rows that share
            // the current best.
            ties = {text};
        } else if (r.score == bestScore) {
            ties.append(text);
        }
    }
    QCOMPARE(winner, best);
    QVERIFY2(ties.size() == 1, qPrintable(ties.join(QStringLiteral(" | "))));
}

void tst_ZFuzzyMatcher::termScoresAreSummed()
{
    for (const QString &text : editorActions()) {
        // The two blanks enclose an empty term, which must be dropped rather than fail the match
        // or add to the score.
        const auto both = ZFuzzyMatcher::match(QStringLiteral("ed  co"), text);
        const auto ed = ZFuzzyMatcher::match(QStringLiteral("ed"), text);
        const auto co = ZFuzzyMatcher::match(QStringLiteral("co"), text);
        QCOMPARE(both.matched, ed.matched && co.matched);
        // The sum holds for matches only: "Edit: Undo" finds "ed" but not "co", so the whole
        // scores 0 while "ed" alone keeps its own score.
        if (both.matched) {
            QCOMPARE(both.score, ed.score + co.score);
        }
    }
}

void tst_ZFuzzyMatcher::bestAlignmentIsHighlighted_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("highlighted"); // the text with the matched stretches in []

    // The first 'f' and first 'a' would be the greedy choice; the word "fast" is better.
    QTest::newRow("not greedy") << QStringLiteral("fa") << QStringLiteral("Of fast")
                                << QStringLiteral("Of [fa]st");
    QTest::newRow("acronym") << QStringLiteral("sfa") << QStringLiteral("Save File As")
                             << QStringLiteral("[S]ave [F]ile [A]s");
    // The scattered letters come first and would satisfy a search from the left. The unbroken word
    // behind them must be preferred.
    QTest::newRow("word over scattered letters") << QStringLiteral(
        "line") << QStringLiteral("lxixnxe line") << QStringLiteral("lxixnxe [line]");
    // Ranges follow the text, not the pattern: "as" is typed first but its range comes second. The
    // blank between the words keeps the two apart.
    QTest::newRow("two terms merged and ordered")
        << QStringLiteral("as save") << QStringLiteral("Save As") << QStringLiteral("[Save] [As]");
    // "sav" covers 0 to 2 and "ave" 1 to 3. The overlap must become one range of length 4, or
    // letters would be painted twice.
    QTest::newRow("overlapping terms joined")
        << QStringLiteral("sav ave") << QStringLiteral("Save") << QStringLiteral("[Save]");
    QTest::newRow("surrogate pair kept whole")
        << QStringLiteral("\U0001F600") << QStringLiteral("a\U0001F600b")
        << QStringLiteral("a[\U0001F600]b");
    // The accent after the last e is highlighted with it, although the pattern has none. The
    // accent of the first e stays outside, because that letter is not part of the match.
    QTest::newRow("combining marks kept with their letter") << QStringLiteral(
        "sume") << QStringLiteral("Re\u0301sume\u0301") << QStringLiteral("Re\u0301[sume\u0301]");
}

// Rebuilds the text with brackets around each range. This also tests the order of the ranges, as
// overlapping or unsorted ones would repeat or lose characters.
void tst_ZFuzzyMatcher::bestAlignmentIsHighlighted()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QString, highlighted);
    QString marked;
    int at = 0;
    for (const Range &r : ZFuzzyMatcher::matchedRanges(pattern, text)) {
        marked += text.mid(at, r.start - at) + QLatin1Char('[') + text.mid(r.start, r.length)
            + QLatin1Char(']');
        // Remembers the end of the copied text. For "sfa" on "Save File As" it moves to 1, 6 and
        // 11, and the final "s" is added after the loop.
        at = r.start + r.length;
    }
    marked += text.mid(at);
    QCOMPARE(marked, highlighted);
}

void tst_ZFuzzyMatcher::rangeProperties()
{
    // Every text against every pattern, patterns interleaved so that a stale compiled pattern
    // would show.
    for (const QString &pattern : propertyPatterns()) {
        for (const QString &text : propertyTexts()) {
            const QString context = QStringLiteral("pattern \"%1\" text \"%2\"").arg(pattern, text);
            const auto result = ZFuzzyMatcher::match(pattern, text);
            const QList<Range> ranges = ZFuzzyMatcher::matchedRanges(pattern, text);
            QVERIFY2(ranges.isEmpty() == !result.matched, qPrintable(context));
            // Matching again after matchedRanges() must give the same score, so computing ranges
            // may not disturb what a later match() works with.
            QCOMPARE(ZFuzzyMatcher::match(pattern, text).score, result.score);
            // One before the text, so a first range at 0 passes the check below. Afterwards it is
            // the position just past the previous range: after a range covering 0 to 3 the next
            // must start at 5 or later, since touching ranges have to be joined.
            int end = -1;
            for (const Range &r : ranges) {
                QVERIFY2(r.length > 0, qPrintable(context));
                QVERIFY2(r.start > end, qPrintable(context)); // ordered, apart
                // Comes before the at() calls, which need valid positions. A failed check leaves
                // the function, so they are not reached with a bad range.
                QVERIFY2(r.start >= 0 && r.start + r.length <= text.size(), qPrintable(context));
                // A range may not begin with the second half of a surrogate pair nor end with the
                // first, or painting it would split a character.
                QVERIFY2(!text.at(r.start).isLowSurrogate(), qPrintable(context));
                QVERIFY2(!text.at(r.start + r.length - 1).isHighSurrogate(), qPrintable(context));
                // A mark right after the range belongs to its last letter and should have been
                // included. A range that ends with the text has nothing after it to check.
                if (r.start + r.length < text.size()) {
                    QVERIFY2(!text.at(r.start + r.length).isMark(), qPrintable(context));
                }
                end = r.start + r.length;
            }
            const QStringList terms = pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Patterns of several terms are left out because terms may share letters: for "o o"
            // one highlighted o can serve both, so the counts need not agree.
            if (result.matched && terms.size() == 1) {
                // One term: the highlighted characters spell the term (case and accents aside).
                const QString spelled = rangeText(text, ranges);
                // Compares lengths after dropping case and accents, so "Résumé" and "resume" both
                // count 6. A range with a letter too many or too few fails here.
                QCOMPARE(spelled.toCaseFolded()
                             .normalized(QString::NormalizationForm_D)
                             .remove(QRegularExpression(QStringLiteral("\\p{M}")))
                             .size(),
                    QString(terms.first())
                        .toCaseFolded()
                        .normalized(QString::NormalizationForm_D)
                        .remove(QRegularExpression(QStringLiteral("\\p{M}")))
                        .size());
                // The length alone does not prove that the right letters are marked, so the
                // highlighted text must match the pattern on its own.
                QVERIFY2(ZFuzzyMatcher::match(pattern, spelled).matched, qPrintable(context));
            }
        }
    }
}

// "zzz" is not in the text, so the pattern as a whole fails and the default call returns nothing.
// With RangeType::All the term that was found keeps its ranges.
void tst_ZFuzzyMatcher::partialRanges()
{
    const QString text = QStringLiteral("Save File As");
    QVERIFY(ZFuzzyMatcher::matchedRanges(QStringLiteral("file zzz"), text).isEmpty());
    const QList<Range> partial
        = ZFuzzyMatcher::matchedRanges(QStringLiteral("file zzz"), text, RangeType::All);
    QCOMPARE(partial, ZFuzzyMatcher::matchedRanges(QStringLiteral("file"), text));
    // Without this check two empty lists would compare equal above and the test would prove
    // nothing.
    QVERIFY(!partial.isEmpty());
}

void tst_ZFuzzyMatcher::hugeTextIsHandled()
{
    // Too large for the alignment table: aligned greedily, still matched and highlighted.
    const QString text = QString(300000, QLatin1Char('x')) + QStringLiteral(" needle");
    const QString pattern = QStringLiteral("xxxxxxxxxneedle");
    // The pattern is one term that has to cross the blank between the x run and "needle", so the
    // match consists of more than one stretch.
    const auto r = ZFuzzyMatcher::match(pattern, text);
    QVERIFY(r.matched);
    QVERIFY(r.score > 0);
    const QList<Range> ranges = ZFuzzyMatcher::matchedRanges(pattern, text);
    QVERIFY(!ranges.isEmpty());
    // Only the spelled letters are compared, not their positions: which of the many x are chosen
    // is left open.
    QCOMPARE(rangeText(text, ranges), pattern);

    // The largest text still aligned by the table, one long gap across it.
    const QString wide
        = QStringLiteral("a") + QString((1 << 19) - 2, QLatin1Char('x')) + QStringLiteral("b");
    // The text is 1 + (2^19 - 2) + 1 = 2^19 characters long, which with two pattern letters makes
    // 2^20 pairs. The huge gap must neither overflow nor push the score to 0 or below.
    const auto w = ZFuzzyMatcher::match(u"ab", wide);
    QVERIFY(w.matched);
    QVERIFY(w.score > 0);
    // Both ends must be found exactly: a at 0 and b at 524287, the last position.
    QCOMPARE(ZFuzzyMatcher::matchedRanges(u"ab", wide),
        (QList<Range> {{0, 1}, {int(wide.size()) - 1, 1}}));
}

void tst_ZFuzzyMatcher::threadsDoNotShareState()
{
    // Each thread keeps its own compiled pattern and buffers: results never depend on what
    // another thread matches at the same time.
    struct Expected
    {
        QString pattern;
        // Indexed like propertyTexts(): entry i is the score of text i.
        QList<int> scores;
    };
    // Filled by this thread alone before the others start. Afterwards it is only read, so it needs
    // no lock.
    QList<Expected> expected;
    for (const QString &pattern : propertyPatterns()) {
        Expected e {pattern, {}};
        for (const QString &text : propertyTexts()) {
            e.scores.append(ZFuzzyMatcher::match(pattern, text).score);
        }
        expected.append(e);
    }
    // The threads count failures instead of using QCOMPARE, which on failure would merely return
    // from the lambda. The verdict is given once, in the main thread.
    std::atomic<int> mismatches {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The number t is copied because the loop goes on changing it. The other two are captured
        // by reference and outlive the threads, which are joined below.
        threads.emplace_back([t, &expected, &mismatches]() {
            for (int round = 0; round < 50; ++round) {
                // The offset makes the threads work on different patterns at the same time: in
                // round 0 they use patterns 0 to 3. Fifty rounds take each thread through the 15
                // patterns more than three times, so the pattern keeps changing.
                const Expected &e = expected.at((t + round) % expected.size());
                for (int i = 0; i < propertyTexts().size(); ++i) {
                    if (ZFuzzyMatcher::match(e.pattern, propertyTexts().at(i)).score
                        != e.scores.at(i)) {
                        ++mismatches;
                    }
                }
            }
        });
    }
    // Joining comes before the count is read, and a std::thread destroyed while still joinable
    // would end the program.
    for (std::thread &thread : threads) {
        thread.join();
    }
    QCOMPARE(mismatches.load(), 0);
}

void tst_ZFuzzyMatcher::approximate_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<bool>("approximate");

    QTest::newRow("exact match stays exact")
        << QStringLiteral("prox") << QStringLiteral("Proxy server") << true << false;
    QTest::newRow("empty pattern") << QString() << QStringLiteral("Proxy") << true << false;
    // Swapping two neighbours, here r and o, counts as one error rather than two replaced letters.
    QTest::newRow("swapped neighbours")
        << QStringLiteral("porxy") << QStringLiteral("Proxy server") << true << true;
    // The swap is forgiven even at the start of the word. The row "first letter must be right"
    // shows the limit: a wrong first letter that is not part of a swap is refused.
    QTest::newRow("swapped first two letters")
        << QStringLiteral("rpoxy") << QStringLiteral("Proxy") << true << true;
    QTest::newRow("replaced letter")
        << QStringLiteral("prixy") << QStringLiteral("Proxy") << true << true;
    QTest::newRow("added letter") << QStringLiteral("proxxy") << QStringLiteral("Proxy") << true
                                  << true;
    // With the swap undone, "langu" is only the beginning of "Language". A forgiven term need not
    // cover the whole word.
    QTest::newRow("start of a word")
        << QStringLiteral("lagnu") << QStringLiteral("Language") << true << true;
    QTest::newRow("a later word") << QStringLiteral("tiemout")
                                  << QStringLiteral("Connection timeout") << true << true;
    // Capitals do not make a term case sensitive here, unlike in match(): "RESUMR" has one wrong
    // letter, the last, and still finds the accented word.
    QTest::newRow("accents and case do not count")
        << QStringLiteral("RESUMR") << QStringLiteral("Résumé") << true << true;
    QTest::newRow("one error in each term")
        << QStringLiteral("porxy srever") << QStringLiteral("Proxy server") << true << true;
    // "srv" matches exactly as a subsequence and "porxy" needs an error forgiven. One such term is
    // enough to mark the whole result as approximate.
    QTest::newRow("exact and forgiven terms")
        << QStringLiteral("srv porxy") << QStringLiteral("Proxy server") << true << true;
    // The exchanged r and x are not neighbours, so this is more than one error.
    QTest::newRow("two errors in a term")
        << QStringLiteral("pxory") << QStringLiteral("Proxy") << false << false;
    QTest::newRow("one term too far spoils the rest")
        << QStringLiteral("porxy pxory") << QStringLiteral("Proxy server") << false << false;
    QTest::newRow("short terms are not forgiven")
        << QStringLiteral("pz") << QStringLiteral("Proxy") << false << false;
    QTest::newRow("first letter must be right")
        << QStringLiteral("rroxy") << QStringLiteral("Proxy") << false << false;
    QTest::newRow("a text without words")
        << QStringLiteral("abc") << QStringLiteral("-- / --") << false << false;
}

// Compares each result with match() on the same input: forgiving may only add matches where the
// plain match fails, and must not alter a result that was already exact.
void tst_ZFuzzyMatcher::approximate()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, matched);
    QFETCH(bool, approximate);
    const ZFuzzyMatcher::Result result = ZFuzzyMatcher::matchApproximately(pattern, text);
    QCOMPARE(result.matched, matched);
    QCOMPARE(result.approximate, approximate);
    const ZFuzzyMatcher::Result exact = ZFuzzyMatcher::match(pattern, text);
    if (!approximate) {
        // Nothing forgiven: the plain match's verdict and score.
        QCOMPARE(result.matched, exact.matched);
        QCOMPARE(result.score, exact.score);
    } else {
        QVERIFY(!exact.matched);
        // Exact matches of these rows score 0 or more, so a negative score keeps forgiven ones
        // behind them when both are sorted together.
        QVERIFY2(result.score < 0, qPrintable(QString::number(result.score)));
        // The quick test never rules out a text that matches with an error forgiven.
        QVERIFY(ZFuzzyMatcher::mayMatchApproximately(pattern, ZFuzzyMatcher::wordStarts(text)));
    }
}

void tst_ZFuzzyMatcher::approximateQuickTest_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("maybe");

    QTest::newRow("no word starts with the first two letters")
        << QStringLiteral("porxy") << QStringLiteral("Use a server") << false;
    // The second letter counts as well: "proxy" passes with r, the third letter of "porxy", while
    // "panel" in a later row is ruled out although it begins with p.
    QTest::newRow("a word begins as the term would")
        << QStringLiteral("porxy") << QStringLiteral("Use a proxy") << true;
    QTest::newRow("the first two letters swapped")
        << QStringLiteral("rpoxy") << QStringLiteral("Use a proxy") << true;
    QTest::newRow("only the first letter is the same")
        << QStringLiteral("porxy") << QStringLiteral("Use a panel") << false;
    QTest::newRow("accents folded in the text")
        << QStringLiteral("ecrna") << QStringLiteral("Écran") << true;
    // "Proxy" does begin with "pr", but a two-letter term gets no error forgiven, so the full test
    // could not succeed either.
    QTest::newRow("short terms are never forgiven")
        << QStringLiteral("pr") << QStringLiteral("Proxy") << false;
    // No word fits here, yet the answer is true. Such an answer only costs a full comparison,
    // whereas a wrong false would lose a match.
    QTest::newRow("capitals are never ruled out")
        << QStringLiteral("Porxy") << QStringLiteral("Use a server") << true;
    QTest::newRow("accented letters are never ruled out")
        << QStringLiteral("pörxy") << QStringLiteral("Use a server") << true;
}

// Checks both answers exactly, while approximate() checks only that no forgiven match is ruled
// out. wordStarts() takes just the text, so its result can serve several patterns.
void tst_ZFuzzyMatcher::approximateQuickTest()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, maybe);
    QCOMPARE(ZFuzzyMatcher::mayMatchApproximately(pattern, ZFuzzyMatcher::wordStarts(text)), maybe);
}

void tst_ZFuzzyMatcher::approximateRanking_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("better");
    QTest::addColumn<QString>("worse");

    // Equal texts mark a special case: approximateRanking() then replaces both results with its
    // own pair.
    QTest::newRow("any exact match beats a forgiven one")
        << QStringLiteral("pr") << QStringLiteral("Paint Rectangles Into Tiles")
        << QStringLiteral("Paint Rectangles Into Tiles");
    // The better text has its match in a later word, so covering a whole word must weigh more than
    // standing early.
    QTest::newRow("whole word beats the start of one")
        << QStringLiteral("porxy") << QStringLiteral("Use a proxy") << QStringLiteral("Proxying");
    QTest::newRow("earlier word beats a later one")
        << QStringLiteral("porxy") << QStringLiteral("Proxy") << QStringLiteral("Use a proxy");
    // The first text needs one error forgiven, in "porxy". The second needs another for "srever".
    QTest::newRow("fewer forgiven terms")
        << QStringLiteral("porxy server") << QStringLiteral("Proxy server")
        << QStringLiteral("Proxy srever");
}

// The better text scores higher; the first row compares the weakest exact match with the
// best forgiven one of the same text.
void tst_ZFuzzyMatcher::approximateRanking()
{
    QFETCH(QString, pattern);
    QFETCH(QString, better);
    QFETCH(QString, worse);
    ZFuzzyMatcher::Result b = ZFuzzyMatcher::matchApproximately(pattern, better);
    ZFuzzyMatcher::Result w = ZFuzzyMatcher::matchApproximately(pattern, worse);
    // The strings set here replace the row's pattern: a single p at the end of a word against
    // "paimt", which is one letter off "Paint". The text has no m, so "paimt" cannot match
    // exactly.
    if (better == worse) {
        b = ZFuzzyMatcher::matchApproximately(QStringLiteral("p"), QStringLiteral("xxxxxxxp"));
        w = ZFuzzyMatcher::matchApproximately(QStringLiteral("paimt"), better);
        QVERIFY(!b.approximate);
    }
    QVERIFY(b.matched);
    QVERIFY(w.matched);
    // Only the worse result has to be approximate in all rows. The better one is exact in the
    // first row and forgiven in the others.
    QVERIFY(w.approximate);
    QVERIFY2(b.score > w.score, qPrintable(QStringLiteral("%1 > %2").arg(b.score).arg(w.score)));
}

// The matcher works on strings alone, so a QCoreApplication is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(tst_ZFuzzyMatcher)
#include "tst_zfuzzymatcher.moc"

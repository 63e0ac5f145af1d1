// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "commandbarfiltermodel_p.h"
#include "commandbarstyledelegate_p.h"
#include "shortcutstyledelegate_p.h"
#include "zcommandbarmodel_p.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>
#include <QTranslator>

namespace {

// Checks the two delegates that paint the command bar's text and shortcut columns, by painting a
// cell into an image and looking for known colours. testPalette() gives the roles to be told apart
// colours far from each other, option() describes a cell with that palette, and render() paints it
// on white. columns(), longestRun() and runs() then report where a colour lies, so the tests
// compare positions and widths and need no reference pictures. Cells come from a plain item model
// or, through Rows, from the real command model behind its filter. The palette and the limits in
// is() depend on each other and must be changed together.
QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, Qt::red);
    palette.setColor(QPalette::Link, Qt::blue);
    palette.setColor(QPalette::Window, Qt::green);
    palette.setColor(QPalette::Shadow, QColor(255, 0, 255));
    palette.setColor(QPalette::ButtonText, Qt::transparent); // chips without their text
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0, 160, 160));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
    return palette;
}

// An enabled, unselected cell at the origin, so a column of the painted image is also an x
// position in the cell. The fixed decoration size keeps the expected icon room independent of the
// style.
QStyleOptionViewItem option(const QSize &size, Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QStyleOptionViewItem opt;
    opt.rect = QRect(QPoint(0, 0), size);
    opt.palette = testPalette();
    opt.font = QApplication::font();
    opt.fontMetrics = QFontMetrics(opt.font);
    opt.direction = direction;
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opt.decorationSize = QSize(16, 16);
    opt.state = QStyle::State_Enabled;
    return opt;
}

// White matches none of the inks, so an unpainted pixel is never counted.
QImage render(
    const QStyledItemDelegate &delegate, const QStyleOptionViewItem &opt, const QModelIndex &index)
{
    QImage image(opt.rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, opt, index);
    // The painter has to let go of the image before it is handed out.
    painter.end();
    return image;
}

// What the colours stand for in the cells: Red the dimmed group name, Blue the marked matches,
// Green the chips or a test icon, Dark normal text, Yellow the text of a selected row.
enum class Ink { Red, Blue, Green, Dark, Yellow };

// Limits instead of exact colours, because the edges of letters are blended with the background.
// Pure red half blended with white is about (255, 128, 128) and matches nothing, so faint edges do
// not widen a result. The palette's highlight (0, 160, 160) and shadow (255, 0, 255) match no ink
// either, so a selected row's background and a chip's shadow stay out of the measurements.
bool is(QRgb px, Ink ink)
{
    const int r = qRed(px), g = qGreen(px), b = qBlue(px);
    switch (ink) {
    case Ink::Red:
        return r > 150 && g < 110 && b < 110;
    case Ink::Blue:
        return b > 150 && r < 110 && g < 110;
    case Ink::Green:
        return g > 200 && r < 60 && b < 60;
    case Ink::Dark:
        return r < 110 && g < 110 && b < 110;
    case Ink::Yellow:
        return r > 200 && g > 200 && b < 80;
    }
    return false;
}

// Leftmost and rightmost column holding @p ink, or (-1, -1).
QPair<int, int> columns(const QImage &image, Ink ink)
{
    int left = -1, right = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (is(image.pixel(x, y), ink)) {
                if (left < 0) {
                    left = x;
                }
                // Overwritten by every later column that has the ink, so the last one remains. One
                // pixel is enough, hence the break.
                right = x;
                break;
            }
        }
    }
    return {left, right};
}

// The longest horizontal run of @p ink: its length and first column.
QPair<int, int> longestRun(const QImage &image, Ink ink)
{
    // Stays at length 0 and column -1 when the ink does not occur.
    QPair<int, int> best {0, -1};
    for (int y = 0; y < image.height(); ++y) {
        int length = 0;
        for (int x = 0; x < image.width(); ++x) {
            // A pixel of another colour sets the length back to 0, and each row starts anew, so a
            // run never goes on from one row to the next.
            length = is(image.pixel(x, y), ink) ? length + 1 : 0;
            if (length > best.first) {
                // x is the last pixel of the run: a run of 3 that ends at column 7 starts at 7 - 3
                // + 1 = 5. Among equally long runs the first one found stays.
                best = {length, x - length + 1};
            }
        }
    }
    return best;
}

// Runs of @p ink along row @p y.
int runs(const QImage &image, int y, Ink ink)
{
    int count = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool hit = is(image.pixel(x, y), ink);
        // Counts where a run begins: off, on, on, off, on gives 2. Two chips that touched would
        // count as one.
        count += hit && !inside ? 1 : 0;
        inside = hit;
    }
    return count;
}

// The style's horizontal text margin, asked for as the expected positions need it, so that they
// hold for whatever style the test runs with.
int hMargin()
{
    QStyleOptionViewItem opt = option(QSize(10, 10));
    return QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, nullptr);
}

// A command model behind its filter, the way the command bar paints it.
struct Rows
{
    QObject owner;
    ZCommandBarModel model;
    // Declared after the model, so it is destroyed before the source model it refers to.
    CommandBarFilterModel proxy;
    Rows(const QList<ZCommandBar::ActionGroup> &groups)
    {
        proxy.setSourceModel(&model);
        model.rebuildRows(groups);
        proxy.sort(0, Qt::DescendingOrder);
    }
    // Searches the rows the filter lets through, by their full text such as "File: Save As". A row
    // that is filtered out gives an invalid index, just like one that does not exist.
    QModelIndex find(const QString &text) const
    {
        for (int row = 0; row < proxy.rowCount(); ++row) {
            if (proxy.index(row, 0).data().toString() == text) {
                return proxy.index(row, 0);
            }
        }
        return {};
    }
};

// Qt's German names of the modifier keys, for as long as it lives.
class GermanKeyNames : public QTranslator
{
public:
    GermanKeyNames() { QCoreApplication::installTranslator(this); }
    ~GermanKeyNames() override { QCoreApplication::removeTranslator(this); }
    // A QTranslator without a loaded file calls itself empty, and installing an empty one does not
    // announce a language change.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Key names are looked up in this context. The null string for others means "no
        // translation here", so their texts stay as they are.
        if (qstrcmp(context, "QShortcut") != 0) {
            return QString();
        }
        static const QHash<QByteArray, QString> names
            = {{"Ctrl", QStringLiteral("Strg")}, {"Shift", QStringLiteral("Umschalt")},
                {"Del", QStringLiteral("Entf")}, {"PgDown", QStringLiteral("Bild ab")}};
        // A name not in the table also gives a null string, so "F5" or "S" keep their own name.
        return names.value(source);
    }
};

} // namespace

// The tests up to emptyShortcutHintFollowsTheOptions() are about the shortcut column, the later
// ones about the text column. The class has no members to carry state from one test to the next.
class tst_CommandBarDelegates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitShortcutText_data();
    void splitShortcutText();
    void chipsOnKeysOnly_data();
    void chipsOnKeysOnly();
    void chipRowIsAligned();
    void chipHeightWhenTheLineFillsTheCell();
    void sizeHint();
    void keysInTheInterfaceLanguage_data();
    void keysInTheInterfaceLanguage();
    void emptyShortcutHintFollowsTheOptions();
    void groupIsDimmedAndMatchesHighlighted();
    void matchThroughTheGroupIsMarkedThere_data();
    void matchThroughTheGroupIsMarkedThere();
    void selectedRowMarksInHighlightedText();
    void textWithoutGroup_data();
    void textWithoutGroup();
    void iconRoomIsReservedForEveryRow();
    void textLinesUpWithAndWithoutIcon_data();
    void textLinesUpWithAndWithoutIcon();
    void elidedMatchesAreNotDrawn();
};

// The separators are tokens too, so the tokens put together give the text back unchanged.
void tst_CommandBarDelegates::splitShortcutText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tokens");

    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one key") << "K" << QStringList {"K"};
    QTest::newRow("modifiers") << "Ctrl+Shift+K" << QStringList {"Ctrl", "+", "Shift", "+", "K"};
    QTest::newRow("two chords") << "Ctrl+K, Ctrl+D"
                                << QStringList {"Ctrl", "+", "K", ", ", "Ctrl", "+", "D"};
    // The first plus joins, the second is the key. A separator is expected only after a key, which
    // is also why a lone "+" is a key.
    QTest::newRow("plus key") << "Ctrl++" << QStringList {"Ctrl", "+", "+"};
    QTest::newRow("plus alone") << "+" << QStringList {"+"};
    QTest::newRow("comma key") << "Ctrl+," << QStringList {"Ctrl", "+", ","};
    QTest::newRow("comma without blank") << "A,B" << QStringList {"A", ",", "B"};
    // The separator at the end stays one token with its blank, and no empty key follows it.
    QTest::newRow("comma and blank at the end")
        << "Ctrl+K, " << QStringList {"Ctrl", "+", "K", ", "};
    QTest::newRow("named keys") << "Meta+Page Down" << QStringList {"Meta", "+", "Page Down"};
}

void tst_CommandBarDelegates::splitShortcutText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tokens);
    QCOMPARE(ShortcutStyleDelegate::splitShortcutText(text), tokens);
}

// Separators get no chip: "Ctrl+K, Ctrl+D" has seven tokens but four chips.
void tst_CommandBarDelegates::chipsOnKeysOnly_data()
{
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<int>("chips");
    QTest::newRow("none") << QString() << 0;
    QTest::newRow("one key") << "F5" << 1;
    QTest::newRow("modifier and key") << "Ctrl+K" << 2;
    QTest::newRow("plus key") << "Ctrl++" << 2;
    QTest::newRow("two chords") << "Ctrl+K, Ctrl+D" << 4;
}

void tst_CommandBarDelegates::chipsOnKeysOnly()
{
    QFETCH(QString, shortcut);
    QFETCH(int, chips);
    QStandardItemModel model(1, 2);
    // The shortcut text is in column 1, the text of the action in column 0.
    model.setData(model.index(0, 1), shortcut);
    ShortcutStyleDelegate delegate;
    const QStyleOptionViewItem opt = option(QSize(400, 40));
    const QImage image = render(delegate, opt, model.index(0, 1));
    // Row 20 is the middle of the 40 pixel high cell and so crosses the chips. The palette makes
    // their letters transparent; painted letters would cut a chip into several runs.
    QCOMPARE(runs(image, 20, Ink::Green), chips);
}

void tst_CommandBarDelegates::chipRowIsAligned()
{
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 1), QStringLiteral("Ctrl+K"));
    ShortcutStyleDelegate delegate;
    // The padding the delegate is expected to keep at the sides of the cell: the style's margin
    // and 2 pixels more.
    const int pad = hMargin() + 2;

    const QStyleOptionViewItem ltr = option(QSize(400, 40));
    const auto right = columns(render(delegate, ltr, model.index(0, 1)), Ink::Green);
    QVERIFY(right.second <= ltr.rect.right() - pad);
    // Up to two pixels of slack at the right edge. QRect::right() is the last column inside, 399
    // for a width of 400.
    QVERIFY(right.second >= ltr.rect.right() - pad - 2);

    const QStyleOptionViewItem rtl = option(QSize(400, 40), Qt::RightToLeft);
    const auto left = columns(render(delegate, rtl, model.index(0, 1)), Ink::Green);
    // From right to left the chips begin at the left padding, here without slack.
    QCOMPARE(left.first, pad);
    // The same row of chips, only moved.
    QCOMPARE(left.second - left.first, right.second - right.first);
}

void tst_CommandBarDelegates::chipHeightWhenTheLineFillsTheCell()
{
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 1), QStringLiteral("K"));
    ShortcutStyleDelegate delegate;
    const int lineSpacing = QFontMetrics(QApplication::font()).lineSpacing();
    // One cell exactly as high as a line and one with 10 pixels to spare. With a line of 17
    // pixels, the first gives a chip of 13 at row 2, the second one of 17 at row 5.
    for (const int cellHeight : {lineSpacing, lineSpacing + 10}) {
        const QStyleOptionViewItem opt = option(QSize(200, cellHeight));
        const QImage image = render(delegate, opt, model.index(0, 1));
        // Measured a little inside the chip, so that the shape of its left edge does not shorten
        // the count.
        const int x = columns(image, Ink::Green).first + 4;
        int top = -1, height = 0;
        for (int y = 0; y < image.height(); ++y) {
            if (is(image.pixel(x, y), Ink::Green)) {
                top = top < 0 ? y : top;
                ++height;
            }
        }
        // Without spare height the chip gives up 4 pixels, which leaves it room for the shadow: in
        // a cell of 17 the chip ends at row 14 and the shadow shows in row 15.
        const int expected = cellHeight == lineSpacing ? lineSpacing - 4 : lineSpacing;
        QCOMPARE(height, expected);
        QCOMPARE(top, (cellHeight - expected) / 2);
        // The shadow: the same chip in the Shadow brush, one pixel lower.
        const QRgb below = image.pixel(x, top + height);
        QCOMPARE(QColor(below), QColor(255, 0, 255));
    }
}

void tst_CommandBarDelegates::sizeHint()
{
    QStandardItemModel model(1, 2);
    ShortcutStyleDelegate delegate;
    QStyledItemDelegate base;
    const QStyleOptionViewItem opt = option(QSize(200, 30));
    const QModelIndex cell = model.index(0, 1);

    // An empty cell has no chips to make room for, so the ordinary hint applies, in the shortcut
    // column as in the other.
    QCOMPARE(delegate.sizeHint(opt, cell), base.sizeHint(opt, cell));
    QCOMPARE(delegate.sizeHint(opt, model.index(0, 0)), base.sizeHint(opt, model.index(0, 0)));

    model.setData(cell, QStringLiteral("K"));
    const QSize one = delegate.sizeHint(opt, cell);
    model.setData(cell, QStringLiteral("Ctrl+Shift+K"));
    const QSize three = delegate.sizeHint(opt, cell);
    // Chips ask for width only; the height in the hint is 0 whatever the number of keys.
    QCOMPARE(one.height(), 0);
    QCOMPARE(three.height(), 0);
    QVERIFY(three.width() > one.width());
    // The chips have space around their letters, so the hint must exceed the width of the bare
    // text.
    QVERIFY(three.width() > opt.fontMetrics.horizontalAdvance(QStringLiteral("Ctrl+Shift+K")));
    // The hint leaves room for the row of chips with its padding on both sides.
    const int pad = hMargin() + 2;
    const QStringList tokens
        = ShortcutStyleDelegate::splitShortcutText(QStringLiteral("Ctrl+Shift+K"));
    QCOMPARE(three.width(), ShortcutStyleDelegate::chipRowWidth(opt, tokens, pad) + 2 * pad);
    // No tokens take no width at all, not even padding.
    QCOMPARE(ShortcutStyleDelegate::chipRowWidth(opt, {}, pad), 0);
}

// The model's portable text is painted with the key names of the interface's language, as the
// menus show them; the hint makes room for those names.
void tst_CommandBarDelegates::keysInTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("portable");
    QTest::addColumn<QString>("painted");
    QTest::addColumn<int>("chips");
    QTest::newRow("modifiers") << "Ctrl+Shift+S"
                               << "Strg+Umschalt+S" << 3;
    QTest::newRow("two chords") << "Ctrl+K, Ctrl+Del"
                                << "Strg+K, Strg+Entf" << 4;
    QTest::newRow("plus key") << "Ctrl++"
                              << "Strg++" << 2;
    QTest::newRow("named key") << "Shift+PgDown"
                               << "Umschalt+Bild ab" << 2;
    QTest::newRow("key without name") << "F5"
                                      << "F5" << 1;
    // Text that is no key sequence must come through unchanged instead of being lost, and is still
    // split at the plus into two chips.
    QTest::newRow("no key sequence") << "Foo+Bar"
                                     << "Foo+Bar" << 2;
}

void tst_CommandBarDelegates::keysInTheInterfaceLanguage()
{
    QFETCH(QString, portable);
    QFETCH(QString, painted);
    QFETCH(int, chips);
    // Has to live until the end of the test: the names are needed for the text, for the size hint
    // and again while painting.
    const GermanKeyNames german;
    QCOMPARE(ShortcutStyleDelegate::paintedText(portable), painted);

    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 1), portable);
    ShortcutStyleDelegate delegate;
    const QStyleOptionViewItem opt = option(QSize(500, 40));
    const int pad = hMargin() + 2;
    const QStringList tokens = ShortcutStyleDelegate::splitShortcutText(painted);
    // Measured from the German tokens. With the cell's last column at 499, a padding of 5 and a
    // row of 150, the first chip is expected at column 344.
    const int rowWidth = ShortcutStyleDelegate::chipRowWidth(opt, tokens, pad);
    QCOMPARE(delegate.sizeHint(opt, model.index(0, 1)).width(), rowWidth + 2 * pad);
    const QImage image = render(delegate, opt, model.index(0, 1));
    QCOMPARE(runs(image, 20, Ink::Green), chips);
    // The row of chips starts where the German names need it to.
    QCOMPARE(columns(image, Ink::Green).first, opt.rect.right() - pad - rowWidth);
}

void tst_CommandBarDelegates::emptyShortcutHintFollowsTheOptions()
{
    // Cells of the command bar's rows without shortcut: the base hint, for whatever options.
    QObject owner;
    auto *keyed = new QAction(QStringLiteral("Keyed"), &owner);
    keyed->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    Rows rows({{"G", {new QAction(QStringLiteral("Plain"), &owner), keyed}}});
    // The rows are found by their text in column 0; the cell under test is the shortcut cell
    // beside it.
    const QModelIndex plain = rows.find(QStringLiteral("G: Plain")).siblingAtColumn(1);
    const QModelIndex withKey = rows.find(QStringLiteral("G: Keyed")).siblingAtColumn(1);
    ShortcutStyleDelegate delegate;
    QStyledItemDelegate base;
    QStyleOptionViewItem opt = option(QSize(200, 30));
    QCOMPARE(delegate.sizeHint(opt, plain), base.sizeHint(opt, plain));
    QCOMPARE(delegate.sizeHint(opt, withKey).height(), 0); // chips, not the base
    // A hint remembered from the first call would now be too small, so a larger font shows whether
    // the options of the present call are used.
    QFont large = opt.font;
    large.setPointSizeF(opt.font.pointSizeF() * 3);
    opt.font = large;
    opt.fontMetrics = QFontMetrics(large);
    const QSize largeHint = delegate.sizeHint(opt, plain);
    QCOMPARE(largeHint, base.sizeHint(opt, plain));
    // Makes sure that the font really changes the hint; otherwise the comparison above would prove
    // little.
    QVERIFY(largeHint.height() > delegate.sizeHint(option(QSize(200, 30)), plain).height());
    opt.decorationSize = QSize(48, 48);
    opt.features |= QStyleOptionViewItem::HasDecoration;
    QCOMPARE(delegate.sizeHint(opt, plain), base.sizeHint(opt, plain));
}

// Paints one row three times, with no pattern, with one found in the action alone and with one
// found in both parts, and compares where the colours lie.
void tst_CommandBarDelegates::groupIsDimmedAndMatchesHighlighted()
{
    QObject owner;
    Rows rows({{"File", {new QAction(QStringLiteral("Save As"), &owner)}}});
    const QModelIndex index = rows.find(QStringLiteral("File: Save As"));
    QVERIFY(index.isValid());
    CommandBarStyleDelegate delegate;
    const QStyleOptionViewItem opt = option(QSize(400, 30));
    // The upper limit for the red part, without the colon and the blank that follow the group
    // name.
    const int groupWidth = opt.fontMetrics.horizontalAdvance(QStringLiteral("File"));

    QImage image = render(delegate, opt, index);
    const auto red = columns(image, Ink::Red);
    QVERIFY(red.first >= 0);
    // Exactly the group name: the colon after it is in the normal colour.
    QVERIFY(red.second - red.first <= groupWidth);
    // The first dark pixel lies to the right of the last red one, so group and action do not mix
    // colours.
    QVERIFY(columns(image, Ink::Dark).first > red.second);
    // Without a pattern nothing may be marked.
    QCOMPARE(columns(image, Ink::Blue).first, -1);

    // Lower case on purpose: the pattern must find the "Sa" of "Save" whatever the letter case.
    delegate.setHighlightPattern(QStringLiteral("sa"));
    image = render(delegate, opt, index);
    const auto blue = columns(image, Ink::Blue);
    QVERIFY(blue.first > red.second);
    // "Sa" of "Save": right after the group and its separator, narrower than "Save".
    QVERIFY(blue.second - blue.first < opt.fontMetrics.horizontalAdvance(QStringLiteral("Save")));

    // Letters in the group as well as in the action: only the action's are marked.
    delegate.setHighlightPattern(QStringLiteral("e"));
    image = render(delegate, opt, index);
    QVERIFY(columns(image, Ink::Blue).first > red.second);
}

// The group is marked when the action's text alone does not match. In "File: Save As", "fl" marks
// F and l and leaves i and e dimmed; "file" leaves no red at all; "file save" marks both parts. A
// pattern such as "e", which the action matches by itself, leaves the group unmarked.
void tst_CommandBarDelegates::matchThroughTheGroupIsMarkedThere_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("actionMarked");
    QTest::addColumn<bool>("groupDimmed"); // letters of the group left unmarked

    QTest::newRow("some letters of the group") << "fl" << false << true;
    QTest::newRow("the whole group") << "file" << false << false;
    QTest::newRow("a word in each part") << "file save" << true << false;
}

void tst_CommandBarDelegates::matchThroughTheGroupIsMarkedThere()
{
    QFETCH(QString, pattern);
    QFETCH(bool, actionMarked);
    QFETCH(bool, groupDimmed);
    QObject owner;
    Rows rows({{"File", {new QAction(QStringLiteral("Save As"), &owner)}}});
    // Filter and delegate each get the pattern: the filter decides whether the row is there, the
    // delegate what is marked in it.
    rows.proxy.setPattern(pattern);
    const QModelIndex index = rows.find(QStringLiteral("File: Save As"));
    QVERIFY(index.isValid()); // shown, found through its group
    CommandBarStyleDelegate delegate;
    delegate.setHighlightPattern(pattern);
    const QStyleOptionViewItem opt = option(QSize(400, 30));
    // The column where the group name ends. A mark beyond it belongs to the action's text.
    const int groupRight = hMargin() + opt.fontMetrics.horizontalAdvance(QStringLiteral("File"));

    const QImage image = render(delegate, opt, index);
    const auto blue = columns(image, Ink::Blue);
    // Marks begin in the group part.
    QVERIFY(blue.first >= 0);
    QVERIFY(blue.first < groupRight);
    // The rightmost mark tells whether the action is marked as well, since the action follows the
    // group.
    QCOMPARE(blue.second > groupRight, actionMarked);
    QCOMPARE(columns(image, Ink::Red).first >= 0, groupDimmed);
}

void tst_CommandBarDelegates::selectedRowMarksInHighlightedText()
{
    QObject owner;
    Rows rows({{"File", {new QAction(QStringLiteral("Save As"), &owner)}}});
    const QModelIndex index = rows.find(QStringLiteral("File: Save As"));
    CommandBarStyleDelegate delegate;
    QStyleOptionViewItem opt = option(QSize(400, 30));
    opt.state |= QStyle::State_Selected;
    // The same row without a mark, as the measure for the strokes that the letters have anyway.
    const QImage plain = render(delegate, opt, index);
    delegate.setHighlightPattern(QStringLiteral("sa"));
    const QImage marked = render(delegate, opt, index);

    for (const QImage &image : {plain, marked}) {
        // All text in the highlighted-text colour: no link, text or placeholder ink.
        QVERIFY(columns(image, Ink::Yellow).first >= 0);
        QCOMPARE(columns(image, Ink::Blue).first, -1);
        QCOMPARE(columns(image, Ink::Dark).first, -1);
        QCOMPARE(columns(image, Ink::Red).first, -1);
    }
    // The mark: a line under "Sa" only, longer than any stroke of the unmarked text.
    const int actionLeft = hMargin() + opt.fontMetrics.horizontalAdvance(QStringLiteral("File: "));
    const int markWidth = opt.fontMetrics.horizontalAdvance(QStringLiteral("Sa"));
    // Text and mark share one colour in a selected row, so only the length of a horizontal run
    // tells the underline from a letter.
    const auto line = longestRun(marked, Ink::Yellow);
    // More than 2 pixels longer than the longest stroke of the plain row, so that a wide bar in a
    // letter is not taken for the mark.
    QVERIFY2(line.first > longestRun(plain, Ink::Yellow).first + 2,
        qPrintable(
            QStringLiteral("%1 vs %2").arg(line.first).arg(longestRun(plain, Ink::Yellow).first)));
    QVERIFY(line.first >= markWidth - 2);
    QVERIFY(line.first <= markWidth + 2);
    // The underline starts where the action's text does, after the margin and "File: ", give or
    // take 2 pixels.
    QVERIFY(qAbs(line.second - actionLeft) <= 2);
}

void tst_CommandBarDelegates::textWithoutGroup_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no colon") << "Save As";
    // A colon at the very start leaves an empty group name, so there is nothing to dim and the
    // whole text counts as the action.
    QTest::newRow("colon in front") << ": Save As";
}

void tst_CommandBarDelegates::textWithoutGroup()
{
    QFETCH(QString, text);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), text);
    CommandBarStyleDelegate delegate;
    delegate.setHighlightPattern(QStringLiteral("as"));
    const QImage image = render(delegate, option(QSize(400, 30)), model.index(0, 0));
    QCOMPARE(columns(image, Ink::Red).first, -1);
    QVERIFY(columns(image, Ink::Blue).first >= 0);
}

// Paints the row "G: Plain" from a list without icons and from one where another row has an icon,
// and compares where the red "G" begins.
void tst_CommandBarDelegates::iconRoomIsReservedForEveryRow()
{
    QObject owner;
    QAction *plain = new QAction(QStringLiteral("Plain"), &owner);
    QAction *pictured = new QAction(QStringLiteral("Pictured"), &owner);
    QPixmap pixmap(16, 16);
    // The icon has the colour of the group name, which does no harm here: the row that has the
    // icon is never painted.
    pixmap.fill(Qt::red);
    pictured->setIcon(QIcon(pixmap));
    CommandBarStyleDelegate delegate;
    const QStyleOptionViewItem opt = option(QSize(400, 30));

    Rows without({{"G", {plain}}});
    QVERIFY(!without.proxy.anyRowHasIcon());
    const int leftWithout
        = columns(render(delegate, opt, without.find("G: Plain")), Ink::Red).first;

    Rows with({{"G", {plain, pictured}}});
    QVERIFY(with.proxy.anyRowHasIcon());
    const int leftWith = columns(render(delegate, opt, with.find("G: Plain")), Ink::Red).first;

    QVERIFY(leftWithout >= hMargin());
    // The room for an icon is its width and a margin on both sides: with 16 pixels and a margin of
    // 3, the text moves by 22.
    QCOMPARE(leftWith - leftWithout, opt.decorationSize.width() + 2 * hMargin());
}

// Within one list, the text of a row without icon starts where that of a row with one does,
// whatever size the icon has, in both directions.
void tst_CommandBarDelegates::textLinesUpWithAndWithoutIcon_data()
{
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("icon of the view's size") << 16 << Qt::LeftToRight;
    QTest::newRow("smaller icon") << 8 << Qt::LeftToRight;
    QTest::newRow("larger icon") << 32 << Qt::LeftToRight;
    QTest::newRow("right to left") << 16 << Qt::RightToLeft;
    QTest::newRow("right to left, smaller icon") << 8 << Qt::RightToLeft;
}

void tst_CommandBarDelegates::textLinesUpWithAndWithoutIcon()
{
    QFETCH(int, iconSize);
    QFETCH(Qt::LayoutDirection, direction);
    QObject owner;
    // The same text on both rows, so that it lies the same way in the cell.
    QAction *plain = new QAction(QStringLiteral("Same"), &owner);
    QAction *pictured = new QAction(QStringLiteral("Same"), &owner);
    QPixmap pixmap(iconSize, iconSize);
    // Green occurs in neither the group name nor the action's text, so the icon can be located
    // apart from them.
    pixmap.fill(Qt::green);
    pictured->setIcon(QIcon(pixmap));
    CommandBarStyleDelegate delegate;
    const QStyleOptionViewItem opt = option(QSize(400, 40), direction);
    Rows rows({{"G", {plain, pictured}}});
    QVERIFY(rows.proxy.anyRowHasIcon());
    QModelIndex plainRow;
    QModelIndex picturedRow;
    // Both rows read "G: Same", so Rows::find() could not tell them apart; whether the row has an
    // icon decides which one it is.
    for (int row = 0; row < rows.proxy.rowCount(); ++row) {
        const QModelIndex index = rows.proxy.index(row, 0);
        if (index.data().toString() == QLatin1String("G: Same")) {
            (index.data(Qt::DecorationRole).value<QIcon>().isNull() ? plainRow : picturedRow)
                = index;
        }
    }
    QVERIFY(plainRow.isValid() && picturedRow.isValid());
    const QImage withoutIcon = render(delegate, opt, plainRow);
    const QImage withIcon = render(delegate, opt, picturedRow);
    // First and last column must both agree, so the text is neither moved nor cut differently by
    // the icon.
    QCOMPARE(columns(withoutIcon, Ink::Dark), columns(withIcon, Ink::Dark));
    const QPair<int, int> icon = columns(withIcon, Ink::Green);
    QVERIFY(icon.first >= 0);
    QCOMPARE(columns(withoutIcon, Ink::Red), columns(withIcon, Ink::Red));
    // The part of the text next to the icon depends on the direction. The letters themselves run
    // from left to right either way, so an icon on the left borders on the red group name, and one
    // on the right on the dark action text.
    if (direction == Qt::LeftToRight) {
        QVERIFY2(icon.second < columns(withIcon, Ink::Red).first, "the text overlaps the icon");
    } else {
        QVERIFY2(icon.first > columns(withIcon, Ink::Dark).second, "the text overlaps the icon");
    }
}

void tst_CommandBarDelegates::elidedMatchesAreNotDrawn()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("Begin of a very long text that ends in xyz"));
    CommandBarStyleDelegate delegate;
    // Too narrow for the whole text, so its end, with "xyz", is cut off.
    const QStyleOptionViewItem narrow = option(QSize(120, 30));
    delegate.setHighlightPattern(QStringLiteral("xyz"));
    // A match in the part cut off must not leave a mark, on the ellipsis or elsewhere.
    QCOMPARE(columns(render(delegate, narrow, model.index(0, 0)), Ink::Blue).first, -1);
    // The same pattern in a wide cell does give a mark; without this, the check above would also
    // pass if "xyz" were never found.
    QVERIFY(
        columns(render(delegate, option(QSize(800, 30)), model.index(0, 0)), Ink::Blue).first >= 0);
    // Cutting the text must not cost the marks in the part that is still visible.
    delegate.setHighlightPattern(QStringLiteral("begin"));
    QVERIFY(columns(render(delegate, narrow, model.index(0, 0)), Ink::Blue).first >= 0);
}

QTEST_MAIN(tst_CommandBarDelegates)
#include "tst_commandbardelegates.moc"

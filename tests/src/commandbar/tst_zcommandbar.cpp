// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "commandbarshadoweffect_p.h"
#include "commandbarstyledelegate_p.h"
#include "zcommandbar.h"
#include "zotherprocess_p.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zsharedconfig.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// Drives a command bar through its own widgets, with keys, clicks and resizes, and checks what it
// shows, runs and stores. init() gives each test a fresh window with three menus, and openBar()
// puts a bar on it that closes and deletes itself, which tests follow through a QPointer. The
// recent actions live in the application's state configuration and outlast a bar, so init()
// deletes that entry first. The program has a second role: main() lets it act as the other process
// that writes the same configuration file.
const QString LastUsedKey = QStringLiteral("CommandBarLastUsedActions");

// Gives the stored action texts, most recent first and with their markers, as in "&Save". A
// missing entry and an empty one both come back as an empty list.
QStringList storedRecent()
{
    return ZConfigGroup(ZSharedConfig::openStateConfig(), QStringLiteral("General"))
        .readEntry(LastUsedKey, QStringList());
}

// Finds the line by its type, so it depends on the bar holding no other line edit that would be
// found first. The pointer dies with the bar.
QLineEdit *searchLine(ZCommandBar *bar)
{
    return bar->findChild<QLineEdit *>();
}

QTreeView *list(ZCommandBar *bar)
{
    return bar->findChild<QTreeView *>();
}

// Reads column 0 whichever column is current. With no current row the index is invalid and the
// result is an empty string.
QString currentText(ZCommandBar *bar)
{
    return list(bar)->currentIndex().siblingAtColumn(0).data().toString();
}

// Goes through the model the view uses, so the rows come filtered and in the order shown, as
// "Group: Text" without markers.
QStringList shownTexts(ZCommandBar *bar)
{
    QStringList texts;
    QAbstractItemModel *model = list(bar)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        texts.append(model->index(row, 0).data().toString());
    }
    return texts;
}

// Searches below the list, not the whole bar: the label for an empty result is a child of the
// view.
QLabel *emptyLabel(ZCommandBar *bar)
{
    return list(bar)->findChild<QLabel *>();
}

} // namespace

class tst_ZCommandBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void placement_data();
    void placement();
    void followsParentResize();
    void typingFiltersAndSelectsTheFirstRow();
    void typingKeepsTheShadow();
    void arrowKeysFromTheSearchLineMoveInTheList();
    void lettersTypedInTheListReachTheSearchLine();
    void returnRunsTheCurrentAction();
    void clickRunsTheClickedAction();
    void escapeCloses_data();
    void escapeCloses();
    void focusLossCloses();
    void pressOutsideTheBar_data();
    void pressOutsideTheBar();
    void historyPersistsAcrossBars();
    void historyStaysPerProcess();
    void legacyEntryIsMoved();
    void legacyEntryOfASystemFile();
    void menuActionOpensItsMenu();
    void deletedActionIsGone();
    void nullParentDoesNothing();
    void styleHints();
    void accessibleNames();
    void construction();

private:
    ZCommandBar *openBar();
    QList<ZCommandBar::ActionGroup> groups() const;
    QAction *add(QMenu *menu, const QString &text, const QString &shortcut = QString());

    // Owns the menus, actions and bars of a test; the raw pointers below are valid only as long as
    // this window.
    std::unique_ptr<QMainWindow> m_window;
    QLineEdit *m_outside = nullptr;
    QList<QMenu *> m_menus;
    // Tests that delete an action use take(), so that no dangling pointer stays in here.
    QHash<QString, QAction *> m_actions; // by text without markers
};

// The menu owns the action. An empty shortcut text gives an empty key sequence, so the action has
// no shortcut.
QAction *tst_ZCommandBar::add(QMenu *menu, const QString &text, const QString &shortcut)
{
    QAction *action = menu->addAction(text);
    action->setShortcut(QKeySequence(shortcut));
    // Works on a copy, as remove() changes the string in place: "Cu&t" is stored under "Cut" while
    // the action keeps its marker.
    m_actions.insert(QString(text).remove(QLatin1Char('&')), action);
    return action;
}

void tst_ZCommandBar::init()
{
    // Has to happen before a bar is made, or the history of the test before would decide which
    // rows come first.
    ZConfigGroup(ZSharedConfig::openStateConfig(), QStringLiteral("General"))
        .deleteEntry(LastUsedKey);
    m_window = std::make_unique<QMainWindow>();
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    // The stretch pushes the line edit to the bottom of the window, away from the bar at the top,
    // so that it can be clicked while the bar is open.
    layout->addStretch();
    m_outside = new QLineEdit;
    layout->addWidget(m_outside);
    m_window->setCentralWidget(central);
    // These still hold pointers into the window of the previous test, which is gone.
    m_menus.clear();
    m_actions.clear();
    QMenu *file = m_window->menuBar()->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&New"), QStringLiteral("Ctrl+N"));
    add(file, QStringLiteral("&Open..."), QStringLiteral("Ctrl+O"));
    add(file, QStringLiteral("&Save"), QStringLiteral("Ctrl+S"));
    add(file, QStringLiteral("&Export"));
    QMenu *edit = m_window->menuBar()->addMenu(QStringLiteral("&Edit"));
    add(edit, QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
    add(edit, QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
    add(edit, QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
    QMenu *view = m_window->menuBar()->addMenu(QStringLiteral("&View"));
    add(view, QStringLiteral("Zoom &In"), QStringLiteral("Ctrl++"));
    add(view, QStringLiteral("Zoom &Out"), QStringLiteral("Ctrl+-"));
    m_menus = {file, edit, view};
    m_window->resize(800, 600);
    m_window->show();
    m_window->activateWindow(); // a real display without a window manager activates nothing
    // Without an active window no widget gets the focus, and the tests that wait for it would time
    // out; a failure here keeps the test from running.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_ZCommandBar::cleanup()
{
    m_window.reset();
    // Carries out deletions still pending from this test, so that they do not happen in the middle
    // of the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Asks the menus anew each time, so an action deleted in between is missing from the next result.
// Titles keep their markers, as in "&File".
QList<ZCommandBar::ActionGroup> tst_ZCommandBar::groups() const
{
    QList<ZCommandBar::ActionGroup> result;
    for (QMenu *menu : m_menus) {
        result.append({menu->title(), menu->actions()});
    }
    return result;
}

// setActions() also shows the bar. The window owns it, but it deletes itself on closing, so a
// caller that closes it needs a QPointer.
ZCommandBar *tst_ZCommandBar::openBar()
{
    auto *bar = new ZCommandBar(m_window.get());
    bar->setActions(groups());
    return bar;
}

// The expected rectangles follow one rule: width is the free area's width / 2.4, at least 500 but
// never more than the area; height is half the area's, at least 250; the top is 6 below the
// area's. With 1920x1080 free that is 800x540, and x is the centre 959 less 400, so 559.
void tst_ZCommandBar::placement_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("menuHeight"); // 0: no menu bar
    QTest::addColumn<QString>("extra"); // tool bar or status bar
    QTest::addColumn<QRect>("expected");

    QTest::newRow("1920x1080, nothing around")
        << true << QSize(1920, 1080) << 0 << QString() << QRect(559, 6, 800, 540);
    QTest::newRow("600x400: never narrower than 500 nor lower than 250")
        << false << QSize(600, 400) << 0 << QString() << QRect(49, 6, 500, 250);
    // The area wins over the minimum of 500. The centre of columns 0 to 449 is 224, and 224 - 225
    // gives x -1.
    QTest::newRow("450 wide: never wider than the area")
        << false << QSize(450, 400) << 0 << QString() << QRect(-1, 6, 450, 250);
    // The area starts at 70: y is 70 + 6 = 76 and the height (600 - 70) / 2 = 265. Width 800 / 2.4
    // = 333 is raised to 500.
    QTest::newRow("menu bar 30 and top tool bar down to 70")
        << true << QSize(800, 600) << 30 << "top" << QRect(149, 76, 500, 265);
    // Only the menu bar counts: y is 30 + 6 and the height (600 - 30) / 2 = 285.
    QTest::newRow("hidden tool bar")
        << true << QSize(800, 600) << 30 << "hidden" << QRect(149, 36, 500, 285);
    QTest::newRow("floating tool bar")
        << true << QSize(800, 600) << 0 << "floating" << QRect(149, 6, 500, 300);
    // The centre moves right with the area: columns 50 to 799 have their centre at 424, and 424 -
    // 250 = 174.
    QTest::newRow("left tool bar 50 wide")
        << true << QSize(800, 600) << 0 << "left" << QRect(174, 6, 500, 300);
    // 125 fits an area that reaches to x 750, the tool bar's first column: centre 375, less 250.
    // Ending at 749 it would give 124.
    QTest::newRow("right tool bar 50 wide")
        << true << QSize(800, 600) << 0 << "right" << QRect(125, 6, 500, 300);
    QTest::newRow("bottom tool bar 50 high")
        << true << QSize(800, 600) << 0 << "bottom" << QRect(149, 6, 500, 275);
    QTest::newRow("status bar 20 high")
        << true << QSize(800, 600) << 0 << "status" << QRect(149, 6, 500, 290);
}

void tst_ZCommandBar::placement()
{
    QFETCH(bool, mainWindow);
    QFETCH(QSize, size);
    QFETCH(int, menuHeight);
    QFETCH(QString, extra);
    QFETCH(QRect, expected);

    // The window from init() is not used here; each row builds its own parent around the bar.
    m_window.reset();
    std::unique_ptr<QWidget> parent;
    if (mainWindow) {
        auto *window = new QMainWindow;
        parent.reset(window);
        window->setCentralWidget(new QWidget);
        if (menuHeight > 0) {
            window->menuBar()->addMenu(QStringLiteral("File"));
            window->menuBar()->setFixedHeight(menuHeight);
        }
        const auto toolBar = [window](Qt::ToolBarArea area) {
            auto *bar = new QToolBar;
            bar->addAction(QStringLiteral("Tool"));
            window->addToolBar(area, bar);
            return bar;
        };
        if (extra == QLatin1String("top")) {
            // bottom() is the last row inside a rectangle, hence the + 1: from 30 with a height of
            // 41 the tool bar covers rows 30 to 70.
            toolBar(Qt::TopToolBarArea)->setFixedHeight(70 - menuHeight + 1);
        } else if (extra == QLatin1String("hidden")) {
            toolBar(Qt::TopToolBarArea)->hide();
        } else if (extra == QLatin1String("floating")) {
            QToolBar *bar = toolBar(Qt::TopToolBarArea);
            bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
            // Changing the window flags hides a widget, so it has to be shown again to count as a
            // visible floating tool bar.
            bar->show();
            QVERIFY(bar->isFloating());
        } else if (extra == QLatin1String("left")) {
            toolBar(Qt::LeftToolBarArea)->setFixedWidth(50);
        } else if (extra == QLatin1String("right")) {
            toolBar(Qt::RightToolBarArea)->setFixedWidth(50);
        } else if (extra == QLatin1String("bottom")) {
            toolBar(Qt::BottomToolBarArea)->setFixedHeight(50);
        } else if (extra == QLatin1String("status")) {
            window->statusBar()->setFixedHeight(20);
        }
    } else {
        parent = std::make_unique<QWidget>();
    }
    parent->resize(size);
    parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent.get()));
    // A window manager may limit or tile the window. The expected numbers hold for the asked size
    // only, so the row is skipped instead of failing.
    if (parent->size() != size) {
        QSKIP("the platform does not give the window the size asked for");
    }
    if (extra == QLatin1String("top")) {
        const QToolBar *toolBar = parent->findChild<QToolBar *>();
        QCOMPARE(toolBar->geometry().bottom(), 70);
    }

    QPointer<ZCommandBar> bar = new ZCommandBar(parent.get());
    // Even an empty list of actions opens the bar, which is all this test needs.
    bar->setActions({});
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->geometry(), expected);
}

void tst_ZCommandBar::followsParentResize()
{
    ZCommandBar *bar = openBar();
    // 800 / 2.4 is 333, so the minimum of 500 applies before the resize.
    QCOMPARE(bar->width(), 500);
    m_window->resize(1600, 900);
    QTRY_COMPARE(m_window->width(), 1600);
    QTRY_COMPARE(bar->width(), int(1600 / 2.4));
    // 1600 / 2.4 cut to a whole number is 666, and the centre of columns 0 to 1599 is 799, so x is
    // 799 - 333 = 466.
    QCOMPARE(bar->x() + bar->width() / 2, 799);
}

void tst_ZCommandBar::typingFiltersAndSelectsTheFirstRow()
{
    ZCommandBar *bar = openBar();
    QLineEdit *edit = searchLine(bar);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(currentText(bar), shownTexts(bar).first());

    QTest::keyClicks(edit, QStringLiteral("zo"));
    QCOMPARE(shownTexts(bar), (QStringList {"View: Zoom In", "View: Zoom Out"}));
    QCOMPARE(currentText(bar), QStringLiteral("View: Zoom In"));
    // The delegate marks the matching letters, so it has to receive each new pattern along with
    // the filter.
    auto *delegate = qobject_cast<CommandBarStyleDelegate *>(list(bar)->itemDelegateForColumn(0));
    QVERIFY(delegate);
    QCOMPARE(delegate->highlightPattern(), QStringLiteral("zo"));
    // isHidden() asks for the label's own state and does not depend on whether its parents are
    // shown.
    QVERIFY(emptyLabel(bar)->isHidden());

    // Adds to what is there: the pattern is now "zoqq" and no row matches.
    QTest::keyClicks(edit, QStringLiteral("qq"));
    QCOMPARE(list(bar)->model()->rowCount(), 0);
    QVERIFY(!emptyLabel(bar)->isHidden());
    QCOMPARE(emptyLabel(bar)->text(), QStringLiteral("No commands matching the filter"));

    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("zo"));
    // With "zo o" the order changes and Zoom Out comes first. The current row has to be the new
    // first one and not stay on Zoom In.
    QTest::keyClicks(edit, QStringLiteral(" o"));
    QCOMPARE(currentText(bar), QStringLiteral("View: Zoom Out"));
    QVERIFY(emptyLabel(bar)->isHidden());
}

// Compares the effect's counters before and after typing. Filtering changes what is inside the bar
// but not its outline, so the shadow can be reused.
void tst_ZCommandBar::typingKeepsTheShadow()
{
    ZCommandBar *bar = openBar();
    auto *shadow = qobject_cast<CommandBarShadowEffect *>(bar->graphicsEffect());
    QVERIFY(shadow);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The bar is first painted by the event loop; the counters mean nothing before that.
    QTRY_VERIFY(shadow->sourceRenderCount() > 0);
    // Handles painting that is still pending, which would otherwise be counted as caused by the
    // typing.
    QCoreApplication::processEvents();
    const int renders = shadow->sourceRenderCount();
    const int blurs = shadow->blurCount();
    const QSize size = bar->size();

    // Each keystroke repaints the list; the bar is not rendered again for its shadow.
    QLineEdit *edit = searchLine(bar);
    QTest::keyClicks(edit, QStringLiteral("zo"));
    // repaint() paints at once, so the list is certain to have been drawn with the new rows when
    // the counters are read.
    list(bar)->viewport()->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(shadow->sourceRenderCount(), renders);
    QCOMPARE(shadow->blurCount(), blurs);

    // Nothing matches: the list shows its faded label, which has an effect of its own.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QPainter|Painter not active")));
    QTest::keyClicks(edit, QStringLiteral("qq"));
    QVERIFY(!emptyLabel(bar)->isHidden());
    list(bar)->viewport()->repaint();
    QCoreApplication::processEvents();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    list(bar)->viewport()->repaint();
    QCoreApplication::processEvents();
    QVERIFY(emptyLabel(bar)->isHidden());
    // Only the blurs are compared for this stretch; a render is allowed here, which is why the
    // count of renders is taken anew below.
    QCOMPARE(shadow->blurCount(), blurs);

    // A bar of another size casts another shadow.
    const int rendersBefore = shadow->sourceRenderCount();
    // The width stays at its minimum of 500, as 700 / 2.4 is 291. It is the height that shrinks
    // with the window.
    m_window->resize(700, 500);
    QTRY_VERIFY(bar->size() != size);
    bar->repaint();
    // Exactly one render and one blur for the new size, no matter whether the event loop or
    // repaint() painted it first.
    QCOMPARE(shadow->sourceRenderCount(), rendersBefore + 1);
    QCOMPARE(shadow->blurCount(), blurs + 1);
}

// The keys go to the search line, which keeps the focus and its text while the list's current row
// moves.
void tst_ZCommandBar::arrowKeysFromTheSearchLineMoveInTheList()
{
    ZCommandBar *bar = openBar();
    QLineEdit *edit = searchLine(bar);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(list(bar)->currentIndex().row(), 0);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(list(bar)->currentIndex().row(), 1);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(list(bar)->currentIndex().row(), 2);
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(list(bar)->currentIndex().row(), 1);
    QTest::keyClick(edit, Qt::Key_PageDown);
    // How far a page goes depends on the row height, so only the direction is checked; the way
    // back has to end at row 0.
    QVERIFY(list(bar)->currentIndex().row() > 1);
    QTest::keyClick(edit, Qt::Key_PageUp);
    QCOMPARE(list(bar)->currentIndex().row(), 0);
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), QString());
}

// The reverse of the arrow keys: the list has the focus, and letters and Backspace sent to it edit
// the search line.
void tst_ZCommandBar::lettersTypedInTheListReachTheSearchLine()
{
    ZCommandBar *bar = openBar();
    QTreeView *view = list(bar);
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClicks(view, QStringLiteral("zo"));
    QCOMPARE(searchLine(bar)->text(), QStringLiteral("zo"));
    QCOMPARE(currentText(bar), QStringLiteral("View: Zoom In"));
    // Navigation keys stay with the list.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(currentText(bar), QStringLiteral("View: Zoom Out"));
    QTest::keyClick(view, Qt::Key_Backspace);
    QCOMPARE(searchLine(bar)->text(), QStringLiteral("z"));

    // Return in the list runs the current row.
    QSignalSpy triggered(m_actions.value(QStringLiteral("Zoom In")), &QAction::triggered);
    // Shortening the pattern to "z" filtered again and put the current row back on the first one,
    // although Zoom Out was current before.
    QCOMPARE(currentText(bar), QStringLiteral("View: Zoom In"));
    QPointer<ZCommandBar> guard(bar);
    // After this the bar may be deleted at any time, so only the guard is used from here on.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(triggered.count(), 1);
    QTRY_VERIFY(!guard);
}

void tst_ZCommandBar::returnRunsTheCurrentAction()
{
    QPointer<ZCommandBar> bar = openBar();
    QAction *save = m_actions.value(QStringLiteral("Save"));
    // Starts as true, so the check below fails as well if the action never runs.
    bool barVisibleWhenRun = true;
    // Records the state at the moment the action runs: the bar has to be hidden or gone before
    // that, not after it.
    connect(
        save, &QAction::triggered, this, [&]() { barVisibleWhenRun = bar && bar->isVisible(); });
    QSignalSpy triggered(save, &QAction::triggered);
    QTest::keyClicks(searchLine(bar), QStringLiteral("save"));
    QCOMPARE(currentText(bar), QStringLiteral("File: Save"));
    QTest::keyClick(searchLine(bar), Qt::Key_Return);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!barVisibleWhenRun);
    QTRY_VERIFY(!bar);
    // The history holds the action's text with its marker, not the "File: Save" shown in the row.
    QCOMPARE(storedRecent(), QStringList {"&Save"});
}

void tst_ZCommandBar::clickRunsTheClickedAction()
{
    QPointer<ZCommandBar> bar = openBar();
    QSignalSpy triggered(m_actions.value(QStringLiteral("Paste")), &QAction::triggered);
    QTreeView *view = list(bar);
    const int row = shownTexts(bar).indexOf(QStringLiteral("Edit: Paste"));
    QVERIFY(row >= 0);
    // visualRect() is in the viewport's coordinates, so the click has to be sent to the viewport
    // and not to the view.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QVERIFY(rect.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(triggered.count(), 1);
    QTRY_VERIFY(!bar);
    QCOMPARE(storedRecent(), QStringList {"&Paste"});
}

void tst_ZCommandBar::escapeCloses_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("search line") << "edit";
    QTest::newRow("list") << "list";
    QTest::newRow("parent") << "parent";
}

void tst_ZCommandBar::escapeCloses()
{
    QFETCH(QString, where);
    QPointer<ZCommandBar> bar = openBar();
    // Watches the File menu. Its first action is New, and no Escape may run an action of that
    // menu.
    QSignalSpy anyTriggered(m_menus.first(), &QMenu::triggered);
    QTRY_VERIFY(searchLine(bar)->hasFocus());
    QWidget *target = searchLine(bar);
    if (where == QLatin1String("list")) {
        list(bar)->setFocus();
        QTRY_VERIFY(list(bar)->hasFocus());
        target = list(bar);
    } else if (where == QLatin1String("parent")) {
        // The key goes to the window itself, so the bar has to notice keys that are sent to its
        // parent.
        target = m_window.get();
    }
    QTest::keyClick(target, Qt::Key_Escape);
    // The bar has to be out of sight at once; its deletion may come later, which the next line
    // waits for.
    QVERIFY(!bar || !bar->isVisible());
    QTRY_VERIFY(!bar);
    QCOMPARE(anyTriggered.count(), 0);
    QVERIFY(storedRecent().isEmpty());
}

void tst_ZCommandBar::focusLossCloses()
{
    QPointer<ZCommandBar> bar = openBar();
    QLineEdit *edit = searchLine(bar);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("ab"));
    // Created after the typing, so it counts only changes made while closing. Closing has to leave
    // the text alone, as clearing it would filter the list once more.
    QSignalSpy textChanged(edit, &QLineEdit::textChanged);
    QVERIFY(!bar->geometry().contains(m_outside->geometry().center()));
    QTest::mouseClick(m_outside, Qt::LeftButton);
    QTRY_VERIFY(m_outside->hasFocus());
    QTRY_VERIFY(!bar);
    QCOMPARE(textChanged.count(), 0);
}

void tst_ZCommandBar::pressOutsideTheBar_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("closes");
    QTest::newRow("empty area of the window") << "empty" << true;
    QTest::newRow("the bar's own frame") << "frame" << false;
}

void tst_ZCommandBar::pressOutsideTheBar()
{
    QFETCH(QString, where);
    QFETCH(bool, closes);
    QPointer<ZCommandBar> bar = openBar();
    QLineEdit *edit = searchLine(bar);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QSignalSpy textChanged(edit, &QLineEdit::textChanged);
    QSignalSpy anyTriggered(m_menus.first(), &QMenu::triggered);
    QWidget *target = m_window->centralWidget();
    QPoint at(10, 10); // in the central widget, left of the bar; no widget there takes focus
    if (where == QLatin1String("frame")) {
        target = bar;
        // The leftmost column at half height belongs to the frame. The next check makes sure that
        // no child lies there and the press reaches the bar itself.
        at = QPoint(0, bar->height() / 2);
        QCOMPARE(bar->childAt(at), nullptr);
    } else {
        QCOMPARE(target->childAt(at), nullptr);
        // The bar's geometry is in the window's coordinates, so the point in the central widget is
        // mapped there first.
        QVERIFY(!bar->geometry().contains(target->mapTo(m_window.get(), at)));
    }
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    if (closes) {
        QVERIFY(!bar || !bar->isVisible());
        QTRY_VERIFY(!bar);
    } else {
        // If the press had scheduled the bar for deletion, this would carry it out and the
        // QPointer would turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("ab"));
    }
    QCOMPARE(textChanged.count(), 0);
    QCOMPARE(anyTriggered.count(), 0);
}

// Runs actions through several bars in a row, as each run closes its bar, and follows the stored
// list from one to the next.
void tst_ZCommandBar::historyPersistsAcrossBars()
{
    const auto run = [this](const QString &pattern) {
        QPointer<ZCommandBar> bar = openBar();
        QTest::keyClicks(searchLine(bar), pattern);
        QTest::keyClick(searchLine(bar), Qt::Key_Return);
        QTRY_VERIFY(!bar);
    };
    run(QStringLiteral("save"));
    run(QStringLiteral("paste"));
    QCOMPARE(storedRecent(), (QStringList {"&Paste", "&Save"}));

    // A new bar lists the recently run actions first, most recent on top.
    QPointer<ZCommandBar> bar = openBar();
    // The row for clearing the history comes right after the recent actions and ahead of those
    // never run.
    QCOMPARE(shownTexts(bar).mid(0, 3),
        (QStringList {"Edit: Paste", "File: Save", "Command Bar: Clear History"}));
    QCOMPARE(currentText(bar), QStringLiteral("Edit: Paste"));
    QTest::keyClick(searchLine(bar), Qt::Key_Escape);
    QTRY_VERIFY(!bar);
    // Closing without running keeps the list.
    QCOMPARE(storedRecent(), (QStringList {"&Paste", "&Save"}));

    // Six more distinct actions after Save and Paste make eight, but the list keeps six: the two
    // oldest drop out.
    for (const char *pattern : {"new", "open", "copy", "cut", "zoom in", "zoom out"}) {
        run(QString::fromLatin1(pattern));
    }
    QCOMPARE(storedRecent(),
        (QStringList {"Zoom &Out", "Zoom &In", "Cu&t", "&Copy", "&Open...", "&New"}));

    // Clear History empties it.
    run(QStringLiteral("clear history"));
    // Clearing is not recorded as a recent action itself, so nothing at all is left.
    QCOMPARE(storedRecent(), QStringList());
}

// Another instance of the application writes its recent list while this one runs: the bars of
// this process go on with their own list, which is written last and so stays in the file.
void tst_ZCommandBar::historyStaysPerProcess()
{
    QPointer<ZCommandBar> bar = openBar();
    QTest::keyClicks(searchLine(bar), QStringLiteral("save"));
    QTest::keyClick(searchLine(bar), Qt::Key_Return);
    QTRY_VERIFY(!bar);
    const ZSharedConfigPtr state = ZSharedConfig::openStateConfig();
    // Writes the list to the file now, so that the other process changes a file that already holds
    // it.
    QVERIFY(state->sync());

    // The other process writes "&Paste" to the same file, group and key. run() returns whether
    // that worked, and without it the checks below would mean nothing.
    QVERIFY(ZOtherProcess::run({QStringLiteral("--write"), state->filePath(),
        QStringLiteral("General"), LastUsedKey, QStringLiteral("&Paste")}));
    // The configuration reads the other instance's list ...
    QTRY_COMPARE_WITH_TIMEOUT(storedRecent(), QStringList {"&Paste"}, ZOtherProcess::Bound);
    // ... the bar does not.
    bar = openBar();
    QCOMPARE(shownTexts(bar).mid(0, 2), (QStringList {"File: Save", "Command Bar: Clear History"}));
    QTest::keyClick(searchLine(bar), Qt::Key_Escape);
    QTRY_VERIFY(!bar);
    // Once this bar is closed the process's own list is back in place of the one written from
    // outside.
    QCOMPARE(storedRecent(), QStringList {"&Save"});
    QVERIFY(state->sync());
    // A separate configuration object reads the file itself, so this checks what is on disk and
    // not what the shared object holds in memory.
    ZConfig file(state->filePath(), ZConfig::SimpleConfig);
    QCOMPARE(file.group(QStringLiteral("General")).readEntry(LastUsedKey, QStringList()),
        QStringList {"&Save"});

    // A list the application writes itself is read as always.
    ZConfigGroup(state, QStringLiteral("General")).writeEntry(LastUsedKey, QStringList {"&Copy"});
    bar = openBar();
    QCOMPARE(shownTexts(bar).mid(0, 1), QStringList {"Edit: Copy"});
    QTest::keyClick(searchLine(bar), Qt::Key_Escape);
    QTRY_VERIFY(!bar);
}

// An entry in the main configuration is moved to the state configuration by the bar's constructor;
// setActions() is not needed for it.
void tst_ZCommandBar::legacyEntryIsMoved()
{
    ZConfigGroup legacy(ZSharedConfig::openConfig(), QStringLiteral("General"));
    legacy.writeEntry(LastUsedKey, QStringList {"&Copy", "&New"});
    {
        // On the stack in spite of its parent: it is destroyed at the end of the block, before the
        // window, and so is not deleted twice.
        ZCommandBar bar(m_window.get());
        QVERIFY(!legacy.hasKey(LastUsedKey));
        QCOMPARE(storedRecent(), (QStringList {"&Copy", "&New"}));
    }
    // A bar that never listed anything leaves the moved list alone.
    QCOMPARE(storedRecent(), (QStringList {"&Copy", "&New"}));
    QPointer<ZCommandBar> bar = openBar();
    QCOMPARE(currentText(bar), QStringLiteral("Edit: Copy"));
}

// Here the old entry cannot be deleted for good. Each new bar finds it again and has to ignore it
// once there is a history.
void tst_ZCommandBar::legacyEntryOfASystemFile()
{
    // A list preset in a system file stays visible in the main configuration after the bar
    // deletes the user's entry.
    const QString systemDir
        = qEnvironmentVariable("XDG_CONFIG_DIRS").section(QLatin1Char(':'), 0, 0);
    QVERIFY(!systemDir.isEmpty());
    QVERIFY(QDir().mkpath(systemDir));
    // The main configuration is looked up by the application's name followed by "rc", so the
    // preset has to carry that file name.
    const QString systemFile
        = systemDir + QLatin1Char('/') + QCoreApplication::applicationName() + QLatin1String("rc");
    {
        ZConfig system(systemFile, ZConfig::SimpleConfig);
        ZConfigGroup(&system, QStringLiteral("General"))
            .writeEntry(LastUsedKey, QStringList {"&Copy"});
        QVERIFY(system.sync());
    }
    // Runs also when a check fails and returns early. Otherwise the preset would stay in the main
    // configuration for the tests that follow.
    const auto removeSystemFile = qScopeGuard([&systemFile]() {
        QFile::remove(systemFile);
        ZSharedConfig::openConfig()->reparseConfiguration();
    });
    // The shared configuration may have been read before the system file existed, so it has to
    // read its files again.
    ZSharedConfig::openConfig()->reparseConfiguration();
    ZConfigGroup legacy(ZSharedConfig::openConfig(), QStringLiteral("General"));
    QCOMPARE(legacy.readEntry(LastUsedKey, QStringList()), QStringList {"&Copy"});

    // With no history yet, the preset starts it.
    delete new ZCommandBar(m_window.get());
    QCOMPARE(storedRecent(), QStringList {"&Copy"});

    // The user's own list is never replaced by it again.
    const auto run = [this](const QString &pattern) {
        QPointer<ZCommandBar> bar = openBar();
        QTest::keyClicks(searchLine(bar), pattern);
        QTest::keyClick(searchLine(bar), Qt::Key_Return);
        QTRY_VERIFY(!bar);
    };
    run(QStringLiteral("save"));
    QCOMPARE(storedRecent(), (QStringList {"&Save", "&Copy"}));
    run(QStringLiteral("paste"));
    QCOMPARE(storedRecent(), (QStringList {"&Paste", "&Save", "&Copy"}));
    // The preset is still visible after all these bars, so the lists above were right because it
    // was ignored and not because it was gone.
    QVERIFY(legacy.hasKey(LastUsedKey));
}

// An action with a menu does not close the bar when chosen: the bar replaces its rows with the
// menu's actions and starts a new search.
void tst_ZCommandBar::menuActionOpensItsMenu()
{
    QPointer<ZCommandBar> bar = openBar();
    // The action receives its menu after the rows were built; the menu fills itself lazily.
    QAction *exportAction = m_actions.value(QStringLiteral("Export"));
    QMenu formats;
    QAction *pdf = new QAction(QStringLiteral("&PDF"), &formats);
    QAction *png = new QAction(QStringLiteral("P&NG"), &formats);
    QSignalSpy aboutToShow(&formats, &QMenu::aboutToShow);
    // The menu is empty until it announces that it is about to show, so the bar has to let it do
    // so before asking for its actions.
    connect(&formats, &QMenu::aboutToShow, &formats, [&]() { formats.addActions({pdf, png}); });
    exportAction->setMenu(&formats);
    QTest::keyClicks(searchLine(bar), QStringLiteral("export"));
    QCOMPARE(currentText(bar), QStringLiteral("File: Export"));
    QTest::keyClick(searchLine(bar), Qt::Key_Return);

    // Return was pressed, yet the bar is still there, unlike after an ordinary action.
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    QCOMPARE(aboutToShow.count(), 1);
    QCOMPARE(searchLine(bar)->text(), QString());
    // The rows keep the scores of the pattern typed before, which found them by their group.
    QCOMPARE(shownTexts(bar),
        (QStringList {"Export: PDF", "Export: PNG", "Command Bar: Clear History"}));
    QCOMPARE(list(bar)->currentIndex().row(), 0);

    QSignalSpy triggered(png, &QAction::triggered);
    QTest::keyClicks(searchLine(bar), QStringLiteral("png"));
    QTest::keyClick(searchLine(bar), Qt::Key_Return);
    QCOMPARE(triggered.count(), 1);
    QTRY_VERIFY(!bar);
    // The menu is a local of this test and dies at its end, while the action lives on until
    // cleanup().
    exportAction->setMenu(static_cast<QMenu *>(nullptr));
}

void tst_ZCommandBar::deletedActionIsGone()
{
    QPointer<ZCommandBar> bar = openBar();
    // The bar is already open and has built its rows, so it has to drop the row of an action
    // deleted behind its back.
    delete m_actions.take(QStringLiteral("Cut"));
    QTest::keyClicks(searchLine(bar), QStringLiteral("cut"));
    QCOMPARE(shownTexts(bar), QStringList());
    // With no row to run, Return just closes the bar, and nothing enters the history.
    QTest::keyClick(searchLine(bar), Qt::Key_Return);
    QTRY_VERIFY(!bar);
    QVERIFY(storedRecent().isEmpty());

    // The only row shown goes while the filter stays: the empty list says so.
    bar = openBar();
    QTest::keyClicks(searchLine(bar), QStringLiteral("paste"));
    QCOMPARE(shownTexts(bar), QStringList {"Edit: Paste"});
    QVERIFY(emptyLabel(bar)->isHidden());
    // No key is pressed after this, so the label has to appear because the row was removed and not
    // because the filter changed.
    delete m_actions.take(QStringLiteral("Paste"));
    QCOMPARE(shownTexts(bar), QStringList());
    QVERIFY(!emptyLabel(bar)->isHidden());
    QCOMPARE(emptyLabel(bar)->text(), QStringLiteral("No commands matching the filter"));
}

// Without a parent the bar warns and stays hidden. Showing it, sending it Escape and destroying it
// must all leave the stored history as it was.
void tst_ZCommandBar::nullParentDoesNothing()
{
    ZConfigGroup(ZSharedConfig::openStateConfig(), QStringLiteral("General"))
        .writeEntry(LastUsedKey, QStringList {"&Save"});
    // Announced before the call that warns. An expected message that never comes fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("needs a parent")));
    // No parent owns this bar, so the test has to delete it.
    auto bar = std::make_unique<ZCommandBar>(nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("without a parent")));
    bar->setActions(groups());
    QVERIFY(!bar->isVisible());
    bar->show();
    QVERIFY(!bar->isVisible());
    QTest::keyClick(searchLine(bar.get()), Qt::Key_Escape);
    // Destroyed before the last check, so that a write to the history on destruction would be
    // noticed.
    bar.reset();
    QCOMPARE(storedRecent(), QStringList {"&Save"});
}

void tst_ZCommandBar::styleHints()
{
    // Read by the widget style: a frame also where the style would leave it out, and only the
    // list's top border.
    ZCommandBar *bar = openBar();
    QCOMPARE(bar->property("_vorla_force_frame"), QVariant(true));
    const QVariant sides = list(bar)->property("_vorla_borders_sides");
    // The property holds the flags type itself and not a plain number, so the reader has to ask
    // for exactly this type.
    QCOMPARE(sides.metaType().name(), "QFlags<Qt::Edge>");
    QCOMPARE(sides.value<Qt::Edges>(), Qt::Edges(Qt::TopEdge));
    // Giving the bar the focus passes it on to the search line.
    QCOMPARE(bar->focusProxy(), searchLine(bar));
    QVERIFY(list(bar)->isHeaderHidden());
    QCOMPARE(list(bar)->header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

// Looks at the bar as a screen reader does, through the accessible interfaces of its search line
// and list.
void tst_ZCommandBar::accessibleNames()
{
    ZCommandBar *bar = openBar();
    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(searchLine(bar));
    QVERIFY(edit);
    QCOMPARE(edit->role(), QAccessible::EditableText);
    QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("Search commands"));
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(list(bar));
    QVERIFY(view);
    QCOMPARE(view->text(QAccessible::Name), QStringLiteral("Commands"));

    // Each row's cell says the command and its shortcut, as the user would read them.
    QAccessibleTableInterface *table = view->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), list(bar)->model()->rowCount());
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QAccessibleInterface *cell = table->cellAt(row, 0);
        QVERIFY(cell);
        rows.append(cell->text(QAccessible::Name));
    }
    // The native text of a shortcut differs between platforms, so the expected name is built with
    // it instead of being written out.
    const QString save = QStringLiteral("File: Save, ")
        + QKeySequence(QStringLiteral("Ctrl+S")).toString(QKeySequence::NativeText);
    QVERIFY2(rows.contains(save), qPrintable(rows.join(QLatin1Char('|'))));
    QVERIFY(rows.contains(QStringLiteral("File: Export"))); // no shortcut, nothing after it
    QVERIFY(rows.contains(QStringLiteral("View: Zoom In, ")
        + QKeySequence(QStringLiteral("Ctrl++")).toString(QKeySequence::NativeText)));

    // Filtered, the current row is the first one, with its shortcut.
    QTest::keyClicks(searchLine(bar), QStringLiteral("save"));
    // The row number is taken after filtering, so this also checks that the accessible table
    // follows the filtered model.
    QCOMPARE(table->cellAt(list(bar)->currentIndex().row(), 0)->text(QAccessible::Name), save);
}

// Pins down how the bar is built: frame, shadow, settings of its widgets, and which classes and
// members its meta-objects reveal.
void tst_ZCommandBar::construction()
{
    ZCommandBar *bar = openBar();
    QCOMPARE(bar->frameShape(), QFrame::StyledPanel);
    QCOMPARE(bar->frameShadow(), QFrame::Sunken);
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(bar->graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->color(), bar->palette().color(QPalette::Dark));
    QCOMPARE(shadow->offset(), QPointF(0, 4));
    QCOMPARE(shadow->blurRadius(), 48.0);

    QLineEdit *edit = searchLine(bar);
    QVERIFY(edit->isClearButtonEnabled());
    QVERIFY(!edit->hasFrame());
    const int margin = bar->style()->pixelMetric(QStyle::PM_ButtonMargin);
    QCOMPARE(edit->textMargins(), QMargins(margin, margin, margin, margin));

    QTreeView *view = list(bar);
    QCOMPARE(view->textElideMode(), Qt::ElideLeft);
    QVERIFY(view->uniformRowHeights());
    QVERIFY(!view->rootIsDecorated());
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
    QHeaderView *header = view->header();
    QCOMPARE(header->minimumSectionSize(), 0);
    // Stretching the last section would give the spare width to the shortcuts. It is off so that
    // column 0 gets it and column 1 stays as wide as its contents.
    QVERIFY(!header->stretchLastSection());
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::Stretch);
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::ResizeToContents);

    QLabel *label = emptyLabel(bar);
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
    auto *opacity = qobject_cast<QGraphicsOpacityEffect *>(label->graphicsEffect());
    QVERIFY(opacity);
    QCOMPARE(opacity->opacity(), 0.5);
    // The label sits in a layout set on the view itself, which places it over the list.
    QCOMPARE(view->layout()->indexOf(label), 0);

    // The bar's own meta-object: one slot of its own, nothing else.
    const QMetaObject *meta = bar->metaObject();
    QCOMPARE(meta->className(), "ZCommandBar");
    // methodCount() includes the inherited methods and methodOffset() is where the class's own
    // begin, so the difference counts only what the bar declares itself.
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 1);
    QCOMPARE(meta->method(meta->methodOffset()).methodSignature(), QByteArray("show()"));
    QCOMPARE(meta->method(meta->methodOffset()).methodType(), QMetaMethod::Slot);
    QCOMPARE(meta->method(meta->methodOffset()).access(), QMetaMethod::Public);
    QCOMPARE(meta->propertyCount(), meta->propertyOffset());
    // Its internal parts by class name; the models add no signals, slots or properties.
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(view->model());
    QVERIFY(proxy);
    for (const QObject *part :
        {static_cast<QObject *>(proxy), static_cast<QObject *>(proxy->sourceModel())}) {
        const QMetaObject *partMeta = part->metaObject();
        // A count equal to the offset means that the class adds nothing to what it inherits.
        QCOMPARE(partMeta->methodCount(), partMeta->methodOffset());
        QCOMPARE(partMeta->propertyCount(), partMeta->propertyOffset());
    }
    QCOMPARE(proxy->metaObject()->className(), "CommandBarFilterModel");
    QCOMPARE(proxy->sourceModel()->metaObject()->className(), "ZCommandBarModel");
    QCOMPARE(view->itemDelegateForColumn(0)->metaObject()->className(), "CommandBarStyleDelegate");
    QCOMPARE(view->itemDelegateForColumn(1)->metaObject()->className(), "ShortcutStyleDelegate");
    // A view does not take ownership of its delegates, so it matters that the bar is their parent.
    QCOMPARE(view->itemDelegateForColumn(0)->parent(), bar);
    QCOMPARE(view->itemDelegateForColumn(1)->parent(), bar);
    const QFont labelFont = QApplication::font(label);
    // A font set in pixels has no point size and reports -1, so the factor is checked only for
    // fonts set in points. Size 9 gives 11.7, rounded to 12.
    if (labelFont.pointSizeF() > 0) {
        QCOMPARE(label->font().pointSize(), int(std::lround(labelFont.pointSizeF() * 1.3)));
    }
}

// Written out instead of using the test macro because the program may be started in its second
// role, which has to be recognised before a test runs; the started process would otherwise run the
// tests itself.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (ZOtherProcess::isOther(argc, argv)) {
        return ZOtherProcess::main(app.arguments());
    }
    tst_ZCommandBar test;
    // Tells the test library where this source file is, as its own main macros do.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_zcommandbar.moc"

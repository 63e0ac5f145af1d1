// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zpagedialog.h"
#include "zpagenavigation_p.h"
#include "zpagewidgetitem.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

// Exercises a paged dialog through its public calls, its signals and the child widgets found by
// object name, such as "pageList", "pageTree" and "pageTabs". Qt Test runs the private slots in
// turn, and a slot with a matching _data() partner runs once per row of that table. Each test
// builds its own dialog on the stack, so no page or signal carries over from one to the next. Most
// fill it through addPages(), while the nested cases use the Outline struct below. Pages become
// children of the dialog, so the tests hold plain pointers and use QPointer where they must see a
// deletion.
class TestPageDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pagesAndHeader();
    void faces_data();
    void faces();
    void removePage_data();
    void removePage();
    void removePageRefusesForeignItem();
    void itemDeletedElsewhere();
    void keyboardNavigation_data();
    void keyboardNavigation();
    void disabledPages_data();
    void disabledPages();
    void pageAdded();
    void refusedPagesNameTheCall_data();
    void refusedPagesNameTheCall();
    void subPages();
    void removeSubPages_data();
    void removeSubPages();
    void buttonBox();

private:
    // Three pages named "one", "two", "three" (headers "Header one", ...).
    static QList<ZPageWidgetItem *> addPages(ZPageDialog *dialog, int count = 3);
};

void TestPageDialog::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariant, and the tests read them back with
    // value<ZPageWidgetItem *>(). initTestCase() runs once before the other tests, so the type is
    // registered before a spy is built.
    qRegisterMetaType<ZPageWidgetItem *>();
}

// The returned pointers stay in the order of creation and do not own the items, which belong to
// the dialog. count must not exceed 4, the size of the names table.
QList<ZPageWidgetItem *> TestPageDialog::addPages(ZPageDialog *dialog, int count)
{
    static const char *const names[] = {"one", "two", "three", "four"};
    QList<ZPageWidgetItem *> items;
    for (int i = 0; i < count; ++i) {
        auto *page = new QWidget;
        auto *edit = new QLineEdit(page);
        // keyboardNavigation() finds the field by this name, for example "edit_one", to start with
        // the focus inside a page instead of in the navigation.
        edit->setObjectName(QStringLiteral("edit_") + QLatin1String(names[i]));
        ZPageWidgetItem *item = dialog->addPage(page, QLatin1String(names[i]));
        item->setHeader(QStringLiteral("Header ") + QLatin1String(names[i]));
        items.append(item);
    }
    return items;
}

void TestPageDialog::pagesAndHeader()
{
    ZPageDialog dialog;
    QSignalSpy changed(&dialog, &ZPageDialog::currentPageChanged);
    const QList<ZPageWidgetItem *> items = addPages(&dialog);
    QCOMPARE(dialog.pages(), items);
    QCOMPARE(dialog.currentPage(), items.first());
    // Three pages were added but the current page changed once: the first page became current on
    // being added, with null as the page before, and the later two left it alone.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(1).value<ZPageWidgetItem *>(), nullptr);
    // The dialog took the widgets into its page area and the items as its children.
    auto *stack = dialog.findChild<QStackedWidget *>(QStringLiteral("pageStack"));
    QVERIFY(stack);
    QCOMPARE(stack->currentWidget(), items.first()->widget());
    QCOMPARE(items.at(2)->parent(), &dialog);
    QVERIFY(dialog.isAncestorOf(items.at(2)->widget()));

    auto *header = dialog.findChild<QLabel *>(QStringLiteral("pageHeader"));
    QVERIFY(header);
    QCOMPARE(header->text(), QStringLiteral("Header one"));

    // Page "two" is jumped over, so the signal must carry the real pair: argument 0 is the new
    // page "three", argument 1 the page left, "one".
    dialog.setCurrentPage(items.at(2));
    QCOMPARE(stack->currentWidget(), items.at(2)->widget());
    QCOMPARE(header->text(), QStringLiteral("Header three"));
    QCOMPARE(changed.last().at(0).value<ZPageWidgetItem *>(), items.at(2));
    QCOMPARE(changed.last().at(1).value<ZPageWidgetItem *>(), items.first());

    // Later changes of the item reach the header and the page list.
    items.at(2)->setHeader(QString());
    // An empty header falls back to the item's name, so the label reads "three" and not an empty
    // line.
    QCOMPARE(header->text(), QStringLiteral("three"));
    items.at(1)->setName(QStringLiteral("renamed"));
    auto *list = dialog.findChild<QListView *>(QStringLiteral("pageList"));
    QVERIFY(list);
    QCOMPARE(list->model()->index(1, 0).data().toString(), QStringLiteral("renamed"));

    // A disabled page cannot be chosen.
    items.at(1)->setEnabled(false);
    QVERIFY(!items.at(1)->widget()->isEnabled());
    // The call is ignored without a change of page: "three", chosen above, stays current.
    dialog.setCurrentPage(items.at(1));
    QCOMPARE(dialog.currentPage(), items.at(2));
}

void TestPageDialog::faces_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QString>("navigation"); // object name of the visible navigation, or empty

    // Auto decides by content: one page needs no navigation, two flat pages get the list. The
    // third outcome, a tree for sub-pages, is checked in subPages().
    QTest::newRow("auto, one page: plain") << int(ZPageDialog::Auto) << 1 << QString();
    QTest::newRow("auto, two pages: list") << int(ZPageDialog::Auto) << 2 << "pageList";
    QTest::newRow("plain") << int(ZPageDialog::Plain) << 3 << QString();
    QTest::newRow("list") << int(ZPageDialog::List) << 3 << "pageList";
    QTest::newRow("tree") << int(ZPageDialog::Tree) << 3 << "pageTree";
    QTest::newRow("tabbed") << int(ZPageDialog::Tabbed) << 3 << "pageTabs";
}

void TestPageDialog::faces()
{
    QFETCH(int, face);
    QFETCH(int, pageCount);
    QFETCH(QString, navigation);

    // Pins the number behind the enumerator, so reordering FaceType in a way that moves List fails
    // here.
    QCOMPARE(int(ZPageDialog::List), 2);
    ZPageDialog dialog;
    dialog.setFaceType(ZPageDialog::FaceType(face));
    QCOMPARE(int(dialog.faceType()), face);
    addPages(&dialog, pageCount);
    dialog.show();
    // A child counts as visible only when its window is shown, so the isVisible() checks below
    // mean nothing before this point.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const QStringList all {
        QStringLiteral("pageList"), QStringLiteral("pageTree"), QStringLiteral("pageTabs")};
    for (const QString &name : all) {
        auto *widget = dialog.findChild<QWidget *>(name);
        QVERIFY(widget);
        // All three navigation widgets must exist whatever the face; the face only decides which
        // one shows. With an empty navigation no name matches, so all three must be hidden.
        QCOMPARE(widget->isVisible(), name == navigation);
    }
}

void TestPageDialog::removePage_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("expectedCurrent");

    // Of pages 0, 1 and 2, removing the current 1 moves on to "three". Removing the current 2
    // leaves nothing after it, so the choice falls back to "two".
    QTest::newRow("current in the middle: the next one") << 1 << 1 << "three";
    QTest::newRow("current at the end: the previous one") << 2 << 2 << "two";
    QTest::newRow("another page: current stays") << 0 << 2 << "one";
}

void TestPageDialog::removePage()
{
    QFETCH(int, current);
    QFETCH(int, removed);
    QFETCH(QString, expectedCurrent);

    ZPageDialog dialog;
    const QList<ZPageWidgetItem *> items = addPages(&dialog);
    dialog.setCurrentPage(items.at(current));
    ZPageWidgetItem *victim = items.at(removed);
    const QString victimName = victim->name();
    // QPointer turns null when its object is destroyed, so these two show after the call that
    // removePage() deleted both the item and its widget. The name is copied above for the same
    // reason: victim cannot be read afterwards.
    QPointer<ZPageWidgetItem> guardItem(victim);
    QPointer<QWidget> guardWidget(victim->widget());

    QStringList events;
    // The slot runs inside removePage(), as the connection is direct, so it sees the dialog at the
    // moment of the signal. A failed check in here leaves only the lambda; the failure is still
    // recorded and the test goes on.
    connect(&dialog, &ZPageDialog::pageRemoved, this, [&](ZPageWidgetItem *item) {
        // Still whole: the item, its widget and its place among the pages.
        QCOMPARE(item, victim);
        QVERIFY(guardItem);
        QCOMPARE(item->widget(), guardWidget.data());
        QVERIFY(item->widget()->findChild<QLineEdit *>());
        QVERIFY(dialog.pages().contains(item));
        events << QStringLiteral("removed ") + item->name();
    });
    connect(&dialog, &ZPageDialog::currentPageChanged, this,
        [&](ZPageWidgetItem *now, ZPageWidgetItem *before) {
            QVERIFY(before == nullptr || QPointer<ZPageWidgetItem>(before));
            events << QStringLiteral("current ") + (now ? now->name() : QString());
        });

    dialog.removePage(victim);

    QVERIFY(!guardItem);
    QVERIFY(!guardWidget);
    QCOMPARE(dialog.pages().size(), 2);
    QVERIFY(dialog.currentPage());
    QCOMPARE(dialog.currentPage()->name(), expectedCurrent);
    // The order matters to listeners: pageRemoved comes first, and only then does
    // currentPageChanged name the successor.
    QCOMPARE(events.first(), QStringLiteral("removed ") + victimName);
    const bool currentMoved = current == removed;
    // Removing the current page gives two events, "removed two" and "current three" in the first
    // row. Removing another page gives the removal alone, with no currentPageChanged.
    QCOMPARE(events.size(), currentMoved ? 2 : 1);
    if (currentMoved) {
        QCOMPARE(events.last(), QStringLiteral("current ") + expectedCurrent);
    }
    auto *list = dialog.findChild<QListView *>(QStringLiteral("pageList"));
    QCOMPARE(list->model()->rowCount(), 2);
    // The list view's own selection must follow the dialog, or the highlighted row and the page
    // shown would differ after a removal.
    QCOMPARE(list->currentIndex().data().toString(), expectedCurrent);
}

void TestPageDialog::removePageRefusesForeignItem()
{
    ZPageDialog dialog;
    addPages(&dialog, 2);
    QSignalSpy removed(&dialog, &ZPageDialog::pageRemoved);
    auto *stranger = new QWidget;
    ZPageWidgetItem foreign(stranger, QStringLiteral("foreign"));
    // The expectation has to be set before the call that warns. It also works as a check: the test
    // fails if exactly this text does not arrive.
    QTest::ignoreMessage(QtWarningMsg, "ZPageDialog::removePage: not a page of this dialog");
    dialog.removePage(&foreign);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(dialog.pages().size(), 2);
    // A refusal leaves the item with its widget, and the dialog has taken neither, so the test
    // deletes the widget itself.
    QCOMPARE(foreign.widget(), stranger);
    delete stranger;
}

void TestPageDialog::itemDeletedElsewhere()
{
    ZPageDialog dialog;
    const QList<ZPageWidgetItem *> items = addPages(&dialog);
    QSignalSpy removed(&dialog, &ZPageDialog::pageRemoved);
    // Both spies start after addPages(), so the change made when the first page was added is not
    // counted and the single change expected below comes from the deletion.
    QSignalSpy changed(&dialog, &ZPageDialog::currentPageChanged);
    QPointer<QWidget> widget(items.first()->widget());
    // Deleting the item directly drops the page and its widget as removePage() does, but without
    // pageRemoved. From here items.first() dangles; items.mid(1) is used because it leaves that
    // pointer out.
    delete items.first();
    QCOMPARE(removed.size(), 0);
    QCOMPARE(dialog.pages(), items.mid(1));
    QVERIFY(!widget);
    QCOMPARE(dialog.currentPage(), items.at(1));
    // The deleted item is never handed out as the page before.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(1).value<ZPageWidgetItem *>(), nullptr);
}

void TestPageDialog::keyboardNavigation_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<QString>("focus"); // object name of the widget that has the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The length of this list also sets how many times the key is pressed, once per expected name.
    QTest::addColumn<QStringList>("visited"); // current page after each key press

    const int down = Qt::Key_Down;
    const int pageDown = Qt::Key_PageDown;
    const int pageUp = Qt::Key_PageUp;
    const int ctrl = Qt::ControlModifier;
    const int none = Qt::NoModifier;
    // Page "two" is disabled in every row.
    QTest::newRow("list: arrow keys skip the disabled page") << int(
        ZPageDialog::List) << "pageList" << down << none << QStringList {"three", "four", "four"};
    // The same walk has to work while a line edit inside the page has the focus, so the shortcut
    // cannot depend on the list receiving the key.
    QTest::newRow("list: ctrl+page down from the page's field")
        << int(ZPageDialog::List) << "edit_one" << pageDown << ctrl
        << QStringList {"three", "four", "four"};
    QTest::newRow("tree: arrow keys")
        << int(ZPageDialog::Tree) << "pageTree" << down << none << QStringList {"three", "four"};
    QTest::newRow("tabbed: ctrl+page down") << int(ZPageDialog::Tabbed) << "edit_one" << pageDown
                                            << ctrl << QStringList {"three", "four"};
    // The plain face shows no navigation widget at all, yet the shortcut still changes pages.
    QTest::newRow("plain: ctrl+page down") << int(ZPageDialog::Plain) << "edit_one" << pageDown
                                           << ctrl << QStringList {"three", "four"};
    QTest::newRow("ctrl+page up at the first page stays")
        << int(ZPageDialog::List) << "edit_one" << pageUp << ctrl << QStringList {"one"};
}

void TestPageDialog::keyboardNavigation()
{
    QFETCH(int, face);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, visited);

    ZPageDialog dialog;
    dialog.setFaceType(ZPageDialog::FaceType(face));
    const QList<ZPageWidgetItem *> items = addPages(&dialog, 4);
    // Disabled before the dialog is shown, so the walk starts at "one" with the gap already in
    // place.
    items.at(1)->setEnabled(false);
    dialog.show();
    dialog.activateWindow(); // a real display without a window manager activates nothing itself
    // hasFocus() can only become true in the active window, so focus is set after this wait.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *target = dialog.findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());

    for (const QString &expected : std::as_const(visited)) {
        // The key goes to whatever holds the focus now, not to target. After a page change the
        // stack hides the old page, and a field such as "edit_one" on it can no longer be where
        // the user types.
        QTest::keyClick(
            QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(dialog.currentPage());
        QCOMPARE(dialog.currentPage()->name(), expected);
    }
}

void TestPageDialog::disabledPages_data()
{
    QTest::addColumn<int>("face");
    QTest::addColumn<bool>("ruledOut"); // setPageSelectable() rather than the item disabled
    QTest::newRow("list") << int(ZPageDialog::List) << false;
    QTest::newRow("tree") << int(ZPageDialog::Tree) << false;
    QTest::newRow("tabbed") << int(ZPageDialog::Tabbed) << false;
    QTest::newRow("list, ruled out") << int(ZPageDialog::List) << true;
    QTest::newRow("tree, ruled out") << int(ZPageDialog::Tree) << true;
    QTest::newRow("tabbed, ruled out") << int(ZPageDialog::Tabbed) << true;
}

// A disabled page shows disabled in the navigation of every face, and a click on it leaves
// the page shown where it is; enabled again, it can be chosen again.
void TestPageDialog::disabledPages()
{
    QFETCH(int, face);
    QFETCH(bool, ruledOut);
    ZPageDialog dialog;
    dialog.setFaceType(ZPageDialog::FaceType(face));
    const QList<ZPageWidgetItem *> items = addPages(&dialog, 3);
    // Switches a page on or off in the way the row asks for, so that the same steps below run
    // against both: the dialog's own rule, or the item's enabled state.
    const auto setOn = [&](ZPageWidgetItem *item, bool on) {
        if (ruledOut) {
            dialog.setPageSelectable(item, on);
        } else {
            item->setEnabled(on);
        }
    };
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto *list = dialog.findChild<QListView *>(QStringLiteral("pageList"));
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("pageTree"));
    auto *tabs = dialog.findChild<QTabBar *>(QStringLiteral("pageTabs"));
    const auto shownEnabled = [&](int row) {
        return ZPageNavigation::shownEnabled(&dialog, ZPageDialog::FaceType(face), row);
    };
    // Clicks where a user would. Tabs give their rectangle directly; for list and tree,
    // visualRect() is in viewport coordinates, so the click must go to the viewport and not to the
    // view.
    const auto click = [&](int row) {
        if (face == ZPageDialog::Tabbed) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(row).center());
            return;
        }
        QAbstractItemView *view
            = face == ZPageDialog::List ? static_cast<QAbstractItemView *>(list) : tree;
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // An invalid rectangle means the row is not on display. The macro then returns from the
        // lambda without a click and records the failure.
        QVERIFY(rect.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    };

    setOn(items.at(1), false);
    setOn(items.at(2), false);
    QVERIFY(shownEnabled(0));
    QVERIFY(!shownEnabled(1));
    QVERIFY(!shownEnabled(2));
    // Ruled out, the item keeps its own state and its widget.
    QCOMPARE(items.at(2)->isEnabled(), ruledOut);
    QCOMPARE(items.at(2)->widget()->isEnabled(), ruledOut);
    QCOMPARE(dialog.isPageSelectable(items.at(2)), !ruledOut);
    click(2);
    QCOMPARE(dialog.currentPage(), items.at(0));
    // The programmatic way is refused just like the click: page 0 stays current.
    dialog.setCurrentPage(items.at(2));
    QCOMPARE(dialog.currentPage(), items.at(0));

    setOn(items.at(2), true);
    QVERIFY(shownEnabled(2));
    QVERIFY(items.at(2)->widget()->isEnabled());
    click(2);
    QCOMPARE(dialog.currentPage(), items.at(2));
    // The page shown, disabled, gives way to the nearest enabled one.
    setOn(items.at(2), false);
    // Page 1 is still off, so the search from page 2 passes over it and ends at page 0.
    QCOMPARE(dialog.currentPage(), items.at(0));
    // Both kinds must allow a page.
    setOn(items.at(1), true);
    // Page 1 was just allowed again in the row's own way; now the other way turns it off. Over the
    // rows both orders are covered, and either one alone must be enough to show the page disabled.
    if (ruledOut) {
        items.at(1)->setEnabled(false);
    } else {
        dialog.setPageSelectable(items.at(1), false);
    }
    QVERIFY(!shownEnabled(1));
    QTest::ignoreMessage(QtWarningMsg, "ZPageDialog::setPageSelectable: not a page of this dialog");
    // Null is treated as an item that is not a page: a warning and no effect.
    dialog.setPageSelectable(nullptr, false);
}

void TestPageDialog::pageAdded()
{
    ZPageDialog dialog;
    QSignalSpy added(&dialog, &ZPageDialog::pageAdded);
    const QList<ZPageWidgetItem *> items = addPages(&dialog, 2);
    ZPageWidgetItem *sub = dialog.addSubPage(items.at(0), new QWidget, QStringLiteral("sub"));
    auto *inserted = new ZPageWidgetItem(new QWidget, QStringLiteral("inserted"));
    dialog.insertPage(items.at(1), inserted);
    QCOMPARE(added.size(), 4);
    // This is the order of the calls, not of the pages. pages() would give "one", "sub",
    // "inserted", "two", since a sub-page follows its parent and an inserted page goes before the
    // given one.
    const QList<ZPageWidgetItem *> expected {items.at(0), items.at(1), sub, inserted};
    for (int i = 0; i < added.size(); ++i) {
        QCOMPARE(added.at(i).at(0).value<ZPageWidgetItem *>(), expected.at(i));
    }
    // Announced once it is a page: the list holds it already.
    connect(&dialog, &ZPageDialog::pageAdded, this,
        [&dialog](ZPageWidgetItem *item) { QVERIFY(dialog.pages().contains(item)); });
    dialog.addPage(new QWidget, QStringLiteral("last"));
    QCOMPARE(added.size(), 5);
    QTest::ignoreMessage(QtWarningMsg, "ZPageDialog::addPage: the item is already a page");
    dialog.addPage(inserted);
    QCOMPARE(added.size(), 5);
}

// A refused page is reported under the function the application called.
void TestPageDialog::refusedPagesNameTheCall_data()
{
    // The text selects a branch in refusedPagesNameTheCall(). A row that matches no branch makes
    // no call, and the warning it expects is then missing, which fails the test.
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("message");
    QTest::newRow("addPage widget") << "addPage widget"
                                    << "ZPageDialog::addPage: null widget";
    QTest::newRow("addPage item") << "addPage item"
                                  << "ZPageDialog::addPage: null item";
    QTest::newRow("addSubPage widget") << "addSubPage widget"
                                       << "ZPageDialog::addSubPage: null widget";
    QTest::newRow("addSubPage item") << "addSubPage item"
                                     << "ZPageDialog::addSubPage: null item";
    QTest::newRow("insertPage item") << "insertPage item"
                                     << "ZPageDialog::insertPage: null item";
    QTest::newRow("insertPage twice") << "insertPage twice"
                                      << "ZPageDialog::insertPage: the item is already a page";
    QTest::newRow("addSubPage empty item") << "addSubPage empty item"
                                           << "ZPageDialog::addSubPage: the item has no widget";
}

void TestPageDialog::refusedPagesNameTheCall()
{
    QFETCH(QString, call);
    QFETCH(QString, message);
    ZPageDialog dialog;
    const QList<ZPageWidgetItem *> items = addPages(&dialog, 2);
    // Built in every row though only "addSubPage empty item" passes it on. A refused item is not
    // taken over by the dialog, so the test deletes it at the end.
    auto *empty = new ZPageWidgetItem(nullptr, QStringLiteral("empty"));
    QTest::ignoreMessage(QtWarningMsg, message.toUtf8().constData());
    if (call == QLatin1String("addPage widget")) {
        QCOMPARE(dialog.addPage(nullptr, QStringLiteral("x")), nullptr);
    } else if (call == QLatin1String("addPage item")) {
        // The cast selects the overload that takes an item; a bare nullptr could also mean a
        // widget. The calls that pass a name as well reach the widget overload.
        dialog.addPage(static_cast<ZPageWidgetItem *>(nullptr));
    } else if (call == QLatin1String("addSubPage widget")) {
        QCOMPARE(dialog.addSubPage(items.at(0), nullptr, QStringLiteral("x")), nullptr);
    } else if (call == QLatin1String("addSubPage item")) {
        dialog.addSubPage(items.at(0), static_cast<ZPageWidgetItem *>(nullptr));
    } else if (call == QLatin1String("insertPage item")) {
        dialog.insertPage(items.at(1), nullptr);
    } else if (call == QLatin1String("insertPage twice")) {
        dialog.insertPage(items.at(0), items.at(1));
    } else if (call == QLatin1String("addSubPage empty item")) {
        dialog.addSubPage(items.at(0), empty);
    }
    // Whatever was refused, the pages and their order are as before. For "insertPage twice" this
    // also shows that "two" was not moved in front of "one".
    QCOMPARE(dialog.pages(), items);
    delete empty;
}

// "one" with sub-pages "one.a" and "one.b", then "two".
struct Outline
{
    // "one.b" is added after "two" on purpose of the order check: kept in call order the pages
    // would read "one", "one.a", "two", "one.b", while pages() must list a parent's sub-pages
    // before the next top-level page.
    explicit Outline(ZPageDialog *dialog)
    {
        one = dialog->addPage(new QWidget, QStringLiteral("one"));
        a = dialog->addSubPage(one, new QWidget, QStringLiteral("one.a"));
        two = dialog->addPage(new QWidget, QStringLiteral("two"));
        b = dialog->addSubPage(one, new QWidget, QStringLiteral("one.b"));
    }
    // Not owned here. Once "one" is removed or deleted, one, a and b all dangle, and only two may
    // still be read.
    ZPageWidgetItem *one, *a, *b, *two;
};

static QStringList names(const QList<ZPageWidgetItem *> &items)
{
    QStringList result;
    for (const ZPageWidgetItem *item : items) {
        result << item->name();
    }
    return result;
}

void TestPageDialog::subPages()
{
    ZPageDialog dialog;
    Outline o(&dialog);
    QCOMPARE(names(dialog.pages()), (QStringList {"one", "one.a", "one.b", "two"}));
    QCOMPARE(dialog.parentPage(o.b), o.one);
    QCOMPARE(dialog.parentPage(o.two), nullptr);

    // Automatic face: a tree once there are sub-pages.
    dialog.show();
    dialog.activateWindow(); // a real display without a window manager activates nothing itself
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("pageTree"));
    QVERIFY(tree->isVisible());
    const QModelIndex oneIndex = tree->model()->index(0, 0);
    // Without an argument rowCount() counts the top level, "one" and "two"; the two sub-pages are
    // counted under oneIndex.
    QCOMPARE(tree->model()->rowCount(), 2);
    QCOMPARE(tree->model()->rowCount(oneIndex), 2);
    QCOMPARE(tree->model()->index(1, 0, oneIndex).data().toString(), QStringLiteral("one.b"));

    // Keys walk the tree order, sub-pages included.
    tree->setFocus();
    QStringList visited;
    // The walk starts at "one", current since it was added first, so three presses reach the last
    // page.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(tree, Qt::Key_PageDown, Qt::ControlModifier);
        visited << dialog.currentPage()->name();
    }
    QCOMPARE(visited, (QStringList {"one.a", "one.b", "two"}));
    // Up steps to the row displayed above. It can reach "one.b" only if the branch of "one" is
    // expanded; collapsed, it would land on "one".
    QTest::keyClick(tree, Qt::Key_Up);
    QCOMPARE(dialog.currentPage(), o.b);

    // Tabs offer the top-level pages; a sub-page shows as its parent's tab.
    dialog.setFaceType(ZPageDialog::Tabbed);
    auto *tabs = dialog.findChild<QTabBar *>(QStringLiteral("pageTabs"));
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), QStringLiteral("two"));
    // The current page is still "one.b", which has no tab of its own, so tab 0 for "one" is
    // marked.
    QCOMPARE(tabs->currentIndex(), 0);
    // Here the control goes the other way: changing the tab must move the dialog.
    tabs->setCurrentIndex(1);
    QCOMPARE(dialog.currentPage(), o.two);
    // So does the list.
    dialog.setFaceType(ZPageDialog::List);
    auto *list = dialog.findChild<QListView *>(QStringLiteral("pageList"));
    dialog.setCurrentPage(o.a);
    // Counted under the view's own root index, so it is the rows this list offers, without the
    // sub-pages.
    QCOMPARE(list->model()->rowCount(list->rootIndex()), 2);
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("one"));

    // A page inserted before a sub-page stands beside it.
    ZPageWidgetItem *between = new ZPageWidgetItem(new QWidget, QStringLiteral("one.between"));
    dialog.insertPage(o.b, between);
    QCOMPARE(dialog.parentPage(between), o.one);
    QCOMPARE(names(dialog.pages()), (QStringList {"one", "one.a", "one.between", "one.b", "two"}));
}

void TestPageDialog::removeSubPages_data()
{
    QTest::addColumn<bool>("deleteItem"); // delete the item instead of removePage()
    QTest::addColumn<QString>("current");
    // Sub-pages are announced before their parent: "one.a", "one.b", "one". When the item is
    // deleted directly, its sub-pages are still announced but "one" itself is not.
    QTest::addColumn<QStringList>("removedSignals");
    QTest::addColumn<QString>("expectedCurrent");

    QTest::newRow("removePage, current inside")
        << false << "one.b" << QStringList {"one.a", "one.b", "one"} << "two";
    QTest::newRow("removePage, current elsewhere")
        << false << "two" << QStringList {"one.a", "one.b", "one"} << "two";
    QTest::newRow("item deleted, current on it")
        << true << "one" << QStringList {"one.a", "one.b"} << "two";
    QTest::newRow("item deleted, current inside")
        << true << "one.a" << QStringList {"one.a", "one.b"} << "two";
}

void TestPageDialog::removeSubPages()
{
    QFETCH(bool, deleteItem);
    QFETCH(QString, current);
    QFETCH(QStringList, removedSignals);
    QFETCH(QString, expectedCurrent);

    ZPageDialog dialog;
    Outline o(&dialog);
    const QList<ZPageWidgetItem *> all {o.one, o.a, o.b, o.two};
    // The rows carry names because the items exist only once the dialog is built; this loop finds
    // the item that goes with the name.
    for (ZPageWidgetItem *item : all) {
        if (item->name() == current) {
            dialog.setCurrentPage(item);
        }
    }
    // Guards are taken before the removal, as the pointers in the outline cannot be followed
    // afterwards.
    QPointer<QWidget> oneWidget(o.one->widget());
    QPointer<QWidget> aWidget(o.a->widget());
    QPointer<ZPageWidgetItem> b(o.b);
    QStringList removed;
    connect(&dialog, &ZPageDialog::pageRemoved, this, [&](ZPageWidgetItem *item) {
        // Each page is announced while it still has its widget, in the direct deletion too. The
        // name is copied at once, since the item does not outlive the removal.
        QVERIFY(item->widget());
        removed << item->name();
    });
    // These pointers may refer to deleted items, so they are only compared by address below and
    // never followed.
    QList<ZPageWidgetItem *> befores;
    connect(&dialog, &ZPageDialog::currentPageChanged, this,
        [&](ZPageWidgetItem *, ZPageWidgetItem *before) { befores << before; });

    if (deleteItem) {
        delete o.one;
    } else {
        dialog.removePage(o.one);
    }
    QCOMPARE(removed, removedSignals);
    QVERIFY(!oneWidget);
    QVERIFY(!aWidget);
    QVERIFY(!b);
    // The whole branch goes with its parent, so no sub-page moves up to the top level.
    QCOMPARE(names(dialog.pages()), QStringList {"two"});
    QCOMPARE(dialog.currentPage()->name(), expectedCurrent);
    // A deleted item is never handed out as the page before.
    if (deleteItem) {
        QVERIFY(!befores.contains(o.one));
    }
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("pageTree"));
    QCOMPARE(tree->model()->rowCount(), 1);
}

void TestPageDialog::buttonBox()
{
    ZPageDialog dialog;
    QVERIFY(dialog.buttonBox());
    QVERIFY(dialog.button(QDialogButtonBox::Ok));
    // Replaces the whole set and does not add to it: Apply appears, and Cancel, which is not
    // named, must be absent.
    dialog.setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Apply);
    QVERIFY(dialog.button(QDialogButtonBox::Apply));
    QVERIFY(!dialog.button(QDialogButtonBox::Cancel));
    dialog.show();
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // One click on Ok must accept the dialog exactly once and close it.
    dialog.button(QDialogButtonBox::Ok)->click();
    QCOMPARE(accepted.size(), 1);
    QVERIFY(!dialog.isVisible());
}

// Supplies main() with a QApplication, which the widgets need. The .moc include must follow
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestPageDialog)
#include "tst_zpagedialog.moc"

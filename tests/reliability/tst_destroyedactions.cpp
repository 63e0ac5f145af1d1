// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The action classes observe the application's actions, menus, menu bars, tool bars and
// windows; each of them may be destroyed while the observer lives on. After the destruction
// the observer is driven through what it offers: nothing may crash or touch freed memory (this
// test is meant for the AddressSanitizer build too), and what survives keeps working.

#include "sanitizeroptions.h"

#include <zcodecaction.h>
#include <zcolorschememenu.h>
#include <zcommandbar.h>
#include <zhamburgermenu.h>
#include <zlanguagebutton.h>
#include <zopenaction.h>
#include <zrecentfilesaction.h>
#include <zstandardaction_p.h>
#include <zstylemanager.h>

#include <zactioncollection.h>
#include <zactionmenu.h>
#include <zcolorschememanager.h>
#include <ztoolbarpopupaction.h>

#include <QAbstractItemModel>
#include <QActionGroup>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

// A main window with a menu bar, a tool bar and some actions: the application's objects that
// the classes under test observe.
struct Window
{
    // Ownership runs down the tree: the window owns the menu bar and the tool bar, the menu bar
    // its menus, and a menu the actions and submenus made through it. Deleting fileMenu therefore
    // takes Open, Save and Quit along, and deleting viewMenu takes Zoom, Panels and Sidebar. The
    // tests rely on this to destroy several observed objects at one stroke.
    Window()
        : window(new QMainWindow)
    {
        menuBar = window->menuBar();
        fileMenu = menuBar->addMenu(QStringLiteral("File"));
        open = fileMenu->addAction(QStringLiteral("Open"));
        save = fileMenu->addAction(QStringLiteral("Save"));
        quit = fileMenu->addAction(QStringLiteral("Quit"));
        viewMenu = menuBar->addMenu(QStringLiteral("View"));
        zoom = viewMenu->addAction(QStringLiteral("Zoom"));
        panels = viewMenu->addMenu(QStringLiteral("Panels"));
        sidebar = panels->addAction(QStringLiteral("Sidebar"));
        toolBar = window->addToolBar(QStringLiteral("Main"));
        // Open now sits in two places, the File menu that owns it and the tool bar that merely
        // shows it.
        toolBar->addAction(open);
        window->resize(640, 480);
    }
    std::unique_ptr<QMainWindow> window;
    // The guards turn null when their object dies, by whichever route, so a test can ask what is
    // left, and deleting through a guard that is already null does nothing.
    QPointer<QMenuBar> menuBar;
    QPointer<QMenu> fileMenu, viewMenu, panels;
    QPointer<QAction> open, save, quit, zoom, sidebar;
    QPointer<QToolBar> toolBar;
};

// Reads the model behind the bar's tree view, so the result is what the view offers at this
// moment, after filtering. Rows of listed actions read as group and text, for instance "File:
// Open"; only top-level rows are visited.
QStringList rowTexts(ZCommandBar *bar)
{
    QStringList texts;
    const QAbstractItemModel *model = bar->findChild<QTreeView *>()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        texts.append(model->index(row, 0).data().toString());
    }
    return texts;
}

// The texts of a menu's entries and of its submenus' entries, all the way down.
QStringList allTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        texts.append(action->text());
        // A plain entry has no menu and gives null here, which ends the recursion at that entry.
        if (const QMenu *sub = action->menu<QMenu *>()) {
            texts += allTexts(sub);
        }
    }
    return texts;
}

// A colour-scheme manager of three schemes that records what the menu asks of it.
class SchemeManager : public ZColorSchemeManager
{
public:
    // Each row carries three values: the name as text, a file name under Qt::UserRole and the id
    // under Qt::UserRole + 1. "Dark" becomes "dark.colors" and "dark", and that id is the one
    // activeSchemeId() reports, so the second row is the active scheme.
    SchemeManager()
        : rows(new QStandardItemModel(this))
    {
        for (const char *name : {"Default", "Dark", "Light"}) {
            auto *item = new QStandardItem(QString::fromLatin1(name));
            item->setData(
                QString::fromLatin1(name).toLower() + QLatin1String(".colors"), Qt::UserRole);
            item->setData(QString::fromLatin1(name).toLower(), Qt::UserRole + 1);
            rows->appendRow(item);
        }
    }
    QAbstractItemModel *model() const override { return rows; }
    QString activeSchemeId() const override { return QStringLiteral("dark"); }
    // Keeps the row alone, as an index would not stay usable once the model is gone. An invalid
    // index is recorded as -1.
    void activateScheme(const QModelIndex &index) override { activated << index.row(); }

    // The model is a child of the manager but may be deleted ahead of it; model() then returns
    // null instead of a stale pointer.
    QPointer<QStandardItemModel> rows;
    QList<int> activated;
};

using Step = std::function<void()>;

} // namespace

// Qt Test runs a slot once for each row of the function with the same name plus _data, and once if
// there is no such function. Objects are held in QPointer where a row may destroy them, so the
// checks afterwards can tell dead from alive.
class tst_DestroyedActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void commandBarActions_data();
    void commandBarActions();
    void commandBarSubmenuGoneWhileShown_data();
    void commandBarSubmenuGoneWhileShown();

    void hamburgerMenu_data();
    void hamburgerMenu();

    void openActionRecentAction_data();
    void openActionRecentAction();

    void recentFilesChangedByOwnSignal_data();
    void recentFilesChangedByOwnSignal();

    void codecActionDeletedByOwnSignal_data();
    void codecActionDeletedByOwnSignal();

    void languageButtonDeletedByOwnSignal();
    void commandBarActionDeletesWhatRunsIt_data();
    void commandBarActionDeletesWhatRunsIt();

    void menuBarFilterWindows_data();
    void menuBarFilterWindows();

    void colorSchemeMenu_data();
    void colorSchemeMenu();
    void styleMenu();
};

// Qt Test calls this after every row. A top-level widget still there counts as a failure, so a
// test has to destroy its windows, parentless buttons and menus itself, also when they are hidden.
void tst_DestroyedActions::cleanup()
{
    // Menus given up with deleteLater() go once the event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void tst_DestroyedActions::commandBarActions_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("victim");
    // Three moments times three victims give nine rows, with tags such as "a submenu while
    // listed".
    for (const char *when : {"before the bar is given them", "while listed", "while filtered"}) {
        for (const char *victim : {"an action", "a submenu", "every action"}) {
            QTest::addRow("%s %s", victim, when)
                << QString::fromLatin1(when) << QString::fromLatin1(victim);
        }
    }
}

// Destroys actions the bar has been given, then types several filters and walks the rows, so that
// a stale entry would be read. At the end the one action that no victim includes is run through
// the bar.
void tst_DestroyedActions::commandBarActions()
{
    QFETCH(QString, when);
    QFETCH(QString, victim);

    Window w;
    w.window->show();
    // Parented to the window and not to a menu, so that it outlives the deletion of both menus in
    // the "every action" rows.
    auto *survivor = new QAction(QStringLiteral("Survivor"), w.window.get());
    QSignalSpy survivorRun(survivor, &QAction::triggered);
    const auto destroy = [&]() {
        if (victim == QLatin1String("an action")) {
            delete w.zoom;
        } else if (victim == QLatin1String("a submenu")) {
            delete w.panels; // takes the Sidebar action along
        } else {
            delete w.fileMenu;
            delete w.viewMenu;
        }
    };
    using Guarded = QList<QPointer<QAction>>;
    // The groups hold guards instead of plain pointers, because current() is called again after
    // the destruction and has to recognise what has died. The menu action of Panels belongs to its
    // menu and goes with it.
    const QList<QPair<QString, Guarded>> groups = {
        {QStringLiteral("File"), {w.open, w.save, w.quit}},
        {QStringLiteral("View"), {w.zoom, w.panels->menuAction()}},
        {QStringLiteral("Other"), {survivor}},
    };
    // The groups as the application would build them now: without what is gone.
    const auto current = [&groups]() {
        QList<ZCommandBar::ActionGroup> result;
        for (const auto &group : groups) {
            ZCommandBar::ActionGroup kept {group.first, {}};
            for (const QPointer<QAction> &action : group.second) {
                if (action) {
                    kept.actions.append(action);
                }
            }
            result.append(kept);
        }
        return result;
    };

    QPointer<ZCommandBar> bar = new ZCommandBar(w.window.get());
    auto *line = bar->findChild<QLineEdit *>();
    if (when == QLatin1String("before the bar is given them")) {
        // The bar gets the complete groups first. After destroy() it still has them from this
        // call, so the second setActions() must replace groups whose actions are partly gone.
        bar->setActions(current());
        bar->hide();
        destroy();
        bar->setActions(current());
    } else {
        bar->setActions(current());
        QVERIFY(bar->isVisible());
        if (when == QLatin1String("while filtered")) {
            // The filter is in force when the actions die, so the destruction meets a filtered
            // list and not the full one.
            QTest::keyClicks(line, QStringLiteral("o"));
        }
        destroy();
    }

    // Nothing destroyed is listed any more, whatever is typed.
    for (const QString &typed : {QString(), QStringLiteral("o"), QStringLiteral("zo"),
             QStringLiteral("side"), QStringLiteral("surv")}) {
        line->setText(typed);
        const QStringList texts = rowTexts(bar);
        // Reads as an implication: a row may be listed only while its action lives. With Zoom
        // destroyed, "View: Zoom" must be missing for each typed text; with Zoom alive the check
        // passes whether or not the filter lets the row through.
        QVERIFY2(!texts.contains(QStringLiteral("View: Zoom")) || w.zoom, qPrintable(typed));
        QVERIFY2(
            !texts.contains(QStringLiteral("Panels: Sidebar")) || w.sidebar, qPrintable(typed));
        QVERIFY2(!texts.contains(QStringLiteral("File: Open")) || w.open, qPrintable(typed));
        // Moving down and up again makes the bar change its current row, which touches entries
        // beyond the texts just read.
        QTest::keyClick(line, Qt::Key_Down);
        QTest::keyClick(line, Qt::Key_Up);
    }

    // What survives still runs, and the bar goes.
    line->setText(QStringLiteral("surv"));
    QCOMPARE(rowTexts(bar), QStringList({QStringLiteral("Other: Survivor")}));
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(survivorRun.count(), 1);
    // The bar goes by itself after running an action, but not necessarily within the key event,
    // hence the wait.
    QTRY_VERIFY(bar.isNull());
}

void tst_DestroyedActions::commandBarSubmenuGoneWhileShown_data()
{
    // An empty submenu is asked to fill itself, when the bar lists it or drills down into it;
    // the application's handler may destroy the menu or its action instead.
    QTest::addColumn<bool>("drillDown");
    QTest::addColumn<bool>("deleteAction");
    QTest::newRow("listing, menu destroyed by its aboutToShow") << false << false;
    QTest::newRow("listing, menu action destroyed by its menu's aboutToShow") << false << true;
    QTest::newRow("drilling down, menu destroyed by its aboutToShow") << true << false;
    QTest::newRow("drilling down, menu action destroyed by its menu's aboutToShow") << true << true;
}

// Both modes lead to the same handler, which deletes the menu or its action in the middle of the
// menu's own aboutToShow(). When listing, that happens inside setActions(); when drilling down,
// inside the Return key.
void tst_DestroyedActions::commandBarSubmenuGoneWhileShown()
{
    QFETCH(bool, drillDown);
    QFETCH(bool, deleteAction);

    Window w;
    w.window->show();
    // Menu and action are created apart and joined with setMenu(), so neither owns the other. One
    // can die while the other lives on, which is why the checks below accept either guard being
    // null.
    QPointer<QMenu> lazy = new QMenu(QStringLiteral("Lazy"), w.window.get());
    QPointer<QAction> lazyAction = new QAction(QStringLiteral("Lazy"), w.window.get());
    if (!drillDown) {
        lazyAction->setMenu(lazy);
    }
    // The guards are captured by value. Should the surviving menu emit aboutToShow() again after
    // its action has gone, the handler deletes a null pointer, which does nothing.
    connect(lazy, &QMenu::aboutToShow, lazy, [lazy, lazyAction, deleteAction]() {
        if (deleteAction) {
            delete lazyAction;
        } else {
            delete lazy;
        }
    });
    QPointer<ZCommandBar> bar = new ZCommandBar(w.window.get());
    bar->setActions({{QStringLiteral("Menus"), {lazyAction, w.open}}});
    // Pins down when the deletion took place: already during setActions() if the menu was attached
    // beforehand, and not yet if it is attached later.
    QCOMPARE(lazy.isNull() || lazyAction.isNull(), !drillDown);
    auto *line = bar->findChild<QLineEdit *>();
    if (drillDown) {
        // A listed action that has got its menu only afterwards is entered on Return.
        lazyAction->setMenu(lazy);
        line->setText(QStringLiteral("lazy"));
        QCOMPARE(rowTexts(bar), QStringList({QStringLiteral("Menus: Lazy")}));
        QTest::keyClick(line, Qt::Key_Return);
        QVERIFY(lazy.isNull() || lazyAction.isNull());
        // Entering a submenu is not running an action, so the bar must stay open although what it
        // tried to enter has vanished.
        QVERIFY(bar);
    } else {
        QVERIFY(rowTexts(bar).contains(QStringLiteral("Menus: Open")));
    }
    // The entry has to disappear in both cases, also when the menu alone was destroyed and its
    // action still exists.
    for (const QString &text : rowTexts(bar)) {
        QVERIFY2(!text.contains(QLatin1String("Lazy")), qPrintable(text));
    }

    // The bar is still usable.
    line->setText(QString());
    QTest::keyClick(line, Qt::Key_Down);
    QTest::keyClick(line, Qt::Key_Escape);
    // Escape may delete the bar or just hide it. Either is accepted, and the delete below covers
    // the second case while doing nothing in the first.
    QTRY_VERIFY(bar.isNull() || !bar->isVisible());
    delete bar;
}

void tst_DestroyedActions::hamburgerMenu_data()
{
    QTest::addColumn<QString>("victim");
    QTest::newRow("window of the menu bar and tool bars") << QStringLiteral("window");
    QTest::newRow("tool bar holding the button") << QStringLiteral("tool bar");
    QTest::newRow("the button") << QStringLiteral("button");
    QTest::newRow("the hamburger menu itself") << QStringLiteral("hamburger");
    QTest::newRow("the menu bar") << QStringLiteral("menu bar");
    QTest::newRow("the show-menubar action") << QStringLiteral("show-menubar action");
    QTest::newRow("a tool bar whose actions are left out") << QStringLiteral("other tool bar");
}

// Builds the hamburger menu once in a complete window, destroys one of the objects it knows, then
// sends events to the rest and builds the menu again in a second window. The second round is what
// would reach a stale pointer kept from the first.
void tst_DestroyedActions::hamburgerMenu()
{
    QFETCH(QString, victim);

    // Held by pointer so that the "window" row can drop the whole fixture with reset() while the
    // hamburger menu stays.
    auto w = std::make_unique<Window>();
    QPointer<QToolBar> other = w->window->addToolBar(QStringLiteral("Other"));
    auto *showMenuBar = new QAction(QStringLiteral("Show Menubar"), w->window.get());
    showMenuBar->setCheckable(true);
    // Parentless, so that it outlives the window.
    QPointer<ZHamburgerMenu> hamburger = new ZHamburgerMenu(nullptr);
    // A failed check returns from the function early; the guard then still deletes the parentless
    // action. After an explicit delete the QPointer is null and the guard has nothing to do.
    const auto release = qScopeGuard([&hamburger]() { delete hamburger; });
    hamburger->setText(QStringLiteral("Hamburger"));
    hamburger->setMenuBar(w->menuBar);
    hamburger->setShowMenuBarAction(showMenuBar);
    hamburger->hideActionsOf(w->toolBar);
    hamburger->hideActionsOf(other);
    w->toolBar->addAction(hamburger);
    w->window->show();
    w->menuBar->hide(); // installs the menu-bar listener's work: buttons shown
    // The tool bar creates a widget of its own for the action. It is the tool bar's child, so
    // deleting the tool bar or the window deletes this button too.
    auto *button = qobject_cast<QToolButton *>(w->toolBar->widgetForAction(hamburger));
    QVERIFY(button);
    QTest::keyClick(button, Qt::Key_A); // builds the menu
    QVERIFY(button->menu());

    if (victim == QLatin1String("window")) {
        // Takes the menu bar, both tool bars, the button and the show-menubar action along, which
        // makes this the widest of the victims.
        w.reset();
    } else if (victim == QLatin1String("tool bar")) {
        delete w->toolBar;
    } else if (victim == QLatin1String("button")) {
        delete button;
    } else if (victim == QLatin1String("menu bar")) {
        delete w->menuBar;
    } else if (victim == QLatin1String("show-menubar action")) {
        delete showMenuBar;
    } else if (victim == QLatin1String("other tool bar")) {
        delete other;
    } else {
        delete hamburger;
    }

    // Events reach the watched objects that are left; the hamburger menu is driven again.
    if (w && w->menuBar) {
        w->menuBar->show();
        w->menuBar->hide();
    }
    if (w) {
        if (other) {
            other->hide();
            other->show();
        }
    }
    if (hamburger) {
        // Expects null in both rows where the menu bar died: with the window there is no fixture
        // to ask, and with the menu bar alone the guard in the fixture is null.
        QCOMPARE(hamburger->menuBar(), w ? w->menuBar.data() : nullptr);
        auto fresh = std::make_unique<QMainWindow>();
        QToolBar *bar = fresh->addToolBar(QStringLiteral("Fresh"));
        bar->addAction(hamburger);
        hamburger->addToMenu(fresh->menuBar()->addMenu(QStringLiteral("Menu")));
        hamburger->hideActionsOf(bar);
        fresh->show();
        auto *freshButton = qobject_cast<QToolButton *>(bar->widgetForAction(hamburger));
        QVERIFY(freshButton);
        QTest::keyClick(freshButton, Qt::Key_A);
        QMenu *menu = freshButton->menu();
        QVERIFY(menu);
        // Showing the menu for real makes it and its listeners go through aboutToShow() before the
        // texts are read.
        menu->popup(QPoint(0, 0));
        menu->hide();
        // What was destroyed is not offered.
        const QStringList texts = allTexts(menu);
        // Quit dies with the window and in no other row, so the check has substance in that row
        // and passes at once in the others.
        QVERIFY(w || !texts.contains(QStringLiteral("Quit")));
        QVERIFY(victim != QLatin1String("show-menubar action")
            || !texts.contains(QStringLiteral("Show Menubar")));
        // The action goes first, while the fresh window's tool bar and menu still hold it, so its
        // removal from live containers is exercised as well.
        delete hamburger;
    }
}

void tst_DestroyedActions::openActionRecentAction_data()
{
    QTest::addColumn<bool>("popupShownBefore");
    QTest::addColumn<bool>("byItsMenu"); // destroyed by a handler of its menu's aboutToShow
    QTest::newRow("before its popup was shown") << false << false;
    QTest::newRow("after its popup was shown") << true << false;
    QTest::newRow("by its own menu while the popup fills") << false << true;
}

// The open action is added to three tool bars in turn. Its popup mode is compared after each
// addition, as it follows from whether a recent-files action with entries can be found when the
// button is made.
void tst_DestroyedActions::openActionRecentAction()
{
    QFETCH(bool, popupShownBefore);
    QFETCH(bool, byItsMenu);

    ZActionCollection collection;
    auto *recent = new ZRecentFilesAction(QStringLiteral("Open Recent"), &collection);
    collection.addAction(QStringLiteral("file_open_recent"), recent);
    recent->addUrl(QUrl(QStringLiteral("https://example.org/a.txt")));
    recent->addUrl(QUrl(QStringLiteral("https://example.org/b.txt")));
    auto *open = new ZOpenAction(QIcon(), QStringLiteral("Open"), &collection);
    collection.addAction(QStringLiteral("file_open"), open);

    QMainWindow window;
    QToolBar *toolBar = window.addToolBar(QStringLiteral("Main"));
    toolBar->addAction(open);
    QCOMPARE(open->popupMode(), ZToolBarPopupAction::MenuButtonPopup);
    QMenu *popup = open->popupMenu();
    if (popupShownBefore) {
        // Emitted by hand, this fills the popup without opening it on the screen.
        Q_EMIT popup->aboutToShow();
        // The popup offers as many entries as the recent-files menu, and these are what it has to
        // forget once their action is destroyed.
        QCOMPARE(popup->actions().size(), recent->menu<QMenu *>()->actions().size());
    }

    if (byItsMenu) {
        QPointer<ZRecentFilesAction> guard(recent);
        // Filling the popup makes the recent-files menu emit aboutToShow(), so this handler
        // destroys the source of the entries while they are being collected.
        connect(recent->menu<QMenu *>(), &QMenu::aboutToShow, this, [guard]() { delete guard; });
        Q_EMIT popup->aboutToShow();
        QVERIFY(guard.isNull());
    } else {
        delete recent;
    }

    // The popup forgets the destroyed entries; a new button finds no recent files.
    Q_EMIT popup->aboutToShow();
    QVERIFY(popup->actions().isEmpty());
    QToolBar *second = window.addToolBar(QStringLiteral("Second"));
    second->addAction(open);
    // The same open action now reports no popup, because the button of the second tool bar was
    // made when the recent-files action no longer existed.
    QCOMPARE(open->popupMode(), ZToolBarPopupAction::NoPopup);

    // A new recent-files action under the same name is found by the next button.
    auto *again = new ZRecentFilesAction(QStringLiteral("Open Recent"), &collection);
    // The name was used by the destroyed action before; registering it again must lead to the new
    // object.
    collection.addAction(QStringLiteral("file_open_recent"), again);
    again->addUrl(QUrl(QStringLiteral("https://example.org/c.txt")));
    window.addToolBar(QStringLiteral("Third"))->addAction(open);
    QCOMPARE(open->popupMode(), ZToolBarPopupAction::MenuButtonPopup);
    Q_EMIT popup->aboutToShow();
    QVERIFY(!popup->actions().isEmpty());
}

void tst_DestroyedActions::recentFilesChangedByOwnSignal_data()
{
    // An application opens the chosen document and records it again, or empties the list, or
    // drops the action, all from its slot of urlSelected(): the entry being triggered goes.
    QTest::addColumn<QString>("reaction");
    QTest::newRow("adds the URL again") << QStringLiteral("add");
    QTest::newRow("removes the URL") << QStringLiteral("remove");
    QTest::newRow("clears the list") << QStringLiteral("clear");
    QTest::newRow("deletes the action") << QStringLiteral("delete");
}

// Triggers the entry of the older URL and lets the slot change or delete the action under it. The
// deferred deletions are then carried out, and the remaining entries are triggered to see that
// they still report their URLs.
void tst_DestroyedActions::recentFilesChangedByOwnSignal()
{
    QFETCH(QString, reaction);

    QPointer<ZRecentFilesAction> recent
        = new ZRecentFilesAction(QStringLiteral("Open Recent"), nullptr);
    const auto release = qScopeGuard([&recent]() { delete recent; });
    const QUrl first(QStringLiteral("https://example.org/first.txt"));
    const QUrl second(QStringLiteral("https://example.org/second.txt"));
    // The newest URL comes first, so the list starts as second, first. Triggering "first" makes
    // the "add" row change the order as well.
    recent->addUrl(first);
    recent->addUrl(second);
    QList<QUrl> selected;
    connect(recent.data(), &ZRecentFilesAction::urlSelected, this, [&](const QUrl &url) {
        selected.append(url);
        if (reaction == QLatin1String("add")) {
            recent->addUrl(url);
        } else if (reaction == QLatin1String("remove")) {
            recent->removeUrl(url);
        } else if (reaction == QLatin1String("clear")) {
            recent->clear();
        } else {
            delete recent;
        }
    });

    QMenu *menu = recent->menu<QMenu *>();
    QAction *entry = nullptr;
    for (QAction *item : menu->actions()) {
        if (item->text().contains(QLatin1String("first.txt"))) {
            entry = item;
        }
    }
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(selected, QList<QUrl>({first}));
    // Entries given up with deleteLater() die here and not at some later point, so that the checks
    // below work on what really remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (reaction == QLatin1String("add")) {
        // Adding "first" again moves it to the front and leaves no duplicate: second, first
        // becomes first, second.
        QCOMPARE(recent->urls(), QList<QUrl>({first, second}));
    } else if (reaction == QLatin1String("remove")) {
        QCOMPARE(recent->urls(), QList<QUrl>({second}));
    } else if (reaction == QLatin1String("clear")) {
        QVERIFY(recent->urls().isEmpty());
    } else {
        QVERIFY(recent.isNull());
        return;
    }
    // The list goes on working: its entries still report their URLs.
    const QList<QAction *> items = recent->menu<QMenu *>()->actions();
    for (QAction *item : items) {
        if (item->text().contains(QLatin1String("second.txt"))) {
            item->trigger();
        }
    }
    // After "clear" there is no entry left to trigger, so "second" cannot have been reported in
    // that row.
    QVERIFY(selected.contains(second) || reaction == QLatin1String("clear"));
}

void tst_DestroyedActions::codecActionDeletedByOwnSignal_data()
{
    // Choosing an encoding reloads the document, and the application may rebuild its actions.
    QTest::addColumn<bool>("onText"); // from textTriggered() rather than codecNameTriggered()
    QTest::newRow("textTriggered") << true;
    QTest::newRow("codecNameTriggered") << false;
}

// Connects to one of the two signals per row, so that the action dies once in the first and once
// in the second, with whatever the action does after the emission still ahead.
void tst_DestroyedActions::codecActionDeletedByOwnSignal()
{
    QFETCH(bool, onText);

    QPointer<ZCodecAction> codec = new ZCodecAction(nullptr, false);
    const auto release = qScopeGuard([&codec]() { delete codec; });
    int reported = 0;
    // Counts before deleting; both variables belong to the test function and outlive the action.
    const auto drop = [&codec, &reported]() {
        ++reported;
        delete codec;
    };
    if (onText) {
        connect(codec.data(), &ZCodecAction::textTriggered, this, drop);
    } else {
        connect(codec.data(), &ZCodecAction::codecNameTriggered, this, drop);
    }
    QAction *item = nullptr;
    // The action's own entries are groups with a submenu. The last encoding of the first group
    // that is not empty is taken, which avoids depending on the codecs of the system.
    for (QAction *script : codec->actions()) {
        if (QMenu *menu = script->menu<QMenu *>(); menu && !menu->actions().isEmpty()) {
            item = menu->actions().constLast();
            break;
        }
    }
    QVERIFY(item);
    item->trigger();
    QCOMPARE(reported, 1);
    QVERIFY(codec.isNull());
}

void tst_DestroyedActions::languageButtonDeletedByOwnSignal()
{
    // Choosing a language may restart the settings page that holds the button.
    QPointer<ZLanguageButton> button = new ZLanguageButton;
    const auto release = qScopeGuard([&button]() { delete button; });
    button->insertLanguage(QStringLiteral("de"), QStringLiteral("German"));
    button->insertLanguage(QStringLiteral("fr"), QStringLiteral("French"));
    QStringList chosen;
    connect(button.data(), &ZLanguageButton::activated, this, [&](const QString &code) {
        // The code is copied into the list first, because the reference passed by the signal need
        // not outlive the button.
        chosen.append(code);
        delete button;
    });
    QMenu *menu = button->findChild<QMenu *>();
    QVERIFY(menu);
    QAction *french = nullptr;
    for (QAction *entry : menu->actions()) {
        // The entry is found by the code in its data and not by its text, as the displayed text
        // may be formed from more than the name.
        if (entry->data().toString() == QLatin1String("fr")) {
            french = entry;
        }
    }
    QVERIFY(french);
    french->trigger();
    QCOMPARE(chosen, QStringList({QStringLiteral("fr")}));
    QVERIFY(button.isNull());
}

void tst_DestroyedActions::commandBarActionDeletesWhatRunsIt_data()
{
    QTest::addColumn<QString>("victim");
    QTest::newRow("the action itself") << QStringLiteral("action");
    // Closed the Qt way, deleted on close from the event loop: a slot run from the line edit's
    // Return must not delete the line edit's window directly.
    QTest::newRow("the window of the bar, closed and deleted on close") << QStringLiteral("window");
}

// Runs Quit from the bar with Return while its slot removes either the action that is being
// triggered or the window that contains the bar.
void tst_DestroyedActions::commandBarActionDeletesWhatRunsIt()
{
    QFETCH(QString, victim);

    auto w = std::make_unique<Window>();
    w->window->show();
    QPointer<QAction> quit = w->quit;
    // A guard beside the owning pointer: after release() below the fixture no longer knows the
    // window, yet the slot has to close it and the test has to see it go.
    QPointer<QMainWindow> window = w->window.get();
    connect(quit.data(), &QAction::triggered, this, [&]() {
        if (victim == QLatin1String("action")) {
            delete quit;
        } else {
            // With this attribute close() schedules the deletion instead of performing it, so the
            // key event of the line edit can finish first.
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->close();
        }
    });
    QPointer<ZCommandBar> bar = new ZCommandBar(w->window.get());
    bar->setActions({{QStringLiteral("File"), {w->open, w->save, w->quit}}});
    auto *line = bar->findChild<QLineEdit *>();
    line->setText(QStringLiteral("quit"));
    QCOMPARE(rowTexts(bar), QStringList({QStringLiteral("File: Quit")}));
    if (victim == QLatin1String("window")) {
        // Without this the fixture would delete the window a second time at the end of the test.
        // It is given up right before the key that closes it.
        w->window.release(); // deletes itself on close
    }
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_VERIFY(bar.isNull());
    if (victim == QLatin1String("window")) {
        QTRY_VERIFY(window.isNull());
    } else {
        QVERIFY(quit.isNull());
    }
}

void tst_DestroyedActions::menuBarFilterWindows_data()
{
    QTest::addColumn<QString>("victim");
    QTest::newRow("a watched window") << QStringLiteral("window");
    QTest::newRow("the menu bar of a watched window") << QStringLiteral("menu bar");
    QTest::newRow("the action with its filter") << QStringLiteral("action");
}

// Installs the filter with two windows present, removes one of the things it may have noted, and
// then hides and shows the remaining windows so that it sees their events.
void tst_DestroyedActions::menuBarFilterWindows()
{
    QFETCH(QString, victim);

    Window first;
    Window second;
    QPointer<QAction> action = new QAction(QStringLiteral("Show Menubar"));
    action->setCheckable(true);
    action->setChecked(true);
    QPointer<QObject> filter = ZStandardAction::ShowMenubarActionFilter::install(action);
    first.window->show();
    second.window->show();

    if (victim == QLatin1String("window")) {
        first.window.reset();
    } else if (victim == QLatin1String("menu bar")) {
        delete first.menuBar;
    } else {
        delete action;
        // The filter belongs to the action and has to go with it; otherwise it would go on
        // receiving events for an action that no longer exists.
        QVERIFY(filter.isNull());
    }

    // Show events of the windows left and of a window made afterwards reach the filter.
    Window third;
    third.window->show();
    for (Window *w : {&first, &second, &third}) {
        // The first fixture is still an object after reset(), but its window pointer is null.
        if (w->window) {
            w->window->hide();
            w->window->show();
        }
    }
    if (action) {
        // The menu bars are not native here: the action keeps its own state.
        QVERIFY(action->isChecked());
        QVERIFY(action->isVisible());
        // The action has no parent, so the rows that leave it alive have to delete it.
        delete action;
    }
}

void tst_DestroyedActions::colorSchemeMenu_data()
{
    QTest::addColumn<QString>("victim");
    QTest::newRow("the manager") << QStringLiteral("manager");
    QTest::newRow("the manager's model") << QStringLiteral("model");
    QTest::newRow("an entry") << QStringLiteral("entry");
}

// Fills the menu once, destroys the manager, its model or one entry, fills it again and triggers
// whatever it still lists. Triggering is done without a manager too, since the menu belongs to the
// owner and survives it.
void tst_DestroyedActions::colorSchemeMenu()
{
    QFETCH(QString, victim);

    QPointer<SchemeManager> manager = new SchemeManager;
    QObject owner;
    ZActionMenu *menu = ZColorSchemeMenu::createMenu(manager, &owner);
    QMenu *popup = menu->menu<QMenu *>();
    QCOMPARE(popup->actions().size(), 3);
    Q_EMIT popup->aboutToShow();

    if (victim == QLatin1String("manager")) {
        delete manager;
    } else if (victim == QLatin1String("model")) {
        delete manager->rows;
    } else {
        // The second entry is removed from the popup, and the refill that follows must cope with
        // its absence.
        delete popup->actions().at(1);
    }

    Q_EMIT popup->aboutToShow();
    for (QAction *entry : popup->actions()) {
        entry->trigger();
    }
    // The recorded rows can be read only if the manager survived. In the "model" row too at least
    // one activation is expected, and an invalid index counts as one because it is stored as -1.
    if (manager) {
        // Only what is left is activated; "Default" (the empty id) stands for the invalid index.
        QVERIFY(!manager->activated.isEmpty());
        delete manager;
    }
}

void tst_DestroyedActions::styleMenu()
{
    QObject owner;
    QAction *action = ZStyleManager::createConfigureAction(&owner);
    QMenu *popup = action->menu<QMenu *>();
    QVERIFY(popup);
    const QList<QAction *> entries = popup->actions();
    // Two entries are needed at least, because the one at position 1 is deleted and another has to
    // remain to be chosen.
    QVERIFY(entries.size() >= 2);

    // An entry destroyed, then the others chosen; then the whole menu destroyed.
    delete entries.at(1);
    // The list is fetched again, since the earlier copy still holds the pointer to the deleted
    // entry.
    for (QAction *entry : popup->actions()) {
        entry->trigger();
        // Choosing an entry may replace the application's style; one must be in place after each
        // change.
        QVERIFY(QApplication::style());
    }
    delete action;
    // Called after the menu is gone, to show that setting up the style does not depend on the
    // configure action.
    ZStyleManager::initStyle();
    QVERIFY(QApplication::style());
}

// The class with Q_OBJECT is declared in this source file, so the code moc generates for it has to
// be included after it.
QTEST_MAIN(tst_DestroyedActions)
#include "tst_destroyedactions.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "listenercontainer_p.h"
#include "zhamburgermenu.h"
#include "zhamburgermenu_p.h"

#include <QtCore/private/qcoreapplication_p.h>
#include <QtGui/private/qguiapplication_p.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPixmap>
#include <QPointer>
#include <QShowEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <zfakenativemenubar_p.h>

#include <clocale>
#include <memory>

namespace {

// Puts a theme with native menu bars in place of the platform theme for its lifetime.
class NativeMenuBarScope
{
public:
    NativeMenuBarScope()
        : m_original(QGuiApplicationPrivate::platform_theme)
        , m_theme(m_original)
    {
        QGuiApplicationPrivate::platform_theme = &m_theme;
    }
    // The body runs before m_theme is destroyed, so the global pointer is back on the original
    // theme by the time the object it pointed to goes away.
    ~NativeMenuBarScope() { QGuiApplicationPrivate::platform_theme = m_original; }
    // The global theme pointer holds the address of m_theme inside this very object; a copy or a
    // move would leave it pointing at the wrong instance.
    Q_DISABLE_COPY_MOVE(NativeMenuBarScope)

private:
    // Has to stay declared before m_theme: members are initialised in declaration order, and the
    // constructor passes this pointer to the theme.
    QPlatformTheme *const m_original;
    ZTest::FakeNativeMenuBarTheme m_theme;
};

// Delivers a Show or Hide event as the window system would (spontaneous) or as the application
// does, without changing the widget's state.
void deliverVisibilityEvent(QWidget *widget, QEvent::Type type, bool spontaneous)
{
    std::unique_ptr<QEvent> event;
    // Anything other than QEvent::Show is delivered as a hide event, so callers should pass Show
    // or Hide and nothing else.
    if (type == QEvent::Show) {
        event = std::make_unique<QShowEvent>();
    } else {
        event = std::make_unique<QHideEvent>();
    }
    // QEvent lets code read the spontaneous flag but not set it, which is why the private QtCore
    // header is included.
    QCoreApplicationPrivate::setEventSpontaneous(event.get(), spontaneous);
    // notify() keeps the flag; sendEvent() would clear it.
    qApp->notify(widget, event.get());
}

// "Text", "-" for a separator, "[Heading]" for a section and "Text{...}" for a submenu.
QString describe(const QAction *action);

// Calls the overload for actions on each entry, and that one calls back here for submenus, so
// nested menus come out nested in the text. A File menu holding Quit and Sidebar becomes
// "File{Quit,Sidebar}". The declaration above is what makes the mutual calls possible.
QStringList describe(const QMenu *menu)
{
    QStringList entries;
    const QList<QAction *> actions = menu->actions();
    for (const QAction *action : actions) {
        entries << describe(action);
    }
    return entries;
}

QString describe(const QAction *action)
{
    // Sections are separators that carry a text, so this test comes first and the text then
    // decides between "-" and "[Heading]".
    if (action->isSeparator()) {
        return action->text().isEmpty() ? QStringLiteral("-")
                                        : QLatin1Char('[') + action->text() + QLatin1Char(']');
    }
    // The braces are written even for an empty submenu: "Tools{}" is a menu without entries, while
    // "Tools" would be a plain action.
    if (const QMenu *submenu = action->menu<QMenu *>()) {
        return action->text() + QLatin1Char('{') + describe(submenu).join(QLatin1Char(','))
            + QLatin1Char('}');
    }
    return action->text();
}

// A main window with a menu bar of several menus, two tool bars and the hamburger action in the
// first of them.
struct Fixture
{
    // Builds and shows the window with its menu bar visible, the state in which the hamburger
    // button is squeezed away. Tests that need the button therefore begin by hiding the menu bar.
    // The own menu is created but not handed to the hamburger action, so a test without setMenu()
    // sees what is built from the menu bar alone.
    Fixture()
        : window(std::make_unique<QMainWindow>())
    {
        menuBar = window->menuBar();
        fileMenu = menuBar->addMenu(QStringLiteral("File"));
        open = fileMenu->addAction(QStringLiteral("Open"));
        save = fileMenu->addAction(QStringLiteral("Save"));
        quit = fileMenu->addAction(QStringLiteral("Quit"));
        editMenu = menuBar->addMenu(QStringLiteral("Edit"));
        undo = editMenu->addAction(QStringLiteral("Undo"));
        redo = editMenu->addAction(QStringLiteral("Redo"));
        viewMenu = menuBar->addMenu(QStringLiteral("View"));
        zoom = viewMenu->addAction(QStringLiteral("Zoom"));
        panelsMenu = viewMenu->addMenu(QStringLiteral("Panels"));
        sidebar = panelsMenu->addAction(QStringLiteral("Sidebar"));
        toolsMenu = menuBar->addMenu(QStringLiteral("Tools")); // no entries at all
        helpMenu = menuBar->addMenu(QStringLiteral("Help"));
        about = helpMenu->addAction(QStringLiteral("About"));

        mainToolBar = window->addToolBar(QStringLiteral("Main"));
        mainToolBar->addAction(open);
        mainToolBar->addAction(save);
        editToolBar = window->addToolBar(QStringLiteral("Edit"));
        editToolBar->addAction(undo);
        editToolBar->addAction(redo);
        hiddenToolBar = window->addToolBar(QStringLiteral("Hidden"));
        // Hidden explicitly before the window is shown; showing the window would otherwise show
        // the tool bar along with its other children.
        hiddenToolBar->hide();

        showMenuBar = new QAction(QStringLiteral("Show Menubar"), window.get());

        // The three actions are chosen for where else they are visible: Open is in the main tool
        // bar, Undo in the edit tool bar and Zoom in neither. With both bars shown, Zoom is thus
        // the one entry of this menu that remains.
        ownMenu = new QMenu(window.get());
        ownMenu->addAction(open);
        ownMenu->addAction(undo);
        ownMenu->addAction(zoom);

        hamburger = new ZHamburgerMenu(window.get());
        hamburger->setText(QStringLiteral("Hamburger"));
        hamburger->setMenuBar(menuBar);
        hamburger->setShowMenuBarAction(showMenuBar);
        // Registers the edit and the hidden tool bar. The main tool bar is not registered here
        // because holding the hamburger button is enough, which buttonSetup() checks.
        hamburger->hideActionsOf(editToolBar);
        hamburger->hideActionsOf(hiddenToolBar);
        mainToolBar->addAction(hamburger);

        window->resize(640, 480);
        window->show();
    }

    // Looks the button up afresh at each call, so it needs both the main tool bar and the
    // hamburger action to be alive. Tests that destroy the action take a QPointer to the button
    // first.
    QToolButton *button() const
    {
        return qobject_cast<QToolButton *>(mainToolBar->widgetForAction(hamburger));
    }

    // Presses a key on the hamburger button, which prepares its menu, and returns that menu.
    QMenu *press() const
    {
        // A letter key makes the hamburger action prepare its menu without the button opening it.
        // Space would open the menu and block in its event loop, as pressOnButton() shows.
        QTest::keyClick(button(), Qt::Key_A);
        return button()->menu();
    }

    // The "More" submenu of a built menu: its last entry.
    static QMenu *moreMenuOf(const QMenu *menu)
    {
        // Goes by position and not by title. If a menu has no "More" entry, the result is whatever
        // submenu comes last, for example Help, or null when the last entry is a plain action or
        // there is no entry.
        return menu->actions().isEmpty() ? nullptr : menu->actions().constLast()->menu<QMenu *>();
    }

    // Makes the next build unavoidable without changing what the menu shows.
    void forceRebuild() const { hamburger->hideActionsOf(new QMenu(window.get())); }

    // Owns the whole fixture: menus, tool bars and actions are children of the window or of its
    // children, so resetting this pointer destroys them. The raw pointers below do not notice when
    // a test deletes an object early.
    std::unique_ptr<QMainWindow> window;
    // A QPointer because destroyedObjects() deletes the menu bar and afterwards both compares this
    // member with the hamburger's menu bar and checks it for null.
    QPointer<QMenuBar> menuBar;
    QMenu *fileMenu, *editMenu, *viewMenu, *panelsMenu, *toolsMenu, *helpMenu;
    QAction *open, *save, *quit, *undo, *redo, *zoom, *sidebar, *about;
    QToolBar *mainToolBar, *editToolBar, *hiddenToolBar;
    QAction *showMenuBar;
    QMenu *ownMenu;
    ZHamburgerMenu *hamburger;
};

using Change = void (*)(Fixture &);

} // namespace

// Makes the function pointer type known to QVariant's type system, so that a step such as "delete
// the tool bar" can be a column of a data table and be read back with QFETCH.
Q_DECLARE_METATYPE(Change)

class tst_ZHamburgerMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // QTest runs init() and cleanup() around each data row and not just around each test function,
    // so rows cannot influence one another through the fixture.
    void init();
    void cleanup();

    void contentWithoutOwnMenu_data();
    void contentWithoutOwnMenu();
    void ownMenuLeavesOutWhatIsVisible();
    void moreMenuContent();
    void moreMenuAdvertisesShowMenuBar_data();
    void moreMenuAdvertisesShowMenuBar();
    void advertisingSwitchWaitsForRebuild();
    void menuBarWithoutActions();

    void rebuildOnlyAfterChange_data();
    void rebuildOnlyAfterChange();
    void aboutToShowMenuComesBeforeRebuild();
    void watchedAfterUnregistering_data();
    void watchedAfterUnregistering();
    void replacedOwnMenu_data();
    void replacedOwnMenu();
    void menuReleasedWhileMenuBarShown_data();
    void menuReleasedWhileMenuBarShown();

    void visibility_data();
    void visibility();
    void menuBarListenerShowsAndHidesButtons();
    void menuBarListenerIgnoresSpontaneous_data();
    void menuBarListenerIgnoresSpontaneous();
    void helpIcon_data();
    void helpIcon();

    void triggerWithMenuBarShown_data();
    void triggerWithMenuBarShown();
    void triggerOpensButtonMenu();
    void triggerPopsUpWithoutButton_data();
    void triggerPopsUpWithoutButton();
    void pressOnButton_data();
    void pressOnButton();

    void menuEntryPlacement_data();
    void menuEntryPlacement();
    void menuEntryOpensHamburgerMenu();

    void buttonSetup();
    void buttonStyle_data();
    void buttonStyle();
    void addedDirectlyToMenu();
    void listenerContainer();
    void metaObjectsAndOwners();

    void destroyedObjects_data();
    void destroyedObjects();
    void destroyedWhileOpen();
    void deletedFromAboutToShowMenu_data();
    void deletedFromAboutToShowMenu();
    void noMenuForTheEntry();

    // Last: gettext keeps translations once it has found them.
    void translatedTexts();

private:
    // Closes the popup that is open once the event loop runs (inside QMenu::exec()).
    void closePopupSoon();

    // Created in init() and destroyed in cleanup(). Test functions can change or delete parts of
    // it freely, as long as the window itself stays until cleanup().
    std::unique_ptr<Fixture> f;
    // Holds the popup that closePopupSoon() closed for the current row. Null means that its timer
    // has found no menu open, or that the menu has been deleted since.
    QPointer<QMenu> m_closedPopup;
};

void tst_ZHamburgerMenu::initTestCase()
{
    // A small icon theme, so that theme icons are found by name.
    const QString root = qEnvironmentVariable("ZPK_TEST_ROOT") + QStringLiteral("/icons");
    const QString theme = root + QStringLiteral("/zpktest");
    // ZPK_TEST_ROOT has to name a directory that can be written to. With the variable unset, root
    // would be just "/icons".
    QVERIFY(QDir().mkpath(theme + QStringLiteral("/16x16/actions")));
    QFile index(theme + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // The directory listed here has to match the path created above and the size of the pixmaps
    // below, since the icon loader finds files through this index.
    index.write("[Icon Theme]\nName=zpktest\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    // Closing writes the buffered text out before the icon loader reads the index.
    index.close();
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::green);
    // These are the two names the tests look for: help-contents is lent to the Help entry and
    // view-more-symbolic sits on the "More" menu.
    for (const char *name : {"help-contents", "view-more-symbolic"}) {
        QVERIFY(pixmap.save(theme + QStringLiteral("/16x16/actions/") + QLatin1String(name)
            + QStringLiteral(".png")));
    }
    // Replaces the search paths instead of adding to them, so the icons come from the theme just
    // written and not from one installed in the usual places.
    QIcon::setThemeSearchPaths({root});
    QIcon::setThemeName(QStringLiteral("zpktest"));
    // A failing theme lookup stops the run here, before it could show up as misleading failures in
    // the icon comparisons of helpIcon() and moreMenuContent().
    QVERIFY(!QIcon::fromTheme(QStringLiteral("help-contents")).isNull());

    // gettext ignores LANGUAGE in the plain C locale.
    std::setlocale(LC_ALL, "C.UTF-8");
}

void tst_ZHamburgerMenu::init()
{
    f = std::make_unique<Fixture>();
    // Many tests depend on widgets being on screen or open popups, so none of them starts before
    // the window system has exposed the window.
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
    m_closedPopup = nullptr;
}

void tst_ZHamburgerMenu::cleanup()
{
    // An open popup holds the mouse and keyboard grab, so it is closed before its window is
    // destroyed. A failed check can leave one open, because QVERIFY and QCOMPARE return from the
    // test at once.
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    f.reset();
    // Menus are top-level widgets too, so a menu that a test or the hamburger action leaves behind
    // without a living owner is reported here, in the row that caused it.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Has to be called before the call that blocks: QMenu::exec() returns only once its menu is
// closed, and this timer runs inside its nested loop. When the menu is opened with popup(), no
// loop runs and m_closedPopup is still null right afterwards, which lets tests tell the two ways
// of opening apart.
void tst_ZHamburgerMenu::closePopupSoon()
{
    // The window is the timer's context object, so a shot still pending when cleanup() destroys
    // the fixture is dropped and cannot close a popup of the next row.
    QTimer::singleShot(0, f->window.get(), [this]() {
        if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            m_closedPopup = popup;
            popup->close();
        }
    });
}

void tst_ZHamburgerMenu::contentWithoutOwnMenu_data()
{
    QTest::addColumn<bool>("withMenuBar");
    QTest::newRow("no menu bar") << false;
    QTest::newRow("menu bar") << true;
}

void tst_ZHamburgerMenu::contentWithoutOwnMenu()
{
    QFETCH(bool, withMenuBar);
    f->menuBar->hide();
    if (!withMenuBar) {
        f->hamburger->setMenuBar(nullptr);
    }
    QMenu *menu = f->press();
    // A menu is built even when neither an own menu nor a menu bar supplies entries; it is then
    // empty, not null.
    QVERIFY(menu);
    // The menu bar's own actions, in order, no separator and no "More" menu.
    QCOMPARE(menu->actions(), withMenuBar ? f->menuBar->actions() : QList<QAction *>());

    // No help icon is lent while it is open.
    menu->popup(QPoint(0, 0));
    QVERIFY(menu->isVisible());
    QVERIFY(f->helpMenu->menuAction()->icon().name().isEmpty());
    menu->hide();
}

// Follows the own menu, Open, Undo and Zoom, through three tool bar states. With both bars shown
// the result is Zoom, Help, a separator and "More", four entries in all.
void tst_ZHamburgerMenu::ownMenuLeavesOutWhatIsVisible()
{
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    // Open is in the shown main tool bar, Undo in the shown, registered edit tool bar.
    QMenu *menu = f->press();
    QCOMPARE(menu->actions().mid(0, 2), (QList<QAction *> {f->zoom, f->helpMenu->menuAction()}));
    QCOMPARE(describe(menu).mid(2, 1), QStringList(QStringLiteral("-")));
    QCOMPARE(menu->actions().size(), 4);
    QVERIFY(Fixture::moreMenuOf(menu));

    // With the edit tool bar gone, Undo is visible nowhere else and returns in the place it has in
    // the own menu, ahead of Zoom. Open stays out because the main tool bar still shows it.
    f->editToolBar->hide();
    menu = f->press();
    QCOMPARE(menu->actions().mid(0, 3),
        (QList<QAction *> {f->undo, f->zoom, f->helpMenu->menuAction()}));

    f->editToolBar->show();
    menu = f->press();
    QCOMPARE(menu->actions().constFirst(), f->zoom);
}

void tst_ZHamburgerMenu::moreMenuContent()
{
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    QMenu *menu = f->press();
    QMenu *more = Fixture::moreMenuOf(menu);
    QVERIFY(more);
    QCOMPARE(more->title(), QStringLiteral("More"));
    QCOMPARE(more->icon().name(), QStringLiteral("view-more-symbolic"));
    // File keeps only Quit (Open and Save sit in the main tool bar), Edit is left out (Undo is
    // in the hamburger menu, Redo in the edit tool bar), Zoom is in the hamburger menu already,
    // the empty Tools menu comes over as it is and Help is the hamburger menu's own entry.
    QCOMPARE(describe(more),
        QStringList({QStringLiteral("Show Menubar"), QStringLiteral("[More Actions]"),
            QStringLiteral("File{Quit}"), QStringLiteral("View{Panels{Sidebar}}"),
            QStringLiteral("Tools{}")}));

    const QList<QAction *> entries = more->actions();
    // The application's own action is used and not a copy, which is why its text has to be changed
    // and restored around each opening of this menu.
    QCOMPARE(entries.at(0), f->showMenuBar);
    QCOMPARE(entries.at(4), f->toolsMenu->menuAction());
    // Submenus are copies, their entries the application's own actions.
    QAction *fileCopy = entries.at(2);
    // File has lost entries, so it needs a menu of its own; filtering the original in place would
    // change what the menu bar shows.
    QVERIFY(fileCopy != f->fileMenu->menuAction());
    QCOMPARE(fileCopy->menu<QMenu *>()->actions(), QList<QAction *> {f->quit});
    QCOMPARE(entries.at(3)->menu<QMenu *>()->actions().constFirst()->menu<QMenu *>()->actions(),
        QList<QAction *> {f->sidebar});

    // The copies go with the menu they were made for.
    QPointer<QAction> copy(fileCopy);
    f->forceRebuild();
    f->press();
    QVERIFY(copy.isNull());
    QVERIFY(f->quit);
    QCOMPARE(f->fileMenu->actions(), (QList<QAction *> {f->open, f->save, f->quit}));

    // An action in two menus stays in both copies.
    f->fileMenu->addAction(f->sidebar);
    f->forceRebuild();
    more = Fixture::moreMenuOf(f->press());
    // Positions 0 and 1 hold the Show Menubar action and the heading, so File and View are at 2
    // and 3.
    QCOMPARE(describe(more).mid(2, 2),
        QStringList(
            {QStringLiteral("File{Quit,Sidebar}"), QStringLiteral("View{Panels{Sidebar}}")}));
}

void tst_ZHamburgerMenu::moreMenuAdvertisesShowMenuBar_data()
{
    QTest::addColumn<bool>("changedWhileOpen");
    QTest::newRow("own text restored") << false;
    QTest::newRow("text changed while open stays") << true;
}

void tst_ZHamburgerMenu::moreMenuAdvertisesShowMenuBar()
{
    QFETCH(bool, changedWhileOpen);
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    QMenu *more = Fixture::moreMenuOf(f->press());
    // Building the menu leaves the action's text alone; the longer text is lent only while the
    // "More" menu is open.
    QCOMPARE(f->showMenuBar->text(), QStringLiteral("Show Menubar"));

    more->popup(QPoint(0, 0));
    QCOMPARE(f->showMenuBar->text(), QStringLiteral("Show &Menubar with All Actions"));
    // A text set while the menu is open belongs to the application. Closing the menu must then
    // keep "Menubar" and not bring back the "Show Menubar" remembered at opening.
    if (changedWhileOpen) {
        f->showMenuBar->setText(QStringLiteral("Menubar"));
    }
    more->hide();
    QCOMPARE(f->showMenuBar->text(),
        changedWhileOpen ? QStringLiteral("Menubar") : QStringLiteral("Show Menubar"));
}

void tst_ZHamburgerMenu::advertisingSwitchWaitsForRebuild()
{
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    QVERIFY(f->hamburger->menuBarAdvertised());
    QPointer<QMenu> first = f->press();

    // The getter reports the new value at once, but the switch does not mark the built menu as
    // outdated. The next press returns the same menu, still with its "More" entry.
    f->hamburger->setMenuBarAdvertised(false);
    QVERIFY(!f->hamburger->menuBarAdvertised());
    QVERIFY(f->press() == first);
    QVERIFY(first && Fixture::moreMenuOf(first));

    f->forceRebuild();
    QMenu *menu = f->press();
    // The old menu is deleted when it is replaced, and the QPointer then reads null. A raw pointer
    // could compare equal if the new menu were allocated at the old address.
    QVERIFY(menu != first);
    // Without advertising, the separator goes together with the "More" menu it would have set
    // apart, leaving just Zoom and Help.
    QCOMPARE(menu->actions(), (QList<QAction *> {f->zoom, f->helpMenu->menuAction()}));
}

void tst_ZHamburgerMenu::menuBarWithoutActions()
{
    // Nothing to take as the last menu, and no help icon to lend.
    f->menuBar->hide();
    // Removes the actions from the menu bar without deleting the menus, so Zoom and the rest stay
    // alive. The menu bar is still set but has no last menu to offer.
    f->menuBar->clear();
    f->hamburger->setMenu(f->ownMenu);
    QMenu *menu = f->press();
    QCOMPARE(describe(menu).mid(0, 2), QStringList({QStringLiteral("Zoom"), QStringLiteral("-")}));
    QMenu *more = Fixture::moreMenuOf(menu);
    QVERIFY(more);
    QCOMPARE(describe(more),
        QStringList({QStringLiteral("Show Menubar"), QStringLiteral("[More Actions]")}));
    // Opening and closing has to cope without a Help entry to lend an icon to, and must leave the
    // three entries Zoom, separator and "More" as they were.
    menu->popup(QPoint(0, 0));
    menu->hide();
    QCOMPARE(menu->actions().size(), 3);
}

// Each row changes one thing between two presses and says whether the second press must build a
// new menu. The rows start from the state set up in rebuildOnlyAfterChange(): menu bar hidden, own
// menu set, and the closed View menu registered in addition to the tool bars.
void tst_ZHamburgerMenu::rebuildOnlyAfterChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("rebuilt");

    // Change(...) turns the lambda into the plain function pointer that the column is declared
    // with; QTest checks that the type of each value matches its column.
    QTest::newRow("nothing") << Change([](Fixture &) {}) << false;
    QTest::newRow("action added to the own menu")
        << Change([](Fixture &f) { f.ownMenu->addAction(QStringLiteral("New")); }) << true;
    QTest::newRow("action removed from the own menu")
        << Change([](Fixture &f) { f.ownMenu->removeAction(f.zoom); }) << true;
    QTest::newRow("own menu replaced")
        << Change([](Fixture &f) { f.hamburger->setMenu(new QMenu(f.window.get())); }) << true;
    QTest::newRow("own menu taken away")
        << Change([](Fixture &f) { f.hamburger->setMenu(static_cast<QMenu *>(nullptr)); }) << true;
    QTest::newRow("action added to a shown registered tool bar")
        << Change([](Fixture &f) { f.editToolBar->addAction(QStringLiteral("Cut")); }) << true;
    // A hidden tool bar shows none of its actions, so a new one in it cannot alter what the
    // hamburger menu leaves out.
    QTest::newRow("action added to a hidden registered tool bar")
        << Change([](Fixture &f) { f.hiddenToolBar->addAction(QStringLiteral("Cut")); }) << false;
    QTest::newRow("registered tool bar shown by the application")
        << Change([](Fixture &f) { f.hiddenToolBar->show(); }) << true;
    QTest::newRow("registered tool bar hidden by the application")
        << Change([](Fixture &f) { f.editToolBar->hide(); }) << true;
    // Spontaneous events come from the window system, for instance when a window is minimised. The
    // application has not hidden the tool bar, so its actions still count as shown.
    QTest::newRow("spontaneous hide and show of a registered tool bar") << Change([](Fixture &f) {
        deliverVisibilityEvent(f.editToolBar, QEvent::Hide, true);
        deliverVisibilityEvent(f.editToolBar, QEvent::Show, true);
    }) << false;
    // The tool bar itself stays visible here. The non-spontaneous event alone is enough to mark
    // the menu as outdated, with no comparison of the real state.
    QTest::newRow("application's hide event to a registered tool bar")
        << Change([](Fixture &f) { deliverVisibilityEvent(f.editToolBar, QEvent::Hide, false); })
        << true;
    QTest::newRow("hidden tool bar registered") << Change([](Fixture &f) {
        auto *toolBar = new QToolBar(f.window.get());
        toolBar->hide();
        f.hamburger->hideActionsOf(toolBar);
    }) << false;
    QTest::newRow("shown tool bar registered") << Change([](Fixture &f) {
        QToolBar *toolBar = f.window->addToolBar(QStringLiteral("Other"));
        toolBar->show();
        f.hamburger->hideActionsOf(toolBar);
    }) << true;
    QTest::newRow("registered tool bar registered again")
        << Change([](Fixture &f) { f.hamburger->hideActionsOf(f.editToolBar); }) << false;
    // Unlike a hidden tool bar, a closed menu does mark the menu as outdated when it is
    // registered. Fixture::forceRebuild() relies on this by registering a new empty menu.
    QTest::newRow("closed menu registered")
        << Change([](Fixture &f) { f.hamburger->hideActionsOf(new QMenu(f.window.get())); })
        << true;
    QTest::newRow("action added to a registered menu")
        << Change([](Fixture &f) { f.viewMenu->addAction(QStringLiteral("Fit")); }) << true;
    // Not symmetrical with registering: taking a closed menu off the list does not cause a build
    // by itself.
    QTest::newRow("closed menu unregistered")
        << Change([](Fixture &f) { f.hamburger->showActionsOf(f.viewMenu); }) << false;
    QTest::newRow("shown tool bar unregistered")
        << Change([](Fixture &f) { f.hamburger->showActionsOf(f.editToolBar); }) << true;
    QTest::newRow("hidden tool bar unregistered")
        << Change([](Fixture &f) { f.hamburger->showActionsOf(f.hiddenToolBar); }) << false;
    QTest::newRow("menu bar set again")
        << Change([](Fixture &f) { f.hamburger->setMenuBar(f.menuBar); }) << false;
    // This setting and the show-menubar action in the next row take effect with the next build,
    // whatever causes it; changing them does not ask for one.
    QTest::newRow("advertising switched off")
        << Change([](Fixture &f) { f.hamburger->setMenuBarAdvertised(false); }) << false;
    QTest::newRow("show-menubar action replaced")
        << Change([](Fixture &f) { f.hamburger->setShowMenuBarAction(nullptr); }) << false;
    QTest::newRow("menu added to the menu bar")
        << Change([](Fixture &f) { f.menuBar->addMenu(QStringLiteral("Extra")); }) << true;
    // Unregistering and replacing the menu bar stop the watching.
    QTest::newRow("action added to an unregistered menu") << Change([](Fixture &f) {
        f.hamburger->showActionsOf(f.viewMenu);
        f.viewMenu->addAction(QStringLiteral("Fit"));
    }) << false;
    QTest::newRow("unregistered tool bar shown") << Change([](Fixture &f) {
        f.hamburger->showActionsOf(f.hiddenToolBar);
        f.hiddenToolBar->show();
    }) << false;
    // The menu bar's own watch is tested here: once it is replaced by null, a new menu in the old
    // menu bar must go unnoticed.
    QTest::newRow("menu added to a menu bar no longer set") << Change([](Fixture &f) {
        QMenuBar *old = f.menuBar;
        f.hamburger->setMenuBar(nullptr);
        old->addMenu(QStringLiteral("Extra"));
    }) << false;
}

void tst_ZHamburgerMenu::rebuildOnlyAfterChange()
{
    QFETCH(Change, change);
    QFETCH(bool, rebuilt);
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    // Gives the rows about a registered menu something to work on; the fixture itself registers
    // tool bars only.
    f->hamburger->hideActionsOf(f->viewMenu);
    // QPointers are needed on both sides of the change: a replaced menu is deleted during the
    // press, and the checks below read null for it.
    QPointer<QMenu> first = f->press();
    QVERIFY(first);
    // Settles the starting point: a second press without any change in between returns the same
    // menu, so a later difference comes from the change alone.
    QVERIFY(f->press() == first);

    change(*f);
    QPointer<QMenu> second = f->press();
    QVERIFY(second);
    QCOMPARE(second != first, rebuilt);
    // A replaced menu goes at once.
    QCOMPARE(first.isNull(), rebuilt);
    // A build has to clear the outdated mark. Otherwise each later press would build the menu
    // again although nothing had changed.
    QVERIFY(f->press() == second);
}

void tst_ZHamburgerMenu::aboutToShowMenuComesBeforeRebuild()
{
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    QMenu *first = f->press();
    // A slot can still fill the own menu, and what it adds shows in this very press.
    QAction *late = nullptr;
    // The signal goes out before the hamburger action decides whether to rebuild. The slot adds
    // Late to the own menu, that marks the built menu as outdated, and the same press then builds
    // one that contains it.
    connect(f->hamburger, &ZHamburgerMenu::aboutToShowMenu, f->window.get(),
        [this, &late]() { late = f->ownMenu->addAction(QStringLiteral("Late")); });
    QMenu *menu = f->press();
    QVERIFY(late);
    QVERIFY(menu != first);
    QVERIFY(menu->actions().contains(late));
}

void tst_ZHamburgerMenu::watchedAfterUnregistering_data()
{
    QTest::addColumn<Change>("unregister");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("newEntry");
    QTest::newRow("own menu") << Change([](Fixture &f) {
        f.hamburger->showActionsOf(f.ownMenu);
    }) << Change([](Fixture &f) { f.ownMenu->addAction(QStringLiteral("Late")); })
                              << QStringLiteral("Late");
    // The new last menu of the menu bar takes Help's place.
    QTest::newRow("menu bar") << Change([](Fixture &f) {
        f.hamburger->showActionsOf(f.menuBar);
    }) << Change([](Fixture &f) { f.menuBar->addMenu(QStringLiteral("Late")); })
                              << QStringLiteral("Late{}");
}

void tst_ZHamburgerMenu::watchedAfterUnregistering()
{
    QFETCH(Change, unregister);
    QFETCH(Change, change);
    QFETCH(QString, newEntry);
    // Registered as well and then unregistered, the menu bar and the own menu still report
    // their changes.
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    // Gives the own menu and the menu bar two roles at once. Unregistering may end only the role
    // of a registered widget, because the hamburger menu still takes its content from both.
    f->hamburger->hideActionsOf(f->ownMenu);
    f->hamburger->hideActionsOf(f->menuBar);
    f->press();
    unregister(*f);
    // Pressed again after unregistering, so that a rebuild caused by unregistering itself is over
    // before the change that is being tested.
    QPointer<QMenu> first = f->press();
    change(*f);
    QMenu *menu = f->press();
    QVERIFY(menu != first);
    QVERIFY(describe(menu).contains(newEntry));
}

void tst_ZHamburgerMenu::replacedOwnMenu_data()
{
    QTest::addColumn<bool>("registered");
    QTest::newRow("no longer watched") << false;
    QTest::newRow("still watched as a registered menu") << true;
}

// Replaces the own menu and then changes the old one. The old menu may cause a rebuild only if it
// was also registered with hideActionsOf(), since replacing it ends just its role as the own menu.
void tst_ZHamburgerMenu::replacedOwnMenu()
{
    QFETCH(bool, registered);
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    if (registered) {
        f->hamburger->hideActionsOf(f->ownMenu);
    }
    f->press();
    auto *other = new QMenu(f->window.get());
    other->addAction(f->quit);
    f->hamburger->setMenu(other);
    QPointer<QMenu> menu = f->press();
    QCOMPARE(menu->actions().constFirst(), f->quit);

    f->ownMenu->addAction(QStringLiteral("Late"));
    QCOMPARE(f->press() != menu, registered);
    // The new menu is watched.
    menu = f->press();
    other->addAction(QStringLiteral("New"));
    QVERIFY(f->press() != menu);
}

void tst_ZHamburgerMenu::menuReleasedWhileMenuBarShown_data()
{
    QTest::addColumn<bool>("withMenuEntry");
    QTest::newRow("no menu entry") << false;
    QTest::newRow("menu entry") << true;
}

// Checks when a built menu is given up. Without a menu entry it is dropped once the menu bar is
// shown and built again later; with an entry in some menu the same object is kept and used again.
void tst_ZHamburgerMenu::menuReleasedWhileMenuBarShown()
{
    QFETCH(bool, withMenuEntry);
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    if (withMenuEntry) {
        f->hamburger->addToMenu(new QMenu(f->window.get()));
    }
    QPointer<QMenu> menu = f->press();
    QVERIFY(menu);

    // Nothing shows the menu while the menu bar is there unless a menu entry could.
    f->menuBar->show();
    if (withMenuEntry) {
        // Runs any deletion that is already scheduled, so that the check below proves the menu was
        // really kept and is not merely waiting to be deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(menu);
        QVERIFY(f->button()->menu() == menu);
    } else {
        // The deletion may need a turn of the event loop, so the check is repeated until the
        // pointer is null.
        QTRY_VERIFY(menu.isNull());
        QVERIFY(!f->button()->menu());
    }
    f->menuBar->hide();
    QMenu *again = f->press();
    QVERIFY(again);
    // With a menu entry both pointers name the same menu. Without one, the old pointer is null and
    // the new one is not, so they differ.
    QCOMPARE(again == menu, withMenuEntry);
}

namespace {
enum MenuBarState { MenuBarShown, MenuBarHidden, MenuBarNative, NoMenuBar };
}

void tst_ZHamburgerMenu::visibility_data()
{
    // The column buttonShown describes the state given to the button itself, not whether it can be
    // seen. With the menu bar hidden and the tool bar hidden too, the button counts as shown but
    // is not on screen, and that is when the menu entry becomes visible.
    QTest::addColumn<int>("menuBarState");
    QTest::addColumn<bool>("toolBarShown");
    QTest::addColumn<bool>("buttonShown");
    QTest::addColumn<bool>("entryVisible");

    QTest::newRow("menu bar shown") << int(MenuBarShown) << true << false << false;
    QTest::newRow("menu bar hidden, button on screen")
        << int(MenuBarHidden) << true << true << false;
    QTest::newRow("menu bar hidden, no button on screen")
        << int(MenuBarHidden) << false << true << true;
    // With a native menu bar the button is available, yet the menu entry stays invisible even when
    // no button is on screen.
    QTest::newRow("native menu bar, button on screen")
        << int(MenuBarNative) << true << true << false;
    QTest::newRow("native menu bar, no button on screen")
        << int(MenuBarNative) << false << true << false;
    QTest::newRow("no menu bar, no button on screen") << int(NoMenuBar) << false << true << true;
}

void tst_ZHamburgerMenu::visibility()
{
    QFETCH(int, menuBarState);
    QFETCH(bool, toolBarShown);
    QFETCH(bool, buttonShown);
    QFETCH(bool, entryVisible);

    std::unique_ptr<NativeMenuBarScope> native;
    if (menuBarState == MenuBarNative) {
        // The theme has to be in place before the menu bar is asked to be native, since it is the
        // platform theme that says whether native menu bars exist.
        native = std::make_unique<NativeMenuBarScope>();
        f->menuBar->setNativeMenuBar(true);
        QVERIFY(f->menuBar->isNativeMenuBar());
    } else if (menuBarState != MenuBarShown) {
        f->menuBar->hide();
    }
    if (!toolBarShown) {
        f->mainToolBar->hide();
    }
    f->hamburger->setMenuBar(menuBarState == NoMenuBar ? nullptr : f->menuBar.data());
    // A second button, in a tool bar made after the menu bar's state was set.
    QToolBar *second = f->window->addToolBar(QStringLiteral("Second"));
    second->addAction(f->hamburger);
    if (!toolBarShown) {
        second->hide();
    } else if (buttonShown) {
        // Whether a button is on screen is looked at when the entry is refreshed, so the button
        // must really be there before addToMenu() below. Otherwise the entry could come out
        // visible.
        QTRY_VERIFY(ZHamburgerMenuPrivate::widgetShownOnScreen(f->button()));
    }

    const QList<QWidget *> buttons = ZHamburgerMenuPrivate::get(f->hamburger)->createdWidgets();
    // One button for each tool bar that holds the action. The second was made after the state was
    // set, so it shows that new buttons start out right as well.
    QCOMPARE(buttons.size(), 2);
    for (QWidget *button : buttons) {
        // A tool bar shows the widgets of its visible actions again whenever it lays itself
        // out: a hidden button is one squeezed to nothing that takes no focus.
        QCOMPARE(button->maximumSize(), buttonShown ? QSize(9999999, 9999999) : QSize(0, 0));
        QCOMPARE(button->focusPolicy(), buttonShown ? Qt::TabFocus : Qt::NoFocus);
        if (toolBarShown) {
            // The tool bar lays itself out in the event loop, so the visible result arrives later
            // than the size and focus policy checked above. A hidden tool bar has no button on
            // screen in any case, hence the condition.
            QTRY_COMPARE(ZHamburgerMenuPrivate::widgetShownOnScreen(button), buttonShown);
        }
    }

    auto *context = new QMenu(f->window.get());
    f->hamburger->addToMenu(context);
    QCOMPARE(context->actions().size(), 1);
    QCOMPARE(context->actions().constFirst()->isVisible(), entryVisible);
    if (menuBarState == MenuBarNative) {
        f->menuBar->setNativeMenuBar(false);
    }
}

// Walks one button from squeezed to shown and back as the menu bar is hidden and shown. Size,
// focus policy and hidden flag are compared directly after each call, while being on screen
// depends on the layout and is waited for.
void tst_ZHamburgerMenu::menuBarListenerShowsAndHidesButtons()
{
    QToolButton *button = f->button();
    QCOMPARE(button->maximumSize(), QSize(0, 0));
    QTRY_VERIFY(!ZHamburgerMenuPrivate::widgetShownOnScreen(button));

    // At once, without waiting for any event.
    f->menuBar->hide();
    QVERIFY(!button->isHidden());
    QCOMPARE(button->maximumSize(), QSize(9999999, 9999999));
    QCOMPARE(button->focusPolicy(), Qt::TabFocus);
    QTRY_VERIFY(ZHamburgerMenuPrivate::widgetShownOnScreen(button));

    f->menuBar->show();
    QVERIFY(button->isHidden());
    QCOMPARE(button->maximumSize(), QSize(0, 0));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QTRY_VERIFY(!ZHamburgerMenuPrivate::widgetShownOnScreen(button));
}

void tst_ZHamburgerMenu::menuBarListenerIgnoresSpontaneous_data()
{
    QTest::addColumn<bool>("spontaneous");
    QTest::newRow("window system") << true;
    QTest::newRow("application") << false;
}

void tst_ZHamburgerMenu::menuBarListenerIgnoresSpontaneous()
{
    QFETCH(bool, spontaneous);
    // No button on screen: the menu entry is visible.
    f->menuBar->hide();
    f->mainToolBar->hide();
    auto *context = new QMenu(f->window.get());
    f->hamburger->addToMenu(context);
    QAction *entry = context->actions().constFirst();
    QVERIFY(entry->isVisible());

    // The button comes on screen; only a refresh notices that.
    f->mainToolBar->show();
    QTRY_VERIFY(ZHamburgerMenuPrivate::widgetShownOnScreen(f->button()));
    // Showing the tool bar does not refresh the entry, so it is still visible although a button is
    // now on screen. That outdated state is what makes a refresh detectable in the last step.
    QVERIFY(entry->isVisible());

    deliverVisibilityEvent(f->menuBar, QEvent::Hide, spontaneous);
    // An ignored event leaves the entry visible, an accepted one refreshes it and makes it
    // invisible. The expected value is therefore the same as the spontaneous flag.
    QCOMPARE(entry->isVisible(), spontaneous);
}

void tst_ZHamburgerMenu::helpIcon_data()
{
    QTest::addColumn<QString>("ownIcon"); // empty: none, "pixmap", or a theme icon's name
    QTest::newRow("no icon of its own") << QString();
    QTest::newRow("icon of its own") << QStringLiteral("pixmap");
    // The application's own icon may be the very one the menu lends; it stays all the same.
    QTest::newRow("the same theme icon of its own") << QStringLiteral("help-contents");
}

void tst_ZHamburgerMenu::helpIcon()
{
    QFETCH(QString, ownIcon);
    QAction *help = f->helpMenu->menuAction();
    QIcon icon;
    if (ownIcon == QLatin1String("pixmap")) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        icon = QIcon(pixmap);
    } else if (!ownIcon.isEmpty()) {
        icon = QIcon::fromTheme(ownIcon);
        QVERIFY(!icon.isNull());
    }
    // Without an icon of its own the action is left untouched, so the first row begins with a null
    // icon and must end with one.
    if (!icon.isNull()) {
        help->setIcon(icon);
    }
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    QMenu *menu = f->press();

    // The second round shows that closing the menu restores everything the next opening needs: an
    // icon that was not taken back would be mistaken for the application's own.
    for (int round = 0; round < 2; ++round) {
        menu->popup(QPoint(0, 0));
        if (!icon.isNull()) {
            // The cache key identifies the icon itself. A name alone could not tell the
            // application's help-contents icon from a lent one in the last row.
            QCOMPARE(help->icon().cacheKey(), icon.cacheKey());
        } else {
            QCOMPARE(help->icon().name(), QStringLiteral("help-contents"));
        }
        menu->hide();
        if (!icon.isNull()) {
            QCOMPARE(help->icon().cacheKey(), icon.cacheKey());
            QCOMPARE(help->icon().name(), icon.name());
        } else {
            QVERIFY(help->icon().isNull());
            QVERIFY(help->icon().name().isEmpty());
        }
    }
}

void tst_ZHamburgerMenu::triggerWithMenuBarShown_data()
{
    QTest::addColumn<Change>("prepare");
    QTest::addColumn<int>("openedMenuBarEntry"); // -1: the hamburger menu opens instead

    // The number is an index into the menu bar's actions: File is at 0, and with File disabled the
    // choice moves on to Edit at 1.
    QTest::newRow("first menu opens") << Change([](Fixture &) {}) << 0;
    // Opening a disabled first menu would do nothing at all.
    QTest::newRow("first usable menu opens")
        << Change([](Fixture &f) { f.fileMenu->menuAction()->setEnabled(false); }) << 1;
    // The menu bar is shown but holds only a separator and a disabled File menu. As neither can be
    // opened, the hamburger menu has to step in.
    QTest::newRow("nothing usable in the menu bar") << Change([](Fixture &f) {
        f.menuBar->clear();
        f.menuBar->addSeparator();
        f.menuBar->addMenu(f.fileMenu)->setEnabled(false);
    }) << -1;
}

void tst_ZHamburgerMenu::triggerWithMenuBarShown()
{
    QFETCH(Change, prepare);
    QFETCH(int, openedMenuBarEntry);
    prepare(*f);
    QSignalSpy aboutToShow(f->hamburger, &ZHamburgerMenu::aboutToShowMenu);

    f->hamburger->trigger();
    // Triggering the action while the menu bar is visible opens a menu there, and aboutToShowMenu
    // stays silent because the hamburger menu is not involved. If no entry is usable, the signal
    // is sent once and the hamburger menu is the active popup.
    if (openedMenuBarEntry >= 0) {
        QAction *entry = f->menuBar->actions().at(openedMenuBarEntry);
        QCOMPARE(f->menuBar->activeAction(), entry);
        QTRY_COMPARE(QApplication::activePopupWidget(), entry->menu<QMenu *>());
        QCOMPARE(aboutToShow.count(), 0);
    } else {
        // The buttons are hidden while the menu bar is shown: the menu pops up by itself.
        QCOMPARE(aboutToShow.count(), 1);
        QMenu *menu = f->button()->menu();
        QVERIFY(menu);
        QCOMPARE(QApplication::activePopupWidget(), menu);
    }
}

void tst_ZHamburgerMenu::triggerOpensButtonMenu()
{
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    // The button's menu is used only when the button's window is active;
    // triggerPopsUpWithoutButton() covers the other case. The activation is therefore waited for.
    f->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    QTRY_VERIFY(ZHamburgerMenuPrivate::widgetShownOnScreen(f->button()));
    QSignalSpy aboutToShow(f->hamburger, &ZHamburgerMenu::aboutToShowMenu);

    closePopupSoon();
    f->hamburger->trigger(); // returns when the button's menu has closed again
    QCOMPARE(aboutToShow.count(), 1);
    QMenu *menu = f->button()->menu();
    QVERIFY(menu);
    // The timer ran inside the blocking call and closed this menu, which proves that it was opened
    // through the button and not with popup().
    QCOMPARE(m_closedPopup.data(), menu);
    QVERIFY(menu->windowHandle());
    // The transient parent ties the popup to the main window for the window system. It is compared
    // through window handles, which exist once the menu has been shown.
    QCOMPARE(menu->windowHandle()->transientParent(), f->window->windowHandle());
}

void tst_ZHamburgerMenu::triggerPopsUpWithoutButton_data()
{
    QTest::addColumn<bool>("buttonOnScreen");
    QTest::newRow("no button on screen") << false;
    QTest::newRow("button in a window that is not active") << true;
}

// Covers two reasons for not using the button: it is not on screen, or its window is not active.
// Either way the menu pops up by itself, attached to the window that has the focus.
void tst_ZHamburgerMenu::triggerPopsUpWithoutButton()
{
    QFETCH(bool, buttonOnScreen);
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    std::unique_ptr<QWidget> other;
    if (buttonOnScreen) {
        QTRY_VERIFY(ZHamburgerMenuPrivate::widgetShownOnScreen(f->button()));
        other = std::make_unique<QWidget>();
        other->show();
        other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        QVERIFY(!f->button()->isActiveWindow());
    } else {
        f->mainToolBar->hide();
        f->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    }
    // Read before triggering, as the popup that opens may change which window has the focus.
    QWindow *focusWindow = QGuiApplication::focusWindow();
    QVERIFY(focusWindow);
    QSignalSpy aboutToShow(f->hamburger, &ZHamburgerMenu::aboutToShowMenu);

    closePopupSoon(); // were the button's menu opened instead
    f->hamburger->trigger();
    QCOMPARE(aboutToShow.count(), 1);
    QMenu *menu = f->button()->menu();
    QVERIFY(menu);
    QCOMPARE(QApplication::activePopupWidget(), menu);
    // The timer is armed, but popup() returns without running an event loop. Had the button opened
    // its menu instead, the timer would have closed it and recorded it here.
    QVERIFY(!m_closedPopup);
    // In the row with the button on screen the main tool bar shows Open, so the menu leaves it
    // out. In the other row that tool bar is hidden and Open has to be in the menu.
    QCOMPARE(menu->actions().contains(f->open), !buttonOnScreen); // Open is in the main tool bar
    QCOMPARE(menu->windowHandle()->transientParent(), focusWindow);
    if (other) {
        QCOMPARE(focusWindow, other->windowHandle());
        // Closed here because the second window, the menu's transient parent, is destroyed when
        // the function returns.
        menu->close();
    }
}

void tst_ZHamburgerMenu::pressOnButton_data()
{
    QTest::addColumn<int>("key"); // 0: a mouse press
    QTest::newRow("letter") << int(Qt::Key_A);
    QTest::newRow("escape") << int(Qt::Key_Escape);
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("mouse") << 0;
}

void tst_ZHamburgerMenu::pressOnButton()
{
    QFETCH(int, key);
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    QTRY_VERIFY(ZHamburgerMenuPrivate::widgetShownOnScreen(f->button()));
    QPointer<QMenu> first = f->press();
    // Makes the built menu outdated, so the press that follows has to announce itself, delete the
    // old menu and build one with the new entry.
    QAction *added = f->ownMenu->addAction(QStringLiteral("Added"));
    QSignalSpy aboutToShow(f->hamburger, &ZHamburgerMenu::aboutToShowMenu);

    closePopupSoon(); // space and mouse open the menu
    if (key) {
        QTest::keyClick(f->button(), Qt::Key(key));
    } else {
        QTest::mouseClick(f->button(), Qt::LeftButton);
    }
    // One click is a press and a release, and for space and mouse it also opens the menu; all of
    // that together may announce the menu just once.
    QCOMPARE(aboutToShow.count(), 1);
    QMenu *menu = f->button()->menu();
    QVERIFY(first.isNull());
    QVERIFY(menu->actions().contains(added));
    QCOMPARE(menu->windowHandle()->transientParent(), f->window->windowHandle());
    // A letter or Escape prepares the menu without opening it, so only space and the mouse leave a
    // popup for the timer to close.
    if (key == Qt::Key_Space || key == 0) {
        QCOMPARE(m_closedPopup.data(), menu);
    }
}

void tst_ZHamburgerMenu::menuEntryPlacement_data()
{
    QTest::addColumn<int>("before"); // index of the entry to insert before, -1 none, -2 foreign
    QTest::addColumn<int>("expectedIndex");
    QTest::newRow("before an entry") << 1 << 1;
    QTest::newRow("no entry given") << -1 << 2;
    QTest::newRow("entry of another menu") << -2 << 2;
}

void tst_ZHamburgerMenu::menuEntryPlacement()
{
    QFETCH(int, before);
    QFETCH(int, expectedIndex);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    const QIcon icon(pixmap);
    f->hamburger->setIcon(icon);

    auto *menu = new QMenu(f->window.get());
    menu->addAction(QStringLiteral("One"));
    menu->addAction(QStringLiteral("Two"));
    // An index of 1 inserts before Two. With -1 a null action is passed, and with -2 Quit, which
    // is not in this menu; in both cases the entry is appended at index 2.
    QAction *beforeAction = before >= 0 ? menu->actions().at(before)
        : before == -2                  ? f->quit
                                        : nullptr;
    f->hamburger->insertIntoMenuBefore(menu, beforeAction);
    QCOMPARE(menu->actions().size(), 3);
    QAction *entry = menu->actions().at(expectedIndex);
    QCOMPARE(entry->text(), QStringLiteral("&Menu"));
    QCOMPARE(entry->icon().cacheKey(), icon.cacheKey());

    // One entry shared by all menus; its icon is the one the action had when it was made.
    f->hamburger->setIcon(QIcon());
    auto *other = new QMenu(f->window.get());
    f->hamburger->addToMenu(other);
    // The second menu receives the very same action, and clearing the hamburger's icon in between
    // did not change the icon the entry was given.
    QCOMPARE(other->actions(), QList<QAction *> {entry});
    QCOMPARE(entry->icon().cacheKey(), icon.cacheKey());
}

// Follows the menu entry through its life: it has no submenu until the menu holding it opens, then
// it gets the one the button has. Reopening keeps that menu, placing the entry again must not
// connect it twice, and with the menu bar shown nothing is prepared.
void tst_ZHamburgerMenu::menuEntryOpensHamburgerMenu()
{
    f->menuBar->hide();
    f->mainToolBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    auto *context = new QMenu(f->window.get());
    // Puts Zoom where the user can already see it when the hamburger menu opens from this menu, so
    // Zoom has to be left out.
    context->addAction(f->zoom);
    f->hamburger->addToMenu(context);
    QAction *entry = context->actions().constLast();
    QVERIFY(entry->isVisible());
    QVERIFY(!entry->menu<QMenu *>());
    QSignalSpy aboutToShow(f->hamburger, &ZHamburgerMenu::aboutToShowMenu);

    context->popup(QPoint(0, 0));
    context->hide();
    QCOMPARE(aboutToShow.count(), 1);
    QMenu *menu = entry->menu<QMenu *>();
    QVERIFY(menu);
    QCOMPARE(f->button()->menu(), menu);
    // The opening menu's own entries are visible already.
    QCOMPARE(menu->actions().mid(0, 2), (QList<QAction *> {f->open, f->helpMenu->menuAction()}));

    // Opening again changes nothing.
    context->popup(QPoint(0, 0));
    context->hide();
    QCOMPARE(aboutToShow.count(), 2);
    QVERIFY(entry->menu<QMenu *>() == menu);

    // Given the entry again, the menu still announces each opening once; the application's own
    // connections stay.
    QSignalSpy contextShown(context, &QMenu::aboutToShow);
    f->hamburger->addToMenu(context);
    f->hamburger->insertIntoMenuBefore(context, f->zoom);
    // The first call puts the entry after Zoom, the second moves it in front. The menu ends up
    // with one entry, not two.
    QCOMPARE(context->actions(), (QList<QAction *> {entry, f->zoom}));
    context->popup(QPoint(0, 0));
    context->hide();
    QCOMPARE(aboutToShow.count(), 3);
    QCOMPARE(contextShown.count(), 1);
    menu = entry->menu<QMenu *>(); // moving the entry changed the menu's actions

    // While the menu bar is shown the entry is invisible and opening the menu does nothing.
    f->menuBar->show();
    QVERIFY(!entry->isVisible());
    // Would lead to a new menu if opening still prepared one. The unchanged pointer below shows
    // that the opening was ignored.
    f->forceRebuild();
    context->popup(QPoint(0, 0));
    context->hide();
    QCOMPARE(aboutToShow.count(), 3);
    QVERIFY(entry->menu<QMenu *>() == menu);
}

void tst_ZHamburgerMenu::translatedTexts()
{
    const QByteArray language = qgetenv("LANGUAGE");
    // Set before the entry is added and the menu is built, because both texts are created in those
    // calls.
    qputenv("LANGUAGE", "de");
    auto *menu = new QMenu(f->window.get());
    f->hamburger->addToMenu(menu);
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    QMenu *more = Fixture::moreMenuOf(f->press());
    // Put back before the checks, as a failing comparison returns at once and would leave German
    // set for whatever runs afterwards.
    qputenv("LANGUAGE", language);
    QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("&Men\u00fc"));
    QCOMPARE(more->title(), QStringLiteral("Mehr"));
    QCOMPARE(describe(more).at(1), QStringLiteral("[Weitere Aktionen]"));
    more->popup(QPoint(0, 0));
    QCOMPARE(
        f->showMenuBar->text(), QStringLiteral("&Men\u00fcleiste mit allen Aktionen anzeigen"));
    more->hide();
    QCOMPARE(f->showMenuBar->text(), QStringLiteral("Show Menubar"));
}

void tst_ZHamburgerMenu::buttonSetup()
{
    QToolButton *button = f->button();
    QVERIFY(button);
    QCOMPARE(button->parent(), f->mainToolBar);
    QCOMPARE(button->defaultAction(), f->hamburger);
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    QVERIFY(button->testAttribute(Qt::WA_CustomWhatsThis));
    QCOMPARE(f->hamburger->priority(), QAction::LowPriority);
    QVERIFY(!button->menu()); // nothing built before the first show

    // The tool bar holding the button was registered: its actions stay out of the menu.
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    f->editToolBar->hide();
    // The fixture never registered the main tool bar, yet Open does not appear. Undo does, since
    // the edit tool bar was hidden, and so it comes first.
    QCOMPARE(f->press()->actions().constFirst(), f->undo);

    // A button made after a build starts with the current menu.
    QToolBar *second = f->window->addToolBar(QStringLiteral("Second"));
    second->addAction(f->hamburger);
    auto *secondButton = qobject_cast<QToolButton *>(second->widgetForAction(f->hamburger));
    QCOMPARE(secondButton->menu(), f->button()->menu());
}

// A low-priority action drops its text when the tool bar wants text beside the icon, and other
// styles are taken as they are. The last two rows change the priority or the tool bar style after
// the button exists and expect it to follow.
void tst_ZHamburgerMenu::buttonStyle_data()
{
    QTest::addColumn<int>("toolBarStyle");
    QTest::addColumn<int>("priority");
    QTest::addColumn<int>("laterToolBarStyle"); // -1: unchanged
    QTest::addColumn<int>("laterPriority"); // -1: unchanged
    QTest::addColumn<int>("expected"); // -1: the widget style's choice

    QTest::newRow("text beside icon, low priority")
        << int(Qt::ToolButtonTextBesideIcon) << int(QAction::LowPriority) << -1 << -1
        << int(Qt::ToolButtonIconOnly);
    QTest::newRow("text beside icon, normal priority")
        << int(Qt::ToolButtonTextBesideIcon) << int(QAction::NormalPriority) << -1 << -1
        << int(Qt::ToolButtonTextBesideIcon);
    QTest::newRow("text under icon, low priority")
        << int(Qt::ToolButtonTextUnderIcon) << int(QAction::LowPriority) << -1 << -1
        << int(Qt::ToolButtonTextUnderIcon);
    QTest::newRow("follow style") << int(Qt::ToolButtonFollowStyle) << int(QAction::LowPriority)
                                  << -1 << -1 << -1;
    QTest::newRow("priority raised later")
        << int(Qt::ToolButtonTextBesideIcon) << int(QAction::LowPriority) << -1
        << int(QAction::HighPriority) << int(Qt::ToolButtonTextBesideIcon);
    QTest::newRow("tool bar style changed later")
        << int(Qt::ToolButtonIconOnly) << int(QAction::LowPriority)
        << int(Qt::ToolButtonTextUnderIcon) << -1 << int(Qt::ToolButtonTextUnderIcon);
}

void tst_ZHamburgerMenu::buttonStyle()
{
    QFETCH(int, toolBarStyle);
    QFETCH(int, priority);
    QFETCH(int, laterToolBarStyle);
    QFETCH(int, laterPriority);
    QFETCH(int, expected);

    auto *toolBar = f->window->addToolBar(QStringLiteral("Styled"));
    toolBar->setToolButtonStyle(Qt::ToolButtonStyle(toolBarStyle));
    f->hamburger->setPriority(QAction::Priority(priority));
    // Adding the action creates the button, so the style and priority set above are what it starts
    // with; the later values are applied to an existing button.
    toolBar->addAction(f->hamburger);
    auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(f->hamburger));
    QVERIFY(button);
    if (laterToolBarStyle >= 0) {
        toolBar->setToolButtonStyle(Qt::ToolButtonStyle(laterToolBarStyle));
    }
    if (laterPriority >= 0) {
        f->hamburger->setPriority(QAction::Priority(laterPriority));
    }
    if (expected < 0) {
        // For a tool bar that follows the style, the expected value comes from the widget style in
        // use. The row has low priority, so a hint of text beside the icon is reduced to icon
        // only, by the same rule as in the first row.
        expected = button->style()->styleHint(QStyle::SH_ToolButtonStyle);
        if (expected == Qt::ToolButtonTextBesideIcon) {
            expected = Qt::ToolButtonIconOnly;
        }
    }
    QCOMPARE(int(button->toolButtonStyle()), expected);
}

void tst_ZHamburgerMenu::addedDirectlyToMenu()
{
    auto *menu = new QMenu(f->window.get());
    menu->addAction(f->quit);
    // Has to be announced before the call that prints it. QTest also fails the test if the message
    // does not appear.
    QTest::ignoreMessage(QtDebugMsg,
        "Adding a ZHamburgerMenu directly to a QMenu. This will look "
        "odd. Use addToMenu() instead.");
    menu->addAction(f->hamburger);
    // The tool bar's button and the one made for the menu; the newer one is last in the list.
    QCOMPARE(ZHamburgerMenuPrivate::get(f->hamburger)->createdWidgets().size(), 2);
    auto *button = qobject_cast<QToolButton *>(
        ZHamburgerMenuPrivate::get(f->hamburger)->createdWidgets().constLast());
    QVERIFY(button);
    // Hidden while the menu bar is shown; only a tool bar's buttons are also squeezed.
    QVERIFY(button->isHidden());
    QCOMPARE(button->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(button->focusPolicy(), Qt::TabFocus);

    // The menu holding it counts as showing its actions.
    f->menuBar->hide();
    f->ownMenu->addAction(f->quit);
    f->hamburger->setMenu(f->ownMenu);
    // Quit was never registered by hand. It is left out because the menu that holds the hamburger
    // action also contains it, even though that menu is closed.
    QVERIFY(!f->press()->actions().contains(f->quit));
}

// Asking for a listener type twice has to give the same object, and different types have to give
// different ones. The class names show that each listener has a meta-object of its own.
void tst_ZHamburgerMenu::listenerContainer()
{
    ListenerContainer *container
        = ZHamburgerMenuPrivate::get(f->hamburger)->listenerContainer.get();
    auto *buttons = container->listenerFor<ButtonPressListener>();
    QCOMPARE(container->listenerFor<ButtonPressListener>(), buttons);
    auto *actions = container->listenerFor<AddOrRemoveActionListener>();
    QVERIFY(static_cast<QObject *>(actions) != buttons);
    QCOMPARE(container->listenerFor<AddOrRemoveActionListener>(), actions);
    QCOMPARE(buttons->metaObject()->className(), "ButtonPressListener");
    QCOMPARE(container->listenerFor<VisibilityChangesListener>()->metaObject()->className(),
        "VisibilityChangesListener");
    QCOMPARE(container->listenerFor<VisibleActionsChangeListener>()->metaObject()->className(),
        "VisibleActionsChangeListener");
}

void tst_ZHamburgerMenu::metaObjectsAndOwners()
{
    // Nothing of their own in the meta-objects beyond the action's one signal.
    const auto ownMethods = [](const QMetaObject *meta) {
        QStringList methods;
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            methods << QString::fromLatin1(meta->method(i).methodSignature());
        }
        return methods;
    };
    const QMetaObject *meta = f->hamburger->metaObject();
    QCOMPARE(meta->className(), "ZHamburgerMenu");
    QCOMPARE(meta->superClass(), &QWidgetAction::staticMetaObject);
    QCOMPARE(ownMethods(meta), QStringList(QStringLiteral("aboutToShowMenu()")));
    QCOMPARE(meta->method(meta->methodOffset()).methodType(), QMetaMethod::Signal);
    QCOMPARE(meta->propertyCount(), meta->propertyOffset());

    ZHamburgerMenuPrivate *d = ZHamburgerMenuPrivate::get(f->hamburger);
    QCOMPARE(d->metaObject()->className(), "ZHamburgerMenuPrivate");
    QVERIFY(ownMethods(d->metaObject()).isEmpty());
    QVERIFY(!d->parent());
    ListenerContainer *container = d->listenerContainer.get();
    QCOMPARE(container->parent(), d);
    // The container reports QObject's own meta-object, so it declares none, while each listener
    // below has one directly derived from QObject's.
    QCOMPARE(container->metaObject(), &QObject::staticMetaObject);
    const QList<QObject *> listeners {container->listenerFor<AddOrRemoveActionListener>(),
        container->listenerFor<ButtonPressListener>(),
        container->listenerFor<VisibleActionsChangeListener>(),
        container->listenerFor<VisibilityChangesListener>()};
    for (QObject *listener : listeners) {
        // The listeners are children of the private object and not of the container that hands
        // them out.
        QCOMPARE(listener->parent(), d);
        QCOMPARE(listener->metaObject()->superClass(), &QObject::staticMetaObject);
        QVERIFY(ownMethods(listener->metaObject()).isEmpty());
        QCOMPARE(listener->metaObject()->propertyCount(), listener->metaObject()->propertyOffset());
    }

    // The menu entry is a child of the private and dies with the action.
    f->hamburger->addToMenu(new QMenu(f->window.get()));
    QPointer<QAction> entry = d->menuEntryAction.data();
    QCOMPARE(entry->parent(), d);
    // Deletes the action directly and not through the window, so the entry can vanish only because
    // of its owner.
    delete f->hamburger;
    QVERIFY(entry.isNull());
}

void tst_ZHamburgerMenu::destroyedObjects_data()
{
    QTest::addColumn<Change>("destroy");
    QTest::addColumn<QStringList>("expected");

    const QString help = QStringLiteral("Help{About}");
    const QString separator = QStringLiteral("-");
    // Open, Undo and Zoom belong to menus of the menu bar and die with it. Print is a child of the
    // window and is left alone; with no menus left there is neither Help nor "More".
    QTest::newRow("menu bar") << Change([](Fixture &f) { delete f.menuBar; })
                              << QStringList({QStringLiteral("Print")});
    // Undo and Redo are no longer shown anywhere. Undo returns to the hamburger menu, and Redo
    // brings the Edit submenu back into "More". Zoom stays out because the shelf menu still has
    // it.
    QTest::newRow("registered tool bar")
        << Change([](Fixture &f) { delete f.editToolBar; })
        << QStringList({QStringLiteral("Undo"), QStringLiteral("Print"), help, separator,
               QStringLiteral("More{Show Menubar,[More Actions],File{Quit},Edit{Redo},"
                              "View{Panels{Sidebar}},Tools{}}")});
    QTest::newRow("registered menu")
        << Change([](Fixture &f) { delete f.window->findChild<QMenu *>(QStringLiteral("shelf")); })
        << QStringList({QStringLiteral("Zoom"), QStringLiteral("Print"), help, separator,
               QStringLiteral("More{Show Menubar,[More Actions],File{Quit},"
                              "View{Panels{Sidebar}},Tools{}}")});
    QTest::newRow("show-menubar action")
        << Change([](Fixture &f) { delete f.showMenuBar; })
        << QStringList({QStringLiteral("Print"), help, separator,
               QStringLiteral("More{[More Actions],File{Quit},View{Panels{Sidebar}},Tools{}}")});
    // The content falls back to the complete menu bar, including Open and Save although a tool bar
    // shows them, and without a "More" menu.
    QTest::newRow("own menu") << Change([](Fixture &f) { delete f.ownMenu; })
                              << QStringList({QStringLiteral("File{Open,Save,Quit,Print}"),
                                     QStringLiteral("Edit{Undo,Redo}"),
                                     QStringLiteral("View{Zoom,Panels{Sidebar}}"),
                                     QStringLiteral("Tools{}"), help});
    QTest::newRow("menu holding the entry")
        << Change(
               [](Fixture &f) { delete f.window->findChild<QMenu *>(QStringLiteral("context")); })
        << QStringList({QStringLiteral("Print"), help, separator,
               QStringLiteral("More{Show Menubar,[More Actions],File{Quit},"
                              "View{Panels{Sidebar}},Tools{}}")});
}

// Deletes one object the hamburger action observes, compares the next build with the expected text
// and then opens, hides and triggers everything once more. A stale pointer kept anywhere along
// these paths would be used in that second part.
void tst_ZHamburgerMenu::destroyedObjects()
{
    QFETCH(Change, destroy);
    QFETCH(QStringList, expected);

    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    // Print outlives the menu bar; the shelf menu counts as showing Zoom; the context menu
    // holds the menu entry.
    auto *print = new QAction(QStringLiteral("Print"), f->window.get());
    f->fileMenu->addAction(print);
    f->ownMenu->addAction(print);
    auto *shelf = new QMenu(f->window.get());
    shelf->setObjectName(QStringLiteral("shelf"));
    shelf->addAction(f->zoom);
    f->hamburger->hideActionsOf(shelf);
    auto *context = new QMenu(f->window.get());
    context->setObjectName(QStringLiteral("context"));
    f->hamburger->addToMenu(context);
    QMenu *menu = f->press();
    // Opens and closes both menus before anything is destroyed, so that the lending of text and
    // icon has already happened once.
    Fixture::moreMenuOf(menu)->popup(QPoint(0, 0));
    Fixture::moreMenuOf(menu)->hide();
    menu->popup(QPoint(0, 0));
    menu->hide();

    destroy(*f);
    // In the menu bar row both sides have to be null; in the others they name the same menu bar.
    QCOMPARE(f->hamburger->menuBar(), f->menuBar.data());
    // Some of the deletions may not call for a build by themselves; this makes sure the comparison
    // is with a menu built after the deletion.
    f->forceRebuild();
    menu = f->press();
    QCOMPARE(describe(menu), expected);

    // Every path that reads the observed objects runs again.
    if (QMenu *more = Fixture::moreMenuOf(menu)) {
        more->popup(QPoint(0, 0));
        more->hide();
    }
    menu->popup(QPoint(0, 0));
    menu->hide();
    if (f->menuBar) {
        f->menuBar->show();
        f->menuBar->hide();
    }
    // With the main tool bar hidden, no button is on screen, so the trigger below opens the menu
    // with popup() and returns without blocking.
    f->mainToolBar->hide();
    f->hamburger->addToMenu(new QMenu(f->window.get()));
    f->hamburger->trigger();
    QVERIFY(QApplication::activePopupWidget());
    QApplication::activePopupWidget()->close();
}

// Deletes the hamburger action while its menu and the "More" menu are both open. The usual
// restoring on hide has to happen on destruction too, since the Show Menubar and Help actions live
// on in the application.
void tst_ZHamburgerMenu::destroyedWhileOpen()
{
    f->menuBar->hide();
    f->hamburger->setMenu(f->ownMenu);
    QMenu *menu = f->press();
    QPointer<QMenu> more = Fixture::moreMenuOf(menu);
    menu->popup(QPoint(0, 0));
    more->popup(QPoint(0, 0));
    QCOMPARE(f->showMenuBar->text(), QStringLiteral("Show &Menubar with All Actions"));
    QCOMPARE(f->helpMenu->menuAction()->icon().name(), QStringLiteral("help-contents"));

    // What was lent to the application's actions comes back when the menus go while open.
    delete f->hamburger;
    QVERIFY(more.isNull());
    QCOMPARE(f->showMenuBar->text(), QStringLiteral("Show Menubar"));
    QVERIFY(f->helpMenu->menuAction()->icon().name().isEmpty());
    QVERIFY(!QApplication::activePopupWidget());
}

namespace {
// The ways in which aboutToShowMenu can be reached. Each runs different code after the signal, and
// all of it must cope with the hamburger action having been deleted.
enum ShowPath {
    ThroughMenuEntry,
    TriggerWithoutButton,
    TriggerWithButton,
    MouseOnButton,
    KeyOnButton
};
}

void tst_ZHamburgerMenu::deletedFromAboutToShowMenu_data()
{
    QTest::addColumn<int>("path");
    QTest::newRow("menu entry") << int(ThroughMenuEntry);
    QTest::newRow("trigger, no button on screen") << int(TriggerWithoutButton);
    QTest::newRow("trigger, button on screen") << int(TriggerWithButton);
    QTest::newRow("mouse press on the button") << int(MouseOnButton);
    QTest::newRow("key press on the button") << int(KeyOnButton);
}

// A slot deletes the hamburger action while its own signal is being sent. Whatever called for the
// menu has to notice this on return and stop, without opening a menu or touching the button, which
// goes as well.
void tst_ZHamburgerMenu::deletedFromAboutToShowMenu()
{
    QFETCH(int, path);
    f->menuBar->hide();
    auto *context = new QMenu(f->window.get());
    // These two paths need the state without a button on screen; the other three need an active
    // window with the button visible.
    if (path == ThroughMenuEntry || path == TriggerWithoutButton) {
        f->mainToolBar->hide();
        f->hamburger->addToMenu(context);
    } else {
        f->window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
        QTRY_VERIFY(ZHamburgerMenuPrivate::widgetShownOnScreen(f->button()));
    }
    // The fixture's pointer dangles once the slot has run, so the checks use QPointers taken
    // beforehand.
    QPointer<ZHamburgerMenu> hamburger(f->hamburger);
    QPointer<QToolButton> button(f->button());
    connect(f->hamburger, &ZHamburgerMenu::aboutToShowMenu, f->window.get(),
        [this]() { delete f->hamburger; });

    switch (path) {
    case ThroughMenuEntry:
        context->popup(QPoint(0, 0));
        context->hide();
        break;
    case TriggerWithoutButton:
    case TriggerWithButton:
        f->hamburger->trigger();
        break;
    case MouseOnButton:
        // The button goes with the action while its own press is delivered.
        QTest::mousePress(button, Qt::LeftButton);
        // The button no longer exists, so the release that completes the press goes to the window.
        QTest::mouseRelease(f->window.get(), Qt::LeftButton);
        break;
    case KeyOnButton: {
        // Sent as a single press event. QTest::keyClick() would follow it with a release to a
        // button that is gone by then.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(button, &press);
        break;
    }
    }
    QVERIFY(hamburger.isNull());
    QVERIFY(button.isNull());
    // The context menu may still be the active popup; any other open menu would be one shown after
    // the deletion.
    QVERIFY(!qobject_cast<QMenu *>(QApplication::activePopupWidget())
        || QApplication::activePopupWidget() == context);
}

void tst_ZHamburgerMenu::noMenuForTheEntry()
{
    QTest::ignoreMessage(QtWarningMsg, "ZHamburgerMenu: no menu to put the menu entry into");
    // A null menu is answered with the announced warning and nothing else. The following lines
    // check that this leaves no half-made entry behind: the next menu receives exactly one.
    f->hamburger->addToMenu(nullptr);
    // Nothing was made: a later menu gets the entry as usual.
    auto *menu = new QMenu(f->window.get());
    f->hamburger->addToMenu(menu);
    QCOMPARE(menu->actions().size(), 1);
}

// Provides main() with a QApplication and runs the slots in the order of their declaration. The
// include after it brings in the moc output, which is needed because the Q_OBJECT class is defined
// in a .cpp file.
QTEST_MAIN(tst_ZHamburgerMenu)
#include "tst_zhamburgermenu.moc"

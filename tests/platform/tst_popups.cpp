// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The library's popups as a user meets them on the platform the test runs on (offscreen, xcb
// or wayland): a menu of the menu bar, a tool button's menu, the hamburger menu from its button
// and from its shortcut, and the command bar. Each opens where its anchor is, attached to the
// window it belongs to, and closes with Escape, with a click on an entry or when the focus
// leaves, handing the keyboard focus back.

#include <zcommandbar.h>
#include <zhamburgermenu.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

// A main window with a menu bar (File, Edit), a tool bar holding a hamburger button and a tool
// button with a menu, and a line edit that has the focus.
struct Window
{
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    QMenu *file = nullptr;
    QAction *save = nullptr;
    QAction *quit = nullptr;
    QToolBar *toolBar = nullptr;
    ZHamburgerMenu *hamburger = nullptr;
    QToolButton *hamburgerButton = nullptr;
    QToolButton *dropDown = nullptr;
    QLineEdit *edit = nullptr;

    explicit Window(bool menuBarShown = true)
    {
        window->setWindowTitle(QStringLiteral("popups"));
        file = window->menuBar()->addMenu(QStringLiteral("&File"));
        save = file->addAction(QStringLiteral("&Save"));
        quit = file->addAction(QStringLiteral("&Quit"));
        window->menuBar()->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("&Undo"));
        toolBar = window->addToolBar(QStringLiteral("Main"));
        hamburger = new ZHamburgerMenu(window.get());
        hamburger->setMenuBar(window->menuBar());
        hamburger->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+M")));
        window->addAction(hamburger);
        toolBar->addAction(hamburger);
        hamburgerButton = qobject_cast<QToolButton *>(toolBar->widgetForAction(hamburger));
        auto *more = new QMenu(window.get());
        more->addAction(QStringLiteral("First"));
        more->addAction(QStringLiteral("Second"));
        dropDown = new QToolButton;
        dropDown->setText(QStringLiteral("More"));
        dropDown->setMenu(more);
        dropDown->setPopupMode(QToolButton::InstantPopup);
        toolBar->addWidget(dropDown);
        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        edit = new QLineEdit;
        layout->addWidget(edit);
        layout->addStretch();
        window->setCentralWidget(central);
        window->statusBar()->showMessage(QStringLiteral("ready"));
        window->menuBar()->setVisible(menuBarShown);
        window->resize(700, 500);
    }

    bool show()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            return false;
        }
        window->activateWindow();
        edit->setFocus();
        return QTest::qWaitFor([this] { return QApplication::focusWidget() == edit; }, 5000);
    }
};

// The popup currently shown, once its window is exposed.
QMenu *shownMenu()
{
    QMenu *menu = nullptr;
    const bool shown = QTest::qWaitFor(
        [&menu] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu->windowHandle() && menu->windowHandle()->isExposed();
        },
        5000);
    return shown ? menu : nullptr;
}

// The top-level window that the popup is attached to.
QWindow *attachedTo(const QMenu *menu)
{
    QWindow *window = menu->windowHandle()->transientParent();
    while (window && window->transientParent() && window->type() == Qt::Popup) {
        window = window->transientParent();
    }
    return window;
}

// What a popup looked like while it was open: opened by @p open, which may block in the
// popup's own event loop, and closed with Escape once it was exposed.
struct OpenMenu
{
    QPointer<QMenu> menu;
    QPoint topLeft;
    QWindow *attachedTo = nullptr;
    int entries = 0;
    bool closed = false;
};
OpenMenu whileOpen(const std::function<void()> &open)
{
    OpenMenu seen;
    auto *poll = new QTimer;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(poll, &QTimer::timeout, poll, [&seen, poll, &clock] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu && menu->windowHandle() && menu->windowHandle()->isExposed()) {
            seen.menu = menu;
            seen.topLeft = menu->geometry().topLeft();
            seen.attachedTo = attachedTo(menu);
            seen.entries = menu->actions().size();
            QTest::keyClick(menu, Qt::Key_Escape);
            poll->stop();
        } else if (clock.elapsed() > 10000) {
            poll->stop();
        }
    });
    poll->start(20);
    open();
    const bool polled = QTest::qWaitFor([&poll] { return !poll->isActive(); }, 12000);
    Q_UNUSED(polled) // a menu that never opened leaves seen.menu null
    delete poll;
    seen.closed = seen.menu && QTest::qWaitFor([&seen] { return !seen.menu->isVisible(); }, 5000);
    return seen;
}

// Places where the popups open, relative to the window's top-left corner; the same on every
// platform, also where global positions are the compositor's secret (Wayland), because the
// window and its popups agree on one frame of reference.
QPoint inWindow(const QWidget *window, const QPoint &global)
{
    return global - window->mapToGlobal(QPoint(0, 0));
}

} // namespace

class TestPopups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Popups must fit on the screen without being moved aside.
        QVERIFY(QGuiApplication::primaryScreen());
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().height() >= 600);
    }

    void menuBarMenu()
    {
        Window w;
        QVERIFY(w.show());
        QMenuBar *bar = w.window->menuBar();
        const QRect title = bar->actionGeometry(w.file->menuAction());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title.center());
        QMenu *menu = shownMenu();
        QVERIFY(menu);
        QCOMPARE(menu, w.file);
        QCOMPARE(attachedTo(menu), w.window->windowHandle());
        // Below its title, left edges aligned.
        QCOMPARE(inWindow(w.window.get(), menu->geometry().topLeft()),
            inWindow(w.window.get(), bar->mapToGlobal(title.bottomLeft() + QPoint(0, 1))));

        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // Escape leaves the menu bar; the focus goes back where it was.
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), w.edit);
    }

    void menuEntryRunsAndCloses()
    {
        Window w;
        QVERIFY(w.show());
        QSignalSpy saved(w.save, &QAction::triggered);
        QMenuBar *bar = w.window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
            bar->actionGeometry(w.file->menuAction()).center());
        QMenu *menu = shownMenu();
        QVERIFY(menu);
        QTest::mouseClick(
            menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(w.save).center());
        QTRY_COMPARE(saved.count(), 1);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(QApplication::focusWidget(), w.edit);
    }

    void contextMenuAtItsPoint()
    {
        Window w;
        QVERIFY(w.show());
        QMenu menu(w.edit);
        menu.addAction(QStringLiteral("Context entry"));
        const QPoint at = w.edit->mapToGlobal(QPoint(20, w.edit->height()));
        menu.popup(at);
        QCOMPARE(shownMenu(), &menu);
        QCOMPARE(inWindow(w.window.get(), menu.geometry().topLeft()), inWindow(w.window.get(), at));
        QCOMPARE(attachedTo(&menu), w.window->windowHandle());
        QTest::keyClick(&menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu.isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), w.edit);
    }

    void toolButtonMenus_data()
    {
        QTest::addColumn<bool>("hamburger");
        QTest::newRow("hamburger button") << true;
        QTest::newRow("drop-down button") << false;
    }
    void toolButtonMenus()
    {
        QFETCH(bool, hamburger);
        Window w(!hamburger); // the hamburger button shows while the menu bar is hidden
        QVERIFY(w.show());
        QToolButton *button = hamburger ? w.hamburgerButton : w.dropDown;
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        QSignalSpy aboutToShow(w.hamburger, &ZHamburgerMenu::aboutToShowMenu);
        const QPoint below
            = inWindow(w.window.get(), button->mapToGlobal(QPoint(0, button->height())));
        for (int round = 0; round < 2; ++round) {
            // The button runs its menu modally: look at it and close it from inside.
            const OpenMenu open
                = whileOpen([button] { QTest::mouseClick(button, Qt::LeftButton); });
            QVERIFY2(open.menu, "no menu opened");
            if (hamburger) {
                QCOMPARE(aboutToShow.count(), round + 1);
                QVERIFY(open.entries > 0); // the menu bar's menus are offered in it
            } else {
                QCOMPARE(open.menu.data(), button->menu());
            }
            QCOMPARE(open.attachedTo, w.window->windowHandle());
            // Below the button, left edges aligned, every time.
            QCOMPARE(inWindow(w.window.get(), open.topLeft), below);
            QVERIFY(open.closed);
            QVERIFY(!QApplication::activePopupWidget());
            QVERIFY(!button->isDown());
        }
        QTRY_COMPARE(QApplication::focusWidget(), w.edit);
    }

    // Without a shown button (the tool bar hidden) and without a menu bar, the hamburger's
    // shortcut opens its menu over the window the user works in.
    void hamburgerFromItsShortcut()
    {
        Window w(false);
        w.toolBar->hide();
        QVERIFY(w.show());
        QSignalSpy aboutToShow(w.hamburger, &ZHamburgerMenu::aboutToShowMenu);
        QTest::keySequence(w.edit, w.hamburger->shortcut());
        QMenu *menu = shownMenu();
        QVERIFY(menu);
        QCOMPARE(aboutToShow.count(), 1);
        QCOMPARE(attachedTo(menu), w.window->windowHandle());
        const QRect inside(QPoint(0, 0), w.window->size());
        QVERIFY2(inside.contains(inWindow(w.window.get(), menu->geometry().topLeft())),
            qPrintable(QStringLiteral("menu at (%1, %2) in a window of %3 x %4")
                           .arg(inWindow(w.window.get(), menu->geometry().topLeft()).x())
                           .arg(inWindow(w.window.get(), menu->geometry().topLeft()).y())
                           .arg(w.window->width())
                           .arg(w.window->height())));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), w.edit);
    }

    void commandBar_data()
    {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("running an entry") << QStringLiteral("run");
        QTest::newRow("focus leaving") << QStringLiteral("focus");
    }
    void commandBar()
    {
        QFETCH(QString, closeBy);
        Window w;
        QVERIFY(w.show());
        QSignalSpy quitted(w.quit, &QAction::triggered);
        QPointer<ZCommandBar> bar = new ZCommandBar(w.window.get());
        bar->setActions({{QStringLiteral("File"), {w.save, w.quit}}});
        QTRY_VERIFY(bar->isVisible());
        auto *field = bar->findChild<QLineEdit *>();
        QVERIFY(field);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // At the top centre of the area between the bars, inside the window.
        const QRect area = w.window->centralWidget()->geometry();
        const QRect placed = bar->geometry();
        QVERIFY(area.contains(placed.topLeft()));
        QVERIFY(placed.width() <= area.width());
        QVERIFY(qAbs(placed.center().x() - area.center().x()) <= 1);
        QCOMPARE(placed.top(), w.toolBar->geometry().bottom() + 6); // just below the tool bar
        QVERIFY(bar->isVisibleTo(w.window.get()));
        QCOMPARE(bar->window(), w.window.get());

        if (closeBy == QLatin1String("escape")) {
            QTest::keyClick(field, Qt::Key_Escape);
        } else if (closeBy == QLatin1String("run")) {
            QTest::keyClicks(field, QStringLiteral("quit"));
            QTest::keyClick(field, Qt::Key_Return);
            QTRY_COMPARE(quitted.count(), 1);
        } else {
            w.edit->setFocus();
        }
        QTRY_VERIFY(!bar);
        if (closeBy != QLatin1String("run")) {
            QCOMPARE(quitted.count(), 0);
        }
        QTRY_COMPARE(QApplication::focusWidget(), w.edit);
        QVERIFY(w.window->isVisible());
    }
};

QTEST_MAIN(TestPopups)
#include "tst_popups.moc"

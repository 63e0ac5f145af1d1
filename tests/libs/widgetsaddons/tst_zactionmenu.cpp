// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include <zactionmenu.h>

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// Checks that an action and its menu behave as one object wherever the action is placed: in a menu
// it opens as a submenu, in a tool bar it becomes a button that pops the menu up, and its deletion
// takes menu and button along. The test functions share no state; they build their own actions and
// windows. Those that show a window wait until it is exposed before they send input or look at the
// button.
class tst_ZActionMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuIsTheActionsMenu();
    void submenuInMenus();
    void toolButtonInToolBars();
    void deletedWithTheAction();
};

void tst_ZActionMenu::menuIsTheActionsMenu()
{
    QObject owner;
    const QIcon icon = QIcon::fromTheme(QStringLiteral("document-open"));
    auto *action = new ZActionMenu(icon, QStringLiteral("&Things"), &owner);
    QCOMPARE(action->parent(), &owner);
    QCOMPARE(action->text(), QStringLiteral("&Things"));
    QVERIFY(action->menu());
    // Asks through the base class, as code that knows just QAction does, so the menu must be set
    // on the action itself and not merely be returned by ZActionMenu::menu().
    QAction *plain = action;
    QCOMPARE(plain->menu<QMenu *>(), action->menu());

    QAction one(QStringLiteral("one"));
    QAction two(QStringLiteral("two"));
    QAction three(QStringLiteral("three"));
    action->addAction(&one);
    // Has to be announced before the call; the test fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "ZActionMenu::addAction: null action");
    action->addAction(nullptr);
    QAction *separator = action->addSeparator();
    action->addAction(&three);
    action->insertAction(&three, &two);
    QCOMPARE(action->menu()->actions(), QList<QAction *>({&one, separator, &two, &three}));
    action->removeAction(&one);
    QCOMPARE(action->menu()->actions(), QList<QAction *>({separator, &two, &three}));
    QCOMPARE(one.parent(), nullptr); // the menu does not take the actions
}

void tst_ZActionMenu::submenuInMenus()
{
    QMenu menu;
    // Declared after its parent on the stack, so it is destroyed first and leaves the parent's
    // child list; in the other order the menu would delete a stack object.
    ZActionMenu action(QStringLiteral("Sub"), &menu);
    QAction entry(QStringLiteral("entry"));
    action.addAction(&entry);
    menu.addAction(&action);
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Shown as a submenu item, not as an embedded widget.
    QVERIFY(!menu.findChild<QToolButton *>());
    QSignalSpy aboutToShow(action.menu(), &QMenu::aboutToShow);
    menu.setActiveAction(&action);
    QTest::keyClick(&menu, Qt::Key_Right);
    QTRY_COMPARE(aboutToShow.count(), 1);
    QTRY_VERIFY(action.menu()->isVisible());
    action.menu()->hide();
    menu.hide();
}

void tst_ZActionMenu::toolButtonInToolBars()
{
    QMainWindow window;
    QToolBar *toolBar = window.addToolBar(QStringLiteral("tools"));
    // Differs from the default icon-only style, so the later comparison proves that the button
    // took over the tool bar's style.
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *action = new ZActionMenu(QStringLiteral("Tools"), &window);
    toolBar->addAction(action);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action));
    QVERIFY(button);
    QCOMPARE(button->defaultAction(), action); // which brings the menu
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(button->text(), QStringLiteral("Tools"));
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // Changed after the button exists: it must follow later changes too, not just copy the size
    // when made.
    toolBar->setIconSize(QSize(40, 40));
    QCOMPARE(button->iconSize(), QSize(40, 40));

    // A click opens the menu (its own event loop, left again by closing the menu).
    bool shown = false;
    // Connected before the click, because mouseClick() does not return until the menu is closed.
    // The zero timer fires inside the menu's own loop, after aboutToShow has returned and the menu
    // is up.
    connect(action->menu(), &QMenu::aboutToShow, this, [&shown, action]() {
        shown = true;
        QTimer::singleShot(0, action->menu(), &QMenu::close);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(shown);
}

void tst_ZActionMenu::deletedWithTheAction()
{
    QMainWindow window;
    QToolBar *toolBar = window.addToolBar(QStringLiteral("tools"));
    auto *action = new ZActionMenu(QStringLiteral("Tools"), &window);
    toolBar->addAction(action);
    window.menuBar()->addAction(action);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Guarded pointers turn null when their object dies. They are checked straight after the
    // delete, with no event loop in between, so a deferred deletion would fail here.
    QPointer<QMenu> menu = action->menu();
    QPointer<QWidget> button = toolBar->widgetForAction(action);
    QVERIFY(button);
    delete action;
    QVERIFY(menu.isNull());
    QVERIFY(button.isNull());
    QVERIFY(toolBar->actions().isEmpty());
}

QTEST_MAIN(tst_ZActionMenu)
#include "tst_zactionmenu.moc"

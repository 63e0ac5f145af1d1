// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include <ztoolbarpopupaction.h>

#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// Checks how an action with a popup menu appears on a tool bar and in an ordinary menu. The tool
// bar button is looked up through the action and compared with it, both when first created and
// after the mode changes later. Modes that have a popup are compared with those of QToolButton as
// integers, so their numeric values must stay equal.
class TestToolBarPopupAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void popupModes_data();
    void popupModes();
    void popupModeChangesExistingButtons();
    void menuGoesWithTheAction();
};

void TestToolBarPopupAction::popupModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("hasMenu");
    QTest::newRow("no popup") << int(ZToolBarPopupAction::NoPopup) << false;
    QTest::newRow("delayed") << int(ZToolBarPopupAction::DelayedPopup) << true;
    QTest::newRow("menu button") << int(ZToolBarPopupAction::MenuButtonPopup) << true;
    QTest::newRow("instant") << int(ZToolBarPopupAction::InstantPopup) << true;
}

void TestToolBarPopupAction::popupModes()
{
    QFETCH(int, mode);
    QFETCH(bool, hasMenu);
    ZToolBarPopupAction action(QIcon(), QStringLiteral("Back"), nullptr);
    QCOMPARE(action.popupMode(), ZToolBarPopupAction::MenuButtonPopup);
    // The popup menu exists whatever the mode is; the mode only decides whether the button gets
    // it.
    action.popupMenu()->addAction(QStringLiteral("Page 1"));
    action.setPopupMode(ZToolBarPopupAction::PopupMode(mode));
    QCOMPARE(int(action.popupMode()), mode);

    QToolBar toolBar;
    toolBar.addAction(&action);
    auto *button = qobject_cast<QToolButton *>(toolBar.widgetForAction(&action));
    QVERIFY(button);
    QCOMPARE(button->defaultAction(), &action);
    QCOMPARE(button->menu(), hasMenu ? action.popupMenu() : nullptr);
    // Without a popup there is no QToolButton mode to compare with, so only the missing menu
    // counts.
    if (hasMenu) {
        QCOMPARE(int(button->popupMode()), mode);
    }

    // A menu shows a plain item.
    QMenu menu;
    menu.addAction(&action);
    // menu() stays null although popupMenu() has an entry, so the outer menu shows no submenu.
    QVERIFY(!action.menu<QMenu *>());
}

void TestToolBarPopupAction::popupModeChangesExistingButtons()
{
    ZToolBarPopupAction action(QIcon(), QStringLiteral("Back"), nullptr);
    action.setPopupMode(ZToolBarPopupAction::NoPopup);
    QToolBar toolBar;
    toolBar.addAction(&action);
    auto *button = qobject_cast<QToolButton *>(toolBar.widgetForAction(&action));
    QVERIFY(!button->menu());

    // The button is not fetched again: the same widget must gain the menu and the new mode.
    action.setPopupMode(ZToolBarPopupAction::MenuButtonPopup);
    QCOMPARE(button->menu(), action.popupMenu());
    QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);

    // Has to be announced before the call that warns; the test also fails if the warning never
    // comes. The value 42 is no known mode and ends up as NoPopup.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown popup mode")));
    action.setPopupMode(ZToolBarPopupAction::PopupMode(42));
    QCOMPARE(action.popupMode(), ZToolBarPopupAction::NoPopup);
    QVERIFY(!button->menu());

    QSignalSpy triggered(&action, &QAction::triggered);
    // With the menu gone, a click goes straight to the action and triggers it once.
    button->click();
    QCOMPARE(triggered.size(), 1);
}

void TestToolBarPopupAction::menuGoesWithTheAction()
{
    QPointer<QMenu> menu;
    {
        ZToolBarPopupAction action(QIcon(), QStringLiteral("Back"), nullptr);
        menu = action.popupMenu();
        // Shows that the menu existed, so the null check after the scope proves its deletion.
        QVERIFY(menu);
    }
    QVERIFY(!menu);
}

QTEST_MAIN(TestToolBarPopupAction)
#include "tst_ztoolbarpopupaction.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include <zselectaction.h>

#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

namespace {

// Exercises a selection action without showing any window: grouping and choosing items, ownership
// when items leave, the path of a trigger, and the widget a tool bar creates in each mode. The
// subclass overrides the protected trigger hook to note the action and then passes it to the base,
// so a test can compare what the hook saw with the signals sent. Each test slot builds its own
// action on the stack, so no state passes between tests. QTEST_MAIN supplies the application
// object that menus, tool bars and combo boxes need.
class RecordingSelectAction : public ZSelectAction
{
public:
    using ZSelectAction::ZSelectAction;
    QList<QAction *> seen;

protected:
    void slotActionTriggered(QAction *action) override
    {
        // Noted before the base call, so anything the base sets off already finds the action in
        // the list.
        seen.append(action);
        ZSelectAction::slotActionTriggered(action);
    }
};

} // namespace

class TestSelectAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemsAndSelection();
    void removeAndClear();
    void triggerSignals();
    void toolBarWidgets_data();
    void toolBarWidgets();
    void comboBoxFollowsItems();
    void menuGoesWithTheAction();
};

void TestSelectAction::itemsAndSelection()
{
    ZSelectAction action(QIcon(), QStringLiteral("&Mode"), nullptr);
    QCOMPARE(action.text(), QStringLiteral("&Mode"));
    QVERIFY(action.menu<QMenu *>());
    QCOMPARE(action.toolBarMode(), ZSelectAction::MenuMode);
    QCOMPARE(action.currentItem(), -1);
    QVERIFY(!action.currentAction());

    QAction *one = action.addAction(QStringLiteral("One"));
    QAction *two = action.addAction(QStringLiteral("T&wo"));
    QAction external(QStringLiteral("Three"));
    // An action made elsewhere joins the same exclusive group and becomes checkable, just like
    // those created from text.
    action.addAction(&external);
    QCOMPARE(action.actions(), (QList<QAction *> {one, two, &external}));
    QCOMPARE(action.items(), (QStringList {"One", "T&wo", "Three"}));
    QCOMPARE(action.menu<QMenu *>()->actions(), action.actions());
    QCOMPARE(one->parent(), action.selectableActionGroup());
    QCOMPARE(external.actionGroup(), action.selectableActionGroup());
    QVERIFY(one->isCheckable() && external.isCheckable());
    QCOMPARE(action.action(1), two);
    // Three items give the valid indexes 0 to 2; one past the end and -1 both yield null.
    QVERIFY(!action.action(3));
    QVERIFY(!action.action(-1));
    // The lookup ignores the accelerator marker: "T&wo" is compared as "Two", which matches "two"
    // only when case is ignored. The default is case sensitive, so the next line finds nothing.
    QCOMPARE(action.action(QStringLiteral("two"), Qt::CaseInsensitive), two);
    QVERIFY(!action.action(QStringLiteral("two")));

    QVERIFY(action.setCurrentItem(1));
    QCOMPARE(action.currentItem(), 1);
    QCOMPARE(action.currentAction(), two);
    QCOMPARE(action.currentText(), QStringLiteral("T&wo"));
    // Exclusive: selecting another unchecks the first.
    QVERIFY(action.setCurrentAction(&external));
    QVERIFY(!two->isChecked());
    QCOMPARE(action.currentItem(), 2);

    QAction stranger(QStringLiteral("Stranger"));
    // An action that is not an item is refused and the selection stays as it was, unlike a bad
    // index, which is refused but also clears the selection.
    QVERIFY(!action.setCurrentAction(&stranger));
    QCOMPARE(action.currentAction(), &external);
    QVERIFY(!action.setCurrentItem(7));
    QCOMPARE(action.currentItem(), -1); // out of range unchecks
    QVERIFY(!external.isChecked());

    action.setCurrentItem(0);
    // external is a local that is destroyed before action, so it is taken out while both still
    // exist. The returned pointer is ignored because there is nothing on the heap to delete.
    action.removeAction(&external);
}

void TestSelectAction::removeAndClear()
{
    ZSelectAction action(nullptr);
    // QPointer turns null when its object is destroyed, which is how the deletions further down
    // are seen.
    QPointer<QAction> one = action.addAction(QStringLiteral("One"));
    QPointer<QAction> two = action.addAction(QStringLiteral("Two"));
    QPointer<QAction> three = action.addAction(QStringLiteral("Three"));

    // Ownership comes back to the caller, so the unique_ptr also frees the action if a check below
    // returns early.
    std::unique_ptr<QAction> taken(action.removeAction(two));
    QCOMPARE(taken.get(), two.data());
    QVERIFY(!taken->parent()); // the caller owns it now
    QVERIFY(!taken->actionGroup());
    QVERIFY(!action.menu<QMenu *>()->actions().contains(taken.get()));
    QCOMPARE(action.actions(), (QList<QAction *> {one, three}));
    // Removing an action that is no longer an item, or null, returns null.
    QVERIFY(!action.removeAction(taken.get()));
    QVERIFY(!action.removeAction(nullptr));

    // An item removed does not report triggering any more.
    QSignalSpy spy(&action, &ZSelectAction::actionTriggered);
    taken->trigger();
    QCOMPARE(spy.size(), 0);

    // The new item goes in front of three, so the order is One, Two, Three and two sits at index
    // 1. release() gives the ownership up again.
    action.insertAction(three, taken.release());
    QCOMPARE(action.actions().size(), 3);
    QCOMPARE(action.menu<QMenu *>()->actions().at(1), two.data());

    action.setItems({QStringLiteral("A"), QStringLiteral("B")});
    QVERIFY(!one && !three); // deleted
    QCOMPARE(action.items(), (QStringList {"A", "B"}));
    action.clear();
    QVERIFY(action.actions().isEmpty());
    QVERIFY(action.menu<QMenu *>()->actions().isEmpty());
}

void TestSelectAction::triggerSignals()
{
    RecordingSelectAction action(nullptr);
    action.addAction(QStringLiteral("One"));
    QAction *two = action.addAction(QStringLiteral("Two"));
    QSignalSpy actions(&action, &ZSelectAction::actionTriggered);
    QSignalSpy indexes(&action, &ZSelectAction::indexTriggered);
    QSignalSpy texts(&action, &ZSelectAction::textTriggered);

    // One trigger of the second item must reach the hook once and send the action, its zero-based
    // index 1 and its text, and also make it the current item.
    two->trigger();
    QCOMPARE(action.seen, QList<QAction *> {two});
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.at(0).at(0).value<QAction *>(), two);
    QCOMPARE(indexes.at(0).at(0).toInt(), 1);
    QCOMPARE(texts.at(0).at(0).toString(), QStringLiteral("Two"));
    QVERIFY(two->isChecked());
    QCOMPARE(action.currentItem(), 1);
}

void TestSelectAction::toolBarWidgets_data()
{
    QTest::addColumn<int>("mode");
    // Modes are stored as int and cast back in the test, so the column needs no meta type for the
    // enum.
    QTest::newRow("menu mode") << int(ZSelectAction::MenuMode);
    QTest::newRow("combo box mode") << int(ZSelectAction::ComboBoxMode);
}

void TestSelectAction::toolBarWidgets()
{
    QFETCH(int, mode);
    ZSelectAction action(QStringLiteral("Zoom"), nullptr);
    action.setToolBarMode(ZSelectAction::ToolBarMode(mode));
    action.setItems({QStringLiteral("50%"), QStringLiteral("100%")});
    action.setCurrentItem(1);

    QToolBar toolBar;
    // Items and selection are set before the tool bar asks for its widget, so a new combo box has
    // to start from existing state: two entries with index 1 current.
    toolBar.addAction(&action);
    QWidget *widget = toolBar.widgetForAction(&action);
    QVERIFY(widget);
    if (mode == ZSelectAction::MenuMode) {
        auto *button = qobject_cast<QToolButton *>(widget);
        QVERIFY(button);
        QCOMPARE(button->defaultAction(), &action);
        // With InstantPopup a click opens the list of items at once instead of triggering the
        // action itself.
        QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    } else {
        auto *combo = qobject_cast<QComboBox *>(widget);
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(combo->itemText(0), QStringLiteral("50%"));
    }

    // In a menu the action is a submenu, not a widget.
    QMenu menu;
    menu.addAction(&action);
    // menuAction() is the action that represents a menu inside another menu; being the same object
    // makes the outer menu show a submenu.
    QCOMPARE(action.menu<QMenu *>()->menuAction(), &action);
}

void TestSelectAction::comboBoxFollowsItems()
{
    ZSelectAction action(nullptr);
    action.setToolBarMode(ZSelectAction::ComboBoxMode);
    QToolBar toolBar;
    // Here the combo box is created while the action is still empty, so every later change has to
    // be carried over to an existing widget.
    toolBar.addAction(&action);
    auto *combo = qobject_cast<QComboBox *>(toolBar.widgetForAction(&action));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 0);

    action.addAction(QStringLiteral("&Red"));
    QAction *green = action.addAction(QStringLiteral("Green"));
    QCOMPARE(combo->count(), 2);
    // The combo box text drops the accelerator marker, so "&Red" appears as "Red".
    QCOMPARE(combo->itemText(0), QStringLiteral("Red"));

    QSignalSpy triggered(&action, &ZSelectAction::textTriggered);
    // Stands in for the user picking an entry, since changing the index from code does not emit
    // activated(). Index 1 must come out as Green.
    Q_EMIT combo->activated(1);
    QCOMPARE(triggered.size(), 1);
    QCOMPARE(triggered.at(0).at(0).toString(), QStringLiteral("Green"));
    QCOMPARE(action.currentAction(), green);

    action.setCurrentItem(0);
    QCOMPARE(combo->currentIndex(), 0);
    green->setText(QStringLiteral("Lime"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Lime"));
    // removeAction() hands the item over, so the test deletes it.
    delete action.removeAction(green);
    QCOMPARE(combo->count(), 1);
}

void TestSelectAction::menuGoesWithTheAction()
{
    QPointer<QMenu> menu;
    QPointer<QAction> item;
    {
        ZSelectAction action(nullptr);
        item = action.addAction(QStringLiteral("One"));
        menu = action.menu<QMenu *>();
        // Without this check the null test after the scope would also pass for a menu that was
        // never there.
        QVERIFY(menu);
    }
    QVERIFY(!menu);
    QVERIFY(!item);
}

QTEST_MAIN(TestSelectAction)
#include "tst_zselectaction.moc"

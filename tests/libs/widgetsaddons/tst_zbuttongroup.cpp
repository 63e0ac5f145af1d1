// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// ZButtonGroup: bound by name through "current"; checked with mouse and keys, or by the program.

#include "settingwidgetfixture.h"

#include <zbuttongroup.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using namespace SettingWidgetFixture;

// Runs a group of four buttons through a settings page, where its index travels from the skeleton
// to the widget with updateWidgets() and back to the store with updateSettings(). Page saves a
// value other than the default before it binds the group, so a test starts unchanged but not at
// its default. Tests then change the index by program, mouse or keys, and compare the group's own
// signals with the page's count of modifications. One test uses a bare group without a page, to
// cover buttons that were not added through addButton().
class TestZButtonGroup : public QObject
{
    Q_OBJECT

private:
    struct Page : BoundPage
    {
        Page()
        {
            skeleton->addItemInt(QStringLiteral("Placement"), 0);
            // The stored 2 differs from the default 0, which defaults() relies on. It is saved
            // before the binding, so hasChanged() starts out false.
            skeleton->setValue(QStringLiteral("Placement"), 2);
            skeleton->save();
            auto *made = new ZButtonGroup(QStringLiteral("Placement"));
            // The order gives the index: Top 0, Bottom 1, Left 2, Right 3. The tests count on Left
            // being checked at the start.
            for (const char *text : {"Top", "Bottom", "Left", "Right"}) {
                made->addButton(QLatin1String(text));
            }
            group = bind(made, QStringLiteral("Placement"));
        }
        int stored() const { return storedValue(QStringLiteral("Placement"), 0).toInt(); }
        ZButtonGroup *group = nullptr;
    };

private Q_SLOTS:
    // Runs after each test function and data row. It waits rather than checks once, so that
    // windows deleted through the event loop have time to go; one left over would disturb the next
    // test's focus.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void roundTrip()
    {
        Page p;
        QCOMPARE(p.group->current(), 2);
        QVERIFY(p.group->buttons().at(2)->isChecked());
        QVERIFY(!p.manager->hasChanged());
        // A change by the program counts as unsaved just like one by the user; the store keeps 2
        // until updateSettings().
        p.group->setCurrent(3);
        QVERIFY(p.manager->hasChanged());
        p.manager->updateSettings();
        QCOMPARE(p.stored(), 3);
        p.skeleton->setValue(QStringLiteral("Placement"), 1);
        p.manager->updateWidgets();
        QCOMPARE(p.group->current(), 1);
        QCOMPARE(p.group->buttons().at(1)->text(), QStringLiteral("Bottom"));
    }

    // One click is one change: the binding reads the group box, not each of its buttons.
    void click()
    {
        Page p;
        p.page.show();
        QSignalSpy changed(p.group, &ZButtonGroup::changed);
        QSignalSpy clicked(p.group, &ZButtonGroup::clicked);
        QTest::mouseClick(p.group->buttons().at(0), Qt::LeftButton);
        QCOMPARE(p.group->current(), 0);
        // Two buttons toggle here, 2 off and 0 on, yet the group must report a single change that
        // carries the new index.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 0);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(p.modified->count(), 1);
        QVERIFY(!p.group->buttons().at(2)->isChecked());
        // Clicking the checked button again changes nothing.
        QTest::mouseClick(p.group->buttons().at(0), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(p.group->current(), 0);
    }

    // Rows start from index 2 of a group with four buttons, so -1 to 3 is accepted and -1 means no
    // button. An index outside that range warns and leaves 2 in place without a signal.
    void setCurrent_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("signals");
        QTest::addColumn<bool>("warns");
        QTest::newRow("another") << 0 << 0 << 1 << false;
        QTest::newRow("the same") << 2 << 2 << 0 << false;
        QTest::newRow("none") << -1 << -1 << 1 << false;
        QTest::newRow("past the last") << 4 << 2 << 0 << true;
        QTest::newRow("below -1") << -2 << 2 << 0 << true;
    }

    void setCurrent()
    {
        QFETCH(int, index);
        QFETCH(int, expected);
        QFETCH(int, signals);
        QFETCH(bool, warns);
        Page p;
        QSignalSpy changed(p.group, &ZButtonGroup::changed);
        if (warns) {
            QTest::ignoreMessage(QtWarningMsg,
                qPrintable(QStringLiteral("ZButtonGroup::setCurrent: no button at %1 of 4 in "
                                          "\"zcfg_Placement\"")
                               .arg(index)));
        }
        p.group->setCurrent(index);
        QCOMPARE(p.group->current(), expected);
        QCOMPARE(changed.count(), signals);
        if (signals) {
            QCOMPARE(changed.at(0).at(0).toInt(), expected);
        }
        // Counts the buttons themselves, so current() cannot report an index that the buttons do
        // not show: none checked for -1, otherwise exactly one.
        int checked = 0;
        const QList<QAbstractButton *> buttons = p.group->buttons();
        for (QAbstractButton *button : buttons) {
            checked += button->isChecked();
        }
        QCOMPARE(checked, expected < 0 ? 0 : 1);
        if (expected < 0) { // and back to a button
            p.group->setCurrent(1);
            QCOMPARE(p.group->current(), 1);
        }
    }

    // Buttons made children directly, as a form designer does, are taken in child order.
    void childrenMadeElsewhere()
    {
        ZButtonGroup group;
        auto *layout = new QVBoxLayout(&group);
        auto *first = new QRadioButton(QStringLiteral("first"), &group);
        auto *second = new QCheckBox(QStringLiteral("second"), &group);
        auto *third = new QPushButton(QStringLiteral("third"), &group);
        // A push button is not checkable by default, and a click would then never make it the
        // current one.
        third->setCheckable(true);
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(second),
                 static_cast<QWidget *>(third)}) {
            layout->addWidget(w);
        }
        QCOMPARE(group.buttons(), (QList<QAbstractButton *> {first, second, third}));
        QCOMPARE(group.current(), -1);
        QSignalSpy changed(&group, &ZButtonGroup::changed);
        group.show();
        QTest::mouseClick(second, Qt::LeftButton);
        QTest::mouseClick(third, Qt::LeftButton);
        QCOMPARE(group.current(), 2);
        QVERIFY(!second->isChecked()); // exclusive, check boxes too
        // From -1 to 1 and from 1 to 2; unchecking the second button on the way adds no signal of
        // its own.
        QCOMPARE(changed.count(), 2);

        // A button added later comes last; one deleted leaves the group.
        auto *fourth = new QRadioButton(QStringLiteral("fourth"));
        group.addButton(fourth);
        QCOMPARE(group.indexOf(fourth), 3);
        QCOMPARE(fourth->parentWidget(), &group);
        delete second;
        QCOMPARE(group.buttons(), (QList<QAbstractButton *> {first, third, fourth}));
        // The third button is still the checked one, but its index drops from 2 to 1 because the
        // button before it is gone. An index is a position, not a lasting identity.
        QCOMPARE(group.current(), 1);
        QTest::ignoreMessage(QtWarningMsg, "ZButtonGroup::addButton: null button");
        group.addButton(nullptr);
        QCOMPARE(group.buttons().size(), 3);
    }

    void keyboard()
    {
        Page p;
        // Focus and arrow keys need an active window, so showing the page is not enough here.
        QVERIFY(p.showActive());
        QSignalSpy changed(p.group, &ZButtonGroup::changed);
        QAbstractButton *checked = p.group->buttons().at(2);
        checked->setFocus();
        QTest::keyClick(checked, Qt::Key_Down);
        QCOMPARE(p.group->current(), 3);
        QCOMPARE(QApplication::focusWidget(), p.group->buttons().at(3));
        // Keys go to the button that has the focus at that moment, as focus moves along with the
        // check: 2 to 3, back to 2, then to 1, which makes three changes.
        QTest::keyClick(p.group->buttons().at(3), Qt::Key_Up);
        QTest::keyClick(p.group->buttons().at(2), Qt::Key_Up);
        QCOMPARE(p.group->current(), 1);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(p.modified->count(), 3);
    }

    void defaults()
    {
        Page p;
        p.manager->setDefaultsIndicatorsVisible(true);
        QVERIFY(!p.manager->isDefault());
        QVERIFY(p.group->property(indicator).toBool());
        // Puts the default 0 into the widget, which clears the indicator at once; the wait below
        // allows for a modification that is reported later.
        p.manager->updateWidgetsDefault();
        QCOMPARE(p.group->current(), 0);
        QVERIFY(p.manager->isDefault());
        QVERIFY(!p.group->property(indicator).toBool());
        QTRY_COMPARE(p.modified->count(), 1);
    }
};

QTEST_MAIN(TestZButtonGroup)
#include "tst_zbuttongroup.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// ZColorCombo: bound by name, chosen from the list with mouse and keys, or through "Custom…".

#include "settingwidgetfixture.h"

#include <zcolorcombo.h>

#include <QAbstractItemView>
#include <QColorDialog>

using namespace SettingWidgetFixture;

namespace {

// Blue belongs to the standard colours, while the stored colour doesn't, so a fresh page is away
// from its default and shows the custom entry, and resetting it leads back to an entry of the
// list.
const QColor defaultColor(Qt::blue);
const QColor storedColor(0x11, 0x22, 0x33); // not among the standard colours

// Opens the list of @p combo and clicks its entry @p row.
void clickEntry(ZColorCombo *combo, int row)
{
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY(view->isVisible());
    // visualRect gives viewport coordinates, which is why the click goes to the viewport and not
    // to the view itself.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTRY_VERIFY(!view->isVisible());
}

} // namespace

// The tests drive the combo either alone or on a page that binds it to a stored setting. Row 0 is
// the custom entry, and colour i of the list sits at row i + 1, an offset the tests rely on
// throughout. On a page, edits by the user have to reach both the activated signal and the page's
// modified count, while setColor changes the value without activated.
class TestZColorCombo : public QObject
{
    Q_OBJECT

private:
    // A page whose combo is bound to TextColor. The value is set and saved before the bind, so the
    // combo starts with the stored colour and the manager sees no change.
    struct Page : BoundPage
    {
        Page()
        {
            skeleton->addItemColor(QStringLiteral("TextColor"), defaultColor);
            skeleton->setValue(QStringLiteral("TextColor"), storedColor);
            skeleton->save();
            combo = bind(new ZColorCombo, QStringLiteral("TextColor"));
            page.show();
        }
        QColor stored() const
        {
            return storedValue(QStringLiteral("TextColor"), defaultColor).value<QColor>();
        }
        ZColorCombo *combo = nullptr;
    };

private Q_SLOTS:
    // The tests look for a QColorDialog and drive it from code, which needs Qt's own dialog and
    // not that of the platform. The attribute has to be set before the first dialog opens.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    // Runs after each test. A closed dialog may be deleted only once the event loop runs, so this
    // waits until no top-level widget is left for the next test to stumble over.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // Covers both directions: updateSettings carries the colour of the widget to the store,
    // updateWidgets carries the value of the skeleton back to the widget.
    void roundTrip()
    {
        Page p;
        // A colour outside the list is shown by the custom entry.
        QCOMPARE(p.combo->color(), storedColor);
        QVERIFY(p.combo->isCustomColor());
        QCOMPARE(p.combo->currentIndex(), 0);
        QVERIFY(!p.manager->hasChanged());

        p.combo->setColor(Qt::red);
        QVERIFY(!p.combo->isCustomColor());
        // Each listed colour is kept as the user data of its entry, so the current entry can be
        // checked apart from color().
        QCOMPARE(p.combo->itemData(p.combo->currentIndex()).value<QColor>(), QColor(Qt::red));
        QVERIFY(p.manager->hasChanged());
        p.manager->updateSettings();
        QCOMPARE(p.stored(), QColor(Qt::red));

        p.skeleton->setValue(QStringLiteral("TextColor"), storedColor);
        p.manager->updateWidgets();
        QCOMPARE(p.combo->color(), storedColor);
    }

    void listAndCustomEntry()
    {
        ZColorCombo combo;
        // One entry more than there are colours, for the custom entry at the top.
        QCOMPARE(combo.count(), combo.colors().size() + 1);
        QCOMPARE(combo.itemText(0), QStringLiteral("Custom…"));
        QCOMPARE(combo.color(), combo.colors().constFirst());
        QCOMPARE(combo.itemText(combo.colors().indexOf(QColor(Qt::darkYellow)) + 1),
            QStringLiteral("Dark Yellow"));

        // A list of one's own: colours of the standard set keep their names, others show codes.
        const QColor odd(0x12, 0x34, 0x56, 0x78);
        combo.setColor(Qt::green);
        // Green isn't in the new list, and the invalid colour is dropped, which leaves two colours
        // at rows 1 and 2.
        combo.setColors({Qt::red, odd, QColor()});
        QCOMPARE(combo.colors(), (QList<QColor> {Qt::red, odd}));
        QCOMPARE(combo.itemText(1), QStringLiteral("Red"));
        // The code puts alpha first: red 12, green 34, blue 56 and alpha 78 give #78123456.
        QCOMPARE(combo.itemText(2), QStringLiteral("#78123456"));
        QCOMPARE(combo.color(), QColor(Qt::green)); // kept, now as the custom colour
        QVERIFY(combo.isCustomColor());
        QVERIFY(!combo.itemIcon(0).isNull());
        // As the second colour of the list, odd selects row 2. The custom entry then has no colour
        // to show, so its icon goes away.
        combo.setColor(odd);
        QCOMPARE(combo.currentIndex(), 2);
        QVERIFY(combo.itemIcon(0).isNull());

        // An invalid colour is accepted here and means no selection: index -1 and an invalid
        // color().
        combo.setColor(QColor());
        QCOMPARE(combo.currentIndex(), -1);
        QVERIFY(!combo.color().isValid());
        combo.setColors({});
        QCOMPARE(combo.count(), 18); // back to the standard colours
    }

    void userEdits()
    {
        Page p;
        // The signal has more than one overload, so the one that carries a colour must be named.
        QSignalSpy activated(p.combo, qOverload<const QColor &>(&ZColorCombo::activated));

        // Mouse: the list, then a colour of the list.
        clickEntry(p.combo, p.combo->colors().indexOf(QColor(Qt::darkGreen)) + 1);
        QCOMPARE(p.combo->color(), QColor(Qt::darkGreen));
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).value<QColor>(), QColor(Qt::darkGreen));
        QCOMPARE(p.modified->count(), 1);
        QVERIFY(p.manager->hasChanged());

        // "Custom…" opens the dialog; a colour accepted there becomes the value.
        const QColor custom(0x65, 0x43, 0x21);
        clickEntry(p.combo, 0);
        auto *dialog = waitForDialog<QColorDialog>(p.combo);
        QVERIFY(dialog);
        QCOMPARE(dialog->currentColor(), QColor(Qt::darkGreen));
        QCOMPARE(p.combo->color(), QColor(Qt::darkGreen)); // unchanged while the dialog is open
        dialog->setCurrentColor(custom);
        dialog->accept();
        QCOMPARE(p.combo->color(), custom);
        QVERIFY(p.combo->isCustomColor());
        QCOMPARE(p.combo->currentIndex(), 0);
        QCOMPARE(activated.count(), 2);
        QCOMPARE(activated.at(1).at(0).value<QColor>(), custom);
        QCOMPARE(p.modified->count(), 2);

        // Cancelled: the entry chosen before comes back, nothing is reported.
        p.combo->setColor(Qt::red);
        clickEntry(p.combo, 0);
        dialog = waitForDialog<QColorDialog>(p.combo);
        QVERIFY(dialog);
        dialog->reject();
        QCOMPARE(p.combo->color(), QColor(Qt::red));
        QCOMPARE(p.combo->itemData(p.combo->currentIndex()).value<QColor>(), QColor(Qt::red));
        QCOMPARE(activated.count(), 2);
    }

    void keyboard()
    {
        Page p;
        QSignalSpy activated(p.combo, qOverload<const QColor &>(&ZColorCombo::activated));
        // White is at row 2, below the custom entry and black. Down goes to row 3, dark gray, and
        // two steps up lead over white to black at row 1.
        p.combo->setColor(Qt::white); // the second entry of the list
        p.combo->setFocus();
        QTest::keyClick(p.combo, Qt::Key_Down);
        QCOMPARE(p.combo->color(), QColor(Qt::darkGray));
        QCOMPARE(activated.count(), 1);
        QCOMPARE(p.modified->count(), 1);
        QTest::keyClick(p.combo, Qt::Key_Up);
        QTest::keyClick(p.combo, Qt::Key_Up);
        QCOMPARE(p.combo->color(), QColor(Qt::black));
        // Up once more reaches "Custom…", which asks for a colour.
        QTest::keyClick(p.combo, Qt::Key_Up);
        auto *dialog = waitForDialog<QColorDialog>(p.combo);
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Waits until the dialog is deleted and not merely hidden, since findChild also finds
        // hidden children.
        QTRY_VERIFY(!p.combo->findChild<QColorDialog *>());
        QCOMPARE(p.combo->color(), QColor(Qt::black));
        // One signal for Down and two for the Up keys that reached a colour. The last Up only
        // opened the dialog, which was cancelled.
        QCOMPARE(activated.count(), 3);
    }

    void defaults()
    {
        Page p;
        p.manager->setDefaultsIndicatorsVisible(true);
        QVERIFY(!p.manager->isDefault());
        QVERIFY(p.combo->property(indicator).toBool());
        p.manager->updateWidgetsDefault();
        QCOMPARE(p.combo->color(), defaultColor);
        QVERIFY(!p.combo->isCustomColor());
        QVERIFY(p.manager->isDefault());
        QVERIFY(!p.combo->property(indicator).toBool());
        // The count is awaited, so the signal may also arrive once events are processed.
        QTRY_COMPARE(p.modified->count(), 1);
    }

    void germanTexts() // last: gettext keeps the language once it translated
    {
        // Must exist before the combo is made, and stays alive until the end of the test so that
        // the dialog title is German too.
        const German german;
        ZColorCombo combo;
        QCOMPARE(combo.itemText(0), QStringLiteral("Benutzerdefiniert …"));
        QCOMPARE(combo.itemText(combo.colors().indexOf(QColor(Qt::darkGray)) + 1),
            QStringLiteral("Dunkelgrau"));
        combo.setColor(QColor(0x11, 0x22, 0x33));
        QCOMPARE(combo.itemData(0, Qt::AccessibleTextRole).toString(),
            QStringLiteral("Benutzerdefinierte Farbe #112233"));
        combo.show();
        combo.openColorDialog();
        auto *dialog = waitForDialog<QColorDialog>(&combo);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Farbe auswählen"));
        dialog->reject();
    }
};

// Creates the application object that widgets need and runs the slots in the order of their
// declaration, on which the place of germanTexts depends.
QTEST_MAIN(TestZColorCombo)
#include "tst_zcolorcombo.moc"

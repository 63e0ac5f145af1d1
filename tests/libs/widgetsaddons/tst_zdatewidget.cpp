// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// ZDateWidget: bound by name, typed with the keys or picked in the calendar popup.

#include "settingwidgetfixture.h"

#include <zdatewidget.h>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QToolButton>

using namespace SettingWidgetFixture;

namespace {

const QDate defaultDate(2020, 1, 1);
// The day before a leap day, so small steps cross the edge of the month: one day on is 29
// February, a week on is 6 March.
const QDate storedDate(2024, 2, 28);

} // namespace

// Checks a date field whose value can be typed in the edit or picked in a calendar popup, with
// both ways ending in the same date and the same signal. Page saves a date, fixes the display
// format and binds the widget; the manager then moves the value between skeleton, widget and
// store. In the edit a key step changes the date at once, while in the popup the keys just move
// the selection until Return takes it and Escape drops it.
class TestZDateWidget : public QObject
{
    Q_OBJECT

private:
    struct Page : BoundPage
    {
        Page()
        {
            // The store keeps dates of their own type; an item of that type binds them.
            skeleton->addItem(new ZConfigSkeletonItem(
                                  QStringLiteral("Page"), QStringLiteral("StartDate"), defaultDate),
                QStringLiteral("StartDate"));
            skeleton->setValue(QStringLiteral("StartDate"), storedDate);
            skeleton->save();
            auto *made = new ZDateWidget;
            // A fixed format keeps the edit independent of the system's locale, so the day section
            // exists and shows the same everywhere.
            made->dateEdit()->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            date = bind(made, QStringLiteral("StartDate"));
        }
        QDate stored() const
        {
            return storedValue(QStringLiteral("StartDate"), defaultDate).toDate();
        }
        ZDateWidget *date = nullptr;
    };

private Q_SLOTS:
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void roundTrip()
    {
        Page p;
        QCOMPARE(p.date->date(), storedDate);
        QVERIFY(!p.manager->hasChanged());
        p.date->setDate(QDate(1999, 12, 31));
        QVERIFY(p.manager->hasChanged());
        p.manager->updateSettings();
        QCOMPARE(p.stored(), QDate(1999, 12, 31));
        p.skeleton->setValue(QStringLiteral("StartDate"), storedDate);
        p.manager->updateWidgets();
        QCOMPARE(p.date->date(), storedDate);
    }

    void typed()
    {
        Page p;
        QVERIFY(p.showActive());
        QSignalSpy changed(p.date, &ZDateWidget::changed);
        QDateEdit *edit = p.date->dateEdit();
        p.date->setFocus();
        // The focus given to the whole widget must land in its edit, or typed keys would go
        // nowhere.
        QCOMPARE(QApplication::focusWidget(), edit);
        // Up and Down step the section the cursor is in; without this they could change the year
        // or the month.
        edit->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(edit, Qt::Key_Up); // the 28th of February of a leap year
        QCOMPARE(p.date->date(), QDate(2024, 2, 29));
        QTest::keyClick(edit, Qt::Key_Down);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(p.date->date(), QDate(2024, 2, 27));
        // One signal per key: up to the 29th, down to the 28th and down to the 27th.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.constLast().at(0).toDate(), QDate(2024, 2, 27));
        QCOMPARE(p.modified->count(), 3);
        QVERIFY(p.manager->hasChanged());
    }

    // Pairs a way to open the popup with a way to leave it. From 28 February, Right moves one day
    // to the 29th and Down moves a week, 28 + 7 - 29 = 6 March; Escape keeps the stored date.
    void calendar_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("button, Right, Return") << "button"
                                               << "return" << QDate(2024, 2, 29);
        QTest::newRow("F4, Escape") << "f4"
                                    << "escape" << storedDate;
        QTest::newRow("Alt+Down, Down, Return") << "alt down"
                                                << "down return" << QDate(2024, 3, 6);
    }

    void calendar()
    {
        QFETCH(QString, open);
        QFETCH(QString, close);
        QFETCH(QDate, expected);
        Page p;
        QVERIFY(p.showActive());
        QSignalSpy changed(p.date, &ZDateWidget::changed);
        QCalendarWidget *calendar = p.date->calendar();
        QVERIFY(!calendar->isVisible());
        if (open == QLatin1String("button")) {
            QTest::mouseClick(p.date->button(), Qt::LeftButton);
        } else {
            p.date->setFocus();
            // Alt makes the difference for Down: without it the key would step the date, as in
            // typed(), and not open the popup.
            QTest::keyClick(p.date->dateEdit(),
                open == QLatin1String("f4") ? Qt::Key_F4 : Qt::Key_Down,
                open == QLatin1String("f4") ? Qt::NoModifier : Qt::AltModifier);
        }
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), storedDate);
        QCOMPARE(changed.count(), 0); // still as it was
        // The focus may sit on a child inside the calendar, so the keys are sent to whichever
        // widget holds it, after a check that it belongs to the popup.
        QWidget *keys = QApplication::focusWidget();
        QVERIFY(keys);
        QVERIFY(keys == calendar || calendar->isAncestorOf(keys));
        if (close == QLatin1String("escape")) {
            QTest::keyClick(keys, Qt::Key_Escape);
        } else {
            QTest::keyClick(keys, close == QLatin1String("return") ? Qt::Key_Right : Qt::Key_Down);
            QCOMPARE(changed.count(), 0); // moving picks nothing yet
            QTest::keyClick(keys, Qt::Key_Return);
        }
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(p.date->date(), expected);
        // The stored date is expected just in the Escape row, so that row must stay silent and the
        // others report one change, not one per key.
        QCOMPARE(changed.count(), expected == storedDate ? 0 : 1);
        QCOMPARE(p.modified->count(), expected == storedDate ? 0 : 1);
    }

    void rangeAndInvalidDates()
    {
        ZDateWidget date(QDate(2024, 6, 15));
        date.setMinimumDate(QDate(2024, 6, 1));
        date.setMaximumDate(QDate(2024, 6, 30));
        // The calendar gets the same limits, or the popup would offer days that the edit does not
        // accept.
        QCOMPARE(date.calendar()->minimumDate(), QDate(2024, 6, 1));
        QCOMPARE(date.calendar()->maximumDate(), QDate(2024, 6, 30));
        date.setDate(QDate(2025, 1, 1));
        QCOMPARE(date.date(), QDate(2024, 6, 30)); // kept within the range
        // Made after the date was limited to 30 June, so it counts nothing but the refused invalid
        // date.
        QSignalSpy changed(&date, &ZDateWidget::changed);
        QTest::ignoreMessage(QtWarningMsg, "ZDateWidget::setDate: invalid date refused in \"\"");
        date.setDate(QDate());
        QCOMPARE(date.date(), QDate(2024, 6, 30));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(ZDateWidget().date(), QDate::currentDate());
    }

    void defaults()
    {
        Page p;
        p.manager->setDefaultsIndicatorsVisible(true);
        QVERIFY(!p.manager->isDefault());
        // The indicator is set on the inner edit, not on the ZDateWidget that is bound.
        QVERIFY(p.date->dateEdit()->property(indicator).toBool());
        p.manager->updateWidgetsDefault();
        QCOMPARE(p.date->date(), defaultDate);
        QVERIFY(p.manager->isDefault());
        QVERIFY(!p.date->dateEdit()->property(indicator).toBool());
    }

    void germanTexts() // last: gettext keeps the language once it translated
    {
        // Made before the widget, so that German is in force when its tool tip and accessible
        // names are set up.
        const German german;
        ZDateWidget date;
        QCOMPARE(date.button()->toolTip(), QStringLiteral("Datum auswählen"));
        QCOMPARE(date.button()->accessibleName(), QStringLiteral("Datum auswählen"));
        QCOMPARE(date.calendar()->accessibleName(), QStringLiteral("Kalender"));
    }
};

QTEST_MAIN(TestZDateWidget)
#include "tst_zdatewidget.moc"

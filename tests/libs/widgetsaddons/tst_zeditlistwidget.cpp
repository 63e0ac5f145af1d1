// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// ZEditListWidget: bound by name; items added, removed, moved and edited with mouse and keys.

#include "settingwidgetfixture.h"

#include <zeditlistwidget.h>

#include <QAbstractItemView>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

using namespace SettingWidgetFixture;

namespace {

// Drives a ZEditListWidget both through its own methods and with simulated clicks and keys, and
// checks the resulting items, the signals and what the settings manager reports. Tests that need
// settings build a Page, which saves three items that differ from the default before it binds the
// widget. Button states, the size hint, Return inside a dialog and the translated texts are
// checked on a widget without settings. After each test cleanup() waits until no top-level widget
// is left, so one test cannot disturb the focus of the next.
const QStringList defaultItems = {QStringLiteral("/usr/share/doc")};
const QStringList storedItems
    = {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table of the test it is named after, which then runs once for each row.
class TestZEditListWidget : public QObject
{
    Q_OBJECT

private:
    struct Page : BoundPage
    {
        // The value is set and saved before the widget is bound, so the page starts with nothing
        // to apply: roundTrip() expects the three stored items and hasChanged() false right away.
        Page()
        {
            skeleton->addItemStringList(QStringLiteral("SearchFolders"), defaultItems);
            skeleton->setValue(QStringLiteral("SearchFolders"), storedItems);
            skeleton->save();
            list = bind(new ZEditListWidget, QStringLiteral("SearchFolders"));
        }
        // Asks the settings, not the widget, so that a test sees what updateSettings() wrote.
        QStringList stored() const
        {
            return storedValue(QStringLiteral("SearchFolders"), defaultItems).toStringList();
        }
        ZEditListWidget *list = nullptr;
    };

private Q_SLOTS:
    // Polls instead of checking once, since a widget released with deleteLater() goes only when
    // events are processed.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    // Follows the value both ways: from the widget to the settings with updateSettings(), then
    // from the settings to the widget with updateWidgets().
    void roundTrip()
    {
        Page p;
        QCOMPARE(p.list->items(), storedItems);
        QCOMPARE(p.list->count(), 3);
        QVERIFY(!p.manager->hasChanged());
        p.list->insertItem(QStringLiteral("first"), 0);
        QCOMPARE(p.list->items().constFirst(), QStringLiteral("first"));
        // An item inserted from code counts as a change just like one typed by the user.
        QVERIFY(p.manager->hasChanged());
        p.manager->updateSettings();
        QCOMPARE(p.stored(), QStringList({QStringLiteral("first")}) + storedItems);
        // An empty list is a value of its own: the widget has to show no items, not fall back to
        // the one default item.
        p.skeleton->setValue(QStringLiteral("SearchFolders"), QStringList());
        p.manager->updateWidgets();
        QCOMPARE(p.list->count(), 0);
    }

    // Each row starts from alpha, beta, gamma with beta (row 1) current. The current row follows
    // the item: an added one is current at row 3, a moved one at row 0 or 2. After beta is
    // removed, gamma slides into row 1 and is current there.
    void userEdits_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("currentRow");
        const QString a = QStringLiteral("alpha"), b = QStringLiteral("beta"),
                      g = QStringLiteral("gamma"), n = QStringLiteral("delta");
        QTest::newRow("Add button") << "add button" << QStringList {a, b, g, n} << 3;
        QTest::newRow("Return") << "return" << QStringList {a, b, g, n} << 3;
        QTest::newRow("Remove button") << "remove button" << QStringList {a, g} << 1;
        QTest::newRow("Delete key") << "delete" << QStringList {a, g} << 1;
        QTest::newRow("Move Up button") << "up button" << QStringList {b, a, g} << 0;
        QTest::newRow("Move Down button") << "down button" << QStringList {a, g, b} << 2;
        QTest::newRow("Alt+Up") << "alt up" << QStringList {b, a, g} << 0;
        QTest::newRow("Alt+Down") << "alt down" << QStringList {a, g, b} << 2;
        QTest::newRow("edited in place") << "edit" << QStringList {a, n, g} << 1;
        // An item edited to nothing leaves the list. The -2 lies below -1, which means no current
        // row, and tells userEdits() to skip the check of the row.
        QTest::newRow("edited to empty") << "edit empty" << QStringList {a, g} << -2;
    }

    // Performs the one gesture named by the row, then runs the same checks for all of them, so a
    // new row needs a branch here only if its gesture is new.
    void userEdits()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        QFETCH(int, currentRow);
        Page p;
        // Needed for the keyboard part: without an active window QApplication::focusWidget() gives
        // no editor.
        QVERIFY(p.showActive());
        // Comes before the spies, so that choosing the row is not counted among the signals.
        p.list->setCurrentRow(1); // "beta"
        QSignalSpy changed(p.list, &ZEditListWidget::changed);
        QSignalSpy added(p.list, &ZEditListWidget::added);
        QSignalSpy removed(p.list, &ZEditListWidget::removed);
        QListView *view = p.list->listView();

        if (how == QLatin1String("add button") || how == QLatin1String("return")) {
            // The blanks around the word have to be trimmed: the list and the added() signal are
            // both expected to hold "delta".
            QTest::keyClicks(p.list->lineEdit(), QStringLiteral("  delta "));
            if (how == QLatin1String("return")) {
                QTest::keyClick(p.list->lineEdit(), Qt::Key_Return);
            } else {
                QTest::mouseClick(p.list->addButton(), Qt::LeftButton);
            }
            QVERIFY(p.list->lineEdit()->text().isEmpty());
        } else if (how == QLatin1String("remove button")) {
            QTest::mouseClick(p.list->removeButton(), Qt::LeftButton);
        } else if (how == QLatin1String("delete")) {
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Delete);
        } else if (how == QLatin1String("up button")) {
            QTest::mouseClick(p.list->upButton(), Qt::LeftButton);
        } else if (how == QLatin1String("down button")) {
            QTest::mouseClick(p.list->downButton(), Qt::LeftButton);
        } else if (how.startsWith(QLatin1String("alt"))) {
            view->setFocus();
            QTest::keyClick(view, how.endsWith(QLatin1String("up")) ? Qt::Key_Up : Qt::Key_Down,
                Qt::AltModifier);
        } else {
            view->setFocus();
            QTest::keyClick(view, Qt::Key_F2);
            // F2 opens an editor inside the view that takes the focus, and the keys must go to it,
            // not to the view. If no editor opened, the cast gives null and the test stops here.
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(editor);
            // With "beta" selected, typing replaces it whole and a single Backspace empties it.
            editor->selectAll();
            if (how == QLatin1String("edit")) {
                QTest::keyClicks(editor, QStringLiteral("delta"));
            } else {
                QTest::keyClick(editor, Qt::Key_Backspace);
            }
            QTest::keyClick(editor, Qt::Key_Return);
        }

        // Polled, since Qt's item delegates queue the commit of an editor closed with Return; the
        // list is then up to date only after events were processed.
        QTRY_COMPARE(p.list->items(), expected);
        // One gesture is one change, also for a move, which touches two rows.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(p.modified->count(), 1);
        QVERIFY(p.manager->hasChanged());
        if (currentRow >= -1) {
            QCOMPARE(p.list->currentRow(), currentRow);
        }
        // The bool serves as the count: 1 for the two ways of adding, 0 otherwise, so an edit in
        // place must not be reported as an addition.
        QCOMPARE(
            added.count(), how == QLatin1String("add button") || how == QLatin1String("return"));
        if (added.count()) {
            QCOMPARE(added.at(0).at(0).toString(), QStringLiteral("delta"));
        }
        // Only the button and the Delete key report a removal; for an item edited to empty the
        // expected count is 0, although the item is gone.
        QCOMPARE(removed.count(),
            how == QLatin1String("remove button") || how == QLatin1String("delete"));
        if (removed.count()) {
            QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("beta"));
        }
    }

    void buttonsEnabledWhenTheyCanAct()
    {
        ZEditListWidget list;
        list.setItems(storedItems);
        QVERIFY(!list.addButton()->isEnabled());
        list.lineEdit()->setText(QStringLiteral("   "));
        QVERIFY(!list.addButton()->isEnabled()); // blanks make no item
        list.lineEdit()->setText(QStringLiteral("x"));
        QVERIFY(list.addButton()->isEnabled());

        // Filling the list makes no row current, so the three buttons that act on a row are off.
        QCOMPARE(list.currentRow(), -1);
        QVERIFY(!list.removeButton()->isEnabled());
        QVERIFY(!list.upButton()->isEnabled());
        QVERIFY(!list.downButton()->isEnabled());
        list.setCurrentRow(0);
        QVERIFY(list.removeButton()->isEnabled());
        QVERIFY(!list.upButton()->isEnabled());
        QVERIFY(list.downButton()->isEnabled());
        // Row 2 is the last of three, so the item can go up but not down.
        list.setCurrentRow(2);
        QVERIFY(list.upButton()->isEnabled());
        QVERIFY(!list.downButton()->isEnabled());
        // A row past the end clears the current row; it is neither clamped to the last row nor
        // ignored, which would leave row 2.
        list.setCurrentRow(7);
        QCOMPARE(list.currentRow(), -1);
        QVERIFY(!list.removeButton()->isEnabled());
    }

    // Room for a few items, not an item view's generous default.
    void sizeHint()
    {
        ZEditListWidget list;
        list.setItems(storedItems);
        const QSize view = list.listView()->sizeHint();
        // Needs an item in row 0, and must be positive, or the lower bound below would hold for
        // any height. With rows of 20 pixels the view has to ask for at least 120.
        const int row = list.listView()->sizeHintForRow(0);
        QVERIFY(row > 0);
        QVERIFY(view.height() >= 6 * row);
        QVERIFY(view.height() < QListView().sizeHint().height());
        QVERIFY(view.width() >= 20 * list.fontMetrics().averageCharWidth());
    }

    // Return adds the typed item without pressing the dialog's default button; with nothing
    // typed it reaches the dialog as usual.
    void returnStaysInTheList()
    {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *list = new ZEditListWidget;
        layout->addWidget(list);
        auto *ok = new QPushButton(QStringLiteral("OK"));
        // A dialog presses its default button when Return reaches it, so accepted() tells whether
        // the list let the key through.
        ok->setDefault(true);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        list->setFocus();
        QTest::keyClicks(list->lineEdit(), QStringLiteral("new"));
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        QCOMPARE(list->items(), QStringList {QStringLiteral("new")});
        QCOMPARE(accepted.count(), 0);
        // Adding has emptied the field, so this second Return has nothing to add and goes on to
        // the dialog.
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(list->count(), 1);
    }

    void defaults()
    {
        Page p;
        p.manager->setDefaultsIndicatorsVisible(true);
        QVERIFY(!p.manager->isDefault());
        QVERIFY(p.list->listView()->property(indicator).toBool());
        QVERIFY(p.list->lineEdit()->property(indicator).toBool());
        // Replacing the three stored items by the single default one has to count as one
        // modification, checked at the end.
        p.manager->updateWidgetsDefault();
        QCOMPARE(p.list->items(), defaultItems);
        QVERIFY(p.manager->isDefault());
        QVERIFY(!p.list->listView()->property(indicator).toBool());
        QTRY_COMPARE(p.modified->count(), 1);
    }

    void germanTexts() // last: gettext keeps the language once it translated
    {
        // Created before the widget, so that the language is set when the widget fetches its
        // texts, and named, because an unnamed temporary would be gone at the end of the
        // statement.
        const German german;
        ZEditListWidget list;
        // The ampersand marks the letter used with Alt. The four buttons use H, E, o and u, so
        // none takes another's key.
        QCOMPARE(list.addButton()->text(), QStringLiteral("&Hinzufügen"));
        QCOMPARE(list.removeButton()->text(), QStringLiteral("&Entfernen"));
        QCOMPARE(list.upButton()->text(), QStringLiteral("Nach &oben"));
        QCOMPARE(list.downButton()->text(), QStringLiteral("Nach &unten"));
        QCOMPARE(list.lineEdit()->placeholderText(), QStringLiteral("Neuer Eintrag"));
        QCOMPARE(list.listView()->accessibleName(), QStringLiteral("Einträge"));
    }
};

QTEST_MAIN(TestZEditListWidget)
#include "tst_zeditlistwidget.moc"

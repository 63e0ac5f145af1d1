// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Standard actions leave to a focused editor, spin box or item view the keys it uses itself,
// and fire when the focus is on a widget that does not use them.

#include "zstandardaction.h"

#include <zstandardshortcut.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using ZStandardAction::StandardAction;

Q_DECLARE_METATYPE(ZStandardAction::StandardAction)

class TestEditorKeys : public QObject
{
    Q_OBJECT

private:
    // A shown, active window with one widget of each kind and a few standard actions.
    struct Window
    {
        Window()
        {
            widget = std::make_unique<QWidget>();
            auto *layout = new QVBoxLayout(widget.get());
            text = new QPlainTextEdit;
            QStringList lines;
            // Enough lines for Page Down and Ctrl+End to have somewhere to go from the cursor's
            // starting place near the top.
            for (int i = 0; i < 200; ++i) {
                lines.append(QStringLiteral("line %1").arg(i));
            }
            text->setPlainText(lines.join(u'\n'));
            line = new QLineEdit(QStringLiteral("some words"));
            readOnlyLine = new QLineEdit(QStringLiteral("read only"));
            readOnlyLine->setReadOnly(true);
            spin = new QSpinBox;
            spin->setRange(0, 1000);
            // In the middle of the range, so Page Up and Page Down can both change the value. At a
            // limit, one of them would have no effect and look like a lost key.
            spin->setValue(500);
            list = new QListWidget;
            for (int i = 0; i < 200; ++i) {
                list->addItem(QStringLiteral("item %1").arg(i));
            }
            // Row 100 of 200 leaves room both ways, so Page Up, Page Down and Ctrl+Home each move
            // the current row.
            list->setCurrentRow(100);
            button = new QPushButton(QStringLiteral("button"));
            for (QWidget *child : {static_cast<QWidget *>(text), static_cast<QWidget *>(line),
                     static_cast<QWidget *>(readOnlyLine), static_cast<QWidget *>(spin),
                     static_cast<QWidget *>(list), static_cast<QWidget *>(button)}) {
                layout->addWidget(child);
            }
            for (const StandardAction id :
                {ZStandardAction::Prior, ZStandardAction::Next, ZStandardAction::FirstPage,
                    ZStandardAction::LastPage, ZStandardAction::MoveToTrash,
                    ZStandardAction::SelectAll, ZStandardAction::Back}) {
                // No receiver and no slot are given. The tests watch the triggered() signal
                // instead.
                QAction *action = ZStandardAction::create(id, nullptr, nullptr, widget.get());
                // Being the parent does not make the shortcut work. A QAction's keys are active
                // through the widgets it has been added to.
                widget->addAction(action);
                actions.append(action);
            }
            widget->resize(400, 800);
            widget->show();
            widget->activateWindow();
        }
        QWidget *child(const QString &name) const
        {
            const QHash<QString, QWidget *> children {{QStringLiteral("text"), text},
                {QStringLiteral("line"), line}, {QStringLiteral("read-only line"), readOnlyLine},
                {QStringLiteral("spin"), spin}, {QStringLiteral("list"), list},
                {QStringLiteral("button"), button}};
            // Gives null for an unknown name, which the caller checks before using the widget.
            return children.value(name);
        }
        // What a key changes in the widget.
        QString state(const QWidget *target) const
        {
            if (target == text) {
                // The cursor position is enough: Page Down and Ctrl+End move it, and Backspace
                // takes it from 20 to 19.
                return QString::number(text->textCursor().position());
            }
            if (target == line || target == readOnlyLine) {
                const auto *edit = static_cast<const QLineEdit *>(target);
                // Three parts, because no single one shows every key: Delete changes the text but
                // not the cursor, and Ctrl+A may change nothing but the selection.
                return edit->text() + QString::number(edit->cursorPosition())
                    + edit->selectedText();
            }
            if (target == spin) {
                return spin->text();
            }
            if (target == list) {
                return QString::number(list->currentRow());
            }
            // The button has no state to compare. Its rows expect the action to fire, and the
            // state is checked just in rows where the widget takes the key.
            return QString();
        }
        std::unique_ptr<QWidget> widget;
        QPlainTextEdit *text = nullptr;
        QLineEdit *line = nullptr;
        QLineEdit *readOnlyLine = nullptr;
        QSpinBox *spin = nullptr;
        QListWidget *list = nullptr;
        QPushButton *button = nullptr;
        // The actions belong to the window. The list serves to find them by object name.
        QList<QAction *> actions;
    };

private Q_SLOTS:
    void initTestCase()
    {
        // Back holds Backspace on some platforms only; here on all.
        QList<QKeySequence> back = ZStandardShortcut::shortcut(ZStandardShortcut::Back);
        // Must happen before a window is built, since the Backspace rows expect the Back action to
        // hold this key. It is appended, so the platform's own keys for Back remain.
        if (!back.contains(QKeySequence(Qt::Key_Backspace))) {
            back.append(QKeySequence(Qt::Key_Backspace));
            ZStandardShortcut::saveShortcut(ZStandardShortcut::Back, back);
        }
    }

    void keysGoWhereTheyAreUsed_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The object name of the standard action that holds the key, used to find it in
        // Window::actions.
        QTest::addColumn<QString>("action");
        // True expects the widget to change and the action to stay silent, false expects the
        // action to fire once.
        QTest::addColumn<bool>("widgetTakesIt");
        // The table has int columns, so keys and modifiers are stored as numbers and cast back in
        // the test.
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const QString prior = QStringLiteral("go_previous");
        const QString next = QStringLiteral("go_next");
        const QString first = QStringLiteral("go_first");
        const QString last = QStringLiteral("go_last");
        const QString trash = QStringLiteral("movetotrash");
        const QString back = QStringLiteral("go_back");
        const QString all = QStringLiteral("edit_select_all");
        const QString text = QStringLiteral("text");
        const QString line = QStringLiteral("line");
        const QString spin = QStringLiteral("spin");
        const QString list = QStringLiteral("list");
        const QString button = QStringLiteral("button");
        QTest::newRow("text edit: PgDown") << text << int(Qt::Key_PageDown) << none << next << true;
        QTest::newRow("text edit: Ctrl+End") << text << int(Qt::Key_End) << ctrl << last << true;
        QTest::newRow("text edit: Backspace")
            << text << int(Qt::Key_Backspace) << none << back << true;
        QTest::newRow("line edit: Delete") << line << int(Qt::Key_Delete) << none << trash << true;
        QTest::newRow("line edit: Backspace")
            << line << int(Qt::Key_Backspace) << none << back << true;
        QTest::newRow("line edit: Ctrl+A") << line << int(Qt::Key_A) << ctrl << all << true;
        QTest::newRow("spin box: PgUp") << spin << int(Qt::Key_PageUp) << none << prior << true;
        QTest::newRow("spin box: PgDown") << spin << int(Qt::Key_PageDown) << none << next << true;
        QTest::newRow("spin box: Delete") << spin << int(Qt::Key_Delete) << none << trash << true;
        QTest::newRow("item view: PgDown") << list << int(Qt::Key_PageDown) << none << next << true;
        QTest::newRow("item view: PgUp") << list << int(Qt::Key_PageUp) << none << prior << true;
        QTest::newRow("item view: Ctrl+Home") << list << int(Qt::Key_Home) << ctrl << first << true;
        // Not used by the widget: the action fires.
        QTest::newRow("item view: Delete") << list << int(Qt::Key_Delete) << none << trash << false;
        QTest::newRow("read-only line edit: Delete")
            << QStringLiteral("read-only line") << int(Qt::Key_Delete) << none << trash << false;
        // A single line has no pages to move through, so Page Down goes to the action, while
        // Delete and Backspace above stay with the edit.
        QTest::newRow("line edit: PgDown")
            << line << int(Qt::Key_PageDown) << none << next << false;
        QTest::newRow("button: PgDown") << button << int(Qt::Key_PageDown) << none << next << false;
        QTest::newRow("button: Ctrl+Home") << button << int(Qt::Key_Home) << ctrl << first << false;
        QTest::newRow("button: Delete") << button << int(Qt::Key_Delete) << none << trash << false;
        QTest::newRow("button: Backspace")
            << button << int(Qt::Key_Backspace) << none << back << false;
    }
    void keysGoWhereTheyAreUsed()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, action);
        QFETCH(bool, widgetTakesIt);

        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
        QWidget *target = w.child(focus);
        QVERIFY(target);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        // Inside "some words", so both deleting keys have a character to remove: Delete takes the
        // space and Backspace the "e". At either end, one of them would change nothing.
        w.line->setCursorPosition(4);
        QTextCursor cursor = w.text->textCursor();
        cursor.setPosition(20);
        w.text->setTextCursor(cursor);

        QAction *standard = nullptr;
        for (QAction *candidate : std::as_const(w.actions)) {
            if (candidate->objectName() == action) {
                standard = candidate;
            }
        }
        QVERIFY(standard);
        const QKeySequence pressed {
            QKeyCombination(Qt::KeyboardModifiers(modifiers), Qt::Key(key))};
        // Without this, a row that expects no trigger would pass merely because the action does
        // not hold the key.
        QVERIFY2(standard->shortcuts().contains(pressed), qPrintable(pressed.toString()));

        QSignalSpy triggered(standard, &QAction::triggered);
        const QString before = w.state(target);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The exact count also catches an action that fires twice for one key press.
        QCOMPARE(triggered.size(), widgetTakesIt ? 0 : 1);
        if (widgetTakesIt) {
            // A silent action is not enough: the key must have reached the widget, or it would
            // have been lost to both.
            QVERIFY2(w.state(target) != before, qPrintable(before));
        }
    }

    // The keys yield only while a standard action holds them, and only to the widget with focus.
    void otherKeysAreLeftAlone()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
        auto *own = new QAction(w.widget.get());
        // An ordinary QAction, not one made by ZStandardAction::create(), with a key that the text
        // edit has no use for.
        own->setShortcut(QKeySequence(Qt::Key_F6));
        w.widget->addAction(own);
        QSignalSpy triggered(own, &QAction::triggered);
        w.text->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.text);
        QTest::keyClick(w.text, Qt::Key_F6);
        // The focused editor must not hold back this shortcut. Yielding is meant for keys the
        // editor uses itself.
        QCOMPARE(triggered.size(), 1);
    }
};

QTEST_MAIN(TestEditorKeys)
#include "tst_editorkeys.moc"

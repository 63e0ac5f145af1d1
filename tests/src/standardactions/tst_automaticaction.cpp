// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "testicontheme.h"
#include "zplatformcapabilities_p.h"
#include "zstandardaction.h"
#include "zstandardaction_automaticaction.h"

#include <zacceleratormanager.h>
#include <zactioncollection.h>
#include <zlocalizedstring.h>
#include <zstandardshortcut.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

using Creator = QAction *(*)(QObject *);
// QTest::addColumn() accepts only types known to the meta-type system. This declaration lets a
// creator's address travel through a data table to QFETCH().
Q_DECLARE_METATYPE(Creator)

// A focus widget that only counts the calls of its paste().
class PasteCounter : public QWidget
{
    Q_OBJECT
public:
    PasteCounter() { setFocusPolicy(Qt::StrongFocus); }
    // Starts at zero for a fresh widget, so after one trigger it reads 1 if the paste arrived and
    // 0 if it was held back.
    int pastes = 0;

public Q_SLOTS:
    // A slot, so that it can be found by name at run time: invokeEditSlot() takes the method's
    // name as a string.
    void paste() { ++pastes; }
};

// Checks the edit actions that find their target through the application's focus widget. The
// clipboard, the focus and the standard shortcuts are shared by the whole process. Tests that
// depend on the clipboard therefore fill or clear it themselves, and the test that changes the
// Clear shortcut empties it again before it ends.
class TestAutomaticAction : public QObject
{
    Q_OBJECT

private:
    // A shown, active window with a line edit, a text edit and a button.
    struct Window
    {
        Window()
        {
            widget = std::make_unique<QWidget>();
            auto *layout = new QVBoxLayout(widget.get());
            lineEdit = new QLineEdit(QStringLiteral("hello world"));
            textEdit = new QTextEdit;
            textEdit->setPlainText(QStringLiteral("some text here"));
            button = new QPushButton(QStringLiteral("button"));
            // Adding a child to the layout makes the window its parent, so the three widgets made
            // without one are deleted along with the window.
            layout->addWidget(lineEdit);
            layout->addWidget(textEdit);
            layout->addWidget(button);
            widget->show();
            // This merely asks for activation, and the window system may answer later. Tests that
            // need the focus wait with qWaitForWindowActive() before they set it.
            widget->activateWindow();
        }
        // Owns the window, its children and the actions a test creates with it as parent.
        std::unique_ptr<QWidget> widget;
        // This pointer and the two below do not own their widgets. They stay valid as long as the
        // window does.
        QLineEdit *lineEdit = nullptr;
        QTextEdit *textEdit = nullptr;
        QPushButton *button = nullptr;
    };

private Q_SLOTS:
    // Runs once before the tests, and a failure here keeps them from running. The theme must be
    // installed first because creators() reads the icon's name back from the action.
    void initTestCase() { QVERIFY(installTestIconTheme()); }

    void creators_data()
    {
        QTest::addColumn<Creator>("create");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("iconName");
        QTest::addColumn<int>("shortcutId");
        // The last column is cast to ZStandardShortcut::StandardShortcut in creators(). If that
        // enum were renumbered, the row would look up the keys of another shortcut.
        QTest::newRow("cut") << Creator(&ZStandardAction::cut) << QStringLiteral("edit_cut")
                             << QStringLiteral("Cu&t")
                             << QStringLiteral("Cut selection to clipboard")
                             << QStringLiteral("edit-cut") << 9;
        QTest::newRow("copy") << Creator(&ZStandardAction::copy) << QStringLiteral("edit_copy")
                              << QStringLiteral("&Copy")
                              << QStringLiteral("Copy selection to clipboard")
                              << QStringLiteral("edit-copy") << 10;
        QTest::newRow("paste") << Creator(&ZStandardAction::paste) << QStringLiteral("edit_paste")
                               << QStringLiteral("&Paste")
                               << QStringLiteral("Paste clipboard content")
                               << QStringLiteral("edit-paste") << 11;
        // The empty tool tip column makes creators() expect the label without its marker: "C&lear"
        // has to show up as "Clear".
        QTest::newRow("clear: no tool tip, no keys")
            << Creator(&ZStandardAction::clear) << QStringLiteral("edit_clear")
            << QStringLiteral("C&lear") << QString() << QStringLiteral("edit-clear") << 55;
        QTest::newRow("select all")
            << Creator(&ZStandardAction::selectAll) << QStringLiteral("edit_select_all")
            << QStringLiteral("Select &All") << QString() << QStringLiteral("edit-select-all")
            << 13;
    }
    void creators()
    {
        QFETCH(Creator, create);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QString, toolTip);
        QFETCH(QString, iconName);
        QFETCH(int, shortcutId);

        // A plain QObject is enough as a parent. It owns the action and deletes it when the
        // function ends.
        QObject parent;
        QAction *action = create(&parent);
        // The creators return a plain QAction pointer. The cast yields null for an object of
        // another class, which would fail here.
        QVERIFY(qobject_cast<ZStandardAction::AutomaticAction *>(action));
        QCOMPARE(action->parent(), &parent);
        QCOMPARE(action->objectName(), name);
        QCOMPARE(action->text(), label);
        // QAction falls back to its text when no tool tip is set.
        QCOMPARE(action->toolTip(),
            toolTip.isEmpty() ? ZLocalizedString::removeAcceleratorMarker(label) : toolTip);
        // Theme icons report the name they were looked up by, so this needs the theme from
        // initTestCase().
        QCOMPARE(action->icon().name(), iconName);
        // TextHeuristicRole is what a new QAction starts with, so the creators must not assign a
        // role of their own.
        QCOMPARE(action->menuRole(), QAction::TextHeuristicRole);
        // Unlike the factory, these creators give the accelerator manager no labels.
        QVERIFY(ZAcceleratorManager::standardActionNames().isEmpty());

        // The expected keys are read from ZStandardShortcut rather than written out, so the test
        // holds whatever keys the platform binds.
        const QList<QKeySequence> keys
            = ZStandardShortcut::shortcut(ZStandardShortcut::StandardShortcut(shortcutId));
        QCOMPARE(action->shortcuts(), keys);
        // Present also when the list is empty.
        const QVariant property = action->property("defaultShortcuts");
        // An unknown property gives an invalid QVariant. This tells a stored empty list from a
        // property that was never set, which value() alone could not do.
        QVERIFY(property.isValid());
        // value() returns an empty list when the stored type cannot be converted. Without this
        // check a wrong type would pass in rows where no keys are expected.
        QCOMPARE(property.metaType(), QMetaType::fromType<QList<QKeySequence>>());
        QCOMPARE(property.value<QList<QKeySequence>>(), keys);
    }

    // Pins what is visible at run time: the class name, the direct base class and the slots. Code
    // that looks up slots by their signature depends on these strings.
    void metaObjectIsPartOfTheInterface()
    {
        const QMetaObject &mo = ZStandardAction::AutomaticAction::staticMetaObject;
        QCOMPARE(mo.className(), "ZStandardAction::AutomaticAction");
        QCOMPARE(mo.superClass(), &QAction::staticMetaObject);
        QStringList slots;
        // Starting at methodOffset() skips the methods inherited from QAction and QObject, so the
        // list holds what AutomaticAction declares itself.
        for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
            // A signal or an invokable method added to the class would fail here, since the loop
            // accepts nothing but slots.
            QCOMPARE(mo.method(i).methodType(), QMetaMethod::Slot);
            QCOMPARE(mo.method(i).access(), QMetaMethod::Public);
            slots.append(QString::fromLatin1(mo.method(i).methodSignature()));
        }
        // The comparison includes the order, so adding, removing, renaming or moving a slot fails.
        // There is no undo() or redo() slot here, although both have creators.
        QCOMPARE(slots,
            QStringList({"cut()", "copy()", "paste()", "clear()", "selectAll()",
                "invokeEditSlot(const char*)"}));
    }

    void actsOnTheFocusWidget_data()
    {
        QTest::addColumn<Creator>("create");
        QTest::addColumn<bool>("onTextEdit");
        QTest::addColumn<QString>("textAfter");
        QTest::addColumn<QString>("clipboardAfter");
        QTest::addColumn<QString>("selectedAfter");
        // The line edit holds "hello world" with "world" selected, the text edit
        // "some text here" with "text" selected, the clipboard "clip".
        QTest::newRow("cut line edit")
            << Creator(&ZStandardAction::cut) << false << QStringLiteral("hello ")
            << QStringLiteral("world") << QString();
        // Copying keeps the selection, which is why "world" is expected in the last column here,
        // while the cut row expects nothing selected.
        QTest::newRow("copy line edit")
            << Creator(&ZStandardAction::copy) << false << QStringLiteral("hello world")
            << QStringLiteral("world") << QStringLiteral("world");
        // The paste replaces the selection: "hello " stays, "world" gives way to "clip", and
        // nothing is selected afterwards.
        QTest::newRow("paste line edit")
            << Creator(&ZStandardAction::paste) << false << QStringLiteral("hello clip")
            << QStringLiteral("clip") << QString();
        // Clearing removes the whole text, not just the selection, and unlike a cut it leaves the
        // clipboard at "clip".
        QTest::newRow("clear line edit") << Creator(&ZStandardAction::clear) << false << QString()
                                         << QStringLiteral("clip") << QString();
        QTest::newRow("select all line edit")
            << Creator(&ZStandardAction::selectAll) << false << QStringLiteral("hello world")
            << QStringLiteral("clip") << QStringLiteral("hello world");
        // Removing characters 5 to 8 leaves "some " and " here", hence the two spaces in the
        // expected text.
        QTest::newRow("cut text edit")
            << Creator(&ZStandardAction::cut) << true << QStringLiteral("some  here")
            << QStringLiteral("text") << QString();
        QTest::newRow("paste text edit")
            << Creator(&ZStandardAction::paste) << true << QStringLiteral("some clip here")
            << QStringLiteral("clip") << QString();
        QTest::newRow("select all text edit")
            << Creator(&ZStandardAction::selectAll) << true << QStringLiteral("some text here")
            << QStringLiteral("clip") << QStringLiteral("some text here");
    }
    void actsOnTheFocusWidget()
    {
        QFETCH(Creator, create);
        QFETCH(bool, onTextEdit);
        QFETCH(QString, textAfter);
        QFETCH(QString, clipboardAfter);
        QFETCH(QString, selectedAfter);
        ZPK_SKIP_WITHOUT_CLIPBOARD();

        // Made after the skip check, so no window is shown when the test cannot run. Both editors
        // get a selection, so an action on the wrong one would show.
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        // Takes a start and a length: five characters from position 6 of "hello world" are
        // "world".
        w.lineEdit->setSelection(6, 5);
        // textCursor() returns a copy, so the changes take effect at setTextCursor(). The anchor
        // at 5 and the position at 9 select "text".
        QTextCursor cursor = w.textEdit->textCursor();
        cursor.setPosition(5);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        w.textEdit->setTextCursor(cursor);
        QWidget *target = onTextEdit ? static_cast<QWidget *>(w.textEdit) : w.lineEdit;
        target->setFocus();
        // The focus may arrive after some event processing, so the check is repeated until it
        // does. Triggering earlier could act on another widget or on none.
        QTRY_COMPARE(QApplication::focusWidget(), target);

        // The action is told nothing about the target. Its parent is the window, and it has to
        // find the editor through the focus.
        QAction *action = create(w.widget.get());
        action->trigger();

        if (onTextEdit) {
            QCOMPARE(w.textEdit->toPlainText(), textAfter);
            QCOMPARE(w.textEdit->textCursor().selectedText(), selectedAfter);
            // The other editor still has its own selection and must keep its text, which shows
            // that the action went to the focus widget alone.
            QCOMPARE(w.lineEdit->text(), QStringLiteral("hello world"));
        } else {
            QCOMPARE(w.lineEdit->text(), textAfter);
            QCOMPARE(w.lineEdit->selectedText(), selectedAfter);
            QCOMPARE(w.textEdit->toPlainText(), QStringLiteral("some text here"));
        }
        QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
    }

    // An empty clipboard is not pasted: Qt 6.4's text edits crash on the mime data without any
    // format that an empty X clipboard hands them.
    void pasteNeedsClipboardData_data()
    {
        // Selects the clipboard's content: empty leaves it cleared, "text" stores plain text, and
        // any other value is used as the name of a format with one byte of data.
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("pastes");
        QTest::newRow("empty clipboard") << QString() << 0;
        QTest::newRow("text") << QStringLiteral("text") << 1;
        QTest::newRow("data of an unusual format") << QStringLiteral("x-zpk/test") << 1;
    }
    void pasteNeedsClipboardData()
    {
        QFETCH(QString, content);
        QFETCH(int, pastes);
        // The empty row needs nothing stored in the clipboard, so it runs even where the other
        // rows are skipped.
        if (!content.isEmpty()) {
            ZPK_SKIP_WITHOUT_CLIPBOARD();
        }
        QApplication::clipboard()->clear();
        if (content == QLatin1String("text")) {
            QApplication::clipboard()->setText(QStringLiteral("clip"));
        } else if (!content.isEmpty()) {
            auto *data = new QMimeData;
            data->setData(content, "1");
            // The clipboard takes ownership of the data object, so it is not deleted here.
            QApplication::clipboard()->setMimeData(data);
        }
        // The counter shows whether paste() was called at all. A line edit would not do for the
        // unusual format, as it inserts text and would look unchanged either way.
        PasteCounter target;
        target.show();
        target.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&target));
        target.setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), &target);
        // A disabled action ignores trigger(), so the empty row holds whether the action is
        // disabled or declines to paste. The target owns the action and deletes it when the
        // function ends.
        ZStandardAction::paste(&target)->trigger();
        QCOMPARE(target.pastes, pastes);
    }

    void emptyClipboardLeavesEditsAlone()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
        QApplication::clipboard()->clear();
        // One action serves both edits and is made before either is given the focus here, so it
        // must look for its target anew when triggered.
        QAction *paste = ZStandardAction::paste(w.widget.get());
        for (QWidget *edit :
            {static_cast<QWidget *>(w.textEdit), static_cast<QWidget *>(w.lineEdit)}) {
            edit->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), edit);
            paste->trigger();
        }
        QCOMPARE(w.textEdit->toPlainText(), QStringLiteral("some text here"));
        QCOMPARE(w.lineEdit->text(), QStringLiteral("hello world"));
    }

    void withoutFocusWidgetNothingHappens()
    {
        QLineEdit edit(QStringLiteral("hello world")); // not shown: cannot have the focus
        edit.setSelection(6, 5);
        // Remembered so that the test still runs without a clipboard and leaves out just the final
        // check of its content.
        const bool clipboard = ZPlatformCapabilities::hasClipboard();
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        // Precondition of the test: if some widget had the focus, the triggers below could act on
        // it and prove nothing.
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QObject parent;
        // A cut that reached the edit would remove "world" from it and put that on the clipboard
        // in place of "clip". Both are checked below.
        ZStandardAction::cut(&parent)->trigger();
        ZStandardAction::clear(&parent)->trigger();
        QCOMPARE(edit.text(), QStringLiteral("hello world"));
        if (clipboard) {
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("clip"));
        }
    }

    void focusWidgetWithoutTheMethodIsLeftAlone()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
        w.button->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.button);
        // The cast gives access to invokeEditSlot(), which QAction does not have. It is valid
        // because creators() verifies the type that cut() returns.
        auto *cut
            = static_cast<ZStandardAction::AutomaticAction *>(ZStandardAction::cut(w.widget.get()));
        // Nothing to cut there: the action is disabled, and a trigger does nothing.
        QVERIFY(!cut->isEnabled());
        cut->trigger();
        QCOMPARE(w.lineEdit->text(), QStringLiteral("hello world"));
        // Called directly, the widget is left alone too.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method QPushButton::cut"));
        // Calling the slot directly bypasses the enabled check that stopped trigger() above, so
        // the lookup on the button really takes place.
        cut->invokeEditSlot("cut");
        QCOMPARE(w.lineEdit->text(), QStringLiteral("hello world"));
    }

    // Enabled as the focus widget allows, like the Edit menu of any text editor.
    void followsTheFocusWidget_data()
    {
        QTest::addColumn<Creator>("create");
        QTest::addColumn<QString>("focus"); // "line", "text", "password", "button", "spin"
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("clipboard");
        QTest::addColumn<bool>("enabled");
        // The table checks the type of the values streamed into it. These constants have exactly
        // the type of the "create" column and keep the rows short.
        const Creator cut = &ZStandardAction::cut;
        const Creator copy = &ZStandardAction::copy;
        const Creator paste = &ZStandardAction::paste;
        const Creator undo = &ZStandardAction::undo;
        const Creator selectAll = &ZStandardAction::selectAll;
        const QString line = QStringLiteral("line");
        const QString text = QStringLiteral("text");
        QTest::newRow("cut, line edit, selection") << cut << line << true << true << true;
        QTest::newRow("cut, line edit, no selection") << cut << line << false << true << false;
        QTest::newRow("copy, text edit, selection") << copy << text << true << true << true;
        QTest::newRow("copy, text edit, no selection") << copy << text << false << true << false;
        // A password field refuses to give out its hidden text, so copy stays disabled despite the
        // selection.
        QTest::newRow("copy, password field, selection")
            << copy << QStringLiteral("password") << true << true << false;
        // QSpinBox has no cut() of its own. The text and its selection belong to the line edit
        // inside it, yet the focus widget is the spin box.
        QTest::newRow("cut, spin box, selection")
            << cut << QStringLiteral("spin") << true << true << true;
        QTest::newRow("paste, line edit, clipboard") << paste << line << false << true << true;
        QTest::newRow("paste, line edit, empty clipboard")
            << paste << line << false << false << false;
        QTest::newRow("paste, text edit, empty clipboard")
            << paste << text << false << false << false;
        // The text given to the constructor is not an undo step, so a fresh line edit has nothing
        // to undo.
        QTest::newRow("undo, line edit, nothing done") << undo << line << false << true << false;
        QTest::newRow("select all, text edit") << selectAll << text << false << true << true;
        // The test selects text in the other widgets too. A selection outside the focus widget
        // must not enable the action.
        QTest::newRow("cut, button") << cut << QStringLiteral("button") << true << true << false;
        QTest::newRow("select all, button")
            << selectAll << QStringLiteral("button") << false << true << false;
    }
    void followsTheFocusWidget()
    {
        QFETCH(Creator, create);
        QFETCH(QString, focus);
        QFETCH(bool, selection);
        QFETCH(bool, clipboard);
        QFETCH(bool, enabled);
        if (clipboard) {
            ZPK_SKIP_WITHOUT_CLIPBOARD();
        }

        Window w;
        auto *password = new QLineEdit(QStringLiteral("secret"), w.widget.get());
        password->setEchoMode(QLineEdit::Password);
        auto *spin = new QSpinBox(w.widget.get());
        spin->setRange(0, 1000);
        spin->setValue(123);
        // The window is already visible, so the layout shows the added widgets once events are
        // processed. The waits that follow give it the chance.
        w.widget->layout()->addWidget(password);
        w.widget->layout()->addWidget(spin);
        QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
        if (clipboard) {
            QApplication::clipboard()->setText(QStringLiteral("clip"));
        } else {
            QApplication::clipboard()->clear();
        }
        const QHash<QString, QWidget *> widgets {{QStringLiteral("line"), w.lineEdit},
            {QStringLiteral("text"), w.textEdit}, {QStringLiteral("password"), password},
            {QStringLiteral("button"), w.button}, {QStringLiteral("spin"), spin}};
        // Gives null for a name that is not in the map, so a new kind of widget needs an entry
        // here as well as a row.
        QWidget *target = widgets.value(focus);
        // Made before and after the focus is set: both follow it.
        w.button->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.button);
        // Created while the button has the focus. For the editor rows it must react to the focus
        // change, and then to the selection made after it.
        QAction *early = create(w.widget.get());
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        // Selects in the editors and the spin box regardless of the target, so the button row runs
        // with selections present elsewhere.
        if (selection) {
            w.lineEdit->setSelection(0, 5);
            password->selectAll();
            spin->selectAll();
            QTextCursor cursor = w.textEdit->textCursor();
            cursor.setPosition(5);
            cursor.setPosition(9, QTextCursor::KeepAnchor);
            w.textEdit->setTextCursor(cursor);
        }
        // Created when focus, selection and clipboard are in place. It gets no further change to
        // react to and must work out its state on creation.
        QAction *late = create(w.widget.get());
        QCOMPARE(early->isEnabled(), enabled);
        QCOMPARE(late->isEnabled(), enabled);
    }

    // The state follows changes within the focus widget and of the clipboard.
    void followsChanges()
    {
        ZPK_SKIP_WITHOUT_CLIPBOARD();
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
        QApplication::clipboard()->clear();
        QAction *cut = ZStandardAction::cut(w.widget.get());
        QAction *paste = ZStandardAction::paste(w.widget.get());
        QAction *clear = ZStandardAction::clear(w.widget.get());
        w.lineEdit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.lineEdit);
        // The line edit holds "hello world" with nothing selected, and the clipboard is empty. So
        // there is nothing to cut or paste, but there is text to clear.
        QVERIFY(!cut->isEnabled());
        QVERIFY(!paste->isEnabled());
        QVERIFY(clear->isEnabled());

        w.lineEdit->setSelection(0, 5);
        // Checked without waiting: the line edit reports a selection change at once, and the
        // action has to follow within the same call.
        QVERIFY(cut->isEnabled());
        QApplication::clipboard()->setText(QStringLiteral("clip"));
        // News of a clipboard change can come through the window system, so this check waits,
        // unlike those for the selection.
        QTRY_VERIFY(paste->isEnabled());
        w.lineEdit->deselect();
        QVERIFY(!cut->isEnabled());
        w.lineEdit->clear();
        // The state follows the text as well: an edit that has become empty leaves nothing to
        // clear.
        QVERIFY(!clear->isEnabled());
        w.lineEdit->setReadOnly(true);
        w.button->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w.button);
        QVERIFY(!paste->isEnabled());

        // With no focus widget at all, nothing to act on.
        w.widget->hide();
        // Hiding the window takes the focus from its children, possibly after some events, so the
        // test waits until no widget has it.
        QTRY_COMPARE(QApplication::focusWidget(), nullptr);
        QVERIFY(!cut->isEnabled());
        QVERIFY(!paste->isEnabled());
    }

    // Edit > Undo and Redo from the menu act on the focused editor's own history.
    void undoRedoFollowTheEditorsHistory_data()
    {
        QTest::addColumn<bool>("onTextEdit");
        QTest::newRow("line edit") << false;
        QTest::newRow("text edit") << true;
    }
    void undoRedoFollowTheEditorsHistory()
    {
        QFETCH(bool, onTextEdit);
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.widget.get()));
        QWidget *target = onTextEdit ? static_cast<QWidget *>(w.textEdit) : w.lineEdit;
        // Reads the text of the editor under test at the time of each call, so one sequence of
        // checks serves both rows.
        const auto text
            = [&]() { return onTextEdit ? w.textEdit->toPlainText() : w.lineEdit->text(); };
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QAction *undo = ZStandardAction::undo(w.widget.get());
        QAction *redo = ZStandardAction::redo(w.widget.get());
        QVERIFY(qobject_cast<ZStandardAction::AutomaticAction *>(undo));
        QCOMPARE(undo->objectName(), QStringLiteral("edit_undo"));
        QCOMPARE(redo->objectName(), QStringLiteral("edit_redo"));
        QCOMPARE(undo->shortcuts(), ZStandardShortcut::shortcut(ZStandardShortcut::Undo));
        // The initial text of both editors came from the program, not from typing, so neither has
        // a history yet.
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        const QString before = text();
        // Real key events go into the editor's undo history, whereas setting the text from code
        // would reset it.
        QTest::keyClicks(target, QStringLiteral("xyz"));
        const QString typed = text();
        // The typed letters land at the cursor, whose place differs between the two editors. The
        // test needs just a changed text.
        QVERIFY(typed != before);
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        QMenu menu;
        menu.addAction(undo);
        menu.addAction(redo);
        undo->activate(QAction::Trigger); // as the menu does
        // One undo takes back all three letters, because both editors merge typing without a break
        // into a single step.
        QCOMPARE(text(), before);
        QVERIFY(redo->isEnabled());
        redo->activate(QAction::Trigger);
        QCOMPARE(text(), typed);
        // After the redo the history is at its end again, so there is nothing left to repeat.
        QVERIFY(!redo->isEnabled());
    }

    void followsItsShortcutOnly()
    {
        QObject parent;
        QAction *cut = ZStandardAction::cut(&parent);
        QAction *clear = ZStandardAction::clear(&parent);
        const QList<QKeySequence> cutKeys = cut->shortcuts();
        // Precondition: Clear starts without keys, so the key saved below must have come from the
        // change and not from a default.
        QVERIFY(clear->shortcuts().isEmpty());

        const QList<QKeySequence> keys {QKeySequence(Qt::Key_F4)};
        ZStandardShortcut::saveShortcut(ZStandardShortcut::Clear, keys);
        // Compared right after saving and without waiting, so existing actions must have been
        // updated by the time saveShortcut() returns.
        QCOMPARE(clear->shortcuts(), keys);
        QCOMPARE(clear->property("defaultShortcuts").value<QList<QKeySequence>>(), keys);
        // Guards against a change to one shortcut reaching the actions of another.
        QCOMPARE(cut->shortcuts(), cutKeys);
        QCOMPARE(cut->property("defaultShortcuts").value<QList<QKeySequence>>(), cutKeys);

        // Back to no keys: followed as well.
        ZStandardShortcut::saveShortcut(ZStandardShortcut::Clear, {});
        QVERIFY(clear->shortcuts().isEmpty());
        const QVariant property = clear->property("defaultShortcuts");
        QVERIFY(property.isValid());
        QVERIFY(property.value<QList<QKeySequence>>().isEmpty());

        // A destroyed action is no longer reached.
        delete clear;
        // If the deleted action were still registered for changes, this call would reach a
        // dangling pointer.
        ZStandardShortcut::saveShortcut(ZStandardShortcut::Clear, keys);
        // The saved shortcut outlives this function, so it is put back to no keys, as the test
        // found it.
        ZStandardShortcut::saveShortcut(ZStandardShortcut::Clear, {});
    }

    void registersWithActionCollection()
    {
        ZActionCollection collection;
        QAction *copy = ZStandardAction::copy(&collection);
        QAction *paste = ZStandardAction::paste(&collection);
        // The creators receive nothing but a parent. When that is a collection, the action must
        // also be found in it under its object name.
        QCOMPARE(collection.action(QStringLiteral("edit_copy")), copy);
        QCOMPARE(collection.action(QStringLiteral("edit_paste")), paste);
        // The comparison covers order and number: the actions are listed as created, and nothing
        // else was added.
        QCOMPARE(collection.actions(), QList<QAction *>({copy, paste}));
        QCOMPARE(copy->parent(), &collection);
    }
};

// Provides a main() that creates the QApplication which the widgets, the clipboard and the focus
// need.
QTEST_MAIN(TestAutomaticAction)
#include "tst_automaticaction.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigdialog.h"
#include "zconfigdialogmanager.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zcoreconfigskeleton.h>
#include <zkeysequencewidget.h>
#include <zsharedconfig.h>
#include <zstandardshortcut.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Exercises the recording of shortcuts in ZKeySequenceWidget with synthetic key events: a
// recording ends by a pause, a full sequence, Escape or a second click, and a question appears
// when the keys are already taken. init() gives each test a fresh widget in an active window;
// cleanup() destroys it and puts back the keys of the standard shortcut Undo, which the conflict
// tests change. Helpers find the record button and the question box by object name. The settings
// page tests build their own windows and check that a reassignment waits until the settings are
// applied.
struct Chord
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Looks the button up by object name, as the tests do for all inner parts of the widget; renaming
// it there breaks them here.
QPushButton *recordButton(ZKeySequenceWidget *widget)
{
    return widget->findChild<QPushButton *>(QStringLiteral("zkeysequencewidget_button"));
}

// Null while no question is open, so tests poll it both to wait for the box and to see it gone.
// The search goes through all descendants, so the widget itself or the window around it can be
// passed.
QMessageBox *conflictBox(QWidget *widget)
{
    return widget->findChild<QMessageBox *>(QStringLiteral("zkeysequencewidget_conflict"));
}

// Sends a press or a release alone and handles it before returning. That lets a test hold a
// modifier down, which a key click cannot do.
void sendKey(QWidget *target, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(target, &event);
}

// Each chord is a press and a release, sent one after the other without a wait, so the pause that
// ends a recording does not run out in between.
void press(QWidget *target, const QList<Chord> &chords)
{
    for (const Chord &chord : chords) {
        QTest::keyClick(target, chord.key, chord.modifiers);
    }
}

// A file that cannot be opened gives an empty array. A comparison of before and after therefore
// also works where the file does not exist at first: its creation with some content shows as a
// difference.
QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Clicks the button of @p role in the conflict question over @p widget.
bool answerConflict(QWidget *widget, QMessageBox::ButtonRole role)
{
    QMessageBox *box = nullptr;
    // The box may open only after the key was handled, so this waits for it; the lambda stores the
    // pointer as soon as there is one. False means that no question came.
    if (!QTest::qWaitFor([&]() { return (box = conflictBox(widget)) != nullptr; })) {
        return false;
    }
    for (QAbstractButton *candidate : box->buttons()) {
        // Goes by the role, not the text, which depends on the language.
        if (box->buttonRole(candidate) == role) {
            QTest::mouseClick(candidate, Qt::LeftButton);
            // Waits until the box is gone too, so that the caller can check the outcome of the
            // answer right away.
            return QTest::qWaitFor([&]() { return !conflictBox(widget); });
        }
    }
    return false;
}

// Where a key-sequence widget on a settings page can be, and how the page ends.
enum PageEnd {
    // The values travel through the test table as int and go into the name of the settings file,
    // which gives each way of ending a file of its own.
    DialogOk,
    DialogApply,
    DialogCancel,
    DialogDefaultsThenOk,
    PlainDialogApply,
    PlainDialogRejected,
    PageSettingsApplied,
};

} // namespace

// Lets the list serve as a column type of the test tables. The macro specialises a template of the
// global namespace, so it has to stand outside the anonymous one.
Q_DECLARE_METATYPE(QList<Chord>)

class TestZKeySequenceWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, so no row sees the keys or options that another one
    // set.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_widget = new ZKeySequenceWidget(m_window.get());
        m_window->show();
        m_window->activateWindow(); // window shortcuts need an active window
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup()
    {
        // Deletes m_widget as well, as a child of the window; init() sets the pointer anew before
        // the next test uses it.
        m_window.reset();
        // Every test starts from the built-in keys of the standard shortcut it takes keys of.
        const auto undo = ZStandardShortcut::Undo;
        // Writes only if a test left other keys behind, which also covers a test that failed
        // before its own restoring.
        if (ZStandardShortcut::shortcut(undo)
            != ZStandardShortcut::hardcodedDefaultShortcut(undo)) {
            ZStandardShortcut::saveShortcut(
                undo, ZStandardShortcut::hardcodedDefaultShortcut(undo));
        }
    }

    // Three kinds of end are covered: a pause after fewer than four chords, the fourth chord, and
    // the first chord when multi-key is off.
    void recording_data()
    {
        QTest::addColumn<QList<Chord>>("chords");
        QTest::addColumn<bool>("multiKey");
        QTest::addColumn<QKeySequence>("expected");
        QTest::newRow("single chord") << QList<Chord> {{Qt::Key_S, Qt::ControlModifier}} << true
                                      << QKeySequence(QStringLiteral("Ctrl+S"));
        QTest::newRow("two chords, ended by the pause")
            << QList<Chord> {{Qt::Key_K, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}}
            << true << QKeySequence(QStringLiteral("Ctrl+K, Ctrl+C"));
        // Four chords are the most a QKeySequence can hold, so there is nothing left to wait for.
        QTest::newRow("four chords end at once")
            << QList<Chord> {{Qt::Key_A, Qt::AltModifier}, {Qt::Key_B, Qt::NoModifier},
                   {Qt::Key_F5, Qt::ShiftModifier}, {Qt::Key_D, Qt::MetaModifier}}
            << true << QKeySequence(QStringLiteral("Alt+A, B, Shift+F5, Meta+D"));
        QTest::newRow("one chord when multi-key is off") << QList<Chord> {
            {Qt::Key_K, Qt::ControlModifier}} << false << QKeySequence(QStringLiteral("Ctrl+K"));
        // Qt reports Shift with Tab as a key of its own, Key_Backtab; the stored sequence has to
        // name Tab, as shortcuts are written.
        QTest::newRow("backtab is Shift+Tab") << QList<Chord> {{Qt::Key_Backtab, Qt::ShiftModifier}}
                                              << true << QKeySequence(QStringLiteral("Shift+Tab"));
        // The plus of the keypad has to give the same sequence as the plus of the main block, so
        // the keypad flag must not get into the result.
        QTest::newRow("keypad state dropped")
            << QList<Chord> {{Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier}} << true
            << QKeySequence(QStringLiteral("Ctrl++"));
    }

    // Records the chords of the row by a click and key events, then checks the progress signals,
    // the final signal and the value in turn.
    void recording()
    {
        QFETCH(QList<Chord>, chords);
        QFETCH(bool, multiKey);
        QFETCH(QKeySequence, expected);
        m_widget->setMultiKeyShortcutsAllowed(multiKey);
        QSignalSpy changed(m_widget, &ZKeySequenceWidget::keySequenceChanged);
        QPushButton *button = recordButton(m_widget);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_widget->isRecording());
        // Created after the click, so that it counts the chords alone and nothing sent when
        // recording starts.
        QSignalSpy progress(m_widget, &ZKeySequenceWidget::recordedKeySequenceChanged);
        press(button, chords);
        // Each chord is announced with those before it; the last one is the whole sequence.
        QCOMPARE(progress.count(), chords.size());
        QCOMPARE(progress.constLast().at(0).value<QKeySequence>(), expected);
        // While the pause runs, the recorded keys are the whole sequence; once recording has ended
        // they are empty again and keySequence() holds the result.
        QCOMPARE(
            m_widget->recordedKeySequence(), m_widget->isRecording() ? expected : QKeySequence());
        // With four chords, or with multi-key off, recording has ended inside press() and the
        // signal is already counted. Waiting for another one would then time out, so the wait is
        // only for recordings still open.
        if (m_widget->isRecording()) {
            // Nothing is taken before recording ends.
            QCOMPARE(m_widget->keySequence(), QKeySequence());
            QVERIFY(changed.wait(3000));
        }
        QVERIFY(!m_widget->isRecording());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QKeySequence>(), expected);
        QCOMPARE(m_widget->keySequence(), expected);
        // The value must also be reachable as a Qt property, by name.
        QCOMPARE(m_widget->property("keySequence").value<QKeySequence>(), expected);
        QCOMPARE(button->text(), expected.toString(QKeySequence::NativeText));
    }

    void modifiersAloneAreShownNotRecorded()
    {
        // Keys set beforehand tell "nothing taken" apart from "cleared", as both would leave an
        // empty widget empty.
        m_widget->setKeySequence(QKeySequence(QStringLiteral("Ctrl+S")));
        QSignalSpy changed(m_widget, &ZKeySequenceWidget::keySequenceChanged);
        QPushButton *button = recordButton(m_widget);
        QTest::mouseClick(button, Qt::LeftButton);
        // Sent one by one: QTest's own helpers press and release the modifiers around a key.
        sendKey(button, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        sendKey(button, QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        // The character U+2026 is the ellipsis, which stands for the key still to come after the
        // held modifiers.
        QCOMPARE(button->text(), QStringLiteral("Ctrl+Shift+") + QChar(0x2026));
        // The release is sent with Shift still among its modifiers, yet the text has to fall back
        // to Ctrl alone.
        sendKey(button, QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(button->text(), QStringLiteral("Ctrl+") + QChar(0x2026));
        sendKey(button, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(button->text(), QString(QChar(0x2026)));
        QVERIFY(m_widget->isRecording());
        // Recording that ends with only modifiers pressed takes nothing.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!m_widget->isRecording());
        QCOMPARE(m_widget->keySequence(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(changed.count(), 0);
    }

    void escapeCancels()
    {
        m_widget->setKeySequence(QKeySequence(QStringLiteral("Ctrl+S")));
        QSignalSpy changed(m_widget, &ZKeySequenceWidget::keySequenceChanged);
        QPushButton *button = recordButton(m_widget);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_K, Qt::ControlModifier); // waits for a second chord
        // Ctrl+K was recorded but not taken, so the button has to leave it and show the earlier
        // Ctrl+S again.
        QTest::keyClick(button, Qt::Key_Escape);
        QVERIFY(!m_widget->isRecording());
        QCOMPARE(m_widget->keySequence(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(button->text(), QStringLiteral("Ctrl+S"));
        // The pause timer of the cancelled recording takes nothing later either.
        QVERIFY(!changed.wait(1500));
        QCOMPARE(changed.count(), 0);
        // With a modifier, Escape is an ordinary key.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Escape, Qt::ShiftModifier);
        // Multi-key is on here, so Shift+Esc is taken only after the pause. No signal has come
        // until now, so this wait gets the first one.
        QVERIFY(changed.wait(3000));
        QCOMPARE(m_widget->keySequence(), QKeySequence(QStringLiteral("Shift+Esc")));
    }

    // A recording started with a click but no key ends after the same pause as after a chord,
    // takes nothing and shows the keys again; a held modifier holds the pause back.
    void pauseWithoutKeyEndsRecording()
    {
        m_widget->setKeySequence(QKeySequence(QStringLiteral("Ctrl+S")));
        QSignalSpy changed(m_widget, &ZKeySequenceWidget::keySequenceChanged);
        QSignalSpy recordingChanged(m_widget, &ZKeySequenceWidget::recordingChanged);
        QPushButton *button = recordButton(m_widget);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_widget->isRecording());
        // One signal with true for the start; the end below adds a second with false.
        QCOMPARE(recordingChanged.count(), 1);
        QCOMPARE(recordingChanged.at(0).at(0).toBool(), true);
        // No key is sent at all, so the pause alone has to end the recording.
        QTRY_VERIFY_WITH_TIMEOUT(!m_widget->isRecording(), 5000);
        QCOMPARE(recordingChanged.count(), 2);
        QCOMPARE(recordingChanged.at(1).at(0).toBool(), false);
        QCOMPARE(m_widget->keySequence(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(button->text(), QStringLiteral("Ctrl+S"));
        QCOMPARE(changed.count(), 0);

        QTest::mouseClick(button, Qt::LeftButton);
        sendKey(button, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        QTest::qWait(1500);
        // Still recording after one and a half seconds, because Ctrl is down. Only its release
        // lets the pause run to the end.
        QVERIFY(m_widget->isRecording());
        QCOMPARE(button->text(), QStringLiteral("Ctrl+") + QChar(0x2026));
        sendKey(button, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!m_widget->isRecording(), 5000);
        QCOMPARE(m_widget->keySequence(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(changed.count(), 0);
    }

    // Clearing is a change by the user: it is reported once, with an empty sequence, and the
    // button switches itself off as nothing is left to clear.
    void clearButton()
    {
        auto *clear
            = m_widget->findChild<QToolButton *>(QStringLiteral("zkeysequencewidget_clear"));
        QVERIFY(clear);
        QVERIFY(!clear->isEnabled());
        m_widget->setKeySequence(QKeySequence(QStringLiteral("Ctrl+K, Ctrl+C")));
        // Created after the keys were set from code, so the count covers the click alone.
        QSignalSpy changed(m_widget, &ZKeySequenceWidget::keySequenceChanged);
        QVERIFY(clear->isEnabled());
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(m_widget->keySequence(), QKeySequence());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QKeySequence>(), QKeySequence());
        QCOMPARE(recordButton(m_widget)->text(), QStringLiteral("None"));
        QVERIFY(!clear->isEnabled());
    }

    // Ctrl+S belongs to an action of the same window. It is pressed once before recording, to
    // prove that the shortcut works at all, and once during it, when the widget must get the keys
    // instead.
    void windowShortcutsDoNotFireWhileRecording()
    {
        auto *save = new QAction(QStringLiteral("Save"), m_window.get());
        save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        m_window->addAction(save);
        QSignalSpy triggered(save, &QAction::triggered);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get())); // window shortcuts need it
        QPushButton *button = recordButton(m_widget);
        QTest::keyClick(button, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 1); // the shortcut works while not recording
        // With a single chord recording ends inside the key click, so the result can be compared
        // without a wait.
        m_widget->setMultiKeyShortcutsAllowed(false);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_S, Qt::ControlModifier);
        // Still the one trigger from before the recording.
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(m_widget->keySequence(), QKeySequence(QStringLiteral("Ctrl+S")));
    }

    // Crosses the two owners a key can have, an action or a standard shortcut, with the two
    // answers to the question.
    void conflicts_data()
    {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<bool>("reassign");
        QTest::newRow("action, reassigned") << false << true;
        QTest::newRow("action, cancelled") << false << false;
        QTest::newRow("standard shortcut, reassigned") << true << true;
        QTest::newRow("standard shortcut, cancelled") << true << false;
    }

    // Presses a key that something else holds and answers the question. In a plain window without
    // settings a reassignment takes effect at once, unlike on a settings page.
    void conflicts()
    {
        QFETCH(bool, standard);
        QFETCH(bool, reassign);
        // The ampersand marks the mnemonic; the question has to name the action without it, as
        // "Rotate".
        auto *other = new QAction(QStringLiteral("&Rotate"), m_window.get());
        other->setShortcuts(
            {QKeySequence(QStringLiteral("Ctrl+Alt+R")), QKeySequence(QStringLiteral("F7"))});
        const QKeySequence taken = standard ? QKeySequence(QStringLiteral("Ctrl+Z"))
                                            : QKeySequence(QStringLiteral("Ctrl+Alt+R"));
        // The premise of the standard rows: without Ctrl+Z on Undo there would be no conflict to
        // ask about.
        QVERIFY(ZStandardShortcut::shortcut(ZStandardShortcut::Undo)
                    .contains(QKeySequence(QStringLiteral("Ctrl+Z"))));
        // Only the check of the row is switched on, so the question can come from no other one.
        if (standard) {
            m_widget->setCheckStandardShortcuts(true);
        } else {
            m_widget->setCheckActionList({other});
        }
        m_widget->setMultiKeyShortcutsAllowed(false);
        // A known earlier value, so that a cancelled question can be seen to leave it alone.
        m_widget->setKeySequence(QKeySequence(QStringLiteral("F2")));
        QSignalSpy changed(m_widget, &ZKeySequenceWidget::keySequenceChanged);
        QPushButton *button = recordButton(m_widget);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, taken[0].key(), taken[0].keyboardModifiers());
        QMessageBox *box = nullptr;
        // Polled, as the box may open only after the key was handled. The inner parentheses mark
        // the assignment as intended, and box keeps the pointer for the checks below.
        QTRY_VERIFY((box = conflictBox(m_window.get())));
        QVERIFY2(box->text().contains(
                     standard ? QStringLiteral("\"Undo\"") : QStringLiteral("\"Rotate\"")),
            qPrintable(box->text()));
        // While the question is open the new keys are not taken yet.
        QCOMPARE(m_widget->keySequence(), QKeySequence(QStringLiteral("F2")));
        QAbstractButton *choice = nullptr;
        for (QAbstractButton *candidate : box->buttons()) {
            const bool isReassign = box->buttonRole(candidate) == QMessageBox::AcceptRole;
            // Picks the button with the accept role to reassign, and one with another role to
            // cancel.
            if (isReassign == reassign) {
                choice = candidate;
            }
        }
        QVERIFY(choice);
        QTest::mouseClick(choice, Qt::LeftButton);
        QTRY_VERIFY(!conflictBox(m_window.get()));
        const QList<QKeySequence> undoKeys = ZStandardShortcut::shortcut(ZStandardShortcut::Undo);
        if (reassign) {
            QCOMPARE(changed.count(), 1);
            QCOMPARE(m_widget->keySequence(), taken);
            if (standard) {
                QVERIFY(!undoKeys.contains(taken));
                ZStandardShortcut::saveShortcut(ZStandardShortcut::Undo,
                    ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Undo));
            } else {
                // Only the key in conflict is taken away; the action keeps its other one, F7.
                QCOMPARE(
                    other->shortcuts(), QList<QKeySequence> {QKeySequence(QStringLiteral("F7"))});
            }
        } else {
            QCOMPARE(changed.count(), 0);
            QCOMPARE(m_widget->keySequence(), QKeySequence(QStringLiteral("F2")));
            QCOMPARE(recordButton(m_widget)->text(), QStringLiteral("F2"));
            QVERIFY(undoKeys.contains(QKeySequence(QStringLiteral("Ctrl+Z"))));
            // A cancelled question leaves the action with both its keys, whichever check asked.
            QCOMPARE(other->shortcuts().size(), 2);
        }
    }

    // A reassignment on a settings page waits for the page's settings: the desktop-wide
    // standard shortcut (or the other action) keeps its keys until OK or Apply, and for good
    // after Cancel.
    void reassignmentOnASettingsPage_data()
    {
        // The column "end" holds a PageEnd value, and "applied" tells whether the former owner has
        // lost its keys when the page is done.
        QTest::addColumn<bool>("standard");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("applied");
        QTest::newRow("standard shortcut, OK") << true << int(DialogOk) << true;
        QTest::newRow("standard shortcut, Apply") << true << int(DialogApply) << true;
        QTest::newRow("standard shortcut, Cancel") << true << int(DialogCancel) << false;
        // Defaults gives the setting its F2 back, so the OK that follows has no reassignment left
        // to carry out.
        QTest::newRow("standard shortcut, Defaults then OK")
            << true << int(DialogDefaultsThenOk) << false;
        QTest::newRow("action, OK") << false << int(DialogOk) << true;
        QTest::newRow("action, Cancel") << false << int(DialogCancel) << false;
        QTest::newRow("plain dialog, Apply") << true << int(PlainDialogApply) << true;
        QTest::newRow("plain dialog, rejected") << true << int(PlainDialogRejected) << false;
        QTest::newRow("page without dialog, settings applied")
            << true << int(PageSettingsApplied) << true;
    }

    // Builds one of three windows around the same page, takes a key that is in use, checks that
    // nothing has happened to its owner yet, ends the page as the row says, and checks the owner
    // again.
    void reassignmentOnASettingsPage()
    {
        QFETCH(bool, standard);
        QFETCH(int, end);
        QFETCH(bool, applied);
        // This test shows a window of its own, so the one from init() goes first. cleanup() copes
        // with the empty pointer.
        m_window.reset();
        const QKeySequence ctrlZ(QStringLiteral("Ctrl+Z"));
        const QKeySequence taken = standard ? ctrlZ : QKeySequence(QStringLiteral("Ctrl+Alt+R"));
        const QString globals
            = ZSharedConfig::openConfig(QStringLiteral("zr6globals"), ZConfig::CascadeConfig)
                  ->filePath();
        // Read before anything is pressed. Comparing the bytes shows a write to the shared file
        // even if the shortcuts in memory look unchanged.
        const QByteArray globalsBefore = fileText(globals);
        const QList<QKeySequence> undoBefore = ZStandardShortcut::shortcut(ZStandardShortcut::Undo);
        QVERIFY(undoBefore.contains(ctrlZ));
        // Declared before the window, so it is destroyed after the widget that holds a pointer to
        // it in its check list.
        QAction rotate(QStringLiteral("Rotate"));
        rotate.setShortcuts(
            {QKeySequence(QStringLiteral("Ctrl+Alt+R")), QKeySequence(QStringLiteral("F7"))});

        // Each way of ending and each kind of owner has its own file, so a key saved by one row is
        // not loaded by the next.
        const QString file = QStringLiteral("page%1-%2rc").arg(end).arg(standard);
        ZCoreConfigSkeleton settings(file);
        settings.setCurrentGroup(QStringLiteral("Keys"));
        settings.addItemKeySequence(QStringLiteral("Launch"), QKeySequence(QStringLiteral("F2")));
        settings.load();

        auto *page = new QWidget;
        auto *widget = new ZKeySequenceWidget(page);
        // Carries the name of the setting, Launch, after the prefix. It is set before the page
        // goes to a manager or dialog, which match widget and setting by it.
        widget->setObjectName(QStringLiteral("zcfg_Launch"));
        widget->setMultiKeyShortcutsAllowed(false);
        if (standard) {
            widget->setCheckStandardShortcuts(true);
        } else {
            widget->setCheckActionList({&rotate});
        }
        // Holds whichever window the row needs, so that the page can be ended and destroyed the
        // same way for all three.
        std::unique_ptr<QWidget> window;
        QDialogButtonBox *buttons = nullptr;
        ZConfigDialogManager *manager = nullptr;
        // A dialog with no settings manager: the widget has to learn from the dialog itself how
        // the page ends.
        if (end == PlainDialogApply || end == PlainDialogRejected) {
            auto *dialog = new QDialog;
            window.reset(dialog);
            auto *layout = new QVBoxLayout(dialog);
            layout->addWidget(page);
            buttons = new QDialogButtonBox(
                QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel, dialog);
            layout->addWidget(buttons);
            // Only OK and Cancel are connected here. The Apply row still expects the keys to move,
            // so the widget has to notice a click on Apply without help from the test.
            connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
            connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        } else if (end == PageSettingsApplied) {
            // The page is its own window and has no buttons, so buttons stays null and the row
            // ends through the manager.
            window.reset(page);
            manager = new ZConfigDialogManager(page, &settings);
        } else {
            auto *dialog = new ZConfigDialog(
                nullptr, QStringLiteral("keys-") + QString::number(end), &settings);
            window.reset(dialog);
            dialog->addPage(page, QStringLiteral("Keys"));
            buttons = dialog->findChild<QDialogButtonBox *>();
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        QPushButton *button = recordButton(widget);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, taken[0].key(), taken[0].keyboardModifiers());
        QVERIFY(answerConflict(widget, QMessageBox::AcceptRole));
        // The page shows the new keys at once, although their former owner still has them.
        QCOMPARE(widget->keySequence(), taken);
        // Chosen, not yet applied: nothing reached the desktop, the other action keeps its keys.
        QVERIFY(widget->hasPendingReassignment());
        QCOMPARE(ZStandardShortcut::shortcut(ZStandardShortcut::Undo), undoBefore);
        QCOMPARE(fileText(globals), globalsBefore);
        QCOMPARE(rotate.shortcuts().size(), 2);

        switch (end) {
        case DialogOk:
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            break;
        case DialogApply:
        case PlainDialogApply:
            QTest::mouseClick(buttons->button(QDialogButtonBox::Apply), Qt::LeftButton);
            break;
        case DialogCancel:
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            break;
        case PlainDialogRejected:
            // Escape rejects a QDialog, which covers a way out that presses no button.
            QTest::keyClick(window.get(), Qt::Key_Escape);
            break;
        case DialogDefaultsThenOk:
            QTest::mouseClick(buttons->button(QDialogButtonBox::RestoreDefaults), Qt::LeftButton);
            // Checked before OK is pressed: Defaults itself has to drop the waiting reassignment,
            // not the closing of the dialog.
            QCOMPARE(widget->keySequence(), QKeySequence(QStringLiteral("F2")));
            QVERIFY(!widget->hasPendingReassignment());
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            break;
        case PageSettingsApplied:
            manager->updateSettings();
            break;
        }
        // Holds for each way of ending: the reassignment was either carried out or dropped, but
        // never keeps waiting.
        QVERIFY(!widget->hasPendingReassignment());
        if (applied) {
            QVERIFY(!ZStandardShortcut::shortcut(ZStandardShortcut::Undo).contains(taken));
            // Says something for the action rows only; in the standard rows this action never had
            // Ctrl+Z.
            QCOMPARE(rotate.shortcuts().contains(taken), false);
            // Only standard shortcuts are stored in the shared file; the keys of the action live
            // in memory.
            if (standard) {
                QVERIFY(fileText(globals) != globalsBefore);
            }
        } else {
            window.reset(); // gone for good, and the reassignment with it
            QCOMPARE(ZStandardShortcut::shortcut(ZStandardShortcut::Undo), undoBefore);
            QCOMPARE(fileText(globals), globalsBefore);
            QCOMPARE(rotate.shortcuts().size(), 2);
        }
    }

    // Deleted while it records with the focus, or while a reassignment waits: nothing of it is
    // reached afterwards, and the waiting reassignment goes with it.
    void destroyedWhileBusy()
    {
        QPushButton *button = recordButton(m_widget);
        // Started by the method instead of a click, so the widget has to fetch the focus itself,
        // which is polled for below.
        m_widget->captureKeySequence();
        QVERIFY(m_widget->isRecording());
        QTRY_VERIFY(button->hasFocus());
        delete m_widget;
        // Deleted by hand here, so the pointer is cleared; the window has already dropped it from
        // its children and does not delete it again.
        m_widget = nullptr;

        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *widget = new ZKeySequenceWidget(&dialog);
        widget->setMultiKeyShortcutsAllowed(false);
        widget->setCheckStandardShortcuts(true);
        layout->addWidget(widget);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(recordButton(widget), Qt::LeftButton);
        QTest::keyClick(recordButton(widget), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(answerConflict(widget, QMessageBox::AcceptRole));
        QVERIFY(widget->hasPendingReassignment());
        // Lets the widget settle after the question closed, so that what follows tests the waiting
        // reassignment and not the end of the box.
        QTRY_VERIFY(recordButton(widget)->hasFocus() || !widget->isRecording());
        // Must come before accept(): the accepted dialog would otherwise be the signal to move the
        // keys.
        delete widget;
        dialog.accept();
        // Undo still has Ctrl+Z, so the accepted dialog carried out nothing for the deleted
        // widget.
        QVERIFY(ZStandardShortcut::shortcut(ZStandardShortcut::Undo)
                    .contains(QKeySequence(QStringLiteral("Ctrl+Z"))));
    }

    // Ctrl+Z is held by an action of the same window, but no check was switched on. The keys are
    // taken at once, without a question, and the action keeps them too.
    void noConflictWithoutChecks()
    {
        auto *other = new QAction(QStringLiteral("Other"), m_window.get());
        other->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
        m_widget->setMultiKeyShortcutsAllowed(false);
        QSignalSpy changed(m_widget, &ZKeySequenceWidget::keySequenceChanged);
        QPushButton *button = recordButton(m_widget);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!conflictBox(m_window.get()));
        QCOMPARE(other->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    }

    // What the conflict checks count as a clash, in either order of the two sequences.
    void keySequencesClash_data()
    {
        // A clash means that one sequence equals the other or is the beginning of it.
        QTest::addColumn<QKeySequence>("a");
        QTest::addColumn<QKeySequence>("b");
        QTest::addColumn<bool>("clash");
        const auto keys = [](const char *text) { return QKeySequence(QString::fromLatin1(text)); };
        QTest::newRow("same keys") << keys("Ctrl+K, Ctrl+C") << keys("Ctrl+K, Ctrl+C") << true;
        // Whoever types Ctrl+K, Ctrl+C has pressed the shorter shortcut on the way, so the two
        // cannot be told apart in time.
        QTest::newRow("one begins the other") << keys("Ctrl+K") << keys("Ctrl+K, Ctrl+C") << true;
        QTest::newRow("other keys") << keys("Ctrl+K") << keys("Ctrl+C") << false;
        QTest::newRow("other modifiers") << keys("Ctrl+K") << keys("Ctrl+Shift+K") << false;
        // Sharing the first chord is fine as long as a later one differs: neither A nor B
        // completes the other sequence.
        QTest::newRow("parting after the first chord")
            << keys("Ctrl+K, A") << keys("Ctrl+K, B") << false;
        QTest::newRow("one empty") << QKeySequence() << keys("Ctrl+K") << false;
        // Equal, but without keys there is nothing to press, so widgets left empty never conflict.
        QTest::newRow("both empty") << QKeySequence() << QKeySequence() << false;
    }

    // Asks in both orders, since a check of the beginning in one direction alone would pass half
    // the rows by accident.
    void keySequencesClash()
    {
        QFETCH(QKeySequence, a);
        QFETCH(QKeySequence, b);
        QFETCH(bool, clash);
        QCOMPARE(ZKeySequenceWidget::keySequencesClash(a, b), clash);
        QCOMPARE(ZKeySequenceWidget::keySequencesClash(b, a), clash);
    }

private:
    // Owns the actions and the widget created as its children. It is empty after a test has
    // dropped it to show a window of its own.
    std::unique_ptr<QWidget> m_window;
    ZKeySequenceWidget *m_widget = nullptr; // child of m_window
};

QTEST_MAIN(TestZKeySequenceWidget)
#include "tst_zkeysequencewidget.moc"

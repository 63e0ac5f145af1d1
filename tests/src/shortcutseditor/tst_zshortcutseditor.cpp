// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcommandbar.h"
#include "zotherprocess_p.h"
#include "zshortcutsdialog.h"
#include "zshortcutseditor.h"
#include "zstandardaction.h"

#include <zactioncollection.h>
#include <zconfig.h>
#include <zconfiggroup.h>
#include <zkeysequencewidget.h>
#include <zlocalizedstring.h>
#include <zsharedconfig.h>
#include <zstandardshortcut.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <clocale>
#include <memory>

namespace {

using Keys = QList<QKeySequence>;

// QKeySequence reads a comma as the break between chords, so "Ctrl+K, Ctrl+M" is a single sequence
// of two chords, not two alternatives. Several alternatives are written as a Keys list, with one
// keys() call for each.
QKeySequence keys(const char *text)
{
    return QKeySequence(QString::fromLatin1(text));
}

// Standard shortcuts are stored here, in the group "Shortcuts" under ZStandardShortcut::name(),
// while the application's own actions go to its own configuration. Tests that check where a key
// was written take this object's filePath() and hand it to onDisk().
ZSharedConfigPtr globals()
{
    return ZSharedConfig::openConfig(QStringLiteral("zr6globals"), ZConfig::CascadeConfig);
}

// A main window with two collections: standard actions and the application's own ones.
struct Fixture
{
    // Builds the state of an application just after its start: collections first, then actions
    // with their defaults, then the stored keys on top, and last the window that makes the keys
    // work. Building a second Fixture after reparsing the configurations therefore stands for a
    // restart.
    Fixture()
        : window(std::make_unique<QMainWindow>())
    {
        main = new ZActionCollection(window.get());
        tools = new ZActionCollection(window.get());
        save = ZStandardAction::save(nullptr, nullptr, main);
        undo = ZStandardAction::undo(nullptr, nullptr, main);
        copy = ZStandardAction::copy(main);
        // The separator is registered like an action but must get no row. The lists expected in
        // the tests leave it out, so the two collections give six rows: five from main and one
        // from tools.
        auto *separator = new QAction(main);
        separator->setSeparator(true);
        main->addAction(QStringLiteral("separator"), separator);
        rotateLeft = own(main, "view_rotate_left", "&Rotate Left", keys("Ctrl+L"));
        // Rotate Left is the action given an icon here, and Rotate Right stays without one; the
        // alignment test compares these two rows. The plain red fill matters there too, because
        // the pixel search has to tell the icon from dark text.
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        rotateLeft->setIcon(QIcon(pixmap));
        rotateRight = own(main, "view_rotate_right", "Rotate &Right", keys("Ctrl+Shift+L"));
        measure = own(tools, "tools_measure", "&Measure", keys("Ctrl+K, Ctrl+M"));
        // Stored keys are read after the defaults have been set, so that a stored entry replaces
        // the default while an action without an entry keeps it. Reading before the actions are
        // registered would find no action to give the keys to.
        main->readSettings();
        tools->readSettings();
        // An action's shortcut reacts in a window it has been added to; being in a collection is
        // not enough. The test that sends Ctrl+Alt+S to the window and expects Save to trigger
        // depends on this loop.
        for (QAction *action : main->actions() + tools->actions()) {
            window->addAction(action);
        }
    }

    // Makes an application action as opposed to a standard one. The name is its identity in
    // storage: it is the key in the "Shortcuts" group and in exported files, so changing a name
    // here means changing the strings the tests look for on disk. The default shortcut also
    // becomes the action's current one until stored keys or setShortcut() replace it.
    static QAction *own(ZActionCollection *collection, const char *name, const char *text,
        const QKeySequence &shortcut)
    {
        auto *action = new QAction(QString::fromUtf8(text), collection);
        collection->addAction(QString::fromLatin1(name), action);
        collection->setDefaultShortcut(action, shortcut);
        return action;
    }

    // Sole owner of the whole fixture: destroying the window deletes both collections and their
    // actions through QObject parenthood. A test may delete one of the actions itself, since a
    // QObject leaves its parent when it dies, but the raw pointer below then dangles and must not
    // be used again.
    std::unique_ptr<QMainWindow> window;
    ZActionCollection *main = nullptr; // children of the window
    ZActionCollection *tools = nullptr;
    QAction *save = nullptr; // children of the collections
    QAction *undo = nullptr;
    QAction *copy = nullptr;
    QAction *rotateLeft = nullptr;
    QAction *rotateRight = nullptr;
    QAction *measure = nullptr;
};

// Finds a widget by type and object name, which makes the object names in the editor part of what
// these tests rely on. A null name becomes a null QString, for which findChild() matches on the
// type alone; the dialog's button box is fetched that way. The assertion stops a debug build at
// the wrong name instead of at a later null access.
template<typename T>
T *part(QWidget *editor, const char *name)
{
    T *widget = editor->findChild<T *>(QString::fromLatin1(name));
    Q_ASSERT(widget);
    return widget;
}

QTreeView *view(QWidget *editor)
{
    return part<QTreeView>(editor, "zshortcutseditor_view");
}

// Walks the two levels of the model, groups at the top and actions below them, and returns the
// first row whose text matches exactly. Texts are compared as shown, so pass "Rotate Left" and not
// "&Rotate Left". An action listed in two collections is found under the earlier group, and a row
// that is filtered out gives an invalid index.
QModelIndex findRow(QWidget *editor, const QString &text)
{
    const QAbstractItemModel *model = view(editor)->model();
    for (int group = 0; group < model->rowCount(); ++group) {
        const QModelIndex parent = model->index(group, 0);
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            if (index.data().toString() == text) {
                return index;
            }
        }
    }
    return QModelIndex();
}

// Columns are 0 action, 1 shortcut, 2 alternate and 3 default. An invalid index stays invalid
// through siblingAtColumn() and its data() converts to an empty string, so a row that is not
// listed and a cell without keys give the same result. Use findRow() where that difference
// matters.
QString cell(QWidget *editor, const QString &text, int column)
{
    return findRow(editor, text).siblingAtColumn(column).data().toString();
}

// "Group: Action" for every row shown, in order.
QStringList shownRows(QWidget *editor)
{
    QStringList rows;
    // The view's own model is read, so rows removed by a filter are absent, but rows in a
    // collapsed group still count. A test that cares about expansion needs rowShown() as well.
    const QAbstractItemModel *model = view(editor)->model();
    for (int group = 0; group < model->rowCount(); ++group) {
        const QModelIndex parent = model->index(group, 0);
        for (int row = 0; row < model->rowCount(parent); ++row) {
            rows.append(parent.data().toString() + QLatin1String(": ")
                + model->index(row, 0, parent).data().toString());
        }
    }
    return rows;
}

// Makes the row current, which is what the edit area follows, so call it before recording in the
// primary or alternate widget. A failing QVERIFY2 marks the test as failed but returns from this
// helper alone; the calling test carries on with its next line.
void select(QWidget *editor, const QString &text)
{
    const QModelIndex index = findRow(editor, text);
    QVERIFY2(index.isValid(), qPrintable(text));
    view(editor)->setCurrentIndex(index);
}

// Records one chord in a key sequence widget, as the user does: click, keys, click.
void record(ZKeySequenceWidget *widget, const QKeySequence &chord)
{
    // Keys are sent to the inner button, not to the widget around it, because the button is what
    // takes the clicks and key presses of a recording.
    auto *button = widget->findChild<QPushButton *>(QStringLiteral("zkeysequencewidget_button"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(widget->isRecording());
    // One key click is sent for each chord of the sequence, so "Ctrl+K" sends one and "Ctrl+K,
    // Ctrl+M" would send two. After a chord the widget keeps recording, as another may follow; the
    // second mouse click below ends the recording at once instead of leaving it open.
    for (int i = 0; i < chord.count(); ++i) {
        QTest::keyClick(button, chord[i].key(), chord[i].keyboardModifiers());
    }
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!widget->isRecording());
}

// Null while no question is open, so the same call serves to wait for the box and to prove its
// absence. The box does not block: recording returns to the test while it is open. Look it up
// again after each step, as a pointer kept across an answer may refer to a deleted box.
QMessageBox *conflictBox(QWidget *editor)
{
    return editor->findChild<QMessageBox *>(QStringLiteral("zshortcutseditor_conflict"));
}

// Answers the open question as the user would and returns once the box is gone, so the caller can
// check the outcome right away. Call it only after a QTRY_VERIFY has seen the box.
void answer(QWidget *editor, bool reassign)
{
    QMessageBox *box = conflictBox(editor);
    QVERIFY(box);
    for (QAbstractButton *button : box->buttons()) {
        // Both sides are booleans, and the button is taken when they agree. With reassign true
        // that is the button with AcceptRole; with reassign false it is the first button of
        // another role, which cancels.
        if ((box->buttonRole(button) == QMessageBox::AcceptRole) == reassign) {
            QTest::mouseClick(button, Qt::LeftButton);
            // The box may be deleted through the event loop, so its disappearance is awaited. The
            // return right after it keeps the loop from touching the buttons of a box that no
            // longer exists.
            QTRY_VERIFY(!conflictBox(editor));
            return;
        }
    }
    QFAIL("no such button");
}

// Counterpart of findRow() for the top level: it returns the index of a collection's heading,
// which collapse() needs. A collection added without a title appears under the application's
// display name.
QModelIndex findGroup(QWidget *editor, const QString &title)
{
    const QAbstractItemModel *model = view(editor)->model();
    for (int group = 0; group < model->rowCount(); ++group) {
        if (model->index(group, 0).data().toString() == title) {
            return model->index(group, 0);
        }
    }
    return QModelIndex();
}

// Whether the row of @p text is on screen in the list: its group expanded, the row not hidden.
bool rowShown(QWidget *editor, const QString &text)
{
    // Both conditions are needed. The row must belong to an expanded group, and it must take up
    // space in the view, since visualRect() gives an empty rectangle for an item that is not laid
    // out. The view has to be shown before this is asked.
    const QModelIndex index = findRow(editor, text);
    return index.isValid() && view(editor)->isExpanded(index.parent())
        && !view(editor)->visualRect(index).isEmpty();
}

// Opens a separate ZConfig on the path, so the answer comes from the file and not from changes the
// shared object holds unsynced. An absent key and an empty value are told apart on purpose: a
// shortcut that was cleared is stored as an empty entry and gives "", while an action at its
// defaults has no entry and gives "<absent>".
QString onDisk(const QString &path, const QString &group, const QString &key)
{
    const ZConfig config(path, ZConfig::SimpleConfig);
    const ZConfigGroup g = config.group(group);
    return g.hasKey(key) ? g.readEntry(key, QString()) : QStringLiteral("<absent>");
}

// An unreadable file gives an empty string, so compare against expected content rather than
// treating the result as proof that the file exists.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // The byte count is compared as well, so a partial write counts as a failure. The file is
    // closed when the QFile goes out of scope, before the caller has the editor read it.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The configuration the named schemes are kept in: the application's own file.
ZSharedConfigPtr ownConfig()
{
    return ZSharedConfig::openConfig(QString(), ZConfig::CascadeConfig);
}

// The scheme in use as saved.
QString schemeInUse()
{
    // The shared object is reparsed first because the scheme may have been saved by another
    // process or another editor since it was last read. An empty result means that no named scheme
    // is in use, which stands for the defaults.
    const ZSharedConfigPtr own = ownConfig();
    own->reparseConfiguration();
    return own->group(QStringLiteral("Shortcut Schemes"))
        .readEntry(QStringLiteral("Current"), QString());
}

// Another instance of the test application: switches to the named scheme and saves.
int otherInstance(const QStringList &command)
{
    // Runs in the child process with its own fixture and editor. Each outcome has its own exit
    // code: 2 for an unknown command, 3 when the named scheme is not stored, 0 after a completed
    // switch. The scheme must have been saved by the parent before the child starts, or the result
    // is 3.
    if (command.value(0) != QLatin1String("switch-scheme")) {
        return 2;
    }
    // initTestCase() does not run in this process, so the name is set here. It has to equal the
    // name used there, as both processes must work on the same application's configuration, and it
    // has to be set before the fixture opens any.
    QCoreApplication::setApplicationName(QStringLiteral("shortcutstest"));
    Fixture f;
    ZShortcutsEditor editor;
    editor.addCollection(f.main);
    editor.addCollection(f.tools, QStringLiteral("Tools"));
    if (!editor.schemes().contains(command.value(1))) {
        return 3;
    }
    editor.setCurrentScheme(command.value(1));
    // setCurrentScheme() alone leaves the switch pending inside this editor. Saving is what writes
    // the keys and the scheme's name, and so what the parent process can notice.
    editor.save();
    return 0;
}

} // namespace

// Drives the editor and its dialog as a user does and checks keys at three levels: pending in the
// editor through editor.shortcuts(), live on the actions through QAction::shortcuts(), and stored
// in the files through onDisk(). Edits must stay at the first level until save(), and most tests
// check both sides of that border. Each test builds its own Fixture and then the editor, so the
// editor is destroyed first. Functions run in the order of their declaration, and cleanup()
// separates them.
class TestZShortcutsEditor : public QObject
{
    Q_OBJECT

    enum Death {
        // Ways of destroying actions, used as rows of destroyedActionsLeaveTheList(). They travel
        // through the data table as int, since an unregistered enum cannot be a test column.
        ActionsDeleted,
        ActionsDeletedLater,
        CollectionDeleted,
        CollectionDeletedLater,
        WindowDeleted,
        // The odd one out: here the actions have the window as their parent and survive the
        // collection, so their rows must go although the actions still exist.
        CollectionOnlyDeleted,
    };

private Q_SLOTS:
    void initTestCase()
    {
        // gettext ignores LANGUAGE in the plain C locale; the German test comes last.
        std::setlocale(LC_ALL, "C.UTF-8");
        // Set before any configuration is opened, and to the same name as in otherInstance(), so
        // that both processes share one configuration.
        QCoreApplication::setApplicationName(QStringLiteral("shortcutstest"));
        // Appears in the texts under test: it is the heading of a collection added without a
        // title, as in "Shortcuts Test: Save", and the application named in the scope line.
        // Changing it means changing those expectations.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Shortcuts Test"));
    }

    // Runs after each test function and each data row, also after a failure, so a test cannot pass
    // its stored keys on to the next one. Standard shortcuts are put back first, then the
    // application's own keys, then the schemes.
    void cleanup()
    {
        // Every test starts from the built-in keys and an empty configuration.
        for (int id = 1; id < ZStandardShortcut::StandardShortcutCount; ++id) {
            const auto standard = ZStandardShortcut::StandardShortcut(id);
            // Entries that exist are reset by saving the built-in keys rather than by deleting
            // them from the file. That goes through ZStandardShortcut, so the keys held in this
            // process change along with the file, and a shortcut saved at its built-in keys loses
            // its entry.
            if (globals()
                    ->group(QStringLiteral("Shortcuts"))
                    .hasKey(ZStandardShortcut::name(standard))) {
                ZStandardShortcut::saveShortcut(
                    standard, ZStandardShortcut::hardcodedDefaultShortcut(standard));
            }
        }
        const ZSharedConfigPtr config = ZSharedConfig::openConfig();
        config->deleteGroup(QStringLiteral("Shortcuts"));
        QVERIFY(config->sync());
        const ZSharedConfigPtr own = ownConfig();
        // The test with a second instance leaves changes written by another process. Without
        // reparsing, the group list could miss them and leave them to the next test.
        own->reparseConfiguration();
        const QStringList groups = own->groupList();
        for (const QString &group : groups) {
            // The prefix has no trailing space on purpose. It covers the group "Shortcut Schemes",
            // which records the scheme in use, as well as the groups "Shortcut Scheme ..." that
            // hold one scheme each. The list was copied beforehand, so deleting groups does not
            // disturb the loop.
            if (group.startsWith(QLatin1String("Shortcut Scheme"))) {
                own->deleteGroup(group);
            }
        }
        QVERIFY(own->sync());
        // Catches a window, dialog or message box that a test leaves behind. Such a widget could
        // take the focus or receive the key clicks of a later test.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void listsTheActionsByCollection()
    {
        Fixture f;
        // The factory marks the actions whose keys the desktop keeps, automatic ones too.
        QCOMPARE(f.save->property("standardShortcut").toInt(), int(ZStandardShortcut::Save));
        QCOMPARE(f.copy->property("standardShortcut").toInt(), int(ZStandardShortcut::Copy));
        // The counterexample: About has no key kept by the desktop, so the property must be absent
        // altogether. The window as parent makes sure the action is deleted with the fixture.
        QVERIFY(!ZStandardAction::aboutApp(nullptr, nullptr, f.window.get())
                     ->property("standardShortcut")
                     .isValid());
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        // The second call passes no title and must change nothing: the collection is not listed
        // again, and the group keeps the title "Tools" from the first call.
        editor.addCollection(f.tools); // listed once
        QCOMPARE(editor.collections(), (QList<ZActionCollection *> {f.main, f.tools}));
        QCOMPARE(shownRows(&editor),
            QStringList({QStringLiteral("Shortcuts Test: Save"),
                QStringLiteral("Shortcuts Test: Undo"), QStringLiteral("Shortcuts Test: Copy"),
                QStringLiteral("Shortcuts Test: Rotate Left"),
                QStringLiteral("Shortcuts Test: Rotate Right"), QStringLiteral("Tools: Measure")}));
        const QStringList headers = {QStringLiteral("Action"), QStringLiteral("Shortcut"),
            QStringLiteral("Alternate"), QStringLiteral("Default")};
        for (int column = 0; column < headers.size(); ++column) {
            QCOMPARE(view(&editor)->model()->headerData(column, Qt::Horizontal).toString(),
                headers.at(column));
        }
        // Copy's keys differ between platforms, so the expectation is computed from the live list.
        // The first key belongs in column 1 and the others, joined by "; ", in column 2: with
        // three keys A, B and C the cells read "A" and "B; C".
        const Keys copyKeys = ZStandardShortcut::shortcut(ZStandardShortcut::Copy);
        QVERIFY(copyKeys.size() >= 2);
        QCOMPARE(cell(&editor, QStringLiteral("Copy"), 1), copyKeys.at(0).toString());
        QStringList alternates; // the platform may give more than two
        for (const QKeySequence &seq : copyKeys.mid(1)) {
            alternates.append(seq.toString());
        }
        QCOMPARE(cell(&editor, QStringLiteral("Copy"), 2), alternates.join(QLatin1String("; ")));
        // The comma in this cell separates the chords of one sequence, unlike the "; " between
        // alternatives. A sequence of two chords must therefore stay whole in the first column and
        // not spill into the alternate one.
        QCOMPARE(cell(&editor, QStringLiteral("Measure"), 1), QStringLiteral("Ctrl+K, Ctrl+M"));
        QCOMPARE(cell(&editor, QStringLiteral("Measure"), 3), QStringLiteral("Ctrl+K, Ctrl+M"));
        QVERIFY(!findRow(&editor, QStringLiteral("Rotate Left"))
                     .data(Qt::DecorationRole)
                     .value<QIcon>()
                     .isNull());
        // The edit area follows the chosen row.
        auto *primary = part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary");
        // The enabled state is checked on the parent, as the whole edit area is switched off while
        // no row is chosen.
        QVERIFY(!primary->parentWidget()->isEnabled());
        select(&editor, QStringLiteral("Copy"));
        QVERIFY(primary->parentWidget()->isEnabled());
        QCOMPARE(primary->keySequence(), copyKeys.at(0));
        QCOMPARE(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_alternate")->keySequence(),
            copyKeys.at(1));
        // A destroyed action leaves the list.
        delete f.rotateRight;
        // No event loop runs between the deletion and this check, so the row has to leave the list
        // directly when the action is destroyed. The next line makes sure that the neighbouring
        // action is still intact.
        QVERIFY(!findRow(&editor, QStringLiteral("Rotate Right")).isValid());
        QCOMPARE(editor.shortcuts(f.rotateLeft), Keys {keys("Ctrl+L")});
    }

    void textFilter_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("shown");
        const QString main = QStringLiteral("Shortcuts Test: ");
        QTest::newRow("word start") << QStringLiteral("rot")
                                    << QStringList({main + QStringLiteral("Rotate Left"),
                                           main + QStringLiteral("Rotate Right")});
        // Letters need to occur in order but not side by side. "Rotate Right" has two letters r,
        // while "Rotate Left" has just one and drops out.
        QTest::newRow("scattered letters")
            << QStringLiteral("rr") << QStringList({main + QStringLiteral("Rotate Right")});
        QTest::newRow("other collection only")
            << QStringLiteral("mea") << QStringList({QStringLiteral("Tools: Measure")});
        // Each word is looked for separately. "rot" alone would keep both rotate actions; "left"
        // then excludes Rotate Right.
        QTest::newRow("words in any order")
            << QStringLiteral("left rot") << QStringList({main + QStringLiteral("Rotate Left")});
        QTest::newRow("nothing") << QStringLiteral("xyz") << QStringList();
        // The empty list in this row is not the expectation. The test compares a pattern that is
        // blank after trimming with the full list instead.
        QTest::newRow("blank shows all") << QStringLiteral("  ") << QStringList();
    }

    void textFilter()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, shown);
        Fixture f;
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        const QStringList all = shownRows(&editor);
        // The pattern is typed letter by letter, so the filter is also applied to each beginning
        // of it. The comparison follows without waiting, which requires filtering to happen within
        // the key event.
        QTest::keyClicks(part<QLineEdit>(&editor, "zshortcutseditor_filter"), pattern);
        QCOMPARE(shownRows(&editor), pattern.trimmed().isEmpty() ? all : shown);
        editor.setFilterText(QString());
        QCOMPARE(shownRows(&editor), all);
    }

    void searchByKeys()
    {
        Fixture f;
        ZShortcutsEditor editor;
        editor.addCollection(f.main, QStringLiteral("Main"));
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        editor.show();
        QTest::mouseClick(
            part<QToolButton>(&editor, "zshortcutseditor_searchbykeys"), Qt::LeftButton);
        QCOMPARE(editor.searchMode(), ZShortcutsEditor::SearchByKeys);
        auto *search = part<ZKeySequenceWidget>(&editor, "zshortcutseditor_keysearch");
        QVERIFY(search->isVisible());
        QVERIFY(search->isRecording()); // ready for the keys at once
        auto *button
            = search->findChild<QPushButton *>(QStringLiteral("zkeysequencewidget_button"));
        // The keys are sent by hand here instead of through record(). Switching the search on has
        // already started a recording, and the first click of record() would end it. Later
        // searches in this test can use record(), because the click below ends this one.
        QTest::keyClick(button, Qt::Key_L, Qt::ControlModifier);
        QTest::mouseClick(button, Qt::LeftButton);
        // Chords are compared with their modifiers: Rotate Right holds Ctrl+Shift+L and must not
        // turn up in a search for Ctrl+L.
        QCOMPARE(shownRows(&editor), QStringList {QStringLiteral("Main: Rotate Left")});
        // A chord finds the sequences that begin with it.
        record(search, keys("Ctrl+K"));
        // Measure holds "Ctrl+K, Ctrl+M", and the search contains just its first chord.
        QCOMPARE(shownRows(&editor), QStringList {QStringLiteral("Tools: Measure")});
        record(search, keys("Ctrl+S"));
        QCOMPARE(shownRows(&editor), QStringList {QStringLiteral("Main: Save")});
        // Edited keys are found, not only saved ones.
        select(&editor, QStringLiteral("Save"));
        // Save is still listed from the search for Ctrl+S, so select() can find it. F12 exists
        // only as a pending edit in this editor, which the next search must nevertheless find.
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_alternate"), keys("F12"));
        editor.setFilterKeys(keys("F12"));
        QCOMPARE(shownRows(&editor), QStringList {QStringLiteral("Main: Save")});
        // Back to the text filter: everything again.
        QTest::mouseClick(
            part<QToolButton>(&editor, "zshortcutseditor_searchbykeys"), Qt::LeftButton);
        QCOMPARE(editor.searchMode(), ZShortcutsEditor::SearchByText);
        QCOMPARE(shownRows(&editor).size(), 6);
    }

    // Each row names the action being edited, the field used, the keys recorded, who holds them,
    // and the answer given. The holder is either an action of the fixture or, when "unlisted" is
    // not 0, a standard shortcut for which the fixture has no action.
    void conflicts_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<bool>("alternate");
        QTest::addColumn<QKeySequence>("taken");
        QTest::addColumn<QString>("other"); // an action's text, or a standard shortcut's label
        QTest::addColumn<int>("unlisted"); // the standard shortcut without action, or 0
        QTest::addColumn<bool>("reassign");
        QTest::newRow("own from own, reassigned")
            << QStringLiteral("Rotate Right") << false << keys("Ctrl+L")
            << QStringLiteral("Rotate Left") << 0 << true;
        QTest::newRow("own from own, cancelled")
            << QStringLiteral("Rotate Right") << false << keys("Ctrl+L")
            << QStringLiteral("Rotate Left") << 0 << false;
        QTest::newRow("own from a standard action, reassigned")
            << QStringLiteral("Rotate Left") << true << keys("Ctrl+S") << QStringLiteral("Save")
            << 0 << true;
        QTest::newRow("standard from own, cancelled")
            << QStringLiteral("Undo") << false << keys("Ctrl+L") << QStringLiteral("Rotate Left")
            << 0 << false;
        // Ctrl+K as a complete shortcut and as the start of "Ctrl+K, Ctrl+M" cannot both work, so
        // equal first chords count as a clash even though the sequences differ.
        QTest::newRow("prefix of a longer sequence, reassigned")
            << QStringLiteral("Save") << true << keys("Ctrl+K") << QStringLiteral("Measure") << 0
            << true;
        // F9 belongs to a standard shortcut that has no row. The user must still be asked, and on
        // agreement the keys are taken from the desktop-wide entry itself.
        QTest::newRow("unlisted standard shortcut, reassigned")
            << QStringLiteral("Rotate Left") << false << keys("F9")
            << QStringLiteral("Show Sidebar") << int(ZStandardShortcut::ShowHideSidebar) << true;
        QTest::newRow("unlisted standard shortcut, cancelled")
            << QStringLiteral("Rotate Left") << false << keys("F9")
            << QStringLiteral("Show Sidebar") << int(ZStandardShortcut::ShowHideSidebar) << false;
    }

    void conflicts()
    {
        QFETCH(QString, edited);
        QFETCH(bool, alternate);
        QFETCH(QKeySequence, taken);
        QFETCH(QString, other);
        QFETCH(int, unlisted);
        QFETCH(bool, reassign);
        Fixture f;
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        editor.show();
        QAction *editedAction = nullptr;
        QAction *otherAction = nullptr;
        for (QAction *action : f.main->actions() + f.tools->actions()) {
            // Action texts carry an accelerator marker, as in "&Rotate Left", while the table and
            // the list use the plain text. Without removing it neither action would be found.
            const QString text = ZLocalizedString::removeAcceleratorMarker(action->text());
            editedAction = text == edited ? action : editedAction;
            otherAction = text == other ? action : otherAction;
        }
        QVERIFY(editedAction);
        QVERIFY(unlisted || otherAction);
        // With 0 in the column this is not a real shortcut and is false in the checks below; the
        // keys are then read from otherAction. One of the two sources must exist, which the check
        // above ensures.
        const auto standard = ZStandardShortcut::StandardShortcut(unlisted);
        const Keys editedBefore = editor.shortcuts(editedAction);
        const Keys otherBefore
            = otherAction ? editor.shortcuts(otherAction) : ZStandardShortcut::shortcut(standard);
        // Created before the recording, so that a change announced too early, while the question
        // is still open, is counted too.
        QSignalSpy changed(&editor, &ZShortcutsEditor::keyChange);

        select(&editor, edited);
        auto *widget = part<ZKeySequenceWidget>(
            &editor, alternate ? "zshortcutseditor_alternate" : "zshortcutseditor_primary");
        record(widget, taken);
        QTRY_VERIFY(conflictBox(&editor));
        QVERIFY2(conflictBox(&editor)->text().contains(QLatin1Char('"') + other + QLatin1Char('"')),
            qPrintable(conflictBox(&editor)->text()));
        QVERIFY(conflictBox(&editor)->text().contains(taken.toString()));
        answer(&editor, reassign);

        // Computes what the other holder should have left. Comparing first chords matches the rule
        // for clashes: with Ctrl+K taken, "Ctrl+K, Ctrl+M" goes as well, and with Ctrl+S taken
        // Save loses Ctrl+S but keeps any alternative it has.
        const auto without = [&taken](Keys list) {
            list.erase(std::remove_if(list.begin(), list.end(),
                           [&taken](const QKeySequence &seq) { return seq[0] == taken[0]; }),
                list.end());
            return list;
        };
        // Cancelling must leave no trace: no signal, no pending edit, and the widget back at its
        // old keys instead of showing the refused ones. value() gives an empty sequence when the
        // action had no alternate, which is what an empty field reports.
        if (!reassign) {
            QCOMPARE(changed.count(), 0);
            QVERIFY(!editor.isModified());
            QCOMPARE(editor.shortcuts(editedAction), editedBefore);
            QCOMPARE(widget->keySequence(), editedBefore.value(alternate ? 1 : 0));
            QCOMPARE(
                otherAction ? editor.shortcuts(otherAction) : ZStandardShortcut::shortcut(standard),
                otherBefore);
            return;
        }
        // Two holders change in a reassignment, the edited one and the one that loses its keys,
        // but it is one step for the user and gives one signal.
        QCOMPARE(changed.count(), 1);
        QVERIFY(editor.isModified());
        QVERIFY(editor.shortcuts(editedAction).contains(taken));
        const Keys otherAfter = without(otherBefore);
        if (otherAction) {
            QCOMPARE(editor.shortcuts(otherAction), otherAfter);
        }
        // Nothing reaches the actions or the desktop before saving.
        QCOMPARE(editedAction->shortcuts(), editedBefore);
        if (standard) {
            QCOMPARE(ZStandardShortcut::shortcut(standard), otherBefore);
        }
        // Saving must carry out both halves: the edited action gains the keys, and the loser gives
        // them up. For a loser without an action, the second half is a change of the stored
        // standard shortcut.
        editor.save();
        QVERIFY(!editor.isModified());
        QVERIFY(editedAction->shortcuts().contains(taken));
        if (otherAction) {
            QCOMPARE(otherAction->shortcuts(), otherAfter);
        } else {
            QCOMPARE(ZStandardShortcut::shortcut(standard), otherAfter);
        }
    }

    void reset()
    {
        Fixture f;
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.show();
        select(&editor, QStringLiteral("Rotate Left"));
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Alt+1"));
        select(&editor, QStringLiteral("Save"));
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Ctrl+Alt+S"));
        editor.save();
        QCOMPARE(f.rotateLeft->shortcuts(), Keys {keys("Alt+1")});
        QCOMPARE(f.save->shortcuts(), Keys {keys("Ctrl+Alt+S")});
        // The default column must not follow the saved keys; otherwise a reset would have nothing
        // to go back to.
        QCOMPARE(cell(&editor, QStringLiteral("Rotate Left"), 3), QStringLiteral("Ctrl+L"));

        // One action.
        select(&editor, QStringLiteral("Rotate Left"));
        // A reset is an edit like any other: it changes the pending keys, and the action keeps
        // Alt+1 until save(). Save's own keys, checked below, show that just the chosen row is
        // affected.
        QTest::mouseClick(part<QPushButton>(&editor, "zshortcutseditor_reset"), Qt::LeftButton);
        QCOMPARE(editor.shortcuts(f.rotateLeft), Keys {keys("Ctrl+L")});
        QCOMPARE(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary")->keySequence(),
            keys("Ctrl+L"));
        QCOMPARE(editor.shortcuts(f.save), Keys {keys("Ctrl+Alt+S")});
        // All of them, also the ones edited but not saved.
        select(&editor, QStringLiteral("Rotate Right"));
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Alt+2"));
        QTest::mouseClick(part<QPushButton>(&editor, "zshortcutseditor_resetall"), Qt::LeftButton);
        // Save goes back to its built-in keys and not to the saved Ctrl+Alt+S. Rotate Right,
        // checked next, loses an edit that was never saved.
        QCOMPARE(editor.shortcuts(f.save),
            ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Save));
        QCOMPARE(editor.shortcuts(f.rotateRight), Keys {keys("Ctrl+Shift+L")});
        QVERIFY(editor.isModified());
        editor.save();
        QCOMPARE(f.rotateLeft->shortcuts(), Keys {keys("Ctrl+L")});
        QCOMPARE(f.save->shortcuts(),
            ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Save));
        // Back at their defaults, nothing is stored for either kind.
        QCOMPARE(onDisk(ZSharedConfig::openConfig()->filePath(), QStringLiteral("Shortcuts"),
                     QStringLiteral("view_rotate_left")),
            QStringLiteral("<absent>"));
        QCOMPARE(onDisk(globals()->filePath(), QStringLiteral("Shortcuts"), QStringLiteral("Save")),
            QStringLiteral("<absent>"));
    }

    void persistsAcrossARestart()
    {
        {
            Fixture f;
            // The dialog lives on the stack but has the fixture's window as parent. Being declared
            // after the fixture, it is destroyed first and leaves the window's children; in the
            // opposite order the window would delete it.
            ZShortcutsDialog dialog(f.window.get());
            dialog.addCollection(f.main);
            dialog.addCollection(f.tools, QStringLiteral("Tools"));
            dialog.show();
            ZShortcutsEditor *editor = dialog.editor();
            select(editor, QStringLiteral("Rotate Left"));
            record(part<ZKeySequenceWidget>(editor, "zshortcutseditor_alternate"), keys("Alt+L"));
            select(editor, QStringLiteral("Measure"));
            // Clears the keys instead of recording others. An action without keys must be stored
            // as such, because a missing entry would bring its default back at the next start.
            QTest::mouseClick(
                part<ZKeySequenceWidget>(editor, "zshortcutseditor_primary")
                    ->findChild<QToolButton *>(QStringLiteral("zkeysequencewidget_clear")),
                Qt::LeftButton);
            select(editor, QStringLiteral("Save"));
            record(
                part<ZKeySequenceWidget>(editor, "zshortcutseditor_primary"), keys("Ctrl+Alt+S"));
            QSignalSpy saved(&dialog, &ZShortcutsDialog::saved);
            QTest::mouseClick(
                part<QDialogButtonBox>(&dialog, nullptr)->button(QDialogButtonBox::Ok),
                Qt::LeftButton);
            QCOMPARE(saved.count(), 1);
            QVERIFY(!dialog.isVisible());
        }
        // On disk: the application's own keys in its configuration, the standard one globally.
        const QString appFile = ZSharedConfig::openConfig()->filePath();
        // Both keys are written into one entry, joined by "; ", even though just the alternate was
        // changed. The entry replaces the default as a whole.
        QCOMPARE(onDisk(appFile, QStringLiteral("Shortcuts"), QStringLiteral("view_rotate_left")),
            QStringLiteral("Ctrl+L; Alt+L"));
        QCOMPARE(onDisk(appFile, QStringLiteral("Shortcuts"), QStringLiteral("tools_measure")),
            QString());
        // Save is a member of the application's collection under the name file_save, but its keys
        // are kept for the desktop. A second copy in this file could later disagree with the
        // global entry.
        QCOMPARE(onDisk(appFile, QStringLiteral("Shortcuts"), QStringLiteral("file_save")),
            QStringLiteral("<absent>"));
        QCOMPARE(onDisk(globals()->filePath(), QStringLiteral("Shortcuts"), QStringLiteral("Save")),
            QStringLiteral("Ctrl+Alt+S"));

        // The next start reads the files again and applies them.
        ZSharedConfig::openConfig()->reparseConfiguration();
        globals()->reparseConfiguration();
        Fixture next;
        QCOMPARE(next.rotateLeft->shortcuts(), (Keys {keys("Ctrl+L"), keys("Alt+L")}));
        // The empty entry for Measure must win over its default "Ctrl+K, Ctrl+M". This is where
        // the difference between an empty and an absent entry takes effect.
        QCOMPARE(next.measure->shortcuts(), Keys());
        QCOMPARE(next.rotateRight->shortcuts(), Keys {keys("Ctrl+Shift+L")});
        QCOMPARE(next.save->shortcuts(), Keys {keys("Ctrl+Alt+S")});
        // The defaults are still the application's.
        ZShortcutsEditor editor;
        editor.addCollection(next.main);
        QCOMPARE(cell(&editor, QStringLiteral("Rotate Left"), 3), QStringLiteral("Ctrl+L"));
        QCOMPARE(cell(&editor, QStringLiteral("Save"), 3), QStringLiteral("Ctrl+S"));
    }

    void cancelRestoresEverything()
    {
        Fixture f;
        const QString appFile = ZSharedConfig::openConfig()->filePath();
        ZShortcutsDialog dialog(f.window.get());
        dialog.addCollection(f.main);
        dialog.show();
        ZShortcutsEditor *editor = dialog.editor();
        // The Apply button mirrors editor->isModified(): off at the start, on after an edit, off
        // again once the edit has been applied. The checks below follow it through one such round.
        QPushButton *apply
            = part<QDialogButtonBox>(&dialog, nullptr)->button(QDialogButtonBox::Apply);
        QVERIFY(!apply->isEnabled());
        select(editor, QStringLiteral("Rotate Left"));
        record(part<ZKeySequenceWidget>(editor, "zshortcutseditor_primary"), keys("Alt+R"));
        QVERIFY(apply->isEnabled());
        // Applied edits stay.
        QTest::mouseClick(apply, Qt::LeftButton);
        QVERIFY(!apply->isEnabled());
        QCOMPARE(f.rotateLeft->shortcuts(), Keys {keys("Alt+R")});
        // The later ones go: an own action, a standard one, a reassignment, a reset.
        record(part<ZKeySequenceWidget>(editor, "zshortcutseditor_alternate"), keys("Ctrl+Z"));
        QTRY_VERIFY(conflictBox(editor));
        answer(editor, true);
        select(editor, QStringLiteral("Save"));
        record(part<ZKeySequenceWidget>(editor, "zshortcutseditor_primary"), keys("Ctrl+Alt+S"));
        select(editor, QStringLiteral("Rotate Right"));
        record(part<ZKeySequenceWidget>(editor, "zshortcutseditor_primary"), keys("Alt+F8"));
        // Resets everything while other edits are pending, and Undo is then edited once more.
        // Cancel therefore has to return to the saved keys directly; going back to the defaults
        // would give Rotate Left Ctrl+L instead of Alt+R.
        QTest::mouseClick(part<QPushButton>(editor, "zshortcutseditor_resetall"), Qt::LeftButton);
        select(editor, QStringLiteral("Undo"));
        record(part<ZKeySequenceWidget>(editor, "zshortcutseditor_primary"), keys("Alt+U"));
        QVERIFY(editor->isModified());
        // Taken right before cancelling and compared afterwards, so the check holds whether or not
        // an entry for Undo exists in the global file.
        const QString undoBefore
            = onDisk(globals()->filePath(), QStringLiteral("Shortcuts"), QStringLiteral("Undo"));
        QTest::mouseClick(
            part<QDialogButtonBox>(&dialog, nullptr)->button(QDialogButtonBox::Cancel),
            Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.rotateLeft->shortcuts(), Keys {keys("Alt+R")});
        QCOMPARE(f.rotateRight->shortcuts(), Keys {keys("Ctrl+Shift+L")});
        QCOMPARE(f.undo->shortcuts(),
            ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Undo));
        QCOMPARE(f.save->shortcuts(),
            ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Save));
        QCOMPARE(ZStandardShortcut::shortcut(ZStandardShortcut::Undo),
            ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Undo));
        QCOMPARE(onDisk(globals()->filePath(), QStringLiteral("Shortcuts"), QStringLiteral("Undo")),
            undoBefore);
        QCOMPARE(onDisk(appFile, QStringLiteral("Shortcuts"), QStringLiteral("view_rotate_left")),
            QStringLiteral("Alt+R"));
        QCOMPARE(onDisk(appFile, QStringLiteral("Shortcuts"), QStringLiteral("view_rotate_right")),
            QStringLiteral("<absent>"));
        // Shown again, the dialog lists the actions' keys.
        QVERIFY(!editor->isModified());
        QCOMPARE(editor->shortcuts(f.undo), f.undo->shortcuts());
        QCOMPARE(cell(editor, QStringLiteral("Rotate Left"), 1), QStringLiteral("Alt+R"));
    }

    void runningActionsAndTheCommandBarFollow()
    {
        Fixture f;
        // Another window's Save, in no collection the dialog knows.
        QMainWindow elsewhere;
        // Standard actions follow the desktop's keys on their own. This one is in neither the
        // editor nor a collection and must still change when Save's keys are saved.
        QAction *otherSave = ZStandardAction::save(nullptr, nullptr, &elsewhere);
        f.window->resize(900, 600);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        auto *bar = new ZCommandBar(f.window.get());
        bar->setActions({{QStringLiteral("Main"), f.main->actions()}});
        auto *list = bar->findChild<QTreeView *>();
        QVERIFY(list);
        // Reads the keys shown beside an entry of the command bar, whose rows are titled "Main: "
        // plus the action's text. The marker "<no row>" keeps a missing row from looking like an
        // action without keys.
        auto chip = [list](const QString &text) {
            const QAbstractItemModel *model = list->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->index(row, 0).data().toString() == QStringLiteral("Main: ") + text) {
                    return model->index(row, 1).data().toString();
                }
            }
            return QStringLiteral("<no row>");
        };
        QCOMPARE(chip(QStringLiteral("Save")), QStringLiteral("Ctrl+S"));
        // Attached before the edits, so the count covers the save. Two actions change, and the
        // bar's model has to announce at least two changes for the view to repaint them.
        QSignalSpy repaint(list->model(), &QAbstractItemModel::dataChanged);

        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        select(&editor, QStringLiteral("Save"));
        editor.show();
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Ctrl+Alt+S"));
        select(&editor, QStringLiteral("Rotate Right"));
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Alt+9"));
        QCOMPARE(chip(QStringLiteral("Save")), QStringLiteral("Ctrl+S")); // not before saving
        editor.save();
        QCOMPARE(f.save->shortcuts(), Keys {keys("Ctrl+Alt+S")});
        QCOMPARE(otherSave->shortcuts(), Keys {keys("Ctrl+Alt+S")});
        QCOMPARE(chip(QStringLiteral("Save")), QStringLiteral("Ctrl+Alt+S"));
        QCOMPARE(chip(QStringLiteral("Rotate Right")), QStringLiteral("Alt+9"));
        QVERIFY(repaint.count() >= 2); // the list view repaints the changed rows
        // The new keys work in the window at once.
        QSignalSpy triggered(f.save, &QAction::triggered);
        // Shortcuts act in the active window, so the bar is put away and the window activated
        // before the keys are sent. Without waiting for activation the key click could arrive too
        // early and trigger nothing.
        bar->hide();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QTest::keyClick(f.window.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(triggered.count(), 1);
        delete bar;
    }

    // However an action dies, its row goes, and so does an edit made to it.
    void destroyedActionsLeaveTheList_data()
    {
        QTest::addColumn<int>("death");
        QTest::newRow("actions deleted") << int(ActionsDeleted);
        QTest::newRow("actions deleted later") << int(ActionsDeletedLater);
        QTest::newRow("collection deleted with its actions") << int(CollectionDeleted);
        QTest::newRow("collection deleted later") << int(CollectionDeletedLater);
        QTest::newRow("window deleted with collection and actions") << int(WindowDeleted);
        QTest::newRow("collection deleted, actions live on") << int(CollectionOnlyDeleted);
    }

    void destroyedActionsLeaveTheList()
    {
        QFETCH(int, death);
        Fixture f;
        // A second window with its own collection, so that destroying either leaves the fixture
        // alone. The editor is declared later and so goes first at the end of the test, when a row
        // has left the window alive.
        auto window = std::make_unique<QMainWindow>();
        auto *doomed = new ZActionCollection(window.get());
        // The actions belong to the collection, or to the window when they outlive it.
        QObject *owner
            = death == CollectionOnlyDeleted ? static_cast<QObject *>(window.get()) : doomed;
        QPointer<QAction> print = ZStandardAction::print(nullptr, nullptr, owner);
        // The factory has given the action its object name, and registering it under that name is
        // what makes it the standard action in this collection. Print and Zoom Wide together cover
        // both kinds of action.
        doomed->addAction(print->objectName(), print);
        const QString printText = ZLocalizedString::removeAcceleratorMarker(print->text());
        auto *zoom = new QAction(QStringLiteral("&Zoom Wide"), owner);
        doomed->addAction(QStringLiteral("view_zoom_wide"), zoom);
        doomed->setDefaultShortcut(zoom, keys("Ctrl+Alt+W"));
        // Turns null when the action dies, which makes it possible to ask about its fate without
        // touching freed memory. The plain pointer zoom is not used after the switch.
        QPointer<QAction> zoomAlive = zoom;

        ZShortcutsEditor editor;
        editor.addCollection(f.main, QStringLiteral("Main"));
        editor.addCollection(doomed, QStringLiteral("Viewer"));
        editor.show();
        // Pending edits of both doomed actions, the chosen row among them.
        select(&editor, QStringLiteral("Zoom Wide"));
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Alt+Z"));
        select(&editor, printText);
        // Print is now the current row with a pending edit, and Zoom Wide has one without being
        // current. Both must disappear, and the edit area must let go of the action it is showing.
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Alt+P"));
        QVERIFY(editor.isModified());
        QVERIFY(shownRows(&editor).contains(QStringLiteral("Viewer: ") + printText));
        QSignalSpy changed(&editor, &ZShortcutsEditor::keyChange);

        switch (death) {
        case ActionsDeleted:
            delete print;
            delete zoom;
            break;
        case ActionsDeletedLater:
            print->deleteLater();
            zoom->deleteLater();
            break;
        // Both cases run the same delete. What differs is the owner chosen above: with the
        // collection as parent the actions die too, with the window as parent they live on.
        case CollectionDeleted:
        case CollectionOnlyDeleted:
            delete doomed;
            break;
        case CollectionDeletedLater:
            doomed->deleteLater();
            break;
        case WindowDeleted:
            window.reset();
            break;
        }
        // The wait is for the cases with deleteLater(), where nothing happens until the event loop
        // runs. Zoom Wide goes in the same round, so its check needs no wait.
        QTRY_VERIFY(!findRow(&editor, printText).isValid());
        QVERIFY(!findRow(&editor, QStringLiteral("Zoom Wide")).isValid());
        QVERIFY(changed.count() >= 1);
        // Deleting the actions leaves an empty collection that is still registered, which gives
        // two collections; in the other cases the editor must have dropped it, which gives one.
        const bool collectionGone = death != ActionsDeleted && death != ActionsDeletedLater;
        QCOMPARE(editor.collections().size(), collectionGone ? 1 : 2);
        QCOMPARE(zoomAlive.isNull(), death != CollectionOnlyDeleted);
        // Nothing of them is left to edit or to save.
        QVERIFY(!part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary")
                     ->parentWidget()
                     ->isEnabled());
        QVERIFY(!editor.isModified());
        QVERIFY(editor.conflicts().isEmpty());
        editor.save();
        // Print had a pending edit to Alt+P. A standard shortcut outlives its action, so an edit
        // that was not discarded would have been written for the whole desktop by the save above.
        QCOMPARE(ZStandardShortcut::shortcut(ZStandardShortcut::Print),
            ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Print));
        // The other collection is still there to edit.
        select(&editor, QStringLiteral("Rotate Left"));
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Alt+1"));
        editor.save();
        QCOMPARE(f.rotateLeft->shortcuts(), Keys {keys("Alt+1")});
    }

    // "qqqq" finds nothing; cleared, the list shows its groups as before, and a search by
    // keys afterwards shows what it finds.
    void filterThatMatchedNothing()
    {
        Fixture f;
        ZShortcutsEditor editor;
        editor.addCollection(f.main, QStringLiteral("Main"));
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        editor.show();
        // rowShown() relies on the view's layout, so the editor must really be on screen before
        // the first check.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QVERIFY(rowShown(&editor, QStringLiteral("Save")));
        QVERIFY(rowShown(&editor, QStringLiteral("Measure")));
        // From here on Tools is collapsed by choice. Filters may open it to show a match but must
        // restore this state afterwards, as the checks for Measure verify.
        view(&editor)->collapse(findGroup(&editor, QStringLiteral("Tools"))); // as the user did

        auto *filter = part<QLineEdit>(&editor, "zshortcutseditor_filter");
        QTest::keyClicks(filter, QStringLiteral("qqqq"));
        QVERIFY(shownRows(&editor).isEmpty());
        // Clearing is the critical moment: the groups vanished completely while nothing matched,
        // and when they return the view has to be told which of them were expanded.
        filter->clear();
        QCOMPARE(shownRows(&editor).size(), 6);
        QVERIFY(rowShown(&editor, QStringLiteral("Save")));
        QVERIFY(rowShown(&editor, QStringLiteral("Rotate Right")));
        QVERIFY(!rowShown(&editor, QStringLiteral("Measure"))); // left collapsed by the user
        // A found row shows, also in a collapsed group.
        QTest::keyClicks(filter, QStringLiteral("mea"));
        QVERIFY(rowShown(&editor, QStringLiteral("Measure")));
        filter->clear();
        QVERIFY(!rowShown(&editor, QStringLiteral("Measure")));

        // Repeats the search without a match and then changes to searching by keys, so that
        // expansion left over from the text filter would show up in the other mode.
        QTest::keyClicks(filter, QStringLiteral("qqqq"));
        filter->clear();
        QTest::mouseClick(
            part<QToolButton>(&editor, "zshortcutseditor_searchbykeys"), Qt::LeftButton);
        auto *search = part<ZKeySequenceWidget>(&editor, "zshortcutseditor_keysearch");
        QVERIFY(search->isRecording()); // ready for the keys at once
        auto *searchButton
            = search->findChild<QPushButton *>(QStringLiteral("zkeysequencewidget_button"));
        // Typed directly, since the search is already recording and record() would begin by
        // stopping it.
        QTest::keyClick(searchButton, Qt::Key_K, Qt::ControlModifier);
        QTest::mouseClick(searchButton, Qt::LeftButton);
        QCOMPARE(shownRows(&editor), QStringList {QStringLiteral("Tools: Measure")});
        QVERIFY(rowShown(&editor, QStringLiteral("Measure")));
        record(search, keys("Ctrl+Shift+L"));
        QCOMPARE(shownRows(&editor), QStringList {QStringLiteral("Main: Rotate Right")});
        QVERIFY(rowShown(&editor, QStringLiteral("Rotate Right")));
        QTest::mouseClick(
            part<QToolButton>(&editor, "zshortcutseditor_searchbykeys"), Qt::LeftButton);
        QVERIFY(rowShown(&editor, QStringLiteral("Save")));
        QVERIFY(!rowShown(&editor, QStringLiteral("Measure")));
    }

    // A reset makes the check that recording makes: Show Sidebar was given Ctrl+L elsewhere on
    // the desktop, and Rotate Left goes back to its default Ctrl+L.
    void resetChecksClashes_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("reassign");
        QTest::newRow("reset one, reassigned") << false << true;
        QTest::newRow("reset one, cancelled") << false << false;
        QTest::newRow("reset all, reassigned") << true << true;
        QTest::newRow("reset all, cancelled") << true << false;
    }

    void resetChecksClashes()
    {
        QFETCH(bool, all);
        QFETCH(bool, reassign);
        const auto sidebar = ZStandardShortcut::ShowHideSidebar;
        // Stored before the fixture exists, like a setting made earlier by another program. Ctrl+L
        // is not the built-in key of this shortcut, which is why it counts as a clash here; the
        // next test covers the built-in case.
        ZStandardShortcut::saveShortcut(sidebar, {keys("Ctrl+L")});
        Fixture f;
        // Moves Rotate Left away from Ctrl+L, so that there is no clash at the start and its reset
        // is what creates one.
        f.rotateLeft->setShortcut(keys("Alt+1"));
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        editor.show();
        select(&editor, QStringLiteral("Rotate Right"));
        // A second edit that has no part in the clash. It shows how far each reset reaches:
        // resetting one action leaves Alt+2, and resetting all turns it into Ctrl+Shift+L unless
        // the user cancels.
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Alt+2"));
        QVERIFY(editor.conflicts().isEmpty());
        select(&editor, QStringLiteral("Rotate Left"));
        QTest::mouseClick(part<QPushButton>(&editor,
                              all ? "zshortcutseditor_resetall" : "zshortcutseditor_reset"),
            Qt::LeftButton);
        QTRY_VERIFY(conflictBox(&editor));
        QVERIFY2(conflictBox(&editor)->text().contains(QStringLiteral("\"Show Sidebar\"")),
            qPrintable(conflictBox(&editor)->text()));
        QVERIFY(conflictBox(&editor)->text().contains(QStringLiteral("Ctrl+L")));
        answer(&editor, reassign);
        // A cancelled reset of everything must not be carried out in part. Rotate Right could go
        // back without any clash, yet it keeps Alt+2 as well.
        if (!reassign) {
            // Nothing reset: not this action, and with "all" not the others either.
            QCOMPARE(editor.shortcuts(f.rotateLeft), Keys {keys("Alt+1")});
            QCOMPARE(editor.shortcuts(f.rotateRight), Keys {keys("Alt+2")});
            QCOMPARE(cell(&editor, QStringLiteral("Rotate Left"), 1), QStringLiteral("Alt+1"));
            QVERIFY(editor.conflicts().isEmpty());
            editor.save();
            QCOMPARE(ZStandardShortcut::shortcut(sidebar), Keys {keys("Ctrl+L")});
            QCOMPARE(f.rotateLeft->shortcuts(), Keys {keys("Alt+1")});
            return;
        }
        QCOMPARE(editor.shortcuts(f.rotateLeft), Keys {keys("Ctrl+L")});
        // The reset of one action keeps the pending Alt+2, and the reset of all replaces it with
        // the default.
        QCOMPARE(editor.shortcuts(f.rotateRight),
            all ? Keys {keys("Ctrl+Shift+L")} : Keys {keys("Alt+2")});
        QVERIFY2(editor.conflicts().isEmpty(), qPrintable(editor.conflicts().join(u'\n')));
        QCOMPARE(ZStandardShortcut::shortcut(sidebar), Keys {keys("Ctrl+L")}); // not yet saved
        editor.save();
        QCOMPARE(f.rotateLeft->shortcuts(), Keys {keys("Ctrl+L")});
        // Ctrl+L was the only key stored for Show Sidebar, so giving it up leaves an empty list.
        // It does not fall back to its built-in keys.
        QCOMPARE(ZStandardShortcut::shortcut(sidebar), Keys());
    }

    // A standard shortcut at its built-in keys and with no action here triggers nothing in this
    // application: an own default beside it comes back without a question.
    void resetBesideAnUntouchedDesktopDefault()
    {
        Fixture f;
        const Keys sidebar = ZStandardShortcut::shortcut(ZStandardShortcut::ShowHideSidebar);
        QVERIFY(!sidebar.isEmpty());
        // The action's default is the very key that the standard shortcut has built in, whatever
        // the platform makes it. It is then moved to Alt+9, so that the reset has something to
        // bring back.
        QAction *panel = Fixture::own(f.main, "view_panel", "&Panel", sidebar.at(0));
        panel->setShortcut(keys("Alt+9"));
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.show();
        select(&editor, QStringLiteral("Panel"));
        QTest::mouseClick(part<QPushButton>(&editor, "zshortcutseditor_reset"), Qt::LeftButton);
        // Absence cannot be awaited, so pending events are processed once to give a question the
        // chance to appear before the check that there is none.
        QCoreApplication::processEvents();
        QVERIFY(!conflictBox(&editor));
        QCOMPARE(editor.shortcuts(panel), Keys {sidebar.at(0)});
        QVERIFY(editor.conflicts().isEmpty());
        // Drops the first reset, which puts Panel back at Alt+9. Without this the reset of all
        // would find the default already in place and test nothing.
        editor.undo();
        QTest::mouseClick(part<QPushButton>(&editor, "zshortcutseditor_resetall"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!conflictBox(&editor));
        QCOMPARE(editor.shortcuts(panel), Keys {sidebar.at(0)});
        editor.save();
        QCOMPARE(ZStandardShortcut::shortcut(ZStandardShortcut::ShowHideSidebar), sidebar);
    }

    // Mail… takes Ctrl+S from Save; Save's reset must not give both the keys.
    void resetAfterAnotherActionTookTheKeys()
    {
        Fixture f;
        QAction *mail = ZStandardAction::mail(nullptr, nullptr, f.main);
        const QString mailText = ZLocalizedString::removeAcceleratorMarker(mail->text());
        const Keys saveDefaults
            = ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Save);
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.show();
        select(&editor, mailText);
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Ctrl+S"));
        QTRY_VERIFY(conflictBox(&editor));
        // The first exchange is pending only: Mail has Ctrl+S and Save has lost it. The reset
        // below must compare against these edited keys, as the saved ones still show Save as the
        // holder.
        answer(&editor, true);
        QCOMPARE(editor.shortcuts(mail), Keys {keys("Ctrl+S")});
        QVERIFY(!editor.shortcuts(f.save).contains(keys("Ctrl+S")));
        select(&editor, QStringLiteral("Save"));
        QTest::mouseClick(part<QPushButton>(&editor, "zshortcutseditor_reset"), Qt::LeftButton);
        QTRY_VERIFY(conflictBox(&editor));
        QVERIFY2(conflictBox(&editor)->text().contains(QLatin1Char('"') + mailText),
            qPrintable(conflictBox(&editor)->text()));
        answer(&editor, true);
        QCOMPARE(editor.shortcuts(f.save), saveDefaults);
        // Mail is left without keys, because the reassignment takes Ctrl+S away and does not look
        // for a substitute.
        QCOMPARE(editor.shortcuts(mail), Keys());
        QVERIFY(editor.conflicts().isEmpty());
        editor.save();
        // Both back where they started: nothing of either on the desktop.
        QCOMPARE(onDisk(globals()->filePath(), QStringLiteral("Shortcuts"), QStringLiteral("Save")),
            QStringLiteral("<absent>"));
        // No entry is expected although Mail has no keys: that is its default. Measure in the
        // restart test differs, as clearing its keys departs from a default and so needs an empty
        // entry.
        QCOMPARE(onDisk(globals()->filePath(), QStringLiteral("Shortcuts"), QStringLiteral("Mail")),
            QStringLiteral("<absent>"));
        // Nothing else was stored there: no empty group is left behind either.
        {
            QFile file(globals()->filePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            // Reads the raw text because the configuration classes would not show a heading
            // without entries.
            QVERIFY2(!text.contains("[Shortcuts]"), text.constData());
        }
        QCOMPARE(f.save->shortcuts(), saveDefaults);
    }

    // An action listed in two collections holds its keys once: no clash with itself.
    void oneActionInTwoCollections()
    {
        Fixture f;
        // Registers the same QAction object, under the same name, in the second collection. Two
        // rows then stand for one action, and a check that goes by rows would report Ctrl+L as
        // used twice.
        f.tools->addAction(f.rotateLeft->objectName(), f.rotateLeft);
        ZShortcutsEditor editor;
        editor.addCollection(f.main, QStringLiteral("Main"));
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        editor.show();
        QVERIFY(shownRows(&editor).contains(QStringLiteral("Tools: Rotate Left")));
        QVERIFY(editor.conflicts().isEmpty());
        select(&editor, QStringLiteral("Rotate Left"));
        // Records the key that the action already has as its primary. The holder found is the
        // action itself, so no question may appear.
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_alternate"), keys("Ctrl+L"));
        QCoreApplication::processEvents();
        QVERIFY(!conflictBox(&editor));
        QVERIFY(editor.conflicts().isEmpty());
    }

    // Keys that clash already (given elsewhere on the desktop): OK and Apply ask first.
    void savingWithAClashAsks_data()
    {
        QTest::addColumn<bool>("viaApply");
        QTest::newRow("OK") << false;
        QTest::newRow("Apply") << true;
    }

    void savingWithAClashAsks()
    {
        QFETCH(bool, viaApply);
        // Keys another instance stored: Measure has those of Rotate Left.
        ZStandardShortcut::saveShortcut(ZStandardShortcut::ShowHideSidebar, {keys("Ctrl+L")});
        Fixture f;
        // Set on the action directly, so the clash exists from the start and is not the result of
        // an edit. Recording the same keys in the editor would have raised the question at that
        // point.
        f.measure->setShortcut(keys("Ctrl+L"));
        ZShortcutsDialog dialog(f.window.get());
        dialog.addCollection(f.main);
        dialog.addCollection(f.tools, QStringLiteral("Tools"));
        dialog.show();
        ZShortcutsEditor *editor = dialog.editor();
        // Only clashes between listed actions count: Show Sidebar is no action here.
        QCOMPARE(editor->conflicts(), QStringList {QStringLiteral("Ctrl+L: Rotate Left, Measure")});
        // This edit has nothing to do with the clash but is necessary: the question comes up when
        // there is something to save.
        select(editor, QStringLiteral("Rotate Right"));
        record(part<ZKeySequenceWidget>(editor, "zshortcutseditor_primary"), keys("Alt+2"));
        auto *buttons = part<QDialogButtonBox>(&dialog, nullptr);
        QPushButton *button
            = buttons->button(viaApply ? QDialogButtonBox::Apply : QDialogButtonBox::Ok);
        // Looked up afresh at each call, like conflictBox(), and null when the dialog is not
        // asking. This question belongs to the dialog and has an object name different from the
        // editor's.
        const auto question = [&dialog]() {
            return dialog.findChild<QMessageBox *>(QStringLiteral("zshortcutsdialog_conflicts"));
        };
        // Clicks the first button with the given role and returns at once, as the box may be gone
        // after the click. The result lets QVERIFY fail in the test itself when no such button
        // exists.
        const auto choose = [&question](QMessageBox::ButtonRole role) {
            for (QAbstractButton *choice : question()->buttons()) {
                if (question()->buttonRole(choice) == role) {
                    QTest::mouseClick(choice, Qt::LeftButton);
                    return true;
                }
            }
            return false;
        };
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(question());
        QVERIFY2(
            question()->informativeText().contains(QStringLiteral("Ctrl+L: Rotate Left, Measure")),
            qPrintable(question()->informativeText()));
        // Cancel: back to the dialog, nothing saved.
        QVERIFY(choose(QMessageBox::RejectRole));
        QTRY_VERIFY(!question());
        QVERIFY(dialog.isVisible());
        QVERIFY(editor->isModified());
        QCOMPARE(f.rotateRight->shortcuts(), Keys {keys("Ctrl+Shift+L")});
        // Saved anyway when the user says so.
        QSignalSpy saved(&dialog, &ZShortcutsDialog::saved);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(question());
        QVERIFY(choose(QMessageBox::AcceptRole));
        QTRY_VERIFY(!question());
        QCOMPARE(saved.count(), 1);
        QCOMPARE(f.rotateRight->shortcuts(), Keys {keys("Alt+2")});
        // Once the question has been accepted, Apply leaves the dialog open and OK closes it, just
        // as they do without a clash.
        QCOMPARE(dialog.isVisible(), viaApply);
        // Without edits, OK closes without a question.
        if (viaApply) {
            // Ctrl+L is still held by two actions, but nothing is pending after Apply. An old
            // clash alone must not keep the user from closing the dialog.
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            QVERIFY(!question());
            QVERIFY(!dialog.isVisible());
        }
    }

    // The line under the list says where a change of the chosen action applies.
    void scopeOfAChange()
    {
        Fixture f;
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.show();
        auto *scope = part<QLabel>(&editor, "zshortcutseditor_scope");
        QVERIFY(scope->isVisible());
        // Without a chosen row the text has to cover both kinds of action, so it names the
        // desktop-wide reach as well as this application.
        QVERIFY2(scope->text().contains(QStringLiteral("every application"))
                && scope->text().contains(QStringLiteral("Shortcuts Test")),
            qPrintable(scope->text()));
        // Under the list, not above it.
        QVERIFY(scope->mapTo(&editor, QPoint(0, 0)).y()
            >= view(&editor)->mapTo(&editor, QPoint(0, view(&editor)->height())).y());
        select(&editor, QStringLiteral("Save"));
        QVERIFY2(scope->text().contains(QStringLiteral("\"Save\""))
                && scope->text().contains(QStringLiteral("every application")),
            qPrintable(scope->text()));
        select(&editor, QStringLiteral("Rotate Left"));
        QVERIFY2(scope->text().contains(QStringLiteral("\"Rotate Left\""))
                && scope->text().contains(QStringLiteral("Shortcuts Test only")),
            qPrintable(scope->text()));
    }

    // While recording, a line says who else uses the keys pressed so far.
    void usageWhileRecording_data()
    {
        QTest::addColumn<QKeySequence>("pressed");
        QTest::addColumn<QStringList>("users");
        QTest::newRow("own action of the list") << keys("Ctrl+L") << QStringList {"Rotate Left"};
        // One chord pressed is enough to name Measure, because its sequence begins with it. This
        // is the same rule by which such keys are a conflict.
        QTest::newRow("first chord of a sequence") << keys("Ctrl+K") << QStringList {"Measure"};
        QTest::newRow("standard action of the list") << keys("Ctrl+S") << QStringList {"Save"};
        // The key is taken from the table of built-in keys, as it depends on the platform. The
        // fixture has no Find action, so the line must name the shortcut by its label.
        QTest::newRow("standard shortcut without action")
            << ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Find).value(0)
            << QStringList {ZStandardShortcut::label(ZStandardShortcut::Find)};
        // The action being edited is Rotate Right, which holds these keys itself. It must not be
        // counted among the others.
        QTest::newRow("its own keys") << keys("Ctrl+Shift+L") << QStringList();
        QTest::newRow("free keys") << keys("Ctrl+Alt+J") << QStringList();
    }

    void usageWhileRecording()
    {
        QFETCH(QKeySequence, pressed);
        QFETCH(QStringList, users);
        Fixture f;
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        editor.show();
        select(&editor, QStringLiteral("Rotate Right"));
        auto *usage = part<QLabel>(&editor, "zshortcutseditor_usage");
        auto *primary = part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary");
        auto *button
            = primary->findChild<QPushButton *>(QStringLiteral("zkeysequencewidget_button"));
        QVERIFY(usage->isHidden());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(primary->isRecording());
        QVERIFY(usage->isHidden()); // nothing pressed yet
        // Sends one chord and leaves the recording open, which record() would not do. The line
        // under test exists just during this phase.
        QTest::keyClick(button, pressed[0].key(), pressed[0].keyboardModifiers());
        QVERIFY(primary->isRecording()); // a further chord may follow
        QCOMPARE(primary->recordedKeySequence(), pressed);
        QVERIFY(usage->isVisible());
        const QString text = usage->text();
        QVERIFY2(text.contains(pressed.toString(QKeySequence::NativeText)), qPrintable(text));
        // The wording depends on the count: none gives a sentence beginning "No other action", one
        // gives "by 1 other" together with the name.
        if (users.isEmpty()) {
            QVERIFY2(text.startsWith(QStringLiteral("No other action")), qPrintable(text));
        } else {
            QVERIFY2(
                text.contains(QStringLiteral("by %1 other").arg(users.size())), qPrintable(text));
            for (const QString &user : std::as_const(users)) {
                QVERIFY2(text.contains(user), qPrintable(text));
            }
        }
        // Cancelled: the line goes, and nothing was edited.
        QTest::keyClick(button, Qt::Key_Escape);
        QVERIFY(!primary->isRecording());
        QVERIFY(usage->isHidden());
        QVERIFY(!editor.isModified());
    }

    // "Only Changed" lists the keys other than the defaults, edited or saved; "Same Keys" the
    // actions whose keys clash with those of the chosen one, following the edits.
    void changedAndSameKeysFilters()
    {
        Fixture f;
        // Makes two conditions at once: Rotate Right differs from its default Ctrl+Shift+L, and it
        // clashes with Rotate Left. Both filters therefore have a result before anything is
        // edited.
        f.rotateRight->setShortcut(keys("Ctrl+L")); // given by the application, beside Rotate Left
        ZShortcutsEditor editor;
        editor.addCollection(f.main, QStringLiteral("Main"));
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        editor.show();
        const QStringList all = shownRows(&editor);
        auto *onlyChanged = part<QToolButton>(&editor, "zshortcutseditor_onlychanged");
        auto *sameKeys = part<QToolButton>(&editor, "zshortcutseditor_samekeys");

        QTest::mouseClick(onlyChanged, Qt::LeftButton);
        QVERIFY(editor.showsOnlyChanged());
        QCOMPARE(shownRows(&editor), QStringList {QStringLiteral("Main: Rotate Right")});
        // The filter is switched off before Measure is edited, since its row is hidden while its
        // keys are the defaults and select() could not find it.
        editor.setShowOnlyChanged(false);
        select(&editor, QStringLiteral("Measure"));
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Ctrl+Alt+J"));
        editor.setShowOnlyChanged(true);
        QVERIFY(onlyChanged->isChecked());
        // A saved difference and a pending one are listed alike, in the order of the collections.
        QCOMPARE(shownRows(&editor),
            QStringList({QStringLiteral("Main: Rotate Right"), QStringLiteral("Tools: Measure")}));
        QTest::mouseClick(onlyChanged, Qt::LeftButton);
        QCOMPARE(shownRows(&editor), all);

        select(&editor, QStringLiteral("Rotate Left"));
        QVERIFY(sameKeys->isEnabled());
        QTest::mouseClick(sameKeys, Qt::LeftButton);
        // The filter is bound to the action and not to the current row, which is why choosing
        // Rotate Right afterwards leaves the list unchanged.
        QCOMPARE(editor.sameKeysAs(), f.rotateLeft);
        const QStringList pair {
            QStringLiteral("Main: Rotate Left"), QStringLiteral("Main: Rotate Right")};
        QCOMPARE(shownRows(&editor), pair);
        // Another row chosen: the filter stays with its action.
        select(&editor, QStringLiteral("Rotate Right"));
        QCOMPARE(shownRows(&editor), pair);
        // The other one's keys edited away: it leaves the filtered list.
        editor.allDefault();
        QCOMPARE(shownRows(&editor), QStringList {QStringLiteral("Main: Rotate Left")});
        QTest::mouseClick(sameKeys, Qt::LeftButton);
        QCOMPARE(editor.sameKeysAs(), nullptr);
        QCOMPARE(shownRows(&editor), all);
        // An action without keys has no keys to compare.
        select(&editor, QStringLiteral("Measure"));
        part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary")->clearKeySequence();
        QVERIFY(!sameKeys->isEnabled());
        // The filter's action leaving the list switches it off.
        editor.setSameKeysAs(f.rotateLeft);
        QCOMPARE(shownRows(&editor).size(), 1);
        delete f.rotateLeft;
        QCOMPARE(editor.sameKeysAs(), nullptr);
        QVERIFY(!sameKeys->isChecked());
        QCOMPARE(shownRows(&editor).size(), all.size() - 1);
    }

    // Exported keys, standard and own, come back by importing the file into another editor.
    void exportAndImport()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("mine.shortcuts"));
        Keys rotateLeft;
        Keys save;
        {
            Fixture f;
            ZShortcutsEditor editor;
            editor.addCollection(f.main);
            editor.addCollection(f.tools, QStringLiteral("Tools"));
            editor.show();
            select(&editor, QStringLiteral("Rotate Left"));
            record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_alternate"), keys("Alt+L"));
            select(&editor, QStringLiteral("Save"));
            record(
                part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Ctrl+Alt+J"));
            rotateLeft = editor.shortcuts(f.rotateLeft);
            save = editor.shortcuts(f.save);
            QCOMPARE(rotateLeft.size(), 2);
            QVERIFY(editor.exportScheme(path)); // the edits, not yet saved
            const QString text = fileText(path);
            // Standard and own actions are in separate sections, under the names used for storing
            // them. Measure is written although it was not changed: an export holds the complete
            // set of keys, unlike a named scheme.
            QVERIFY2(text.contains(QStringLiteral("[Standard Shortcuts]"))
                    && text.contains(QStringLiteral("[Actions]"))
                    && text.contains(QStringLiteral("view_rotate_left=Ctrl+L; Alt+L"))
                    && text.contains(QStringLiteral("tools_measure=Ctrl+K, Ctrl+M"))
                    && text.contains(ZStandardShortcut::name(ZStandardShortcut::Save)
                        + QLatin1Char('=') + save.value(0).toString(QKeySequence::PortableText)),
                qPrintable(text));
            // Exporting again replaces the file.
            QVERIFY(editor.exportScheme(path));
            QCOMPARE(fileText(path), text);
        }
        Fixture f;
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        QVERIFY(!editor.isModified());
        QSignalSpy changed(&editor, &ZShortcutsEditor::keyChange);
        const ZShortcutsEditor::ImportReport report = editor.importScheme(path);
        QVERIFY(report.read);
        QVERIFY(report.unknown.isEmpty());
        QVERIFY(report.unreadable.isEmpty());
        // Actions whose keys in the file equal their present ones are counted too, which gives six
        // here although two of them change.
        QCOMPARE(report.applied, shownRows(&editor).size()); // every listed action
        // An import is one change to listeners, however many actions it touches.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(editor.shortcuts(f.rotateLeft), rotateLeft);
        QCOMPARE(editor.shortcuts(f.save), save);
        QVERIFY(editor.isModified());
        editor.save();
        QCOMPARE(f.rotateLeft->shortcuts(), rotateLeft);
        QCOMPARE(ZStandardShortcut::shortcut(ZStandardShortcut::Save), save);
    }

    // What a file holds that cannot be used is reported and left out; the rest is taken.
    void importReports_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("applied");
        QTest::addColumn<QStringList>("unknown");
        QTest::addColumn<QStringList>("unreadable");
        // Four outcomes in one file: Undo and tools_measure are applied, which makes 2;
        // view_rotate_left is known but its keys cannot be read; two names belong to nothing.
        // Unknown names from both sections end up in one list.
        QTest::newRow("unknown names and unreadable keys")
            << QByteArray("[Shortcut Scheme]\nVersion=1\n\n[Standard Shortcuts]\nUndo=Ctrl+Alt+Z\n"
                          "NoSuchStandard=Ctrl+1\n\n[Actions]\nview_rotate_left=Ctrl+Nonsense\n"
                          "tools_measure=Ctrl+Alt+M\nnobody_here=F3\n")
            << true << 2 << QStringList({"NoSuchStandard", "nobody_here"})
            << QStringList {"view_rotate_left=Ctrl+Nonsense"};
        // The entry is reported in full, 100000 letters long, rather than cut short. Nothing is
        // applied, yet "read" is true, because the file itself was a valid scheme.
        QTest::newRow("huge unreadable entry")
            << QByteArray("[Shortcut Scheme]\nVersion=1\n[Actions]\ntools_measure=Ctrl+")
                + QByteArray(100000, 'Q') + QByteArray("\n")
            << true << 0 << QStringList()
            << QStringList {
                   QStringLiteral("tools_measure=Ctrl+") + QString(100000, QLatin1Char('Q'))};
        QTest::newRow("no such file")
            << QByteArray() << false << 0 << QStringList() << QStringList();
        // This file exists and can be parsed but has no scheme heading. It must give the same
        // result as a missing file, so that a stray file cannot alter any keys.
        QTest::newRow("no scheme file") << QByteArray("[General]\nName=Something else\n") << false
                                        << 0 << QStringList() << QStringList();
    }

    void importReports()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, read);
        QFETCH(int, applied);
        QFETCH(QStringList, unknown);
        QFETCH(QStringList, unreadable);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.shortcuts"));
        if (!content.isEmpty()) {
            QVERIFY(writeFile(path, content));
        }
        Fixture f;
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        const Keys rotateLeft = editor.shortcuts(f.rotateLeft);
        const ZShortcutsEditor::ImportReport report = editor.importScheme(path);
        QCOMPARE(report.read, read);
        QCOMPARE(report.applied, applied);
        QCOMPARE(report.unknown, unknown);
        QCOMPARE(report.unreadable, unreadable);
        // Holds for each row: either the file does not mention Rotate Left or its keys there are
        // unreadable, and an unreadable entry must leave the old keys instead of clearing them.
        QCOMPARE(editor.shortcuts(f.rotateLeft), rotateLeft);
        QCOMPARE(editor.isModified(), applied > 0);
        // The values below are those of the first data row, the one that applies anything. A new
        // row with applied keys needs its own expectations here.
        if (applied > 0) {
            QCOMPARE(editor.shortcuts(f.undo), Keys {keys("Ctrl+Alt+Z")});
            QCOMPARE(editor.shortcuts(f.measure), Keys {keys("Ctrl+Alt+M")});
        }
    }

    // A named scheme keeps only the differences from the defaults; switching to it gives every
    // action its keys (the defaults elsewhere), saved like any edit.
    void namedSchemes()
    {
        Fixture f;
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        editor.show();
        auto *box = part<QComboBox>(&editor, "zshortcutseditor_scheme");
        QCOMPARE(editor.schemes(), QStringList());
        QCOMPARE(editor.currentScheme(), QString());
        // The one entry present from the start stands for the defaults and sits at index 0. Named
        // schemes come after it.
        QCOMPARE(box->count(), 1);
        select(&editor, QStringLiteral("Rotate Left"));
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Alt+L"));
        select(&editor, QStringLiteral("Undo"));
        part<ZKeySequenceWidget>(&editor, "zshortcutseditor_alternate")->clearKeySequence();
        const Keys undoKeys = editor.shortcuts(f.undo);
        QSignalSpy schemesChanged(&editor, &ZShortcutsEditor::schemesChanged);
        // A name made of blanks is refused, and the single signal counted below shows that the
        // refusal is not announced as a change.
        QVERIFY(!editor.saveSchemeAs(QStringLiteral("  ")));
        // The brackets are deliberate: they delimit group headings in a configuration file. The
        // name has to survive storing, listing and removing unchanged.
        QVERIFY(editor.saveSchemeAs(QStringLiteral("Left [hand]")));
        QCOMPARE(schemesChanged.count(), 1);
        QCOMPARE(editor.schemes(), QStringList {QStringLiteral("Left [hand]")});
        QCOMPARE(box->count(), 2);
        // Stored: the two differences, nothing else.
        ZSharedConfigPtr own = ownConfig();
        QStringList stored;
        for (const QString &group : own->groupList()) {
            // The trailing space selects the groups with one scheme each and passes over "Shortcut
            // Schemes", which records the scheme in use.
            if (group.startsWith(QLatin1String("Shortcut Scheme "))) {
                stored += own->group(group).keyList();
            }
        }
        stored.sort();
        // Two actions differ from their defaults, and the third key is the scheme's name. The
        // prefixes "Action/" and "Standard/" keep the two kinds of names apart within one group.
        QCOMPARE(stored,
            QStringList({QStringLiteral("Action/view_rotate_left"), QStringLiteral("Name"),
                QStringLiteral("Standard/") + ZStandardShortcut::name(ZStandardShortcut::Undo)}));

        // Undo drops the pending edits, but the scheme made from them is already stored and stays.
        // The switch below can therefore bring the keys back.
        editor.undo();
        QCOMPARE(editor.shortcuts(f.rotateLeft), Keys {keys("Ctrl+L")});
        f.measure->setShortcut(keys("F4")); // other keys than its defaults, from elsewhere
        QTRY_COMPARE(editor.shortcuts(f.measure), Keys {keys("F4")});
        box->setCurrentIndex(box->findText(QStringLiteral("Left [hand]")));
        // setCurrentIndex() does not emit activated(), which QComboBox keeps for choices made by
        // the user. The test sends it to stand for such a choice.
        Q_EMIT box->activated(box->currentIndex());
        QCOMPARE(editor.currentScheme(), QStringLiteral("Left [hand]"));
        QCOMPARE(editor.shortcuts(f.rotateLeft), Keys {keys("Alt+L")});
        QCOMPARE(editor.shortcuts(f.undo), undoKeys);
        // The scheme does not mention Measure, and that means its defaults and not whatever it has
        // at the moment. F4 must go, or the result of a switch would depend on what was set
        // before.
        QCOMPARE(editor.shortcuts(f.measure), Keys {keys("Ctrl+K, Ctrl+M")}); // its defaults
        QVERIFY(editor.isModified());
        QCOMPARE(schemeInUse(), QString()); // not saved yet
        editor.save();
        QCOMPARE(f.rotateLeft->shortcuts(), Keys {keys("Alt+L")});
        QCOMPARE(ZStandardShortcut::shortcut(ZStandardShortcut::Undo), undoKeys);
        QCOMPARE(schemeInUse(), QStringLiteral("Left [hand]"));
        {
            // A second editor, opened while the first still exists, has to learn the scheme from
            // the stored configuration.
            ZShortcutsEditor later;
            later.addCollection(f.main);
            QCOMPARE(later.currentScheme(), QStringLiteral("Left [hand]"));
            QCOMPARE(part<QComboBox>(&later, "zshortcutseditor_scheme")->currentText(),
                QStringLiteral("Left [hand]"));
        }
        // Back to the defaults; undo forgets a choice not saved.
        editor.setCurrentScheme(QString());
        QCOMPARE(editor.shortcuts(f.rotateLeft), Keys {keys("Ctrl+L")});
        QCOMPARE(box->currentIndex(), 0);
        // The choice of a scheme is pending like an edit, so undo returns to the last saved one
        // along with its keys. The combo box must follow.
        editor.undo();
        QCOMPARE(editor.currentScheme(), QStringLiteral("Left [hand]"));
        QCOMPARE(box->currentText(), QStringLiteral("Left [hand]"));
        // A switch that brings no other keys is still a change to save.
        QVERIFY(editor.saveSchemeAs(QStringLiteral("Same")));
        // The scheme was made from the present keys, so switching changes none of them. The
        // changed name alone has to mark the editor as modified, or save() would have no reason to
        // store it.
        editor.setCurrentScheme(QStringLiteral("Same"));
        QCOMPARE(editor.shortcuts(f.rotateLeft), Keys {keys("Alt+L")});
        QVERIFY(editor.isModified());
        editor.save();
        QVERIFY(!editor.isModified());
        QCOMPARE(schemeInUse(), QStringLiteral("Same"));
        // Removing the scheme in use takes effect at once: the stored choice is already empty at
        // the check below, with no save() in between.
        QVERIFY(editor.removeScheme(QStringLiteral("Same")));
        QCOMPARE(editor.currentScheme(), QString());
        QCOMPARE(schemeInUse(), QString());
        editor.setCurrentScheme(QStringLiteral("Left [hand]"));
        editor.save();
        QVERIFY(editor.removeScheme(QStringLiteral("Left [hand]")));
        // The second removal finds nothing and says so through its result.
        QVERIFY(!editor.removeScheme(QStringLiteral("Left [hand]")));
        QCOMPARE(editor.schemes(), QStringList());
        QCOMPARE(editor.currentScheme(), QString());
        QCOMPARE(box->count(), 1);
    }

    // A scheme switched in another instance: the actions here take its keys, and the editor
    // open here shows the scheme in use.
    void anotherInstanceFollowsASchemeSwitch()
    {
        Fixture f;
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.addCollection(f.tools, QStringLiteral("Tools"));
        editor.show();
        select(&editor, QStringLiteral("Measure"));
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Alt+M"));
        select(&editor, QStringLiteral("Save"));
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_alternate"), keys("Ctrl+Alt+J"));
        const Keys save = editor.shortcuts(f.save);
        QVERIFY(editor.saveSchemeAs(QStringLiteral("Compact")));
        // With the edits dropped, this process holds the default keys and no pending change.
        // Compact's keys can then reach the actions only through the other instance.
        editor.undo();
        QCOMPARE(f.measure->shortcuts(), Keys {keys("Ctrl+K, Ctrl+M")});
        // Attached after saveSchemeAs(), which emits the signal itself, so that what is counted
        // comes from the other instance.
        QSignalSpy schemesChanged(&editor, &ZShortcutsEditor::schemesChanged);
        QVERIFY(ZOtherProcess::run({QStringLiteral("switch-scheme"), QStringLiteral("Compact")}));
        // The news arrives from another process at no fixed time, so the checks wait, with a limit
        // longer than that of a plain QTRY_COMPARE set by ZOtherProcess::Bound.
        QTRY_COMPARE_WITH_TIMEOUT(
            f.measure->shortcuts(), Keys {keys("Alt+M")}, ZOtherProcess::Bound);
        QTRY_COMPARE_WITH_TIMEOUT(f.save->shortcuts(), save, ZOtherProcess::Bound);
        QTRY_COMPARE_WITH_TIMEOUT(
            editor.currentScheme(), QStringLiteral("Compact"), ZOtherProcess::Bound);
        QTRY_COMPARE_WITH_TIMEOUT(
            part<QComboBox>(&editor, "zshortcutseditor_scheme")->currentText(),
            QStringLiteral("Compact"), ZOtherProcess::Bound);
        QVERIFY(schemesChanged.count() > 0);
        QCOMPARE(editor.shortcuts(f.measure), Keys {keys("Alt+M")});
        // Keys that come from outside are the new saved state. If the editor took them for edits,
        // it would ask to save what is already stored.
        QVERIFY(!editor.isModified());
    }

    // Rows without an icon start their text where rows with one do.
    void textsAlignWithAndWithoutIcon()
    {
        Fixture f;
        QVERIFY(f.rotateRight->icon().isNull());
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.resize(600, 400);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QTreeView *list = view(&editor);
        // The viewport is grabbed and not the whole view, because visualRect() gives viewport
        // coordinates. The header would otherwise shift each row.
        const QImage image = list->viewport()->grab().toImage();
        // The first dark (text) pixel of a row, left of the middle of the first column.
        const auto textStart = [&](const QString &text) {
            const QRect rect = list->visualRect(findRow(&editor, text));
            // Columns are scanned from left to right and each from top to bottom, so the first hit
            // is the leftmost text pixel of the row.
            for (int x = rect.left(); x < rect.right(); ++x) {
                for (int y = rect.top(); y <= rect.bottom(); ++y) {
                    const QColor pixel = image.pixelColor(x, y);
                    // Brightness alone would not do: the red of the icon, 255/0/0, has a qGray of
                    // 87 and passes the limit of 110. Its red and green differ by 255, though, and
                    // the second condition rejects it. Dark grey text has nearly equal channels
                    // and passes both.
                    if (qGray(pixel.rgb()) < 110 && qAbs(pixel.red() - pixel.green()) < 40) {
                        return x;
                    }
                }
            }
            return -1;
        };
        const int withIcon = textStart(QStringLiteral("Rotate Left"));
        const int without = textStart(QStringLiteral("Rotate Right"));
        QVERIFY(withIcon > 0);
        // One pixel of difference is allowed, as the letters may be smoothed differently. A row
        // without any text pixel gives -1 and fails here too: withIcon is at least 1, so the
        // difference is at least 2.
        QVERIFY2(qAbs(withIcon - without) <= 1,
            qPrintable(QStringLiteral("%1 vs %2").arg(withIcon).arg(without)));
    }

    // Keys that change elsewhere while the editor is open (another instance saved them, the
    // application set them) show in the list; an edit made here stays.
    void keysChangedElsewhereWhileOpen()
    {
        Fixture f;
        ZShortcutsEditor editor;
        editor.addCollection(f.main);
        editor.show();
        select(&editor, QStringLiteral("Rotate Right"));
        // Rotate Right now has a pending edit and Rotate Left has none. This difference decides
        // below which of them follows a change from outside.
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Alt+2"));
        select(&editor, QStringLiteral("Rotate Left"));
        QSignalSpy changed(&editor, &ZShortcutsEditor::keyChange);

        // Set on the action, past the editor. Rotate Left is the chosen row, so the list and the
        // open edit field both have to change.
        f.rotateLeft->setShortcut(keys("Alt+7"));
        QCOMPARE(cell(&editor, QStringLiteral("Rotate Left"), 1), QStringLiteral("Alt+7"));
        QCOMPARE(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary")->keySequence(),
            keys("Alt+7"));
        QCOMPARE(editor.shortcuts(f.rotateLeft), Keys {keys("Alt+7")});
        QVERIFY(changed.count() >= 1);
        f.rotateRight->setShortcut(keys("Alt+8"));
        // The action has Alt+8 now, but the edit made here takes precedence in the editor until it
        // is saved or undone.
        QCOMPARE(editor.shortcuts(f.rotateRight), Keys {keys("Alt+2")});
        QVERIFY(editor.isModified());
        // Standard keys arrive by another path, through the desktop's shortcuts and not a call on
        // the action, and must show in the list all the same.
        ZStandardShortcut::saveShortcut(ZStandardShortcut::Save, {keys("Ctrl+Alt+S")});
        QCOMPARE(cell(&editor, QStringLiteral("Save"), 1), QStringLiteral("Ctrl+Alt+S"));
        // A new text shows too, and the filter finds it.
        f.rotateRight->setText(QStringLiteral("Rotate &Clockwise"));
        QCOMPARE(cell(&editor, QStringLiteral("Rotate Clockwise"), 1), QStringLiteral("Alt+2"));
        editor.setFilterText(QStringLiteral("clock"));
        QCOMPARE(
            shownRows(&editor), QStringList {QStringLiteral("Shortcuts Test: Rotate Clockwise")});
        editor.setFilterText(QString());

        editor.undo();
        QVERIFY(!editor.isModified());
        // Saving writes what was edited, nothing older.
        select(&editor, QStringLiteral("Rotate Clockwise"));
        record(part<ZKeySequenceWidget>(&editor, "zshortcutseditor_primary"), keys("Alt+3"));
        editor.save();
        // Alt+7 came from outside after the editor was opened. A save that wrote the editor's
        // first reading of each action would put Ctrl+L back here.
        QCOMPARE(f.rotateLeft->shortcuts(), Keys {keys("Alt+7")});
        QCOMPARE(f.rotateRight->shortcuts(), Keys {keys("Alt+3")});
        QCOMPARE(f.save->shortcuts(), Keys {keys("Ctrl+Alt+S")});
    }

    // A key the standard shortcuts give to one action first and to another as an alternate
    // (Shift+Del: Delete, and Cut) is listed for the first one only, also among the defaults.
    void yieldedKeyIsListedOnce()
    {
        auto window = std::make_unique<QWidget>();
        auto *actions = new ZActionCollection(window.get());
        ZStandardAction::cut(actions);
        ZStandardAction::deleteFile(nullptr, nullptr, actions);
        ZShortcutsEditor editor;
        editor.addCollection(actions);
        // Built from key codes and turned into text by Qt, so that the comparison does not depend
        // on how Qt spells the Delete key.
        const QString shiftDelete = QKeySequence(Qt::SHIFT | Qt::Key_Delete).toString();
        QCOMPARE(cell(&editor, QStringLiteral("Delete"), 1), shiftDelete);
        QCOMPARE(
            cell(&editor, QStringLiteral("Cut"), 1), QKeySequence(Qt::CTRL | Qt::Key_X).toString());
        // Columns 2 and 3 are the alternates and the defaults. Cut may list other alternates
        // there, so the check is that Shift+Del is not among them.
        for (const int column : {2, 3}) {
            QVERIFY2(!cell(&editor, QStringLiteral("Cut"), column).contains(shiftDelete),
                qPrintable(cell(&editor, QStringLiteral("Cut"), column)));
        }
    }

    void germanTexts()
    {
        // Holds for the whole process and is not taken back, so a test declared after this one
        // would get German texts. Texts fetched from here on are translated, which is why the
        // fixture and the dialog are created afterwards.
        qputenv("LANGUAGE", "de");
        Fixture f;
        ZShortcutsDialog dialog;
        dialog.addCollection(f.main);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tastenkürzel festlegen"));
        ZShortcutsEditor *editor = dialog.editor();
        QCOMPARE(view(editor)->model()->headerData(0, Qt::Horizontal).toString(),
            QStringLiteral("Aktion"));
        QCOMPARE(view(editor)->model()->headerData(1, Qt::Horizontal).toString(),
            QStringLiteral("Kurzbefehl"));
        QCOMPARE(view(editor)->model()->headerData(2, Qt::Horizontal).toString(),
            QStringLiteral("Alternativ"));
        QCOMPARE(view(editor)->model()->headerData(3, Qt::Horizontal).toString(),
            QStringLiteral("Standard"));
        QCOMPARE(part<QPushButton>(editor, "zshortcutseditor_resetall")->text(),
            QStringLiteral("&Alle zurücksetzen"));
        QCOMPARE(part<QLabel>(editor, "zshortcutseditor_scope")->text(),
            QStringLiteral("Änderungen an Standard-Kurzbefehlen gelten für alle Anwendungen, "
                           "Änderungen an den übrigen Aktionen nur für Shortcuts Test."));
        QCOMPARE(part<QToolButton>(editor, "zshortcutseditor_searchbykeys")->text(),
            QStringLiteral("Nach &Tasten suchen"));
        QCOMPARE(part<QLineEdit>(editor, "zshortcutseditor_filter")->placeholderText(),
            QStringLiteral("Suchen …"));
        QCOMPARE(ZStandardShortcut::label(ZStandardShortcut::ShowHideSidebar),
            QStringLiteral("Seitenleiste anzeigen"));
        ZKeySequenceWidget empty;
        QCOMPARE(
            empty.findChild<QPushButton *>(QStringLiteral("zkeysequencewidget_button"))->text(),
            QStringLiteral("Keine"));
        dialog.show();
        select(editor, QStringLiteral("Rotate Left"));
        // F9 belongs to Show Sidebar, so this raises the conflict question with a translated label
        // inside a translated sentence. The check below includes the German quotation marks around
        // it.
        record(part<ZKeySequenceWidget>(editor, "zshortcutseditor_primary"), keys("F9"));
        QTRY_VERIFY(conflictBox(editor));
        QCOMPARE(conflictBox(editor)->windowTitle(), QStringLiteral("Kurzbefehl-Konflikt"));
        QVERIFY2(conflictBox(editor)->text().startsWith(QStringLiteral("Die Tastenfolge")),
            qPrintable(conflictBox(editor)->text()));
        QVERIFY(conflictBox(editor)->text().contains(QStringLiteral("„Seitenleiste anzeigen“")));
        answer(editor, false);
    }
};

// The same program serves as the test and as the second instance that ZOtherProcess starts. The
// arguments decide which, and this has to happen before the tests run, or the child would start
// the whole suite again. The QApplication comes first in both roles, since both create widgets.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (ZOtherProcess::isOther(argc, argv)) {
        return ZOtherProcess::main(app.arguments(), &otherInstance);
    }
    TestZShortcutsEditor test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_zshortcutseditor.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zotherprocess_p.h"

#include <zactioncollection.h>
#include <zconfig.h>
#include <zconfiggroup.h>
#include <zsharedconfig.h>
#include <zstandardshortcut.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMetaObject>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>
#include <tuple>

namespace {

// The two own actions of the "instance" fixture, as every instance makes them.
struct Instance
{
    // Parenting an action to the collection only settles who deletes it; addAction() is what
    // enters it under its name. The defaults are Ctrl+E and Ctrl+F, and writeSettings() stores
    // only keys that differ from them.
    Instance()
    {
        edit = new QAction(QStringLiteral("Edit"), &collection);
        collection.addAction(QStringLiteral("tool_edit"), edit);
        collection.setDefaultShortcut(edit, QKeySequence(QStringLiteral("Ctrl+E")));
        find = new QAction(QStringLiteral("Find"), &collection);
        collection.addAction(QStringLiteral("tool_find"), find);
        collection.setDefaultShortcut(find, QKeySequence(QStringLiteral("Ctrl+F")));
    }

    ZActionCollection collection;
    QAction *edit = nullptr; // children of the collection
    QAction *find = nullptr;
};

// The other instance: "--save-keys EDIT FIND" gives both actions new keys and saves them, as
// the shortcuts editor of that instance does.
int otherInstance(const QStringList &command)
{
    // value() yields an empty string for an empty list, so a call without arguments also ends
    // here, with a result other than 0.
    if (command.value(0) != QLatin1String("--save-keys") || command.size() != 3) {
        return 2;
    }
    Instance other;
    other.collection.readSettings();
    // Each argument holds the whole key list of one action, with "; " between alternatives. Keys
    // equal to the action's default, such as Ctrl+E for Edit, make writeSettings() remove the
    // entry instead of storing it.
    other.edit->setShortcuts(QKeySequence::listFromString(command.at(1)));
    other.find->setShortcuts(QKeySequence::listFromString(command.at(2)));
    other.collection.writeSettings();
    return 0;
}

// Reads the bytes on disk, past the configuration objects and whatever they hold in memory. A file
// that can't be opened gives an empty array.
QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Tests ZActionCollection in two parts: first the bookkeeping of names, actions and signals, then
// the keys it reads from and writes to the configuration. The rule behind the second part is that
// only keys differing from an action's defaults are stored, and that returning to the defaults
// removes the entry. The slots share the application's configuration file, so those that store
// keys mostly put the defaults back at their end. Changes made by another instance come from a
// second process running this same program.
class TestZActionCollection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QSignalSpy can record the QAction pointers carried by inserted() and removed() only if their
    // type is known to the meta-type system.
    void initTestCase() { qRegisterMetaType<QAction *>(); }

    void addAndFindByName()
    {
        ZActionCollection collection;
        QSignalSpy inserted(&collection, &ZActionCollection::inserted);
        auto *save = new QAction(QStringLiteral("Save"), &collection);
        auto *open = new QAction(QStringLiteral("Open"), &collection);
        QCOMPARE(collection.addAction(QStringLiteral("file_save"), save), save);
        QCOMPARE(collection.addAction(QStringLiteral("file_open"), open), open);
        QCOMPARE(collection.action(QStringLiteral("file_save")), save);
        QCOMPARE(collection.action(QStringLiteral("file_open")), open);
        QCOMPARE(collection.action(QStringLiteral("missing")), nullptr);
        // The actions are listed in the order in which they were added.
        QCOMPARE(collection.actions(), QList<QAction *>({save, open}));
        // addAction() also gives the action its entry name as object name.
        QCOMPARE(save->objectName(), QStringLiteral("file_save"));
        QCOMPARE(inserted.count(), 2);
        // The collection observes; it does not take the actions over.
        auto *foreign = new QAction(QStringLiteral("Print"));
        // Declared after the collection, so the action is deleted first, while it is still entered
        // there.
        std::unique_ptr<QAction> owner(foreign);
        collection.addAction(QStringLiteral("file_print"), foreign);
        QVERIFY(!foreign->parent());
    }

    // A name stands for one action and an action has one name, so addAction() may have to drop an
    // entry on either side: the action that held the name before, or the name that the action had
    // before.
    void sameNameReplacesTheEntry()
    {
        ZActionCollection collection;
        QSignalSpy removed(&collection, &ZActionCollection::removed);
        QAction first(QStringLiteral("First"));
        QAction second(QStringLiteral("Second"));
        collection.addAction(QStringLiteral("edit_find"), &first);
        collection.addAction(QStringLiteral("edit_find"), &second);
        QCOMPARE(collection.action(QStringLiteral("edit_find")), &second);
        QCOMPARE(collection.actions(), QList<QAction *> {&second});
        // The replaced action is reported through removed(), but it stays alive, as its owner is
        // this function.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).value<QAction *>(), &first);
        // Adding the same action under a new name moves it.
        collection.addAction(QStringLiteral("edit_search"), &second);
        QCOMPARE(collection.action(QStringLiteral("edit_find")), nullptr);
        QCOMPARE(collection.action(QStringLiteral("edit_search")), &second);
        QCOMPARE(collection.count(), 1);
        // Adding it again under its own name changes nothing.
        collection.addAction(QStringLiteral("edit_search"), &second);
        QCOMPARE(collection.count(), 1);
    }

    void namesAndRefusals()
    {
        ZActionCollection collection;
        QAction named;
        named.setObjectName(QStringLiteral("go_home"));
        // With an empty name the object name is used instead, here "go_home".
        QCOMPARE(collection.addAction(QString(), &named), &named);
        QCOMPARE(collection.action(QStringLiteral("go_home")), &named);

        QAction anonymous(QStringLiteral("Nameless"));
        // ignoreMessage() also makes the test fail if the warning does not come, so the refusals
        // must be reported as well as return null.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("needs a name"));
        QCOMPARE(collection.addAction(QString(), &anonymous), nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("null action"));
        QCOMPARE(collection.addAction(QStringLiteral("x"), nullptr), nullptr);
        QCOMPARE(collection.count(), 1);
    }

    void destroyedActionsLeave()
    {
        ZActionCollection collection;
        QSignalSpy removed(&collection, &ZActionCollection::removed);
        auto *doomed = new QAction;
        QAction kept;
        collection.addAction(QStringLiteral("doomed"), doomed);
        collection.addAction(QStringLiteral("kept"), &kept);
        // Deleting the action is enough to make its entry go, with one removed() signal; nobody
        // has to call takeAction() first.
        delete doomed;
        QCOMPARE(collection.action(QStringLiteral("doomed")), nullptr);
        QCOMPARE(collection.actions(), QList<QAction *> {&kept});
        QCOMPARE(removed.count(), 1);
        // A taken action is no longer followed.
        auto *taken = new QAction;
        collection.addAction(QStringLiteral("taken"), taken);
        QVERIFY(collection.takeAction(taken));
        // The action is no longer in the collection, so a second take reports failure.
        QVERIFY(!collection.takeAction(taken));
        delete taken;
        // One removal came from the deleted "doomed". Taking and then deleting "taken" adds just
        // one more, not two.
        QCOMPARE(removed.count(), 2);
        QCOMPARE(collection.count(), 1);
    }

    // Covers the opposite order of destruction. The outer action must survive with no connection
    // on its destroyed() signal; disconnect() returns false when it finds none to cut. The
    // children are deleted by the QObject destructor, which runs after the ZActionCollection part
    // of the object is gone, so their end must not lead back into the collection.
    void collectionDiesBeforeItsActions()
    {
        QAction outlives;
        {
            ZActionCollection collection;
            collection.addAction(QStringLiteral("a"), &outlives);
            new QAction(&collection); // a child of the collection, not in it
            auto *child = new QAction(&collection);
            collection.addAction(QStringLiteral("child"), child);
        }
        // No connection left behind to a dead collection.
        QVERIFY(!QObject::disconnect(&outlives, &QObject::destroyed, nullptr, nullptr));
    }

    void reachableThroughTheMetaObject()
    {
        // What libraries that do not link this class rely on.
        ZActionCollection collection;
        // From here on the class is used only as a QObject. Its methods are found by name and
        // argument types at run time, so renaming one or changing its parameters would still
        // compile and fail only here.
        QObject *object = &collection;
        QVERIFY(object->inherits("ZActionCollection"));
        QAction action;
        QVERIFY(QMetaObject::invokeMethod(object, "addAction", Qt::AutoConnection,
            Q_ARG(QString, QStringLiteral("file_save")), Q_ARG(QAction *, &action)));
        QAction *found = nullptr;
        // A return value can only be handed back by a direct call, not by a queued one.
        QVERIFY(QMetaObject::invokeMethod(object, "action", Qt::DirectConnection,
            Q_RETURN_ARG(QAction *, found), Q_ARG(QString, QStringLiteral("file_save"))));
        QCOMPARE(found, &action);
    }

    // Each block below stands for one run of the application, with new collections and actions.
    // Between them the shared configuration is read again from disk, so the second run sees what
    // the first has stored and not what was left in memory.
    void shortcutsSurviveARestart()
    {
        const QKeySequence ctrlE(QStringLiteral("Ctrl+E"));
        // One run: an action with given defaults, one whose present keys become its defaults,
        // and a standard-shortcut action, which the collection leaves to the desktop.
        auto makeActions = [&](ZActionCollection &collection) {
            auto *edit = new QAction(QStringLiteral("&Edit"), &collection);
            collection.addAction(QStringLiteral("tool_edit"), edit);
            collection.setDefaultShortcut(edit, ctrlE);
            auto *find = new QAction(QStringLiteral("Find"), &collection);
            // Set before addAction(), because the keys an action has when it is added become its
            // defaults if none are given.
            find->setShortcut(QKeySequence(QStringLiteral("F3")));
            collection.addAction(QStringLiteral("tool_find"), find);
            auto *save = new QAction(QStringLiteral("Save"), &collection);
            // This property marks the action as a standard one, and it is set before the action is
            // added.
            save->setProperty("standardShortcut", int(ZStandardShortcut::Save));
            save->setShortcuts(ZStandardShortcut::shortcut(ZStandardShortcut::Save));
            collection.addAction(QStringLiteral("file_save"), save);
            return std::make_tuple(edit, find, save);
        };
        {
            ZActionCollection collection;
            auto [edit, find, save] = makeActions(collection);
            collection.readSettings();
            QCOMPARE(collection.defaultShortcuts(edit), QList<QKeySequence> {ctrlE});
            QCOMPARE(collection.defaultShortcuts(find),
                QList<QKeySequence> {QKeySequence(QStringLiteral("F3"))});
            // For a standard action the defaults are the built-in ones of the shortcut, not the
            // keys it had when added.
            QCOMPARE(collection.defaultShortcuts(save),
                ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Save));
            // Two alternatives for one action. The comma in "Ctrl+K, E" does not separate
            // alternatives: it is one sequence of two key presses, so the entry reads "Alt+E;
            // Ctrl+K, E".
            edit->setShortcuts(
                {QKeySequence(QStringLiteral("Alt+E")), QKeySequence(QStringLiteral("Ctrl+K, E"))});
            // Having no keys differs from the default F3, so it has to be stored as well.
            find->setShortcuts({});
            save->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+S")));
            collection.writeSettings();
        }
        const ZSharedConfigPtr shared = ZSharedConfig::openConfig();
        {
            // A separate object opened on the same path, so that the checks see what reached the
            // file.
            const ZConfig onDisk(shared->filePath(), ZConfig::SimpleConfig);
            const ZConfigGroup group = onDisk.group(QStringLiteral("Shortcuts"));
            QCOMPARE(group.readEntry("tool_edit", QString()), QStringLiteral("Alt+E; Ctrl+K, E"));
            QVERIFY(group.hasKey(QStringLiteral("tool_find")));
            // The fallback "x" tells an empty entry from a missing one. Without the empty entry,
            // the next run would give F3 back to an action whose keys the user had removed.
            QCOMPARE(group.readEntry("tool_find", QStringLiteral("x")), QString());
            QVERIFY(!group.hasKey(QStringLiteral("file_save")));
        }
        shared->reparseConfiguration();
        {
            ZActionCollection collection;
            auto [edit, find, save] = makeActions(collection);
            collection.readSettings();
            QCOMPARE(edit->shortcuts(),
                QList<QKeySequence>({QKeySequence(QStringLiteral("Alt+E")),
                    QKeySequence(QStringLiteral("Ctrl+K, E"))}));
            QCOMPARE(find->shortcuts(), QList<QKeySequence>());
            // Ctrl+Alt+S was not stored, so the action is back at the keys the desktop has for
            // Save.
            QCOMPARE(save->shortcuts(), ZStandardShortcut::shortcut(ZStandardShortcut::Save));
            // Back at the defaults, the entries go.
            edit->setShortcut(ctrlE);
            find->setShortcut(QKeySequence(QStringLiteral("F3")));
            collection.writeSettings();
            const ZConfig onDisk(shared->filePath(), ZConfig::SimpleConfig);
            QVERIFY(onDisk.group(QStringLiteral("Shortcuts")).keyList().isEmpty());
        }
    }

    // An application may name its own action just like a standard shortcut. In each row the
    // desktop's keys differ from the action's own default, so the result shows which of the two
    // was read. For Find the own default is empty: the action must end up with no keys, not with
    // F7.
    void ownActionsNamedLikeStandardShortcuts_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<QKeySequence>("desktopKeys"); // the user's keys of the standard shortcut
        QTest::addColumn<QKeySequence>("ownDefault");
        QTest::newRow("Open") << int(ZStandardShortcut::Open)
                              << QKeySequence(QStringLiteral("Ctrl+Shift+O"))
                              << QKeySequence(QStringLiteral("Ctrl+P"));
        QTest::newRow("Save") << int(ZStandardShortcut::Save)
                              << QKeySequence(QStringLiteral("Alt+S"))
                              << QKeySequence(QStringLiteral("Ctrl+Alt+W"));
        QTest::newRow("Find, no own default")
            << int(ZStandardShortcut::Find) << QKeySequence(QStringLiteral("F7")) << QKeySequence();
        QTest::newRow("Mail, no desktop default")
            << int(ZStandardShortcut::Mail) << QKeySequence(QStringLiteral("Ctrl+Alt+M"))
            << QKeySequence(QStringLiteral("Ctrl+M"));
    }

    void ownActionsNamedLikeStandardShortcuts()
    {
        QFETCH(int, standard);
        QFETCH(QKeySequence, desktopKeys);
        QFETCH(QKeySequence, ownDefault);
        const auto id = ZStandardShortcut::StandardShortcut(standard);
        // The action gets exactly the name under which the desktop stores its shortcut, so both
        // entries have the same key.
        const QString name = ZStandardShortcut::name(id);
        ZStandardShortcut::saveShortcut(id, {desktopKeys});
        const QString globalFile
            = ZSharedConfig::openConfig(QStringLiteral("zr6globals"), ZConfig::CascadeConfig)
                  ->filePath();
        // Kept to compare byte by byte later. The check below makes sure that the desktop's keys
        // really are in this file; without them, an unchanged file would prove little.
        const QByteArray globalBefore = fileText(globalFile);
        QVERIFY(globalBefore.contains(desktopKeys.toString().toUtf8()));
        // As at the application's next start: its configuration shows the global settings.
        ZSharedConfig::openConfig()->reparseConfiguration();

        // Gives the action no defaults, so any keys it returns can only have come from the
        // configuration.
        const auto ownKeys = [&name]() {
            ZActionCollection collection;
            QAction action(QStringLiteral("Own"));
            collection.addAction(name, &action);
            collection.readSettings();
            return action.shortcuts();
        };
        // A list holding one empty sequence is not equal to an empty list, so a missing default
        // has to become the latter.
        const QList<QKeySequence> defaults
            = ownDefault.isEmpty() ? QList<QKeySequence>() : QList<QKeySequence> {ownDefault};
        {
            ZActionCollection collection;
            QAction action(QStringLiteral("Own"));
            collection.addAction(name, &action);
            collection.setDefaultShortcuts(&action, defaults);
            collection.readSettings();
            // Its own defaults, not the desktop's keys of the shortcut with its name.
            QCOMPARE(action.shortcuts(), defaults);
            QCOMPARE(collection.defaultShortcuts(&action), defaults);
            // Neither the own default nor the desktop's keys in any row, so finding it in a file
            // shows who wrote it.
            action.setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+F12")));
            collection.writeSettings();
        }
        // Written to the application's file only; the desktop's entry stays as it was.
        QCOMPARE(fileText(globalFile), globalBefore);
        QCOMPARE(ZStandardShortcut::shortcut(id), QList<QKeySequence> {desktopKeys});
        const QString appFile = ZSharedConfig::openConfig()->filePath();
        QVERIFY(fileText(appFile).contains("Ctrl+Alt+F12"));
        QCOMPARE(ownKeys(), QList<QKeySequence> {QKeySequence(QStringLiteral("Ctrl+Alt+F12"))});
        {
            // Back at its defaults: the own entry goes, and the desktop's is not read instead.
            ZActionCollection collection;
            QAction action(QStringLiteral("Own"));
            collection.addAction(name, &action);
            collection.setDefaultShortcuts(&action, defaults);
            collection.readSettings();
            // readSettings() has just brought in Ctrl+Alt+F12. Setting the defaults again also
            // resets the present keys, and so writeSettings() finds nothing that differs and
            // removes the entry.
            collection.setDefaultShortcuts(&action, defaults);
            collection.writeSettings();
        }
        QVERIFY(!fileText(appFile).contains("Ctrl+Alt+F12"));
        QCOMPARE(fileText(globalFile), globalBefore);
        QCOMPARE(ownKeys(), QList<QKeySequence>()); // no defaults given: none, not the desktop's
        // Puts the built-in keys back, so that the next row and the later tests do not meet this
        // row's desktop keys.
        ZStandardShortcut::saveShortcut(id, ZStandardShortcut::hardcodedDefaultShortcut(id));
    }

    void noEmptyGroupLeftBehind()
    {
        const QString appFile = ZSharedConfig::openConfig()->filePath();
        {
            // An entry of another group, to show that removing the shortcuts leaves the rest of
            // the file alone.
            ZConfigGroup general(ZSharedConfig::openConfig(), QStringLiteral("General"));
            general.writeEntry("kept", QStringLiteral("yes"));
            QVERIFY(general.sync());
        }
        Instance instance;
        instance.collection.readSettings();
        // Any key other than the default Ctrl+E would do; it makes the group appear, so that its
        // later absence means something.
        instance.edit->setShortcut(QKeySequence(QStringLiteral("Alt+1")));
        instance.collection.writeSettings();
        QVERIFY(fileText(appFile).contains("[Shortcuts]"));
        // Find was never changed, so with Edit back at its default the group has no entry left,
        // and its header must go from the file too.
        instance.edit->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
        instance.collection.writeSettings();
        const QByteArray text = fileText(appFile);
        QVERIFY2(!text.contains("[Shortcuts]"), text.constData());
        QVERIFY(text.contains("kept=yes"));
        // Nothing to write at all: no group appears either.
        instance.collection.writeSettings();
        QVERIFY(!fileText(appFile).contains("[Shortcuts]"));
    }

    // Keys saved by a second process must reach the actions here without a call to readSettings().
    // The keys are swapped in part, Ctrl+E passing from Edit to Find, because then a wrong order
    // or a half-done update would leave both actions with the same key.
    void anotherInstanceSavesKeys()
    {
        QWidget window;
        Instance here;
        here.collection.readSettings();
        // Only the actions of "here" are put on the window. Those of "still" keep Ctrl+E for Edit
        // and would make the key ambiguous if they were added too.
        window.addAction(here.edit);
        window.addAction(here.find);
        // A second collection of the same actions that does not follow.
        Instance still;
        // Switched off before anything changes, so this collection keeps the keys it reads here
        // and serves as the counterpart.
        still.collection.setFollowsConfiguration(false);
        still.collection.readSettings();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Shortcuts of the window respond only while it is active, which the key clicks below
        // depend on.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // The other instance moves Ctrl+E from Edit to Find.
        QVERIFY(ZOtherProcess::run(
            {QStringLiteral("--save-keys"), QStringLiteral("Alt+E"), QStringLiteral("Ctrl+E")}));
        const QKeySequence ctrlE(QStringLiteral("Ctrl+E"));
        // The change arrives through the event loop some time after the other process has ended,
        // so the check is repeated until it holds or the time limit is reached.
        QTRY_COMPARE_WITH_TIMEOUT(
            here.find->shortcuts(), QList<QKeySequence> {ctrlE}, ZOtherProcess::Bound);
        QTRY_COMPARE_WITH_TIMEOUT(here.edit->shortcuts(),
            QList<QKeySequence> {QKeySequence(QStringLiteral("Alt+E"))}, ZOtherProcess::Bound);
        // Following changes the present keys only. Edit now has Alt+E, but its default is still
        // Ctrl+E, by which later writes decide what to store.
        QCOMPARE(here.collection.defaultShortcuts(here.edit), QList<QKeySequence> {ctrlE});
        QVERIFY(here.collection.followsConfiguration());
        QVERIFY(!still.collection.followsConfiguration());
        QCOMPARE(still.edit->shortcuts(), QList<QKeySequence> {ctrlE});
        QCOMPARE(
            still.find->shortcuts(), QList<QKeySequence> {QKeySequence(QStringLiteral("Ctrl+F"))});

        // The keys work here, with no stale key left to make them ambiguous.
        QSignalSpy edits(here.edit, &QAction::triggered);
        // Ctrl+E must trigger Find alone and Alt+E must trigger Edit, which shows that the window
        // uses the new keys and not just that shortcuts() returns them.
        QSignalSpy finds(here.find, &QAction::triggered);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
        QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(finds.count(), 1);
        QCOMPARE(edits.count(), 0);
        QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
        QCOMPARE(edits.count(), 1);

        // Back to the defaults there: the entries go, and the defaults come back here.
        QVERIFY(ZOtherProcess::run(
            {QStringLiteral("--save-keys"), QStringLiteral("Ctrl+E"), QStringLiteral("Ctrl+F")}));
        // No entry is left to read now, so a missing entry must be taken as a return to the
        // default and not as "no change".
        QTRY_COMPARE_WITH_TIMEOUT(here.find->shortcuts(),
            QList<QKeySequence> {QKeySequence(QStringLiteral("Ctrl+F"))}, ZOtherProcess::Bound);
        QTRY_COMPARE_WITH_TIMEOUT(
            here.edit->shortcuts(), QList<QKeySequence> {ctrlE}, ZOtherProcess::Bound);
    }

    // Two windows of one process, each with its collection of the same actions.
    void collectionsOfOneProcessFollowEachOther()
    {
        // All three read the same configuration before anything is written. First and second
        // follow it; the third does not.
        Instance first;
        first.collection.readSettings();
        Instance second;
        second.collection.readSettings();
        Instance still;
        still.collection.setFollowsConfiguration(false);
        still.collection.readSettings();
        first.edit->setShortcut(QKeySequence(QStringLiteral("Alt+E")));
        first.find->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
        first.collection.writeSettings();
        // Compared at once, without waiting: inside one process the others are up to date when
        // writeSettings() returns.
        QCOMPARE(
            second.edit->shortcuts(), QList<QKeySequence> {QKeySequence(QStringLiteral("Alt+E"))});
        QCOMPARE(
            second.find->shortcuts(), QList<QKeySequence> {QKeySequence(QStringLiteral("Ctrl+E"))});
        QCOMPARE(
            still.edit->shortcuts(), QList<QKeySequence> {QKeySequence(QStringLiteral("Ctrl+E"))});
        // Back at the defaults: the entries go here and there.
        second.edit->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
        // Now the second collection writes and the first follows, so the news travels both ways.
        second.find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
        second.collection.writeSettings();
        QCOMPARE(
            first.find->shortcuts(), QList<QKeySequence> {QKeySequence(QStringLiteral("Ctrl+F"))});
        QCOMPARE(
            first.edit->shortcuts(), QList<QKeySequence> {QKeySequence(QStringLiteral("Ctrl+E"))});
    }

    // One unreadable entry must not spoil the others. "Ctrl+Nonsense" gives a warning that names
    // the action and leaves Rotate at its default R, while Flip in the same group still gets its
    // stored Alt+F.
    void unreadableStoredKeys()
    {
        ZActionCollection collection;
        // Set before reading, as it decides which group the keys come from.
        collection.setConfigGroup(QStringLiteral("Keys Of The Viewer"));
        QCOMPARE(collection.configGroup(), QStringLiteral("Keys Of The Viewer"));
        ZConfigGroup group(ZSharedConfig::openConfig(), QStringLiteral("Keys Of The Viewer"));
        group.writeEntry("view_rotate", QStringLiteral("Ctrl+Nonsense"));
        group.writeEntry("view_flip", QStringLiteral("Alt+F"));
        QAction rotate(QStringLiteral("Rotate"));
        collection.addAction(QStringLiteral("view_rotate"), &rotate);
        collection.setDefaultShortcut(&rotate, QKeySequence(QStringLiteral("R")));
        QAction flip(QStringLiteral("Flip"));
        collection.addAction(QStringLiteral("view_flip"), &flip);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable keys.*view_rotate"));
        collection.readSettings();
        QCOMPARE(rotate.shortcut(), QKeySequence(QStringLiteral("R")));
        QCOMPARE(flip.shortcut(), QKeySequence(QStringLiteral("Alt+F")));
        // Flip had no keys when it was added, so its defaults are empty; the stored Alt+F does not
        // become one.
        QCOMPARE(collection.defaultShortcuts(&flip), QList<QKeySequence>());
    }

    // One huge unreadable entry gives one warning of readable length, not its whole value.
    void hugeUnreadableEntryIsCutInTheWarning()
    {
        // Static because the message handler is a plain function pointer, so the lambda can't
        // capture a local list. It is cleared because it outlives the call.
        static QStringList warnings;
        warnings.clear();
        ZActionCollection collection;
        ZConfigGroup group(ZSharedConfig::openConfig(), collection.configGroup());
        // 5 characters for "Ctrl+" and 100000 for the rest, 100005 in all; that number must appear
        // in the warning in place of the full text.
        const QString huge = QStringLiteral("Ctrl+") + QString(100000, QLatin1Char('Q'));
        group.writeEntry("view_huge", huge);
        QAction action(QStringLiteral("Huge"));
        collection.addAction(QStringLiteral("view_huge"), &action);
        collection.setDefaultShortcut(&action, QKeySequence(QStringLiteral("H")));
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &, const QString &text) {
                if (type == QtWarningMsg) {
                    warnings.append(text);
                }
            });
        collection.readSettings();
        // The handler goes back and the entry is deleted before the first check, because a failing
        // check returns from the function at once.
        qInstallMessageHandler(previous);
        group.deleteEntry("view_huge");
        QCOMPARE(action.shortcut(), QKeySequence(QStringLiteral("H")));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.at(0).contains(QLatin1String("view_huge")), qPrintable(warnings.at(0)));
        // The limit applies to the whole message. On failure only its first 300 characters are
        // printed, so the report stays short as well.
        QVERIFY2(warnings.at(0).size() < 1000, qPrintable(warnings.at(0).left(300)));
        QVERIFY(warnings.at(0).contains(QString::number(huge.size())));
    }
};

// A main() of its own instead of QTEST_MAIN, because the same program plays both parts: started as
// the other instance it runs otherInstance() and returns its result, without running any test. The
// application object comes first in both cases, since the actions and arguments() need it.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (ZOtherProcess::isOther(argc, argv)) {
        return ZOtherProcess::main(app.arguments(), &otherInstance);
    }
    TestZActionCollection test;
    // QTEST_MAIN would do this by itself; it tells Qt Test where the source file is, and has to
    // come before qExec().
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_zactioncollection.moc"

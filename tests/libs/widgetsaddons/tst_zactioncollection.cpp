// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include <zactioncollection.h>
#include <zconfig.h>
#include <zconfiggroup.h>
#include <zsharedconfig.h>
#include <zstandardshortcut.h>

#include <QAction>
#include <QMetaObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <tuple>

class TestZActionCollection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QCOMPARE(collection.actions(), QList<QAction *>({save, open}));
        QCOMPARE(save->objectName(), QStringLiteral("file_save"));
        QCOMPARE(inserted.count(), 2);
        // The collection observes; it does not take the actions over.
        auto *foreign = new QAction(QStringLiteral("Print"));
        std::unique_ptr<QAction> owner(foreign);
        collection.addAction(QStringLiteral("file_print"), foreign);
        QVERIFY(!foreign->parent());
    }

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
        QCOMPARE(collection.addAction(QString(), &named), &named);
        QCOMPARE(collection.action(QStringLiteral("go_home")), &named);

        QAction anonymous(QStringLiteral("Nameless"));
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
        delete doomed;
        QCOMPARE(collection.action(QStringLiteral("doomed")), nullptr);
        QCOMPARE(collection.actions(), QList<QAction *> {&kept});
        QCOMPARE(removed.count(), 1);
        // A taken action is no longer followed.
        auto *taken = new QAction;
        collection.addAction(QStringLiteral("taken"), taken);
        QVERIFY(collection.takeAction(taken));
        QVERIFY(!collection.takeAction(taken));
        delete taken;
        QCOMPARE(removed.count(), 2);
        QCOMPARE(collection.count(), 1);
    }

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
        QObject *object = &collection;
        QVERIFY(object->inherits("ZActionCollection"));
        QAction action;
        QVERIFY(QMetaObject::invokeMethod(object, "addAction", Qt::AutoConnection,
            Q_ARG(QString, QStringLiteral("file_save")), Q_ARG(QAction *, &action)));
        QAction *found = nullptr;
        QVERIFY(QMetaObject::invokeMethod(object, "action", Qt::DirectConnection,
            Q_RETURN_ARG(QAction *, found), Q_ARG(QString, QStringLiteral("file_save"))));
        QCOMPARE(found, &action);
    }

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
            find->setShortcut(QKeySequence(QStringLiteral("F3")));
            collection.addAction(QStringLiteral("tool_find"), find);
            auto *save = new QAction(QStringLiteral("Save"), &collection);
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
            QCOMPARE(collection.defaultShortcuts(save),
                ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Save));
            edit->setShortcuts(
                {QKeySequence(QStringLiteral("Alt+E")), QKeySequence(QStringLiteral("Ctrl+K, E"))});
            find->setShortcuts({});
            save->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+S")));
            collection.writeSettings();
        }
        const ZSharedConfigPtr shared = ZSharedConfig::openConfig();
        {
            const ZConfig onDisk(shared->filePath(), ZConfig::SimpleConfig);
            const ZConfigGroup group = onDisk.group(QStringLiteral("Shortcuts"));
            QCOMPARE(group.readEntry("tool_edit", QString()), QStringLiteral("Alt+E; Ctrl+K, E"));
            QVERIFY(group.hasKey(QStringLiteral("tool_find")));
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
            QCOMPARE(save->shortcuts(), ZStandardShortcut::shortcut(ZStandardShortcut::Save));
            // Back at the defaults, the entries go.
            edit->setShortcut(ctrlE);
            find->setShortcut(QKeySequence(QStringLiteral("F3")));
            collection.writeSettings();
            const ZConfig onDisk(shared->filePath(), ZConfig::SimpleConfig);
            QVERIFY(onDisk.group(QStringLiteral("Shortcuts")).keyList().isEmpty());
        }
    }

    void unreadableStoredKeys()
    {
        ZActionCollection collection;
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
        QCOMPARE(collection.defaultShortcuts(&flip), QList<QKeySequence>());
    }
};

QTEST_MAIN(TestZActionCollection)
#include "tst_zactioncollection.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zstandardshortcut.h>
#include <zstandardshortcutwatcher.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace ZStandardShortcut;

// Checks the standard shortcut functions through their public calls: names, built-in defaults,
// settings read from disk, saving and the change signal. initTestCase writes a user's and a
// system's zr6globals file; later tests read them through shortcut() and change the user's one
// through saveShortcut(). The tests share these files and the configuration already loaded, and Qt
// Test runs the slots in declaration order, so userSettings must stay ahead of the tests that
// save. Both XDG variables must name existing directories, because the files there are
// overwritten.
Q_DECLARE_METATYPE(ZStandardShortcut::StandardShortcut)

class TestZStandardShortcut : public QObject
{
    Q_OBJECT

private:
    static QString globalsPath()
    {
        return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("zr6globals"));
    }
    static QString systemGlobalsPath()
    {
        // The variable is used whole as one path, so it must hold a single directory and not a
        // colon-separated list.
        return QDir(qEnvironmentVariable("XDG_CONFIG_DIRS")).filePath(QStringLiteral("zr6globals"));
    }
    static QList<QKeySequence> keys(const QString &text)
    {
        // listFromString turns an empty string into a list with one empty sequence, which would
        // not compare equal to "no keys". Empty text is therefore mapped to an empty list first.
        return text.isEmpty() ? QList<QKeySequence>()
                              : QKeySequence::listFromString(text, QKeySequence::PortableText);
    }
    static QString fileText(const QString &path)
    {
        // A file that cannot be opened gives the same empty string as an empty file.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QSignalSpy can only record an argument whose type the meta-object system knows, and the
        // later tests read the id back out of the spy.
        qRegisterMetaType<ZStandardShortcut::StandardShortcut>();
        // Read before the shared configuration is first opened: a user's entry, an empty
        // entry (no keys), an unreadable one, and a system preset below the user's file.
        QFile user(globalsPath());
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.write("[Shortcuts]\nFind=Ctrl+Shift+K; F7\nPrint=\nUndo=NoSuchKey+Nonsense\n");
        user.close();
        QFile system(systemGlobalsPath());
        QVERIFY(system.open(QIODevice::WriteOnly));
        // Replace appears only here, so its preset shows through, while Find is also in the user's
        // file and its Ctrl+J must lose to Ctrl+Shift+K and F7.
        system.write("[Shortcuts]\nReplace=Ctrl+H\nFind=Ctrl+J\n");
        system.close();
    }

    void namesAreStableAndUnique()
    {
        QSet<QString> seen;
        // Id 0 is AccelNone and has no name, so the loop starts at 1. With 83 unique names found,
        // the valid ids are 1 to 83, which makes 84 below the first id past the end.
        for (int i = 1; i < StandardShortcutCount; ++i) {
            const auto id = StandardShortcut(i);
            const QString n = name(id);
            QVERIFY2(!n.isEmpty(), qPrintable(QString::number(i)));
            QVERIFY2(!seen.contains(n), qPrintable(n));
            seen.insert(n);
            QCOMPARE(findByName(n), id);
        }
        QCOMPARE(seen.size(), 83);
        QCOMPARE(name(Clear), QStringLiteral("Clear"));
        QCOMPARE(name(OpenMainMenu), QStringLiteral("OpenMainMenu"));
        QVERIFY(name(AccelNone).isEmpty());
        QVERIFY(name(StandardShortcut(84)).isEmpty());
        QVERIFY(name(StandardShortcut(-3)).isEmpty());
        // A lower-case spelling finds nothing; an unknown or empty name gives AccelNone instead of
        // an error.
        QCOMPARE(findByName(QStringLiteral("open")), AccelNone);
        QCOMPARE(findByName(QString()), AccelNone);
    }

    // The platform's keys, else the table's; an alternate that is another shortcut's first key
    // yields to it (Cut's Shift+Del belongs to Delete, Paste's Ctrl+Shift+Ins to Paste Selection).
    void defaults_data()
    {
        QTest::addColumn<StandardShortcut>("id");
        QTest::addColumn<int>("standardKey"); // QKeySequence::UnknownKey: none
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("yields");
        QTest::newRow("open") << Open << int(QKeySequence::Open) << QStringLiteral("Ctrl+O")
                              << QString();
        QTest::newRow("cut") << Cut << int(QKeySequence::Cut) << QStringLiteral("Ctrl+X; Shift+Del")
                             << QStringLiteral("Shift+Del");
        QTest::newRow("paste") << Paste << int(QKeySequence::Paste)
                               << QStringLiteral("Ctrl+V; Shift+Ins")
                               << QStringLiteral("Ctrl+Shift+Ins");
        // If the platform binds F3 and Ctrl+G, only F3 is expected, since Ctrl+G belongs to Go to
        // Line. If it binds nothing, the fallback F3 stands and there is nothing to remove.
        QTest::newRow("find next") << FindNext << int(QKeySequence::FindNext)
                                   << QStringLiteral("F3") << QStringLiteral("Ctrl+G");
        QTest::newRow("full screen") << FullScreen << int(QKeySequence::FullScreen)
                                     << QStringLiteral("Ctrl+Shift+F; F11") << QString();
        QTest::newRow("preferences") << Preferences << int(QKeySequence::Preferences)
                                     << QStringLiteral("Ctrl+Shift+,") << QString();
        QTest::newRow("home") << Home << int(QKeySequence::UnknownKey)
                              << QStringLiteral("Alt+Home; Home Page") << QString();
        QTest::newRow("goto line")
            << GotoLine << int(QKeySequence::UnknownKey) << QStringLiteral("Ctrl+G") << QString();
        // Where the platform gives Replace Ctrl+H and nothing else, it keeps it (it has fewer
        // keys to fall back on).
        const bool replaceHasOnlyCtrlH = QKeySequence::keyBindings(QKeySequence::Replace)
            == QList<QKeySequence> {QKeySequence(Qt::CTRL | Qt::Key_H)};
        // When Replace holds Ctrl+H alone, this row expects only Alt+. to remain; otherwise it
        // expects both keys.
        QTest::newRow("show hidden files")
            << ShowHideHiddenFiles << int(QKeySequence::UnknownKey)
            << QStringLiteral("Ctrl+H; Alt+.")
            << (replaceHasOnlyCtrlH ? QStringLiteral("Ctrl+H") : QString());
        // Where the platform gives Find Next Ctrl+G first (GNOME), Go to Line, which has no
        // other key, keeps it.
        QTest::newRow("goto line keeps its only key")
            << GotoLine << int(QKeySequence::UnknownKey) << QStringLiteral("Ctrl+G") << QString();
        QTest::newRow("clear has none")
            << Clear << int(QKeySequence::UnknownKey) << QString() << QString();
        QTest::newRow("donate has none")
            << Donate << int(QKeySequence::UnknownKey) << QString() << QString();
        QTest::newRow("no shortcut")
            << AccelNone << int(QKeySequence::UnknownKey) << QString() << QString();
        QTest::newRow("out of range")
            << StandardShortcut(200) << int(QKeySequence::UnknownKey) << QString() << QString();
    }
    void defaults()
    {
        // Rebuilds the expected list from the row instead of fixing it, because platform bindings
        // differ. For Cut with no platform keys, the fallback gives Ctrl+X and Shift+Del, and
        // taking away Shift+Del leaves Ctrl+X.
        QFETCH(StandardShortcut, id);
        QFETCH(int, standardKey);
        QFETCH(QString, fallback);
        QFETCH(QString, yields);
        QList<QKeySequence> expected;
        if (standardKey != QKeySequence::UnknownKey) {
            expected = QKeySequence::keyBindings(QKeySequence::StandardKey(standardKey));
        }
        if (expected.isEmpty()) {
            expected = keys(fallback);
        }
        for (const QKeySequence &key : keys(yields)) {
            expected.removeAll(key);
        }
        QCOMPARE(hardcodedDefaultShortcut(id), expected);
        // Yielding must never strip a shortcut of its last key: a row with fallback keys has to
        // end with at least one, and a row without them with none.
        QCOMPARE(hardcodedDefaultShortcut(id).isEmpty(), fallback.isEmpty());
    }

    void userSettings_data()
    {
        QTest::addColumn<StandardShortcut>("id");
        QTest::addColumn<QString>("expected"); // "default": hardcodedDefaultShortcut
        QTest::newRow("user's keys win over the system's")
            << Find << QStringLiteral("Ctrl+Shift+K; F7");
        QTest::newRow("system preset") << Replace << QStringLiteral("Ctrl+H");
        // An empty expected text means no keys, which is why falling back to the defaults needs
        // the separate word "default".
        QTest::newRow("empty entry: no keys") << Print << QString();
        QTest::newRow("unreadable entry: defaults") << Undo << QStringLiteral("default");
        QTest::newRow("no entry: defaults") << Save << QStringLiteral("default");
    }
    void userSettings()
    {
        QFETCH(StandardShortcut, id);
        QFETCH(QString, expected);
        if (expected == QLatin1String("default")) {
            if (id == Undo) {
                // This has to be set before shortcut() is called, and the test fails if the
                // warning does not come.
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable keys.*Undo"));
            }
            QCOMPARE(shortcut(id), hardcodedDefaultShortcut(id));
        } else {
            QCOMPARE(shortcut(id), keys(expected));
        }
    }

    void saveShortcutPersistsAndAnnounces()
    {
        QSignalSpy spy(shortcutWatcher(), &ZStandardShortcutWatcher::shortcutChanged);
        // Inside this test the local list hides the helper function of the same name.
        const QList<QKeySequence> keys {
            QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L), QKeySequence(Qt::Key_F8)};
        const bool findNextYields = QKeySequence::keyBindings(QKeySequence::FindNext)
                                        .contains(QKeySequence(Qt::CTRL | Qt::Key_G));
        saveShortcut(GotoLine, keys);
        // Find Next gets back the Ctrl+G that it yielded to Go to Line, and hears of it.
        QCOMPARE(spy.count(), findNextYields ? 2 : 1);
        QCOMPARE(spy.at(0).at(0).value<StandardShortcut>(), GotoLine);
        if (findNextYields) {
            QCOMPARE(spy.at(1).at(0).value<StandardShortcut>(), FindNext);
            QVERIFY(shortcut(FindNext).contains(QKeySequence(Qt::CTRL | Qt::Key_G)));
            // Dropping the Find Next record leaves one record on every platform, so the indexes
            // below hold whether or not Find Next yields.
            spy.removeAt(1);
        }
        QCOMPARE(spy.at(0).at(1).value<QList<QKeySequence>>(), keys);
        QCOMPARE(shortcut(GotoLine), keys);

        // On disk at once, readable by a fresh configuration (another application).
        ZConfig other(QStringLiteral("zr6globals"), ZConfig::SimpleConfig);
        QCOMPARE(other.group(QStringLiteral("Shortcuts"))
                     .readEntry(QStringLiteral("GotoLine"), QString()),
            QStringLiteral("Ctrl+Alt+L; F8"));

        // No keys at all is a choice of its own, not a return to the defaults.
        saveShortcut(GotoLine, {QKeySequence()});
        // One empty sequence counts as no keys, and the signal carries an empty list. Find Next
        // already has its Ctrl+G back, so only Go to Line is announced and the count goes from 1
        // to 2.
        QCOMPARE(spy.count(), 2);
        QVERIFY(spy.at(1).at(1).value<QList<QKeySequence>>().isEmpty());
        QVERIFY(shortcut(GotoLine).isEmpty());

        // The defaults remove the user's entry.
        saveShortcut(GotoLine, hardcodedDefaultShortcut(GotoLine));
        // Go to Line takes Ctrl+G again, so where Find Next yields, it changes too: 2 + 2 = 4
        // signals, otherwise 2 + 1 = 3.
        QCOMPARE(spy.count(), findNextYields ? 4 : 3);
        QCOMPARE(spy.at(2).at(0).value<StandardShortcut>(), GotoLine);
        QVERIFY(!shortcut(FindNext).contains(QKeySequence(Qt::CTRL | Qt::Key_G)));
        QCOMPARE(shortcut(GotoLine), hardcodedDefaultShortcut(GotoLine));
        QVERIFY(!fileText(globalsPath()).contains(QLatin1String("GotoLine")));
    }

    void savingDefaultsOverridesSystemPreset()
    {
        // Unlike Go to Line above, Replace has a system preset, so just removing the user's entry
        // would bring back Ctrl+H. The defaults must be written out instead.
        saveShortcut(Replace, hardcodedDefaultShortcut(Replace));
        QCOMPARE(shortcut(Replace), hardcodedDefaultShortcut(Replace));
        // Also for the next start: the user's file names the keys itself.
        ZConfig other(QStringLiteral("zr6globals"), ZConfig::CascadeConfig);
        QCOMPARE(other.group(QStringLiteral("Shortcuts"))
                     .readEntry(QStringLiteral("Replace"), QString()),
            QKeySequence::listToString(
                hardcodedDefaultShortcut(Replace), QKeySequence::PortableText));
    }

    void unknownIdIsRefused()
    {
        QSignalSpy spy(shortcutWatcher(), &ZStandardShortcutWatcher::shortcutChanged);
        // Each ignoreMessage covers one warning, so it is set anew before each refused save.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown standard shortcut 0"));
        saveShortcut(AccelNone, {QKeySequence(Qt::Key_F4)});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown standard shortcut 99"));
        saveShortcut(StandardShortcut(99), {QKeySequence(Qt::Key_F4)});
        QCOMPARE(spy.count(), 0);
        QVERIFY(shortcut(AccelNone).isEmpty());
    }

    void signalSignatureIsStable()
    {
        // Applications connect to it by text.
        const QMetaObject *mo = shortcutWatcher()->metaObject();
        // The lookup compares text, so the namespace, the argument types and the missing space
        // after the comma all count; a mismatch gives -1. Text-based connections are resolved at
        // run time, so the compiler would not catch a renamed type.
        QVERIFY(mo->indexOfSignal(
                    "shortcutChanged(ZStandardShortcut::StandardShortcut,QList<QKeySequence>)")
            >= 0);
    }
};

// Creates the application object before the tests run, which the platform key bindings depend on.
// The include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestZStandardShortcut)
#include "tst_zstandardshortcut.moc"

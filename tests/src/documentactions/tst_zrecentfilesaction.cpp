// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zrecentfilesaction.h"
#include "zrecentfilesaction_p.h"

#include <zconfig.h>
#include <zconfiggroup.h>

#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLoggingCategory>
#include <QMenu>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

namespace {

QUrl fileUrl(const QString &name)
{
    return QUrl::fromLocalFile(QStringLiteral("/srv/documents/") + name);
}

// Finds one of the fixed menu items (placeholder, separator, clear command) by its object name. An
// unknown name gives a null pointer, and the callers dereference the result at once, so the names
// here must match those set by the action.
QAction *menuItem(ZRecentFilesAction &action, const char *objectName)
{
    return action.menu<QMenu *>()->findChild<QAction *>(QLatin1String(objectName));
}

// The entry items as the menu shows them, top to bottom.
QList<QAction *> entryItems(ZRecentFilesAction &action)
{
    // Membership of the selectable group is what tells an entry from the fixed items, so an entry
    // created outside that group would be missed here.
    QList<QAction *> items;
    const QList<QAction *> all = action.menu<QMenu *>()->actions();
    for (QAction *item : all) {
        if (item->actionGroup() == action.selectableActionGroup()) {
            items.append(item);
        }
    }
    return items;
}

// The empty state is four conditions that must hold together: placeholder shown, separator and
// clear command hidden, and the action itself disabled.
bool isEmptyState(ZRecentFilesAction &action)
{
    return menuItem(action, "no_entries")->isVisible()
        && !menuItem(action, "separator")->isVisible()
        && !menuItem(action, "clear_action")->isVisible() && !action.isEnabled();
}

// The mirror image of isEmptyState, but not its negation: a half-switched menu makes both false.
// Tests therefore check the state they expect instead of denying the other one.
bool isNonEmptyState(ZRecentFilesAction &action)
{
    return !menuItem(action, "no_entries")->isVisible()
        && menuItem(action, "separator")->isVisible()
        && menuItem(action, "clear_action")->isVisible() && action.isEnabled();
}

} // namespace

// Qt Test runs the private slots in the order declared here, initTestCase first, and calls a slot
// ending in _data to fill the rows for the test of the same name. Each test builds its own
// actions, so lists do not carry over. Environment variables, icon theme, log filter and message
// handler belong to the process, so a change to them reaches later tests unless it is undone.
class TestRecentFilesAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void initialMenu();
    void addSequence_data();
    void addSequence();
    void duplicateTakesLatestName();
    void temporaryDirectory_data();
    void temporaryDirectory();
    void temporaryDirectoryAndHome_data();
    void temporaryDirectoryAndHome();
    void refusalIsToldOnce();
    void negativeMaxItems();
    void shrinkingMaxItemsKeepsNewest();
    void removeUrlAndAction();
    void itemDeletedElsewhere();
    void lowLevelAddAction();
    void clearListCallsTheOverride();
    void metaObject();
    // This name compiles only with QT_NO_KEYWORDS defined, because Qt otherwise makes it a macro.
    // That is also why the file writes Q_SLOTS and Q_EMIT.
    void signals();
    void persistenceRoundTrip();
    void loadingHandlesGapsDuplicatesAndBounds();
    void loadingHostileGroups();
    void hugeNames();
    void titleElision_data();
    void titleElision();
    void titleElidedOnSmallestScreen();
    void iconsAreFilledLazily();
    void germanTexts();
};

void TestRecentFilesAction::initTestCase()
{
    // The test's home lies in the system's temporary folder, whose files are never listed: give
    // the test a temporary folder of its own beside the home.
    const QString root = qEnvironmentVariable("ZPK_TEST_ROOT");
    // Whoever starts the test must set ZPK_TEST_ROOT. A failure in this function keeps Qt Test
    // from running the other tests, so nothing runs against the real temporary folder.
    QVERIFY(!root.isEmpty());
    QVERIFY(QDir().mkpath(root + QLatin1String("/tmp")));
    // QDir::tempPath() reads TMPDIR on each call on Unix, so the new folder takes effect at once.
    // The comparison below confirms it, and needs a root path that is already absolute and clean.
    qputenv("TMPDIR", QFile::encodeName(root + QLatin1String("/tmp")));
    QCOMPARE(QDir::tempPath(), root + QLatin1String("/tmp"));
    // The round-trip test stores a file below the home folder and expects to see it listed, which
    // this precondition makes possible without relying on the rule for nested folders.
    QVERIFY(!QDir::homePath().startsWith(QDir::tempPath()));
    // The system's MIME database, read-only, in the test's own data folder.
    const QString dataDir = qEnvironmentVariable("XDG_DATA_DIRS").section(QLatin1Char(':'), 0, 0);
    // Takes the first folder of the colon-separated list, so "/x/share:/usr/share" gives
    // "/x/share". The result of link() is ignored: it fails when the link is left from an earlier
    // run, and then there is nothing to do.
    if (QFileInfo::exists(QStringLiteral("/usr/share/mime/mime.cache"))) {
        QFile::link(QStringLiteral("/usr/share/mime"), dataDir + QLatin1String("/mime"));
    }
}

void TestRecentFilesAction::initialMenu()
{
    ZRecentFilesAction action(QStringLiteral("Open &Recent"), nullptr);
    QCOMPARE(action.text(), QStringLiteral("Open &Recent"));
    // The default bound. The tests that do not call setMaxItems rely on it to hold their few
    // entries.
    QCOMPARE(action.maxItems(), 10);
    QCOMPARE(action.metaObject()->className(), "ZRecentFilesAction");
    QCOMPARE(action.toolBarMode(), ZSelectAction::MenuMode);
    QVERIFY(isEmptyState(action));
    QCOMPARE(menuItem(action, "no_entries")->text(), QStringLiteral("No Entries"));
    // Disabled, so the user can read the placeholder but not choose it.
    QVERIFY(!menuItem(action, "no_entries")->isEnabled());
    QVERIFY(menuItem(action, "separator")->isSeparator());
    QCOMPARE(menuItem(action, "clear_action")->text(), QStringLiteral("Clear List"));
    // Layout: placeholder, separator, clear command; none of them is selectable.
    const QList<QAction *> items = action.menu<QMenu *>()->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0), menuItem(action, "no_entries"));
    QCOMPARE(items.at(2), menuItem(action, "clear_action"));
    // actions() covers the selectable entries alone, unlike the menu's own list, which already
    // holds three items here.
    QVERIFY(action.actions().isEmpty());
    QVERIFY(action.urls().isEmpty());
}

void TestRecentFilesAction::addSequence_data()
{
    QTest::addColumn<int>("maxItems");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected"); // newest first

    QTest::newRow("within bound") << 10 << QStringList {"a", "b", "c"}
                                  << QStringList {"c", "b", "a"};
    // Adding a, b and c fills the three places; d then goes on top and a, the oldest, falls off,
    // leaving d, c, b.
    QTest::newRow("bound drops the oldest")
        << 3 << QStringList {"a", "b", "c", "d"} << QStringList {"d", "c", "b"};
    QTest::newRow("re-adding moves to top")
        << 10 << QStringList {"a", "b", "c", "a"} << QStringList {"a", "c", "b"};
    // The list is c, b, a when a comes again. The count does not grow, so b, now the oldest, has
    // to stay. Trimming as if a were a new fourth entry would lose it.
    QTest::newRow("re-adding in a full list drops nothing else")
        << 3 << QStringList {"a", "b", "c", "a"} << QStringList {"a", "c", "b"};
    QTest::newRow("same url twice") << 10 << QStringList {"a", "a"} << QStringList {"a"};
    QTest::newRow("bound one") << 1 << QStringList {"a", "b", "c"} << QStringList {"c"};
    // A bound of zero accepts nothing, so the action also has to stay in its empty state, which
    // the last check of the test covers.
    QTest::newRow("bound zero") << 0 << QStringList {"a", "b"} << QStringList {};
}

void TestRecentFilesAction::addSequence()
{
    QFETCH(int, maxItems);
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);

    ZRecentFilesAction action(nullptr);
    // Set before the first addUrl, so the bound is enforced while adding and not by a later trim.
    action.setMaxItems(maxItems);
    for (const QString &name : std::as_const(added)) {
        action.addUrl(fileUrl(name));
    }
    QList<QUrl> expectedUrls;
    for (const QString &name : std::as_const(expected)) {
        expectedUrls.append(fileUrl(name));
    }
    QCOMPARE(action.urls(), expectedUrls);

    // The menu shows the same entries in the same order, each as "name [path]", and no stale
    // items of removed entries.
    const QList<QAction *> items = entryItems(action);
    QCOMPARE(items.size(), expected.size());
    // The menu and the select action each keep a list of items. Comparing both sizes catches an
    // entry removed from one but left in the other.
    QCOMPARE(action.actions().size(), expected.size());
    QSignalSpy selected(&action, &ZRecentFilesAction::urlSelected);
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i)->text(),
            expected.at(i) + QLatin1String(" [/srv/documents/") + expected.at(i)
                + QLatin1Char(']'));
        // Triggering each item proves that it is tied to its own URL and not just to the right
        // text. The count of i + 1 shows that one trigger emits the signal exactly once.
        items.at(i)->trigger();
        QCOMPARE(selected.size(), i + 1);
        QCOMPARE(selected.last().at(0).toUrl(), expectedUrls.at(i));
    }
    // Holds for both outcomes: with no expected entries, as for bound zero, the action must not
    // have entered the non-empty state.
    QCOMPARE(isNonEmptyState(action), !expected.isEmpty());
}

void TestRecentFilesAction::duplicateTakesLatestName()
{
    ZRecentFilesAction action(nullptr);
    action.addUrl(fileUrl("report.txt"), QStringLiteral("First"));
    action.addUrl(fileUrl("other.txt"));
    // The same URL with another name replaces the earlier entry and moves above other.txt, so two
    // items remain.
    action.addUrl(fileUrl("report.txt"), QStringLiteral("Second"));
    const QList<QAction *> items = entryItems(action);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0)->text(), QStringLiteral("Second [/srv/documents/report.txt]"));

    // The stored name is the second one as well.
    QTemporaryDir dir;
    ZConfig config(dir.filePath(QStringLiteral("rc")), ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("Recent"));
    action.saveEntries(group);
    // Saving numbers the entries from the oldest up. With two entries other.txt gets number 1 and
    // report.txt, the newest, number 2.
    QCOMPARE(group.readPathEntry(QStringLiteral("Name2"), QString()), QStringLiteral("Second"));
}

void TestRecentFilesAction::temporaryDirectory_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("listed");

    // Cleaned so that the rows can append "/a.txt" or "files/a.txt" and get exactly the path they
    // mean.
    const QString temp = QDir::cleanPath(QDir::tempPath());
    QTest::newRow("file in temp") << QUrl::fromLocalFile(temp + QLatin1String("/a.txt")) << false;
    QTest::newRow("nested in temp")
        << QUrl::fromLocalFile(temp + QLatin1String("/x/y/a.txt")) << false;
    // Only local files can lie in the temporary folder of this machine. The same path on another
    // host has to be listed.
    QTest::newRow("remote url with a temp-like path")
        << QUrl(QLatin1String("sftp://host") + temp + QLatin1String("/a.txt")) << true;
    // With a temporary folder /r/tmp this is /r/tmpfiles/a.txt. It starts with the same characters
    // but is another folder, so the comparison must end at a path separator.
    QTest::newRow("sibling folder sharing the prefix")
        << QUrl::fromLocalFile(temp + QLatin1String("files/a.txt")) << true;
    // /r/tmp/../srv/a.txt names /r/srv/a.txt, so the path has to be cleaned before it is compared.
    QTest::newRow("leaves temp through ..")
        << QUrl::fromLocalFile(temp + QLatin1String("/../srv/a.txt")) << true;
    QTest::newRow("ordinary file") << fileUrl("a.txt") << true;
}

void TestRecentFilesAction::temporaryDirectory()
{
    QFETCH(QUrl, url);
    QFETCH(bool, listed);
    ZRecentFilesAction action(nullptr);
    action.addUrl(url);
    // contains() compares with the URL as it was passed in. The row with ".." therefore also
    // requires that cleaning serves the comparison only and that the list keeps the original URL.
    QCOMPARE(action.urls().contains(url), listed);
    QCOMPARE(action.actions().size(), listed ? 1 : 0);
    // A refused file leaves the empty state alone.
    QCOMPARE(isEmptyState(action), !listed);
}

// Where home and temporary folder nest, the deeper of the two decides: a home inside the
// temporary folder keeps its documents, a temporary folder inside the home is still temporary.
void TestRecentFilesAction::temporaryDirectoryAndHome_data()
{
    QTest::addColumn<bool>("homeInsideTemp"); // false: the temporary folder inside the home
    QTest::addColumn<QString>("file"); // "home/…" or "temp/…"
    QTest::addColumn<bool>("listed");

    QTest::newRow("home in temp: file in home") << true << "home/a.txt" << true;
    QTest::newRow("home in temp: nested in home") << true << "home/x/y/a.txt" << true;
    QTest::newRow("home in temp: elsewhere in temp") << true << "temp/other/a.txt" << false;
    // The file is in temp/homework while the home is temp/home. Sharing a prefix does not make it
    // part of the home, so the temporary folder decides and the file is refused.
    QTest::newRow("home in temp: folder sharing the home's prefix")
        << true << "temp/homework/a.txt" << false;
    // temp/home/../a.txt is temp/a.txt, which is outside the home and still inside the temporary
    // folder.
    QTest::newRow("home in temp: leaves home through ..") << true << "home/../a.txt" << false;
    QTest::newRow("temp in home: file in temp") << false << "temp/a.txt" << false;
    QTest::newRow("temp in home: file in home") << false << "home/a.txt" << true;
}

void TestRecentFilesAction::temporaryDirectoryAndHome()
{
    QFETCH(bool, homeInsideTemp);
    QFETCH(QString, file);
    QFETCH(bool, listed);

    // Both variables are process-wide and later tests depend on the values from initTestCase, so
    // they are kept for the guard below.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    const QString root = qEnvironmentVariable("ZPK_TEST_ROOT") + QLatin1String("/nesting");
    // With R for the nesting folder, the first layout is temp R/tmp and home R/tmp/home; the
    // second is home R/home and temp R/home/tmp.
    const QString temp
        = homeInsideTemp ? root + QLatin1String("/tmp") : root + QLatin1String("/home/tmp");
    const QString home
        = homeInsideTemp ? temp + QLatin1String("/home") : root + QLatin1String("/home");
    QVERIFY(QDir().mkpath(temp) && QDir().mkpath(home));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("TMPDIR", QFile::encodeName(temp));
    // QVERIFY and QCOMPARE leave the function when they fail, so a guard is needed to restore the
    // variables on that path too.
    const auto restore = qScopeGuard([&]() {
        qputenv("HOME", oldHome);
        qputenv("TMPDIR", oldTemp);
    });
    // Confirms that Qt sees the new folders before anything is concluded from the result for the
    // file.
    QCOMPARE(QDir::homePath(), home);
    QCOMPARE(QDir::tempPath(), temp);

    // The first part of the row's path is a marker for one of the two folders and the rest is kept
    // with its slash: "home/x/y/a.txt" becomes the home folder followed by "/x/y/a.txt". Any ".."
    // stays in, for the action to resolve.
    const QString path = (file.startsWith(QLatin1String("home/")) ? home : temp)
        + file.mid(file.indexOf(QLatin1Char('/')));
    const QUrl url = QUrl::fromLocalFile(path);
    ZRecentFilesAction action(nullptr);
    action.addUrl(url);
    QCOMPARE(action.urls().contains(url), listed);
    QCOMPARE(isEmptyState(action), !listed);
}

namespace {
// A message handler is a plain function and cannot capture anything, so the collected texts and
// the previous handler live at file level.
QStringList s_debugMessages;
QtMessageHandler s_previousHandler = nullptr;

// Collects debug messages of the one category under test and passes every message on, so that Qt
// Test still sees warnings and its own output.
void keepDebugMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtDebugMsg && qstrcmp(context.category, "zr.panelkit") == 0) {
        s_debugMessages.append(text);
    }
    s_previousHandler(type, context, text);
}
} // namespace

// The first refused document is named at debug level, with the reason; later ones are not.
void TestRecentFilesAction::refusalIsToldOnce()
{
    // Debug output of the category has to be switched on first, since a disabled message does not
    // reach the handler. In a full run earlier tests have already refused files, so this test also
    // needs the one message not to have been used up by them.
    QLoggingCategory::setFilterRules(QStringLiteral("zr.panelkit.debug=true"));
    s_debugMessages.clear();
    s_previousHandler = qInstallMessageHandler(keepDebugMessages);
    // Runs on a failed check as well. Otherwise later tests would keep the collecting handler and
    // the changed filter.
    const auto restore = qScopeGuard([]() {
        qInstallMessageHandler(s_previousHandler);
        QLoggingCategory::setFilterRules(QString());
    });

    const QString temp = QDir::cleanPath(QDir::tempPath());
    ZRecentFilesAction action(nullptr);
    action.addUrl(fileUrl("kept.txt"));
    // An accepted document must not produce a message, nor count as the first refusal.
    QVERIFY(s_debugMessages.isEmpty());
    action.addUrl(QUrl::fromLocalFile(temp + QLatin1String("/first.txt")));
    action.addUrl(QUrl::fromLocalFile(temp + QLatin1String("/second.txt")));
    // The third file goes to another action to show that the message is given once for the process
    // and not once for each action.
    ZRecentFilesAction other(nullptr);
    other.addUrl(QUrl::fromLocalFile(temp + QLatin1String("/third.txt")));
    QCOMPARE(s_debugMessages.size(), 1);
    QVERIFY2(s_debugMessages.first().contains(temp + QLatin1String("/first.txt")),
        qPrintable(s_debugMessages.first()));
    // Checks the reason as well as the file, since a bare path would not tell the user why the
    // document is not listed.
    QVERIFY(s_debugMessages.first().contains(QLatin1String("temporary folder")));
    QCOMPARE(action.urls().size(), 1);
}

void TestRecentFilesAction::negativeMaxItems()
{
    ZRecentFilesAction action(nullptr);
    action.addUrl(fileUrl("a"));
    action.addUrl(fileUrl("b"));
    // Stored as 0 and applied at once: both existing entries go without waiting for the next
    // addUrl. The getter and the property must agree on the corrected value.
    action.setMaxItems(-5);
    QCOMPARE(action.maxItems(), 0);
    QCOMPARE(action.property("maxItems").toInt(), 0);
    QVERIFY(action.urls().isEmpty());
    QVERIFY(entryItems(action).isEmpty());
    // With a bound of 0 an addition leaves neither a URL nor an item behind.
    action.addUrl(fileUrl("c"));
    QVERIFY(action.urls().isEmpty());
    QVERIFY(action.actions().isEmpty());
}

void TestRecentFilesAction::shrinkingMaxItemsKeepsNewest()
{
    ZRecentFilesAction action(nullptr);
    for (const char *name : {"a", "b", "c", "d"}) {
        action.addUrl(fileUrl(QLatin1String(name)));
    }
    // The last item is "a", the first one added. QPointer turns null when the object is destroyed,
    // which is how the test sees the deletion without touching freed memory.
    QPointer<QAction> oldest = entryItems(action).last();
    // Goes through the property system, as a UI file would. setProperty() returns true only for a
    // declared property, so a renamed property fails here instead of becoming a dynamic one. The
    // list d, c, b, a is cut to d, c.
    QVERIFY(action.setProperty("maxItems", 2));
    QCOMPARE(action.urls(), (QList<QUrl> {fileUrl("d"), fileUrl("c")}));
    QVERIFY(!oldest); // the trimmed items are deleted
    QCOMPARE(entryItems(action).size(), 2);
    // Trimming does not change the state: the list still shows its clear command.
    QVERIFY(isNonEmptyState(action));
}

void TestRecentFilesAction::removeUrlAndAction()
{
    ZRecentFilesAction action(nullptr);
    action.addUrl(fileUrl("a"));
    action.addUrl(fileUrl("b"));
    action.addUrl(fileUrl("c"));

    // The list is c, b, a, so index 1 is b. removeUrl has to destroy the item it drops, while
    // removeAction further down returns the item alive.
    QPointer<QAction> itemOfB = entryItems(action).at(1);
    action.removeUrl(fileUrl("b"));
    QVERIFY(!itemOfB);
    // Removing a URL that is not in the list changes nothing, as the next comparison shows.
    action.removeUrl(fileUrl("not listed"));
    QCOMPARE(action.urls(), (QList<QUrl> {fileUrl("c"), fileUrl("a")}));

    // removeAction hands the item over to the caller and forgets the entry.
    QAction *itemOfC = entryItems(action).at(0);
    // Ownership passes to the caller with the return value. The smart pointer deletes the item at
    // the end of the test, while the action is still alive.
    std::unique_ptr<QAction> taken(action.removeAction(itemOfC));
    QCOMPARE(taken.get(), itemOfC);
    QCOMPARE(action.urls(), QList<QUrl> {fileUrl("a")});
    QVERIFY(!action.menu<QMenu *>()->actions().contains(itemOfC));
    QSignalSpy selected(&action, &ZRecentFilesAction::urlSelected);
    // The item still works as a QAction, but once it is removed it must not select its old URL
    // through the recent files action.
    taken->trigger();
    QCOMPARE(selected.size(), 0);

    // Removing the last entry does not switch to the empty state.
    action.removeUrl(fileUrl("a"));
    QVERIFY(action.urls().isEmpty());
    QVERIFY(isNonEmptyState(action));
}

void TestRecentFilesAction::itemDeletedElsewhere()
{
    ZRecentFilesAction action(nullptr);
    action.addUrl(fileUrl("a"));
    action.addUrl(fileUrl("b"));
    action.addUrl(fileUrl("c"));

    // Deletes b behind the action's back, as other code holding the pointer could. The entry has
    // to disappear with its item, or the list would keep a dangling pointer.
    delete entryItems(action).at(1);
    QCOMPARE(action.urls(), (QList<QUrl> {fileUrl("c"), fileUrl("a")}));
    // Nothing below reaches the deleted item.
    Q_EMIT action.menu<QMenu *>()->aboutToShow();
    // Trims c, a to c, another walk over the items after the deletion.
    action.setMaxItems(1);
    QCOMPARE(action.urls(), QList<QUrl> {fileUrl("c")});
    QTemporaryDir dir;
    ZConfig config(dir.filePath(QStringLiteral("rc")), ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("Recent"));
    action.saveEntries(group);
    // One remaining entry gives two keys, File1 and Name1. More would mean that the deleted entry
    // was still being saved.
    QCOMPARE(group.keyList().size(), 2);

    // An item handed out by removeAction() is the caller's to delete.
    QAction *last = entryItems(action).at(0);
    // The entry is already forgotten when the item dies, so the deletion must not disturb the list
    // a second time. The addUrl below shows that the action is still usable.
    delete action.removeAction(last);
    QVERIFY(action.urls().isEmpty());
    action.addUrl(fileUrl("d"));
    QCOMPARE(action.urls(), QList<QUrl> {fileUrl("d")});
}

void TestRecentFilesAction::lowLevelAddAction()
{
    ZRecentFilesAction action(nullptr);
    action.setMaxItems(1);
    // A QAction created with an action group as its parent joins that group, which is what makes
    // it count as an entry.
    auto *first = new QAction(QStringLiteral("first"), action.selectableActionGroup());
    auto *second = new QAction(QStringLiteral("second"), action.selectableActionGroup());
    // An empty QMimeType means that no type is given with the entry.
    action.addAction(first, fileUrl("first"), QStringLiteral("First"), QMimeType());
    action.addAction(second, fileUrl("second"), QStringLiteral("Second"), QMimeType());

    // On top of the menu, newest first, beyond the bound, and the empty state stays.
    QCOMPARE(action.menu<QMenu *>()->actions().mid(0, 3),
        (QList<QAction *> {second, first, menuItem(action, "no_entries")}));
    QCOMPARE(action.urls(), (QList<QUrl> {fileUrl("second"), fileUrl("first")}));
    QVERIFY(isEmptyState(action));

    QSignalSpy selected(&action, &ZRecentFilesAction::urlSelected);
    // Items made by the caller are connected to the selection signal too, just like those created
    // by addUrl.
    first->trigger();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).at(0).toUrl(), fileUrl("first"));

    // The next addUrl keeps the bound again and enters the non-empty state.
    action.addUrl(fileUrl("third"));
    // The list is third, second, first before trimming. With a bound of 1 the two items beyond the
    // bound go as well.
    QCOMPARE(action.urls(), QList<QUrl> {fileUrl("third")});
    QVERIFY(isNonEmptyState(action));
}

namespace {
// Counts calls of the virtual clear() and still performs them. It has no Q_OBJECT, so a call by
// name resolves to the slot of the base class and reaches this override through virtual dispatch.
class CountingRecentFilesAction : public ZRecentFilesAction
{
public:
    using ZRecentFilesAction::ZRecentFilesAction;
    void clear() override
    {
        ++clears;
        ZRecentFilesAction::clear();
    }
    int clears = 0;
};
} // namespace

void TestRecentFilesAction::clearListCallsTheOverride()
{
    CountingRecentFilesAction action(nullptr);
    action.addUrl(fileUrl("a"));
    // The menu command must make a virtual call; a connection that did the work in a private
    // helper would leave the count at 0.
    menuItem(action, "clear_action")->trigger();
    QCOMPARE(action.clears, 1);
    QVERIFY(action.urls().isEmpty());
    QVERIFY(QMetaObject::invokeMethod(&action, "clear"));
    QCOMPARE(action.clears, 2);

    // Loading empties the list without going through clear().
    QTemporaryDir dir;
    ZConfig config(dir.filePath(QStringLiteral("rc")), ZConfig::SimpleConfig);
    action.loadEntries(ZConfigGroup(&config, QStringLiteral("Recent")));
    QCOMPARE(action.clears, 2);
}

// Pins the interface seen by string-based connections, scripts and UI files. Adding, renaming or
// reordering a signal, slot or property makes this test fail on purpose.
void TestRecentFilesAction::metaObject()
{
    const QMetaObject &meta = ZRecentFilesAction::staticMetaObject;
    QCOMPARE(meta.className(), "ZRecentFilesAction");
    QCOMPARE(meta.superClass(), &ZSelectAction::staticMetaObject);

    QStringList methods;
    // Starting at methodOffset() leaves out inherited methods, so the list holds just what this
    // class declares.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // Everything that is not a signal is called a slot here; the exact list below still shows
        // an unexpected method by its signature.
        const char *kind = method.methodType() == QMetaMethod::Signal ? "signal" : "slot";
        const char *access = method.access() == QMetaMethod::Public ? "public" : "not public";
        methods << QLatin1String(access) + QLatin1Char(' ') + QLatin1String(kind) + QLatin1Char(' ')
                + QString::fromLatin1(method.methodSignature());
    }
    QCOMPARE(methods,
        (QStringList {"public signal urlSelected(QUrl)", "public signal recentListCleared()",
            "public signal urlSelectedWithEncoding(QUrl,QString)", "public signal entriesChanged()",
            "public slot clear()"}));
    QCOMPARE(meta.method(meta.methodOffset()).parameterNames(), QList<QByteArray> {"url"});

    // One property beyond the inherited ones.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset() + 1);
    const QMetaProperty property = meta.property(meta.propertyOffset());
    QCOMPARE(property.name(), "maxItems");
    QCOMPARE(property.metaType(), QMetaType::fromType<int>());
    QVERIFY(property.isReadable());
    QVERIFY(property.isWritable());
    QVERIFY(property.isDesignable());
    QVERIFY(property.isScriptable());
    QVERIFY(property.isStored());
    // The bound has no change signal, so a binding to maxItems is not told when it changes.
    QVERIFY(!property.hasNotifySignal());
}

void TestRecentFilesAction::signals()
{
    ZRecentFilesAction action(nullptr);
    QSignalSpy cleared(&action, &ZRecentFilesAction::recentListCleared);
    QSignalSpy selected(&action, &ZRecentFilesAction::urlSelected);

    action.addUrl(fileUrl("a"));
    action.addUrl(QUrl(QStringLiteral("https://example.org/b.html")));
    // The web page was added last and is therefore the top item.
    entryItems(action).at(0)->trigger();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).at(0).toUrl(), QUrl(QStringLiteral("https://example.org/b.html")));

    // Neither the placeholder nor the clear command select anything.
    menuItem(action, "clear_action")->trigger();
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(selected.size(), 1);
    QVERIFY(action.urls().isEmpty());
    QVERIFY(action.actions().isEmpty());
    QVERIFY(isEmptyState(action));

    action.addUrl(fileUrl("c"));
    // A direct call has to give the same signal and the same state as the menu command, so the
    // count goes from 1 to 2.
    action.clear();
    QCOMPARE(cleared.size(), 2);
    QVERIFY(isEmptyState(action));

    QTemporaryDir dir;
    ZConfig config(dir.filePath(QStringLiteral("rc")), ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("Recent"));
    // Written without a name key, which is enough for the entry to load.
    group.writePathEntry(QStringLiteral("File1"), QStringLiteral("/srv/x"));
    action.loadEntries(group);
    QCOMPARE(action.urls().size(), 1);
    QCOMPARE(cleared.size(), 2); // loading empties the list silently
}

void TestRecentFilesAction::persistenceRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recentrc"));
    const QString home = QDir::homePath();
    // Newest first, the order urls() returns. It covers a home path with a space and a non-ASCII
    // letter, a remote URL with an escape and a query, and a plain file.
    const QList<QUrl> saved {
        QUrl::fromLocalFile(home + QStringLiteral("/notes/ü file.txt")),
        QUrl(QStringLiteral("https://example.org/a%20b?x=1")),
        fileUrl("c"),
    };
    {
        ZRecentFilesAction action(nullptr);
        // Four documents are added below with room for three, so "dropped" is pushed out by the
        // last one and must not reach the file.
        action.setMaxItems(3);
        action.addUrl(fileUrl("dropped"));
        action.addUrl(saved.at(2), QStringLiteral("Name with = and [brackets]"));
        action.addUrl(saved.at(1));
        action.addUrl(saved.at(0));
        QCOMPARE(action.urls(), saved);

        ZConfig config(path, ZConfig::SimpleConfig);
        // An empty name stands for the default group. saveEntries writes to the group RecentFiles
        // in that case, which the second half of the test reads by name.
        ZConfigGroup defaultGroup(&config, QString());
        QCOMPARE(defaultGroup.name(), QStringLiteral("<default>"));
        action.saveEntries(defaultGroup);
        // Writes the changes to disk, as the next block opens the file itself.
        QVERIFY(config.sync());
    }
    {
        // Both keys are path entries: a path in the home folder is stored relative to it.
        QFile stored(path);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray text = stored.readAll();
        // File3 belongs to the newest entry. The $HOME form with its [$e] mark lets the list
        // survive a move of the home folder.
        QVERIFY2(text.contains("\nFile3[$e]=$HOME/notes/"), text.constData());
        QVERIFY2(text.contains("\nName1[$e]="), text.constData());
        QVERIFY2(text.contains("\nFile2[$e]="), text.constData());
    }
    {
        ZConfig config(path, ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("RecentFiles"));
        // Oldest under 1, newest under 3; nothing in the default group itself.
        QCOMPARE(group.readPathEntry(QStringLiteral("File1"), QString()),
            QStringLiteral("/srv/documents/c"));
        QCOMPARE(group.readPathEntry(QStringLiteral("Name1"), QString()),
            QStringLiteral("Name with = and [brackets]"));
        QCOMPARE(group.readPathEntry(QStringLiteral("File3"), QString()),
            home + QStringLiteral("/notes/ü file.txt"));
        QCOMPARE(
            group.readPathEntry(QStringLiteral("Name3"), QString()), QStringLiteral("ü file.txt"));
        // Three entries with a File and a Name key each.
        QCOMPARE(group.keyList().size(), 6);
        QVERIFY(ZConfigGroup(&config, QString()).keyList().isEmpty());

        // A fresh action reads the same list back, through the default group too.
        ZRecentFilesAction fresh(nullptr);
        fresh.loadEntries(ZConfigGroup(&config, QString()));
        // Equal order as well as equal URLs: loading has to turn the stored sequence, oldest
        // first, back into newest first.
        QCOMPARE(fresh.urls(), saved);
        QVERIFY(isNonEmptyState(fresh));
        const QList<QAction *> items = entryItems(fresh);
        // The title shortens the home folder to "~", while the URL keeps the full path.
        QCOMPARE(items.at(0)->text(), QStringLiteral("ü file.txt [~/notes/ü file.txt]"));
        QCOMPARE(
            items.at(2)->text(), QStringLiteral("Name with = and [brackets] [/srv/documents/c]"));

        // Saving a shorter list leaves no stale higher-numbered keys.
        fresh.removeUrl(saved.at(0));
        // Leaves only the oldest entry, so the following save writes two keys over a group that
        // held six.
        fresh.removeUrl(saved.at(1));
        fresh.saveEntries(group);
        QVERIFY(config.sync());
    }
    // Reads the file anew, which proves that the removal of the old keys reached the disk and not
    // just the configuration in memory.
    ZConfig config(path, ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("RecentFiles"));
    QCOMPARE(group.keyList().size(), 2);
    QVERIFY(group.hasKey(QStringLiteral("File1")));
    QVERIFY(!group.hasKey(QStringLiteral("File2")));
    QVERIFY(!group.hasKey(QStringLiteral("Name3")));
}

void TestRecentFilesAction::loadingHandlesGapsDuplicatesAndBounds()
{
    QTemporaryDir dir;
    ZConfig config(dir.filePath(QStringLiteral("rc")), ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("Recent"));
    group.writePathEntry(QStringLiteral("File1"), QStringLiteral("/srv/one"));
    group.writePathEntry(QStringLiteral("Name1"), QStringLiteral("One"));
    // File2 missing: a gap.
    group.writePathEntry(QStringLiteral("File3"), QStringLiteral("/srv/three"));
    group.writePathEntry(QStringLiteral("File4"), QStringLiteral("/srv/one")); // duplicate of 1
    group.writePathEntry(QStringLiteral("Name4"), QStringLiteral("Duplicate"));
    group.writePathEntry(QStringLiteral("File5"), QString()); // empty
    // A key with a leading zero is not another spelling of File5. Accepting it would let two keys
    // claim the same number.
    group.writePathEntry(QStringLiteral("File05"), QStringLiteral("/srv/leading-zero"));
    group.writePathEntry(QStringLiteral("File6"), QStringLiteral("https://example.org/six"));
    group.writePathEntry(QStringLiteral("File7"), QStringLiteral("/srv/beyond-the-bound"));

    ZRecentFilesAction action(nullptr);
    action.addUrl(fileUrl("replaced"));
    // The bound applies to the number in the key: File7 is left out although only three entries
    // end up in the list and there would be room.
    action.setMaxItems(6);
    action.loadEntries(group);
    // Newest first means highest number first: 6, 3, 1. File4 repeats the URL of File1, File5 is
    // empty, and the entry added before loading is gone.
    QCOMPARE(action.urls(),
        (QList<QUrl> {QUrl(QStringLiteral("https://example.org/six")),
            QUrl::fromLocalFile(QStringLiteral("/srv/three")),
            QUrl::fromLocalFile(QStringLiteral("/srv/one"))}));
    const QList<QAction *> items = entryItems(action);
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(1)->text(), QStringLiteral("three [/srv/three]")); // name from the file
    QCOMPARE(items.at(2)->text(), QStringLiteral("One [/srv/one]")); // the first occurrence wins

    // A group with nothing usable leaves the empty state.
    ZRecentFilesAction other(nullptr);
    other.addUrl(fileUrl("x"));
    // Loading replaces the list even when the group offers nothing, and unlike removeUrl it also
    // returns the action to the empty state.
    other.loadEntries(ZConfigGroup(&config, QStringLiteral("Nothing here")));
    QVERIFY(other.urls().isEmpty());
    QVERIFY(isEmptyState(other));
}

void TestRecentFilesAction::loadingHostileGroups()
{
    QTemporaryDir dir;
    ZConfig config(dir.filePath(QStringLiteral("rc")), ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("Hostile"));
    // Blank text is not a document, although the key itself is well formed.
    group.writeEntry(QStringLiteral("File1"), QStringLiteral("   "));
    group.writeEntry(QStringLiteral("File2"), QStringLiteral("http://[::1"));
    group.writeEntry(QStringLiteral("File-3"), QStringLiteral("/srv/negative"));
    group.writeEntry(QStringLiteral("File+4"), QStringLiteral("/srv/plus"));
    // Twenty nines exceed even an unsigned 64-bit integer, so the conversion has to report failure
    // and must not wrap round to a valid number.
    group.writeEntry(QStringLiteral("File99999999999999999999"), QStringLiteral("/srv/overflow"));
    group.writeEntry(QStringLiteral("File"), QStringLiteral("/srv/no-number"));
    group.writeEntry(QStringLiteral("File8"), QStringLiteral("relative/name.txt"));
    // Two thousand line breaks as a name: the entry is judged by its URL, and the name must not
    // stop it from loading.
    group.writeEntry(QStringLiteral("Name8"), QString(2000, QLatin1Char('\n')));

    ZRecentFilesAction action(nullptr);
    // A huge bound must not make loading count up to it.
    action.setMaxItems(std::numeric_limits<int>::max());
    action.loadEntries(group);
    const QList<QUrl> urls = action.urls();
    // Only "File2" and "File8" are numbered keys; what fromUserInput makes of them is listed if
    // valid, newest first.
    QList<QUrl> expected;
    // The expectation uses the same conversion as loading, so the test does not depend on what
    // QUrl makes of these texts. Prepending puts File8 before File2.
    for (const char *value : {"http://[::1", "relative/name.txt"}) {
        const QUrl url = QUrl::fromUserInput(QLatin1String(value));
        if (url.isValid()) {
            expected.prepend(url);
        }
    }
    QCOMPARE(urls, expected);

    // An invalid group is refused and leaves the list alone.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("invalid group")));
    action.loadEntries(ZConfigGroup());
    QCOMPARE(action.urls(), urls);
    // Each call covers a single message, so saving needs its own. It also makes the test fail if
    // the warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("invalid group")));
    action.saveEntries(ZConfigGroup());
}

void TestRecentFilesAction::hugeNames()
{
    // About a million characters. One entry below has them as its name only, the other in its path
    // and so in its derived name too.
    const QString huge(1024 * 1024, QLatin1Char('n'));
    ZRecentFilesAction action(nullptr);
    action.addUrl(fileUrl("big"), huge);
    action.addUrl(QUrl::fromLocalFile(QStringLiteral("/srv/") + huge));
    const QList<QAction *> items = entryItems(action);
    QCOMPARE(items.size(), 2);
    for (QAction *item : items) {
        // A title of this length would cost much time and memory in the menu, so the text must be
        // cut before it is set. The limit is far above what fits on a screen line and far below
        // the input.
        QVERIFY(item->text().size() < 4096);
        QVERIFY(item->text().contains(QChar(0x2026)));
    }

    // The full name is kept and stored, and reads back.
    QTemporaryDir dir;
    ZConfig config(dir.filePath(QStringLiteral("rc")), ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("Recent"));
    action.saveEntries(group);
    // Number 1 is the older entry, the one with the explicit name. Shortening applies to the shown
    // title and must not leak into what is saved.
    QCOMPARE(group.readPathEntry(QStringLiteral("Name1"), QString()), huge);
    ZRecentFilesAction fresh(nullptr);
    fresh.loadEntries(group);
    QCOMPARE(fresh.urls(), action.urls());
    QVERIFY(entryItems(fresh).at(1)->text().size() < 4096);
}

void TestRecentFilesAction::titleElision_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("maxWidth");
    // The widths the name and the path may take when the title is elided (three quarters of
    // the width for the name, the rest for the path); -1: the title is not elided.
    QTest::addColumn<int>("nameShare");
    QTest::addColumn<int>("pathShare");

    const QString longName = QStringLiteral("A rather long document name that goes on and on.txt");
    const QString longPath
        = QStringLiteral("/srv/some/deeply/nested/folder/structure/of/documents");
    // The default application font, which the elision is expected to measure with too; a different
    // font would make the shares below wrong.
    const QFontMetrics metrics {QFont()};
    const int fullWidth
        = metrics.boundingRect(longName + QLatin1String(" [") + longPath + QLatin1Char(']'))
              .width();
    // A title exactly as wide as the limit still fits and stays whole.
    QTest::newRow("fits") << longName << longPath << fullWidth << -1 << -1;
    QTest::newRow("400 pixels") << longName << longPath << 400 << 300 << 100;
    // 201 * 3 / 4 is 150 in whole numbers and the path gets the remaining 51, so rounding loses no
    // pixel: the shares add up to the full width.
    QTest::newRow("201 pixels") << longName << longPath << 201 << 150 << 51;
    QTest::newRow("160 pixels") << longName << longPath << 160 << 120 << 40;
    // The name ends in two characters outside the basic plane, each stored as a surrogate pair, to
    // show that cutting does not split one. Of 250 pixels 187 go to the name and 63 to the path.
    QTest::newRow("emoji name") << QString(200, QChar(0x263a))
            + QStringLiteral("\U0001F600\U0001F600")
                                << longPath << 250 << 187 << 63;
}

void TestRecentFilesAction::titleElision()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(int, maxWidth);
    QFETCH(int, nameShare);
    QFETCH(int, pathShare);

    const QString title = ZRecentFilesActionPrivate::titleWithSensibleWidth(name, path, maxWidth);
    // Rows marked with -1 expect the title unchanged and have no shares to check.
    if (nameShare < 0) {
        QCOMPARE(title, name + QLatin1String(" [") + path + QLatin1Char(']'));
        return;
    }
    // "name [path]" with each part shortened in the middle to its share of the width.
    const qsizetype open = title.lastIndexOf(QLatin1String(" ["));
    QVERIFY(open > 0);
    QVERIFY(title.endsWith(QLatin1Char(']')));
    const QString shownName = title.left(open);
    // Skips " [" and drops "]": for "ab [cd]" open is 2 and the size 7, so mid(4, 2) gives "cd".
    const QString shownPath = title.mid(open + 2, title.size() - open - 3);
    const QFontMetrics metrics {QFont()};
    // Each part is measured alone, because a name that overran its share could be hidden by a
    // short path in the total.
    QVERIFY(metrics.horizontalAdvance(shownName) <= nameShare);
    QVERIFY(metrics.horizontalAdvance(shownPath) <= pathShare);
    // A part that is wider than its share is cut in the middle: both ends stay.
    const auto checkPart = [](const QString &shown, const QString &full, bool tooWide) {
        if (!tooWide) {
            return shown == full;
        }
        // Two code units at the end cover one whole surrogate pair, so a cut through the last
        // emoji would be noticed. The shorter size rules out an ellipsis merely added to the full
        // text.
        return shown.contains(QChar(0x2026)) && shown.startsWith(full.left(1))
            && shown.endsWith(full.right(2)) && shown.size() < full.size();
    };
    QVERIFY(checkPart(shownName, name, metrics.horizontalAdvance(name) > nameShare));
    QVERIFY(checkPart(shownPath, path, metrics.horizontalAdvance(path) > pathShare));
    QVERIFY(shownPath != path); // the path's share is always too small for it here
}

void TestRecentFilesAction::titleElidedOnSmallestScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QVERIFY(!screens.isEmpty());
    // Starts at the largest int so that the first screen sets the value and every further one can
    // only lower it.
    int maxWidth = std::numeric_limits<int>::max();
    for (QScreen *screen : screens) {
        // Three quarters of the narrowest screen, in whole pixels: with screens 1920 and 1000 wide
        // the limit is 750. The menu may open on any of them.
        maxWidth = std::min(maxWidth, screen->availableGeometry().width() * 3 / 4);
    }
    QCOMPARE(ZRecentFilesActionPrivate::maximumTitleWidth(), maxWidth);

    const QFontMetrics metrics {QFont()};
    QString name = QStringLiteral("begin-");
    // Grows the name by measured width, so it exceeds the limit with any font and screen. The
    // distinct beginning and end show later that the middle was removed.
    while (metrics.horizontalAdvance(name) <= maxWidth) {
        name += QLatin1String("middle-");
    }
    name += QLatin1String("end");
    QString dirs = QStringLiteral("/srv/first");
    // A quarter of the limit is the path's share, so going past it forces the path to be shortened
    // too.
    while (metrics.horizontalAdvance(dirs) <= maxWidth / 4) {
        dirs += QLatin1String("/sub");
    }
    ZRecentFilesAction action(nullptr);
    action.addUrl(QUrl::fromLocalFile(dirs + QLatin1String("/last.txt")), name);
    const QString text = entryItems(action).at(0)->text();
    // The shares of name and path use up the whole limit, and the space and brackets around the
    // path come on top of it.
    QVERIFY2(metrics.horizontalAdvance(text)
            <= maxWidth + metrics.horizontalAdvance(QStringLiteral(" []")),
        qPrintable(text));
    QVERIFY(text.startsWith(QLatin1String("begin-")));
    QVERIFY(text.contains(QLatin1String("end [")));
    QCOMPARE(text.count(QChar(0x2026)), 2); // name and path each
    QVERIFY(text.endsWith(QLatin1String(".txt]")));
}

void TestRecentFilesAction::iconsAreFilledLazily()
{
    // A tiny icon theme with an icon for plain text only.
    QTemporaryDir themes;
    QDir root(themes.path());
    QVERIFY(root.mkpath(QStringLiteral("testtheme/16x16/mimetypes")));
    QFile index(root.filePath(QStringLiteral("testtheme/index.theme")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // An icon theme is recognised by its index file, and only folders listed there are searched.
    // The folder for the clear command's icon is therefore declared here too.
    index.write("[Icon Theme]\nName=testtheme\nDirectories=16x16/mimetypes,16x16/actions\n\n"
                "[16x16/mimetypes]\nSize=16\nType=Fixed\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(root.filePath(QStringLiteral("testtheme/16x16/mimetypes/text-plain.png"))));
    QVERIFY(root.mkpath(QStringLiteral("testtheme/16x16/actions")));
    QVERIFY(image.save(
        root.filePath(QStringLiteral("testtheme/16x16/actions/edit-clear-history.png"))));
    // Search paths and theme name are application-wide, so the old values are kept to be set back
    // at the end.
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("testtheme"));

    // Matches by extension alone, without opening a file. If even .txt gives the default type
    // there is no database to test with.
    if (QMimeDatabase()
            .mimeTypeForFile(QStringLiteral("x.txt"), QMimeDatabase::MatchExtension)
            .isDefault()) {
        QSKIP("This system has no MIME database");
    }
    ZRecentFilesAction action(nullptr);
    action.addUrl(fileUrl("notes.txt"));
    action.addUrl(fileUrl("mystery.unknownextension"));
    const QList<QAction *> items = entryItems(action);
    // Looking up types and icons costs time, so adding entries must not do it. Index 0 is the
    // unknown type, as it was added last.
    QVERIFY(items.at(0)->icon().isNull());
    QVERIFY(items.at(1)->icon().isNull()); // no lookup before the menu shows

    // Emitting the signal by hand stands in for opening the menu, without a window on the screen.
    Q_EMIT action.menu<QMenu *>()->aboutToShow();
    QVERIFY(items.at(0)->icon().isNull()); // the default type gets no icon
    QVERIFY(!items.at(1)->icon().isNull());
    QCOMPARE(items.at(1)->icon().name(), QStringLiteral("text-plain"));
    QCOMPARE(menuItem(action, "clear_action")->icon().name(), QStringLiteral("edit-clear-history"));

    // A MIME type given with the entry is used instead of the file name's; an item that has an
    // icon keeps it.
    auto *typed = new QAction(QStringLiteral("typed"), action.selectableActionGroup());
    action.addAction(typed, fileUrl("mystery.otherextension"), QStringLiteral("typed"),
        QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")));
    // A pixmap icon that comes from no theme, so a replacement by a theme icon would be noticed.
    QPixmap own(16, 16);
    own.fill(Qt::blue);
    auto *withIcon = new QAction(QIcon(own), QStringLiteral("own"), action.selectableActionGroup());
    action.addAction(withIcon, fileUrl("own.txt"), QStringLiteral("own"), QMimeType());
    // The key changes when an icon gets other contents, which makes it a simple way to see that
    // the icon was left alone.
    const qint64 ownKey = withIcon->icon().cacheKey();
    Q_EMIT action.menu<QMenu *>()->aboutToShow();
    QCOMPARE(typed->icon().name(), QStringLiteral("text-plain"));
    QCOMPARE(withIcon->icon().cacheKey(), ownKey);

    QIcon::setThemeSearchPaths(oldPaths);
    QIcon::setThemeName(oldTheme);
}

void TestRecentFilesAction::germanTexts()
{
    // gettext reads LANGUAGE only outside the plain C locale.
    std::setlocale(LC_ALL, "C.UTF-8");
    // The variable is set before the action is created, as the texts are looked up at that point.
    qputenv("LANGUAGE", "de");
    ZRecentFilesAction action(nullptr);
    QCOMPARE(menuItem(action, "no_entries")->text(), QStringLiteral("Keine Einträge"));
    QCOMPARE(menuItem(action, "clear_action")->text(), QStringLiteral("Liste leeren"));
    qunsetenv("LANGUAGE");
    // A second action is needed for the English text: the first one keeps the German texts it was
    // built with.
    ZRecentFilesAction english(nullptr);
    QCOMPARE(menuItem(english, "clear_action")->text(), QStringLiteral("Clear List"));
}

// Provides main() with the application object that menus, fonts, screens and icons need. The
// generated include after it is required because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestRecentFilesAction)
#include "tst_zrecentfilesaction.moc"

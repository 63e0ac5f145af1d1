// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The recent list shared by several instances of an application (each a real process) and with
// the desktop's recently-used.xbel, read back and written by GTK itself.

#include "zrecentfilesaction.h"
#include "zrecentfilesaction_p.h"
#include "zrecentxbel_p.h"

#include "zotherprocess_p.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zconfigwatcher.h>
#include <zsharedconfig.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeDatabase>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// File name of the configuration that the test process and its child instances share. The tests
// open it by full path through rcPath() or by this bare name through ZSharedConfig, and both forms
// must reach the same file, or the instances would not see each other's lists.
const QString RcName = QStringLiteral("sharedrecentrc");

QUrl doc(const QString &name)
{
    return QUrl::fromLocalFile(QStringLiteral("/srv/documents/") + name);
}

QString rcPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1Char('/') + RcName;
}

// The list as a fresh reader of the file sees it, newest first.
QList<QUrl> storedUrls()
{
    // Opens the file anew for each call, so the result shows what is on disk and not what a test's
    // own action still holds in memory.
    ZConfig config(rcPath(), ZConfig::SimpleConfig);
    ZRecentFilesAction reader(nullptr);
    // Raised before loading so that the default maximum of 10 does not bound the result. A maximum
    // stored with the list may replace it on load, as detailsPersist shows.
    reader.setMaxItems(100);
    reader.setFollowsChanges(false);
    reader.loadEntries(config.group(QStringLiteral("RecentFiles")));
    return reader.urls();
}

// Another instance: "--recent [add URL | remove URL | clear | pin URL | wait FILE | ready FILE]..."
// loads the list first, runs the steps, then saves it.
int otherInstance(const QStringList &command)
{
    // The exit code is the child's whole report: 2 for an unknown command, 1 when the
    // configuration is still dirty after saving, 0 for success. On an empty list value(0) yields
    // an empty string, which ends here too.
    if (command.value(0) != QLatin1String("--recent")) {
        return 2;
    }
    ZSharedConfigPtr config = ZSharedConfig::openConfig(RcName, ZConfig::SimpleConfig);
    ZRecentFilesAction action(nullptr);
    // Loading comes before any step, so this instance works from the list as it was at its start.
    // What others store during the steps has to be merged by the save at the end.
    action.loadEntries(config->group(QStringLiteral("RecentFiles")));
    // Steps with an argument advance the index once more to skip it; "clear" has none. For
    // "--recent clear add URL", index 1 clears, index 2 adds the URL at 3 and moves to 3, and the
    // loop then ends at 4.
    for (int i = 1; i < command.size(); ++i) {
        const QString step = command.at(i);
        // Reading past the end yields an empty string, so a last step without an argument, such as
        // "clear", is fine.
        const QString arg = command.value(i + 1);
        if (step == QLatin1String("add")) {
            action.addUrl(QUrl(arg));
            ++i;
        } else if (step == QLatin1String("remove")) {
            action.removeUrl(QUrl(arg));
            ++i;
        } else if (step == QLatin1String("pin")) {
            action.setPinned(QUrl(arg), true);
            ++i;
        } else if (step == QLatin1String("clear")) {
            action.clear();
        } else if (step == QLatin1String("ready")) {
            // The existence of the file is the signal and its content stays empty. As a step it
            // runs after the load above, so the file tells the waiting test that this instance
            // holds its list.
            QFile(arg).open(QIODevice::WriteOnly);
            ++i;
        } else if (step == QLatin1String("wait")) {
            // Polls for about 10 seconds (2000 times 5 ms) and then carries on even if the file
            // never appeared. The sleep runs no event loop, so no queued change notification is
            // handled meanwhile and the list stays as loaded.
            for (int n = 0; n < 2000 && !QFile::exists(arg); ++n) {
                QThread::msleep(5);
            }
            ++i;
        }
    }
    action.saveEntries(config->group(QStringLiteral("RecentFiles")));
    return config->isDirty() ? 1 : 0;
}

// Builds the command line for a child that a test starts itself through QProcess: the marker
// "--other", the values of the folder variables in their listed order, then the command. The
// variable array ends with a null pointer.
QStringList otherArguments(const QStringList &args)
{
    QStringList all {QStringLiteral("--other")};
    for (const char *const *var = ZOtherProcess::folderVariables(); *var; ++var) {
        // An unset variable still adds an empty string, so the later arguments keep their
        // positions.
        all << QString::fromLocal8Bit(qgetenv(*var));
    }
    return all + args;
}

// A Python with GTK 3's introspection data; empty when the machine has none.
QString gtkPython()
{
    // Starting Python and importing GTK is slow, so the search runs once per process and the GTK
    // tests share its result, including an empty one.
    static const QString found = [] {
        QStringList candidates {QStringLiteral("/usr/bin/python3")};
        const QString inPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (!inPath.isEmpty()) {
            // The interpreter found in PATH is tried first, the fixed path second.
            candidates.prepend(inPath);
        }
        for (const QString &python : std::as_const(candidates)) {
            QProcess probe;
            probe.start(python,
                {QStringLiteral("-c"),
                    QStringLiteral("import gi; gi.require_version('Gtk', '3.0'); "
                                   "from gi.repository import Gtk")});
            // A program that is missing, hangs beyond 30 seconds, crashes or fails the import is
            // passed over. The exit status is checked before the exit code because the code means
            // nothing after a crash.
            if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit
                && probe.exitCode() == 0) {
                return python;
            }
        }
        return QString();
    }();
    return found;
}

// GTK's RecentManager as the peer: "read" prints one line per item (URI, MIME type,
// applications, display name, tab-separated); "add URI TYPE NAME" adds an item and waits
// until GTK wrote it.
const char *const GtkPeer = R"(
import os, sys
import gi
gi.require_version('Gtk', '3.0')
from gi.repository import Gtk, GLib
manager = Gtk.RecentManager.get_default()
if sys.argv[1] == 'read':
    for info in manager.get_items():
        print('\t'.join([info.get_uri(), info.get_mime_type() or '',
                         ','.join(sorted(info.get_applications())), info.get_display_name() or '']))
else:
    data = Gtk.RecentData()
    data.display_name = sys.argv[4]
    data.mime_type = sys.argv[3]
    data.app_name = 'gtkpeer'
    data.app_exec = 'gtkpeer %u'
    manager.add_full(sys.argv[2], data)
    path = os.path.join(GLib.get_user_data_dir(), 'recently-used.xbel')
    loop = GLib.MainLoop()
    def check():
        try:
            with open(path, encoding='utf-8') as f:
                if sys.argv[2] in f.read():
                    loop.quit()
                    return False
        except OSError:
            pass
        return True
    GLib.timeout_add(20, check)
    GLib.timeout_add(20000, loop.quit)
    loop.run()
)";

// Writes the peer script to a temporary folder, runs it and returns its output lines. The caller
// must pass a valid ok pointer and check it, since a failed run also returns whatever was printed,
// possibly nothing.
QStringList runGtk(const QStringList &args, bool *ok)
{
    // Lives until the function returns, which keeps the script on disk for as long as Python may
    // read it.
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("peer.py"));
    QFile file(script);
    *ok = file.open(QIODevice::WriteOnly) && file.write(GtkPeer) > 0;
    // Closing flushes the buffered text; without it Python could start on an empty or partial
    // script.
    file.close();
    QProcess gtk;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With both display variables gone the peer does not attach to the desktop session, and the
    // recent list needs no window.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    gtk.setProcessEnvironment(env);
    gtk.start(gtkPython(), QStringList {script} + args);
    *ok = *ok && gtk.waitForFinished(60000) && gtk.exitCode() == 0;
    // The peer's error output, such as a Python traceback, goes to the test log, because the
    // caller sees no more than a false flag.
    if (!*ok) {
        qWarning() << gtk.readAllStandardError();
    }
    // Skipping empty parts drops the piece after the last line break, so the number of lines
    // equals the number of items read.
    return QString::fromUtf8(gtk.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Each test starts from empty stores, changes them through an action in this process and through a
// child process or GTK, and then compares what is stored or shown. The children are this same
// executable: main() sends them to otherInstance(), which loads, runs its steps and saves. Files
// and exit codes are the link between the processes, so a test must fix the order of loading,
// changing and saving itself.
class TestRecentShared : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void instancesMerge_data();
    void instancesMerge();
    void concurrentSavesKeepEvery();
    void runningInstanceFollows();
    void detailsPersist();
    void contextMenuPinsAndRemoves();
    void ownXbelReadByGtk();
    void gtkXbelReadByUs();
    void xbelKeepsOthersAndEscapes();
    void readableButNotRewritable();
    void hostileXbel_data();
    void hostileXbel();
};

// Qt Test calls this before each test function and each data row, so no row sees the lists of the
// one before. A file that does not exist is no error, and the result is ignored.
void TestRecentShared::init()
{
    QFile::remove(rcPath());
    QFile::remove(ZRecentXbel::defaultPath());
}

// Instance A loads, another instance changes the stored list, then A adds a document and saves:
// the stored list holds both instances' work, and what the other removed or cleared stays gone.
void TestRecentShared::instancesMerge_data()
{
    QTest::addColumn<QStringList>("before"); // stored before A loads
    QTest::addColumn<QStringList>("other"); // the other instance's steps
    QTest::addColumn<QStringList>("expected"); // stored after A adds "mine" and saves

    // The "before" and "other" columns hold full URLs, while "expected" holds bare names that the
    // test passes through doc().
    const QString a = doc(QStringLiteral("a")).toString();
    const QString b = doc(QStringLiteral("b")).toString();
    const QString c = doc(QStringLiteral("c")).toString();
    // The stored order is newest first: "mine" is added last, "b" came from the other instance,
    // and "a" was there from the start.
    QTest::newRow("both additions")
        << QStringList {a} << QStringList {QStringLiteral("add"), b}
        << QStringList {QStringLiteral("mine"), QStringLiteral("b"), QStringLiteral("a")};
    // The instance under test still holds "a" in memory when it saves. Writing its list back as it
    // is would bring the removed entry back.
    QTest::newRow("removal kept") << QStringList {a, b} << QStringList {QStringLiteral("remove"), a}
                                  << QStringList {QStringLiteral("mine"), QStringLiteral("b")};
    QTest::newRow("clear kept") << QStringList {a, b}
                                << QStringList {QStringLiteral("clear"), QStringLiteral("add"), c}
                                << QStringList {QStringLiteral("mine"), QStringLiteral("c")};
    // The pin made by the other instance must survive the merge and puts "a" above the newer
    // "mine".
    QTest::newRow("pin from elsewhere")
        << QStringList {a, b} << QStringList {QStringLiteral("pin"), a}
        << QStringList {QStringLiteral("a"), QStringLiteral("mine"), QStringLiteral("b")};
}

void TestRecentShared::instancesMerge()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, other);
    QFETCH(QStringList, expected);
    {
        // The seeding configuration and action are gone at the end of this block, so the instance
        // below gets its list from the file and not from shared objects.
        ZConfig seed(rcPath(), ZConfig::SimpleConfig);
        ZRecentFilesAction seeding(nullptr);
        for (const QString &url : std::as_const(before)) {
            seeding.addUrl(QUrl(url));
        }
        seeding.saveEntries(seed.group(QStringLiteral("RecentFiles")));
    }
    ZConfig config(rcPath(), ZConfig::SimpleConfig);
    ZRecentFilesAction mine(nullptr);
    mine.loadEntries(config.group(QStringLiteral("RecentFiles")));
    // Guards the premise: unless the old entries really were loaded, the removal and clear rows
    // would pass without testing a merge.
    QCOMPARE(mine.urls().size(), before.size());

    // The point of the test is this order: loaded above, changed on disk here, then added to and
    // saved below from a list that is out of date.
    QVERIFY(ZOtherProcess::run(QStringList {QStringLiteral("--recent")} + other));
    mine.addUrl(doc(QStringLiteral("mine")));
    mine.saveEntries(config.group(QStringLiteral("RecentFiles")));

    QList<QUrl> wanted;
    for (const QString &name : std::as_const(expected)) {
        wanted.append(doc(name));
    }
    // Comparing the lists also checks their order, not just their content.
    QCOMPARE(storedUrls(), wanted);
    QCOMPARE(mine.urls(), wanted); // the menu shows the merged list
}

// Three processes: two other instances, both loaded before either saves, save at about the same
// moment as this one; the store's lock keeps every addition.
void TestRecentShared::concurrentSavesKeepEvery()
{
    // Holds the signal files: one "ready" file written by each child, and one "go" file written
    // here that releases both.
    QTemporaryDir sync;
    const QString go = sync.filePath(QStringLiteral("go"));
    ZConfig config(rcPath(), ZConfig::SimpleConfig);
    ZRecentFilesAction mine(nullptr);
    mine.loadEntries(config.group(QStringLiteral("RecentFiles")));

    QList<QProcess *> others;
    QStringList readies;
    for (int i = 0; i < 2; ++i) {
        // With the test object as parent, the process object is cleaned up even when a failed
        // check leaves the function early.
        auto *process = new QProcess(this);
        const QString ready = sync.filePath(QStringLiteral("ready%1").arg(i));
        readies << ready;
        // Started directly so that both children run side by side. Each one loads, reports ready,
        // waits for "go", adds its own document and saves.
        process->start(QCoreApplication::applicationFilePath(),
            otherArguments(
                {QStringLiteral("--recent"), QStringLiteral("ready"), ready, QStringLiteral("wait"),
                    go, QStringLiteral("add"), doc(QStringLiteral("other%1").arg(i)).toString()}));
        others << process;
    }
    // Both children must have loaded the empty list before anyone saves. A child that loaded later
    // could find the other additions already stored, and nothing would need merging.
    for (const QString &ready : std::as_const(readies)) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ready), 20000);
    }
    // Added before the release so that this process has nothing left to do but save, which brings
    // its save close to those of the children.
    mine.addUrl(doc(QStringLiteral("mine")));
    QFile(go).open(QIODevice::WriteOnly);
    mine.saveEntries(config.group(QStringLiteral("RecentFiles")));
    for (QProcess *process : std::as_const(others)) {
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->exitCode(), 0);
    }
    // The order of the three saves is open, so the test checks the number and presence of the
    // entries, not their order. One save overwriting another would leave fewer than three.
    const QList<QUrl> stored = storedUrls();
    QCOMPARE(stored.size(), 3);
    for (const QString &name :
        {QStringLiteral("mine"), QStringLiteral("other0"), QStringLiteral("other1")}) {
        QVERIFY2(stored.contains(doc(name)), qPrintable(name));
    }
}

// A running instance with a shared configuration shows what another instance saves.
void TestRecentShared::runningInstanceFollows()
{
    // Opened as a shared configuration, in contrast to the plain ZConfig of the merge tests, since
    // this test is about following changes while running.
    ZSharedConfigPtr config = ZSharedConfig::openConfig(RcName, ZConfig::SimpleConfig);
    ZRecentFilesAction mine(nullptr);
    mine.loadEntries(config->group(QStringLiteral("RecentFiles")));
    // Never saved, so it exists in this instance's memory alone and shows whether following
    // replaces the list or merges into it.
    mine.addUrl(doc(QStringLiteral("unsaved")));
    // Created after the addition above, so the signal for the instance's own change is not
    // counted.
    QSignalSpy changed(&mine, &ZRecentFilesAction::entriesChanged);

    QVERIFY(ZOtherProcess::run({QStringLiteral("--recent"), QStringLiteral("add"),
        doc(QStringLiteral("elsewhere")).toString()}));
    // The waiting macro runs the event loop, which lets the change notification arrive; a plain
    // check here would be too early.
    QTRY_VERIFY_WITH_TIMEOUT(
        mine.urls().contains(doc(QStringLiteral("elsewhere"))), ZOtherProcess::Bound);
    QVERIFY(changed.size() >= 1);
    QVERIFY(mine.urls().contains(doc(QStringLiteral("unsaved")))); // own work stays

    // Followed removals too; with following off, nothing changes any more.
    QVERIFY(ZOtherProcess::run({QStringLiteral("--recent"), QStringLiteral("remove"),
        doc(QStringLiteral("elsewhere")).toString()}));
    QTRY_VERIFY_WITH_TIMEOUT(
        !mine.urls().contains(doc(QStringLiteral("elsewhere"))), ZOtherProcess::Bound);
    mine.setFollowsChanges(false);
    const QList<QUrl> now = mine.urls();
    // The configuration's own watcher tells when the change has been seen.
    const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(config);
    QSignalSpy seen(watcher.data(), &ZConfigWatcher::configChanged);
    QVERIFY(ZOtherProcess::run({QStringLiteral("--recent"), QStringLiteral("add"),
        doc(QStringLiteral("later")).toString()}));
    // Once the watcher has fired, the news has reached this process. The unchanged list below is
    // then due to following being off and not to a notification still on its way.
    QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty(), ZOtherProcess::Bound);
    QCOMPARE(mine.urls(), now);
}

// Encodings, pins and the maximum survive a save and load; the entry reports its encoding.
void TestRecentShared::detailsPersist()
{
    {
        ZConfig config(rcPath(), ZConfig::SimpleConfig);
        ZRecentFilesAction action(nullptr);
        // Four documents are added against a maximum of three. The pinned one is the oldest but
        // stays, so "b" drops out and pinned, d, c remain.
        action.setMaxItems(3);
        action.addUrl(doc(QStringLiteral("pinned")), QString(), QStringLiteral("ISO-8859-15"));
        action.setPinned(doc(QStringLiteral("pinned")), true);
        for (const QString &name :
            {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}) {
            action.addUrl(doc(name));
        }
        action.setEncodingForUrl(doc(QStringLiteral("d")), QStringLiteral("KOI8-R"));
        // The pinned entry outlives newer ones and stays on top.
        QCOMPARE(action.urls(),
            (QList<QUrl> {doc(QStringLiteral("pinned")), doc(QStringLiteral("d")),
                doc(QStringLiteral("c"))}));
        action.saveEntries(config.group(QStringLiteral("RecentFiles")));
    }
    ZConfig config(rcPath(), ZConfig::SimpleConfig);
    ZRecentFilesAction action(nullptr);
    // A new action starts with 10, which proves that the 3 checked after loading came from the
    // file.
    QCOMPARE(action.maxItems(), 10);
    action.loadEntries(config.group(QStringLiteral("RecentFiles")));
    QCOMPARE(action.maxItems(), 3);
    QVERIFY(action.isPinned(doc(QStringLiteral("pinned"))));
    QVERIFY(!action.isPinned(doc(QStringLiteral("d"))));
    QCOMPARE(action.encodingForUrl(doc(QStringLiteral("pinned"))), QStringLiteral("ISO-8859-15"));
    QCOMPARE(action.encodingForUrl(doc(QStringLiteral("d"))), QStringLiteral("KOI8-R"));
    QCOMPARE(action.encodingForUrl(doc(QStringLiteral("c"))), QString());

    QSignalSpy chosen(&action, &ZRecentFilesAction::urlSelectedWithEncoding);
    // Index 0 is the pinned entry, so index 1 is "d", the newest of the others. Triggering it must
    // hand over both the URL and the stored encoding.
    action.menu<QMenu *>()->actions().at(1)->trigger();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toUrl(), doc(QStringLiteral("d")));
    QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("KOI8-R"));
    // Adding it again without an encoding keeps the one remembered.
    action.addUrl(doc(QStringLiteral("d")));
    QCOMPARE(action.encodingForUrl(doc(QStringLiteral("d"))), QStringLiteral("KOI8-R"));
}

void TestRecentShared::contextMenuPinsAndRemoves()
{
    ZRecentFilesAction action(nullptr);
    action.addUrl(doc(QStringLiteral("a")));
    action.addUrl(doc(QStringLiteral("b")));
    ZRecentFilesActionPrivate *d = ZRecentFilesActionPrivate::get(&action);
    // The clear action sits in the same menu but is no entry, so it gets no context menu and the
    // result is null.
    QVERIFY(!d->createContextMenu(
        action.menu<QMenu *>()->findChild<QAction *>(QStringLiteral("clear_action"))));

    // The entries are b, a with the newest first, so "a" is at index 1.
    QAction *itemA = action.menu<QMenu *>()->actions().at(1);
    // The caller owns the returned menu, hence the smart pointer.
    std::unique_ptr<QMenu> context(d->createContextMenu(itemA));
    QVERIFY(context);
    context->findChild<QAction *>(QStringLiteral("pin_entry"))->trigger();
    QVERIFY(action.isPinned(doc(QStringLiteral("a"))));
    QCOMPARE(action.urls().value(0), doc(QStringLiteral("a")));
    // Compares pointers: pinning moves the existing action to the top instead of building a new
    // one.
    QCOMPARE(action.menu<QMenu *>()->actions().at(0), itemA);

    // With "a" now first, index 1 is "b". The reset also deletes the earlier context menu.
    context.reset(d->createContextMenu(action.menu<QMenu *>()->actions().at(1)));
    context->findChild<QAction *>(QStringLiteral("remove_entry"))->trigger();
    QCOMPARE(action.urls(), QList<QUrl> {doc(QStringLiteral("a"))});

    // Delete on the highlighted entry removes it, in the menu and in any menu watched so.
    action.addUrl(doc(QStringLiteral("c")));
    QMenu other;
    d->watchMenu(&other);
    // The first pass has a, c and removes "c" through the action's own menu. The second adds "d",
    // giving a, d, and removes it through the other menu.
    for (QMenu *menu : {action.menu<QMenu *>(), &other}) {
        if (menu == &other) {
            action.addUrl(doc(QStringLiteral("d")));
            // Filled only in the second pass, so the other menu gets the current entries and not
            // the one already removed.
            other.addActions(action.menu<QMenu *>()->actions());
        }
        menu->popup(QPoint(0, 0));
        QTRY_VERIFY(menu->isVisible());
        // Below the pinned entry: the newest of the others.
        QAction *entry = menu->actions().at(1);
        const QUrl removed = action.urls().at(1);
        // The key press acts on the highlighted entry, so it must be set first. The event is sent
        // directly and handled before the next line, so the result can be checked without waiting.
        menu->setActiveAction(entry);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &press);
        QVERIFY(!action.urls().contains(removed));
        QVERIFY(action.urls().contains(doc(QStringLiteral("a"))));
        menu->hide();
    }
}

// What we write into the desktop's list is what GTK reads from it.
void TestRecentShared::ownXbelReadByGtk()
{
    if (gtkPython().isEmpty()) {
        QSKIP("no Python with GTK 3 (python3-gi, gir1.2-gtk-3.0)");
    }
    // The name mixes XML special characters, spaces, quotes and a non-ASCII letter, so it passes
    // only if both URL encoding and XML escaping are right.
    const QUrl odd = QUrl::fromLocalFile(QStringLiteral("/srv/documents/a & <b> \"c\" ü.txt"));
    ZRecentFilesAction action(nullptr);
    // Set before the additions because they are what writes to the desktop's list; this test never
    // calls saveEntries().
    action.setSharedWithDesktop(true);
    action.addUrl(doc(QStringLiteral("notes.txt")));
    // XML 1.0 does not allow the control character U+0001 even when escaped. It must be left out,
    // which is why the name expected below ends after the space.
    action.addUrl(odd, QStringLiteral("Name & <more> \"quoted\" \x01"));
    action.addUrl(doc(QStringLiteral("notes.txt"))); // again: one item, counted twice

    bool ok = false;
    const QStringList items = runGtk({QStringLiteral("read")}, &ok);
    QVERIFY(ok);
    QCOMPARE(items.size(), 2);
    const QString app = QCoreApplication::applicationName();
    // The type by file name, as far as this machine's MIME database knows it.
    const QMimeType known = QMimeDatabase().mimeTypeForFile(
        QStringLiteral("notes.txt"), QMimeDatabase::MatchExtension);
    // The tabs around the type match the peer's line format. Both documents end in .txt, so one
    // expected type serves for both.
    const QString type = QStringLiteral("\t")
        + (known.isValid() ? known.name() : QStringLiteral("application/octet-stream"))
        + QStringLiteral("\t");
    QVERIFY2(items.contains(doc(QStringLiteral("notes.txt")).toString(QUrl::FullyEncoded) + type
                 + app + QStringLiteral("\tnotes.txt")),
        qPrintable(items.join(QLatin1Char('\n'))));
    QVERIFY2(items.contains(QString::fromLatin1(odd.toEncoded()) + type + app
                 + QStringLiteral("\tName & <more> \"quoted\" ")),
        qPrintable(items.join(QLatin1Char('\n'))));
}

// What GTK writes, we read and offer for the MIME types the application names; adding our own
// entry then keeps GTK's registration.
void TestRecentShared::gtkXbelReadByUs()
{
    if (gtkPython().isEmpty()) {
        QSKIP("no Python with GTK 3 (python3-gi, gir1.2-gtk-3.0)");
    }
    const QUrl text = doc(QStringLiteral("from gtk.txt"));
    const QUrl image = doc(QStringLiteral("picture.png"));
    bool ok = false;
    runGtk({QStringLiteral("add"), text.toString(QUrl::FullyEncoded), QStringLiteral("text/plain"),
               QStringLiteral("From GTK")},
        &ok);
    QVERIFY(ok);
    runGtk({QStringLiteral("add"), image.toString(QUrl::FullyEncoded), QStringLiteral("image/png"),
               QStringLiteral("Picture")},
        &ok);
    QVERIFY(ok);

    ZConfig config(rcPath(), ZConfig::SimpleConfig);
    ZRecentFilesAction action(nullptr);
    action.setSharedWithDesktop(true);
    // Limits what is offered from the desktop's list: the text entry passes, the image/png one
    // does not.
    action.setDesktopMimeTypes({QStringLiteral("text/plain")});
    action.loadEntries(config.group(QStringLiteral("RecentFiles")));
    // No list of the application's own is stored at this point, so the single entry can only come
    // from what GTK wrote.
    QCOMPARE(action.urls(), QList<QUrl> {text});
    QCOMPARE(action.menu<QMenu *>()->actions().at(0)->text(),
        QStringLiteral("From GTK [/srv/documents/from gtk.txt]"));

    // No display name is given, so GTK's title must stay, and the application is added to the
    // existing item's registrations.
    action.addUrl(text);
    const QStringList items = runGtk({QStringLiteral("read")}, &ok);
    QVERIFY(ok);
    // The image is still in the desktop's list although it was filtered from the menu: filtering
    // affects what is shown, not what is kept.
    QCOMPARE(items.size(), 2);
    bool found = false;
    for (const QString &item : items) {
        const QStringList fields = item.split(QLatin1Char('\t'));
        if (QUrl(fields.value(0)) == text) {
            found = true;
            QStringList sorted
                = QStringList {QCoreApplication::applicationName(), QStringLiteral("gtkpeer")};
            // The peer prints the application names sorted, so the expected names are sorted
            // before joining.
            sorted.sort();
            QCOMPARE(fields.value(2), sorted.join(QLatin1Char(',')));
            QCOMPARE(fields.value(3), QStringLiteral("From GTK"));
        }
    }
    // Without this check the loop would pass silently if no item matched the URL.
    QVERIFY(found);
}

// Other bookmarks stay byte for byte; what we write is escaped and well-formed.
void TestRecentShared::xbelKeepsOthersAndEscapes()
{
    // Holds escaped characters, non-ASCII text and an unknown element. Parsing and writing the
    // document out again could alter any of these, so the check for the same bytes demands that
    // the new bookmark be inserted into the existing text.
    const QByteArray other = "  <bookmark href=\"https://example.org/x?a=1&amp;b=2\" "
                             "added=\"2020-01-01T00:00:00Z\" modified=\"2020-01-01T00:00:00Z\" "
                             "visited=\"2020-01-01T00:00:00Z\">\n"
                             "    <title>Ünïcode &lt;title&gt;</title>\n"
                             "    <info><metadata owner=\"http://freedesktop.org\">"
                             "<mime:mime-type type=\"text/html\"/><bookmark:applications>"
                             "<bookmark:application name=\"web\" exec=\"'web %u'\" "
                             "modified=\"2020-01-01T00:00:00Z\" count=\"3\"/>"
                             "</bookmark:applications></metadata></info>\n"
                             "    <unknown-extension keep=\"me\"/>\n"
                             "  </bookmark>\n";
    const QByteArray document
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\"\n"
          "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
          "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n>\n"
        + other + "</xbel>\n";
    bool ok = false;
    // Title, application name and URL carry quotes and markup that would end an attribute or
    // element early if written unescaped.
    const QByteArray written = ZRecentXbel::addBookmark(document, doc(QStringLiteral("x\"y")),
        QStringLiteral("text/plain"), QStringLiteral("</title><evil attr=\"1\">&"),
        QStringLiteral("app\"&<>"), QStringLiteral("'app %u'"), QDateTime::currentDateTimeUtc(),
        &ok);
    QVERIFY(ok);
    QVERIFY(written.contains(other));
    const QList<ZRecentXbel::Bookmark> read = ZRecentXbel::parse(written, &ok);
    QVERIFY(ok);
    // The new bookmark comes after the existing one, so index 0 is the old entry and index 1 the
    // new one.
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(0).title, QStringLiteral("Ünïcode <title>"));
    QCOMPARE(read.at(1).url, doc(QStringLiteral("x\"y")));
    QCOMPARE(read.at(1).title, QStringLiteral("</title><evil attr=\"1\">&"));
    QCOMPARE(read.at(1).applications, QStringList {QStringLiteral("app\"&<>")});
    QVERIFY(!written.contains("<evil"));
}

// A hostile or foreign file is read within bounds and never rewritten.
void TestRecentShared::hostileXbel_data()
{
    QTest::addColumn<QByteArray>("document");
    // Leaves the root element open; the rows that use it add the content and, where the document
    // should be complete, the closing tag.
    const QByteArray head
        = "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\" "
          "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
          "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    QTest::newRow("not well-formed") << QByteArray(head + "<bookmark href=\"file:///a\">");
    QTest::newRow("not XBEL") << QByteArray("<?xml version=\"1.0\"?><html></html>");
    // Well formed, with 100 nested elements below the root, so it must be the depth that gets it
    // refused.
    QTest::newRow("too deep") << QByteArray(
        head + QByteArray("<a>").repeated(100) + QByteArray("</a>").repeated(100) + "</xbel>");
    // Each entity repeats the one before 16 times and the title uses the last one 4 times: 4 times
    // 16 to the fourth power is 262144 copies of the first string from a few hundred bytes.
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE xbel [<!ENTITY a "
                      "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                      "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>"
                      "<xbel version=\"1.0\"><bookmark "
                      "href=\"file:///a\"><title>&e;&e;&e;&e;</title></bookmark></xbel>");
    // The byte 0xFF cannot occur in UTF-8.
    QTest::newRow("invalid UTF-8") << QByteArray(head + "<bookmark href=\"file:///\xff\"/></xbel>");
    // The padding alone equals the size limit, so the root element around it takes the document
    // over the limit.
    QTest::newRow("too large") << QByteArray(
        head + QByteArray(int(ZRecentXbel::MaximumFileSize), ' ') + "</xbel>");
}

void TestRecentShared::hostileXbel()
{
    QFETCH(QByteArray, document);
    // Starts as true, so the check holds only if parse() itself reports the failure.
    bool ok = true;
    ZRecentXbel::parse(document, &ok);
    QVERIFY(!ok);
    const QString path = ZRecentXbel::defaultPath();
    // The folder of the desktop's list may not exist yet, and opening the file does not create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(document), document.size());
    // Closed before addToFile() so that the complete document is on disk when it is read.
    file.close();
    QVERIFY(!ZRecentXbel::addToFile(path, doc(QStringLiteral("a")), QStringLiteral("text/plain"),
        QStringLiteral("a"), QStringLiteral("app"), QStringLiteral("app")));
    // Read again from disk: a refused addition must leave the same bytes, with nothing cut off or
    // appended.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == document);
}

// A document the reader tolerates but that would no longer be well formed with a bookmark
// spliced in (a NUL among the root's attributes, found by fuzzing) is left as it is.
void TestRecentShared::readableButNotRewritable()
{
    QFile input(QStringLiteral(ZPK_TEST_DATA_DIR)
        + QLatin1String("/../../../fuzz/regressions/recentxbel/stray-nul-in-root-attributes"));
    QVERIFY(input.open(QIODevice::ReadOnly));
    const QByteArray document = input.readAll();
    // Makes sure the input still has the byte that matters; a copy without it would no longer test
    // this case.
    QVERIFY(document.contains('\0'));
    bool written = true;
    const QByteArray result = ZRecentXbel::addBookmark(document, doc(QStringLiteral("a")),
        QStringLiteral("text/plain"), QStringLiteral("a"), QStringLiteral("app"),
        QStringLiteral("app"), QDateTime::currentDateTimeUtc(), &written);
    QVERIFY(!written);
    // A refusal returns no bytes at all, so a caller must check the flag before writing the
    // result, or it would empty the user's file.
    QVERIFY(result.isEmpty());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Set before the branch so that the children have the same name. It is also the name
    // registered in the desktop's list, which the GTK tests expect to read back.
    app.setApplicationName(QStringLiteral("tst_zrecentshared"));
    // Must come before the tests run: a child that went on to qExec() would have its arguments
    // read as Qt Test options and would not act as an instance.
    if (ZOtherProcess::isOther(argc, argv)) {
        return ZOtherProcess::main(app.arguments(), &otherInstance);
    }
    TestRecentShared test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zrecentshared.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zhelpclient.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Receives what the help client opens instead of a help viewer.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Filled in call order and never emptied here. TestHelpClient::cleanup() clears it, so a size
    // of 1 means one URL was opened by the current row.
    QList<QUrl> urls;
public Q_SLOTS:
    // QDesktopServices calls this by the name given to setUrlHandler(), so renaming it or changing
    // its argument breaks the tests at run time, not at compile time.
    void open(const QUrl &url) { urls.append(url); }
};

// Each data row runs as a separate test with cleanup() after it, so the desktop files, the
// handbook and the caught URLs of one row never reach the next.
class TestHelpClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void invokeHelp_data();
    void invokeHelp();
    void followsSymbolicLinks();
    void htmlHandbook_data();
    void htmlHandbook();
    void helpViewerFound_data();
    void helpViewerFound();
    void nothingOpenedIsReported();

private:
    static QString applicationsDir(const QString &where);
    static void writeDesktopFile(const QString &fixture);
    static void writeViewer(const QString &name, const QByteArray &entries);
    static QString handbookRoot();
    // setUrlHandler() is given this object's address, so it has to outlive the registrations that
    // cleanupTestCase() takes back.
    UrlCatcher m_catcher;
};

void TestHelpClient::initTestCase()
{
    // The name is part of the expected results: with no application name passed, URLs start with
    // help:/helpclienttest/ and the desktop file looked up is helpclienttest.desktop.
    QCoreApplication::setApplicationName(QStringLiteral("helpclienttest"));
    // One handler for each scheme a test can lead to: help for the normal case, https for an
    // absolute documentation URL, file for HTML handbook pages. A scheme left out would go to the
    // real desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("help"), &m_catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_catcher, "open");
    const QStringList dirs
        = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // The user's folder first, then the system's: the order "later wins" refers to.
    QCOMPARE(dirs.size(), 2);
    // applicationsDir() relies on this order and on there being two folders, since it takes the
    // first as "home" and the last as "dirs".
    QCOMPARE(dirs.first(), QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
}

void TestHelpClient::cleanup()
{
    m_catcher.urls.clear();
    // The handbook path is static state of ZHelpClient and would otherwise still be set for tests
    // that expect none.
    ZHelpClient::setHtmlHandbook(QString());
    QDir(handbookRoot()).removeRecursively();
    for (const QString &dir :
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        // Deletes the applications folders with everything in them, so the environment of the run
        // has to point the standard locations at throwaway folders.
        QDir(dir).removeRecursively();
    }
}

void TestHelpClient::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("help"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

QString TestHelpClient::applicationsDir(const QString &where)
{
    const QStringList dirs
        = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // Any value other than "home" selects the last folder, the one whose files win.
    return where == QLatin1String("home") ? dirs.first() : dirs.last();
}

// "<home|dirs>:<relative path>:<documentation path or '-' for none>"
void TestHelpClient::writeDesktopFile(const QString &fixture)
{
    const QStringList parts = fixture.split(QLatin1Char(':'));
    // A failing QVERIFY marks the test as failed but returns from this helper only. It also
    // returns no value, so the helper has to stay void.
    QVERIFY(parts.size() >= 3);
    const QString path = applicationsDir(parts.at(0)) + QLatin1Char('/') + parts.at(1);
    const QString docPath = parts.mid(2).join(QLatin1Char(':'));
    // Creates the subfolders of the relative path as well, such as vendor/deep for
    // "vendor/deep/editor.desktop".
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray text = "[Desktop Entry]\nType=Application\nName=Fixture\n";
    // With "-" the key is left out altogether, which is not the same as a key with an empty value.
    if (docPath != QLatin1String("-")) {
        text += "X-DocPath=" + docPath.toUtf8() + '\n';
    }
    // The file is closed, and so written out, when it goes out of scope here, before the client
    // reads it.
    file.write(text);
}

void TestHelpClient::invokeHelp_data()
{
    QTest::addColumn<QStringList>("desktopFiles");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("appname");
    QTest::addColumn<QString>("expected");

    const QStringList none;
    QTest::newRow("no arguments: the application's index")
        << none << QString() << QString() << "help:/helpclienttest/index.html";
    QTest::newRow("anchor is a page") << none << "config"
                                      << "editor"
                                      << "help:/editor/config.html";
    // The anchor already names a page, so no ".html" is added, unlike "config" in the row above.
    QTest::newRow("anchor with fragment is used as given") << none << "basics.html#keys"
                                                           << "editor"
                                                           << "help:/editor/basics.html#keys";
    QTest::newRow("anchor without application name")
        << none << "intro" << QString() << "help:/helpclienttest/intro.html";
    // Were the URL built with chained arg() calls, the "%1" inside "ed%1" would be taken for a
    // placeholder and replaced by the anchor. The expected "%25" is the encoded percent sign.
    QTest::newRow("percent signs are not expanded twice") << none << "a%1b"
                                                          << "ed%1"
                                                          << "help:/ed%251/a%251b.html";
    QTest::newRow("desktop file without documentation path")
        << QStringList {"home:editor.desktop:-"} << "config"
        << "editor"
        << "help:/editor/config.html";
    QTest::newRow("documentation path wins over the anchor")
        << QStringList {"home:editor.desktop:editor/index.html"} << "config"
        << "editor"
        << "help:/editor/index.html";
    QTest::newRow("documentation path of the running application")
        << QStringList {"dirs:helpclienttest.desktop:guide/start.html"} << QString() << QString()
        << "help:/guide/start.html";
    QTest::newRow("absolute documentation URL replaces help:/")
        << QStringList {"home:editor.desktop:https://docs.example.org/editor/"} << "x"
        << "editor"
        << "https://docs.example.org/editor/";
    QTest::newRow("found in a subfolder")
        << QStringList {"dirs:vendor/deep/editor.desktop:vendor-editor/index.html"} << QString()
        << "editor"
        << "help:/vendor-editor/index.html";
    QTest::newRow("later folder decides") << QStringList {"home:editor.desktop:first/index.html",
        "dirs:editor.desktop:second/index.html"}
                                          << QString() << "editor"
                                          << "help:/second/index.html";
    // The file is chosen before its key is read: the one in the last folder has no path, so the
    // result falls back to name and anchor instead of returning to first/index.html.
    QTest::newRow("later folder without documentation path decides too")
        << QStringList {"home:editor.desktop:first/index.html", "dirs:editor.desktop:-"} << "tips"
        << "editor"
        << "help:/editor/tips.html";
    QTest::newRow("other application's file is not used")
        << QStringList {"home:editorx.desktop:other/index.html"} << QString() << "editor"
        << "help:/editor/index.html";
    // Used as a wildcard, "ed*" would match editor.desktop and give help:/wrong/index.html. The
    // next two rows check the same for "?" and for a character set.
    QTest::newRow("star in the name is literal")
        << QStringList {"home:editor.desktop:wrong/index.html"} << QString() << "ed*"
        << "help:/ed*/index.html";
    QTest::newRow("question mark in the name is literal")
        << QStringList {"home:editor.desktop:wrong/index.html"} << QString() << "edito?"
        << "help:/edito?/index.html";
    QTest::newRow("brackets in the name are literal")
        << QStringList {"home:editor.desktop:wrong/index.html"} << QString() << "[e]ditor"
        << "help:/[e]ditor/index.html";
    // As a pattern the name would match both files; taken literally it matches only the second.
    QTest::newRow("literal star matches its own file")
        << QStringList {"home:editor.desktop:wrong/index.html", "home:ed*.desktop:star/index.html"}
        << QString() << "ed*"
        << "help:/star/index.html";
    // The file does exist at that relative path, but the lookup compares file names, and no file
    // name contains a slash.
    QTest::newRow("name with a slash finds no file")
        << QStringList {"home:vendor/editor.desktop:wrong/index.html"} << QString()
        << "vendor/editor"
        << "help:/vendor/editor/index.html";
    QTest::newRow("case matters") << QStringList {"home:editor.desktop:wrong/index.html"}
                                  << QString() << "Editor"
                                  << "help:/Editor/index.html";
}

void TestHelpClient::invokeHelp()
{
    QFETCH(QStringList, desktopFiles);
    QFETCH(QString, anchor);
    QFETCH(QString, appname);
    QFETCH(QString, expected);

    for (const QString &fixture : std::as_const(desktopFiles)) {
        writeDesktopFile(fixture);
    }
    QVERIFY(ZHelpClient::invokeHelp(anchor, appname));
    // Checked before first() is used, which needs a list that isn't empty.
    QCOMPARE(m_catcher.urls.size(), 1);
    QCOMPARE(m_catcher.urls.first().toString(), expected);
}

void TestHelpClient::followsSymbolicLinks()
{
    // A linked folder and a linked file, both outside the applications folders.
    const QString outside = qEnvironmentVariable("ZPK_TEST_ROOT") + QLatin1String("/elsewhere");
    QVERIFY(QDir().mkpath(outside + QLatin1String("/vendor")));
    const QString apps = applicationsDir(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(apps));
    // Pairs of target file and documentation folder; "index.html" is added below, so the first
    // entry becomes X-DocPath=linked-folder/index.html.
    for (const auto &[file, docPath] : {std::pair {"/vendor/editor.desktop", "linked-folder/"},
             std::pair {"/viewer-target.desktop", "linked-file/"}}) {
        QFile desktop(outside + QLatin1String(file));
        QVERIFY(desktop.open(QIODevice::WriteOnly));
        desktop.write(
            QByteArray("[Desktop Entry]\nType=Application\nX-DocPath=") + docPath + "index.html\n");
    }
    QVERIFY(QFile::link(outside + QLatin1String("/vendor"), apps + QLatin1String("/vendor")));
    // The link is called viewer.desktop and its target viewer-target.desktop, so looking up
    // "viewer" succeeds only if the link's own name counts.
    QVERIFY(QFile::link(outside + QLatin1String("/viewer-target.desktop"),
        apps + QLatin1String("/viewer.desktop")));

    ZHelpClient::invokeHelp(QString(), QStringLiteral("editor"));
    ZHelpClient::invokeHelp(QString(), QStringLiteral("viewer"));
    QCOMPARE(m_catcher.urls,
        (QList<QUrl> {QUrl(QStringLiteral("help:/linked-folder/index.html")),
            QUrl(QStringLiteral("help:/linked-file/index.html"))}));
    // cleanup() removes just the handbook and the applications folders, so this folder is removed
    // here.
    QDir(outside).removeRecursively();
}

QString TestHelpClient::handbookRoot()
{
    return qEnvironmentVariable("ZPK_TEST_ROOT") + QLatin1String("/handbook");
}

// A desktop entry in the user's applications folder, with @p entries after the usual ones.
void TestHelpClient::writeViewer(const QString &name, const QByteArray &entries)
{
    const QString apps = applicationsDir(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(apps));
    QFile file(apps + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The entries land in the same [Desktop Entry] group, so they have to be complete lines, each
    // with its own line break.
    file.write("[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %u\n" + entries);
}

// Without a help viewer on the desktop, the page the "help:" URL names is opened from the HTML
// handbook the application installed.
void TestHelpClient::htmlHandbook_data()
{
    QTest::addColumn<QString>("handbook"); // "folder", "file", or a path relative to the root
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("desktopFile"); // the application's, as for invokeHelp(); or empty
    QTest::addColumn<QString>("expected"); // below the handbook root; empty: nothing opened

    QTest::newRow("folder: first page") << "folder" << QString() << QString() << "html/index.html";
    QTest::newRow("folder: a page") << "folder"
                                    << "config" << QString() << "html/config.html";
    QTest::newRow("folder: page and fragment")
        << "folder"
        << "config.html#fonts" << QString() << "html/config.html#fonts";
    QTest::newRow("folder: page in a subfolder")
        << "folder"
        << "tools/grep" << QString() << "html/tools/grep.html";
    // The first part of the path is dropped whatever it is: "guide" here, the application's name
    // in the other rows. The rest, tools/grep.html, is looked up in the handbook folder.
    QTest::newRow("folder: documentation path of the desktop file")
        << "folder"
        << "ignored"
        << "home:helpclienttest.desktop:guide/tools/grep.html"
        << "html/tools/grep.html";
    QTest::newRow("folder: missing page opens nothing") << "folder"
                                                        << "nowhere" << QString() << QString();
    QTest::newRow("folder: a page outside the folder opens nothing")
        << "folder"
        << "../../outside" << QString() << QString();
    // A handbook that is one file stands for every page: "config.html" is ignored, while the
    // fragment is kept.
    QTest::newRow("single file for every page")
        << "file"
        << "config.html#fonts" << QString() << "single.html#fonts";
    QTest::newRow("missing handbook opens nothing")
        << "missing" << QString() << QString() << QString();
}

void TestHelpClient::htmlHandbook()
{
    QFETCH(QString, handbook);
    QFETCH(QString, anchor);
    QFETCH(QString, desktopFile);
    QFETCH(QString, expected);

    const QString root = handbookRoot();
    QVERIFY(QDir().mkpath(root + QLatin1String("/html/tools")));
    for (const char *page : {"/html/index.html", "/html/config.html", "/html/tools/grep.html",
             "/outside.html", "/single.html"}) {
        QFile file(root + QLatin1String(page));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body>page</body></html>\n");
    }
    if (!desktopFile.isEmpty()) {
        writeDesktopFile(desktopFile);
    }
    // "folder" gives html and "file" gives single.html. Any other value, such as "missing", gives
    // a path that is never created.
    const QString path = handbook == QLatin1String("folder")
        ? root + QLatin1String("/html")
        : (handbook == QLatin1String("file") ? root + QLatin1String("/single.html")
                                             : root + QLatin1String("/none"));
    ZHelpClient::setHtmlHandbook(path);
    QCOMPARE(ZHelpClient::htmlHandbook(), path);
    // Has to hold for every row, because an installed viewer would receive the "help:" URL and the
    // handbook would not be used.
    QVERIFY(!ZHelpClient::hasHelpViewer());

    if (expected.isEmpty()) {
        // Has to be registered before the call that warns. It also makes the warning compulsory,
        // as Qt Test fails a test whose ignored message never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No help viewer")));
    }
    QCOMPARE(ZHelpClient::invokeHelp(anchor), !expected.isEmpty());
    if (expected.isEmpty()) {
        QVERIFY(m_catcher.urls.isEmpty());
        return;
    }
    QCOMPARE(m_catcher.urls.size(), 1);
    const QUrl url = m_catcher.urls.first();
    QVERIFY(url.isLocalFile());
    // Cuts off the root and the slash after it, leaving "html/config.html" for example.
    // toLocalFile() drops the fragment, so it is added again for the comparison.
    const QString opened = url.toLocalFile().mid(root.size() + 1)
        + (url.hasFragment() ? QLatin1Char('#') + url.fragment() : QString());
    QCOMPARE(opened, expected);
}

// A relative handbook path is found beside the program, and only an installed help viewer (an
// application handling "help:" URLs) keeps the "help:" URL.
void TestHelpClient::helpViewerFound_data()
{
    QTest::addColumn<QByteArray>("viewer"); // the viewer's extra entries; empty: no viewer
    QTest::addColumn<bool>("helpUrl");
    QTest::newRow("no application for help:") << QByteArray() << false;
    // "helpdesk" begins with "help", so this row fails if schemes are compared by prefix instead
    // of as a whole.
    QTest::newRow("an application for other schemes")
        << QByteArray("MimeType=x-scheme-handler/http;x-scheme-handler/helpdesk;\n") << false;
    QTest::newRow("a hidden help viewer")
        << QByteArray("MimeType=x-scheme-handler/help;\nHidden=true\n") << false;
    // The help scheme comes second in the list, so looking at the first MIME type alone would miss
    // it.
    QTest::newRow("a help viewer")
        << QByteArray("MimeType=text/html;x-scheme-handler/help;\n") << true;
}

void TestHelpClient::helpViewerFound()
{
    QFETCH(QByteArray, viewer);
    QFETCH(bool, helpUrl);
    if (!viewer.isEmpty()) {
        writeViewer(QStringLiteral("viewer.desktop"), viewer);
    }
    QCOMPARE(ZHelpClient::hasHelpViewer(), helpUrl);

    // A folder beside the test program, given relative to it.
    QTemporaryDir beside(QCoreApplication::applicationDirPath() + QLatin1String("/handbook-"));
    // The folder gets a random suffix and is deleted when the object goes out of scope. The
    // program's own folder has to be writable for this.
    QVERIFY(beside.isValid());
    QFile page(beside.filePath(QStringLiteral("index.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    // An empty page is enough, as only its existence and its path matter.
    page.close();
    // Passes just the folder's name, without the program's path, so the page is found only if the
    // client adds that path itself.
    ZHelpClient::setHtmlHandbook(QFileInfo(beside.path()).fileName());

    QVERIFY(ZHelpClient::invokeHelp());
    QCOMPARE(m_catcher.urls.size(), 1);
    // The expected file path is canonical, so the row also holds when the program is reached
    // through a symbolic link.
    QCOMPARE(m_catcher.urls.first(),
        helpUrl ? QUrl(QStringLiteral("help:/helpclienttest/index.html"))
                : QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath()));
}

// What the desktop's URL opener says reaches the caller: with no handler for "help:" (the
// offscreen platform opens nothing) the call answers false, with one true.
void TestHelpClient::nothingOpenedIsReported()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QSKIP("only the offscreen platform is sure to have no URL opener");
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("help"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not support")));
    const bool opened = ZHelpClient::invokeHelp(QStringLiteral("config"));
    // Put back before the first check, because a failing QVERIFY leaves the function at once and
    // the handler would stay unset.
    QDesktopServices::setUrlHandler(QStringLiteral("help"), &m_catcher, "open");
    QVERIFY(!opened);
    QVERIFY(m_catcher.urls.isEmpty());
    // The same call with the handler in place, showing that the earlier false came from the opener
    // and not from the arguments.
    QVERIFY(ZHelpClient::invokeHelp(QStringLiteral("config")));
    QCOMPARE(m_catcher.urls.size(), 1);
}

QTEST_MAIN(TestHelpClient)
#include "tst_zhelpclient.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zhelpclient.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

// Receives what the help client opens instead of a help viewer.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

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

private:
    static QString applicationsDir(const QString &where);
    static void writeDesktopFile(const QString &fixture);
    UrlCatcher m_catcher;
};

void TestHelpClient::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("helpclienttest"));
    QDesktopServices::setUrlHandler(QStringLiteral("help"), &m_catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_catcher, "open");
    const QStringList dirs
        = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // The user's folder first, then the system's: the order "later wins" refers to.
    QCOMPARE(dirs.size(), 2);
    QCOMPARE(dirs.first(), QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
}

void TestHelpClient::cleanup()
{
    m_catcher.urls.clear();
    for (const QString &dir :
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QDir(dir).removeRecursively();
    }
}

void TestHelpClient::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("help"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

QString TestHelpClient::applicationsDir(const QString &where)
{
    const QStringList dirs
        = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    return where == QLatin1String("home") ? dirs.first() : dirs.last();
}

// "<home|dirs>:<relative path>:<documentation path or '-' for none>"
void TestHelpClient::writeDesktopFile(const QString &fixture)
{
    const QStringList parts = fixture.split(QLatin1Char(':'));
    QVERIFY(parts.size() >= 3);
    const QString path = applicationsDir(parts.at(0)) + QLatin1Char('/') + parts.at(1);
    const QString docPath = parts.mid(2).join(QLatin1Char(':'));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray text = "[Desktop Entry]\nType=Application\nName=Fixture\n";
    if (docPath != QLatin1String("-")) {
        text += "X-DocPath=" + docPath.toUtf8() + '\n';
    }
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
    QTest::newRow("anchor with fragment is used as given") << none << "basics.html#keys"
                                                           << "editor"
                                                           << "help:/editor/basics.html#keys";
    QTest::newRow("anchor without application name")
        << none << "intro" << QString() << "help:/helpclienttest/intro.html";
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
    QTest::newRow("later folder without documentation path decides too")
        << QStringList {"home:editor.desktop:first/index.html", "dirs:editor.desktop:-"} << "tips"
        << "editor"
        << "help:/editor/tips.html";
    QTest::newRow("other application's file is not used")
        << QStringList {"home:editorx.desktop:other/index.html"} << QString() << "editor"
        << "help:/editor/index.html";
    QTest::newRow("star in the name is literal")
        << QStringList {"home:editor.desktop:wrong/index.html"} << QString() << "ed*"
        << "help:/ed*/index.html";
    QTest::newRow("question mark in the name is literal")
        << QStringList {"home:editor.desktop:wrong/index.html"} << QString() << "edito?"
        << "help:/edito?/index.html";
    QTest::newRow("brackets in the name are literal")
        << QStringList {"home:editor.desktop:wrong/index.html"} << QString() << "[e]ditor"
        << "help:/[e]ditor/index.html";
    QTest::newRow("literal star matches its own file")
        << QStringList {"home:editor.desktop:wrong/index.html", "home:ed*.desktop:star/index.html"}
        << QString() << "ed*"
        << "help:/star/index.html";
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
    ZHelpClient::invokeHelp(anchor, appname);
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
    for (const auto &[file, docPath] : {std::pair {"/vendor/editor.desktop", "linked-folder/"},
             std::pair {"/viewer-target.desktop", "linked-file/"}}) {
        QFile desktop(outside + QLatin1String(file));
        QVERIFY(desktop.open(QIODevice::WriteOnly));
        desktop.write(
            QByteArray("[Desktop Entry]\nType=Application\nX-DocPath=") + docPath + "index.html\n");
    }
    QVERIFY(QFile::link(outside + QLatin1String("/vendor"), apps + QLatin1String("/vendor")));
    QVERIFY(QFile::link(outside + QLatin1String("/viewer-target.desktop"),
        apps + QLatin1String("/viewer.desktop")));

    ZHelpClient::invokeHelp(QString(), QStringLiteral("editor"));
    ZHelpClient::invokeHelp(QString(), QStringLiteral("viewer"));
    QCOMPARE(m_catcher.urls,
        (QList<QUrl> {QUrl(QStringLiteral("help:/linked-folder/index.html")),
            QUrl(QStringLiteral("help:/linked-file/index.html"))}));
    QDir(outside).removeRecursively();
}

QTEST_MAIN(TestHelpClient)
#include "tst_zhelpclient.moc"

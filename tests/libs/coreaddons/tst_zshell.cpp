// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include <zshell.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

// Checks the two directions between home paths and their tilde form. The data functions derive
// their expected values from the home folder of the running process, and for "~name" from the user
// database. The expanding test also collapses its result again where the short form can be
// recovered, and one test swaps HOME for the root folder for a moment.
class TestShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tildeCollapse_data();
    void tildeCollapse();
    void rootHomeCollapsesNothing();
    void tildeExpand_data();
    void tildeExpand();
};

void TestShell::tildeCollapse_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    const QString home = QDir::homePath();
    QTest::newRow("home itself") << home << QStringLiteral("~");
    QTest::newRow("home with slash") << home + QLatin1Char('/') << QStringLiteral("~/");
    QTest::newRow("file in home") << home + QLatin1String("/docs/a.txt")
                                  << QStringLiteral("~/docs/a.txt");
    // The match has to end at a separator: with the home /home/ann, the path /home/ann2/docs stays
    // as it is.
    QTest::newRow("sibling sharing the prefix")
        << home + QLatin1String("2/docs") << home + QLatin1String("2/docs");
    QTest::newRow("home in the middle")
        << QLatin1String("/mnt") + home << QLatin1String("/mnt") + home;
    QTest::newRow("elsewhere") << QStringLiteral("/usr/share") << QStringLiteral("/usr/share");
    QTest::newRow("relative") << QStringLiteral("docs/a.txt") << QStringLiteral("docs/a.txt");
    QTest::newRow("url") << QLatin1String("file://") + home << QLatin1String("file://") + home;
    QTest::newRow("empty") << QString() << QString();
}

void TestShell::tildeCollapse()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(ZShell::tildeCollapse(path), expected);
}

void TestShell::rootHomeCollapsesNothing()
{
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", "/");
    QCOMPARE(QDir::homePath(), QStringLiteral("/"));
    // Both results are stored and HOME is put back before they are compared, because a failing
    // QCOMPARE returns from the function at once.
    const QString collapsed = ZShell::tildeCollapse(QStringLiteral("/etc/passwd"));
    const QString expanded = ZShell::tildeExpand(QStringLiteral("~/etc"));
    qputenv("HOME", oldHome);
    QCOMPARE(collapsed, QStringLiteral("/etc/passwd"));
    QCOMPARE(expanded, QStringLiteral("/etc")); // not "//etc"
}

void TestShell::tildeExpand_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    const QString home = QDir::homePath(); // the test's own home, not the user database's
    QTest::newRow("tilde alone") << QStringLiteral("~") << home;
    QTest::newRow("file in home") << QStringLiteral("~/docs/a.txt")
                                  << home + QLatin1String("/docs/a.txt");
    QTest::newRow("home with slash") << QStringLiteral("~/") << home + QLatin1Char('/');
    // A user id without an entry in the database gives null, and the two named rows are then left
    // out. The strings belong to getpwuid(), so they are converted right away.
    if (const passwd *me = getpwuid(getuid())) {
        const QString name = QFile::decodeName(me->pw_name);
        // This may differ from the home above, which follows HOME.
        const QString ownHome = QFile::decodeName(me->pw_dir);
        QTest::newRow("named user")
            << QLatin1Char('~') + name + QLatin1String("/x") << ownHome + QLatin1String("/x");
        QTest::newRow("named user alone") << QLatin1Char('~') + name << ownHome;
    }
    // With no home to put in its place, the text stays untouched.
    QTest::newRow("unknown user") << QStringLiteral("~no_such_user_zpk/x")
                                  << QStringLiteral("~no_such_user_zpk/x");
    QTest::newRow("tilde inside") << QStringLiteral("docs/~/a") << QStringLiteral("docs/~/a");
    QTest::newRow("absolute") << QStringLiteral("/usr/share") << QStringLiteral("/usr/share");
    QTest::newRow("url") << QStringLiteral("file:///tmp") << QStringLiteral("file:///tmp");
    QTest::newRow("empty") << QString() << QString();
}

void TestShell::tildeExpand()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(ZShell::tildeExpand(path), expected);
    // The rows "~/docs/a.txt" and "~/" take this way back. A named user's path is left out, since
    // collapsing could not restore the name.
    if (path.startsWith(QLatin1String("~/"))) { // and back
        QCOMPARE(ZShell::tildeCollapse(ZShell::tildeExpand(path)), path);
    }
}

QTEST_GUILESS_MAIN(TestShell)
#include "tst_zshell.moc"

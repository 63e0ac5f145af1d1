#include <zshell.h>

#include <QDir>
#include <QTest>

class TestShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tildeCollapse_data();
    void tildeCollapse();
    void rootHomeCollapsesNothing();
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
    const QString collapsed = ZShell::tildeCollapse(QStringLiteral("/etc/passwd"));
    qputenv("HOME", oldHome);
    QCOMPARE(collapsed, QStringLiteral("/etc/passwd"));
}

QTEST_GUILESS_MAIN(TestShell)
#include "tst_zshell.moc"

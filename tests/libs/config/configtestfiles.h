#ifndef CONFIGTESTFILES_H
#define CONFIGTESTFILES_H

// Files for the store's tests, all below the test's own temporary root.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

inline QString testRoot()
{
    return qEnvironmentVariable("ZPK_TEST_ROOT");
}

// A fresh absolute file path for one test (or one row of it).
inline QString freshPath(const QString &name)
{
    static int counter = 0;
    const QString dir = testRoot() + QLatin1String("/files/") + QString::number(++counter);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

inline void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contents), contents.size());
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#endif

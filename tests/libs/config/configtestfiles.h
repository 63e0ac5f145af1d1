// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef CONFIGTESTFILES_H
#define CONFIGTESTFILES_H

// Files for the store's tests, all below the test's own temporary root, and the child
// processes some of them start.

#include <zconfiggroup.h>
#include <zsharedconfig.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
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

// The store's test programs run themselves again as child processes for what takes a process of
// its own; the child's first argument, "--child-...", names what it does.
inline bool isChildRun(int argc, char **argv)
{
    return argc > 1 && qstrncmp(argv[1], "--child-", 8) == 0;
}

// The main() of a store test program that runs itself again as a child: @p childMain serves the
// child runs, and every other run runs the tests of @p Test under an @p Application.
template<typename Application, typename Test>
int testMainWithChildren(int argc, char **argv, int (*childMain)(int, char **))
{
    if (isChildRun(argc, argv)) {
        return childMain(argc, argv);
    }
    Application app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// Starts this test program again as a child with @p args; its errors show with the test's.
inline void startChild(QProcess &child, const QStringList &args)
{
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), args);
}

// In a child: writes @p value to "key" in group "G" of the shared configuration of @p path and
// leaves the writing to the shared configuration itself (no sync()).
inline void writeSharedKey(const QString &path, const QString &value)
{
    ZConfigGroup(ZSharedConfig::openConfig(path, ZConfig::SimpleConfig), QStringLiteral("G"))
        .writeEntry(QStringLiteral("key"), value);
}

#endif

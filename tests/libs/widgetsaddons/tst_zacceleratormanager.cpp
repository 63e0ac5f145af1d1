// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include <zacceleratormanager.h>

#include <QTest>

class TestZAcceleratorManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsTheLabelsOfTheProcess()
    {
        QVERIFY(ZAcceleratorManager::standardActionNames().isEmpty());
        ZAcceleratorManager::addStandardActionNames(
            {QStringLiteral("&New"), QStringLiteral("Save &As…"), QString()});
        ZAcceleratorManager::addStandardActionNames(
            {QStringLiteral("&New"), QStringLiteral("Fish && &Chips")});
        QCOMPARE(ZAcceleratorManager::standardActionNames(),
            QStringList({"&New", "Save &As…", "Fish && &Chips"}));
    }

    void matchesWithoutAcceleratorMarkers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("standard");
        QTest::newRow("as registered") << QStringLiteral("&New") << true;
        QTest::newRow("no marker") << QStringLiteral("New") << true;
        QTest::newRow("other marker") << QStringLiteral("N&ew") << true;
        QTest::newRow("literal ampersand") << QStringLiteral("Fish && Chips") << true;
        QTest::newRow("other text") << QStringLiteral("&Newer") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void matchesWithoutAcceleratorMarkers()
    {
        QFETCH(QString, text);
        QFETCH(bool, standard);
        QCOMPARE(ZAcceleratorManager::isStandardActionName(text), standard);
    }
};

QTEST_GUILESS_MAIN(TestZAcceleratorManager)
#include "tst_zacceleratormanager.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zlogvalue_p.h"

#include <QTest>

// Checks how long values are shortened for display: values up to MaxLength come back unchanged,
// longer ones as a prefix, an ellipsis and a note with the full length. The rows of cut_data() say
// whether a value is kept, and cut() checks either equality or the parts of the shortened text.
class TestZLogValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cut_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("kept");
        const QString ascii(ZLogValue::MaxLength, QLatin1Char('k'));
        QTest::newRow("short") << QStringLiteral("Ctrl+S") << true;
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("exactly the limit") << ascii << true;
        QTest::newRow("one past the limit") << ascii + QLatin1Char('x') << false;
        QTest::newRow("huge") << QString(100000, QLatin1Char('N')) << false;
        // A character outside the basic plane straddling the limit.
        QTest::newRow("surrogate pair at the limit")
            << QString(ZLogValue::MaxLength - 1, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600")
                + QStringLiteral("tail")
            << false;
    }

    void cut()
    {
        QFETCH(QString, value);
        QFETCH(bool, kept);
        const QString shown = ZLogValue::cut(value);
        if (kept) {
            QCOMPARE(shown, value);
            return;
        }
        QVERIFY(shown.size() < ZLogValue::MaxLength + 40);
        const int ellipsis = shown.indexOf(QChar(0x2026));
        QVERIFY(ellipsis > 0 && ellipsis <= ZLogValue::MaxLength);
        QVERIFY(value.startsWith(shown.left(ellipsis)));
        // In the surrogate row the high half sits at index MaxLength - 1, so a cut after exactly
        // MaxLength units would part the pair.
        QVERIFY(!shown.at(ellipsis - 1).isHighSurrogate());
        QVERIFY2(shown.contains(QString::number(value.size())), qPrintable(shown));
        // Byte arrays and URLs come out alike.
        QCOMPARE(ZLogValue::cut(value.toUtf8()), shown);
    }
};

QTEST_GUILESS_MAIN(TestZLogValue)
#include "tst_zlogvalue.moc"

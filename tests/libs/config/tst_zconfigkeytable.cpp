// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The ordered key table behind a group's entries and the pending changes, against a plain
// model (a list of keys in order and a map of their values) under long runs of random
// operations: small tables without an index, tables that grow an index, removals that leave
// holes to squeeze, and tables filled in one go with duplicate keys.

#include <zconfigkeytable_p.h>

#include <QMap>
#include <QRandomGenerator>
#include <QTest>

namespace {

struct Model
{
    QStringList order;
    QMap<QString, int> values;

    void set(const QString &key, int value)
    {
        if (!values.contains(key)) {
            order.append(key);
        }
        values[key] = value;
    }
    void remove(const QString &key)
    {
        order.removeOne(key);
        values.remove(key);
    }
};

QString keyOf(quint32 n)
{
    return QStringLiteral("key%1").arg(n);
}

// Where the table and the model first differ, or an empty text.
QString difference(const ZConfigKeyTable<int> &table, const Model &model, quint32 keySpace)
{
    if (table.size() != model.order.size()) {
        return QStringLiteral("size %1, expected %2").arg(table.size()).arg(model.order.size());
    }
    QStringList order;
    QString wrong;
    table.forEach([&](const QString &key, int value) {
        order.append(key);
        if (wrong.isEmpty() && model.values.value(key, -1) != value) {
            wrong = QStringLiteral("value of %1 is %2").arg(key).arg(value);
        }
    });
    if (!wrong.isEmpty()) {
        return wrong;
    }
    if (order != model.order) {
        return QStringLiteral("order differs");
    }
    for (quint32 n = 0; n < keySpace; ++n) {
        const QString key = keyOf(n);
        const int *found = table.find(key);
        const int expected = model.values.value(key, -1);
        if ((found ? *found : -1) != expected || (table.indexOf(key) >= 0) != (expected >= 0)) {
            return QStringLiteral("lookup of %1").arg(key);
        }
    }
    return QString();
}

} // namespace

class TestZConfigKeyTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomOperations_data()
    {
        QTest::addColumn<quint32>("keySpace");
        QTest::addColumn<int>("removePercent");
        QTest::newRow("small, no index") << quint32(6) << 30;
        QTest::newRow("around the index threshold") << quint32(12) << 40;
        QTest::newRow("indexed, few removals") << quint32(300) << 10;
        QTest::newRow("indexed, many removals (squeezing)") << quint32(300) << 60;
    }
    void randomOperations()
    {
        QFETCH(quint32, keySpace);
        QFETCH(int, removePercent);
        QRandomGenerator random(keySpace * 1000 + quint32(removePercent));
        ZConfigKeyTable<int> table;
        Model model;
        for (int step = 0; step < 4000; ++step) {
            const QString key = keyOf(random.bounded(keySpace));
            if (int(random.bounded(100)) < removePercent) {
                QCOMPARE(table.remove(key), model.values.contains(key));
                model.remove(key);
            } else if (random.bounded(2)) {
                bool added = false;
                table.slot(key, &added) = step;
                QCOMPARE(added, !model.values.contains(key));
                model.set(key, step);
            } else {
                table[key] = step;
                model.set(key, step);
            }
            if (step % 97 == 0 || step > 3990) {
                const QString wrong = difference(table, model, keySpace);
                QVERIFY2(wrong.isEmpty(),
                    qPrintable(QStringLiteral("step %1: %2").arg(step).arg(wrong)));
            }
            // Lookups in the order of the table (the predicted path) agree as well.
            if (step % 500 == 0) {
                for (const QString &k : std::as_const(model.order)) {
                    QCOMPARE(*table.find(k), model.values.value(k));
                }
            }
        }
    }

    void filledInOneGo_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<quint32>("keySpace");
        QTest::newRow("small, duplicates") << 8 << quint32(4);
        QTest::newRow("large, duplicates") << 500 << quint32(200);
        QTest::newRow("large, all distinct") << 500 << quint32(100000);
    }
    void filledInOneGo()
    {
        QFETCH(int, lines);
        QFETCH(quint32, keySpace);
        QRandomGenerator random(quint32(lines) + keySpace);
        ZConfigKeyTable<int> table;
        Model model;
        for (int i = 0; i < lines; ++i) {
            const QString key = keyOf(random.bounded(keySpace));
            table.add(key, int(i));
            model.set(key, i); // a later duplicate takes the first place
        }
        table.settle();
        const QString wrong = difference(table, model, qMin(keySpace, quint32(1000)));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // The settled table goes on like any other.
        table[QStringLiteral("new")] = -5;
        QCOMPARE(*table.find(QStringLiteral("new")), -5);
        QCOMPARE(table.size(), model.order.size() + 1);
    }
};

QTEST_GUILESS_MAIN(TestZConfigKeyTable)
#include "tst_zconfigkeytable.moc"

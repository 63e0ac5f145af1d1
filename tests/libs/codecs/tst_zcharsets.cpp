// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include <zcharsets.h>
#include <zencodingprober.h>

#include <QSet>
#include <QTest>

#include <iconv.h>

namespace {

// Checks the list of charsets against itself, against iconv and against the encoding prober. The
// lists by script, the flat list of names and the lookups have to agree, and opens() asks iconv
// whether the names listed can really be converted. The prober is then tested for matching script
// names with its types, and for guessing the encoding of short samples fed in pieces.
bool opens(const char *to, const char *from)
{
    iconv_t cd = iconv_open(to, from);
    // iconv_open() reports failure with the value -1 cast to its handle type, not with null.
    if (cd == iconv_t(-1)) {
        return false;
    }
    // Only the possibility of opening matters, so the descriptor is released at once; otherwise
    // each name tested would leak one.
    iconv_close(cd);
    return true;
}

} // namespace

class TestCharsets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodingsByScript();
    void onlyConvertibleEncodingsAreListed();
    void proberTypes();
    void probing_data();
    void probing();
};

void TestCharsets::encodingsByScript()
{
    // Two calls must return the same object, so pointers from separate calls can be mixed.
    QCOMPARE(ZCharsets::charsets(), ZCharsets::charsets());
    const QList<QStringList> scripts = ZCharsets::charsets()->encodingsByScript();
    QVERIFY(scripts.size() > 3);
    QSet<QString> scriptNames;
    // Names are collected in upper case, so two spellings that differ only in case count as a
    // duplicate.
    QSet<QString> encodings;
    for (int i = 0; i < scripts.size(); ++i) {
        // The first entry is the script's name, the rest are its encodings.
        const QStringList &list = scripts.at(i);
        QVERIFY2(list.size() >= 2, qPrintable(list.value(0))); // a name and an encoding
        QVERIFY(!scriptNames.contains(list.first()));
        scriptNames.insert(list.first());
        if (i > 0) {
            // The order is that of the current locale, and strict: two equal names side by side
            // fail as well.
            QVERIFY(QString::localeAwareCompare(scripts.at(i - 1).first(), list.first()) < 0);
        }
        for (const QString &encoding : list.mid(1)) {
            // An encoding belongs to one script only, otherwise scriptForEncoding() below could
            // not have a single answer.
            QVERIFY2(!encodings.contains(encoding.toUpper()), qPrintable(encoding));
            encodings.insert(encoding.toUpper());
            QCOMPARE(ZCharsets::charsets()->scriptForEncoding(encoding), list.first());
            // Lookups ignore case: an encoding listed as UTF-8 has to be found as utf-8.
            QVERIFY(ZCharsets::charsets()->isAvailable(encoding.toLower()));
        }
    }
    QVERIFY(encodings.contains(QStringLiteral("UTF-8")));
    // With equal counts, the flat list cannot hold extra names or repeat one that the scripts list
    // once.
    QCOMPARE(ZCharsets::charsets()->availableEncodingNames().size(), encodings.size());
    QVERIFY(!ZCharsets::charsets()->isAvailable(QStringLiteral("no-such-encoding")));
    QVERIFY(ZCharsets::charsets()->scriptForEncoding(QString()).isEmpty());
}

void TestCharsets::onlyConvertibleEncodingsAreListed()
{
    const QStringList names = ZCharsets::charsets()->availableEncodingNames();
    for (const QString &name : names) {
        const QByteArray n = name.toLatin1();
        // Both directions are tried, since a converter may be able to read an encoding without
        // being able to write it.
        QVERIFY2(opens("UTF-8", n.constData()), n.constData());
        QVERIFY2(opens(n.constData(), "UTF-8"), n.constData());
    }
}

void TestCharsets::proberTypes()
{
    const QList<QStringList> scripts = ZCharsets::charsets()->encodingsByScript();
    int withProber = 0;
    for (const QStringList &list : scripts) {
        const ZEncodingProber::ProberType type = ZEncodingProber::proberTypeForName(list.first());
        // A script without a prober is allowed; one that has a type must get its own name back
        // from it.
        if (type != ZEncodingProber::None) {
            ++withProber;
            QCOMPARE(ZEncodingProber::nameForProberType(type), list.first());
        }
    }
    QVERIFY(withProber > 0);
    QVERIFY(withProber < scripts.size()); // some scripts have none
    // The loop counts through the enumeration's values, so it needs them to be consecutive. A type
    // added after WesternEuropean is not covered until the bound is moved.
    for (int t = ZEncodingProber::Universal; t <= ZEncodingProber::WesternEuropean; ++t) {
        const auto type = ZEncodingProber::ProberType(t);
        QCOMPARE(
            ZEncodingProber::proberTypeForName(ZEncodingProber::nameForProberType(type)), type);
    }
    QCOMPARE(ZEncodingProber::proberTypeForName(QString()), ZEncodingProber::None);
    QCOMPARE(ZEncodingProber::proberTypeForName(QStringLiteral("Klingon")), ZEncodingProber::None);
    QVERIFY(ZEncodingProber::nameForProberType(ZEncodingProber::None).isEmpty());
}

void TestCharsets::probing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("acceptable");

    // All these characters exist in Latin-1, so toLatin1() in the last row loses nothing.
    const QString umlauts = QStringLiteral("Grüße aus Köln, schöne Äpfel");
    QTest::newRow("empty") << int(ZEncodingProber::Universal) << QByteArray()
                           << QStringList {QStringLiteral("UTF-8")};
    QTest::newRow("ascii") << int(ZEncodingProber::Cyrillic) << QByteArray("plain text")
                           << QStringList {QStringLiteral("UTF-8")};
    QTest::newRow("utf-8") << int(ZEncodingProber::Universal) << umlauts.toUtf8()
                           << QStringList {QStringLiteral("UTF-8")};
    QTest::newRow("utf-8 bom") << int(ZEncodingProber::WesternEuropean)
                               << QByteArray("\xef\xbb\xbfhello")
                               << QStringList {QStringLiteral("UTF-8")};
    // The length is given because the data holds NUL bytes: without it the array would end after
    // three bytes instead of six.
    QTest::newRow("utf-16le bom") << int(ZEncodingProber::Universal)
                                  << QByteArray("\xff\xfeh\0i\0", 6)
                                  << QStringList {QStringLiteral("UTF-16LE")};
    // The length is in bytes, two for each UTF-16 unit: the 28 characters make 56.
    QTest::newRow("utf-16le without bom")
        << int(ZEncodingProber::Unicode)
        << QByteArray(reinterpret_cast<const char *>(umlauts.utf16()), umlauts.size() * 2)
        << QStringList {QStringLiteral("UTF-16LE")};
    // The sample's bytes mean the same letters in all three encodings, so none of them can be
    // called wrong.
    QTest::newRow("latin-1") << int(ZEncodingProber::Universal) << umlauts.toLatin1()
                             << QStringList {QStringLiteral("ISO-8859-1"),
                                    QStringLiteral("ISO-8859-15"), QStringLiteral("windows-1252")};
}

void TestCharsets::probing()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, acceptable);
    ZEncodingProber prober {ZEncodingProber::ProberType(type)};
    // Fed in small pieces, as a reader would.
    for (qsizetype i = 0; i < data.size(); i += 3) {
        // Pieces of three bytes split characters: the first one of the UTF-8 row ends with the
        // first byte of "ü", and the second starts with the other. Empty data is never fed at all,
        // and the prober must still answer.
        prober.feed(data.mid(i, 3));
    }
    QVERIFY2(acceptable.contains(prober.encoding()), qPrintable(prober.encoding()));
    QVERIFY(prober.confidence() > 0.5f);
    prober.reset();
    // After a reset the answer is the same as for a prober that was fed nothing.
    QCOMPARE(prober.encoding(), QStringLiteral("UTF-8"));
}

QTEST_GUILESS_MAIN(TestCharsets)
#include "tst_zcharsets.moc"

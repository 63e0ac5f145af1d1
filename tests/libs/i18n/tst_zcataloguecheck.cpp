// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// What is checked before gettext sees a catalogue or a language code: plural rules evaluate as
// C does (so a rule that passes the check picks the forms gettext picks), and only language
// codes count as languages.

#include "mofile.h"

#include <zcataloguecheck_p.h>

#include <QTest>

// Tests the checks that catalogues and language lists go through. Plural rules are evaluated for a
// row of counts and then placed in a header built with MoFile, which the check must accept.
// Language codes are tested alone and inside a list. Sound catalogues are built in several
// layouts, and each must pass whole and fail when cut short. In these tests a check() result of
// std::nullopt means that nothing is wrong.
class TestZCatalogueCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pluralRules_data();
    void pluralRules();
    void languageCodes_data();
    void languageCodes();
    void soundCatalogues_data();
    void soundCatalogues();
};

// The rules the shipped catalogues use, and the operators they leave out.
void TestZCatalogueCheck::pluralRules_data()
{
    QTest::addColumn<QByteArray>("rule");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("forms");
    // For 111 the last digit is 1 but n%100 is 11, so the first branch is refused. The digit is
    // not within 2 to 4 either, which leaves form 2.
    const QByteArray russian = "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
                               "n%100>=20) ? 1 : 2)";
    // For 101, n%100 is 1, which is neither within 3 to 10 nor at least 11, so the last form, 5,
    // is chosen.
    const QByteArray arabic = "(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
                              "n%100>=11 ? 4 : 5)";
    const QList<int> counts = {0, 1, 2, 3, 5, 11, 21, 22, 25, 101, 111, 112};
    QTest::newRow("german") << QByteArray("(n != 1)") << counts
                            << QList<int>({1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    QTest::newRow("french") << QByteArray("(n > 1)") << counts
                            << QList<int>({0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    QTest::newRow("japanese") << QByteArray("0") << counts << QList<int>(counts.size(), 0);
    QTest::newRow("russian") << russian << counts
                             << QList<int>({2, 0, 1, 1, 2, 2, 0, 1, 2, 0, 2, 2});
    QTest::newRow("arabic") << arabic << counts << QList<int>({0, 1, 2, 3, 3, 4, 4, 4, 4, 5, 4, 4});
    // Division and multiplication group from the left: 11 / 10 * 2 is 2, where 11 / (10 * 2) would
    // be 0. At 0 the subtraction wraps around in unsigned arithmetic, so the negation gives 0 and
    // not 1.
    QTest::newRow("not, minus, division") << QByteArray("!(n - 1) + n / 10 * 2") << counts
                                          << QList<int>({0, 1, 0, 0, 0, 2, 4, 4, 4, 20, 22, 22});
    QTest::newRow("right-nested conditional") << QByteArray("n<2?0:n<=3?1:n>=100?3:2") << counts
                                              << QList<int>({0, 0, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3});
}

void TestZCatalogueCheck::pluralRules()
{
    QFETCH(QByteArray, rule);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, forms);
    for (int i = 0; i < counts.size(); ++i) {
        const auto form = ZCatalogueCheck::evaluatePlural(rule, (unsigned long)counts.at(i));
        // The result is an optional, so it has to be checked before it is dereferenced below.
        QVERIFY2(form, qPrintable(QStringLiteral("n = %1").arg(counts.at(i))));
        QCOMPARE(int(*form), forms.at(i));
    }
    // The same rule in a catalogue's header passes the check.
    const QByteArray mo = MoFile::build(
        {{"", MoFile::header("nplurals=6; plural=" + rule + ";")}, {"Open", "Öffnen"}});
    // Forms beyond nplurals do not fail the check: the division rule gives 22 for 112 although the
    // header counts 6 forms.
    QCOMPARE(ZCatalogueCheck::check(mo), std::nullopt);
}

void TestZCatalogueCheck::languageCodes_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("valid");
    QTest::newRow("language") << QByteArray("de") << true;
    QTest::newRow("three letters") << QByteArray("ast") << true;
    QTest::newRow("territory") << QByteArray("pt_BR") << true;
    QTest::newRow("numeric territory") << QByteArray("es_419") << true;
    QTest::newRow("codeset and modifier") << QByteArray("de_DE.UTF-8@euro") << true;
    QTest::newRow("modifier") << QByteArray("sr@latin") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("one letter") << QByteArray("C") << false;
    QTest::newRow("parent folder") << QByteArray("..") << false;
    QTest::newRow("path") << QByteArray("../../etc") << false;
    QTest::newRow("slash") << QByteArray("de/LC_MESSAGES") << false;
    QTest::newRow("blank") << QByteArray("de DE") << false;
    QTest::newRow("four letters") << QByteArray("deut") << false;
    QTest::newRow("empty modifier") << QByteArray("de@") << false;
    QTest::newRow("overlong") << QByteArray("de_DE.") + QByteArray(100, 'a') << false;
}

void TestZCatalogueCheck::languageCodes()
{
    QFETCH(QByteArray, code);
    QFETCH(bool, valid);
    QCOMPARE(ZCatalogueCheck::isLanguageCode(code), valid);
    // The code stands between a refused entry and a good one. For the empty code the list is
    // "xx/..::fr" and must shrink to "fr", so the blank entry goes along with the refused one.
    QCOMPARE(ZCatalogueCheck::cleanLanguageList("xx/..:" + code + ":fr"),
        valid ? code + ":fr" : QByteArray("fr"));
}

// What msgfmt writes passes, in either byte order, with and without hash table.
void TestZCatalogueCheck::soundCatalogues_data()
{
    QTest::addColumn<QByteArray>("mo");
    // The lengths are given because a NUL separates singular and plural: 7 + 1 + 8 is 16, and 8 +
    // 1 + 10 is 19.
    const MoFile::Entries entries = {{"", MoFile::header()}, {"Open", "Öffnen"},
        {QByteArray("%1 file\0%1 files", 16), QByteArray("%1 Datei\0%1 Dateien", 19)}};
    QTest::newRow("plain") << MoFile::build(entries);
    QTest::newRow("hash table") << MoFile::build(entries, 7);
    QTest::newRow("no header") << MoFile::build({{"Open", "Öffnen"}});
    QTest::newRow("no entries") << MoFile::build({});
    QByteArray swapped = MoFile::build(entries);
    // Reverses the header and both tables word by word: 28 bytes plus 8 for each of 3 entries in 2
    // tables, 76 in all. The strings begin there, as this catalogue has no hash table, and they
    // keep their order.
    for (int i = 0; i + 4 <= 28 + 8 * 3 * 2; i += 4) {
        std::reverse(swapped.begin() + i, swapped.begin() + i + 4);
    }
    QTest::newRow("big-endian") << swapped;
}

void TestZCatalogueCheck::soundCatalogues()
{
    // The cut to 27 bytes below is one short of the fixed header, so it also catches the catalogue
    // without entries, which is 28 bytes long.
    QFETCH(QByteArray, mo);
    QCOMPARE(ZCatalogueCheck::check(mo), std::nullopt);
    // Any cut through its tables is caught.
    QVERIFY(ZCatalogueCheck::check(mo.left(27)));
}

QTEST_GUILESS_MAIN(TestZCatalogueCheck)

#include "tst_zcataloguecheck.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "languagefixture.h"

#include <zlanguagename.h>

#include <QDir>
#include <QLocale>
#include <QTest>

using namespace LanguageFixture;

// Turns language codes into display names, and lists the codes that count as installed, against
// small entry files that each test writes into a user data directory and several system data
// directories. Each lookup test follows the same path: the fixture is reset, entries are written,
// then ZLanguageName is asked and its answer compared. The names in the entries differ on purpose
// from what Qt would say, so a result reveals its source. The last two tests leave the fixture's
// system files aside and read the real entry files of the build through XDG_DATA_DIRS.
class tst_ZLanguageName : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { reset(); }
    // The default locale is process-wide. Resetting it here rather than at the end of the test
    // that changes it also covers a test that fails halfway.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void nameForCodeInLocale_data();
    void nameForCodeInLocale();
    void nameForCodeUsesLanguageOfDefaultLocale();
    void allLanguageCodes();
    void unsafeCodes_data();
    void unsafeCodes();
    void unsafeDirectoryNamesAreNotListed();
    void shippedEntryFiles_data();
    void shippedEntryFiles();
    void everyShippedLanguageIsNamedInEveryOther();
};

// Untranslated names that differ from Qt's, so the table shows which source won.
static const QByteArray germanEntry = "[ZCM Locale]\nName=Germanic (entry)\n"
                                      "Name[de]=Deutsch (Eintrag)\nName[pt]=Alemao (pt)\n";

// Each row plants up to two entries for the same code, one in the user's directory and one in a
// system directory. A row passes an empty byte array where its case has no such entry. The
// expected name then tells which file, or Qt, supplied it.
void tst_ZLanguageName::nameForCodeInLocale_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("entryCode"); // the directory the fixture's files go to
    QTest::addColumn<QByteArray>("userEntry");
    QTest::addColumn<QByteArray>("systemEntry");
    QTest::addColumn<QString>("expected");

    QTest::newRow("translated variant wins")
        << "de"
        << "de"
        << "de" << germanEntry << QByteArray() << "Deutsch (Eintrag)";
    // germanEntry has Name[pt] but no Name[pt_BR], so the lookup has to drop the territory: pt_BR,
    // then pt, giving "Alemao (pt)".
    QTest::newRow("translated variant of a territory locale")
        << "de"
        << "pt_BR"
        << "de" << germanEntry << QByteArray() << "Alemao (pt)";
    // The entry has no Name[fr], and its untranslated "Germanic (entry)" is passed over. Qt's own
    // "German" is the answer for an output language the entry does not know.
    QTest::newRow("no variant: Qt's English name")
        << "de"
        << "fr"
        << "de" << germanEntry << QByteArray() << "German";
    // With code and output the same, the fallback is the language's name in itself, "Deutsch", not
    // the English "German".
    QTest::newRow("no entry file, same language: native name")
        << "de"
        << "de"
        << "de" << QByteArray() << QByteArray() << "Deutsch";
    QTest::newRow("entry file without a name")
        << "de"
        << "de"
        << "de" << QByteArray("[ZCM Locale]\nComment=x\n") << QByteArray() << "Deutsch";
    // For English output the untranslated Name counts as the English one, so it wins over Qt's
    // "German". Compare the French row above, where the same text loses.
    QTest::newRow("untranslated name for English output")
        << "de"
        << "en_US"
        << "de" << germanEntry << QByteArray() << "Germanic (entry)";
    QTest::newRow("output en is en_US")
        << "de"
        << "en"
        << "de" << germanEntry << QByteArray() << "Germanic (entry)";
    // The lookup asks for "en", but the file lies in the en_US directory, which is where "en" has
    // to be looked up.
    QTest::newRow("code en reads the en_US entry")
        << "en"
        << "fr"
        << "en_US" << QByteArray("[ZCM Locale]\nName=American English\nName[fr]=Anglais (entree)\n")
        << QByteArray() << "Anglais (entree)";
    QTest::newRow("code and output en, untranslated entry")
        << "en"
        << "en"
        << "en_US" << QByteArray("[ZCM Locale]\nName=US English (entry)\n") << QByteArray()
        << "US English (entry)";
    QTest::newRow("code en without entry, other output")
        << "en"
        << "de"
        << "en_US" << QByteArray() << QByteArray() << "English";
    // The expected text is computed, not spelled out, so that the row follows the locale data of
    // the Qt in use.
    QTest::newRow("code en without entry, output en: native")
        << "en"
        << "en"
        << "en_US" << QByteArray() << QByteArray()
        << QLocale(QStringLiteral("en_US")).nativeLanguageName();
    // Here the file lies in a directory named "en" itself. Since code en reads en_US, the file
    // must not be found; if it were, the result would be "Mauvais".
    QTest::newRow("code en is not en_GB")
        << "en"
        << "fr"
        << "en" << QByteArray("[ZCM Locale]\nName[fr]=Mauvais\n") << QByteArray() << "English";
    // Neither an entry nor Qt knows the code, so the result is an empty string. Callers have to
    // expect that.
    QTest::newRow("unknown code, no entry") << "qqq"
                                            << "de"
                                            << "qqq" << QByteArray() << QByteArray() << "";
    // Qt has no English name to prefer for this code, so the untranslated name is used even for
    // French output, unlike in the German row without a variant.
    QTest::newRow("unknown code, untranslated entry")
        << "qqq"
        << "fr"
        << "qqq" << QByteArray("[ZCM Locale]\nName=Quux\n") << QByteArray() << "Quux";
    QTest::newRow("installed twice: the user's file wins")
        << "de"
        << "de"
        << "de" << QByteArray("[ZCM Locale]\nName=G\nName[de]=Lokal\n")
        << QByteArray("[ZCM Locale]\nName=G\nName[de]=System\n") << "Lokal";
    // The user's file has no Name[fr] while the system's file has one. The first file found
    // decides alone and the two are not merged, so the answer is "German" and not "Allemand
    // (systeme)".
    QTest::newRow("installed twice: no fallback to the system file's variant")
        << "de"
        << "fr"
        << "de" << QByteArray("[ZCM Locale]\nName=G\n")
        << QByteArray("[ZCM Locale]\nName=G\nName[fr]=Allemand (systeme)\n") << "German";
    QTest::newRow("system file only")
        << "de"
        << "fr"
        << "de" << QByteArray() << QByteArray("[ZCM Locale]\nName=G\nName[fr]=Allemand (systeme)\n")
        << "Allemand (systeme)";
}

void tst_ZLanguageName::nameForCodeInLocale()
{
    QFETCH(QString, code);
    QFETCH(QString, output);
    QFETCH(QString, entryCode);
    QFETCH(QByteArray, userEntry);
    QFETCH(QByteArray, systemEntry);
    QFETCH(QString, expected);

    // Both files go to the directory of the same code, so only the order of the search decides
    // between them. They have to be on disk before the lookup.
    QVERIFY(writeEntry(dataHome(), entryCode, userEntry));
    QVERIFY(writeEntry(systemDir(2), entryCode, systemEntry));
    QCOMPARE(ZLanguageName::nameForCodeInLocale(code, output), expected);
}

// The default locale contributes its language only. Under pt_BR the entry offers both Name[pt] and
// Name[pt_BR], and "Alemao" must win; under de_AT, "Deutsch (de)" must win over the Austrian
// variant.
void tst_ZLanguageName::nameForCodeUsesLanguageOfDefaultLocale()
{
    QVERIFY(writeEntry(dataHome(), QStringLiteral("de"),
        "[ZCM Locale]\nName=G\nName[pt]=Alemao\nName[pt_BR]=Alemao do Brasil\n"
        "Name[de]=Deutsch (de)\nName[de_AT]=Deutsch (AT)\n"));
    QLocale::setDefault(QLocale(QStringLiteral("pt_BR")));
    QCOMPARE(ZLanguageName::nameForCode(QStringLiteral("de")), QStringLiteral("Alemao"));
    QLocale::setDefault(QLocale(QStringLiteral("de_AT")));
    QCOMPARE(ZLanguageName::nameForCode(QStringLiteral("de")), QStringLiteral("Deutsch (de)"));
}

void tst_ZLanguageName::allLanguageCodes()
{
    // Holds only if the fixture's reset leaves no entry file behind in any searched directory.
    QVERIFY(ZLanguageName::allLanguageCodes().isEmpty());

    const QByteArray entry = "[ZCM Locale]\nName=X\n";
    // Five files for three languages: fr and de are installed twice, pt_BR once. Duplicates
    // collapse, so the list has 3 codes.
    QVERIFY(writeEntry(dataHome(), QStringLiteral("fr"), entry));
    QVERIFY(writeEntry(systemDir(1), QStringLiteral("de"), entry));
    QVERIFY(writeEntry(systemDir(1), QStringLiteral("fr"), entry));
    QVERIFY(writeEntry(systemDir(2), QStringLiteral("pt_BR"), entry));
    QVERIFY(writeEntry(systemDir(2), QStringLiteral("de"), entry));
    QVERIFY(QDir().mkpath(systemDir(2) + QStringLiteral("/locale/it/LC_MESSAGES")));

    const QStringList codes = ZLanguageName::allLanguageCodes();
    QCOMPARE(codes.size(), 3);
    QCOMPARE(codes.constFirst(), QStringLiteral("fr")); // the user's folder comes first
    // Only the place of the user's language is checked. The order among the system languages is
    // left open, hence contains().
    QVERIFY(codes.contains(QStringLiteral("de")));
    QVERIFY(codes.contains(QStringLiteral("pt_BR")));
    QVERIFY(!codes.contains(QStringLiteral("it"))); // a folder without entry file

    // Nothing is cached.
    QVERIFY(writeEntry(dataHome(), QStringLiteral("it"), entry));
    QVERIFY(ZLanguageName::allLanguageCodes().contains(QStringLiteral("it")));
}

void tst_ZLanguageName::unsafeCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("empty") << "";
    QTest::newRow("parent") << "..";
    QTest::newRow("parent then code") << "../de";
    QTest::newRow("detour") << "x/../de";
    // Qt Test builds the table before init() runs for a row, so this path matches the planted file
    // only if dataHome() stays the same across reset().
    QTest::newRow("absolute") << (dataHome() + QStringLiteral("/locale/de"));
    QTest::newRow("backslash") << "de\\x";
    QTest::newRow("blank") << "de x";
    // A regular expression ending in "$" also matches before a final newline, so this code has to
    // be turned down separately from "de".
    QTest::newRow("newline") << "de\n";
}

void tst_ZLanguageName::unsafeCodes()
{
    QFETCH(QString, code);
    // Every path that one of these codes would reach holds a readable entry.
    const QByteArray planted = "[ZCM Locale]\nName=Planted\nName[fr]=Planted (fr)\n";
    // Reached by "..": locale/../zr6_entry.desktop is this file. The next one is reached by
    // "../de".
    QVERIFY(writeFile(dataHome(), QStringLiteral("zr6_entry.desktop"), planted));
    QVERIFY(writeFile(dataHome(), QStringLiteral("de/zr6_entry.desktop"), planted));
    QVERIFY(writeEntry(dataHome(), QStringLiteral("de"), planted));
    // "x/../de" resolves on disk only if locale/x exists. Without this folder the row would pass
    // for the wrong reason.
    QVERIFY(QDir().mkpath(dataHome() + QStringLiteral("/locale/x")));
    QVERIFY(writeEntry(dataHome(), code, planted));

    // Compared with the planted text rather than with an empty string, since the test leaves open
    // what else a refused code gives. French reads Name[fr], English the untranslated Name, so
    // both ways into the file are tried.
    QVERIFY(!ZLanguageName::nameForCodeInLocale(code, QStringLiteral("fr"))
                 .startsWith(QLatin1String("Planted")));
    QVERIFY(!ZLanguageName::nameForCodeInLocale(code, QStringLiteral("en"))
                 .startsWith(QLatin1String("Planted")));
    // The valid code next to them is still found.
    QCOMPARE(ZLanguageName::nameForCodeInLocale(QStringLiteral("de"), QStringLiteral("fr")),
        QStringLiteral("Planted (fr)"));
}

void tst_ZLanguageName::unsafeDirectoryNamesAreNotListed()
{
    const QByteArray entry = "[ZCM Locale]\nName=X\n";
    // "locale/../zr6_entry.desktop" exists, so ".." would look like a language.
    QVERIFY(writeFile(dataHome(), QStringLiteral("zr6_entry.desktop"), entry));
    // A blank or a backslash rules a folder name out, while the "@" of a modifier, as in sr@latin,
    // is allowed.
    QVERIFY(writeEntry(dataHome(), QStringLiteral("de x"), entry));
    QVERIFY(writeEntry(dataHome(), QStringLiteral("a\\b"), entry));
    QVERIFY(writeEntry(dataHome(), QStringLiteral("sr@latin"), entry));
    QVERIFY(writeEntry(dataHome(), QStringLiteral("de"), entry));

    QStringList codes = ZLanguageName::allLanguageCodes();
    // Sorted because the order of the list is not promised here; comparing the whole list also
    // catches a code too many.
    codes.sort();
    QCOMPARE(codes, QStringList({QStringLiteral("de"), QStringLiteral("sr@latin")}));
}

void tst_ZLanguageName::shippedEntryFiles_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("outputLocale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("de in de") << QStringLiteral("de") << QStringLiteral("de")
                              << QStringLiteral("Deutsch");
    // Qt alone would answer "German" here, so "Allemand" proves that the entry file was found and
    // read.
    QTest::newRow("de in fr") << QStringLiteral("de") << QStringLiteral("fr")
                              << QStringLiteral("Allemand");
    QTest::newRow("de in pt_BR") << QStringLiteral("de") << QStringLiteral("pt_BR")
                                 << QString::fromUtf8("Alem\u00e3o");
    QTest::newRow("de in en") << QStringLiteral("de") << QStringLiteral("en")
                              << QStringLiteral("German");
    QTest::newRow("fr in fr") << QStringLiteral("fr") << QStringLiteral("fr")
                              << QString::fromUtf8("Fran\u00e7ais");
    QTest::newRow("es in es") << QStringLiteral("es") << QStringLiteral("es")
                              << QString::fromUtf8("Espa\u00f1ol");
    QTest::newRow("pt_BR in pt_BR") << QStringLiteral("pt_BR") << QStringLiteral("pt_BR")
                                    << QString::fromUtf8("Portugu\u00eas do Brasil");
    QTest::newRow("pt_BR in en") << QStringLiteral("pt_BR") << QStringLiteral("en")
                                 << QStringLiteral("Brazilian Portuguese");
    QTest::newRow("ru in ru") << QStringLiteral("ru") << QStringLiteral("ru")
                              << QString::fromUtf8("Русский");
    QTest::newRow("ja in ja") << QStringLiteral("ja") << QStringLiteral("ja")
                              << QString::fromUtf8("日本語");
    QTest::newRow("ar in ar") << QStringLiteral("ar") << QStringLiteral("ar")
                              << QString::fromUtf8("العربية");
    QTest::newRow("ar in ru") << QStringLiteral("ar") << QStringLiteral("ru")
                              << QString::fromUtf8("Арабский");
    QTest::newRow("ja in de") << QStringLiteral("ja") << QStringLiteral("de")
                              << QStringLiteral("Japanisch");
}

void tst_ZLanguageName::shippedEntryFiles()
{
    QFETCH(QString, code);
    QFETCH(QString, outputLocale);
    QFETCH(QString, expected);
    // Has to come before the lookup, which takes its system directories from the environment.
    qputenv("XDG_DATA_DIRS", ZPK_BUILD_DATADIR);
    QCOMPARE(ZLanguageName::nameForCodeInLocale(code, outputLocale), expected);
}

// Every language with a catalogue has an entry file, and each names every shipped language in
// its own words (not the English name, which is what a missing translation reads as).
void tst_ZLanguageName::everyShippedLanguageIsNamedInEveryOther()
{
    qputenv("XDG_DATA_DIRS", ZPK_BUILD_DATADIR);
    QStringList shipped = QDir(QStringLiteral(ZPK_TEST_DATA_DIR "/../../../po"))
                              .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The fixed list keeps the test from passing emptily: with no folder found, the loops below
    // would check nothing. A new catalogue folder needs a new code here.
    QCOMPARE(shipped, (QStringList {"ar", "de", "es", "fr", "ja", "pt_BR", "ru"}));
    QStringList installed = ZLanguageName::allLanguageCodes();
    installed.sort();
    shipped.sort();
    QCOMPARE(installed, shipped);
    for (const QString &code : std::as_const(shipped)) {
        const QString english = ZLanguageName::nameForCodeInLocale(code, QStringLiteral("en"));
        QVERIFY2(!english.isEmpty(), qPrintable(code));
        // Each language is also asked for its name in itself, so 7 languages make 49 pairs. An
        // added language needs its name in every existing entry's translations and the reverse.
        for (const QString &output : std::as_const(shipped)) {
            const QString name = ZLanguageName::nameForCodeInLocale(code, output);
            QVERIFY2(!name.isEmpty() && name != english,
                qPrintable(code + QLatin1String(" has no name in ") + output));
        }
    }
}

QTEST_GUILESS_MAIN(tst_ZLanguageName)
#include "tst_zlanguagename.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Translatable texts: the untranslated fallback, accelerator markers, substitutions, and lookups
// (with contexts and plurals) through compiled German catalogues.

#include "mofile.h"

#include <zlocalizedstring.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

namespace {

const char testDomain[] = "zi18ntest"; // the catalogue compiled from zi18ntest.de.po
const char emptyDomain[] = "zi18nnothing"; // no catalogue anywhere

// Counts every warning while it lives (substitution must never make Qt complain).
class WarningCounter
{
public:
    // The state is static because Qt takes a plain function as its handler. Two counters must not
    // live at the same time: the second would save handler() as its own predecessor, and the first
    // message would then recurse without end.
    WarningCounter()
    {
        s_count = 0;
        s_previous = qInstallMessageHandler(handler);
    }
    ~WarningCounter() { qInstallMessageHandler(s_previous); }
    int count() const { return s_count; }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
    {
        if (type == QtWarningMsg) {
            ++s_count;
        }
        // Messages are passed on, so Qt Test still sees and prints them.
        s_previous(type, context, msg);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline int s_count = 0;
};

// Sets the languages gettext looks at for as long as it lives.
class Language
{
public:
    // Objects may be nested, as they restore their values in reverse order. A variable that was
    // not set comes back as an empty one, which gettext treats alike.
    explicit Language(const char *languages)
        : m_saved(qgetenv("LANGUAGE"))
    {
        qputenv("LANGUAGE", languages);
    }
    ~Language() { qputenv("LANGUAGE", m_saved); }

private:
    QByteArray m_saved;
};

// Sets ZI18N_LOCALEDIRS for as long as it lives; a domain reads it at its first lookup.
class LocaleDirs
{
public:
    // Create this before the first lookup in the domain under test. A later change does not reach
    // a domain that has already chosen its folders.
    explicit LocaleDirs(const QString &dirs)
        : m_saved(qgetenv("ZI18N_LOCALEDIRS"))
    {
        qputenv("ZI18N_LOCALEDIRS", QFile::encodeName(dirs));
    }
    ~LocaleDirs() { qputenv("ZI18N_LOCALEDIRS", m_saved); }

private:
    QByteArray m_saved;
};

// The length is given because the text holds a NUL between singular and plural, where a
// constructor without it would stop.
const QByteArray pluralId("%1 file\0%1 files", 16);

// MoFile::build() sorts these by msgid, so the plural entry lands at index 1, ahead of "Open". The
// rows for damaged catalogues count on that position.
MoFile::Entries germanEntries(
    const QByteArray &open, const QByteArray &pluralForms = "nplurals=2; plural=(n != 1);")
{
    return {{"", MoFile::header(pluralForms)}, {"Open", open},
        {pluralId, QByteArray("%1 Datei\0%1 Dateien", 19)}};
}

// Both fields are empty when no fitting entry was found.
struct CatalogueEntry
{
    QByteArray msgid;
    QByteArray msgstr;
};

// The first plain entry (no context, no plural, translated) of a compiled catalogue.
CatalogueEntry firstPlainEntry(const QByteArray &mo)
{
    // Reads a word in the byte order of the host and gives 0 outside the file. The copy avoids an
    // unaligned access.
    auto word = [&mo](int offset) {
        if (offset < 0 || offset + 4 > mo.size()) {
            return quint32(0);
        }
        quint32 v = 0;
        memcpy(&v, mo.constData() + offset, 4);
        return v;
    };
    // The fixed header takes 28 bytes. A catalogue in the other byte order fails the comparison
    // and yields an empty entry.
    if (mo.size() < 28 || word(0) != 0x950412de) {
        return {};
    }
    // Each table holds 8 bytes per string, its length and then its offset, and the same index in
    // both tables belongs to the same message.
    const quint32 count = word(8);
    const quint32 originals = word(12);
    const quint32 translations = word(16);
    for (quint32 i = 0; i < count; ++i) {
        const quint32 idLength = word(int(originals + 8 * i));
        const quint32 idOffset = word(int(originals + 8 * i + 4));
        const quint32 strLength = word(int(translations + 8 * i));
        const quint32 strOffset = word(int(translations + 8 * i + 4));
        if (idOffset + idLength > quint32(mo.size())
            || strOffset + strLength > quint32(mo.size())) {
            return {};
        }
        const QByteArray id = mo.mid(int(idOffset), int(idLength));
        const QByteArray str = mo.mid(int(strOffset), int(strLength));
        // Leaves out the header, whose id is empty, ids with a context, which gettext joins with
        // \004, and plural ids, which hold a NUL. A translation equal to its id is skipped too,
        // since a lookup that found nothing would give the same text.
        if (!id.isEmpty() && !id.contains('\004') && !id.contains('\0') && !str.isEmpty()
            && id != str) {
            return {id, str};
        }
    }
    return {};
}

} // namespace

// The tests share one process, and with it the environment and the folders a domain chose at its
// first lookup. Tests that install catalogues of their own therefore use domain names of their
// own, and put the files in subfolders of m_dir.
class TestZLocalizedString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void untranslatedComesBackAsGiven_data();
    void untranslatedComesBackAsGiven();
    void emptyString();
    void removeAcceleratorMarker_data();
    void removeAcceleratorMarker();
    void subs_data();
    void subs();
    void germanCatalogue();
    void contextLookup();
    void plurals_data();
    void plurals();
    void languageChangesAtRuntime();
    void libraryCatalogueIsFound_data();
    void libraryCatalogueIsFound();
    void languagesComeFromEveryFolder();
    void languageEntriesThatAreNotCodes_data();
    void languageEntriesThatAreNotCodes();
    void damagedCatalogueIsSkipped_data();
    void damagedCatalogueIsSkipped();

private:
    QTemporaryDir m_dir;
};

void TestZLocalizedString::untranslatedComesBackAsGiven_data()
{
    QTest::addColumn<QByteArray>("domain");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("context"); // empty: none
    QTest::addColumn<QByteArray>("text");

    // Ampersands, percent signs, markup and non-ASCII letters must all pass through unchanged.
    // "Open" does have a German translation, so its English row shows that the source text is
    // preferred there.
    const QByteArray texts[] = {"&File", "Save &As…", "%1 of %2", "100% & more", "A&&B",
        "<b>bold</b> &amp;", "Ünïcödé ελληνικά", "Open"};
    for (const QByteArray &text : texts) {
        // The text is an argument and not part of the format, so its own percent signs are
        // harmless.
        QTest::addRow("no catalogue, de: %s", text.constData())
            << QByteArray(emptyDomain) << QByteArray("de") << QByteArray() << text;
        QTest::addRow("no catalogue, context: %s", text.constData())
            << QByteArray(emptyDomain) << QByteArray("de") << QByteArray("@title:window") << text;
        QTest::addRow("catalogue, en: %s", text.constData())
            << QByteArray(testDomain) << QByteArray("en") << QByteArray() << text;
    }
    QTest::newRow("not in the catalogue") << QByteArray(testDomain) << QByteArray("de")
                                          << QByteArray() << QByteArray("Close &Window");
    // An entry whose msgstr is empty counts as untranslated, so the source text is shown and not a
    // blank.
    QTest::newRow("empty translation") << QByteArray(testDomain) << QByteArray("de") << QByteArray()
                                       << QByteArray("Not translated yet");
    QTest::newRow("context not in the catalogue")
        << QByteArray(testDomain) << QByteArray("de") << QByteArray("some other context")
        << QByteArray("Back");
    // "Open" is translated without a context. A lookup with a context must not fall back to that
    // entry.
    QTest::newRow("translated text under an unknown context")
        << QByteArray(testDomain) << QByteArray("de") << QByteArray("verb") << QByteArray("Open");
}

void TestZLocalizedString::untranslatedComesBackAsGiven()
{
    QFETCH(QByteArray, domain);
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, text);
    const Language lang(language.constData());
    const QString expected = QString::fromUtf8(text);
    if (context.isEmpty()) {
        QCOMPARE(zi18nd(domain.constData(), text.constData()).toString(), expected);
    } else {
        QCOMPARE(zi18ndc(domain.constData(), context.constData(), text.constData()).toString(),
            expected);
    }
    // The constructor that takes all parts has to agree with the short calls. A missing context is
    // passed as null, not as an empty string.
    const ZLocalizedString full(domain.constData(),
        context.isEmpty() ? nullptr : context.constData(), text.constData(), nullptr, true);
    QCOMPARE(full.toString(), expected);
    QCOMPARE(full.untranslatedText(), expected);
}

void TestZLocalizedString::emptyString()
{
    const ZLocalizedString empty;
    QVERIFY(empty.isEmpty());
    QVERIFY(empty.toString().isEmpty());
    // Adding a value to an empty string must not make it show that value.
    QVERIFY(empty.subs(QStringLiteral("x")).toString().isEmpty());
    QVERIFY(!zi18nd(testDomain, "Open").isEmpty());
    // The empty text is not looked up (gettext would give the catalogue's header).
    const Language lang("de");
    QCOMPARE(zi18nd(testDomain, "").toString(), QString());
}

void TestZLocalizedString::removeAcceleratorMarker_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");
    QTest::newRow("leading") << QStringLiteral("&File") << QStringLiteral("File");
    QTest::newRow("inside") << QStringLiteral("Save &As…") << QStringLiteral("Save As…");
    QTest::newRow("literal ampersand") << QStringLiteral("A&&B") << QStringLiteral("A&B");
    QTest::newRow("literal and marker")
        << QStringLiteral("&Rock && Roll") << QStringLiteral("Rock & Roll");
    QTest::newRow("trailing") << QStringLiteral("Done&") << QStringLiteral("Done");
    // Markers are read from the left: the first two ampersands become one literal ampersand, and
    // the third marks the "b" and disappears.
    QTest::newRow("three") << QStringLiteral("a&&&b") << QStringLiteral("a&b");
    QTest::newRow("only markers") << QStringLiteral("&&&&") << QStringLiteral("&&");
    QTest::newRow("none") << QStringLiteral("Plain") << QStringLiteral("Plain");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("non-Latin") << QStringLiteral("Ö&ffnen") << QStringLiteral("Öffnen");
}

void TestZLocalizedString::removeAcceleratorMarker()
{
    QFETCH(QString, label);
    QFETCH(QString, expected);
    QCOMPARE(ZLocalizedString::removeAcceleratorMarker(label), expected);
}

void TestZLocalizedString::subs_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << QByteArray("Open %1") << QStringList {"a.txt"}
                         << QStringLiteral("Open a.txt");
    QTest::newRow("two in order") << QByteArray("%1 of %2") << QStringList {"3", "7"}
                                  << QStringLiteral("3 of 7");
    QTest::newRow("reordered") << QByteArray("%2 before %1") << QStringList {"x", "y"}
                               << QStringLiteral("y before x");
    QTest::newRow("repeated") << QByteArray("%1/%1") << QStringList {"a"} << QStringLiteral("a/a");
    // Inserted values are not searched for placeholders again. Chained QString::arg() calls would
    // replace the %2 inside the first value as well and give "50b and b".
    QTest::newRow("value with a placeholder")
        << QByteArray("%1 and %2") << QStringList {"50%2", "b"} << QStringLiteral("50%2 and b");
    QTest::newRow("value with a percent sign")
        << QByteArray("%1%") << QStringList {"%1"} << QStringLiteral("%1%");
    // A placeholder without a value stays visible in the text.
    QTest::newRow("missing value")
        << QByteArray("%1 %2") << QStringList {"a"} << QStringLiteral("a %2");
    QTest::newRow("no placeholder")
        << QByteArray("Plain") << QStringList {"a"} << QStringLiteral("Plain");
    // Values go by the rank of the numbers and not by the numbers themselves: 3 is the lowest and
    // takes "a", 7 is next and takes "b".
    QTest::newRow("gaps in numbering")
        << QByteArray("%3-%7") << QStringList {"a", "b"} << QStringLiteral("a-b");
    // The 10 is read as one number. Since 2 is lower, %2 takes the first value and %10 the second.
    QTest::newRow("two digits") << QByteArray("%10,%2") << QStringList {"two", "ten"}
                                << QStringLiteral("ten,two");
    // Numbering starts at 1, so %0 is plain text, and so is a percent sign at the end.
    QTest::newRow("percent zero and end")
        << QByteArray("%0 %1 %") << QStringList {"a"} << QStringLiteral("%0 a %");
}

void TestZLocalizedString::subs()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    // QString::arg() warns when a value finds no placeholder, as in the row "no placeholder", so
    // the handler has to be in place before the values are added.
    WarningCounter warnings;
    ZLocalizedString string = zi18nd(emptyDomain, text.constData());
    for (const QString &value : std::as_const(values)) {
        // subs() hands back the string with the value added, so the result has to be assigned.
        string = string.subs(value);
    }
    QCOMPARE(string.toString(), expected);
    QCOMPARE(string.untranslatedText(), expected);
    QCOMPARE(warnings.count(), 0);

    // Field widths, fill characters and number bases.
    QCOMPARE(zi18nd(emptyDomain, "[%1]").subs(QStringLiteral("7"), 3, QLatin1Char('0')).toString(),
        QStringLiteral("[007]"));
    // A negative width aligns to the left and pads on the right.
    QCOMPARE(zi18nd(emptyDomain, "[%1]").subs(QStringLiteral("7"), -3).toString(),
        QStringLiteral("[7  ]"));
    // The arguments after the number are the width and the base, so 255 in base 16 becomes "ff".
    QCOMPARE(zi18nd(emptyDomain, "[%1]").subs(255, 0, 16).toString(), QStringLiteral("[ff]"));
    QCOMPARE(zi18nd(emptyDomain, "[%1]").subs(-5, 4).toString(), QStringLiteral("[  -5]"));
}

void TestZLocalizedString::germanCatalogue()
{
    const Language lang("de");
    QCOMPARE(zi18nd(testDomain, "Open").toString(), QStringLiteral("Öffnen"));
    // The translation's own accelerator marker comes along.
    QCOMPARE(zi18nd(testDomain, "&Open File…").toString(), QStringLiteral("Datei ö&ffnen …"));
    QCOMPARE(
        ZLocalizedString::removeAcceleratorMarker(zi18nd(testDomain, "&Open File…").toString()),
        QStringLiteral("Datei öffnen …"));
    // Values go into the translation's placeholders, whatever their order there.
    QCOMPARE(zi18nd(testDomain, "Copy %1 to %2")
                 .subs(QStringLiteral("a.txt"))
                 .subs(QStringLiteral("/tmp"))
                 .toString(),
        QStringLiteral("Nach /tmp kopiert: a.txt"));
    // The untranslated text takes its values too, and the second placeholder stays because one
    // value was given.
    QCOMPARE(zi18nd(testDomain, "Copy %1 to %2").subs(QStringLiteral("a")).untranslatedText(),
        QStringLiteral("Copy a to %2"));
    // A second language in the list is used when the first has no catalogue.
    const Language fallback("fr:de");
    // The inner object overrides "de" until the end of the function and is destroyed first, so the
    // values are restored in the right order.
    QCOMPARE(zi18nd(testDomain, "Open").toString(), QStringLiteral("Öffnen"));
}

void TestZLocalizedString::contextLookup()
{
    const Language lang("de");
    QCOMPARE(zi18ndc(testDomain, "go back", "Back").toString(), QStringLiteral("Zurück"));
    QCOMPARE(zi18ndc(testDomain, "body part", "Back").toString(), QStringLiteral("Rücken"));
    // The catalogue knows "Back" under its contexts alone, so without one the source text comes
    // back.
    QCOMPARE(zi18nd(testDomain, "Back").toString(), QStringLiteral("Back"));
    // The full form equals the context form.
    const ZLocalizedString full(testDomain, "go back", "Back", nullptr, false);
    // Equality covers the context: the same text under "body part" compares as different below.
    QVERIFY(full == zi18ndc(testDomain, "go back", "Back"));
    QCOMPARE(full.toString(), QStringLiteral("Zurück"));
    QVERIFY(!(full == zi18ndc(testDomain, "body part", "Back")));
}

void TestZLocalizedString::plurals_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<qlonglong>("count");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("expectedWithContext");
    QTest::newRow("de 0") << QByteArray("de") << 0LL << QStringLiteral("0 Dateien")
                          << QStringLiteral("0 Einträge in Papierkorb");
    QTest::newRow("de 1") << QByteArray("de") << 1LL << QStringLiteral("1 Datei")
                          << QStringLiteral("1 Eintrag in Papierkorb");
    QTest::newRow("de 2") << QByteArray("de") << 2LL << QStringLiteral("2 Dateien")
                          << QStringLiteral("2 Einträge in Papierkorb");
    // The sign stays in the number shown, but the form is chosen as for 1, so the singular
    // appears.
    QTest::newRow("de -1") << QByteArray("de") << -1LL << QStringLiteral("-1 Datei")
                           << QStringLiteral("-1 Eintrag in Papierkorb");
    QTest::newRow("de -5") << QByteArray("de") << -5LL << QStringLiteral("-5 Dateien")
                           << QStringLiteral("-5 Einträge in Papierkorb");
    // Without a translation the English forms are used, the singular for 1 and the plural
    // otherwise, and the second value is still filled in.
    QTest::newRow("en -5") << QByteArray("en") << -5LL << QStringLiteral("-5 files")
                           << QStringLiteral("-5 items in Papierkorb");
    QTest::newRow("en 1") << QByteArray("en") << 1LL << QStringLiteral("1 file")
                          << QStringLiteral("1 item in Papierkorb");
    QTest::newRow("en 21") << QByteArray("en") << 21LL << QStringLiteral("21 files")
                           << QStringLiteral("21 items in Papierkorb");

    // Russian: one for 1, 21, 101 (but not 11); few for 2-4, 22-24; many for the rest.
    const struct
    {
        qlonglong count;
        const char *file;
        const char *item;
    } russian[] = {
        {1, "1 файл", "1 объект в «Papierkorb»"},
        {2, "2 файла", "2 объекта в «Papierkorb»"},
        {5, "5 файлов", "5 объектов в «Papierkorb»"},
        {11, "11 файлов", "11 объектов в «Papierkorb»"},
        {21, "21 файл", "21 объект в «Papierkorb»"},
        {101, "101 файл", "101 объект в «Papierkorb»"},
        {0, "0 файлов", "0 объектов в «Papierkorb»"},
        {22, "22 файла", "22 объекта в «Papierkorb»"},
        {112, "112 файлов", "112 объектов в «Papierkorb»"},
    };
    // 112 ends in 2, but 112 % 100 is 12, which keeps it out of the few form and gives the same
    // form as 5.
    for (const auto &row : russian) {
        QTest::addRow("ru %lld", row.count)
            << QByteArray("ru") << row.count << QString::fromUtf8(row.file)
            << QString::fromUtf8(row.item);
    }
    // Arabic: zero, one and two spelled out without the number; few for 3-10, many for 11-99,
    // and the singular again for 100-102 (of each hundred).
    const struct
    {
        qlonglong count;
        const char *file;
        const char *item;
    } arabic[] = {
        {1, "ملف واحد", "عنصر واحد في «Papierkorb»"},
        {2, "ملفان", "عنصران في «Papierkorb»"},
        {5, "5 ملفات", "5 عناصر في «Papierkorb»"},
        {11, "11 ملفًا", "11 عنصرًا في «Papierkorb»"},
        {21, "21 ملفًا", "21 عنصرًا في «Papierkorb»"},
        {101, "101 ملف", "101 عنصر في «Papierkorb»"},
        {0, "لا ملفات", "لا عناصر في «Papierkorb»"},
        {103, "103 ملفات", "103 عناصر في «Papierkorb»"},
        {102, "102 ملف", "102 عنصر في «Papierkorb»"},
    };
    // The forms for 0, 1 and 2 show no number. Their remaining placeholder must still receive
    // "Papierkorb", so the count may not move up into it, as it would if values went by rank
    // alone.
    for (const auto &row : arabic) {
        QTest::addRow("ar %lld", row.count)
            << QByteArray("ar") << row.count << QString::fromUtf8(row.file)
            << QString::fromUtf8(row.item);
    }
}

void TestZLocalizedString::plurals()
{
    QFETCH(QByteArray, language);
    QFETCH(qlonglong, count);
    QFETCH(QString, expected);
    QFETCH(QString, expectedWithContext);
    const Language lang(language.constData());
    // The short call and the full constructor followed by inPlural() must lead to the same text.
    QCOMPARE(zi18ndp(testDomain, "%1 file", "%1 files", count).toString(), expected);
    QCOMPARE(
        ZLocalizedString(testDomain, nullptr, "%1 file", "%1 files").inPlural(count).toString(),
        expected);
    // The count fills %1 by itself, so the first value added with subs() belongs to %2.
    QCOMPARE(zi18ndcp(testDomain, "in the trash", "%1 item in %2", "%1 items in %2", count)
                 .subs(QStringLiteral("Papierkorb"))
                 .toString(),
        expectedWithContext);
}

// The languages are read at each lookup, so a change of LANGUAGE shows at once.
void TestZLocalizedString::languageChangesAtRuntime()
{
    // Created before a language is set here, as toString() does the lookup and not the
    // constructor. The same object is then read under two languages.
    const ZLocalizedString open = zi18nd(testDomain, "Open");
    {
        const Language lang("de");
        QCOMPARE(open.toString(), QStringLiteral("Öffnen"));
    }
    {
        const Language lang("en");
        QCOMPARE(open.toString(), QStringLiteral("Open"));
    }
}

// Every language the library ships (a folder of po/) is built and found through
// ZI18N_LOCALEDIRS, and translates.
void TestZLocalizedString::libraryCatalogueIsFound_data()
{
    QTest::addColumn<QString>("language");
    const QStringList languages = QDir(QStringLiteral(ZPK_TEST_DATA_DIR "/../../../po"))
                                      .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A wrong path would give an empty list and no rows at all, so one language known to be there
    // is required.
    QVERIFY(languages.contains(QStringLiteral("de")));
    for (const QString &language : languages) {
        QTest::newRow(qPrintable(language)) << language;
    }
}

void TestZLocalizedString::libraryCatalogueIsFound()
{
    QFETCH(QString, language);
    QString mo;
    // Takes the first folder that holds the catalogue, which is also the one the lookup prefers.
    const QStringList dirs = qEnvironmentVariable("ZI18N_LOCALEDIRS").split(QLatin1Char(':'));
    for (const QString &dir : dirs) {
        const QString candidate
            = dir + QLatin1Char('/') + language + QLatin1String("/LC_MESSAGES/zpanelkit6.mo");
        if (QFile::exists(candidate)) {
            mo = candidate;
            break;
        }
    }
    QVERIFY2(!mo.isEmpty(), "the language's catalogue was not built");
    QFile file(mo);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The expected text is taken from the catalogue itself, so the test needs no change when
    // translations do.
    const CatalogueEntry entry = firstPlainEntry(file.readAll());
    QVERIFY(!entry.msgid.isEmpty());
    const Language lang(language.toLatin1().constData());
    QCOMPARE(
        zi18nd("zpanelkit6", entry.msgid.constData()).toString(), QString::fromUtf8(entry.msgstr));
    // With English the source text must return. As the chosen entry differs from its translation,
    // the two comparisons cannot both pass without a real lookup.
    const Language english("en");
    QCOMPARE(
        zi18nd("zpanelkit6", entry.msgid.constData()).toString(), QString::fromUtf8(entry.msgid));
}

// A folder that holds a domain in one language does not hide the other languages of the
// folders after it; where two folders hold the same language, the first one wins.
void TestZLocalizedString::languagesComeFromEveryFolder()
{
    // The first folder has French alone, the second German and French. The different French texts
    // tell which folder was read.
    const QString first = m_dir.filePath(QStringLiteral("split-first"));
    const QString second = m_dir.filePath(QStringLiteral("split-second"));
    const QByteArray domain = "zi18nsplit";
    QVERIFY(MoFile::install(first, QStringLiteral("fr"), domain,
        MoFile::build({{"", MoFile::header()}, {"Open", "Ouvrir"}})));
    QVERIFY(MoFile::install(second, QStringLiteral("de"), domain,
        MoFile::build({{"", MoFile::header()}, {"Open", "Öffnen"}})));
    QVERIFY(MoFile::install(second, QStringLiteral("fr"), domain,
        MoFile::build({{"", MoFile::header()}, {"Open", "Ouvrir (second)"}})));
    // Has to be set before the first toString(), at which the domain settles on its folders.
    const LocaleDirs dirs(first + QLatin1Char(':') + second);
    const ZLocalizedString open = zi18nd(domain.constData(), "Open");
    {
        const Language lang("de");
        QCOMPARE(open.toString(), QStringLiteral("Öffnen"));
    }
    {
        const Language lang("fr");
        QCOMPARE(open.toString(), QStringLiteral("Ouvrir"));
    }
    {
        // Japanese is in neither folder, so the next language of the list is used.
        const Language lang("ja:de");
        QCOMPARE(open.toString(), QStringLiteral("Öffnen"));
    }
}

// Entries of LANGUAGE that are no language codes never reach gettext, which would make paths
// of them: a catalogue planted beside the locale folder stays unread, and an overlong entry
// does not crash the lookup.
void TestZLocalizedString::languageEntriesThatAreNotCodes_data()
{
    // The second column is what LANGUAGE must hold after the lookup.
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArray>("kept");
    // Seen from the locale folder, "../planted" names the planted folder beside it, which really
    // holds a catalogue for this domain.
    QTest::newRow("parent folder") << QByteArray("../planted:de") << QByteArray("de");
    QTest::newRow("deeper parent") << QByteArray("../locale/../planted:de") << QByteArray("de");
    // Nothing remains of this list, so the untranslated text is expected.
    QTest::newRow("absolute path")
        << QFile::encodeName(m_dir.filePath(QStringLiteral("planted"))) << QByteArray();
    QTest::newRow("blank inside") << QByteArray("de x:de") << QByteArray("de");
    QTest::newRow("9 MiB entry") << QByteArray(9 * 1024 * 1024, 'a') + ":de" << QByteArray("de");
    QTest::newRow("codes stay") << QByteArray("pt_BR:de_DE.UTF-8:sr@latin:de")
                                << QByteArray("pt_BR:de_DE.UTF-8:sr@latin:de");
    // Blank entries alone are no reason to rewrite the list.
    QTest::newRow("empty entries stay") << QByteArray("::ja::de:") << QByteArray("::ja::de:");
}

void TestZLocalizedString::languageEntriesThatAreNotCodes()
{
    QFETCH(QByteArray, language);
    QFETCH(QByteArray, kept);
    const QByteArray domain = "zi18nplanted";
    const QString locale = m_dir.filePath(QStringLiteral("locale"));
    // The files are written anew for each row with the same contents, and the folder is the same
    // in all rows, so one domain can serve them all.
    QVERIFY(MoFile::install(locale, QStringLiteral("de"), domain,
        MoFile::build({{"", MoFile::header()}, {"Open", "Öffnen"}})));
    const QByteArray planted = MoFile::build({{"", MoFile::header()}, {"Open", "PLANTED"}});
    // Passing m_dir as the locale folder and "planted" as the language puts the file beside the
    // locale folder, in the layout gettext would look for.
    QVERIFY(MoFile::install(m_dir.path(), QStringLiteral("planted"), domain, planted));
    const LocaleDirs dirs(locale);

    const Language lang(language.constData());
    // A list that stays as it is must cause no warning at all. Otherwise the warning is required,
    // because Qt Test fails a test whose expected message does not arrive.
    if (language == kept) {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    } else {
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Ignoring the entries of LANGUAGE")));
    }
    const QString text = zi18nd(domain.constData(), "Open").toString();
    QCOMPARE(text, kept.isEmpty() ? QStringLiteral("Open") : QStringLiteral("Öffnen"));
    // The lookup writes the shortened list back to the environment, so this has to follow
    // toString(). The destructor of lang then restores the earlier value.
    QCOMPARE(qgetenv("LANGUAGE"), kept);
}

// A damaged catalogue is checked and skipped with a warning before gettext can open it; the
// same language from a later folder is used instead.
void TestZLocalizedString::damagedCatalogueIsSkipped_data()
{
    QTest::addColumn<QByteArray>("damaged");
    // The text names its origin, so a translation read from the damaged file would show in the
    // comparison.
    const QByteArray good = MoFile::build(germanEntries("Öffnen (damaged)"));
    // With three entries this is 28 + 8 * 3 = 52. Entry 1, the plural one, has its length at 60
    // and its offset at 64, the two words patched below.
    const quint32 translations = MoFile::word(good, MoFile::Translations);
    QTest::newRow("string offset beyond the file")
        << MoFile::patched(good, translations + 8 * 1 + 4, 0x7ffffff0);
    QTest::newRow("string length beyond the file")
        << MoFile::patched(good, translations + 8 * 1, 0x7ffffff0);
    // Adding the 24 bytes of the table to this offset gives 8 in 32-bit arithmetic, so a check of
    // the end must not be done in that width.
    QTest::newRow("table beyond the file") << MoFile::patched(good, MoFile::Originals, 0xfffffff0);
    // That many entries of 8 bytes would need 2 GiB for one table.
    QTest::newRow("count beyond the tables") << MoFile::patched(good, MoFile::Count, 0x10000000);
    const QByteArray hashed = MoFile::build(germanEntries("Öffnen (damaged)"), 7);
    // Sets the first slot to 99, where the catalogue has three strings.
    QTest::newRow("hash slot beyond the strings")
        << MoFile::patched(hashed, MoFile::word(hashed, MoFile::HashOffset), 99);
    // The size in bytes is 4 times this number, exactly 2^32, which would wrap to 0 in 32 bits.
    QTest::newRow("hash table beyond the file")
        << MoFile::patched(hashed, MoFile::HashSize, 0x40000000);
    // The rule works for 0 and for 2 and fails at n = 1 alone, so trying a single count would not
    // reveal it.
    QTest::newRow("plural divides by zero for one")
        << MoFile::build(germanEntries("Öffnen (damaged)", "nplurals=2; plural=n/(n-1);"));
    QTest::newRow("plural modulo zero")
        << MoFile::build(germanEntries("Öffnen (damaged)", "nplurals=2; plural=n%0;"));
    QTest::newRow("plural does not parse")
        << MoFile::build(germanEntries("Öffnen (damaged)", "nplurals=2; plural=n+;"));
    QTest::newRow("no plural forms counted")
        << MoFile::build(germanEntries("Öffnen (damaged)", "nplurals=0; plural=0;"));
    // These 20 bytes end before the two hash table fields of the 28-byte header.
    QTest::newRow("cut short") << good.left(20);
    QTest::newRow("not a catalogue") << QByteArray("[ZCM Locale]\nName=German\n");
}

void TestZLocalizedString::damagedCatalogueIsSkipped()
{
    QFETCH(QByteArray, damaged);
    // A domain of its own per row: a domain's folders are chosen at its first lookup.
    const QByteArray domain = QByteArray("zi18ndamaged-") + QTest::currentDataTag();
    const QString first = m_dir.filePath(QString::fromLatin1(domain) + QLatin1String("-first"));
    const QString second = m_dir.filePath(QString::fromLatin1(domain) + QLatin1String("-second"));
    // The damaged file lies in the folder searched first, so the sound one is reached only if the
    // first is passed over.
    QVERIFY(MoFile::install(first, QStringLiteral("de"), domain, damaged));
    QVERIFY(MoFile::install(
        second, QStringLiteral("de"), domain, MoFile::build(germanEntries("Öffnen (sound)"))));
    const LocaleDirs dirs(first + QLatin1Char(':') + second);
    const Language lang("de");

    // Registered before the lookup that causes the warning. The domain is expected twice, in the
    // path of the file and as the name at the end.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(
            QStringLiteral("^Skipping the catalogue \".*%1.*\" of %2 because it is damaged")
                .arg(QString::fromLatin1(domain), QString::fromLatin1(domain))));
    QCOMPARE(zi18nd(domain.constData(), "Open").toString(), QStringLiteral("Öffnen (sound)"));
    // Plural lookups must come from the sound file too. For the rows with a broken rule, these
    // counts would otherwise run into it, such as the division by zero at 1.
    for (const int n : {0, 1, 2, 5}) {
        QCOMPARE(zi18ndp(domain.constData(), "%1 file", "%1 files", n).toString(),
            n == 1 ? QStringLiteral("1 Datei") : QStringLiteral("%1 Dateien").arg(n));
    }
}

// A main function of its own, as the environment and the locale have to be prepared before the
// tests run.
int main(int argc, char **argv)
{
    // The test's own catalogue comes first; the library's (set by the test runner) stays.
    const QByteArray dirs = qgetenv("ZI18N_LOCALEDIRS");
    // The colon is added only when folders follow it, which avoids an empty entry in the list.
    qputenv(
        "ZI18N_LOCALEDIRS", QByteArray(ZI18NTEST_LOCALEDIR) + (dirs.isEmpty() ? "" : ":") + dirs);
    // On Unix this constructor sets the locale from the environment, so the setlocale() call below
    // has to come after it to last.
    QCoreApplication app(argc, argv);
    // gettext honours LANGUAGE only outside the plain "C" locale.
    std::setlocale(LC_ALL, "C.UTF-8");
    // Lives on the stack, so its temporary folder is removed when main() returns.
    TestZLocalizedString test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zlocalizedstring.moc"

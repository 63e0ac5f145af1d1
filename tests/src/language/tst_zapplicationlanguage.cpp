// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The application's language set up in one call at start-up: the catalogues' language, Qt's
// own texts, the default locale and the layout direction; a stored language that is no
// language code (a path, 9 MiB of text) is refused without harm.

#include <zapplicationlanguage.h>
#include <zconfiggroup.h>
#include <zlanguagebutton.h>
#include <zsharedconfig.h>

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// Runs the start-up calls and checks the process-wide state they change: the LANGUAGE variable,
// the default QLocale, the layout direction and Qt's own texts. That state outlives a test
// function, so init() records part of it and cleanup() puts it back before the next row. The
// set-up rows pass a code directly, while the stored rows send it through the shared configuration
// first. The last test builds a language button after the set-up and reads the names it gives its
// entries.
class tst_ZApplicationLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void setUp_data();
    void setUp();
    void storedLanguage_data();
    void storedLanguage();
    void buttonNamesInTheLanguageSetUp();

private:
    QByteArray m_language;
    QLocale m_locale;
};

namespace {

// Qt's own German, when the system has Qt's translations.
bool haveQtGerman()
{
    return QFileInfo::exists(
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QLatin1String("/qtbase_de.qm"));
}

// Without a translation for this context the source text comes back, so "Cancel" is also the
// answer when no catalogue is loaded.
QString qtCancel()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// Writes the configuration entry directly instead of through storeLanguage(), which refuses values
// such as paths. That is how a bad value gets in for the start-up call to find.
void writeStored(const QByteArray &value)
{
    ZConfigGroup group(ZSharedConfig::openConfig(), QStringLiteral("Language"));
    group.writeEntry(QStringLiteral("Language"), QString::fromLatin1(value));
}

} // namespace

void tst_ZApplicationLanguage::init()
{
    m_language = qgetenv("LANGUAGE");
    m_locale = QLocale();
    // A marker that no row sets itself: if LANGUAGE still reads "ja" after a call, the call left
    // it alone.
    qputenv("LANGUAGE", "ja");
}

void tst_ZApplicationLanguage::cleanup()
{
    // Comes first because setUp() itself changes LANGUAGE and the default locale, which the next
    // lines then put back to the recorded values.
    ZApplicationLanguage::setUp(QStringLiteral("en"));
    qputenv("LANGUAGE", m_language);
    QLocale::setDefault(m_locale);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    // The "nothing stored" row depends on finding no value from the row before.
    ZConfigGroup(ZSharedConfig::openConfig(), QStringLiteral("Language")).deleteGroup();
}

void tst_ZApplicationLanguage::setUp_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    // QLocale adds the likely territory to a bare code, so "de" reads back as "de_DE" and "ar" as
    // "ar_EG", while "pt_BR" already has one.
    QTest::newRow("German") << "de" << true << "de_DE" << Qt::LeftToRight;
    QTest::newRow("Brazilian Portuguese") << "pt_BR" << true << "pt_BR" << Qt::LeftToRight;
    QTest::newRow("Arabic") << "ar" << true << "ar_EG" << Qt::RightToLeft;
    QTest::newRow("English") << "en" << true << "en_US" << Qt::LeftToRight;
    // Refused rows leave the locale name empty because setUp() compares with the locale from
    // before the call instead.
    QTest::newRow("empty") << "" << false << "" << Qt::LeftToRight;
    QTest::newRow("path") << "../../etc" << false << "" << Qt::LeftToRight;
    QTest::newRow("blank") << "de DE" << false << "" << Qt::LeftToRight;
}

void tst_ZApplicationLanguage::setUp()
{
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    QFETCH(QString, localeName);
    QFETCH(Qt::LayoutDirection, direction);
    const QString localeBefore = QLocale().name();
    QCOMPARE(ZApplicationLanguage::setUp(code), accepted);
    QCOMPARE(QGuiApplication::layoutDirection(), direction);
    if (!accepted) {
        QCOMPARE(qgetenv("LANGUAGE"), QByteArray("ja"));
        QCOMPARE(QLocale().name(), localeBefore);
        return;
    }
    QCOMPARE(qgetenv("LANGUAGE"), code.toLatin1());
    QCOMPARE(QLocale().name(), localeName);
    // The German text can be demanded only where Qt's own catalogue is installed; the English one
    // is the source text and needs none.
    if (code == QLatin1String("de") && haveQtGerman()) {
        QCOMPARE(qtCancel(), QStringLiteral("Abbrechen"));
    } else if (code == QLatin1String("en")) {
        QCOMPARE(qtCancel(), QStringLiteral("Cancel"));
    }
}

void tst_ZApplicationLanguage::storedLanguage_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German") << QByteArray("de") << "de";
    QTest::newRow("Serbian in Latin") << QByteArray("sr@latin") << "sr@latin";
    QTest::newRow("nothing stored") << QByteArray() << "";
    QTest::newRow("path") << QByteArray("../../etc") << "";
    QTest::newRow("9 MiB") << QByteArray(9 * 1024 * 1024, 'd') << "";
}

void tst_ZApplicationLanguage::storedLanguage()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, expected);
    if (!stored.isEmpty()) {
        writeStored(stored);
    }
    // The expectation has to be registered before the call that warns. QTest fails the test if an
    // expected message never arrives, so the row with nothing stored must not announce one.
    if (!stored.isEmpty() && expected.isEmpty()) {
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^Ignoring the stored language")));
    }
    QCOMPARE(ZApplicationLanguage::setUpStoredLanguage(), expected);
    QCOMPARE(qgetenv("LANGUAGE"), expected.isEmpty() ? QByteArray("ja") : expected.toLatin1());

    // What the button stores is what the next start sets up.
    QVERIFY(ZApplicationLanguage::storeLanguage(QStringLiteral("fr")));
    QCOMPARE(ZApplicationLanguage::storedLanguage(), QStringLiteral("fr"));
    // The suffix turns each row's value into a path, such as "de/x", and the cut to 100 characters
    // keeps the 9 MiB row short. The refusal must leave "fr" stored.
    QVERIFY(!ZApplicationLanguage::storeLanguage(QString::fromLatin1(stored.left(100)) + "/x"));
    QCOMPARE(ZApplicationLanguage::storedLanguage(), QStringLiteral("fr"));
    // An empty code is accepted here, unlike in setUp(): it takes the stored choice back.
    QVERIFY(ZApplicationLanguage::storeLanguage(QString()));
    QCOMPARE(ZApplicationLanguage::storedLanguage(), QString());
}

// After the set-up, a language button names its entries in the language set up.
void tst_ZApplicationLanguage::buttonNamesInTheLanguageSetUp()
{
    qputenv("XDG_DATA_DIRS", ZPK_BUILD_DATADIR); // the entry files the library ships
    QVERIFY(ZApplicationLanguage::setUp(QStringLiteral("de")));
    ZLanguageButton button;
    button.insertLanguage(QStringLiteral("fr"));
    button.insertLanguage(QStringLiteral("de"));
    button.setCurrentItem(QStringLiteral("de"));
    QStringList texts;
    QStringList checked;
    const QList<QAction *> actions = button.findChild<QPushButton *>()->menu()->actions();
    for (const QAction *action : actions) {
        texts << action->text();
        if (action->isChecked()) {
            checked << action->data().toString();
        }
    }
    // "Deutsch" was inserted second but comes first, because entries are sorted by their displayed
    // text.
    QCOMPARE(texts, QStringList({"Deutsch", QString::fromUtf8("Französisch")}));
    QCOMPARE(checked, QStringList {"de"});
}

QTEST_MAIN(tst_ZApplicationLanguage)

#include "tst_zapplicationlanguage.moc"

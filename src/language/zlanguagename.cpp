// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zlanguagename.h"
#include "zlanguageentry_p.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zlibrarydata.h>

#include <QFile>
#include <QLocale>
#include <QStandardPaths>

namespace {

// Turns locale codes into readable language names and lists the installed codes. A name lookup
// expands "en" to "en_US", finds the code's entry file and reads its name in the output language,
// then falls back to QLocale when that gives no usable translation. The listing walks the locale
// directories instead and keeps the subdirectories that hold an entry file. Both paths pass each
// code through the same validity check before it becomes part of a file path.
const QLatin1String entryFileName("zr6_entry.desktop");

// "en" alone stands for American English wherever a code or an output locale is read.
QString realLocaleCode(const QString &code)
{
    return code == QLatin1String("en") ? QStringLiteral("en_US") : code;
}

} // namespace

bool LanguageEntry::isValidCode(const QString &code)
{
    // The empty test must come before front() below, which needs at least one character. Single
    // dots are accepted further down, so ".." has to be refused here.
    if (code.isEmpty() || code.size() > 64 || code.contains(QLatin1String(".."))) {
        return false;
    }
    const auto isAsciiLetter = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    };
    if (!isAsciiLetter(code.front())) {
        return false;
    }
    for (const QChar c : code) {
        const bool ok = isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('@')
            || c == QLatin1Char('.');
        if (!ok) {
            return false;
        }
    }
    return true;
}

QString LanguageEntry::locateEntryFile(const QString &code)
{
    if (!isValidCode(code)) {
        return QString();
    }
    return ZLibraryData::locate(QLatin1String("locale/") + code + QLatin1Char('/') + entryFileName);
}

QStringList LanguageEntry::localeDirectories()
{
    return ZLibraryData::locateAll(QStringLiteral("locale"), QStandardPaths::LocateDirectory);
}

QStringList LanguageEntry::installedCodes(const QString &localeDir, QDir::SortFlags sort)
{
    QStringList codes;
    const QStringList names = QDir(localeDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, sort);
    for (const QString &name : names) {
        // A directory name is outside input too: ".." or "a b" must not turn into a language.
        if (isValidCode(name)
            && QFile::exists(
                localeDir + QLatin1Char('/') + name + QLatin1Char('/') + entryFileName)) {
            codes.append(name);
        }
    }
    return codes;
}

QString ZLanguageName::nameForCode(const QString &code)
{
    // Drops the territory: "pt_BR" becomes "pt", and "en_GB" becomes "en", which the lookup then
    // reads as "en_US".
    const QString language = QLocale().name().section(QLatin1Char('_'), 0, 0);
    return nameForCodeInLocale(code, language);
}

QString ZLanguageName::nameForCodeInLocale(const QString &code, const QString &outputLocale)
{
    const QString realCode = realLocaleCode(code);
    const QString realOutput = realLocaleCode(outputLocale);

    QString name;
    QString englishName;
    const QString entryFile = LanguageEntry::locateEntryFile(realCode);
    if (!entryFile.isEmpty()) {
        ZConfig config(entryFile, ZConfig::SimpleConfig, QStandardPaths::GenericConfigLocation);
        const ZConfigGroup group(&config, QStringLiteral("ZCM Locale"));
        config.setLocale(realOutput);
        name = group.readEntry(QStringLiteral("Name"), QString());
        // The second reading, under en_US, shows whether the first was a real translation or just
        // the untranslated text.
        config.setLocale(QStringLiteral("en_US"));
        englishName = group.readEntry(QStringLiteral("Name"), QString());
    }

    // A name equal to the English reading is the untranslated one: good only for English.
    if (!name.isEmpty() && (name != englishName || realOutput == QLatin1String("en_US"))) {
        return name;
    }

    const QLocale locale(realCode);
    // QLocale falls back to the C locale for a code it doesn't know, so the untranslated entry
    // name, or an empty string, is all that is left.
    if (locale == QLocale(QLocale::C)) {
        return name;
    }
    // Compares whole codes: "de" in "de" gives the native name, while "de_AT" in "de" gives the
    // English "German".
    if (realCode == realOutput) {
        return locale.nativeLanguageName();
    }
    return QLocale::languageToString(locale.language());
}

QStringList ZLanguageName::allLanguageCodes()
{
    const QStringList dirs = LanguageEntry::localeDirectories();
    QStringList codes;
    for (const QString &dir : dirs) {
        codes += LanguageEntry::installedCodes(dir, QDir::NoSort);
    }
    // One directory cannot hold the same name twice, so repeats arise only across several. The
    // first occurrence stays, which keeps the directory order.
    if (dirs.size() > 1) {
        codes.removeDuplicates();
    }
    return codes;
}

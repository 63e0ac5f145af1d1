// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZLOCALIZEDSTRING_H
#define ZLOCALIZEDSTRING_H

#include "zpanelkit_i18n_export.h"

#include <QByteArray>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

class ZLocalizedStringData;

/**
 * A translatable text, translated when toString() is called (never earlier), through GNU
 * gettext in the given domain. Without a catalogue the source text comes back exactly as given,
 * accelerator markers and placeholders included.
 *
 * Catalogues are "<dir>/<lang>/LC_MESSAGES/<domain>.mo", searched in the directories of the
 * environment variable ZI18N_LOCALEDIRS (colon-separated) first, then in the install prefix's
 * locale folder. Each language comes from the first of these folders that holds a catalogue of
 * the domain in that language, so a folder with one language hides no other. The languages are
 * gettext's own choice (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); entries of LANGUAGE that are no
 * language codes (see isLanguageCode()) are dropped from the variable before gettext reads it.
 * A catalogue is checked before gettext may open it (its tables lie inside the file, its plural
 * rule parses and never divides by zero); a damaged one is skipped with a warning in the
 * logging category "zr.i18n", and the language is taken from the next folder that has it.
 */
class ZI18N_EXPORT ZLocalizedString
{
public:
    /// An empty text; toString() gives an empty string.
    ZLocalizedString();
    /**
     * @p context may be null (no context); @p plural is the plural source form or null;
     * @p markupAware is kept for callers that distinguish rich texts.
     */
    ZLocalizedString(const char *domain, const char *context, const char *text,
        const char *plural = nullptr, bool markupAware = false);
    /// Copies share their data until one of them is changed.
    ZLocalizedString(const ZLocalizedString &other);
    /// Shares the data of @p other.
    ZLocalizedString &operator=(const ZLocalizedString &other);
    ~ZLocalizedString();

    /// True when there is no source text, or an empty one.
    bool isEmpty() const;
    /// Whether the text was marked as rich text when it was made.
    bool isMarkupAware() const;
    /// The translation in the active language, with the substitutions applied.
    QString toString() const;
    /// The untranslated source text, with its substitutions.
    QString untranslatedText() const;
    /// The source text as given, or null for an empty text; valid while this object lives.
    const char *untranslatedTextRaw() const;
    /// The context, or null when the text has none.
    const char *context() const;
    /// The gettext domain, or null.
    const char *domain() const;

    /**
     * Fills the next placeholder of the text and of its translation: the first subs() goes to
     * the lowest "%n" of the source text (every occurrence of it), the second to the next
     * lowest, and so on; a translation may reorder the placeholders or leave one out. Substituted
     * values are never scanned for placeholders themselves; a placeholder that gets no value
     * stays in the text.
     */
    ZLocalizedString subs(
        const QString &value, int fieldWidth = 0, QChar fillChar = QLatin1Char(' ')) const;
    /// Fills the next placeholder with @p value written in @p base.
    ZLocalizedString subs(
        int value, int fieldWidth = 0, int base = 10, QChar fillChar = QLatin1Char(' ')) const;
    /// The plural form is chosen by @p number, which also fills the source's lowest placeholder
    /// (before any subs() value); a plural form that spells the count out may omit it.
    ZLocalizedString inPlural(qlonglong number) const;

    /**
     * Whether @p code is a language code as gettext and locale names write it ("de", "pt_BR",
     * "sr@latin", "de_DE.UTF-8"): two or three ASCII letters, optionally a territory, a
     * codeset and a modifier, at most 64 characters. Paths, blanks and other text are not.
     * Check every code read from a file before using it as a language.
     */
    static bool isLanguageCode(const QString &code);

    /// Removes single "&" accelerator markers; "&&" becomes a literal "&".
    static QString removeAcceleratorMarker(const QString &label);

    /// Same domain, context, texts and substitutions.
    bool operator==(const ZLocalizedString &other) const;

private:
    QString apply(QString text) const;

    QSharedDataPointer<ZLocalizedStringData> d;
};

/// Translatable text of @p domain; translated by toString().
ZI18N_EXPORT ZLocalizedString zi18nd(const char *domain, const char *text);
/// Translatable text with a disambiguating context.
ZI18N_EXPORT ZLocalizedString zi18ndc(const char *domain, const char *context, const char *text);
/// Plural forms.
ZI18N_EXPORT ZLocalizedString zi18ndp(
    const char *domain, const char *singular, const char *plural, qlonglong n);
ZI18N_EXPORT ZLocalizedString zi18ndcp(
    const char *domain, const char *context, const char *singular, const char *plural, qlonglong n);

/// Markers for texts that are extracted into the catalogue template but translated later.
#define ZI18N_NOOP(text) text
#define ZI18NC_NOOP(context, text) context, text

#endif

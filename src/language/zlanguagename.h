// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZLANGUAGENAME_H
#define ZLANGUAGENAME_H

#include "zpanelkit_export.h"

#include <QString>
#include <QStringList>

/**
 * Human-readable names of languages, and the languages installed on the system.
 *
 * A language is installed when the generic data directories hold its locale entry file
 * "locale/<code>/zr6_entry.desktop", whose group "ZCM Locale" carries the language's name
 * ("Name") translated into many languages ("Name[de]", "Name[fr]", ...). Where an entry file
 * has no translation, Qt's own language names are used. The code "en" stands for "en_US".
 *
 * A code is part of a file path, so a code that no locale code could be (empty, or holding a
 * path separator, "..", blanks or other characters foreign to locale codes) is never used to
 * build one: it counts as a language without an entry file.
 *
 * Nothing is cached: newly installed languages show up in the next call.
 */
namespace ZLanguageName {

/// The name of @p code in the language of the application's default locale (without territory).
ZPANELKIT_EXPORT QString nameForCode(const QString &code);

/**
 * The name of @p code in the language @p outputLocale (such as "fr" or "pt_BR"). A translated
 * entry-file name wins; an untranslated one is used only for English output; otherwise Qt's
 * name of the language, native when @p code and @p outputLocale are the same, else English.
 * Empty when neither Qt nor an entry file knows @p code.
 */
ZPANELKIT_EXPORT QString nameForCodeInLocale(const QString &code, const QString &outputLocale);

/// The codes of all installed languages, the most local data directory first; not sorted.
ZPANELKIT_EXPORT QStringList allLanguageCodes();

} // namespace ZLanguageName

#endif

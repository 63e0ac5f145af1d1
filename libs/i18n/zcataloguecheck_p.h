// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCATALOGUECHECK_P_H
#define ZCATALOGUECHECK_P_H

#include "zpanelkit_i18n_export.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What is checked before gettext may open a file: compiled catalogues (a damaged one crashes
// the process inside the C library) and the language codes that become part of their paths.
namespace ZCatalogueCheck {

/// The longest language code accepted ("ll_CC.codeset@modifier" stays far below).
constexpr int maxCodeLength = 64;

/**
 * Whether @p code is a language code as gettext and locale names write it: two or three ASCII
 * letters, then optionally "_" and a territory of two letters or three digits, "." and a
 * codeset, "@" and a modifier (such as "sr@latin" or "de_DE.UTF-8"). Anything else (paths, "..",
 * blanks, overlong text) is not one.
 */
ZI18N_TESTS_EXPORT bool isLanguageCode(QByteArrayView code);

/// The entries of a colon-separated language list (the form of LANGUAGE) that are language
/// codes, in order, colon-separated; at most 32 of them.
ZI18N_TESTS_EXPORT QByteArray cleanLanguageList(QByteArrayView list);

/**
 * Checks a compiled catalogue (GNU .mo, either byte order): magic number, revision, every
 * string-table and hash-table offset and length inside the file, every string terminated, and
 * the header's Plural-Forms: nplurals between 1 and 100 and a plural expression that parses and
 * divides by zero for no count. Returns std::nullopt when the catalogue is sound, else why not.
 */
ZI18N_TESTS_EXPORT std::optional<QString> check(const QByteArray &mo);

/**
 * Evaluates the plural expression @p expression (the C subset gettext accepts) for @p n.
 * Returns std::nullopt when it does not parse or divides by zero for that @p n.
 */
ZI18N_TESTS_EXPORT std::optional<unsigned long> evaluatePlural(QByteArrayView expression, unsigned long n);

} // namespace ZCatalogueCheck

#endif

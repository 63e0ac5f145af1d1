// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZLANGUAGEENTRY_P_H
#define ZLANGUAGEENTRY_P_H

#include <QDir>
#include <QString>
#include <QStringList>

// Where the locale entry files live, shared by the language names and the language button.
namespace LanguageEntry {

/// Whether @p code could be a locale code ("de", "pt_BR", "sr@latin", "zh-Hant"), and so may
/// become part of a path: ASCII letters first, then letters, digits, '_', '-', '@' or '.', and
/// never "..". Anything else never reaches the file system.
bool isValidCode(const QString &code);

/// The entry file of @p code in the generic data directories (first match), then in the data
/// folder installed with the library, or empty when there is none or @p code is not a valid
/// code.
QString locateEntryFile(const QString &code);

/// Every "locale" directory in the generic data directories, the most local first, then the
/// one installed with the library.
QStringList localeDirectories();

/// The valid codes of @p localeDir whose subdirectory holds an entry file, in @p sort order.
QStringList installedCodes(const QString &localeDir, QDir::SortFlags sort);

} // namespace LanguageEntry

#endif

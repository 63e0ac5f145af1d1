// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZAPPLICATIONLANGUAGE_H
#define ZAPPLICATIONLANGUAGE_H

#include "zpanelkit_export.h"

#include <QString>

/**
 * The language an application runs in, chosen by the user (for instance with a
 * ZLanguageButton) and applied at start-up.
 *
 * Texts are translated when their widgets are made, so the language is set up once, after the
 * application object exists and before the first window:
 *
 * @code
 * QApplication app(argc, argv);
 * ZApplicationLanguage::setUpStoredLanguage();
 * MainWindow window; // its texts, the library's and Qt's own in the chosen language
 * @endcode
 *
 * and a choice is stored for the next start with storeLanguage().
 */
namespace ZApplicationLanguage {

/**
 * The language stored for the application: "Language" in group "Language" of its main
 * configuration (ZSharedConfig::openConfig()). Empty when none is stored, or when the stored
 * value is no language code (a path, blanks, more than 64 characters), which is logged.
 */
ZPANELKIT_EXPORT QString storedLanguage();

/// Stores @p code as the application's language for its next start; an empty code removes
/// the choice (the system's language applies again). A code that is no language code is not
/// stored.
ZPANELKIT_EXPORT bool storeLanguage(const QString &code);

/**
 * Makes @p code ("de", "pt_BR", "en") the language of the run: the translation catalogues
 * (LANGUAGE, with the messages locale made one in which gettext honours it), Qt's own
 * texts (the "qtbase_<code>" catalogue of Qt's translations folder, replacing one installed by
 * an earlier call), the default locale (QLocale::setDefault(), so numbers, dates and language
 * names follow) and the layout direction (right to left for Arabic, Hebrew...). Returns false,
 * changing nothing, when @p code is no language code; an empty @p code returns false too and
 * leaves the system's language in place.
 */
ZPANELKIT_EXPORT bool setUp(const QString &code);

/// setUp(storedLanguage()) when a language is stored; returns the language set up, or an
/// empty string when the system's language stays (Qt's own texts are then loaded in the
/// system's language).
ZPANELKIT_EXPORT QString setUpStoredLanguage();

} // namespace ZApplicationLanguage

#endif

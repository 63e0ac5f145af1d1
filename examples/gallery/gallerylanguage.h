// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef GALLERYLANGUAGE_H
#define GALLERYLANGUAGE_H

#include <QString>

class GalleryWindow;

/**
 * The gallery's language. It is chosen once, at start, before any window exists: the library's
 * texts and Qt's own (standard dialog buttons and the like) are translated when their widgets
 * are made, so a choice made with the language button is stored and takes effect at the next
 * start. Right-to-left languages (Arabic) lay every window out from the right.
 */
namespace GalleryLanguage {

/// The language stored by the language button ("Language" in group "Language" of the
/// gallery's configuration), or empty when none was chosen.
QString stored();

/// Makes @p code (empty: the system's language) the language of the run: the library's
/// catalogues, Qt's translations from QLibraryInfo::TranslationsPath, the default locale and
/// the layout direction. Call it once, after the application object exists and before any
/// window is made.
void apply(const QString &code);

/// Opens the command bar over @p window with a few letters typed (fitting the running
/// language) and saves a picture of the window at @p path.
bool renderCommandBar(GalleryWindow *window, const QString &path);

/// Starts the gallery again once per language, each run making "commandbar-<code>.png" in
/// @p dir; returns the number of pictures that failed.
int renderTranslatedCommandBars(const QString &dir);

} // namespace GalleryLanguage

#endif

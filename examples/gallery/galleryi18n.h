// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef GALLERYI18N_H
#define GALLERYI18N_H

// The gallery's own texts are translated in its own gettext domain, "zpanelkit-gallery", with
// catalogues beside the library's (examples/gallery/po/<lang>/*.po, compiled to
// <localedir>/<lang>/LC_MESSAGES/zpanelkit-gallery.mo). The library's texts keep its domain.
// po/extract.sh --gallery finds the texts by these helpers' names; call them where the text is
// shown, never in a static initialiser, so that the language of the run applies.

#include <zlocalizedstring.h>

#define GALLERY_DOMAIN "zpanelkit-gallery"

/// The gallery's text in the language of the run.
inline QString i18n(const char *text)
{
    return zi18nd(GALLERY_DOMAIN, text).toString();
}

/// The same, with a context that tells translators where the text shows.
inline QString i18nc(const char *context, const char *text)
{
    return zi18ndc(GALLERY_DOMAIN, context, text).toString();
}

/// A text with a number, in the plural form the number asks for ("%1" is the number).
inline QString i18np(const char *singular, const char *plural, qlonglong n)
{
    return zi18ndp(GALLERY_DOMAIN, singular, plural, n).toString();
}

#endif

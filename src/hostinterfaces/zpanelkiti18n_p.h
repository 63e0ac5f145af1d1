// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZPANELKITI18N_P_H
#define ZPANELKITI18N_P_H

// How the library reaches the translation companion: every user-visible text goes through
// these, under the library's domain, at the moment it is shown.

#include <zlocalizedstring.h>

#define ZPANELKIT_DOMAIN "zpanelkit6"

namespace ZPanelKitI18n {
inline QString tr(const char *text)
{
    return zi18nd(ZPANELKIT_DOMAIN, text).toString();
}
inline QString trc(const char *context, const char *text)
{
    return zi18ndc(ZPANELKIT_DOMAIN, context, text).toString();
}
} // namespace ZPanelKitI18n

#endif

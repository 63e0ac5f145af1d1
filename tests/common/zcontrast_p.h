// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONTRAST_P_H
#define ZCONTRAST_P_H

#include <QColor>

#include <algorithm>
#include <cmath>

// WCAG 2's relative luminance and contrast ratio.
inline double luminance(const QColor &colour)
{
    // Undoes the sRGB transfer curve, since the weights below apply to linear light: a channel of
    // 0.5 becomes about 0.214.
    const auto linear
        = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

inline double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker, so argument order does not matter: black and white give 1.05 / 0.05 =
    // 21, equal colours 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

#endif

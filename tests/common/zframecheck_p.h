// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZFRAMECHECK_P_H
#define ZFRAMECHECK_P_H

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QWidget>

// Whether the palette's highlight colour is painted just outside @p widget's left and right
// edges (within three pixels), in the middle of its height.
inline bool framed(QWidget *widget)
{
    QWidget *window = widget->window();
    const QImage image = window->grab().toImage();
    const QColor highlight = window->palette().color(QPalette::Highlight);
    const int y = widget->height() / 2;
    const auto paintedAt
        = [&](int x) { return image.pixelColor(widget->mapTo(window, QPoint(x, y))) == highlight; };
    const int right = widget->width() - 1;
    return (paintedAt(-1) || paintedAt(-2) || paintedAt(-3))
        && (paintedAt(right + 1) || paintedAt(right + 2) || paintedAt(right + 3));
}

#endif

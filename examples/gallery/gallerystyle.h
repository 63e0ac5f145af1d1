// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef GALLERYSTYLE_H
#define GALLERYSTYLE_H

#include <QProxyStyle>

/**
 * The gallery's layer over the widget style in use. Qt's own styles draw the edge of a check
 * box or a radio button in a shade of the window colour, which no colour scheme can make stand
 * out from the window or a menu; this layer draws that edge again in the palette's Mid colour,
 * which the shipped colour schemes give at least 3:1 against every background a control sits
 * on. Everything else is the style's own.
 */
class GalleryStyle : public QProxyStyle
{
    Q_OBJECT
public:
    /// Over the style of that key (QStyleFactory), or Qt's default style for an unknown key.
    explicit GalleryStyle(const QString &key);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
};

/**
 * Puts the gallery's layer over the application's style now, and again whenever a new style is
 * applied (Settings > Application Style): @p window watches for the change.
 */
void galleryUseReadableEdges(QWidget *window);

#endif

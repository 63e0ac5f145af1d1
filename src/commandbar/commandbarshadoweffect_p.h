// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef COMMANDBARSHADOWEFFECT_P_H
#define COMMANDBARSHADOWEFFECT_P_H

#include "zpanelkit_export.h"

#include <QByteArray>
#include <QGraphicsDropShadowEffect>
#include <QImage>

/**
 * The command bar's drop shadow: draws what QGraphicsDropShadowEffect draws, pixel for pixel,
 * but blurs the shadow only when the outline of the bar changes. The bar is repainted on every
 * keystroke while its outline stays the same, and blurring it anew each time would cost more
 * than painting the list.
 *
 * By default the outline is read from the source's rendering on every paint: the whole source
 * is rendered into a pixmap, as the base effect does, and the shadow is blurred again when that
 * pixmap's alpha channel differs. With outlineFollowsGeometry set, the outline is taken to
 * change only with the source's size, style, palette, font or layout direction (true of a
 * widget whose children cover it with opaque backgrounds, as the bar's do): the source is then
 * rendered into a pixmap only after such a change, and otherwise painted straight to the
 * screen beside the kept shadow, only where it needs repainting. That needs the parent of the
 * effect to be the widget carrying it (it is watched for those changes), and no shown child
 * of it with an effect of its own (a child's effect paints on a device of its own, which
 * only the pixmap gives it): otherwise the source is rendered into a pixmap as by default.
 */
class ZPANELKIT_TESTS_EXPORT CommandBarShadowEffect : public QGraphicsDropShadowEffect
{
    Q_OBJECT
public:
    explicit CommandBarShadowEffect(QObject *parent = nullptr);
    ~CommandBarShadowEffect() override;

    /// How many times the shadow was blurred so far.
    int blurCount() const { return m_blurCount; }
    /// How many times the source was rendered into a pixmap so far.
    int sourceRenderCount() const { return m_renderCount; }

    /// Whether the outline changes only with the source's size, style and palette; off by default.
    void setOutlineFollowsGeometry(bool follows);
    bool outlineFollowsGeometry() const { return m_followsGeometry; }

    /// Reads the outline from the source again at the next paint.
    void invalidateOutline();

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    QImage m_shadow; // the blurred, coloured shadow of the last source
    QByteArray m_alpha; // the last source's alpha channel, from which m_shadow was made
    QColor m_color;
    QPointF m_offset;
    qreal m_radius = 0;
    QSize m_sourceSize; // the source's size in device pixels when m_shadow was made
    qreal m_sourceRatio = 0; // and the device's pixel ratio
    QPoint m_shadowOrigin; // where m_shadow goes, from the source's top left, in device pixels
    bool m_followsGeometry = false;
    bool m_outlineKnown = false; // the source's outline is still the one m_shadow was made from
    bool m_watching = false;
    int m_blurCount = 0;
    int m_renderCount = 0;
};

#endif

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
 */
class ZPANELKIT_TESTS_EXPORT CommandBarShadowEffect : public QGraphicsDropShadowEffect
{
    Q_OBJECT
public:
    explicit CommandBarShadowEffect(QObject *parent = nullptr);
    ~CommandBarShadowEffect() override;

    /// How many times the shadow was blurred so far.
    int blurCount() const { return m_blurCount; }

protected:
    void draw(QPainter *painter) override;

private:
    QImage m_shadow; // the blurred, coloured shadow of the last source
    QByteArray m_alpha; // the last source's alpha channel, from which m_shadow was made
    QColor m_color;
    QPointF m_offset;
    qreal m_radius = 0;
    int m_blurCount = 0;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "commandbarshadoweffect_p.h"

#include <QPainter>
#include <QPixmap>

QT_BEGIN_NAMESPACE
// Qt's own blur, exported by Qt Widgets, with which its drop shadow effect blurs the shadow.
Q_DECL_IMPORT void qt_blurImage(
    QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly, int transposed = 0);
QT_END_NAMESPACE

namespace {

// The alpha bytes of @p pixmap, row by row (on one thread: the image is small, and converting it
// would hand it to a thread pool).
QByteArray alphaOf(const QPixmap &pixmap)
{
    QImage image = pixmap.toImage();
    if (image.format() != QImage::Format_ARGB32_Premultiplied
        && image.format() != QImage::Format_ARGB32) {
        image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const int width = image.width();
    QByteArray alpha(qsizetype(width) * image.height(), Qt::Uninitialized);
    char *out = alpha.data();
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            *out++ = char(qAlpha(line[x]));
        }
    }
    return alpha;
}

} // namespace

CommandBarShadowEffect::CommandBarShadowEffect(QObject *parent)
    : QGraphicsDropShadowEffect(parent)
{
}

CommandBarShadowEffect::~CommandBarShadowEffect() = default;

void CommandBarShadowEffect::draw(QPainter *painter)
{
    if (blurRadius() <= 0 && offset().isNull()) {
        drawSource(painter);
        return;
    }
    // In device coordinates, as the base effect does, so that the pixmap is not scaled.
    QPoint at;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &at, PadToEffectiveBoundingRect);
    if (pixmap.isNull()) {
        return;
    }
    // The shadow depends on the source's alpha channel only: new text in the list leaves it.
    QByteArray alpha = alphaOf(pixmap);
    if (m_shadow.isNull() || alpha != m_alpha || pixmap.size() != m_shadow.size()
        || pixmap.devicePixelRatio() != m_shadow.devicePixelRatio() || color() != m_color
        || offset() != m_offset || blurRadius() != m_radius) {
        QImage source(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
        source.setDevicePixelRatio(pixmap.devicePixelRatio());
        source.fill(0);
        QPainter sourcePainter(&source);
        sourcePainter.setCompositionMode(QPainter::CompositionMode_Source);
        sourcePainter.drawPixmap(offset(), pixmap);
        sourcePainter.end();

        QImage blurred(source.size(), QImage::Format_ARGB32_Premultiplied);
        blurred.setDevicePixelRatio(pixmap.devicePixelRatio());
        blurred.fill(0);
        QPainter blurPainter(&blurred);
        qt_blurImage(&blurPainter, source, blurRadius(), false, true);
        blurPainter.end();

        QPainter colourPainter(&blurred);
        colourPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        colourPainter.fillRect(blurred.rect(), color());
        colourPainter.end();

        m_shadow = std::move(blurred);
        m_alpha = std::move(alpha);
        m_color = color();
        m_offset = offset();
        m_radius = blurRadius();
        ++m_blurCount;
    }
    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(at, m_shadow);
    painter->drawPixmap(at, pixmap);
    painter->setWorldTransform(restore);
}

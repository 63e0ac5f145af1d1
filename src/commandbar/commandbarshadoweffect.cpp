// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "commandbarshadoweffect_p.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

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

// Whether a child of @p widget that is shown carries an effect of its own. Painted straight to
// the screen, the source would be painted with the device taken by this effect's painter, on
// which such a child's effect cannot open its own.
bool hasChildWithEffect(const QWidget *widget)
{
    const QList<QWidget *> children = widget->findChildren<QWidget *>();
    return std::any_of(children.cbegin(), children.cend(), [widget](const QWidget *child) {
        const QGraphicsEffect *effect = child->graphicsEffect();
        return effect && effect->isEnabled() && child->isVisibleTo(widget);
    });
}

} // namespace

CommandBarShadowEffect::CommandBarShadowEffect(QObject *parent)
    : QGraphicsDropShadowEffect(parent)
{
}

CommandBarShadowEffect::~CommandBarShadowEffect() = default;

void CommandBarShadowEffect::setOutlineFollowsGeometry(bool follows)
{
    if (m_followsGeometry != follows) {
        m_followsGeometry = follows;
        invalidateOutline();
    }
}

void CommandBarShadowEffect::invalidateOutline()
{
    m_outlineKnown = false;
    update();
}

bool CommandBarShadowEffect::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        m_outlineKnown = false;
        break;
    default:
        break;
    }
    return QGraphicsDropShadowEffect::eventFilter(watched, event);
}

void CommandBarShadowEffect::sourceChanged(ChangeFlags flags)
{
    if (flags & (SourceAttached | SourceDetached)) {
        m_outlineKnown = false;
    }
    QGraphicsDropShadowEffect::sourceChanged(flags);
}

void CommandBarShadowEffect::draw(QPainter *painter)
{
    if (blurRadius() <= 0 && offset().isNull()) {
        drawSource(painter);
        return;
    }
    QRect sourceRect; // in device coordinates
    const qreal ratio = painter->device()->devicePixelRatio();
    auto *widget = qobject_cast<QWidget *>(parent());
    if (widget && widget->graphicsEffect() != this) {
        widget = nullptr;
    }
    if (m_followsGeometry && widget) {
        if (!m_watching) {
            widget->installEventFilter(this);
            m_watching = true;
        }
        sourceRect = sourceBoundingRect(Qt::DeviceCoordinates).toAlignedRect();
        if (m_outlineKnown && !m_shadow.isNull() && !hasChildWithEffect(widget)
            && sourceRect.size() == m_sourceSize && ratio == m_sourceRatio && color() == m_color
            && offset() == m_offset && blurRadius() == m_radius) {
            // The outline is the one the shadow was made from: the shadow as it is, and the
            // source painted as it would be without an effect, only where it is repainted.
            const QTransform restore = painter->worldTransform();
            painter->setWorldTransform(QTransform());
            painter->drawImage(sourceRect.topLeft() + m_shadowOrigin, m_shadow);
            painter->setWorldTransform(restore);
            drawSource(painter);
            return;
        }
    }
    // In device coordinates, as the base effect does, so that the pixmap is not scaled.
    QPoint at;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &at, PadToEffectiveBoundingRect);
    ++m_renderCount;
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
    m_sourceSize = sourceRect.size();
    m_sourceRatio = ratio;
    m_shadowOrigin = at - sourceRect.topLeft();
    m_outlineKnown = m_followsGeometry;
    const QTransform restore = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(at, m_shadow);
    painter->drawPixmap(at, pixmap);
    painter->setWorldTransform(restore);
}

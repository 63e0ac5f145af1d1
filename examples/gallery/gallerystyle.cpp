// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "gallerystyle.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleOption>
#include <QTimer>

// Draws a clearer edge over check boxes and radio buttons, and keeps that layer on the
// application's style when the style is changed. galleryUseReadableEdges() wraps the current style
// at once and leaves a StyleWatcher on the window. When a StyleChange event finds another style in
// use, the watcher queues wrapApplicationStyle(). Applying the layer changes the style too, so
// both places test for GalleryStyle to keep this from repeating.
GalleryStyle::GalleryStyle(const QString &key)
    : QProxyStyle(key)
{
}

void GalleryStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) {
        return;
    }
    // The style's focus frame says more than the edge: it stays.
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(option->palette.color(QPalette::Mid), 1));
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the line inside the
    // indicator: a 16 by 16 box at 0,0 is stroked from 0.5 to 15.5.
    const QRectF rect = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (element == PE_IndicatorCheckBox) {
        painter->drawRect(rect);
    } else {
        // For the same box the radius is 15 / 2 - 0.5 = 7 around 8.5,8.5, so the circle runs from
        // 1.5 to 15.5.
        const qreal radius = qMin(rect.width(), rect.height()) / 2.0 - 0.5;
        QPainterPath circle;
        circle.addEllipse(QRectF(option->rect).center() + QPointF(0.5, 0.5), radius, radius);
        painter->drawPath(circle);
    }
    painter->restore();
}

namespace {

void wrapApplicationStyle()
{
    QStyle *style = QApplication::style();
    if (!style || qobject_cast<GalleryStyle *>(style)) {
        return;
    }
    // Built from the name, not the object: setStyle() deletes the application's previous style, so
    // the layer needs a base instance of its own.
    QApplication::setStyle(new GalleryStyle(style->name()));
}

// Watches the window for a new application style, and puts the layer over it once the change
// is done (never from inside it).
class StyleWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange
            && !qobject_cast<GalleryStyle *>(QApplication::style())) {
            // Several queued calls do no harm, as the later ones find the layer already there.
            QTimer::singleShot(0, this, &wrapApplicationStyle);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void galleryUseReadableEdges(QWidget *window)
{
    window->installEventFilter(new StyleWatcher(window));
    wrapApplicationStyle();
}

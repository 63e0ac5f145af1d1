// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "defaultsindicator_p.h"

#include <QChildEvent>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace {

const char s_marker[] = "_zorvan_highlight_neutral";

// Set while a mark is being made: its host reports it as a new child before it is a mark.
bool s_makingMark = false;

// Over the whole of its host, above the host's own children (a spin box's line edit, a view's
// viewport), transparent for the mouse and the keyboard.
class DefaultsMark : public QWidget
{
public:
    explicit DefaultsMark(QWidget *host)
        : QWidget(host)
    {
        setObjectName(DefaultsIndicatorPainter::markName());
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        host->installEventFilter(this);
        follow();
        show();
    }

    void follow()
    {
        QWidget *host = parentWidget();
        if (geometry() != host->rect()) {
            setGeometry(host->rect());
        }
        if (host->children().constLast() != this) {
            raise();
        }
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget()) {
            switch (event->type()) {
            case QEvent::Resize:
                follow();
                break;
            case QEvent::ChildAdded:
                // The new child goes on top once it is shown: come back above it.
                QTimer::singleShot(0, this, [this]() { follow(); });
                break;
            case QEvent::PaletteChange:
            case QEvent::EnabledChange:
                update();
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        // Made from the host's palette, so it follows the colour scheme; a disabled setting
        // keeps a paler mark.
        const QWidget *host = parentWidget();
        const QPalette::ColorGroup group
            = host->isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor accent = host->palette().color(group, QPalette::Highlight);
        QColor tint = accent;
        tint.setAlphaF(0.3f);
        QPainter painter(this);
        painter.fillRect(rect(), tint);
        const int bar = qMax(3, height() / 12);
        const QRect edge = layoutDirection() == Qt::RightToLeft
            ? QRect(width() - bar, 0, bar, height())
            : QRect(0, 0, bar, height());
        painter.fillRect(edge, accent);
    }
};

DefaultsMark *markOf(const QWidget *widget)
{
    for (QObject *child : widget->children()) {
        if (auto *mark = dynamic_cast<DefaultsMark *>(child)) {
            return mark;
        }
    }
    return nullptr;
}

// The marks below @p widget, its own excepted.
QList<DefaultsMark *> marksInside(const QWidget *widget)
{
    QList<DefaultsMark *> marks;
    const QList<QWidget *> below = widget->findChildren<QWidget *>();
    for (QWidget *w : below) {
        if (auto *mark = dynamic_cast<DefaultsMark *>(w); mark && mark->parentWidget() != widget) {
            marks.append(mark);
        }
    }
    return marks;
}

bool styleDrawsIndicator(const QWidget *widget)
{
    return widget->style()->property(s_marker).toBool();
}

// A widget inside a marked one shows through its ancestor's mark.
bool insideMarked(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (markOf(w)) {
            return true;
        }
    }
    return false;
}

} // namespace

DefaultsIndicatorPainter::DefaultsIndicatorPainter(QWidget *root)
    : QObject(root)
{
    watch(root);
    refreshBelow(root);
}

// The marks go with the widgets they lie on, or when the property goes.
DefaultsIndicatorPainter::~DefaultsIndicatorPainter() = default;

QString DefaultsIndicatorPainter::markName()
{
    return QStringLiteral("zpk_defaults_mark");
}

void DefaultsIndicatorPainter::watch(QWidget *widget)
{
    if (dynamic_cast<DefaultsMark *>(widget)) {
        return;
    }
    widget->removeEventFilter(this); // once only
    widget->installEventFilter(this);
    const QList<QWidget *> children = widget->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (!dynamic_cast<DefaultsMark *>(child)) {
            child->removeEventFilter(this);
            child->installEventFilter(this);
        }
    }
}

void DefaultsIndicatorPainter::refresh(QWidget *widget)
{
    const bool wanted = widget->property(s_marker).toBool() && !styleDrawsIndicator(widget)
        && !insideMarked(widget);
    DefaultsMark *mark = markOf(widget);
    if (wanted && !mark) {
        s_makingMark = true;
        new DefaultsMark(widget);
        s_makingMark = false;
        // Parts marked before their owner lose their own marks.
        qDeleteAll(marksInside(widget));
    } else if (!wanted && mark) {
        delete mark;
        // Parts that carry the marker themselves show it again.
        const QList<QWidget *> parts = widget->findChildren<QWidget *>();
        for (QWidget *part : parts) {
            if (part->property(s_marker).toBool() && !dynamic_cast<DefaultsMark *>(part)) {
                refresh(part);
            }
        }
    }
}

void DefaultsIndicatorPainter::refreshBelow(QWidget *widget)
{
    refresh(widget);
    const QList<QWidget *> children = widget->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (!dynamic_cast<DefaultsMark *>(child)) {
            refresh(child);
        }
    }
}

bool DefaultsIndicatorPainter::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType()) {
        return false;
    }
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::DynamicPropertyChange:
        if (static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == s_marker) {
            refresh(widget);
        }
        break;
    case QEvent::StyleChange:
        refreshBelow(widget);
        break;
    case QEvent::ChildAdded:
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child
            && child->isWidgetType() && !s_makingMark && !dynamic_cast<DefaultsMark *>(child)) {
            auto *added = static_cast<QWidget *>(child);
            watch(added);
            refreshBelow(added);
        }
        break;
    default:
        break;
    }
    return false;
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zsettingwidgets_p.h"

#include <zlocalizedstring.h>

#include <QColor>
#include <QColorDialog>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <utility>

namespace {

// Shared building blocks for composite setting widgets: event filters that keep inner editors in
// step with the widget around them, colour swatch painting, and the set-up of chooser buttons and
// colour dialogs. The two filter objects install themselves on the owner and become its children,
// so they need no other owner; their event filters return false, which leaves the events to the
// widget. The remaining functions keep no state between calls, and colorSwatchPixmap() builds its
// picture on paintColorSwatch().
const char s_indicatorProperty[] = "_zorvan_highlight_neutral";

class IndicatorForwarder : public QObject
{
public:
    IndicatorForwarder(QWidget *owner, const QList<QWidget *> &parts)
        : QObject(owner)
    {
        for (QWidget *part : parts) {
            m_parts.append(part);
        }
        owner->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange
            && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName()
                == s_indicatorProperty) {
            // The event carries only the property's name. A removed property reads as an invalid
            // variant, and setting that removes it from the parts too.
            const QVariant value = watched->property(s_indicatorProperty);
            for (const QPointer<QWidget> &part : std::as_const(m_parts)) {
                if (part) {
                    part->setProperty(s_indicatorProperty, value);
                    // A changed dynamic property does not repaint a widget by itself.
                    part->update();
                }
            }
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_parts; // children of the owner
};

// Names the editor of a composite widget after the whole each time the whole is shown (its
// label is known by then), unless the application named the editor itself.
class LabelNamer : public QObject
{
public:
    LabelNamer(QWidget *owner, QWidget *part)
        : QObject(owner)
        , m_part(part)
    {
        owner->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A name that still equals m_given is replaced, so a changed label is picked up at the
        // next show; a different name set by the application stays.
        if (event->type() == QEvent::Show && m_part
            && (m_part->accessibleName().isEmpty() || m_part->accessibleName() == m_given)) {
            m_given = ZSettingWidgets::labelText(static_cast<QWidget *>(watched));
            m_part->setAccessibleName(m_given);
        }
        return false;
    }

private:
    QPointer<QWidget> m_part; // a child of the owner
    QString m_given; // the name this object gave
};

} // namespace

namespace ZSettingWidgets {

QString labelText(const QWidget *widget)
{
    if (!widget->accessibleName().isEmpty()) {
        return widget->accessibleName();
    }
    if (const QWidget *parent = widget->parentWidget()) {
        // Only labels that share the widget's parent are searched; a buddy label placed elsewhere
        // gives no name.
        const QList<QLabel *> labels = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        for (const QLabel *label : labels) {
            if (label->buddy() == widget) {
                return ZLocalizedString::removeAcceleratorMarker(label->text()).trimmed();
            }
        }
    }
    return QString();
}

void nameAfterLabel(QWidget *owner, QWidget *part)
{
    new LabelNamer(owner, part);
}

void forwardDefaultsIndicator(QWidget *owner, const QList<QWidget *> &parts)
{
    new IndicatorForwarder(owner, parts);
}

void paintColorSwatch(QPainter *painter, const QRect &rect, const QColor &color)
{
    if (!rect.isValid()) {
        return;
    }
    painter->save();
    if (!color.isValid()) {
        painter->fillRect(rect, QBrush(QColor(128, 128, 128), Qt::BDiagPattern));
    } else {
        if (color.alpha() < 255) {
            // A quarter of the height, at least 2 pixels: height 16 gives cells of 4 and a tile of
            // 8 by 8, height 6 gives cells of 2 and a tile of 4 by 4.
            const int cell = qMax(2, rect.height() / 4);
            QPixmap checker(2 * cell, 2 * cell);
            checker.fill(Qt::white);
            QPainter cp(&checker);
            cp.fillRect(0, 0, cell, cell, Qt::lightGray);
            cp.fillRect(cell, cell, cell, cell, Qt::lightGray);
            // The painter must let go of the pixmap before the brush uses it.
            cp.end();
            painter->fillRect(rect, QBrush(checker));
        }
        painter->fillRect(rect, color);
    }
    painter->restore();
}

QPixmap colorSwatchPixmap(const QColor &color, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect all(QPoint(0, 0), size);
    painter.fillRect(all, Qt::darkGray);
    // Inset by one pixel on each side, so a 16 by 16 pixmap keeps a grey frame around a 14 by 14
    // swatch.
    paintColorSwatch(&painter, all.adjusted(1, 1, -1, -1), color);
    return pixmap;
}

QString colorText(const QColor &color)
{
    // Red with alpha 128 gives "#80ff0000", opaque red "#ff0000".
    return color.name(color.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb);
}

QToolButton *newChooserButton(QWidget *owner, const QString &toolTip)
{
    auto *button = new QToolButton(owner);
    button->setText(QStringLiteral("…"));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

bool raiseOpenDialog(QDialog *dialog)
{
    if (!dialog || !dialog->isVisible()) {
        return false;
    }
    dialog->raise();
    dialog->activateWindow();
    return true;
}

QColorDialog *newColorDialog(QWidget *owner, const QColor &current)
{
    auto *dialog = new QColorDialog(owner);
    // The dialog deletes itself on close, so a caller that keeps it for raiseOpenDialog() needs a
    // pointer that clears itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(zi18nd("zpanelkit6", "Select Color").toString());
    if (current.isValid()) {
        dialog->setCurrentColor(current);
    }
    return dialog;
}

} // namespace ZSettingWidgets

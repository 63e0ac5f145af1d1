// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "gallerywidgets.h"

#include <zlanguagebutton.h>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>

GalleryLanguageChooser::GalleryLanguageChooser(QWidget *parent)
    : QWidget(parent)
    , m_button(new ZLanguageButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    layout->addStretch();
    // The source language has no entry file; every other comes from the installed ones.
    m_button->insertLanguage(QStringLiteral("en"), QStringLiteral("English"));
    m_button->loadAllLanguages();
    connect(m_button, &ZLanguageButton::activated, this, &GalleryLanguageChooser::languageChanged);
}

QString GalleryLanguageChooser::language() const
{
    return m_button->current();
}

void GalleryLanguageChooser::setLanguage(const QString &code)
{
    if (code != m_button->current()) {
        m_button->setCurrentItem(code);
    }
}

namespace {

const char indicatorProperty[] = "_zorvan_highlight_neutral";
const char tintedProperty[] = "_gallery_tinted"; // holds the widget's own autoFillBackground

// The field colours that the indicator tints; the text colours stay the scheme's own.
const QPalette::ColorRole tintedRoles[] = {QPalette::Window, QPalette::Base, QPalette::Button};
const QPalette::ColorGroup tintedGroups[]
    = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

QColor mixed(const QColor &base, const QColor &tint, qreal share)
{
    return QColor::fromRgbF(float(base.redF() * (1 - share) + tint.redF() * share),
        float(base.greenF() * (1 - share) + tint.greenF() * share),
        float(base.blueF() * (1 - share) + tint.blueF() * share));
}

// Shows or hides the indicator of one widget, from the palette it inherits at this moment. The
// gallery's bound widgets have no palette of their own, so the tint is the only one they get.
void updateIndicator(QWidget *widget)
{
    const bool marked = widget->property(indicatorProperty).toBool();
    const QVariant tinted = widget->property(tintedProperty);
    if (!marked) {
        if (tinted.isValid()) {
            widget->setProperty(tintedProperty, QVariant());
            widget->setAutoFillBackground(tinted.toBool());
            widget->setPalette(QPalette());
        }
        return;
    }
    if (!tinted.isValid()) {
        widget->setProperty(tintedProperty, widget->autoFillBackground());
    }
    const QPalette plain = widget->parentWidget() && !widget->isWindow()
        ? widget->parentWidget()->palette()
        : QApplication::palette(widget);
    QPalette tint;
    tint.setResolveMask(0);
    bool same = true;
    for (QPalette::ColorGroup group : tintedGroups) {
        for (QPalette::ColorRole role : tintedRoles) {
            // The mark is no selection: it stays as plain while the window is inactive.
            const QPalette::ColorGroup tintGroup
                = group == QPalette::Disabled ? QPalette::Disabled : QPalette::Active;
            const QColor colour = galleryIndicatorColor(
                plain.color(group, role), plain.color(tintGroup, QPalette::Highlight));
            tint.setColor(group, role, colour);
            same = same && widget->palette().color(group, role) == colour;
        }
    }
    widget->setAutoFillBackground(true);
    if (!same) { // an equal palette set again would only send another palette change
        widget->setPalette(tint);
    }
}

// Watches every widget below the root: the indicator property, palette changes (a colour
// scheme or a style applied) and widgets added later.
class IndicatorPainter : public QObject
{
public:
    using QObject::QObject;

    void watch(QWidget *widget)
    {
        widget->installEventFilter(this);
        const QList<QWidget *> children = widget->findChildren<QWidget *>();
        for (QWidget *child : children) {
            child->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType()) {
            return false;
        }
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::DynamicPropertyChange:
            if (static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName()
                == indicatorProperty) {
                updateIndicator(widget);
            }
            break;
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::ParentChange:
            if (widget->property(tintedProperty).isValid()) {
                updateIndicator(widget);
            }
            break;
        case QEvent::ChildAdded:
            if (QObject *child = static_cast<QChildEvent *>(event)->child();
                child && child->isWidgetType()) {
                watch(static_cast<QWidget *>(child));
            }
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

QColor galleryIndicatorColor(const QColor &field, const QColor &highlight)
{
    // A third of the highlight: plainly marked, and as far from the text colour as the field
    // itself in light and dark schemes alike.
    return mixed(field, highlight, 0.3);
}

void galleryShowDefaultsIndicators(QWidget *root)
{
    auto *painter = new IndicatorPainter(root);
    painter->watch(root);
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->property(indicatorProperty).toBool()) {
            updateIndicator(widget);
        }
    }
}

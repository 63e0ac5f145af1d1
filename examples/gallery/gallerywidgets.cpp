#include "gallerywidgets.h"

#include <zlanguagebutton.h>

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

class IndicatorRepolisher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange && watched->isWidgetType()
            && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName()
                == "_zorvan_highlight_neutral") {
            auto *widget = static_cast<QWidget *>(watched);
            widget->style()->unpolish(widget);
            widget->style()->polish(widget);
        }
        return false;
    }
};

} // namespace

void galleryShowDefaultsIndicators(QWidget *root)
{
    root->setStyleSheet(root->styleSheet()
        + QStringLiteral("*[_zorvan_highlight_neutral=\"true\"] { background-color: #fff1b8; }"));
    auto *repolisher = new IndicatorRepolisher(root);
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        widget->installEventFilter(repolisher);
    }
}

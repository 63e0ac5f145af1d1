#include "gallerywidgets.h"

#include <zlanguagebutton.h>

#include <QColorDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

GalleryColorButton::GalleryColorButton(QWidget *parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QToolButton::clicked, this, &GalleryColorButton::pick);
    setColor(Qt::black);
}

void GalleryColorButton::setColor(const QColor &color)
{
    if (color == m_color) {
        return;
    }
    m_color = color;
    QPixmap swatch(16, 16);
    swatch.fill(color.isValid() ? color : QColor(Qt::transparent));
    setIcon(QIcon(swatch));
    setText(color.isValid() ? color.name() : QStringLiteral("none"));
    Q_EMIT colorChanged(color);
}

void GalleryColorButton::pick()
{
    const QColor chosen = QColorDialog::getColor(m_color, this);
    if (chosen.isValid()) {
        setColor(chosen);
    }
}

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

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zfontrequester.h"

#include "zsettingwidgets_p.h"

#include <zlocalizedstring.h>

#include <QEvent>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

namespace {

// The label is drawn at most this many times the widget's own text size, so that a large
// font keeps the page's layout.
constexpr qreal s_maxSampleScale = 1.5;

// Text for the label in the user's number format, such as "Sans 10" or "Sans 13 px". pointSizeF()
// is -1 for a font whose size was set in pixels, which selects the second form.
QString fontDescription(const QFont &font)
{
    const QLocale locale;
    const QString size = font.pointSizeF() > 0
        ? locale.toString(font.pointSizeF())
        : locale.toString(font.pixelSize()) + QStringLiteral(" px");
    return font.family() + QLatin1Char(' ') + size;
}

} // namespace

// Keeps the chosen font in selected, apart from the font the label is drawn in, which may be a
// reduced copy. Whatever changes selected or the widget's own font must call updateLabel()
// afterwards.
class ZFontRequesterPrivate
{
public:
    explicit ZFontRequesterPrivate(ZFontRequester *qq)
        : q(qq)
    {
    }

    void updateLabel()
    {
        label->setText(fontDescription(selected));
        // Only this copy is reduced; the text and selectedFont() keep the real size. With an own
        // font of 10 pt, a choice of 48 pt is drawn at 15 pt but still described as 48.
        QFont sample = selected;
        const QFont own = q->font();
        if (own.pointSizeF() > 0 && sample.pointSizeF() > s_maxSampleScale * own.pointSizeF()) {
            // The next branch covers fonts sized in pixels. QFontInfo supplies the own font's
            // pixel size even when that font is set in points: at 13 pixels the limit is 19.5, so
            // a 40 pixel font is drawn at 20.
            sample.setPointSizeF(s_maxSampleScale * own.pointSizeF());
        } else if (sample.pointSizeF() <= 0
            && sample.pixelSize() > s_maxSampleScale * QFontInfo(own).pixelSize()) {
            sample.setPixelSize(qRound(s_maxSampleScale * QFontInfo(own).pixelSize()));
        }
        label->setFont(sample);
    }

    ZFontRequester *const q;
    QFont selected;
    bool fixedOnly = false;
    QLabel *label = nullptr; // child of the requester
    QPushButton *button = nullptr; // child of the requester
    // The dialog deletes itself on closing, and QPointer then becomes null instead of dangling.
    QPointer<QFontDialog> dialog; // a child of the requester while open
};

ZFontRequester::ZFontRequester(QWidget *parent, bool fixedPitchOnly)
    : QWidget(parent)
    , d(new ZFontRequesterPrivate(this))
{
    d->fixedOnly = fixedPitchOnly;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(QMargins());
    d->label = new QLabel(this);
    d->label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    d->label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    d->label->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(d->label, 1);
    d->button = new QPushButton(QIcon::fromTheme(QStringLiteral("preferences-desktop-font")),
        zi18nd("zpanelkit6", "Choose…").toString(), this);
    d->button->setAccessibleName(zi18nd("zpanelkit6", "Choose Font").toString());
    layout->addWidget(d->button);
    setFocusProxy(d->button);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(d->button, &QPushButton::clicked, this, &ZFontRequester::openFontDialog);
    ZSettingWidgets::forwardDefaultsIndicator(this, {d->label, d->button});
    d->selected = font();
    d->updateLabel();
}

ZFontRequester::~ZFontRequester() = default;

QFont ZFontRequester::selectedFont() const
{
    return d->selected;
}

void ZFontRequester::setSelectedFont(const QFont &font)
{
    d->selected = font;
    d->updateLabel();
}

bool ZFontRequester::isFixedPitchOnly() const
{
    return d->fixedOnly;
}

void ZFontRequester::setFixedPitchOnly(bool fixedPitchOnly)
{
    // Read when a dialog is created, so one that is already open keeps its previous restriction.
    d->fixedOnly = fixedPitchOnly;
}

QLabel *ZFontRequester::label() const
{
    return d->label;
}

QPushButton *ZFontRequester::button() const
{
    return d->button;
}

void ZFontRequester::openFontDialog()
{
    // At most one dialog is open per requester; a further request goes to the existing one.
    if (ZSettingWidgets::raiseOpenDialog(d->dialog)) {
        return;
    }
    auto *dialog = new QFontDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(zi18nd("zpanelkit6", "Select Font").toString());
    dialog->setOption(QFontDialog::MonospacedFonts, d->fixedOnly);
    dialog->setCurrentFont(d->selected);
    connect(dialog, &QFontDialog::fontSelected, this, [this](const QFont &chosen) {
        // Accepting the dialog with the font unchanged reports nothing. Otherwise the value and
        // label are updated before the signal, so slots already read the new font from
        // selectedFont().
        if (chosen != d->selected) {
            setSelectedFont(chosen);
            Q_EMIT fontSelected(d->selected);
        }
    });
    d->dialog = dialog;
    dialog->open();
}

void ZFontRequester::changeEvent(QEvent *event)
{
    // The size limit of the sample depends on the widget's own font: going from 10 to 12 pt raises
    // it from 15 to 18 pt. The label is null until the constructor has created it, hence the
    // check.
    if (event->type() == QEvent::FontChange && d->label) {
        d->updateLabel();
    }
    QWidget::changeEvent(event);
}

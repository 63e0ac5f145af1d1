// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcolorbutton.h"

#include "zsettingwidgets_p.h"

#include <zlocalizedstring.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// A colour carried as colour data, or as a colour name in plain text; invalid otherwise.
QColor colorFromMimeData(const QMimeData *mime)
{
    if (!mime) {
        return QColor();
    }
    // Colour data wins over text. A drag or copy from colorMimeData() carries both, and the colour
    // data is read first.
    if (mime->hasColor()) {
        return qvariant_cast<QColor>(mime->colorData());
    }
    // Surrounding blanks are cut, so " #3daee9\n" is read as "#3daee9". Text that names no colour
    // gives an invalid QColor, which callers take as "nothing to accept".
    if (mime->hasText()) {
        return QColor::fromString(mime->text().trimmed());
    }
    return QColor();
}

// Offers both formats, so targets that take only text still receive the colour's code. Ownership
// goes on to the QDrag or the clipboard the result is handed to.
QMimeData *colorMimeData(const QColor &color)
{
    auto *mime = new QMimeData;
    mime->setColorData(color);
    mime->setText(ZSettingWidgets::colorText(color));
    return mime;
}

} // namespace

class ZColorButtonPrivate
{
public:
    explicit ZColorButtonPrivate(ZColorButton *qq)
        : q(qq)
    {
    }

    // The swatch has no text, so assistive tools learn the colour from this description. It has to
    // run after every change of color, as the constructor and setColor() do.
    void updateDescription()
    {
        q->setAccessibleDescription(color.isValid() ? ZSettingWidgets::colorText(color)
                                                    : zi18nd("zpanelkit6", "No color").toString());
    }

    ZColorButton *const q;
    QColor color;
    QColor defaultColor;
    bool alpha = false;
    QPoint pressPos; // where a drag may start; null when no left press is under way
    QPointer<QColorDialog> dialog; // a child of the button while open
};

ZColorButton::ZColorButton(QWidget *parent)
    : ZColorButton(QColor(), QColor(), parent)
{
}

ZColorButton::ZColorButton(const QColor &color, const QColor &defaultColor, QWidget *parent)
    : QPushButton(parent)
    , d(new ZColorButtonPrivate(this))
{
    // Assigned directly rather than through setColor(): an invalid colour would equal the initial
    // one there and return early, leaving the description unset.
    d->color = color;
    d->defaultColor = defaultColor;
    d->updateDescription();
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // a swatch, not a bar
    connect(this, &QPushButton::clicked, this, &ZColorButton::openColorDialog);
}

ZColorButton::~ZColorButton() = default;

QColor ZColorButton::color() const
{
    return d->color;
}

void ZColorButton::setColor(const QColor &color)
{
    // Setting the same colour again neither repaints nor emits changed(). QColor also compares the
    // colour model, so an HSV colour differs from the RGB colour that looks the same.
    if (d->color == color) {
        return;
    }
    d->color = color;
    d->updateDescription();
    update();
    Q_EMIT changed(d->color);
}

QColor ZColorButton::defaultColor() const
{
    return d->defaultColor;
}

void ZColorButton::setDefaultColor(const QColor &color)
{
    d->defaultColor = color;
}

bool ZColorButton::isAlphaChannelEnabled() const
{
    return d->alpha;
}

void ZColorButton::setAlphaChannelEnabled(bool enabled)
{
    d->alpha = enabled;
    // An open dialog follows the change at once; otherwise openColorDialog() passes the stored
    // value to the next one.
    if (d->dialog) {
        d->dialog->setOption(QColorDialog::ShowAlphaChannel, enabled);
    }
}

QSize ZColorButton::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int line = fontMetrics().height();
    // The style adds its frame and margins around the contents: a font 16 pixels high asks for
    // contents of 48 by 16.
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(3 * line, line), this);
}

QSize ZColorButton::minimumSizeHint() const
{
    return sizeHint();
}

void ZColorButton::resetToDefault()
{
    if (d->defaultColor.isValid()) {
        setColor(d->defaultColor);
    }
}

void ZColorButton::openColorDialog()
{
    // True means that a dialog is already open and has been brought forward, so no second one is
    // made.
    if (ZSettingWidgets::raiseOpenDialog(d->dialog)) {
        return;
    }
    QColorDialog *dialog = ZSettingWidgets::newColorDialog(this, d->color);
    dialog->setOption(QColorDialog::ShowAlphaChannel, d->alpha);
    // QColorDialog emits colorSelected only on acceptance, so cancelling leaves the colour alone.
    // Going through setColor() keeps changed() silent when the same colour is picked.
    connect(dialog, &QColorDialog::colorSelected, this, [this](const QColor &chosen) {
        if (chosen.isValid()) {
            setColor(chosen);
        }
    });
    d->dialog = dialog;
    dialog->open();
}

void ZColorButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the bevel is drawn, not the label, which leaves the contents area free for the swatch.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect swatch = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Half the style's margin plus one pixel is left free on each side: a margin of 6 gives 6 / 2
    // + 1 = 4.
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) / 2 + 1;
    swatch.adjust(margin, margin, -margin, -margin);
    // The swatch moves with the bevel when pressed, just as a label would.
    if (isDown() || isChecked()) {
        swatch.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
            style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    // A disabled button shows the palette's button colour instead of its own; color() still
    // returns the real value.
    const QColor shown
        = isEnabled() ? d->color : palette().color(QPalette::Disabled, QPalette::Button);
    // The shadow colour fills the whole rectangle and the swatch covers all but its outermost
    // pixel, which remains as a frame.
    painter.fillRect(swatch, palette().color(QPalette::Shadow));
    ZSettingWidgets::paintColorSwatch(&painter, swatch.adjusted(1, 1, -1, -1), shown);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        // Takes over the state and palette of the button option; the rectangle is then replaced by
        // the style's focus rectangle.
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void ZColorButton::dragEnterEvent(QDragEnterEvent *event)
{
    if (colorFromMimeData(event->mimeData()).isValid()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void ZColorButton::dropEvent(QDropEvent *event)
{
    const QColor dropped = colorFromMimeData(event->mimeData());
    // The data is parsed again here, since dragEnterEvent() keeps no result. An unreadable colour
    // leaves the button unchanged.
    if (!dropped.isValid()) {
        event->ignore();
        return;
    }
    setColor(dropped);
    event->acceptProposedAction();
}

void ZColorButton::mousePressEvent(QMouseEvent *event)
{
    // A press of another button clears the start point, so only a left press can lead to a drag.
    d->pressPos = event->button() == Qt::LeftButton ? event->position().toPoint() : QPoint();
    QPushButton::mousePressEvent(event);
}

void ZColorButton::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is the sum of both axes: with a start distance of 10, moving from (20, 10) to
    // (26, 14) gives 6 + 4 = 10 and starts the drag. A button without a valid colour has nothing
    // to drag.
    if ((event->buttons() & Qt::LeftButton) && !d->pressPos.isNull() && d->color.isValid()
        && (event->position().toPoint() - d->pressPos).manhattanLength()
            >= QApplication::startDragDistance()) {
        // Cleared before exec(), which returns only when the drag is over, so further moves of the
        // same press cannot start a second drag.
        d->pressPos = QPoint();
        setDown(false); // a drag is no click
        auto *drag = new QDrag(this);
        drag->setMimeData(colorMimeData(d->color));
        drag->setPixmap(ZSettingWidgets::colorSwatchPixmap(d->color, QSize(24, 24)));
        // Only copying is offered; the button keeps its colour wherever the drag ends.
        drag->exec(Qt::CopyAction);
        return;
    }
    QPushButton::mouseMoveEvent(event);
}

void ZColorButton::keyPressEvent(QKeyEvent *event)
{
    // The shortcut is consumed even without a valid colour, but the clipboard then keeps its
    // contents.
    if (event->matches(QKeySequence::Copy)) {
        if (d->color.isValid()) {
            QApplication::clipboard()->setMimeData(colorMimeData(d->color));
        }
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        const QColor pasted = colorFromMimeData(QApplication::clipboard()->mimeData());
        // Clipboard contents that are no colour are ignored; the key still counts as handled.
        if (pasted.isValid()) {
            setColor(pasted);
        }
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ZColorButton::contextMenuEvent(QContextMenuEvent *event)
{
    // popup() returns at once, so the menu must outlive this method; it lives on the heap and
    // deletes itself on closing.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *choose = menu->addAction(QIcon::fromTheme(QStringLiteral("color-picker")),
        zi18nd("zpanelkit6", "&Choose Color…").toString());
    connect(choose, &QAction::triggered, this, &ZColorButton::openColorDialog);
    QAction *reset = menu->addAction(QIcon::fromTheme(QStringLiteral("edit-undo")),
        zi18nd("zpanelkit6", "&Reset to Default Color").toString());
    connect(reset, &QAction::triggered, this, &ZColorButton::resetToDefault);
    // Disabled when there is no default or when it is already shown, as resetting would change
    // nothing.
    reset->setEnabled(d->defaultColor.isValid() && d->defaultColor != d->color);
    menu->popup(event->globalPos());
    event->accept();
}

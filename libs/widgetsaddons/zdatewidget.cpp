// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zdatewidget.h"
#include "zlogvalue_p.h"

#include "zsettingwidgets_p.h"
#include "zwidgetsaddonslogging_p.h"

#include <zlocalizedstring.h>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>

// Pairs a date edit with a popup calendar; the edit holds the date, and the calendar only offers a
// way to pick another. showCalendar() copies the edit's date into the calendar and places the
// popup. A pick returns through pick() to setDate(), and the edit's dateChanged signal then leaves
// as changed(). Range limits go to the edit first and are copied from there to the calendar.
class ZDateWidgetPrivate
{
public:
    explicit ZDateWidgetPrivate(ZDateWidget *qq)
        : q(qq)
    {
    }

    void pick(const QDate &date)
    {
        // Closed before the date is set, because setDate() can emit changed() and its slots should
        // not run under an open popup.
        calendar->hide();
        q->setDate(date);
        edit->setFocus(Qt::PopupFocusReason);
    }

    ZDateWidget *const q;
    QDateEdit *edit = nullptr; // children of the widget
    QToolButton *button = nullptr;
    QCalendarWidget *calendar = nullptr; // a popup window, child of the widget
};

ZDateWidget::ZDateWidget(QWidget *parent)
    : ZDateWidget(QDate::currentDate(), parent)
{
}

ZDateWidget::ZDateWidget(const QDate &date, QWidget *parent)
    : QWidget(parent)
    , d(new ZDateWidgetPrivate(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(QMargins());
    // An invalid date falls back to today here, whereas setDate() refuses one and keeps the date
    // shown.
    d->edit = new QDateEdit(date.isValid() ? date : QDate::currentDate(), this);
    d->edit->setCalendarPopup(false); // the calendar is the button's
    layout->addWidget(d->edit, 1);
    d->button
        = ZSettingWidgets::newChooserButton(this, zi18nd("zpanelkit6", "Choose Date").toString());
    d->button->setIcon(QIcon::fromTheme(QStringLiteral("view-calendar")));
    layout->addWidget(d->button);
    d->calendar = new QCalendarWidget(this);
    // The popup flag makes the child a window of its own, placed by showCalendar(), while the
    // widget still owns it.
    d->calendar->setWindowFlags(Qt::Popup);
    d->calendar->setAccessibleName(zi18nd("zpanelkit6", "Calendar").toString());
    d->calendar->hide();
    setFocusProxy(d->edit);
    ZSettingWidgets::nameAfterLabel(this, d->edit);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // Typing, picking and setDate() all report through this one signal; setting the date already
    // shown emits nothing.
    connect(d->edit, &QDateEdit::dateChanged, this, &ZDateWidget::changed);
    connect(d->button, &QToolButton::clicked, this, &ZDateWidget::showCalendar);
    // A click picks, and so does Return (activated); moving with the keys does not.
    connect(d->calendar, &QCalendarWidget::clicked, this, [this](QDate day) { d->pick(day); });
    connect(d->calendar, &QCalendarWidget::activated, this, [this](QDate day) { d->pick(day); });
    d->edit->installEventFilter(this);
    ZSettingWidgets::forwardDefaultsIndicator(this, {d->edit});
}

ZDateWidget::~ZDateWidget() = default;

QDate ZDateWidget::date() const
{
    return d->edit->date();
}

void ZDateWidget::setDate(const QDate &date)
{
    if (!date.isValid()) {
        qCWarning(ZWIDGETSADDONS_LOG)
            << "ZDateWidget::setDate: invalid date refused in" << ZLogValue::cut(objectName());
        return;
    }
    d->edit->setDate(date);
}

QDate ZDateWidget::minimumDate() const
{
    return d->edit->minimumDate();
}

void ZDateWidget::setMinimumDate(const QDate &date)
{
    d->edit->setMinimumDate(date);
    // Reads the limit back from the edit instead of passing on the argument, so that the calendar
    // gets what the edit accepted.
    d->calendar->setMinimumDate(d->edit->minimumDate());
}

QDate ZDateWidget::maximumDate() const
{
    return d->edit->maximumDate();
}

void ZDateWidget::setMaximumDate(const QDate &date)
{
    d->edit->setMaximumDate(date);
    d->calendar->setMaximumDate(d->edit->maximumDate());
}

QDateEdit *ZDateWidget::dateEdit() const
{
    return d->edit;
}

QToolButton *ZDateWidget::button() const
{
    return d->button;
}

QCalendarWidget *ZDateWidget::calendar() const
{
    return d->calendar;
}

void ZDateWidget::showCalendar()
{
    QCalendarWidget *calendar = d->calendar;
    calendar->setSelectedDate(date());
    // Sized before placing, since the position below depends on the calendar's height and width.
    calendar->adjustSize();
    // Below the widget, or above it where the screen ends.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // With the room ending at 1079, a widget at y 1000 and 30 high, and a calendar 200 high,
        // 1030 + 200 does not fit, so the calendar goes to 1000 - 200 = 800.
        if (at.y() + calendar->height() > room.bottom()) {
            at.setY(mapToGlobal(QPoint(0, 0)).y() - calendar->height());
        }
        // The inner qMax() keeps the upper bound from falling below the lower one when the
        // calendar is wider than the screen.
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - calendar->width())));
    }
    calendar->move(at);
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

bool ZDateWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4
            || (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier)) {
            showCalendar();
            // Consumed, so that the edit does not also act on the key, as it would by stepping the
            // date on Down.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

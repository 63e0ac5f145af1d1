// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZDATEWIDGET_H
#define ZDATEWIDGET_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QDate>
#include <QWidget>

#include <memory>

QT_BEGIN_NAMESPACE
class QCalendarWidget;
class QDateEdit;
class QToolButton;
QT_END_NAMESPACE
class ZDateWidgetPrivate;

/**
 * A date entry with a calendar that pops up from the button beside it.
 *
 * The date is typed in the date edit (the arrow keys step the part under the cursor) or picked
 * in the calendar, which the button, Alt+Down or F4 opens. In the calendar the arrow keys move,
 * Return or a click picks the date and Escape closes it without change.
 *
 * On a settings page the widget binds by object name: "zcfg_StartDate" stores date() in the
 * date setting "StartDate" and reports edits through changed().
 */
class ZWIDGETSADDONS_EXPORT ZDateWidget : public QWidget
{
    Q_OBJECT
    /// The date shown.
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY changed USER true)
    /// The earliest date that can be entered.
    Q_PROPERTY(QDate minimumDate READ minimumDate WRITE setMinimumDate)
    /// The latest date that can be entered.
    Q_PROPERTY(QDate maximumDate READ maximumDate WRITE setMaximumDate)

public:
    /// A widget showing today's date.
    explicit ZDateWidget(QWidget *parent = nullptr);
    /// A widget showing @p date.
    explicit ZDateWidget(const QDate &date, QWidget *parent = nullptr);
    ~ZDateWidget() override;

    /// The date shown.
    QDate date() const;
    /**
     * Shows @p date, kept within the minimum and maximum dates; emits changed() when the date
     * shown changes. An invalid date is refused with a warning.
     */
    void setDate(const QDate &date);

    /// The earliest date that can be entered.
    QDate minimumDate() const;
    /// Sets the earliest date that can be entered (for the calendar as well).
    void setMinimumDate(const QDate &date);
    /// The latest date that can be entered.
    QDate maximumDate() const;
    /// Sets the latest date that can be entered (for the calendar as well).
    void setMaximumDate(const QDate &date);

    /// The date edit (owned by the widget).
    QDateEdit *dateEdit() const;
    /// The button that opens the calendar (owned by the widget).
    QToolButton *button() const;
    /// The calendar, a popup window owned by the widget and hidden until opened.
    QCalendarWidget *calendar() const;

public Q_SLOTS:
    /// Opens the calendar below the widget, at the date shown, with the keyboard focus.
    void showCalendar();

Q_SIGNALS:
    /// The date shown changed, by the user or the program; @p date is the new date.
    void changed(const QDate &date);

protected:
    /// Alt+Down and F4 in the date edit open the calendar.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(ZDateWidget)
    friend class ZDateWidgetPrivate;
    const std::unique_ptr<ZDateWidgetPrivate> d;
};

#endif

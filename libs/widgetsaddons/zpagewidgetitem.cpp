// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zpagewidgetitem.h"

#include <QPointer>
#include <QWidget>

// Keeps the data of one page and announces edits to it. Each setter stores its value before
// emitting changed(), so a directly connected slot that calls the getters reads the new state.
class ZPageWidgetItemPrivate
{
public:
    // Becomes null by itself when the widget is destroyed elsewhere; the item never deletes it.
    QPointer<QWidget> widget;
    QString name;
    QString header;
    QIcon icon;
    bool enabled = true;
};

ZPageWidgetItem::ZPageWidgetItem(QWidget *widget, const QString &name)
    : d(new ZPageWidgetItemPrivate)
{
    d->widget = widget;
    d->name = name;
}

ZPageWidgetItem::~ZPageWidgetItem() = default;

QWidget *ZPageWidgetItem::widget() const
{
    return d->widget;
}

QString ZPageWidgetItem::name() const
{
    return d->name;
}

void ZPageWidgetItem::setName(const QString &name)
{
    if (d->name != name) {
        d->name = name;
        Q_EMIT changed();
    }
}

QString ZPageWidgetItem::header() const
{
    return d->header;
}

void ZPageWidgetItem::setHeader(const QString &header)
{
    if (d->header != header) {
        d->header = header;
        Q_EMIT changed();
    }
}

QIcon ZPageWidgetItem::icon() const
{
    return d->icon;
}

void ZPageWidgetItem::setIcon(const QIcon &icon)
{
    // QIcon has no equality operator, so setting the same icon again also emits changed().
    d->icon = icon;
    Q_EMIT changed();
}

bool ZPageWidgetItem::isEnabled() const
{
    return d->enabled;
}

void ZPageWidgetItem::setEnabled(bool enabled)
{
    // A new item counts as enabled, so setEnabled(true) on it returns here and leaves a widget
    // that was disabled beforehand as it is.
    if (d->enabled == enabled) {
        return;
    }
    d->enabled = enabled;
    if (d->widget) {
        d->widget->setEnabled(enabled);
    }
    Q_EMIT changed();
}

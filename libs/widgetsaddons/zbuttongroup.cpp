// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zbuttongroup.h"
#include "zlogvalue_p.h"

#include "zwidgetsaddonslogging_p.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChildEvent>
#include <QLayout>
#include <QRadioButton>
#include <QVBoxLayout>

class ZButtonGroupPrivate
{
public:
    explicit ZButtonGroupPrivate(ZButtonGroup *qq)
        : q(qq)
        , group(new QButtonGroup(qq))
    {
        group->setExclusive(true);
    }

    void take(QAbstractButton *button)
    {
        if (group->buttons().contains(button)) {
            return;
        }
        // The group decides the exclusivity. Without auto-exclusivity of its own the settings
        // binding reads the group box through "current" rather than through its buttons.
        button->setAutoExclusive(false);
        group->addButton(button);
    }

    // Buttons made children without addButton(), in the order of the children.
    void adoptChildren() const
    {
        const QObjectList children = q->children();
        for (QObject *child : children) {
            if (auto *button = qobject_cast<QAbstractButton *>(child)) {
                const_cast<ZButtonGroupPrivate *>(this)->take(button);
            }
        }
    }

    ZButtonGroup *const q;
    QButtonGroup *const group; // child of the group box
};

ZButtonGroup::ZButtonGroup(QWidget *parent)
    : ZButtonGroup(QString(), parent)
{
}

ZButtonGroup::ZButtonGroup(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
    , d(new ZButtonGroupPrivate(this))
{
    connect(d->group, &QButtonGroup::buttonToggled, this,
        [this](QAbstractButton *button, bool checked) {
            if (checked) {
                Q_EMIT changed(indexOf(button));
            }
        });
    connect(d->group, &QButtonGroup::buttonClicked, this,
        [this](QAbstractButton *button) { Q_EMIT clicked(indexOf(button)); });
}

ZButtonGroup::~ZButtonGroup() = default;

int ZButtonGroup::current() const
{
    d->adoptChildren();
    return indexOf(d->group->checkedButton());
}

void ZButtonGroup::setCurrent(int index)
{
    const QList<QAbstractButton *> all = buttons();
    if (index < -1 || index >= all.size()) {
        qCWarning(ZWIDGETSADDONS_LOG) << "ZButtonGroup::setCurrent: no button at" << index << "of"
                                      << all.size() << "in" << ZLogValue::cut(objectName());
        return;
    }
    if (index >= 0) {
        all.at(index)->setChecked(true);
        return;
    }
    QAbstractButton *checked = d->group->checkedButton();
    if (!checked) {
        return;
    }
    // An exclusive group keeps one button checked; unchecking the last one needs a pause.
    d->group->setExclusive(false);
    checked->setChecked(false);
    d->group->setExclusive(true);
    Q_EMIT changed(-1);
}

QAbstractButton *ZButtonGroup::addButton(const QString &text)
{
    auto *button = new QRadioButton(text, this);
    addButton(button);
    return button;
}

void ZButtonGroup::addButton(QAbstractButton *button)
{
    if (!button) {
        qCWarning(ZWIDGETSADDONS_LOG) << "ZButtonGroup::addButton: null button";
        return;
    }
    if (button->parentWidget() != this) {
        button->setParent(this); // the last child now
    }
    if (!layout()) {
        new QVBoxLayout(this);
    }
    if (layout()->indexOf(button) < 0) {
        layout()->addWidget(button);
    }
    d->adoptChildren(); // in the order of the children, so earlier ones come first
    if (isVisible()) {
        button->show();
    }
}

QList<QAbstractButton *> ZButtonGroup::buttons() const
{
    d->adoptChildren();
    return d->group->buttons();
}

int ZButtonGroup::indexOf(QAbstractButton *button) const
{
    return button ? int(d->group->buttons().indexOf(button)) : -1;
}

void ZButtonGroup::childEvent(QChildEvent *event)
{
    // A child is known as a button once it is fully made: when it is polished, or when an
    // existing button is given to the group box.
    if (event->type() == QEvent::ChildPolished || event->type() == QEvent::ChildAdded) {
        if (qobject_cast<QAbstractButton *>(event->child())) {
            d->adoptChildren();
        }
    } else if (event->type() == QEvent::ChildRemoved) {
        // A button destroyed leaves the group by itself; one given to another parent does not.
        if (auto *button = qobject_cast<QAbstractButton *>(event->child())) {
            d->group->removeButton(button);
        }
    }
    QGroupBox::childEvent(event);
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "listenercontainer_p.h"

#include "zhamburgermenu_p.h"

#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace {

ZHamburgerMenuPrivate *privateOf(const QObject *listener)
{
    return static_cast<ZHamburgerMenuPrivate *>(listener->parent());
}

bool isApplicationShowOrHide(const QEvent *event)
{
    // Spontaneous ones come from the window system (minimising, restoring) and change nothing
    // about what the window shows.
    return (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        && !event->spontaneous();
}

} // namespace

AddOrRemoveActionListener::AddOrRemoveActionListener(QObject *parent)
    : QObject(parent)
{
}

bool AddOrRemoveActionListener::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved) {
        privateOf(this)->rebuildNeeded = true;
    }
    return false;
}

ButtonPressListener::ButtonPressListener(QObject *parent)
    : QObject(parent)
{
}

bool ButtonPressListener::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
        if (auto *button = qobject_cast<QToolButton *>(watched)) {
            const QPointer<QToolButton> guard(button);
            pressRoutine(button);
            if (!guard) {
                // A slot connected to aboutToShowMenu() deleted the action, and the button
                // with it: nothing is left to deliver the press to (this filter may be gone
                // as well, so no member is touched).
                event->accept();
                return true;
            }
        }
    }
    return false;
}

void ButtonPressListener::pressRoutine(QToolButton *button)
{
    QPointer<ZHamburgerMenuPrivate> d = privateOf(this);
    QPointer<QToolButton> guard(button);
    Q_EMIT d->owner->aboutToShowMenu();
    if (!d) {
        return; // a slot deleted the action
    }
    d->rebuildIfNeeded();
    // A slot connected to aboutToShowMenu() may have removed the button.
    if (guard) {
        if (QMenu *menu = guard->menu()) {
            ZHamburgerMenuPrivate::attachPopupToWindow(menu, guard);
        }
    }
}

VisibleActionsChangeListener::VisibleActionsChangeListener(QObject *parent)
    : QObject(parent)
{
}

bool VisibleActionsChangeListener::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved) {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isVisible()) {
            privateOf(this)->rebuildNeeded = true;
        }
    } else if (isApplicationShowOrHide(event)) {
        privateOf(this)->rebuildNeeded = true;
    }
    return false;
}

VisibilityChangesListener::VisibilityChangesListener(QObject *parent)
    : QObject(parent)
{
}

bool VisibilityChangesListener::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    if (isApplicationShowOrHide(event)) {
        privateOf(this)->refreshVisibility();
    }
    return false;
}

ListenerContainer::ListenerContainer(ZHamburgerMenuPrivate *parent)
    : QObject(parent)
{
}

ListenerContainer::~ListenerContainer()
{
    // The last created goes first.
    while (!m_listeners.empty()) {
        m_listeners.pop_back();
    }
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef LISTENERCONTAINER_P_H
#define LISTENERCONTAINER_P_H

#include "zpanelkit_export.h"

#include <QObject>

#include <memory>
#include <vector>

class QToolButton;
class ZHamburgerMenuPrivate;

// The event filters through which a ZHamburgerMenu learns that its menu became stale or its
// buttons must be shown or hidden. They never consume an event, but for a press on a button
// that was deleted meanwhile, which Qt must not deliver any further. Each is a QObject child of
// the ZHamburgerMenuPrivate it serves and keeps no other state.

// Marks the menu stale when actions are added to or removed from the watched object.
class ZPANELKIT_TESTS_EXPORT AddOrRemoveActionListener : public QObject
{
    Q_OBJECT
public:
    explicit AddOrRemoveActionListener(QObject *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Prepares the menu when a hamburger button is pressed by mouse or key. The press goes on to the
// button, unless a slot deleted the button meanwhile.
class ZPANELKIT_TESTS_EXPORT ButtonPressListener : public QObject
{
    Q_OBJECT
public:
    explicit ButtonPressListener(QObject *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Emits aboutToShowMenu(), rebuilds the menu if it is stale and ties the button's menu to
    // the button's window.
    void pressRoutine(QToolButton *button);
};

// Marks the menu stale when a registered widget is shown or hidden by the application, or its
// actions change while it is visible.
class ZPANELKIT_TESTS_EXPORT VisibleActionsChangeListener : public QObject
{
    Q_OBJECT
public:
    explicit VisibleActionsChangeListener(QObject *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Shows or hides the hamburger buttons and the menu entry when the menu bar is hidden or shown
// by the application.
class ZPANELKIT_TESTS_EXPORT VisibilityChangesListener : public QObject
{
    Q_OBJECT
public:
    explicit VisibilityChangesListener(QObject *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Makes each kind of listener once, on first request, and keeps it for the lifetime of the
// ZHamburgerMenuPrivate that is its parent. The same object serves every watched object.
class ZPANELKIT_TESTS_EXPORT ListenerContainer : public QObject
{
public:
    explicit ListenerContainer(ZHamburgerMenuPrivate *parent);
    ~ListenerContainer() override;
    Q_DISABLE_COPY_MOVE(ListenerContainer)

    template<typename Listener>
    Listener *listenerFor()
    {
        for (const auto &listener : m_listeners) {
            if (auto *found = qobject_cast<Listener *>(listener.get())) {
                return found;
            }
        }
        // The listeners' QObject parent is the private, which they call into.
        m_listeners.push_back(std::make_unique<Listener>(parent()));
        return static_cast<Listener *>(m_listeners.back().get());
    }

private:
    std::vector<std::unique_ptr<QObject>> m_listeners;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Linked into every test: on a Wayland compositor that has no seat (the headless Weston of the
// test command's wayland pass), nothing ever activates a window, so no widget could have the
// keyboard focus. There the test stands in for a desktop compositor: a top-level window is
// activated when it is first exposed after being shown, and when the active window hides, the
// window active before it (if still shown) becomes active again. With a seat, or on any other
// platform, nothing changes.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDevice>
#include <QPointer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <vector>

namespace {

bool hasKeyboard()
{
    const QList<const QInputDevice *> devices = QInputDevice::devices();
    return std::any_of(devices.cbegin(), devices.cend(), [](const QInputDevice *device) {
        return device->type() == QInputDevice::DeviceType::Keyboard;
    });
}

class SeatlessActivation : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window || !window->isTopLevel() || !takesFocus(window)) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            m_pending.emplace_back(window);
            break;
        case QEvent::Expose:
            if (window->isExposed() && forget(m_pending, window)) {
                activate(window);
            }
            break;
        case QEvent::Hide:
            forget(m_pending, window);
            if (QGuiApplication::focusWindow() == window) {
                activatePrevious(window);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static bool takesFocus(const QWindow *window)
    {
        const Qt::WindowType type = window->type();
        return (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet)
            && !(window->flags() & Qt::WindowDoesNotAcceptFocus);
    }

    // Removes the window and every destroyed one; answers whether the window was there.
    static bool forget(std::vector<QPointer<QWindow>> &list, const QWindow *window)
    {
        const auto end = std::remove_if(list.begin(), list.end(),
            [window](const QPointer<QWindow> &w) { return !w || w == window; });
        const bool found = std::find(end, list.end(), window) != list.end();
        list.erase(end, list.end());
        return found;
    }

    void activate(QWindow *window)
    {
        forget(m_history, window);
        m_history.emplace_back(window);
        QWindowSystemInterface::handleWindowActivated(window, Qt::ActiveWindowFocusReason);
    }

    void activatePrevious(QWindow *hidden)
    {
        forget(m_history, hidden);
        for (auto it = m_history.rbegin(); it != m_history.rend(); ++it) {
            if ((*it)->isVisible() && (*it)->isExposed()) {
                QWindowSystemInterface::handleWindowActivated(*it, Qt::ActiveWindowFocusReason);
                return;
            }
        }
        QWindowSystemInterface::handleWindowActivated(nullptr, Qt::ActiveWindowFocusReason);
    }

    std::vector<QPointer<QWindow>> m_pending; // shown, not yet exposed
    std::vector<QPointer<QWindow>> m_history; // activated, most recent last
};

void installSeatlessActivation()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        || QGuiApplication::platformName() != QLatin1String("wayland") || hasKeyboard()) {
        return;
    }
    auto *filter = new SeatlessActivation(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installSeatlessActivation)

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "ztogglefullscreenaction.h"

#include <zlocalizedstring.h>

#include <QEvent>
#include <QPointer>
#include <QWidget>

// Keeps the check mark of an action and the full-screen state of a window equal in both
// directions. A toggle runs the lambda in the constructor, which changes the window through
// setFullScreen(); a change of the window comes back through eventFilter(). Both paths end in
// updateState(), which sets the texts, the icon and the check mark. The loop between them stops
// because a window or check mark that already has the wanted state is not set again.
class ZToggleFullScreenActionPrivate
{
public:
    explicit ZToggleFullScreenActionPrivate(ZToggleFullScreenAction *qq)
        : q(qq)
    {
    }

    // Text, icon and tool tip for the state @p fullScreen, and the check state to match.
    void updateState(bool fullScreen)
    {
        if (fullScreen) {
            q->setText(zi18nd("zpanelkit6", "Exit F&ull Screen Mode").toString());
            q->setToolTip(zi18nd("zpanelkit6", "Exit full screen mode").toString());
            q->setIcon(QIcon::fromTheme(QStringLiteral("view-restore")));
        } else {
            q->setText(zi18nd("zpanelkit6", "F&ull Screen Mode").toString());
            q->setToolTip(zi18nd("zpanelkit6", "Display the window in full screen").toString());
            q->setIcon(QIcon::fromTheme(QStringLiteral("view-fullscreen")));
        }
        // setChecked() emits toggled(), whose lambda calls updateState() again; the nested call
        // finds the check state matching and goes no deeper.
        if (q->isChecked() != fullScreen) {
            q->setChecked(fullScreen);
        }
    }

    ZToggleFullScreenAction *const q;
    QPointer<QWidget> window; // observed, owned elsewhere
};

ZToggleFullScreenAction::ZToggleFullScreenAction(QObject *parent)
    : ZToggleAction(parent)
    , d(new ZToggleFullScreenActionPrivate(this))
{
    d->updateState(false);
    connect(this, &QAction::toggled, this, [this](bool checked) {
        if (d->window && d->window->isFullScreen() != checked) {
            setFullScreen(d->window, checked);
        }
        // Without a window (or when the window refused), the texts still follow the check.
        d->updateState(d->window ? d->window->isFullScreen() : checked);
    });
}

ZToggleFullScreenAction::ZToggleFullScreenAction(QWidget *window, QObject *parent)
    : ZToggleFullScreenAction(parent)
{
    setWindow(window);
}

ZToggleFullScreenAction::~ZToggleFullScreenAction()
{
    if (d->window) {
        d->window->removeEventFilter(this);
    }
}

void ZToggleFullScreenAction::setWindow(QWidget *window)
{
    if (d->window == window) {
        return;
    }
    if (d->window) {
        d->window->removeEventFilter(this);
    }
    d->window = window;
    // A null window leaves the texts and the check mark as they were.
    if (window) {
        window->installEventFilter(this);
        d->updateState(window->isFullScreen());
    }
}

QWidget *ZToggleFullScreenAction::window() const
{
    return d->window;
}

void ZToggleFullScreenAction::setFullScreen(QWidget *window, bool set)
{
    if (!window) {
        return;
    }
    const Qt::WindowStates state = window->windowState();
    // Only the full-screen flag changes: a maximized window becomes maximized plus full screen,
    // and is still maximized when the flag is taken away.
    window->setWindowState(set ? (state | Qt::WindowFullScreen) : (state & ~Qt::WindowFullScreen));
}

bool ZToggleFullScreenAction::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->window && event->type() == QEvent::WindowStateChange) {
        // Qt sends this event after the state has changed, so isFullScreen() gives the new value.
        d->updateState(d->window->isFullScreen());
    }
    return false;
}

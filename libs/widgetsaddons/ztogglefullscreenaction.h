// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZTOGGLEFULLSCREENACTION_H
#define ZTOGGLEFULLSCREENACTION_H

#include "ztoggleaction.h"

#include <memory>

class ZToggleFullScreenActionPrivate;

/**
 * Switches a window in and out of full screen. The action is checked exactly while the window
 * is in full screen, whoever changed its state (the action, the application or the window
 * manager); its text, icon and tool tip say what triggering it will do ("Exit Full Screen Mode"
 * while the window is full screen).
 *
 * The window is observed, not owned: when it is destroyed the action keeps working without one.
 */
class ZWIDGETSADDONS_EXPORT ZToggleFullScreenAction : public ZToggleAction
{
    Q_OBJECT
public:
    /// An action without a window yet (see setWindow()), owned by @p parent.
    explicit ZToggleFullScreenAction(QObject *parent);
    /// An action for @p window (see setWindow()).
    ZToggleFullScreenAction(QWidget *window, QObject *parent);
    ~ZToggleFullScreenAction() override;

    /**
     * The window whose full-screen state the action shows and toggles. Null: none, the action
     * then changes only its own check state. The check state follows the new window at once.
     */
    void setWindow(QWidget *window);
    /// The window set with setWindow(), or null (also once it was destroyed).
    QWidget *window() const;

    /// Puts @p window in (or out of) full screen, keeping its other state (maximized, ...).
    static void setFullScreen(QWidget *window, bool set);

protected:
    /// Follows the window's state changes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(ZToggleFullScreenAction)
    friend class ZToggleFullScreenActionPrivate;
    const std::unique_ptr<ZToggleFullScreenActionPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zstandardaction_p.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

namespace ZStandardAction {

ShowMenubarActionFilter::ShowMenubarActionFilter(QAction *parent)
    : QObject(parent)
{
}

ShowMenubarActionFilter *ShowMenubarActionFilter::install(QAction *action)
{
    auto *filter = new ShowMenubarActionFilter(action);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (qobject_cast<QMainWindow *>(window)) {
            window->installEventFilter(filter);
        }
    }
    filter->applyMenuBarState();
    return filter;
}

bool ShowMenubarActionFilter::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    if (event->type() == QEvent::Show) {
        applyMenuBarState();
    }
    return false;
}

void ShowMenubarActionFilter::applyMenuBarState()
{
    bool allNative = true;
    bool foundMenuBar = false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!qobject_cast<QMainWindow *>(window)) {
            continue;
        }
        // Again for windows already watched, so that windows made after the action are too.
        window->installEventFilter(this);
        // The layout is asked because QMainWindow::menuBar() would create a menu bar where there
        // is none.
        QLayout *layout = window->layout();
        auto *menuBar = layout ? qobject_cast<QMenuBar *>(layout->menuBar()) : nullptr;
        if (menuBar) {
            foundMenuBar = true;
            allNative = allNative && menuBar->isNativeMenuBar();
        }
    }
    // Without this exit allNative would still be true from its start value and hide the action.
    if (!foundMenuBar) {
        return;
    }
    auto *action = static_cast<QAction *>(parent());
    if (allNative) {
        // Saving only on the first native pass keeps later ones from overwriting the saved state
        // with the forced values.
        if (!nativeStateApplied) {
            nativeStateApplied = true;
            savedChecked = action->isChecked();
            savedVisible = action->isVisible();
            action->setChecked(true);
            action->setVisible(false);
        }
    } else if (nativeStateApplied) {
        // Restored once: from now on the user's own choice stands, and native menu bars that
        // come back hide the action again.
        nativeStateApplied = false;
        action->setChecked(savedChecked);
        action->setVisible(savedVisible);
    }
}

} // namespace ZStandardAction

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZTOOLBARBUTTON_P_H
#define ZTOOLBARBUTTON_P_H

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace ZWidgetsAddonsPrivate {

// The tool button an action shows in a tool bar: it follows the tool bar's icon size and
// button style, as the tool bar's own buttons do.
inline QToolButton *createToolBarButton(QToolBar *toolBar, QAction *action)
{
    auto *button = new QToolButton(toolBar);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(toolBar->iconSize());
    button->setToolButtonStyle(toolBar->toolButtonStyle());
    QObject::connect(toolBar, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
    QObject::connect(
        toolBar, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    button->setDefaultAction(action);
    return button;
}

} // namespace ZWidgetsAddonsPrivate

#endif

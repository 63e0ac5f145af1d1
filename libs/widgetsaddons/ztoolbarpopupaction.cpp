// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "ztoolbarpopupaction.h"

#include "ztoolbarbutton_p.h"
#include "zwidgetsaddonslogging_p.h"

#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace {
}

// Gives a tool bar action a button with a popup menu and keeps the buttons it has made in step
// with one popup mode. createWidget() makes a button for a tool bar and setPopupMode() goes
// through the existing ones; both hand the button to apply(), which reads the shared mode and
// menu. The buttons show the same QMenu, which is deleted with the action.
class ZToolBarPopupActionPrivate
{
public:
    // No parent: a menu parented to an action would not be a widget child; deleted by us.
    const std::unique_ptr<QMenu> menu = std::make_unique<QMenu>();
    ZToolBarPopupAction::PopupMode mode = ZToolBarPopupAction::MenuButtonPopup;

    void apply(QToolButton *button) const
    {
        // NoPopup is -1 and has no counterpart in QToolButton::ToolButtonPopupMode, so it must not
        // reach the cast below; the other three values match Qt's.
        if (mode == ZToolBarPopupAction::NoPopup) {
            button->setMenu(nullptr);
            button->setPopupMode(QToolButton::DelayedPopup);
        } else {
            button->setMenu(menu.get());
            button->setPopupMode(QToolButton::ToolButtonPopupMode(mode));
        }
    }
};

ZToolBarPopupAction::ZToolBarPopupAction(const QIcon &icon, const QString &text, QObject *parent)
    : QWidgetAction(parent)
    , d(new ZToolBarPopupActionPrivate)
{
    setIcon(icon);
    setText(text);
}

ZToolBarPopupAction::~ZToolBarPopupAction() = default;

QMenu *ZToolBarPopupAction::popupMenu() const
{
    return d->menu.get();
}

ZToolBarPopupAction::PopupMode ZToolBarPopupAction::popupMode() const
{
    return d->mode;
}

void ZToolBarPopupAction::setPopupMode(PopupMode mode)
{
    switch (mode) {
    case NoPopup:
    case DelayedPopup:
    case MenuButtonPopup:
    case InstantPopup:
        d->mode = mode;
        break;
    // Reached when an integer outside -1 to 2, say 7, was cast to the enum.
    default:
        qCWarning(ZWIDGETSADDONS_LOG)
            << "ZToolBarPopupAction: unknown popup mode" << int(mode) << "- showing no popup";
        d->mode = NoPopup;
        break;
    }
    const QList<QWidget *> widgets = createdWidgets();
    for (QWidget *widget : widgets) {
        if (auto *button = qobject_cast<QToolButton *>(widget)) {
            d->apply(button);
        }
    }
}

QWidget *ZToolBarPopupAction::createWidget(QWidget *parent)
{
    auto *toolBar = qobject_cast<QToolBar *>(parent);
    if (!toolBar) {
        return nullptr;
    }
    QToolButton *button = ZWidgetsAddonsPrivate::createToolBarButton(toolBar, this);
    d->apply(button);
    return button;
}

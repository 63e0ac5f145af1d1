// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zactionmenu.h"

#include "ztoolbarbutton_p.h"
#include "zwidgetsaddonslogging_p.h"

#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

// Backs an action that carries its own menu. Each constructor registers that menu with the base
// QAction, and the add, insert and remove calls forward to it. Tool bars get a button from
// createWidget(); any other parent gets null, which leaves the menu to be shown as a submenu.
class ZActionMenuPrivate
{
public:
    // Owned; a QMenu cannot be a child of an action, so the action deletes it itself.
    QPointer<QMenu> menu = new QMenu;
};

ZActionMenu::ZActionMenu(QObject *parent)
    : QWidgetAction(parent)
    , d(new ZActionMenuPrivate)
{
    QAction::setMenu(d->menu.data());
}

ZActionMenu::ZActionMenu(const QString &text, QObject *parent)
    : ZActionMenu(parent)
{
    setText(text);
}

ZActionMenu::ZActionMenu(const QIcon &icon, const QString &text, QObject *parent)
    : ZActionMenu(parent)
{
    setIcon(icon);
    setText(text);
}

ZActionMenu::~ZActionMenu()
{
    // Detached before the delete, so that the base action does not keep a pointer to a destroyed
    // menu. If the menu is already gone, the QPointer is null and the delete does nothing.
    QAction::setMenu(static_cast<QMenu *>(nullptr));
    delete d->menu.data();
}

void ZActionMenu::addAction(QAction *action)
{
    if (!action) {
        qCWarning(ZWIDGETSADDONS_LOG) << "ZActionMenu::addAction: null action";
        return;
    }
    d->menu->addAction(action);
}

QAction *ZActionMenu::addSeparator()
{
    return d->menu->addSeparator();
}

void ZActionMenu::insertAction(QAction *before, QAction *action)
{
    if (!action) {
        qCWarning(ZWIDGETSADDONS_LOG) << "ZActionMenu::insertAction: null action";
        return;
    }
    // QWidget::insertAction() appends when its first argument is null, so a position that is null
    // or not in this menu becomes null here.
    d->menu->insertAction(d->menu->actions().contains(before) ? before : nullptr, action);
}

void ZActionMenu::removeAction(QAction *action)
{
    d->menu->removeAction(action);
}

QMenu *ZActionMenu::menu() const
{
    return d->menu.data();
}

QWidget *ZActionMenu::createWidget(QWidget *parent)
{
    auto *toolBar = qobject_cast<QToolBar *>(parent);
    if (!toolBar) {
        return nullptr;
    }
    QToolButton *button = ZWidgetsAddonsPrivate::createToolBarButton(toolBar, this);
    // The menu opens on the press itself, without a delay and without triggering the action.
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

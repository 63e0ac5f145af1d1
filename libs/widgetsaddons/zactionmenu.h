// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZACTIONMENU_H
#define ZACTIONMENU_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QWidgetAction>

#include <memory>

QT_BEGIN_NAMESPACE
class QMenu;
QT_END_NAMESPACE
class ZActionMenuPrivate;

/**
 * An action that carries a menu: in menus it is a submenu, in tool bars a tool button that
 * opens the menu when clicked.
 *
 * The menu is owned by the action and deleted with it; it is also the action's QAction menu
 * (action->menu<QMenu *>()), so code that only sees a QAction finds it.
 */
class ZWIDGETSADDONS_EXPORT ZActionMenu : public QWidgetAction
{
    Q_OBJECT
public:
    ///@{
    /// An action with an empty menu, an optional text and icon, owned by @p parent.
    explicit ZActionMenu(QObject *parent);
    ZActionMenu(const QString &text, QObject *parent);
    ZActionMenu(const QIcon &icon, const QString &text, QObject *parent);
    ///@}
    /// Deletes the menu.
    ~ZActionMenu() override;

    /// Appends @p action to the menu; the menu does not take ownership. Null is ignored.
    void addAction(QAction *action);
    /// Appends a separator, owned by the menu.
    QAction *addSeparator();
    /// Inserts @p action before @p before, or appends it when @p before is not in the menu.
    void insertAction(QAction *before, QAction *action);
    /// Takes @p action out of the menu; it is not deleted.
    void removeAction(QAction *action);

    /// The menu; never null while the action lives.
    QMenu *menu() const;
    using QAction::menu;

protected:
    /// A tool button with the menu for tool bars; null elsewhere, so menus show a submenu.
    QWidget *createWidget(QWidget *parent) override;

private:
    Q_DISABLE_COPY_MOVE(ZActionMenu)
    const std::unique_ptr<ZActionMenuPrivate> d;
};

#endif

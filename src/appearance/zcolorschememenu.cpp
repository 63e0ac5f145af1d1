// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcolorschememenu.h"
#include "zpanelkiticons_p.h"

#include "zpanelkiti18n_p.h"
#include "zpanelkitlogging_p.h"

#include <zactionmenu.h>
#include <zcolorschememanager.h>
#include <zlocalizedstring.h>

#include <QAbstractItemModel>
#include <QActionGroup>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPointer>

// Builds a submenu with one checkable action per row of the manager's scheme model and activates a
// scheme when the user triggers its action. The rows are read once, so later model changes do not
// add or remove actions. The actions share an action group, which keeps a single one checked and
// reports the trigger to the manager. The caller gets a menu in each case: an empty one, with a
// warning, if there is no manager or no model.
ZActionMenu *ZColorSchemeMenu::createMenu(ZColorSchemeManager *manager, QObject *parent)
{
    auto *menu = new ZActionMenu(ZPanelKitIcons::icon(QStringLiteral("preferences-desktop-color")),
        ZPanelKitI18n::tr("Color Scheme"), parent);
    if (!manager) {
        qCWarning(ZPANELKIT_LOG) << "ZColorSchemeMenu::createMenu: no colour-scheme manager";
        return menu;
    }
    auto *group = new QActionGroup(menu);
    // The manager is the context object, so the connection ends with it and the captured pointer
    // is not used afterwards.
    QObject::connect(group, &QActionGroup::triggered, manager, [manager](QAction *action) {
        const QString id = action->data().toString();
        if (id.isEmpty()) {
            manager->activateScheme(QModelIndex());
        } else {
            // The text, not the data: menus may have added accelerator markers to it.
            const QString name = ZLocalizedString::removeAcceleratorMarker(action->text());
            manager->activateScheme(manager->indexForScheme(name));
        }
    });

    QAbstractItemModel *model = manager->model();
    if (!model) {
        qCWarning(ZPANELKIT_LOG) << "ZColorSchemeMenu::createMenu: the manager has no model";
        return menu;
    }
    const QString activeId = manager->activeSchemeId();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        auto *action = new QAction(index.data(Qt::DisplayRole).toString(), menu);
        action->setData(index.data(Qt::UserRole));
        action->setActionGroup(group);
        action->setCheckable(true);
        if (index.data(Qt::UserRole + 1).toString() == activeId) {
            action->setChecked(true);
        }
        menu->addAction(action);
        // Scheme icons are painted only when the menu is shown, and only once. A persistent
        // index, so that a row removed meanwhile yields no icon rather than another row's.
        QObject::connect(menu->menu(), &QMenu::aboutToShow, model,
            [action = QPointer<QAction>(action), index = QPersistentModelIndex(index)]() {
                if (action && action->icon().isNull()) {
                    action->setIcon(index.data(Qt::DecorationRole).value<QIcon>());
                }
            });
    }
    // With no match the first row is checked. This only marks it: setChecked() does not emit
    // triggered, so no scheme is activated while the menu is built.
    if (!group->checkedAction() && !group->actions().isEmpty()) {
        group->actions().constFirst()->setChecked(true);
    }
    return menu;
}

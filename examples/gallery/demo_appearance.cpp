// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Appearance: Settings > Color Scheme and Settings > Application Style change the running
// gallery at once; both choices are kept in the gallery's configuration for the next run.

#include "galleryi18n.h"
#include "gallerywindow.h"

#include <zactionmenu.h>
#include <zcolorschememanager.h>
#include <zcolorschememenu.h>
#include <zstylemanager.h>

#include <QAbstractItemModel>
#include <QMenu>

namespace {

void installAppearance(GalleryWindow *window)
{
    // The remembered style, then the remembered colour scheme (the manager applies it).
    ZStyleManager::initStyle();
    auto *schemes = new ZColorSchemeManager(window);

    QMenu *settings = window->menu(QStringLiteral("settings"), i18n("&Settings"));
    ZActionMenu *schemeMenu = ZColorSchemeMenu::createMenu(schemes, settings);
    settings->addAction(schemeMenu);
    // A scheme applied from elsewhere (the pictures' light and dark passes) is checked as well.
    QObject::connect(schemes, &ZColorSchemeManager::activeSchemeChanged, schemeMenu,
        [schemes, schemeMenu](const QString &id) {
            const QModelIndex row
                = id.isEmpty() ? schemes->model()->index(0, 0) : schemes->indexForScheme(id);
            const QString shown = row.data().toString();
            const QList<QAction *> entries = schemeMenu->menu()->actions();
            for (QAction *entry : entries) {
                if (entry->isCheckable()
                    && QString(entry->text()).remove(QLatin1Char('&')) == shown) {
                    entry->setChecked(true);
                }
            }
        });
    QAction *styleAction = ZStyleManager::createConfigureAction(settings);
    settings->addAction(styleAction);

    window->addScreenshot(QStringLiteral("colorschememenu"), [schemeMenu](const QString &path) {
        QMenu *menu = schemeMenu->menu();
        menu->popup(QPoint(0, 0)); // loads the scheme icons
        const bool saved = GalleryWindow::grabToFile(menu, path);
        menu->hide();
        return saved;
    });
    window->addScreenshot(QStringLiteral("stylemenu"), [styleAction](const QString &path) {
        QMenu *menu = styleAction->menu<QMenu *>();
        if (!menu) {
            return true; // inside the workspace the style belongs to it: nothing to show
        }
        menu->popup(QPoint(0, 0));
        const bool saved = GalleryWindow::grabToFile(menu, path);
        menu->hide();
        return saved;
    });
}

} // namespace

GALLERY_DEMO(90, "appearance", installAppearance);

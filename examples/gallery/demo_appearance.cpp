// Appearance: Settings > Color Scheme and Settings > Application Style change the running
// gallery at once; both choices are kept in the gallery's configuration for the next run.

#include "gallerywindow.h"

#include <zactionmenu.h>
#include <zcolorschememanager.h>
#include <zcolorschememenu.h>
#include <zstylemanager.h>

#include <QMenu>

namespace {

void installAppearance(GalleryWindow *window)
{
    // The remembered style, then the remembered colour scheme (the manager applies it).
    ZStyleManager::initStyle();
    auto *schemes = new ZColorSchemeManager(window);

    QMenu *settings = window->menu(QStringLiteral("settings"), QStringLiteral("&Settings"));
    ZActionMenu *schemeMenu = ZColorSchemeMenu::createMenu(schemes, settings);
    settings->addAction(schemeMenu);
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

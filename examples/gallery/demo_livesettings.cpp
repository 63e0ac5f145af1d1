// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Live settings: run two galleries side by side. A setting changed in one gallery (its settings
// dialog, the Settings binding tab, Settings > Show Line Numbers) shows in the other's open
// dialog, tab and menu; so do the colour scheme, the application style and standard shortcuts
// saved in Settings > Configure Keyboard Shortcuts.

#include "galleryi18n.h"
#include "gallerywindow.h"

#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>

#include <QAction>
#include <QMenu>

namespace {

void installLiveSettings(GalleryWindow *window)
{
    // Every settings skeleton of the gallery follows its file: the window's own and the one of
    // the dialog's Network page.
    const QList<ZCoreConfigSkeleton *> skeletons = window->findChildren<ZCoreConfigSkeleton *>();
    for (ZCoreConfigSkeleton *skeleton : skeletons) {
        skeleton->setFollowingConfig(true);
    }

    // A setting of the dialog's Editor page in the Settings menu as well.
    ZCoreConfigSkeleton *settings = window->settings();
    ZConfigSkeletonItem *lineNumbers = settings->findItem(QStringLiteral("ShowLineNumbers"));
    if (!lineNumbers) {
        return;
    }
    QMenu *menu = window->menu(QStringLiteral("settings"), i18n("&Settings"));
    auto *action = new QAction(i18n("Show &Line Numbers"), menu);
    action->setObjectName(QStringLiteral("showLineNumbers"));
    action->setCheckable(true);
    action->setChecked(lineNumbers->currentValue().toBool());
    menu->addAction(action);
    QObject::connect(action, &QAction::toggled, settings, [settings, lineNumbers](bool on) {
        if (lineNumbers->currentValue().toBool() != on) {
            lineNumbers->storeValue(on);
            settings->save(); // written at once: the other gallery follows
        }
    });
    // Saved by the dialog here, or changed by the other gallery.
    QObject::connect(settings, &ZCoreConfigSkeleton::configChanged, action,
        [action, lineNumbers]() { action->setChecked(lineNumbers->currentValue().toBool()); });
}

} // namespace

GALLERY_DEMO(95, "livesettings", installLiveSettings);

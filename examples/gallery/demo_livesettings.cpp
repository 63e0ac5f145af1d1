// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Live settings: run two galleries side by side. A setting changed in one gallery (its settings
// dialog, the Settings binding tab, Settings > Show Line Numbers) shows in the other's open
// dialog, tab and menu; so do the colour scheme, the application style and standard shortcuts
// saved in Settings > Configure Keyboard Shortcuts. An administrator who locks the setting
// while the galleries run (ShowLineNumbers[$i]=… in the system file of the gallery's
// configuration) greys the menu entry out in each of them; a change the store refuses is taken
// back rather than shown as saved.

#include "galleryi18n.h"
#include "gallerywindow.h"

#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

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
    action->setEnabled(!lineNumbers->isImmutable());
    menu->addAction(action);
    QObject::connect(action, &QAction::toggled, settings, [settings, lineNumbers, action](bool on) {
        if (lineNumbers->currentValue().toBool() == on) {
            return;
        }
        lineNumbers->storeValue(on);
        // Written at once: the other gallery follows. A value the store refused (a lock that
        // came after the menu was shown) is taken back.
        if (!settings->save() && lineNumbers->isSaveNeeded()) {
            lineNumbers->readConfig(settings->config());
            const QSignalBlocker blocker(action);
            action->setChecked(lineNumbers->currentValue().toBool());
            action->setEnabled(!lineNumbers->isImmutable());
        }
    });
    // Saved by the dialog here, changed by the other gallery, or locked by an administrator.
    QObject::connect(
        settings, &ZCoreConfigSkeleton::configChanged, action, [action, lineNumbers]() {
            action->setChecked(lineNumbers->currentValue().toBool());
            action->setEnabled(!lineNumbers->isImmutable());
        });
}

} // namespace

GALLERY_DEMO(95, "livesettings", installLiveSettings);

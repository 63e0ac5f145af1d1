// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zstylemanager.h"
#include "zpanelkiticons_p.h"

#include "zpanelkiti18n_p.h"
#include "zpanelkitlogging_p.h"
#include "zplatformtheme_p.h"

#include <zactionmenu.h>
#include <zconfiggroup.h>
#include <zconfigwatcher.h>
#include <zsharedconfig.h>

#include <QActionGroup>
#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

namespace {

const QLatin1String styleGroup("General");
const QLatin1String styleKey("widgetStyle");

ZSharedConfigPtr styleConfig(ZConfig::OpenFlags flags)
{
    return ZSharedConfig::openConfig(QString(), flags, QStandardPaths::GenericConfigLocation);
}

ZConfigGroup styleSettings(ZConfig::OpenFlags flags)
{
    return ZConfigGroup(styleConfig(flags), styleGroup);
}

void storeStyle(const QString &styleName)
{
    // The menu reads the application's own entry through the configuration without global
    // settings: it gets the change too, so that a menu built later checks the new style.
    for (ZConfig::OpenFlags flags :
        {ZConfig::OpenFlags(ZConfig::FullConfig), ZConfig::OpenFlags(ZConfig::CascadeConfig)}) {
        ZConfigGroup group = styleSettings(flags);
        if (styleName.isEmpty()) {
            group.deleteEntry(styleKey, ZConfig::Normal);
        } else {
            group.writeEntry(styleKey, styleName, ZConfig::Normal);
        }
    }
}

// Whether @p names of @p group tell of a new style.
bool isStyleChange(const ZConfigGroup &group, const QByteArrayList &names)
{
    return group.name() == styleGroup && names.contains(QByteArray(styleKey.data()));
}

// A style chosen in another instance of the application (or in the global settings) applies
// here too, once initStyle() has applied one. The watch goes with the application object.
void followStyleChanges()
{
    static QPointer<QObject> following;
    if (following) {
        return;
    }
    following = new QObject(QCoreApplication::instance());
    const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(styleConfig(ZConfig::FullConfig));
    // The connection holds the watcher; both end with the application object.
    QObject::connect(watcher.data(), &ZConfigWatcher::configChanged, following.data(),
        [watcher](const ZConfigGroup &group, const QByteArrayList &names) {
            if (isStyleChange(group, names)) {
                ZStyleManager::initStyle();
            }
        });
}

// Checks the entry of @p menu whose style is stored now, as the menu does when it is built.
void checkStored(QActionGroup *group)
{
    const QString current = styleSettings(ZConfig::CascadeConfig).readEntry(styleKey, QString());
    QAction *match = nullptr;
    const QList<QAction *> entries = group->actions();
    for (QAction *entry : entries) {
        if (entry->data().toString().toLower() == current.toLower()) {
            match = entry;
            break;
        }
    }
    if (match) {
        match->setChecked(true);
    } else if (QAction *checked = group->checkedAction()) {
        // A style the menu does not offer: nothing is checked.
        group->setExclusive(false);
        checked->setChecked(false);
        group->setExclusive(true);
    }
}

} // namespace

void ZStyleManager::initStyle()
{
    if (PlatformTheme::isZorvanWorkspace()) {
        return;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCWarning(ZPANELKIT_LOG) << "ZStyleManager::initStyle: widget styles need a QApplication";
        return;
    }
    followStyleChanges();
    const QString styleName = styleSettings(ZConfig::FullConfig).readEntry(styleKey, QString());
    if (!styleName.isEmpty() && QApplication::setStyle(styleName)) {
        return;
    }
    QApplication::setStyle(QStringLiteral("vorla"));
}

QAction *ZStyleManager::createConfigureAction(QObject *parent)
{
    if (PlatformTheme::isZorvanWorkspace()) {
        auto *placeholder = new QAction(parent);
        placeholder->setEnabled(false);
        placeholder->setVisible(false);
        return placeholder;
    }

    const QString current = styleSettings(ZConfig::CascadeConfig).readEntry(styleKey, QString());
    auto *menu = new ZActionMenu(
        ZPanelKitIcons::icon(QStringLiteral("preferences-desktop-theme-applications")),
        ZPanelKitI18n::tr("Application Style"), parent);
    auto *group = new QActionGroup(menu);

    QStringList entries {QString()};
    entries += QStyleFactory::keys();
    for (const QString &entry : std::as_const(entries)) {
        const QString text = entry.isEmpty() ? ZPanelKitI18n::tr("Default") : entry;
        auto *action = new QAction(text, menu);
        action->setData(QVariant(entry));
        action->setActionGroup(group);
        action->setCheckable(true);
        if (entry.toLower() == current.toLower()) {
            action->setChecked(true);
        }
        menu->addAction(action);
    }

    QObject::connect(group, &QActionGroup::triggered, group, [](QAction *action) {
        storeStyle(action->data().toString());
        initStyle();
    });
    // The check mark moves with a style chosen in another instance of the application.
    const ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(styleConfig(ZConfig::CascadeConfig));
    QObject::connect(watcher.data(), &ZConfigWatcher::configChanged, group,
        [watcher, group](const ZConfigGroup &changed, const QByteArrayList &names) {
            if (isStyleChange(changed, names)) {
                checkStored(group);
            }
        });
    return menu;
}

#include "zstylemanager.h"

#include "zpanelkiti18n_p.h"
#include "zpanelkitlogging_p.h"
#include "zplatformtheme_p.h"

#include <zactionmenu.h>
#include <zconfiggroup.h>
#include <zsharedconfig.h>

#include <QActionGroup>
#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace {

const QLatin1String styleGroup("General");
const QLatin1String styleKey("widgetStyle");

ZConfigGroup styleSettings(ZConfig::OpenFlags flags)
{
    return ZConfigGroup(
        ZSharedConfig::openConfig(QString(), flags, QStandardPaths::GenericConfigLocation),
        styleGroup);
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
        QIcon::fromTheme(QStringLiteral("preferences-desktop-theme-applications")),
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
    return menu;
}

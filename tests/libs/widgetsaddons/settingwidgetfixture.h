// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef SETTINGWIDGETFIXTURE_H
#define SETTINGWIDGETFIXTURE_H

// What the tests of the settings-page widgets share: a settings page bound by object name to a
// skeleton of its own configuration file, a language switch for the German texts, and a way to
// answer the dialogs the widgets open.

#include "zconfigdialogmanager.h"

#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <clocale>
#include <memory>

namespace SettingWidgetFixture {

inline const char indicator[] = "_zorvan_highlight_neutral";

inline QString newConfigName()
{
    static int counter = 0;
    return QStringLiteral("tst_settingwidget%1rc").arg(++counter);
}

/**
 * A page holding one widget named "zcfg_" + @p name, bound to the setting @p name of a skeleton
 * whose item the caller adds before bind().
 */
struct BoundPage
{
    explicit BoundPage(const QString &config = newConfigName())
        : configName(config)
        , skeleton(std::make_unique<ZCoreConfigSkeleton>(config))
    {
        skeleton->setCurrentGroup(QStringLiteral("Page"));
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(QMargins());
    }

    // Puts @p widget on the page under the name "zcfg_" + @p name and binds the page.
    template<typename Widget>
    Widget *bind(Widget *widget, const QString &name)
    {
        widget->setObjectName(QStringLiteral("zcfg_") + name);
        page.layout()->addWidget(widget);
        page.setWindowTitle(name);
        manager = new ZConfigDialogManager(&page, skeleton.get());
        modified = std::make_unique<QSignalSpy>(manager, &ZConfigDialogManager::widgetModified);
        return widget;
    }

    // Shows the page as the active window, so that it has the keyboard focus.
    bool showActive()
    {
        page.show();
        page.activateWindow();
        return QTest::qWaitForWindowActive(&page);
    }

    // The value a fresh skeleton of the same file reads for @p item's setting.
    QVariant storedValue(const QString &name, const QVariant &defaultValue) const
    {
        ZCoreConfigSkeleton fresh(configName);
        fresh.setCurrentGroup(QStringLiteral("Page"));
        fresh.addItem(new ZConfigSkeletonItem(QStringLiteral("Page"), name, defaultValue), name);
        return fresh.value(name);
    }

    QString configName;
    std::unique_ptr<ZCoreConfigSkeleton> skeleton;
    QWidget page;
    ZConfigDialogManager *manager = nullptr; // child of the page
    std::unique_ptr<QSignalSpy> modified;
};

/// Texts come out in German for as long as it lives (gettext needs a locale other than C).
class German
{
public:
    German()
        : m_saved(qgetenv("LANGUAGE"))
    {
        std::setlocale(LC_ALL, "C.UTF-8");
        qputenv("LANGUAGE", "de");
    }
    ~German() { qputenv("LANGUAGE", m_saved); }

private:
    QByteArray m_saved;
};

/// The open dialog of type @p Dialog below @p owner, once it is shown; null when none comes.
template<typename Dialog>
Dialog *waitForDialog(QWidget *owner)
{
    Dialog *dialog = nullptr;
    // A dialog closed before may still wait for its deletion: only a visible one counts.
    const bool shown = QTest::qWaitFor([&]() {
        const QList<Dialog *> dialogs = owner->findChildren<Dialog *>();
        for (Dialog *candidate : dialogs) {
            if (candidate->isVisible()) {
                dialog = candidate;
                return true;
            }
        }
        return false;
    });
    return shown ? dialog : nullptr;
}

} // namespace SettingWidgetFixture

#endif

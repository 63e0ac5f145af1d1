// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Settings binding: a page whose widgets are tied to the gallery's settings by object name alone.

#include "galleryi18n.h"
#include "gallerywidgets.h"
#include "gallerywindow.h"

#include <zconfigdialogmanager.h>
#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Creates an unparented widget unless a parent is given, and derives its object name from the
// setting: named<QSpinBox>("BindingLineWidth") gives "zcfg_BindingLineWidth". The text must match
// the name passed to addItemInt(), addItemBool() or addItemString() exactly; the compiler cannot
// catch a misspelling.
template<typename T>
T *named(const char *setting, QWidget *parent = nullptr)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String("zcfg_") + QLatin1String(setting));
    return widget;
}

// Works in a fixed order: settings first, then the complete page, then the manager that ties the
// two together, and last the signals and the first refresh.
void installSettingsBinding(GalleryWindow *window)
{
    // The settings, in a group of their own.
    ZCoreConfigSkeleton *settings = window->settings();
    // The skeleton is shared with other demos that choose groups of their own, so the group is
    // chosen before the items are added.
    settings->setCurrentGroup(QStringLiteral("Binding"));
    // Default 80, limits 20 to 200. The limits are put on the item; the spin box made below is
    // given none here.
    ZConfigSkeletonItem *width = settings->addItemInt(QStringLiteral("BindingLineWidth"), 80);
    width->setMinimumValue(20);
    width->setMaximumValue(200);
    width->setToolTip(i18n("Characters per line, 20 to 200"));
    settings->addItemBool(QStringLiteral("BindingWrap"), true)
        ->setToolTip(i18n("Wrap long lines at the line width"));
    settings->addItemString(QStringLiteral("BindingTitle"), i18n("Untitled"));
    settings->addItemInt(QStringLiteral("BindingTheme"), 0);
    // Stored as text rather than as a number, which suits the editable combo box below: a name
    // outside its three entries can be typed.
    settings->addItemString(QStringLiteral("BindingFont"), QStringLiteral("Monospace"));
    settings->addItemInt(QStringLiteral("BindingAlign"), 0);
    ZConfigSkeletonItem *zoom = settings->addItemInt(QStringLiteral("BindingZoom"), 100);
    zoom->setMinimumValue(50);
    zoom->setMaximumValue(200);

    // The page: every bound widget is named "zcfg_" + the setting's name, nothing else.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("settingsBindingPage"));
    auto *pageLayout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    // Nested in the page's layout, the form makes the widgets added to its rows children of the
    // page, which is where the manager looks for them.
    pageLayout->addLayout(form);

    auto *lineWidth = named<QSpinBox>("BindingLineWidth");
    form->addRow(i18n("Line &width:"), lineWidth);
    auto *wrap = named<QCheckBox>("BindingWrap");
    wrap->setText(i18n("Wrap long lines"));
    form->addRow(QString(), wrap);
    form->addRow(i18n("&Title:"), named<QLineEdit>("BindingTitle"));
    auto *theme = named<QComboBox>("BindingTheme");
    theme->addItems({i18n("Light"), i18n("Dark"), i18n("Contrast")});
    form->addRow(i18n("T&heme:"), theme);
    auto *font = named<QComboBox>("BindingFont");
    font->setEditable(true);
    font->addItems({QStringLiteral("Monospace"), QStringLiteral("Sans"), QStringLiteral("Serif")});
    form->addRow(i18n("&Font:"), font);
    auto *zoomSlider = named<QSlider>("BindingZoom");
    zoomSlider->setOrientation(Qt::Horizontal);
    form->addRow(i18n("&Zoom:"), zoomSlider);

    // An int setting shown as the position of the checked radio button.
    auto *align = named<QGroupBox>("BindingAlign");
    align->setTitle(i18n("Alignment"));
    auto *alignLayout = new QHBoxLayout(align);
    // The order is part of the stored format: Left is 0, Centre 1, Right 2. Reordering the buttons
    // would give saved numbers another meaning.
    for (const QString &text : {i18n("Left"), i18n("Centre"), i18n("Right")}) {
        alignLayout->addWidget(new QRadioButton(text, align));
    }
    pageLayout->addWidget(align);

    // Controls of the page itself; unnamed, so not bound.
    auto *showDefaults = new QCheckBox(i18n("Show defaults indicators"));
    auto *status = new QLabel;
    auto *defaults = new QPushButton(i18n("Defaults"));
    auto *revert = new QPushButton(i18n("Revert"));
    auto *apply = new QPushButton(i18n("Apply"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(showDefaults);
    buttons->addStretch();
    buttons->addWidget(defaults);
    buttons->addWidget(revert);
    buttons->addWidget(apply);
    pageLayout->addLayout(buttons);
    pageLayout->addWidget(status);
    pageLayout->addStretch();

    galleryShowDefaultsIndicators(page); // the style draws none: the gallery tints the fields

    // Binds every "zcfg_" widget below the page and shows the stored values.
    auto *manager = new ZConfigDialogManager(page, settings);
    // Right-click a bound widget: "Reset to Default" resets that one alone.
    manager->setResetToDefaultOffered(true);

    // Pending edits take precedence over the other two states. With 80 stored, typing 90 enables
    // both buttons and reports an edit; once 90 is applied nothing is pending, but 90 is not the
    // default, so the text is "Saved."
    const auto refresh = [manager, apply, revert, status]() {
        const bool changed = manager->hasChanged();
        apply->setEnabled(changed);
        revert->setEnabled(changed);
        status->setText(changed        ? i18n("Edited, not applied yet.")
                : manager->isDefault() ? i18n("All settings at their defaults.")
                                       : i18n("Saved."));
    };
    QObject::connect(manager, &ZConfigDialogManager::widgetModified, page, refresh);
    QObject::connect(manager, &ZConfigDialogManager::settingsChanged, page, refresh);
    QObject::connect(showDefaults, &QCheckBox::toggled, manager,
        &ZConfigDialogManager::setDefaultsIndicatorsVisible);
    QObject::connect(apply, &QPushButton::clicked, manager, &ZConfigDialogManager::updateSettings);
    // Calls refresh itself, so the buttons and the status are right whether or not reloading the
    // widgets emits a signal.
    QObject::connect(revert, &QPushButton::clicked, manager, [manager, refresh]() {
        manager->updateWidgets();
        refresh();
    });
    QObject::connect(
        defaults, &QPushButton::clicked, manager, &ZConfigDialogManager::updateWidgetsDefault);
    // The signals only report later changes; without this call the status would start empty and
    // both buttons enabled.
    refresh();

    // The page was made without a parent; the tab widget takes ownership of it here.
    window->tabs()->addTab(
        page, galleryIcon({"configure", "preferences-system"}), i18n("Settings binding"));

    window->addScreenshot(
        QStringLiteral("settingsbinding"), [page, lineWidth, showDefaults](const QString &path) {
            // An edit away from the default, with the indicators shown.
            const int previous = lineWidth->value();
            const bool wasShown = showDefaults->isChecked();
            showDefaults->setChecked(true);
            // Picks a number that differs from the present one, since setting an equal value emits
            // no change: 80 becomes 120, and 120 becomes 121.
            lineWidth->setValue(previous == 120 ? 121 : 120);
            // The result is kept until the end so that the field and the check box are restored
            // even when grabbing fails.
            const bool written = GalleryWindow::grabToFile(page, path);
            lineWidth->setValue(previous);
            showDefaults->setChecked(wasShown);
            return written;
        });
}

} // namespace

// The install function is local to this file through the unnamed namespace, so this line has to
// stay here too.
GALLERY_DEMO(20, "settingsbinding", installSettingsBinding);

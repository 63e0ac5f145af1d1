// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The cost of binding a settings page, against a floor loop that does the unavoidable part of
// the same work by hand: reading and writing the same widget properties with
// QObject::property/setProperty and storing the same values into the same items.
//
// One run, for a page of N bound widgets of mixed kinds: construct the manager (binds every
// widget and shows the stored values), updateWidgets() after the settings changed, hasChanged(),
// an edit of every widget (reported to the manager), updateSettings() (stores and saves).
//
// Prints the ratio manager/floor for 2,000 widgets (goal <= 3) and the ratio of the manager's
// time for 20,000 widgets to its time for 2,000 (goal <= 12, linear growth).

#include "zconfigdialogmanager.h"

#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

enum Kind { Spin, Check, Line, Combo, Slider, KindCount };

const char *const valueProperty[KindCount] = {"value", "checked", "text", "currentIndex", "value"};

// The value of generation @p g for widget @p i.
QVariant valueFor(int i, int g)
{
    switch (i % KindCount) {
    case Spin:
        return (i + g) % 90;
    case Check:
        return (i + g) % 2 == 0;
    case Line:
        return QStringLiteral("text %1 %2").arg(i).arg(g);
    case Combo:
        return (i + g) % 3;
    default:
        return (i + g) % 100;
    }
}

struct Fixture
{
    explicit Fixture(int n, const QString &configName)
        : skeleton(configName)
    {
        skeleton.setCurrentGroup(QStringLiteral("Bench"));
        items.reserve(n);
        for (int i = 0; i < n; ++i) {
            const QString name = QStringLiteral("S%1").arg(i);
            ZConfigSkeletonItem *item = nullptr;
            switch (i % KindCount) {
            case Spin:
            case Combo:
            case Slider:
                item = skeleton.addItemInt(name, 0);
                break;
            case Check:
                item = skeleton.addItemBool(name, false);
                break;
            default:
                item = skeleton.addItemString(name, QString());
                break;
            }
            item->setMinimumValue(0);
            item->setMaximumValue(99);
            items.push_back(item);
        }
    }

    // A fresh page of n widgets named after the settings, in sections of ten as a real page
    // groups them (a toolkit check box looks at all its siblings when it is unchecked).
    std::unique_ptr<QWidget> makePage(std::vector<QWidget *> &widgets) const
    {
        auto page = std::make_unique<QWidget>();
        widgets.clear();
        widgets.reserve(items.size());
        QWidget *section = nullptr;
        for (int i = 0; i < int(items.size()); ++i) {
            if (i % 10 == 0) {
                section = new QWidget(page.get());
            }
            QWidget *w = nullptr;
            switch (i % KindCount) {
            case Spin: {
                auto *spin = new QSpinBox(section);
                spin->setRange(0, 99);
                w = spin;
                break;
            }
            case Check:
                w = new QCheckBox(section);
                break;
            case Line:
                w = new QLineEdit(section);
                break;
            case Combo: {
                auto *combo = new QComboBox(section);
                combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
                w = combo;
                break;
            }
            default:
                w = new QSlider(section);
                break;
            }
            w->setObjectName(QLatin1String("zcfg_S") + QString::number(i));
            widgets.push_back(w);
        }
        return page;
    }

    void storeGeneration(int g)
    {
        for (int i = 0; i < int(items.size()); ++i) {
            items[i]->storeValue(valueFor(i, g));
        }
    }

    ZCoreConfigSkeleton skeleton;
    std::vector<ZConfigSkeletonItem *> items;
};

volatile int g_sink = 0;

// Each run works with generations of its own (@p g, g + 1, g + 2), so that every save writes.
double runManager(Fixture &f, int g)
{
    f.storeGeneration(g);
    std::vector<QWidget *> widgets;
    auto page = f.makePage(widgets);

    QElapsedTimer timer;
    timer.start();
    auto *manager = new ZConfigDialogManager(page.get(), &f.skeleton);
    f.storeGeneration(g + 1);
    manager->updateWidgets();
    g_sink = g_sink + manager->hasChanged();
    for (int i = 0; i < int(widgets.size()); ++i) {
        widgets[i]->setProperty(valueProperty[i % KindCount], valueFor(i, g + 2));
    }
    manager->updateSettings();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    QCoreApplication::processEvents();
    return elapsed;
}

double runFloor(Fixture &f, int g)
{
    f.storeGeneration(g);
    std::vector<QWidget *> widgets;
    auto page = f.makePage(widgets);
    const int n = int(widgets.size());

    QElapsedTimer timer;
    timer.start();
    // Showing the stored values.
    for (int i = 0; i < n; ++i) {
        const char *p = valueProperty[i % KindCount];
        if (!f.items[i]->equalsValue(widgets[i]->property(p))) {
            widgets[i]->setProperty(p, f.items[i]->currentValue());
        }
    }
    f.storeGeneration(g + 1);
    for (int i = 0; i < n; ++i) {
        const char *p = valueProperty[i % KindCount];
        if (!f.items[i]->equalsValue(widgets[i]->property(p))) {
            widgets[i]->setProperty(p, f.items[i]->currentValue());
        }
    }
    bool changed = false;
    for (int i = 0; i < n && !changed; ++i) {
        changed = !f.items[i]->equalsValue(widgets[i]->property(valueProperty[i % KindCount]));
    }
    g_sink = g_sink + changed;
    for (int i = 0; i < n; ++i) {
        widgets[i]->setProperty(valueProperty[i % KindCount], valueFor(i, g + 2));
    }
    for (int i = 0; i < n; ++i) {
        const QVariant value = widgets[i]->property(valueProperty[i % KindCount]);
        if (!f.items[i]->equalsValue(value)) {
            f.items[i]->storeValue(value);
        }
    }
    f.skeleton.save();
    return timer.nsecsElapsed() / 1e6;
}

// The best of a few runs, manager and floor alternating.
void measure(int n, double &manager, double &floor)
{
    Fixture f(n, QStringLiteral("bench-binding-%1rc").arg(n));
    manager = floor = 1e300;
    const int rounds = 5;
    for (int r = 0; r < rounds; ++r) {
        floor = std::min(floor, runFloor(f, 6 * r));
        manager = std::min(manager, runManager(f, 6 * r + 3));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    double manager2k, floor2k, manager20k, floor20k;
    measure(2000, manager2k, floor2k);
    measure(20000, manager20k, floor20k);

    std::printf(
        "settingsbinding: 2,000 widgets: manager %.1f ms, floor %.1f ms\n", manager2k, floor2k);
    std::printf(
        "settingsbinding: 20,000 widgets: manager %.1f ms, floor %.1f ms\n", manager20k, floor20k);
    std::printf("settingsbinding: ratio manager/floor (2,000 widgets): %.2f (goal <= 3)\n",
        manager2k / floor2k);
    std::printf("settingsbinding: ratio 20,000/2,000 widgets (manager): %.2f (goal <= 12)\n",
        manager20k / manager2k);
    // For comparison: what the same growth costs the floor on this machine.
    std::printf("settingsbinding: ratio 20,000/2,000 widgets (floor): %.2f\n", floor20k / floor2k);
    return 0;
}

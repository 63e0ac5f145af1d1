// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigdialog.h"
#include "zconfigdialogmanager.h"
#include "zframecheck_p.h"
#include "zotherprocess_p.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zcoreconfigskeleton.h>
#include <zpagewidgetitem.h>
#include <zsharedconfig.h>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <clocale>
#include <memory>
#include <utility>

namespace {

// Settings "Width" (int, default 80, 10..200) and "Wrap" (bool, default false) in group
// "General" of the configuration file @p fileName.
struct Settings
{
    // The item names "Width" and "Wrap" are what makePage() repeats in its widgets' object names.
    // A second Settings on the same file is opened with other flags to get a separate
    // configuration object instead of the one in use.
    explicit Settings(const QString &fileName, ZConfig::OpenFlags flags = ZConfig::SimpleConfig)
        : skeleton(ZSharedConfig::openConfig(fileName, flags))
    {
        skeleton.setCurrentGroup(QStringLiteral("General"));
        width = skeleton.addItemInt(QStringLiteral("Width"), 80);
        width->setMinimumValue(10);
        width->setMaximumValue(200);
        width->setToolTip(QStringLiteral("Width of the thing"));
        wrap = skeleton.addItemBool(QStringLiteral("Wrap"), false);
    }
    // Stores values in the file, as an earlier run of the application would have.
    void store(int w, bool wr)
    {
        // The items hold the values in memory until save() writes them. A failing QVERIFY leaves
        // only this function, so the test is marked as failed but runs on.
        width->storeValue(w);
        wrap->storeValue(wr);
        QVERIFY(skeleton.save());
    }
    ZCoreConfigSkeleton skeleton;
    // Borrowed from the skeleton, so they must not be used once this object is gone.
    ZConfigSkeletonItem *width;
    ZConfigSkeletonItem *wrap;
};

// The page has no parent; a dialog takes it over in addPage(). The widgets are handed out through
// the pointers where a test needs to edit or read them.
QWidget *makePage(QSpinBox **spin = nullptr, QCheckBox **check = nullptr)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *s = new QSpinBox;
    // The part after "zcfg_" has to equal the item's name exactly, as this is the only link
    // between the widget and the setting.
    s->setObjectName(QStringLiteral("zcfg_Width"));
    layout->addWidget(s);
    auto *c = new QCheckBox(QStringLiteral("Wrap"));
    c->setObjectName(QStringLiteral("zcfg_Wrap"));
    layout->addWidget(c);
    if (spin) {
        *spin = s;
    }
    if (check) {
        *check = c;
    }
    return page;
}

QPushButton *button(ZConfigDialog *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->buttonBox()->button(which);
}

// What a later run of the application reads from the file.
int widthOnDisk(const QString &fileName)
{
    // A new ZConfig reads the file itself, so values that are only held in a skeleton do not show.
    // The fallback -1 lies outside the range 10 to 200 and thus means that no width was written.
    ZConfig fresh(fileName, ZConfig::SimpleConfig);
    return fresh.group(QStringLiteral("General")).readEntry(QStringLiteral("Width"), -1);
}

// Keeps its own setting "extra" outside any manager and records every hook call.
class HookedDialog : public ZConfigDialog
{
public:
    HookedDialog(ZCoreConfigSkeleton *config, ZConfigSkeletonItem *width)
        : ZConfigDialog(nullptr, QStringLiteral("hooked"), config)
        , m_width(width)
    {
    }
    // Records the hooks in order of their calls, so a test can compare the whole sequence at once.
    QStringList calls;
    // What hasChanged() and isDefault() answer. Tests set them by hand to move the buttons
    // independently of the bound widgets.
    bool changed = true;
    bool atDefault = true;
    using ZConfigDialog::updateButtons;

protected:
    void updateSettings() override
    {
        // The hook runs before the managers store the widgets.
        calls << QStringLiteral("updateSettings %1").arg(m_width->currentValue().toInt());
    }
    void updateWidgets() override { calls << QStringLiteral("updateWidgets"); }
    void updateWidgetsDefault() override { calls << QStringLiteral("updateWidgetsDefault"); }
    bool hasChanged() override { return changed; }
    bool isDefault() override { return atDefault; }

private:
    ZConfigSkeletonItem *m_width;
};

// Receives help addresses instead of a help viewer and keeps them in order. QDesktopServices calls
// open() by its name, so it has to remain a slot.
class HelpCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

class TestConfigDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void settingsRoad();
    void cancelAndDefaults();
    void pageWithOwnSkeleton();
    void managersSaveInPageOrder_data();
    void managersSaveInPageOrder();
    void subclassHooks();
    void registry();
    void buttonGuardPerDialog();
    void nestedButtonUpdates_data();
    void nestedButtonUpdates();
    void failedSave_data();
    void failedSave();
    void pageFrame_data();
    void pageFrame();
    void samePageTwice();
    void openingSize_data();
    void openingSize();
    void keepsUserSize();
    void growsWithItsPage_data();
    void growsWithItsPage();
    void defaultsIndicatorDrawn_data();
    void defaultsIndicatorDrawn();
    void help();
    void followsChangesElsewhere();
    void showSetting();
    void resetOneSetting_data();
    void resetOneSetting();
    void lockedSettingsExplain();
    void unshowableValueLeavesApplyOff();
    void metaObjectMethods();
    void translatedTitle(); // last: gettext keeps the language once it translated

private:
    // Registered as a handler for the whole run, so it lives in the test object and is
    // unregistered in cleanupTestCase().
    HelpCatcher m_help;
};

void TestConfigDialog::initTestCase()
{
    // This name becomes the first part of the path in the addresses that help() expects.
    QCoreApplication::setApplicationName(QStringLiteral("configdialogtest"));
    std::setlocale(LC_ALL, "C.UTF-8"); // gettext ignores LANGUAGE in the plain C locale
    QDesktopServices::setUrlHandler(QStringLiteral("help"), &m_help, "open");
}

void TestConfigDialog::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("help"));
    // A widget without a parent that is still alive here, such as a dialog or page some test did
    // not delete, fails the run.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestConfigDialog::settingsRoad()
{
    const QString file = QStringLiteral("roadrc");
    Settings settings(file);
    settings.store(120, false);

    ZConfigDialog dialog(nullptr, QStringLiteral("road"), &settings.skeleton);
    QCOMPARE(dialog.objectName(), QStringLiteral("road"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Configure"));
    QCOMPARE(int(dialog.faceType()), 2);
    // The registry knows the dialog from its constructor on, before it has a page or was shown.
    QCOMPARE(ZConfigDialog::exists(QStringLiteral("road")), &dialog);
    for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Apply, QDialogButtonBox::Cancel,
             QDialogButtonBox::Help, QDialogButtonBox::RestoreDefaults}) {
        QVERIFY(button(&dialog, which));
    }
    QVERIFY(!button(&dialog, QDialogButtonBox::Apply)->isEnabled());

    QSpinBox *spin = nullptr;
    QWidget *page = makePage(&spin);
    ZPageWidgetItem *item = dialog.addPage(page, QStringLiteral("General"),
        QStringLiteral("configure"), QStringLiteral("General settings"));
    QVERIFY(item);
    QCOMPARE(item->name(), QStringLiteral("General"));
    QCOMPARE(item->header(), QStringLiteral("General settings"));
    // The page is not the item's widget itself but lies inside a frame, which pageFrame() looks at
    // in detail.
    QVERIFY(item->widget()->isAncestorOf(page));
    // Bound at once: bounds, help text and the stored value.
    QCOMPARE(spin->minimum(), 10);
    QCOMPARE(spin->maximum(), 200);
    QCOMPARE(spin->toolTip(), QStringLiteral("Width of the thing"));
    QCOMPARE(spin->value(), 120);

    QSignalSpy modified(&dialog, &ZConfigDialog::widgetModified);
    QSignalSpy saved(&dialog, &ZConfigDialog::settingsChanged);
    dialog.show();
    // The button states checked from here on are those of a dialog that was really shown, as the
    // first show also brings widgets and buttons up to date.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton *apply = button(&dialog, QDialogButtonBox::Apply);
    QVERIFY(!apply->isEnabled());
    QVERIFY(button(&dialog, QDialogButtonBox::RestoreDefaults)->isEnabled());

    // Drops what adding the page and showing the dialog may have reported, so that the count below
    // belongs to the edit alone.
    modified.clear();
    spin->setValue(150);
    QVERIFY(modified.size() >= 1);
    QVERIFY(apply->isEnabled());
    // An edit lives in the widget only; the file keeps 120 until Apply.
    QCOMPARE(widthOnDisk(file), 120);

    apply->click();
    QCOMPARE(saved.size(), 1);
    // The signal carries the name of the dialog, not the name of a page or setting.
    QCOMPARE(saved.first().first().toString(), QStringLiteral("road"));
    QVERIFY(!apply->isEnabled());
    QVERIFY(dialog.isVisible());
    QCOMPARE(settings.width->currentValue().toInt(), 150);
    QCOMPARE(widthOnDisk(file), 150);
    Settings later(file, ZConfig::CascadeConfig); // another configuration object on the file
    QCOMPARE(later.width->currentValue().toInt(), 150);

    // Nothing changed: a second Apply saves nothing and announces nothing.
    apply->setEnabled(true);
    apply->click();
    QCOMPARE(saved.size(), 1);
}

void TestConfigDialog::cancelAndDefaults()
{
    const QString file = QStringLiteral("cancelrc");
    Settings settings(file);
    settings.store(120, true);
    ZConfigDialog dialog(nullptr, QStringLiteral("cancel"), &settings.skeleton);
    QSpinBox *spin = nullptr;
    QCheckBox *check = nullptr;
    dialog.addPage(makePage(&spin, &check), QStringLiteral("General"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton *apply = button(&dialog, QDialogButtonBox::Apply);
    QPushButton *defaults = button(&dialog, QDialogButtonBox::RestoreDefaults);

    // Cancel returns the widgets to the stored values, and closes.
    spin->setValue(150);
    QVERIFY(apply->isEnabled());
    // Two effects are checked at once: the spin box returns from 150 to 120, and the dialog is
    // hidden but still exists and can be shown again.
    button(&dialog, QDialogButtonBox::Cancel)->click();
    QCOMPARE(spin->value(), 120);
    QVERIFY(!dialog.isVisible());
    // The widget is back at once, but the button may follow only when the event loop runs.
    QTRY_VERIFY(!apply->isEnabled());

    // A later show does not reload the widgets again.
    settings.width->storeValue(99);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(spin->value(), 120);
    // Puts the stored value back in line with the spin box, so that Apply has nothing pending
    // below.
    settings.width->storeValue(120);

    // Defaults shows the default values without storing them.
    QVERIFY(defaults->isEnabled());
    QVERIFY(!apply->isEnabled());
    defaults->click();
    QCOMPARE(spin->value(), 80);
    QCOMPARE(check->isChecked(), false);
    // The click's own button update ran before the managers showed the defaults.
    QVERIFY(defaults->isEnabled());
    QVERIFY(!apply->isEnabled());
    // Both follow once the managers' deferred widgetModified() arrives.
    QTRY_VERIFY(!defaults->isEnabled());
    QTRY_VERIFY(apply->isEnabled());
    // The reset has reached the widgets only: item and file still hold 120, so Cancel could still
    // take it back.
    QCOMPARE(settings.width->currentValue().toInt(), 120);
    QCOMPARE(widthOnDisk(file), 120);

    // OK stores them.
    QSignalSpy saved(&dialog, &ZConfigDialog::settingsChanged);
    // OK saves in the same way as Apply, with one settingsChanged(), and closes the dialog as
    // well.
    button(&dialog, QDialogButtonBox::Ok)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(saved.size(), 1);
    QCOMPARE(settings.width->currentValue().toInt(), 80);
    QCOMPARE(Settings(file, ZConfig::CascadeConfig).width->currentValue().toInt(), 80);
}

void TestConfigDialog::pageWithOwnSkeleton()
{
    // Because this skeleton is at its defaults, the Defaults button starts disabled and a later
    // change can only come from the second page.
    Settings mainSettings(QStringLiteral("mainpagerc")); // everything at its default
    Settings pageSettings(QStringLiteral("ownpagerc"));
    pageSettings.store(30, false);

    ZConfigDialog dialog(nullptr, QStringLiteral("own"), &mainSettings.skeleton);
    dialog.addPage(makePage(), QStringLiteral("Main"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton *apply = button(&dialog, QDialogButtonBox::Apply);
    QPushButton *defaults = button(&dialog, QDialogButtonBox::RestoreDefaults);
    QVERIFY(!defaults->isEnabled());

    QSpinBox *spin = nullptr;
    QWidget *page = makePage(&spin);
    // The overload with a skeleton gives the page a manager of its own, which is created as a
    // child of the page and reads 30 from that skeleton.
    ZPageWidgetItem *item = dialog.addPage(page, &pageSettings.skeleton, QStringLiteral("Own"));
    QVERIFY(item);
    QCOMPARE(spin->value(), 30);
    QVERIFY(defaults->isEnabled()); // the new page holds a value that is not its default
    // The guarded pointer turns null when the manager is deleted, which shows after removePage()
    // that it did not survive its page.
    QPointer<ZConfigDialogManager> pageManager = page->findChild<ZConfigDialogManager *>();
    QVERIFY(pageManager);

    QSignalSpy saved(&dialog, &ZConfigDialog::settingsChanged);
    spin->setValue(40);
    QVERIFY(apply->isEnabled());
    apply->click();
    QCOMPARE(saved.size(), 1);
    QVERIFY(!apply->isEnabled());
    QCOMPARE(widthOnDisk(QStringLiteral("ownpagerc")), 40);
    // Only the manager with a change saves. The main skeleton had none, so its file has no width
    // entry and reads as -1.
    QCOMPARE(widthOnDisk(QStringLiteral("mainpagerc")), -1);

    // Removing the page forgets its manager and updates the buttons.
    QSignalSpy modified(&dialog, &ZConfigDialog::widgetModified);
    // Afterwards only the main page counts, which is at its defaults, so the Defaults button is
    // disabled again.
    dialog.removePage(item);
    QVERIFY(!pageManager);
    QVERIFY(modified.size() >= 1);
    QVERIFY(!defaults->isEnabled());
    QCOMPARE(dialog.pages().size(), 1);
    // Its skeleton is no longer consulted or saved.
    pageSettings.width->storeValue(50);
    apply->setEnabled(true);
    apply->click();
    QCOMPARE(widthOnDisk(QStringLiteral("ownpagerc")), 40);

    // A page the main manager binds after the first show offers Defaults again as well.
    QVERIFY(!defaults->isEnabled());
    QSpinBox *mainSpin = nullptr;
    dialog.addPage(makePage(&mainSpin), QStringLiteral("Later"));
    QCOMPARE(mainSpin->value(), 80);
    // The spin box shows 80, its default, and the button is enabled all the same: after the first
    // show, adding a page to the main manager turns it on without comparing values.
    QVERIFY(defaults->isEnabled());
}

void TestConfigDialog::managersSaveInPageOrder_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("Apply") << int(QDialogButtonBox::Apply);
    QTest::newRow("OK") << int(QDialogButtonBox::Ok);
}

// Saving has a fixed order: the main manager first, then the managers of single pages in the order
// these were added. Both buttons that save have to keep it.
void TestConfigDialog::managersSaveInPageOrder()
{
    QFETCH(int, which);

    // The tag gives each data row its own files. Otherwise the second row would begin with the
    // values the first one saved.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    Settings mainSettings(QStringLiteral("ordermain%1rc").arg(tag));
    Settings firstSettings(QStringLiteral("orderfirst%1rc").arg(tag));
    Settings secondSettings(QStringLiteral("ordersecond%1rc").arg(tag));
    QStringList saves;
    for (auto [settings, name] : {std::pair(&mainSettings, "main"),
             std::pair(&firstSettings, "first"), std::pair(&secondSettings, "second")}) {
        // configChanged() comes from a skeleton that was saved, so the list fills in saving order.
        // The name is copied into the lambda because the loop variable is gone when the signal
        // arrives.
        connect(&settings->skeleton, &ZCoreConfigSkeleton::configChanged, this,
            [&saves, name = QString::fromLatin1(name)] { saves << name; });
    }

    // The pages with their own skeletons come before the main manager's page.
    ZConfigDialog dialog(nullptr, QStringLiteral("order"), &mainSettings.skeleton);
    QSpinBox *first = nullptr;
    QSpinBox *second = nullptr;
    QSpinBox *managed = nullptr;
    dialog.addPage(makePage(&first), &firstSettings.skeleton, QStringLiteral("First"));
    dialog.addPage(makePage(&second), &secondSettings.skeleton, QStringLiteral("Second"));
    dialog.addPage(makePage(&managed), QStringLiteral("Main"));
    // Each value goes from 80 to 81, so all three managers have something to save. The order of
    // editing differs from the order of the pages and from the expected one, so neither can
    // produce the result by chance.
    for (QSpinBox *spin : {second, managed, first}) {
        spin->setValue(spin->value() + 1);
    }

    button(&dialog, QDialogButtonBox::StandardButton(which))->click();
    // "main" leads although its page was added last.
    QCOMPARE(saves, QStringList({"main", "first", "second"}));
}

void TestConfigDialog::subclassHooks()
{
    Settings settings(QStringLiteral("hookrc"));
    settings.store(120, false);
    HookedDialog dialog(&settings.skeleton, settings.width);
    QSpinBox *spin = nullptr;
    dialog.addPage(makePage(&spin), QStringLiteral("General"));
    QPushButton *apply = button(&dialog, QDialogButtonBox::Apply);
    QPushButton *defaults = button(&dialog, QDialogButtonBox::RestoreDefaults);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The second show checks that updateWidgets() is tied to the first show and not to each one.
    dialog.hide();
    dialog.show();
    QCOMPARE(dialog.calls, QStringList {"updateWidgets"}); // the first show only
    QVERIFY(apply->isEnabled()); // managers unchanged, the hook says otherwise

    spin->setValue(150);
    dialog.calls.clear();
    apply->click();
    // The recorded 120 is the value of the item at the time of the call, while the spin box
    // already showed 150, so a subclass can still see the old settings in this hook.
    QCOMPARE(dialog.calls, QStringList {"updateSettings 120"});
    QCOMPARE(settings.width->currentValue().toInt(), 150);
    QVERIFY(apply->isEnabled()); // still, by the hook

    // With the managers saved and the hook no longer reporting a change, nothing keeps Apply
    // enabled once updateButtons() asks again.
    dialog.changed = false;
    dialog.updateButtons();
    QVERIFY(!apply->isEnabled());

    // Defaults: the hook first, then the managers; the hook's own non-default state keeps the
    // button enabled.
    dialog.calls.clear();
    // Both the managers and the hook must be at their defaults before the button is disabled. Here
    // the spin box shows 80 but the hook still says no.
    dialog.atDefault = false;
    defaults->click();
    QCOMPARE(dialog.calls, QStringList {"updateWidgetsDefault"});
    QCOMPARE(spin->value(), 80);
    QVERIFY(defaults->isEnabled());
    dialog.atDefault = true;
    dialog.updateButtons();
    QVERIFY(!defaults->isEnabled());
    dialog.hide();
}

void TestConfigDialog::registry()
{
    Settings settings(QStringLiteral("registryrc"));
    QCOMPARE(ZConfigDialog::exists(QStringLiteral("first")), nullptr);
    QVERIFY(!ZConfigDialog::showDialog(QStringLiteral("first")));

    // Created on the heap because the test deletes the dialogs one by one and looks at the
    // registry in between.
    auto *unnamed = new ZConfigDialog(nullptr, QString(), &settings.skeleton);
    const QString generated = unnamed->objectName();
    QVERIFY(generated.startsWith(QLatin1String("SettingsDialog-")));
    // Without a name the dialog makes one from its own address, which is unique among living
    // dialogs but differs from run to run.
    QCOMPARE(generated, QString::asprintf("SettingsDialog-%p", static_cast<void *>(unnamed)));
    QCOMPARE(ZConfigDialog::exists(generated), unnamed);

    auto *first = new ZConfigDialog(nullptr, QStringLiteral("first"), &settings.skeleton);
    auto *second = new ZConfigDialog(nullptr, QStringLiteral("second"), &settings.skeleton);
    QCOMPARE(ZConfigDialog::exists(QStringLiteral("first")), first);
    QCOMPARE(ZConfigDialog::exists(QStringLiteral("second")), second);
    QCOMPARE(ZConfigDialog::exists(QStringLiteral("third")), nullptr);

    // showDialog() shows the one dialog registered under the name and returns true; for an unknown
    // name it returns false and creates nothing.
    QVERIFY(ZConfigDialog::showDialog(QStringLiteral("first")));
    QVERIFY(first->isVisible());
    QVERIFY(!second->isVisible());
    QVERIFY(!ZConfigDialog::showDialog(QStringLiteral("third")));

    // Deleting a dialog removes its own entry only, so no pointer to it can be fetched afterwards
    // and "second" is still found.
    delete first;
    QCOMPARE(ZConfigDialog::exists(QStringLiteral("first")), nullptr);
    QVERIFY(!ZConfigDialog::showDialog(QStringLiteral("first")));
    QCOMPARE(ZConfigDialog::exists(QStringLiteral("second")), second);

    // The key is the name given at construction.
    second->setObjectName(QStringLiteral("renamed"));
    QCOMPARE(ZConfigDialog::exists(QStringLiteral("second")), second);
    QCOMPARE(ZConfigDialog::exists(QStringLiteral("renamed")), nullptr);
    delete second;
    delete unnamed;
    QCOMPARE(ZConfigDialog::exists(QStringLiteral("second")), nullptr);
    QCOMPARE(ZConfigDialog::exists(generated), nullptr);
}

// One dialog's button update does not hold up another's; within one dialog, an update asked
// for while one runs is run once more when it ends.
void TestConfigDialog::buttonGuardPerDialog()
{
    Settings settings(QStringLiteral("guardrc"));
    HookedDialog a(&settings.skeleton, settings.width);
    HookedDialog b(&settings.skeleton, settings.width);
    QPushButton *bApply = button(&b, QDialogButtonBox::Apply);
    QSignalSpy aModified(&a, &ZConfigDialog::widgetModified);
    QSignalSpy bModified(&b, &ZConfigDialog::widgetModified);
    int nestedUpdates = 0;
    connect(&a, &ZConfigDialog::widgetModified, this, [&]() {
        ++nestedUpdates;
        b.updateButtons();
        if (nestedUpdates == 1) {
            a.updateButtons(); // asked for once more while it runs
        }
    });
    a.changed = true;
    b.changed = true;
    a.updateButtons();
    QCOMPARE(nestedUpdates, 2);
    QCOMPARE(aModified.size(), 2);
    QCOMPARE(bModified.size(), 2);
    QVERIFY(bApply->isEnabled());

    // A slot that asks every time is stopped, with a warning.
    disconnect(&a, &ZConfigDialog::widgetModified, this, nullptr);
    connect(&a, &ZConfigDialog::widgetModified, this, [&a]() { a.updateButtons(); });
    aModified.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("every time")));
    a.updateButtons();
    QVERIFY(aModified.size() > 1);
    aModified.clear();
    disconnect(&a, &ZConfigDialog::widgetModified, this, nullptr);
    a.updateButtons();
    QCOMPARE(aModified.size(), 1);
}

// A slot on widgetModified() that edits bound widgets (correcting the user's value, or a
// second dialog) leaves the buttons matching the widgets.
void TestConfigDialog::nestedButtonUpdates_data()
{
    QTest::addColumn<int>("entered"); // the value the user gives the first dialog's spin box
    QTest::addColumn<int>("clampedTo"); // what the slot makes of it; 0: no clamping
    QTest::addColumn<int>("pending"); // the second dialog's own edit before; 0: none
    QTest::addColumn<int>("secondDialog"); // what the slot gives the second dialog; 0: nothing
    QTest::addColumn<bool>("firstApply");
    QTest::addColumn<bool>("secondApply");

    QTest::newRow("clamped back to the stored value") << 190 << 120 << 0 << 0 << false << false;
    QTest::newRow("clamped to another value") << 190 << 150 << 0 << 0 << true << false;
    QTest::newRow("second dialog edited from the slot") << 130 << 0 << 0 << 60 << true << true;
    QTest::newRow("second dialog edited back to its stored value")
        << 130 << 0 << 140 << 120 << true << false;
}

void TestConfigDialog::nestedButtonUpdates()
{
    QFETCH(int, entered);
    QFETCH(int, clampedTo);
    QFETCH(int, pending);
    QFETCH(int, secondDialog);
    QFETCH(bool, firstApply);
    QFETCH(bool, secondApply);

    Settings settings(QStringLiteral("nestedrc"));
    settings.store(120, false);
    Settings other(QStringLiteral("nestedotherrc"));
    other.store(120, false);
    ZConfigDialog first(nullptr, QStringLiteral("first"), &settings.skeleton);
    ZConfigDialog second(nullptr, QStringLiteral("second"), &other.skeleton);
    QSpinBox *spin = nullptr;
    QSpinBox *otherSpin = nullptr;
    first.addPage(makePage(&spin), QStringLiteral("General"));
    second.addPage(makePage(&otherSpin), QStringLiteral("General"));
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    if (pending) {
        otherSpin->setValue(pending);
    }
    QCOMPARE(button(&second, QDialogButtonBox::Apply)->isEnabled(), pending != 0);

    connect(&first, &ZConfigDialog::widgetModified, this, [&]() {
        if (clampedTo && spin->value() > clampedTo) {
            spin->setValue(clampedTo);
        }
        if (secondDialog) {
            otherSpin->setValue(secondDialog);
        }
    });
    spin->setValue(entered);
    QCOMPARE(spin->value(), clampedTo ? clampedTo : entered);
    QCOMPARE(button(&first, QDialogButtonBox::Apply)->isEnabled(), firstApply);
    QCOMPARE(button(&second, QDialogButtonBox::Apply)->isEnabled(), secondApply);
    // What Apply would do agrees with the buttons.
    QSignalSpy saved(&first, &ZConfigDialog::settingsChanged);
    button(&first, QDialogButtonBox::Apply)->click();
    QCOMPARE(saved.size(), firstApply ? 1 : 0);
}

// A save the store cannot keep (here: the configuration's folder replaced by a file) leaves
// Apply enabled, names the settings in the dialog, and is tried again by the next Apply.
void TestConfigDialog::failedSave_data()
{
    QTest::addColumn<bool>("ok"); // false: Apply
    QTest::addColumn<bool>("ownSkeleton"); // the page has a manager of its own
    QTest::addColumn<bool>("locked"); // "Wrap" locked at true, and Defaults instead of edits
    QTest::newRow("Apply") << false << false << false;
    QTest::newRow("OK") << true << false << false;
    QTest::newRow("Apply, page with its own skeleton") << false << true << false;
    // The file could not be written: the locked setting is not the only one lost.
    QTest::newRow("Apply of defaults, a locked setting among them") << false << false << true;
}

void TestConfigDialog::failedSave()
{
    QFETCH(bool, ok);
    QFETCH(bool, ownSkeleton);
    QFETCH(bool, locked);

    // A folder per row: the shared configuration of an earlier row's file may still be open.
    static int run = 0;
    const QString folder
        = qEnvironmentVariable("ZPK_TEST_ROOT") + QStringLiteral("/failing-%1").arg(++run);
    QFile::remove(folder); // a file where a failed run left it
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QLatin1String("/failingrc");
    {
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(locked ? "[General]\nWidth=120\nWrap[$i]=true\n"
                             : "[General]\nWidth=120\nWrap=false\n");
    }
    Settings settings(file);
    QCOMPARE(settings.wrap->isImmutable(), locked);
    Settings unused(QStringLiteral("failingunusedrc"));
    ZConfigDialog dialog(
        nullptr, QStringLiteral("failing"), ownSkeleton ? &unused.skeleton : &settings.skeleton);
    QSpinBox *spin = nullptr;
    QCheckBox *check = nullptr;
    QWidget *page = makePage(&spin, &check);
    auto *label = new QLabel(QStringLiteral("&Line width:"), page);
    label->setBuddy(spin);
    page->layout()->addWidget(label);
    if (ownSkeleton) {
        dialog.addPage(page, &settings.skeleton, QStringLiteral("General"));
    } else {
        dialog.addPage(page, QStringLiteral("General"));
    }
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton *apply = button(&dialog, QDialogButtonBox::Apply);

    // The folder goes away and a file takes its name: nothing can be written there.
    const QString aside = folder + QLatin1String(".aside");
    QDir(aside).removeRecursively();
    QVERIFY(QDir().rename(folder, aside));
    {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    if (locked) {
        button(&dialog, QDialogButtonBox::RestoreDefaults)->click(); // Width 80, Wrap false
        QTRY_VERIFY(apply->isEnabled());
    } else {
        spin->setValue(150);
        check->setChecked(true);
        QVERIFY(apply->isEnabled());
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be saved")));
    if (ok) {
        button(&dialog, QDialogButtonBox::Ok)->click();
    } else {
        apply->click();
    }
    // Still open (OK brings it back), Apply still offered, and the user is told what was lost.
    QTRY_VERIFY(dialog.isVisible());
    QVERIFY(apply->isEnabled());
    auto *message = dialog.findChild<QLabel *>(QStringLiteral("unsavedSettingsMessage"));
    QVERIFY(message);
    QVERIFY(message->isVisible());
    QVERIFY2(message->text().contains(QLatin1String("Line width"))
            && message->text().contains(QLatin1String("Wrap"))
            && !message->text().contains(QLatin1Char('&'))
            && !message->text().contains(QLatin1Char('%')),
        qPrintable(message->text()));

    // The folder back: the next Apply saves what the last one could not.
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().rename(aside, folder));
    QCOMPARE(widthOnDisk(file), 120);
    QSignalSpy saved(&dialog, &ZConfigDialog::settingsChanged);
    apply->click();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(widthOnDisk(file), locked ? 80 : 150);
    if (locked) {
        // The locked setting cannot take its default: the store keeps its value, and the dialog
        // keeps saying so (and keeps Apply) rather than report it saved.
        QVERIFY(apply->isEnabled());
        QVERIFY(message->isVisible());
        QVERIFY2(message->text().contains(QLatin1String("Wrap"))
                && !message->text().contains(QLatin1String("Line width")),
            qPrintable(message->text()));
    } else {
        QVERIFY(!apply->isEnabled());
        QVERIFY(message->isHidden());
    }
}

void TestConfigDialog::pageFrame_data()
{
    // Zero rows puts in a text edit, which can be made small; 80 check boxes have a minimum height
    // that no ordinary scroll area offers.
    QTest::addColumn<int>("rows"); // check boxes; 0: a text edit that can shrink
    QTest::addColumn<bool>("widened");
    QTest::newRow("page that can shrink") << 0 << false;
    QTest::newRow("tall page gets room for the scroll bar") << 80 << true;
}

void TestConfigDialog::pageFrame()
{
    QFETCH(int, rows);
    QFETCH(bool, widened);

    Settings settings(QStringLiteral("framerc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("frame"), &settings.skeleton);
    // Both overloads turn down a null page: they return null and add no item.
    QCOMPARE(dialog.addPage(nullptr, QStringLiteral("Null")), nullptr);
    QCOMPARE(dialog.addPage(nullptr, &settings.skeleton, QStringLiteral("Null")), nullptr);
    QVERIFY(dialog.pages().isEmpty());

    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    for (int i = 0; i < rows; ++i) {
        layout->addWidget(new QCheckBox(QStringLiteral("Option %1").arg(i)));
    }
    if (rows == 0) {
        layout->addWidget(new QTextEdit);
    }
    auto *unbound = new QSpinBox(page); // outside the layout: no effect on the size hints
    unbound->setObjectName(QStringLiteral("zcfg_Width"));
    ZPageWidgetItem *item
        = dialog.addPage(page, QStringLiteral("Page"), QString(), QString(), false);
    QVERIFY(item);
    // The spin box has the right object name for "Width", but the last argument of addPage(),
    // false, leaves the page unmanaged. It keeps its own 0 instead of showing 80.
    QCOMPARE(unbound->value(), 0); // not managed: not bound to "Width" (80)
    QVERIFY(item->icon().isNull());
    QWidget *frame = item->widget();
    QVERIFY(frame != page);
    QCOMPARE(frame->layout()->contentsMargins(), QMargins());
    auto *scroll = frame->findChild<QScrollArea *>();
    QVERIFY(scroll);
    QCOMPARE(scroll->widget(), page);
    QVERIFY(scroll->widgetResizable());
    QCOMPARE(scroll->frameShape(), QFrame::NoFrame);
    QCOMPARE(scroll->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    // When even the smallest page height exceeds what the scroll area asks for, a vertical bar is
    // certain. Its width is added to the minimum width so that the bar does not cover or squeeze
    // the page.
    if (widened) {
        QVERIFY(page->minimumSizeHint().height() > scroll->sizeHint().height());
        QVERIFY(scroll->minimumWidth() > scroll->sizeHint().width());
        QVERIFY(scroll->minimumWidth()
            >= page->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    } else {
        // A page that can shrink needs no bar, so no minimum width is forced on the area.
        QCOMPARE(scroll->minimumWidth(), 0);
    }
}

// Adding a page again must not wrap or bind it a second time. Both overloads warn, naming the
// first item, and return that item.
void TestConfigDialog::samePageTwice()
{
    Settings settings(QStringLiteral("twicerc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("twice"), &settings.skeleton);
    QSpinBox *spin = nullptr;
    QWidget *page = makePage(&spin);
    ZPageWidgetItem *first = dialog.addPage(page, QStringLiteral("First"));
    QTest::ignoreMessage(
        QtWarningMsg, "ZConfigDialog::addPage: the page was added already as \"First\"");
    QCOMPARE(dialog.addPage(page, QStringLiteral("Again")), first);
    QTest::ignoreMessage(
        QtWarningMsg, "ZConfigDialog::addPage: the page was added already as \"First\"");
    QCOMPARE(dialog.addPage(page, &settings.skeleton, QStringLiteral("Own")), first);
    QCOMPARE(dialog.pages().size(), 1);
    QVERIFY(first->widget()->isAncestorOf(page));
    // The second overload also stops before it creates a manager for the page, although it was
    // given a skeleton.
    QVERIFY(!page->findChild<ZConfigDialogManager *>());

    // Still bound once: one edit, one report.
    QSignalSpy modified(&dialog, &ZConfigDialog::widgetModified);
    spin->setValue(spin->value() + 1);
    QCOMPARE(modified.size(), 1);
}

// A page of @p rows check boxes, each @p width characters wide.
QWidget *makeTallPage(int rows, int width = 12)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    for (int i = 0; i < rows; ++i) {
        // The row number follows the repeated letter, so a label is one or two characters longer
        // than the given width for up to 100 rows.
        layout->addWidget(new QCheckBox(QString(width, QLatin1Char('x')) + QString::number(i)));
    }
    return page;
}

QScrollArea *scrollOf(ZPageWidgetItem *item)
{
    return item->widget()->findChild<QScrollArea *>();
}

void TestConfigDialog::openingSize_data()
{
    QTest::addColumn<int>("rows"); // of the taller page
    QTest::addColumn<bool>("fitsScreen");
    // Taller than a scroll area offers by itself (two dozen lines), shorter than the screen.
    QTest::newRow("two pages that fit") << 18 << true;
    QTest::newRow("page taller than the screen") << 80 << false;
}

// Opens a dialog with a tall and a wide page and checks that the window fits the largest of them
// in each direction, as far as the screen allows.
void TestConfigDialog::openingSize()
{
    QFETCH(int, rows);
    QFETCH(bool, fitsScreen);

    Settings settings(QStringLiteral("openingrc"));
    // No name is given, so a size kept by another dialog cannot replace the computed one.
    ZConfigDialog dialog(nullptr, QString(), &settings.skeleton);
    // The tall page has to stay first, as the loop below recognises it by items.first().
    const QList<ZPageWidgetItem *> items {
        dialog.addPage(makeTallPage(rows), QStringLiteral("Tall")),
        dialog.addPage(makeTallPage(2, 60), QStringLiteral("Wide")),
    };
    const QSize room = dialog.screen()->availableGeometry().size();
    // Guards the data itself: with other fonts or another screen, a row might no longer be what
    // its tag says, and then this line fails and not a check further down. The temporary page is
    // deleted at once.
    QCOMPARE(fitsScreen,
        std::unique_ptr<QWidget>(makeTallPage(rows))->sizeHint().height() < room.height());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.width() <= room.width());
    QVERIFY(dialog.height() <= room.height());

    for (ZPageWidgetItem *item : items) {
        // Only the current page is laid out and visible, so the scroll bars have to be checked
        // page by page.
        dialog.setCurrentPage(item);
        QScrollArea *scroll = scrollOf(item);
        QTRY_VERIFY(scroll->isVisible());
        QCoreApplication::processEvents(); // the posted layout requests
        const bool tallPage = item == items.first();
        // The wide page has just two rows and fits in both data rows; only the tall page with 80
        // rows may need a vertical bar.
        if (fitsScreen || !tallPage) {
            QVERIFY2(!scroll->verticalScrollBar()->isVisible(), qPrintable(item->name()));
            QVERIFY(scroll->viewport()->height() >= scroll->widget()->sizeHint().height());
        } else {
            QVERIFY(scroll->verticalScrollBar()->isVisible());
        }
        // A horizontal bar must not appear even beside a vertical one, so the opening width has to
        // include the room the vertical bar takes.
        QVERIFY2(!scroll->horizontalScrollBar()->isVisible(), qPrintable(item->name()));
        QVERIFY(scroll->viewport()->width() >= scroll->widget()->sizeHint().width());
    }
    // Still free to shrink to what a scroll area needs.
    QVERIFY(dialog.minimumSizeHint().height()
        < std::unique_ptr<QWidget>(makeTallPage(18))->sizeHint().height());
}

// A page whose size hint grows while the dialog is open (a larger font picked on it, longer
// texts) makes the dialog grow to show it whole, within the screen; it never shrinks back.
void TestConfigDialog::growsWithItsPage_data()
{
    QTest::addColumn<int>("pointSize"); // the page's new font size; 0: the font stays
    QTest::addColumn<int>("textLength"); // characters of a label added to the page; 0: none
    QTest::addColumn<bool>("fitsScreen");
    QTest::newRow("larger font") << 18 << 0 << true;
    QTest::newRow("longer text") << 0 << 45 << true;
    QTest::newRow("wider than the screen") << 0 << 1000 << false;
}

void TestConfigDialog::growsWithItsPage()
{
    QFETCH(int, pointSize);
    QFETCH(int, textLength);
    QFETCH(bool, fitsScreen);

    Settings settings(QStringLiteral("growingrc"));
    ZConfigDialog dialog(nullptr, QString(), &settings.skeleton);
    QWidget *page = makeTallPage(4, 24);
    ZPageWidgetItem *item = dialog.addPage(page, QStringLiteral("Page"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize opened = dialog.size();
    const QSize room = dialog.screen()->availableGeometry().size();
    QScrollArea *scroll = scrollOf(item);
    const int viewportWidth = scroll->viewport()->width();

    if (pointSize) {
        QFont font = page->font();
        font.setPointSize(pointSize);
        page->setFont(font);
    }
    QLabel *label = nullptr;
    if (textLength) {
        label = new QLabel(QString(textLength, QLatin1Char('w')));
        page->layout()->addWidget(label);
    }
    QTRY_VERIFY(page->sizeHint().width() > viewportWidth); // once the new label is shown
    QCOMPARE(page->sizeHint().width() < room.width(), fitsScreen);

    QTRY_VERIFY(dialog.width() > opened.width());
    QVERIFY(dialog.height() >= opened.height());
    QVERIFY(dialog.width() <= room.width());
    QVERIFY(dialog.height() <= room.height());
    if (fitsScreen) {
        QTRY_VERIFY(scroll->viewport()->width() >= page->sizeHint().width());
        QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
    }

    // Smaller again: the dialog keeps its size.
    const QSize grown = dialog.size();
    if (pointSize) {
        page->setFont(QFont());
    }
    delete label;
    QTRY_VERIFY(page->sizeHint().width() < scroll->viewport()->width());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(dialog.size(), grown);
}

namespace {

// Reads the marker property, as a style that draws the indicator itself would.
class MarkerReadingStyle : public QProxyStyle
{
public:
    explicit MarkerReadingStyle(const QString &key)
        : QProxyStyle(key)
    {
        setProperty("_zorvan_highlight_neutral", true);
    }
};

QPalette darkPalette()
{
    QPalette dark;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, QColor(0x23, 0x26, 0x29));
        dark.setColor(group, QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(group, QPalette::Base, QColor(0x1b, 0x1e, 0x20));
        dark.setColor(group, QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(group, QPalette::Button, QColor(0x31, 0x36, 0x3b));
        dark.setColor(group, QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        dark.setColor(group, QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    }
    return dark;
}

// How far two colours lie apart, channel by channel.
int distance(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

} // namespace

// The mark of a widget whose value is not the default shows in every installed style and in a
// dark palette, in the palette's highlight colour along the widget's leading edge; a style that
// draws the indicator itself gets no mark of the library's.
void TestConfigDialog::defaultsIndicatorDrawn_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("styleDraws");
    QVERIFY(QStyleFactory::keys().contains(QStringLiteral("Fusion")));
    QTest::newRow("Fusion") << "Fusion" << false << false;
    QTest::newRow("Fusion, dark palette") << "Fusion" << true << false;
    for (const QString &key : QStyleFactory::keys()) {
        if (key != QLatin1String("Fusion")) {
            QTest::addRow("%s", qPrintable(key)) << key << false << false;
            QTest::addRow("%s, dark palette", qPrintable(key)) << key << true << false;
        }
    }
    QTest::newRow("a style that draws it itself") << "Fusion" << false << true;
}

void TestConfigDialog::defaultsIndicatorDrawn()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);
    QFETCH(bool, styleDraws);

    const QString before = QApplication::style()->name();
    QApplication::setStyle(
        styleDraws ? new MarkerReadingStyle(style) : QStyleFactory::create(style));
    const auto restore = qScopeGuard([&before]() { QApplication::setStyle(before); });

    Settings settings(QStringLiteral("indicatorrc"));
    settings.store(120, false); // Width away from its default, Wrap at it
    ZConfigDialog dialog(nullptr, QStringLiteral("indicator"), &settings.skeleton);
    if (dark) {
        dialog.setPalette(darkPalette());
    }
    QSpinBox *spin = nullptr;
    QCheckBox *check = nullptr;
    dialog.addPage(makePage(&spin, &check), QStringLiteral("General"));
    QVERIFY(!dialog.defaultsIndicatorsVisible());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const QColor highlight = spin->palette().color(QPalette::Active, QPalette::Highlight);
    const auto edge = [](QWidget *widget) {
        const QImage image = widget->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(QPoint(1, widget->height() / 2) * ratio);
    };
    const auto middle = [](QWidget *widget) {
        const QImage image = widget->grab().toImage();
        return image.pixelColor(QPoint(widget->width() / 2, 1) * image.devicePixelRatio());
    };
    const QColor plainEdge = edge(spin);
    const QColor plainMiddle = middle(spin);
    const QColor checkEdge = edge(check);
    QVERIFY(distance(plainEdge, highlight) > 30);

    dialog.setDefaultsIndicatorsVisible(true);
    QVERIFY(dialog.defaultsIndicatorsVisible());
    QVERIFY(dialog.property("defaultsIndicatorsVisible").toBool());
    QVERIFY(spin->property("_zorvan_highlight_neutral").toBool());
    QVERIFY(!check->property("_zorvan_highlight_neutral").toBool());
    if (styleDraws) {
        QVERIFY(!spin->findChild<QWidget *>(QStringLiteral("zpk_defaults_mark")));
        QCOMPARE(edge(spin), plainEdge);
        return;
    }
    QTRY_COMPARE(edge(spin), highlight);
    // The whole field is tinted towards the highlight, and the widget at its default is not.
    QVERIFY(distance(middle(spin), highlight) < distance(plainMiddle, highlight));
    QCOMPARE(edge(check), checkEdge);

    // The mouse still reaches the widget under the mark.
    const QPoint centre(spin->width() / 2, spin->height() / 2);
    QCOMPARE(spin->childAt(centre), spin->findChild<QLineEdit *>());

    // Back at the default, and switched off: the mark goes (the focus frame may stay).
    spin->setValue(80);
    QTRY_VERIFY(!spin->findChild<QWidget *>(QStringLiteral("zpk_defaults_mark")));
    QVERIFY(distance(edge(spin), highlight) > 30);
    check->setChecked(true);
    QTRY_COMPARE(edge(check), highlight);
    dialog.setDefaultsIndicatorsVisible(false);
    QTRY_COMPARE(edge(check), checkEdge);
}

void TestConfigDialog::keepsUserSize()
{
    Settings settings(QStringLiteral("keptrc"));
    QSize opened;
    QSize given;
    {
        ZConfigDialog dialog(nullptr, QStringLiteral("kept"), &settings.skeleton);
        dialog.addPage(makeTallPage(3), QStringLiteral("Page"));
        dialog.show();
        // The size the dialog chooses for this content by itself; the dialog named "other" has to
        // open at the same one.
        opened = dialog.size();
        // Uneven offsets, different in each direction, make it unlikely that the size comes about
        // without being kept.
        given = opened + QSize(37, 41);
        dialog.resize(given); // as the user drags the border
        dialog.hide();
    }
    {
        ZConfigDialog dialog(nullptr, QStringLiteral("kept"), &settings.skeleton);
        dialog.addPage(makeTallPage(3), QStringLiteral("Page"));
        dialog.show();
        QCOMPARE(dialog.size(), given);
        // Closed without a change: what is kept stays.
    }
    {
        // Another dialog, and one the application sizes itself, open as before.
        ZConfigDialog other(nullptr, QStringLiteral("other"), &settings.skeleton);
        other.addPage(makeTallPage(3), QStringLiteral("Page"));
        other.show();
        QCOMPARE(other.size(), opened);
        ZConfigDialog sized(nullptr, QStringLiteral("kept"), &settings.skeleton);
        sized.addPage(makeTallPage(3), QStringLiteral("Page"));
        // A size set before the first show wins over the kept one.
        sized.resize(500, 400);
        sized.show();
        QCOMPARE(sized.size(), QSize(500, 400));
    }
    {
        ZConfigDialog dialog(nullptr, QStringLiteral("kept"), &settings.skeleton);
        dialog.addPage(makeTallPage(3), QStringLiteral("Page"));
        dialog.show();
        // Still the size given in the first block, so neither the dialog that was closed unchanged
        // nor the one sized to 500 by 400 has replaced it.
        QCOMPARE(dialog.size(), given);
        // Twice the screen in each direction, to check that the kept size is limited when it is
        // used.
        dialog.resize(dialog.screen()->availableGeometry().size() * 2);
    } // destroyed while shown: kept all the same, and bounded by the screen when used
    ZConfigDialog dialog(nullptr, QStringLiteral("kept"), &settings.skeleton);
    dialog.addPage(makeTallPage(3), QStringLiteral("Page"));
    dialog.show();
    QVERIFY(dialog.width() <= dialog.screen()->availableGeometry().width());
    // Wider than the earlier size, so the large one was really kept and then cut, and not dropped
    // in favour of the old.
    QVERIFY(dialog.width() > given.width());

    // A dialog without a name of its own finds nothing again, so it keeps nothing.
    const ZConfigGroup group(ZSharedConfig::openStateConfig(), QStringLiteral("SettingsDialog"));
    const QStringList before = group.keyList();
    {
        ZConfigDialog unnamed(nullptr, QString(), &settings.skeleton);
        unnamed.show();
        unnamed.resize(unnamed.size() + QSize(30, 30));
    }
    QCOMPARE(group.keyList(), before);
    // "other" is missing because nobody resized it after its show. A named dialog that a test
    // resizes while it is open before this point would add its own key and break the comparison.
    QCOMPARE(before, QStringList {QStringLiteral("kept")});
}

void TestConfigDialog::help()
{
    Settings settings(QStringLiteral("helprc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("help"), &settings.skeleton);
    // The catcher is shared by the whole run, so addresses from earlier clicks are dropped first.
    m_help.urls.clear();
    button(&dialog, QDialogButtonBox::Help)->click();
    QMetaObject::invokeMethod(&dialog, "setHelp", Q_ARG(QString, QStringLiteral("settings")));
    button(&dialog, QDialogButtonBox::Help)->click();
    QMetaObject::invokeMethod(&dialog, "setHelp", Q_ARG(QString, QStringLiteral("a.html#b")),
        Q_ARG(QString, QStringLiteral("other")));
    button(&dialog, QDialogButtonBox::Help)->click();
    // One address per click. Without setHelp() the page is index and the application is the name
    // set in initTestCase(); "settings" gets the ending .html; "a.html#b" already has one and is
    // used as it is, under the application named in the second argument.
    const QList<QUrl> expected {QUrl(QStringLiteral("help:/configdialogtest/index.html")),
        QUrl(QStringLiteral("help:/configdialogtest/settings.html")),
        QUrl(QStringLiteral("help:/other/a.html#b"))};
    QCOMPARE(m_help.urls, expected);
}

// Opens at a setting: its page, the tab holding it, scrolled into view, focused and framed.
void TestConfigDialog::showSetting()
{
    Settings settings(QStringLiteral("showsettingrc"));
    ZCoreConfigSkeleton network(ZSharedConfig::openConfig(QStringLiteral("showsettingnetrc")));
    network.setCurrentGroup(QStringLiteral("Network"));
    network.addItemInt(QStringLiteral("Timeout"), 30);
    ZConfigDialog dialog(nullptr, QStringLiteral("showsetting"), &settings.skeleton);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Highlight, QColor(255, 0, 255));
    dialog.setPalette(palette);
    dialog.resize(400, 300);
    ZPageWidgetItem *first = dialog.addPage(new QWidget, QStringLiteral("First"));
    auto *tall = new QWidget;
    auto *layout = new QVBoxLayout(tall);
    for (int i = 0; i < 40; ++i) {
        layout->addWidget(new QLabel(QStringLiteral("Filler %1").arg(i)));
    }
    auto *tabs = new QTabWidget;
    tabs->addTab(new QLabel(QStringLiteral("Nothing")), QStringLiteral("One"));
    auto *spinTab = new QWidget;
    auto *spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("zcfg_Width"));
    (new QVBoxLayout(spinTab))->addWidget(spin);
    tabs->addTab(spinTab, QStringLiteral("Two"));
    layout->addWidget(tabs);
    ZPageWidgetItem *second = dialog.addPage(tall, QStringLiteral("Second"));
    auto *networkPage = new QWidget;
    auto *timeout = new QSpinBox;
    timeout->setObjectName(QStringLiteral("zcfg_Timeout"));
    (new QVBoxLayout(networkPage))->addWidget(timeout);
    ZPageWidgetItem *third = dialog.addPage(networkPage, &network, QStringLiteral("Network"));
    dialog.setSearchEnabled(true);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    QVERIFY(!dialog.showSetting(QStringLiteral("NoSuchSetting")));
    QCOMPARE(dialog.currentPage(), first);

    dialog.setSearchText(QStringLiteral("first")); // the page of the setting is ruled out
    QVERIFY(dialog.showSetting(QStringLiteral("Width")));
    QCOMPARE(dialog.currentPage(), second);
    QVERIFY(dialog.searchText().isEmpty());
    QCOMPARE(tabs->currentWidget(), spinTab);
    QTRY_VERIFY(spin->isVisible());
    QTRY_VERIFY(!spin->visibleRegion().isEmpty()); // scrolled down to it
    QTRY_COMPARE(QApplication::focusWidget(), spin);
    QTRY_VERIFY(framed(spin));

    // A page with a skeleton of its own; the earlier mark goes.
    QVERIFY(dialog.showSetting(QStringLiteral("Timeout")));
    QCOMPARE(dialog.currentPage(), third);
    QTRY_COMPARE(QApplication::focusWidget(), timeout);
    QTRY_VERIFY(framed(timeout));

    // The frame lasts until the widget loses the focus.
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("searchField"));
    field->setFocus();
    QTRY_VERIFY(!framed(timeout));
}

void TestConfigDialog::resetOneSetting_data()
{
    QTest::addColumn<QString>("part"); // where the user right-clicks
    QTest::newRow("the spin box") << "spin";
    QTest::newRow("the spin box's line edit") << "edit";
}

// "Reset to Default" in a bound widget's context menu: enabled while it differs, showing the
// default in that widget alone, an edit like any other.
void TestConfigDialog::resetOneSetting()
{
    QFETCH(QString, part);
    Settings settings(QStringLiteral("resetonerc"));
    settings.store(120, true);
    ZConfigDialog dialog(nullptr, QStringLiteral("resetone"), &settings.skeleton);
    QSpinBox *spin = nullptr;
    QCheckBox *check = nullptr;
    dialog.addPage(makePage(&spin, &check), QStringLiteral("General"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton *apply = button(&dialog, QDialogButtonBox::Apply);
    QVERIFY(!apply->isEnabled());
    check->setChecked(false); // an edit the reset leaves alone
    QWidget *target = part == QLatin1String("spin") ? static_cast<QWidget *>(spin)
                                                    : spin->findChild<QLineEdit *>();
    QVERIFY(target);

    // Opens the context menu of @p widget and picks the reset when @p pick, else closes it;
    // answers whether the reset was offered enabled.
    const auto useMenu = [](QWidget *widget, bool pick) {
        bool offered = false;
        bool enabled = false;
        QTimer::singleShot(0, widget, [&]() {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) {
                return;
            }
            const QList<QAction *> actions = menu->actions();
            for (QAction *action : actions) {
                if (action->text() == QLatin1String("Reset to Default")) {
                    offered = true;
                    enabled = action->isEnabled();
                    if (pick && enabled) {
                        action->trigger();
                    }
                }
            }
            menu->close();
        });
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(widget, &event);
        return std::make_pair(offered, enabled);
    };

    QCOMPARE(useMenu(target, false), std::make_pair(true, true));
    QCOMPARE(spin->value(), 120);
    QCOMPARE(useMenu(target, true), std::make_pair(true, true));
    QCOMPARE(spin->value(), 80);
    QVERIFY(!check->isChecked()); // untouched
    QCOMPARE(settings.width->currentValue(), QVariant(120)); // stored on Apply only
    QVERIFY(apply->isEnabled());
    // At its default now: offered, but disabled.
    QCOMPARE(useMenu(target, true), std::make_pair(true, false));
    apply->click();
    QCOMPARE(widthOnDisk(QStringLiteral("resetonerc")), 80);
}

// Widgets disabled because their setting is locked say why, and so does their page; a lock
// that a following skeleton reads while the dialog is open too.
void TestConfigDialog::lockedSettingsExplain()
{
    const QString file = QStringLiteral("lockedrc");
    const QString system
        = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':')).constFirst();
    QVERIFY(QDir().mkpath(system));
    const auto writeSystem = [&](const QByteArray &contents) {
        QFile out(system + QLatin1Char('/') + file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(contents);
    };
    writeSystem("[General]\nWidth[$i]=150\n");
    const auto cleanup = qScopeGuard([&]() { QFile::remove(system + QLatin1Char('/') + file); });
    Settings settings(file, ZConfig::CascadeConfig);
    QVERIFY(settings.width->isImmutable());
    settings.skeleton.setFollowingConfig(true);

    ZConfigDialog dialog(nullptr, QStringLiteral("locked"), &settings.skeleton);
    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    auto *spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("zcfg_Width"));
    auto *label = new QLabel(QStringLiteral("&Width:"));
    label->setBuddy(spin);
    layout->addRow(label, spin);
    auto *wrapPage = new QWidget;
    auto *wrap = new QCheckBox(QStringLiteral("Wrap"), wrapPage);
    wrap->setObjectName(QStringLiteral("zcfg_Wrap"));
    ZPageWidgetItem *first = dialog.addPage(page, QStringLiteral("Width"));
    ZPageWidgetItem *second = dialog.addPage(wrapPage, QStringLiteral("Wrap"));
    const auto note = [](ZPageWidgetItem *item) {
        auto *label = item->widget()->findChild<QLabel *>(QStringLiteral("lockedSettingsNote"));
        return label && label->isVisibleTo(item->widget())
            && label->text().contains(QLatin1String("locked"));
    };
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QVERIFY(!spin->isEnabled());
    QVERIFY(spin->toolTip().startsWith(QLatin1String("Width of the thing"))); // its own first
    QVERIFY(spin->toolTip().contains(QLatin1String("locked by the system configuration")));
    QVERIFY(label->toolTip().contains(QLatin1String("locked by the system configuration")));
    QVERIFY(note(first));
    QVERIFY(wrap->isEnabled());
    QVERIFY(!wrap->toolTip().contains(QLatin1String("locked")));
    QVERIFY(!note(second));
    // Reloading the widgets does not say it twice.
    const QString tip = spin->toolTip();
    button(&dialog, QDialogButtonBox::Cancel)->click();
    QCOMPARE(spin->toolTip(), tip);

    // Locked while the dialog is open.
    writeSystem("[General]\nWidth[$i]=150\nWrap[$i]=true\n");
    QTRY_VERIFY_WITH_TIMEOUT(!wrap->isEnabled(), ZOtherProcess::Bound);
    QVERIFY(wrap->isChecked());
    QVERIFY(wrap->toolTip().contains(QLatin1String("locked by the system configuration")));
    QTRY_VERIFY(note(second));
}

// A stored value its widget cannot show opens as the nearest one without enabling Apply.
void TestConfigDialog::unshowableValueLeavesApplyOff()
{
    Settings settings(QStringLiteral("unshowablerc"));
    settings.store(120, false);
    ZConfigDialog dialog(nullptr, QStringLiteral("unshowable"), &settings.skeleton);
    auto *page = new QWidget;
    auto *group = new QGroupBox(page);
    group->setObjectName(QStringLiteral("zcfg_Width"));
    auto *layout = new QVBoxLayout(group);
    QList<QRadioButton *> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.append(new QRadioButton(QString::number(i), group));
        layout->addWidget(buttons.constLast());
    }
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("stored value of \"Width\" \\(120\\) cannot be shown")));
    dialog.addPage(page, QStringLiteral("General"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(buttons.constLast()->isChecked()); // the nearest it can show
    QCoreApplication::processEvents();
    QVERIFY(!button(&dialog, QDialogButtonBox::Apply)->isEnabled());
    buttons.constFirst()->click(); // an edit all the same
    QVERIFY(button(&dialog, QDialogButtonBox::Apply)->isEnabled());
}

// Pins the methods that can be called or connected by name, including their order. Adding,
// renaming or moving a signal or slot of the dialog has to be matched in the list below.
void TestConfigDialog::metaObjectMethods()
{
    const QMetaObject &meta = ZConfigDialog::staticMetaObject;
    QStringList methods;
    // Starting at methodOffset() leaves out what the base classes declare.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        methods << QString::fromLatin1(meta.method(i).methodSignature());
    }
    const QStringList expected {"widgetModified()", "settingsChanged(QString)", "updateSettings()",
        "updateWidgets()", "updateWidgetsDefault()", "updateButtons()", "settingsChangedSlot()",
        "setHelp(QString,QString)", "setHelp(QString)", "showHelp()",
        "onPageRemoved(ZPageWidgetItem*)"};
    QCOMPARE(methods, expected);
    const int removed = meta.indexOfMethod("onPageRemoved(ZPageWidgetItem*)");
    // A valid meta type means Qt knows the pointer type at run time, which calls and connections
    // by name rely on.
    QVERIFY(meta.method(removed).parameterMetaType(0).isValid());
}

// Another process changes the settings of an open dialog: widgets the user has not edited show
// the new values, on the unedited page and beside an edit on the edited one; the edits stay,
// and Apply and Defaults follow the new stored values.
void TestConfigDialog::followsChangesElsewhere()
{
    const QString file = QStringLiteral("followrc");
    Settings settings(file);
    settings.store(80, false);
    settings.skeleton.setFollowingConfig(true);
    // Built on the same configuration object, so both skeletons belong to one file and a single
    // write by the other process can reach both pages.
    ZCoreConfigSkeleton network(settings.skeleton.sharedConfig());
    network.setCurrentGroup(QStringLiteral("Network"));
    network.addItemInt(QStringLiteral("Timeout"), 30);
    network.addItemBool(QStringLiteral("Proxy"), false);
    network.setFollowingConfig(true);

    ZConfigDialog dialog(nullptr, QStringLiteral("follow"), &settings.skeleton);
    QSpinBox *width = nullptr;
    QCheckBox *wrap = nullptr;
    dialog.addPage(makePage(&width, &wrap), QStringLiteral("General"));
    auto *networkPage = new QWidget;
    // A child without a layout is enough here, because widgets are found by their object names.
    auto *timeout = new QSpinBox(networkPage);
    timeout->setObjectName(QStringLiteral("zcfg_Timeout"));
    auto *proxy = new QCheckBox(networkPage);
    proxy->setObjectName(QStringLiteral("zcfg_Proxy"));
    dialog.addPage(networkPage, &network, QStringLiteral("Network"));
    dialog.show();
    QPushButton *apply = button(&dialog, QDialogButtonBox::Apply);
    QPushButton *defaults = button(&dialog, QDialogButtonBox::RestoreDefaults);
    QVERIFY(!apply->isEnabled());
    QVERIFY(!defaults->isEnabled());

    timeout->setValue(45); // the user's edit on the network page
    QVERIFY(apply->isEnabled());
    // After the file name come groups of three: group, key and value. This one write changes the
    // untouched width, the edited timeout and the untouched proxy setting.
    QVERIFY(ZOtherProcess::run({QStringLiteral("--write"), file, QStringLiteral("General"),
        QStringLiteral("Width"), QStringLiteral("120"), QStringLiteral("Network"),
        QStringLiteral("Timeout"), QStringLiteral("60"), QStringLiteral("Network"),
        QStringLiteral("Proxy"), QStringLiteral("true")}));
    QTRY_COMPARE_WITH_TIMEOUT(width->value(), 120, ZOtherProcess::Bound);
    QTRY_VERIFY(proxy->isChecked());
    // The edit of 45 wins over the 60 from outside, while the check box beside it on the same page
    // did follow.
    QCOMPARE(timeout->value(), 45);
    QVERIFY(!wrap->isChecked());
    QTRY_VERIFY(defaults->isEnabled()); // 120 is not the default width
    QVERIFY(apply->isEnabled()); // the edit still differs from the stored 60

    // The other process stores what the user typed: nothing is left to apply.
    QVERIFY(ZOtherProcess::run({QStringLiteral("--write"), file, QStringLiteral("Network"),
        QStringLiteral("Timeout"), QStringLiteral("45")}));
    // The stored timeout went from 60 to 45, which is what the spin box shows, so the edit no
    // longer counts as a change.
    QTRY_VERIFY_WITH_TIMEOUT(!apply->isEnabled(), ZOtherProcess::Bound);
    QCOMPARE(timeout->value(), 45);
    QCOMPARE(width->value(), 120);

    // An edit made now is kept when the other process changes its setting again.
    width->setValue(150);
    QVERIFY(apply->isEnabled());
    QVERIFY(ZOtherProcess::run({QStringLiteral("--write"), file, QStringLiteral("General"),
        QStringLiteral("Width"), QStringLiteral("90"), QStringLiteral("General"),
        QStringLiteral("Wrap"), QStringLiteral("true")}));
    // Wrap serves as the sign that the write has arrived. The width cannot, since the point is
    // that its spin box does not change.
    QTRY_VERIFY_WITH_TIMEOUT(wrap->isChecked(), ZOtherProcess::Bound);
    QCOMPARE(width->value(), 150);
    // The item has taken the 90 from outside while the widget still shows 150. That difference is
    // what keeps Apply enabled.
    QCOMPARE(settings.width->currentValue(), QVariant(90));
    QVERIFY(apply->isEnabled());
}

void TestConfigDialog::translatedTitle()
{
    Settings settings(QStringLiteral("titlerc"));
    const QByteArray language = qgetenv("LANGUAGE");
    // Needed only while the dialog is constructed, which is when the title is translated.
    qputenv("LANGUAGE", "de");
    ZConfigDialog dialog(nullptr, QStringLiteral("title"), &settings.skeleton);
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // the changed language behind.
    qputenv("LANGUAGE", language);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Einrichten"));
}

// Written out in place of a QTEST_ macro because the same program also plays the other process in
// followsChangesElsewhere().
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Has to be decided before the tests start, or the helper process would run the whole suite
    // itself instead of writing its values and ending.
    if (ZOtherProcess::isOther(argc, argv)) {
        return ZOtherProcess::main(app.arguments());
    }
    TestConfigDialog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_zconfigdialog.moc"

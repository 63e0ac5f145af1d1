// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The settings binding and the settings dialog observe the application's widgets, labels,
// pages and skeletons; each of them may be destroyed while the observer lives on. After the
// destruction the observer is driven through everything it offers: nothing may crash or touch
// freed memory (this test is meant for the AddressSanitizer build too), and what survives
// keeps working.

#include "sanitizeroptions.h"

#include <zconfigdialog.h>
#include <zconfigdialogmanager.h>
#include <zconfigviewstatesaver.h>

#include <zconfiggroup.h>
#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>
#include <zpagewidgetitem.h>
#include <zsharedconfig.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// A skeleton with an int "Width", an int "Mode" (an exclusive group box), a bool "Wrap" and the
// strings "Title" and "Extra", in a file of its own.
struct Settings
{
    explicit Settings(const QString &fileName)
        : skeleton(ZSharedConfig::openConfig(fileName, ZConfig::SimpleConfig))
    {
        skeleton.setCurrentGroup(QStringLiteral("General"));
        width = skeleton.addItemInt(QStringLiteral("Width"), 80);
        mode = skeleton.addItemInt(QStringLiteral("Mode"), 0);
        wrap = skeleton.addItemBool(QStringLiteral("Wrap"), false);
        title = skeleton.addItemString(QStringLiteral("Title"), QStringLiteral("untitled"));
        extra = skeleton.addItemString(QStringLiteral("Extra"));
    }
    ZCoreConfigSkeleton skeleton;
    ZConfigSkeletonItem *width;
    ZConfigSkeletonItem *mode;
    ZConfigSkeletonItem *wrap;
    ZConfigSkeletonItem *title;
    ZConfigSkeletonItem *extra;
};

// A page of its own setting "Extra", that stays when the others go.
struct Survivor
{
    Survivor()
        : widget(new QWidget)
        , edit(new QLineEdit(widget))
    {
        edit->setObjectName(QStringLiteral("zcfg_Extra"));
    }
    QWidget *widget; // owned by the dialog once added
    QLineEdit *edit;
};

// A page with a labelled spin box, an exclusive group box of three radio buttons, a check box
// and a line edit, all bound by name.
struct Page
{
    Page()
        : widget(new QWidget)
    {
        auto *layout = new QVBoxLayout(widget);
        label = new QLabel(QStringLiteral("&Width:"), widget);
        spin = new QSpinBox(widget);
        spin->setObjectName(QStringLiteral("zcfg_Width"));
        spin->setRange(0, 500);
        label->setBuddy(spin);
        group = new QGroupBox(widget);
        group->setObjectName(QStringLiteral("zcfg_Mode"));
        auto *groupLayout = new QVBoxLayout(group);
        for (int i = 0; i < 3; ++i) {
            radios[i] = new QRadioButton(QString::number(i), group);
            groupLayout->addWidget(radios[i]);
        }
        check = new QCheckBox(widget);
        check->setObjectName(QStringLiteral("zcfg_Wrap"));
        edit = new QLineEdit(widget);
        edit->setObjectName(QStringLiteral("zcfg_Title"));
        for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(spin),
                 static_cast<QWidget *>(group), static_cast<QWidget *>(check),
                 static_cast<QWidget *>(edit)}) {
            layout->addWidget(w);
        }
    }
    // A page that no dialog took goes with the fixture.
    ~Page()
    {
        if (widget && !widget->parent()) {
            delete widget;
        }
    }
    Q_DISABLE_COPY_MOVE(Page)

    QPointer<QWidget> widget;
    QPointer<QLabel> label;
    QPointer<QSpinBox> spin;
    QPointer<QGroupBox> group;
    QPointer<QRadioButton> radios[3];
    QPointer<QCheckBox> check;
    QPointer<QLineEdit> edit;
};

using Destroy = std::function<void(Page &)>;

// Every edit a user can make on the page's widgets that are still there.
void editAll(Page &page)
{
    if (page.spin) {
        page.spin->setValue(page.spin->value() + 7);
    }
    if (page.radios[2]) {
        page.radios[2]->setChecked(true);
    }
    if (page.check) {
        page.check->toggle();
    }
    if (page.edit) {
        page.edit->setText(QStringLiteral("edited"));
    }
}

// Keys are the items' texts, so that a restore can wait for rows of a given name.
class TextSaver : public ZConfigViewStateSaver
{
public:
    using ZConfigViewStateSaver::ZConfigViewStateSaver;

protected:
    QModelIndex indexFromConfigString(
        const QAbstractItemModel *model, const QString &key) const override
    {
        const QModelIndexList found = model->match(
            model->index(0, 0), Qt::DisplayRole, key, 1, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.constFirst();
    }
    QString indexToConfigString(const QModelIndex &index) const override
    {
        return index.data().toString();
    }
};

// A tree of "a" (with the children "a1" and "a2") and "b".
QStandardItemModel *makeTree(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    auto *a = new QStandardItem(QStringLiteral("a"));
    a->appendRow(new QStandardItem(QStringLiteral("a1")));
    a->appendRow(new QStandardItem(QStringLiteral("a2")));
    model->appendRow(a);
    model->appendRow(new QStandardItem(QStringLiteral("b")));
    return model;
}

} // namespace

Q_DECLARE_METATYPE(Destroy)

class tst_DestroyedSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void managerSurvivesDestroyedWidgets_data();
    void managerSurvivesDestroyedWidgets();
    void managerSurvivesDestroyedSkeleton();
    void pendingModificationOfDestroyedManager();
    void dialogSurvivesDestroyedPages_data();
    void dialogSurvivesDestroyedPages();
    void dialogSurvivesDestroyedPageSkeleton();
    void destroyedByOwnSignal_data();
    void destroyedByOwnSignal();
    void viewStateSaverSurvivesDestroyedView_data();
    void viewStateSaverSurvivesDestroyedView();

private:
    // A configuration file of the running test row alone.
    QString fileName(const char *name) const
    {
        return qEnvironmentVariable("ZPK_TEST_ROOT") + QLatin1Char('/')
            + QString::fromLatin1(QTest::currentDataTag())
                  .replace(QLatin1Char(' '), QLatin1Char('-'))
            + QLatin1Char('-') + QLatin1String(name);
    }
};

void tst_DestroyedSettings::managerSurvivesDestroyedWidgets_data()
{
    QTest::addColumn<Destroy>("destroy");
    QTest::addColumn<bool>("afterEdit"); // with a widgetModified() still pending

    const QList<QPair<const char *, Destroy>> victims = {
        {"spin box", [](Page &p) { delete p.spin; }},
        {"buddy label", [](Page &p) { delete p.label; }},
        {"spin box and its label",
            [](Page &p) {
                delete p.label;
                delete p.spin;
            }},
        {"exclusive group box", [](Page &p) { delete p.group; }},
        {"radio button of the group box", [](Page &p) { delete p.radios[1]; }},
        {"check box", [](Page &p) { delete p.check; }},
        {"every bound widget",
            [](Page &p) {
                delete p.spin;
                delete p.group;
                delete p.check;
                delete p.edit;
            }},
    };
    for (const auto &victim : victims) {
        for (bool afterEdit : {false, true}) {
            QTest::addRow("%s%s", victim.first, afterEdit ? ", after an edit" : "")
                << victim.second << afterEdit;
        }
    }
}

void tst_DestroyedSettings::managerSurvivesDestroyedWidgets()
{
    QFETCH(Destroy, destroy);
    QFETCH(bool, afterEdit);

    Settings settings(fileName("widgets.rc"));
    Page page;
    ZConfigDialogManager manager(page.widget, &settings.skeleton);
    QSignalSpy modified(&manager, &ZConfigDialogManager::widgetModified);
    manager.setDefaultsIndicatorsVisible(true);
    if (afterEdit) {
        editAll(page);
        manager.updateWidgets(); // schedules a widgetModified() for the event loop
    }

    destroy(page);

    // Every entry point that visits the bound widgets or their labels.
    manager.setDefaultsIndicatorsVisible(false);
    manager.setDefaultsIndicatorsVisible(true);
    manager.updateWidgetsDefault();
    QVERIFY(manager.isDefault());
    manager.updateWidgets();
    QVERIFY(!manager.hasChanged());
    editAll(page);
    manager.updateSettings();
    QVERIFY(!manager.hasChanged());
    QCoreApplication::processEvents();

    // What is left is still bound: its edits are noticed and stored.
    if (page.edit) {
        const int before = modified.count();
        page.edit->setText(QStringLiteral("after"));
        QVERIFY(modified.count() > before);
        QVERIFY(manager.hasChanged());
        manager.updateSettings();
        QCOMPARE(settings.title->currentValue().toString(), QStringLiteral("after"));
    } else {
        // Nothing bound is left: nothing differs from the settings or from their defaults.
        QVERIFY(!manager.hasChanged());
        QVERIFY(manager.isDefault());
    }
}

void tst_DestroyedSettings::managerSurvivesDestroyedSkeleton()
{
    auto *settings = new Settings(fileName("skeleton.rc"));
    Page page;
    ZConfigDialogManager manager(page.widget, &settings->skeleton);
    editAll(page);
    delete settings;

    // Without settings nothing differs from them and nothing can be stored.
    manager.setDefaultsIndicatorsVisible(true);
    QVERIFY(!manager.hasChanged());
    manager.isDefault();
    manager.updateWidgets();
    manager.updateWidgetsDefault();
    manager.updateSettings();
    editAll(page);
    QCoreApplication::processEvents();
    QCOMPARE(page.edit->text(), QStringLiteral("edited"));
}

void tst_DestroyedSettings::pendingModificationOfDestroyedManager()
{
    // updateWidgets() leaves a zero-delay widgetModified() behind; a manager destroyed with its
    // page before the event loop runs must not emit it.
    Settings settings(fileName("pending.rc"));
    Page page;
    QPointer<ZConfigDialogManager> manager
        = new ZConfigDialogManager(page.widget, &settings.skeleton);
    int emitted = 0;
    connect(
        manager.data(), &ZConfigDialogManager::widgetModified, this, [&emitted]() { ++emitted; });
    editAll(page);
    manager->updateWidgets();
    emitted = 0;
    delete page.widget;
    QVERIFY(manager.isNull());
    QCoreApplication::processEvents();
    QCOMPARE(emitted, 0);
}

void tst_DestroyedSettings::dialogSurvivesDestroyedPages_data()
{
    QTest::addColumn<QString>("victim");
    QTest::addColumn<bool>("shown"); // destroyed after the first show rather than before

    for (const char *victim : {"main page", "page of its own skeleton", "manager of a page",
             "bound widget of a page", "removed page's widget"}) {
        QTest::addRow("%s before show", victim) << QString::fromLatin1(victim) << false;
        QTest::addRow("%s after show and edit", victim) << QString::fromLatin1(victim) << true;
    }
}

void tst_DestroyedSettings::dialogSurvivesDestroyedPages()
{
    QFETCH(QString, victim);
    QFETCH(bool, shown);

    Settings mainSettings(fileName("dialog-main.rc"));
    Settings pageSettings(fileName("dialog-page.rc"));
    auto *dialog
        = new ZConfigDialog(nullptr, QStringLiteral("destroyed-pages"), &mainSettings.skeleton);
    QSignalSpy changed(dialog, &ZConfigDialog::settingsChanged);
    Page mainPage;
    Page ownPage;
    Survivor survivor; // always stays: it shows that the dialog still works
    ZPageWidgetItem *mainItem = dialog->addPage(mainPage.widget, QStringLiteral("Main"));
    ZPageWidgetItem *ownItem
        = dialog->addPage(ownPage.widget, &pageSettings.skeleton, QStringLiteral("Own"));
    dialog->addPage(survivor.widget, QStringLiteral("Survivor"));
    QVERIFY(mainItem && ownItem);

    if (shown) {
        dialog->show();
        editAll(mainPage);
        editAll(ownPage);
    }

    if (victim == QLatin1String("main page")) {
        delete mainPage.widget;
    } else if (victim == QLatin1String("page of its own skeleton")) {
        delete ownPage.widget;
    } else if (victim == QLatin1String("manager of a page")) {
        delete ownPage.widget->findChild<ZConfigDialogManager *>();
    } else if (victim == QLatin1String("bound widget of a page")) {
        delete ownPage.spin;
        delete mainPage.edit;
    } else {
        // The page's widget goes first, its entry in the dialog afterwards.
        delete ownPage.widget;
        dialog->removePage(ownItem);
    }

    QPushButton *apply = dialog->button(QDialogButtonBox::Apply);
    QPushButton *defaults = dialog->button(QDialogButtonBox::RestoreDefaults);
    QPushButton *cancel = dialog->button(QDialogButtonBox::Cancel);
    QVERIFY(apply && defaults && cancel);
    dialog->show();
    QCoreApplication::processEvents();

    // Every path through the pages: edits, Defaults, Apply, Cancel.
    editAll(mainPage);
    editAll(ownPage);
    QCoreApplication::processEvents();
    defaults->click();
    QCoreApplication::processEvents();
    editAll(mainPage);
    editAll(ownPage);
    cancel->click();
    dialog->show();

    // The surviving page still drives the buttons and is stored by Apply.
    survivor.edit->setText(QStringLiteral("kept"));
    QTRY_VERIFY(apply->isEnabled());
    apply->click();
    QCOMPARE(mainSettings.extra->currentValue().toString(), QStringLiteral("kept"));
    QVERIFY(!apply->isEnabled());
    QCOMPARE(changed.count(), 1);

    QCOMPARE(ZConfigDialog::exists(QStringLiteral("destroyed-pages")), dialog);
    delete dialog;
    QVERIFY(!ZConfigDialog::exists(QStringLiteral("destroyed-pages")));
}

void tst_DestroyedSettings::dialogSurvivesDestroyedPageSkeleton()
{
    Settings mainSettings(fileName("skeleton-main.rc"));
    auto *pageSettings = new Settings(fileName("skeleton-page.rc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("destroyed-skeleton"), &mainSettings.skeleton);
    Page ownPage;
    Survivor survivor;
    dialog.addPage(ownPage.widget, &pageSettings->skeleton, QStringLiteral("Own"));
    dialog.addPage(survivor.widget, QStringLiteral("Survivor"));
    dialog.show();
    editAll(ownPage);
    delete pageSettings;

    QPushButton *apply = dialog.button(QDialogButtonBox::Apply);
    editAll(ownPage);
    dialog.button(QDialogButtonBox::RestoreDefaults)->click();
    survivor.edit->setText(QStringLiteral("kept"));
    QTRY_VERIFY(apply->isEnabled());
    apply->click();
    QCOMPARE(mainSettings.extra->currentValue().toString(), QStringLiteral("kept"));
    dialog.button(QDialogButtonBox::Cancel)->click();
}

void tst_DestroyedSettings::destroyedByOwnSignal_data()
{
    // An application closes and deletes its settings window (or page) from a slot of the
    // manager's or the dialog's own signals.
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    for (const char *signal : {"dialog settingsChanged", "dialog widgetModified",
             "manager settingsChanged", "manager widgetModified"}) {
        QTest::addRow("%s, Apply", signal)
            << QString::fromLatin1(signal) << QDialogButtonBox::Apply;
        QTest::addRow("%s, OK", signal) << QString::fromLatin1(signal) << QDialogButtonBox::Ok;
        QTest::addRow("%s, Defaults", signal)
            << QString::fromLatin1(signal) << QDialogButtonBox::RestoreDefaults;
    }
}

void tst_DestroyedSettings::destroyedByOwnSignal()
{
    QFETCH(QString, signal);
    QFETCH(QDialogButtonBox::StandardButton, button);

    Settings settings(fileName("own-signal.rc"));
    QPointer<ZConfigDialog> dialog
        = new ZConfigDialog(nullptr, QStringLiteral("own-signal"), &settings.skeleton);
    Page page;
    dialog->addPage(page.widget, QStringLiteral("Page"));
    auto *manager = page.widget->findChild<ZConfigDialogManager *>();
    if (!manager) {
        manager = dialog->findChild<ZConfigDialogManager *>();
    }
    QVERIFY(manager);
    dialog->show();
    QPointer<QPushButton> pressed = dialog->button(button);
    QVERIFY(pressed);

    // The edit comes first: a slot of a widget's own change signal must not delete the widget
    // (Qt forbids that), so the dialog may only go on the signals that follow the buttons.
    page.edit->setText(QStringLiteral("edited"));
    QCoreApplication::processEvents();

    const auto destroyDialog = [&dialog]() { delete dialog; };
    if (signal == QLatin1String("dialog settingsChanged")) {
        connect(dialog.data(), &ZConfigDialog::settingsChanged, this, destroyDialog);
    } else if (signal == QLatin1String("dialog widgetModified")) {
        connect(dialog.data(), &ZConfigDialog::widgetModified, this, destroyDialog);
    } else if (signal == QLatin1String("manager settingsChanged")) {
        connect(manager, &ZConfigDialogManager::settingsChanged, this, destroyDialog);
    } else {
        connect(manager, &ZConfigDialogManager::widgetModified, this, destroyDialog);
    }

    if (dialog && pressed) {
        pressed->click();
    }
    QCoreApplication::processEvents();
    if (dialog) {
        dialog->button(QDialogButtonBox::Cancel)->click();
        delete dialog;
    }
    QVERIFY(!ZConfigDialog::exists(QStringLiteral("own-signal")));
}

void tst_DestroyedSettings::viewStateSaverSurvivesDestroyedView_data()
{
    QTest::addColumn<QString>("victim");
    QTest::addColumn<bool>("pending"); // destroyed while a restore waits for rows
    for (const char *victim : {"view", "model", "selection model"}) {
        QTest::addRow("%s", victim) << QString::fromLatin1(victim) << false;
        QTest::addRow("%s during a pending restore", victim) << QString::fromLatin1(victim) << true;
    }
}

void tst_DestroyedSettings::viewStateSaverSurvivesDestroyedView()
{
    QFETCH(QString, victim);
    QFETCH(bool, pending);

    ZConfig config(fileName("viewstate.rc"), ZConfig::SimpleConfig);
    ZConfigGroup group = config.group(QStringLiteral("View"));
    group.writeEntry(
        QStringLiteral("Selection"), QStringList({QStringLiteral("b"), QStringLiteral("late")}));
    group.writeEntry(QStringLiteral("Current"), QStringLiteral("late"));
    group.writeEntry(
        QStringLiteral("Expansion"), QStringList({QStringLiteral("a"), QStringLiteral("late")}));

    QObject owner;
    QPointer<QStandardItemModel> model = makeTree(&owner);
    QPointer<QTreeView> view = new QTreeView;
    view->setModel(model);
    QPointer<QItemSelectionModel> selection = view->selectionModel();
    TextSaver saver;
    saver.setView(view);
    if (pending) {
        saver.restoreState(group); // "late" is not there yet
        QVERIFY(saver.hasPendingRestore());
    }

    if (victim == QLatin1String("view")) {
        delete view;
    } else if (victim == QLatin1String("model")) {
        delete model;
    } else {
        delete selection;
    }

    // Rows arriving, saving and restoring again reach nothing destroyed.
    if (model) {
        model->appendRow(new QStandardItem(QStringLiteral("late")));
    }
    ZConfigGroup saved = config.group(QStringLiteral("Saved"));
    saver.saveState(saved);
    saver.restoreState(group);
    if (model) {
        model->appendRow(new QStandardItem(QStringLiteral("later")));
        model->clear();
    }
    QCOMPARE(saver.view(), view.data());
    if (!view) {
        QCOMPARE(saver.scrollState(), qMakePair(-1, -1));
    }
    saver.selectionKeys();
    saver.currentIndexKey();
    saver.expansionKeys();
    delete view;
}

QTEST_MAIN(tst_DestroyedSettings)
#include "tst_destroyedsettings.moc"

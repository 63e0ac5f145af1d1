// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "appearancefixture.h"
#include "zotherprocess_p.h"

#include <zactionmenu.h>
#include <zconfig.h>
#include <zconfiggroup.h>
#include <zsharedconfig.h>
#include <zstylemanager.h>

#include <QActionGroup>
#include <QApplication>
#include <QCommonStyle>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

// Checks how the style manager reads, applies and stores the widget style, using configuration
// files in the user's configuration directory and a test style plugin. A test puts the
// application's and the global settings in place with setStored(), then calls initStyle() or
// triggers an entry of the menu from createConfigureAction(), and compares the name of the
// application's style, the checked entries or the stored entry. The same program also plays a
// second instance of the application: main() then runs chooseElsewhere() instead of the tests.
// Style and shared configurations belong to the whole process, so the stored state has to be set
// anew before a menu is made.
class tst_ZStyleManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void menuEntries();
    void checkMark_data();
    void checkMark();
    void initStyle_data();
    void initStyle();
    void chooseStyle_data();
    void chooseStyle();
    void chosenInAnotherInstance();
    void iconAndTranslations();
};

namespace {

// Both settings files lie here. The generic location has no application name in its path, so the
// global file is not tied to one program.
QString configDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
// The application's name with "rc" appended directly: an application called "demo" has the file
// "demorc".
QString appFile()
{
    return configDir() + QLatin1Char('/') + QCoreApplication::applicationName()
        + QStringLiteral("rc");
}

// Replaces the file at path by one that holds a single widgetStyle entry. An empty style means no
// file at all, which is how the tables express a missing entry. False when the file cannot be
// opened or takes fewer bytes than given.
bool writeStyle(const QString &path, const QString &style)
{
    QFile::remove(path);
    if (style.isEmpty()) {
        return true;
    }
    // QFile does not create directories, so without this the open below would fail on a fresh
    // configuration location.
    QDir().mkpath(configDir());
    QFile file(path);
    const QByteArray content = "[General]\nwidgetStyle=" + style.toUtf8() + '\n';
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The application's and the global settings as a new run would find them.
bool setStored(const QString &app, const QString &global)
{
    // The second file is not written when the first one fails; the caller's QVERIFY then stops the
    // test before it reads half of the intended state.
    if (!writeStyle(appFile(), app) || !writeStyle(configDir() + "/zr6globals", global)) {
        return false;
    }
    // The tests read and sync the shared configuration in both modes, so both have to forget what
    // an earlier test left in memory.
    for (ZConfig::OpenFlags flags :
        {ZConfig::OpenFlags(ZConfig::FullConfig), ZConfig::OpenFlags(ZConfig::CascadeConfig)}) {
        ZSharedConfigPtr config = ZSharedConfig::openConfig(QString(), flags);
        // First drop the mark for unwritten changes, then read the files: an entry that an earlier
        // test changed but did not sync must not count as pending over the files just written.
        config->markAsClean();
        config->reparseConfiguration();
    }
    return true;
}

// The texts of the checked entries.
QStringList checked(QAction *configure)
{
    QStringList texts;
    // The action must have a menu here; one without would give a null pointer.
    const QList<QAction *> entries = configure->menu<QMenu *>()->actions();
    for (const QAction *entry : entries) {
        if (entry->isChecked()) {
            texts << entry->text();
        }
    }
    return texts;
}

// The first entry with exactly this text, or null when there is none. Letter case counts: "fusion"
// does not find the entry "Fusion".
QAction *entry(QAction *configure, const QString &text)
{
    const QList<QAction *> entries = configure->menu<QMenu *>()->actions();
    for (QAction *e : entries) {
        if (e->text() == text) {
            return e;
        }
    }
    return nullptr;
}

} // namespace

void tst_ZStyleManager::initTestCase()
{
    // The tables below rely on three styles: "vorla" from the test plugin and two that come with
    // Qt. Without one of them, the later failures would look like faults of the style manager.
    QVERIFY2(QStyleFactory::keys().contains(QStringLiteral("vorla")),
        "the test style plugin was not found");
    QVERIFY(QStyleFactory::keys().contains(QStringLiteral("Fusion")));
    QVERIFY(QStyleFactory::keys().contains(QStringLiteral("Windows")));
}

void tst_ZStyleManager::menuEntries()
{
    QVERIFY(setStored(QString(), QString()));
    QObject parent;
    QAction *action = ZStyleManager::createConfigureAction(&parent);
    auto *menu = qobject_cast<ZActionMenu *>(action);
    QVERIFY(menu);
    // The parent owns the action, so the menu goes away with the local object at the end of the
    // test.
    QCOMPARE(menu->parent(), &parent);
    QCOMPARE(menu->text(), QStringLiteral("Application Style"));

    QStringList texts;
    QStringList data;
    QActionGroup *group = nullptr;
    const QList<QAction *> entries = menu->menu()->actions();
    for (const QAction *e : entries) {
        texts << e->text();
        data << e->data().toString();
        QVERIFY(e->isCheckable());
        QCOMPARE(e->parent(), menu);
        QVERIFY(e->actionGroup());
        // The first entry's group becomes the reference; the comparison below then says that the
        // later entries share it.
        group = group ? group : e->actionGroup();
        QCOMPARE(e->actionGroup(), group);
    }
    QCOMPARE(texts, QStringList {"Default"} + QStyleFactory::keys());
    // The default entry carries an empty string, the others the factory key itself, in the
    // factory's order.
    QCOMPARE(data, QStringList {QString()} + QStyleFactory::keys());
    QVERIFY(group->isExclusive());
    QCOMPARE(group->parent(), menu);
}

// An empty app or global stands for a missing file. The application's own entry alone decides the
// mark: with just a global "Fusion", "Default" stays checked.
void tst_ZStyleManager::checkMark_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("global");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no entry") << ""
                              << "" << QStringList {"Default"};
    QTest::newRow("global settings only") << ""
                                          << "Fusion" << QStringList {"Default"};
    QTest::newRow("factory key") << "Windows"
                                 << "Fusion" << QStringList {"Windows"};
    QTest::newRow("other letter case") << "fUSION"
                                       << "" << QStringList {"Fusion"};
    // An entry exists but names no known style, so nothing is checked, not even "Default".
    QTest::newRow("unknown style") << "Nonesuch"
                                   << "" << QStringList();
}

void tst_ZStyleManager::checkMark()
{
    QFETCH(QString, app);
    QFETCH(QString, global);
    QFETCH(QStringList, expected);
    QVERIFY(setStored(app, global));
    QObject parent;
    QCOMPARE(checked(ZStyleManager::createConfigureAction(&parent)), expected);
}

// The expected names are in lower case because the style factory names its styles so, whatever the
// case of the key.
void tst_ZStyleManager::initStyle_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("global");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no entry: vorla") << ""
                                     << ""
                                     << "vorla";
    QTest::newRow("global settings only") << ""
                                          << "Fusion"
                                          << "fusion";
    QTest::newRow("own entry before global") << "Windows"
                                             << "Fusion"
                                             << "windows";
    QTest::newRow("other letter case") << "FUSION"
                                       << ""
                                       << "fusion";
    // An unknown own entry still hides the global one: "Nonesuch" over "Fusion" ends at the
    // fallback "vorla", not at "fusion".
    QTest::newRow("unknown style: vorla") << "Nonesuch"
                                          << "Fusion"
                                          << "vorla";
}

void tst_ZStyleManager::initStyle()
{
    QFETCH(QString, app);
    QFETCH(QString, global);
    QFETCH(QString, expected);
    QVERIFY(setStored(app, global));
    // A bare QCommonStyle has none of the expected names, so the comparison cannot pass on the
    // style the row before left behind. QApplication takes ownership of it.
    QApplication::setStyle(new QCommonStyle);
    ZStyleManager::initStyle();
    QCOMPARE(QApplication::style()->name(), expected);
}

// Choosing "Default" takes the application's entry away instead of storing something, so the style
// then follows the global entry, or is "vorla" when there is none.
void tst_ZStyleManager::chooseStyle_data()
{
    QTest::addColumn<QString>("global");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("expectedEntry"); // empty: no entry
    QTest::addColumn<QString>("expectedStyle");
    QTest::newRow("named style") << "Windows"
                                 << "Fusion"
                                 << "Fusion"
                                 << "fusion";
    QTest::newRow("default with global") << "Windows"
                                         << "Default"
                                         << ""
                                         << "windows";
    QTest::newRow("default without global") << ""
                                            << "Default"
                                            << ""
                                            << "vorla";
}

void tst_ZStyleManager::chooseStyle()
{
    QFETCH(QString, global);
    QFETCH(QString, choice);
    QFETCH(QString, expectedEntry);
    QFETCH(QString, expectedStyle);
    QVERIFY(setStored(QStringLiteral("fusion"), global)); // stored in other letter case
    QApplication::setStyle(new QCommonStyle);

    QObject parent;
    QAction *configure = ZStyleManager::createConfigureAction(&parent);
    QAction *chosen = entry(configure, choice);
    QVERIFY(chosen);
    // In the first row "Fusion" is already the checked entry, as the stored "fusion" differs in
    // case only. Choosing it again must still store the factory's spelling.
    chosen->trigger();
    QCOMPARE(QApplication::style()->name(), expectedStyle);
    QCOMPARE(checked(configure), QStringList {choice});

    // Stored as the factory names it, in memory at once and in the file at the next sync.
    const ZConfigGroup full(ZSharedConfig::openConfig(), QStringLiteral("General"));
    // The full configuration also sees the global settings: after "Default" over a global
    // "Windows" it reads "Windows", although the application's own entry is gone.
    QCOMPARE(
        full.readEntry("widgetStyle", QString()), expectedEntry.isEmpty() ? global : expectedEntry);
    // A menu made later checks the choice.
    QCOMPARE(checked(ZStyleManager::createConfigureAction(&parent)), QStringList {choice});

    // Both shared objects are synced before the file is read, as the choice may still be in memory
    // only.
    QVERIFY(ZSharedConfig::openConfig()->sync());
    QVERIFY(ZSharedConfig::openConfig(QString(), ZConfig::CascadeConfig)->sync());
    // Opened by its path and without the global settings, so that a global "Windows" cannot pass
    // for an entry of the application.
    ZConfig file(appFile(), ZConfig::SimpleConfig);
    const ZConfigGroup own(&file, QStringLiteral("General"));
    QCOMPARE(own.hasKey(QStringLiteral("widgetStyle")), !expectedEntry.isEmpty());
    QCOMPARE(own.readEntry("widgetStyle", QString()), expectedEntry);
}

// A style chosen in another instance of the application applies here and moves the check mark
// of an open menu; so does the return to the default there.
void tst_ZStyleManager::chosenInAnotherInstance()
{
    QVERIFY(setStored(QString(), QString()));
    QApplication::setStyle(new QCommonStyle);
    ZStyleManager::initStyle();
    QCOMPARE(QApplication::style()->name(), QStringLiteral("vorla"));
    QObject parent;
    QAction *configure = ZStyleManager::createConfigureAction(&parent);
    QCOMPARE(checked(configure), QStringList {"Default"});

    // The other process makes its choice, syncs and ends. The news reaches this process through
    // its event loop, hence the comparisons that keep trying.
    QVERIFY(ZOtherProcess::run({QStringLiteral("--choose"), QStringLiteral("Fusion")}));
    QTRY_COMPARE_WITH_TIMEOUT(
        QApplication::style()->name(), QStringLiteral("fusion"), ZOtherProcess::Bound);
    // The menu was made before the change, so this shows that an existing menu follows and not
    // just a new one.
    QTRY_COMPARE(checked(configure), QStringList {"Fusion"});

    QVERIFY(ZOtherProcess::run({QStringLiteral("--choose"), QStringLiteral("Default")}));
    QTRY_COMPARE_WITH_TIMEOUT(
        QApplication::style()->name(), QStringLiteral("vorla"), ZOtherProcess::Bound);
    QTRY_COMPARE(checked(configure), QStringList {"Default"});
}

void tst_ZStyleManager::iconAndTranslations()
{
    QVERIFY(AppearanceFixture::installIconTheme(
        {QStringLiteral("preferences-desktop-theme-applications")}));
    QVERIFY(setStored(QString(), QString()));
    QObject parent;
    // The name is compared, not the picture, so the look of the fixture's icon does not matter.
    QCOMPARE(ZStyleManager::createConfigureAction(&parent)->icon().name(),
        QStringLiteral("preferences-desktop-theme-applications"));

    const AppearanceFixture::GermanTexts german;
    // A second action, made while the German texts are in force.
    QAction *configure = ZStyleManager::createConfigureAction(&parent);
    QCOMPARE(configure->text(), QStringLiteral("Anwendungsstil"));
    const QAction *first = configure->menu<QMenu *>()->actions().constFirst();
    QCOMPARE(first->text(), QStringLiteral("Standard"));
    // The text is translated but the data stays empty, so the default entry can be told from the
    // others in any language.
    QCOMPARE(first->data().toString(), QString());
}

// The other instance: "--choose TEXT" picks the entry TEXT of its style menu and writes the
// choice.
int chooseElsewhere(const QStringList &command)
{
    // value() gives an empty string for a missing argument, so an empty command also ends here,
    // with 2 for a wrong call.
    if (command.value(0) != QLatin1String("--choose")) {
        return 2;
    }
    QObject parent;
    // Without a second argument an empty text is looked for; no match gives 1.
    QAction *chosen = entry(ZStyleManager::createConfigureAction(&parent), command.value(1));
    if (!chosen) {
        return 1;
    }
    chosen->trigger();
    // The process ends right after this, so the choice has to be in the file by now for the first
    // instance to find it.
    const bool synced = ZSharedConfig::openConfig()->sync()
        && ZSharedConfig::openConfig(QString(), ZConfig::CascadeConfig)->sync();
    return synced ? 0 : 1;
}

int main(int argc, char **argv)
{
    // Needed in both roles: the other instance also makes a menu and applies a style.
    QApplication app(argc, argv);
    if (ZOtherProcess::isOther(argc, argv)) {
        return ZOtherProcess::main(app.arguments(), &chooseElsewhere);
    }
    tst_ZStyleManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_zstylemanager.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcontrast_p.h"
#include "zotherprocess_p.h"

#include <zcolorschememanager.h>
#include <zconfiggroup.h>
#include <zsharedconfig.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyle>
#include <QTest>

#include <cmath>

// Runs ZColorSchemeManager on .colors files in the test's own user and system data folders and
// checks its model, the palette, the stored setting and its signal. init() writes the same files
// before each test; cleanup() then restores what the tests share, namely the data folder variable,
// the locale, the setting and the palette. A manager reads the folders and the remembered choice
// when built, so a test prepares both before it builds one. The same program also serves as the
// second instance: main() passes such a run to chooseElsewhere(), which stores a choice for the
// waiting test to notice.
class tst_ZColorSchemeManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void model();
    void localizedNames();
    void previewIcons();
    void indexForScheme_data();
    void indexForScheme();
    void activateScheme();
    void backToDefault_data();
    void backToDefault();
    void reappliedAtNextStart();
    void missingRememberedScheme();
    void chosenInAnotherInstance();
    void shippedSchemes();
    void shippedSchemesContrast_data();
    void shippedSchemesContrast();

private:
    QColor m_defaultWindow;
    QByteArray m_dataDirs; // the test's own, which a test may point elsewhere
};

namespace {

QString userSchemes()
{
    // XDG_DATA_HOME must be set: init() deletes this folder with its contents, and with an empty
    // variable the path would be /color-schemes.
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/color-schemes");
}
QString systemSchemes()
{
    // Takes the first folder of the list, so "/a:/b" gives "/a/color-schemes". The variable is
    // read at each call, so the result changes once a test points it elsewhere.
    return qEnvironmentVariable("XDG_DATA_DIRS").section(QLatin1Char(':'), 0, 0)
        + QStringLiteral("/color-schemes");
}

bool writeScheme(const QString &dir, const QString &file, const QByteArray &content)
{
    // init() has removed the folder by then, and opening a file does not create missing folders.
    // mkpath() also succeeds when the folder is already there.
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + file);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

QByteArray scheme(const char *name, const char *window, const QByteArray &more = QByteArray())
{
    // The extra text follows the Window line and so still belongs to [Colors]: "Button=..." adds a
    // colour, while text that begins with a header opens another group.
    return QByteArray("[General]\nName=") + name + "\n[Colors]\nWindow=" + window + "\n" + more;
}

ZConfigGroup settings()
{
    // This is the process's shared configuration, so a test sees what a manager wrote without a
    // sync in between.
    return ZConfigGroup(ZSharedConfig::openConfig(), QStringLiteral("UiSettings"));
}

QStringList column(const QAbstractItemModel *model, int role)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row) {
        // A role without data gives an empty string, which keeps one value per row and the
        // positions comparable.
        values << model->index(row, 0).data(role).toString();
    }
    return values;
}

} // namespace

void tst_ZColorSchemeManager::initTestCase()
{
    m_defaultWindow = QGuiApplication::palette().color(QPalette::Window);
    // Taken before the first test, because the tests of the shipped schemes overwrite the variable
    // and cleanup() puts this copy back.
    m_dataDirs = qgetenv("XDG_DATA_DIRS");
}

void tst_ZColorSchemeManager::init()
{
    // Both folders start out empty, so a file left by one test cannot show up as an extra row in
    // the next.
    QDir(userSchemes()).removeRecursively();
    QDir(systemSchemes()).removeRecursively();
    // Ember sets Text for every group, Highlight for inactive windows and another Text for
    // disabled ones; activateScheme() checks that each lands in its own colour group.
    QVERIFY(writeScheme(userSchemes(), QStringLiteral("Ember.colors"),
        scheme("Ember", "#aa3300",
            "Text=10,20,30\n[Colors:Inactive]\nHighlight=#00ff00\n"
            "[Colors:Disabled]\nText=#999999\n")));
    // File name and display name differ here, which lets the tests tell the id "Abyss" from the
    // name "Night&fall" with its shortcut marker.
    QVERIFY(writeScheme(userSchemes(), QStringLiteral("Abyss.colors"),
        scheme("Night&fall", "#101820", "Button=#202830\n")));
    // The extra text opens [General] a second time, so the German name joins Name=Coral in that
    // group.
    QVERIFY(writeScheme(systemSchemes(), QStringLiteral("Coral.colors"),
        scheme("Coral", "#ff7f50", "[General]\nName[de]=Koralle\n")));
    // The user's Ember replaces the system's.
    QVERIFY(writeScheme(
        systemSchemes(), QStringLiteral("Ember.colors"), scheme("System Ember", "#000000")));
    // Valid scheme text under another extension: model() expects no row for it.
    QVERIFY(writeScheme(systemSchemes(), QStringLiteral("notes.txt"), scheme("Notes", "#ffffff")));
}

void tst_ZColorSchemeManager::cleanup()
{
    // The next test's files go to the test's folders again, never to the build's shipped ones.
    qputenv("XDG_DATA_DIRS", m_dataDirs);
    // Runs after the variable is restored, since systemSchemes() follows it. Left in place, the
    // file would make the manager built below warn again.
    QFile::remove(systemSchemes() + QStringLiteral("/Empty.colors"));
    // The setting must go before the manager is built, or the constructor would act on it: after
    // missingRememberedScheme() it still says "Vanished".
    ZSharedConfig::openConfig()->group(QStringLiteral("UiSettings")).deleteGroup();
    QLocale::setDefault(QLocale::c());
    // Back to the default palette for the next test.
    ZColorSchemeManager manager;
    manager.activateScheme(QModelIndex());
}

void tst_ZColorSchemeManager::model()
{
    QVERIFY(
        writeScheme(systemSchemes(), QStringLiteral("Empty.colors"), "[General]\nName=Empty\n"));
    // QTest must know of the warning before it comes, and it fails the test if the message never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("without colours.*Empty.colors"));
    ZColorSchemeManager manager;
    const QAbstractItemModel *model = manager.model();
    // The default row leads and the others follow by display name, so the scheme from Abyss.colors
    // stands last as "Night&fall".
    QCOMPARE(
        column(model, Qt::DisplayRole), QStringList({"Default", "Coral", "Ember", "Night&fall"}));
    // This role holds the id, the file name without its extension; the default row's id is empty.
    QCOMPARE(column(model, Qt::UserRole + 1), QStringList({"", "Coral", "Ember", "Abyss"}));
    // Here the role holds the file's path. Ember appears once, with the path in the user's folder,
    // though both folders have an Ember.colors.
    QCOMPARE(column(model, Qt::UserRole),
        QStringList({QString(), systemSchemes() + "/Coral.colors", userSchemes() + "/Ember.colors",
            userSchemes() + "/Abyss.colors"}));
    QVERIFY(model->index(0, 0).data(Qt::UserRole).toString().isEmpty());
    QCOMPARE(manager.activeSchemeId(), QString());
}

void tst_ZColorSchemeManager::localizedNames()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    ZColorSchemeManager manager;
    // Coral is now called Koralle and moves behind Ember, which shows that the order follows the
    // translated name.
    QCOMPARE(column(manager.model(), Qt::DisplayRole).mid(1),
        QStringList({"Ember", "Koralle", "Night&fall"}));
}

void tst_ZColorSchemeManager::previewIcons()
{
    ZColorSchemeManager manager;
    const QAbstractItemModel *model = manager.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QIcon icon = model->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
        QVERIFY2(!icon.isNull(), qPrintable(QString::number(row)));
    }
    // Row 2 is Ember, after Default and Coral.
    const QIcon ember = model->index(2, 0).data(Qt::DecorationRole).value<QIcon>();
    // The frame's inside shows the scheme's window colour.
    QCOMPARE(ember.pixmap(32, 32).toImage().pixelColor(2, 17), QColor(0xaa, 0x33, 0x00));
}

void tst_ZColorSchemeManager::indexForScheme_data()
{
    QTest::addColumn<QString>("name");
    // "<invalid>" stands for an invalid index; an empty id would not do, as it is what the default
    // row has.
    QTest::addColumn<QString>("expectedId");
    QTest::newRow("display name") << "Coral"
                                  << "Coral";
    QTest::newRow("display name with its marker") << "Night&fall"
                                                  << "Abyss";
    QTest::newRow("display name without markers") << "Nightfall"
                                                  << "Abyss";
    QTest::newRow("markers added by a menu") << "&Coral"
                                             << "Coral";
    // "Abyss" is no display name in the model, so this row can match by id alone.
    QTest::newRow("id") << "Abyss"
                        << "Abyss";
    QTest::newRow("default row") << "Default"
                                 << "";
    QTest::newRow("unknown") << "Sunrise"
                             << "<invalid>";
    // An empty name finds nothing, although the default row's id is empty too.
    QTest::newRow("empty") << ""
                           << "<invalid>";
}

void tst_ZColorSchemeManager::indexForScheme()
{
    QFETCH(QString, name);
    QFETCH(QString, expectedId);
    ZColorSchemeManager manager;
    const QModelIndex index = manager.indexForScheme(name);
    QCOMPARE(
        index.isValid() ? index.data(Qt::UserRole + 1).toString() : QStringLiteral("<invalid>"),
        expectedId);
    if (index.isValid()) {
        // The index has to belong to this manager's model, because activateScheme() refuses one
        // from another.
        QCOMPARE(index.model(), manager.model());
    }
}

void tst_ZColorSchemeManager::activateScheme()
{
    ZColorSchemeManager manager;
    QSignalSpy changed(&manager, &ZColorSchemeManager::activeSchemeChanged);
    manager.activateScheme(manager.indexForScheme(QStringLiteral("Ember")));
    QCOMPARE(manager.activeSchemeId(), QStringLiteral("Ember"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Ember"));
    QCOMPARE(settings().readEntry("ColorScheme", QString()), QStringLiteral("Ember"));

    QPalette palette = QGuiApplication::palette();
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), QColor(0xaa, 0x33, 0x00));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Text), QColor(10, 20, 30));
    // Ember's inactive section sets no Text, so the value from [Colors] applies there too.
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Text), QColor(10, 20, 30));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), QColor(0x99, 0x99, 0x99));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(0, 0xff, 0));
    // The inactive Highlight must not spill over into the active group.
    QVERIFY(palette.color(QPalette::Active, QPalette::Highlight) != QColor(0, 0xff, 0));

    // The scheme is the application's own palette: a new widget style keeps it.
    QApplication::setStyle(QStringLiteral("fusion"));
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0xaa, 0x33, 0x00));

    // A second scheme replaces the first, everywhere.
    manager.activateScheme(manager.indexForScheme(QStringLiteral("Coral")));
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0xff, 0x7f, 0x50));
    // Coral sets no disabled text. Were it laid over Ember's palette instead of replacing it, the
    // #999999 would still be there.
    QCOMPARE(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text)
            == QColor(0x99, 0x99, 0x99),
        false);
    QCOMPARE(settings().readEntry("ColorScheme", QString()), QStringLiteral("Coral"));

    // An index of another model changes nothing.
    ZColorSchemeManager other;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("another model"));
    // Ember is a valid index in the other manager's model, so the foreign model is the sole reason
    // for the refusal.
    manager.activateScheme(other.indexForScheme(QStringLiteral("Ember")));
    QCOMPARE(manager.activeSchemeId(), QStringLiteral("Coral"));
}

void tst_ZColorSchemeManager::backToDefault_data()
{
    QTest::addColumn<bool>("defaultRow");
    QTest::newRow("invalid index") << false;
    QTest::newRow("default row") << true;
}

void tst_ZColorSchemeManager::backToDefault()
{
    QFETCH(bool, defaultRow);
    ZColorSchemeManager manager;
    manager.activateScheme(manager.indexForScheme(QStringLiteral("Ember")));
    // Created after Ember is active, so the one signal counted is that of the return to the
    // default.
    QSignalSpy changed(&manager, &ZColorSchemeManager::activeSchemeChanged);
    manager.activateScheme(defaultRow ? manager.model()->index(0, 0) : QModelIndex());
    QCOMPARE(manager.activeSchemeId(), QString());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QString());
    // The default is stored as a missing key, not as an empty value.
    QVERIFY(!settings().hasKey(QStringLiteral("ColorScheme")));
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window),
        QApplication::style()->standardPalette().color(QPalette::Window));
}

void tst_ZColorSchemeManager::reappliedAtNextStart()
{
    {
        ZColorSchemeManager manager;
        manager.activateScheme(manager.indexForScheme(QStringLiteral("Abyss")));
        // The separate ZConfig below reads the file itself, so the choice has to be on disk by
        // then.
        QVERIFY(ZSharedConfig::openConfig()->sync());
    }
    // As at the start of the next run: the palette is the default, the file remembers.
    ZConfig file(QString(), ZConfig::SimpleConfig);
    QCOMPARE(ZConfigGroup(&file, QStringLiteral("UiSettings")).readEntry("ColorScheme", QString()),
        QStringLiteral("Abyss"));
    QPalette reset(Qt::gray);
    // With an empty resolve mask no role counts as set, so Qt falls back to its base palette
    // instead of keeping the gray.
    reset.setResolveMask(0);
    QGuiApplication::setPalette(reset);
    // Proves that Abyss's #101820 is gone; otherwise the checks below would pass without the new
    // manager doing anything.
    QVERIFY(QGuiApplication::palette().color(QPalette::Window) != QColor(0x10, 0x18, 0x20));

    // Construction alone brings the scheme back; nothing here calls activateScheme().
    ZColorSchemeManager next;
    QCOMPARE(next.activeSchemeId(), QStringLiteral("Abyss"));
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0x10, 0x18, 0x20));
    QCOMPARE(QGuiApplication::palette().color(QPalette::Button), QColor(0x20, 0x28, 0x30));
}

void tst_ZColorSchemeManager::missingRememberedScheme()
{
    // No sync is needed, as the manager reads the same shared configuration object.
    settings().writeEntry("ColorScheme", QStringLiteral("Vanished"));
    const QColor before = QGuiApplication::palette().color(QPalette::Window);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Vanished.*not installed"));
    ZColorSchemeManager manager;
    QCOMPARE(manager.activeSchemeId(), QString());
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), before);
    // Kept, for when the scheme comes back.
    QCOMPARE(settings().readEntry("ColorScheme", QString()), QStringLiteral("Vanished"));
}

// Another instance of the application chooses a scheme, then the default palette: both apply
// here, announced once each.
void tst_ZColorSchemeManager::chosenInAnotherInstance()
{
    QVERIFY(ZSharedConfig::openConfig()->sync()); // nothing of this process pending on top
    ZColorSchemeManager manager;
    QSignalSpy changed(&manager, &ZColorSchemeManager::activeSchemeChanged);

    QVERIFY(ZOtherProcess::run({QStringLiteral("--choose"), QStringLiteral("Ember")}));
    // The change arrives through the file and the event loop, so the test polls up to the bound.
    // Once the id has changed, palette and signal are checked without further waiting.
    QTRY_COMPARE_WITH_TIMEOUT(
        manager.activeSchemeId(), QStringLiteral("Ember"), ZOtherProcess::Bound);
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0xaa, 0x33, 0x00));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Ember"));

    // An empty name makes chooseElsewhere() activate an invalid index, which removes the key from
    // the file.
    QVERIFY(ZOtherProcess::run({QStringLiteral("--choose"), QString()}));
    QTRY_COMPARE_WITH_TIMEOUT(manager.activeSchemeId(), QString(), ZOtherProcess::Bound);
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window),
        QApplication::style()->standardPalette().color(QPalette::Window));
    // The spy has run since before the first choice, so two means one signal for each choice.
    QCOMPARE(changed.count(), 2);
    QVERIFY(!settings().hasKey(QStringLiteral("ColorScheme")));
}

void tst_ZColorSchemeManager::shippedSchemes()
{
    // Both folders must be emptied before the variable changes: afterwards systemSchemes() names
    // the build's own folder, and this would delete the shipped schemes.
    QDir(userSchemes()).removeRecursively();
    QDir(systemSchemes()).removeRecursively();
    qputenv("XDG_DATA_DIRS", ZPK_BUILD_DATADIR);
    ZColorSchemeManager manager;
    QCOMPARE(column(manager.model(), Qt::UserRole + 1), QStringList({"", "Daylight", "Nightfall"}));
    manager.activateScheme(manager.indexForScheme(QStringLiteral("Daylight")));
    const QPalette light = QGuiApplication::palette();
    manager.activateScheme(manager.indexForScheme(QStringLiteral("Nightfall")));
    const QPalette dark = QGuiApplication::palette();
    QCOMPARE(manager.activeSchemeId(), QStringLiteral("Nightfall"));
    QVERIFY(light.color(QPalette::Window).lightness() > 200);
    QVERIFY(dark.color(QPalette::Window).lightness() < 60);
    // Readable text in both, and a distinct look for disabled text.
    for (const QPalette &palette : {light, dark}) {
        // A rough check on a lightness scale of 0 to 255; shippedSchemesContrast() measures the
        // real contrast ratio.
        const int contrast = qAbs(
            palette.color(QPalette::Base).lightness() - palette.color(QPalette::Text).lightness());
        QVERIFY(contrast > 150);
        QVERIFY(palette.color(QPalette::Disabled, QPalette::Text)
            != palette.color(QPalette::Active, QPalette::Text));
    }
}

namespace {

} // namespace

// Every shipped scheme is readable: text 4.5:1 against the field it is written on, and control
// edges (the palette's Mid, in which the edges of check boxes and radio buttons are drawn) 3:1
// against every background a control sits on; an indicator on a selected row stands out by its
// field. Disabled texts are exempt, as WCAG 2 has it.
void tst_ZColorSchemeManager::shippedSchemesContrast_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("foreground");
    QTest::addColumn<int>("background");
    QTest::addColumn<double>("minimum");
    const struct
    {
        QPalette::ColorGroup group;
        QPalette::ColorRole foreground;
        QPalette::ColorRole background;
        double minimum;
        const char *what;
    } pairs[] = {
        {QPalette::Active, QPalette::Text, QPalette::Base, 4.5, "text on a field"},
        {QPalette::Active, QPalette::Text, QPalette::AlternateBase, 4.5, "text on an odd row"},
        {QPalette::Active, QPalette::WindowText, QPalette::Window, 4.5, "text on the window"},
        {QPalette::Active, QPalette::ButtonText, QPalette::Button, 4.5, "text on a button"},
        {QPalette::Active, QPalette::HighlightedText, QPalette::Highlight, 4.5, "selected text"},
        {QPalette::Inactive, QPalette::HighlightedText, QPalette::Highlight, 4.5,
            "selected text, inactive window"},
        {QPalette::Active, QPalette::ToolTipText, QPalette::ToolTipBase, 4.5, "tool tip"},
        {QPalette::Active, QPalette::PlaceholderText, QPalette::Base, 4.5, "placeholder"},
        {QPalette::Active, QPalette::Link, QPalette::Base, 4.5, "link"},
        {QPalette::Active, QPalette::LinkVisited, QPalette::Base, 4.5, "visited link"},
        {QPalette::Active, QPalette::Mid, QPalette::Window, 3, "edge on the window"},
        {QPalette::Active, QPalette::Mid, QPalette::Base, 3, "edge on a field or menu"},
        {QPalette::Active, QPalette::Mid, QPalette::AlternateBase, 3, "edge on an odd row"},
        {QPalette::Active, QPalette::Mid, QPalette::Button, 3, "edge on a button"},
        {QPalette::Active, QPalette::Base, QPalette::Highlight, 3, "indicator on a selected row"},
    };
    // The schemes of the source tree: each one must be in the build's data folder too.
    const QStringList files = QDir(QStringLiteral(ZPK_SHIPPED_SCHEMES))
                                  .entryList({QStringLiteral("*.colors")}, QDir::Files);
    // Without files there would be no rows and no scheme would be checked at all.
    QVERIFY(!files.isEmpty());
    for (const QString &file : files) {
        // Cuts the seven characters of the extension: "Daylight.colors" becomes "Daylight", which
        // is also the scheme's id.
        const QString scheme = file.chopped(int(qstrlen(".colors")));
        for (const auto &pair : pairs) {
            // One row for each scheme and pair: with two schemes the fifteen pairs make 30 rows.
            // The enums travel as int and are cast back in the test.
            QTest::addRow("%s: %s", qPrintable(scheme), pair.what)
                << scheme << int(pair.group) << int(pair.foreground) << int(pair.background)
                << pair.minimum;
        }
    }
}

void tst_ZColorSchemeManager::shippedSchemesContrast()
{
    QFETCH(QString, scheme);
    QFETCH(int, group);
    QFETCH(int, foreground);
    QFETCH(int, background);
    QFETCH(double, minimum);
    QDir(userSchemes()).removeRecursively();
    // Has to precede the qputenv() below, for the same reason as in shippedSchemes().
    QDir(systemSchemes()).removeRecursively();
    qputenv("XDG_DATA_DIRS", ZPK_BUILD_DATADIR);
    ZColorSchemeManager manager;
    const QModelIndex index = manager.indexForScheme(scheme);
    QVERIFY(index.isValid());
    manager.activateScheme(index);
    QCOMPARE(manager.activeSchemeId(), scheme);
    const QPalette palette = QGuiApplication::palette();
    const auto colorGroup = QPalette::ColorGroup(group);
    const QColor front = palette.color(colorGroup, QPalette::ColorRole(foreground));
    const QColor back = palette.color(colorGroup, QPalette::ColorRole(background));
    const double ratio = contrast(front, back);
    // The unrounded ratio decides, while the message rounds to two places: 4.496 fails a minimum
    // of 4.5 and is printed as 4.50.
    QVERIFY2(ratio >= minimum,
        qPrintable(QStringLiteral("%1 on %2: %3:1, below %4:1")
                       .arg(front.name(), back.name())
                       .arg(ratio, 0, 'f', 2)
                       .arg(minimum)));
}

// The other instance: "--choose NAME" picks the scheme shown as NAME (empty: the default
// palette) as its menu would, and writes the choice.
int chooseElsewhere(const QStringList &command)
{
    // Exit codes: 2 for an unknown command or none, 1 for an unknown scheme or a failed write, 0
    // once the choice is stored.
    if (command.value(0) != QLatin1String("--choose")) {
        return 2;
    }
    ZColorSchemeManager manager;
    const QString name = command.value(1);
    const QModelIndex index = name.isEmpty() ? QModelIndex() : manager.indexForScheme(name);
    // An unknown name must stop here: its invalid index would make activateScheme() choose the
    // default palette.
    if (!name.isEmpty() && !index.isValid()) {
        return 1;
    }
    manager.activateScheme(index);
    // The waiting instance can see the choice only in the file, so it must be written before this
    // process ends.
    return ZSharedConfig::openConfig()->sync() ? 0 : 1;
}

int main(int argc, char **argv)
{
    // Both roles need the application object, since chooseElsewhere() builds a manager that sets
    // the application's palette.
    QApplication app(argc, argv);
    if (ZOtherProcess::isOther(argc, argv)) {
        return ZOtherProcess::main(app.arguments(), &chooseElsewhere);
    }
    tst_ZColorSchemeManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_zcolorschememanager.moc"

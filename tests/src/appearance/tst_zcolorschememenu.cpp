// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "appearancefixture.h"

#include <zactionmenu.h>
#include <zcolorschememanager.h>
#include <zcolorschememenu.h>
#include <zconfiggroup.h>
#include <zlocalizedstring.h>
#include <zsharedconfig.h>

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Counts the icon requests, so a test sees when the menu asks for them.
class CountingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Counts the request even if the row has no icon to give.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DecorationRole) {
            ++decorationRequests;
        }
        return QStandardItemModel::data(index, role);
    }
    // Mutable because data() is const.
    mutable int decorationRequests = 0;
};

// A manager with schemes of the test's choosing that records what the menu asks of it.
class FakeManager : public ZColorSchemeManager
{
public:
    // The model is a child of the manager and goes away with it, which managerGone() relies on.
    FakeManager()
        : rows(new CountingModel(this))
    {
    }
    QAbstractItemModel *model() const override { return withoutModel ? nullptr : rows; }
    QString activeSchemeId() const override { return active; }
    // Notes the name exactly as the menu passed it, then compares it with the row texts freed of
    // their markers: "Beta" finds the row "Be&ta". The first match wins, and no match gives an
    // invalid index.
    QModelIndex indexForScheme(const QString &name) const override
    {
        askedNames << name;
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex index = rows->index(row, 0);
            if (ZLocalizedString::removeAcceleratorMarker(index.data().toString()) == name) {
                return index;
            }
        }
        return QModelIndex();
    }
    // Only records the row and changes nothing else, so a test sees the request apart from its
    // effects.
    void activateScheme(const QModelIndex &index) override { activated << index.row(); }

    // The path goes into Qt::UserRole and the id into the role after it. An invalid colour leaves
    // the row without an icon.
    void addRow(const QString &name, const QString &path, const QString &id, QColor colour)
    {
        auto *item = new QStandardItem(name);
        item->setData(path, Qt::UserRole);
        item->setData(id, Qt::UserRole + 1);
        if (colour.isValid()) {
            QPixmap pixmap(16, 16);
            pixmap.fill(colour);
            item->setData(QIcon(pixmap), Qt::DecorationRole);
        }
        rows->appendRow(item);
    }

    CountingModel *const rows;
    // Makes model() return null, for the menu's path without a model.
    bool withoutModel = false;
    QString active;
    mutable QStringList askedNames;
    QList<int> activated; // rows; -1 for an invalid index
};

// Five rows: the default palette first (no file, no id), one row without icon.
void fill(FakeManager &manager)
{
    // The tests name these rows by number, from 0 for Default to 4 for Delta; a changed order or a
    // new row changes their expected values.
    manager.addRow(QStringLiteral("Default"), QString(), QString(), Qt::gray);
    manager.addRow(QStringLiteral("Alpha"), QStringLiteral("/s/alpha.colors"),
        QStringLiteral("alpha"), Qt::red);
    // The marker inside the name shows whether the menu strips it before asking for the scheme.
    manager.addRow(QStringLiteral("Be&ta"), QStringLiteral("/s/beta.colors"),
        QStringLiteral("beta"), Qt::green);
    manager.addRow(QStringLiteral("Gamma"), QStringLiteral("/s/gamma.colors"),
        QStringLiteral("gamma"), QColor());
    manager.addRow(QStringLiteral("Delta"), QStringLiteral("/s/delta.colors"),
        QStringLiteral("delta"), Qt::blue);
}

// The test class has a slot of the same name that hides this function, so its members have to call
// it as ::entries().
QList<QAction *> entries(ZActionMenu *menu)
{
    return menu->menu()->actions();
}

// Uses popup(), which returns at once where exec() would block. Waiting for the window makes sure
// the menu was really shown before it is hidden.
void showOnce(ZActionMenu *menu)
{
    menu->menu()->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu->menu()));
    menu->menu()->hide();
}

// The per-user directory in which the scheme library finds its files; XDG_DATA_HOME has to be set
// for the test.
QString schemeDir()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/color-schemes");
}

} // namespace

class tst_ZColorSchemeMenu : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entries_data();
    void entries();
    void activation_data();
    void activation();
    void iconsWhenFirstShown();
    void builtOnce();
    void managerGone();
    void noManager();
    void withTheSchemeLibrary();
    void iconAndTranslations();
    void headerAlone();
};

// In colorschememenuheader.cpp, which includes nothing but the menu's header and QMenu.
QAction *addColorSchemeMenu(QMenu *menu, ZColorSchemeManager *manager);

void tst_ZColorSchemeMenu::entries_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<int>("checkedRow");
    // The value is compared with the ids, not with the names: "beta" is the id of row 2, while
    // "Beta" further down matches no id and falls back to row 0.
    QTest::newRow("a scheme") << "beta" << 2;
    QTest::newRow("the default palette") << "" << 0;
    QTest::newRow("last row") << "delta" << 4;
    QTest::newRow("no match: the first") << "nonesuch" << 0;
    QTest::newRow("ids compared exactly") << "Beta" << 0;
}

void tst_ZColorSchemeMenu::entries()
{
    QFETCH(QString, active);
    QFETCH(int, checkedRow);
    FakeManager manager;
    fill(manager);
    // Set before the menu is made, since the check mark is placed while it is built.
    manager.active = active;
    // Declared after the manager and so destroyed before it, taking the menu along while the
    // manager still exists.
    QObject parent;
    ZActionMenu *menu = ZColorSchemeMenu::createMenu(&manager, &parent);
    QVERIFY(menu);
    QCOMPARE(menu->parent(), &parent);
    QCOMPARE(menu->text(), QStringLiteral("Color Scheme"));

    const QList<QAction *> actions = ::entries(menu);
    QCOMPARE(actions.size(), 5);
    QActionGroup *group = actions.constFirst()->actionGroup();
    QVERIFY(group);
    QVERIFY(group->isExclusive());
    QList<int> checkedRows;
    for (int row = 0; row < actions.size(); ++row) {
        const QAction *action = actions.at(row);
        const QModelIndex index = manager.rows->index(row, 0);
        QCOMPARE(action->text(), index.data().toString());
        // The entry's data is the scheme's path, not its id.
        QCOMPARE(action->data(), index.data(Qt::UserRole));
        QVERIFY(action->isCheckable());
        QCOMPARE(action->actionGroup(), group);
        // The entries belong to the menu and are deleted with it.
        QCOMPARE(action->parent(), menu);
        if (action->isChecked()) {
            checkedRows << row;
        }
    }
    // Compares the whole list, so a second checked entry fails as well as a missing one.
    QCOMPARE(checkedRows, QList<int> {checkedRow});
    QVERIFY(manager.activated.isEmpty()); // checking activates nothing
}

void tst_ZColorSchemeMenu::activation_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shownText"); // as an accelerator manager may have changed it
    QTest::addColumn<QStringList>("askedNames");
    // The row handed to activateScheme(), or -1 if the index was invalid.
    QTest::addColumn<int>("activatedRow");
    QTest::newRow("scheme") << 1 << "" << QStringList {"Alpha"} << 1;
    QTest::newRow("name with a marker") << 2 << "" << QStringList {"Beta"} << 2;
    QTest::newRow("markers added to the text") << 3 << "&Gam&ma" << QStringList {"Gamma"} << 3;
    // Row 4 is Delta, but its text is changed to "Alpha". The menu asks for "Alpha" and so
    // activates row 1.
    QTest::newRow("the text decides, not the data") << 4 << "Alpha" << QStringList {"Alpha"} << 1;
    // The default palette is not looked up by name: no name is asked for, and an invalid index,
    // recorded as -1, stands for it.
    QTest::newRow("empty id: invalid index") << 0 << "" << QStringList() << -1;
}

void tst_ZColorSchemeMenu::activation()
{
    QFETCH(int, row);
    QFETCH(QString, shownText);
    QFETCH(QStringList, askedNames);
    QFETCH(int, activatedRow);
    FakeManager manager;
    fill(manager);
    // Makes row 4 the checked one from the start. The case that triggers this row thus shows that
    // an entry already checked still activates.
    manager.active = QStringLiteral("delta");
    QObject parent;
    ZActionMenu *menu = ZColorSchemeMenu::createMenu(&manager, &parent);
    QAction *action = ::entries(menu).at(row);
    if (!shownText.isEmpty()) {
        action->setText(shownText);
    }
    action->trigger();
    QCOMPARE(manager.askedNames, askedNames);
    QCOMPARE(manager.activated, QList<int> {activatedRow});
    // The triggered entry ends up checked, even where its text led to another row.
    QVERIFY(action->isChecked());
}

void tst_ZColorSchemeMenu::iconsWhenFirstShown()
{
    FakeManager manager;
    fill(manager);
    QObject parent;
    ZActionMenu *menu = ZColorSchemeMenu::createMenu(&manager, &parent);
    const QList<QAction *> actions = ::entries(menu);
    for (const QAction *action : actions) {
        QVERIFY(action->icon().isNull());
    }
    // Building the menu must not ask for icons; that work waits until the menu is shown.
    QCOMPARE(manager.rows->decorationRequests, 0);

    showOnce(menu);
    for (int row = 0; row < actions.size(); ++row) {
        // Reads the item directly and not through the model's data(), so the check does not raise
        // the count it is about to compare.
        const bool hasDecoration = !manager.rows->item(row)->icon().isNull();
        QCOMPARE(!actions.at(row)->icon().isNull(), hasDecoration);
    }
    // One request for each of the five rows, Gamma included, although it has no icon to return.
    QCOMPARE(manager.rows->decorationRequests, 5);
    // The key identifies the icon, so an equal key later on means it was not replaced.
    const qint64 alphaIcon = actions.at(1)->icon().cacheKey();

    // Shown again: only the entry still without icon asks; set icons stay.
    manager.rows->item(1)->setIcon(QIcon());
    showOnce(menu);
    // Five from the first time and one more for Gamma. Alpha does not ask again, though its icon
    // has just been taken out of the model.
    QCOMPARE(manager.rows->decorationRequests, 6);
    QCOMPARE(actions.at(1)->icon().cacheKey(), alphaIcon);
}

void tst_ZColorSchemeMenu::builtOnce()
{
    FakeManager manager;
    fill(manager);
    QObject parent;
    ZActionMenu *menu = ZColorSchemeMenu::createMenu(&manager, &parent);
    manager.addRow(QStringLiteral("Epsilon"), QStringLiteral("/s/e.colors"),
        QStringLiteral("epsilon"), Qt::yellow);
    // Takes Delta out, so Epsilon moves from row 5 to row 4. An entry that remembered only its row
    // number would now pick up Epsilon's yellow icon.
    manager.rows->removeRow(4);
    QCOMPARE(::entries(menu).size(), 5);
    QCOMPARE(::entries(menu).constLast()->text(), QStringLiteral("Delta"));
    showOnce(menu); // the removed row's entry asks a stale index: no icon, no crash
    QVERIFY(::entries(menu).constLast()->icon().isNull());
}

void tst_ZColorSchemeMenu::managerGone()
{
    // On the heap, so that it can be deleted while the menu lives on.
    auto *manager = new FakeManager;
    fill(*manager);
    QObject parent;
    ZActionMenu *menu = ZColorSchemeMenu::createMenu(manager, &parent);
    delete manager;
    ::entries(menu).at(1)->trigger();
    // With the manager gone, neither triggering nor showing may touch it; the entries just stay
    // without icons.
    showOnce(menu);
    QVERIFY(::entries(menu).at(1)->icon().isNull());
}

void tst_ZColorSchemeMenu::noManager()
{
    QObject parent;
    // Has to be announced before the call. It also makes the warning mandatory: the test fails if
    // it does not come.
    QTest::ignoreMessage(QtWarningMsg, "ZColorSchemeMenu::createMenu: no colour-scheme manager");
    ZActionMenu *menu = ZColorSchemeMenu::createMenu(nullptr, &parent);
    // The caller gets an empty menu and not a null pointer, so it can be added without a check.
    QVERIFY(menu);
    QVERIFY(::entries(menu).isEmpty());

    FakeManager manager;
    fill(manager);
    manager.withoutModel = true;
    QTest::ignoreMessage(QtWarningMsg, "ZColorSchemeMenu::createMenu: the manager has no model");
    // The first menu is not lost by this assignment; it still belongs to the parent.
    menu = ZColorSchemeMenu::createMenu(&manager, &parent);
    QVERIFY(menu);
    QCOMPARE(menu->text(), QStringLiteral("Color Scheme"));
    QVERIFY(::entries(menu).isEmpty());
}

// The same menu with the real manager: choosing a scheme changes the application palette and is
// stored, and a later manager picks it up from there.
void tst_ZColorSchemeMenu::withTheSchemeLibrary()
{
    QDir().mkpath(schemeDir());
    // The first text serves as file name and as scheme name, the second as window colour.
    for (const auto &scheme : {std::pair {"Amber", "#ffbf00"}, std::pair {"Slate", "#708090"}}) {
        QFile file(schemeDir() + QLatin1Char('/') + QLatin1String(scheme.first) + ".colors");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[General]\nName=") + scheme.first
            + "\n[Colors]\nWindow=" + scheme.second + "\n");
    }
    // Taken before a scheme is applied, to compare with after the return to the default palette.
    const QColor defaultWindow = QGuiApplication::palette().color(QPalette::Window);
    QObject parent;
    {
        // Each manager lives in its own block, so the second starts after the first is gone, as in
        // a new session. The menus belong to the parent and outlast their managers.
        ZColorSchemeManager manager;
        ZActionMenu *menu = ZColorSchemeMenu::createMenu(&manager, &parent);
        // The default palette, Amber and Slate. More schemes in the search path would change this
        // number and could shift the rows used below.
        QCOMPARE(::entries(menu).size(), 3);
        QVERIFY(::entries(menu).at(0)->isChecked());
        ::entries(menu).at(2)->trigger(); // Slate
        QCOMPARE(manager.activeSchemeId(), QStringLiteral("Slate"));
        QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0x70, 0x80, 0x90));
    }
    {
        // The next start applies and checks the chosen scheme.
        QCOMPARE(ZConfigGroup(ZSharedConfig::openConfig(), QStringLiteral("UiSettings"))
                     .readEntry("ColorScheme", QString()),
            QStringLiteral("Slate"));
        ZColorSchemeManager manager;
        QCOMPARE(manager.activeSchemeId(), QStringLiteral("Slate"));
        ZActionMenu *menu = ZColorSchemeMenu::createMenu(&manager, &parent);
        QVERIFY(::entries(menu).at(2)->isChecked());
        ::entries(menu).at(0)->trigger(); // back to the default palette
        QCOMPARE(manager.activeSchemeId(), QString());
        QCOMPARE(QGuiApplication::palette().color(QPalette::Window), defaultWindow);
        // Going back to the default removes the key; it does not store an empty id.
        QVERIFY(!ZConfigGroup(ZSharedConfig::openConfig(), QStringLiteral("UiSettings"))
                     .hasKey(QStringLiteral("ColorScheme")));
    }
}

void tst_ZColorSchemeMenu::iconAndTranslations()
{
    // Installed before the menu is made, so that the icon is found in the theme and can report its
    // name.
    QVERIFY(AppearanceFixture::installIconTheme({QStringLiteral("preferences-desktop-color")}));
    FakeManager fake;
    fill(fake);
    QObject parent;
    ZActionMenu *menu = ZColorSchemeMenu::createMenu(&fake, &parent);
    QCOMPARE(menu->icon().name(), QStringLiteral("preferences-desktop-color"));

    // Texts are translated when the menu is made, the manager's default row when it is asked.
    const AppearanceFixture::GermanTexts german;
    // The menu made before the language change is left alone; a new one is needed to see the
    // translated text.
    QCOMPARE(ZColorSchemeMenu::createMenu(&fake, &parent)->text(), QStringLiteral("Farbschema"));
    ZColorSchemeManager manager;
    ZActionMenu *translated = ZColorSchemeMenu::createMenu(&manager, &parent);
    QCOMPARE(::entries(translated).constFirst()->text(), QStringLiteral("Standard"));
}

// What the header alone gives a caller: a menu action that goes into a QMenu as it is.
void tst_ZColorSchemeMenu::headerAlone()
{
    FakeManager manager;
    fill(manager);
    // Declared after the manager, so this menu and the scheme menu inside it are destroyed while
    // the manager still exists.
    QMenu menu;
    QAction *action = addColorSchemeMenu(&menu, &manager);
    // The helper returns a plain QAction; the cast shows that the scheme menu went in itself, not
    // wrapped in another action.
    QVERIFY(qobject_cast<ZActionMenu *>(action));
    QCOMPARE(menu.actions(), QList<QAction *>({action}));
    QCOMPARE(::entries(qobject_cast<ZActionMenu *>(action)).size(), 5);
}

QTEST_MAIN(tst_ZColorSchemeMenu)
#include "tst_zcolorschememenu.moc"

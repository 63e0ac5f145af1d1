// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcommandbarmodel_p.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

using Groups = QList<ZCommandBar::ActionGroup>;

namespace {

// The texts shown in column 0, in row order.
QStringList displayTexts(const ZCommandBarModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) {
        texts.append(model.index(row, 0).data().toString());
    }
    return texts;
}

// Matches the action's own text, markers included, not the displayed "Group: Text". The first row
// with that text wins.
int scoreOf(const ZCommandBarModel &model, const QString &actionText)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.item(row).action->text() == actionText) {
            return model.index(row, 0).data(ZCommandBarModel::ScoreRole).toInt();
        }
    }
    // Differs from -1, the score of an action that is not among the recent ones, so a missing row
    // cannot pass for an unscored one.
    return INT_MIN;
}

// Actions and menus of one test, owned by a parent object.
struct Fixture
{
    QObject owner;
    // A menu's parent must be a widget, so the plain QObject above cannot own the menus. Members
    // are destroyed in reverse order: the menus go first, then the actions they list. Tests
    // declare the fixture before the model, so the model goes before both.
    std::unique_ptr<QMenu> menuHolder = std::make_unique<QMenu>();
    QAction *action(const QString &text, bool enabled = true)
    {
        auto *a = new QAction(text, &owner);
        a->setEnabled(enabled);
        return a;
    }
    // Returns the action that stands for the submenu; the menu owns it, not the owner object.
    // Adding actions to a menu does not transfer their ownership, so one action may sit in a group
    // and in several menus.
    QAction *menuAction(const QString &title, const QList<QAction *> &actions, bool enabled = true)
    {
        auto *menu = new QMenu(title, menuHolder.get());
        menu->addActions(actions);
        // Disables the menu's entry only. The actions inside keep their own enabled state, so a
        // test can tell whether the model leaves them out because of the menu.
        menu->menuAction()->setEnabled(enabled);
        return menu->menuAction();
    }
};

} // namespace

// The class has no data members and each test slot builds its own model, so no test depends on an
// earlier one. A slot with a matching _data slot runs once for each row added there.
class tst_ZCommandBarModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyGroupsGiveTheClearHistoryRow();
    void builtInTextsUseQtTranslations();
    void listing_data();
    void listing();
    void emptySubmenuIsAskedToFillItselfOnce();
    void actionWithoutTextIsWarnedAbout();
    void roles();
    void recentList();
    void recencyScores_data();
    void recencyScores();
    void clearHistoryEmptiesTheListOnly();
    void setDataStoresOnlyScores();
    void deletedActionLeavesTheModel();
    void changedTextIsShown();
};

// The model adds its own row even when it is given no groups at all, so a rebuilt model is not
// empty here. Its action is the one clearHistoryAction() returns.
void tst_ZCommandBarModel::emptyGroupsGiveTheClearHistoryRow()
{
    ZCommandBarModel model;
    model.rebuildRows({});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.item(0).groupName, QStringLiteral("Command Bar"));
    QCOMPARE(model.item(0).action.data(), model.clearHistoryAction());
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Command Bar: Clear History"));
    QCOMPARE(model.index(0, 0).data(ZCommandBarModel::ScoreRole).toInt(), -1);
    // A table: no children, two columns under any parent.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QCOMPARE(model.columnCount(model.index(0, 0)), 2);
}

void tst_ZCommandBarModel::builtInTextsUseQtTranslations()
{
    // "Clear History" and "Command Bar" go through Qt's translators in the model's context.
    class Translator : public QTranslator
    {
    public:
        QString translate(
            const char *context, const char *sourceText, const char *, int) const override
        {
            if (qstrcmp(context, "ZCommandBarModel") != 0) {
                // A null string means "not translated here", so texts of other contexts keep their
                // usual lookup.
                return QString();
            }
            // The brackets make a text that went through the translator differ from its source,
            // without a table of translations.
            return QStringLiteral("<%1>").arg(QLatin1String(sourceText));
        }
        // A translator without a loaded file counts as empty, and installTranslator() would then
        // answer false and fail the check below.
        bool isEmpty() const override { return false; }
    };
    Translator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    ZCommandBarModel model;
    model.rebuildRows({});
    // Removed before the texts are compared: the brackets must have been put in during
    // construction or rebuild, not while the texts are read.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(model.clearHistoryAction()->text(), QStringLiteral("<Clear History>"));
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("<Command Bar>: <Clear History>"));
}

void tst_ZCommandBarModel::listing_data()
{
    // Only a key that listing() turns into groups. A new row needs a branch there as well; without
    // one the groups stay empty and just the model's own row is listed.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("expected"); // display texts before the Command Bar row

    QTest::newRow("groups in order")
        << "plain" << QStringList {"File: Open", "File: Save", "Edit: Copy"};
    QTest::newRow("action in two groups listed once, first place")
        << "twoGroups" << QStringList {"File: Open", "Edit: Copy"};
    QTest::newRow("action in group and submenu listed once")
        << "groupAndSubmenu" << QStringList {"File: Open", "Recent: Other"};
    // The prefix is the title of the innermost menu, not the whole path: PNG lies in Image inside
    // Export inside File and shows as "Image: PNG". Quit, after the submenu, is back under File.
    QTest::newRow("submenu contents under the menu title, depth first")
        << "nested" << QStringList {"File: Open", "Export: PDF", "Image: PNG", "File: Quit"};
    QTest::newRow("disabled action") << "disabled" << QStringList {"File: Save"};
    QTest::newRow("disabled menu with its contents")
        << "disabledMenu" << QStringList {"File: Quit"};
    QTest::newRow("separators are no commands")
        << "separator" << QStringList {"File: Open", "File: Quit"};
    QTest::newRow("null action skipped") << "null" << QStringList {"File: Open"};
    QTest::newRow("menu holding its own menu action")
        << "selfMenu" << QStringList {"Loop: Inside", "File: Quit"};
    QTest::newRow("menus holding each other")
        << "menuCycle" << QStringList {"Outer: One", "Inner: Two", "File: Quit"};
    // A single & marks a mnemonic and goes, while && stands for one real &. "Save &&&Go" is &&
    // followed by &G, which gives "Save &Go". An empty group name still leaves its colon.
    QTest::newRow("markers removed on both sides")
        << "markers" << QStringList {"File: Open", ": Empty group", "Tom & Jerry: Save &Go"};
}

void tst_ZCommandBarModel::listing()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, expected);
    Fixture f;
    Groups groups;
    if (fixture == QLatin1String("plain")) {
        groups = {{"File", {f.action("Open"), f.action("Save")}}, {"Edit", {f.action("Copy")}}};
    } else if (fixture == QLatin1String("twoGroups")) {
        QAction *open = f.action("Open");
        groups = {{"File", {open}}, {"Edit", {f.action("Copy"), open}}};
    } else if (fixture == QLatin1String("groupAndSubmenu")) {
        QAction *open = f.action("Open");
        // Open is met in the group first, so the submenu adds only Other.
        groups = {{"File", {open, f.menuAction("Recent", {open, f.action("Other")})}}};
    } else if (fixture == QLatin1String("nested")) {
        QAction *image = f.menuAction("Image", {f.action("PNG")});
        groups = {{"File",
            {f.action("Open"), f.menuAction("Export", {f.action("PDF"), image}),
                f.action("Quit")}}};
    } else if (fixture == QLatin1String("disabled")) {
        groups = {{"File", {f.action("Open", false), f.action("Save")}}};
    } else if (fixture == QLatin1String("disabledMenu")) {
        groups = {{"File", {f.menuAction("Export", {f.action("PDF")}, false), f.action("Quit")}}};
    } else if (fixture == QLatin1String("separator")) {
        QAction *separator = f.action(QString());
        separator->setSeparator(true);
        groups = {{"File", {f.action("Open"), separator, f.action("Quit")}}};
    } else if (fixture == QLatin1String("null")) {
        groups = {{"File", {nullptr, f.action("Open")}}};
    } else if (fixture == QLatin1String("selfMenu")) {
        QAction *loop = f.menuAction("Loop", {f.action("Inside")});
        // The menu now lists the action that opens it. A walk that did not remember the menus it
        // had entered would descend here for ever.
        loop->menu<QMenu *>()->addAction(loop);
        groups = {{"File", {loop, f.action("Quit")}}};
    } else if (fixture == QLatin1String("menuCycle")) {
        QAction *outer = f.menuAction("Outer", {f.action("One")});
        QAction *inner = f.menuAction("Inner", {f.action("Two"), outer});
        // Added afterwards because each menu needs the other's action. The walk gives One, enters
        // Inner for Two, meets Outer again and skips it, then goes on to Quit.
        outer->menu<QMenu *>()->addAction(inner);
        groups = {{"File", {outer, f.action("Quit")}}};
    } else if (fixture == QLatin1String("markers")) {
        groups = {{"&File", {f.action("&Open")}}, {QString(), {f.action("Empty group")}},
            {"Tom && Jerry", {f.action("Save &&&Go")}}};
    }
    ZCommandBarModel model;
    model.rebuildRows(groups);
    // The model's own row comes last in every case, so the data rows leave it out.
    QCOMPARE(displayTexts(model), expected + QStringList {"Command Bar: Clear History"});
    // Group names are kept as given, markers included.
    if (fixture == QLatin1String("markers")) {
        QCOMPARE(model.item(0).groupName, QStringLiteral("&File"));
    }
    // No recent texts were set, so nothing has a score, the model's own row included.
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(model.item(row).score, -1);
    }
}

void tst_ZCommandBarModel::emptySubmenuIsAskedToFillItselfOnce()
{
    Fixture f;
    QMenu lazy(QStringLiteral("Lazy"));
    QAction *filled = f.action("Filled");
    QSignalSpy spy(&lazy, &QMenu::aboutToShow);
    // Stands for an application that fills its menu just before it opens. The model has to emit
    // aboutToShow() itself, since the menu is never shown here.
    connect(&lazy, &QMenu::aboutToShow, &lazy, [&lazy, filled]() {
        if (lazy.actions().isEmpty()) {
            lazy.addAction(filled);
        }
    });
    QMenu stillEmpty(QStringLiteral("Nothing"));
    QSignalSpy emptySpy(&stillEmpty, &QMenu::aboutToShow);
    QMenu full(QStringLiteral("Full"));
    full.addAction(f.action("Inside"));
    QSignalSpy fullSpy(&full, &QMenu::aboutToShow);

    ZCommandBarModel model;
    model.rebuildRows({{"File", {lazy.menuAction(), stillEmpty.menuAction(), full.menuAction()}}});
    // Only a menu without actions is asked, and once: Lazy gains its action and is listed, Nothing
    // stays empty and gives no row, and Full already has contents and is left alone.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(emptySpy.count(), 1);
    QCOMPARE(fullSpy.count(), 0);
    QCOMPARE(displayTexts(model),
        (QStringList {"Lazy: Filled", "Full: Inside", "Command Bar: Clear History"}));
}

void tst_ZCommandBarModel::actionWithoutTextIsWarnedAbout()
{
    Fixture f;
    QAction *nameless = f.action(QString());
    // Must come before the rebuild that warns; the test also fails if the warning never arrives.
    // The address changes from run to run, so the pattern takes any hexadecimal one and whatever
    // details follow it.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(
            QStringLiteral("^Action QAction\\(0x[0-9a-f]+.*\\) in group \"File\" has no text$")));
    ZCommandBarModel model;
    model.rebuildRows({{"File", {nameless, f.action("Open")}}});
    QCOMPARE(displayTexts(model), (QStringList {"File: Open", "Command Bar: Clear History"}));
}

void tst_ZCommandBarModel::roles()
{
    Fixture f;
    QAction *plain = f.action("&Plain");
    QAction *withShortcut = f.action("Save");
    withShortcut->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    withShortcut->setIcon(QIcon(QPixmap(4, 4)));
    ZCommandBarModel model;
    model.rebuildRows({{"File", {plain, withShortcut}}});

    const QModelIndex plain0 = model.index(0, 0);
    const QModelIndex plain1 = model.index(0, 1);
    const QModelIndex save0 = model.index(1, 0);
    const QModelIndex save1 = model.index(1, 1);

    QCOMPARE(plain1.data().toString(), QString());
    QCOMPARE(save1.data().toString(), QStringLiteral("Ctrl+S"));
    QCOMPARE(plain0.data(Qt::ToolTipRole).toString(), QStringLiteral("File: Plain"));
    // The shortcut goes on a second line, and both columns give the same tip. Without a shortcut,
    // as for Plain above, there is no trailing line break.
    QCOMPARE(save0.data(Qt::ToolTipRole).toString(), QStringLiteral("File: Save\nCtrl+S"));
    QCOMPARE(save1.data(Qt::ToolTipRole).toString(), QStringLiteral("File: Save\nCtrl+S"));

    // An icon variant also for an action without icon; none in column 1.
    QCOMPARE(plain0.data(Qt::DecorationRole).metaType(), QMetaType::fromType<QIcon>());
    QVERIFY(plain0.data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!save0.data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!save1.data(Qt::DecorationRole).isValid());

    for (const QModelIndex &index : {save0, save1}) {
        // The roles are Qt::UserRole (the action) and the one after it (the score).
        const QVariant action = index.data(Qt::UserRole);
        QCOMPARE(action.metaType(), QMetaType::fromType<QAction *>());
        QCOMPARE(action.value<QAction *>(), withShortcut);
        // The type is compared on its own because toInt() would also convert, for example, a
        // string.
        QCOMPARE(index.data(Qt::UserRole + 1).metaType(), QMetaType::fromType<int>());
        QCOMPARE(index.data(Qt::UserRole + 1).toInt(), -1);
    }
    QVERIFY(!save0.data(Qt::EditRole).isValid());
    QVERIFY(!save0.data(Qt::UserRole + 2).isValid());
    // The model has three rows here, Plain, Save and Clear History, so row 5 is out of range and
    // yields no data.
    QVERIFY(!model.index(5, 0).data().isValid());
    QVERIFY(!QModelIndex().data().isValid());
}

void tst_ZCommandBarModel::recentList()
{
    ZCommandBarModel model;
    for (int i = 1; i <= 7; ++i) {
        model.noteActionRun(QString::number(i));
    }
    // Newest first and at most six: the seventh run pushes out "1".
    QCOMPARE(model.recentActionTexts(), (QStringList {"7", "6", "5", "4", "3", "2"}));
    model.noteActionRun(QStringLiteral("7"));
    // A repeated text is added again rather than moved to the front, so "7" stands twice and "2"
    // drops out.
    QCOMPARE(model.recentActionTexts(), (QStringList {"7", "7", "6", "5", "4", "3"}));

    model.setRecentActionTexts({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    // The limit holds for a list set from outside too, and keeps its front, the most recent texts.
    // The next call shows that setting replaces the list and does not merge.
    QCOMPARE(model.recentActionTexts(), (QStringList {"a", "b", "c", "d", "e", "f"}));
    model.setRecentActionTexts({"x"});
    QCOMPARE(model.recentActionTexts(), QStringList {"x"});
}

void tst_ZCommandBarModel::recencyScores_data()
{
    QTest::addColumn<QStringList>("recent"); // most recent first
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QList<int>>("scores"); // per action

    const QStringList three = {"Oldest", "Second", "Newest", "Other"};
    // Scores rise from the oldest text to the newest: Oldest 0, Second 1, Newest 2. Other is not
    // in the list and gets -1.
    QTest::newRow("three listed") << QStringList {"Newest", "Second", "Oldest"} << three
                                  << QList<int> {0, 1, 2, -1};
    // A recent text that no action has uses up no number, so Newest gets 1 here, not 2.
    QTest::newRow("second not listed")
        << QStringList {"Newest", "Second", "Oldest"} << QStringList {"Oldest", "Newest", "Other"}
        << QList<int> {0, 1, -1};
    // Counted from the oldest end, the last "Newest" takes 0, "Oldest" 1 and the first "Newest" 2,
    // which replaces the 0. The repeat thus uses up a number, and no action scores 0.
    QTest::newRow("text stored twice takes the more recent place") << QStringList {"Newest",
        "Oldest", "Newest"} << QStringList {"Oldest", "Newest"} << QList<int> {1, 2};
    QTest::newRow("exact text, markers and case count") << QStringList {"&Save",
        "open"} << QStringList {"Save", "Open", "&Save"} << QList<int> {-1, -1, 0};
    QTest::newRow("nothing recent") << QStringList {} << three << QList<int> {-1, -1, -1, -1};
}

void tst_ZCommandBarModel::recencyScores()
{
    QFETCH(QStringList, recent);
    QFETCH(QStringList, actions);
    QFETCH(QList<int>, scores);
    Fixture f;
    QList<QAction *> list;
    for (const QString &text : actions) {
        list.append(f.action(text));
    }
    ZCommandBarModel model;
    // Before the rebuild, because that is when rows get their scores; a later change to the list
    // leaves them as they are.
    model.setRecentActionTexts(recent);
    model.rebuildRows({{"G", list}});
    for (int i = 0; i < actions.size(); ++i) {
        // Row i is action i: there is one group, every action is distinct and the model's own row
        // follows them.
        QCOMPARE(model.index(i, 0).data(ZCommandBarModel::ScoreRole).toInt(), scores.at(i));
    }
    QCOMPARE(scoreOf(model, QStringLiteral("Clear History")), -1);
}

void tst_ZCommandBarModel::clearHistoryEmptiesTheListOnly()
{
    Fixture f;
    ZCommandBarModel model;
    model.setRecentActionTexts({"Save"});
    model.rebuildRows({{"File", {f.action("Save")}}});
    QCOMPARE(scoreOf(model, QStringLiteral("Save")), 0);
    // Created after the rebuild, so it would count only a reset caused by the trigger.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clearHistoryAction()->trigger();
    QVERIFY(model.recentActionTexts().isEmpty());
    // The row keeps its old score although the list is empty now. Only the list changes at once.
    QCOMPARE(scoreOf(model, QStringLiteral("Save")), 0);
    QCOMPARE(reset.count(), 0);
}

void tst_ZCommandBarModel::setDataStoresOnlyScores()
{
    Fixture f;
    ZCommandBarModel model;
    model.rebuildRows({{"File", {f.action("Save")}}});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex index = model.index(0, 0);
    QVERIFY(!model.setData(index, 42, Qt::DisplayRole));
    QVERIFY(!model.setData(index, 42, ZCommandBarModel::ActionRole));
    QCOMPARE(index.data().toString(), QStringLiteral("File: Save"));
    QCOMPARE(index.data(ZCommandBarModel::ScoreRole).toInt(), -1);
    // The answer is false even though the score is stored, as the next line shows, so callers
    // cannot use it to tell success. No dataChanged() follows either; a view must be refreshed
    // some other way.
    QVERIFY(!model.setData(index, 42, ZCommandBarModel::ScoreRole));
    QCOMPARE(index.data(ZCommandBarModel::ScoreRole).toInt(), 42);
    QVERIFY(!model.setData(QModelIndex(), 7, ZCommandBarModel::ScoreRole));
    QCOMPARE(changed.count(), 0);
}

void tst_ZCommandBarModel::deletedActionLeavesTheModel()
{
    Fixture f;
    QAction *open = f.action("Open");
    QAction *save = f.action("Save");
    QAction *quit = f.action("Quit");
    ZCommandBarModel model;
    model.rebuildRows({{"File", {open, save, quit}}});
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Deleting a child also takes it off its parent's list, so the fixture does not delete it a
    // second time.
    delete save;
    // The row goes at once, without a rebuild, and is announced as one removal.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(displayTexts(model),
        (QStringList {"File: Open", "File: Quit", "Command Bar: Clear History"}));
    delete open;
    delete quit;
    QCOMPARE(displayTexts(model), QStringList {"Command Bar: Clear History"});
    // The next rebuild no longer refers to them either.
    model.rebuildRows({});
    QCOMPARE(model.rowCount(), 1);
}

void tst_ZCommandBarModel::changedTextIsShown()
{
    Fixture f;
    QAction *open = f.action("Open");
    ZCommandBarModel model;
    model.rebuildRows({{"File", {open}}});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    open->setText(QStringLiteral("Open &Again"));
    // The new text goes through the same steps as at a rebuild: group prefix added, marker
    // removed.
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("File: Open Again"));
    QCOMPARE(changed.count(), 1);
}

// Supplies main() with the application object that the menus and pixmaps in these tests need.
QTEST_MAIN(tst_ZCommandBarModel)
#include "tst_zcommandbarmodel.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The command bar's opt-in stages: providers, keywords and untranslated texts, approximate
// matches, history and pins, toggles and disabled actions, the empty bar's order, and what
// assistive technology reads of the new rows.

#include "commandbarfiltermodel_p.h"
#include "zcommandbar.h"
#include "zcommandbarmodel_p.h"
#include "zcommandbarprovider.h"

#include <zconfigdialog.h>
#include <zconfiggroup.h>
#include <zcoreconfigskeleton.h>
#include <zrecentfilesaction.h>
#include <zsharedconfig.h>
#include <zshortcutseditor.h>
#include <zstandardaction.h>

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <clocale>
#include <memory>

namespace {

// Drives a ZCommandBar through its search line and checks the rows, the stored state and the
// accessible texts that result. The free helpers find the bar's line edit and tree view among its
// children and look rows up by their display text, while Window supplies a main window with four
// actions and builds bars over them. Most tests type a pattern, compare the listed rows and then
// press Return or use a row's context menu. History and pins live in the shared state config and
// outlast a bar, so init() clears both entries before each run. Providers must be in
// Window::providers before bar() is called.
QLineEdit *searchLine(ZCommandBar *bar)
{
    return bar->findChild<QLineEdit *>();
}

QTreeView *list(ZCommandBar *bar)
{
    return bar->findChild<QTreeView *>();
}

// Reads the rows in view order, so a caller can compare their order as well as their content. The
// texts are copies and stay valid when typing changes the model.
QStringList shownTexts(ZCommandBar *bar)
{
    QStringList texts;
    QAbstractItemModel *model = list(bar)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        texts.append(model->index(row, 0).data().toString());
    }
    return texts;
}

// Needs the complete row text, group included: "File: Save" finds the row, "Save" does not. With
// no match the index is invalid, and tests use that to check that a row is absent. The index is
// not persistent, so look the row up again after typing, pinning or toggling.
QModelIndex rowOf(ZCommandBar *bar, const QString &text)
{
    QAbstractItemModel *model = list(bar)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == text) {
            return model->index(row, 0);
        }
    }
    return QModelIndex();
}

// Reads the same group that init() clears. A missing key gives an empty list, so a deleted entry
// and an emptied one look alike here.
QStringList storedList(const QString &key)
{
    return ZConfigGroup(ZSharedConfig::openStateConfig(), QStringLiteral("General"))
        .readEntry(key, QStringList());
}

// Opens the row's context menu from the keyboard and returns its action @p name.
QAction *rowMenuAction(ZCommandBar *bar, const QString &text, const QString &name)
{
    const QModelIndex index = rowOf(bar, text);
    if (!index.isValid()) {
        return nullptr;
    }
    // The Menu key is sent to the search line, not to the view, so the row has to be current first
    // for the menu to be about it.
    list(bar)->setCurrentIndex(index);
    QTest::keyClick(searchLine(bar), Qt::Key_Menu);
    auto *menu = bar->findChild<QMenu *>(QStringLiteral("zpk_commandbar_row_menu"));
    QAction *action = menu ? menu->findChild<QAction *>(name) : nullptr;
    // findChild() sees just the actions that are children of the menu. QMenu::actions() also holds
    // actions owned by other objects, so they are searched by object name as well.
    if (menu && !action) {
        for (QAction *a : menu->actions()) {
            if (a->objectName() == name) {
                action = a;
            }
        }
    }
    return action;
}

// A provider of fixed rows.
class ListProvider : public ZCommandBarProvider
{
public:
    // The actions are made once and owned by the provider, so the same pointers come back from
    // each actions() call.
    ListProvider(const QString &name, const QStringList &texts, QObject *parent)
        : ZCommandBarProvider(parent)
        , m_name(name)
    {
        for (const QString &text : texts) {
            m_actions.append(new QAction(text, this));
        }
    }
    // Becomes the group part of the row text, as in "Bookmarks: Alpha", and is what providers()
    // expects from ProviderRole.
    QString name() const override { return m_name; }
    // Returns the same rows whatever the pattern is, so any narrowing has to come from the bar: "*
    // pra" must leave Prague alone out of Alpha, Beta and Prague.
    QList<QAction *> actions(const QString &pattern) override
    {
        patterns.append(pattern);
        return m_actions;
    }
    QStringList patterns;
    QList<QAction *> m_actions;

private:
    QString m_name;
};

// A window with File (Save, Open, Print), Edit (Undo) and the actions a test adds.
struct Window
{
    Window()
    {
        save = new QAction(QStringLiteral("&Save"), &window);
        open = new QAction(QStringLiteral("&Open"), &window);
        print = new QAction(QStringLiteral("&Print"), &window);
        undo = new QAction(QStringLiteral("&Undo"), &window);
        window.resize(900, 700);
        // The window is shown before any bar exists, because tests send keys to the bar and check
        // that it is visible.
        window.show();
    }
    // Sets the options and providers first and fills in the actions last. The group titles carry
    // mnemonics, yet the rows read "File: Save", without the ampersand. Extra actions land in a
    // third group, "Tools". The window is the bar's parent and deletes it at the end of the test
    // unless the test has done so before.
    ZCommandBar *bar(ZCommandBar::Options options = {}, const QList<QAction *> &extra = {})
    {
        auto *bar = new ZCommandBar(&window);
        bar->setOptions(options);
        for (ZCommandBarProvider *provider : std::as_const(providers)) {
            bar->addProvider(provider);
        }
        QList<ZCommandBar::ActionGroup> groups {
            {QStringLiteral("&File"), {save, open, print}}, {QStringLiteral("&Edit"), {undo}}};
        if (!extra.isEmpty()) {
            groups.append({QStringLiteral("Tools"), extra});
        }
        bar->setActions(groups);
        return bar;
    }
    QMainWindow window;
    QAction *save;
    QAction *open;
    QAction *print;
    QAction *undo;
    // Read once in each bar() call, so a provider appended later is not in that bar. The list does
    // not own the providers; tests give them the window as parent.
    QList<ZCommandBarProvider *> providers;
};

} // namespace

// Qt Test pairs each slot ending in _data with the test of the same name and runs init() and
// cleanup() around each data row, not just around each test.
class tst_CommandBarFeatures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // gettext ignores LANGUAGE in the plain C locale.
        std::setlocale(LC_ALL, "C.UTF-8");
        // Keeps text that is formatted through the default QLocale independent of the machine's
        // settings.
        QLocale::setDefault(QLocale::c());
    }
    void init()
    {
        // Without this, an action run or pinned in one test or data row would lead the empty bar
        // of the next one and change the expected order.
        ZConfigGroup general(ZSharedConfig::openStateConfig(), QStringLiteral("General"));
        general.deleteEntry("CommandBarLastUsedActions");
        general.deleteEntry("CommandBarPinnedActions");
    }
    // germanSourceText() sets this variable. Clearing it here also covers a skipped or failed
    // check, which leaves the test function early.
    void cleanup() { qunsetenv("LANGUAGE"); }

    void providers_data();
    void providers();
    void questionMarkListsPrefixes();
    void providerRowsFollowThePattern();
    void settingsProvider();
    void recentFilesProvider();
    void keywords_data();
    void keywords();
    void germanSourceText();
    void approximateWords_data();
    void approximateWords();
    void approximateRows_data();
    void approximateRows();
    void historyAndPins();
    void togglesAndDisabled_data();
    void togglesAndDisabled();
    void shortcutsEditorAtAction();
    void emptyBarOrder_data();
    void emptyBarOrder();
    void accessibleStates();
};

void tst_CommandBarFeatures::providers_data()
{
    QTest::addColumn<bool>("withoutPrefix");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");

    const QStringList both {QStringLiteral("Bookmarks: Alpha"), QStringLiteral("Bookmarks: Beta")};
    // "pr" is in Print and in Prague; Save, Open, Undo, Alpha and Beta do not contain it.
    QTest::newRow("ranked with the actions")
        << true << QStringLiteral("pr")
        << QStringList {QStringLiteral("File: Print"), QStringLiteral("Bookmarks: Prague")};
    QTest::newRow("not searched without its prefix")
        << false << QStringLiteral("pr") << QStringList {QStringLiteral("File: Print")};
    QTest::newRow("prefix alone lists the provider")
        << false << QStringLiteral("*")
        << QStringList {QStringLiteral("Bookmarks: Alpha"), QStringLiteral("Bookmarks: Beta"),
               QStringLiteral("Bookmarks: Prague")};
    // The blank between prefix and pattern must not count as part of the search, so "* pra" still
    // finds Prague.
    QTest::newRow("prefix then pattern")
        << true << QStringLiteral("* pra") << QStringList {QStringLiteral("Bookmarks: Prague")};
    // "sav" would match "File: Save" if the window's actions were searched. After the prefix just
    // the bookmarks are, and none of the three matches.
    QTest::newRow("prefix leaves the actions out")
        << true << QStringLiteral("*sav") << QStringList {};
    Q_UNUSED(both)
}

void tst_CommandBarFeatures::providers()
{
    QFETCH(bool, withoutPrefix);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);

    Window w;
    auto *bookmarks = new ListProvider(QStringLiteral("Bookmarks"),
        {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Prague")}, &w.window);
    bookmarks->setPrefix(QStringLiteral("*"));
    bookmarks->setSearchedWithoutPrefix(withoutPrefix);
    w.providers.append(bookmarks);
    ZCommandBar *bar = w.bar();
    QTest::keyClicks(searchLine(bar), typed);
    QStringList texts = shownTexts(bar);
    // Both lists are sorted, so this compares which rows are shown and not how they are ranked.
    texts.sort();
    shown.sort();
    QCOMPARE(texts, shown);
    // Each row says where it came from.
    for (const QString &text : std::as_const(texts)) {
        // Rows from the window's own groups report the provider name "Actions"; the others report
        // their provider's name().
        QCOMPARE(rowOf(bar, text).data(ZCommandBarModel::ProviderRole).toString(),
            text.startsWith(QLatin1String("Bookmarks")) ? QStringLiteral("Bookmarks")
                                                        : QStringLiteral("Actions"));
    }
    if (!shown.isEmpty()) {
        // Running a provider's row triggers its action.
        const QModelIndex first = list(bar)->model()->index(0, 0);
        // The action is fetched before Return, since running a row can close the bar. It belongs
        // to the window or the provider, not to the bar, so the spy's target outlives that. No
        // arrow key is pressed: the first row must already be the current one.
        auto *action = first.data(ZCommandBarModel::ActionRole).value<QAction *>();
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keyClick(searchLine(bar), Qt::Key_Return);
        QCOMPARE(triggered.count(), 1);
    }
}

void tst_CommandBarFeatures::questionMarkListsPrefixes()
{
    Window w;
    auto *bookmarks
        = new ListProvider(QStringLiteral("Bookmarks"), {QStringLiteral("Alpha")}, &w.window);
    bookmarks->setPrefix(QStringLiteral("*"));
    // This provider gets no prefix, so it must be missing from the list that "?" gives.
    auto *plain = new ListProvider(QStringLiteral("Plain"), {QStringLiteral("Gamma")}, &w.window);
    w.providers = {bookmarks, plain};
    ZCommandBar *bar = w.bar();
    QTest::keyClicks(searchLine(bar), QStringLiteral("?"));
    QCOMPARE(shownTexts(bar), QStringList {QStringLiteral("Prefixes: *  Bookmarks")});
    // Choosing the row starts a search of that provider, and the bar stays open.
    QTest::keyClick(searchLine(bar), Qt::Key_Return);
    QVERIFY(bar->isVisible());
    QCOMPARE(searchLine(bar)->text(), QStringLiteral("*"));
    // The search line now holds the bare prefix, which lists the whole provider just as if the
    // user had typed "*".
    QCOMPARE(shownTexts(bar), QStringList {QStringLiteral("Bookmarks: Alpha")});
    delete bar;

    // Without providers "?" is searched as before.
    Window none;
    ZCommandBar *plainBar = none.bar();
    QTest::keyClicks(searchLine(plainBar), QStringLiteral("?"));
    // None of the four action texts contains a question mark, so treating it as ordinary text
    // leaves nothing to show.
    QVERIFY(shownTexts(plainBar).isEmpty());
    delete plainBar;
}

void tst_CommandBarFeatures::providerRowsFollowThePattern()
{
    // A provider whose rows depend on the text: asked on every change, listed anew.
    class Calculator : public ZCommandBarProvider
    {
    public:
        using ZCommandBarProvider::ZCommandBarProvider;
        QString name() const override { return QStringLiteral("Go to"); }
        QList<QAction *> actions(const QString &pattern) override
        {
            // The pattern has to arrive without the provider's prefix, because toInt() fails on
            // ":4". Text that is not a whole number, the empty text included, gives no row.
            bool ok = false;
            const int line = pattern.toInt(&ok);
            if (!ok) {
                return {};
            }
            if (!m_action) {
                m_action = new QAction(this);
            }
            m_action->setText(QStringLiteral("Line %1").arg(line));
            return {m_action};
        }
        QAction *m_action = nullptr;
    };
    Window w;
    auto *calculator = new Calculator(&w.window);
    calculator->setPrefix(QStringLiteral(":"));
    w.providers.append(calculator);
    ZCommandBar *bar = w.bar();
    QTest::keyClicks(searchLine(bar), QStringLiteral(":4"));
    QCOMPARE(shownTexts(bar), QStringList {QStringLiteral("Go to: Line 4")});
    QTest::keyClick(searchLine(bar), Qt::Key_2);
    QCOMPARE(shownTexts(bar), QStringList {QStringLiteral("Go to: Line 42")});
    delete bar;
}

void tst_CommandBarFeatures::settingsProvider()
{
    const QString file = QStringLiteral("commandbarsettingsrc");
    ZCoreConfigSkeleton skeleton(ZSharedConfig::openConfig(file, ZConfig::SimpleConfig));
    skeleton.setCurrentGroup(QStringLiteral("General"));
    skeleton.addItemInt(QStringLiteral("FontSize"), 10);
    skeleton.addItemInt(QStringLiteral("Width"), 80);
    auto *dialog = new ZConfigDialog(nullptr, QStringLiteral("commandbar"), &skeleton);
    auto *general = new QWidget;
    auto *generalLayout = new QVBoxLayout(general);
    auto *width = new QSpinBox;
    // Named after the skeleton's "Width" item with zcfg_ in front, which pairs the widget with
    // that item. The font size box below follows the same pattern.
    width->setObjectName(QStringLiteral("zcfg_Width"));
    auto *widthLabel = new QLabel(QStringLiteral("&Width:"));
    // The buddy ties the label's text to the field it describes, so a row named after the label
    // can lead to the spin box.
    widthLabel->setBuddy(width);
    generalLayout->addWidget(widthLabel);
    generalLayout->addWidget(width);
    dialog->addPage(general, QStringLiteral("General"));
    auto *appearance = new QWidget;
    auto *appearanceLayout = new QVBoxLayout(appearance);
    auto *size = new QSpinBox;
    size->setObjectName(QStringLiteral("zcfg_FontSize"));
    // The mnemonic and the colon must both go from the row: "Font si&ze:" is listed as "Font
    // size", after the title of its page.
    auto *sizeLabel = new QLabel(QStringLiteral("Font si&ze:"));
    sizeLabel->setBuddy(size);
    appearanceLayout->addWidget(sizeLabel);
    appearanceLayout->addWidget(size);
    ZPageWidgetItem *appearancePage = dialog->addPage(appearance, QStringLiteral("Appearance"));
    // The dialog has no parent, so this pointer deletes it together with its pages. Locals are
    // destroyed in reverse order: first the window with the provider that uses the dialog, then
    // the dialog, then the skeleton the dialog was built on. Keep the declarations in this order.
    const std::unique_ptr<ZConfigDialog> owner(dialog);

    Window w;
    auto *settings = new ZConfigDialogCommandBarProvider(dialog, &w.window);
    QCOMPARE(settings->prefix(), QStringLiteral(","));
    w.providers.append(settings);
    ZCommandBar *bar = w.bar();
    // The Width field on the General page does not match "font", so a single row is left.
    QTest::keyClicks(searchLine(bar), QStringLiteral(",font"));
    QCOMPARE(shownTexts(bar), QStringList {QStringLiteral("Settings: Appearance: Font size")});
    QTest::keyClick(searchLine(bar), Qt::Key_Return);
    QTRY_VERIFY(dialog->isVisible());
    // Appearance was added after General, so merely opening the dialog at its first page would
    // fail here.
    QCOMPARE(dialog->currentPage(), appearancePage);
    QCOMPARE(dialog->searchText(), QStringLiteral("Font size"));
    // Focus arrives through the event loop once the window is active, so the check has to wait for
    // it.
    QTRY_VERIFY(size->hasFocus());
}

void tst_CommandBarFeatures::recentFilesProvider()
{
    Window w;
    auto *recent = new ZRecentFilesAction(QStringLiteral("Open &Recent"), &w.window);
    recent->addUrl(QUrl::fromLocalFile(QStringLiteral("/srv/work/notes.txt")));
    recent->addUrl(QUrl::fromLocalFile(QStringLiteral("/srv/work/plan.odt")));
    auto *provider = new ZRecentFilesCommandBarProvider(recent, &w.window);
    w.providers.append(provider);
    ZCommandBar *bar = w.bar();
    // No prefix is set in this test, so "@" has to be the provider's own default. "plan" matches
    // the second file and not notes.txt.
    QTest::keyClicks(searchLine(bar), QStringLiteral("@plan"));
    const QStringList texts = shownTexts(bar);
    QCOMPARE(texts.size(), 1);
    // Just the group part is compared, because the rest is the label that the recent files action
    // gives its entry.
    QVERIFY2(texts.first().startsWith(QLatin1String("Recent Files: ")), qPrintable(texts.first()));
    // The spy watches the recent files action and not the row's action, so Return has to go all
    // the way through it and deliver the right URL.
    QSignalSpy selected(recent, &ZRecentFilesAction::urlSelected);
    QTest::keyClick(searchLine(bar), Qt::Key_Return);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.first().first().toUrl(),
        QUrl::fromLocalFile(QStringLiteral("/srv/work/plan.odt")));
}

void tst_CommandBarFeatures::keywords_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");

    // "Tools: Preferences" has the keyword "settings"; "Tools: Settings Sync" matches its text.
    QTest::newRow("keyword finds it")
        << true << QStringLiteral("colours") << QStringList {QStringLiteral("Tools: Appearance")};
    // The order counts here, because keywords() compares the lists unsorted: the row with
    // "Settings" in its own text comes first, the one that merely has it as a keyword second.
    QTest::newRow("text match above keyword match")
        << true << QStringLiteral("settings")
        << QStringList {
               QStringLiteral("Tools: Settings Sync"), QStringLiteral("Tools: Preferences")};
    QTest::newRow("keywords unused by default")
        << false << QStringLiteral("settings")
        << QStringList {QStringLiteral("Tools: Settings Sync")};
    // "Farben" is neither in the row text nor among the keywords, so the match must come from the
    // source text, which MatchKeywords covers as well.
    QTest::newRow("untranslated text")
        << true << QStringLiteral("farben") << QStringList {QStringLiteral("Tools: Appearance")};
}

void tst_CommandBarFeatures::keywords()
{
    QFETCH(bool, option);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);

    Window w;
    auto *preferences = new QAction(QStringLiteral("Preferences"), &w.window);
    // The keywords are capitalised and the patterns are typed in lower case, so these rows also
    // need a match that ignores case.
    ZCommandBar::setKeywords(preferences, {QStringLiteral("Settings"), QStringLiteral("Options")});
    auto *sync = new QAction(QStringLiteral("Settings Sync"), &w.window);
    auto *appearance = new QAction(QStringLiteral("Appearance"), &w.window);
    ZCommandBar::setKeywords(appearance, {QStringLiteral("Colours")});
    ZCommandBar::setSourceText(appearance, QStringLiteral("Farben"));
    QCOMPARE(ZCommandBar::keywords(appearance), QStringList {QStringLiteral("Colours")});
    ZCommandBar *bar = w.bar(option ? ZCommandBar::MatchKeywords : ZCommandBar::NoOptions,
        {preferences, sync, appearance});
    QTest::keyClicks(searchLine(bar), typed);
    QCOMPARE(shownTexts(bar), shown);
    delete bar;
}

void tst_CommandBarFeatures::germanSourceText()
{
    // Must be set before the standard actions are created, so that their texts come out in German.
    qputenv("LANGUAGE", "de");
    Window w;
    QAction *save = ZStandardAction::save(nullptr, nullptr, &w.window);
    QAction *quit = ZStandardAction::quit(nullptr, nullptr, &w.window);
    QAction *find = ZStandardAction::find(nullptr, nullptr, &w.window);
    // English text here means that no translation was found, and the cases below would have
    // nothing to tell apart.
    if (save->text() == QLatin1String("&Save")) {
        QSKIP("The German catalogue is not installed");
    }
    QCOMPARE(save->text(), QStringLiteral("&Speichern"));

    struct Case
    {
        QString typed;
        QString found;
    };
    // None of the typed words is in the German row texts. Each must find nothing by default and
    // its action once MatchKeywords is on.
    const Case cases[] = {
        {QStringLiteral("save"), QStringLiteral("Datei: Speichern")},
        {QStringLiteral("exit"), QStringLiteral("Datei: Beenden")},
        {QStringLiteral("search"), QStringLiteral("Datei: Suchen …")},
    };
    for (const Case &c : cases) {
        for (const bool option : {false, true}) {
            // The bar is built by hand because Window::bar() would add the window's own English
            // "&Save", and "save" would then match even without the option.
            auto *bar = new ZCommandBar(&w.window);
            bar->setOptions(option ? ZCommandBar::MatchKeywords : ZCommandBar::NoOptions);
            bar->setActions({{QStringLiteral("Datei"), {save, quit, find}}});
            QTest::keyClicks(searchLine(bar), c.typed);
            const QStringList texts = shownTexts(bar);
            if (option) {
                QVERIFY2(!texts.isEmpty(), qPrintable(c.typed));
                // The last two characters are left out on both sides, which drops the blank and
                // the ellipsis: "Datei: Suchen …" has 15 characters and is compared as the 13 of
                // "Datei: Suchen".
                QCOMPARE(texts.first().left(c.found.size() - 2), c.found.left(c.found.size() - 2));
            } else {
                QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('|'))));
            }
            delete bar;
        }
    }
}

void tst_CommandBarFeatures::approximateWords_data()
{
    // Together the rows fix the rule: each word of the pattern must fit a word of the text, or the
    // start of one, with at most one typo. A typo is two neighbours swapped, or one letter
    // replaced, added or left out.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("near");

    const QString save = QStringLiteral("File: Save");
    QTest::newRow("neighbours swapped") << QStringLiteral("svae") << save << true;
    QTest::newRow("letter replaced") << QStringLiteral("sabe") << save << true;
    QTest::newRow("letter added") << QStringLiteral("saave") << save << true;
    QTest::newRow("letter left out") << QStringLiteral("sve") << save << true;
    QTest::newRow("case aside") << QStringLiteral("SVAE") << save << true;
    // Swapping "fn" back gives "config", the start of "Configure". The missing rest of the word
    // must not count as further typos.
    QTest::newRow("start of a longer word")
        << QStringLiteral("cofnig") << QStringLiteral("Settings: Configure") << true;
    QTest::newRow("one typo in each word")
        << QStringLiteral("prnit documnet") << QStringLiteral("File: Print Document") << true;
    // Dropping the first "e" gives "svae", which still needs a swap to become "save". That makes
    // two typos in one word.
    QTest::newRow("two typos in one word") << QStringLiteral("sevae") << save << false;
    QTest::newRow("two typos in a short word") << QStringLiteral("vsea") << save << false;
    // "prnit" is near "Print", but "dcmnt" lacks three letters of "Document". One word that fails
    // rejects the whole pattern.
    QTest::newRow("one word far off")
        << QStringLiteral("prnit dcmnt") << QStringLiteral("File: Print Document") << false;
    // "av" is inside "Save" but does not start it. With so few letters, one typo would fit nearly
    // anything.
    QTest::newRow("short word must start a word") << QStringLiteral("av") << save << false;
    // "fi" starts "File" as typed, and "sabe" is one letter away from "Save".
    QTest::newRow("short word as typed") << QStringLiteral("fi sabe") << save << true;
    QTest::newRow("nothing alike") << QStringLiteral("xyzzy") << save << false;
    // There is no word that could be near anything, so this must count as no match.
    QTest::newRow("empty pattern") << QString() << save << false;
    QTest::newRow("two letters left out")
        << QStringLiteral("ve") << QStringLiteral("File: Save") << false;
}

void tst_CommandBarFeatures::approximateWords()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, near);
    // Called without a model or a bar, so this covers the word rule alone; approximateRows()
    // covers when the bar applies it.
    QCOMPARE(CommandBarFilterModel::approximatelyMatches(pattern, text), near);
}

void tst_CommandBarFeatures::approximateRows_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("approximate");

    QTest::newRow("typo offered") << true << QStringLiteral("svae")
                                  << QStringList {QStringLiteral("File: Save")}
                                  << QStringList {QStringLiteral("File: Save")};
    // "prnit" really starts "Prnit Queue" and is one swap away from "Print", so the guess has to
    // come second although it looks like the likelier wish.
    QTest::newRow("below every real match")
        << true << QStringLiteral("prnit")
        << QStringList {QStringLiteral("Tools: Prnit Queue"), QStringLiteral("File: Print")}
        << QStringList {QStringLiteral("File: Print")};
    QTest::newRow("off by default")
        << false << QStringLiteral("svae") << QStringList {} << QStringList {};
    // "o" matches many rows: no guesses among them.
    QTest::newRow("enough real matches")
        << true << QStringLiteral("o")
        << QStringList {QStringLiteral("File: Open"), QStringLiteral("Edit: Undo"),
               QStringLiteral("Tools: Prnit Queue")}
        << QStringList {};
}

void tst_CommandBarFeatures::approximateRows()
{
    QFETCH(bool, option);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, approximate);

    Window w;
    auto *queue = new QAction(QStringLiteral("Prnit Queue"), &w.window);
    ZCommandBar *bar
        = w.bar(option ? ZCommandBar::ApproximateMatches : ZCommandBar::NoOptions, {queue});
    QTest::keyClicks(searchLine(bar), typed);
    const QStringList texts = shownTexts(bar);
    // For "o" the named rows just have to be present, since the list may hold others. In the
    // remaining cases the complete list and its order must agree.
    if (approximate.isEmpty() && !shown.isEmpty() && typed == QLatin1String("o")) {
        for (const QString &text : std::as_const(shown)) {
            QVERIFY2(texts.contains(text), qPrintable(text));
        }
    } else {
        QCOMPARE(texts, shown);
    }
    for (const QString &text : texts) {
        const QModelIndex index = rowOf(bar, text);
        // The loop covers each listed row, so where no guess is expected it also proves that no
        // row is marked as one. A guess is marked twice: in italics for the eye and in the
        // accessible text for a screen reader.
        const bool guessed = approximate.contains(text);
        QCOMPARE(index.data(Qt::FontRole).value<QFont>().italic(), guessed);
        QCOMPARE(index.data(Qt::AccessibleTextRole)
                     .toString()
                     .endsWith(QLatin1String("approximate match")),
            guessed);
    }
    delete bar;
}

void tst_CommandBarFeatures::historyAndPins()
{
    Window w;
    {
        ZCommandBar *bar = w.bar();
        bar->setHistoryLength(2);
        QCOMPARE(bar->historyLength(), 2);
        delete bar;
    }
    // Three runs with a history of two keep the two most recent.
    for (QAction *action : {w.save, w.open, w.print}) {
        // Each run uses a new bar, so the history has to travel through the config. It grows from
        // Save to Open, Save, and then to Print, Open: the newest comes first, and Save drops out
        // at a length of two.
        auto *bar = new ZCommandBar(&w.window);
        bar->setHistoryLength(2);
        bar->setActions({{QStringLiteral("&File"), {w.save, w.open, w.print}}});
        // The ampersand marks the mnemonic and is not part of the row text, so it is not typed.
        QTest::keyClicks(searchLine(bar), action->text().remove(QLatin1Char('&')));
        QTest::keyClick(searchLine(bar), Qt::Key_Return);
        delete bar;
    }
    // Entries are stored under the action's text with its ampersand. Any test that writes these
    // keys itself has to use the same form.
    QCOMPARE(storedList(QStringLiteral("CommandBarLastUsedActions")),
        (QStringList {QStringLiteral("&Print"), QStringLiteral("&Open")}));

    // Removing from the history, from the row's menu.
    {
        ZCommandBar *bar = w.bar();
        QAction *remove = rowMenuAction(
            bar, QStringLiteral("File: Open"), QStringLiteral("remove_from_history"));
        QVERIFY(remove);
        QVERIFY(remove->isEnabled());
        remove->trigger();
        // Removing an entry does not close the bar, so the open list has to be rearranged in
        // place.
        QVERIFY(bar->isVisible());
        QCOMPARE(shownTexts(bar).first(), QStringLiteral("File: Print"));
        // Without its history entry, Open falls back into the alphabetical rest, behind Print at 0
        // and at least "Edit: Undo", so its row is above 1. Had the row vanished, indexOf() would
        // give -1 and fail the check too.
        QVERIFY(shownTexts(bar).indexOf(QStringLiteral("File: Open")) > 1);
        // A row that is not in the history has nothing to remove.
        QAction *nothing = rowMenuAction(
            bar, QStringLiteral("Edit: Undo"), QStringLiteral("remove_from_history"));
        QVERIFY(nothing);
        QVERIFY(!nothing->isEnabled());
        // Pinned: at the top of the empty bar, above the history, and kept.
        QAction *pin = rowMenuAction(bar, QStringLiteral("Edit: Undo"), QStringLiteral("pin"));
        QVERIFY(pin);
        pin->trigger();
        QCOMPARE(shownTexts(bar).mid(0, 2),
            (QStringList {QStringLiteral("Edit: Undo"), QStringLiteral("File: Print")}));
        delete bar;
    }
    // Read after the bar is gone, so these checks see what was stored and not what a bar still
    // holds.
    QCOMPARE(storedList(QStringLiteral("CommandBarLastUsedActions")),
        QStringList {QStringLiteral("&Print")});
    QCOMPARE(storedList(QStringLiteral("CommandBarPinnedActions")),
        QStringList {QStringLiteral("&Undo")});
    {
        ZCommandBar *bar = w.bar();
        QCOMPARE(shownTexts(bar).first(), QStringLiteral("Edit: Undo"));
        QVERIFY(
            rowOf(bar, QStringLiteral("Edit: Undo")).data(ZCommandBarModel::PinnedRole).toBool());
        // The menu entry keeps the object name "pin" for a pinned row, and triggering it then
        // takes the pin away.
        QAction *unpin = rowMenuAction(bar, QStringLiteral("Edit: Undo"), QStringLiteral("pin"));
        QVERIFY(unpin);
        unpin->trigger();
        // Print is still the one history entry, so it leads again once nothing is pinned above it.
        QCOMPARE(shownTexts(bar).first(), QStringLiteral("File: Print"));
        delete bar;
    }
    QVERIFY(storedList(QStringLiteral("CommandBarPinnedActions")).isEmpty());
}

void tst_CommandBarFeatures::togglesAndDisabled_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("toggledInPlace");
    QTest::addColumn<bool>("disabledListed");

    // Without options a checkable action runs like any other and closes the bar, and a disabled
    // action is not listed at all.
    QTest::newRow("default") << 0 << true << false << false;
    QTest::newRow("toggle in place") << int(ZCommandBar::ToggleInPlace) << true << true << false;
    QTest::newRow("disabled shown")
        << int(ZCommandBar::ShowDisabledActions) << true << false << true;
}

void tst_CommandBarFeatures::togglesAndDisabled()
{
    QFETCH(int, options);
    QFETCH(bool, listed);
    QFETCH(bool, toggledInPlace);
    QFETCH(bool, disabledListed);

    Window w;
    auto *wrap = new QAction(QStringLiteral("Word Wrap"), &w.window);
    wrap->setCheckable(true);
    auto *gone = new QAction(QStringLiteral("Unavailable Thing"), &w.window);
    gone->setEnabled(false);
    QSignalSpy goneTriggered(gone, &QAction::triggered);
    // The choices of an exclusive group are no toggles: they run as before.
    auto *modes = new QActionGroup(&w.window);
    auto *mode = new QAction(QStringLiteral("Mode Choice"), modes);
    mode->setCheckable(true);
    // Running a row may delete the bar. A QPointer turns null then, and the checks below can ask
    // for that.
    QPointer<ZCommandBar> bar = w.bar(ZCommandBar::Options(options), {wrap, gone, mode});
    QVERIFY(!rowOf(bar, QStringLiteral("Tools: Mode Choice")).data(Qt::CheckStateRole).isValid());

    QCOMPARE(rowOf(bar, QStringLiteral("Tools: Unavailable Thing")).isValid(), disabledListed);
    if (disabledListed) {
        QTest::keyClicks(searchLine(bar), QStringLiteral("unavail"));
        const QModelIndex index = rowOf(bar, QStringLiteral("Tools: Unavailable Thing"));
        QVERIFY(!index.flags().testFlag(Qt::ItemIsEnabled));
        // The row is made current in code, so that Return meets the disabled row no matter which
        // row the bar would pick by itself.
        list(bar)->setCurrentIndex(index);
        QTest::keyClick(searchLine(bar), Qt::Key_Return);
        QCOMPARE(goneTriggered.count(), 0);
        QVERIFY(bar && bar->isVisible());
        // Item views receive mouse events on their viewport, and visualRect() is in viewport
        // coordinates, so the click is aimed there.
        QTest::mouseClick(
            list(bar)->viewport(), Qt::LeftButton, {}, list(bar)->visualRect(index).center());
        QCOMPARE(goneTriggered.count(), 0);
        // Otherwise the next text would be appended as "unavailwrap" and match nothing.
        searchLine(bar)->clear();
    }

    QTest::keyClicks(searchLine(bar), QStringLiteral("wrap"));
    const QModelIndex row = rowOf(bar, QStringLiteral("Tools: Word Wrap"));
    QCOMPARE(row.isValid(), listed);
    // A check state is offered just with ToggleInPlace. Without it the row has none, although the
    // action is checkable.
    QCOMPARE(row.data(Qt::CheckStateRole).isValid(), toggledInPlace);
    QTest::keyClick(searchLine(bar), Qt::Key_Return);
    QVERIFY(wrap->isChecked());
    if (toggledInPlace) {
        QVERIFY(bar && bar->isVisible());
        QCOMPARE(rowOf(bar, QStringLiteral("Tools: Word Wrap")).data(Qt::CheckStateRole).toInt(),
            int(Qt::Checked));
        // The text is still "wrap" and the row still current, so a second Return must undo the
        // first.
        QTest::keyClick(searchLine(bar), Qt::Key_Return);
        QVERIFY(!wrap->isChecked());
        QCOMPARE(rowOf(bar, QStringLiteral("Tools: Word Wrap")).data(Qt::CheckStateRole).toInt(),
            int(Qt::Unchecked));
    } else {
        // Either state will do, since the bar may be hidden at once and deleted later. Deleting a
        // null pointer below does nothing.
        QVERIFY(!bar || !bar->isVisible());
    }
    delete bar;
}

void tst_CommandBarFeatures::shortcutsEditorAtAction()
{
    Window w;
    ZShortcutsEditor editor;
    {
        // No editor given: no such row action.
        ZCommandBar *bar = w.bar();
        // Finding "pin" proves that the menu opened. Without this check, a menu that never
        // appeared would also pass the next one.
        QVERIFY(rowMenuAction(bar, QStringLiteral("File: Save"), QStringLiteral("pin")));
        QVERIFY(!rowMenuAction(
            bar, QStringLiteral("File: Save"), QStringLiteral("configure_shortcut")));
        delete bar;
    }
    QPointer<ZCommandBar> bar = new ZCommandBar(&w.window);
    bar->setShortcutsEditor(&editor);
    bar->setActions({{QStringLiteral("&File"), {w.save, w.open}}});
    QAction *configure
        = rowMenuAction(bar, QStringLiteral("File: Open"), QStringLiteral("configure_shortcut"));
    QVERIFY(configure);
    configure->trigger();
    QTRY_VERIFY(editor.isVisible());
    bool filtered = false;
    // Any line edit in the editor that holds "Open" counts as its filter. The text must be the
    // bare action name, without ampersand or group.
    for (const QLineEdit *edit : editor.findChildren<QLineEdit *>()) {
        filtered = filtered || edit->text() == QLatin1String("Open");
    }
    QVERIFY(filtered);
    // Choosing the entry must also get rid of the bar. The deletion may wait for the event loop,
    // hence the retrying check.
    QTRY_VERIFY(!bar);
}

void tst_CommandBarFeatures::emptyBarOrder_data()
{
    QTest::addColumn<bool>("menuOrder");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QString>("last");

    // Undo is pinned and Print is in the history, so they lead. The rest is alphabetical by the
    // whole row text, which puts "Charset" ahead of "File" and "Tools".
    QTest::newRow("alphabetical by default")
        << false
        << QStringList {QStringLiteral("Edit: Undo"), QStringLiteral("File: Print"),
               QStringLiteral("Charset 0: Encoding 0")}
        << QStringLiteral("Tools: Zoom");
    // After the pinned and the recent row, Save and Open follow in the order given to
    // setActions(). Print is not repeated there, because it has already been listed as recent.
    QTest::newRow("menu order") << true
                                << QStringList {QStringLiteral("Edit: Undo"),
                                       QStringLiteral("File: Print"), QStringLiteral("File: Save"),
                                       QStringLiteral("File: Open"), QStringLiteral("Tools: Zoom")}
                                << QStringLiteral("Charset 9: Encoding 39");
}

void tst_CommandBarFeatures::emptyBarOrder()
{
    QFETCH(bool, menuOrder);
    QFETCH(QStringList, first);
    QFETCH(QString, last);

    // Both entries are written before the bar is created, so that it starts with one recent and
    // one pinned action.
    ZConfigGroup(ZSharedConfig::openStateConfig(), QStringLiteral("General"))
        .writeEntry("CommandBarLastUsedActions", QStringList {QStringLiteral("&Print")});
    ZConfigGroup(ZSharedConfig::openStateConfig(), QStringLiteral("General"))
        .writeEntry("CommandBarPinnedActions", QStringList {QStringLiteral("&Undo")});
    Window w;
    // A generated submenu of 40 encodings in ten script submenus.
    QMenu encodings(QStringLiteral("&Encoding"));
    for (int script = 0; script < 10; ++script) {
        QMenu *sub = encodings.addMenu(QStringLiteral("Charset %1").arg(script));
        for (int i = 0; i < 4; ++i) {
            // The numbers run on across the submenus: Charset 2 holds 8 to 11, and Charset 9 ends
            // with 9 * 4 + 3 = 39.
            sub->addAction(QStringLiteral("Encoding %1").arg(script * 4 + i));
        }
    }
    auto *zoom = new QAction(QStringLiteral("Zoom"), &w.window);
    // The submenu is passed as a single action. The bar must list the entries inside it, each
    // under the title of its nearest menu: "Charset 0: Encoding 0", not "Tools: Encoding".
    ZCommandBar *bar = w.bar(menuOrder ? ZCommandBar::MenuOrderWhenEmpty : ZCommandBar::NoOptions,
        {encodings.menuAction(), zoom});
    QStringList texts = shownTexts(bar);
    // Four window actions, Zoom, the 40 encodings and the bar's own Clear History row make 46.
    // Pinned and recent rows are moved to the top, not listed twice.
    QCOMPARE(texts.size(), 4 + 1 + 40 + 1);
    QCOMPARE(texts.mid(0, first.size()), first);
    if (menuOrder) {
        // The bar's own row before the long list, which comes last in its order.
        QCOMPARE(texts.at(5), QStringLiteral("Command Bar: Clear History"));
        QCOMPARE(texts.at(6), QStringLiteral("Charset 0: Encoding 0"));
        QCOMPARE(texts.last(), last);
        // Typing and erasing gives the same order back.
        QTest::keyClicks(searchLine(bar), QStringLiteral("enc"));
        searchLine(bar)->clear();
        QCOMPARE(shownTexts(bar), texts);
    } else {
        // The generated list ahead of the File menu, as the alphabet has it.
        QVERIFY(texts.indexOf(QStringLiteral("Charset 9: Encoding 39"))
            < texts.indexOf(QStringLiteral("File: Open")));
        QCOMPARE(texts.last(), last);
    }
    delete bar;
}

void tst_CommandBarFeatures::accessibleStates()
{
    ZConfigGroup(ZSharedConfig::openStateConfig(), QStringLiteral("General"))
        .writeEntry("CommandBarPinnedActions", QStringList {QStringLiteral("&Save")});
    Window w;
    auto *wrap = new QAction(QStringLiteral("Word Wrap"), &w.window);
    wrap->setCheckable(true);
    wrap->setChecked(true);
    auto *gone = new QAction(QStringLiteral("Unavailable Thing"), &w.window);
    gone->setEnabled(false);
    // All three options are on at once, so the states also have to be reported properly in
    // combination.
    ZCommandBar *bar = w.bar(ZCommandBar::ToggleInPlace | ZCommandBar::ShowDisabledActions
            | ZCommandBar::ApproximateMatches,
        {wrap, gone});
    QTreeView *view = list(bar);
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(view);
    QVERIFY(tree);
    // The cells are read through the view's accessible table, the way a screen reader gets them,
    // and not from the model's roles.
    QAccessibleTableInterface *table = tree->tableInterface();
    QVERIFY(table);
    // Gives nullptr for a row that is not listed, so each result is verified before use. Cells go
    // by row number, so ask again after typing has changed the rows.
    const auto cellOf = [&](const QString &text) -> QAccessibleInterface * {
        const QModelIndex index = rowOf(bar, text);
        return index.isValid() ? table->cellAt(index.row(), 0) : nullptr;
    };

    QAccessibleInterface *saveCell = cellOf(QStringLiteral("File: Save"));
    QVERIFY(saveCell);
    QVERIFY2(saveCell->text(QAccessible::Name).endsWith(QLatin1String(", pinned")),
        qPrintable(saveCell->text(QAccessible::Name)));
    QAccessibleInterface *wrapCell = cellOf(QStringLiteral("Tools: Word Wrap"));
    QVERIFY(wrapCell);
    QVERIFY(wrapCell->state().checkable);
    QVERIFY(wrapCell->state().checked);
    QVERIFY(wrapCell->text(QAccessible::Name).endsWith(QLatin1String(", on")));
    QAccessibleInterface *goneCell = cellOf(QStringLiteral("Tools: Unavailable Thing"));
    QVERIFY(goneCell);
    // A disabled row stays readable, with the reason in its name, but must not claim that it can
    // be selected or focused.
    QVERIFY(!goneCell->state().selectable);
    QVERIFY(!goneCell->state().focusable);
    QVERIFY(goneCell->text(QAccessible::Name).endsWith(QLatin1String(", unavailable")));

    // "wrpa" is "wrap" with its last two letters swapped, so the row is a guess. It is also a
    // checked toggle, and the note about the match must still end the name.
    QTest::keyClicks(searchLine(bar), QStringLiteral("wrpa"));
    QAccessibleInterface *guess = cellOf(QStringLiteral("Tools: Word Wrap"));
    QVERIFY(guess);
    QVERIFY2(guess->text(QAccessible::Name).endsWith(QLatin1String("approximate match")),
        qPrintable(guess->text(QAccessible::Name)));
    delete bar;
}

// Supplies main() with the application object that the widgets need. The .moc include below is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_CommandBarFeatures)
#include "tst_commandbarfeatures.moc"

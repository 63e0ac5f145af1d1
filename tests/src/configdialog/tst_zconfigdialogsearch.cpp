// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigdialog.h"
#include "zconfigdialogmanager.h"
#include "zframecheck_p.h"
#include "zpagenavigation_p.h"

#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>
#include <zlocalizedstring.h>
#include <zpagewidgetitem.h>
#include <zsharedconfig.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <clocale>

namespace {

// Settings "Width" (int) and "Wrap" (bool) in group "General" of the file @p fileName.
struct Settings
{
    // Each test declares its Settings before its dialog. Locals are destroyed in reverse order, so
    // the dialog goes first and does not outlive the skeleton it was given a pointer to. Keep that
    // order in new tests.
    explicit Settings(const QString &fileName)
        : skeleton(ZSharedConfig::openConfig(fileName, ZConfig::SimpleConfig))
    {
        // The group is chosen before the two items are added, since an item goes into the group
        // that is current when it is added.
        skeleton.setCurrentGroup(QStringLiteral("General"));
        // 80 and false are the defaults that changed and unchanged widgets are told apart by. A
        // spin box set to 120 counts as changed, and one set back to 80 does not.
        width = skeleton.addItemInt(QStringLiteral("Width"), 80);
        wrap = skeleton.addItemBool(QStringLiteral("Wrap"), false);
    }
    ZCoreConfigSkeleton skeleton;
    // Plain pointers to items that the skeleton created. Nothing here deletes them, and they are
    // for use only while this struct lives.
    ZConfigSkeletonItem *width;
    ZConfigSkeletonItem *wrap;
};

// A page of one check box; nothing on it matches the words the tests search for.
QWidget *fillerPage(const QString &text = QStringLiteral("Plain option"))
{
    // The page starts without a parent. The caller hands it to addPage() at once, and a page left
    // over would show up as a top-level widget in cleanupTestCase().
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // The layout is already installed on the page, so adding the check box to it also makes the
    // page its parent.
    layout->addWidget(new QCheckBox(text));
    return page;
}

// The lookup goes by object name and gives null when the dialog has no such field. offByDefault()
// relies on that null before the search is first switched on. After switching it off the field is
// still found, but is not visible.
QLineEdit *searchField(ZConfigDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("searchField"));
}

// Whether the page list shows @p item enabled.
bool listed(ZConfigDialog *dialog, ZPageWidgetItem *item)
{
    // The position in pages() serves as the row of the page list. The face asked about is the
    // list, so tests that set another face call shownEnabled() with that face instead of going
    // through here.
    return ZPageNavigation::shownEnabled(dialog, ZPageDialog::List, dialog->pages().indexOf(item));
}

// Whether the search offers @p item: it can be chosen, and the page list shows it so.
bool offered(ZConfigDialog *dialog, ZPageWidgetItem *item)
{
    // The dialog's answer and what the list displays are two separate things that could drift
    // apart, so both have to agree. A negated check passes as soon as one of them says no, which
    // is why searchedTexts() also tests them one by one.
    return dialog->isPageSelectable(item) && listed(dialog, item);
}

// The share of the rows along @p widget's height in which the highlight colour is painted just
// left of it: near 1 for a solid frame, well below for a dashed one, 0 for none.
double leftEdgeCover(QWidget *widget)
{
    // The whole window is grabbed, not the widget, because the pixels looked at lie outside the
    // widget's own rectangle, where a grab of the widget alone would not reach.
    QWidget *window = widget->window();
    const QImage image = window->grab().toImage();
    const QColor highlight = window->palette().color(QPalette::Highlight);
    int painted = 0;
    // Each row counts at most once, however many of its three pixels are painted, because of the
    // break. For a widget 20 rows high with a frame beside 12 of them the result is 12 / 20 = 0.6,
    // whether the line is one pixel wide or three.
    for (int y = 0; y < widget->height(); ++y) {
        for (int x = -3; x < 0; ++x) {
            // The comparison is exact, so a blended or antialiased pixel does not count as
            // painted. Negative x values are mapped to the window, which puts them just left of
            // the widget.
            if (image.pixelColor(widget->mapTo(window, QPoint(x, y))) == highlight) {
                ++painted;
                break;
            }
        }
    }
    // The cast comes before the division, as an integer division would give 0 for a partly painted
    // edge. A widget without height gives 0 instead of a division by zero.
    return widget->height() > 0 ? double(painted) / widget->height() : 0;
}

// A loud magenta that ordinary widgets are unlikely to paint. Tests put it in the dialog's palette
// as the highlight colour, so that a pixel of exactly this colour can be taken for the search
// frame.
const QColor s_highlight(255, 0, 255);

} // namespace

// QTest runs the private slots in the order they are declared, with initTestCase() first and
// cleanupTestCase() last. A slot ending in _data fills the table for the slot of the same name,
// which then runs once per row. The class has no fields: each test builds its own settings and
// dialog, so tests share just the process, its environment and the loaded translations.
class TestConfigDialogSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void offByDefault();
    void searchedTexts_data();
    void searchedTexts();
    void disabledInEveryFace_data();
    void disabledInEveryFace();
    void highlight();
    void enterFocusesBestMatch_data();
    void enterFocusesBestMatch();
    void escapeClears();
    void followsPagesAndWidgets();
    void followsLanguageChange();
    void widgetAddedToShownPage();
    void labelFramesItsBuddy();
    void noMatch();
    void treeParentOfMatchStaysSelectable();
    void typingErrorsRankBelowAndAreMarked();
    void keywordsChangedDuringSearch();
    void changedOnly();
    void germanSearch(); // last: gettext keeps the language once it translated
};

void TestConfigDialogSearch::initTestCase()
{
    // This runs when the application object already exists. On Unix its constructor sets the
    // locale from the environment, so a locale set earlier would be overwritten.
    std::setlocale(LC_ALL, "C.UTF-8"); // gettext ignores LANGUAGE in the plain C locale
}

void TestConfigDialogSearch::cleanupTestCase()
{
    // Each dialog is a local variable and takes its pages with it, so nothing should be left at
    // the end. A test that stops at a failed check before its page is added can leave one behind,
    // and then this check fails as a consequence.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Goes through three states of one dialog: never enabled, enabled through the property, and
// switched off in the middle of a search. The last must undo what the search did to the page list
// and to the current page.
void TestConfigDialogSearch::offByDefault()
{
    Settings settings(QStringLiteral("offrc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("off"), &settings.skeleton);
    ZPageWidgetItem *one = dialog.addPage(fillerPage(), QStringLiteral("One"));
    ZPageWidgetItem *two = dialog.addPage(fillerPage(), QStringLiteral("Two"));
    QVERIFY(!dialog.isSearchEnabled());
    QVERIFY(!dialog.property("searchEnabled").toBool());
    QVERIFY(!searchField(&dialog)); // the layout is the plain dialog's
    // Without the search enabled the text is dropped, not stored for later: searchText() stays
    // empty and no page is ruled out.
    dialog.setSearchText(QStringLiteral("two"));
    QVERIFY(dialog.searchText().isEmpty());
    QVERIFY(offered(&dialog, one));

    // setProperty() returns true only for a property the class declares. The read further up
    // cannot show that, since an unknown property gives an invalid value, which converts to false
    // as well.
    QVERIFY(dialog.setProperty("searchEnabled", true));
    QVERIFY(dialog.isSearchEnabled());
    // The dialog has to be shown first, because a child widget does not count as visible while its
    // window is hidden.
    dialog.show();
    QVERIFY(searchField(&dialog)->isVisible());
    dialog.setSearchText(QStringLiteral("two"));
    QCOMPARE(searchField(&dialog)->text(), QStringLiteral("two"));
    QVERIFY(!offered(&dialog, one));
    QCOMPARE(dialog.currentPage(), two);
    // Switched off during a search: the pages come back and the field goes.
    dialog.setSearchEnabled(false);
    QVERIFY(offered(&dialog, one));
    QCOMPARE(dialog.currentPage(), one);
    // The field still exists as a child of the dialog and is merely hidden, so the pointer is
    // valid here, unlike before the search was first enabled.
    QVERIFY(!searchField(&dialog)->isVisible());
    QVERIFY(dialog.searchText().isEmpty());
}

void TestConfigDialogSearch::searchedTexts_data()
{
    // The kind selects the branch of searchedTexts() that places the text, the pattern is what
    // gets searched for, and found says whether the target page must then be offered. A new kind
    // needs a branch there, or its row ends in QFAIL.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("found");

    QTest::newRow("page name") << "page name"
                               << "quokka" << true;
    QTest::newRow("label") << "label"
                           << "quokka" << true;
    QTest::newRow("rich text label") << "rich label"
                                     << "quokka feeding" << true;
    // The label's source has a b tag, but the text the user reads, "Quokka feeding", has no letter
    // b, and neither have the other texts on the page. A hit could come from the markup alone.
    QTest::newRow("markup of a rich text label") << "rich label"
                                                 << "b" << false;
    QTest::newRow("buddy label, without its marker") << "buddy label"
                                                     << "quokka" << true;
    QTest::newRow("check box") << "check box"
                               << "quokka" << true;
    QTest::newRow("radio button") << "radio button"
                                  << "quokka" << true;
    QTest::newRow("group box title") << "group box"
                                     << "quokka" << true;
    QTest::newRow("tool tip") << "tool tip"
                              << "quokka" << true;
    QTest::newRow("what's this") << "whats this"
                                 << "quokka" << true;
    QTest::newRow("combo box item") << "combo item"
                                    << "quokka" << true;
    QTest::newRow("setting's label") << "setting label"
                                     << "quokka" << true;
    QTest::newRow("setting's tool tip") << "setting tool tip"
                                        << "quokka" << true;
    QTest::newRow("setting's what's this") << "setting whats this"
                                           << "quokka" << true;
    // An abbreviation per word: "qk" takes the q and a k of "Quokka", and "tr" the start of
    // "trail".
    QTest::newRow("fuzzy: word starts") << "check box"
                                        << "qk tr" << true;
    QTest::newRow("on another tab") << "other tab"
                                    << "quokka" << true;
    QTest::newRow("widget's keywords") << "widget keywords"
                                       << "quokka" << true;
    QTest::newRow("widget's keywords in one string") << "widget keyword string"
                                                     << "quokka" << true;
    QTest::newRow("setting's keywords") << "setting keywords"
                                        << "quokka" << true;
    QTest::newRow("keywords of another setting") << "other setting keywords"
                                                 << "quokka" << false;
    // One slip in each of two words: "qoukka" swaps the u and o of "quokka", and "trial" swaps the
    // a and i of "trail". The allowance is therefore counted per word, not for the whole pattern.
    QTest::newRow("a typing error forgiven") << "check box"
                                             << "qoukka trial" << true;
    // Two swaps within one word, "uo" and the final "ka", which is one more than is forgiven.
    QTest::newRow("two typing errors in a word") << "check box"
                                                 << "qoukak" << false;
    // The same slip that the check box row forgives. Short captions are matched leniently and tool
    // tips strictly, as a long text would otherwise match by chance too easily.
    QTest::newRow("no typing error forgiven in a tool tip") << "tool tip"
                                                            << "qoukka" << false;
    QTest::newRow("a typing error forgiven in a combo box item") << "combo item"
                                                                 << "qoukka" << true;
    QTest::newRow("hidden label") << "hidden label"
                                  << "quokka" << false;
    QTest::newRow("label in a hidden group") << "hidden group"
                                             << "quokka" << false;
    // The letters do occur in this order in the tool tip: w in "Follows", k in "quokka", l in
    // "trail", n in "in". Being so far apart they must not count as a match.
    QTest::newRow("letters strewn over a long tool tip") << "tool tip"
                                                         << "wkln" << false;
    QTest::newRow("push button text is not a setting's") << "push button"
                                                         << "quokka" << false;
}

// The target page holds the text of one kind; the other page holds nothing that matches.
void TestConfigDialogSearch::searchedTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, pattern);
    QFETCH(bool, found);

    Settings settings(QStringLiteral("textsrc"));
    // A neutral label to start with, so that the setting matches a pattern only in the rows that
    // replace one of its texts or give it keywords.
    settings.width->setLabel(QStringLiteral("Width"));
    const QString text = QStringLiteral("Quokka trail");
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *spin = new QSpinBox;
    // This object name ties the spin box to the setting "Width". The rows that put the text in the
    // setting rely on it: the target page has no other link to the setting.
    spin->setObjectName(QStringLiteral("zcfg_Width"));
    // The spin box gets a tool tip and a What's This text of its own. In the rows for the
    // setting's texts a match must then come from the setting itself, not from a text taken over
    // by the widget.
    spin->setToolTip(QStringLiteral("Columns"));
    spin->setWhatsThis(QStringLiteral("Columns per line"));
    auto *label = new QLabel(QStringLiteral("Columns:"));
    layout->addWidget(label);
    layout->addWidget(spin);
    QString pageName = QStringLiteral("Target");

    if (kind == QLatin1String("page name")) {
        pageName = text;
    } else if (kind == QLatin1String("label")) {
        layout->addWidget(new QLabel(text));
    } else if (kind == QLatin1String("rich label")) {
        // The pattern "quokka feeding" runs across the end of one tag and the start of the next,
        // so it is found only when the label is read as the user sees it.
        layout->addWidget(new QLabel(QStringLiteral("<b>Quokka</b> <i>feeding</i>")));
    } else if (kind == QLatin1String("buddy label")) {
        label->setText(QStringLiteral("&Quokka trail:"));
        label->setBuddy(spin);
    } else if (kind == QLatin1String("check box")) {
        layout->addWidget(new QCheckBox(QStringLiteral("&Quokka trail")));
    } else if (kind == QLatin1String("radio button")) {
        layout->addWidget(new QRadioButton(text));
    } else if (kind == QLatin1String("group box")) {
        // The box inside has a neutral text, so the title is the one thing in this group that can
        // match.
        auto *group = new QGroupBox(text);
        new QVBoxLayout(group);
        group->layout()->addWidget(new QCheckBox(QStringLiteral("Inside")));
        layout->addWidget(group);
    } else if (kind == QLatin1String("tool tip")) {
        auto *check = new QCheckBox(QStringLiteral("Inside"));
        check->setToolTip(QStringLiteral("Follows the quokka trail in the park after noon, "
                                         "at a distance that suits the animals"));
        layout->addWidget(check);
    } else if (kind == QLatin1String("whats this")) {
        spin->setWhatsThis(text);
    } else if (kind == QLatin1String("combo item")) {
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("Cats"), text});
        layout->addWidget(combo);
    } else if (kind == QLatin1String("setting label")) {
        settings.width->setLabel(text);
    } else if (kind == QLatin1String("setting tool tip")) {
        settings.width->setToolTip(text); // the spin box keeps its own
    } else if (kind == QLatin1String("setting whats this")) {
        settings.width->setWhatsThis(text);
    } else if (kind == QLatin1String("other tab")) {
        auto *tabs = new QTabWidget;
        tabs->addTab(new QLabel(QStringLiteral("First")), QStringLiteral("First"));
        // The check box sits on the tab that is not current, so it is not visible either. It must
        // still be found, in contrast to a widget the application has hidden, because the user can
        // reach it by changing tabs.
        tabs->addTab(new QCheckBox(text), QStringLiteral("Second"));
        layout->addWidget(tabs);
    } else if (kind == QLatin1String("widget keywords")) {
        spin->setProperty("zcfg_keywords", QStringList {QStringLiteral("Marsupial"), text});
    } else if (kind == QLatin1String("widget keyword string")) {
        // The property also takes a single string with semicolons between the keywords. The one at
        // the end leaves an empty last part, which must do no harm.
        spin->setProperty("zcfg_keywords", QStringLiteral("Marsupial;Quokka trail;"));
    } else if (kind == QLatin1String("setting keywords")
        || kind == QLatin1String("other setting keywords")) {
        // Given to the dialog below.
    } else if (kind == QLatin1String("hidden label")) {
        auto *hidden = new QLabel(text);
        layout->addWidget(hidden);
        // An explicit hide(), which stays in force when the dialog is shown. Such a widget is out
        // of the user's reach, so a match in it would lead nowhere.
        hidden->hide();
    } else if (kind == QLatin1String("hidden group")) {
        auto *group = new QWidget;
        new QVBoxLayout(group);
        group->layout()->addWidget(new QLabel(text));
        layout->addWidget(group);
        // Here just the container is hidden and the label has no hidden flag of its own. The
        // search has to take the parents into account to leave it out.
        group->hide();
    } else if (kind == QLatin1String("push button")) {
        layout->addWidget(new QPushButton(text));
    } else {
        QFAIL("unknown kind");
    }

    ZConfigDialog dialog(nullptr, QStringLiteral("texts"), &settings.skeleton);
    // The search is enabled, and the keywords are set, before the pages are added, so both must
    // apply to pages that come later. keywordsChangedDuringSearch() covers the opposite order.
    dialog.setSearchEnabled(true);
    if (kind == QLatin1String("setting keywords")) {
        dialog.setSettingKeywords(QStringLiteral("Width"), {QStringLiteral("Marsupial"), text});
        QCOMPARE(dialog.settingKeywords(QStringLiteral("Width")),
            QStringList({QStringLiteral("Marsupial"), text}));
    } else if (kind == QLatin1String("other setting keywords")) {
        dialog.setSettingKeywords(QStringLiteral("Wrap"), {text}); // bound on no page
    }
    // The filler is added first so that it is the current page when the dialog opens. Arriving at
    // the target page below is then the work of the search.
    ZPageWidgetItem *filler = dialog.addPage(fillerPage(), QStringLiteral("Filler"));
    ZPageWidgetItem *target = dialog.addPage(page, pageName);
    dialog.show();
    QCOMPARE(dialog.currentPage(), filler);

    dialog.setSearchText(pattern);
    // offered() is false as soon as one of its two halves is, so both halves are also checked
    // alone, here and a few steps further down.
    QVERIFY(!offered(&dialog, filler));
    QVERIFY(!dialog.isPageSelectable(filler));
    // The items' own state is the application's: the search leaves it alone.
    QVERIFY(filler->isEnabled());
    QVERIFY(filler->widget()->isEnabled());
    QVERIFY(!listed(&dialog, filler));
    QCOMPARE(offered(&dialog, target), found);
    QCOMPARE(listed(&dialog, target), found);
    // For a row without a match nothing is claimed about the current page here; noMatch() deals
    // with that case.
    if (found) {
        QCOMPARE(dialog.currentPage(), target);
    }
}

void TestConfigDialogSearch::disabledInEveryFace_data()
{
    QTest::addColumn<int>("face");
    QTest::newRow("list") << int(ZPageDialog::List);
    QTest::newRow("tree") << int(ZPageDialog::Tree);
    QTest::newRow("tabbed") << int(ZPageDialog::Tabbed);
}

// Runs the same search in three faces of the dialog, as each face presents its pages through a
// different kind of view that has to show ruled-out pages as disabled.
void TestConfigDialogSearch::disabledInEveryFace()
{
    QFETCH(int, face);
    Settings settings(QStringLiteral("facesrc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("faces"), &settings.skeleton);
    dialog.setFaceType(ZPageDialog::FaceType(face));
    dialog.setSearchEnabled(true);
    // The elements of a braced list are evaluated from left to right, so the pages are added in
    // the order written and the index in this list is also the row in the dialog.
    const QList<ZPageWidgetItem *> items {
        dialog.addPage(fillerPage(QStringLiteral("Colours")), QStringLiteral("Look")),
        dialog.addPage(fillerPage(QStringLiteral("Proxy server")), QStringLiteral("Network")),
        dialog.addPage(fillerPage(QStringLiteral("Proxy port")), QStringLiteral("Ports")),
    };
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto shownEnabled = [&](int row) {
        return ZPageNavigation::shownEnabled(&dialog, ZPageDialog::FaceType(face), row);
    };

    // Typed key by key, as a user would, so the search also passes through "p", "pr" and so on.
    // Rows 1 and 2 both hold "proxy" in the end and neither has to win, hence the check for one or
    // the other.
    QTest::keyClicks(searchField(&dialog), QStringLiteral("proxy"));
    QVERIFY(!shownEnabled(0));
    QVERIFY(shownEnabled(1));
    QVERIFY(shownEnabled(2));
    QVERIFY(dialog.currentPage() == items.at(1) || dialog.currentPage() == items.at(2));
    // The field now reads "proxy port". "Proxy server" on the "Network" page no longer fits, which
    // leaves row 2 as the single match.
    QTest::keyClicks(searchField(&dialog), QStringLiteral(" port"));
    QVERIFY(!shownEnabled(1));
    QCOMPARE(dialog.currentPage(), items.at(2));
    searchField(&dialog)->clear();
    for (int row = 0; row < 3; ++row) {
        QVERIFY(shownEnabled(row));
    }
    // Row 0 was current before the search began, so that is the page to come back to, not the last
    // match.
    QCOMPARE(dialog.currentPage(), items.at(0));
}

// The search frame and the indicator for changed values are two separate marks on the same
// widgets. The test records the state of the indicator and the palette before the search, then
// checks that framing and unframing alter neither.
void TestConfigDialogSearch::highlight()
{
    Settings settings(QStringLiteral("highlightrc"));
    settings.width->setLabel(QStringLiteral("Quokka columns"));
    ZConfigDialog dialog(nullptr, QStringLiteral("highlight"), &settings.skeleton);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Highlight, s_highlight);
    dialog.setPalette(palette);
    dialog.setSearchEnabled(true);

    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    auto *spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("zcfg_Width"));
    // The range is widened because a spin box stops at 99 by default and would cut the 120 set
    // further down to that.
    spin->setRange(0, 500);
    // The row's label does not contain the searched word. The spin box can be framed just because
    // its setting is labelled "Quokka columns".
    layout->addRow(QStringLiteral("Columns:"), spin);
    auto *wrap = new QCheckBox(QStringLiteral("Wrap quokka lines"));
    wrap->setObjectName(QStringLiteral("zcfg_Wrap"));
    layout->addRow(wrap);
    auto *other = new QCheckBox(QStringLiteral("Something else"));
    layout->addRow(other);
    dialog.addPage(fillerPage(), QStringLiteral("Filler"));
    ZPageWidgetItem *target = dialog.addPage(page, QStringLiteral("Target"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The defaults indicator is on for the spin box (not at its default) only.
    auto *manager = dialog.findChild<ZConfigDialogManager *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(manager);
    manager->setDefaultsIndicatorsVisible(true);
    // 120 differs from the default 80, so the indicator of the spin box goes on, while the check
    // box keeps its default and reports false.
    spin->setValue(120);
    const QVariant spinIndicator = spin->property("_zorvan_highlight_neutral");
    const QVariant wrapIndicator = wrap->property("_zorvan_highlight_neutral");
    QCOMPARE(spinIndicator, QVariant(true));
    QCOMPARE(wrapIndicator, QVariant(false));
    const QPalette spinPalette = spin->palette();

    dialog.setSearchText(QStringLiteral("quokka"));
    QCOMPARE(dialog.currentPage(), target);
    QTRY_VERIFY(spin->isVisible());
    // A page shown for the first time is laid out from the event loop.
    QTRY_VERIFY(framed(spin)); // through the setting's label
    QVERIFY(framed(wrap));
    QVERIFY(!framed(other));
    // The highlight is not the indicator, and leaves the widgets' own palettes alone.
    QCOMPARE(spin->property("_zorvan_highlight_neutral"), spinIndicator);
    QCOMPARE(wrap->property("_zorvan_highlight_neutral"), wrapIndicator);
    // This check box belongs to no setting, so the property was never set on it. That is a null
    // value, different from the false of a managed widget at its default.
    QVERIFY(other->property("_zorvan_highlight_neutral").isNull());
    QCOMPARE(spin->palette(), spinPalette);
    // Qt sets this attribute when setPalette() is called on a widget. It would reveal a palette
    // that was set even if its colours happened to equal the old ones.
    QVERIFY(!spin->testAttribute(Qt::WA_SetPalette));

    // It follows the widget it frames.
    wrap->setMaximumWidth(wrap->width() / 2);
    // The narrower width takes effect when the layout runs again from the event loop, so the frame
    // is waited for and not checked at once.
    QTRY_VERIFY(framed(wrap));
    dialog.setSearchText(QStringLiteral("wrap quokka"));
    QVERIFY(framed(wrap));
    // "Quokka columns" lacks the word "wrap", so narrowing the pattern must take the frame off the
    // spin box although its page stays current.
    QVERIFY(!framed(spin));

    dialog.setSearchText(QString());
    QVERIFY(!framed(spin));
    QVERIFY(!framed(wrap));
    QCOMPARE(spin->property("_zorvan_highlight_neutral"), spinIndicator);
    QCOMPARE(wrap->property("_zorvan_highlight_neutral"), wrapIndicator);
}

void TestConfigDialogSearch::enterFocusesBestMatch_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("focus"); // object name of the widget that gets the focus

    QTest::newRow("check box") << "quokka"
                               << "quokka";
    // A label has no use for the keyboard focus, so Enter goes on to the field the label belongs
    // to.
    QTest::newRow("label: its buddy") << "columns"
                                      << "zcfg_Width";
    // Two check boxes compete: "Wrap lines" holds both words as typed, while "Wrap words at line
    // ends" has "line" without the s.
    QTest::newRow("the better of two") << "wrap lines"
                                       << "zcfg_Wrap";
    // The pattern fits the page's name but no widget on it, so there is no best widget and the
    // first field of the page takes the focus.
    QTest::newRow("page name only: the first field") << "target"
                                                     << "zcfg_Width";
    QTest::newRow("on another tab") << "hidden option"
                                    << "tabbed";
}

void TestConfigDialogSearch::enterFocusesBestMatch()
{
    QFETCH(QString, pattern);
    QFETCH(QString, focus);

    Settings settings(QStringLiteral("enterrc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("enter"), &settings.skeleton);
    dialog.setSearchEnabled(true);
    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    auto *spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("zcfg_Width"));
    // Given a text, the form layout makes the label itself and sets the spin box as its buddy. The
    // "columns" row depends on that link.
    layout->addRow(QStringLiteral("&Columns:"), spin);
    auto *wrap = new QCheckBox(QStringLiteral("Wrap lines"));
    wrap->setObjectName(QStringLiteral("zcfg_Wrap"));
    layout->addRow(wrap);
    auto *wrapWords = new QCheckBox(QStringLiteral("Wrap words at line ends"));
    layout->addRow(wrapWords);
    auto *quokka = new QCheckBox(QStringLiteral("Quokka mode"));
    quokka->setObjectName(QStringLiteral("quokka"));
    layout->addRow(quokka);
    auto *tabs = new QTabWidget;
    tabs->addTab(new QLabel(QStringLiteral("Nothing")), QStringLiteral("First"));
    auto *tabbed = new QCheckBox(QStringLiteral("Hidden option"));
    tabbed->setObjectName(QStringLiteral("tabbed"));
    // The first tab stays current, so this check box cannot be seen until Enter brings its tab
    // forward. The visibility check at the end covers that.
    tabs->addTab(tabbed, QStringLiteral("Second"));
    layout->addRow(tabs);
    dialog.addPage(fillerPage(), QStringLiteral("Filler"));
    dialog.addPage(page, QStringLiteral("Target"));
    dialog.show();
    dialog.activateWindow();
    // Keyboard focus is only real in an active window. Without this wait hasFocus() and
    // focusWidget() could fail for reasons that have nothing to do with the search.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit *field = searchField(&dialog);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    QTest::keyClicks(field, pattern);
    // Return follows the last letter with no pause, so the search has to be up to date with the
    // text at that moment.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(QApplication::focusWidget()->isVisible());
    // Enter went to the search, not to the dialog's OK button.
    QVERIFY(dialog.isVisible());
    // Rejected is also the result a dialog starts with. Had the OK button received the key, the
    // result would be Accepted.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(field->text(), pattern);
}

// Escape has two meanings: it ends a running search, and closes the dialog when the field is
// empty. The test tries both, with the focus in the field and on a match, and follows which page
// comes back after the search.
void TestConfigDialogSearch::escapeClears()
{
    Settings settings(QStringLiteral("escaperc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("escape"), &settings.skeleton);
    dialog.setSearchEnabled(true);
    ZPageWidgetItem *one
        = dialog.addPage(fillerPage(QStringLiteral("Proxy")), QStringLiteral("One"));
    ZPageWidgetItem *two = dialog.addPage(fillerPage(), QStringLiteral("Two"));
    ZPageWidgetItem *three = dialog.addPage(fillerPage(), QStringLiteral("Three"));
    ZPageWidgetItem *off
        = dialog.addPage(fillerPage(QStringLiteral("Proxy")), QStringLiteral("Off"));
    off->setEnabled(false); // the application's choice
    // The starting page is neither the first one nor a match, so returning to it cannot be
    // confused with falling back to the first page or staying on the match.
    dialog.setCurrentPage(two);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit *field = searchField(&dialog);
    field->setFocus();

    QTest::keyClicks(field, QStringLiteral("proxy"));
    QCOMPARE(dialog.currentPage(), one);
    QVERIFY(!offered(&dialog, two));
    QVERIFY(!offered(&dialog, three));
    QVERIFY(!off->isEnabled()); // matches, but stays as the application left it
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(field->text().isEmpty());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.currentPage(), two);
    QVERIFY(offered(&dialog, one));
    QVERIFY(offered(&dialog, three));
    QVERIFY(!off->isEnabled());

    // A page chosen during the search does not change the page that comes back.
    QTest::keyClicks(field, QStringLiteral("t"));
    dialog.setCurrentPage(three);
    // The field holds one letter, so a single Backspace empties it. Ending the search this way
    // must restore the page just as Escape does.
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(dialog.currentPage(), two);

    // Escape from a match that Enter moved to clears the search first.
    QTest::keyClicks(field, QStringLiteral("proxy"));
    QTest::keyClick(field, Qt::Key_Return);
    QWidget *match = QApplication::focusWidget();
    // Enter must have moved the focus out of the field. Otherwise the Escape sent next would
    // repeat the earlier case and not test the one from a widget on a page.
    QVERIFY(match && match != field);
    QTest::keyClick(match, Qt::Key_Escape);
    QVERIFY(field->text().isEmpty());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.currentPage(), two);

    // An empty field leaves Escape to the dialog.
    QTest::keyClick(match, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

// Keeps one search text set while pages and widgets come and go, so the effects checked must come
// from the adding and removing itself, not from a new search.
void TestConfigDialogSearch::followsPagesAndWidgets()
{
    Settings settings(QStringLiteral("followrc"));
    // A second skeleton with the same setting names as the first. The two "Wrap" items differ by
    // label, which shows whether a page is searched with the texts of its own skeleton.
    Settings other(QStringLiteral("followotherrc"));
    other.wrap->setLabel(QStringLiteral("Quokka wrapping"));
    ZConfigDialog dialog(nullptr, QStringLiteral("follow"), &settings.skeleton);
    dialog.setSearchEnabled(true);
    ZPageWidgetItem *first = dialog.addPage(fillerPage(), QStringLiteral("First"));
    auto *growing = new QWidget;
    new QVBoxLayout(growing);
    ZPageWidgetItem *grows = dialog.addPage(growing, QStringLiteral("Grows"));
    dialog.show();

    dialog.setSearchText(QStringLiteral("quokka"));
    QVERIFY(!offered(&dialog, first));
    QVERIFY(!offered(&dialog, grows));

    // A page added during the search: one with a match, one without.
    ZPageWidgetItem *matching
        = dialog.addPage(fillerPage(QStringLiteral("Quokka food")), QStringLiteral("Added"));
    ZPageWidgetItem *plain = dialog.addPage(fillerPage(), QStringLiteral("Plain"));
    // Checked straight after addPage(), with no return to the event loop in between: a new page is
    // judged as it is added.
    QVERIFY(offered(&dialog, matching));
    QVERIFY(!offered(&dialog, plain));
    QCOMPARE(dialog.currentPage(), matching);
    // One with a skeleton of its own, whose setting's label matches.
    auto *ownPage = new QWidget;
    // The check box just says "Wrap", so a hit for "quokka" can come only from the label of its
    // setting in the other skeleton.
    auto *ownWrap = new QCheckBox(QStringLiteral("Wrap"), ownPage);
    ownWrap->setObjectName(QStringLiteral("zcfg_Wrap"));
    ZPageWidgetItem *own = dialog.addPage(ownPage, &other.skeleton, QStringLiteral("Own"));
    QVERIFY(offered(&dialog, own));

    // Removing the page shown shows the best one left.
    dialog.removePage(matching);
    QCOMPARE(dialog.currentPage(), own);
    QVERIFY(!offered(&dialog, first));

    // Widgets bound later on a page are searched too.
    auto *part = new QWidget;
    auto *partLayout = new QVBoxLayout(part);
    auto *late = new QCheckBox(QStringLiteral("Late quokka"));
    late->setObjectName(QStringLiteral("zcfg_Wrap"));
    partLayout->addWidget(late);
    growing->layout()->addWidget(part);
    // Placing the widgets in the layout is not enough for the search to notice them. The page
    // becomes a match with the call to the manager's addWidget() below.
    QVERIFY(!offered(&dialog, grows));
    auto *manager = dialog.findChild<ZConfigDialogManager *>(QString(), Qt::FindDirectChildrenOnly);
    manager->addWidget(part);
    QVERIFY(offered(&dialog, grows));

    dialog.setSearchText(QString());
    for (ZPageWidgetItem *item : dialog.pages()) {
        QVERIFY2(offered(&dialog, item), qPrintable(item->name()));
    }
    // Several other pages were current during the search, one of them removed since. What comes
    // back is the page that was current when the search began.
    QCOMPARE(dialog.currentPage(), first);
}

namespace {
// A label that translates itself: "Quokka" in the first language, "Wombat" after a change.
class RetranslatingLabel : public QLabel
{
public:
    RetranslatingLabel()
        : QLabel(QStringLiteral("Quokka"))
    {
    }

protected:
    // The text is replaced while the event is being delivered. Anyone who reads the label before
    // the event has reached it still sees the old word.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            setText(QStringLiteral("Wombat"));
        }
        QLabel::changeEvent(event);
    }
};
} // namespace

// The dialog must not go on searching texts it read in the earlier language. The same label first
// matches "quokka", and after the change "wombat".
void TestConfigDialogSearch::followsLanguageChange()
{
    Settings settings(QStringLiteral("languagerc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("language"), &settings.skeleton);
    dialog.setSearchEnabled(true);
    auto *page = new QWidget;
    (new QVBoxLayout(page))->addWidget(new RetranslatingLabel);
    ZPageWidgetItem *filler = dialog.addPage(fillerPage(), QStringLiteral("Filler"));
    ZPageWidgetItem *target = dialog.addPage(page, QStringLiteral("Target"));
    dialog.show();
    dialog.setSearchText(QStringLiteral("quokka"));
    QVERIFY(offered(&dialog, target));

    QEvent change(QEvent::LanguageChange); // as installing a translator sends
    QCoreApplication::sendEvent(&dialog, &change);
    // QWidget handles a language change itself before passing it on to its children, so the dialog
    // hears of it while the label still says "Quokka". The texts can be read again only
    // afterwards, which is why the result is waited for.
    QTRY_VERIFY(!offered(&dialog, target));
    dialog.setSearchText(QStringLiteral("wombat"));
    QVERIFY(offered(&dialog, target));
    QVERIFY(!offered(&dialog, filler));
}

// The page shown during a search takes in what addWidget() binds on it at once, whether it
// matched before or not.
void TestConfigDialogSearch::widgetAddedToShownPage()
{
    Settings settings(QStringLiteral("addshownrc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("addshown"), &settings.skeleton);
    dialog.setSearchEnabled(true);
    auto *page = new QWidget;
    new QVBoxLayout(page);
    page->layout()->addWidget(new QCheckBox(QStringLiteral("Quokka feeding")));
    dialog.addPage(fillerPage(), QStringLiteral("Filler"));
    ZPageWidgetItem *target = dialog.addPage(page, QStringLiteral("Target"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.setSearchText(QStringLiteral("wombat"));
    QCOMPARE(dialog.currentPage(), dialog.pages().constFirst()); // no match: stays
    // The application may still go to a page that the search has ruled out. It makes this page the
    // one shown when it turns into a match, and later when widgets are added to it.
    dialog.setCurrentPage(target);
    dialog.setSearchText(QStringLiteral("quokka"));
    QCOMPARE(dialog.currentPage(), target);

    auto *part = new QWidget;
    auto *late = new QCheckBox(QStringLiteral("Wombat burrows"), part);
    late->setObjectName(QStringLiteral("zcfg_Wrap"));
    new QVBoxLayout(part);
    part->layout()->addWidget(late);
    page->layout()->addWidget(part); // shown by the layout from the event loop
    auto *manager = dialog.findChild<ZConfigDialogManager *>(QString(), Qt::FindDirectChildrenOnly);
    // Bound while "quokka" is searched for, which this check box does not match. The search for
    // "wombat" that follows must know of it all the same.
    manager->addWidget(part);
    dialog.setSearchText(QStringLiteral("wombat"));
    QVERIFY(offered(&dialog, target));
    QTRY_VERIFY(late->isVisible());
    QTRY_VERIFY(framed(late));

    // Added while its text is searched for.
    auto *more = new QWidget;
    auto *later = new QCheckBox(QStringLiteral("Wombat tracks"), more);
    later->setObjectName(QStringLiteral("zcfg_Wrap"));
    new QVBoxLayout(more);
    more->layout()->addWidget(later);
    page->layout()->addWidget(more);
    // No search text is set after this call. The frame around the new check box must therefore
    // come from the binding alone.
    manager->addWidget(more);
    QTRY_VERIFY(later->isVisible());
    QTRY_VERIFY(framed(later));
}

void TestConfigDialogSearch::labelFramesItsBuddy()
{
    Settings settings(QStringLiteral("buddyrc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("buddy"), &settings.skeleton);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Highlight, s_highlight);
    dialog.setPalette(palette);
    dialog.setSearchEnabled(true);
    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    auto *spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("zcfg_Width"));
    auto *label = new QLabel(QStringLiteral("&Quokka columns:"));
    // The form layout sets a buddy only for labels it makes from a text. For a label passed in as
    // a widget it has to be done by hand.
    label->setBuddy(spin);
    layout->addRow(label, spin);
    auto *plain = new QLabel(QStringLiteral("Quokka notes"));
    auto *field = new QLineEdit;
    // The same arrangement without a buddy: the two stand side by side, but nothing connects them,
    // so the frame must stay on the label.
    layout->addRow(plain, field);
    dialog.addPage(page, QStringLiteral("Target"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    dialog.setSearchText(QStringLiteral("quokka"));
    QTRY_VERIFY(framed(label));
    QVERIFY(framed(spin)); // what the user will edit
    QVERIFY(framed(plain));
    QVERIFY(!framed(field)); // no buddy of the label beside it
}

// With nothing to show, the dialog puts a notice where the page was, keeps the current page and
// lets Enter do nothing. The notice has to vanish with a match as well as with an empty field.
void TestConfigDialogSearch::noMatch()
{
    Settings settings(QStringLiteral("nomatchrc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("nomatch"), &settings.skeleton);
    dialog.setSearchEnabled(true);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *check = new QCheckBox(QStringLiteral("Quokka mode"));
    layout->addWidget(check);
    ZPageWidgetItem *target = dialog.addPage(page, QStringLiteral("Target"));
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit *field = searchField(&dialog);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // Finds the notice by its text among the labels of the dialog at any depth, and gives null if
    // there is none. The visibility check matters, since the label may exist while hidden.
    const auto notice = [&dialog]() -> QLabel * {
        const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
        for (QLabel *label : labels) {
            if (label->isVisible() && label->text() == QLatin1String("No settings match")) {
                return label;
            }
        }
        return nullptr;
    };
    QVERIFY(!notice());

    QTest::keyClicks(field, QStringLiteral("wombat"));
    // A search without a result does not switch pages, so the page the user was on is still the
    // current one beneath the notice.
    QCOMPARE(dialog.currentPage(), target);
    QLabel *shown = notice();
    QVERIFY(shown);
    // In place of the page: it covers the page's widgets.
    const QRect covered(shown->mapTo(&dialog, QPoint(0, 0)), shown->size());
    // Both rectangles are mapped to the dialog first, as the two widgets may have different
    // parents and their own positions could not be compared.
    QVERIFY(covered.contains(QRect(check->mapTo(&dialog, QPoint(0, 0)), check->size())));
    QTest::keyClick(field, Qt::Key_Return);
    // There is no match to go to, so the focus stays where it is and the user can correct the text
    // at once.
    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // A match takes the notice away, and so does an empty field.
    QTest::keyClick(field, Qt::Key_Backspace);
    dialog.setSearchText(QStringLiteral("quokka"));
    QVERIFY(!notice());
    dialog.setSearchText(QStringLiteral("wombat"));
    QVERIFY(notice());
    dialog.setSearchText(QString());
    QVERIFY(!notice());
    QVERIFY(check->isVisible());
}

// A parent page whose sub-page matches leads to the match: it stays selectable, though
// nothing of its own matches; a parent with no matching sub-page is ruled out.
void TestConfigDialogSearch::treeParentOfMatchStaysSelectable()
{
    Settings settings(QStringLiteral("treerc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("tree"), &settings.skeleton);
    dialog.setFaceType(ZPageDialog::Tree);
    dialog.setSearchEnabled(true);
    ZPageWidgetItem *parent = dialog.addPage(fillerPage(), QStringLiteral("Network"));
    ZPageWidgetItem *child = dialog.addSubPage(
        parent, fillerPage(QStringLiteral("Proxy server")), QStringLiteral("Proxy"));
    ZPageWidgetItem *other = dialog.addPage(fillerPage(), QStringLiteral("Look"));
    ZPageWidgetItem *otherChild = dialog.addSubPage(other, fillerPage(), QStringLiteral("Colours"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    dialog.setSearchText(QStringLiteral("server"));
    // The parent page is selectable too, but only as the way to its sub-page. The dialog must open
    // the page that really holds the match.
    QCOMPARE(dialog.currentPage(), child);
    QVERIFY(dialog.isPageSelectable(parent));
    QVERIFY(
        ZPageNavigation::shownEnabled(&dialog, ZPageDialog::Tree, dialog.pages().indexOf(parent)));
    // The second branch has the same shape and no match in it, which shows that a parent is not
    // kept merely for having a sub-page.
    QVERIFY(!dialog.isPageSelectable(other));
    QVERIFY(!dialog.isPageSelectable(otherChild));
}

// A page that holds the words typed ranks above one that holds them only with a typing error
// forgiven; the widgets found that way are framed with a dashed line.
void TestConfigDialogSearch::typingErrorsRankBelowAndAreMarked()
{
    Settings settings(QStringLiteral("typorc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("typo"), &settings.skeleton);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Highlight, s_highlight);
    dialog.setPalette(palette);
    dialog.setSearchEnabled(true);
    auto *forgivenCheck = new QCheckBox(QStringLiteral("Use a proxy server"));
    auto *forgivenPage = new QWidget;
    (new QVBoxLayout(forgivenPage))->addWidget(forgivenCheck);
    auto *exactCheck = new QCheckBox(QStringLiteral("Proxima Centauri"));
    auto *exactPage = new QWidget;
    (new QVBoxLayout(exactPage))->addWidget(exactCheck);
    // The page with the forgiven match is added first, so if the other one is opened, it is
    // because of its rank and not its position.
    ZPageWidgetItem *forgiven = dialog.addPage(forgivenPage, QStringLiteral("Network"));
    ZPageWidgetItem *exact = dialog.addPage(exactPage, QStringLiteral("Stars"));
    ZPageWidgetItem *none = dialog.addPage(fillerPage(), QStringLiteral("Other"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // "proxi" begins "Proxima" letter for letter, while "proxy" differs from it in the last
    // letter. The first is an exact match, the second needs an error forgiven.
    dialog.setSearchText(QStringLiteral("proxi"));
    QCOMPARE(dialog.currentPage(), exact);
    QVERIFY(offered(&dialog, forgiven));
    QVERIFY(!offered(&dialog, none));
    QTRY_VERIFY(leftEdgeCover(exactCheck) > 0.95);

    dialog.setCurrentPage(forgiven);
    // Waits until some of the frame is painted, then measures. The gaps of a dashed line leave
    // rows unpainted, so the share must lie between 0.2 and 0.9, where a solid frame reaches more
    // than 0.95.
    QTRY_VERIFY(leftEdgeCover(forgivenCheck) > 0.2);
    const double dashed = leftEdgeCover(forgivenCheck);
    QVERIFY2(dashed < 0.9, qPrintable(QString::number(dashed)));

    // Typed without the error, the same widget is framed as a match.
    dialog.setSearchText(QStringLiteral("proxy server"));
    QCOMPARE(dialog.currentPage(), forgiven);
    QTRY_VERIFY(leftEdgeCover(forgivenCheck) > 0.95);
}

// Keywords may change while a search is running, and the page list, the current page and the
// frames must follow without the text being typed again.
void TestConfigDialogSearch::keywordsChangedDuringSearch()
{
    Settings settings(QStringLiteral("keywordsrc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("keywords"), &settings.skeleton);
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::Highlight, s_highlight);
    dialog.setPalette(palette);
    dialog.setSearchEnabled(true);
    auto *page = new QWidget;
    auto *spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("zcfg_Width"));
    (new QVBoxLayout(page))->addWidget(spin);
    ZPageWidgetItem *filler = dialog.addPage(fillerPage(), QStringLiteral("Filler"));
    ZPageWidgetItem *target = dialog.addPage(page, QStringLiteral("Target"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.setSearchText(QStringLiteral("columns"));
    // The page has a lone spin box without label or tool tip, and its setting was given no texts,
    // so nothing on it can match yet.
    QVERIFY(!offered(&dialog, target));

    dialog.setSettingKeywords(QStringLiteral("Width"), {QStringLiteral("Columns")});
    QVERIFY(offered(&dialog, target));
    QVERIFY(!offered(&dialog, filler));
    QCOMPARE(dialog.currentPage(), target);
    QTRY_VERIFY(framed(spin));
    // An empty list takes the keywords away again, and with them the only thing that matched.
    dialog.setSettingKeywords(QStringLiteral("Width"), {});
    QVERIFY(dialog.settingKeywords(QStringLiteral("Width")).isEmpty());
    QVERIFY(!offered(&dialog, target));
}

// The toggle beside the field shows only the widgets whose value is not the default; pages
// without any are ruled out, and a search looks among those widgets only.
void TestConfigDialogSearch::changedOnly()
{
    Settings settings(QStringLiteral("changedonlyrc"));
    // A second skeleton, so that the view of changed values is also tried on a page that does not
    // use the dialog's own. It is declared before the dialog for the same reason as the settings.
    ZCoreConfigSkeleton network(ZSharedConfig::openConfig(QStringLiteral("changedonlynetrc")));
    network.setCurrentGroup(QStringLiteral("Network"));
    network.addItemInt(QStringLiteral("Timeout"), 30);
    ZConfigDialog dialog(nullptr, QStringLiteral("changedonly"), &settings.skeleton);
    dialog.setSearchEnabled(true);
    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    auto *spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("zcfg_Width"));
    spin->setRange(0, 500);
    auto *spinLabel = new QLabel(QStringLiteral("Quokka columns:"));
    spinLabel->setBuddy(spin);
    layout->addRow(spinLabel, spin);
    auto *wrap = new QCheckBox(QStringLiteral("Wrap quokka lines"));
    wrap->setObjectName(QStringLiteral("zcfg_Wrap"));
    layout->addRow(wrap);
    auto *appHidden = new QLabel(QStringLiteral("Hidden by the application"));
    layout->addRow(appHidden);
    // Hidden before the view of changed values comes into play. When that view later shows its
    // widgets again, this one must not come along.
    appHidden->hide();
    auto *networkPage = new QWidget;
    auto *timeout = new QSpinBox;
    timeout->setObjectName(QStringLiteral("zcfg_Timeout"));
    (new QVBoxLayout(networkPage))->addWidget(timeout);
    // The page without a changed value is added first and is the current one at the start, so the
    // toggle has to move the dialog away from it.
    ZPageWidgetItem *net = dialog.addPage(networkPage, &network, QStringLiteral("Network"));
    ZPageWidgetItem *general = dialog.addPage(page, QStringLiteral("General"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *toggle = dialog.findChild<QAbstractButton *>(QStringLiteral("changedOnlyToggle"));
    QVERIFY(toggle);
    QVERIFY(toggle->isVisible());
    QCOMPARE(toggle->parentWidget(), searchField(&dialog)->parentWidget()); // beside it
    QCOMPARE(dialog.currentPage(), net);

    spin->setValue(120); // differs from the default 80; the rest holds its defaults
    toggle->click();
    QCOMPARE(dialog.currentPage(), general);
    QVERIFY(offered(&dialog, general));
    QVERIFY(!offered(&dialog, net));
    QTRY_VERIFY(spin->isVisible());
    // A label has no value that could differ from a default. It stays because it is the buddy of a
    // changed widget, which would be hard to recognise without it.
    QVERIFY(spinLabel->isVisible());
    QVERIFY(!wrap->isVisible());

    // A search looks among the changed widgets only.
    dialog.setSearchText(QStringLiteral("wrap quokka"));
    // The words fit the check box "Wrap quokka lines" exactly, but that one holds its default and
    // is hidden by the view, so the page is no match.
    QVERIFY(!offered(&dialog, general));
    dialog.setSearchText(QStringLiteral("quokka columns"));
    QVERIFY(offered(&dialog, general));
    // Clearing the field ends the search for a text but leaves the toggle on. The two conditions
    // are independent.
    dialog.setSearchText(QString());
    QVERIFY(!offered(&dialog, net)); // still the changed-only view
    QVERIFY(!wrap->isVisible());

    toggle->click();
    QTRY_VERIFY(wrap->isVisible());
    QVERIFY(offered(&dialog, net));
    QVERIFY(!appHidden->isVisible()); // the application's choice stays
    // A widget can be invisible just because a parent is. isHidden() tells that this one is still
    // hidden in its own right.
    QVERIFY(appHidden->isHidden());

    // Nothing changed at all: every page is ruled out and the dialog says so.
    spin->setValue(80);
    toggle->click();
    QVERIFY(!offered(&dialog, net));
    QVERIFY(!offered(&dialog, general));
    bool notice = false;
    const QList<QLabel *> labels = dialog.findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        notice
            = notice || (label->isVisible() && label->text() == QLatin1String("No settings match"));
    }
    QVERIFY(notice);
    dialog.setSearchEnabled(false); // switches the view off too
    // Switching the search off has to release the toggle as well. Left checked, it would keep
    // pages and widgets out of sight with no visible button to bring them back.
    QVERIFY(!toggle->isChecked());
    QVERIFY(offered(&dialog, net));
    QTRY_VERIFY(wrap->isVisible());
}

// Searches texts translated by the real catalogue, so the German translations must be installed
// where the test runs. LANGUAGE is set before the dialog is built, as the placeholder of its
// search field is translated too.
void TestConfigDialogSearch::germanSearch()
{
    const QByteArray language = qgetenv("LANGUAGE");
    qputenv("LANGUAGE", "de");
    Settings settings(QStringLiteral("germanrc"));
    ZConfigDialog dialog(nullptr, QStringLiteral("german"), &settings.skeleton);
    dialog.setSearchEnabled(true);
    // Texts as the application shows them in German, from a catalogue.
    const QString menubar = zi18ndc("zpanelkit6",
        "@action:inmenu A menu item that advertises and enables the menubar",
        "Show &Menubar with All Actions")
                                .toString();
    const QString history = zi18nd("zpanelkit6", "Clear History").toString();
    // The variable is restored before the first comparison, because a failed QCOMPARE leaves the
    // function at once and would skip the step if it came later.
    qputenv("LANGUAGE", language);
    // Makes sure the catalogue was really used. With the English texts the searches below would
    // test something else.
    QCOMPARE(menubar, QStringLiteral("&Menüleiste mit allen Aktionen anzeigen"));
    QCOMPARE(
        searchField(&dialog)->placeholderText(), QStringLiteral("Einstellungen durchsuchen …"));

    ZPageWidgetItem *menus = dialog.addPage(fillerPage(menubar), QStringLiteral("Menüs"));
    ZPageWidgetItem *other = dialog.addPage(fillerPage(history), QStringLiteral("Verlauf"));
    dialog.show();

    // Two differences are bridged here: the plain u stands for the ü of "Menüleiste", and the
    // marker in front of the M is not part of the word.
    dialog.setSearchText(QStringLiteral("menuleiste")); // without the umlaut
    QVERIFY(offered(&dialog, menus));
    QVERIFY(!offered(&dialog, other));
    dialog.setSearchText(QStringLiteral("verlauf lösch"));
    QVERIFY(!offered(&dialog, menus));
    QCOMPARE(dialog.currentPage(), other);
    // The English source texts are not what the user sees.
    dialog.setSearchText(QStringLiteral("menubar"));
    // "menubar" occurs in the source text of the first check box but not in its translation, so a
    // hit would mean that untranslated texts are searched.
    QVERIFY(!offered(&dialog, menus));
    QVERIFY(!offered(&dialog, other));
}

// Generates main() with the application object the widgets need. The class is declared in a source
// file, so its generated meta-object code has to be included at the end, where the class is
// already known.
QTEST_MAIN(TestConfigDialogSearch)
#include "tst_zconfigdialogsearch.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "testicontheme.h"
#include "zotherprocess_p.h"
#include "zstandardaction.h"
#include "zstandardaction_p.h"

#include <zacceleratormanager.h>
#include <zactioncollection.h>
#include <zhamburgermenu.h>
#include <zrecentfilesaction.h>
#include <zstandardshortcut.h>
#include <zstandardshortcutwatcher.h>
#include <ztoggleaction.h>
#include <ztogglefullscreenaction.h>

#include <zconfig.h>
#include <zsharedconfig.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>

#include <clocale>
#include <memory>

using ZStandardAction::StandardAction;

// Checks the actions that ZStandardAction builds: class, name, label, icon, menu role, check state
// and shortcuts, and how they call a receiver's slots. Qt Test runs the private slots of the test
// class in the order they are declared, once for each row of a matching _data slot; the first test
// needs a process in which no standard action was asked for yet, and the last one leaves the
// language switched. Receiver is the probe the connection tests share. The program also has a
// second role: started as the other process, main() hands over to saveShortcutElsewhere(), which
// saves keys from outside the running test. Saved shortcuts outlive a single test, so the tests
// that change them put the defaults back.
Q_DECLARE_METATYPE(ZStandardAction::StandardAction)
Q_DECLARE_METATYPE(QAction::MenuRole)

// Counts the calls of its slots, as an application's window would receive them.
class Receiver : public QObject
{
    Q_OBJECT
public:
    // Counts calls without looking at an argument, so it suits signals whose argument the slot
    // drops as well as those without one.
    int triggered = 0;
    // Keeps each reported state in order of arrival. Comparing the whole list checks the number of
    // calls, their order and their values in one step: a slot called twice for one click would
    // give two entries.
    QList<bool> checks;
    // Collects the URLs handed over by the recent files action; the size alone is enough to show
    // that a later trigger added nothing.
    QList<QUrl> urls;
public Q_SLOTS:
    // Takes no argument, so it can be connected to triggered(bool) as well: Qt lets a slot take
    // fewer arguments than the signal sends.
    void onTriggered() { ++triggered; }
    void onChecked(bool checked) { checks.append(checked); }
    void onUrl(const QUrl &url) { urls.append(url); }
};

// The order of the slots is part of the tests: moving another test that creates an action above
// the accelerator manager one would break its first check, and a test placed after the German one
// would see German labels.
class TestZStandardActionFactory : public QObject
{
    Q_OBJECT

private:
    // Reads the dynamic property in which an action keeps its default keys. A property that was
    // never set gives an invalid QVariant, which converts to an empty list here, so a test that
    // must tell "never set" from "set to no keys" also asks isValid().
    static QList<QKeySequence> defaultShortcuts(const QAction *action)
    {
        return action->property("defaultShortcuts").value<QList<QKeySequence>>();
    }

private Q_SLOTS:
    // Runs once before the first test and fixes what labels and icons depend on: the C library's
    // locale, Qt's default locale, the display name and the icon theme. The locale is set here,
    // after main() has built the QApplication, because Qt itself calls setlocale() from the
    // environment when the application object is constructed.
    void initTestCase()
    {
        // gettext ignores LANGUAGE in the plain C locale; the German test comes last.
        std::setlocale(LC_ALL, "C.UTF-8");
        // The C locale has no currency, which gives the Donate row of everyId() its plain
        // "help-donate" icon whatever the machine's own locale is.
        QLocale::setDefault(QLocale::c());
        // The expected labels contain this name: "&Configure Writer…", "Writer &Handbook" and
        // "&About Writer".
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Writer"));
        // Installs the icon theme together with icons that the tests look up by name, here the
        // page icons and the two currency variants of the donate icon.
        QVERIFY(installTestIconTheme(
            {QStringLiteral("go-next-view-page"), QStringLiteral("go-previous-view-page"),
                QStringLiteral("go-last-view-page"), QStringLiteral("go-first-view-page"),
                QStringLiteral("help-donate-eur"), QStringLiteral("help-donate-usd")}));
        // A lookup through the theme must report its name, since the icon checks below compare
        // names and not pixels. Failing here points at the theme rather than at the actions.
        QCOMPARE(QIcon::fromTheme(QStringLiteral("edit-cut")).name(), QStringLiteral("edit-cut"));
    }
    // Runs after every test row, also after one that failed and returned early, so the layout
    // direction, default locale and display name a test changed do not reach the next row.
    void cleanup()
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QLocale::setDefault(QLocale::c());
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Writer"));
        // A window or menu left over would still be listed here. The tests keep their windows and
        // action parents on the stack or in smart pointers, so these are gone by the time this
        // runs.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // Runs first: the standard labels reach the accelerator manager at the first call, also
    // one for an id without a row, and only once.
    void acceleratorManagerGetsTheStandardNamesOnce()
    {
        // Holds only while nothing in the process has asked for a standard action, which is why
        // this test has to stay the first one.
        QVERIFY(ZAcceleratorManager::standardActionNames().isEmpty());
        QObject parent;
        // The number is outside the table, so the result must be null. The failed call still has
        // to register the labels, as the check of the names further down shows.
        QVERIFY(!ZStandardAction::_z_createInternal(StandardAction(67), &parent));
        // NoAction takes the public way in, with a complete receiver and slot, and must also give
        // null instead of an empty action.
        QVERIFY(!ZStandardAction::create(
            ZStandardAction::NoAction, &parent, SLOT(deleteLater()), &parent));
        // Neither refused call may leave a half-built action behind under the parent.
        QVERIFY(parent.children().isEmpty());
        QCOMPARE(ZAcceleratorManager::standardActionNames(), ZStandardAction::stdNames());
        // The name is asked for without the & marker, although the action's own label is "Save
        // &As…".
        QVERIFY(ZAcceleratorManager::isStandardActionName(QStringLiteral("Save As…")));

        // Later calls do not add them again (the manager would keep each once anyway, so
        // check with a label that only a second registration could bring back).
        ZAcceleratorManager::addStandardActionNames({QStringLiteral("&Extra")});
        // With null for receiver, slot and parent nobody else owns the action, so the test deletes
        // it at once; only the side effect of creating it matters here.
        delete ZStandardAction::create(ZStandardAction::Save, nullptr, nullptr, nullptr);
        // The first call brought in 63 labels and &Extra makes 64. A different size, or another
        // label in last place, would show that creating Save touched the list again.
        QCOMPARE(ZAcceleratorManager::standardActionNames().size(), 64);
        QCOMPARE(ZAcceleratorManager::standardActionNames().last(), QStringLiteral("&Extra"));
    }

    void everyId_data()
    {
        // An enum can be a column only because its metatype is declared at the top of the file;
        // the same holds for the menu role. The id is the key of each row and the other columns
        // are what the created action must show.
        QTest::addColumn<StandardAction>("id");
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QAction::MenuRole>("role");
        QTest::addColumn<int>("checkable"); // -1: the class's own business
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("iconName");
        QTest::addColumn<QString>("rtlIconName");
        // The two icon columns are the names expected for left-to-right and right-to-left layouts.
        // They are equal in rows whose icon has no direction, as here.
        QTest::newRow("OpenNew") << ZStandardAction::OpenNew << QByteArray("QAction")
                                 << QStringLiteral("&New") << QAction::NoRole << 0 << false
                                 << QStringLiteral("document-new")
                                 << QStringLiteral("document-new");
        // Open has its own action class, so the row gives -1 and leaves isCheckable() unchecked;
        // the checked state is still compared.
        QTest::newRow("Open") << ZStandardAction::Open << QByteArray("ZOpenAction")
                              << QStringLiteral("&Open…") << QAction::NoRole << -1 << false
                              << QStringLiteral("document-open") << QStringLiteral("document-open");
        QTest::newRow("OpenRecent")
            << ZStandardAction::OpenRecent << QByteArray("ZRecentFilesAction")
            << QStringLiteral("Open &Recent") << QAction::NoRole << -1 << false
            << QStringLiteral("document-open-recent") << QStringLiteral("document-open-recent");
        QTest::newRow("Save") << ZStandardAction::Save << QByteArray("QAction")
                              << QStringLiteral("&Save") << QAction::NoRole << 0 << false
                              << QStringLiteral("document-save") << QStringLiteral("document-save");
        QTest::newRow("SaveAs") << ZStandardAction::SaveAs << QByteArray("QAction")
                                << QStringLiteral("Save &As…") << QAction::NoRole << 0 << false
                                << QStringLiteral("document-save-as")
                                << QStringLiteral("document-save-as");
        QTest::newRow("Revert") << ZStandardAction::Revert << QByteArray("QAction")
                                << QStringLiteral("Re&vert") << QAction::NoRole << 0 << false
                                << QStringLiteral("document-revert")
                                << QStringLiteral("document-revert");
        QTest::newRow("Close") << ZStandardAction::Close << QByteArray("QAction")
                               << QStringLiteral("&Close") << QAction::NoRole << 0 << false
                               << QStringLiteral("document-close")
                               << QStringLiteral("document-close");
        QTest::newRow("Print") << ZStandardAction::Print << QByteArray("QAction")
                               << QStringLiteral("&Print…") << QAction::NoRole << 0 << false
                               << QStringLiteral("document-print")
                               << QStringLiteral("document-print");
        QTest::newRow("PrintPreview")
            << ZStandardAction::PrintPreview << QByteArray("QAction")
            << QStringLiteral("Print Previe&w") << QAction::NoRole << 0 << false
            << QStringLiteral("document-print-preview") << QStringLiteral("document-print-preview");
        QTest::newRow("Mail") << ZStandardAction::Mail << QByteArray("QAction")
                              << QStringLiteral("&Mail…") << QAction::NoRole << 0 << false
                              << QStringLiteral("mail-send") << QStringLiteral("mail-send");
        // QuitRole lets Qt move the entry to the application menu on macOS. The rows with a role
        // other than NoRole are Quit, Preferences and AboutApp.
        QTest::newRow("Quit") << ZStandardAction::Quit << QByteArray("QAction")
                              << QStringLiteral("&Quit") << QAction::QuitRole << 0 << false
                              << QStringLiteral("application-exit")
                              << QStringLiteral("application-exit");
        QTest::newRow("Undo") << ZStandardAction::Undo << QByteArray("QAction")
                              << QStringLiteral("&Undo") << QAction::NoRole << 0 << false
                              << QStringLiteral("edit-undo") << QStringLiteral("edit-undo");
        QTest::newRow("Redo") << ZStandardAction::Redo << QByteArray("QAction")
                              << QStringLiteral("Re&do") << QAction::NoRole << 0 << false
                              << QStringLiteral("edit-redo") << QStringLiteral("edit-redo");
        QTest::newRow("Cut") << ZStandardAction::Cut << QByteArray("QAction")
                             << QStringLiteral("Cu&t") << QAction::NoRole << 0 << false
                             << QStringLiteral("edit-cut") << QStringLiteral("edit-cut");
        QTest::newRow("Copy") << ZStandardAction::Copy << QByteArray("QAction")
                              << QStringLiteral("&Copy") << QAction::NoRole << 0 << false
                              << QStringLiteral("edit-copy") << QStringLiteral("edit-copy");
        QTest::newRow("Paste") << ZStandardAction::Paste << QByteArray("QAction")
                               << QStringLiteral("&Paste") << QAction::NoRole << 0 << false
                               << QStringLiteral("edit-paste") << QStringLiteral("edit-paste");
        QTest::newRow("Clear") << ZStandardAction::Clear << QByteArray("QAction")
                               << QStringLiteral("C&lear") << QAction::NoRole << 0 << false
                               << QStringLiteral("edit-clear") << QStringLiteral("edit-clear");
        QTest::newRow("SelectAll")
            << ZStandardAction::SelectAll << QByteArray("QAction") << QStringLiteral("Select &All")
            << QAction::NoRole << 0 << false << QStringLiteral("edit-select-all")
            << QStringLiteral("edit-select-all");
        QTest::newRow("Deselect") << ZStandardAction::Deselect << QByteArray("QAction")
                                  << QStringLiteral("Dese&lect") << QAction::NoRole << 0 << false
                                  << QStringLiteral("edit-select-none")
                                  << QStringLiteral("edit-select-none");
        QTest::newRow("Find") << ZStandardAction::Find << QByteArray("QAction")
                              << QStringLiteral("&Find…") << QAction::NoRole << 0 << false
                              << QStringLiteral("edit-find") << QStringLiteral("edit-find");
        QTest::newRow("FindNext") << ZStandardAction::FindNext << QByteArray("QAction")
                                  << QStringLiteral("Find &Next") << QAction::NoRole << 0 << false
                                  << QStringLiteral("go-down-search")
                                  << QStringLiteral("go-down-search");
        QTest::newRow("FindPrev") << ZStandardAction::FindPrev << QByteArray("QAction")
                                  << QStringLiteral("Find Pre&vious") << QAction::NoRole << 0
                                  << false << QStringLiteral("go-up-search")
                                  << QStringLiteral("go-up-search");
        QTest::newRow("Replace") << ZStandardAction::Replace << QByteArray("QAction")
                                 << QStringLiteral("&Replace…") << QAction::NoRole << 0 << false
                                 << QStringLiteral("edit-find-replace")
                                 << QStringLiteral("edit-find-replace");
        QTest::newRow("ActualSize")
            << ZStandardAction::ActualSize << QByteArray("QAction")
            << QStringLiteral("Zoom to &Actual Size") << QAction::NoRole << 0 << false
            << QStringLiteral("zoom-original") << QStringLiteral("zoom-original");
        QTest::newRow("FitToPage")
            << ZStandardAction::FitToPage << QByteArray("QAction") << QStringLiteral("&Fit to Page")
            << QAction::NoRole << 0 << false << QStringLiteral("zoom-fit-page")
            << QStringLiteral("zoom-fit-page");
        QTest::newRow("FitToWidth")
            << ZStandardAction::FitToWidth << QByteArray("QAction")
            << QStringLiteral("Fit to Page &Width") << QAction::NoRole << 0 << false
            << QStringLiteral("zoom-fit-width") << QStringLiteral("zoom-fit-width");
        QTest::newRow("FitToHeight")
            << ZStandardAction::FitToHeight << QByteArray("QAction")
            << QStringLiteral("Fit to Page &Height") << QAction::NoRole << 0 << false
            << QStringLiteral("zoom-fit-height") << QStringLiteral("zoom-fit-height");
        QTest::newRow("ZoomIn") << ZStandardAction::ZoomIn << QByteArray("QAction")
                                << QStringLiteral("Zoom &In") << QAction::NoRole << 0 << false
                                << QStringLiteral("zoom-in") << QStringLiteral("zoom-in");
        QTest::newRow("ZoomOut") << ZStandardAction::ZoomOut << QByteArray("QAction")
                                 << QStringLiteral("Zoom &Out") << QAction::NoRole << 0 << false
                                 << QStringLiteral("zoom-out") << QStringLiteral("zoom-out");
        QTest::newRow("Zoom") << ZStandardAction::Zoom << QByteArray("QAction")
                              << QStringLiteral("&Zoom…") << QAction::NoRole << 0 << false
                              << QStringLiteral("zoom") << QStringLiteral("zoom");
        QTest::newRow("Redisplay")
            << ZStandardAction::Redisplay << QByteArray("QAction") << QStringLiteral("&Refresh")
            << QAction::NoRole << 0 << false << QStringLiteral("view-refresh")
            << QStringLiteral("view-refresh");
        QTest::newRow("Up") << ZStandardAction::Up << QByteArray("QAction") << QStringLiteral("&Up")
                            << QAction::NoRole << 0 << false << QStringLiteral("go-up")
                            << QStringLiteral("go-up");
        // Back points the other way in a right-to-left layout: go-previous is expected first and
        // go-next in the mirrored pass. Forward, the page actions and the document history actions
        // swap in the same manner.
        QTest::newRow("Back") << ZStandardAction::Back << QByteArray("QAction")
                              << QStringLiteral("&Back") << QAction::NoRole << 0 << false
                              << QStringLiteral("go-previous") << QStringLiteral("go-next");
        QTest::newRow("Forward") << ZStandardAction::Forward << QByteArray("QAction")
                                 << QStringLiteral("&Forward") << QAction::NoRole << 0 << false
                                 << QStringLiteral("go-next") << QStringLiteral("go-previous");
        QTest::newRow("Home") << ZStandardAction::Home << QByteArray("QAction")
                              << QStringLiteral("&Home") << QAction::NoRole << 0 << false
                              << QStringLiteral("go-home") << QStringLiteral("go-home");
        QTest::newRow("Prior") << ZStandardAction::Prior << QByteArray("QAction")
                               << QStringLiteral("&Previous Page") << QAction::NoRole << 0 << false
                               << QStringLiteral("go-previous-view-page")
                               << QStringLiteral("go-next-view-page");
        QTest::newRow("Next") << ZStandardAction::Next << QByteArray("QAction")
                              << QStringLiteral("&Next Page") << QAction::NoRole << 0 << false
                              << QStringLiteral("go-next-view-page")
                              << QStringLiteral("go-previous-view-page");
        // Two empty strings stand for an action without an icon: the name of a null QIcon is
        // empty, so the same comparison covers this case in both directions.
        QTest::newRow("GoTo") << ZStandardAction::GoTo << QByteArray("QAction")
                              << QStringLiteral("&Go To…") << QAction::NoRole << 0 << false
                              << QString() << QString();
        QTest::newRow("GotoPage") << ZStandardAction::GotoPage << QByteArray("QAction")
                                  << QStringLiteral("&Go to Page…") << QAction::NoRole << 0 << false
                                  << QStringLiteral("go-jump") << QStringLiteral("go-jump");
        QTest::newRow("GotoLine") << ZStandardAction::GotoLine << QByteArray("QAction")
                                  << QStringLiteral("&Go to Line…") << QAction::NoRole << 0 << false
                                  << QString() << QString();
        QTest::newRow("FirstPage")
            << ZStandardAction::FirstPage << QByteArray("QAction") << QStringLiteral("&First Page")
            << QAction::NoRole << 0 << false << QStringLiteral("go-first-view-page")
            << QStringLiteral("go-last-view-page");
        QTest::newRow("LastPage") << ZStandardAction::LastPage << QByteArray("QAction")
                                  << QStringLiteral("&Last Page") << QAction::NoRole << 0 << false
                                  << QStringLiteral("go-last-view-page")
                                  << QStringLiteral("go-first-view-page");
        // Shares its label and icons with Back but is a separate id with its own object name,
        // which everyId() checks through name(id).
        QTest::newRow("DocumentBack") << ZStandardAction::DocumentBack << QByteArray("QAction")
                                      << QStringLiteral("&Back") << QAction::NoRole << 0 << false
                                      << QStringLiteral("go-previous") << QStringLiteral("go-next");
        QTest::newRow("DocumentForward")
            << ZStandardAction::DocumentForward << QByteArray("QAction")
            << QStringLiteral("&Forward") << QAction::NoRole << 0 << false
            << QStringLiteral("go-next") << QStringLiteral("go-previous");
        QTest::newRow("AddBookmark")
            << ZStandardAction::AddBookmark << QByteArray("QAction")
            << QStringLiteral("&Add Bookmark") << QAction::NoRole << 0 << false
            << QStringLiteral("bookmark-new") << QStringLiteral("bookmark-new");
        QTest::newRow("EditBookmarks")
            << ZStandardAction::EditBookmarks << QByteArray("QAction")
            << QStringLiteral("&Edit Bookmarks…") << QAction::NoRole << 0 << false
            << QStringLiteral("bookmarks-organize") << QStringLiteral("bookmarks-organize");
        QTest::newRow("Spelling") << ZStandardAction::Spelling << QByteArray("QAction")
                                  << QStringLiteral("&Spelling…") << QAction::NoRole << 0 << false
                                  << QStringLiteral("tools-check-spelling")
                                  << QStringLiteral("tools-check-spelling");
        // The bar toggles start out checked, as the bars are taken to be shown. The values 1 and
        // true therefore go together in the three Show rows.
        QTest::newRow("ShowMenubar")
            << ZStandardAction::ShowMenubar << QByteArray("ZToggleAction")
            << QStringLiteral("Show &Menubar") << QAction::NoRole << 1 << true
            << QStringLiteral("show-menu") << QStringLiteral("show-menu");
        QTest::newRow("ShowToolbar") << ZStandardAction::ShowToolbar << QByteArray("ZToggleAction")
                                     << QStringLiteral("Show &Toolbar") << QAction::NoRole << 1
                                     << true << QString() << QString();
        QTest::newRow("ShowStatusbar")
            << ZStandardAction::ShowStatusbar << QByteArray("ZToggleAction")
            << QStringLiteral("Show St&atusbar") << QAction::NoRole << 1 << true << QString()
            << QString();
        // Checkable like the bar toggles but unchecked at first; its class is also more specific,
        // which the exact class name comparison tells apart from ZToggleAction.
        QTest::newRow("FullScreen")
            << ZStandardAction::FullScreen << QByteArray("ZToggleFullScreenAction")
            << QStringLiteral("F&ull Screen Mode") << QAction::NoRole << 1 << false
            << QStringLiteral("view-fullscreen") << QStringLiteral("view-fullscreen");
        QTest::newRow("KeyBindings")
            << ZStandardAction::KeyBindings << QByteArray("QAction")
            << QStringLiteral("Configure Keyboard S&hortcuts…") << QAction::NoRole << 0 << false
            << QStringLiteral("configure-shortcuts") << QStringLiteral("configure-shortcuts");
        // The label is complete only with the display name from initTestCase(); cleanup() sets it
        // again, so the row does not depend on which tests ran before.
        QTest::newRow("Preferences")
            << ZStandardAction::Preferences << QByteArray("QAction")
            << QStringLiteral("&Configure Writer…") << QAction::PreferencesRole << 0 << false
            << QStringLiteral("configure") << QStringLiteral("configure");
        QTest::newRow("ConfigureToolbars")
            << ZStandardAction::ConfigureToolbars << QByteArray("QAction")
            << QStringLiteral("Configure Tool&bars…") << QAction::NoRole << 0 << false
            << QStringLiteral("configure-toolbars") << QStringLiteral("configure-toolbars");
        QTest::newRow("ConfigureNotifications")
            << ZStandardAction::ConfigureNotifications << QByteArray("QAction")
            << QStringLiteral("Configure &Notifications…") << QAction::NoRole << 0 << false
            << QStringLiteral("preferences-desktop-notification")
            << QStringLiteral("preferences-desktop-notification");
        QTest::newRow("HelpContents")
            << ZStandardAction::HelpContents << QByteArray("QAction")
            << QStringLiteral("Writer &Handbook") << QAction::NoRole << 0 << false
            << QStringLiteral("help-contents") << QStringLiteral("help-contents");
        QTest::newRow("WhatsThis")
            << ZStandardAction::WhatsThis << QByteArray("QAction")
            << QStringLiteral("What's &This?") << QAction::NoRole << 0 << false
            << QStringLiteral("help-contextual") << QStringLiteral("help-contextual");
        QTest::newRow("ReportBug")
            << ZStandardAction::ReportBug << QByteArray("QAction") << QStringLiteral("&Report Bug…")
            << QAction::NoRole << 0 << false << QStringLiteral("tools-report-bug")
            << QStringLiteral("tools-report-bug");
        QTest::newRow("SwitchApplicationLanguage")
            << ZStandardAction::SwitchApplicationLanguage << QByteArray("QAction")
            << QStringLiteral("Configure &Language…") << QAction::NoRole << 0 << false
            << QStringLiteral("preferences-desktop-locale")
            << QStringLiteral("preferences-desktop-locale");
        // The icon columns are not read for this row, because the action shows the application's
        // window icon, which has no theme name to expect here. aboutAppShowsTheWindowIcon() covers
        // it.
        QTest::newRow("AboutApp") << ZStandardAction::AboutApp << QByteArray("QAction")
                                  << QStringLiteral("&About Writer") << QAction::AboutRole << 0
                                  << false << QString() << QString();
        QTest::newRow("AboutZorvan")
            << ZStandardAction::AboutZorvan << QByteArray("QAction")
            << QStringLiteral("About &Zorvan") << QAction::NoRole << 0 << false
            << QStringLiteral("zorvan") << QStringLiteral("zorvan");
        QTest::newRow("DeleteFile")
            << ZStandardAction::DeleteFile << QByteArray("QAction") << QStringLiteral("&Delete")
            << QAction::NoRole << 0 << false << QStringLiteral("edit-delete")
            << QStringLiteral("edit-delete");
        QTest::newRow("RenameFile")
            << ZStandardAction::RenameFile << QByteArray("QAction") << QStringLiteral("&Rename…")
            << QAction::NoRole << 0 << false << QStringLiteral("edit-rename")
            << QStringLiteral("edit-rename");
        QTest::newRow("MoveToTrash")
            << ZStandardAction::MoveToTrash << QByteArray("QAction")
            << QStringLiteral("&Move to Trash") << QAction::NoRole << 0 << false
            << QStringLiteral("trash-empty") << QStringLiteral("trash-empty");
        // This is the icon for a locale without a currency. The variants for euro and dollar have
        // their own test, which changes the default locale.
        QTest::newRow("Donate") << ZStandardAction::Donate << QByteArray("QAction")
                                << QStringLiteral("&Donate") << QAction::NoRole << 0 << false
                                << QStringLiteral("help-donate") << QStringLiteral("help-donate");
        QTest::newRow("HamburgerMenu")
            << ZStandardAction::HamburgerMenu << QByteArray("ZHamburgerMenu")
            << QStringLiteral("Open &Menu") << QAction::NoRole << -1 << false
            << QStringLiteral("application-menu") << QStringLiteral("application-menu");
    }
    // Builds the action of one row twice, once per layout direction, and compares it with the row
    // and with the factory's own table entry. The row holds what a user sees; name, tooltip and
    // shortcut id are read from the library, so they are checked for consistency and not against
    // fixed text.
    void everyId()
    {
        QFETCH(StandardAction, id);
        QFETCH(QByteArray, className);
        QFETCH(QString, label);
        QFETCH(QAction::MenuRole, role);
        QFETCH(int, checkable);
        QFETCH(bool, checked);
        QFETCH(QString, iconName);
        QFETCH(QString, rtlIconName);

        // The table entry supplies the tooltip and the shortcut id used below, so a missing one
        // has to stop the test before it is read.
        const ZStandardAction::StandardActionInfo *info = ZStandardAction::infoPtr(id);
        QVERIFY(info);
        for (const bool rightToLeft : {false, true}) {
            // Set before the action is created, because the icon is expected to be chosen for the
            // direction in force at that moment.
            QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            // A new parent in each pass destroys the action of the pass before, so both directions
            // start from nothing.
            QObject parent;
            QAction *action = ZStandardAction::_z_createInternal(id, &parent);
            QVERIFY(action);
            QCOMPARE(action->parent(), &parent);
            // Compares the exact class name and not a cast: qobject_cast to QAction would also
            // accept a ZToggleAction, and the rows that say QAction mean a plain one.
            QCOMPARE(action->metaObject()->className(), className);
            QCOMPARE(action->objectName(), ZStandardAction::name(id));
            QCOMPARE(action->text(), label);
            QCOMPARE(action->menuRole(), role);
            // A row with -1 skips this check; 0 and 1 turn into false and true.
            if (checkable >= 0) {
                QCOMPARE(action->isCheckable(), bool(checkable));
            }
            QCOMPARE(action->isChecked(), checked);
            if (id != ZStandardAction::AboutApp) {
                QCOMPARE(action->icon().name(), rightToLeft ? rtlIconName : iconName);
            }
            // Only where the table has a tooltip of its own. Otherwise QAction derives one from
            // the text, which says nothing about the factory.
            if (!info->toolTip.isEmpty()) {
                QCOMPARE(action->toolTip(), QString::fromUtf8(info->toolTip.text));
            }
            // An action without a standard shortcut has the id 0 (AccelNone) and is expected to
            // have no keys.
            const QList<QKeySequence> keys = ZStandardShortcut::shortcut(info->shortcutId);
            QCOMPARE(action->shortcuts(), keys);
            // The property must exist exactly when there are keys. For an action without keys it
            // stays unset, so the list read on the next line is empty because the property is
            // missing.
            QCOMPARE(action->property("defaultShortcuts").isValid(), !keys.isEmpty());
            QCOMPARE(defaultShortcuts(action), keys);
        }
    }

    void applicationNameInLabels_data()
    {
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("preferences");
        QTest::addColumn<QString>("handbook");
        QTest::addColumn<QString>("about");
        QTest::newRow("display name")
            << QStringLiteral("Writer") << QStringLiteral("&Configure Writer…")
            << QStringLiteral("Writer &Handbook") << QStringLiteral("&About Writer");
        // Without a display name, the application name.
        QTest::newRow("no display name")
            << QString() << QStringLiteral("&Configure scribe…")
            << QStringLiteral("scribe &Handbook") << QStringLiteral("&About scribe");
    }
    // Creates the three actions whose labels hold the application's name and compares their text.
    // The name is put in when the action is created, so both names have to be set before the
    // calls.
    void applicationNameInLabels()
    {
        QFETCH(QString, displayName);
        QFETCH(QString, preferences);
        QFETCH(QString, handbook);
        QFETCH(QString, about);
        // cleanup() resets the display name but not the application name, so the old one is kept
        // here and put back at the end.
        const QString oldName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("scribe"));
        QGuiApplication::setApplicationDisplayName(displayName);
        QObject parent;
        QCOMPARE(ZStandardAction::preferences(nullptr, nullptr, &parent)->text(), preferences);
        QCOMPARE(ZStandardAction::helpContents(nullptr, nullptr, &parent)->text(), handbook);
        QCOMPARE(ZStandardAction::aboutApp(nullptr, nullptr, &parent)->text(), about);
        QCoreApplication::setApplicationName(oldName);
    }

    void donateIconFollowsTheCurrency_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("iconName");
        QTest::newRow("euro") << QLocale(QLocale::German, QLocale::Germany)
                              << QStringLiteral("help-donate-eur");
        QTest::newRow("dollar") << QLocale(QLocale::English, QLocale::UnitedStates)
                                << QStringLiteral("help-donate-usd");
        QTest::newRow("no currency") << QLocale::c() << QStringLiteral("help-donate");
    }
    // The locale must be the default before the action is created, since the currency is read from
    // it then: German in Germany gives the euro icon, English in the United States the dollar
    // icon, and the C locale the plain one.
    void donateIconFollowsTheCurrency()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, iconName);
        QLocale::setDefault(locale);
        QObject parent;
        QCOMPARE(ZStandardAction::donate(nullptr, nullptr, &parent)->icon().name(), iconName);
        // Mirroring has no say over the currency icon.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        QCOMPARE(ZStandardAction::donate(nullptr, nullptr, &parent)->icon().name(), iconName);
    }

    // An icon made from a pixmap has no theme name, so the test compares cache keys. Equal keys
    // mean that both QIcon objects share the same data, which is stronger than looking alike.
    void aboutAppShowsTheWindowIcon()
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        const QIcon windowIcon(pixmap);
        QGuiApplication::setWindowIcon(windowIcon);
        QObject parent;
        QAction *about = ZStandardAction::aboutApp(nullptr, nullptr, &parent);
        QCOMPARE(about->icon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
        // Guards the comparison above: it must not succeed merely because neither side has an
        // icon.
        QVERIFY(!about->icon().isNull());
        QCOMPARE(about->menuRole(), QAction::AboutRole);
        // The window icon belongs to the whole application, so it is removed again for the tests
        // that follow.
        QGuiApplication::setWindowIcon(QIcon());
    }

    // The help text starts with the plain title, without the & of the label, followed by one
    // paragraph. Show Toolbar is created through the internal function because only the action
    // itself is needed, with no receiver.
    void whatsThisOfTheBars()
    {
        QObject parent;
        QCOMPARE(ZStandardAction::showMenubar(nullptr, nullptr, &parent)->whatsThis(),
            QStringLiteral("Show Menubar<p>Shows the menubar again after it has been "
                           "hidden</p>"));
        QCOMPARE(ZStandardAction::showStatusbar(nullptr, nullptr, &parent)->whatsThis(),
            QStringLiteral("Show Statusbar<p>Shows the statusbar, which is the bar at the "
                           "bottom of the window used for status information.</p>"));
        // Show Toolbar has none.
        QVERIFY(ZStandardAction::_z_createInternal(ZStandardAction::ShowToolbar, &parent)
                    ->whatsThis()
                    .isEmpty());
    }

    // The filter is a child of the action, so it lives exactly as long. The test counts the
    // children of that class: none would mean it was not installed, two that it was installed
    // twice.
    void showMenubarCarriesItsFilter()
    {
        QObject parent;
        QAction *action = ZStandardAction::showMenubar(nullptr, nullptr, &parent);
        int filters = 0;
        for (QObject *child : action->children()) {
            // dynamic_cast works from C++ type information alone, so it does not depend on the
            // filter class having the Q_OBJECT macro.
            filters += dynamic_cast<ZStandardAction::ShowMenubarActionFilter *>(child) ? 1 : 0;
        }
        QCOMPARE(filters, 1);
        QVERIFY(action->isVisible());
    }

    // Covers the string-based SLOT() form. The receiver is declared before the parent and so
    // outlives the actions, which are destroyed together with the parent.
    void connectsTheReceiver()
    {
        Receiver receiver;
        QObject parent;
        QAction *save = ZStandardAction::save(&receiver, SLOT(onTriggered()), &parent);
        save->trigger();
        QCOMPARE(receiver.triggered, 1);

        // The slot learns the new check state of toggle actions.
        QAction *statusbar
            = ZStandardAction::showStatusbar(&receiver, SLOT(onChecked(bool)), &parent);
        // Show Statusbar starts checked, so the first trigger unchecks it and the slot receives
        // false.
        statusbar->trigger();
        QCOMPARE(receiver.checks, QList<bool> {false});

        // Only a receiver together with a slot is connected.
        QAction *quit = ZStandardAction::quit(&receiver, nullptr, &parent);
        QAction *undo = ZStandardAction::undo(nullptr, SLOT(onTriggered()), &parent);
        // Both actions are triggered although one lacks a slot and the other a receiver. The
        // counter stays at 1, the value left by save.
        quit->trigger();
        undo->trigger();
        QCOMPARE(receiver.triggered, 1);
    }

    // Covers the template form of create() with member functions and functors. The counters run
    // through the whole test, so the expected numbers build on each other: triggered is 1 after
    // Save, still 1 right after Configure Toolbars, and 2 once the event loop has run.
    void typedSlots()
    {
        Receiver receiver;
        QObject parent;
        // Member functions: without arguments, with the check state.
        QAction *save = ZStandardAction::create(
            ZStandardAction::Save, &receiver, &Receiver::onTriggered, &parent);
        save->trigger();
        QCOMPARE(receiver.triggered, 1);
        QAction *statusbar = ZStandardAction::create(
            ZStandardAction::ShowStatusbar, &receiver, &Receiver::onChecked, &parent);
        statusbar->trigger();
        QCOMPARE(receiver.checks, QList<bool> {false});

        // A functor runs with its context, and is cut when the context goes.
        int calls = 0;
        // Allocated on the heap so that the test can destroy it while the action lives on.
        auto *context = new QObject;
        QAction *quit = ZStandardAction::create(
            ZStandardAction::Quit, context, [&calls] { ++calls; }, &parent);
        quit->trigger();
        QCOMPARE(calls, 1);
        delete context;
        // The context is gone and with it the connection, so calls stays at 1. The lambda refers
        // to a local variable, and running it without a living context is what the context object
        // is there to prevent.
        quit->trigger();
        QCOMPARE(calls, 1);

        // Open Recent hands its URL over; Configure Toolbars calls its slot queued.
        auto *recent = qobject_cast<ZRecentFilesAction *>(ZStandardAction::create(
            ZStandardAction::OpenRecent, &receiver, &Receiver::onUrl, &parent));
        QVERIFY(recent);
        const QUrl url(QStringLiteral("file:///home/someone/notes.txt"));
        // Emits the signal directly, which tests the connection alone; openRecentDeliversTheUrl()
        // goes through the menu entry as a user would.
        Q_EMIT recent->urlSelected(url);
        QCOMPARE(receiver.urls, QList<QUrl> {url});
        QAction *toolbars = ZStandardAction::create(
            ZStandardAction::ConfigureToolbars, &receiver, &Receiver::onTriggered, &parent);
        toolbars->trigger();
        // Still 1, because the queued call waits for the event loop. QTRY_COMPARE on the next line
        // runs that loop until the value is 2 or its time is up.
        QCOMPARE(receiver.triggered, 1);
        QTRY_COMPARE(receiver.triggered, 2);

        // A slot that cannot take the action's signal is refused with a warning.
        QTest::ignoreMessage(QtWarningMsg,
            "ZStandardAction::create: the slot for \"file_save\" cannot take the action's "
            "signal; not connected");
        // onUrl() needs a QUrl while Save sends a bool, so no connection can be made. The action
        // itself is still created, and triggering it changes neither the list of URLs nor the
        // counter.
        QAction *refused
            = ZStandardAction::create(ZStandardAction::Save, &receiver, &Receiver::onUrl, &parent);
        QVERIFY(refused);
        refused->trigger();
        QCOMPARE(receiver.urls.size(), 1);
        QCOMPARE(receiver.triggered, 2);
    }

    // Show Toolbar and Show Statusbar keep their bar as their check state says, also when the
    // application restores the state with setChecked(), and a trigger reaches the slot once.
    void barTogglesFollowTheirState_data()
    {
        QTest::addColumn<StandardAction>("id");
        QTest::addColumn<int>("connection"); // 0: SLOT(), 1: member function, 2: functor
        QTest::addColumn<bool>("restored");
        // Three bars, two restored states and three kinds of connection give 18 rows. The row name
        // is put together from the same parts, so a failure says which combination broke.
        for (const StandardAction id : {ZStandardAction::ShowMenubar, ZStandardAction::ShowToolbar,
                 ZStandardAction::ShowStatusbar}) {
            const QByteArray bar = id == ZStandardAction::ShowMenubar
                ? "menu bar"
                : (id == ZStandardAction::ShowToolbar ? "tool bar" : "status bar");
            for (const bool restored : {false, true}) {
                const QByteArray state = restored ? ", restored shown" : ", restored hidden";
                QTest::newRow(bar + ", SLOT()" + state) << id << 0 << restored;
                QTest::newRow(bar + ", member function" + state) << id << 1 << restored;
                QTest::newRow(bar + ", functor" + state) << id << 2 << restored;
            }
        }
    }
    // Connects a toggle to the visibility of a real bar and compares the two after each way of
    // changing the state: setChecked(), trigger() and toggle(). setChecked() and toggle() do not
    // emit triggered(), so a connection to that signal alone would leave the bar behind.
    void barTogglesFollowTheirState()
    {
        QFETCH(StandardAction, id);
        QFETCH(int, connection);
        QFETCH(bool, restored);
        QMainWindow window;
        // The three functions return different pointer types, so the casts give the conditional
        // expression a common type. The window creates and owns the bar.
        QWidget *bar = id == ZStandardAction::ShowMenubar ? static_cast<QWidget *>(window.menuBar())
            : id == ZStandardAction::ShowToolbar
            ? static_cast<QWidget *>(window.addToolBar(QStringLiteral("Main")))
            : window.statusBar();
        Receiver receiver;
        QObject parent;
        QAction *toggle = nullptr;
        switch (connection) {
        case 0:
            toggle = ZStandardAction::create(id, bar, SLOT(setVisible(bool)), &parent);
            break;
        case 1:
            toggle = ZStandardAction::create(id, bar, &QWidget::setVisible, &parent);
            break;
        default:
            toggle = ZStandardAction::create(
                id, bar, [bar](bool shown) { bar->setVisible(shown); }, &parent);
            break;
        }
        QVERIFY(toggle->isChecked());
        // A second observer on triggered(), apart from the slot that moves the bar. Restoring the
        // state must not show up here, only the one real trigger.
        QObject::connect(toggle, &QAction::triggered, &receiver, &Receiver::onChecked);
        // isVisible() is false for a child of a hidden window whatever its own setting is, so the
        // window has to be shown before the bar can be checked.
        window.show();
        QVERIFY(bar->isVisible());

        // Restored as the application's settings say: first hidden, then (if so) shown again.
        toggle->setChecked(false);
        QVERIFY(!bar->isVisible());
        if (restored) {
            toggle->setChecked(true);
            QVERIFY(bar->isVisible());
        }
        QCOMPARE(bar->isVisible(), toggle->isChecked());

        // Triggered from the menu: the state and the bar change together, and stay so.
        toggle->trigger();
        // With restored false the bar is hidden here, so the trigger checks the action and the
        // recorded state is true. With restored true it is the other way round and false is
        // recorded.
        QCOMPARE(toggle->isChecked(), !restored);
        QCOMPARE(bar->isVisible(), toggle->isChecked());
        QCOMPARE(receiver.checks, QList<bool> {!restored});
        // Changes the state without a trigger, the remaining way in which the bar could get out of
        // step.
        toggle->toggle();
        QCOMPARE(bar->isVisible(), toggle->isChecked());
    }

    // The slot learns each change once, with the state, whichever way the state changes.
    void barToggleSlotCalledOncePerChange()
    {
        Receiver receiver;
        QObject parent;
        QAction *toolbar = ZStandardAction::showToolbar(&receiver, SLOT(onChecked(bool)), &parent);
        // showToolbar() returns a plain QAction pointer, so the cast confirms the class behind it.
        QVERIFY(qobject_cast<ZToggleAction *>(toolbar));
        QCOMPARE(toolbar->objectName(), QStringLiteral("options_show_toolbar"));
        QAction *statusbar = ZStandardAction::create(
            ZStandardAction::ShowStatusbar, &receiver, &Receiver::onTriggered, &parent);
        toolbar->setChecked(false);
        toolbar->setChecked(false); // no change
        toolbar->trigger();
        toolbar->trigger();
        toolbar->setChecked(true);
        // Starting from checked, the calls give false, nothing for the repeated call, true, false
        // and true: four entries for five calls.
        QCOMPARE(receiver.checks, QList<bool>({false, true, false, true}));
        statusbar->setChecked(false);
        statusbar->trigger();
        // One change by setChecked() and one by trigger() make two calls, so a slot without an
        // argument is called once per change as well.
        QCOMPARE(receiver.triggered, 2);
    }

    void configureToolbarsCallsItsSlotQueued()
    {
        Receiver receiver;
        QObject parent;
        QAction *action
            = ZStandardAction::configureToolbars(&receiver, SLOT(onTriggered()), &parent);
        action->trigger();
        // The slot must not have run inside trigger(). The counter is still 0 here and becomes 1
        // only when the next line lets the event loop deliver the queued call.
        QCOMPARE(receiver.triggered, 0);
        QTRY_COMPARE(receiver.triggered, 1);
    }

    // Goes the whole way from a URL added to the list, through its entry in the menu, to the
    // receiver's slot.
    void openRecentDeliversTheUrl()
    {
        Receiver receiver;
        QObject parent;
        ZRecentFilesAction *recent
            = ZStandardAction::openRecent(&receiver, SLOT(onUrl(QUrl)), &parent);
        QVERIFY(recent);
        const QUrl url(QStringLiteral("file:///home/someone/letter.odt"));
        recent->addUrl(url);
        auto *menu = recent->menu<QMenu *>();
        QVERIFY(menu);
        QAction *entry = nullptr;
        // The entry is found by the file name in its text and not by its position, since the menu
        // may hold other entries too.
        for (QAction *a : menu->actions()) {
            if (a->text().contains(QLatin1String("letter.odt"))) {
                entry = a;
            }
        }
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(receiver.urls, QList<QUrl> {url});
        // Not connected to triggered(): the menu action itself calls nothing.
        recent->trigger();
        QCOMPARE(receiver.urls.size(), 1);
        QCOMPARE(receiver.triggered, 0);
    }

    // The slot only records the state, so it is the action that changes the window. Both are
    // checked after each trigger: full screen and checked with true recorded, then back with
    // false.
    void fullScreenTogglesTheWindow()
    {
        Receiver receiver;
        // Declared before the parent, so the action is destroyed first and the window it points to
        // outlives it.
        auto window = std::make_unique<QWidget>();
        window->show();
        QObject parent;
        ZToggleFullScreenAction *action
            = ZStandardAction::fullScreen(&receiver, SLOT(onChecked(bool)), window.get(), &parent);
        QCOMPARE(action->window(), window.get());
        QVERIFY(action->isCheckable());
        QVERIFY(!action->isChecked());
        action->trigger();
        QVERIFY(window->isFullScreen());
        QVERIFY(action->isChecked());
        QCOMPARE(receiver.checks, QList<bool> {true});
        action->trigger();
        QVERIFY(!window->isFullScreen());
        QCOMPARE(receiver.checks, QList<bool>({true, false}));
    }

    void registersWithTheActionCollection()
    {
        ZActionCollection collection;
        // A collection given as parent takes the action in under its standard name, with no
        // further call by the application.
        QAction *save = ZStandardAction::save(nullptr, nullptr, &collection);
        QCOMPARE(collection.action(QStringLiteral("file_save")), save);
        QCOMPARE(save->parent(), &collection);
        // Every standard action, under its name.
        for (StandardAction id : ZStandardAction::actionIds()) {
            QAction *action = ZStandardAction::_z_createInternal(id, &collection);
            QCOMPARE(collection.action(ZStandardAction::name(id)), action);
        }
        QCOMPARE(collection.count(), 66);
        // A parent that is no collection simply keeps the action.
        QObject plain;
        QCOMPARE(ZStandardAction::save(nullptr, nullptr, &plain)->parent(), &plain);
        // Without parent the caller owns it.
        std::unique_ptr<QAction> orphan(ZStandardAction::save(nullptr, nullptr, nullptr));
        QVERIFY(orphan);
        QVERIFY(!orphan->parent());
    }

    // Follows running actions through a series of saved changes. A change must reach the actions
    // with that shortcut id and no others, so Save As is compared with its first keys, and Revert
    // and About show the cases without standard keys.
    void shortcutsFollowSavedChanges()
    {
        QObject parent;
        QAction *save = ZStandardAction::save(nullptr, nullptr, &parent);
        QAction *saveAs = ZStandardAction::saveAs(nullptr, nullptr, &parent);
        QAction *revert = ZStandardAction::revert(nullptr, nullptr, &parent);
        QAction *aboutApp = ZStandardAction::aboutApp(nullptr, nullptr, &parent);
        const QList<QKeySequence> saveAsKeys = saveAs->shortcuts();
        // Revert has no standard keys: no property until its keys change.
        QVERIFY(revert->shortcuts().isEmpty());
        QVERIFY(!revert->property("defaultShortcuts").isValid());

        const QList<QKeySequence> f6 {QKeySequence(Qt::Key_F6)};
        // Nothing is waited for: a save within the same process has reached the action by the time
        // the call returns.
        ZStandardShortcut::saveShortcut(ZStandardShortcut::Save, f6);
        QCOMPARE(save->shortcuts(), f6);
        QCOMPARE(defaultShortcuts(save), f6);
        QCOMPARE(saveAs->shortcuts(), saveAsKeys);
        QVERIFY(!revert->property("defaultShortcuts").isValid());

        const QList<QKeySequence> f7 {QKeySequence(Qt::SHIFT | Qt::Key_F7)};
        ZStandardShortcut::saveShortcut(ZStandardShortcut::Revert, f7);
        QCOMPARE(revert->shortcuts(), f7);
        QCOMPARE(defaultShortcuts(revert), f7);

        // A change to no keys is followed too, and stored.
        ZStandardShortcut::saveShortcut(ZStandardShortcut::Save, {});
        QVERIFY(save->shortcuts().isEmpty());
        QVERIFY(save->property("defaultShortcuts").isValid());
        QVERIFY(defaultShortcuts(save).isEmpty());
        QVERIFY(aboutApp->shortcuts().isEmpty());

        // Actions made later start from the saved keys.
        QCOMPARE(ZStandardAction::revert(nullptr, nullptr, &parent)->shortcuts(), f7);
        // Puts both shortcuts back, since saved keys would otherwise carry over: the next test
        // expects a new Save action to have the default keys. Revert has none by default, so it is
        // given an empty list.
        ZStandardShortcut::saveShortcut(ZStandardShortcut::Save,
            ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Save));
        ZStandardShortcut::saveShortcut(ZStandardShortcut::Revert, {});

        // Actions without a standard shortcut (id 0) follow a change announced for id 0 too.
        const QList<QKeySequence> f8 {QKeySequence(Qt::Key_F8)};
        // Emitted by hand, with nothing saved, because id 0 is not a real shortcut. About takes
        // the keys since its table entry has that id, while Save As has its own id and ignores
        // them.
        Q_EMIT ZStandardShortcut::shortcutWatcher()->shortcutChanged(
            ZStandardShortcut::AccelNone, f8);
        QCOMPARE(aboutApp->shortcuts(), f8);
        QCOMPARE(defaultShortcuts(aboutApp), f8);
        QCOMPARE(saveAs->shortcuts(), saveAsKeys);
    }

    // Keys saved by another application reach the running actions, and so does the return to
    // the defaults there.
    void shortcutsSavedElsewhereReachRunningActions()
    {
        QObject parent;
        QAction *save = ZStandardAction::save(nullptr, nullptr, &parent);
        QAction *saveAs = ZStandardAction::saveAs(nullptr, nullptr, &parent);
        const QList<QKeySequence> defaults
            = ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::Save);
        QCOMPARE(save->shortcuts(), defaults);
        const QList<QKeySequence> saveAsKeys = saveAs->shortcuts();
        // Records the announcements made in this process, so the test can also tell that one save
        // elsewhere leads to exactly one of them.
        QSignalSpy changes(
            ZStandardShortcut::shortcutWatcher(), &ZStandardShortcutWatcher::shortcutChanged);

        // Keys no other standard shortcut has: only Save changes.
        const QList<QKeySequence> f12 {
            QKeySequence(Qt::Key_F12), QKeySequence(Qt::ALT | Qt::Key_S)};
        // Starts the other process, whose work is saveShortcutElsewhere(). The text "F12; Alt+S"
        // is split into the same two sequences as the list above.
        QVERIFY(ZOtherProcess::run({QStringLiteral("--save-shortcut"),
            ZStandardShortcut::name(ZStandardShortcut::Save), QStringLiteral("F12; Alt+S")}));
        // The save happened in another process, so the news comes in through the event loop. The
        // wait has a limit and does not expect the keys to be there when run() returns.
        QTRY_COMPARE_WITH_TIMEOUT(save->shortcuts(), f12, ZOtherProcess::Bound);
        QCOMPARE(defaultShortcuts(save), f12);
        QCOMPARE(saveAs->shortcuts(), saveAsKeys);
        QCOMPARE(changes.size(), 1);
        // The first argument of the recorded signal is the id of the shortcut that changed.
        QCOMPARE(changes.at(0).at(0).value<ZStandardShortcut::StandardShortcut>(),
            ZStandardShortcut::Save);

        QVERIFY(ZOtherProcess::run({QStringLiteral("--save-shortcut"),
            ZStandardShortcut::name(ZStandardShortcut::Save), QStringLiteral("default")}));
        // Going back to the defaults has to be announced like any other change; the second entry
        // in the spy shows that it came as one signal.
        QTRY_COMPARE_WITH_TIMEOUT(save->shortcuts(), defaults, ZOtherProcess::Bound);
        QCOMPARE(ZStandardShortcut::shortcut(ZStandardShortcut::Save), defaults);
        QCOMPARE(changes.size(), 2);
    }

    // One key triggers one action: where the table gives a key to one standard action first and
    // to another as an alternate (Delete's Shift+Del is also Cut's), the alternate yields, also
    // when the desktop's settings spell every key out, and the action that yields shows the key
    // as free, default included.
    void noKeySharedInOneCollection_data()
    {
        QTest::addColumn<QByteArray>("saved"); // the desktop-wide and the user's [Shortcuts]
        QTest::newRow("defaults") << QByteArray();
        // The saved lists contain clashes on purpose: Ctrl+G comes second for FindNext and first
        // for GotoLine, and Shift+Del comes second for Cut but is the only key of DeleteFile.
        QTest::newRow("keys saved by the desktop")
            << QByteArray("Cut=Ctrl+X; Shift+Del\nCopy=Ctrl+C; Ctrl+Ins\n"
                          "Paste=Ctrl+V; Ctrl+Shift+Ins; Shift+Ins\nPasteSelection=Ctrl+Shift+Ins\n"
                          "DeleteFile=Shift+Del\nMoveToTrash=Del\nFindNext=F3; Ctrl+G\n"
                          "GotoLine=Ctrl+G\nBack=Alt+Left; Backspace\n");
    }
    // Creates every standard action in one collection, notes which actions hold each key, and
    // requires a single holder. It does this for the active keys and for the defaults, as a reset
    // must not bring a clash back.
    void noKeySharedInOneCollection()
    {
        QFETCH(QByteArray, saved);
        // Each variable is used as one directory path, so the test needs an environment in which
        // XDG_CONFIG_DIRS names a single directory. The directories must exist, as QFile does not
        // create them.
        const QStringList files {
            QDir(qEnvironmentVariable("XDG_CONFIG_DIRS")).filePath(QStringLiteral("zr6globals")),
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("zr6globals"))};
        // Writes the same entries to both files, or removes the files when there are none, which
        // gives the row "defaults" a state without saved keys. It is used again for restoring.
        const auto writeGlobals = [&files](const QByteArray &entries) {
            for (const QString &path : files) {
                QFile file(path);
                if (entries.isEmpty()) {
                    file.remove();
                    continue;
                }
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("[Shortcuts]\n" + entries);
            }
            // The files were changed behind the back of the shared configuration object, which has
            // to read them again before the shortcuts can show the new entries.
            ZSharedConfig::openConfig(QStringLiteral("zr6globals"), ZConfig::CascadeConfig)
                ->reparseConfiguration();
        };
        writeGlobals(saved);
        // Restores the files on every way out, also after a failed check. It is declared before
        // the collection, so the actions are already destroyed when the shortcuts are read again.
        const auto restore = qScopeGuard([&writeGlobals]() { writeGlobals(QByteArray()); });

        ZActionCollection collection;
        QHash<QKeySequence, QStringList> owners;
        QHash<QKeySequence, QStringList> defaultOwners; // what a reset of every row gives
        for (const StandardAction id : ZStandardAction::actionIds()) {
            QAction *action = ZStandardAction::_z_createInternal(id, &collection);
            for (const QKeySequence &key : action->shortcuts()) {
                owners[key].append(action->objectName());
            }
            for (const QKeySequence &key : collection.defaultShortcuts(action)) {
                defaultOwners[key].append(action->objectName());
            }
        }
        // Without this the loop below would pass on empty tables. More than 40 different keys show
        // that the shortcuts were really read.
        QVERIFY(owners.size() > 40);
        for (const auto *keys : {&owners, &defaultOwners}) {
            for (auto it = keys->cbegin(); it != keys->cend(); ++it) {
                // The message names the key and the actions holding it, so a clash can be found
                // without a debugger.
                QVERIFY2(it.value().size() == 1,
                    qPrintable(it.key().toString() + QLatin1String(": ") + it.value().join(u' ')));
            }
        }

        // The key stays with the action that has it first.
        const QKeySequence shiftDelete(Qt::SHIFT | Qt::Key_Delete);
        QCOMPARE(owners.value(shiftDelete), QStringList(QStringLiteral("deletefile")));
        QAction *cut = collection.action(QStringLiteral("edit_cut"));
        // Cut keeps its main key and gives up only the alternate. The next two lines check that
        // the key is gone from the action's defaults and from the standard shortcut itself too, so
        // the three agree.
        QCOMPARE(cut->shortcuts().value(0), QKeySequence(Qt::CTRL | Qt::Key_X));
        QVERIFY(!defaultShortcuts(cut).contains(shiftDelete));
        QVERIFY(!ZStandardShortcut::shortcut(ZStandardShortcut::Cut).contains(shiftDelete));
    }

    // A key saved for one shortcut is taken from the one that has it only by default (Show
    // Sidebar's F9 given to Save), also when another application saves it, and given back.
    void savedKeyWinsOverADefault()
    {
        QObject parent;
        QAction *save = ZStandardAction::save(nullptr, nullptr, &parent);
        const QList<QKeySequence> defaults = save->shortcuts();
        // The test rests on F9 being the sidebar's default key, so this is checked before the key
        // is given away.
        QCOMPARE(ZStandardShortcut::shortcut(ZStandardShortcut::ShowHideSidebar),
            QList<QKeySequence>({QKeySequence(Qt::Key_F9)}));
        QSignalSpy changes(
            ZStandardShortcut::shortcutWatcher(), &ZStandardShortcutWatcher::shortcutChanged);
        QVERIFY(ZOtherProcess::run({QStringLiteral("--save-shortcut"),
            ZStandardShortcut::name(ZStandardShortcut::Save), QStringLiteral("F9")}));
        QTRY_COMPARE_WITH_TIMEOUT(save->shortcuts(),
            QList<QKeySequence>({QKeySequence(Qt::Key_F9)}), ZOtherProcess::Bound);
        QVERIFY(ZStandardShortcut::shortcut(ZStandardShortcut::ShowHideSidebar).isEmpty());
        // One save gives two announcements: first Save, which gets F9, then Show Sidebar, which
        // loses it. The second is expected as soon as the new keys of Save are seen, with no
        // further wait.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(1).at(0).value<ZStandardShortcut::StandardShortcut>(),
            ZStandardShortcut::ShowHideSidebar);

        QVERIFY(ZOtherProcess::run({QStringLiteral("--save-shortcut"),
            ZStandardShortcut::name(ZStandardShortcut::Save), QStringLiteral("default")}));
        QTRY_COMPARE_WITH_TIMEOUT(save->shortcuts(), defaults, ZOtherProcess::Bound);
        // Nobody restored the sidebar's shortcut directly. It has F9 again because the saved claim
        // of Save on that key is gone.
        QCOMPARE(ZStandardShortcut::shortcut(ZStandardShortcut::ShowHideSidebar),
            QList<QKeySequence>({QKeySequence(Qt::Key_F9)}));
    }

    // Taking the first key away from a shortcut gives the alternate back to the one that yielded
    // it, at once in running actions.
    void yieldedKeyComesBackWhenFreed()
    {
        QObject parent;
        QAction *cut = ZStandardAction::cut(nullptr, nullptr, &parent);
        QAction *deleteFile = ZStandardAction::deleteFile(nullptr, nullptr, &parent);
        const QKeySequence shiftDelete(Qt::SHIFT | Qt::Key_Delete);
        QCOMPARE(deleteFile->shortcuts(), QList<QKeySequence>({shiftDelete}));
        // Which alternates Cut has depends on the platform. Without Shift+Del there is nothing to
        // yield, so the test is skipped and not failed.
        if (!QKeySequence::keyBindings(QKeySequence::Cut).contains(shiftDelete)) {
            QSKIP("The platform gives Cut no Shift+Del");
        }
        QVERIFY(!cut->shortcuts().contains(shiftDelete));

        QSignalSpy changes(
            ZStandardShortcut::shortcutWatcher(), &ZStandardShortcutWatcher::shortcutChanged);
        // Puts back the default of Delete if a check below returns early, so the tests that follow
        // do not start with Ctrl+Del.
        const auto restore = qScopeGuard([]() {
            ZStandardShortcut::saveShortcut(ZStandardShortcut::DeleteFile,
                ZStandardShortcut::hardcodedDefaultShortcut(ZStandardShortcut::DeleteFile));
        });
        // Delete moves to Ctrl+Del, which frees Shift+Del. Cut must have it again right after the
        // call, both as an active key and as a default.
        ZStandardShortcut::saveShortcut(
            ZStandardShortcut::DeleteFile, {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
        QVERIFY(cut->shortcuts().contains(shiftDelete));
        QVERIFY(defaultShortcuts(cut).contains(shiftDelete));
        QVERIFY(!deleteFile->shortcuts().contains(shiftDelete));
        // The saved one is announced first.
        QCOMPARE(changes.at(0).at(0).value<ZStandardShortcut::StandardShortcut>(),
            ZStandardShortcut::DeleteFile);

        // Delete claims the key again and Cut has to yield once more, so the exchange is shown to
        // work in both directions.
        ZStandardShortcut::saveShortcut(ZStandardShortcut::DeleteFile, {shiftDelete});
        QVERIFY(!cut->shortcuts().contains(shiftDelete));
        QCOMPARE(deleteFile->shortcuts(), QList<QKeySequence>({shiftDelete}));
    }

    void germanLabels_data()
    {
        QTest::addColumn<StandardAction>("id");
        QTest::addColumn<QString>("label");
        QTest::newRow("back, with context") << ZStandardAction::Back << QStringLiteral("&Zurück");
        QTest::newRow("forward, with context")
            << ZStandardAction::Forward << QStringLiteral("&Vor");
        QTest::newRow("home, with context")
            << ZStandardAction::Home << QStringLiteral("&Startseite");
        QTest::newRow("application name")
            << ZStandardAction::AboutApp << QStringLiteral("Ü&ber Writer");
        QTest::newRow("handbook") << ZStandardAction::HelpContents
                                  << QStringLiteral("&Handbuch zu Writer");
    }
    // Creates the actions with German as the language. The variable is not reset, so this has to
    // remain the last test; the names put into the labels still come from the display name
    // "Writer".
    void germanLabels()
    {
        QFETCH(StandardAction, id);
        QFETCH(QString, label);
        qputenv("LANGUAGE", "de");
        QObject parent;
        QCOMPARE(ZStandardAction::_z_createInternal(id, &parent)->text(), label);
        // The first 17 characters, "Statusleiste" (12), a space and "anze" (4), are enough to show
        // that the help text is translated too.
        QCOMPARE(ZStandardAction::showStatusbar(nullptr, nullptr, &parent)->whatsThis().left(17),
            QStringLiteral("Statusleiste anze"));
    }
};

// The other application: "--save-shortcut NAME KEYS" saves the keys (portable text, "; "
// between sequences; "default": the defaults) of the standard shortcut NAME.
int saveShortcutElsewhere(const QStringList &command)
{
    // QStringList::value() gives an empty string for a missing entry, so a short command needs no
    // check of its length: an empty first word ends here with 2.
    if (command.value(0) != QLatin1String("--save-shortcut")) {
        return 2;
    }
    const ZStandardShortcut::StandardShortcut id = ZStandardShortcut::findByName(command.value(1));
    const QString keys = command.value(2);
    // The keys are read as portable text, so their spelling does not depend on the language or
    // platform of this process.
    ZStandardShortcut::saveShortcut(id,
        keys == QLatin1String("default")
            ? ZStandardShortcut::hardcodedDefaultShortcut(id)
            : QKeySequence::listFromString(keys, QKeySequence::PortableText));
    // Exit code 1 reports a name that matches no standard shortcut, different from the 2 of an
    // unknown command.
    return id == ZStandardShortcut::AccelNone ? 1 : 0;
}

// One program with two roles. Started as the other process it runs the command and leaves without
// touching Qt Test; otherwise it runs the tests, and the result of qExec() becomes the exit code.
int main(int argc, char **argv)
{
    // Built before the roles part, because the other process needs an application object as well,
    // already for app.arguments().
    QApplication app(argc, argv);
    if (ZOtherProcess::isOther(argc, argv)) {
        return ZOtherProcess::main(app.arguments(), &saveShortcutElsewhere);
    }
    TestZStandardActionFactory test;
    // Tells Qt Test where this source file lies, so that test data can be found relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_zstandardactionfactory.moc"

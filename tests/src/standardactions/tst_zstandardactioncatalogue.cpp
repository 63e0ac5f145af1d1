// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zstandardaction.h"
#include "zstandardaction_p.h"

#include <QSet>
#include <QTest>

#include <clocale>

using ZStandardAction::StandardAction;

// Makes the enum known to Qt's metatype system, through which the test data tables pass their
// cells. rows_data() and germanLabels_data() both have a column of this type, so the tests can
// fetch a real enumerator and not just its number.
Q_DECLARE_METATYPE(ZStandardAction::StandardAction)

class TestZStandardActionCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this once before the other slots and then runs those in the order they are
    // declared. That order matters here: a new test that expects English texts has to stand above
    // germanLabels(), the first one to set LANGUAGE.
    void initTestCase()
    {
        // gettext ignores LANGUAGE in the plain C locale. The German tests come last: gettext
        // does not go back to untranslated texts within one process.
        std::setlocale(LC_ALL, "C.UTF-8");
    }

    // Spells out the expected catalogue by hand, one data row per action, so that a change to an
    // entry shows up as a failure named after its action. An action added to the catalogue needs a
    // row here, and the fixed counts 66 and 63 in the tests further down have to follow.
    void rows_data()
    {
        // Position in the catalogue counted from 1; rows() subtracts 1 to get the index. It is a
        // column of its own because it differs from the enum value for many actions.
        QTest::addColumn<int>("row");
        // Number behind the enumerator. Row and value are both int columns side by side, so
        // swapping them in a data row would compile and pass the type check; only the comparisons
        // in rows() would notice.
        QTest::addColumn<int>("value");
        // The cells of a data row must be streamed in the order of these addColumn() calls and
        // with the same types, as QTest matches them by position.
        QTest::addColumn<StandardAction>("id");
        QTest::addColumn<QString>("name");
        // A third numbering, independent of the other two: the first four actions with one, New,
        // Open, Save and Close, have 2, 1, 4 and 3. The value 0 stands in rows whose action has no
        // shortcut entry, and is also what the lookup gives for an unknown id.
        QTest::addColumn<int>("shortcutId");
        // A null QString() here means that the catalogue holds a null text pointer, which rows()
        // tells apart from an empty string. The same goes for the tool tip column.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("iconName");
        // Reads as row 1, enum value 1, the id, its name, shortcut id 2, then label, tool tip and
        // icon. Row and value agree from here to Paste, at 16.
        QTest::newRow("OpenNew") << 1 << 1 << ZStandardAction::OpenNew << QStringLiteral("file_new")
                                 << 2 << QStringLiteral("&New")
                                 << QStringLiteral("Create new document")
                                 << QStringLiteral("document-new");
        QTest::newRow("Open") << 2 << 2 << ZStandardAction::Open << QStringLiteral("file_open") << 1
                              << QStringLiteral("&Open…")
                              << QStringLiteral("Open an existing document")
                              << QStringLiteral("document-open");
        // Shortcut id 0 although the row exists, so a result of 0 from shortcutForActionId() does
        // not prove that an id is unknown; infoPtr() returning null does.
        QTest::newRow("OpenRecent")
            << 3 << 3 << ZStandardAction::OpenRecent << QStringLiteral("file_open_recent") << 0
            << QStringLiteral("Open &Recent")
            << QStringLiteral("Open a document which was recently opened")
            << QStringLiteral("document-open-recent");
        QTest::newRow("Save") << 4 << 4 << ZStandardAction::Save << QStringLiteral("file_save") << 4
                              << QStringLiteral("&Save") << QStringLiteral("Save document")
                              << QStringLiteral("document-save");
        QTest::newRow("SaveAs") << 5 << 5 << ZStandardAction::SaveAs
                                << QStringLiteral("file_save_as") << 51
                                << QStringLiteral("Save &As…")
                                << QStringLiteral("Save document under a new name")
                                << QStringLiteral("document-save-as");
        QTest::newRow("Revert") << 6 << 6 << ZStandardAction::Revert
                                << QStringLiteral("file_revert") << 52 << QStringLiteral("Re&vert")
                                << QStringLiteral("Revert unsaved changes made to document")
                                << QStringLiteral("document-revert");
        QTest::newRow("Close") << 7 << 7 << ZStandardAction::Close << QStringLiteral("file_close")
                               << 3 << QStringLiteral("&Close") << QStringLiteral("Close document")
                               << QStringLiteral("document-close");
        QTest::newRow("Print") << 8 << 8 << ZStandardAction::Print << QStringLiteral("file_print")
                               << 5 << QStringLiteral("&Print…") << QStringLiteral("Print document")
                               << QStringLiteral("document-print");
        QTest::newRow("PrintPreview")
            << 9 << 9 << ZStandardAction::PrintPreview << QStringLiteral("file_print_preview") << 53
            << QStringLiteral("Print Previe&w")
            << QStringLiteral("Show a print preview of document")
            << QStringLiteral("document-print-preview");
        QTest::newRow("Mail") << 10 << 10 << ZStandardAction::Mail << QStringLiteral("file_mail")
                              << 54 << QStringLiteral("&Mail…")
                              << QStringLiteral("Send document by mail")
                              << QStringLiteral("mail-send");
        QTest::newRow("Quit") << 11 << 11 << ZStandardAction::Quit << QStringLiteral("file_quit")
                              << 6 << QStringLiteral("&Quit") << QStringLiteral("Quit application")
                              << QStringLiteral("application-exit");
        QTest::newRow("Undo") << 12 << 12 << ZStandardAction::Undo << QStringLiteral("edit_undo")
                              << 7 << QStringLiteral("&Undo") << QStringLiteral("Undo last action")
                              << QStringLiteral("edit-undo");
        QTest::newRow("Redo") << 13 << 13 << ZStandardAction::Redo << QStringLiteral("edit_redo")
                              << 8 << QStringLiteral("Re&do")
                              << QStringLiteral("Redo last undone action")
                              << QStringLiteral("edit-redo");
        QTest::newRow("Cut") << 14 << 14 << ZStandardAction::Cut << QStringLiteral("edit_cut") << 9
                             << QStringLiteral("Cu&t")
                             << QStringLiteral("Cut selection to clipboard")
                             << QStringLiteral("edit-cut");
        QTest::newRow("Copy") << 15 << 15 << ZStandardAction::Copy << QStringLiteral("edit_copy")
                              << 10 << QStringLiteral("&Copy")
                              << QStringLiteral("Copy selection to clipboard")
                              << QStringLiteral("edit-copy");
        QTest::newRow("Paste") << 16 << 16 << ZStandardAction::Paste << QStringLiteral("edit_paste")
                               << 11 << QStringLiteral("&Paste")
                               << QStringLiteral("Paste clipboard content")
                               << QStringLiteral("edit-paste");
        // The first place where position and enum value part: row 17 holds value 60. The rows
        // after it lag by one, SelectAll being row 18 with value 17, up to ShowStatusbar at row 50
        // with value 49. Using the enum value as an index into the catalogue would therefore find
        // the wrong entry.
        QTest::newRow("Clear") << 17 << 60 << ZStandardAction::Clear << QStringLiteral("edit_clear")
                               << 55 << QStringLiteral("C&lear") << QString()
                               << QStringLiteral("edit-clear");
        QTest::newRow("SelectAll")
            << 18 << 17 << ZStandardAction::SelectAll << QStringLiteral("edit_select_all") << 13
            << QStringLiteral("Select &All") << QString() << QStringLiteral("edit-select-all");
        QTest::newRow("Deselect") << 19 << 18 << ZStandardAction::Deselect
                                  << QStringLiteral("edit_deselect") << 14
                                  << QStringLiteral("Dese&lect") << QString()
                                  << QStringLiteral("edit-select-none");
        QTest::newRow("Find") << 20 << 19 << ZStandardAction::Find << QStringLiteral("edit_find")
                              << 17 << QStringLiteral("&Find…") << QString()
                              << QStringLiteral("edit-find");
        QTest::newRow("FindNext") << 21 << 20 << ZStandardAction::FindNext
                                  << QStringLiteral("edit_find_next") << 18
                                  << QStringLiteral("Find &Next") << QString()
                                  << QStringLiteral("go-down-search");
        QTest::newRow("FindPrev") << 22 << 21 << ZStandardAction::FindPrev
                                  << QStringLiteral("edit_find_prev") << 19
                                  << QStringLiteral("Find Pre&vious") << QString()
                                  << QStringLiteral("go-up-search");
        QTest::newRow("Replace") << 23 << 22 << ZStandardAction::Replace
                                 << QStringLiteral("edit_replace") << 20
                                 << QStringLiteral("&Replace…") << QString()
                                 << QStringLiteral("edit-find-replace");
        QTest::newRow("ActualSize")
            << 24 << 23 << ZStandardAction::ActualSize << QStringLiteral("view_actual_size") << 56
            << QStringLiteral("Zoom to &Actual Size")
            << QStringLiteral("View document at its actual size")
            << QStringLiteral("zoom-original");
        QTest::newRow("FitToPage")
            << 25 << 24 << ZStandardAction::FitToPage << QStringLiteral("view_fit_to_page") << 57
            << QStringLiteral("&Fit to Page") << QStringLiteral("Zoom to fit page in window")
            << QStringLiteral("zoom-fit-page");
        QTest::newRow("FitToWidth")
            << 26 << 25 << ZStandardAction::FitToWidth << QStringLiteral("view_fit_to_width") << 58
            << QStringLiteral("Fit to Page &Width")
            << QStringLiteral("Zoom to fit page width in window")
            << QStringLiteral("zoom-fit-width");
        QTest::newRow("FitToHeight")
            << 27 << 26 << ZStandardAction::FitToHeight << QStringLiteral("view_fit_to_height")
            << 59 << QStringLiteral("Fit to Page &Height")
            << QStringLiteral("Zoom to fit page height in window")
            << QStringLiteral("zoom-fit-height");
        QTest::newRow("ZoomIn") << 28 << 27 << ZStandardAction::ZoomIn
                                << QStringLiteral("view_zoom_in") << 36
                                << QStringLiteral("Zoom &In") << QString()
                                << QStringLiteral("zoom-in");
        QTest::newRow("ZoomOut") << 29 << 28 << ZStandardAction::ZoomOut
                                 << QStringLiteral("view_zoom_out") << 37
                                 << QStringLiteral("Zoom &Out") << QString()
                                 << QStringLiteral("zoom-out");
        QTest::newRow("Zoom") << 30 << 29 << ZStandardAction::Zoom << QStringLiteral("view_zoom")
                              << 60 << QStringLiteral("&Zoom…")
                              << QStringLiteral("Select zoom level") << QStringLiteral("zoom");
        QTest::newRow("Redisplay")
            << 31 << 30 << ZStandardAction::Redisplay << QStringLiteral("view_redisplay") << 29
            << QStringLiteral("&Refresh") << QStringLiteral("Refresh document")
            << QStringLiteral("view-refresh");
        QTest::newRow("Up") << 32 << 31 << ZStandardAction::Up << QStringLiteral("go_up") << 26
                            << QStringLiteral("&Up") << QStringLiteral("Go up")
                            << QStringLiteral("go-up");
        // Back, Forward and Home have neither label nor tool tip in the catalogue. These three
        // rows are the reason why stdNames() gives 63 names for 66 actions.
        QTest::newRow("Back") << 33 << 32 << ZStandardAction::Back << QStringLiteral("go_back")
                              << 27 << QString() << QString() << QStringLiteral("go-previous");
        QTest::newRow("Forward") << 34 << 33 << ZStandardAction::Forward
                                 << QStringLiteral("go_forward") << 28 << QString() << QString()
                                 << QStringLiteral("go-next");
        QTest::newRow("Home") << 35 << 34 << ZStandardAction::Home << QStringLiteral("go_home")
                              << 21 << QString() << QString() << QStringLiteral("go-home");
        QTest::newRow("Prior") << 36 << 35 << ZStandardAction::Prior
                               << QStringLiteral("go_previous") << 24
                               << QStringLiteral("&Previous Page")
                               << QStringLiteral("Go to previous page")
                               << QStringLiteral("go-previous-view-page");
        QTest::newRow("Next") << 37 << 36 << ZStandardAction::Next << QStringLiteral("go_next")
                              << 25 << QStringLiteral("&Next Page")
                              << QStringLiteral("Go to next page")
                              << QStringLiteral("go-next-view-page");
        // Neither tool tip nor icon: both cells are null, but they are checked differently. The
        // tool tip must be a null pointer in the catalogue, while the icon name is only compared
        // as a string, where null and empty count as equal.
        QTest::newRow("GoTo") << 38 << 37 << ZStandardAction::GoTo << QStringLiteral("go_goto")
                              << 61 << QStringLiteral("&Go To…") << QString() << QString();
        QTest::newRow("GotoPage") << 39 << 38 << ZStandardAction::GotoPage
                                  << QStringLiteral("go_goto_page") << 62
                                  << QStringLiteral("&Go to Page…") << QString()
                                  << QStringLiteral("go-jump");
        QTest::newRow("GotoLine") << 40 << 39 << ZStandardAction::GotoLine
                                  << QStringLiteral("go_goto_line") << 32
                                  << QStringLiteral("&Go to Line…") << QString() << QString();
        QTest::newRow("FirstPage")
            << 41 << 40 << ZStandardAction::FirstPage << QStringLiteral("go_first") << 22
            << QStringLiteral("&First Page") << QStringLiteral("Go to first page")
            << QStringLiteral("go-first-view-page");
        QTest::newRow("LastPage") << 42 << 41 << ZStandardAction::LastPage
                                  << QStringLiteral("go_last") << 23 << QStringLiteral("&Last Page")
                                  << QStringLiteral("Go to last page")
                                  << QStringLiteral("go-last-view-page");
        // Unlike Back in row 33, this action has its own label and tool tip, while the two share
        // the icon name go-previous. Icon names are thus not unique and cannot serve as a key for
        // an action.
        QTest::newRow("DocumentBack")
            << 43 << 42 << ZStandardAction::DocumentBack << QStringLiteral("go_document_back") << 63
            << QStringLiteral("&Back") << QStringLiteral("Go back in document")
            << QStringLiteral("go-previous");
        QTest::newRow("DocumentForward")
            << 44 << 43 << ZStandardAction::DocumentForward << QStringLiteral("go_document_forward")
            << 64 << QStringLiteral("&Forward") << QStringLiteral("Go forward in document")
            << QStringLiteral("go-next");
        QTest::newRow("AddBookmark")
            << 45 << 44 << ZStandardAction::AddBookmark << QStringLiteral("bookmark_add") << 35
            << QStringLiteral("&Add Bookmark") << QString() << QStringLiteral("bookmark-new");
        QTest::newRow("EditBookmarks")
            << 46 << 45 << ZStandardAction::EditBookmarks << QStringLiteral("bookmark_edit") << 65
            << QStringLiteral("&Edit Bookmarks…") << QString()
            << QStringLiteral("bookmarks-organize");
        // The name begins with tools_ and others, such as fullscreen or deletefile, have no prefix
        // at all. Names have to be taken from the table, as they cannot be worked out from the
        // enumerator or from the neighbouring rows.
        QTest::newRow("Spelling") << 47 << 46 << ZStandardAction::Spelling
                                  << QStringLiteral("tools_spelling") << 66
                                  << QStringLiteral("&Spelling…")
                                  << QStringLiteral("Check spelling in document")
                                  << QStringLiteral("tools-check-spelling");
        QTest::newRow("ShowMenubar")
            << 48 << 47 << ZStandardAction::ShowMenubar << QStringLiteral("options_show_menubar")
            << 39 << QStringLiteral("Show &Menubar") << QStringLiteral("Show or hide menubar")
            << QStringLiteral("show-menu");
        QTest::newRow("ShowToolbar")
            << 49 << 48 << ZStandardAction::ShowToolbar << QStringLiteral("options_show_toolbar")
            << 67 << QStringLiteral("Show &Toolbar") << QStringLiteral("Show or hide toolbar")
            << QString();
        QTest::newRow("ShowStatusbar")
            << 50 << 49 << ZStandardAction::ShowStatusbar
            << QStringLiteral("options_show_statusbar") << 68 << QStringLiteral("Show St&atusbar")
            << QStringLiteral("Show or hide statusbar") << QString();
        // Value 59 in row 51, between ShowStatusbar with 49 and KeyBindings with 50. From
        // KeyBindings on, the lag of the enum value behind the row grows from one to two: 52 goes
        // with 50, 53 with 51 and 54 with 52.
        QTest::newRow("FullScreen")
            << 51 << 59 << ZStandardAction::FullScreen << QStringLiteral("fullscreen") << 38
            << QStringLiteral("F&ull Screen Mode") << QString()
            << QStringLiteral("view-fullscreen");
        QTest::newRow("KeyBindings") << 52 << 50 << ZStandardAction::KeyBindings
                                     << QStringLiteral("options_configure_keybinding") << 69
                                     << QStringLiteral("Configure Keyboard S&hortcuts…")
                                     << QString() << QStringLiteral("configure-shortcuts");
        // The %1 is part of the stored label. rows() expects it to survive
        // toLocalized().toString() unchanged, whereas stdNames() removes it and leaves "&Configure
        // …".
        QTest::newRow("Preferences")
            << 53 << 51 << ZStandardAction::Preferences << QStringLiteral("options_configure") << 70
            << QStringLiteral("&Configure %1…") << QString() << QStringLiteral("configure");
        QTest::newRow("ConfigureToolbars") << 54 << 52 << ZStandardAction::ConfigureToolbars
                                           << QStringLiteral("options_configure_toolbars") << 71
                                           << QStringLiteral("Configure Tool&bars…") << QString()
                                           << QStringLiteral("configure-toolbars");
        // Another value out of sequence, 58 in row 55. HelpContents after it goes on with 53, so
        // the lag is three from row 56 to row 58.
        QTest::newRow("ConfigureNotifications")
            << 55 << 58 << ZStandardAction::ConfigureNotifications
            << QStringLiteral("options_configure_notifications") << 72
            << QStringLiteral("Configure &Notifications…") << QString()
            << QStringLiteral("preferences-desktop-notification");
        QTest::newRow("HelpContents")
            << 56 << 53 << ZStandardAction::HelpContents << QStringLiteral("help_contents") << 42
            << QStringLiteral("%1 &Handbook") << QString() << QStringLiteral("help-contents");
        QTest::newRow("WhatsThis")
            << 57 << 54 << ZStandardAction::WhatsThis << QStringLiteral("help_whats_this") << 43
            << QStringLiteral("What's &This?") << QString() << QStringLiteral("help-contextual");
        QTest::newRow("ReportBug")
            << 58 << 55 << ZStandardAction::ReportBug << QStringLiteral("help_report_bug") << 73
            << QStringLiteral("&Report Bug…") << QString() << QStringLiteral("tools-report-bug");
        // Value 61 in row 59, the last one that runs ahead of its row. AboutApp and AboutZorvan
        // follow with 56 and 57 in rows 60 and 61, a lag of four.
        QTest::newRow("SwitchApplicationLanguage")
            << 59 << 61 << ZStandardAction::SwitchApplicationLanguage
            << QStringLiteral("switch_application_language") << 74
            << QStringLiteral("Configure &Language…") << QString()
            << QStringLiteral("preferences-desktop-locale");
        QTest::newRow("AboutApp") << 60 << 56 << ZStandardAction::AboutApp
                                  << QStringLiteral("help_about_app") << 0
                                  << QStringLiteral("&About %1") << QString() << QString();
        QTest::newRow("AboutZorvan")
            << 61 << 57 << ZStandardAction::AboutZorvan << QStringLiteral("help_about_zorvan") << 0
            << QStringLiteral("About &Zorvan") << QString() << QStringLiteral("zorvan");
        // From here to the end row and value agree again, 62 to 66, because the values displaced
        // further up (58 to 61) have all been used by then.
        QTest::newRow("DeleteFile")
            << 62 << 62 << ZStandardAction::DeleteFile << QStringLiteral("deletefile") << 77
            << QStringLiteral("&Delete") << QString() << QStringLiteral("edit-delete");
        QTest::newRow("RenameFile")
            << 63 << 63 << ZStandardAction::RenameFile << QStringLiteral("renamefile") << 78
            << QStringLiteral("&Rename…") << QString() << QStringLiteral("edit-rename");
        QTest::newRow("MoveToTrash")
            << 64 << 64 << ZStandardAction::MoveToTrash << QStringLiteral("movetotrash") << 79
            << QStringLiteral("&Move to Trash") << QString() << QStringLiteral("trash-empty");
        QTest::newRow("Donate") << 65 << 65 << ZStandardAction::Donate
                                << QStringLiteral("help_donate") << 80 << QStringLiteral("&Donate")
                                << QString() << QStringLiteral("help-donate");
        // The last counted row. Its value 66 equals catalogueSize(), and its label is the one
        // stdNamesUntranslated() expects at the end of the list.
        QTest::newRow("HamburgerMenu")
            << 66 << 66 << ZStandardAction::HamburgerMenu << QStringLiteral("hamburger_menu") << 83
            << QStringLiteral("Open &Menu") << QString() << QStringLiteral("application-menu");
    }
    // Checks one data row in two ways: first the catalogue entry at that position, field by field,
    // then the public lookups by id, which must lead to the same entry. It expects English texts
    // and so depends on running before LANGUAGE is set to German.
    void rows()
    {
        // QFETCH looks a column up by the variable's name and needs the exact type given to
        // addColumn(), so a renamed or retyped column has to be changed in both functions.
        QFETCH(int, row);
        QFETCH(int, value);
        QFETCH(StandardAction, id);
        QFETCH(QString, name);
        QFETCH(int, shortcutId);
        QFETCH(QString, label);
        QFETCH(QString, toolTip);
        QFETCH(QString, iconName);

        // Pins the number of the enumerator itself, without touching the catalogue. Inserting an
        // enumerator in the middle of the enum would shift the later ones and fail here.
        QCOMPARE(int(id), value);
        // Guards the index below: a failed QVERIFY returns from the function, so a catalogue that
        // has become shorter is reported and not read beyond its counted rows.
        QVERIFY(row <= ZStandardAction::catalogueSize());
        // Rows count from 1 and the array from 0, so Clear in row 17 is read from index 16.
        const ZStandardAction::StandardActionInfo &info = ZStandardAction::catalogue()[row - 1];
        QCOMPARE(info.id, id);
        QCOMPARE(info.name.toString(), name);
        QCOMPARE(int(info.shortcutId), shortcutId);
        // Labels are stored as UTF-8 bytes and decoded here. This matters for labels such as
        // "&Open…", whose ellipsis is a single non-ASCII character and not three dots.
        QCOMPARE(QString::fromUtf8(info.label.text), label);
        QCOMPARE(QString::fromUtf8(info.toolTip.text), toolTip);
        // QCOMPARE treats a null and an empty QString as equal, so the comparison above would
        // accept an empty text where none is expected. Comparing the nullness separately closes
        // that gap: for Back, text must be nullptr, for Open it must not be.
        QCOMPARE(info.label.text == nullptr, label.isNull());
        QCOMPARE(info.toolTip.text == nullptr, toolTip.isNull());
        QCOMPARE(info.iconName.toString(), iconName);
        // Both texts of an entry have to be plain messages, with no context, no plural form and no
        // markup handling. That also holds for entries whose text is null.
        for (const ZStandardAction::DeferredText *text : {&info.label, &info.toolTip}) {
            QVERIFY(!text->context);
            QVERIFY(!text->plural);
            QVERIFY(!text->markupAware);
        }
        // Untranslated run: the texts come back as written.
        QCOMPARE(info.label.toLocalized().toString(), label);

        // Now the way callers take, starting from the id. For Clear, id 60 has to lead to
        // "edit_clear" from row 17, which fails if a lookup confuses id and position.
        QCOMPARE(ZStandardAction::name(id), name);
        QCOMPARE(int(ZStandardAction::shortcutForActionId(id)), shortcutId);
        QCOMPARE(ZStandardAction::actionIds().at(row - 1), id);
    }

    // The array has one more element than catalogueSize() counts: an end marker with NoAction, an
    // empty name, no label and shortcut id 0. Code that walks the array until NoAction relies on
    // it.
    void terminatingRow()
    {
        // Comes first because the next line reads index 66 directly; with another size the test
        // stops here and does not read an unrelated element.
        QCOMPARE(ZStandardAction::catalogueSize(), 66);
        const ZStandardAction::StandardActionInfo &end = ZStandardAction::catalogue()[66];
        QCOMPARE(end.id, ZStandardAction::NoAction);
        QVERIFY(end.name.isEmpty());
        QVERIFY(!end.label.text);
        QCOMPARE(int(end.shortcutId), 0);
    }

    // Ids outside 1 to 66, tried from both sides. They are plain ints in the table and cast to the
    // enum in the test, as no enumerators exist for most of them.
    void lookupsOfIdsWithoutRow_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("no action") << 0;
        // Both the rows and the enum values end at 66, so 67 is the nearest miss above, whichever
        // of the two a lookup goes by.
        QTest::newRow("one past the last") << 67;
        // Would catch a lookup that checks only the upper bound before using the id.
        QTest::newRow("negative") << -1;
        QTest::newRow("far out") << 1000;
    }
    void lookupsOfIdsWithoutRow()
    {
        QFETCH(int, id);
        // An unknown id gives a null name, shortcut id 0 and a null info pointer. Callers of
        // infoPtr() therefore have to test the result before using it, as germanLabels() does.
        QVERIFY(ZStandardAction::name(StandardAction(id)).isNull());
        QCOMPARE(int(ZStandardAction::shortcutForActionId(StandardAction(id))), 0);
        QVERIFY(!ZStandardAction::infoPtr(StandardAction(id)));
    }

    void actionIdsInRowOrder()
    {
        const QList<StandardAction> ids = ZStandardAction::actionIds();
        QCOMPARE(ids.size(), 66);
        // Index 16 is row 17, Clear, whose value is 60. A list sorted by enum value would have 17
        // here, so this one entry shows that the order is that of the rows.
        QCOMPARE(int(ids.at(16)), 60);
        // Every id from 1 to 66 exactly once.
        QSet<int> seen;
        for (StandardAction id : ids) {
            seen.insert(int(id));
        }
        // Together with the two limits below this proves the claim: 66 different numbers, none
        // under 1 and none over 66, leave no room for a gap or a duplicate. The size check also
        // keeps the iterators below from being dereferenced on an empty set.
        QCOMPARE(seen.size(), 66);
        // A QSet has no defined order, so the smallest and largest id have to be searched for.
        QCOMPARE(*std::min_element(seen.cbegin(), seen.cend()), 1);
        QCOMPARE(*std::max_element(seen.cbegin(), seen.cend()), 66);
    }

    // stdNames() gives the labels alone, without ids. As rows without a label are left out, an
    // index into this list is not a row number: Previous Page is row 36 but stands at index 32.
    void stdNamesUntranslated()
    {
        const QStringList names = ZStandardAction::stdNames();
        // 66 rows less Back, Forward and Home. Checking the size first also makes first() and
        // last() below valid, as they need a list that is not empty.
        QCOMPARE(names.size(), 63);
        QCOMPARE(names.first(), QStringLiteral("&New"));
        QCOMPARE(names.last(), QStringLiteral("Open &Menu"));
        for (const QString &n : names) {
            QVERIFY2(!n.isEmpty(), "no empty labels");
            QVERIFY2(!n.contains(QLatin1String("%1")), qPrintable(n));
        }
        // The placeholder goes, the text around it stays.
        QVERIFY(names.contains(QStringLiteral("&About ")));
        // Only the two characters of %1 go, so the space that followed them stays at the front.
        // Nothing is trimmed, and code comparing such names has to expect the stray space.
        QVERIFY(names.contains(QStringLiteral(" &Handbook")));
        QVERIFY(names.contains(QStringLiteral("&Configure …")));
        // One label per row that has one, in row order.
        QStringList expected;
        // Builds the list again from the catalogue with the same rule, skip empty labels and drop
        // %1, and compares it whole. This finds wrong order or a wrong entry in the middle, which
        // the spot checks above would miss.
        for (int i = 0; i < ZStandardAction::catalogueSize(); ++i) {
            const auto &label = ZStandardAction::catalogue()[i].label;
            if (!label.isEmpty()) {
                expected.append(
                    QString::fromUtf8(label.text).replace(QLatin1String("%1"), QString()));
            }
        }
        QCOMPARE(names, expected);
    }

    // A sample of the translations, one row for each case worth telling apart: label with tool
    // tip, label without one, a label with a placeholder, and a label that an entry of its own
    // provides for document navigation.
    void germanLabels_data()
    {
        QTest::addColumn<StandardAction>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("new") << ZStandardAction::OpenNew << QStringLiteral("&Neu")
                             << QStringLiteral("Neues Dokument erstellen");
        QTest::newRow("cut") << ZStandardAction::Cut << QStringLiteral("&Ausschneiden")
                             << QStringLiteral("Auswahl in die Zwischenablage ausschneiden");
        // With no tool tip in the catalogue, the translated one has to be empty too. Looking up an
        // empty message in gettext would return the header of the translation file instead.
        QTest::newRow("clear, no tool tip")
            << ZStandardAction::Clear << QStringLiteral("&Leeren") << QString();
        // The placeholder has to come through the translation, because the application name is
        // filled in later; the accelerator may sit on another letter than in English.
        QTest::newRow("placeholder")
            << ZStandardAction::AboutApp << QStringLiteral("Ü&ber %1") << QString();
        QTest::newRow("document back") << ZStandardAction::DocumentBack << QStringLiteral("&Zurück")
                                       << QStringLiteral("Im Dokument zurückgehen");
    }
    // From here on the process is switched to German. The texts are translated when toLocalized()
    // is called and not when the catalogue is built, so setting LANGUAGE this late still takes
    // effect.
    void germanLabels()
    {
        QFETCH(StandardAction, id);
        QFETCH(QString, label);
        QFETCH(QString, toolTip);
        qputenv("LANGUAGE", "de");
        const ZStandardAction::StandardActionInfo *info = ZStandardAction::infoPtr(id);
        QVERIFY(info);
        QCOMPARE(info->label.toLocalized().toString(), label);
        QCOMPARE(info->toolTip.toLocalized().toString(), toolTip);
    }

    void germanStdNames()
    {
        // Set again although germanLabels() has done so, which lets this test be run on its own.
        qputenv("LANGUAGE", "de");
        const QStringList names = ZStandardAction::stdNames();
        QCOMPARE(names.size(), 63);
        QCOMPARE(names.first(), QStringLiteral("&Neu"));
        // The placeholder is removed after translating, wherever the German sentence has it. In
        // "&Handbuch zu " it stood at the end, while in English it comes first.
        QVERIFY(names.contains(QStringLiteral("Ü&ber ")));
        QVERIFY(names.contains(QStringLiteral("&Handbuch zu ")));
        // Every label has a German text.
        int i = 0;
        // Two counters, because names has no entry for a row without label: row visits all 66
        // entries, i moves on only where there is a label. After Back, Forward and Home are
        // skipped, row 35 belongs to i 32.
        for (int row = 0; row < ZStandardAction::catalogueSize(); ++row) {
            const auto &label = ZStandardAction::catalogue()[row].label;
            if (!label.isEmpty()) {
                // The placeholder has to go from the English side as well. Otherwise an
                // untranslated "&About " would differ from "&About %1" and pass as translated.
                const QString english = QString::fromUtf8(label.text).remove(QLatin1String("%1"));
                QVERIFY2(names.at(i) != english, qPrintable(english));
                ++i;
            }
        }
    }
};

// Uses a QCoreApplication, so the test runs without a display. That suffices because it reads only
// the catalogue and its lookups and creates no QAction.
QTEST_GUILESS_MAIN(TestZStandardActionCatalogue)
#include "tst_zstandardactioncatalogue.moc"

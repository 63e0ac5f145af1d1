// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zstandardaction.h"
#include "zstandardaction_p.h"

#include "zpanelkiti18n_p.h"

#include <cstring>
#include <iterator>

namespace ZStandardAction {

namespace {

// The rows in catalogue order. Labels and tool tips stay untranslated here; they are translated
// where an action or a list of labels is made. Back, Forward and Home have no label of their own:
// the factory gives them labels with contexts.
constexpr StandardActionInfo s_catalogue[] = {
    {OpenNew, ZStandardShortcut::New, u"file_new", {nullptr, ZI18N_NOOP("&New"), nullptr, false},
        {nullptr, ZI18N_NOOP("Create new document"), nullptr, false}, u"document-new"},
    {Open, ZStandardShortcut::Open, u"file_open", {nullptr, ZI18N_NOOP("&Open…"), nullptr, false},
        {nullptr, ZI18N_NOOP("Open an existing document"), nullptr, false}, u"document-open"},
    {OpenRecent, ZStandardShortcut::AccelNone, u"file_open_recent",
        {nullptr, ZI18N_NOOP("Open &Recent"), nullptr, false},
        {nullptr, ZI18N_NOOP("Open a document which was recently opened"), nullptr, false},
        u"document-open-recent"},
    {Save, ZStandardShortcut::Save, u"file_save", {nullptr, ZI18N_NOOP("&Save"), nullptr, false},
        {nullptr, ZI18N_NOOP("Save document"), nullptr, false}, u"document-save"},
    {SaveAs, ZStandardShortcut::SaveAs, u"file_save_as",
        {nullptr, ZI18N_NOOP("Save &As…"), nullptr, false},
        {nullptr, ZI18N_NOOP("Save document under a new name"), nullptr, false},
        u"document-save-as"},
    {Revert, ZStandardShortcut::Revert, u"file_revert",
        {nullptr, ZI18N_NOOP("Re&vert"), nullptr, false},
        {nullptr, ZI18N_NOOP("Revert unsaved changes made to document"), nullptr, false},
        u"document-revert"},
    {Close, ZStandardShortcut::Close, u"file_close",
        {nullptr, ZI18N_NOOP("&Close"), nullptr, false},
        {nullptr, ZI18N_NOOP("Close document"), nullptr, false}, u"document-close"},
    {Print, ZStandardShortcut::Print, u"file_print",
        {nullptr, ZI18N_NOOP("&Print…"), nullptr, false},
        {nullptr, ZI18N_NOOP("Print document"), nullptr, false}, u"document-print"},
    {PrintPreview, ZStandardShortcut::PrintPreview, u"file_print_preview",
        {nullptr, ZI18N_NOOP("Print Previe&w"), nullptr, false},
        {nullptr, ZI18N_NOOP("Show a print preview of document"), nullptr, false},
        u"document-print-preview"},
    {Mail, ZStandardShortcut::Mail, u"file_mail", {nullptr, ZI18N_NOOP("&Mail…"), nullptr, false},
        {nullptr, ZI18N_NOOP("Send document by mail"), nullptr, false}, u"mail-send"},
    {Quit, ZStandardShortcut::Quit, u"file_quit", {nullptr, ZI18N_NOOP("&Quit"), nullptr, false},
        {nullptr, ZI18N_NOOP("Quit application"), nullptr, false}, u"application-exit"},
    {Undo, ZStandardShortcut::Undo, u"edit_undo", {nullptr, ZI18N_NOOP("&Undo"), nullptr, false},
        {nullptr, ZI18N_NOOP("Undo last action"), nullptr, false}, u"edit-undo"},
    {Redo, ZStandardShortcut::Redo, u"edit_redo", {nullptr, ZI18N_NOOP("Re&do"), nullptr, false},
        {nullptr, ZI18N_NOOP("Redo last undone action"), nullptr, false}, u"edit-redo"},
    {Cut, ZStandardShortcut::Cut, u"edit_cut", {nullptr, ZI18N_NOOP("Cu&t"), nullptr, false},
        {nullptr, ZI18N_NOOP("Cut selection to clipboard"), nullptr, false}, u"edit-cut"},
    {Copy, ZStandardShortcut::Copy, u"edit_copy", {nullptr, ZI18N_NOOP("&Copy"), nullptr, false},
        {nullptr, ZI18N_NOOP("Copy selection to clipboard"), nullptr, false}, u"edit-copy"},
    {Paste, ZStandardShortcut::Paste, u"edit_paste",
        {nullptr, ZI18N_NOOP("&Paste"), nullptr, false},
        {nullptr, ZI18N_NOOP("Paste clipboard content"), nullptr, false}, u"edit-paste"},
    {Clear, ZStandardShortcut::Clear, u"edit_clear",
        {nullptr, ZI18N_NOOP("C&lear"), nullptr, false}, {}, u"edit-clear"},
    {SelectAll, ZStandardShortcut::SelectAll, u"edit_select_all",
        {nullptr, ZI18N_NOOP("Select &All"), nullptr, false}, {}, u"edit-select-all"},
    {Deselect, ZStandardShortcut::Deselect, u"edit_deselect",
        {nullptr, ZI18N_NOOP("Dese&lect"), nullptr, false}, {}, u"edit-select-none"},
    {Find, ZStandardShortcut::Find, u"edit_find", {nullptr, ZI18N_NOOP("&Find…"), nullptr, false},
        {}, u"edit-find"},
    {FindNext, ZStandardShortcut::FindNext, u"edit_find_next",
        {nullptr, ZI18N_NOOP("Find &Next"), nullptr, false}, {}, u"go-down-search"},
    {FindPrev, ZStandardShortcut::FindPrev, u"edit_find_prev",
        {nullptr, ZI18N_NOOP("Find Pre&vious"), nullptr, false}, {}, u"go-up-search"},
    {Replace, ZStandardShortcut::Replace, u"edit_replace",
        {nullptr, ZI18N_NOOP("&Replace…"), nullptr, false}, {}, u"edit-find-replace"},
    {ActualSize, ZStandardShortcut::ActualSize, u"view_actual_size",
        {nullptr, ZI18N_NOOP("Zoom to &Actual Size"), nullptr, false},
        {nullptr, ZI18N_NOOP("View document at its actual size"), nullptr, false},
        u"zoom-original"},
    {FitToPage, ZStandardShortcut::FitToPage, u"view_fit_to_page",
        {nullptr, ZI18N_NOOP("&Fit to Page"), nullptr, false},
        {nullptr, ZI18N_NOOP("Zoom to fit page in window"), nullptr, false}, u"zoom-fit-page"},
    {FitToWidth, ZStandardShortcut::FitToWidth, u"view_fit_to_width",
        {nullptr, ZI18N_NOOP("Fit to Page &Width"), nullptr, false},
        {nullptr, ZI18N_NOOP("Zoom to fit page width in window"), nullptr, false},
        u"zoom-fit-width"},
    {FitToHeight, ZStandardShortcut::FitToHeight, u"view_fit_to_height",
        {nullptr, ZI18N_NOOP("Fit to Page &Height"), nullptr, false},
        {nullptr, ZI18N_NOOP("Zoom to fit page height in window"), nullptr, false},
        u"zoom-fit-height"},
    {ZoomIn, ZStandardShortcut::ZoomIn, u"view_zoom_in",
        {nullptr, ZI18N_NOOP("Zoom &In"), nullptr, false}, {}, u"zoom-in"},
    {ZoomOut, ZStandardShortcut::ZoomOut, u"view_zoom_out",
        {nullptr, ZI18N_NOOP("Zoom &Out"), nullptr, false}, {}, u"zoom-out"},
    {Zoom, ZStandardShortcut::Zoom, u"view_zoom", {nullptr, ZI18N_NOOP("&Zoom…"), nullptr, false},
        {nullptr, ZI18N_NOOP("Select zoom level"), nullptr, false}, u"zoom"},
    {Redisplay, ZStandardShortcut::Reload, u"view_redisplay",
        {nullptr, ZI18N_NOOP("&Refresh"), nullptr, false},
        {nullptr, ZI18N_NOOP("Refresh document"), nullptr, false}, u"view-refresh"},
    {Up, ZStandardShortcut::Up, u"go_up", {nullptr, ZI18N_NOOP("&Up"), nullptr, false},
        {nullptr, ZI18N_NOOP("Go up"), nullptr, false}, u"go-up"},
    {Back, ZStandardShortcut::Back, u"go_back", {}, {}, u"go-previous"},
    {Forward, ZStandardShortcut::Forward, u"go_forward", {}, {}, u"go-next"},
    {Home, ZStandardShortcut::Home, u"go_home", {}, {}, u"go-home"},
    {Prior, ZStandardShortcut::Prior, u"go_previous",
        {nullptr, ZI18N_NOOP("&Previous Page"), nullptr, false},
        {nullptr, ZI18N_NOOP("Go to previous page"), nullptr, false}, u"go-previous-view-page"},
    {Next, ZStandardShortcut::Next, u"go_next", {nullptr, ZI18N_NOOP("&Next Page"), nullptr, false},
        {nullptr, ZI18N_NOOP("Go to next page"), nullptr, false}, u"go-next-view-page"},
    {GoTo, ZStandardShortcut::Goto, u"go_goto", {nullptr, ZI18N_NOOP("&Go To…"), nullptr, false},
        {}, QStringView()},
    {GotoPage, ZStandardShortcut::GotoPage, u"go_goto_page",
        {nullptr, ZI18N_NOOP("&Go to Page…"), nullptr, false}, {}, u"go-jump"},
    {GotoLine, ZStandardShortcut::GotoLine, u"go_goto_line",
        {nullptr, ZI18N_NOOP("&Go to Line…"), nullptr, false}, {}, QStringView()},
    {FirstPage, ZStandardShortcut::Begin, u"go_first",
        {nullptr, ZI18N_NOOP("&First Page"), nullptr, false},
        {nullptr, ZI18N_NOOP("Go to first page"), nullptr, false}, u"go-first-view-page"},
    {LastPage, ZStandardShortcut::End, u"go_last",
        {nullptr, ZI18N_NOOP("&Last Page"), nullptr, false},
        {nullptr, ZI18N_NOOP("Go to last page"), nullptr, false}, u"go-last-view-page"},
    {DocumentBack, ZStandardShortcut::DocumentBack, u"go_document_back",
        {nullptr, ZI18N_NOOP("&Back"), nullptr, false},
        {nullptr, ZI18N_NOOP("Go back in document"), nullptr, false}, u"go-previous"},
    {DocumentForward, ZStandardShortcut::DocumentForward, u"go_document_forward",
        {nullptr, ZI18N_NOOP("&Forward"), nullptr, false},
        {nullptr, ZI18N_NOOP("Go forward in document"), nullptr, false}, u"go-next"},
    {AddBookmark, ZStandardShortcut::AddBookmark, u"bookmark_add",
        {nullptr, ZI18N_NOOP("&Add Bookmark"), nullptr, false}, {}, u"bookmark-new"},
    {EditBookmarks, ZStandardShortcut::EditBookmarks, u"bookmark_edit",
        {nullptr, ZI18N_NOOP("&Edit Bookmarks…"), nullptr, false}, {}, u"bookmarks-organize"},
    {Spelling, ZStandardShortcut::Spelling, u"tools_spelling",
        {nullptr, ZI18N_NOOP("&Spelling…"), nullptr, false},
        {nullptr, ZI18N_NOOP("Check spelling in document"), nullptr, false},
        u"tools-check-spelling"},
    {ShowMenubar, ZStandardShortcut::ShowMenubar, u"options_show_menubar",
        {nullptr, ZI18N_NOOP("Show &Menubar"), nullptr, false},
        {nullptr, ZI18N_NOOP("Show or hide menubar"), nullptr, false}, u"show-menu"},
    {ShowToolbar, ZStandardShortcut::ShowToolbar, u"options_show_toolbar",
        {nullptr, ZI18N_NOOP("Show &Toolbar"), nullptr, false},
        {nullptr, ZI18N_NOOP("Show or hide toolbar"), nullptr, false}, QStringView()},
    {ShowStatusbar, ZStandardShortcut::ShowStatusbar, u"options_show_statusbar",
        {nullptr, ZI18N_NOOP("Show St&atusbar"), nullptr, false},
        {nullptr, ZI18N_NOOP("Show or hide statusbar"), nullptr, false}, QStringView()},
    {FullScreen, ZStandardShortcut::FullScreen, u"fullscreen",
        {nullptr, ZI18N_NOOP("F&ull Screen Mode"), nullptr, false}, {}, u"view-fullscreen"},
    {KeyBindings, ZStandardShortcut::KeyBindings, u"options_configure_keybinding",
        {nullptr, ZI18N_NOOP("Configure Keyboard S&hortcuts…"), nullptr, false}, {},
        u"configure-shortcuts"},
    {Preferences, ZStandardShortcut::Preferences, u"options_configure",
        {nullptr, ZI18N_NOOP("&Configure %1…"), nullptr, false}, {}, u"configure"},
    {ConfigureToolbars, ZStandardShortcut::ConfigureToolbars, u"options_configure_toolbars",
        {nullptr, ZI18N_NOOP("Configure Tool&bars…"), nullptr, false}, {}, u"configure-toolbars"},
    {ConfigureNotifications, ZStandardShortcut::ConfigureNotifications,
        u"options_configure_notifications",
        {nullptr, ZI18N_NOOP("Configure &Notifications…"), nullptr, false}, {},
        u"preferences-desktop-notification"},
    {HelpContents, ZStandardShortcut::Help, u"help_contents",
        {nullptr, ZI18N_NOOP("%1 &Handbook"), nullptr, false}, {}, u"help-contents"},
    {WhatsThis, ZStandardShortcut::WhatsThis, u"help_whats_this",
        {nullptr, ZI18N_NOOP("What's &This?"), nullptr, false}, {}, u"help-contextual"},
    {ReportBug, ZStandardShortcut::ReportBug, u"help_report_bug",
        {nullptr, ZI18N_NOOP("&Report Bug…"), nullptr, false}, {}, u"tools-report-bug"},
    {SwitchApplicationLanguage, ZStandardShortcut::SwitchApplicationLanguage,
        u"switch_application_language",
        {nullptr, ZI18N_NOOP("Configure &Language…"), nullptr, false}, {},
        u"preferences-desktop-locale"},
    {AboutApp, ZStandardShortcut::AccelNone, u"help_about_app",
        {nullptr, ZI18N_NOOP("&About %1"), nullptr, false}, {}, QStringView()},
    {AboutZorvan, ZStandardShortcut::AccelNone, u"help_about_zorvan",
        {nullptr, ZI18N_NOOP("About &Zorvan"), nullptr, false}, {}, u"zorvan"},
    {DeleteFile, ZStandardShortcut::DeleteFile, u"deletefile",
        {nullptr, ZI18N_NOOP("&Delete"), nullptr, false}, {}, u"edit-delete"},
    {RenameFile, ZStandardShortcut::RenameFile, u"renamefile",
        {nullptr, ZI18N_NOOP("&Rename…"), nullptr, false}, {}, u"edit-rename"},
    {MoveToTrash, ZStandardShortcut::MoveToTrash, u"movetotrash",
        {nullptr, ZI18N_NOOP("&Move to Trash"), nullptr, false}, {}, u"trash-empty"},
    {Donate, ZStandardShortcut::Donate, u"help_donate",
        {nullptr, ZI18N_NOOP("&Donate"), nullptr, false}, {}, u"help-donate"},
    {HamburgerMenu, ZStandardShortcut::OpenMainMenu, u"hamburger_menu",
        {nullptr, ZI18N_NOOP("Open &Menu"), nullptr, false}, {}, u"application-menu"},
    {NoAction, ZStandardShortcut::AccelNone, QStringView(), {}, {}, QStringView()},
};

// The array has 67 entries, and taking off the terminating one leaves 66. Loops bounded by this
// count therefore never reach the NoAction row. The cast turns the unsigned result of std::size
// into the int that the loops and catalogueSize() use.
constexpr int s_rowCount = int(std::size(s_catalogue)) - 1;
// Adding or removing a row stops the build here until the number is changed too. The count is also
// written in the comment on catalogue() in the private header, which no compiler checks, so both
// have to be kept in step by hand.
static_assert(s_rowCount == 66, "the catalogue has 66 rows and a terminating one");

} // namespace

// Binds the stored literals to the library's own translation domain, so that the lookup does not
// depend on the domain of the application using it. The result is still a translatable object:
// callers such as stdNames() first fill in placeholders if needed and then call toString() to get
// the final text.
ZLocalizedString DeferredText::toLocalized() const
{
    // True for a null pointer as well as for "". Rows written with {} rely on this: Back, Forward
    // and Home have a null label, and Clear, for example, has a null tool tip. Callers that must
    // tell a missing text from a present one test isEmpty() themselves, as stdNames() does, before
    // they convert.
    if (isEmpty()) {
        return ZLocalizedString();
    }
    // In the rows above, context and plural are null and markupAware is false, so only the text
    // varies between them. The other members are passed on all the same, which lets a DeferredText
    // with a context or a plural form go through this function unchanged.
    return ZLocalizedString(ZPANELKIT_DOMAIN, context, text, plural, markupAware);
}

// Gives access to the rows themselves, not to a copy. The array has static storage duration, so
// the pointer stays valid while the library is loaded and must not be freed. A caller may walk it
// until it meets the id NoAction, or count up to catalogueSize(); both end after the same 66 rows.
const StandardActionInfo *catalogue()
{
    return s_catalogue;
}

int catalogueSize()
{
    return s_rowCount;
}

// Searches from the top and stops at the first match, so ids have to be unique: a second row with
// the same id would never be found here, though actionIds() would still list it. The search does
// not depend on the order of the rows or on the numeric values of the ids, so rows can be moved
// without breaking lookups.
const StandardActionInfo *infoPtr(StandardAction id)
{
    // The terminating row is never matched, so NoAction and unknown ids find nothing.
    for (int i = 0; i < s_rowCount; ++i) {
        if (s_catalogue[i].id == id) {
            // Points into the static table, so callers may keep the pointer and the string views
            // in the row without copying them.
            return &s_catalogue[i];
        }
    }
    return nullptr;
}

// Collects the labels, not the object names that name() returns. Back, Forward and Home have no
// label and are skipped, so the 66 rows give 63 entries. The positions therefore drift from those
// of actionIds(): Back is the 33rd id, but the 33rd label belongs to Prior, "&Previous Page". Do
// not pair the two lists by index. The ampersands that mark keyboard mnemonics are not removed
// here.
QStringList stdNames()
{
    QStringList names;
    // An upper bound, since rows without a label add nothing; it saves the list from growing step
    // by step.
    names.reserve(s_rowCount);
    for (int i = 0; i < s_rowCount; ++i) {
        const DeferredText &label = s_catalogue[i].label;
        if (label.isEmpty()) {
            continue;
        }
        // Translated anew on each call and not cached, so the list is built from the translations
        // in effect at the time of the call.
        const ZLocalizedString text = label.toLocalized();
        // The untranslated source text decides whether there is a placeholder, so the choice is
        // the same in every language. Three rows take this branch: Preferences, HelpContents and
        // AboutApp. Their %1 is filled with an empty string because no application name is put in
        // here; untranslated, "&About %1" becomes "&About " with the space left at its end.
        if (std::strstr(label.text, "%1")) {
            names.append(text.subs(QString()).toString());
        } else {
            names.append(text.toString());
        }
    }
    return names;
}

// Lists every row's id in table order, from OpenNew to HamburgerMenu, including the three without
// a label that stdNames() leaves out. NoAction is not among them because the loop ends before the
// terminating row, so infoPtr() finds a row for each id returned.
QList<StandardAction> actionIds()
{
    QList<StandardAction> ids;
    ids.reserve(s_rowCount);
    for (int i = 0; i < s_rowCount; ++i) {
        ids.append(s_catalogue[i].id);
    }
    return ids;
}

// The two sets of ids are separate enumerations whose names do not always agree, so the mapping
// has to go through the table and not through a cast: Redisplay gives Reload, FirstPage gives
// Begin and HamburgerMenu gives OpenMainMenu.
ZStandardShortcut::StandardShortcut shortcutForActionId(StandardAction id)
{
    const StandardActionInfo *info = infoPtr(id);
    // AccelNone does not prove that the id is unknown: OpenRecent, AboutApp and AboutZorvan have
    // rows that carry it as well. A caller that needs to tell the cases apart should test
    // infoPtr() for null.
    return info ? info->shortcutId : ZStandardShortcut::AccelNone;
}

// Returns the untranslated identifier, such as "edit_cut" for Cut, which the automatic edit
// actions also take as their object name. An action collection receives its actions under that
// name, so changing one in the table changes the key under which the action is added.
QString name(StandardAction id)
{
    const StandardActionInfo *info = infoPtr(id);
    // The string refers to the characters of the table's literal without copying them, which works
    // because the literal outlives the call; QString makes its own copy as soon as someone
    // modifies it. An id without a row gives a null QString, and since no row has an empty name,
    // isEmpty() is enough to detect that.
    return info ? staticString(info->name) : QString();
}

} // namespace ZStandardAction

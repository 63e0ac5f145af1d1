// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSTANDARDSHORTCUT_H
#define ZSTANDARDSHORTCUT_H

#include "zpanelkit_shortcuts_export.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class ZStandardShortcutWatcher;

/**
 * The desktop's standard keyboard shortcuts: one id per common command, each with a stable name,
 * default key sequences and the user's own choice of keys, shared by every application.
 *
 * Where Qt has a QKeySequence::StandardKey of the same meaning, the defaults are the platform's
 * keys for it (so they follow the platform's conventions); where the platform has none, or Qt has
 * no such key, the conventional desktop keys of the table below are used.
 *
 * A key belongs to one shortcut only, so one key press never stands for two commands. Where
 * several ask for it (their defaults or the keys saved in the settings), the one that has it
 * earliest in its list keeps it: an alternate (any key but the first) that is another shortcut's
 * first key yields to it, and is left out. Cut's Shift+Del belongs to DeleteFile, Paste's
 * Ctrl+Shift+Ins (which X11 adds) to PasteSelection, Find Next's Ctrl+G (which some platforms
 * add) to GotoLine. Between two that have it at the same place, keys saved in the settings win
 * over defaults, then the shortcut with fewer keys (GotoLine keeps Ctrl+G where GNOME gives it to
 * Find Next first, Find Next keeps F3), then the lower id. When the other shortcut gives the key
 * up, it comes back, and shortcutWatcher() announces the change for both.
 *
 * | Id | Name | Default |
 * |---|---|---|
 * | 0 | AccelNone | no keys, no name |
 * | 1 | Open | QKeySequence::Open (Ctrl+O) |
 * | 2 | New | QKeySequence::New (Ctrl+N) |
 * | 3 | Close | QKeySequence::Close (Ctrl+W) |
 * | 4 | Save | QKeySequence::Save (Ctrl+S) |
 * | 5 | Print | QKeySequence::Print (Ctrl+P) |
 * | 6 | Quit | QKeySequence::Quit (Ctrl+Q) |
 * | 7 | Undo | QKeySequence::Undo (Ctrl+Z) |
 * | 8 | Redo | QKeySequence::Redo (Ctrl+Shift+Z) |
 * | 9 | Cut | QKeySequence::Cut (Ctrl+X; X11 adds F20; Shift+Del yields to DeleteFile) |
 * | 10 | Copy | QKeySequence::Copy (Ctrl+C, Ctrl+Ins; X11 adds F16) |
 * | 11 | Paste | QKeySequence::Paste (Ctrl+V, Shift+Ins; X11 adds F18) |
 * | 12 | PasteSelection | Ctrl+Shift+Ins |
 * | 13 | SelectAll | QKeySequence::SelectAll (Ctrl+A) |
 * | 14 | Deselect | QKeySequence::Deselect (Ctrl+Shift+A) |
 * | 15 | DeleteWordBack | QKeySequence::DeleteStartOfWord (Ctrl+Backspace) |
 * | 16 | DeleteWordForward | QKeySequence::DeleteEndOfWord (Ctrl+Del) |
 * | 17 | Find | QKeySequence::Find (Ctrl+F) |
 * | 18 | FindNext | QKeySequence::FindNext (F3; a platform's Ctrl+G yields to GotoLine) |
 * | 19 | FindPrev | QKeySequence::FindPrevious (Shift+F3) |
 * | 20 | Replace | QKeySequence::Replace (Ctrl+R) |
 * | 21 | Home | Alt+Home, Home page key |
 * | 22 | Begin | QKeySequence::MoveToStartOfDocument (Ctrl+Home) |
 * | 23 | End | QKeySequence::MoveToEndOfDocument (Ctrl+End) |
 * | 24 | Prior | QKeySequence::MoveToPreviousPage (PgUp) |
 * | 25 | Next | QKeySequence::MoveToNextPage (PgDown) |
 * | 26 | Up | Alt+Up |
 * | 27 | Back | QKeySequence::Back (Alt+Left, Back key) |
 * | 28 | Forward | QKeySequence::Forward (Alt+Right, Forward key) |
 * | 29 | Reload | QKeySequence::Refresh (F5, Refresh key) |
 * | 30 | PopupMenuContext | Menu key |
 * | 31 | TextCompletion | Ctrl+E |
 * | 32 | GotoLine | Ctrl+G |
 * | 33 | PrevCompletion | Ctrl+Up |
 * | 34 | NextCompletion | Ctrl+Down |
 * | 35 | AddBookmark | Ctrl+B |
 * | 36 | ZoomIn | QKeySequence::ZoomIn (Ctrl++) |
 * | 37 | ZoomOut | QKeySequence::ZoomOut (Ctrl+-) |
 * | 38 | FullScreen | QKeySequence::FullScreen (Ctrl+Shift+F, F11) |
 * | 39 | ShowMenubar | Ctrl+M |
 * | 40 | TabNext | QKeySequence::NextChild (Ctrl+Tab) |
 * | 41 | TabPrev | QKeySequence::PreviousChild (Ctrl+Shift+Tab) |
 * | 42 | Help | QKeySequence::HelpContents (F1) |
 * | 43 | WhatsThis | QKeySequence::WhatsThis (Shift+F1) |
 * | 44 | SubstringCompletion | Ctrl+T |
 * | 45 | RotateUp | Up |
 * | 46 | RotateDown | Down |
 * | 47 | BackwardWord | QKeySequence::MoveToPreviousWord (Ctrl+Left) |
 * | 48 | ForwardWord | QKeySequence::MoveToNextWord (Ctrl+Right) |
 * | 49 | BeginningOfLine | QKeySequence::MoveToStartOfLine (Home) |
 * | 50 | EndOfLine | QKeySequence::MoveToEndOfLine (End) |
 * | 51 | SaveAs | QKeySequence::SaveAs (Ctrl+Shift+S) |
 * | 52 | Revert | none |
 * | 53 | PrintPreview | none |
 * | 54 | Mail | none |
 * | 55 | Clear | none |
 * | 56 | ActualSize | Ctrl+0 |
 * | 57 | FitToPage | none |
 * | 58 | FitToWidth | none |
 * | 59 | FitToHeight | none |
 * | 60 | Zoom | none |
 * | 61 | Goto | none |
 * | 62 | GotoPage | none |
 * | 63 | DocumentBack | Alt+Shift+Left |
 * | 64 | DocumentForward | Alt+Shift+Right |
 * | 65 | EditBookmarks | none |
 * | 66 | Spelling | none |
 * | 67 | ShowToolbar | none |
 * | 68 | ShowStatusbar | none |
 * | 69 | KeyBindings | Ctrl+Alt+, |
 * | 70 | Preferences | QKeySequence::Preferences, else Ctrl+Shift+, |
 * | 71 | ConfigureToolbars | none |
 * | 72 | ConfigureNotifications | none |
 * | 73 | ReportBug | none |
 * | 74 | SwitchApplicationLanguage | none |
 * | 75 | CreateFolder | Ctrl+Shift+N |
 * | 76 | ShowHideHiddenFiles | Ctrl+H, Alt+. |
 * | 77 | DeleteFile | Shift+Del |
 * | 78 | RenameFile | F2 |
 * | 79 | MoveToTrash | Del |
 * | 80 | Donate | none |
 * | 81 | ShowHideSidebar | F9 |
 * | 82 | CopyLocation | Ctrl+Alt+C |
 * | 83 | OpenMainMenu | F10 |
 *
 * Shortcuts are read and saved on the GUI thread.
 */
namespace ZStandardShortcut {
Q_NAMESPACE_EXPORT(ZSHORTCUTS_EXPORT)

/// The ids are stable numbers: applications and other libraries store and pass them as ints.
enum StandardShortcut : int {
    AccelNone = 0,
    Open = 1,
    New = 2,
    Close = 3,
    Save = 4,
    Print = 5,
    Quit = 6,
    Undo = 7,
    Redo = 8,
    Cut = 9,
    Copy = 10,
    Paste = 11,
    PasteSelection = 12,
    SelectAll = 13,
    Deselect = 14,
    DeleteWordBack = 15,
    DeleteWordForward = 16,
    Find = 17,
    FindNext = 18,
    FindPrev = 19,
    Replace = 20,
    Home = 21,
    Begin = 22,
    End = 23,
    Prior = 24,
    Next = 25,
    Up = 26,
    Back = 27,
    Forward = 28,
    Reload = 29,
    PopupMenuContext = 30,
    TextCompletion = 31,
    GotoLine = 32,
    PrevCompletion = 33,
    NextCompletion = 34,
    AddBookmark = 35,
    ZoomIn = 36,
    ZoomOut = 37,
    FullScreen = 38,
    ShowMenubar = 39,
    TabNext = 40,
    TabPrev = 41,
    Help = 42,
    WhatsThis = 43,
    SubstringCompletion = 44,
    RotateUp = 45,
    RotateDown = 46,
    BackwardWord = 47,
    ForwardWord = 48,
    BeginningOfLine = 49,
    EndOfLine = 50,
    SaveAs = 51,
    Revert = 52,
    PrintPreview = 53,
    Mail = 54,
    Clear = 55,
    ActualSize = 56,
    FitToPage = 57,
    FitToWidth = 58,
    FitToHeight = 59,
    Zoom = 60,
    Goto = 61,
    GotoPage = 62,
    DocumentBack = 63,
    DocumentForward = 64,
    EditBookmarks = 65,
    Spelling = 66,
    ShowToolbar = 67,
    ShowStatusbar = 68,
    KeyBindings = 69,
    Preferences = 70,
    ConfigureToolbars = 71,
    ConfigureNotifications = 72,
    ReportBug = 73,
    SwitchApplicationLanguage = 74,
    CreateFolder = 75,
    ShowHideHiddenFiles = 76,
    DeleteFile = 77,
    RenameFile = 78,
    MoveToTrash = 79,
    Donate = 80,
    ShowHideSidebar = 81,
    CopyLocation = 82,
    OpenMainMenu = 83,
    StandardShortcutCount ///< one past the last id; not a shortcut
};
Q_ENUM_NS(StandardShortcut)

/// The stable name of @p id (the key of its settings entry); empty for AccelNone and unknown ids.
ZSHORTCUTS_EXPORT QString name(StandardShortcut id);

/// The translated label of @p id for users ("Select All"); empty for AccelNone and unknown ids.
ZSHORTCUTS_EXPORT QString label(StandardShortcut id);

/// The id whose stable name is @p name (case-sensitive); AccelNone when there is none.
ZSHORTCUTS_EXPORT StandardShortcut findByName(const QString &name);

/**
 * The built-in default keys of @p id, ignoring the user's settings, without those that belong to
 * another shortcut's defaults (see above); empty for unknown ids.
 */
ZSHORTCUTS_EXPORT QList<QKeySequence> hardcodedDefaultShortcut(StandardShortcut id);

/**
 * The keys of @p id: the user's keys when the global settings hold an entry for it (possibly
 * none at all), else the defaults; without the keys that belong to another shortcut now (see
 * above). Empty for AccelNone and unknown ids.
 */
ZSHORTCUTS_EXPORT QList<QKeySequence> shortcut(StandardShortcut id);

/**
 * Makes @p keys the user's keys for @p id: written to the global settings file at once, so
 * other applications started later see them, and announced in this process through
 * shortcutWatcher()'s shortcutChanged(). Keys equal to the defaults remove the user's entry
 * (the id follows the defaults again; the group goes with its last entry); when a system copy
 * of the file presets other keys, the defaults are written instead, so that the preset does not
 * come back. Empty sequences in @p keys are dropped; an empty list means "no keys". AccelNone
 * and unknown ids are refused with a warning.
 */
ZSHORTCUTS_EXPORT void saveShortcut(StandardShortcut id, const QList<QKeySequence> &keys);

/**
 * The process-wide notifier of saved changes, made in this process or by another; it lives
 * until the process exits. From the first call on the global settings file is watched.
 */
ZSHORTCUTS_EXPORT ZStandardShortcutWatcher *shortcutWatcher();
} // namespace ZStandardShortcut

#endif

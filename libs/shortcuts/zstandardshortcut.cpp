// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zstandardshortcut.h"
#include "zlogvalue_p.h"
#include "zstandardshortcutwatcher.h"

#include <zconfiggroup.h>
#include <zconfiggui.h>
#include <zconfigwatcher.h>
#include <zlocalizedstring.h>
#include <zsharedconfig.h>

#include <QGuiApplication>
#include <QHash>
#include <QLoggingCategory>

#include <algorithm>
#include <iterator>

// QtInfoMsg is the lowest level enabled by default, so the warnings below are shown without any
// logging rules while debug output would need to be switched on.
Q_LOGGING_CATEGORY(ZSHORTCUTS_LOG, "zr.shortcuts", QtInfoMsg)

namespace {
// Shortcut, colour and font settings of every process that loads this library keep the
// configuration's own text form (ZPanelKit6::ConfigGui), whatever the application links.
void registerConfigValueFormats()
{
    ZConfigGui::registerValueFormats();
}
} // namespace
Q_CONSTRUCTOR_FUNCTION(registerConfigValueFormats)

namespace {

// One row per id, constant for the life of the program; infoFor() hands out pointers into the
// table.
struct ShortcutInfo
{
    // Repeats the row's own index, which lets infoFor() assert that the table is in the order of
    // the enum.
    ZStandardShortcut::StandardShortcut id;
    // The entry name in the settings file, also what findByName() matches. Changing one detaches
    // the keys users have already stored under the old name. It is null in the AccelNone row
    // alone.
    const char *name;
    // The platform's keys when Qt has a standard key of this meaning ...
    QKeySequence::StandardKey standardKey;
    // ... else (or when the platform has none for it) these, each a single key combination.
    QKeyCombination fallback[2];
};

using namespace ZStandardShortcut;
// Marks a row that has no Qt standard key; hardcodedDefaultShortcut() then skips the platform
// lookup and goes straight to the fallback keys.
constexpr auto U = QKeySequence::UnknownKey;
// Fills an unused fallback slot. Its key is Key_unknown, which hardcodedDefaultShortcut() filters
// out, so a row with two of these and no standard key, such as Revert, has an empty default list.
constexpr QKeyCombination none = QKeyCombination(Qt::Key_unknown);

// Indexed by id: the entry of id n is at n.
const ShortcutInfo s_shortcuts[] = {
    {AccelNone, nullptr, U, {none, none}},
    {Open, "Open", QKeySequence::Open, {Qt::CTRL | Qt::Key_O, none}},
    {New, "New", QKeySequence::New, {Qt::CTRL | Qt::Key_N, none}},
    {Close, "Close", QKeySequence::Close, {Qt::CTRL | Qt::Key_W, none}},
    {Save, "Save", QKeySequence::Save, {Qt::CTRL | Qt::Key_S, none}},
    {Print, "Print", QKeySequence::Print, {Qt::CTRL | Qt::Key_P, none}},
    {Quit, "Quit", QKeySequence::Quit, {Qt::CTRL | Qt::Key_Q, none}},
    {Undo, "Undo", QKeySequence::Undo, {Qt::CTRL | Qt::Key_Z, none}},
    {Redo, "Redo", QKeySequence::Redo, {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, none}},
    {Cut, "Cut", QKeySequence::Cut, {Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete}},
    {Copy, "Copy", QKeySequence::Copy, {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert}},
    {Paste, "Paste", QKeySequence::Paste, {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert}},
    {PasteSelection, "PasteSelection", U, {Qt::CTRL | Qt::SHIFT | Qt::Key_Insert, none}},
    {SelectAll, "SelectAll", QKeySequence::SelectAll, {Qt::CTRL | Qt::Key_A, none}},
    {Deselect, "Deselect", QKeySequence::Deselect, {Qt::CTRL | Qt::SHIFT | Qt::Key_A, none}},
    {DeleteWordBack, "DeleteWordBack", QKeySequence::DeleteStartOfWord,
        {Qt::CTRL | Qt::Key_Backspace, none}},
    {DeleteWordForward, "DeleteWordForward", QKeySequence::DeleteEndOfWord,
        {Qt::CTRL | Qt::Key_Delete, none}},
    {Find, "Find", QKeySequence::Find, {Qt::CTRL | Qt::Key_F, none}},
    {FindNext, "FindNext", QKeySequence::FindNext, {QKeyCombination(Qt::Key_F3), none}},
    {FindPrev, "FindPrev", QKeySequence::FindPrevious, {Qt::SHIFT | Qt::Key_F3, none}},
    {Replace, "Replace", QKeySequence::Replace, {Qt::CTRL | Qt::Key_R, none}},
    {Home, "Home", U, {Qt::ALT | Qt::Key_Home, QKeyCombination(Qt::Key_HomePage)}},
    {Begin, "Begin", QKeySequence::MoveToStartOfDocument, {Qt::CTRL | Qt::Key_Home, none}},
    {End, "End", QKeySequence::MoveToEndOfDocument, {Qt::CTRL | Qt::Key_End, none}},
    {Prior, "Prior", QKeySequence::MoveToPreviousPage, {QKeyCombination(Qt::Key_PageUp), none}},
    {Next, "Next", QKeySequence::MoveToNextPage, {QKeyCombination(Qt::Key_PageDown), none}},
    {Up, "Up", U, {Qt::ALT | Qt::Key_Up, none}},
    {Back, "Back", QKeySequence::Back, {Qt::ALT | Qt::Key_Left, QKeyCombination(Qt::Key_Back)}},
    {Forward, "Forward", QKeySequence::Forward,
        {Qt::ALT | Qt::Key_Right, QKeyCombination(Qt::Key_Forward)}},
    {Reload, "Reload", QKeySequence::Refresh,
        {QKeyCombination(Qt::Key_F5), QKeyCombination(Qt::Key_Refresh)}},
    {PopupMenuContext, "PopupMenuContext", U, {QKeyCombination(Qt::Key_Menu), none}},
    {TextCompletion, "TextCompletion", U, {Qt::CTRL | Qt::Key_E, none}},
    {GotoLine, "GotoLine", U, {Qt::CTRL | Qt::Key_G, none}},
    {PrevCompletion, "PrevCompletion", U, {Qt::CTRL | Qt::Key_Up, none}},
    {NextCompletion, "NextCompletion", U, {Qt::CTRL | Qt::Key_Down, none}},
    {AddBookmark, "AddBookmark", U, {Qt::CTRL | Qt::Key_B, none}},
    {ZoomIn, "ZoomIn", QKeySequence::ZoomIn, {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}},
    {ZoomOut, "ZoomOut", QKeySequence::ZoomOut, {Qt::CTRL | Qt::Key_Minus, none}},
    {FullScreen, "FullScreen", QKeySequence::FullScreen,
        {Qt::CTRL | Qt::SHIFT | Qt::Key_F, QKeyCombination(Qt::Key_F11)}},
    {ShowMenubar, "ShowMenubar", U, {Qt::CTRL | Qt::Key_M, none}},
    {TabNext, "TabNext", QKeySequence::NextChild, {Qt::CTRL | Qt::Key_Tab, none}},
    {TabPrev, "TabPrev", QKeySequence::PreviousChild, {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, none}},
    {Help, "Help", QKeySequence::HelpContents, {QKeyCombination(Qt::Key_F1), none}},
    {WhatsThis, "WhatsThis", QKeySequence::WhatsThis, {Qt::SHIFT | Qt::Key_F1, none}},
    {SubstringCompletion, "SubstringCompletion", U, {Qt::CTRL | Qt::Key_T, none}},
    {RotateUp, "RotateUp", U, {QKeyCombination(Qt::Key_Up), none}},
    {RotateDown, "RotateDown", U, {QKeyCombination(Qt::Key_Down), none}},
    {BackwardWord, "BackwardWord", QKeySequence::MoveToPreviousWord,
        {Qt::CTRL | Qt::Key_Left, none}},
    {ForwardWord, "ForwardWord", QKeySequence::MoveToNextWord, {Qt::CTRL | Qt::Key_Right, none}},
    {BeginningOfLine, "BeginningOfLine", QKeySequence::MoveToStartOfLine,
        {QKeyCombination(Qt::Key_Home), none}},
    {EndOfLine, "EndOfLine", QKeySequence::MoveToEndOfLine, {QKeyCombination(Qt::Key_End), none}},
    {SaveAs, "SaveAs", QKeySequence::SaveAs, {Qt::CTRL | Qt::SHIFT | Qt::Key_S, none}},
    {Revert, "Revert", U, {none, none}},
    {PrintPreview, "PrintPreview", U, {none, none}},
    {Mail, "Mail", U, {none, none}},
    {Clear, "Clear", U, {none, none}},
    {ActualSize, "ActualSize", U, {Qt::CTRL | Qt::Key_0, none}},
    {FitToPage, "FitToPage", U, {none, none}},
    {FitToWidth, "FitToWidth", U, {none, none}},
    {FitToHeight, "FitToHeight", U, {none, none}},
    {Zoom, "Zoom", U, {none, none}},
    {Goto, "Goto", U, {none, none}},
    {GotoPage, "GotoPage", U, {none, none}},
    {DocumentBack, "DocumentBack", U, {Qt::ALT | Qt::SHIFT | Qt::Key_Left, none}},
    {DocumentForward, "DocumentForward", U, {Qt::ALT | Qt::SHIFT | Qt::Key_Right, none}},
    {EditBookmarks, "EditBookmarks", U, {none, none}},
    {Spelling, "Spelling", U, {none, none}},
    {ShowToolbar, "ShowToolbar", U, {none, none}},
    {ShowStatusbar, "ShowStatusbar", U, {none, none}},
    {KeyBindings, "KeyBindings", U, {Qt::CTRL | Qt::ALT | Qt::Key_Comma, none}},
    {Preferences, "Preferences", QKeySequence::Preferences,
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Comma, none}},
    {ConfigureToolbars, "ConfigureToolbars", U, {none, none}},
    {ConfigureNotifications, "ConfigureNotifications", U, {none, none}},
    {ReportBug, "ReportBug", U, {none, none}},
    {SwitchApplicationLanguage, "SwitchApplicationLanguage", U, {none, none}},
    {CreateFolder, "CreateFolder", U, {Qt::CTRL | Qt::SHIFT | Qt::Key_N, none}},
    {ShowHideHiddenFiles, "ShowHideHiddenFiles", U,
        {Qt::CTRL | Qt::Key_H, Qt::ALT | Qt::Key_Period}},
    {DeleteFile, "DeleteFile", U, {Qt::SHIFT | Qt::Key_Delete, none}},
    {RenameFile, "RenameFile", U, {QKeyCombination(Qt::Key_F2), none}},
    {MoveToTrash, "MoveToTrash", U, {QKeyCombination(Qt::Key_Delete), none}},
    {Donate, "Donate", U, {none, none}},
    {ShowHideSidebar, "ShowHideSidebar", U, {QKeyCombination(Qt::Key_F9), none}},
    {CopyLocation, "CopyLocation", U, {Qt::CTRL | Qt::ALT | Qt::Key_C, none}},
    {OpenMainMenu, "OpenMainMenu", U, {QKeyCombination(Qt::Key_F10), none}},
};
// The array size comes from its rows, so an id added to the enum without a row stops the build
// here. This checks the number of rows and not their order; the order is checked by the assertion
// in infoFor().
static_assert(
    std::size(s_shortcuts) == StandardShortcutCount, "one entry per standard shortcut id");

// The context must stay ahead of the text: ZI18NC_NOOP expands to "context, text", and that one
// macro call initialises both members in this order.
struct Label
{
    const char *context;
    const char *text;
};

// The labels shown to users, indexed by id like the table above.
const Label s_labels[] = {
    {nullptr, nullptr},
    {ZI18NC_NOOP("@item standard shortcut", "Open")},
    {ZI18NC_NOOP("@item standard shortcut", "New")},
    {ZI18NC_NOOP("@item standard shortcut", "Close")},
    {ZI18NC_NOOP("@item standard shortcut", "Save")},
    {ZI18NC_NOOP("@item standard shortcut", "Print")},
    {ZI18NC_NOOP("@item standard shortcut", "Quit")},
    {ZI18NC_NOOP("@item standard shortcut", "Undo")},
    {ZI18NC_NOOP("@item standard shortcut", "Redo")},
    {ZI18NC_NOOP("@item standard shortcut", "Cut")},
    {ZI18NC_NOOP("@item standard shortcut", "Copy")},
    {ZI18NC_NOOP("@item standard shortcut", "Paste")},
    {ZI18NC_NOOP("@item standard shortcut", "Paste Selection")},
    {ZI18NC_NOOP("@item standard shortcut", "Select All")},
    {ZI18NC_NOOP("@item standard shortcut", "Deselect")},
    {ZI18NC_NOOP("@item standard shortcut", "Delete Word Backwards")},
    {ZI18NC_NOOP("@item standard shortcut", "Delete Word Forwards")},
    {ZI18NC_NOOP("@item standard shortcut", "Find")},
    {ZI18NC_NOOP("@item standard shortcut", "Find Next")},
    {ZI18NC_NOOP("@item standard shortcut", "Find Previous")},
    {ZI18NC_NOOP("@item standard shortcut", "Replace")},
    {ZI18NC_NOOP("@item standard shortcut", "Home")},
    {ZI18NC_NOOP("@item standard shortcut", "Beginning of Document")},
    {ZI18NC_NOOP("@item standard shortcut", "End of Document")},
    {ZI18NC_NOOP("@item standard shortcut", "Previous Page")},
    {ZI18NC_NOOP("@item standard shortcut", "Next Page")},
    {ZI18NC_NOOP("@item standard shortcut", "Up")},
    {ZI18NC_NOOP("@item standard shortcut", "Back")},
    {ZI18NC_NOOP("@item standard shortcut", "Forward")},
    {ZI18NC_NOOP("@item standard shortcut", "Reload")},
    {ZI18NC_NOOP("@item standard shortcut", "Context Menu")},
    {ZI18NC_NOOP("@item standard shortcut", "Text Completion")},
    {ZI18NC_NOOP("@item standard shortcut", "Go to Line")},
    {ZI18NC_NOOP("@item standard shortcut", "Previous Completion")},
    {ZI18NC_NOOP("@item standard shortcut", "Next Completion")},
    {ZI18NC_NOOP("@item standard shortcut", "Add Bookmark")},
    {ZI18NC_NOOP("@item standard shortcut", "Zoom In")},
    {ZI18NC_NOOP("@item standard shortcut", "Zoom Out")},
    {ZI18NC_NOOP("@item standard shortcut", "Full Screen Mode")},
    {ZI18NC_NOOP("@item standard shortcut", "Show Menubar")},
    {ZI18NC_NOOP("@item standard shortcut", "Next Tab")},
    {ZI18NC_NOOP("@item standard shortcut", "Previous Tab")},
    {ZI18NC_NOOP("@item standard shortcut", "Help")},
    {ZI18NC_NOOP("@item standard shortcut", "What's This")},
    {ZI18NC_NOOP("@item standard shortcut", "Substring Completion")},
    {ZI18NC_NOOP("@item standard shortcut", "Previous Item in List")},
    {ZI18NC_NOOP("@item standard shortcut", "Next Item in List")},
    {ZI18NC_NOOP("@item standard shortcut", "Previous Word")},
    {ZI18NC_NOOP("@item standard shortcut", "Next Word")},
    {ZI18NC_NOOP("@item standard shortcut", "Beginning of Line")},
    {ZI18NC_NOOP("@item standard shortcut", "End of Line")},
    {ZI18NC_NOOP("@item standard shortcut", "Save As")},
    {ZI18NC_NOOP("@item standard shortcut", "Revert")},
    {ZI18NC_NOOP("@item standard shortcut", "Print Preview")},
    {ZI18NC_NOOP("@item standard shortcut", "Mail")},
    {ZI18NC_NOOP("@item standard shortcut", "Clear")},
    {ZI18NC_NOOP("@item standard shortcut", "Actual Size")},
    {ZI18NC_NOOP("@item standard shortcut", "Fit to Page")},
    {ZI18NC_NOOP("@item standard shortcut", "Fit to Page Width")},
    {ZI18NC_NOOP("@item standard shortcut", "Fit to Page Height")},
    {ZI18NC_NOOP("@item standard shortcut", "Zoom")},
    {ZI18NC_NOOP("@item standard shortcut", "Go To")},
    {ZI18NC_NOOP("@item standard shortcut", "Go to Page")},
    {ZI18NC_NOOP("@item standard shortcut", "Document Back")},
    {ZI18NC_NOOP("@item standard shortcut", "Document Forward")},
    {ZI18NC_NOOP("@item standard shortcut", "Edit Bookmarks")},
    {ZI18NC_NOOP("@item standard shortcut", "Spelling")},
    {ZI18NC_NOOP("@item standard shortcut", "Show Toolbar")},
    {ZI18NC_NOOP("@item standard shortcut", "Show Statusbar")},
    {ZI18NC_NOOP("@item standard shortcut", "Configure Keyboard Shortcuts")},
    {ZI18NC_NOOP("@item standard shortcut", "Configure Application")},
    {ZI18NC_NOOP("@item standard shortcut", "Configure Toolbars")},
    {ZI18NC_NOOP("@item standard shortcut", "Configure Notifications")},
    {ZI18NC_NOOP("@item standard shortcut", "Report Bug")},
    {ZI18NC_NOOP("@item standard shortcut", "Configure Language")},
    {ZI18NC_NOOP("@item standard shortcut", "Create Folder")},
    {ZI18NC_NOOP("@item standard shortcut", "Show Hidden Files")},
    {ZI18NC_NOOP("@item standard shortcut", "Delete")},
    {ZI18NC_NOOP("@item standard shortcut", "Rename")},
    {ZI18NC_NOOP("@item standard shortcut", "Move to Trash")},
    {ZI18NC_NOOP("@item standard shortcut", "Donate")},
    {ZI18NC_NOOP("@item standard shortcut", "Show Sidebar")},
    {ZI18NC_NOOP("@item standard shortcut", "Copy Location")},
    {ZI18NC_NOOP("@item standard shortcut", "Open Main Menu")},
};
// Labels carry no id, so two rows in the wrong order would pass this check and the assertion in
// infoFor() and simply show the wrong names. A new id needs its label at the same position as its
// row in s_shortcuts.
static_assert(std::size(s_labels) == StandardShortcutCount, "one label per standard shortcut id");

// The gate that the public functions taking an id pass through. It returns null for AccelNone, for
// negative values and for anything from StandardShortcutCount up, so callers must test the result
// before using it. A non-null result also means that the id is a valid index into s_labels, which
// label() relies on.
const ShortcutInfo *infoFor(StandardShortcut id)
{
    if (id <= AccelNone || id >= StandardShortcutCount) {
        return nullptr;
    }
    const ShortcutInfo *info = &s_shortcuts[id];
    // Catches a row inserted at the wrong place; the check disappears in builds without Qt's
    // assertions.
    Q_ASSERT(info->id == id);
    return info;
}

// Shared by the reads and writes, the check of the system files in saveShortcut() and the filter
// in shortcutWatcher(), so that they agree on one group. The string is built on first use and the
// reference stays valid until the statics are destroyed at exit.
const QString &groupName()
{
    static const QString group = QStringLiteral("Shortcuts");
    return group;
}

// Both shortcut() and saveShortcut() obtain their group here, so a value is read back from the
// same file and with the same cascading as it was written.
ZConfigGroup shortcutGroup()
{
    // The global settings, with the system copies below the user's file.
    return ZConfigGroup(
        ZSharedConfig::openConfig(QStringLiteral("zr6globals"), ZConfig::CascadeConfig),
        groupName());
}

// Drops empty sequences and repeats, keeping the first occurrence and the order: Ctrl+C, empty,
// Ctrl+C, Ctrl+Ins becomes Ctrl+C, Ctrl+Ins. Order has to survive because saveShortcut() compares
// whole lists with the defaults.
QList<QKeySequence> withoutEmpty(const QList<QKeySequence> &keys)
{
    QList<QKeySequence> result;
    for (const QKeySequence &seq : keys) {
        if (!seq.isEmpty() && !result.contains(seq)) {
            result.append(seq);
        }
    }
    return result;
}

// The keys of the table for @p id: the platform's for its standard key, else the fallback.
QList<QKeySequence> platformDefaults(StandardShortcut id)
{
    const ShortcutInfo *info = infoFor(id);
    if (!info) {
        return {};
    }
    // The platform's keys need its theme, which only a GUI application has.
    if (info->standardKey != QKeySequence::UnknownKey
        && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QList<QKeySequence> platform
            = withoutEmpty(QKeySequence::keyBindings(info->standardKey));
        if (!platform.isEmpty()) {
            return platform;
        }
    }
    QList<QKeySequence> keys;
    for (const QKeyCombination &combination : info->fallback) {
        if (combination.key() != Qt::Key_unknown) {
            keys.append(QKeySequence(combination));
        }
    }
    return keys;
}

// The keys of @p id as its entry in the global settings gives them, or as the table does when
// there is no entry (or an unreadable one, reported when @p report is set), before any yields.
QList<QKeySequence> ownKeys(StandardShortcut id, bool report, bool *saved = nullptr)
{
    if (saved) {
        *saved = false;
    }
    const ShortcutInfo *info = infoFor(id);
    if (!info) {
        return {};
    }
    const ZConfigGroup group = shortcutGroup();
    const QString key = QString::fromLatin1(info->name);
    if (!group.hasKey(key)) {
        return platformDefaults(id);
    }
    const QString text = group.readEntry(key, QString()).trimmed();
    if (text.isEmpty()) {
        if (saved) {
            *saved = true;
        }
        return {};
    }
    const QList<QKeySequence> keys
        = withoutEmpty(QKeySequence::listFromString(text, QKeySequence::PortableText));
    bool valid = !keys.isEmpty();
    for (const QKeySequence &seq : keys) {
        for (int i = 0; i < seq.count(); ++i) {
            if (seq[i].key() == Qt::Key_unknown) {
                valid = false;
            }
        }
    }
    if (valid && saved) {
        *saved = true;
    }
    if (!valid) {
        if (report) {
            qCWarning(ZSHORTCUTS_LOG) << "Ignoring unreadable keys" << ZLogValue::cut(text)
                                      << "for the shortcut" << key << "- using its defaults";
        }
        return platformDefaults(id);
    }
    return keys;
}

// The keys one shortcut asks for: its saved keys, or its defaults.
struct Claim
{
    QList<QKeySequence> keys;
    bool saved = false; // the keys come from the settings, not the defaults
};
using Claims = QList<Claim>; // indexed by id

// Whether @p id keeps @p key among every shortcut's @p claims. A key belongs to one shortcut
// only, so that one key press never stands for two commands: to the one that has it earliest in
// its list (a first key before an alternate); among those, to one whose keys were saved before
// one that has it by default; then to the one with fewer keys (it has less to fall back on);
// then to the lowest id.
bool owns(const Claims &claims, int id, const QKeySequence &key)
{
    const Claim &mine = claims.at(id);
    const qsizetype position = mine.keys.indexOf(key);
    for (int other = AccelNone + 1; other < StandardShortcutCount; ++other) {
        const Claim &theirs = claims.at(other);
        const qsizetype at = other == id ? -1 : theirs.keys.indexOf(key);
        if (at < 0 || at > position) {
            continue;
        }
        if (at < position || theirs.saved > mine.saved) {
            return false;
        }
        if (theirs.saved == mine.saved
            && (theirs.keys.size() < mine.keys.size()
                || (theirs.keys.size() == mine.keys.size() && other < id))) {
            return false;
        }
    }
    return true;
}

// The keys that @p id keeps among every shortcut's @p claims.
QList<QKeySequence> effectiveKeys(const Claims &claims, int id)
{
    QList<QKeySequence> keys;
    for (const QKeySequence &key : claims.at(id).keys) {
        if (owns(claims, id, key)) {
            keys.append(key);
        }
    }
    return keys;
}

// What every shortcut asks for now; @p reported is the id whose unreadable entry is reported.
Claims currentClaims(StandardShortcut reported)
{
    Claims claims(StandardShortcutCount);
    for (int id = AccelNone + 1; id < StandardShortcutCount; ++id) {
        Claim &claim = claims[id];
        claim.keys = ownKeys(StandardShortcut(id), id == reported, &claim.saved);
    }
    return claims;
}

// The keys of every id as last announced, to tell which ones a change of another id's keys gave
// or took a key.
QHash<int, QList<QKeySequence>> &announcedKeys()
{
    static QHash<int, QList<QKeySequence>> keys;
    return keys;
}

// Announces @p changed (always) and every other id whose keys differ from the last announced.
void announce(const QList<StandardShortcut> &changed);

} // namespace

// Created on first access, with thread-safe initialisation, and destroyed at exit.
Q_GLOBAL_STATIC(ZStandardShortcutWatcher, s_watcher)

ZStandardShortcutWatcher::ZStandardShortcutWatcher(QObject *parent)
    : QObject(parent)
{
}

ZStandardShortcutWatcher::~ZStandardShortcutWatcher() = default;

namespace ZStandardShortcut {

// Gives the untranslated settings key, not a text for users; findByName() turns it back into the
// id. An invalid id gives a null string.
QString name(StandardShortcut id)
{
    const ShortcutInfo *info = infoFor(id);
    return info ? QString::fromLatin1(info->name) : QString();
}

// Returns the name to show to users, or a null string for an invalid id. infoFor() serves purely
// as the range check here, which also keeps the null pointers of the first label row from being
// used.
QString label(StandardShortcut id)
{
    if (!infoFor(id)) {
        return QString();
    }
    const Label &entry = s_labels[id];
    // The translation is looked up on each call, and toString() notices a changed LANGUAGE, so a
    // label fetched after a language switch is in the new language. Callers that keep the string
    // have to fetch it again. Without a catalogue the English text comes back.
    return zi18ndc("zpanelkit6", entry.context, entry.text).toString();
}

// The inverse of name(): an exact, case-sensitive search, so "open" does not find Open. Unknown
// names give AccelNone, which the settings watcher uses to skip entries that are not standard
// shortcuts.
StandardShortcut findByName(const QString &name)
{
    if (name.isEmpty()) {
        return AccelNone;
    }
    for (const ShortcutInfo &info : s_shortcuts) {
        // The AccelNone row has a null name and is passed over before the comparison.
        if (info.name && name == QLatin1String(info.name)) {
            return info.id;
        }
    }
    return AccelNone;
}

QList<QKeySequence> hardcodedDefaultShortcut(StandardShortcut id)
{
    if (!infoFor(id)) {
        return {};
    }
    Claims claims(StandardShortcutCount);
    for (int other = AccelNone + 1; other < StandardShortcutCount; ++other) {
        claims[other].keys = platformDefaults(StandardShortcut(other));
    }
    return effectiveKeys(claims, id);
}

QList<QKeySequence> shortcut(StandardShortcut id)
{
    if (!infoFor(id)) {
        return {};
    }
    return effectiveKeys(currentClaims(id), id);
}

void saveShortcut(StandardShortcut id, const QList<QKeySequence> &keys)
{
    const ShortcutInfo *info = infoFor(id);
    if (!info) {
        qCWarning(ZSHORTCUTS_LOG) << "Cannot save keys for the unknown standard shortcut"
                                  << int(id);
        return;
    }
    const QList<QKeySequence> cleaned = withoutEmpty(keys);
    // Knows the keys from before the change, to announce what it gives or takes from others.
    shortcutWatcher();
    ZConfigGroup group = shortcutGroup();
    const QString key = QString::fromLatin1(info->name);
    const QString text = QKeySequence::listToString(cleaned, QKeySequence::PortableText);
    bool written = true;
    if (cleaned == hardcodedDefaultShortcut(id)) {
        group.deleteEntry(key);
        if (group.keyList().isEmpty()) {
            group.deleteGroup(); // the last entry went: no empty group is left in the file
        }
        written = group.sync();
        // A system file may preset other keys, which the removal would let through again at the
        // next start: then the defaults are written explicitly.
        const ZConfig fresh(QStringLiteral("zr6globals"), ZConfig::CascadeConfig);
        if (fresh.group(groupName()).hasKey(key)) {
            group.writeEntry(key, text);
            written = group.sync();
        }
    } else {
        group.writeEntry(key, text);
        // Shared by every application: written now, not when this process exits.
        written = group.sync();
    }
    if (!written) {
        qCWarning(ZSHORTCUTS_LOG) << "Could not write the shortcut" << key
                                  << "to the global settings";
    }
    announce({id});
}

ZStandardShortcutWatcher *shortcutWatcher()
{
    ZStandardShortcutWatcher *watcher = s_watcher();
    // Keys saved by other applications reach this one too: the global settings are watched
    // from the first request on. Made after the notifier, so it goes first at exit.
    static const ZConfigWatcher::Ptr files = [watcher]() {
        ZConfigWatcher::Ptr config = ZConfigWatcher::create(
            ZSharedConfig::openConfig(QStringLiteral("zr6globals"), ZConfig::CascadeConfig));
        QObject::connect(config.data(), &ZConfigWatcher::configChanged, watcher,
            [](const ZConfigGroup &group, const QByteArrayList &names) {
                if (group.name() != groupName()) {
                    return;
                }
                QList<StandardShortcut> changed;
                for (const QByteArray &name : names) {
                    const StandardShortcut id = findByName(QString::fromUtf8(name));
                    if (id != AccelNone) {
                        changed.append(id);
                    }
                }
                announce(changed);
            });
        return config;
    }();
    Q_UNUSED(files)
    static const bool known = []() {
        const Claims claims = currentClaims(AccelNone);
        for (int id = AccelNone + 1; id < StandardShortcutCount; ++id) {
            announcedKeys().insert(id, effectiveKeys(claims, id));
        }
        return true;
    }();
    Q_UNUSED(known)
    return watcher;
}

} // namespace ZStandardShortcut

namespace {

void announce(const QList<StandardShortcut> &changed)
{
    QList<std::pair<StandardShortcut, QList<QKeySequence>>> announcements;
    const Claims claims = currentClaims(AccelNone);
    for (int i = AccelNone + 1; i < StandardShortcutCount; ++i) {
        const auto id = StandardShortcut(i);
        const QList<QKeySequence> keys = effectiveKeys(claims, id);
        QList<QKeySequence> &known = announcedKeys()[i];
        if (changed.contains(id) || known != keys) {
            announcements.append({id, keys});
        }
        known = keys;
    }
    // The ids saved or changed in the file first, then those that gained or lost an alternate.
    std::stable_partition(announcements.begin(), announcements.end(),
        [&changed](const auto &entry) { return changed.contains(entry.first); });
    ZStandardShortcutWatcher *watcher = ZStandardShortcut::shortcutWatcher();
    for (const auto &[id, keys] : std::as_const(announcements)) {
        Q_EMIT watcher->shortcutChanged(id, keys);
    }
}

} // namespace

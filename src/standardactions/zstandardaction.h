#ifndef ZSTANDARDACTION_H
#define ZSTANDARDACTION_H

#include "zpanelkit_export.h"

#include <zstandardshortcut.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAction;

/**
 * The standard actions of desktop applications: a fixed catalogue of 66 actions (New, Open,
 * Save, Undo, Zoom, Show Menubar, Donate, ...), each with a stable action name, a standard
 * shortcut, a translated label, an optional tool tip and an optional theme icon.
 *
 * The action name becomes the created action's object name and the key under which it is added
 * to an action collection (a parent object whose class inherits "ZActionCollection").
 */
namespace ZStandardAction {
Q_NAMESPACE_EXPORT(ZPANELKIT_EXPORT)

/// The ids of the standard actions. The numbers are stable and may be stored.
enum StandardAction : int {
    NoAction = 0,
    OpenNew,
    Open,
    OpenRecent,
    Save,
    SaveAs,
    Revert,
    Close,
    Print,
    PrintPreview,
    Mail,
    Quit,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    Deselect,
    Find,
    FindNext,
    FindPrev,
    Replace,
    ActualSize,
    FitToPage,
    FitToWidth,
    FitToHeight,
    ZoomIn,
    ZoomOut,
    Zoom,
    Redisplay,
    Up,
    Back,
    Forward,
    Home,
    Prior,
    Next,
    GoTo,
    GotoPage,
    GotoLine,
    FirstPage,
    LastPage,
    DocumentBack,
    DocumentForward,
    AddBookmark,
    EditBookmarks,
    Spelling,
    ShowMenubar,
    ShowToolbar,
    ShowStatusbar,
    KeyBindings,
    Preferences,
    ConfigureToolbars,
    HelpContents,
    WhatsThis,
    ReportBug,
    AboutApp,
    AboutZorvan,
    ConfigureNotifications,
    FullScreen,
    Clear,
    SwitchApplicationLanguage,
    DeleteFile,
    RenameFile,
    MoveToTrash,
    Donate,
    HamburgerMenu,
};
Q_ENUM_NS(StandardAction)

/**
 * The translated labels of every standard action that has one, in catalogue order, with the
 * "%1" placeholder of the labels that name the application left empty. For the accelerator
 * manager, which keeps these labels' accelerators stable.
 */
ZPANELKIT_EXPORT QStringList stdNames();

/// The ids of all standard actions, in catalogue order (not id order).
ZPANELKIT_EXPORT QList<StandardAction> actionIds();

/// The standard shortcut of @p id; ZStandardShortcut::AccelNone when it has none or @p id is
/// not a standard action.
ZPANELKIT_EXPORT ZStandardShortcut::StandardShortcut shortcutForActionId(StandardAction id);

/// The action name of @p id (for example "file_save"); a null string when @p id is not a
/// standard action.
ZPANELKIT_EXPORT QString name(StandardAction id);

/**
 * @name Automatic edit actions
 * Cut, Copy, Paste, Clear and Select All without a receiver: when triggered, they call the
 * method of the same name on whichever widget has the keyboard focus (a line edit, a text edit,
 * ...), and do nothing when no widget has it. The action is a child of @p parent (owned by it)
 * and is added to @p parent when that is an action collection.
 */
///@{
ZPANELKIT_EXPORT QAction *cut(QObject *parent);
ZPANELKIT_EXPORT QAction *copy(QObject *parent);
ZPANELKIT_EXPORT QAction *paste(QObject *parent);
ZPANELKIT_EXPORT QAction *clear(QObject *parent);
ZPANELKIT_EXPORT QAction *selectAll(QObject *parent);
///@}

} // namespace ZStandardAction

#endif

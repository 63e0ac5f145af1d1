// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSTANDARDACTION_H
#define ZSTANDARDACTION_H

#include "zpanelkit_export.h"

#include <zrecentfilesaction.h>
#include <zstandardshortcut.h>

#include <QAction>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <type_traits>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE
class ZHamburgerMenu;
class ZToggleAction;
class ZToggleFullScreenAction;

/**
 * The standard actions of desktop applications: a fixed catalogue of 66 actions (New, Open,
 * Save, Undo, Zoom, Show Menubar, Donate, ...), each with a stable action name, a standard
 * shortcut, a translated label, an optional tool tip and an optional theme icon.
 *
 * The action name becomes the created action's object name and the key under which it is added
 * to an action collection (a parent object whose class inherits "ZActionCollection").
 *
 * The creators below make ready actions: the right class for the id (a ZToggleAction for Show
 * Menubar, Show Toolbar and Show Statusbar, a ZToggleFullScreenAction for Full Screen, a
 * ZRecentFilesAction for Open Recent, ...), the translated label (labels with "%1" name the
 * application by its display name), tool tip, theme icon (mirrored in right-to-left layouts where
 * it points a direction), menu role and standard shortcut. Their keys are also kept in the dynamic
 * property "defaultShortcuts" and follow later changes of the user's shortcut settings. The action
 * is a child of @p parent, and is added to it by name when @p parent is an action collection.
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
 * Cut, Copy, Paste, Clear, Select All, Undo and Redo without a receiver: when triggered, they
 * call the method of the same name on whichever widget has the keyboard focus (a line edit, a
 * text edit, the field of a spin box or an editable combo box, ...), and do nothing when no
 * widget has it. They follow the focus widget's state: Cut and Copy are enabled only with a
 * selection (not in a password field), Paste only with something on the clipboard the widget can
 * take, Undo and Redo only with a step to undo or redo in the widget's own history, Clear and
 * Select All only with text, and only where the widget can be changed; for a widget of another
 * kind the action is enabled while the widget has the method (and, for Paste, the clipboard holds
 * data); with no focus widget they are disabled. Their enabled state is theirs to keep: it is
 * set again at the next change of the focus widget. The action is a child of @p parent (owned by
 * it) and is added to @p parent when that is an action collection.
 */
///@{
/// Cut of the focus widget.
ZPANELKIT_EXPORT QAction *cut(QObject *parent);
/// Copy of the focus widget.
ZPANELKIT_EXPORT QAction *copy(QObject *parent);
/// Paste into the focus widget.
ZPANELKIT_EXPORT QAction *paste(QObject *parent);
/// Clear of the focus widget.
ZPANELKIT_EXPORT QAction *clear(QObject *parent);
/// Select All of the focus widget.
ZPANELKIT_EXPORT QAction *selectAll(QObject *parent);
/// Undo of the focus widget (its own undo history).
ZPANELKIT_EXPORT QAction *undo(QObject *parent);
/// Redo of the focus widget (its own undo history).
ZPANELKIT_EXPORT QAction *redo(QObject *parent);
///@}

/**
 * Creates the action of @p id as described above, without connecting it to a receiver.
 * Null when @p id is not a standard action. For internal use; applications call create() or the
 * creators of each action.
 */
ZPANELKIT_EXPORT QAction *_z_createInternal(StandardAction id, QObject *parent);

/**
 * Creates the action of @p id and, when both @p receiver and @p slot (as written by SLOT()) are
 * given, connects its triggered(bool) signal to that slot. Exceptions: Open Recent connects its
 * urlSelected(QUrl) signal, and Configure Toolbars calls the slot queued, after control returns
 * to the event loop (the slot usually rebuilds the very tool bars whose menu triggered it). Show
 * Menubar, Show Toolbar and Show Statusbar call the slot, with the new state, also when the
 * application sets their check state (setChecked() when it restores the bars at start), once per
 * change, so the bar and its action always agree. Null when @p id is not a standard action.
 */
ZPANELKIT_EXPORT QAction *create(
    StandardAction id, const QObject *receiver, const char *slot, QObject *parent);

/**
 * Reports that create() could not connect @p id's signal to the slot it was given. For internal
 * use by the create() template.
 */
ZPANELKIT_EXPORT void _z_warnSlotNotConnected(StandardAction id);

/**
 * Makes @p deliver follow the check state of the toggle @p action however it changes: called
 * with the new state when the action is triggered and when the application sets the state
 * (setChecked(), toggle()), once per change. Ends with @p context. For internal use by create().
 */
ZPANELKIT_EXPORT void _z_followCheckState(
    QAction *action, const QObject *context, std::function<void(bool)> deliver);

/// Whether @p Func can be called as a slot of @p Receiver with @p Args (for create()).
template<typename Receiver, typename Func, typename... Args>
constexpr bool _z_slotAccepts
    = std::is_member_function_pointer_v<Func> ? std::is_invocable_v<Func, Receiver *, Args...>
                                              : std::is_invocable_v<Func, Args...>;

/**
 * The type-safe form of create(): @p slot is a member function of @p receiver or a functor
 * (lambda) run in @p receiver's thread and disconnected when @p receiver is destroyed. The
 * connections are those of the SLOT() form: triggered(bool) (a slot may take the bool or
 * nothing), urlSelected(QUrl) for Open Recent (a slot takes the QUrl or nothing), queued for
 * Configure Toolbars; Show Menubar, Show Toolbar and Show Statusbar also call it when their check
 * state is set. A slot that can take none of these signals does not compile; one that cannot take
 * this action's signal (a QUrl slot for another action than Open Recent) is not connected, with
 * a warning. A null @p receiver connects nothing.
 *
 * @code
 * ZStandardAction::create(ZStandardAction::Save, this, &MainWindow::save, actionCollection);
 * ZStandardAction::create(ZStandardAction::OpenRecent, this,
 *                         [this](const QUrl &url) { load(url); }, actionCollection);
 * @endcode
 */
template<typename Receiver, typename Func,
    typename = std::enable_if_t<
        !std::is_convertible_v<Func, const char *> && std::is_base_of_v<QObject, Receiver>>>
QAction *create(StandardAction id, const Receiver *receiver, Func slot, QObject *parent)
{
    static_assert(
        _z_slotAccepts<Receiver, Func,
            bool> || _z_slotAccepts<Receiver, Func> || _z_slotAccepts<Receiver, Func, const QUrl &>,
        "ZStandardAction::create(): the slot must take nothing, a bool (triggered) or a QUrl "
        "(Open Recent's urlSelected)");
    QAction *action = _z_createInternal(id, parent);
    if (!action || !receiver) {
        return action;
    }
    bool connected = false;
    if (id == ShowMenubar || id == ShowToolbar || id == ShowStatusbar) {
        if constexpr (_z_slotAccepts<Receiver, Func, bool> || _z_slotAccepts<Receiver, Func>) {
            _z_followCheckState(action, receiver,
                [object = const_cast<Receiver *>(receiver), slot](bool checked) mutable {
                    if constexpr (std::is_member_function_pointer_v<Func>) {
                        if constexpr (_z_slotAccepts<Receiver, Func, bool>) {
                            (object->*slot)(checked);
                        } else {
                            Q_UNUSED(checked)
                            (object->*slot)();
                        }
                    } else {
                        Q_UNUSED(object)
                        if constexpr (_z_slotAccepts<Receiver, Func, bool>) {
                            slot(checked);
                        } else {
                            Q_UNUSED(checked)
                            slot();
                        }
                    }
                });
            connected = true;
        }
    } else if (auto *recent = qobject_cast<ZRecentFilesAction *>(action);
               recent && id == OpenRecent) {
        if constexpr (_z_slotAccepts<Receiver, Func,
                          const QUrl &> || _z_slotAccepts<Receiver, Func>) {
            connected = QObject::connect(recent, &ZRecentFilesAction::urlSelected, receiver, slot);
        }
    } else {
        if constexpr (_z_slotAccepts<Receiver, Func, bool> || _z_slotAccepts<Receiver, Func>) {
            // The slot of Configure Toolbars usually rebuilds the tool bar that triggered it.
            connected = QObject::connect(action, &QAction::triggered, receiver, slot,
                id == ConfigureToolbars ? Qt::QueuedConnection : Qt::AutoConnection);
        }
    }
    if (!connected) {
        _z_warnSlotNotConnected(id);
    }
    return action;
}

/**
 * @name Creators of each standard action
 * Each is create() with its id; see there for @p receiver, @p slot and @p parent.
 */
///@{
ZPANELKIT_EXPORT QAction *openNew(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *open(const QObject *receiver, const char *slot, QObject *parent);
/// @p slot receives the chosen URL: it takes one QUrl.
ZPANELKIT_EXPORT ZRecentFilesAction *openRecent(
    const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *save(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *saveAs(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *revert(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *close(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *print(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *printPreview(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *mail(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *quit(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *undo(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *redo(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *cut(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *copy(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *paste(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *clear(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *selectAll(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *deselect(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *find(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *findNext(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *findPrev(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *replace(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *actualSize(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *fitToPage(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *fitToWidth(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *fitToHeight(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *zoomIn(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *zoomOut(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *zoom(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *redisplay(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *up(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *back(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *forward(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *home(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *prior(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *next(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *goTo(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *gotoPage(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *gotoLine(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *firstPage(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *lastPage(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *documentBack(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *documentForward(
    const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *addBookmark(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *editBookmarks(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *spelling(const QObject *receiver, const char *slot, QObject *parent);
/**
 * Starts checked; hidden while every menu bar of the application is native (global). The slot
 * follows its check state however it changes (see create()).
 */
ZPANELKIT_EXPORT ZToggleAction *showMenubar(
    const QObject *receiver, const char *slot, QObject *parent);
/// Starts checked; the slot follows its check state however it changes (see create()).
ZPANELKIT_EXPORT ZToggleAction *showToolbar(
    const QObject *receiver, const char *slot, QObject *parent);
/// Starts checked; the slot follows its check state however it changes (see create()).
ZPANELKIT_EXPORT ZToggleAction *showStatusbar(
    const QObject *receiver, const char *slot, QObject *parent);
/**
 * Toggles full screen for @p window (observed, not owned; see ZToggleFullScreenAction). The slot
 * is called with the new check state as well.
 */
ZPANELKIT_EXPORT ZToggleFullScreenAction *fullScreen(
    const QObject *receiver, const char *slot, QWidget *window, QObject *parent);
ZPANELKIT_EXPORT QAction *keyBindings(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *preferences(const QObject *receiver, const char *slot, QObject *parent);
/// The slot is called queued.
ZPANELKIT_EXPORT QAction *configureToolbars(
    const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *configureNotifications(
    const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *helpContents(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *whatsThis(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *reportBug(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *switchApplicationLanguage(
    const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *aboutApp(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *aboutZorvan(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *deleteFile(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *renameFile(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT QAction *moveToTrash(const QObject *receiver, const char *slot, QObject *parent);
/// Its icon names the currency of the default locale where it has one (help-donate-eur, ...).
ZPANELKIT_EXPORT QAction *donate(const QObject *receiver, const char *slot, QObject *parent);
ZPANELKIT_EXPORT ZHamburgerMenu *hamburgerMenu(
    const QObject *receiver, const char *slot, QObject *parent);
///@}

} // namespace ZStandardAction

#endif

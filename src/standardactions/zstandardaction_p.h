// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSTANDARDACTION_P_H
#define ZSTANDARDACTION_P_H

#include "zpanelkit_export.h"

// The catalogue of standard actions, shared by the lookups, the factory and the automatic edit
// actions; and the filter that governs the Show Menubar action.

#include "zstandardaction.h"

#include <zlocalizedstring.h>

#include <QObject>
#include <QStringView>

class QAction;
class QWidget;

namespace ZStandardAction {

/// A translatable text kept untranslated in a static table; translated only when used.
struct ZPANELKIT_TESTS_EXPORT DeferredText
{
    const char *context = nullptr;
    const char *text = nullptr;
    const char *plural = nullptr;
    bool markupAware = false;

    bool isEmpty() const { return !text || !*text; }
    /// The text as a translatable string of the library's domain; an empty one without text.
    ZLocalizedString toLocalized() const;
};

/// One row of the catalogue.
struct StandardActionInfo
{
    StandardAction id;
    ZStandardShortcut::StandardShortcut shortcutId;
    QStringView name; ///< static text, never empty in a row
    DeferredText label;
    DeferredText toolTip;
    QStringView iconName; ///< static text, empty for no icon
};

/// The 66 rows in catalogue order, followed by a terminating row whose id is NoAction.
ZPANELKIT_TESTS_EXPORT const StandardActionInfo *catalogue();
/// The number of rows before the terminating one.
ZPANELKIT_TESTS_EXPORT int catalogueSize();
/// The row of @p id; null when there is none (NoAction never has one).
ZPANELKIT_TESTS_EXPORT const StandardActionInfo *infoPtr(StandardAction id);

/// Adds @p action under its object name to @p parent when @p parent is a ZActionCollection.
void addToActionCollection(QObject *parent, QAction *action);

/**
 * Leaves @p action's keys to a focused editor, spin box or item view that uses them itself
 * (PgUp/PgDown, Home/End, Delete, Backspace, ...): the widget answers Qt's ShortcutOverride for
 * them. With the focus elsewhere the action fires. Needs a QApplication; the action is observed.
 */
void yieldKeysToEditors(QAction *action);

/**
 * The widget the automatic edit actions act on for @p focus: the line edit of a spin box or an
 * editable combo box, else @p focus itself (may be null).
 */
QWidget *editTarget(QWidget *focus);

/// A QString over static text, without copying it.
inline QString staticString(QStringView text)
{
    return text.isEmpty() ? QString() : QString::fromRawData(text.data(), text.size());
}

/**
 * Keeps the Show Menubar action (its Qt parent) meaningful: while every menu bar of the
 * application's main windows is native (shown by the desktop, not by the window), hiding the menu
 * bar is impossible, so the action is forced checked and hidden; when a non-native menu bar is
 * back, the action gets the checked and visible state it had before.
 */
class ZPANELKIT_TESTS_EXPORT ShowMenubarActionFilter : public QObject
{
public:
    explicit ShowMenubarActionFilter(QAction *parent);

    /// Creates the filter for @p action, installs it on every main window and runs it once.
    static ShowMenubarActionFilter *install(QAction *action);

    /// Runs applyMenuBarState() for every Show event of a watched window; never consumes it.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void applyMenuBarState();

    bool nativeStateApplied = false;
    bool savedChecked = false;
    bool savedVisible = false;
};

} // namespace ZStandardAction

#endif

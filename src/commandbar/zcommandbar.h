// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCOMMANDBAR_H
#define ZCOMMANDBAR_H

#include "zpanelkit_export.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE
class ZCommandBarPrivate;
class ZCommandBarProvider;
class ZShortcutsEditor;

/**
 * A keyboard-driven command palette over an application window: a search line and a list of
 * the application's actions with their shortcuts. Typing filters and ranks the list by fuzzy
 * matching; Return or a click runs the current action; Escape, moving the focus away or
 * clicking an empty area of the window outside the bar closes it. The last actions run (six by
 * default, see setHistoryLength()) are remembered in the application's state configuration
 * (group "General", key "CommandBarLastUsedActions") and listed first while nothing is typed.
 *
 * A bar is used once: create it as a child of a window and hand it the actions; it shows
 * itself and deletes itself (with deleteLater()) when it closes.
 *
 * @code
 * auto *bar = new ZCommandBar(mainWindow);
 * bar->setActions({{tr("File"), fileMenu->actions()}, {tr("Edit"), editMenu->actions()}});
 * @endcode
 *
 * Beyond that, each opt-in: providers add rows of other sources (addProvider()); options match
 * keywords and untranslated texts, offer rows despite a typo, toggle checkable actions in
 * place, list disabled actions greyed and order an empty bar by the menus (setOptions()). A
 * row's context menu (right button or the menu key) pins it to the top of the empty bar,
 * removes it from the history and, with setShortcutsEditor(), opens the shortcuts editor at it.
 */
class ZPANELKIT_EXPORT ZCommandBar : public QFrame
{
    Q_OBJECT
public:
    /// A group title (which may hold "&" accelerator markers) and its actions (not owned).
    struct ActionGroup
    {
        /**
         * Shown without its "&" markers before the text of each of the group's actions
         * ("File: Save"); the actions of a submenu show the submenu's title instead.
         */
        QString name;
        /// The group's actions; null entries are skipped.
        QList<QAction *> actions;
    };

    /// Behaviour beyond the default; none is on by default.
    enum Option {
        NoOptions = 0x0,
        /// Also matches the keywords (setKeywords()) and the untranslated text
        /// (setSourceText(); the standard actions have both), ranked below text matches.
        MatchKeywords = 0x1,
        /// When fewer than three rows match, rows within one typo per word follow, slanted.
        ApproximateMatches = 0x2,
        /// Checkable actions (not the choices of an exclusive group) show their state; Return
        /// toggles them and the bar stays open.
        ToggleInPlace = 0x4,
        /// Disabled actions are listed greyed; they cannot be run.
        ShowDisabledActions = 0x8,
        /// An empty bar lists pins, history, the actions in menu order, the other rows, and the
        /// entries of long generated submenus (such as encodings) last; else alphabetically.
        MenuOrderWhenEmpty = 0x10,
    };
    /// A combination of Option values.
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)

    /**
     * Builds the hidden bar over @p parent, which must be a widget (usually the main window):
     * the bar places itself at its top centre and follows its resizes. Without a parent the
     * bar warns and does nothing.
     */
    explicit ZCommandBar(QWidget *parent);
    /// Persists the recently run actions.
    ~ZCommandBar() override;

    /**
     * Lists the actions of @p actions (enabled ones with a text, the contents of their
     * submenus, each action once; separators are left out), then shows and focuses the bar.
     * The actions must outlive the bar or be deleted normally: a deleted action leaves the list.
     */
    void setActions(const QList<ZCommandBar::ActionGroup> &actions);

    /**
     * Routes the keys of the search line and the list, and closes the bar on Escape, on focus
     * loss and on a press in an empty area of the parent outside the bar.
     */
    bool eventFilter(QObject *watched, QEvent *event) override;

    /// Sets the options; best before setActions().
    void setOptions(ZCommandBar::Options options);
    /// The options set; none by default.
    ZCommandBar::Options options() const;

    /**
     * Adds the rows of @p provider (not owned; observed). Once a provider is added, "?" lists
     * the prefixes. Best before setActions().
     */
    void addProvider(ZCommandBarProvider *provider);

    /// How many recently run actions are remembered and listed first; 6 by default.
    void setHistoryLength(int length);
    /// How many recently run actions are remembered.
    int historyLength() const;

    /// The editor a row's "Configure Shortcut" opens, filtered to the row's action; observed.
    void setShortcutsEditor(ZShortcutsEditor *editor);

    /// Words that find @p action besides its text (translated; MatchKeywords).
    static void setKeywords(QAction *action, const QStringList &keywords);
    /// The keywords of @p action set with setKeywords(); empty for none.
    static QStringList keywords(const QAction *action);
    /// The untranslated text of @p action, which finds it in a translated interface too.
    static void setSourceText(QAction *action, const QString &text);

public Q_SLOTS:
    /// Places the bar at the top centre of its parent and shows it.
    void show();

private:
    Q_DISABLE_COPY_MOVE(ZCommandBar)
    const std::unique_ptr<ZCommandBarPrivate> d;
    friend class ZCommandBarPrivate;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZCommandBar::Options)

#endif

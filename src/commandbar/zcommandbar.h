// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCOMMANDBAR_H
#define ZCOMMANDBAR_H

#include "zpanelkit_export.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE
class ZCommandBarPrivate;

/**
 * A keyboard-driven command palette over an application window: a search line and a list of
 * the application's actions with their shortcuts. Typing filters and ranks the list by fuzzy
 * matching; Return or a click runs the current action; Escape, moving the focus away or
 * clicking an empty area of the window outside the bar closes it. The last six actions run are
 * remembered in the application's state configuration (group "General", key
 * "CommandBarLastUsedActions") and listed first while nothing is typed.
 *
 * A bar is used once: create it as a child of a window and hand it the actions; it shows
 * itself and deletes itself (with deleteLater()) when it closes.
 *
 * @code
 * auto *bar = new ZCommandBar(mainWindow);
 * bar->setActions({{tr("File"), fileMenu->actions()}, {tr("Edit"), editMenu->actions()}});
 * @endcode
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

public Q_SLOTS:
    /// Places the bar at the top centre of its parent and shows it.
    void show();

private:
    Q_DISABLE_COPY_MOVE(ZCommandBar)
    const std::unique_ptr<ZCommandBarPrivate> d;
    friend class ZCommandBarPrivate;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZACTIONCOLLECTION_H
#define ZACTIONCOLLECTION_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE
class ZActionCollectionPrivate;

/**
 * The application's actions by name: the place where menus, tool bars, shortcut editors and the
 * command bar find every action of a window.
 *
 * The collection does not own its actions; their Qt parents do. An action that is destroyed
 * leaves the collection by itself. Libraries that must not depend on this class reach it through
 * the meta-object: the invokable "addAction" (a QString and a QAction *) and "action" (a QString,
 * returning a QAction *), on any parent that inherits "ZActionCollection".
 *
 * Keyboard shortcuts: the user's keys for the application's own actions are kept in its
 * configuration, group configGroup() ("Shortcuts"), one entry per action under its object name in
 * Qt's portable text form with "; " between sequences ("Ctrl+E; Alt+E"); an empty entry means no
 * keys, an absent one the defaults. Only the application's own file (and its system copies) is
 * read and written, never the global settings below it, so an own action may bear the name of a
 * standard shortcut ("Open") without taking the desktop's keys of it. Call readSettings() once
 * the actions are added, to apply the stored keys at start. Actions that follow a standard
 * shortcut of the desktop (those the standard action factory makes carry its id in the dynamic
 * property "standardShortcut") keep their keys in the desktop's standard shortcuts instead;
 * readSettings() and writeSettings() leave them alone.
 *
 * From the first readSettings() on, the collection follows its group: keys that another instance
 * of the application saves reach the actions here from the event loop, shortly after the file
 * changed, and keys that another collection of this process writes to the same group arrive at
 * once (see setFollowsConfiguration()).
 */
class ZWIDGETSADDONS_EXPORT ZActionCollection : public QObject
{
    Q_OBJECT
public:
    /// An empty collection.
    explicit ZActionCollection(QObject *parent = nullptr);
    ~ZActionCollection() override;

    /**
     * Adds @p action under @p name, which also becomes its object name; an empty @p name takes
     * the action's object name. An action already held under that name is replaced (it leaves
     * the collection, but is not deleted); an action added again under another name moves to
     * that name. A null action, or an action without any name, is refused with a warning.
     * Returns @p action, or null when it was refused.
     */
    Q_INVOKABLE QAction *addAction(const QString &name, QAction *action);

    /// The action held under @p name, or null.
    Q_INVOKABLE QAction *action(const QString &name) const;

    /// Every action, in the order they were added.
    QList<QAction *> actions() const;
    /// The number of actions.
    int count() const;
    /// Whether the collection holds no action.
    bool isEmpty() const;

    /// Removes @p action from the collection without deleting it; false if it was not there.
    bool takeAction(QAction *action);

    /**
     * Gives @p action its default keys (stored in its dynamic property "defaultShortcuts") and
     * makes them its current keys. Empty sequences are dropped.
     */
    void setDefaultShortcuts(QAction *action, const QList<QKeySequence> &shortcuts);
    /// The same with one sequence (an empty one means no keys).
    void setDefaultShortcut(QAction *action, const QKeySequence &shortcut);
    /**
     * The default keys of @p action: for an action of a standard shortcut the desktop's built-in
     * keys of it; otherwise those given to setDefaultShortcuts() or held by the action when
     * readSettings() first met it; otherwise its current keys. Empty for a null action.
     */
    QList<QKeySequence> defaultShortcuts(const QAction *action) const;

    /// The configuration group of the keys ("Shortcuts" unless set).
    QString configGroup() const;
    /// Keeps the keys in group @p group of the application's configuration; empty: "Shortcuts".
    void setConfigGroup(const QString &group);

    /**
     * Whether keys saved by another process (another instance of the application) to the
     * configuration group are applied to the actions as they arrive (default true).
     */
    bool followsConfiguration() const;
    /**
     * With false, the stored keys are only applied by readSettings(); call it before
     * readSettings() to keep the collection from watching the configuration at all.
     */
    void setFollowsConfiguration(bool follow);

    /**
     * Applies the keys stored in the application's configuration to the application's own
     * actions (an action without entry gets its default keys). An action's keys at its first
     * reading become its defaults unless it has some. An unreadable entry is skipped with a
     * warning (category "zr.widgetsaddons"), its action keeps its defaults. Changes of the
     * application's configuration not yet on disk are written first, so that they are read too.
     * Starts following the configuration unless followsConfiguration() is false.
     */
    void readSettings();
    /**
     * Stores the current keys of the application's own actions in the application's
     * configuration and writes it to disk: keys that differ from the defaults as an entry, keys
     * equal to them by removing the entry (a group left without entries goes too).
     * Standard-shortcut actions are not written. Changes of the application's configuration
     * not yet on disk are written first. The other collections of the process that follow the
     * same group take the new keys at once.
     */
    void writeSettings() const;

Q_SIGNALS:
    /// @p action was added (also when it replaced another under the same name).
    void inserted(QAction *action);
    /// @p action left the collection: taken, replaced, or being destroyed (then it is no longer
    /// a QAction; use it only as a key).
    void removed(QAction *action);

private:
    Q_DISABLE_COPY_MOVE(ZActionCollection)
    const std::unique_ptr<ZActionCollectionPrivate> d;
};

#endif

#ifndef ZACTIONCOLLECTION_H
#define ZACTIONCOLLECTION_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QAction;
class ZActionCollectionPrivate;

/**
 * The application's actions by name: the place where menus, tool bars, shortcut editors and the
 * command bar find every action of a window.
 *
 * The collection does not own its actions; their Qt parents do. An action that is destroyed
 * leaves the collection by itself. Libraries that must not depend on this class reach it through
 * the meta-object: the invokable "addAction" (a QString and a QAction *) and "action" (a QString,
 * returning a QAction *), on any parent that inherits "ZActionCollection".
 */
class ZWIDGETSADDONS_EXPORT ZActionCollection : public QObject
{
    Q_OBJECT
public:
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
    int count() const;
    bool isEmpty() const;

    /// Removes @p action from the collection without deleting it; false if it was not there.
    bool takeAction(QAction *action);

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

#include "zactioncollection.h"

#include "zwidgetsaddonslogging_p.h"

#include <QAction>
#include <QHash>
#include <QLoggingCategory>

namespace {
}

class ZActionCollectionPrivate
{
public:
    void forget(QAction *action)
    {
        actions.removeOne(action);
        for (auto it = byName.begin(); it != byName.end();) {
            if (it.value() == action) {
                it = byName.erase(it);
            } else {
                ++it;
            }
        }
    }

    QList<QAction *> actions; // in the order they were added; owned by their Qt parents
    QHash<QString, QAction *> byName;
};

ZActionCollection::ZActionCollection(QObject *parent)
    : QObject(parent)
    , d(new ZActionCollectionPrivate)
{
}

ZActionCollection::~ZActionCollection()
{
    for (QAction *action : std::as_const(d->actions)) {
        disconnect(action, nullptr, this, nullptr);
    }
}

QAction *ZActionCollection::addAction(const QString &name, QAction *action)
{
    if (!action) {
        qCWarning(ZWIDGETSADDONS_LOG)
            << "ZActionCollection: cannot add a null action under" << name;
        return nullptr;
    }
    const QString key = name.isEmpty() ? action->objectName() : name;
    if (key.isEmpty()) {
        qCWarning(ZWIDGETSADDONS_LOG)
            << "ZActionCollection: an action needs a name; refused" << action->text();
        return nullptr;
    }
    QAction *previous = d->byName.value(key);
    if (previous == action) {
        return action;
    }
    if (previous) {
        d->forget(previous);
        disconnect(previous, nullptr, this, nullptr);
        Q_EMIT removed(previous);
    }
    if (d->actions.contains(action)) {
        d->forget(action); // moves to the new name
    } else {
        connect(action, &QObject::destroyed, this, [this, action]() {
            // Only the QObject part is left: the pointer serves as a key, nothing more.
            d->forget(action);
            Q_EMIT removed(action);
        });
    }
    action->setObjectName(key);
    d->actions.append(action);
    d->byName.insert(key, action);
    Q_EMIT inserted(action);
    return action;
}

QAction *ZActionCollection::action(const QString &name) const
{
    return d->byName.value(name);
}

QList<QAction *> ZActionCollection::actions() const
{
    return d->actions;
}

int ZActionCollection::count() const
{
    return d->actions.size();
}

bool ZActionCollection::isEmpty() const
{
    return d->actions.isEmpty();
}

bool ZActionCollection::takeAction(QAction *action)
{
    if (!action || !d->actions.contains(action)) {
        return false;
    }
    d->forget(action);
    disconnect(action, nullptr, this, nullptr);
    Q_EMIT removed(action);
    return true;
}

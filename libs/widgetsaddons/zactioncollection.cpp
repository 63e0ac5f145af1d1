// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zactioncollection.h"
#include "zlogvalue_p.h"

#include "zwidgetsaddonslogging_p.h"

#include <zconfiggroup.h>
#include <zconfiggui.h>
#include <zconfigwatcher.h>
#include <zsharedconfig.h>
#include <zstandardshortcut.h>

#include <QAction>
#include <QHash>
#include <QLoggingCategory>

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

// The application's own configuration without the global settings below it: the desktop's
// standard shortcuts live in a group of the same name there, and an own action named like one
// of them ("Open") must never read or write that entry. The system copies of the application's
// file still cascade, so administrators can preset its keys.
ZSharedConfigPtr ownConfig()
{
    return ZSharedConfig::openConfig(QString(), ZConfig::CascadeConfig);
}

// Changes that the application made through its full configuration and that are not on disk
// yet come first: they are older than what the collection reads or writes now.
void flushApplicationConfig()
{
    const ZSharedConfigPtr full = ZSharedConfig::openConfig();
    if (full->isDirty() && !full->sync()) {
        qCWarning(ZWIDGETSADDONS_LOG)
            << "Could not write pending settings to" << ZLogValue::cut(full->name());
    }
}

// Every collection of the process: keys that one writes reach the others that follow the same
// group at once (the configuration reports only other processes' writes).
using CollectionList = QList<ZActionCollection *>;
Q_GLOBAL_STATIC(CollectionList, s_collections)

} // namespace

class ZActionCollectionPrivate
{
public:
    // Compares the pointer without dereferencing it, which lets the destroyed handler call it. The
    // hash is searched by value, so the result does not depend on an object name that may have
    // changed since the action was added.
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

    // The standard shortcut an action follows (set by the standard action factory), or none.
    static ZStandardShortcut::StandardShortcut standardShortcut(const QAction *action)
    {
        // A missing property converts to 0, which is AccelNone. The range test precedes the cast,
        // so 83 is accepted while 84 or -1 gives AccelNone.
        const int id = action->property("standardShortcut").toInt();
        return id > ZStandardShortcut::AccelNone && id < ZStandardShortcut::StandardShortcutCount
            ? ZStandardShortcut::StandardShortcut(id)
            : ZStandardShortcut::AccelNone;
    }

    // Keeps the first of equal sequences and the order of the rest: Ctrl+E, empty, Alt+E, Ctrl+E
    // becomes Ctrl+E, Alt+E. Order matters because QAction treats the first one as primary.
    static QList<QKeySequence> withoutEmpty(const QList<QKeySequence> &keys)
    {
        QList<QKeySequence> result;
        for (const QKeySequence &seq : keys) {
            if (!seq.isEmpty() && !result.contains(seq)) {
                result.append(seq);
            }
        }
        return result;
    }

    // The keys stored for @p action in @p group, or its defaults; warns about unreadable ones.
    static QList<QKeySequence> storedKeys(
        const ZConfigGroup &group, const QAction *action, const QList<QKeySequence> &defaults)
    {
        const QString name = action->objectName();
        if (!group.hasKey(name)) {
            return defaults;
        }
        const QString text = group.readEntry(name, QString()).trimmed();
        const QList<QKeySequence> keys
            = withoutEmpty(QKeySequence::listFromString(text, QKeySequence::PortableText));
        bool readable = text.isEmpty() || !keys.isEmpty();
        for (const QKeySequence &seq : keys) {
            for (int i = 0; i < seq.count(); ++i) {
                readable = readable && seq[i].key() != Qt::Key_unknown;
            }
        }
        if (!readable) {
            qCWarning(ZWIDGETSADDONS_LOG)
                << "Ignoring unreadable keys" << ZLogValue::cut(text) << "for the action"
                << ZLogValue::cut(name) << "- using its defaults";
            return defaults;
        }
        return keys;
    }

    // Another instance saved keys: the named own actions take them (or their defaults again).
    void configChanged(
        const ZActionCollection *q, const ZConfigGroup &group, const QByteArrayList &names)
    {
        if (group.name() != configGroup) {
            return;
        }
        for (const QByteArray &name : names) {
            QAction *action = byName.value(QString::fromUtf8(name));
            if (!action || standardShortcut(action) != ZStandardShortcut::AccelNone) {
                continue;
            }
            const QList<QKeySequence> keys = storedKeys(group, action, q->defaultShortcuts(action));
            if (keys != action->shortcuts()) {
                action->setShortcuts(keys);
            }
        }
    }

    QList<QAction *> actions; // in the order they were added; owned by their Qt parents
    QHash<QString, QAction *> byName;
    QString configGroup = QStringLiteral("Shortcuts");
    ZConfigWatcher::Ptr watcher; // while following the configuration
    bool follow = true;
};

ZActionCollection::ZActionCollection(QObject *parent)
    : QObject(parent)
    , d(new ZActionCollectionPrivate)
{
    s_collections->append(this);
}

ZActionCollection::~ZActionCollection()
{
    if (!s_collections.isDestroyed()) {
        s_collections->removeAll(this);
    }
    for (QAction *action : std::as_const(d->actions)) {
        disconnect(action, nullptr, this, nullptr);
    }
}

QAction *ZActionCollection::addAction(const QString &name, QAction *action)
{
    if (!action) {
        qCWarning(ZWIDGETSADDONS_LOG)
            << "ZActionCollection: cannot add a null action under" << ZLogValue::cut(name);
        return nullptr;
    }
    const QString key = name.isEmpty() ? action->objectName() : name;
    if (key.isEmpty()) {
        qCWarning(ZWIDGETSADDONS_LOG) << "ZActionCollection: an action needs a name; refused"
                                      << ZLogValue::cut(action->text());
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

void ZActionCollection::setDefaultShortcuts(QAction *action, const QList<QKeySequence> &shortcuts)
{
    if (!action) {
        return;
    }
    const QList<QKeySequence> keys = ZActionCollectionPrivate::withoutEmpty(shortcuts);
    action->setProperty("defaultShortcuts", QVariant::fromValue(keys));
    action->setShortcuts(keys);
}

void ZActionCollection::setDefaultShortcut(QAction *action, const QKeySequence &shortcut)
{
    // An empty sequence is filtered out, leaving a valid but empty default list, so readSettings()
    // will not adopt other keys as defaults.
    setDefaultShortcuts(action, QList<QKeySequence> {shortcut});
}

QList<QKeySequence> ZActionCollection::defaultShortcuts(const QAction *action) const
{
    if (!action) {
        return {};
    }
    const ZStandardShortcut::StandardShortcut standard
        = ZActionCollectionPrivate::standardShortcut(action);
    if (standard != ZStandardShortcut::AccelNone) {
        return ZStandardShortcut::hardcodedDefaultShortcut(standard);
    }
    const QVariant stored = action->property("defaultShortcuts");
    if (stored.canConvert<QList<QKeySequence>>()) {
        return stored.value<QList<QKeySequence>>();
    }
    return action->shortcuts();
}

QString ZActionCollection::configGroup() const
{
    return d->configGroup;
}

void ZActionCollection::setConfigGroup(const QString &group)
{
    // Entries already stored under the former group are not moved; later reads and writes simply
    // use the new one.
    d->configGroup = group.isEmpty() ? QStringLiteral("Shortcuts") : group;
}

bool ZActionCollection::followsConfiguration() const
{
    return d->follow;
}

void ZActionCollection::setFollowsConfiguration(bool follow)
{
    d->follow = follow;
    if (!follow && d->watcher) {
        disconnect(d->watcher.data(), nullptr, this, nullptr);
        d->watcher.reset();
    }
}

void ZActionCollection::readSettings()
{
    flushApplicationConfig();
    const ZSharedConfigPtr config = ownConfig();
    config->reparseConfiguration();
    const ZConfigGroup group(config, d->configGroup);
    for (QAction *action : std::as_const(d->actions)) {
        if (ZActionCollectionPrivate::standardShortcut(action) != ZStandardShortcut::AccelNone) {
            continue;
        }
        if (!action->property("defaultShortcuts").isValid()) {
            action->setProperty("defaultShortcuts",
                QVariant::fromValue(ZActionCollectionPrivate::withoutEmpty(action->shortcuts())));
        }
        action->setShortcuts(
            ZActionCollectionPrivate::storedKeys(group, action, defaultShortcuts(action)));
    }
    if (d->follow && !d->watcher) {
        d->watcher = ZConfigWatcher::create(config);
        connect(d->watcher.data(), &ZConfigWatcher::configChanged, this,
            [this](const ZConfigGroup &changed, const QByteArrayList &names) {
                d->configChanged(this, changed, names);
            });
    }
}

void ZActionCollection::writeSettings() const
{
    flushApplicationConfig();
    const ZSharedConfigPtr config = ownConfig();
    config->reparseConfiguration();
    ZConfigGroup group(config, d->configGroup);
    for (QAction *action : std::as_const(d->actions)) {
        if (ZActionCollectionPrivate::standardShortcut(action) != ZStandardShortcut::AccelNone) {
            continue;
        }
        const QString name = action->objectName();
        const QList<QKeySequence> keys
            = ZActionCollectionPrivate::withoutEmpty(action->shortcuts());
        if (keys == ZActionCollectionPrivate::withoutEmpty(defaultShortcuts(action))) {
            if (group.hasKey(name)) {
                group.deleteEntry(name);
            }
        } else {
            group.writeEntry(name, QKeySequence::listToString(keys, QKeySequence::PortableText));
        }
    }
    if (group.keyList().isEmpty()) {
        // Every action at its defaults: no empty group header is left in the file.
        group.deleteGroup();
    }
    if (!config->sync()) {
        qCWarning(ZWIDGETSADDONS_LOG)
            << "Could not write the shortcuts to" << ZLogValue::cut(config->name());
        return;
    }
    // The application's full view of its file shows the new keys at once.
    ZSharedConfig::openConfig()->reparseConfiguration();
    QByteArrayList names;
    for (const QAction *action : std::as_const(d->actions)) {
        names.append(action->objectName().toUtf8());
    }
    const CollectionList others = *s_collections;
    for (ZActionCollection *other : others) {
        if (other != this && other->d->watcher && other->d->configGroup == d->configGroup) {
            other->d->configChanged(other, group, names);
        }
    }
}

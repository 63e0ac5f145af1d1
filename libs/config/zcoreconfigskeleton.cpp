// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcoreconfigskeleton.h"
#include "zconfig_p.h"
#include "zconfigwatcher.h"
#include "zlogvalue_p.h"

// Binds a set of items to one shared configuration, holding them in an ordered list that owns them
// and in an index by name. Values enter an item when it is added, on read() and, while following,
// when the watcher reports its key; they leave through save(), which hands each changed item to
// saveItem() and then syncs. The private follow() turns watcher reports into a partial re-read
// between aboutToReload() and configChanged(). Items with unsaved values keep them there, while
// read() makes no such exception.
class ZCoreConfigSkeletonPrivate
{
public:
    // Matters only for items with an unsaved value: Lock refreshes their lock state, Value leaves
    // them untouched. Other items are read again in both cases.
    enum class Change { Value, Lock };
    void follow(const ZConfigGroup &group, const QByteArrayList &names, Change change);
    // Writes a changed item to the configuration; false when the configuration refused it.
    bool saveItem(ZConfigSkeletonItem *item);

    ZCoreConfigSkeleton *q = nullptr;
    ZSharedConfigPtr config;
    ZConfigWatcher::Ptr watcher; // set while following
    QString currentGroup = QStringLiteral("No Group");
    QList<ZConfigSkeletonItem *> items; // owned
    // Owns nothing: it points to entries of the item list, under the name each had when it was
    // added.
    QHash<QString, ZConfigSkeletonItem *> byName;
    // The state last set by switchToDefaults(); addItem() brings later items in line with it.
    bool useDefaults = false;

    ~ZCoreConfigSkeletonPrivate() { qDeleteAll(items); }
};

void ZCoreConfigSkeletonPrivate::follow(
    const ZConfigGroup &group, const QByteArrayList &names, Change change)
{
    // The watcher names keys as readEntry() takes them; a localized variant ("Key[de]")
    // counts for its key.
    const auto named = [&names](const QString &key) {
        const QByteArray text = key.toUtf8();
        for (const QByteArray &name : names) {
            // For the key "Width", "Width[de]" matches because position 5 holds '[', while
            // "Widths" has 's' there and does not. Testing equality first also keeps at() in
            // range: a name that starts with the key but differs from it is longer.
            if (name == text || (name.startsWith(text) && name.at(text.size()) == '[')) {
                return true;
            }
        }
        return false;
    };
    // Matches are collected before anything is emitted, so a report that concerns no item here
    // raises no signal.
    QList<ZConfigSkeletonItem *> changed;
    for (ZConfigSkeletonItem *item : std::as_const(items)) {
        if (item->group() == group.name() && named(item->key())) {
            changed.append(item);
        }
    }
    if (changed.isEmpty()) {
        return;
    }
    Q_EMIT q->aboutToReload();
    for (ZConfigSkeletonItem *item : std::as_const(changed)) {
        // A slot of aboutToReload() may have replaced an item through addItem(), which deletes it.
        // The lookup compares pointers only, so it does not touch a deleted item.
        if (!items.contains(item)) {
            continue;
        }
        // A value set but not saved yet stays on top, as the configuration's own pending
        // changes do; save() writes it (or reports that it could not).
        if (!item->isSaveNeeded()) {
            item->readConfig(config.data());
        } else if (change == Change::Lock) {
            // Takes the lock alone; readConfig() would overwrite the unsaved value.
            item->setImmutable(
                ZConfigGroup(config.data(), item->group()).isEntryImmutable(item->key()));
        }
    }
    // Emitted even when all the matching items kept their unsaved values.
    Q_EMIT q->configChanged();
}

bool ZCoreConfigSkeletonPrivate::saveItem(ZConfigSkeletonItem *item)
{
    ZConfig *store = config.data();
    // Asked of the configuration afresh, since the item's own flag dates from its last update;
    // either one being locked stops the write.
    const bool locked = ZConfigGroup(store, item->group()).isEntryImmutable(item->key());
    // A refusal shows only as a rise of this counter: 3 before and 3 after means stored, 3 before
    // and 4 after means refused.
    const quint64 refusedBefore = ZConfigPrivate::of(store)->refusedWrites;
    if (!locked && !item->isImmutable()) {
        item->writeConfig(store);
        if (ZConfigPrivate::of(store)->refusedWrites == refusedBefore) {
            return true;
        }
    } else {
        qCWarning(ZCONFIG_LOG) << "Not saving" << item->name() << "because" << item->key()
                               << "of group" << item->group() << "is locked";
    }
    // Not stored: the item shows what the configuration holds, with its own value still to be
    // saved on top.
    const QVariant wanted = item->currentValue();
    // The order matters: readConfig() replaces the current value, so it is set aside first and put
    // back after. With 80 in the configuration and 120 wanted, the item reads 80, then holds 120
    // as a change still to be saved.
    item->readConfig(store);
    item->storeValue(wanted);
    return false;
}

ZCoreConfigSkeleton::ZCoreConfigSkeleton(const ZSharedConfigPtr &config, QObject *parent)
    : QObject(parent)
    , d(new ZCoreConfigSkeletonPrivate)
{
    // Needed by follow(), which emits the skeleton's signals through it.
    d->q = this;
    d->config = config ? config : ZSharedConfig::openConfig();
}

ZCoreConfigSkeleton::ZCoreConfigSkeleton(const QString &configName, QObject *parent)
    : QObject(parent)
    , d(new ZCoreConfigSkeletonPrivate)
{
    d->q = this;
    d->config = ZSharedConfig::openConfig(configName);
}

ZCoreConfigSkeleton::~ZCoreConfigSkeleton() = default;

ZConfig *ZCoreConfigSkeleton::config() const
{
    return d->config.data();
}

ZSharedConfigPtr ZCoreConfigSkeleton::sharedConfig() const
{
    return d->config;
}

void ZCoreConfigSkeleton::setCurrentGroup(const QString &group)
{
    d->currentGroup = group;
}

QString ZCoreConfigSkeleton::currentGroup() const
{
    return d->currentGroup;
}

ZConfigSkeletonItem *ZCoreConfigSkeleton::addItem(ZConfigSkeletonItem *item, const QString &name)
{
    if (!item) {
        return nullptr;
    }
    // Must come before the lookup, which goes by the item's final name.
    if (!name.isEmpty()) {
        item->setName(name);
    }
    if (ZConfigSkeletonItem *old = d->byName.value(item->name())) {
        // Adding the same item again must not delete it; a different one leaves the list before it
        // is deleted, and its index entry is overwritten below.
        if (old != item) {
            d->items.removeOne(old);
            delete old;
        }
    }
    // A second entry for the same item would be deleted twice by the destructor.
    if (!d->items.contains(item)) {
        d->items.append(item);
    }
    d->byName.insert(item->name(), item);
    item->readConfig(d->config.data());
    if (d->useDefaults != item->isShowingDefault()) {
        item->swapDefault(); // joins the skeleton's state
    }
    return item;
}

namespace {
// The item keeps the group passed here, so a later setCurrentGroup() does not move it. Nobody owns
// the result until addItem() takes it.
ZConfigSkeletonItem *makeItem(
    const QString &group, const QString &name, const QString &key, const QVariant &def)
{
    return new ZConfigSkeletonItem(group, key.isEmpty() ? name : key, def);
}
} // namespace

ZConfigSkeletonItem *ZCoreConfigSkeleton::addItemBool(
    const QString &name, bool def, const QString &key)
{
    // The QVariant carries the type of the default, which is how the item learns its value type;
    // the sibling methods differ only in that.
    return addItem(makeItem(d->currentGroup, name, key, QVariant(def)), name);
}

ZConfigSkeletonItem *ZCoreConfigSkeleton::addItemInt(
    const QString &name, int def, const QString &key)
{
    return addItem(makeItem(d->currentGroup, name, key, QVariant(def)), name);
}

ZConfigSkeletonItem *ZCoreConfigSkeleton::addItemUInt(
    const QString &name, uint def, const QString &key)
{
    return addItem(makeItem(d->currentGroup, name, key, QVariant(def)), name);
}

ZConfigSkeletonItem *ZCoreConfigSkeleton::addItemDouble(
    const QString &name, double def, const QString &key)
{
    return addItem(makeItem(d->currentGroup, name, key, QVariant(def)), name);
}

ZConfigSkeletonItem *ZCoreConfigSkeleton::addItemString(
    const QString &name, const QString &def, const QString &key)
{
    return addItem(makeItem(d->currentGroup, name, key, QVariant(def)), name);
}

ZConfigSkeletonItem *ZCoreConfigSkeleton::addItemStringList(
    const QString &name, const QStringList &def, const QString &key)
{
    return addItem(makeItem(d->currentGroup, name, key, QVariant(def)), name);
}

ZConfigSkeletonItem *ZCoreConfigSkeleton::addItemUrl(
    const QString &name, const QUrl &def, const QString &key)
{
    return addItem(makeItem(d->currentGroup, name, key, QVariant(def)), name);
}

ZConfigSkeletonItem *ZCoreConfigSkeleton::addItemValue(
    const QString &name, const QVariant &def, const QString &key)
{
    return addItem(makeItem(d->currentGroup, name, key, def), name);
}

ZConfigSkeletonItem *ZCoreConfigSkeleton::addItemDateTime(
    const QString &name, const QDateTime &def, const QString &key)
{
    return addItem(makeItem(d->currentGroup, name, key, QVariant(def)), name);
}

ZConfigSkeletonEnumItem *ZCoreConfigSkeleton::addItemEnum(
    const QString &name, const QStringList &choices, int def, const QString &key)
{
    auto *item
        = new ZConfigSkeletonEnumItem(d->currentGroup, key.isEmpty() ? name : key, choices, def);
    // The result of addItem() is the base type, so the typed pointer is returned instead.
    addItem(item, name);
    return item;
}

QList<ZConfigSkeletonItem *> ZCoreConfigSkeleton::items() const
{
    return d->items;
}

ZConfigSkeletonItem *ZCoreConfigSkeleton::findItem(const QString &name) const
{
    return d->byName.value(name);
}

bool ZCoreConfigSkeleton::isImmutable(const QString &name) const
{
    ZConfigSkeletonItem *item = findItem(name);
    return item && item->isImmutable();
}

QVariant ZCoreConfigSkeleton::value(const QString &name) const
{
    ZConfigSkeletonItem *item = findItem(name);
    return item ? item->currentValue() : QVariant();
}

void ZCoreConfigSkeleton::setValue(const QString &name, const QVariant &value)
{
    if (ZConfigSkeletonItem *item = findItem(name)) {
        item->storeValue(value);
    } else {
        qCWarning(ZCONFIG_LOG) << "No setting named" << ZLogValue::cut(name);
    }
}

void ZCoreConfigSkeleton::load()
{
    // Comes first, or the items would take the values the configuration already had in memory.
    d->config->reparseConfiguration();
    read();
}

void ZCoreConfigSkeleton::read()
{
    for (ZConfigSkeletonItem *item : std::as_const(d->items)) {
        item->readConfig(d->config.data());
    }
}

bool ZCoreConfigSkeleton::save()
{
    bool changed = false;
    // Kept apart from the flag above: with one item stored and another refused, the signal is
    // emitted and the result is still false.
    bool stored = true;
    for (ZConfigSkeletonItem *item : std::as_const(d->items)) {
        if (!item->isSaveNeeded()) {
            continue;
        }
        if (d->saveItem(item)) {
            changed = true;
        } else {
            stored = false;
        }
    }
    // Runs even when no item was written, so changes made directly on the configuration are synced
    // too.
    const bool ok = d->config->sync();
    if (changed) {
        Q_EMIT configChanged();
    }
    return ok && stored;
}

void ZCoreConfigSkeleton::setDefaults()
{
    for (ZConfigSkeletonItem *item : std::as_const(d->items)) {
        // Replaces current values for a later save() to store, and leaves the switchToDefaults()
        // state alone.
        item->setDefault();
    }
}

bool ZCoreConfigSkeleton::switchToDefaults(bool on)
{
    if (on == d->useDefaults) {
        return on;
    }
    for (ZConfigSkeletonItem *item : std::as_const(d->items)) {
        // swapDefault() toggles, so an item already in the wanted state must be skipped or it
        // would flip back.
        if (item->isShowingDefault() != on) {
            item->swapDefault();
        }
    }
    d->useDefaults = on;
    // The states differed on entry, so the previous one is the opposite; the early return above
    // gives the same answer for equal states.
    return !on;
}

bool ZCoreConfigSkeleton::isDefaults() const
{
    for (ZConfigSkeletonItem *item : std::as_const(d->items)) {
        if (!item->isDefault()) {
            return false;
        }
    }
    // Also the answer for a skeleton without items.
    return true;
}

bool ZCoreConfigSkeleton::isSaveNeeded() const
{
    for (ZConfigSkeletonItem *item : std::as_const(d->items)) {
        if (item->isSaveNeeded()) {
            return true;
        }
    }
    return false;
}

void ZCoreConfigSkeleton::setFollowingConfig(bool follow)
{
    // Without this, switching on twice would connect twice and run follow() twice for each report.
    if (follow == isFollowingConfig()) {
        return;
    }
    if (!follow) {
        // The watcher is shared by all users of the configuration and may outlive the reset below,
        // so the connections are cut explicitly, while the pointer is still held.
        disconnect(d->watcher.data(), nullptr, this, nullptr);
        d->watcher.reset();
        return;
    }
    d->watcher = ZConfigWatcher::create(d->config);
    connect(d->watcher.data(), &ZConfigWatcher::configChanged, this,
        [this](const ZConfigGroup &group, const QByteArrayList &names) {
            d->follow(group, names, ZCoreConfigSkeletonPrivate::Change::Value);
        });
    // A re-read that changes both the value and the lock of a key calls follow() twice, so slots
    // see two pairs of aboutToReload() and configChanged().
    connect(d->watcher.data(), &ZConfigWatcher::immutabilityChanged, this,
        [this](const ZConfigGroup &group, const QByteArrayList &names) {
            d->follow(group, names, ZCoreConfigSkeletonPrivate::Change::Lock);
        });
}

bool ZCoreConfigSkeleton::isFollowingConfig() const
{
    return !d->watcher.isNull();
}

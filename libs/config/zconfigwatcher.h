// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGWATCHER_H
#define ZCONFIGWATCHER_H

#include "zconfiggroup.h"
#include "zsharedconfig.h"

#include <QByteArrayList>
#include <QObject>
#include <QSharedPointer>

#include <memory>

class ZConfigWatcherPrivate;

/**
 * Tells when other processes change the files of a shared configuration: a second instance of
 * the application, a settings tool, an administrator editing a system file.
 *
 * The configuration watches its files (the user's file and, with a cascade, the system files)
 * and their folders, so a file that is replaced rather than written in place, deleted,
 * recreated or created in a folder that did not exist yet is noticed too. On a change it reads
 * the files again, keeps its own pending changes on top, and the watcher emits configChanged()
 * once for every group whose effective values changed, naming exactly those keys, and
 * immutabilityChanged() for keys that became locked or unlocked. Writes of
 * the configuration itself are never reported. Changes arrive from the event loop shortly
 * after they happen (a burst of writes gives few notifications).
 *
 * @code
 * ZConfigWatcher::Ptr watcher = ZConfigWatcher::create(ZSharedConfig::openConfig());
 * connect(watcher.data(), &ZConfigWatcher::configChanged, this,
 *         [this](const ZConfigGroup &group, const QByteArrayList &names) {
 *             if (group.name() == QLatin1String("General") && names.contains("Width")) {
 *                 applyWidth(group.readEntry("Width", 640));
 *             }
 *         });
 * @endcode
 */
class ZCONFIG_EXPORT ZConfigWatcher : public QObject
{
    Q_OBJECT
public:
    /// Shared ownership: the watcher lives while someone holds it, and holds its configuration.
    using Ptr = QSharedPointer<ZConfigWatcher>;

    /**
     * The watcher of @p config: one per configuration, made on the first request. Switches
     * watching on for @p config (see ZConfig::setWatching()). Null for a null @p config.
     */
    static Ptr create(const ZSharedConfigPtr &config);
    ~ZConfigWatcher() override;

    /// The configuration watched.
    ZSharedConfigPtr config() const;

Q_SIGNALS:
    /**
     * The effective values of the keys @p names of @p group changed through another process:
     * written, deleted, or shown from a system file again. The names are in UTF-8, as
     * readEntry() takes them (a localized variant as "Key[de]"). Emitted after the
     * configuration has read the new files, so @p group reads the new values.
     */
    void configChanged(const ZConfigGroup &group, const QByteArrayList &names);
    /**
     * The keys @p names of @p group (named as in configChanged()) became locked or unlocked:
     * a system file gained or lost "[$i]" for them or for their group (even with the value
     * unchanged). ZConfigGroup::isEntryImmutable() answers the new state; a locked key's
     * writes are refused from now on. Emitted after configChanged() for the same re-read.
     */
    void immutabilityChanged(const ZConfigGroup &group, const QByteArrayList &names);

private:
    explicit ZConfigWatcher(const ZSharedConfigPtr &config);
    friend class ZConfigPrivate;
    const std::unique_ptr<ZConfigWatcherPrivate> d;
};

#endif

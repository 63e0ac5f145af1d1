// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCORECONFIGSKELETON_H
#define ZCORECONFIGSKELETON_H

#include "zconfigskeletonitem.h"
#include "zsharedconfig.h"

#include <QDateTime>
#include <QObject>
#include <QUrl>

// The colour, font and key-sequence items are there for code that uses QtGui; they store their
// values through ZPanelKit6::ConfigGui (see ZConfigValueFormat).
#ifdef QT_GUI_LIB
#include <QColor>
#include <QFont>
#include <QKeySequence>
#endif

#include <memory>

class ZCoreConfigSkeletonPrivate;

/**
 * A declared set of settings bound to a configuration.
 *
 * @code
 * ZCoreConfigSkeleton settings;                    // the application's own configuration
 * settings.setCurrentGroup(QStringLiteral("General"));
 * auto *width = settings.addItemInt(QStringLiteral("Width"), 80);
 * width->setMinimumValue(10);
 * width->setMaximumValue(200);
 * settings.addItemBool(QStringLiteral("ShowToolbar"), true);
 * settings.load();
 * int w = settings.value(QStringLiteral("Width")).toInt();
 * @endcode
 *
 * Items belong to the skeleton. Each item takes its stored value when it is added; load()
 * re-reads the files and every item.
 *
 * A skeleton that follows its configuration (setFollowingConfig()) notices when another process
 * changes the keys of its items (see ZConfigWatcher): it emits aboutToReload(), reads those
 * items again and emits configChanged().
 */
class ZCONFIG_EXPORT ZCoreConfigSkeleton : public QObject
{
    Q_OBJECT
public:
    /// @p config null: the application's own shared configuration.
    explicit ZCoreConfigSkeleton(
        const ZSharedConfigPtr &config = ZSharedConfigPtr(), QObject *parent = nullptr);
    /// Binds to the shared configuration ZSharedConfig::openConfig(@p configName) opens (an
    /// empty name: the application's own).
    explicit ZCoreConfigSkeleton(const QString &configName, QObject *parent = nullptr);
    /// Deletes the items.
    ~ZCoreConfigSkeleton() override;

    ///@{
    /// The configuration the items are read from and written to; the skeleton keeps it alive.
    ZConfig *config() const;
    ZSharedConfigPtr sharedConfig() const;
    ///@}

    ///@{
    /// The group of items added from now on; "No Group" until set.
    void setCurrentGroup(const QString &group);
    QString currentGroup() const;
    ///@}

    /// Takes ownership of @p item; @p name (if given) becomes its name. A later item of the same
    /// name replaces (and deletes) the earlier one. The item reads its value at once, and shows
    /// its default while the skeleton does (switchToDefaults()). Returns @p item; null for null.
    ZConfigSkeletonItem *addItem(ZConfigSkeletonItem *item, const QString &name = QString());
    ///@{
    /**
     * Adds a setting of that type named @p name, stored in the current group under @p key
     * (empty: the name), with its default, the same way as addItem(). The item belongs to
     * the skeleton.
     */
    ZConfigSkeletonItem *addItemBool(
        const QString &name, bool defaultValue = false, const QString &key = QString());
    ZConfigSkeletonItem *addItemInt(
        const QString &name, int defaultValue = 0, const QString &key = QString());
    ZConfigSkeletonItem *addItemUInt(
        const QString &name, uint defaultValue = 0, const QString &key = QString());
    ZConfigSkeletonItem *addItemDouble(
        const QString &name, double defaultValue = 0.0, const QString &key = QString());
    ZConfigSkeletonItem *addItemString(const QString &name, const QString &defaultValue = QString(),
        const QString &key = QString());
    ZConfigSkeletonItem *addItemStringList(const QString &name,
        const QStringList &defaultValue = QStringList(), const QString &key = QString());
    ZConfigSkeletonItem *addItemUrl(
        const QString &name, const QUrl &defaultValue = QUrl(), const QString &key = QString());
    ZConfigSkeletonItem *addItemDateTime(const QString &name,
        const QDateTime &defaultValue = QDateTime(), const QString &key = QString());
    ///@}
    /**
     * A setting of the type of @p defaultValue (any type ZConfigGroup::readEntry() reads, a
     * type registered through ZConfigValueFormat included), added like addItemInt(). An
     * invalid default makes a setting of stored text.
     */
    ZConfigSkeletonItem *addItemValue(
        const QString &name, const QVariant &defaultValue, const QString &key = QString());
#ifdef QT_GUI_LIB
    ///@{
    /// A colour or font setting, added like addItemInt() (QtGui code only: see addItemValue()).
    ZConfigSkeletonItem *addItemColor(
        const QString &name, const QColor &defaultValue = QColor(), const QString &key = QString())
    {
        return addItemValue(name, QVariant::fromValue(defaultValue), key);
    }
    ZConfigSkeletonItem *addItemFont(
        const QString &name, const QFont &defaultValue = QFont(), const QString &key = QString())
    {
        return addItemValue(name, QVariant::fromValue(defaultValue), key);
    }
    ///@}
    /// A shortcut setting (a ZKeySequenceWidget binds to it), stored in Qt's portable text form
    /// ("Ctrl+Shift+S, Alt+X"), whatever the language.
    ZConfigSkeletonItem *addItemKeySequence(const QString &name,
        const QKeySequence &defaultValue = QKeySequence(), const QString &key = QString())
    {
        return addItemValue(name, QVariant::fromValue(defaultValue), key);
    }
#endif
    /// A setting of named @p choices (see ZConfigSkeletonEnumItem), added like addItemInt().
    ZConfigSkeletonEnumItem *addItemEnum(const QString &name, const QStringList &choices,
        int defaultValue = 0, const QString &key = QString());

    /// Every item, in the order added (a replacing item comes last).
    QList<ZConfigSkeletonItem *> items() const;
    /// The item of that name, or null.
    ZConfigSkeletonItem *findItem(const QString &name) const;
    /// Whether the named item is locked by a system file; false when there is none.
    bool isImmutable(const QString &name) const;

    /// Convenience: the current value of the named item (invalid when there is none).
    QVariant value(const QString &name) const;
    /// Convenience: the named item's storeValue(); warns when there is none. Nothing is saved.
    void setValue(const QString &name, const QVariant &value);

    /// Re-reads the files, then read().
    void load();
    /// Every item takes its value from the configuration.
    void read();
    /**
     * Every changed item written to the configuration, which is then synced. Emits
     * configChanged() when a value changed. Returns false when some value was not stored: the
     * file could not be written, or the configuration refused an item (its key is locked by a
     * system file, or its text cannot be stored); such an item keeps its value, still to be
     * saved (isSaveNeeded()), and a locked one becomes immutable.
     */
    bool save();

    /// Every item takes its default value.
    void setDefaults();
    /// While on, every item's current value is its default. Returns the previous state.
    bool switchToDefaults(bool on);
    /// Whether every item's current value equals its default.
    bool isDefaults() const;
    /// Whether some item's current value differs from what was read or last saved.
    bool isSaveNeeded() const;

    /**
     * Whether the skeleton follows changes that other processes make to its configuration: when
     * they change the key of an item, or lock or unlock it, it emits aboutToReload(), reads the
     * items whose keys changed (an item with a value not saved yet keeps it, and only takes the
     * new lock state) and emits configChanged(). Changes
     * arrive from the event loop, about a tenth of a second after the files settle. Off by
     * default.
     */
    void setFollowingConfig(bool follow);
    /// See setFollowingConfig().
    bool isFollowingConfig() const;

Q_SIGNALS:
    /**
     * After a save() that changed at least one value, and after a following skeleton read
     * items again because another process changed their keys.
     */
    void configChanged();
    /**
     * A following skeleton is about to read items again because another process changed their
     * keys: the items still hold their old values. configChanged() follows once they are read.
     */
    void aboutToReload();

private:
    const std::unique_ptr<ZCoreConfigSkeletonPrivate> d;
};

#endif

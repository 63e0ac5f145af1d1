// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGSKELETONITEM_H
#define ZCONFIGSKELETONITEM_H

#include "zpanelkit_config_export.h"

#include <QStringList>
#include <QVariant>

#include <memory>

class ZConfig;
class ZConfigSkeletonItemPrivate;

/**
 * One setting of a ZCoreConfigSkeleton: a typed value stored under a key of a group, with a
 * default, optional bounds and help texts.
 *
 * The value's type is fixed by the default given at construction (bool, int, uint, double,
 * QString, QStringList, QColor, QFont, QUrl, QDateTime, ...; see ZConfigGroup::readEntry()).
 * storeValue() converts what it is given to that type; a value that does not convert is refused
 * with a warning. Items are owned by their skeleton.
 */
class ZCONFIG_EXPORT ZConfigSkeletonItem
{
public:
    /**
     * A setting stored under @p key in @p group, named @p key, whose type and current value
     * are those of @p defaultValue until readConfig() or storeValue(). No bounds apply yet.
     */
    ZConfigSkeletonItem(const QString &group, const QString &key, const QVariant &defaultValue);
    virtual ~ZConfigSkeletonItem();

    ZConfigSkeletonItem(const ZConfigSkeletonItem &) = delete;
    ZConfigSkeletonItem &operator=(const ZConfigSkeletonItem &) = delete;

    ///@{
    /// The group the value is stored in; a change applies from the next read or write.
    QString group() const;
    void setGroup(const QString &group);
    ///@}
    ///@{
    /// The key the value is stored under; a change applies from the next read or write.
    QString key() const;
    void setKey(const QString &key);
    ///@}
    ///@{
    /**
     * The setting's name (the key unless set otherwise); widgets "zcfg_<name>" bind to it.
     * Set it before the item joins a skeleton: the skeleton finds an item by the name it had
     * when it was added.
     */
    QString name() const;
    void setName(const QString &name);
    ///@}

    ///@{
    /// A short text for the setting, for a settings dialog to show; empty by default.
    QString label() const;
    void setLabel(const QString &label);
    ///@}
    ///@{
    /// A tool tip for the setting's widget; empty by default.
    QString toolTip() const;
    void setToolTip(const QString &toolTip);
    ///@}
    ///@{
    /// A "What's This?" help text for the setting's widget; empty by default.
    QString whatsThis() const;
    void setWhatsThis(const QString &whatsThis);
    ///@}

    /// The value's type (the default's type).
    QMetaType type() const;

    /// The value the setting has now, in the item's type (the default while it is shown).
    QVariant currentValue() const;
    /// Converts @p value to the item's type (clamped to the bounds) and makes it current.
    void storeValue(const QVariant &value);
    /// True when @p value, converted to the item's type, equals the current value.
    virtual bool equalsValue(const QVariant &value) const;

    /// The default value, in the item's type.
    QVariant getDefault() const;
    /**
     * Makes @p value, converted and clamped like storeValue() does, the default; the current
     * value stays. A value that does not convert is ignored.
     */
    void setDefaultValue(const QVariant &value);
    /// Makes the default the current value.
    void setDefault();
    /**
     * Switches between showing the default and the item's own value: the first call makes the
     * default current (the own value is kept aside), the next one brings the own value back.
     * getDefault() is the default throughout.
     */
    void swapDefault();
    /// Whether swapDefault() currently shows the default.
    bool isShowingDefault() const;
    /// Whether the current value equals the default (doubles within rounding error).
    bool isDefault() const;

    ///@{
    /**
     * The bounds of a numeric setting (int, uint, qint64, quint64, double, float); invalid when
     * there is none, and ignored for other types. They clamp the values stored, read or made
     * default from then on; the current value is not clamped again when they change.
     */
    QVariant minimumValue() const;
    QVariant maximumValue() const;
    void setMinimumValue(const QVariant &value);
    void setMaximumValue(const QVariant &value);
    ///@}

    ///@{
    /**
     * Whether a system file locks the setting; known after readConfig(), which sets it again.
     * An immutable setting is not written.
     */
    bool isImmutable() const;
    void setImmutable(bool immutable);
    ///@}
    /// Whether the current value differs from what was read or last written.
    bool isSaveNeeded() const;

    /// Reads the value from @p config (the default when absent or unreadable).
    virtual void readConfig(ZConfig *config);
    /// Writes the current value to @p config (nothing for an immutable setting).
    virtual void writeConfig(ZConfig *config);

protected:
    /// Makes @p value the item's type, clamped to the bounds; invalid when it does not convert.
    virtual QVariant normalized(const QVariant &value) const;

    /// Marks the current value as the one in the configuration.
    void markSaved();
    /// Takes @p value, read from the configuration, as the item's value (the default when it
    /// does not convert); while the default is shown it becomes the value kept aside.
    void setLoadedValue(const QVariant &value);

private:
    const std::unique_ptr<ZConfigSkeletonItemPrivate> d;
};

/// An int setting with named choices, stored by choice name.
class ZCONFIG_EXPORT ZConfigSkeletonEnumItem : public ZConfigSkeletonItem
{
public:
    /**
     * A setting whose value is an index into @p choices (clamped to them) and whose stored
     * text is the name of that choice.
     */
    ZConfigSkeletonEnumItem(
        const QString &group, const QString &key, const QStringList &choices, int defaultValue);
    /// The choice names given to the constructor, in index order.
    QStringList choices() const;

    /// Reads a choice name (a number is accepted too); an unknown name gives the default.
    void readConfig(ZConfig *config) override;
    /// Writes the current choice's name.
    void writeConfig(ZConfig *config) override;

private:
    QStringList m_choices;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGGROUP_H
#define ZCONFIGGROUP_H

#include "zsharedconfig.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

struct ZConfigEntry;

/**
 * A cheap, copyable handle on one group of a configuration.
 *
 * Values are stored as text. readEntry() converts the stored text to the type of the default
 * it is given (int, uint, qint64, bool, double, QString, QStringList, QByteArray, QUrl,
 * QDateTime, QDate, QTime, QSize, QPoint, QRect, QList<int> and QVariantList of strings, and
 * every type a library registered a text form for through ZConfigValueFormat: QColor, QFont and
 * QKeySequence once ZPanelKit6::ConfigGui is loaded); an absent key, or text that does not
 * convert, gives the default back.
 *
 * A handle made from a ZSharedConfigPtr keeps that configuration alive; one made from a plain
 * ZConfig pointer does not, and must not outlive it.
 */
class ZCONFIG_EXPORT ZConfigGroup
{
public:
    /// An invalid handle: reads give the defaults back, writes do nothing.
    ZConfigGroup();
    /**
     * A handle on @p group of @p config (not owned; a null one gives an invalid handle). An
     * empty name stands for the default group. The group need not exist: a write creates it.
     */
    ZConfigGroup(ZConfig *config, const QString &group);
    /// The same for a shared configuration, which the handle keeps alive.
    ZConfigGroup(const ZSharedConfigPtr &config, const QString &group);
    ///@{
    /// Copies are handles on the same group of the same configuration.
    ZConfigGroup(const ZConfigGroup &other);
    ZConfigGroup &operator=(const ZConfigGroup &other);
    ///@}
    ~ZConfigGroup();

    /// False for a default-constructed handle.
    bool isValid() const;
    /// The group's name; "<default>" for the default group (an empty name).
    QString name() const;
    /// The configuration the group belongs to (not owned); null for an invalid handle.
    ZConfig *config() const;
    /// Whether the group holds at least one entry.
    bool exists() const;
    /// The group's keys, without the localized variants ("Name[de]") of a key.
    QStringList keyList() const;
    /// Every entry as stored text, in the configuration's locale.
    QMap<QString, QString> entryMap() const;

    /// Whether @p key has a value, untranslated or in the configuration's locale.
    bool hasKey(const QString &key) const;
    /// Whether the group (or the whole configuration) is locked by a system file.
    bool isImmutable() const;
    /// Whether @p key is locked by a system file, on its own or with its group.
    bool isEntryImmutable(const QString &key) const;

    ///@{
    /**
     * The value of @p key in the type of @p aDefault, read in the configuration's locale
     * (falling back to the untranslated value); @p aDefault when the key is absent or its text
     * does not convert. A null `const char *` default reads as an empty string. A list default
     * splits the stored text at its unescaped commas.
     */
    QString readEntry(const QString &key, const QString &aDefault) const;
    QString readEntry(const QString &key, const char *aDefault = nullptr) const;
    QStringList readEntry(const QString &key, const QStringList &aDefault) const;
    QVariant readEntry(const QString &key, const QVariant &aDefault) const;
    template<typename T>
    T readEntry(const QString &key, const T &aDefault) const
    {
        return qvariant_cast<T>(readEntry(key, QVariant::fromValue(aDefault)));
    }
    ///@}
    /**
     * A path written by writePathEntry(), with the home folder expanded again. Entries marked
     * "[$e]" in a file (as writePathEntry() marks them) expand "$HOME", "$NAME" and "${NAME}"
     * (environment variables) and read "$$" as "$"; other entries come back as stored.
     * readEntry() of a QString expands such entries the same way.
     */
    QString readPathEntry(const QString &key, const QString &aDefault) const;

    ///@{
    /**
     * Stores @p value as the text of @p key, converted the way readEntry() reads it back; the
     * file gets it at the next sync(). Writes are refused (with a warning) for immutable
     * entries, for values of a type that has no text form, and where the group name, the key,
     * the value or a list item holds a lone UTF-16 surrogate (which has no UTF-8 form); an
     * empty key or an invalid handle writes nothing.
     */
    void writeEntry(const QString &key, const QString &value,
        ZConfig::WriteConfigFlags flags = ZConfig::Normal);
    void writeEntry(
        const QString &key, const char *value, ZConfig::WriteConfigFlags flags = ZConfig::Normal);
    void writeEntry(const QString &key, const QStringList &value,
        ZConfig::WriteConfigFlags flags = ZConfig::Normal);
    void writeEntry(const QString &key, const QVariant &value,
        ZConfig::WriteConfigFlags flags = ZConfig::Normal);
    template<typename T>
    void writeEntry(
        const QString &key, const T &value, ZConfig::WriteConfigFlags flags = ZConfig::Normal)
    {
        writeEntry(key, QVariant::fromValue(value), flags);
    }
    ///@}
    /// Stores a path with the home folder abbreviated to "$HOME"; any text (a literal "$",
    /// "~" or "$HOME" included) reads back identical through readPathEntry().
    void writePathEntry(
        const QString &key, const QString &path, ZConfig::WriteConfigFlags flags = ZConfig::Normal);

    /**
     * Removes @p key from the user's file at the next sync() (with ZConfig::Global, from the
     * global settings file); a value from a system file below then shows again. Refused with
     * a warning for an immutable entry.
     */
    void deleteEntry(const QString &key, ZConfig::WriteConfigFlags flags = ZConfig::Normal);
    /// Removes every key of the group, the same way as deleteEntry().
    void deleteGroup(ZConfig::WriteConfigFlags flags = ZConfig::Normal);

    /// The configuration's sync().
    bool sync();

private:
    // False (with a warning) when the group name, @p key or one of @p values (the items of a
    // list when @p list) cannot be stored.
    bool checkStorable(const QString &key, const QString *values, qsizetype count, bool list) const;
    // @p key in its canonical form.
    void store(const QString &key, const ZConfigEntry &entry, ZConfig::WriteConfigFlags flags);

    ZSharedConfigPtr m_shared;
    ZConfig *m_config = nullptr;
    QString m_name;
};

#endif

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
 * it is given (int, uint, qint64, bool, double, QString, QStringList, QByteArray, QColor, QFont,
 * QUrl, QDateTime, QDate, QTime, QSize, QPoint, QRect, QList<int> and QVariantList of strings);
 * an absent key, or text that does not convert, gives the default back.
 *
 * A handle made from a ZSharedConfigPtr keeps that configuration alive; one made from a plain
 * ZConfig pointer does not, and must not outlive it.
 */
class ZCONFIG_EXPORT ZConfigGroup
{
public:
    ZConfigGroup();
    ZConfigGroup(ZConfig *config, const QString &group);
    ZConfigGroup(const ZSharedConfigPtr &config, const QString &group);
    ZConfigGroup(const ZConfigGroup &other);
    ZConfigGroup &operator=(const ZConfigGroup &other);
    ~ZConfigGroup();

    /// False for a default-constructed handle.
    bool isValid() const;
    /// The group's name; "<default>" for the default group (an empty name).
    QString name() const;
    ZConfig *config() const;
    /// Whether the group holds at least one entry.
    bool exists() const;
    QStringList keyList() const;
    /// Every entry as stored text, in the configuration's locale.
    QMap<QString, QString> entryMap() const;

    bool hasKey(const QString &key) const;
    bool isImmutable() const;
    bool isEntryImmutable(const QString &key) const;

    QString readEntry(const QString &key, const QString &aDefault) const;
    QString readEntry(const QString &key, const char *aDefault = nullptr) const;
    QStringList readEntry(const QString &key, const QStringList &aDefault) const;
    QVariant readEntry(const QString &key, const QVariant &aDefault) const;
    template<typename T>
    T readEntry(const QString &key, const T &aDefault) const
    {
        return qvariant_cast<T>(readEntry(key, QVariant::fromValue(aDefault)));
    }
    /**
     * A path written by writePathEntry(), with the home folder expanded again. Entries marked
     * "[$e]" in a file (as writePathEntry() marks them) expand "$HOME", "$NAME" and "${NAME}"
     * (environment variables) and read "$$" as "$"; other entries come back as stored.
     * readEntry() of a QString expands such entries the same way.
     */
    QString readPathEntry(const QString &key, const QString &aDefault) const;

    /// Writes are refused (with a warning) for immutable entries.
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
    /// Stores a path with the home folder abbreviated to "$HOME"; any text (a literal "$",
    /// "~" or "$HOME" included) reads back identical through readPathEntry().
    void writePathEntry(
        const QString &key, const QString &path, ZConfig::WriteConfigFlags flags = ZConfig::Normal);

    void deleteEntry(const QString &key, ZConfig::WriteConfigFlags flags = ZConfig::Normal);
    /// Removes every key of the group.
    void deleteGroup(ZConfig::WriteConfigFlags flags = ZConfig::Normal);

    /// The configuration's sync().
    bool sync();

private:
    // @p key in its canonical form.
    void store(const QString &key, const ZConfigEntry &entry, ZConfig::WriteConfigFlags flags);

    ZSharedConfigPtr m_shared;
    ZConfig *m_config = nullptr;
    QString m_name;
};

#endif

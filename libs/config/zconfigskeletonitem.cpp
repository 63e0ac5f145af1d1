// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigskeletonitem.h"
#include "zconfig_p.h"
#include "zconfiggroup.h"
#include "zlogvalue_p.h"

#include <cmath>

// Keeps one typed setting in memory and moves it between its callers, its default and a
// configuration. Values given after construction pass through normalized(), which converts and
// clamps, before they become the current, default or loaded value. The current value is what gets
// written; the loaded value is what the configuration is taken to hold, and isSaveNeeded()
// compares the two. swapDefault() sets the own value aside, so loading has to check which of the
// two is shown. The enum item keeps an index and translates it to and from a choice name when
// reading and writing.
class ZConfigSkeletonItemPrivate
{
public:
    QString group;
    QString key;
    QString name;
    QString label;
    QString toolTip;
    QString whatsThis;
    QMetaType type;
    QVariant value;
    QVariant defaultValue;
    QVariant loadedValue;
    QVariant minimum;
    QVariant maximum;
    QVariant hiddenValue; // the own value while the default is shown (swapDefault())
    bool showingDefault = false;
    bool immutable = false;
};

namespace {

bool isNumeric(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.metaType().id() == QMetaType::Double && b.metaType().id() == QMetaType::Double) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // The tolerance is relative: 0.1 + 0.2 and 0.3 differ by about 6e-17, well within 3e-13,
        // and count as the same. The exact test comes first because two equal infinities have a
        // NaN difference.
        return x == y || std::abs(x - y) <= 1e-12 * std::max(std::abs(x), std::abs(y));
    }
    return a == b;
}

} // namespace

ZConfigSkeletonItem::ZConfigSkeletonItem(
    const QString &group, const QString &key, const QVariant &defaultValue)
    : d(new ZConfigSkeletonItemPrivate)
{
    d->group = group;
    d->key = key;
    d->name = key;
    d->type = defaultValue.metaType();
    d->defaultValue = defaultValue;
    d->value = defaultValue;
    d->loadedValue = defaultValue;
}

// Defined here, where the private class is complete, since the unique_ptr in the header cannot
// delete an incomplete type.
ZConfigSkeletonItem::~ZConfigSkeletonItem() = default;

QString ZConfigSkeletonItem::group() const
{
    return d->group;
}
void ZConfigSkeletonItem::setGroup(const QString &group)
{
    d->group = group;
}
QString ZConfigSkeletonItem::key() const
{
    return d->key;
}
void ZConfigSkeletonItem::setKey(const QString &key)
{
    d->key = key;
}
QString ZConfigSkeletonItem::name() const
{
    return d->name;
}
void ZConfigSkeletonItem::setName(const QString &name)
{
    d->name = name;
}
QString ZConfigSkeletonItem::label() const
{
    return d->label;
}
void ZConfigSkeletonItem::setLabel(const QString &label)
{
    d->label = label;
}
QString ZConfigSkeletonItem::toolTip() const
{
    return d->toolTip;
}
void ZConfigSkeletonItem::setToolTip(const QString &toolTip)
{
    d->toolTip = toolTip;
}
QString ZConfigSkeletonItem::whatsThis() const
{
    return d->whatsThis;
}
void ZConfigSkeletonItem::setWhatsThis(const QString &whatsThis)
{
    d->whatsThis = whatsThis;
}
QMetaType ZConfigSkeletonItem::type() const
{
    return d->type;
}

QVariant ZConfigSkeletonItem::currentValue() const
{
    return d->value;
}

QVariant ZConfigSkeletonItem::normalized(const QVariant &value) const
{
    QVariant v = value;
    if (v.metaType() != d->type) {
        // A failed convert() leaves a null value of the target type behind, so an invalid variant
        // is returned for callers to detect.
        if (!v.isValid() || !v.convert(d->type)) {
            return QVariant();
        }
    }
    if (isNumeric(d->type)) {
        if (d->minimum.isValid() && QVariant::compare(v, d->minimum) == QPartialOrdering::Less) {
            v = d->minimum;
            // Bounds are kept in whatever type they were given, so the replacement is converted
            // back to the item's type.
            v.convert(d->type);
        }
        // Tested after the minimum, so the maximum wins if the bounds cross: with minimum 10 and
        // maximum 5, a 7 becomes 10 and then 5.
        if (d->maximum.isValid() && QVariant::compare(v, d->maximum) == QPartialOrdering::Greater) {
            v = d->maximum;
            v.convert(d->type);
        }
    }
    return v;
}

void ZConfigSkeletonItem::storeValue(const QVariant &value)
{
    const QVariant v = normalized(value);
    if (!v.isValid()) {
        qCWarning(ZCONFIG_LOG) << "The setting" << ZLogValue::cut(d->name)
                               << "cannot take a value of type" << value.metaType().name();
        return;
    }
    d->value = v;
}

bool ZConfigSkeletonItem::equalsValue(const QVariant &value) const
{
    QVariant v = value;
    // Converts without clamping: with a maximum of 10 and a current value of 10, asking about 20
    // gives false, although storing 20 would leave 10.
    if (v.metaType() != d->type && !v.convert(d->type)) {
        return false;
    }
    return sameValue(v, d->value);
}

QVariant ZConfigSkeletonItem::getDefault() const
{
    return d->defaultValue;
}

void ZConfigSkeletonItem::setDefaultValue(const QVariant &value)
{
    const QVariant v = normalized(value);
    if (v.isValid()) {
        d->defaultValue = v;
    }
}

void ZConfigSkeletonItem::setDefault()
{
    d->value = d->defaultValue;
}

void ZConfigSkeletonItem::swapDefault()
{
    if (d->showingDefault) {
        d->value = d->hiddenValue;
        d->hiddenValue = QVariant();
    } else {
        // With default 5 and own value 7, this keeps 7 aside and shows 5; the next call restores
        // 7.
        d->hiddenValue = d->value;
        d->value = d->defaultValue;
    }
    d->showingDefault = !d->showingDefault;
}

bool ZConfigSkeletonItem::isShowingDefault() const
{
    return d->showingDefault;
}

void ZConfigSkeletonItem::setLoadedValue(const QVariant &value)
{
    const QVariant v = normalized(value);
    const QVariant loaded = v.isValid() ? v : d->defaultValue;
    if (d->showingDefault) {
        d->hiddenValue = loaded; // shown again when the defaults are switched off
    } else {
        d->value = loaded;
    }
    // Set in both cases. If 9 is read while a default of 5 is shown, the current value stays 5 and
    // isSaveNeeded() is true until the 9 is shown again.
    d->loadedValue = loaded;
}

bool ZConfigSkeletonItem::isDefault() const
{
    return sameValue(d->value, d->defaultValue);
}

QVariant ZConfigSkeletonItem::minimumValue() const
{
    return d->minimum;
}
QVariant ZConfigSkeletonItem::maximumValue() const
{
    return d->maximum;
}
void ZConfigSkeletonItem::setMinimumValue(const QVariant &value)
{
    // An invalid variant removes the bound, because normalized() skips bounds that are not valid.
    d->minimum = value;
}
void ZConfigSkeletonItem::setMaximumValue(const QVariant &value)
{
    d->maximum = value;
}
bool ZConfigSkeletonItem::isImmutable() const
{
    return d->immutable;
}
void ZConfigSkeletonItem::setImmutable(bool immutable)
{
    d->immutable = immutable;
}

bool ZConfigSkeletonItem::isSaveNeeded() const
{
    return !sameValue(d->value, d->loadedValue);
}

void ZConfigSkeletonItem::markSaved()
{
    // Gives subclasses with their own writeConfig() a way to reset isSaveNeeded(), as the private
    // data is out of their reach.
    d->loadedValue = d->value;
}

void ZConfigSkeletonItem::readConfig(ZConfig *config)
{
    const ZConfigGroup group(config, d->group);
    d->immutable = group.isEntryImmutable(d->key);
    // The value read is clamped too: with a maximum of 10, a stored 50 loads as 10 and needs no
    // save, while the configuration keeps its 50.
    setLoadedValue(group.readEntry(d->key, d->defaultValue));
}

void ZConfigSkeletonItem::writeConfig(ZConfig *config)
{
    if (d->immutable) {
        return;
    }
    ZConfigGroup group(config, d->group);
    // Writes the value being shown, which is the default while swapDefault() is in effect.
    group.writeEntry(d->key, d->value);
    d->loadedValue = d->value;
}

ZConfigSkeletonEnumItem::ZConfigSkeletonEnumItem(
    const QString &group, const QString &key, const QStringList &choices, int defaultValue)
    : ZConfigSkeletonItem(group, key, QVariant(defaultValue))
    , m_choices(choices)
{
    setMinimumValue(0);
    // Three choices allow 0 to 2; an empty list allows just 0, where size - 1 would put the
    // maximum below the minimum.
    setMaximumValue(qMax(0, int(choices.size()) - 1));
}

QStringList ZConfigSkeletonEnumItem::choices() const
{
    return m_choices;
}

void ZConfigSkeletonEnumItem::readConfig(ZConfig *config)
{
    const ZConfigGroup group(config, this->group());
    setImmutable(group.isEntryImmutable(key()));
    const QString text = group.readEntry(key(), QString());
    // Names are tried before numbers, so a choice that is itself called "2" is found by name,
    // whatever its index.
    int index = m_choices.indexOf(text);
    if (index < 0) {
        bool ok = false;
        index = text.toInt(&ok);
        // With the choices Off and On, "1" selects On, while "7" or an unknown word falls back to
        // the default.
        if (!ok || index < 0 || index >= m_choices.size()) {
            index = getDefault().toInt();
        }
    }
    setLoadedValue(index);
}

void ZConfigSkeletonEnumItem::writeConfig(ZConfig *config)
{
    if (isImmutable()) {
        return;
    }
    ZConfigGroup group(config, this->group());
    const int index = currentValue().toInt();
    // An index without a name, such as 0 with an empty list, is written as a number.
    if (index >= 0 && index < m_choices.size()) {
        group.writeEntry(key(), m_choices.at(index));
    } else {
        group.writeEntry(key(), index);
    }
    markSaved();
}

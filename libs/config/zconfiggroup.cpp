// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfiggroup.h"
#include "zconfig_p.h"
#include "zconfigvalueformat_p.h"
#include "zlogvalue_p.h"

#include <QDateTime>
#include <QDir>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QUrl>

namespace {

// Both constructors that take a name pass it through here, so an empty name and the default
// group's own name reach the same entries in the store.
QString groupKey(const QString &name)
{
    return name.isEmpty() ? ZConfig::defaultGroupName() : name;
}

// Text with a lone UTF-16 surrogate has no UTF-8 form: on disk it would turn into "?", and
// two keys that differ only there would become one. Such a write is refused with a warning.
bool isStorable(ZConfig *config, const QString &group, const QString &key, const QString *values,
    qsizetype count, bool list)
{
    // Stays null while everything can be stored, so it serves both as the result and as the word
    // in the warning. The group name is tested first, then the key, then the values, and the first
    // failure is the one named.
    const char *what = nullptr;
    if (!QStringView(group).isValidUtf16()) {
        what = "group name";
    } else if (!QStringView(key).isValidUtf16()) {
        what = "key";
    } else {
        // An empty list arrives with a count of 0; the loop body then never runs and the pointer
        // is not read.
        for (const QString *value = values, *end = values + count; value < end; ++value) {
            if (!QStringView(*value).isValidUtf16()) {
                what = list ? "list item" : "value";
                break;
            }
        }
    }
    if (!what) {
        return true;
    }
    qCWarning(ZCONFIG_LOG).nospace()
        << "Not writing " << key << " of group " << group << " in " << config->name() << ": its "
        << what << " holds a lone UTF-16 surrogate, which a file cannot hold";
    return false;
}

// Reads comma-separated integers, all or nothing: spaces around a number are dropped, and one part
// that does not convert clears the whole result and sets ok to false. "1, 2,3" gives three
// numbers, while "1,,2" fails on its empty middle part.
QList<int> intList(const QString &text, bool *ok)
{
    QList<int> out;
    *ok = true;
    // Splitting an empty text still gives one empty part, which toInt() would refuse. Returning
    // early makes blank text a valid empty list, so an empty QList<int> survives being written and
    // read.
    if (text.trimmed().isEmpty()) {
        return out;
    }
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        bool partOk = false;
        out.append(part.trimmed().toInt(&partOk));
        if (!partOk) {
            *ok = false;
            return {};
        }
    }
    return out;
}

// The writing side of intList(): a QSize of 640 by 480 becomes "640,480".
QString joinInts(std::initializer_list<int> values)
{
    QStringList parts;
    for (int v : values) {
        parts.append(QString::number(v));
    }
    return parts.join(QLatin1Char(','));
}

QString joinReals(std::initializer_list<qreal> values)
{
    QStringList parts;
    for (qreal v : values) {
        // Seventeen significant digits are enough for every finite double to read back as the same
        // value; the price is longer text, such as 0.10000000000000001 for 0.1.
        parts.append(QString::number(v, 'g', 17));
    }
    return parts.join(QLatin1Char(','));
}

// Like intList(), but blank text is a failure here, because its single empty part does not
// convert. The callers need exactly two or four numbers, so they have no use for an empty list.
QList<qreal> realList(const QString &text, bool *ok)
{
    QList<qreal> out;
    *ok = true;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool partOk = false;
        out.append(part.trimmed().toDouble(&partOk));
        if (!partOk) {
            *ok = false;
            return {};
        }
    }
    return out;
}

// Without a registered format, a QtGui value goes through Qt's own conversion to and from text.
// A colour keeps the store's own forms even then, as far as QtCore can tell them: Qt would
// write an invalid colour as "#000000" and reads neither "invalid" nor "r,g,b[,a]".
bool isUnformattedColor(QMetaType type)
{
    // The type id is an enumerator of QtCore, so this test needs nothing from QtGui.
    return type.id() == QMetaType::QColor;
}

// The result has three meanings: a variant with a colour, a valid variant holding an invalid
// colour (for "invalid" or blank text), and an invalid variant for text this function does not
// handle. On the last one textToVariant() goes on to Qt's own conversion.
QVariant unformattedColor(const QString &text, QMetaType type)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("invalid") || t.isEmpty()) {
        return QVariant(type); // default-constructed: an invalid colour
    }
    bool ok = false;
    const QList<int> parts = intList(t, &ok);
    if (!ok || (parts.size() != 3 && parts.size() != 4)) {
        return QVariant(); // a colour name, for Qt's own conversion
    }
    QString argb = QStringLiteral("#");
    // Qt reads eight hex digits as alpha, red, green, blue, while the stored order is red, green,
    // blue, alpha; hence index 3 comes first. With three parts that index is missing and 255
    // (opaque) is used: "255,0,128" becomes "#ffff0080".
    for (int i : {3, 0, 1, 2}) {
        const int v = i < parts.size() ? parts.at(i) : 255;
        if (v < 0 || v > 255) {
            return QVariant();
        }
        argb += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0'));
    }
    // The string is converted in place to the colour type by QVariant, since QtCore has no QColor
    // to construct directly. If that conversion fails, the caller gets an invalid variant.
    QVariant color(argb);
    return color.convert(type) ? color : QVariant();
}

// The stored text of a value that is not a string or a list.
QString valueText(const QVariant &value, bool *ok)
{
    *ok = true;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        // Latin-1 maps each byte to the character with the same number, so toLatin1() in
        // textToVariant() restores the bytes whatever encoding they were in.
        return QString::fromLatin1(value.toByteArray());
    case QMetaType::QUrl:
        return value.toUrl().toString();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return joinInts({s.width(), s.height()});
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return joinInts({p.x(), p.y()});
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return joinInts({r.x(), r.y(), r.width(), r.height()});
    }
    case QMetaType::QSizeF: {
        const QSizeF s = value.toSizeF();
        return joinReals({s.width(), s.height()});
    }
    case QMetaType::QPointF: {
        const QPointF p = value.toPointF();
        return joinReals({p.x(), p.y()});
    }
    case QMetaType::QRectF: {
        const QRectF r = value.toRectF();
        return joinReals({r.x(), r.y(), r.width(), r.height()});
    }
    // The integer types and QString have no case of their own. Unless a registered format is found
    // for them, they get their text from toString() at the end of the function.
    default:
        break;
    }
    // QList<int> has no enumerator in QMetaType, so it cannot be a case label and is compared at
    // run time. The text is the one intList() reads.
    if (value.metaType() == QMetaType::fromType<QList<int>>()) {
        QStringList parts;
        for (int v : value.value<QList<int>>()) {
            parts.append(QString::number(v));
        }
        return parts.join(QLatin1Char(','));
    }
    const ZConfigValueFormatPrivate::Format format
        = ZConfigValueFormatPrivate::find(value.metaType());
    // A registered format goes before Qt's own conversion and sets ok itself, so it can also
    // report a value it has no text for.
    if (!format.isNull()) {
        return format.toText(value, ok);
    }
    ZConfigValueFormatPrivate::noteUnregistered(value.metaType());
    // A variant made from the type alone holds a default-constructed colour, which is invalid.
    // Comparing with it finds an invalid colour without calling any QColor method.
    if (isUnformattedColor(value.metaType()) && value == QVariant(value.metaType())) {
        return QStringLiteral("invalid");
    }
    if (value.canConvert<QString>()) {
        return value.toString();
    }
    *ok = false;
    return QString();
}

// The same with an empty text standing for an unstorable value (list items).
QString variantToText(const QVariant &value)
{
    // The flag is dropped, so an item that has no text form does not stop the write: it keeps its
    // place and the items after it do not shift.
    bool ok = false;
    return valueText(value, &ok);
}

// The value of stored text in the type of @p def; invalid when the text does not convert.
QVariant textToVariant(const QString &text, const QVariant &def)
{
    // Only the type of def matters here, not its value. Failure is reported as an invalid variant,
    // and readEntry() is what puts the default in its place.
    bool ok = false;
    switch (def.metaType().id()) {
    case QMetaType::Bool: {
        // Case and outer spaces do not matter, so " Yes" is true. Other words and numbers are not
        // guessed at: "2" is neither true nor false and leads to the default.
        const QString t = text.trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("on") || t == QLatin1String("yes")
            || t == QLatin1String("1")) {
            return true;
        }
        if (t == QLatin1String("false") || t == QLatin1String("off") || t == QLatin1String("no")
            || t == QLatin1String("0")) {
            return false;
        }
        return QVariant();
    }
    case QMetaType::Int: {
        // A number outside the range of the type fails instead of wrapping around: "4294967296"
        // read as an int gives the default, not 0. The other integer cases work the same way.
        const int v = text.trimmed().toInt(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case QMetaType::UInt: {
        const uint v = text.trimmed().toUInt(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case QMetaType::LongLong: {
        const qlonglong v = text.trimmed().toLongLong(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case QMetaType::ULongLong: {
        const qulonglong v = text.trimmed().toULongLong(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case QMetaType::Double: {
        const double v = text.trimmed().toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case QMetaType::Float: {
        const float v = text.trimmed().toFloat(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case QMetaType::QString:
        return text;
    case QMetaType::QByteArray:
        return text.toLatin1();
    case QMetaType::QUrl:
        return QUrl(text);
    case QMetaType::QDateTime: {
        const QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
        // An invalid QDateTime is written as empty text, so blank text is accepted here and gives
        // an invalid QDateTime back instead of the caller's default.
        return dt.isValid() || text.trimmed().isEmpty() ? QVariant(dt) : QVariant();
    }
    case QMetaType::QDate: {
        const QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case QMetaType::QTime: {
        const QTime time = QTime::fromString(text.trimmed(), Qt::ISODateWithMs);
        return time.isValid() ? QVariant(time) : QVariant();
    }
    case QMetaType::QSize: {
        const QList<int> p = intList(text, &ok);
        // The size test is needed besides ok, because intList() also succeeds on blank text with
        // an empty list. It comes before the indexing, so p[0] and p[1] exist whenever they are
        // read.
        return ok && p.size() == 2 ? QVariant(QSize(p[0], p[1])) : QVariant();
    }
    case QMetaType::QPoint: {
        const QList<int> p = intList(text, &ok);
        return ok && p.size() == 2 ? QVariant(QPoint(p[0], p[1])) : QVariant();
    }
    case QMetaType::QRect: {
        const QList<int> p = intList(text, &ok);
        return ok && p.size() == 4 ? QVariant(QRect(p[0], p[1], p[2], p[3])) : QVariant();
    }
    case QMetaType::QSizeF: {
        const QList<qreal> p = realList(text, &ok);
        return ok && p.size() == 2 ? QVariant(QSizeF(p[0], p[1])) : QVariant();
    }
    case QMetaType::QPointF: {
        const QList<qreal> p = realList(text, &ok);
        return ok && p.size() == 2 ? QVariant(QPointF(p[0], p[1])) : QVariant();
    }
    case QMetaType::QRectF: {
        const QList<qreal> p = realList(text, &ok);
        return ok && p.size() == 4 ? QVariant(QRectF(p[0], p[1], p[2], p[3])) : QVariant();
    }
    default:
        break;
    }
    if (def.metaType() == QMetaType::fromType<QList<int>>()) {
        const QList<int> list = intList(text, &ok);
        return ok ? QVariant::fromValue(list) : QVariant();
    }
    const ZConfigValueFormatPrivate::Format format
        = ZConfigValueFormatPrivate::find(def.metaType());
    if (!format.isNull()) {
        return format.fromText(text);
    }
    ZConfigValueFormatPrivate::noteUnregistered(def.metaType());
    // The store's own colour forms are tried first. A name such as "red" is neither "invalid" nor
    // a list of numbers, so it falls through to the conversion below.
    if (isUnformattedColor(def.metaType())) {
        const QVariant color = unformattedColor(text, def.metaType());
        if (color.isValid()) {
            return color;
        }
    }
    QVariant v(text);
    if (def.isValid() && v.convert(def.metaType())) {
        return v;
    }
    // A default without a type asks for no conversion and gets the stored text itself; with a
    // type, reaching this line means that the text did not convert.
    return def.isValid() ? QVariant() : QVariant(text);
}

QString homePath()
{
    // Cleaning removes a trailing slash, so that writePathEntry() can append exactly one when it
    // tests whether a path lies inside the home folder.
    return QDir::cleanPath(QDir::homePath());
}

// Only ASCII letters, digits and the underscore continue a name. isLetterOrNumber() alone would
// also accept accented letters and draw the text after a variable into its name.
inline bool isNameChar(QChar c)
{
    return c == QLatin1Char('_') || (c.unicode() < 0x80 && c.isLetterOrNumber());
}

// The text of a path entry ("[$e]"): "$$" is a literal "$"; "$HOME" is the home folder, "$NAME"
// and "${NAME}" the environment variable NAME (empty when unset). writePathEntry() writes every
// literal "$" doubled, so what it stored comes back unchanged.
QString expandText(const QString &text)
{
    if (!text.contains(QLatin1Char('$'))) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A "$" at the very end has nothing to introduce and is kept as it is, which also
        // guarantees that the character at i + 1 exists below.
        if (c != QLatin1Char('$') || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('$')) {
            out += QLatin1Char('$');
            // Steps over the second "$", so it cannot start a variable: "$$HOME" gives the literal
            // text "$HOME".
            ++i;
            continue;
        }
        int nameStart = i + 1;
        int nameEnd = nameStart;
        int skip = 0;
        if (next == QLatin1Char('{')) {
            const int close = text.indexOf(QLatin1Char('}'), i + 2);
            // Without a closing brace only the "$" is copied here; the loop then copies the brace
            // and what follows as ordinary text, still expanding any later variable.
            if (close < 0) {
                out += c;
                continue;
            }
            nameStart = i + 2;
            nameEnd = close;
            skip = 1;
        } else {
            while (nameEnd < n && isNameChar(text.at(nameEnd))) {
                ++nameEnd;
            }
        }
        // No name follows, as in "$/" or "${}". The "$" is kept and the next characters are
        // handled normally, so such text comes out unchanged.
        if (nameEnd == nameStart) {
            out += c;
            continue;
        }
        const QString name = text.mid(nameStart, nameEnd - nameStart);
        // HOME is taken from homePath(), the same source writePathEntry() compares with, so both
        // directions agree. The inserted value goes straight to the output and is not scanned
        // again: a "$" inside it stays literal.
        out += name == QLatin1String("HOME") ? homePath()
                                             : qEnvironmentVariable(name.toLocal8Bit().constData());
        // Leaves i on the last character used, since the loop adds one. In "a${HOME}b" nameEnd is
        // 7 and skip is 1, so i becomes 7, the closing brace, and the loop continues at "b".
        i = nameEnd + skip - 1;
    }
    return out;
}

} // namespace

// Answers from a fixed list and does not ask the registered formats, so a type such as QColor
// gives false even when it has one. The list has to change together with the conversions above.
bool ZConfigValueFormatPrivate::isBuiltin(QMetaType type)
{
    // The types valueText() and textToVariant() convert themselves, and the lists readEntry()
    // and writeEntry() split and join.
    switch (type.id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
    case QMetaType::QByteArray:
    case QMetaType::QUrl:
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QSize:
    case QMetaType::QPoint:
    case QMetaType::QRect:
    case QMetaType::QSizeF:
    case QMetaType::QPointF:
    case QMetaType::QRectF:
        return true;
    default:
        return type == QMetaType::fromType<QList<int>>();
    }
}

ZConfigGroup::ZConfigGroup() = default;

ZConfigGroup::ZConfigGroup(ZConfig *config, const QString &group)
    : m_config(config)
    , m_name(groupKey(group))
{
}

// The raw pointer is kept beside the shared one so that the methods can use m_config whichever
// constructor made the handle; m_shared is there only to hold the configuration alive.
ZConfigGroup::ZConfigGroup(const ZSharedConfigPtr &config, const QString &group)
    : m_shared(config)
    , m_config(config.data())
    , m_name(groupKey(group))
{
}

// The default copy takes both pointers, so a copy of a shared handle is an owner too and may
// outlive the original.
ZConfigGroup::ZConfigGroup(const ZConfigGroup &other) = default;
ZConfigGroup &ZConfigGroup::operator=(const ZConfigGroup &other) = default;
ZConfigGroup::~ZConfigGroup() = default;

bool ZConfigGroup::isValid() const
{
    return m_config != nullptr;
}

QString ZConfigGroup::name() const
{
    return m_name;
}

ZConfig *ZConfigGroup::config() const
{
    return m_config;
}

bool ZConfigGroup::exists() const
{
    return m_config && m_config->d->hasGroup(m_name);
}

QStringList ZConfigGroup::keyList() const
{
    if (!m_config) {
        return {};
    }
    QStringList keys;
    for (const QString &key : m_config->d->keyList(m_name)) {
        // Localized variants are skipped even when the plain key is missing, so a key that exists
        // only as "Name[de]" is not listed. The remaining keys are unescaped to the form the other
        // methods take.
        if (!ZConfigParser::isLocalizedKey(key)) {
            keys.append(ZConfigParser::unescapeKey(key));
        }
    }
    return keys;
}

QMap<QString, QString> ZConfigGroup::entryMap() const
{
    QMap<QString, QString> map;
    for (const QString &key : keyList()) {
        // Goes through the QString readEntry(), so entries marked for expansion appear here with
        // their variables already replaced.
        map.insert(key, readEntry(key, QString()));
    }
    return map;
}

bool ZConfigGroup::hasKey(const QString &key) const
{
    return m_config && m_config->d->lookupLocalized(m_name, key);
}

bool ZConfigGroup::isImmutable() const
{
    return m_config && m_config->d->isGroupImmutable(m_name);
}

bool ZConfigGroup::isEntryImmutable(const QString &key) const
{
    // The lock test takes the canonical key, so the caller's key is escaped first.
    return m_config && m_config->d->isEntryImmutable(m_name, ZConfigParser::escapeKey(key));
}

QString ZConfigGroup::readEntry(const QString &key, const QString &aDefault) const
{
    const ZConfigEntry *e = m_config ? m_config->d->lookupLocalized(m_name, key) : nullptr;
    if (!e) {
        return aDefault;
    }
    const QString text = ZConfigParser::unescapeValue(e->raw);
    // Unescaping has to come before expansion, the reverse of the order in writePathEntry().
    // Whether "$" has a meaning depends on the flag of the entry, not on the method called:
    // "$HOME" in an ordinary entry stays as written.
    return e->expand ? expandText(text) : text;
}

QString ZConfigGroup::readEntry(const QString &key, const char *aDefault) const
{
    return readEntry(key, QString::fromUtf8(aDefault));
}

QStringList ZConfigGroup::readEntry(const QString &key, const QStringList &aDefault) const
{
    const ZConfigEntry *e = m_config ? m_config->d->lookupLocalized(m_name, key) : nullptr;
    // The list is split from the raw text, because once it is unescaped a comma inside an item
    // could no longer be told from a separator.
    return e ? ZConfigParser::splitList(e->raw) : aDefault;
}

QVariant ZConfigGroup::readEntry(const QString &key, const QVariant &aDefault) const
{
    const ZConfigEntry *e = m_config ? m_config->d->lookupLocalized(m_name, key) : nullptr;
    if (!e) {
        return aDefault;
    }
    // The two list types are handled before textToVariant(), which converts one text to one value.
    // Items of a QVariantList come back as strings, whatever types were written.
    const int id = aDefault.metaType().id();
    if (id == QMetaType::QStringList) {
        return ZConfigParser::splitList(e->raw);
    }
    if (id == QMetaType::QVariantList) {
        QVariantList list;
        for (const QString &item : ZConfigParser::splitList(e->raw)) {
            list.append(item);
        }
        return list;
    }
    const QVariant v = textToVariant(ZConfigParser::unescapeValue(e->raw), aDefault);
    // Only a failed conversion gives the default. A stored "invalid" colour read by
    // unformattedColor() is a valid variant holding an invalid colour, so it is returned as it is.
    return v.isValid() ? v : aDefault;
}

QString ZConfigGroup::readPathEntry(const QString &key, const QString &aDefault) const
{
    const ZConfigEntry *e = m_config ? m_config->d->lookupLocalized(m_name, key) : nullptr;
    if (!e) {
        return aDefault;
    }
    const QString text = ZConfigParser::unescapeValue(e->raw);
    return e->expand ? expandText(text) : text;
}

void ZConfigGroup::writeEntry(
    const QString &key, const QString &value, ZConfig::WriteConfigFlags flags)
{
    // The null test must stay first, because checkStorable() uses m_config without testing it.
    if (!m_config || key.isEmpty() || !checkStorable(key, &value, 1, false)) {
        return;
    }
    QString realKey = ZConfigParser::escapeKey(key);
    if ((flags & ZConfig::Localized) && !m_config->d->localeCandidates.isEmpty()) {
        // The locale is appended after escaping, so its brackets remain the marker of a localized
        // key: "Name" with the first candidate "de" is stored as "Name[de]". Without a candidate
        // the plain key is written.
        realKey += QLatin1Char('[') + m_config->d->localeCandidates.first() + QLatin1Char(']');
    }
    ZConfigEntry entry;
    entry.raw = ZConfigParser::escapeValueUtf8(value);
    store(realKey, entry, flags);
}

void ZConfigGroup::writeEntry(
    const QString &key, const char *value, ZConfig::WriteConfigFlags flags)
{
    writeEntry(key, QString::fromUtf8(value), flags);
}

void ZConfigGroup::writeEntry(
    const QString &key, const QStringList &value, ZConfig::WriteConfigFlags flags)
{
    if (!m_config || key.isEmpty() || !checkStorable(key, value.constData(), value.size(), true)) {
        return;
    }
    ZConfigEntry entry;
    entry.raw = ZConfigParser::joinList(value).toUtf8();
    store(ZConfigParser::escapeKey(key), entry, flags);
}

void ZConfigGroup::writeEntry(
    const QString &key, const QVariant &value, ZConfig::WriteConfigFlags flags)
{
    // Lists and strings go to their own overloads, which escape them properly; everything else is
    // first turned into text. The template overload in the header ends up here as well.
    const int id = value.metaType().id();
    if (id == QMetaType::QStringList) {
        writeEntry(key, value.toStringList(), flags);
        return;
    }
    if (id == QMetaType::QVariantList) {
        QStringList items;
        for (const QVariant &v : value.toList()) {
            items.append(variantToText(v));
        }
        writeEntry(key, items, flags);
        return;
    }
    if (id == QMetaType::QString) {
        writeEntry(key, value.toString(), flags);
        return;
    }
    bool ok = false;
    const QString text = valueText(value, &ok);
    // An invalid variant has no text form either, but it is not refused: it is written as empty
    // text. Only a value that has a type and no text is refused and counted.
    if (!ok && value.isValid()) {
        qCWarning(ZCONFIG_LOG) << "Cannot store a value of type" << value.metaType().name()
                               << "under" << ZLogValue::cut(key);
        // This overload has not tested the handle yet, so the counter is reached only when there
        // is a configuration.
        if (m_config) {
            ++m_config->d->refusedWrites;
        }
        return;
    }
    writeEntry(key, text, flags);
}

void ZConfigGroup::writePathEntry(
    const QString &key, const QString &path, ZConfig::WriteConfigFlags flags)
{
    if (!m_config || key.isEmpty() || !checkStorable(key, &path, 1, false)) {
        return;
    }
    QString text = path;
    text.replace(QLatin1Char('$'), QLatin1String("$$"));
    const QString home = homePath();
    // The slash keeps "/home/me2" from being taken as part of "/home/me", and a home folder of
    // just "/" is not abbreviated. The text is rebuilt from the unmodified path, so that the "$"
    // of "$HOME" stays single while those in the rest are doubled: with the home "/home/me",
    // "/home/me/a$b" becomes "$HOME/a$$b".
    if (home.size() > 1 && (path == home || path.startsWith(home + QLatin1Char('/')))) {
        QString rest = path.mid(home.size());
        rest.replace(QLatin1Char('$'), QLatin1String("$$"));
        text = QLatin1String("$HOME") + rest;
    }
    ZConfigEntry entry;
    entry.raw = ZConfigParser::escapeValue(text).toUtf8();
    // Without this mark a read would skip expandText() and return "$HOME" and the doubled "$"
    // literally.
    entry.expand = true;
    store(ZConfigParser::escapeKey(key), entry, flags);
}

bool ZConfigGroup::checkStorable(
    const QString &key, const QString *values, qsizetype count, bool list) const
{
    if (isStorable(m_config, m_name, key, values, count, list)) {
        return true;
    }
    // Counts the refusal in the configuration, as store() does for locked entries. The handle must
    // be valid here; the callers test that first.
    ++m_config->d->refusedWrites;
    return false;
}

void ZConfigGroup::store(
    const QString &key, const ZConfigEntry &entry, ZConfig::WriteConfigFlags flags)
{
    if (!m_config->d->put(m_name, key, entry, flags)) {
        ++m_config->d->refusedWrites;
        // The key arrives in canonical form, possibly with a locale suffix, and is unescaped only
        // for the message.
        qCWarning(ZCONFIG_LOG) << "Not writing the locked entry"
                               << ZLogValue::cut(ZConfigParser::unescapeKey(key)) << "of group"
                               << ZLogValue::cut(m_name) << "in"
                               << ZLogValue::cut(m_config->name());
    }
}

void ZConfigGroup::deleteEntry(const QString &key, ZConfig::WriteConfigFlags flags)
{
    if (!m_config) {
        return;
    }
    const QString canonical = ZConfigParser::escapeKey(key);
    // The lock is tested here, before anything is removed. Unlike a refused write, a refused
    // deletion is logged but does not raise refusedWrites.
    if (m_config->d->isEntryImmutable(m_name, canonical)) {
        qCWarning(ZCONFIG_LOG) << "Not deleting the locked entry" << ZLogValue::cut(key)
                               << "of group" << ZLogValue::cut(m_name) << "in"
                               << ZLogValue::cut(m_config->name());
        return;
    }
    m_config->d->remove(m_name, canonical, flags);
}

void ZConfigGroup::deleteGroup(ZConfig::WriteConfigFlags flags)
{
    if (!m_config) {
        return;
    }
    // Looks only at a lock on the group as a whole; locks on single keys are not examined at this
    // point.
    if (m_config->d->isGroupImmutable(m_name)) {
        qCWarning(ZCONFIG_LOG) << "Not deleting the locked group" << ZLogValue::cut(m_name) << "in"
                               << ZLogValue::cut(m_config->name());
        return;
    }
    m_config->d->removeGroup(m_name, flags);
}

bool ZConfigGroup::sync()
{
    // Acts on the whole configuration, not just this group, and gives false for an invalid handle.
    return m_config && m_config->sync();
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGVALUEFORMAT_H
#define ZCONFIGVALUEFORMAT_H

#include "zpanelkit_config_export.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

/**
 * How every configuration stores values of a type it does not know itself.
 *
 * The store turns numbers, strings, lists, URLs, dates, sizes, points and rectangles into text
 * on its own, and needs nothing but QtCore for that. A library that brings further value types
 * teaches the store their text form once, and from then on ZConfigGroup::readEntry(),
 * ZConfigGroup::writeEntry() and ZCoreConfigSkeleton items of that type use it in every
 * configuration of the process:
 *
 * @code
 * ZConfigValueFormat::registerFormat(QMetaType::fromType<QMargins>(),
 *     [](const QVariant &value, bool *ok) {
 *         const QMargins m = value.value<QMargins>();
 *         *ok = true;
 *         return QStringLiteral("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right())
 *             .arg(m.bottom());
 *     },
 *     [](const QString &text) {
 *         const QStringList parts = text.split(QLatin1Char(','));
 *         return parts.size() == 4 ? QVariant::fromValue(QMargins(parts[0].toInt(),
 *                    parts[1].toInt(), parts[2].toInt(), parts[3].toInt()))
 *                                  : QVariant();
 *     });
 * @endcode
 *
 * ZPanelKit6::ConfigGui registers QColor, QFont and QKeySequence this way (see ZConfigGui).
 * A value of a QtGui type that no library registered is read and written through Qt's own
 * conversion to and from text (colours keep the store's forms "r,g,b[,a]" and "invalid" as far
 * as QtCore can tell them), with one warning per type in the store's logging category.
 *
 * Registration is safe from any thread; it is meant to happen once, when a library loads or
 * before the first read, and cannot be undone.
 */
namespace ZConfigValueFormat {
/// The stored text of @p value; sets @p *ok to false for a value that has no text form.
using ToText = QString (*)(const QVariant &value, bool *ok);
/// The value that @p text stands for; an invalid QVariant when the text does not convert.
using FromText = QVariant (*)(const QString &text);

/**
 * Stores values of @p type through @p toText and reads them back through @p fromText.
 * Registering the same functions again does nothing and returns true. Refused with a warning
 * (false) for an invalid type, a null function, a type the store converts itself, and a type
 * another pair of functions was registered for already (the first registration holds).
 */
ZCONFIG_EXPORT bool registerFormat(QMetaType type, ToText toText, FromText fromText);

/// Whether a format was registered for @p type.
ZCONFIG_EXPORT bool isRegistered(QMetaType type);
} // namespace ZConfigValueFormat

#endif

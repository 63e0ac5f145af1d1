// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZLOGVALUE_P_H
#define ZLOGVALUE_P_H

#include <QByteArray>
#include <QString>
#include <QUrl>

/**
 * Values from outside (entries of configuration files, paths, URLs, names given by callers)
 * cut to a readable length for the warnings of the library and its companions: one
 * unreadable entry of 100,000 characters must not fill the log. A value longer than MaxLength
 * keeps its first MaxLength characters, followed by "…" and its full length.
 */
namespace ZLogValue {

constexpr int MaxLength = 200;

inline QString cut(const QString &value)
{
    if (value.size() <= MaxLength) {
        return value;
    }
    // A character outside the basic plane is not split in two.
    const int kept = value.at(MaxLength - 1).isHighSurrogate() ? MaxLength - 1 : MaxLength;
    return value.left(kept) + QChar(0x2026)
        + QStringLiteral(" (%1 characters)").arg(value.size());
}

inline QString cut(const QByteArray &value)
{
    return cut(QString::fromUtf8(value));
}

inline QString cut(const char *value)
{
    return cut(QString::fromUtf8(value));
}

inline QString cut(const QUrl &url)
{
    return cut(url.toDisplayString());
}

} // namespace ZLogValue

#endif

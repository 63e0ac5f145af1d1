// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef MOFILE_H
#define MOFILE_H

// Small compiled catalogues written by the tests themselves, sound or damaged on purpose.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include <algorithm>
#include <cstring>

namespace MoFile {

using Entries = QList<QPair<QByteArray, QByteArray>>;

/// The header entry of a UTF-8 catalogue with the plural rule @p pluralForms.
inline QByteArray header(const QByteArray &pluralForms = "nplurals=2; plural=(n != 1);")
{
    return "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: " + pluralForms + "\n";
}

/// Offsets of the fixed fields, for damaging a file on purpose.
enum Field {
    Magic = 0,
    Revision = 4,
    Count = 8,
    Originals = 12,
    Translations = 16,
    HashSize = 20,
    HashOffset = 24
};

/// A little-endian catalogue of @p entries (msgid, msgstr; the header is msgid ""), sorted as
/// msgfmt sorts them, with a hash table of @p hashSize slots (0: none; its slots stay empty).
inline QByteArray build(Entries entries, quint32 hashSize = 0)
{
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        return std::strcmp(a.first.constData(), b.first.constData()) < 0;
    });
    const quint32 count = quint32(entries.size());
    const quint32 originals = 28;
    const quint32 translations = originals + 8 * count;
    const quint32 hashOffset = translations + 8 * count;
    quint32 strings = hashOffset + 4 * hashSize;
    QByteArray out(int(strings), '\0');
    auto put
        = [&out](quint32 offset, quint32 value) { std::memcpy(out.data() + offset, &value, 4); };
    put(Magic, 0x950412de);
    put(Revision, 0);
    put(Count, count);
    put(Originals, originals);
    put(Translations, translations);
    put(HashSize, hashSize);
    put(HashOffset, hashOffset);
    QByteArray pool;
    auto addString = [&](quint32 table, quint32 i, const QByteArray &text) {
        put(table + 8 * i, quint32(text.size()));
        put(table + 8 * i + 4, strings + quint32(pool.size()));
        pool += text;
        pool += '\0';
    };
    for (quint32 i = 0; i < count; ++i) {
        addString(originals, i, entries.at(int(i)).first);
    }
    for (quint32 i = 0; i < count; ++i) {
        addString(translations, i, entries.at(int(i)).second);
    }
    return out + pool;
}

/// @p mo with the 32-bit word at @p offset set to @p value.
inline QByteArray patched(QByteArray mo, quint32 offset, quint32 value)
{
    if (offset + 4 <= quint32(mo.size())) {
        std::memcpy(mo.data() + offset, &value, 4);
    }
    return mo;
}

inline quint32 word(const QByteArray &mo, quint32 offset)
{
    quint32 value = 0;
    if (offset + 4 <= quint32(mo.size())) {
        std::memcpy(&value, mo.constData() + offset, 4);
    }
    return value;
}

/// Writes @p mo as "<localeDir>/<language>/LC_MESSAGES/<domain>.mo".
inline bool install(const QString &localeDir, const QString &language, const QByteArray &domain,
    const QByteArray &mo)
{
    const QString path = localeDir + QLatin1Char('/') + language + QLatin1String("/LC_MESSAGES/")
        + QString::fromLatin1(domain) + QLatin1String(".mo");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(mo) == mo.size();
}

} // namespace MoFile

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCATALOGUETEXT_P_H
#define ZCATALOGUETEXT_P_H

// Real text in many languages for the encoding tests and benchmarks: the translated messages of
// GNU gettext catalogues, and exact conversions between encodings with iconv (part of the C
// library, so nothing more to link).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <cerrno>

#include <iconv.h>

namespace ZCatalogueText {

// Converts with iconv, failing on anything that does not convert exactly (no transliteration).
// A sequence cut off at the end fails too.
inline bool convert(const QByteArray &data, const char *from, const char *to, QByteArray *out)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) {
        return false;
    }
    out->clear();
    QByteArray input = data;
    char *in = input.data();
    size_t inLeft = size_t(input.size());
    char buffer[4096];
    bool ok = true;
    for (;;) {
        char *o = buffer;
        size_t oLeft = sizeof buffer;
        const size_t rc = inLeft > 0 ? iconv(cd, &in, &inLeft, &o, &oLeft)
                                     : iconv(cd, nullptr, nullptr, &o, &oLeft); // shift back
        const int saved = errno;
        out->append(buffer, qsizetype(sizeof buffer - oLeft));
        if (rc == size_t(-1) && saved == E2BIG) {
            continue;
        }
        if (rc == size_t(-1)) {
            ok = false;
            break;
        }
        if (inLeft == 0 && o == buffer) {
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

// The translated messages of the GNU gettext catalogue @p path (the first form of plurals),
// without the header entry; empty when the file is no catalogue.
inline QStringList messages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray mo = file.readAll();
    if (mo.size() < 28) {
        return {};
    }
    const auto *bytes = reinterpret_cast<const uchar *>(mo.constData());
    const bool little = qFromLittleEndian<quint32>(bytes) == 0x950412de;
    if (!little && qFromBigEndian<quint32>(bytes) != 0x950412de) {
        return {};
    }
    auto word = [&](qsizetype at) -> quint32 {
        if (at < 0 || at + 4 > mo.size()) {
            return 0;
        }
        return little ? qFromLittleEndian<quint32>(bytes + at)
                      : qFromBigEndian<quint32>(bytes + at);
    };
    const quint32 count = word(8);
    const quint32 translations = word(16);
    QStringList result;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 length = word(translations + 8 * i);
        const quint32 offset = word(translations + 8 * i + 4);
        if (qsizetype(offset) + qsizetype(length) > mo.size()) {
            break;
        }
        const QByteArray message = mo.mid(offset, length).split('\0').value(0);
        if (i > 0 || !message.contains("Content-Type:")) { // the header entry
            result.append(QString::fromUtf8(message));
        }
    }
    return result;
}

} // namespace ZCatalogueText

#endif

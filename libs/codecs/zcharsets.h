// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCHARSETS_H
#define ZCHARSETS_H

#include "zpanelkit_codecs_export.h"

#include <QStringList>

#include <memory>

class ZCharsetsPrivate;

/**
 * The text encodings this system can convert, grouped by writing script.
 *
 * Only encodings that the C library's iconv can open in both directions (to and from UTF-8)
 * are listed, so every name offered can really be used to read and write text. Encoding names
 * are the IANA names iconv accepts ("UTF-8", "ISO-8859-15", "windows-1252", …).
 */
class ZCODECS_EXPORT ZCharsets
{
public:
    /// The process-wide instance.
    static ZCharsets *charsets();

    ~ZCharsets();
    ZCharsets(const ZCharsets &) = delete;
    ZCharsets &operator=(const ZCharsets &) = delete;

    /**
     * One list per script, in the alphabetical order of the (translated) script names: the
     * script name first, then its encodings. Scripts without a usable encoding are left out.
     */
    QList<QStringList> encodingsByScript() const;

    /// Every usable encoding name, each once, sorted.
    QStringList availableEncodingNames() const;

    /// Whether @p name (compared without regard to case) is one of the usable encodings.
    bool isAvailable(const QString &name) const;

    /// The translated name of the script @p encoding belongs to; empty for an unknown one.
    QString scriptForEncoding(const QString &encoding) const;

private:
    ZCharsets();
    const std::unique_ptr<ZCharsetsPrivate> d;
};

#endif

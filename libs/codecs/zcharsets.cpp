// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcharsets.h"

#include <zlocalizedstring.h>

#include <QLocale>

#include <algorithm>

#include <iconv.h>

namespace {

// Builds the list of text encodings that iconv can convert on this system, grouped by script, and
// answers queries about it. A fixed table of script names and candidate encodings is filtered
// once, when the single instance is constructed, and the surviving entries stay unchanged from
// then on. Queries read that shared list. Script labels are kept untranslated and turned into text
// on each call, so names and their order follow the language active at that moment.
struct ScriptEncodings
{
    // ZI18NC_NOOP in the table fills this member and the next, so the two must stay adjacent and
    // in this order.
    const char *context; // translation context
    const char *script; // translatable
    const char *encodings; // blank-separated, the most common first
};

// Every family the list may offer. Which encodings survive is decided at run time by iconv.
const ScriptEncodings scriptTable[] = {
    {ZI18NC_NOOP("@item Text character set", "Arabic"), "ISO-8859-6 windows-1256"},
    {ZI18NC_NOOP("@item Text character set", "Baltic"), "ISO-8859-13 ISO-8859-4 windows-1257"},
    {ZI18NC_NOOP("@item Text character set", "Central European"),
        "ISO-8859-2 ISO-8859-3 ISO-8859-10 windows-1250 MAC-CENTRALEUROPE"},
    {ZI18NC_NOOP("@item Text character set", "Chinese Simplified"),
        "GB18030 GBK GB2312 ISO-2022-CN"},
    {ZI18NC_NOOP("@item Text character set", "Chinese Traditional"), "Big5 Big5-HKSCS EUC-TW"},
    {ZI18NC_NOOP("@item Text character set", "Cyrillic"),
        "windows-1251 ISO-8859-5 KOI8-R KOI8-U IBM866 IBM855 MAC-CYRILLIC"},
    {ZI18NC_NOOP("@item Text character set", "Georgian"), "GEORGIAN-PS GEORGIAN-ACADEMY"},
    {ZI18NC_NOOP("@item Text character set", "Greek"), "ISO-8859-7 windows-1253"},
    {ZI18NC_NOOP("@item Text character set", "Hebrew"), "ISO-8859-8-I ISO-8859-8 windows-1255"},
    {ZI18NC_NOOP("@item Text character set", "Japanese"), "EUC-JP ISO-2022-JP Shift_JIS"},
    {ZI18NC_NOOP("@item Text character set", "Korean"), "EUC-KR CP949 ISO-2022-KR"},
    {ZI18NC_NOOP("@item Text character set", "Northern Saami"), "WINSAMI2"},
    {ZI18NC_NOOP("@item Text character set", "South-Eastern Europe"), "ISO-8859-16"},
    {ZI18NC_NOOP("@item Text character set", "Tamil"), "TSCII"},
    {ZI18NC_NOOP("@item Text character set", "Thai"), "TIS-620 ISO-8859-11"},
    {ZI18NC_NOOP("@item Text character set", "Turkish"), "windows-1254 ISO-8859-9"},
    {ZI18NC_NOOP("@item Text character set", "Unicode"),
        "UTF-8 UTF-16 UTF-16BE UTF-16LE UTF-32 UTF-32BE UTF-32LE"},
    {ZI18NC_NOOP("@item Text character set", "Vietnamese"), "windows-1258 VISCII TCVN"},
    {ZI18NC_NOOP("@item Text character set", "Western European"),
        "ISO-8859-1 ISO-8859-15 windows-1252 IBM850 macintosh"},
};

// Opening a descriptor is the whole test, no text is converted. iconv_open() takes the target
// first, the reverse of the parameter order here.
bool canConvert(const QByteArray &from, const QByteArray &to)
{
    iconv_t cd = iconv_open(to.constData(), from.constData());
    // iconv_open() reports failure as -1 cast to iconv_t, not as null.
    if (cd == iconv_t(-1)) {
        return false;
    }
    iconv_close(cd);
    return true;
}

} // namespace

class ZCharsetsPrivate
{
public:
    struct Script
    {
        ZLocalizedString label; // translated when asked for, in the language active then
        QStringList encodings;
    };

    void build()
    {
        for (const ScriptEncodings &entry : scriptTable) {
            Script script;
            script.label = zi18ndc("zpanelkit6", entry.context, entry.script);
            // Exactly one blank may stand between names: split() keeps empty parts, so a doubled
            // blank would yield an empty name.
            const QList<QByteArray> names = QByteArray(entry.encodings).split(' ');
            for (const QByteArray &name : names) {
                // Both directions must open, since a name offered here serves for reading and for
                // writing.
                if (canConvert(name, "UTF-8") && canConvert("UTF-8", name)) {
                    script.encodings.append(QString::fromLatin1(name));
                }
            }
            // A script with nothing left is dropped: "Northern Saami" lists only WINSAMI2 and
            // vanishes where iconv lacks it.
            if (!script.encodings.isEmpty()) {
                scripts.append(script);
            }
        }
    }

    // The scripts with their names in the active language, in that language's order.
    QList<std::pair<QString, const Script *>> sorted() const
    {
        QList<std::pair<QString, const Script *>> out;
        out.reserve(scripts.size());
        for (const Script &script : scripts) {
            // The pointers refer to elements of the scripts member, so they hold only while that
            // list is not modified.
            out.append({script.label.toString(), &script});
        }
        std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
            return QString::localeAwareCompare(a.first, b.first) < 0;
        });
        return out;
    }

    QList<Script> scripts;
};

ZCharsets::ZCharsets()
    : d(new ZCharsetsPrivate)
{
    // Probing happens only here; a converter installed later is not noticed until the process
    // restarts.
    d->build();
}

ZCharsets::~ZCharsets() = default;

ZCharsets *ZCharsets::charsets()
{
    // Constructed on the first call; C++ guarantees that concurrent first calls construct it once.
    static ZCharsets instance;
    return &instance;
}

QList<QStringList> ZCharsets::encodingsByScript() const
{
    QList<QStringList> result;
    const auto scripts = d->sorted();
    result.reserve(scripts.size());
    for (const auto &script : scripts) {
        // With both Greek encodings usable and no translation, the row is "Greek", "ISO-8859-7",
        // "windows-1253".
        result.append(QStringList {script.first} + script.second->encodings);
    }
    return result;
}

QStringList ZCharsets::availableEncodingNames() const
{
    QStringList names;
    for (const ZCharsetsPrivate::Script &script : std::as_const(d->scripts)) {
        names += script.encodings;
    }
    names.sort(Qt::CaseInsensitive);
    // Unlike the sort, this compares with regard to case, so spellings that differ only in case
    // would both stay.
    names.removeDuplicates();
    return names;
}

bool ZCharsets::isAvailable(const QString &name) const
{
    // Relies on each label giving non-empty text, because an empty result stands for "not found".
    return !scriptForEncoding(name).isEmpty();
}

QString ZCharsets::scriptForEncoding(const QString &encoding) const
{
    // Searched in table order; the first script that holds the encoding wins.
    for (const ZCharsetsPrivate::Script &script : std::as_const(d->scripts)) {
        if (script.encodings.contains(encoding, Qt::CaseInsensitive)) {
            return script.label.toString();
        }
    }
    return QString();
}

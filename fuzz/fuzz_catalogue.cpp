// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The check a compiled catalogue passes before gettext may open it, on arbitrary bytes. A
// catalogue that passes is then walked the way gettext walks it, trusting every offset, in a
// buffer of exactly its size: a read outside it is a check that let a damaged file through.
// The same bytes, read as a LANGUAGE value, must come out as language codes only.

#include <zcataloguecheck_p.h>

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "catalogue check broke: %s\n", what);
        std::abort();
    }
}

quint32 word(const std::vector<char> &mo, quint32 offset, bool swapped)
{
    quint32 v;
    std::memcpy(&v, mo.data() + offset, 4);
    if (swapped) {
        v = ((v & 0xff) << 24) | ((v & 0xff00) << 8) | ((v >> 8) & 0xff00) | (v >> 24);
    }
    return v;
}

// What gettext does with a catalogue it opened: every string, the hash slots, the header's
// plural rule for a few counts.
void walk(const std::vector<char> &mo)
{
    quint32 magic;
    std::memcpy(&magic, mo.data(), 4);
    const bool swapped = magic != 0x950412de;
    const quint32 count = word(mo, 8, swapped);
    const quint32 originals = word(mo, 12, swapped);
    const quint32 translations = word(mo, 16, swapped);
    const quint32 hashSize = word(mo, 20, swapped);
    const quint32 hashOffset = word(mo, 24, swapped);
    size_t total = 0;
    for (quint32 i = 0; i < count; ++i) {
        for (const quint32 table : {originals, translations}) {
            const quint32 length = word(mo, table + 8 * i, swapped);
            const quint32 offset = word(mo, table + 8 * i + 4, swapped);
            total += std::strlen(mo.data() + offset) <= length ? 1 : 0;
        }
    }
    if (hashSize > 2) {
        for (quint32 i = 0; i < hashSize; ++i) {
            const quint32 entry = word(mo, hashOffset + 4 * i, swapped);
            if (entry != 0) {
                const quint32 offset = word(mo, originals + 8 * (entry - 1) + 4, swapped);
                total += mo[offset] == 0 ? 1 : 0;
            }
        }
    }
    check(total >= count * 2, "a string ran past its length");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const auto problem = ZCatalogueCheck::check(input);
    check(problem == ZCatalogueCheck::check(input), "two answers for one file");
    if (!problem) {
        check(size >= 28, "a file shorter than the header passed");
        const std::vector<char> exact(input.cbegin(), input.cend());
        walk(exact);
    }

    // The plural rule alone: an answer for every count, or no answer, never a crash.
    const QByteArrayView rule = QByteArrayView(input).first(qMin(input.size(), qsizetype(512)));
    for (const unsigned long n : {0UL, 1UL, 2UL, 11UL, 101UL, ~0UL}) {
        (void)ZCatalogueCheck::evaluatePlural(rule, n);
    }

    const QByteArray clean = ZCatalogueCheck::cleanLanguageList(input);
    check(clean.size() <= input.size(), "the clean list grew");
    const QList<QByteArray> kept = clean.isEmpty() ? QList<QByteArray>() : clean.split(':');
    check(kept.size() <= 32, "more than 32 languages kept");
    for (const QByteArray &code : kept) {
        check(ZCatalogueCheck::isLanguageCode(code), "a kept entry is no language code");
        check(!code.contains('/') && !code.contains(".."), "a kept entry holds a path");
    }
    return 0;
}

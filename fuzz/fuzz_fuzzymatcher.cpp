// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The fuzzy matcher on arbitrary patterns and texts. Input: the pattern, a NUL byte, the text.
// The ranges lie inside the text, in order, apart from one another, never cut a surrogate pair
// or a character from its marks, and agree with match(): a pattern with a term matches exactly
// when it has full ranges. The per-thread pattern cache never changes an answer.

#include <zfuzzymatcher.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// Warnings about malformed input are expected by the thousand; printing them only slows the run.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzzy matcher broke: %s\n", what);
        std::abort();
    }
}

bool isMark(QStringView text, qsizetype i)
{
    char32_t c = text.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    }
    const QChar::Category cat = QChar::category(c);
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining
        || cat == QChar::Mark_Enclosing;
}

// Whether a range may begin or end at @p i: not inside a surrogate pair, not before a mark
// that belongs to the character in front.
bool isBoundary(QStringView text, qsizetype i)
{
    if (i == 0 || i == text.size()) {
        return true;
    }
    if (text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate()) {
        return false;
    }
    return !isMark(text, i);
}

void checkRanges(const QList<ZFuzzyMatcher::Range> &ranges, QStringView text)
{
    int end = -1;
    for (const ZFuzzyMatcher::Range &r : ranges) {
        check(r.length > 0, "empty range");
        check(r.start >= 0 && r.start + r.length <= text.size(), "range outside the text");
        check(r.start > end, "ranges out of order, overlapping or touching");
        check(isBoundary(text, r.start) && isBoundary(text, r.start + r.length),
            "range cuts a character");
        end = r.start + r.length;
    }
}

bool hasTerm(QStringView pattern)
{
    for (QChar c : pattern) {
        if (!c.isSpace()) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(dropMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const int split = input.indexOf('\0');
    const QString pattern = QString::fromUtf8(split < 0 ? input : input.left(split));
    const QString text = split < 0 ? QString() : QString::fromUtf8(input.mid(split + 1));

    using namespace ZFuzzyMatcher;
    const Result result = match(pattern, text);
    const QList<Range> full = matchedRanges(pattern, text, RangeType::FullyMatched);
    const QList<Range> all = matchedRanges(pattern, text, RangeType::All);
    checkRanges(full, text);
    checkRanges(all, text);

    if (!hasTerm(pattern)) {
        check(result.matched && result.score == 0, "a pattern without terms matches with 0");
        check(full.isEmpty() && all.isEmpty(), "ranges for a pattern without terms");
        return 0;
    }
    check(result.matched == !full.isEmpty(), "match and full ranges disagree");
    check(result.matched ? result.score > 0 : result.score == 0, "score of the outcome");
    if (result.matched) {
        check(all == full, "the partial ranges of a full match differ from its full ranges");
    }
    // Asking with another pattern in between (the cache) changes nothing.
    match(text, pattern);
    const Result again = match(pattern, text);
    check(again.matched == result.matched && again.score == result.score, "cached pattern");
    // Appending text never loses a match.
    if (result.matched) {
        check(match(pattern, text + QLatin1String(" tail")).matched, "longer text lost the match");
    }
    return 0;
}

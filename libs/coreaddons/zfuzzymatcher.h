// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZFUZZYMATCHER_H
#define ZFUZZYMATCHER_H

#include "zpanelkit_coreaddons_export.h"

#include <QList>
#include <QStringView>

/**
 * Fuzzy matching of a typed pattern against candidate texts, ranked the way a command palette
 * is expected to rank: "sfa" finds "Save File As" before "Safari", word starts beat matches in
 * the middle of words, and a typed prefix or whole word beats a scattered match.
 *
 * A pattern is split at blanks into terms. Every term must occur in the text as a subsequence;
 * the terms are matched independently of one another and in any order, and their scores are
 * added. A term is compared without regard to case unless it holds a capital letter. A letter
 * without accent in the pattern also matches its accented forms ("resume" finds "Résumé"); an
 * accented letter matches only itself. An empty pattern (or one of blanks only) matches every
 * text with score 0.
 *
 * Each term is scored on its best alignment in the text, not on the first one found: every
 * matched character earns a base score and a bonus for its position (start of the text, after
 * a blank, after a separator such as ':' '/' '-' '_', a camelCase hump, the first digit after a
 * letter); the first character of a term earns its bonus twice; a character right after the
 * previous match keeps the bonus of the word start its run began at; skipped characters cost
 * a penalty for opening the gap and a smaller one for each further character (up to a cap,
 * reached after about two words), so that a word-start bonus is used up after about one
 * skipped word. Among alignments of equal worth, one with fewer unmatched characters before
 * its first and after its last matched character scores a little higher, so that for "zoom"
 * the bare "Zoom" comes before "Zoom In"; that difference never outweighs a better alignment
 * (up to 127 characters on each side count, for each of a pattern's first 16 terms). Those
 * characters are counted within the part of the text that holds them, parts being separated
 * by colons: for "view", "View: Full Screen" and "View: Zoom In" score the same.
 * Characters are the text's code points together with the combining marks that follow them,
 * so surrogate pairs and marks are never split.
 *
 * All functions are reentrant and may be called from any thread. The last pattern compiled is
 * kept per thread, so calling with the same pattern over many texts parses it only once.
 */
namespace ZFuzzyMatcher {

/**
 * The outcome of match(): a higher score means a better match. A match of a non-empty pattern
 * scores above 0; an empty pattern and a failed match score 0.
 */
struct Result
{
    /// The match's worth, for ranking texts against the same pattern; capped at INT_MAX.
    int score = 0;
    /// Whether every term of the pattern occurs in the text (true for an empty pattern).
    bool matched = false;
    /**
     * Set by matchApproximately() only: the text matches only once typing errors are forgiven.
     * Such a match scores below 0, so below every match of match().
     */
    bool approximate = false;
};

/// Which stretches matchedRanges() reports.
enum class RangeType : unsigned char {
    /// The stretches of the best alignment, only when the whole pattern matches (else none).
    FullyMatched,
    /// Also for a partial match: the stretches of every term that matches on its own.
    All,
};

/// A stretch of matched text, in UTF-16 code units of the text.
struct Range
{
    /// The index of the stretch's first code unit.
    int start = 0;
    /// The number of code units, at least 1 in a reported range.
    int length = 0;
    ///@{
    /// Ranges are equal when both start and length are.
    bool operator==(const Range &other) const
    {
        return start == other.start && length == other.length;
    }
    bool operator!=(const Range &other) const { return !(*this == other); }
    ///@}
};

/// Whether @p text matches @p pattern, and how well.
ZCOREADDONS_EXPORT Result match(QStringView pattern, QStringView text);

/**
 * Like match(), but forgiving one typing error per term, for searches where the user types a
 * word they know rather than letters to narrow a list down: "prefernces" or "proxi" still find
 * "Preferences" and "Proxy server".
 *
 * When match() accepts the text, its result is returned unchanged. Otherwise every term of the
 * pattern must either occur in the text as a subsequence (without regard to case or accents) or
 * be at most one edit away from a word of the text, or from the start of one: one letter
 * replaced, added or left out, or two neighbouring letters swapped. Terms shorter than three
 * characters are never forgiven, and the first letter of a term must be the word's first (or
 * its second, swapped with the first). Words are the runs of letters and digits; case and
 * accents do not count.
 *
 * Such a match has @c approximate set and a negative score, higher for fewer and lighter
 * errors (a whole word beats the start of one, an earlier word a later one): it ranks below
 * every match of match() and among the approximate ones. A text that does not match at all
 * scores 0 with @c matched false.
 */
ZCOREADDONS_EXPORT Result matchApproximately(QStringView pattern, QStringView text);

/// How the words of a text begin, as wordStarts() works it out.
struct WordStarts
{
    /// A set of 256 bits, one for each way a word may begin (hashed).
    quint64 bits[4] = {0, 0, 0, 0};
};

/**
 * A digest of how the words of @p text begin (their first three letters, case and accents
 * folded), for mayMatchApproximately(): a search that matches one pattern after another
 * against the same texts works it out once per text.
 */
ZCOREADDONS_EXPORT WordStarts wordStarts(QStringView text);

/**
 * False when matchApproximately(@p pattern, text) cannot find a typing error to forgive in a
 * text whose wordStarts() are @p starts: no word of the text begins the way a term of three or
 * more characters would need. True says nothing either way. A pattern with capital or
 * accented letters is never ruled out (such a text may match once case and accents are
 * forgiven). Costs a few operations per term, the pattern's terms being kept per thread.
 *
 * @code
 * const bool maybe = !result.matched
 *     && ZFuzzyMatcher::mayMatchApproximately(pattern, starts); // wordStarts(), kept per text
 * if (maybe) {
 *     result = ZFuzzyMatcher::matchApproximately(pattern, text);
 * }
 * @endcode
 */
ZCOREADDONS_EXPORT bool mayMatchApproximately(QStringView pattern, const WordStarts &starts);

/**
 * The matched stretches of @p text for @p pattern, taken from the same best alignment that
 * match() scores: in increasing order, not overlapping, not adjacent (touching stretches are
 * joined), every one inside the text and never splitting a surrogate pair or a character from
 * its combining marks. Empty for an empty pattern.
 */
ZCOREADDONS_EXPORT QList<Range> matchedRanges(
    QStringView pattern, QStringView text, RangeType type = RangeType::FullyMatched);

} // namespace ZFuzzyMatcher

Q_DECLARE_TYPEINFO(ZFuzzyMatcher::Range, Q_PRIMITIVE_TYPE);

#endif

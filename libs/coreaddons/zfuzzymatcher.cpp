// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zfuzzymatcher.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

// How the matcher works
//
// The text is first cut into "units": one code point (a surrogate pair counts once) together
// with the combining marks that follow it. Each unit knows its base letter (the code point with
// canonical accents stripped), that base in lower case, a signature of its accents, and its
// class (blank, separator, lower, upper, digit), from which the position bonus of the unit
// follows. Pattern terms are cut the same way.
//
// Most candidates fail, so before any of that a plain subsequence scan over the raw UTF-16
// text rejects a text that cannot hold a term: it compares base letters only (ignoring
// accents), so it never rejects what the full test would accept.
//
// A surviving term is aligned by dynamic programming over the window in which each pattern
// unit can lie at all (between its greedy earliest and latest positions). Score[j][i] is the
// best score of an alignment of the first j+1 pattern units whose last one sits on text unit
// i. It comes either from the diagonal (the previous pattern unit right before: a consecutive
// run that keeps the bonus of the word start it began at) or across a gap (affine penalty:
// GapOpen for the first skipped unit, GapExtend for each further one, never more than
// GapMaxPenalty for one gap, so that every matched unit adds to the score). The best cell of the
// last row is the term's score; walking its predecessors back gives the alignment from which
// matchedRanges() reports the stretches.
//
// Among alignments of equal worth the one with fewer unmatched units before its first and after
// its last matched unit wins (so "Zoom" beats "Zoom In" for "zoom"), counted within the part of
// the text that holds them (parts are separated by colons). Every alignment point is
// worth Scale; the outer gaps cost one each, capped so that the outer gaps of all penalised terms
// together stay below Scale: they order equal alignments and never outweigh a better one. The
// leading gap enters the first row of the table, the trailing gap the choice of the best cell.

namespace {

constexpr int ScoreMatch = 16;
constexpr int GapOpen = 3;
constexpr int GapExtend = 1;
constexpr int GapMaxPenalty = ScoreMatch - 1; // so every matched unit adds to the score
constexpr int BonusWhite = 10; // start of the text, after a blank
constexpr int BonusBoundary = 9; // after a separator such as ':' '/' '-' '_' '.'
constexpr int BonusSeparator = 8; // the separator itself
constexpr int BonusCamel = 7; // lower-to-upper hump, first digit after a letter
constexpr int BonusConsecutive = 4; // least bonus of a unit right after the previous match
constexpr int FirstCharFactor = 2;
constexpr int NoScore = INT_MIN / 4;
// The worth of one alignment point, and the outer gaps that order equal alignments.
constexpr int Scale = 4096;
constexpr int OuterGapCap = 127; // per side and term
constexpr int PenalisedTerms = 16; // later terms of a pattern carry no outer-gap penalty
static_assert(PenalisedTerms * 2 * OuterGapCap < Scale, "outer gaps must stay below one point");
// Beyond this many cells (pattern units x text units) a term is aligned greedily instead.
constexpr qsizetype MaxCells = qsizetype(1) << 20;

enum CharClass : uint8_t { White, Separator, Lower, Upper, Digit };

struct CharInfo
{
    char32_t lower = 0; // base letter in lower case
    char32_t exact = 0; // base letter as written
    uint32_t marks = 0; // signature of the stripped accents, 0 for none
    uint8_t cls = Separator;
    bool isMark = false;
};

inline uint32_t markHash(char32_t mark)
{
    // Summed, so the signature does not depend on the order of the marks.
    return uint32_t(mark) * 2654435761u;
}

bool isMarkCategory(QChar::Category cat)
{
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining
        || cat == QChar::Mark_Enclosing;
}

CharInfo computeInfo(char32_t c)
{
    CharInfo info;
    info.isMark = isMarkCategory(QChar::category(c));
    char32_t base = c;
    uint32_t marks = 0;
    // Strip canonical decompositions that are a base followed by combining marks only (Hangul
    // syllables decompose into letters and are left whole).
    for (int guard = 0; guard < 4 && QChar::decompositionTag(base) == QChar::Canonical; ++guard) {
        const QString d = QChar::decomposition(base);
        if (d.isEmpty()) {
            break;
        }
        std::vector<char32_t> cps;
        for (qsizetype i = 0; i < d.size(); ++i) {
            char32_t cp = d.at(i).unicode();
            if (QChar::isHighSurrogate(cp) && i + 1 < d.size() && d.at(i + 1).isLowSurrogate()) {
                cp = QChar::surrogateToUcs4(d.at(i), d.at(i + 1));
                ++i;
            }
            cps.push_back(cp);
        }
        bool restAreMarks = true;
        for (size_t k = 1; k < cps.size(); ++k) {
            restAreMarks = restAreMarks && isMarkCategory(QChar::category(cps[k]));
        }
        if (!restAreMarks) {
            break;
        }
        for (size_t k = 1; k < cps.size(); ++k) {
            marks += markHash(cps[k]);
        }
        base = cps.front();
    }
    info.exact = base;
    info.lower = QChar::toLower(base);
    info.marks = marks;
    if (QChar::isSpace(c)) {
        info.cls = White;
    } else if (QChar::isUpper(base) || QChar::isTitleCase(base)) {
        info.cls = Upper;
    } else if (QChar::isLetter(base) || info.isMark) {
        info.cls = Lower;
    } else if (QChar::isNumber(base)) {
        info.cls = Digit;
    } else {
        info.cls = Separator;
    }
    return info;
}

// Precomputed for the code points most texts consist of (Latin, Greek, Cyrillic, the
// combining marks, Latin Extended Additional).
constexpr char32_t TableSize = 0x2000;

struct Tables
{
    CharInfo info[TableSize];
    char16_t lowerKey[TableSize];
    char16_t exactKey[TableSize];
    Tables()
    {
        for (char32_t c = 0; c < TableSize; ++c) {
            info[c] = computeInfo(c);
            lowerKey[c] = info[c].lower < 0x10000 ? char16_t(info[c].lower) : char16_t(0xFFFF);
            exactKey[c] = info[c].exact < 0x10000 ? char16_t(info[c].exact) : char16_t(0xFFFF);
        }
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

inline CharInfo infoOf(const Tables &t, char32_t c)
{
    return c < TableSize ? t.info[c] : computeInfo(c);
}

struct Unit
{
    char32_t lower;
    char32_t exact;
    uint32_t marks;
    uint8_t cls;
    int8_t bonus; // position bonus, from this unit's class and the previous one's
    int offset; // first UTF-16 code unit in the text
};

int positionBonus(uint8_t prev, uint8_t cur);

// Cuts @p text into units; collects the units that are colons into @p colons if given.
void buildUnits(QStringView text, std::vector<Unit> &units, std::vector<int> *colons = nullptr)
{
    units.clear();
    if (colons) {
        colons->clear();
    }
    const Tables &t = tables();
    const qsizetype n = text.size();
    const QChar *s = text.data();
    uint8_t prev = White; // the start of the text counts as after a blank
    for (qsizetype i = 0; i < n;) {
        char32_t c = s[i].unicode();
        qsizetype len = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            len = 2;
        }
        const CharInfo ci = infoOf(t, c);
        if (ci.isMark && !units.empty()) {
            units.back().marks += markHash(c);
        } else {
            if (c == U':' && colons) {
                colons->push_back(int(units.size()));
            }
            units.push_back({ci.lower, ci.exact, ci.marks, ci.cls,
                int8_t(positionBonus(prev, ci.cls)), int(i)});
            prev = ci.cls;
        }
        i += len;
    }
}

// The outer gaps of a match that begins or ends at unit @p c: the units before it back to the
// start of its part of the text, and after it up to the end of that part, capped. A colon ends
// a part ("Group: Action"): what lies in another part is not around the match, so the actions
// of a group found by its name keep equal scores. Texts hold few colons.
int leadGap(const std::vector<int> &colons, int c)
{
    int start = 0;
    for (const int k : colons) {
        if (k >= c) {
            break;
        }
        start = k + 1;
    }
    return std::min(c - start, OuterGapCap);
}

int trailGap(const std::vector<int> &colons, int unitCount, int c)
{
    int end = unitCount;
    for (const int k : colons) {
        if (k > c) {
            end = k;
            break;
        }
    }
    return std::min(end - 1 - c, OuterGapCap);
}

struct PatternUnit
{
    char32_t key;
    uint32_t marks;
};

struct Term
{
    std::vector<PatternUnit> units;
    bool caseSensitive = false;
};

struct CompiledPattern
{
    QString source;
    bool valid = false;
    std::vector<Term> terms;
};

void compile(QStringView pattern, CompiledPattern &out)
{
    out.source = pattern.toString();
    out.valid = true;
    out.terms.clear();
    std::vector<Unit> units;
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    while (i < n) {
        while (i < n && pattern.at(i).isSpace()) {
            ++i;
        }
        const qsizetype start = i;
        while (i < n && !pattern.at(i).isSpace()) {
            ++i;
        }
        if (i == start) {
            break;
        }
        buildUnits(pattern.mid(start, i - start), units);
        Term term;
        for (const Unit &u : units) {
            term.caseSensitive = term.caseSensitive || u.cls == Upper;
        }
        for (const Unit &u : units) {
            term.units.push_back({term.caseSensitive ? u.exact : u.lower, u.marks});
        }
        out.terms.push_back(std::move(term));
    }
}

const CompiledPattern &compiledPattern(CompiledPattern &cache, QStringView pattern)
{
    if (!cache.valid || QStringView(cache.source) != pattern) {
        compile(pattern, cache);
    }
    return cache;
}

// The cheap test: is the term's sequence of base letters a subsequence of the raw text?
bool mayMatch(const Term &term, QStringView text)
{
    const PatternUnit *p = term.units.data();
    const size_t m = term.units.size();
    size_t j = 0;
    const qsizetype n = text.size();
    const QChar *s = text.data();
    const Tables &t = tables();
    const char16_t *keys = term.caseSensitive ? t.exactKey : t.lowerKey;
    char32_t want = p[0].key;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        char32_t k;
        if (c < TableSize) {
            k = keys[c];
        } else {
            char32_t cp = c;
            if (QChar::isHighSurrogate(cp) && i + 1 < n && s[i + 1].isLowSurrogate()) {
                cp = QChar::surrogateToUcs4(s[i], s[i + 1]);
                ++i;
            }
            const CharInfo ci = infoOf(t, cp);
            k = term.caseSensitive ? ci.exact : ci.lower;
        }
        if (k == want) {
            if (++j == m) {
                return true;
            }
            want = p[j].key;
        }
    }
    return false;
}

inline bool unitMatches(const PatternUnit &p, const Unit &u, bool caseSensitive)
{
    return (caseSensitive ? u.exact : u.lower) == p.key && (p.marks == 0 || p.marks == u.marks);
}

int positionBonus(uint8_t prev, uint8_t cur)
{
    if (cur == White) {
        return BonusWhite;
    }
    if (cur == Separator) {
        return BonusSeparator;
    }
    if (prev == White) {
        return BonusWhite;
    }
    if (prev == Separator) {
        return BonusBoundary;
    }
    if (prev == Lower && cur == Upper) {
        return BonusCamel;
    }
    if (prev != Digit && cur == Digit) {
        return BonusCamel;
    }
    return 0;
}

struct Workspace
{
    std::vector<Unit> units;
    std::vector<int> colons; // the units that are colons
    std::vector<int> first; // per pattern unit: earliest text unit
    std::vector<int> last; // per pattern unit: latest text unit
    std::vector<int> score;
    std::vector<int> gapFrom; // predecessor column of a cell reached across a gap, -1 diagonal
    std::vector<int8_t> run; // bonus of the word start the cell's consecutive run began at
    std::vector<int> positions;
    std::vector<int> matchedUnits;
};

// Everything a thread reuses from call to call: the last pattern and the work buffers.
struct ThreadState
{
    CompiledPattern pattern;
    Workspace ws;
};

ThreadState &threadState()
{
    thread_local ThreadState state;
    return state;
}

// The scaled score of an explicit alignment, by the same rules as the table below, outer gaps
// included when @p penalised.
qint64 scoreAlignment(const Workspace &ws, const std::vector<int> &pos, bool penalised)
{
    qint64 total = 0;
    int runBonus = 0;
    for (size_t j = 0; j < pos.size(); ++j) {
        const int b = ws.units[pos[j]].bonus;
        if (j == 0) {
            total += ScoreMatch + b * FirstCharFactor;
            runBonus = b;
        } else if (pos[j] == pos[j - 1] + 1) {
            if (b >= BonusBoundary) {
                runBonus = b;
            }
            total += ScoreMatch + std::max({runBonus, b, BonusConsecutive});
        } else {
            const int gap = pos[j] - pos[j - 1] - 1;
            total += ScoreMatch + b - std::min(GapOpen + (gap - 1) * GapExtend, GapMaxPenalty);
            runBonus = b;
        }
    }
    total *= Scale;
    if (penalised && !pos.empty()) {
        total -= leadGap(ws.colons, pos.front())
            + trailGap(ws.colons, int(ws.units.size()), pos.back());
    }
    return total;
}

// Narrows where each unit of a term can sit: ws.first from the earliest greedy alignment,
// ws.last from the latest. Returns false when the term does not occur in order at all.
bool boundTerm(const Term &term, Workspace &ws)
{
    const int m = int(term.units.size());
    const int n = int(ws.units.size());
    const bool cs = term.caseSensitive;
    if (m > n) {
        return false;
    }
    ws.first.resize(m);
    ws.last.resize(m);
    int i = 0;
    for (int j = 0; j < m; ++j) {
        while (i < n && !unitMatches(term.units[j], ws.units[i], cs)) {
            ++i;
        }
        if (i == n) {
            return false;
        }
        ws.first[j] = i++;
    }
    i = n - 1;
    for (int j = m - 1; j >= 0; --j) {
        while (!unitMatches(term.units[j], ws.units[i], cs)) {
            --i;
        }
        ws.last[j] = i--;
    }
    return true;
}

// The dynamic-programming table of one term: row j holds, per text unit c, the best scaled
// score of the term's first j + 1 units ending on c, the bonus its consecutive run started
// with, and where a gap before c came from (-1 for a diagonal step).
struct AlignTable
{
    AlignTable(const Term &t, Workspace &w, bool p)
        : term(t)
        , ws(w)
        , m(int(t.units.size()))
        , n(int(w.units.size()))
        , cs(t.caseSensitive)
        , penalised(p)
    {
        const size_t cells = size_t(m) * size_t(n);
        if (ws.score.size() < cells) {
            ws.score.resize(cells);
            ws.gapFrom.resize(cells);
            ws.run.resize(cells);
        }
        score = ws.score.data();
        gapFrom = ws.gapFrom.data();
        run = ws.run.data();
        units = ws.units.data();
    }

    void fillFirstRow();
    void fillRow(int j);
    int bestEnd(qint64 &scoreOut) const;
    void traceBack(int end);

    const Term &term;
    Workspace &ws;
    const int m;
    const int n;
    const bool cs;
    const bool penalised;
    int *score = nullptr;
    int *gapFrom = nullptr;
    int8_t *run = nullptr;
    const Unit *units = nullptr;
};

void AlignTable::fillFirstRow()
{
    const PatternUnit &p = term.units[0];
    for (int c = ws.first[0]; c <= ws.last[0]; ++c) {
        if (unitMatches(p, units[c], cs)) {
            score[c] = (ScoreMatch + units[c].bonus * FirstCharFactor) * Scale
                - (penalised ? leadGap(ws.colons, c) : 0);
            run[c] = units[c].bonus;
        } else {
            score[c] = NoScore;
        }
        gapFrom[c] = -1;
    }
}

void AlignTable::fillRow(int j)
{
    const PatternUnit &p = term.units[j];
    const int *prevRow = score + size_t(j - 1) * n;
    const int8_t *prevRun = run + size_t(j - 1) * n;
    int *row = score + size_t(j) * n;
    int8_t *rowRun = run + size_t(j) * n;
    int *rowFrom = gapFrom + size_t(j) * n;
    const int pFirst = ws.first[j - 1];
    const int pLast = ws.last[j - 1];
    // The best predecessor at c-2 or earlier, with the gap penalty up to c. The penalty of
    // one gap is min(affine, GapMaxPenalty), so the best is the larger of the best with the
    // affine penalty (near) and the best predecessor of all minus the cap (far).
    int near = NoScore;
    int nearAt = -1;
    int far = NoScore;
    int farAt = -1;
    int gap = NoScore;
    int gapAt = -1;
    for (int c = pFirst + 1; c <= ws.last[j]; ++c) {
        if (near != NoScore) {
            // Along a long row the affine penalty would run out of range; long before that
            // the capped penalty (far) is the better one, so a spent near is dropped.
            near = near - NoScore > GapExtend * Scale ? near - GapExtend * Scale : NoScore;
        }
        const int g = c - 2;
        if (g >= pFirst && g <= pLast && prevRow[g] != NoScore) {
            if (prevRow[g] - GapOpen * Scale >= near) {
                near = prevRow[g] - GapOpen * Scale;
                nearAt = g;
            }
            if (prevRow[g] >= far) {
                far = prevRow[g];
                farAt = g;
            }
        }
        if (far != NoScore && far - GapMaxPenalty * Scale > near) {
            gap = far - GapMaxPenalty * Scale;
            gapAt = farAt;
        } else {
            gap = near;
            gapAt = nearAt;
        }
        if (c < ws.first[j]) {
            continue;
        }
        if (!unitMatches(p, units[c], cs)) {
            row[c] = NoScore;
            continue;
        }
        const int b = units[c].bonus;
        int diag = NoScore;
        int diagRun = 0;
        const int d = c - 1;
        if (d >= pFirst && d <= pLast && prevRow[d] != NoScore) {
            diagRun = b >= BonusBoundary ? b : prevRun[d];
            diag = prevRow[d] + (ScoreMatch + std::max({diagRun, b, BonusConsecutive})) * Scale;
        }
        const int across = gap == NoScore ? NoScore : gap + (ScoreMatch + b) * Scale;
        if (diag != NoScore && diag >= across) {
            row[c] = diag;
            rowRun[c] = int8_t(diagRun);
            rowFrom[c] = -1;
        } else if (across != NoScore) {
            row[c] = across;
            rowRun[c] = int8_t(b);
            rowFrom[c] = gapAt;
        } else {
            row[c] = NoScore;
        }
    }
}

// The text unit the best alignment ends on (outer trailing gap included when penalised), or
// -1 when the last row is empty.
int AlignTable::bestEnd(qint64 &scoreOut) const
{
    const int *lastRow = score + size_t(m - 1) * n;
    int best = NoScore;
    int bestAt = -1;
    for (int c = ws.first[m - 1]; c <= ws.last[m - 1]; ++c) {
        if (lastRow[c] == NoScore) {
            continue;
        }
        const int total = lastRow[c] - (penalised ? trailGap(ws.colons, n, c) : 0);
        if (total > best) {
            best = total;
            bestAt = c;
        }
    }
    scoreOut = best;
    return bestAt;
}

// Fills ws.positions with the units of the alignment ending on @p end.
void AlignTable::traceBack(int end)
{
    ws.positions.resize(m);
    int c = end;
    for (int j = m - 1; j >= 0; --j) {
        ws.positions[j] = c;
        if (j > 0) {
            const int from = gapFrom[size_t(j) * n + c];
            c = from < 0 ? c - 1 : from;
        }
    }
}

// Aligns one term on ws.units. Returns false when it does not match; fills
// ws.positions with the units of the best alignment when @p wantPositions. The score is
// scaled, with the outer gaps subtracted when @p penalised.
bool alignTerm(
    const Term &term, Workspace &ws, qint64 &scoreOut, bool wantPositions, bool penalised)
{
    if (!boundTerm(term, ws)) {
        return false;
    }
    // A table too large to fill: the earliest alignment stands in for the best one.
    if (qsizetype(term.units.size()) * qsizetype(ws.units.size()) > MaxCells) {
        ws.positions.assign(ws.first.begin(), ws.first.end());
        scoreOut = scoreAlignment(ws, ws.positions, penalised);
        return true;
    }
    AlignTable table(term, ws, penalised);
    table.fillFirstRow();
    for (int j = 1; j < table.m; ++j) {
        table.fillRow(j);
    }
    const int end = table.bestEnd(scoreOut);
    if (end < 0) {
        return false; // cannot happen: the greedy alignment is one of the table's paths
    }
    if (wantPositions) {
        table.traceBack(end);
    }
    return true;
}

// Approximate matching works on code points folded for comparison: accents dropped, case
// folded. A word is a run of letters and digits.
struct FoldedText
{
    std::vector<char32_t> chars; // of the whole text; blanks and separators kept
    std::vector<std::pair<int, int>> words; // (start, length) in chars
};

// Folds through the matcher's own tables: the base letter in lower case, marks dropped.
void foldText(QStringView text, FoldedText &out)
{
    out.chars.clear();
    out.words.clear();
    const Tables &t = tables();
    int wordStart = -1;
    const auto endWord = [&out, &wordStart]() {
        if (wordStart >= 0) {
            out.words.emplace_back(wordStart, int(out.chars.size()) - wordStart);
            wordStart = -1;
        }
    };
    const qsizetype n = text.size();
    const QChar *s = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            ++i;
        }
        const CharInfo ci = infoOf(t, c);
        if (ci.isMark) {
            continue; // an accent of the letter before
        }
        if (ci.cls == Lower || ci.cls == Upper || ci.cls == Digit) {
            if (wordStart < 0) {
                wordStart = int(out.chars.size());
            }
        } else {
            endWord();
        }
        out.chars.push_back(ci.cls == White ? U' ' : ci.lower);
    }
    endWord();
}

bool isSubsequence(const std::vector<char32_t> &term, const std::vector<char32_t> &text)
{
    size_t t = 0;
    for (size_t i = 0; i < text.size() && t < term.size(); ++i) {
        if (text[i] == term[t]) {
            ++t;
        }
    }
    return t == term.size();
}

// The edit distance (replace, add, leave out, swap neighbours) between @p term and @p word, and
// between @p term and the closest start of @p word, each capped at 2.
struct Distance
{
    int whole = 2;
    int prefix = 2;
};

Distance editDistance(const char32_t *term, int m, const char32_t *word, int n)
{
    // Only starts of the word within one letter of the term's length can be one edit away.
    const int columns = std::min(n, m + 1);
    static thread_local std::vector<int> before, previous, current;
    before.assign(size_t(columns) + 1, 0);
    previous.assign(size_t(columns) + 1, 0);
    current.assign(size_t(columns) + 1, 0);
    for (int j = 0; j <= columns; ++j) {
        previous[size_t(j)] = j;
    }
    for (int i = 1; i <= m; ++i) {
        current[0] = i;
        for (int j = 1; j <= columns; ++j) {
            const int cost = term[i - 1] == word[j - 1] ? 0 : 1;
            int d = std::min({previous[size_t(j)] + 1, current[size_t(j) - 1] + 1,
                previous[size_t(j) - 1] + cost});
            if (i > 1 && j > 1 && term[i - 1] == word[j - 2] && term[i - 2] == word[j - 1]) {
                d = std::min(d, before[size_t(j) - 2] + 1);
            }
            current[size_t(j)] = d;
        }
        std::swap(before, previous);
        std::swap(previous, current);
    }
    Distance result;
    for (int j = std::max(1, m - 1); j <= columns; ++j) {
        result.prefix = std::min(result.prefix, previous[size_t(j)]);
    }
    if (n <= m + 1) {
        result.whole = std::min(2, previous[size_t(n)]);
    }
    return result;
}

constexpr int MinForgivenTerm = 3;
constexpr int ApproximateTermCost = 48;
constexpr int PrefixOnlyCost = 16;
constexpr int MaxWordIndexCost = 15;

// The cost of forgiving @p term against the best word of @p text, or -1 when no word is one
// edit away.
int approximateTermCost(const std::vector<char32_t> &term, const FoldedText &text)
{
    const int m = int(term.size());
    if (m < MinForgivenTerm) {
        return -1;
    }
    for (size_t w = 0; w < text.words.size(); ++w) {
        const auto [start, length] = text.words[w];
        if (length < m - 1) {
            continue; // more than one letter short
        }
        const char32_t *word = text.chars.data() + start;
        const bool firstLetter
            = word[0] == term[0] || (length > 1 && word[0] == term[1] && word[1] == term[0]);
        if (!firstLetter) {
            continue;
        }
        const Distance d = editDistance(term.data(), m, word, length);
        if (d.whole <= 1 || d.prefix <= 1) {
            const int wordCost = std::min(int(w), MaxWordIndexCost);
            return ApproximateTermCost + (d.whole <= 1 ? 0 : PrefixOnlyCost) + wordCost;
        }
    }
    return -1;
}

// Kept per thread, as the last pattern compiled is: searches call with one pattern over many
// texts.
struct Approximation
{
    QString pattern;
    std::vector<std::vector<char32_t>> terms; // folded
    bool foldsCaseOrAccents = false; // the pattern has capital or accented letters
    FoldedText text; // a buffer
};

// The bit of the digest for a word that begins with @p first and has @p other one or two
// letters later.
inline uint32_t pairBit(char32_t first, char32_t other)
{
    uint32_t h = uint32_t(first) * 0x9E3779B1u + uint32_t(other) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    return h >> 24; // one of 256
}

inline void setBit(ZFuzzyMatcher::WordStarts &starts, uint32_t bit)
{
    starts.bits[bit >> 6] |= quint64(1) << (bit & 63);
}

inline bool hasBit(const ZFuzzyMatcher::WordStarts &starts, uint32_t bit)
{
    return starts.bits[bit >> 6] & (quint64(1) << (bit & 63));
}

Approximation &approximation(QStringView pattern)
{
    static thread_local Approximation state;
    if (state.pattern == pattern && !state.pattern.isNull()) {
        return state;
    }
    state.pattern = pattern.toString();
    if (state.pattern.isNull()) {
        state.pattern = QLatin1String(""); // told apart from the state never used
    }
    state.terms.clear();
    state.foldsCaseOrAccents = false;
    const Tables &t = tables();
    for (const char32_t c : pattern.toUcs4()) {
        const CharInfo ci = infoOf(t, c);
        state.foldsCaseOrAccents
            = state.foldsCaseOrAccents || ci.isMark || ci.marks != 0 || ci.lower != ci.exact;
    }
    FoldedText folded;
    foldText(pattern, folded);
    // The pattern's terms are its runs of anything but blanks.
    std::vector<char32_t> term;
    for (const char32_t c : std::as_const(folded.chars)) {
        if (c == U' ') {
            if (!term.empty()) {
                state.terms.push_back(std::move(term));
                term.clear();
            }
        } else {
            term.push_back(c);
        }
    }
    if (!term.empty()) {
        state.terms.push_back(std::move(term));
    }
    return state;
}

} // namespace

namespace ZFuzzyMatcher {

WordStarts wordStarts(QStringView text)
{
    FoldedText folded;
    foldText(text, folded);
    WordStarts starts;
    for (const auto &[start, length] : folded.words) {
        const char32_t *w = folded.chars.data() + start;
        if (length >= 2) {
            setBit(starts, pairBit(w[0], w[1]));
        }
        if (length >= 3) {
            setBit(starts, pairBit(w[0], w[2]));
        }
    }
    return starts;
}

// A word one edit away from a term (or whose start is) begins with the term's first letter
// followed, one or two letters later, by its second or third; or with the first two swapped.
bool mayMatchApproximately(QStringView pattern, const WordStarts &starts)
{
    const Approximation &state = approximation(pattern);
    if (state.foldsCaseOrAccents) {
        return true;
    }
    for (const std::vector<char32_t> &t : state.terms) {
        if (int(t.size()) >= MinForgivenTerm
            && (hasBit(starts, pairBit(t[0], t[1])) || hasBit(starts, pairBit(t[0], t[2]))
                || hasBit(starts, pairBit(t[1], t[0])))) {
            return true;
        }
    }
    return false;
}

Result matchApproximately(QStringView pattern, QStringView text)
{
    const Result exact = match(pattern, text);
    if (exact.matched) {
        return exact;
    }
    Approximation &state = approximation(pattern);
    if (state.terms.empty()) {
        return exact;
    }
    FoldedText &folded = state.text;
    foldText(text, folded);
    qint64 cost = 0;
    for (const std::vector<char32_t> &term : state.terms) {
        if (isSubsequence(term, folded.chars)) {
            continue;
        }
        const int c = approximateTermCost(term, folded);
        if (c < 0) {
            return {};
        }
        cost += c;
    }
    Result result;
    result.matched = true;
    result.approximate = true;
    result.score = -int(std::clamp<qint64>(cost, 1, INT_MAX));
    return result;
}

Result match(QStringView pattern, QStringView text)
{
    ThreadState &state = threadState();
    const CompiledPattern &cp = compiledPattern(state.pattern, pattern);
    if (cp.terms.empty()) {
        return {0, true};
    }
    for (const Term &term : cp.terms) {
        if (!mayMatch(term, text)) {
            return {0, false};
        }
    }
    Workspace &ws = state.ws;
    buildUnits(text, ws.units, &ws.colons);
    qint64 total = 0;
    for (size_t t = 0; t < cp.terms.size(); ++t) {
        qint64 s = 0;
        if (!alignTerm(cp.terms[t], ws, s, false, t < size_t(PenalisedTerms))) {
            return {0, false};
        }
        total += s;
    }
    // Only a pattern of absurd length could go beyond.
    return {int(std::min<qint64>(total, INT_MAX)), true};
}

QList<Range> matchedRanges(QStringView pattern, QStringView text, RangeType type)
{
    QList<Range> ranges;
    ThreadState &state = threadState();
    const CompiledPattern &cp = compiledPattern(state.pattern, pattern);
    if (cp.terms.empty()) {
        return ranges;
    }
    Workspace &ws = state.ws;
    buildUnits(text, ws.units, &ws.colons);
    ws.matchedUnits.clear();
    for (size_t t = 0; t < cp.terms.size(); ++t) {
        qint64 s = 0;
        if (alignTerm(cp.terms[t], ws, s, true, t < size_t(PenalisedTerms))) {
            ws.matchedUnits.insert(ws.matchedUnits.end(), ws.positions.begin(), ws.positions.end());
        } else if (type == RangeType::FullyMatched) {
            return ranges;
        }
    }
    std::sort(ws.matchedUnits.begin(), ws.matchedUnits.end());
    ws.matchedUnits.erase(
        std::unique(ws.matchedUnits.begin(), ws.matchedUnits.end()), ws.matchedUnits.end());
    const int n = int(ws.units.size());
    const auto unitEnd
        = [&](int u) { return u + 1 < n ? ws.units[u + 1].offset : int(text.size()); };
    for (size_t k = 0; k < ws.matchedUnits.size();) {
        const int startUnit = ws.matchedUnits[k];
        int endUnit = startUnit;
        ++k;
        while (k < ws.matchedUnits.size() && ws.matchedUnits[k] == endUnit + 1) {
            endUnit = ws.matchedUnits[k];
            ++k;
        }
        const int start = ws.units[startUnit].offset;
        ranges.append({start, unitEnd(endUnit) - start});
    }
    return ranges;
}

} // namespace ZFuzzyMatcher

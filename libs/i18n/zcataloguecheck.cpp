// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcataloguecheck_p.h"

#include <QList>

#include <cstring>
#include <limits>

namespace {

// Goes by ASCII ranges, so the answer does not change with the locale, and a byte of a multi-byte
// UTF-8 sequence never counts as a letter.
bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiAlnum(char c)
{
    return isAsciiLetter(c) || isAsciiDigit(c);
}

// A plural expression as a flat tree: gettext's C subset (?:, ||, &&, == !=, < > <= >=, + -,
// * / %, !, parentheses, n and decimal numbers), parsed once and evaluated for many counts.
class PluralExpression
{
public:
    // Parses the whole text at once; evaluate() later works from m_nodes and m_root alone. Text
    // left over after a complete expression makes it invalid: in "n 1" the parser stops after "n",
    // and the remaining "1" resets m_root to -1.
    explicit PluralExpression(QByteArrayView text)
        : m_text(text)
    {
        m_root = parseConditional(0);
        skipBlanks();
        if (m_pos != m_text.size()) {
            m_root = -1;
        }
    }

    bool isValid() const { return m_root >= 0; }

    // Call only when isValid() is true, since m_root is used as an index without a further check.
    // An empty result means a division or modulo by zero was reached for this n; a result of 0 is
    // an ordinary value.
    std::optional<unsigned long> evaluate(unsigned long n) const
    {
        bool ok = true;
        const unsigned long value = evaluate(m_root, n, &ok);
        if (!ok) {
            return std::nullopt;
        }
        return value;
    }

private:
    // The parser and evaluate() go by the enumerators and not by these characters, so a value only
    // has to differ from the others.
    enum Op : char {
        Variable = 'n',
        Number = '#',
        Not = '!',
        Multiply = '*',
        Divide = '/',
        Modulo = '%',
        Plus = '+',
        Minus = '-',
        Less = '<',
        Greater = '>',
        LessEqual = 'l',
        GreaterEqual = 'g',
        Equal = '=',
        NotEqual = 'x',
        And = '&',
        Or = '|',
        Conditional = '?',
    };
    // One operation or operand. a, b and c are indexes into m_nodes, with -1 for an operand the
    // operation does not have. Operands are added before the node that uses them, so an index
    // always points to an earlier node and the tree cannot contain a cycle. "n==1" becomes node 0
    // (Variable), node 1 (Number, value 1) and node 2 (Equal, a = 0, b = 1).
    struct Node
    {
        Op op = Number;
        int a = -1;
        int b = -1;
        int c = -1;
        unsigned long value = 0;
    };

    // Deep enough for every rule in use (the longest nest a handful of levels), shallow enough
    // that hostile input cannot exhaust the stack.
    static constexpr int maxDepth = 64;
    // Also bounds the recursion of evaluate(): a chain such as "n+n+n" is parsed in a loop without
    // getting deeper, yet its tree leans one level further to the left with each operator.
    static constexpr int maxNodes = 1024;

    void skipBlanks()
    {
        while (m_pos < m_text.size()
            && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n'
                || m_text[m_pos] == '\r')) {
            ++m_pos;
        }
    }

    // Consumes the token only when it comes next after blanks. The blanks stay consumed on failure
    // too, which is harmless because they carry no meaning between tokens. It compares only the
    // token's own length, so callers must try "<=" before "<".
    bool accept(const char *token)
    {
        skipBlanks();
        const qsizetype length = qsizetype(std::strlen(token));
        if (m_text.size() - m_pos >= length
            && std::memcmp(m_text.data() + m_pos, token, size_t(length)) == 0) {
            m_pos += length;
            return true;
        }
        return false;
    }

    // Whether the next token is exactly @p c, not the start of a two-character operator.
    bool acceptSingle(char c, char notFollowedBy)
    {
        skipBlanks();
        // Looks one character ahead: in "!(n==1)" the "!" is taken, while in "!=" it is left
        // alone. At the end of the text there is nothing to follow, so the character is taken.
        if (m_pos < m_text.size() && m_text[m_pos] == c
            && (m_pos + 1 >= m_text.size() || m_text[m_pos + 1] != notFollowedBy)) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Appends a node and answers its index. -1 is accepted as an absent operand, so parse errors
    // are passed around as -2; that, or a full tree, gives -2 again.
    int add(Op op, int a = -1, int b = -1, int c = -1, unsigned long value = 0)
    {
        if (a < -1 || b < -1 || c < -1 || m_nodes.size() >= maxNodes) {
            return -2;
        }
        Node node;
        node.op = op;
        node.a = a;
        node.b = b;
        node.c = c;
        node.value = value;
        m_nodes.append(node);
        return int(m_nodes.size() - 1);
    }

    // Every parse function answers a node index, or a negative number for an error.
    int parseConditional(int depth)
    {
        // The depth is tested here and in parseUnary() because every recursion passes through one
        // of them. A parenthesis costs nine levels, the way down from here to parsePrimary() and
        // back: the sixth nested one reaches parseUnary() at depth 61 and parses, the seventh
        // would reach it at 70 and fails.
        if (depth > maxDepth) {
            return -2;
        }
        const int condition = parseOr(depth + 1);
        if (condition < 0) {
            return condition;
        }
        if (!accept("?")) {
            return condition;
        }
        const int yes = parseConditional(depth + 1);
        if (yes < 0 || !accept(":")) {
            return -2;
        }
        // Recursing for the last branch groups chains to the right, as C does: "a ? 0 : b ? 1 : 2"
        // is read as "a ? 0 : (b ? 1 : 2)". Each further link costs a single level of depth.
        const int no = parseConditional(depth + 1);
        if (no < 0) {
            return -2;
        }
        return add(Conditional, condition, yes, no);
    }

    // The binary levels from here to parseProduct() share one pattern: parse an operand of the
    // next tighter level, then fold further operands into left. This gives left grouping, so
    // "9-3-2" is (9-3)-2 = 4, and a failed right operand sets left to -2, which ends the loop and
    // is returned.
    int parseOr(int depth)
    {
        int left = parseAnd(depth + 1);
        while (left >= 0 && accept("||")) {
            const int right = parseAnd(depth + 1);
            left = right < 0 ? -2 : add(Or, left, right);
        }
        return left;
    }

    int parseAnd(int depth)
    {
        int left = parseEquality(depth + 1);
        while (left >= 0 && accept("&&")) {
            const int right = parseEquality(depth + 1);
            left = right < 0 ? -2 : add(And, left, right);
        }
        return left;
    }

    int parseEquality(int depth)
    {
        int left = parseRelation(depth + 1);
        while (left >= 0) {
            Op op;
            if (accept("==")) {
                op = Equal;
            } else if (accept("!=")) {
                op = NotEqual;
            } else {
                break;
            }
            const int right = parseRelation(depth + 1);
            left = right < 0 ? -2 : add(op, left, right);
        }
        return left;
    }

    int parseRelation(int depth)
    {
        int left = parseSum(depth + 1);
        while (left >= 0) {
            Op op;
            // The two-character operators come first; otherwise "<" would match the start of "<="
            // and the "=" left behind would fail as an operand.
            if (accept("<=")) {
                op = LessEqual;
            } else if (accept(">=")) {
                op = GreaterEqual;
            } else if (accept("<")) {
                op = Less;
            } else if (accept(">")) {
                op = Greater;
            } else {
                break;
            }
            const int right = parseSum(depth + 1);
            left = right < 0 ? -2 : add(op, left, right);
        }
        return left;
    }

    int parseSum(int depth)
    {
        int left = parseProduct(depth + 1);
        while (left >= 0) {
            Op op;
            if (accept("+")) {
                op = Plus;
            } else if (accept("-")) {
                op = Minus;
            } else {
                break;
            }
            const int right = parseProduct(depth + 1);
            left = right < 0 ? -2 : add(op, left, right);
        }
        return left;
    }

    int parseProduct(int depth)
    {
        int left = parseUnary(depth + 1);
        while (left >= 0) {
            Op op;
            if (accept("*")) {
                op = Multiply;
            } else if (accept("/")) {
                op = Divide;
            } else if (accept("%")) {
                op = Modulo;
            } else {
                break;
            }
            const int right = parseUnary(depth + 1);
            left = right < 0 ? -2 : add(op, left, right);
        }
        return left;
    }

    // Calls itself for the operand, so "!!n" works, and "!" binds tighter than the binary
    // operators: "!n==0" is (!n)==0.
    int parseUnary(int depth)
    {
        if (depth > maxDepth) {
            return -2;
        }
        if (acceptSingle('!', '=')) {
            const int operand = parseUnary(depth + 1);
            return operand < 0 ? -2 : add(Not, operand);
        }
        return parsePrimary(depth + 1);
    }

    // Reads a parenthesised expression, "n" or a decimal number; anything else, including the end
    // of the text, is an error. Parentheses leave no node of their own, as the index of the inner
    // expression is passed on.
    int parsePrimary(int depth)
    {
        if (accept("(")) {
            const int inner = parseConditional(depth + 1);
            if (inner < 0 || !accept(")")) {
                return -2;
            }
            return inner;
        }
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == 'n') {
            ++m_pos;
            return add(Variable);
        }
        if (m_pos < m_text.size() && isAsciiDigit(m_text[m_pos])) {
            unsigned long value = 0;
            while (m_pos < m_text.size() && isAsciiDigit(m_text[m_pos])) {
                const unsigned long digit = (unsigned long)(m_text[m_pos] - '0');
                // Tests before multiplying, since unsigned overflow would wrap silently. With a
                // 64-bit unsigned long, 1844674407370955161 may still be followed by the digit 5,
                // which gives the maximum, but not by 6.
                if (value > (std::numeric_limits<unsigned long>::max() - digit) / 10) {
                    return -2;
                }
                value = value * 10 + digit;
                ++m_pos;
            }
            return add(Number, -1, -1, -1, value);
        }
        return -2;
    }

    // Walks the tree from the node at index. Once *ok is cleared it stays cleared, so the 0
    // returned for a failed part may flow through the rest of the calculation without hiding the
    // failure.
    unsigned long evaluate(int index, unsigned long n, bool *ok) const
    {
        const Node &node = m_nodes.at(index);
        switch (node.op) {
        case Variable:
            return n;
        case Number:
            return node.value;
        case Not:
            return evaluate(node.a, n, ok) == 0 ? 1 : 0;
        case Conditional:
            // Only the chosen branch is evaluated, and && and || stop early as in C. A guarded
            // division therefore does not fail: "n ? 10/n : 0" gives 0 for n = 0.
            return evaluate(node.a, n, ok) ? evaluate(node.b, n, ok) : evaluate(node.c, n, ok);
        case And:
            return evaluate(node.a, n, ok) && evaluate(node.b, n, ok) ? 1 : 0;
        case Or:
            return evaluate(node.a, n, ok) || evaluate(node.b, n, ok) ? 1 : 0;
        default:
            break;
        }
        // From here on both operands are needed. The arithmetic is unsigned and wraps around:
        // "n-1" for n = 0 is the largest unsigned long, so "n-1<5" is false there.
        const unsigned long left = evaluate(node.a, n, ok);
        const unsigned long right = evaluate(node.b, n, ok);
        switch (node.op) {
        case Multiply:
            return left * right;
        case Divide:
        case Modulo:
            // Must come before the operation, because dividing by zero is undefined in C++ and can
            // end the process.
            if (right == 0) {
                *ok = false;
                return 0;
            }
            return node.op == Divide ? left / right : left % right;
        case Plus:
            return left + right;
        case Minus:
            return left - right;
        case Less:
            return left < right;
        case Greater:
            return left > right;
        case LessEqual:
            return left <= right;
        case GreaterEqual:
            return left >= right;
        case Equal:
            return left == right;
        case NotEqual:
            return left != right;
        default:
            *ok = false;
            return 0;
        }
    }

    QByteArrayView m_text;
    qsizetype m_pos = 0;
    QList<Node> m_nodes;
    int m_root = -1;
};

// The counts a plural rule is tried with: every small one (where rules have their special
// cases), then the edges of larger ranges.
QList<unsigned long> probeCounts()
{
    QList<unsigned long> counts;
    for (unsigned long n = 0; n <= 1000; ++n) {
        counts.append(n);
    }
    // Adds the neighbours of each power of ten, such as 9999, 10000 and 10001. With a 64-bit
    // unsigned long the step after 10^18 still fits and ends the loop; with a 32-bit one the
    // product wraps, and the test for 0 ends it.
    for (unsigned long power = 10000; power != 0 && power <= 1000000000000000000UL; power *= 10) {
        counts << power - 1 << power << power + 1;
    }
    counts << std::numeric_limits<unsigned long>::max() - 1
           << std::numeric_limits<unsigned long>::max();
    return counts;
}

// Reads 32-bit words of a catalogue at arbitrary offsets, with bounds checks. It keeps a reference
// to the data, so the byte array must outlive the reader.
class MoReader
{
public:
    explicit MoReader(const QByteArray &data)
        : m_data(data)
    {
    }

    // Answers false and leaves *value untouched when the four bytes do not all lie inside the
    // data. Offsets are 64 bits wide so that sums of 32-bit fields from the file cannot wrap past
    // the check.
    bool word(quint64 offset, quint32 *value) const
    {
        if (offset + 4 > quint64(m_data.size())) {
            return false;
        }
        quint32 v;
        // Copying the bytes avoids a misaligned read, since an offset from the file need not be a
        // multiple of four.
        std::memcpy(&v, m_data.constData() + offset, 4);
        if (m_swapped) {
            // Reverses the byte order: 0xde120495 becomes 0x950412de.
            v = ((v & 0xff) << 24) | ((v & 0xff00) << 8) | ((v >> 8) & 0xff00) | (v >> 24);
        }
        *value = v;
        return true;
    }

    void setSwapped(bool swapped) { m_swapped = swapped; }
    const QByteArray &data() const { return m_data; }

private:
    const QByteArray &m_data;
    bool m_swapped = false;
};

// The value of header field @p name ("Plural-Forms"), up to the end of its line; empty when
// absent.
QByteArray headerField(QByteArrayView header, QByteArrayView name)
{
    qsizetype start = 0;
    while (start < header.size()) {
        qsizetype end = header.indexOf('\n', start);
        if (end < 0) {
            end = header.size();
        }
        const QByteArrayView line = header.sliced(start, end - start);
        // The colon must follow the name directly, so a longer field name with the same beginning
        // does not match. Case matters, and the first matching line wins.
        if (line.size() > name.size() && line.startsWith(name) && line[name.size()] == ':') {
            return line.sliced(name.size() + 1).trimmed().toByteArray();
        }
        start = end + 1;
    }
    return QByteArray();
}

// Answers a description of the first problem found, or no value when the field passes.
std::optional<QString> checkPluralForms(QByteArrayView field)
{
    // "nplurals=3; plural=(n==1 ? 0 : n%10>=2 ? 1 : 2);"
    const qsizetype counted = field.indexOf("nplurals");
    // This cannot hit the "nplurals=" part, where an "s" stands between "plural" and "=".
    const qsizetype rule = field.indexOf("plural=");
    if (counted < 0 || rule < 0) {
        return QStringLiteral("Plural-Forms without nplurals or plural");
    }
    qsizetype pos = counted + 8;
    while (pos < field.size() && (field[pos] == ' ' || field[pos] == '=')) {
        ++pos;
    }
    int count = 0;
    bool digits = false;
    // Stopping once count exceeds 1000 keeps the int from overflowing on a long run of digits: the
    // largest value reached is 10009, which the range check then refuses.
    while (pos < field.size() && isAsciiDigit(field[pos]) && count <= 1000) {
        count = count * 10 + (field[pos] - '0');
        digits = true;
        ++pos;
    }
    if (!digits || count < 1 || count > 100) {
        return QStringLiteral("nplurals out of range");
    }
    qsizetype exprStart = rule + 7;
    // The rule ends at the first semicolon, or at the end of the field when there is none.
    qsizetype exprEnd = field.indexOf(';', exprStart);
    if (exprEnd < 0) {
        exprEnd = field.size();
    }
    const PluralExpression expression(field.sliced(exprStart, exprEnd - exprStart));
    if (!expression.isValid()) {
        return QStringLiteral("plural expression does not parse");
    }
    // Built on the first call and shared by later ones.
    static const QList<unsigned long> counts = probeCounts();
    for (const unsigned long n : counts) {
        // Asks whether there is a value at all, not whether it is zero: 0 is a normal result, the
        // first plural form.
        if (!expression.evaluate(n)) {
            return QStringLiteral("plural expression divides by zero for n = %1").arg(n);
        }
    }
    return std::nullopt;
}

} // namespace

namespace ZCatalogueCheck {

// Accepts two or three letters, then optionally "_" with two or three letters or digits, "." with
// a codeset and "@" with a modifier, in that order. "pt_BR", "es_419" and "sr@latin" pass; "C",
// "zh_Hant" and "de-AT" do not. A slash is never accepted, and a dot only in front of a codeset,
// so an accepted code is a single path component other than "..".
bool isLanguageCode(QByteArrayView code)
{
    if (code.size() < 2 || code.size() > maxCodeLength) {
        return false;
    }
    qsizetype i = 0;
    while (i < code.size() && isAsciiLetter(code[i])) {
        ++i;
    }
    if (i < 2 || i > 3) {
        return false;
    }
    if (i < code.size() && code[i] == '_') {
        const qsizetype start = ++i;
        while (i < code.size() && isAsciiAlnum(code[i])) {
            ++i;
        }
        const qsizetype length = i - start;
        if (length < 2 || length > 3) {
            return false;
        }
    }
    if (i < code.size() && code[i] == '.') {
        const qsizetype start = ++i;
        while (i < code.size() && (isAsciiAlnum(code[i]) || code[i] == '-' || code[i] == '_')) {
            ++i;
        }
        if (i == start) {
            return false;
        }
    }
    if (i < code.size() && code[i] == '@') {
        const qsizetype start = ++i;
        while (i < code.size() && isAsciiAlnum(code[i])) {
            ++i;
        }
        if (i == start) {
            return false;
        }
    }
    // Each optional part is skipped when its sign is missing, so this is what refuses stray
    // characters and parts in the wrong order.
    return i == code.size();
}

// Keeps the valid entries of a colon-separated list in their order, duplicates included, and drops
// the others: "de:../x::fr" becomes "de:fr". At most 32 entries are kept; the result is empty when
// none is valid.
QByteArray cleanLanguageList(QByteArrayView list)
{
    QByteArray clean;
    int kept = 0;
    qsizetype start = 0;
    while (start <= list.size() && kept < 32) {
        qsizetype end = list.indexOf(':', start);
        if (end < 0) {
            end = list.size();
        }
        const QByteArrayView entry = list.sliced(start, end - start);
        if (isLanguageCode(entry)) {
            if (!clean.isEmpty()) {
                clean += ':';
            }
            clean += entry.toByteArray();
            ++kept;
        }
        start = end + 1;
    }
    return clean;
}

// Parses the expression anew on each call. No value means either that it does not parse or that it
// divides by zero for this n.
std::optional<unsigned long> evaluatePlural(QByteArrayView expression, unsigned long n)
{
    const PluralExpression parsed(expression);
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    return parsed.evaluate(n);
}

// Checks the structure from the outside in: header, string tables, each string, hash table, plural
// rule. Later steps rely on the bounds established by earlier ones, so their order matters.
// Answers the first problem, or no value when the catalogue passes.
std::optional<QString> check(const QByteArray &mo)
{
    MoReader reader(mo);
    quint32 magic = 0;
    if (!reader.word(0, &magic)) {
        return QStringLiteral("too short");
    }
    // The magic number is read unswapped; when it appears reversed, the file has the other byte
    // order. This has to be settled before the remaining words are read.
    if (magic == 0xde120495) {
        reader.setSwapped(true);
    } else if (magic != 0x950412de) {
        return QStringLiteral("not a compiled catalogue");
    }
    quint32 revision = 0;
    quint32 count = 0;
    quint32 originals = 0;
    quint32 translations = 0;
    quint32 hashSize = 0;
    quint32 hashOffset = 0;
    if (!reader.word(4, &revision) || !reader.word(8, &count) || !reader.word(12, &originals)
        || !reader.word(16, &translations) || !reader.word(20, &hashSize)
        || !reader.word(24, &hashOffset)) {
        return QStringLiteral("header cut short");
    }
    const quint32 major = revision >> 16;
    if (major > 1) {
        return QStringLiteral("unknown revision %1").arg(revision);
    }
    if (major == 1) {
        // System-dependent strings carry their own tables; catalogues of this library never
        // use them, so a file that has any is refused rather than half checked.
        quint32 segments = 0;
        quint32 strings = 0;
        if (!reader.word(28, &segments) || !reader.word(36, &strings)) {
            return QStringLiteral("header cut short");
        }
        if (segments != 0 || strings != 0) {
            return QStringLiteral("system-dependent strings are not supported");
        }
    }
    const quint64 size = quint64(mo.size());
    // Each table holds count entries of 8 bytes, a length and then an offset. The product is taken
    // in 64 bits, as a large count times 8 would wrap in 32.
    if (quint64(originals) + quint64(count) * 8 > size
        || quint64(translations) + quint64(count) * 8 > size) {
        return QStringLiteral("string tables outside the file");
    }
    QByteArrayView header;
    bool headerFound = false;
    for (quint32 i = 0; i < count; ++i) {
        for (const quint32 table : {originals, translations}) {
            quint32 length = 0;
            quint32 offset = 0;
            if (!reader.word(quint64(table) + quint64(i) * 8, &length)
                || !reader.word(quint64(table) + quint64(i) * 8 + 4, &offset)) {
                return QStringLiteral("string tables outside the file");
            }
            // The string and the NUL that ends it.
            if (quint64(offset) + quint64(length) >= size
                || mo.at(qsizetype(offset + length)) != 0) {
                return QStringLiteral("string %1 outside the file or unterminated").arg(i);
            }
            // The translation of the empty original is the catalogue's header; the first such
            // entry counts. Its bounds are checked here because the originals come first in the
            // inner loop, so the translation of entry i has not been checked yet.
            if (table == originals && length == 0 && !headerFound) {
                quint32 headerLength = 0;
                quint32 headerOffset = 0;
                if (!reader.word(quint64(translations) + quint64(i) * 8, &headerLength)
                    || !reader.word(quint64(translations) + quint64(i) * 8 + 4, &headerOffset)
                    || quint64(headerOffset) + quint64(headerLength) >= size) {
                    return QStringLiteral("header entry outside the file");
                }
                // A view into mo without a copy, valid as long as mo is unchanged.
                header = QByteArrayView(mo.constData() + headerOffset, qsizetype(headerLength));
                headerFound = true;
            }
        }
    }
    // gettext reads the hash table only when it has more than two slots.
    if (hashSize > 2) {
        if (quint64(hashOffset) + quint64(hashSize) * 4 > size) {
            return QStringLiteral("hash table outside the file");
        }
        for (quint32 i = 0; i < hashSize; ++i) {
            quint32 entry = 0;
            reader.word(quint64(hashOffset) + quint64(i) * 4, &entry);
            // A slot holds 0 when empty, otherwise the string's index plus one, so count itself is
            // still a valid entry. The result of word() needs no test, as the whole table was
            // found to lie inside the file.
            if (entry > count) {
                return QStringLiteral("hash table names a string that does not exist");
            }
        }
    }
    if (headerFound) {
        const QByteArray plural = headerField(header, "Plural-Forms");
        // A catalogue without a header, or with a missing or empty Plural-Forms field, is accepted
        // without a plural check.
        if (!plural.isEmpty()) {
            if (auto problem = checkPluralForms(plural)) {
                return problem;
            }
        }
    }
    return std::nullopt;
}

} // namespace ZCatalogueCheck

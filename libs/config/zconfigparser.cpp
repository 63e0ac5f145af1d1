// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigparser_p.h"

#include <QSet>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// QString::fromUtf8() drops a leading byte-order mark; a value or key may start with U+FEFF.
QString utf8(const char *s, qsizetype size)
{
    if (size >= 3 && uchar(s[0]) == 0xef && uchar(s[1]) == 0xbb && uchar(s[2]) == 0xbf) {
        return QChar(0xfeff) + utf8(s + 3, size - 3);
    }
    return QString::fromUtf8(s, size);
}

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

inline int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

void appendHex(QString &out, ushort c)
{
    static const char digits[] = "0123456789abcdef";
    out += QLatin1String("\\x");
    out += QLatin1Char(digits[(c >> 4) & 0xf]);
    out += QLatin1Char(digits[c & 0xf]);
}

inline bool inSet(const char *set, ushort u)
{
    if (!set || u >= 0x80) {
        return false;
    }
    for (; *set; ++set) {
        if (uchar(*set) == u) {
            return true;
        }
    }
    return false;
}

// Escapes what the parser would otherwise take apart: backslashes, line breaks, control
// characters, the characters in @p special, blanks at either end (which are trimmed) and, for
// keys and group names (@p leading), a first character that would start a comment or a header.
QString escape(const QString &text, const char *special, const char *leading = nullptr)
{
    // Most texts need nothing: hand them back without a copy.
    const int n0 = text.size();
    bool needed = n0 > 0 && (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' '));
    if (!needed && n0 > 0 && leading) {
        const ushort f = text.front().unicode();
        needed = f && inSet(leading, f);
    }
    for (const QChar *c = text.constData(), *end = c + n0; !needed && c < end; ++c) {
        const ushort u = c->unicode();
        needed = u < 0x20 || u == '\\' || u == 0x7f || inSet(special, u);
    }
    if (!needed) {
        return text;
    }
    QString out;
    out.reserve(text.size() + 8);
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (i == 0 && u && inSet(leading, u)) {
            appendHex(out, u);
            continue;
        }
        switch (u) {
        case '\\':
            out += QLatin1String("\\\\");
            continue;
        case '\n':
            out += QLatin1String("\\n");
            continue;
        case '\t':
            out += QLatin1String("\\t");
            continue;
        case '\r':
            out += QLatin1String("\\r");
            continue;
        case ' ':
            if (i == 0 || i == n - 1) {
                out += QLatin1String("\\s");
                continue;
            }
            break;
        default:
            break;
        }
        if (u < 0x20 || u == 0x7f || inSet(special, u)) {
            appendHex(out, u);
        } else {
            out += c;
        }
    }
    return out;
}

// The inverse of escape(); @p listMode stops at unescaped commas (see splitList).
QString unescape(const QString &raw, int &pos, bool listMode)
{
    QString out;
    const int n = raw.size();
    out.reserve(n - pos);
    while (pos < n) {
        const QChar c = raw.at(pos);
        if (listMode && c == QLatin1Char(',')) {
            break;
        }
        if (c != QLatin1Char('\\') || pos + 1 >= n) {
            out += c;
            ++pos;
            continue;
        }
        const QChar e = raw.at(pos + 1);
        pos += 2;
        switch (e.unicode()) {
        case '\\':
            out += QLatin1Char('\\');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 's':
            out += QLatin1Char(' ');
            break;
        case ',':
            out += QLatin1Char(',');
            break;
        case 'x':
            if (pos + 1 < n && hexValue(raw.at(pos)) >= 0 && hexValue(raw.at(pos + 1)) >= 0) {
                out += QChar(ushort(hexValue(raw.at(pos)) * 16 + hexValue(raw.at(pos + 1))));
                pos += 2;
            } else {
                out += QLatin1String("\\x");
            }
            break;
        default:
            // Unknown escapes are kept as they stand.
            out += QLatin1Char('\\');
            out += e;
            break;
        }
    }
    return out;
}

QString unescapeAll(const QString &raw)
{
    if (!raw.contains(QLatin1Char('\\'))) {
        return raw;
    }
    int pos = 0;
    return unescape(raw, pos, false);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Lines

namespace {

enum class LineKind : quint8 {
    Other, // blank, comment
    LockLine, // "[$i]" (locks the file when it comes before the first header)
    Header,
    BadHeader,
    Entry,
    Malformed,
};

struct Line
{
    const char *begin; // first byte of the line (after a byte-order mark)
    const char *contentEnd; // before the line ending
    const char *next; // first byte of the next line
};

inline Line nextLine(const char *p, const char *end)
{
    const char *nl = static_cast<const char *>(memchr(p, '\n', size_t(end - p)));
    if (!nl) {
        return Line {p, end, end};
    }
    const char *ce = (nl > p && nl[-1] == '\r') ? nl - 1 : nl;
    return Line {p, ce, nl + 1};
}

// What one line holds; pointers into the line.
struct Parsed
{
    LineKind kind = LineKind::Other;
    const char *s = nullptr; // header: after '[', entry: first byte of the key
    const char *keyEnd = nullptr; // header: the ']', entry: end of the key without markers
    const char *markerEnd = nullptr; // entry: end of the key with its markers
    const char *valueBegin = nullptr;
    const char *valueEnd = nullptr;
    bool immutable = false;
    bool expand = false;
};

Parsed classify(const char *s, const char *e)
{
    Parsed out;
    while (s < e && isBlank(*s))
        ++s;
    while (e > s && (isBlank(e[-1]) || e[-1] == '\r'))
        --e;
    if (s == e || *s == '#' || *s == ';') {
        return out;
    }
    if (*s == '[') {
        if (e - s == 4 && memcmp(s, "[$i]", 4) == 0) {
            out.kind = LineKind::LockLine;
            return out;
        }
        const char *close = static_cast<const char *>(memchr(s + 1, ']', size_t(e - s - 1)));
        if (!close || close == s + 1) {
            out.kind = LineKind::BadHeader;
            return out;
        }
        out.kind = LineKind::Header;
        out.s = s + 1;
        out.keyEnd = close;
        const char *rest = close + 1;
        out.immutable = e - rest >= 4 && memcmp(rest, "[$i]", 4) == 0;
        return out;
    }
    const char *eq = static_cast<const char *>(memchr(s, '=', size_t(e - s)));
    if (!eq) {
        out.kind = LineKind::Malformed;
        return out;
    }
    const char *ke = eq;
    while (ke > s && isBlank(ke[-1]))
        --ke;
    out.markerEnd = ke;
    // Markers "[$i]", "[$e]" or "[$ie]" end the key.
    if (ke - s >= 4 && ke[-1] == ']') {
        const char *open = ke - 2;
        while (open > s && *open != '[')
            --open;
        if (*open == '[' && open + 1 < ke && open[1] == '$') {
            for (const char *m = open + 2; m < ke - 1; ++m) {
                if (*m == 'i')
                    out.immutable = true;
                else if (*m == 'e')
                    out.expand = true;
            }
            ke = open;
            // "key [$e]=" is the key "key", as "key =" is: the blanks go either way.
            while (ke > s && isBlank(ke[-1]))
                --ke;
        }
    }
    if (ke == s) {
        out.kind = LineKind::Malformed;
        return out;
    }
    const char *vs = eq + 1;
    while (vs < e && isBlank(*vs))
        ++vs;
    out.kind = LineKind::Entry;
    out.s = s;
    out.keyEnd = ke;
    out.valueBegin = vs;
    out.valueEnd = e;
    return out;
}

// classify() for the header scan, which only needs to tell headers, entries and malformed
// lines apart: an entry's key and value are not looked at. (A line that does not start with
// "[" cannot have a key of markers alone.)
Parsed classifyQuickly(const char *s, const char *e)
{
    while (s < e && isBlank(*s))
        ++s;
    while (e > s && (isBlank(e[-1]) || e[-1] == '\r'))
        --e;
    Parsed out;
    if (s == e || *s == '#' || *s == ';') {
        return out;
    }
    if (*s == '[') {
        return classify(s, e);
    }
    const char *eq = static_cast<const char *>(memchr(s, '=', size_t(e - s)));
    out.kind = (!eq || eq == s) ? LineKind::Malformed : LineKind::Entry;
    return out;
}

bool isLocaleSuffix(const QString &key, qsizetype open)
{
    if (open <= 0 || open + 2 >= key.size()) {
        return false;
    }
    const QChar first = key.at(open + 1);
    if (first.unicode() >= 0x80 || !first.isLetter()) {
        return false;
    }
    for (qsizetype i = open + 2; i < key.size() - 1; ++i) {
        const QChar c = key.at(i);
        if (c.unicode() >= 0x80
            || !(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@')
                || c == QLatin1Char('.') || c == QLatin1Char('-'))) {
            return false;
        }
    }
    return true;
}

// The canonical key of the key text of a file: a localized suffix ("[de]") stays as it is, the
// rest gets the escaping escapeKey() gives.
// Whether the key text is plain ASCII that is its own canonical form (most keys are).
bool isPlainKey(const char *s, const char *e)
{
    if (*s == '#' || *s == ';') {
        return false;
    }
    for (const char *c = s; c < e; ++c) {
        const uchar u = uchar(*c);
        if (u < 0x20 || u >= 0x7f || u == '\\' || u == '[' || u == '$' || u == '=') {
            return false;
        }
    }
    return true;
}

QString canonicalKey(const char *s, const char *e)
{
    if (isPlainKey(s, e)) {
        return QString::fromLatin1(s, e - s);
    }
    QString key = utf8(s, e - s);
    qsizetype baseEnd = key.size();
    if (!key.isEmpty() && key.back() == QLatin1Char(']')) {
        const qsizetype open = key.lastIndexOf(QLatin1Char('['));
        if (isLocaleSuffix(key, open)) {
            baseEnd = open;
        }
    }
    const QString base = baseEnd == key.size() ? key : key.left(baseEnd);
    const QString canonical = ZConfigParser::escapeKey(unescapeAll(base));
    if (baseEnd == key.size()) {
        return canonical;
    }
    return canonical + QStringView(key).mid(baseEnd);
}

QString groupName(const Parsed &p)
{
    return unescapeAll(utf8(p.s, p.keyEnd - p.s));
}

const char *skipByteOrderMark(const char *p, const char *end)
{
    if (end - p >= 3 && uchar(p[0]) == 0xef && uchar(p[1]) == 0xbb && uchar(p[2]) == 0xbf) {
        return p + 3;
    }
    return p;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Groups

ZConfigEntry *ZConfigGroupData::find(const QString &key)
{
    // Looked up without copying shared entries first: most lookups find nothing to change.
    if (!d || !std::as_const(d)->table.contains(key)) {
        return nullptr;
    }
    return d->table.find(key);
}

ZConfigEntry &ZConfigGroupData::slot(const QString &key, bool *added)
{
    if (!d) {
        d = new Shared;
    }
    ZConfigEntry &entry = d->table.slot(key, added);
    if (*added && !d->localized && !key.isEmpty() && key.back() == QLatin1Char(']')) {
        d->localized = ZConfigParser::isLocalizedKey(key);
    }
    return entry;
}

void ZConfigGroupData::set(const QString &key, const ZConfigEntry &entry)
{
    bool added = false;
    slot(key, &added) = entry;
}

void ZConfigGroupData::remove(const QString &key)
{
    if (d && std::as_const(d)->table.contains(key)) {
        d->table.remove(key);
    }
}

void ZConfigGroupData::reserve(qsizetype size)
{
    if (!d) {
        d = new Shared;
    }
    d->table.reserve(size);
}

void ZConfigGroupData::addParsed(const QString &key, ZConfigEntry &&entry)
{
    if (!d) {
        d = new Shared;
    }
    if (!d->localized && !key.isEmpty() && key.back() == QLatin1Char(']')) {
        d->localized = ZConfigParser::isLocalizedKey(key);
    }
    d->table.add(key, std::move(entry));
}

void ZConfigGroupData::settleParsed()
{
    if (d) {
        d->table.settle();
    }
}

QStringList ZConfigGroupData::keys() const
{
    QStringList out;
    out.reserve(size());
    forEach([&out](const QString &key, const ZConfigEntry &) { out.append(key); });
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reading

ZConfigFileData parseFileData(const QByteArray &contents)
{
    ZConfigFileData data;
    data.m_buffer = contents;
    const char *const base = data.m_buffer.constData();
    const char *p = skipByteOrderMark(base, base + data.m_buffer.size());
    const char *const end = base + data.m_buffer.size();

    QString group = ZConfigParser::defaultGroupName();
    bool groupValid = true;
    bool sawHeader = false;
    bool defaultHasEntries = false;
    qsizetype rangeBegin = p - base;
    int lineNo = 0;
    data.m_sections = std::make_shared<ZConfigFileData::SectionTable>();
    ZConfigFileData::SectionTable &sections = *data.m_sections;
    // Entries go to the group of the last header; a later header may move the table's memory,
    // and sets this again.
    ZConfigFileData::Sections *current = &sections[group];

    auto malformed = [&data, &lineNo]() {
        if (data.malformedLines++ == 0) {
            data.firstMalformedLine = lineNo;
        }
    };
    qsizetype rangeLines = 0;
    auto closeRange = [&](qsizetype at) {
        if (current && at > rangeBegin) {
            current->ranges.append({rangeBegin, at, rangeLines});
        }
        rangeLines = 0;
    };

    while (p < end) {
        const Line line = nextLine(p, end);
        p = line.next;
        ++lineNo;
        ++rangeLines;
        const Parsed parsed = classifyQuickly(line.begin, line.contentEnd);
        switch (parsed.kind) {
        case LineKind::Other:
            break;
        case LineKind::LockLine:
            if (!sawHeader) {
                data.immutable = true;
                break;
            }
            // Further down, "[$i]" reads as the header of a group named "$i".
            Q_FALLTHROUGH();
        case LineKind::Header: {
            closeRange(line.begin - base);
            sawHeader = true;
            group = parsed.kind == LineKind::Header ? groupName(parsed) : QStringLiteral("$i");
            bool added = false;
            ZConfigFileData::Sections &section = sections.slot(group, &added);
            if (added && group != ZConfigParser::defaultGroupName()) {
                data.m_groupOrder.append(group);
            }
            if (group == ZConfigParser::defaultGroupName() && !defaultHasEntries) {
                defaultHasEntries = true; // a "[<default>]" header names the default group
                data.m_groupOrder.prepend(group);
            }
            // A locked group locks even when it has no entries of its own.
            section.immutable = section.immutable || parsed.immutable;
            current = &section;
            groupValid = true;
            rangeBegin = line.next - base;
            break;
        }
        case LineKind::BadHeader:
            closeRange(line.begin - base);
            sawHeader = true;
            malformed();
            groupValid = false; // entries below an unreadable header belong nowhere
            current = nullptr;
            break;
        case LineKind::Entry:
            if (current) {
                current->hasEntries = true;
            }
            if (groupValid && !sawHeader && !defaultHasEntries) {
                defaultHasEntries = true;
                data.m_groupOrder.prepend(ZConfigParser::defaultGroupName());
            }
            break;
        case LineKind::Malformed:
            if (groupValid) {
                malformed();
            }
            break;
        }
    }
    closeRange(end - base);
    return data;
}

ZConfigFileData ZConfigParser::parse(const QByteArray &contents)
{
    return parseFileData(contents);
}

bool ZConfigFileData::sameGroupText(const QString &name, const ZConfigFileData &other) const
{
    const Sections *mine = section(name);
    const Sections *theirs = other.section(name);
    const bool here = mine != nullptr;
    const bool there = theirs != nullptr;
    if (!here || !there) {
        return here == there;
    }
    if (mine->immutable != theirs->immutable || mine->ranges.size() != theirs->ranges.size()) {
        return false;
    }
    for (qsizetype i = 0; i < mine->ranges.size(); ++i) {
        const Range &a = mine->ranges.at(i);
        const Range &b = theirs->ranges.at(i);
        if (a.end - a.begin != b.end - b.begin
            || memcmp(m_buffer.constData() + a.begin, other.m_buffer.constData() + b.begin,
                   size_t(a.end - a.begin))
                != 0) {
            return false;
        }
    }
    return true;
}

QStringList ZConfigFileData::sectionNames() const
{
    QStringList out;
    if (m_sections) {
        out.reserve(m_sections->size());
        m_sections->forEach([&out](const QString &name, const Sections &) { out.append(name); });
    }
    return out;
}

const ZConfigGroupData *ZConfigFileData::group(const QString &name) const
{
    const Sections *sit = section(name);
    if (!sit) {
        return nullptr;
    }
    if (sit->parsed) {
        return &sit->entries;
    }
    // First the entry lines; plain keys then share one block of characters (kept by this
    // object) instead of an allocation each.
    struct Found
    {
        Parsed parsed;
        bool plain;
    };
    std::vector<Found> found;
    qsizetype lines = 0;
    sit->ranges.forEach([&lines](const Range &range) { lines += range.lines; });
    found.reserve(size_t(lines));
    qsizetype poolSize = 0;
    const char *const base = m_buffer.constData();
    for (qsizetype r = 0; r < sit->ranges.size(); ++r) {
        const Range &range = sit->ranges.at(r);
        const char *p = base + range.begin;
        const char *const end = base + range.end;
        while (p < end) {
            const Line line = nextLine(p, end);
            p = line.next;
            const Parsed parsed = classify(line.begin, line.contentEnd);
            if (parsed.kind == LineKind::Entry) {
                const bool plain = isPlainKey(parsed.s, parsed.keyEnd);
                if (plain) {
                    poolSize += parsed.keyEnd - parsed.s;
                }
                found.push_back(Found {parsed, plain});
            }
        }
    }
    QString pool(poolSize, Qt::Uninitialized);
    QChar *next = pool.data();
    ZConfigGroupData g;
    g.immutable = sit->immutable;
    g.reserve(qsizetype(found.size()));
    for (const Found &f : found) {
        ZConfigEntry entry;
        entry.immutable = f.parsed.immutable;
        entry.expand = f.parsed.expand;
        // The value stays in the buffer this object keeps.
        entry.raw = QByteArray::fromRawData(
            f.parsed.valueBegin, qsizetype(f.parsed.valueEnd - f.parsed.valueBegin));
        QString key;
        if (f.plain) {
            const qsizetype n = f.parsed.keyEnd - f.parsed.s;
            for (qsizetype i = 0; i < n; ++i) {
                next[i] = QLatin1Char(f.parsed.s[i]);
            }
            key = QString::fromRawData(next, n);
            next += n;
        } else {
            key = canonicalKey(f.parsed.s, f.parsed.keyEnd);
        }
        g.addParsed(key, std::move(entry));
    }
    // A later duplicate overwrites the earlier value in place.
    g.settleParsed();
    sit->pool = std::move(pool);
    sit->entries = std::move(g);
    sit->parsed = true;
    return &sit->entries;
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

struct DocGroup
{
    QList<int> headers;
    QList<int> entries;
    QHash<QString, int> lastLine; // of each key; earlier ones through DocLine::previous
    int lastEntry = -1;
};

struct DocLine
{
    qsizetype begin;
    qsizetype contentEnd;
    qsizetype next;
    qsizetype valueBegin = -1; // entries
    qsizetype keyBegin = -1;
    qsizetype keyEnd = -1;
    qsizetype markerEnd = -1;
    int header = -1; // the line of the header above (entries and headers of a valid group)
    int previous = -1; // entries: the line of the same key before, in the same group
    int group = -1; // entries of a group to edit: its index
    bool expand = false;
    bool immutable = false;
};

QByteArray markerText(bool immutable, bool expand)
{
    if (!immutable && !expand) {
        return QByteArray();
    }
    QByteArray out("[$");
    if (immutable) {
        out += 'i';
    }
    if (expand) {
        out += 'e';
    }
    out += ']';
    return out;
}

// Whether the text after @p from is empty or its last line holds only blanks.
// Where applyEdits() puts the new file: a buffer, or a writer in pieces (for large files, so
// that the old and the new file need not both be in memory). The last bytes stay held until the
// end, where a missing final newline is restored and a leading U+FEFF is protected.
class EditOutput
{
public:
    EditOutput(QByteArray *buffer, const ZConfigParser::EditWriter *writer)
        : m_buffer(buffer)
        , m_writer(writer)
    {
    }
    void reserve(qsizetype size)
    {
        if (m_buffer && size > m_held.size()) {
            m_held.resize(size);
        }
    }
    void append(const char *p, qsizetype n)
    {
        if (m_used + n > m_held.size()) {
            m_held.resize(std::max({2 * m_held.size(), m_used + n, qsizetype(256)}));
        }
        memcpy(m_held.data() + m_used, p, size_t(n));
        m_used += n;
        if (m_writer && m_used > 2 * Window) {
            flush(m_used - Window);
        }
    }
    EditOutput &operator+=(const QByteArray &bytes)
    {
        append(bytes.constData(), bytes.size());
        return *this;
    }
    EditOutput &operator+=(char c)
    {
        append(&c, 1);
        return *this;
    }
    qsizetype size() const { return m_written + m_used; }
    // The byte at @p i, or -1 when it was written out already.
    int at(qsizetype i) const { return i >= m_written ? int(uchar(m_held.at(i - m_written))) : -1; }
    // Ends the output: @p chopEol when it ends with @p eol, then @p eol before it all when it
    // starts with a byte-order mark and @p guardMark. False when the writer failed.
    bool finish(bool chopEol, bool guardMark, const QByteArray &eol)
    {
        if (chopEol && QByteArrayView(m_held.constData(), m_used).endsWith(eol)) {
            m_used -= eol.size();
        }
        if (!m_writer) {
            m_held.resize(m_used);
            if (guardMark && m_held.startsWith("\xef\xbb\xbf")) {
                m_held.prepend(eol); // a key's own U+FEFF must not read as a byte-order mark
            }
            *m_buffer = std::move(m_held);
            return true;
        }
        m_guardMark = guardMark;
        m_eol = eol;
        flush(m_used);
        return m_ok;
    }

private:
    static constexpr qsizetype Window = 64 * 1024;

    void flush(qsizetype n)
    {
        if (m_written == 0 && n > 0) {
            // The first bytes of the file: the guard is decided now (see finish()).
            if (m_guardMark
                && QByteArrayView(m_held.constData(), m_used).startsWith("\xef\xbb\xbf")) {
                m_ok = m_ok && (*m_writer)(m_eol.constData(), m_eol.size());
            }
        }
        m_ok = m_ok && (*m_writer)(m_held.constData(), n);
        memmove(m_held.data(), m_held.constData() + n, size_t(m_used - n));
        m_used -= n;
        m_written += n;
    }

    QByteArray *m_buffer;
    const ZConfigParser::EditWriter *m_writer;
    QByteArray m_held; // its first m_used bytes are the output not written yet
    qsizetype m_used = 0;
    qsizetype m_written = 0;
    bool m_ok = true;
    bool m_guardMark = false;
    QByteArray m_eol;

public:
    // Set before any byte is written in pieces: the first flush needs them.
    void setGuard(bool guardMark, const QByteArray &eol)
    {
        m_guardMark = guardMark;
        m_eol = eol;
    }
};

bool endsWithBlankLine(const EditOutput &out, qsizetype from)
{
    qsizetype e = out.size();
    if (e > from && out.at(e - 1) == '\n') {
        --e;
    }
    for (qsizetype i = e - 1; i >= from; --i) {
        const int c = out.at(i);
        if (c < 0) {
            return true; // a run of blanks longer than what is held: blank enough
        }
        if (c == '\n') {
            return true;
        }
        if (c != ' ' && c != '\t' && c != '\r') {
            return false;
        }
    }
    return true;
}

void appendUtf8(EditOutput &out, const QString &text)
{
    char ascii[256];
    const QChar *c = text.constData();
    const QChar *const end = c + text.size();
    while (c < end) {
        qsizetype n = 0;
        for (; c + n < end && n < qsizetype(sizeof ascii); ++n) {
            const ushort u = c[n].unicode();
            if (u >= 0x80) {
                out += QStringView(c, end - c).toUtf8();
                return;
            }
            ascii[n] = char(u);
        }
        out.append(ascii, n);
        c += n;
    }
}

void appendEntryLine(EditOutput &out, const ZConfigEdits::Key &key, const QByteArray &eol)
{
    appendUtf8(out, *key.key);
    out += markerText(key.entry->immutable, key.entry->expand);
    out += '=';
    out += key.entry->raw;
    out += eol;
}

} // namespace

static bool applyEditsTo(const QByteArray &contents, const ZConfigEdits &edits, QByteArray *buffer,
    const ZConfigParser::EditWriter *writer);

QByteArray ZConfigParser::applyEdits(const QByteArray &contents, const ZConfigEdits &edits)
{
    QByteArray out;
    applyEditsTo(contents, edits, &out, nullptr);
    return out;
}

bool ZConfigParser::applyEdits(
    const QByteArray &contents, const ZConfigEdits &edits, const EditWriter &writer)
{
    return applyEditsTo(contents, edits, nullptr, &writer);
}

namespace {

// The file as applyEdits() sees it: its lines, and where the entries of the groups to edit lie
// (the other groups' keys are not looked at).
struct EditDocument
{
    const char *base = nullptr;
    const char *start = nullptr; // after a byte-order mark
    const char *end = nullptr;
    QList<DocLine> lines;
    QList<DocGroup> groups;
    QHash<QString, int> groupIndex;
    int firstHeader = -1;
    QByteArray eol;
    bool missingFinalNewline = false;
    QString keyPool; // the characters of the plain keys that the groups' key tables point into
};

// What applyEdits() does to the lines: drop some, replace some, insert new ones after others,
// and append groups the file does not have yet.
struct EditPlan
{
    // Every written key of the edit (a new group has nothing to delete).
    struct NewGroup
    {
        const ZConfigEdits::Group *edit;
    };
    QList<bool> dropped;
    QHash<int, QByteArray> replaced;
    // New lines refer to the edits they come from.
    QHash<int, QList<const ZConfigEdits::Key *>> insertedAfter; // -1: at the start of the file
    QList<NewGroup> newGroups;
    QList<const ZConfigEdits::Key *> atEnd; // the default group's in a file without groups
};

// Splits the file into lines and notes, per group to edit, its headers and entries.
void scanDocument(const QByteArray &contents, const ZConfigEdits &edits, EditDocument &doc)
{
    using ZConfigParser::defaultGroupName;
    const char *const base = contents.constData();
    const char *const end = base + contents.size();
    const char *const start = skipByteOrderMark(base, end);
    doc.base = base;
    doc.start = start;
    doc.end = end;
    QList<DocLine> &lines = doc.lines;
    QList<DocGroup> &docGroups = doc.groups;
    QHash<QString, int> &groupIndex = doc.groupIndex;
    int &firstHeader = doc.firstHeader;
    QByteArray &eol = doc.eol;

    if (start == end) {
        doc.eol = "\n";
        return; // a new file: every group is new
    }
    QSet<QString> edited;
    edited.reserve(edits.groups.size());
    for (const ZConfigEdits::Group &edit : edits.groups) {
        edited.insert(edit.name);
    }
    lines.reserve(contents.count('\n') + 1);
    // The group of @p name, -2 for one that is not edited.
    auto groupOf = [&](const QString &name) {
        if (!edited.contains(name)) {
            return -2;
        }
        auto it = groupIndex.constFind(name);
        if (it != groupIndex.constEnd()) {
            return *it;
        }
        docGroups.append(DocGroup());
        groupIndex.insert(name, int(docGroups.size() - 1));
        return int(docGroups.size() - 1);
    };
    int current = groupOf(defaultGroupName()); // -1: below an unreadable header
    int currentHeader = -1;
    bool sawHeader = false;
    for (const char *p = start; p < end;) {
        const Line line = nextLine(p, end);
        p = line.next;
        DocLine doc {line.begin - base, line.contentEnd - base, line.next - base};
        const int index = int(lines.size());
        if (eol.isEmpty() && line.next > line.contentEnd) {
            eol = QByteArray(line.contentEnd, qsizetype(line.next - line.contentEnd));
        }
        const Parsed parsed = classify(line.begin, line.contentEnd);
        switch (parsed.kind) {
        case LineKind::LockLine:
            if (!sawHeader) {
                break;
            }
            Q_FALLTHROUGH();
        case LineKind::Header: {
            if (!sawHeader) {
                firstHeader = index;
            }
            sawHeader = true;
            const QString name
                = parsed.kind == LineKind::Header ? groupName(parsed) : QStringLiteral("$i");
            current = groupOf(name);
            if (current >= 0) {
                docGroups[current].headers.append(index);
            }
            currentHeader = index;
            doc.header = index;
            break;
        }
        case LineKind::BadHeader:
            if (!sawHeader) {
                firstHeader = index;
            }
            sawHeader = true;
            current = -1;
            break;
        case LineKind::Entry: {
            if (current < 0) {
                break;
            }
            doc.valueBegin = parsed.valueBegin - base;
            doc.keyBegin = parsed.s - base;
            doc.keyEnd = parsed.keyEnd - base;
            doc.group = current;
            doc.markerEnd = parsed.markerEnd - base;
            doc.header = currentHeader;
            doc.expand = parsed.expand;
            doc.immutable = parsed.immutable;
            docGroups[current].entries.append(index);
            docGroups[current].lastEntry = index;
            break;
        }
        case LineKind::Other:
        case LineKind::Malformed:
            break;
        }
        lines.append(doc);
    }
    if (eol.isEmpty()) {
        eol = "\n";
    }
    doc.missingFinalNewline
        = !lines.isEmpty() && lines.constLast().next == lines.constLast().contentEnd;
}

// Links each entry of a group to edit to the line of the same key before it; the keys of
// plain form share one block of characters.
void indexKeys(EditDocument &doc)
{
    const char *const base = doc.base;
    QList<DocLine> &lines = doc.lines;
    QList<DocGroup> &docGroups = doc.groups;
    qsizetype poolSize = 0;
    for (const DocLine &line : std::as_const(lines)) {
        if (line.group >= 0 && isPlainKey(base + line.keyBegin, base + line.keyEnd)) {
            poolSize += line.keyEnd - line.keyBegin;
        }
    }
    doc.keyPool = QString(poolSize, Qt::Uninitialized);
    QChar *nextChar = doc.keyPool.data();
    for (int i = 0; i < int(lines.size()); ++i) {
        DocLine &line = lines[i];
        if (line.group < 0) {
            continue;
        }
        const char *ks = base + line.keyBegin;
        const char *ke = base + line.keyEnd;
        QString key;
        if (isPlainKey(ks, ke)) {
            const qsizetype n = ke - ks;
            for (qsizetype c = 0; c < n; ++c) {
                nextChar[c] = QLatin1Char(ks[c]);
            }
            key = QString::fromRawData(nextChar, n);
            nextChar += n;
        } else {
            key = canonicalKey(ks, ke);
        }
        int &last = docGroups[line.group].lastLine[key];
        line.previous = last - 1;
        last = i + 1; // 0: none yet
    }
}

// Decides, edit by edit, which lines go, which change and where new ones go.
void planEdits(const EditDocument &doc, const ZConfigEdits &edits, EditPlan &plan)
{
    using ZConfigParser::defaultGroupName;
    const char *const base = doc.base;
    const QList<DocLine> &lines = doc.lines;
    const int firstHeader = doc.firstHeader;
    const int lineCount = int(lines.size());
    plan.dropped = QList<bool>(lineCount, false);
    QList<bool> &dropped = plan.dropped;
    QHash<int, QByteArray> &replaced = plan.replaced;
    QHash<int, QList<const ZConfigEdits::Key *>> &insertedAfter = plan.insertedAfter;
    QList<EditPlan::NewGroup> &newGroups = plan.newGroups;
    QList<const ZConfigEdits::Key *> &atEnd = plan.atEnd;
    for (const ZConfigEdits::Group &edit : edits.groups) {
        auto git = doc.groupIndex.constFind(edit.name);
        const DocGroup *group = git == doc.groupIndex.constEnd() ? nullptr : &doc.groups[*git];
        const bool isDefault = edit.name == defaultGroupName();
        if (group && edit.deleted) {
            for (int i : std::as_const(group->entries)) {
                dropped[i] = true;
            }
            for (int i : std::as_const(group->headers)) {
                dropped[i] = true;
            }
        }
        if (!group && !isDefault) {
            newGroups.append(EditPlan::NewGroup {&edit});
            continue;
        }
        QList<const ZConfigEdits::Key *> added;
        for (const ZConfigEdits::Key &key : edit.keys) {
            int existing = -1; // the last line of the key
            if (group && !edit.deleted) {
                existing = group->lastLine.value(*key.key) - 1;
            }
            if (!key.entry) {
                for (int i = existing; i >= 0; i = lines.at(i).previous) {
                    dropped[i] = true;
                }
                continue;
            }
            if (existing < 0) {
                added.append(&key);
                continue;
            }
            // The line the value was read from keeps its key, spacing and markers when they
            // still hold; only the value changes.
            const int at = existing;
            const DocLine &line = lines.at(at);
            QByteArray text;
            if (line.expand == key.entry->expand && line.immutable == key.entry->immutable) {
                text = QByteArray(base + line.begin, line.valueBegin - line.begin);
            } else if (base[line.keyEnd - 1] == ']') {
                // Without its markers, a key ending in "]" could read as one with markers
                // ("a[$x]"): it is written in its escaped form.
                text = QByteArray(base + line.begin, line.keyBegin - line.begin);
                text += key.key->toUtf8();
                text += markerText(key.entry->immutable, key.entry->expand);
                text += QByteArray(base + line.markerEnd, line.valueBegin - line.markerEnd);
            } else {
                text = QByteArray(base + line.begin, line.keyEnd - line.begin);
                text += markerText(key.entry->immutable, key.entry->expand);
                text += QByteArray(base + line.markerEnd, line.valueBegin - line.markerEnd);
            }
            text += key.entry->raw;
            replaced.insert(at, text);
        }
        if (added.isEmpty()) {
            continue;
        }
        if (group && group->lastEntry >= 0) {
            const int anchor = group->lastEntry;
            const int header = lines.at(anchor).header;
            if (header >= 0) {
                dropped[header] = false;
            }
            insertedAfter[anchor] += added;
        } else if (group && !group->headers.isEmpty()) {
            const int anchor = group->headers.constLast();
            dropped[anchor] = false;
            insertedAfter[anchor] += added;
        } else if (isDefault) {
            if (firstHeader >= 0) {
                insertedAfter[-1] += added;
            } else {
                atEnd += added;
            }
        } else {
            newGroups.append(EditPlan::NewGroup {&edit});
        }
    }
}

// Writes the file with the plan carried out.
bool writeEdited(const EditDocument &doc, const ZConfigEdits &edits, const EditPlan &plan,
    qsizetype size, QByteArray *buffer, const ZConfigParser::EditWriter *writer)
{
    const char *const base = doc.base;
    const char *const start = doc.start;
    const QList<DocLine> &lines = doc.lines;
    const QByteArray &eol = doc.eol;
    const int lineCount = int(lines.size());
    qsizetype growth = 64;
    for (const ZConfigEdits::Group &edit : edits.groups) {
        growth += edit.name.size() + 8;
        for (const ZConfigEdits::Key &key : edit.keys) {
            growth += key.entry ? key.key->size() + key.entry->raw.size() + 8 : 0;
        }
    }
    EditOutput out(buffer, writer);
    out.setGuard(start == base, eol);
    out.reserve(size + growth);
    out.append(base, start - base);
    auto emitEntries = [&out, &eol](const QList<const ZConfigEdits::Key *> &keys) {
        for (const ZConfigEdits::Key *key : keys) {
            appendEntryLine(out, *key, eol);
        }
    };
    emitEntries(plan.insertedAfter.value(-1));
    for (int i = 0; i < lineCount; ++i) {
        const DocLine &line = lines.at(i);
        if (!plan.dropped.at(i)) {
            auto rit = plan.replaced.constFind(i);
            if (rit != plan.replaced.constEnd()) {
                out += *rit;
                out.append(base + line.contentEnd, line.next - line.contentEnd);
            } else {
                out.append(base + line.begin, line.next - line.begin);
            }
            if (line.next == line.contentEnd) {
                out += eol; // the last line had none; taken away again below
            }
        }
        auto iit = plan.insertedAfter.constFind(i);
        if (iit != plan.insertedAfter.constEnd()) {
            emitEntries(*iit);
        }
    }
    emitEntries(plan.atEnd);
    for (const EditPlan::NewGroup &group : std::as_const(plan.newGroups)) {
        bool any = false;
        for (const ZConfigEdits::Key &key : group.edit->keys) {
            any = any || key.entry;
        }
        if (!any) {
            continue; // only deletions: the group stays out of the file
        }
        if (!endsWithBlankLine(out, start - base)) {
            out += eol;
        }
        out += '[';
        appendUtf8(out, escape(group.edit->name, "[]$"));
        out += ']';
        out += eol;
        for (const ZConfigEdits::Key &key : group.edit->keys) {
            if (key.entry) {
                appendEntryLine(out, key, eol);
            }
        }
    }
    return out.finish(doc.missingFinalNewline, start == base, eol);
}

} // namespace

static bool applyEditsTo(const QByteArray &contents, const ZConfigEdits &edits, QByteArray *buffer,
    const ZConfigParser::EditWriter *writer)
{
    EditDocument doc;
    scanDocument(contents, edits, doc);
    indexKeys(doc);
    EditPlan plan;
    planEdits(doc, edits, plan);
    return writeEdited(doc, edits, plan, contents.size(), buffer, writer);
}

// ---------------------------------------------------------------------------------------------
// Escaping

QString ZConfigParser::escapeKey(const QString &key)
{
    bool plain = !key.isEmpty() && key.front() != QLatin1Char('#')
        && key.front() != QLatin1Char(';') && key.front() != QLatin1Char(' ')
        && key.back() != QLatin1Char(' ');
    for (const QChar *c = key.constData(), *end = c + key.size(); plain && c < end; ++c) {
        const ushort u = c->unicode();
        plain = u >= 0x20 && u < 0x7f && u != '\\' && u != '[' && u != '$' && u != '=';
    }
    if (plain) {
        return key;
    }
    // "$" and "[" are escaped so that a key can never read as a marker or a localized variant.
    return escape(key, "=$[", "#;");
}

QByteArray ZConfigParser::escapeValueUtf8(const QString &value)
{
    // Plain ASCII without anything to escape (most values): narrowed in one pass.
    const qsizetype n = value.size();
    const char16_t *p = reinterpret_cast<const char16_t *>(value.constData());
    unsigned special = n > 0 && (p[0] == u' ' || p[n - 1] == u' ');
    for (qsizetype i = 0; i < n; ++i) {
        // Below 0x20 or from 0x7f up in one comparison (written so that it vectorises).
        const char16_t u = p[i];
        const char16_t shifted = char16_t(u - 0x20);
        special |= unsigned(shifted >= 0x5f) | unsigned(u == u'\\');
    }
    if (special) {
        return escape(value, nullptr).toUtf8();
    }
    QByteArray out(n, Qt::Uninitialized);
    char *d = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        d[i] = char(p[i]);
    }
    return out;
}

QString ZConfigParser::unescapeKey(const QString &key)
{
    return unescapeAll(key);
}

bool ZConfigParser::isLocalizedKey(const QString &key)
{
    // The canonical form escapes every "[" of the key's own text.
    return key.contains(QLatin1Char('['));
}

QString ZConfigParser::unescapeValue(const QByteArray &raw)
{
    if (!memchr(raw.constData(), '\\', size_t(raw.size()))) {
        // Plain ASCII (most values) is widened at its exact size.
        const char *p = raw.constData();
        unsigned high = 0;
        for (qsizetype i = 0, n = raw.size(); i < n; ++i) {
            high |= uchar(p[i]) & 0x80u;
        }
        if (!high) {
            return QString::fromLatin1(p, raw.size());
        }
        if (!raw.startsWith("\xef\xbb\xbf")) {
            return QString::fromUtf8(raw);
        }
    }
    return unescapeAll(utf8(raw.constData(), raw.size()));
}

QStringList ZConfigParser::splitList(const QByteArray &raw)
{
    return splitList(utf8(raw.constData(), raw.size()));
}

QString ZConfigParser::escapeValue(const QString &value)
{
    return escape(value, nullptr);
}

QString ZConfigParser::unescapeValue(const QString &raw)
{
    return unescapeAll(raw);
}

QString ZConfigParser::joinList(const QStringList &items)
{
    if (items.size() == 1 && items.first().isEmpty()) {
        return QStringLiteral("\\0"); // one empty item, apart from the empty list
    }
    QString out;
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out += QLatin1Char(',');
        }
        QString item = escape(items.at(i), nullptr);
        item.replace(QLatin1Char(','), QLatin1String("\\,"));
        // Blanks next to the separators would be trimmed by nobody, but keep them explicit.
        out += item;
    }
    return out;
}

QStringList ZConfigParser::splitList(const QString &raw)
{
    QStringList items;
    if (raw.isEmpty()) {
        return items;
    }
    if (raw == QLatin1String("\\0")) {
        return QStringList {QString()};
    }
    int pos = 0;
    const int n = raw.size();
    while (true) {
        items.append(unescape(raw, pos, true));
        if (pos >= n) {
            break;
        }
        ++pos; // the comma
        if (pos >= n) {
            items.append(QString());
            break;
        }
    }
    return items;
}

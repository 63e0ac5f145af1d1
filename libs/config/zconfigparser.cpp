#include "zconfigparser_p.h"

#include <cstring>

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
        needed = f < 0x80 && f && std::strchr(leading, char(f));
    }
    for (const QChar *c = text.constData(), *end = c + n0; !needed && c < end; ++c) {
        const ushort u = c->unicode();
        needed = u < 0x20 || u == '\\' || u == 0x7f
            || (u < 0x80 && special && std::strchr(special, char(u)));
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
        if (i == 0 && leading && u < 0x80 && u && std::strchr(leading, char(u))) {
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
        if (u < 0x20 || u == 0x7f || (u < 0x80 && special && std::strchr(special, char(u)))) {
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

void ZConfigFileData::setEntry(const QString &group, const QString &key, const ZConfigEntry &entry)
{
    auto git = groups.find(group);
    if (git == groups.end()) {
        git = groups.insert(group, ZConfigGroupData());
        groupOrder.append(group);
    }
    const qsizetype before = git->entries.size();
    ZConfigEntry &slot = git->entries[key];
    if (git->entries.size() != before) {
        git->order.append(key);
    }
    slot = entry;
}

void ZConfigFileData::removeEntry(const QString &group, const QString &key)
{
    auto git = groups.find(group);
    if (git == groups.end()) {
        return;
    }
    if (git->entries.remove(key)) {
        git->order.removeOne(key);
    }
}

void ZConfigFileData::removeGroup(const QString &group)
{
    if (groups.remove(group)) {
        groupOrder.removeOne(group);
    }
}

ZConfigFileData ZConfigParser::parse(const QByteArray &contents)
{
    ZConfigFileData data;
    const char *p = contents.constData();
    const char *end = p + contents.size();
    if (end - p >= 3 && uchar(p[0]) == 0xef && uchar(p[1]) == 0xbb && uchar(p[2]) == 0xbf) {
        p += 3; // byte-order mark
    }

    QString group = QStringLiteral("<default>");
    ZConfigGroupData *current = nullptr;
    bool groupValid = true;
    bool groupLocked = false;
    bool sawHeader = false;
    int lineNo = 0;

    auto malformed = [&data, &lineNo]() {
        if (data.malformedLines++ == 0) {
            data.firstMalformedLine = lineNo;
        }
    };

    while (p < end) {
        const char *eol = static_cast<const char *>(memchr(p, '\n', size_t(end - p)));
        if (!eol) {
            eol = end;
        }
        const char *s = p;
        const char *e = eol;
        p = eol < end ? eol + 1 : end;
        ++lineNo;
        while (s < e && isBlank(*s))
            ++s;
        while (e > s && (isBlank(e[-1]) || e[-1] == '\r'))
            --e;
        if (s == e || *s == '#' || *s == ';') {
            continue;
        }

        if (*s == '[') {
            // "[$i]" before the first group locks the whole file.
            if (!sawHeader && e - s == 4 && memcmp(s, "[$i]", 4) == 0) {
                data.immutable = true;
                continue;
            }
            sawHeader = true;
            const char *close = static_cast<const char *>(memchr(s + 1, ']', size_t(e - s - 1)));
            if (!close || close == s + 1) {
                malformed();
                groupValid = false; // entries below an unreadable header belong nowhere
                continue;
            }
            group = unescapeAll(utf8(s + 1, close - s - 1));
            groupLocked = false;
            const char *rest = close + 1;
            if (e - rest >= 4 && memcmp(rest, "[$i]", 4) == 0) {
                groupLocked = true;
            }
            groupValid = true;
            current = nullptr;
            if (groupLocked) {
                // A locked group locks even when it has no entries of its own.
                auto git = data.groups.find(group);
                if (git == data.groups.end()) {
                    git = data.groups.insert(group, ZConfigGroupData());
                    data.groupOrder.append(group);
                }
                git->immutable = true;
            }
            continue;
        }

        if (!groupValid) {
            continue;
        }
        const char *eq = static_cast<const char *>(memchr(s, '=', size_t(e - s)));
        if (!eq) {
            malformed();
            continue;
        }
        const char *ke = eq;
        while (ke > s && isBlank(ke[-1]))
            --ke;
        const char *vs = eq + 1;
        while (vs < e && isBlank(*vs))
            ++vs;

        ZConfigEntry entry;
        // Markers "[$i]", "[$e]" or "[$ie]" end the key.
        if (ke - s >= 4 && ke[-1] == ']') {
            const char *open = ke - 2;
            while (open > s && *open != '[')
                --open;
            if (*open == '[' && open + 1 < ke && open[1] == '$') {
                for (const char *m = open + 2; m < ke - 1; ++m) {
                    if (*m == 'i')
                        entry.immutable = true;
                    else if (*m == 'e')
                        entry.expand = true;
                }
                ke = open;
            }
        }
        if (ke == s) {
            malformed();
            continue;
        }
        QString key = utf8(s, ke - s);
        if (key.contains(QLatin1Char('\\'))) {
            key = unescapeAll(key);
        }
        entry.raw = utf8(vs, e - vs);

        if (!current) {
            auto git = data.groups.find(group);
            if (git == data.groups.end()) {
                git = data.groups.insert(group, ZConfigGroupData());
                data.groupOrder.append(group);
            }
            current = &*git;
            if (groupLocked) {
                current->immutable = true;
            }
        }
        // One lookup: a later duplicate overwrites the earlier value in place.
        const qsizetype before = current->entries.size();
        ZConfigEntry &slot = current->entries[key];
        if (current->entries.size() != before) {
            current->order.append(key);
        }
        slot = std::move(entry);
    }
    return data;
}

QByteArray ZConfigParser::write(const ZConfigFileData &data)
{
    QString out;
    qsizetype size = 0;
    for (const ZConfigGroupData &g : data.groups) {
        for (auto it = g.entries.cbegin(); it != g.entries.cend(); ++it) {
            size += it.key().size() + it->raw.size() + 2;
        }
    }
    out.reserve(size + 32 * data.groups.size() + 8);
    if (data.immutable) {
        out += QLatin1String("[$i]\n");
    }
    const QString defaultGroup = QStringLiteral("<default>");
    auto writeGroup = [&out](const ZConfigGroupData &g) {
        for (const QString &key : g.order) {
            const ZConfigEntry &entry = g.entries[key];
            // "$" is escaped so that a key can never read as a marker.
            out += escape(key, "=$", "[#;");
            if (entry.immutable || entry.expand) {
                out += QLatin1String("[$");
                if (entry.immutable) {
                    out += QLatin1Char('i');
                }
                if (entry.expand) {
                    out += QLatin1Char('e');
                }
                out += QLatin1Char(']');
            }
            out += QLatin1Char('=');
            out += entry.raw;
            out += QLatin1Char('\n');
        }
    };
    bool first = true;
    auto dit = data.groups.constFind(defaultGroup);
    if (dit != data.groups.constEnd() && !dit->order.isEmpty()) {
        writeGroup(*dit);
        first = false;
    }
    for (const QString &name : data.groupOrder) {
        if (name == defaultGroup) {
            continue;
        }
        const ZConfigGroupData &g = data.groups[name];
        if (g.order.isEmpty()) {
            continue;
        }
        if (!first) {
            out += QLatin1Char('\n');
        }
        first = false;
        out += QLatin1Char('[');
        out += escape(name, "[]$");
        out += QLatin1Char(']');
        if (g.immutable) {
            out += QLatin1String("[$i]");
        }
        out += QLatin1Char('\n');
        writeGroup(g);
    }
    if (out.startsWith(QChar(0xfeff))) {
        out.prepend(QLatin1Char('\n')); // a key's own U+FEFF must not read as a byte-order mark
    }
    return out.toUtf8();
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

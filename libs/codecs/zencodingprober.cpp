#include "zencodingprober.h"

#include "zcharsets.h"

#include <zlocalizedstring.h>

#include <cerrno>
#include <iconv.h>

namespace {

constexpr int MaximumProbedBytes = 64 * 1024;

struct ProberName
{
    ZEncodingProber::ProberType type;
    const char *context; // translation context
    const char *name; // translatable
};

// Script names as ZCharsets gives them; Universal has a name of its own.
const ProberName proberNames[] = {
    {ZEncodingProber::Universal, ZI18NC_NOOP("@item Text character set", "Universal")},
    {ZEncodingProber::Arabic, ZI18NC_NOOP("@item Text character set", "Arabic")},
    {ZEncodingProber::Baltic, ZI18NC_NOOP("@item Text character set", "Baltic")},
    {ZEncodingProber::CentralEuropean, ZI18NC_NOOP("@item Text character set", "Central European")},
    {ZEncodingProber::ChineseSimplified,
        ZI18NC_NOOP("@item Text character set", "Chinese Simplified")},
    {ZEncodingProber::ChineseTraditional,
        ZI18NC_NOOP("@item Text character set", "Chinese Traditional")},
    {ZEncodingProber::Cyrillic, ZI18NC_NOOP("@item Text character set", "Cyrillic")},
    {ZEncodingProber::Greek, ZI18NC_NOOP("@item Text character set", "Greek")},
    {ZEncodingProber::Hebrew, ZI18NC_NOOP("@item Text character set", "Hebrew")},
    {ZEncodingProber::Japanese, ZI18NC_NOOP("@item Text character set", "Japanese")},
    {ZEncodingProber::Korean, ZI18NC_NOOP("@item Text character set", "Korean")},
    {ZEncodingProber::Thai, ZI18NC_NOOP("@item Text character set", "Thai")},
    {ZEncodingProber::Turkish, ZI18NC_NOOP("@item Text character set", "Turkish")},
    {ZEncodingProber::Unicode, ZI18NC_NOOP("@item Text character set", "Unicode")},
    {ZEncodingProber::WesternEuropean, ZI18NC_NOOP("@item Text character set", "Western European")},
};

QString translatedName(const ProberName &entry)
{
    return zi18ndc("zpanelkit6", entry.context, entry.name).toString();
}

// Decodes @p data from @p encoding and scores how implausible the result is: undecodable
// bytes weigh most, then control characters that text files do not hold. -1: cannot decode.
int implausibility(const QByteArray &data, const QString &encoding)
{
    iconv_t cd = iconv_open("UTF-32LE", encoding.toLatin1().constData());
    if (cd == iconv_t(-1)) {
        return -1;
    }
    int score = 0;
    QByteArray input = data;
    char *in = input.data();
    size_t inLeft = size_t(input.size());
    char buffer[4096];
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        const auto *chars = reinterpret_cast<const unsigned char *>(buffer);
        for (size_t i = 0; i + 3 < sizeof buffer - outLeft; i += 4) {
            const quint32 c = chars[i] | (chars[i + 1] << 8) | (chars[i + 2] << 16)
                | (quint32(chars[i + 3]) << 24);
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
                || (c >= 0x7f && c < 0xa0) || c == 0xfffd) {
                score += 5;
            }
        }
        if (rc == size_t(-1)) {
            if (errno == E2BIG) {
                continue;
            }
            score += 20;
            if (errno == EINVAL) {
                break; // an incomplete sequence at the end
            }
            ++in; // EILSEQ: skip the byte that does not decode
            --inLeft;
        }
    }
    iconv_close(cd);
    return score;
}

bool isAscii(const QByteArray &data)
{
    for (char c : data) {
        if (uchar(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

bool isValidUtf8(const QByteArray &data, bool truncated)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n;) {
        const uchar c = p[i];
        int follow = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xc2 && c <= 0xdf) {
            follow = 1;
        } else if (c >= 0xe0 && c <= 0xef) {
            follow = 2;
        } else if (c >= 0xf0 && c <= 0xf4) {
            follow = 3;
        } else {
            return false;
        }
        if (i + follow >= n) {
            // A sequence cut off by the probing limit is no evidence against UTF-8.
            return truncated;
        }
        for (int k = 1; k <= follow; ++k) {
            if ((p[i + k] & 0xc0) != 0x80) {
                return false;
            }
        }
        i += follow + 1;
    }
    return true;
}

} // namespace

ZEncodingProber::ZEncodingProber(ProberType type)
    : m_type(type)
{
}

ZEncodingProber::ProberType ZEncodingProber::proberTypeForName(const QString &scriptName)
{
    if (scriptName.isEmpty()) {
        return None;
    }
    for (const ProberName &entry : proberNames) {
        if (scriptName == translatedName(entry) || scriptName == QLatin1String(entry.name)) {
            return entry.type;
        }
    }
    return None;
}

QString ZEncodingProber::nameForProberType(ProberType type)
{
    for (const ProberName &entry : proberNames) {
        if (entry.type == type) {
            return translatedName(entry);
        }
    }
    return QString();
}

void ZEncodingProber::setProberType(ProberType type)
{
    m_type = type;
    reset();
}

void ZEncodingProber::reset()
{
    m_data.clear();
}

void ZEncodingProber::feed(const QByteArray &data)
{
    const qsizetype room = MaximumProbedBytes - m_data.size();
    if (room > 0) {
        m_data.append(data.left(room));
    }
}

QString ZEncodingProber::encoding() const
{
    if (m_data.startsWith("\xef\xbb\xbf")) {
        return QStringLiteral("UTF-8");
    }
    if (m_data.startsWith("\xff\xfe")) {
        return QStringLiteral("UTF-16LE");
    }
    if (m_data.startsWith("\xfe\xff")) {
        return QStringLiteral("UTF-16BE");
    }
    if (m_type == Unicode || m_type == Universal) {
        // Text in UTF-16 without a byte-order mark: Latin text leaves every other byte zero.
        qsizetype evenZeros = 0;
        qsizetype oddZeros = 0;
        for (qsizetype i = 0; i < m_data.size(); ++i) {
            if (m_data.at(i) == '\0') {
                ++((i % 2) ? oddZeros : evenZeros);
            }
        }
        const qsizetype half = m_data.size() / 2;
        if (half > 0 && oddZeros * 10 >= half * 7 && evenZeros * 10 < half) {
            return QStringLiteral("UTF-16LE");
        }
        if (half > 0 && evenZeros * 10 >= half * 7 && oddZeros * 10 < half) {
            return QStringLiteral("UTF-16BE");
        }
    }
    const bool truncated = m_data.size() >= MaximumProbedBytes;
    if (isAscii(m_data) || isValidUtf8(m_data, truncated) || m_type == Unicode) {
        return QStringLiteral("UTF-8");
    }

    QStringList candidates;
    const QString script = nameForProberType(m_type == Universal ? WesternEuropean : m_type);
    const QList<QStringList> scripts = ZCharsets::charsets()->encodingsByScript();
    for (const QStringList &list : scripts) {
        if (list.value(0) == script) {
            candidates = list.mid(1);
        }
    }
    QString best = candidates.value(0, QStringLiteral("UTF-8"));
    int bestScore = -1;
    for (const QString &candidate : std::as_const(candidates)) {
        const int score = implausibility(m_data, candidate);
        if (score >= 0 && (bestScore < 0 || score < bestScore)) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

float ZEncodingProber::confidence() const
{
    if (m_data.isEmpty() || isAscii(m_data)) {
        return 1.0f;
    }
    const QString guess = encoding();
    const int score = implausibility(m_data, guess);
    if (score < 0) {
        return 0.0f;
    }
    const float badness = float(score) / float(m_data.size() * 5);
    return badness >= 1.0f ? 0.0f : 1.0f - badness;
}

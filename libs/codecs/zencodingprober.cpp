// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zencodingprober.h"

#include "zcharsets.h"

#include <zlocalizedstring.h>

#include <QChar>
#include <QHash>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <iconv.h>
#include <uchardet.h>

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

// The encodings ZCharsets lists for the script of a family type; empty for other types.
QStringList familyEncodings(ZEncodingProber::ProberType type)
{
    const QString script = ZEncodingProber::nameForProberType(type);
    const QList<QStringList> scripts = ZCharsets::charsets()->encodingsByScript();
    for (const QStringList &list : scripts) {
        if (list.value(0) == script) {
            return list.mid(1);
        }
    }
    return {};
}

// Every encoding of the listed scripts but Unicode, the most common families first, so that
// candidates that explain the text equally well are decided in their favour.
QStringList legacyEncodings()
{
    static const ZEncodingProber::ProberType preferred[] = {ZEncodingProber::WesternEuropean,
        ZEncodingProber::CentralEuropean, ZEncodingProber::Cyrillic, ZEncodingProber::Greek,
        ZEncodingProber::Turkish, ZEncodingProber::Baltic};
    QStringList names;
    for (ZEncodingProber::ProberType type : preferred) {
        names += familyEncodings(type);
    }
    const QStringList unicode = familyEncodings(ZEncodingProber::Unicode);
    const QStringList all = ZCharsets::charsets()->availableEncodingNames();
    for (const QString &name : all) {
        if (!names.contains(name) && !unicode.contains(name)) {
            names.append(name);
        }
    }
    return names;
}

bool isAscii(const QByteArray &data)
{
    for (char c : data) {
        if (uchar(c) >= 0x80 || c == '\0' || c == '\x1b') {
            // NUL is binary data or UTF-16; ESC may start an ISO-2022 shift.
            return false;
        }
    }
    return true;
}

// Whether @p data is valid UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF. A
// sequence cut off at the end counts as an error unless the text was cut off there
// (@p truncated). Checked on the bytes: decoding the whole text only to look for errors would
// cost as much as the rest of a guess. (Qt 6.4's UTF-16 and UTF-32 decoders report no errors
// at all: those forms are checked with iconv.)
bool isValidUtf8(const QByteArray &data, bool truncated)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    const auto *const end = p + data.size();
    while (p < end) {
        // Runs of ASCII, eight bytes at a time.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL) {
                break;
            }
            p += 8;
        }
        if (p == end) {
            break;
        }
        const uchar c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        uchar low = 0x80; // the bounds of the second byte
        uchar high = 0xbf;
        if (c >= 0xc2 && c <= 0xdf) {
            length = 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3;
            if (c == 0xe0) {
                low = 0xa0; // overlong below U+0800
            } else if (c == 0xed) {
                high = 0x9f; // surrogates
            }
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4;
            if (c == 0xf0) {
                low = 0x90; // overlong below U+10000
            } else if (c == 0xf4) {
                high = 0x8f; // beyond U+10FFFF
            }
        } else {
            return false;
        }
        for (int i = 1; i < length; ++i) {
            if (p + i == end) {
                return truncated; // cut off
            }
            const uchar next = p[i];
            if (i == 1 ? (next < low || next > high) : (next & 0xc0) != 0x80) {
                return false;
            }
        }
        p += length;
    }
    return true;
}

// How many multi-byte sequences a valid UTF-8 text holds: the evidence that it is UTF-8.
int utf8Sequences(const QByteArray &data)
{
    int count = 0;
    for (char c : data) {
        if ((uchar(c) & 0xc0) == 0xc0) {
            ++count;
        }
    }
    return count;
}

// Groups of scripts whose letters meet inside words of real text.
int scriptGroup(char32_t c)
{
    switch (QChar::script(c)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return QChar::Script_Han;
    case QChar::Script_Common:
    case QChar::Script_Inherited:
        return -1;
    default:
        return QChar::script(c);
    }
}

// How implausible a decoded text is: characters that text files do not hold weigh most, then
// symbols (what a wrong single-byte table makes of letters), then letters of different scripts
// or a lower-case letter followed by a capital inside a word (what a table of the right script
// but the wrong layout makes of words). Only what involves non-ASCII characters counts, since
// every candidate decodes ASCII alike.
class Plausibility
{
public:
    int penalty = 0;
    int nonAscii = 0; // non-ASCII characters of the decoded text

    void add(char32_t c);

private:
    char32_t prev = U' ';
    bool prevLetter = false;
    int prevGroup = -1; // scriptGroup() of prev when it is a letter
    bool prevLower = false; // prev is a lower-case letter
    bool strayPunctuation = false; // prev is non-ASCII punctuation right after a letter
};

// Punctuation that stands inside words of real text.
bool isWordPunctuation(char32_t c)
{
    return c == 0x2019 || c == 0x00b7 || c == 0x02bc || c == 0x2010 || c == 0x2011;
}

void Plausibility::add(char32_t c)
{
    bool letter = false;
    if (c < 0x80) {
        letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
        if (letter && prevLetter && prev >= 0x80 && prevGroup != QChar::Script_Latin
            && prevGroup != -1) {
            penalty += 3; // a non-Latin letter glued to a Latin one
        }
        if (letter && strayPunctuation) {
            penalty += 3; // "¶" or "¿" inside a word
        }
        prev = c;
        prevLetter = letter;
        prevGroup = letter ? int(QChar::Script_Latin) : -1;
        prevLower = c >= U'a' && c <= U'z';
        strayPunctuation = false;
        return;
    }
    ++nonAscii;
    bool punctuationAfterLetter = false;
    int group = -1;
    const QChar::Category category = QChar::category(c);
    switch (category) {
    case QChar::Other_Control:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Other_Surrogate:
        penalty += 10;
        break;
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
    case QChar::Number_Other: // superscripts and fractions
        penalty += c == 0xfffd ? 10 : 4;
        break;
    case QChar::Punctuation_Other:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
        punctuationAfterLetter = prevLetter && !isWordPunctuation(c);
        break;
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        letter = true;
        if (strayPunctuation) {
            penalty += 3;
        }
        group = scriptGroup(c);
        if (prevLetter) {
            if (group != -1 && prevGroup != -1 && group != prevGroup) {
                penalty += 3;
            } else if (prevLower && category == QChar::Letter_Uppercase) {
                penalty += 3;
            }
        }
        break;
    default:
        break;
    }
    prev = c;
    prevLetter = letter;
    prevGroup = group;
    prevLower = category == QChar::Letter_Lowercase;
    strayPunctuation = punctuationAfterLetter;
}

constexpr int Unlimited = std::numeric_limits<int>::max();
constexpr int Unknown = -1; // iconv does not know the encoding
constexpr int OverLimit = -2; // given up: more errors or penalty than asked for

constexpr char32_t NoCharacter = 0xffffffff; // in a byte table: the byte does not decode

// One converter to code points per encoding and thread, opened on first use and kept: opening
// one costs more than decoding 64 KiB with it. Closed when the thread ends. An encoding that
// turns every byte on its own into one character (or refuses it) is decoded with a table of
// its 256 bytes instead, read from iconv once.
struct Converter
{
    iconv_t cd = iconv_t(-1);
    bool singleByte = false;
    char32_t table[256] = {};
};

class Converters
{
public:
    Q_DISABLE_COPY_MOVE(Converters)
    Converters() = default;
    ~Converters()
    {
        for (const auto &entry : m_converters) {
            if (entry.second->cd != iconv_t(-1)) {
                iconv_close(entry.second->cd);
            }
        }
    }

    // The converter from @p encoding, in its initial state; its cd is iconv_t(-1) for an
    // unknown encoding.
    const Converter &get(const QString &encoding)
    {
        for (const auto &entry : m_converters) {
            if (entry.first == encoding) {
                if (entry.second->cd != iconv_t(-1)) {
                    iconv(entry.second->cd, nullptr, nullptr, nullptr, nullptr);
                }
                return *entry.second;
            }
        }
        // glibc's wide characters are its own code points: no second conversion step.
        static const char *const ucs4 = sizeof(wchar_t) == 4
            ? "WCHAR_T"
            : (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-32LE" : "UTF-32BE");
        auto converter = std::make_unique<Converter>();
        converter->cd = iconv_open(ucs4, encoding.toLatin1().constData());
        if (converter->cd != iconv_t(-1)) {
            converter->singleByte = true;
            for (int byte = 0; byte < 256 && converter->singleByte; ++byte) {
                iconv(converter->cd, nullptr, nullptr, nullptr, nullptr);
                char input = char(byte);
                char *in = &input;
                size_t inLeft = 1;
                char32_t output[4];
                char *out = reinterpret_cast<char *>(output);
                size_t outLeft = sizeof output;
                const size_t rc = iconv(converter->cd, &in, &inLeft, &out, &outLeft);
                const size_t count = (sizeof output - outLeft) / sizeof(char32_t);
                if (rc == size_t(-1) && errno == EILSEQ && count == 0) {
                    converter->table[byte] = NoCharacter;
                } else if (rc != size_t(-1) && inLeft == 0 && count == 1
                    && output[0] != U'\ufeff') {
                    converter->table[byte] = output[0];
                } else {
                    converter->singleByte = false; // a lead byte, a shift, or a mark
                }
            }
            iconv(converter->cd, nullptr, nullptr, nullptr, nullptr);
        }
        m_converters.emplace_back(encoding, std::move(converter));
        return *m_converters.back().second;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<Converter>>> m_converters;
};

// The digest of a decoded text (FNV-1a over its code points): readings are told apart by it,
// so that a text need not be kept only to compare it with another.
constexpr quint64 DigestStart = 0xcbf29ce484222325ULL;
inline quint64 digestOf(quint64 digest, char32_t c)
{
    return (digest ^ quint64(c)) * 0x100000001b3ULL;
}

// Decodes @p data from @p encoding with iconv into code points (kept in @p out unless it is
// null; their digest in @p digest), a byte that does not decode becoming U+FFFD, and scores the
// text. Returns the number of such bytes, Unknown, or OverLimit as soon as the errors or the
// penalty exceed the limits. A sequence cut off at the end is an error unless the text was cut
// off there.
int decode(const QByteArray &data, const QString &encoding, bool truncated, std::u32string *out,
    quint64 *digest, Plausibility *score, int errorLimit = Unlimited, int penaltyLimit = Unlimited)
{
    thread_local Converters converters;
    const Converter &converter = converters.get(encoding);
    const iconv_t cd = converter.cd;
    if (cd == iconv_t(-1)) {
        return Unknown;
    }
    if (out) {
        out->clear();
        out->reserve(size_t(data.size()));
    }
    quint64 hash = DigestStart;
    if (converter.singleByte) {
        int errors = 0;
        for (const char byte : data) {
            char32_t c = converter.table[uchar(byte)];
            if (c == NoCharacter) {
                ++errors;
                c = U'\ufffd';
            }
            if (out) {
                out->push_back(c);
            }
            score->add(c);
            hash = digestOf(hash, c);
            if (errors > errorLimit || score->penalty > penaltyLimit) {
                return OverLimit;
            }
        }
        *digest = hash;
        return errors;
    }
    // iconv reads the input through a pointer to non-const but never writes it.
    char *in = const_cast<char *>(data.constData());
    size_t inLeft = size_t(data.size());
    char32_t buffer[512];
    int errors = 0;
    while (inLeft > 0) {
        char *outBytes = reinterpret_cast<char *>(buffer);
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &outBytes, &outLeft);
        const int saved = errno;
        const size_t count = (sizeof buffer - outLeft) / sizeof(char32_t);
        for (size_t i = 0; i < count; ++i) {
            // glibc's own code points reach beyond Unicode (UTF-8 forms of up to six bytes)
            // and include surrogates: neither is a character.
            if (buffer[i] > 0x10ffff || (buffer[i] >= 0xd800 && buffer[i] <= 0xdfff)) {
                ++errors;
                buffer[i] = U'\ufffd';
            }
            score->add(buffer[i]);
            hash = digestOf(hash, buffer[i]);
        }
        if (out) {
            out->append(buffer, count);
        }
        if (rc == size_t(-1) && saved != E2BIG) {
            if (saved == EINVAL && truncated) {
                break; // the rest may follow beyond what is looked at
            }
            // EILSEQ, or EINVAL for a sequence cut off at the end: skip a byte.
            ++errors;
            if (out) {
                out->push_back(U'\ufffd');
            }
            score->add(U'\ufffd');
            hash = digestOf(hash, U'\ufffd');
            ++in;
            --inLeft;
        }
        if (errors > errorLimit || score->penalty > penaltyLimit) {
            errors = OverLimit;
            break;
        }
    }
    *digest = hash;
    return errors;
}

struct Candidate
{
    QString encoding;
    int errors = -1; // bytes that do not decode; -1: not evaluated or unknown to iconv
    Plausibility score;
    quint64 digest = 0; // of the decoded text
    std::u32string text; // kept only where asked for

    bool isValid() const { return errors == 0; }
    bool decodes() const { return errors >= 0; }
    bool isBetterThan(const Candidate &other) const
    {
        if (!other.decodes()) {
            return decodes();
        }
        return decodes()
            && (errors != other.errors ? errors < other.errors
                                       : score.penalty < other.score.penalty);
    }
};

struct Guess
{
    QString encoding;
    float confidence = 0.0f;
};

// How much a guess rests on: a few decoded non-ASCII characters say little.
float evidence(int nonAscii)
{
    return float(nonAscii) / float(nonAscii + 4);
}

class Detection
{
public:
    Detection(const QByteArray &data, ZEncodingProber::ProberType type)
        : data(data)
        , type(type)
        , truncated(data.size() >= MaximumProbedBytes)
    {
    }

    Guess run() const;
    /// run() within @p allowed (non-empty).
    Guess runWithin(const QStringList &allowed) const;
    QList<ZEncodingProber::Candidate> candidates(
        const Guess &guess, const QStringList &allowed, int maximum) const;

private:
    Candidate evaluate(const QString &encoding, int errorLimit = Unlimited,
        int penaltyLimit = Unlimited, bool keepText = false) const
    {
        Candidate candidate;
        candidate.encoding = encoding;
        candidate.errors = decode(data, encoding, truncated, keepText ? &candidate.text : nullptr,
            &candidate.digest, &candidate.score, errorLimit, penaltyLimit);
        return candidate;
    }

    // The best candidate of @p encodings (fewest undecodable bytes, then the most plausible,
    // then the first of equals); @p runnerUp gets the best of those that read it differently.
    // Candidates that read worse than @p limit, or clearly worse than the best so far (by
    // @p margin), are given up early: they could be neither.
    Candidate best(const QStringList &encodings, Candidate *runnerUp, int limit, int margin) const
    {
        Candidate winner;
        for (const QString &encoding : encodings) {
            int errorLimit = Unlimited;
            int penaltyLimit = limit;
            if (winner.isValid()) {
                errorLimit = 0;
                penaltyLimit = std::min(limit, winner.score.penalty + margin);
            }
            Candidate candidate = evaluate(encoding, errorLimit, penaltyLimit);
            if (candidate.isBetterThan(winner)) {
                if (winner.decodes() && winner.digest != candidate.digest) {
                    *runnerUp = std::move(winner);
                }
                winner = std::move(candidate);
            } else if (candidate.isBetterThan(*runnerUp) && candidate.digest != winner.digest) {
                *runnerUp = std::move(candidate);
            }
        }
        return winner;
    }

    // The ZCharsets name of an encoding the detector names; empty for one the system lacks.
    QString charsetsName(const QByteArray &detected) const;
    QString detectorAnswer() const { return charsetsName(askDetector()); }
    QByteArray askDetector() const;
    QString utf16WithoutMark() const;

    // How sure a reading is: the evidence, lowered by implausible characters and by a
    // different reading about as plausible. Such a rival weighs less against an answer of the
    // detector, which knows the languages' letter frequencies, than against a choice made here
    // from plausibility alone.
    static float confidenceOf(const Candidate &chosen, const Candidate &runnerUp, bool detected)
    {
        if (!chosen.isValid()) {
            return 0.0f;
        }
        const int n = qMax(1, chosen.score.nonAscii);
        float confidence = evidence(chosen.score.nonAscii);
        confidence /= 1.0f + 2.0f * float(chosen.score.penalty) / float(n);
        if (runnerUp.isValid()) {
            const int margin = qMax(0, runnerUp.score.penalty - chosen.score.penalty);
            if (!detected) {
                confidence *= 0.5f + 0.5f * float(margin) / float(margin + 4);
            } else if (margin <= 3) {
                confidence *= 0.85f;
            }
        }
        return qMin(confidence, 0.99f);
    }

    const QByteArray &data;
    const ZEncodingProber::ProberType type;
    const bool truncated;
};

// One detector per thread, reset between texts: making one sets up every language model anew.
class Detector
{
public:
    Q_DISABLE_COPY_MOVE(Detector)
    Detector()
        : m_detector(uchardet_new())
    {
    }
    ~Detector()
    {
        if (m_detector) {
            uchardet_delete(m_detector);
        }
    }
    uchardet_t get()
    {
        if (m_detector) {
            uchardet_reset(m_detector);
        }
        return m_detector;
    }

private:
    const uchardet_t m_detector;
};

QByteArray Detection::askDetector() const
{
    thread_local Detector shared;
    const uchardet_t detector = shared.get();
    if (!detector) {
        return QByteArray();
    }
    QByteArray answer;
    if (uchardet_handle_data(detector, data.constData(), size_t(data.size())) == 0) {
        uchardet_data_end(detector);
        answer = QByteArray(uchardet_get_charset(detector));
    }
    return answer;
}

QString Detection::charsetsName(const QByteArray &detected) const
{
    if (detected.isEmpty()) {
        return QString();
    }
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> hash;
        const QStringList available = ZCharsets::charsets()->availableEncodingNames();
        for (const QString &name : available) {
            hash.insert(name.toUpper(), name);
        }
        return hash;
    }();
    const QString upper = QString::fromLatin1(detected).toUpper();
    if (upper == QLatin1String("ASCII")) {
        return QStringLiteral("UTF-8");
    }
    if (upper == QLatin1String("UHC")) {
        // Unified Hangul Code extends EUC-KR; the common name serves whenever it suffices.
        const QString euc = names.value(QStringLiteral("EUC-KR"));
        return !euc.isEmpty() && evaluate(euc, 0).isValid() ? euc
                                                            : names.value(QStringLiteral("CP949"));
    }
    return names.value(upper);
}

// Text in UTF-16 without a byte-order mark: Latin text leaves every other byte zero, text of
// one other alphabet every other byte zero or the number of its block.
QString Detection::utf16WithoutMark() const
{
    const qsizetype half = data.size() / 2;
    if (half < 2 || data.size() % 2 != 0) {
        return QString();
    }
    for (int parity = 0; parity < 2; ++parity) {
        // parity: where the high bytes stand (0: big endian, 1: little endian)
        qsizetype zeros = 0;
        qsizetype lowZeros = 0;
        qsizetype highBytes[256] = {};
        for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
            const char high = data.at(i + parity);
            if (high == '\0') {
                ++zeros;
            } else {
                ++highBytes[uchar(high)];
            }
            if (data.at(i + 1 - parity) == '\0') {
                ++lowZeros;
            }
        }
        const qsizetype block = *std::max_element(std::begin(highBytes), std::end(highBytes));
        if (zeros * 20 >= half && (zeros + block) * 10 >= half * 9 && lowZeros * 10 < half) {
            const QString encoding
                = parity ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE");
            if (evaluate(encoding, 0).isValid()) {
                return encoding;
            }
        }
    }
    return QString();
}

Guess Detection::run() const
{
    if (data.isEmpty()) {
        return {QStringLiteral("UTF-8"), 1.0f};
    }

    // Byte-order marks, when the rest of the text is valid in what they announce: no surrogate
    // out of its pair, nothing beyond U+10FFFF, no unit cut off at the end.
    struct Mark
    {
        const char *bytes;
        int size;
        const char *form; // checked in
        const char *name; // answered
    };
    static const Mark marks[] = {
        {"\xff\xfe\0\0", 4, "UTF-32LE", "UTF-32"},
        {"\0\0\xfe\xff", 4, "UTF-32BE", "UTF-32"},
        {"\xef\xbb\xbf", 3, "UTF-8", "UTF-8"},
        {"\xff\xfe", 2, "UTF-16LE", "UTF-16LE"},
        {"\xfe\xff", 2, "UTF-16BE", "UTF-16BE"},
    };
    for (const Mark &mark : marks) {
        if (data.startsWith(QByteArray::fromRawData(mark.bytes, mark.size))) {
            const bool valid = qstrcmp(mark.form, "UTF-8") == 0
                ? isValidUtf8(data, truncated)
                : evaluate(QString::fromLatin1(mark.form), 0).isValid();
            if (valid) {
                return {QString::fromLatin1(mark.name), 1.0f};
            }
            break;
        }
    }

    const bool universal = type == ZEncodingProber::Universal || type == ZEncodingProber::None;
    const bool unicodeOnly = type == ZEncodingProber::Unicode;
    if (universal || unicodeOnly) {
        const QString utf16 = utf16WithoutMark();
        if (!utf16.isEmpty()) {
            return {utf16, qMin(0.95f, evidence(int(data.size() / 2)))};
        }
    }
    if (isAscii(data)) {
        return {QStringLiteral("UTF-8"), 1.0f};
    }
    const QStringList family = universal ? QStringList() : familyEncodings(type);
    if (isValidUtf8(data, truncated)) {
        // Text in a legacy encoding is rarely valid UTF-8 by chance, less so the more
        // multi-byte sequences it holds.
        const int sequences = utf8Sequences(data);
        if (sequences > 0) {
            const float doubt = std::pow(0.5f, float(qMin(sequences, 30) + 1));
            return {QStringLiteral("UTF-8"), qMin(0.99f, 1.0f - doubt)};
        }
        // 7-bit text with escapes or NULs: an ISO-2022 encoding shifts with escapes.
        if (!unicodeOnly && data.contains('\x1b')) {
            const QString detected = detectorAnswer();
            if (detected.startsWith(QLatin1String("ISO-2022"))
                && (universal || family.contains(detected))) {
                const Candidate answer = evaluate(detected);
                if (answer.isValid()) {
                    return {answer.encoding, confidenceOf(answer, Candidate(), true)};
                }
            }
        }
        return {QStringLiteral("UTF-8"), 0.9f};
    }
    if (unicodeOnly) {
        // Not valid in any Unicode form: UTF-8 reads the most of it.
        return {QStringLiteral("UTF-8"), 0.0f};
    }

    const QString detected = detectorAnswer();
    Candidate answer;
    if (!detected.isEmpty()) {
        answer = evaluate(detected);
    }
    // A reading of another family that the detector prefers makes the family's best a second
    // choice.
    const bool elsewhere = answer.isValid() && !universal && !family.contains(detected);
    if (answer.isValid() && !elsewhere) {
        // Refine within the answer's script: a sibling that reads the text clearly more
        // plausibly (KOI8-U letters where KOI8-R has box drawing) is the better answer.
        const QString script = ZCharsets::charsets()->scriptForEncoding(answer.encoding);
        QStringList siblings;
        const QList<QStringList> scripts = ZCharsets::charsets()->encodingsByScript();
        for (const QStringList &list : scripts) {
            if (list.value(0) == script) {
                siblings = list.mid(1);
            }
        }
        siblings.removeAll(answer.encoding);
        Candidate runnerUp;
        // Only an answer in doubt is checked against its siblings: a sibling replaces it when it
        // reads the text clearly (by 4) more plausibly, which an answer of less penalty leaves
        // no room for; a rival reading then only matters for the confidence of a guess from
        // little text.
        const bool inDoubt = answer.score.penalty >= 4 || answer.score.nonAscii < 64;
        if (inDoubt) {
            Candidate sibling = best(siblings, &runnerUp, answer.score.penalty + 3, 3);
            if (sibling.isValid() && sibling.score.penalty + 4 <= answer.score.penalty) {
                std::swap(answer, sibling);
            }
            if (sibling.digest != answer.digest && sibling.isBetterThan(runnerUp)) {
                runnerUp = std::move(sibling);
            }
        }
        const int n = qMax(1, answer.score.nonAscii);
        const bool implausible = answer.score.penalty > n / 4 + 8;
        if (!implausible || !universal) {
            return {answer.encoding, confidenceOf(answer, runnerUp, true)};
        }
        // The detector's answer reads as nonsense: another script may read it as text.
        Candidate other;
        const Candidate alternative = best(legacyEncodings(), &other, Unlimited, 40);
        if (alternative.isValid() && alternative.score.penalty * 2 + 8 < answer.score.penalty) {
            return {alternative.encoding, confidenceOf(alternative, other, false)};
        }
        return {answer.encoding, confidenceOf(answer, runnerUp, true)};
    }

    // No usable answer of the detector (none, invalid, or outside the family): the candidate
    // that reads the text most plausibly, at half the confidence when it is a second choice.
    Candidate runnerUp;
    const QStringList candidates = universal ? legacyEncodings() : family;
    const Candidate chosen = best(candidates, &runnerUp, Unlimited, 40);
    if (!chosen.decodes()) {
        return {candidates.value(0, QStringLiteral("UTF-8")), 0.0f};
    }
    return {chosen.encoding, confidenceOf(chosen, runnerUp, false) * (elsewhere ? 0.5f : 1.0f)};
}

Guess Detection::runWithin(const QStringList &allowed) const
{
    const Guess guess = run();
    if (allowed.contains(guess.encoding)) {
        return guess;
    }
    if (data.isEmpty() || isAscii(data)) {
        return {allowed.first(), 1.0f};
    }
    Candidate runnerUp;
    const Candidate chosen = best(allowed, &runnerUp, Unlimited, 40);
    if (!chosen.decodes()) {
        return {allowed.first(), 0.0f};
    }
    return {chosen.encoding, confidenceOf(chosen, runnerUp, false) * 0.5f};
}

QList<ZEncodingProber::Candidate> Detection::candidates(
    const Guess &guess, const QStringList &allowed, int maximum) const
{
    const bool universal = type == ZEncodingProber::Universal || type == ZEncodingProber::None;
    QStringList pool = allowed;
    if (pool.isEmpty()) {
        pool = universal ? legacyEncodings() : familyEncodings(type);
        pool.prepend(QStringLiteral("UTF-8"));
    }
    pool.removeAll(guess.encoding);
    pool.prepend(guess.encoding);

    std::vector<Candidate> readings;
    for (const QString &encoding : std::as_const(pool)) {
        Candidate candidate = evaluate(encoding, 0, Unlimited, true);
        if (!candidate.isValid()) {
            continue;
        }
        const bool same = std::any_of(readings.cbegin(), readings.cend(),
            [&candidate](const Candidate &c) { return c.text == candidate.text; });
        if (!same) {
            readings.push_back(std::move(candidate));
        }
    }
    // The guess first, the rest by plausibility.
    if (readings.size() > 1) {
        const bool guessReads = readings.front().encoding == guess.encoding;
        std::stable_sort(readings.begin() + (guessReads ? 1 : 0), readings.end(),
            [](const Candidate &a, const Candidate &b) {
                return a.score.penalty < b.score.penalty;
            });
    }
    if (readings.size() > std::size_t(std::max(maximum, 1))) {
        readings.resize(std::size_t(std::max(maximum, 1)));
    }

    // The first line the readings disagree on (or the first with a non-ASCII character).
    qsizetype line = 0;
    {
        std::vector<std::vector<std::u32string_view>> lines;
        for (const Candidate &c : readings) {
            std::vector<std::u32string_view> split;
            std::u32string_view text(c.text);
            while (true) {
                const size_t end = text.find(U'\n');
                split.push_back(text.substr(0, end));
                if (end == std::u32string_view::npos) {
                    break;
                }
                text.remove_prefix(end + 1);
            }
            lines.push_back(std::move(split));
        }
        const auto nonAscii = [](std::u32string_view l) {
            return std::any_of(l.begin(), l.end(), [](char32_t c) { return c >= 0x80; });
        };
        bool found = false;
        for (size_t i = 0; !lines.empty() && i < lines.front().size() && !found; ++i) {
            for (const auto &other : lines) {
                if (lines.size() == 1 ? nonAscii(lines.front()[i])
                                      : (i >= other.size() || other[i] != lines.front()[i])) {
                    line = qsizetype(i);
                    found = true;
                    break;
                }
            }
        }
    }

    QList<ZEncodingProber::Candidate> list;
    float ceiling = guess.confidence;
    for (const Candidate &c : readings) {
        ZEncodingProber::Candidate out;
        out.encoding = c.encoding;
        if (list.isEmpty() && c.encoding == guess.encoding) {
            out.confidence = guess.confidence;
        } else {
            out.confidence = qMin(confidenceOf(c, Candidate(), false) * 0.5f, ceiling * 0.95f);
        }
        ceiling = out.confidence;
        // The preview line, decoded in this candidate.
        std::u32string_view text(c.text);
        for (qsizetype i = 0; i < line; ++i) {
            const size_t end = text.find(U'\n');
            text.remove_prefix(end == std::u32string_view::npos ? text.size() : end + 1);
        }
        text = text.substr(0, text.find(U'\n'));
        QString preview
            = QString::fromUcs4(text.data(), qsizetype(std::min<size_t>(text.size(), 200)));
        if (preview.endsWith(QLatin1Char('\r'))) {
            preview.chop(1);
        }
        out.preview = preview;
        list.append(out);
    }
    return list;
}

} // namespace

class ZEncodingProberPrivate
{
public:
    const Guess &result() const
    {
        if (!computed) {
            const Detection detection(data, type);
            cached = allowed.isEmpty() ? detection.run() : detection.runWithin(allowed);
            computed = true;
        }
        return cached;
    }

    ZEncodingProber::ProberType type = ZEncodingProber::Universal;
    QByteArray data;
    QStringList allowed;
    mutable bool computed = false;
    mutable Guess cached;
};

ZEncodingProber::ZEncodingProber(ProberType type)
    : d(new ZEncodingProberPrivate)
{
    d->type = type;
}

ZEncodingProber::ZEncodingProber(const ZEncodingProber &other)
    : d(new ZEncodingProberPrivate(*other.d))
{
}

ZEncodingProber &ZEncodingProber::operator=(const ZEncodingProber &other)
{
    *d = *other.d;
    return *this;
}

ZEncodingProber::~ZEncodingProber() = default;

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

ZEncodingProber::ProberType ZEncodingProber::proberType() const
{
    return d->type;
}

void ZEncodingProber::setProberType(ProberType type)
{
    d->type = type;
    reset();
}

void ZEncodingProber::reset()
{
    d->data.clear();
    d->computed = false;
}

void ZEncodingProber::feed(const QByteArray &data)
{
    const qsizetype room = MaximumProbedBytes - d->data.size();
    if (room > 0 && !data.isEmpty()) {
        d->data.append(data.left(room));
        d->computed = false;
    }
}

QString ZEncodingProber::encoding() const
{
    return d->result().encoding;
}

float ZEncodingProber::confidence() const
{
    return d->result().confidence;
}

QList<ZEncodingProber::Candidate> ZEncodingProber::candidates(int maximum) const
{
    return Detection(d->data, d->type).candidates(d->result(), d->allowed, maximum);
}

void ZEncodingProber::setCandidateEncodings(const QStringList &encodings)
{
    const QStringList available = ZCharsets::charsets()->availableEncodingNames();
    QStringList allowed;
    for (const QString &name : encodings) {
        if (available.contains(name) && !allowed.contains(name)) {
            allowed.append(name);
        }
    }
    d->allowed = allowed;
    d->computed = false;
}

QStringList ZEncodingProber::candidateEncodings() const
{
    return d->allowed;
}

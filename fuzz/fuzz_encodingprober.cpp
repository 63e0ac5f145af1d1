// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The encoding prober on arbitrary bytes. Input: a byte choosing the prober type, a byte
// choosing the piece size the text is fed in, then the text. The guess is an encoding the
// system can use, the confidence lies between 0 and 1, a certain guess (confidence 1) reads
// the text without an invalid byte, UTF-8 is only named with some confidence for valid UTF-8,
// and neither the piece size nor a copy changes the answer.

#include <zcharsets.h>
#include <zencodingprober.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <iconv.h>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "encoding prober broke: %s\n", what);
        std::abort();
    }
}

// Whether iconv reads all of @p data in @p encoding without an invalid or cut-off sequence.
bool decodesCleanly(const QByteArray &data, const QString &encoding)
{
    iconv_t cd = iconv_open("UTF-8", encoding.toLatin1().constData());
    if (cd == iconv_t(-1)) {
        return false;
    }
    QByteArray input = data;
    char *in = input.data();
    size_t inLeft = size_t(input.size());
    char buffer[4096];
    bool ok = true;
    while (inLeft > 0) {
        char *out = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(cd, &in, &inLeft, &out, &outLeft) == size_t(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    const auto type = ZEncodingProber::ProberType(data[0] % (ZEncodingProber::WesternEuropean + 1));
    const int piece = 1 + data[1];
    const QByteArray text
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    ZEncodingProber whole(type);
    whole.feed(text);
    const QString encoding = whole.encoding();
    const float confidence = whole.confidence();
    check(ZCharsets::charsets()->isAvailable(encoding), "an encoding the system cannot use");
    check(confidence >= 0.0f && confidence <= 1.0f, "confidence outside 0..1");

    // The prober looks at the first 64 KiB only: the checks below need all of the text.
    if (text.size() < 64 * 1024) {
        if (confidence == 1.0f) {
            check(decodesCleanly(text, encoding), "a certain guess that does not read the text");
        }
        if (encoding == QLatin1String("UTF-8") && confidence > 0.5f) {
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
            const QString decoded = utf8.decode(text);
            Q_UNUSED(decoded);
            check(!utf8.hasError(), "UTF-8 named with confidence for invalid UTF-8");
        }
    }

    ZEncodingProber pieces(type);
    for (qsizetype i = 0; i < text.size(); i += piece) {
        pieces.feed(text.mid(i, piece));
        if (i == 0) {
            (void)pieces.encoding(); // asking midway must not change the final answer
        }
    }
    check(pieces.encoding() == encoding, "the piece size changed the guess");
    check(pieces.confidence() == confidence, "the piece size changed the confidence");

    const ZEncodingProber copy = whole;
    check(copy.encoding() == encoding && copy.confidence() == confidence, "a copy answers else");
    return 0;
}

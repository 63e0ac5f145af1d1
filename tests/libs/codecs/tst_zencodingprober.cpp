// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcataloguetext_p.h"

#include <zcharsets.h>
#include <zencodingprober.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

using ZCatalogueText::convert;

// Tests the encoding prober mostly by what its guess makes of the bytes, not by the guess's name,
// since several encodings can read the same bytes alike. encode() produces the bytes and decoded()
// reads them back under the guess. Real text comes from the message catalogues installed on the
// machine, and a row is skipped where they or the converter are lacking. The copied catalogues
// stay in one scratch directory that the rows of realText() share; the probers are made anew in
// each test.
QByteArray encode(const QString &text, const QString &encoding, bool *ok)
{
    // The result is returned even when the conversion fails, so callers have to look at ok, which
    // must not be null.
    QByteArray out;
    *ok = convert(text.toUtf8(), "UTF-8", encoding.toLatin1().constData(), &out);
    return out;
}

// The text @p data stands for in @p encoding; a null string when it does not decode.
QString decoded(const QByteArray &data, const QString &encoding)
{
    QByteArray utf8;
    // Null is kept for failure: malformedUtf8() and candidates() test for it to tell that a guess
    // cannot read the bytes.
    if (!convert(data, encoding.toLatin1().constData(), "UTF-8", &utf8)) {
        return QString();
    }
    QString text = QString::fromUtf8(utf8);
    // The mark is part of the encoded data and not of the text, so the expected texts do not
    // contain it.
    if (text.startsWith(QChar(0xfeff))) {
        text.remove(0, 1); // a byte-order mark iconv kept
    }
    return text;
}

// Some two kilobytes of real text in @p language that @p encoding can hold, from the system's
// message catalogues (copied away first); empty when the machine has none for the language.
QString catalogueText(const QString &language, const QString &encoding, QTemporaryDir *scratch)
{
    static const char *const domains[] = {"shared-mime-info", "gtk20", "glib20", "libc",
        "coreutils", "xdg-user-dirs", "iso_639-3", "iso_3166-1"};
    QString text;
    // Counted in bytes of the target encoding, not in characters: a text in Big5 reaches the limit
    // with about half as many characters as one in KOI8-R.
    qsizetype bytes = 0;
    for (const char *domain : domains) {
        const QString source = QStringLiteral("/usr/share/locale/%1/LC_MESSAGES/%2.mo")
                                   .arg(language, QLatin1String(domain));
        const QString copy = scratch->filePath(language + QLatin1Char('-') + QLatin1String(domain));
        // Each catalogue is copied once per language: the three Russian rows share the same
        // copies. A catalogue that is not installed fails to copy and is passed over.
        if (!QFile::exists(copy) && !QFile::copy(source, copy)) {
            continue;
        }
        const QStringList messages = ZCatalogueText::messages(copy);
        for (const QString &message : messages) {
            bool ok = false;
            const QByteArray encoded = encode(message, encoding, &ok);
            // A message whose encoded form equals its UTF-8 form tells nothing about the encoding.
            // One with U+FEFF is left out because decoded() removes a leading one, and the
            // comparison with the text would then fail.
            if (!ok || encoded == message.toUtf8() || message.contains(QChar(0xfeff))) {
                continue; // not in the encoding, or nothing but ASCII
            }
            text += message + QLatin1Char('\n');
            // The added one stands for the line feed appended to the text.
            bytes += encoded.size() + 1;
            // Checked after a whole message, so the result may go past the limit: 1990 bytes and a
            // message of 50 give 2041.
            if (bytes >= 2000) {
                return text;
            }
        }
    }
    // Less than 500 bytes counts as no text at all, and realText() then skips the row instead of
    // judging a guess that rests on too little.
    return bytes >= 500 ? text : QString();
}

void feedInPieces(ZEncodingProber &prober, const QByteArray &data)
{
    // An odd piece length makes piece boundaries fall inside two-byte characters too. mid()
    // shortens the last piece: 200 bytes are fed as 97, 97 and 6. Empty data feeds nothing.
    for (qsizetype i = 0; i < data.size(); i += 97) {
        prober.feed(data.mid(i, 97));
    }
}

} // namespace

class TestEncodingProber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void realText_data();
    void realText();
    void familyWithoutTheAnswer();
    void unicode_data();
    void unicode();
    void malformedUtf8_data();
    void malformedUtf8();
    void malformedAfterMark_data();
    void malformedAfterMark();
    void littleEvidence();
    void onlyTheStartIsLookedAt();
    void copiesAreIndependent();
    void candidates_data();
    void candidates();
    void restrictedGuesses();

private:
    // A member and not a local, so that the copies made for one row are still there for the next.
    // The directory is deleted along with the test object.
    QTemporaryDir m_scratch;
};

void TestEncodingProber::initTestCase()
{
    // When this fails, QtTest runs none of the tests, so they may rely on the directory.
    QVERIFY(m_scratch.isValid());
}

void TestEncodingProber::realText_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("family");

    struct Row
    {
        const char *language;
        const char *encoding;
        ZEncodingProber::ProberType family;
    };
    // Several languages appear in more than one encoding, so the prober has to tell encodings
    // apart and not just languages. The last column is the family that realText() asks within,
    // besides asking universally.
    const Row rows[] = {
        {"ru", "windows-1251", ZEncodingProber::Cyrillic},
        {"ru", "KOI8-R", ZEncodingProber::Cyrillic},
        {"uk", "KOI8-U", ZEncodingProber::Cyrillic},
        {"bg", "ISO-8859-5", ZEncodingProber::Cyrillic},
        {"ru", "IBM866", ZEncodingProber::Cyrillic},
        {"ja", "Shift_JIS", ZEncodingProber::Japanese},
        {"ja", "EUC-JP", ZEncodingProber::Japanese},
        {"ja", "ISO-2022-JP", ZEncodingProber::Japanese},
        {"zh_CN", "GB18030", ZEncodingProber::ChineseSimplified},
        {"zh_TW", "Big5", ZEncodingProber::ChineseTraditional},
        {"ko", "EUC-KR", ZEncodingProber::Korean},
        {"el", "ISO-8859-7", ZEncodingProber::Greek},
        {"el", "windows-1253", ZEncodingProber::Greek},
        {"he", "ISO-8859-8", ZEncodingProber::Hebrew},
        {"he", "windows-1255", ZEncodingProber::Hebrew},
        {"ar", "windows-1256", ZEncodingProber::Arabic},
        {"ar", "ISO-8859-6", ZEncodingProber::Arabic},
        {"th", "TIS-620", ZEncodingProber::Thai},
        {"tr", "windows-1254", ZEncodingProber::Turkish},
        {"tr", "ISO-8859-9", ZEncodingProber::Turkish},
        {"cs", "ISO-8859-2", ZEncodingProber::CentralEuropean},
        {"pl", "ISO-8859-2", ZEncodingProber::CentralEuropean},
        {"pl", "windows-1250", ZEncodingProber::CentralEuropean},
        {"de", "ISO-8859-1", ZEncodingProber::WesternEuropean},
        {"fr", "windows-1252", ZEncodingProber::WesternEuropean},
        {"es", "ISO-8859-15", ZEncodingProber::WesternEuropean},
    };
    for (const Row &row : rows) {
        // The row's name joins the two, as in "KOI8-R ru", which keeps names unique while a
        // language or an encoding repeats.
        QTest::addRow("%s %s", row.encoding, row.language)
            << QString::fromLatin1(row.language) << QString::fromLatin1(row.encoding)
            << int(row.family);
    }
}

// Real text in a legacy encoding: the guess, universal or within the family, reads the bytes as
// the same text as the true encoding does.
void TestEncodingProber::realText()
{
    QFETCH(QString, language);
    QFETCH(QString, encoding);
    QFETCH(int, family);
    // Which encodings can be converted depends on the system's iconv, so a missing one skips the
    // row and is no failure.
    if (!ZCharsets::charsets()->isAvailable(encoding)) {
        QSKIP("the system cannot convert this encoding");
    }
    const QString text = catalogueText(language, encoding, &m_scratch);
    if (text.isEmpty()) {
        QSKIP("no message catalogues of this language installed");
    }
    bool ok = false;
    const QByteArray bytes = encode(text, encoding, &ok);
    // Each message was encoded alone before; here the joined text is encoded in one go, which
    // matters for an encoding with shift states such as ISO-2022-JP.
    QVERIFY(ok);
    // Makes sure that the true encoding gives the text back. Without that, the comparison for the
    // guess below would prove nothing.
    QCOMPARE(decoded(bytes, encoding), text);

    for (const auto type : {ZEncodingProber::Universal, ZEncodingProber::ProberType(family)}) {
        ZEncodingProber prober(type);
        feedInPieces(prober, bytes);
        const QString guess = prober.encoding();
        // A guess that the system cannot convert would be of no use to the caller, even if it were
        // right.
        QVERIFY2(ZCharsets::charsets()->isAvailable(guess), qPrintable(guess));
        // Texts are compared, not names: windows-1252 is a good answer for ISO-8859-1 bytes as
        // long as it reads them the same.
        QVERIFY2(decoded(bytes, guess) == text, qPrintable(guess));
        // Two kilobytes of text leave some doubt at most, but never none.
        QVERIFY2(prober.confidence() > 0.4f, qPrintable(QString::number(prober.confidence())));
        // Full confidence is left to the cases that unicode() marks as certain: empty data, ASCII
        // and byte-order marks.
        QVERIFY(prober.confidence() < 1.0f);
    }
}

// Asked within a family that the text is not in, the prober names the family's best reading and
// says that it is unsure of it.
void TestEncodingProber::familyWithoutTheAnswer()
{
    const QString text = QStringLiteral(
        "Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация "
        "южных губерний даст мощный толчок подъёму сельского хозяйства.");
    bool ok = false;
    const QByteArray bytes = encode(text, QStringLiteral("windows-1251"), &ok);
    QVERIFY(ok);

    // The universal prober has to solve the same bytes first. That shows the text is long enough,
    // so the doubt below comes from the Greek family and not from a lack of evidence.
    ZEncodingProber universal(ZEncodingProber::Universal);
    universal.feed(bytes);
    QCOMPARE(decoded(bytes, universal.encoding()), text);

    ZEncodingProber greek(ZEncodingProber::Greek);
    greek.feed(bytes);
    const QString guess = greek.encoding();
    // Even without a fitting encoding the answer stays within the family: the script of the guess
    // must be the one that the Greek type names.
    QCOMPARE(ZCharsets::charsets()->scriptForEncoding(guess),
        ZEncodingProber::nameForProberType(ZEncodingProber::Greek));
    QVERIFY(greek.confidence() <= 0.5f);
    // Besides being low in itself, the confidence has to be lower than that of the prober which
    // found the right answer.
    QVERIFY(greek.confidence() < universal.confidence());
}

void TestEncodingProber::unicode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("certain");

    const QString russian = QStringLiteral("Привет, мир! Всё хорошо.");
    const QString mixed = QStringLiteral("Grüße, Ελλάδα, 日本語, 😀");
    // The bytes are written one by one, so their order does not depend on the machine. The loop
    // goes over UTF-16 units, so the emoji comes out as a surrogate pair.
    auto utf16le = [](const QString &s) {
        QByteArray out;
        for (QChar c : s) {
            out.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        }
        return out;
    };
    // The high byte goes first here: "П", U+041F, becomes 04 1f, where the function above gives 1f
    // 04.
    auto utf16be = [](const QString &s) {
        QByteArray out;
        for (QChar c : s) {
            out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        }
        return out;
    };
    const int universal = ZEncodingProber::Universal;

    // With nothing to contradict it, the answer for empty data counts as certain.
    QTest::newRow("empty") << universal << QByteArray() << QString() << true;
    QTest::newRow("ascii, universal") << universal << QByteArray("plain text\twith a tab\r\n")
                                      << QStringLiteral("plain text\twith a tab\r\n") << true;
    QTest::newRow("ascii, cyrillic") << int(ZEncodingProber::Cyrillic) << QByteArray("plain text")
                                     << QStringLiteral("plain text") << true;
    QTest::newRow("ascii, japanese") << int(ZEncodingProber::Japanese) << QByteArray("plain text")
                                     << QStringLiteral("plain text") << true;
    // Valid UTF-8 without a mark is strong evidence but no proof, so the confidence must stay
    // below 1.
    QTest::newRow("utf-8") << universal << mixed.toUtf8() << mixed << false;
    QTest::newRow("utf-8, cyrillic family")
        << int(ZEncodingProber::Cyrillic) << russian.toUtf8() << russian << false;
    // These are the edges of what UTF-8 may encode: U+D7FF and U+E000 lie on either side of the
    // surrogates, and U+10FFFF is the last code point. A check that is off by one would reject one
    // of them.
    QTest::newRow("utf-8 at the largest code points")
        << universal << QByteArray("a\xed\x9f\xbf b\xee\x80\x80 c\xf4\x8f\xbf\xbf")
        << QString::fromUtf8("a\xed\x9f\xbf b\xee\x80\x80 c\xf4\x8f\xbf\xbf") << false;
    // The mark outweighs the family asked for: Russian text is read correctly although the type is
    // WesternEuropean.
    QTest::newRow("utf-8 mark") << int(ZEncodingProber::WesternEuropean)
                                << QByteArray("\xef\xbb\xbf") + russian.toUtf8() << russian << true;
    QTest::newRow("utf-16le mark")
        << universal << QByteArray("\xff\xfe") + utf16le(mixed) << mixed << true;
    QTest::newRow("utf-16be mark") << int(ZEncodingProber::Cyrillic)
                                   << QByteArray("\xfe\xff") + utf16be(russian) << russian << true;
    // The UTF-32LE mark begins with the UTF-16LE mark ff fe, so a prober that tests for the
    // shorter one first gets this row wrong. The length is given because of the NUL bytes.
    QByteArray utf32("\xff\xfe\0\0", 4);
    for (char32_t c : mixed.toUcs4()) {
        // Code points end at U+10FFFF, so the third byte is at most 0x10 and the fourth is zero.
        // The emoji U+1F600 becomes 00 f6 01 00.
        utf32.append(char(c & 0xff))
            .append(char((c >> 8) & 0xff))
            .append(char(c >> 16))
            .append('\0');
    }
    QTest::newRow("utf-32le mark") << universal << utf32 << mixed << true;
    // Without a mark there is only the pattern of the bytes to go by. This Latin row asks within
    // the Unicode family, the two Cyrillic rows below universally.
    QTest::newRow("utf-16le without mark, latin")
        << int(ZEncodingProber::Unicode) << utf16le(QStringLiteral("Grüße aus Köln"))
        << QStringLiteral("Grüße aus Köln") << false;
    QTest::newRow("utf-16le without mark, cyrillic")
        << universal << utf16le(russian) << russian << false;
    QTest::newRow("utf-16be without mark, cyrillic")
        << universal << utf16be(russian) << russian << false;
}

// Byte-order marks, valid UTF-8 and UTF-16, empty and ASCII text.
void TestEncodingProber::unicode()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    QFETCH(bool, certain);
    ZEncodingProber prober {ZEncodingProber::ProberType(type)};
    feedInPieces(prober, data);
    const QString guess = prober.encoding();
    QCOMPARE(decoded(data, guess), expected);
    // The condition also holds for empty data, so that row has to be named UTF-8 as well.
    if (std::all_of(data.cbegin(), data.cend(), [](char c) { return c > 0; })) { // ASCII
        QCOMPARE(guess, QStringLiteral("UTF-8"));
    }
    if (certain) {
        QCOMPARE(prober.confidence(), 1.0f);
    } else {
        QVERIFY(prober.confidence() > 0.5f);
        QVERIFY(prober.confidence() < 1.0f);
    }
}

void TestEncodingProber::malformedUtf8_data()
{
    QTest::addColumn<QByteArray>("bad");
    // The payload bits of c0 af give 0x2f, the slash, which UTF-8 allows only as a single byte.
    // The next two rows spell the same character in three and four bytes.
    QTest::newRow("overlong slash, two bytes") << QByteArray("\xc0\xaf");
    QTest::newRow("overlong slash, three bytes") << QByteArray("\xe0\x80\xaf");
    QTest::newRow("overlong slash, four bytes") << QByteArray("\xf0\x80\x80\xaf");
    QTest::newRow("overlong NUL") << QByteArray("\xc0\x80");
    // The bytes ed a0 80 decode to U+D800, the first surrogate; the next row is U+DFFF, the last
    // one. UTF-8 must not encode either.
    QTest::newRow("high surrogate") << QByteArray("\xed\xa0\x80");
    QTest::newRow("low surrogate") << QByteArray("\xed\xbf\xbf");
    // D83D and DE00 together mean U+1F600 in UTF-16, but encoding the two halves separately is
    // still not valid UTF-8.
    QTest::newRow("surrogate pair") << QByteArray("\xed\xa0\xbd\xed\xb8\x80");
    // One past the last code point: f4 8f bf bf is still valid, f4 90 80 80 is not.
    QTest::newRow("U+110000") << QByteArray("\xf4\x90\x80\x80");
    QTest::newRow("five-byte form") << QByteArray("\xf8\x88\x80\x80\x80");
    QTest::newRow("lead byte beyond U+10FFFF") << QByteArray("\xf5\x80\x80\x80");
    QTest::newRow("stray continuation byte") << QByteArray("\x80");
    // e2 announces three bytes, but the text's next space follows after two.
    QTest::newRow("sequence cut off inside the text") << QByteArray("\xe2\x82");
    // The bad byte comes after 17 letters, so a check that skips quickly over ASCII still has to
    // notice it. c3 needs a continuation byte and gets a space.
    QTest::newRow("after a long ASCII run") << QByteArray("abcdefghijklmnopq\xc3");
}

// Text in UTF-8 but for one malformed sequence is not taken for UTF-8; the guess still reads it.
void TestEncodingProber::malformedUtf8()
{
    QFETCH(QByteArray, bad);
    // Both sides are valid UTF-8 with umlauts, so there is evidence for UTF-8 and only the
    // sequence in the middle speaks against it.
    const QByteArray data = QStringLiteral("Grüße aus Köln ").toUtf8() + bad
        + QStringLiteral(" und Düsseldorf").toUtf8();
    for (const auto type :
        {ZEncodingProber::Universal, ZEncodingProber::Unicode, ZEncodingProber::WesternEuropean}) {
        ZEncodingProber prober(type);
        prober.feed(data);
        const QString guess = prober.encoding();
        QVERIFY(prober.confidence() < 0.5f);
        if (type == ZEncodingProber::Unicode) {
            continue; // nothing of the family reads it; the guess is a placeholder
        }
        QVERIFY2(guess != QLatin1String("UTF-8"), qPrintable(guess));
        // It is not enough to turn UTF-8 down: the encoding named instead has to convert all the
        // bytes, the bad ones included.
        QVERIFY2(!decoded(data, guess).isNull(), qPrintable(guess));
    }
}

void TestEncodingProber::malformedAfterMark_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("announced");
    QTest::newRow("utf-8, overlong")
        << QByteArray("\xef\xbb\xbfK\xc0\xafln") << QStringLiteral("UTF-8");
    // The unit D800 is followed by 0041 and not by a low surrogate. The lengths are given because
    // the data holds NUL bytes.
    QTest::newRow("utf-16le, lone high surrogate")
        << QByteArray("\xff\xfe\x00\xd8\x41\x00", 6) << QStringLiteral("UTF-16LE");
    QTest::newRow("utf-16le, lone low surrogate")
        << QByteArray("\xff\xfe\x41\x00\x00\xdc\x42\x00", 8) << QStringLiteral("UTF-16LE");
    // After the mark and the letter A a single byte is left, half a unit.
    QTest::newRow("utf-16be, odd length")
        << QByteArray("\xfe\xff\x00\x41\x00", 5) << QStringLiteral("UTF-16BE");
    // Read as little-endian, the four bytes after the mark are 0x110000, one past the last code
    // point.
    QTest::newRow("utf-32le, beyond U+10FFFF")
        << QByteArray("\xff\xfe\x00\x00\x00\x00\x11\x00", 8) << QStringLiteral("UTF-32");
    QTest::newRow("utf-32be, surrogate")
        << QByteArray("\x00\x00\xfe\xff\x00\x00\xd8\x00", 8) << QStringLiteral("UTF-32");
    // Three bytes follow the mark where one character takes four.
    QTest::newRow("utf-32be, cut off")
        << QByteArray("\x00\x00\xfe\xff\x00\x00\x00", 7) << QStringLiteral("UTF-32");
}

// A byte-order mark followed by text that is not valid in what it announces is no certainty.
void TestEncodingProber::malformedAfterMark()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, announced);
    ZEncodingProber prober(ZEncodingProber::Universal);
    prober.feed(data);
    QVERIFY(prober.confidence() < 1.0f);
    // The mark must not win over the faulty text behind it: the announced encoding is turned down,
    // not just given a lower confidence.
    QVERIFY2(prober.encoding() != announced, qPrintable(prober.encoding()));
}

// A guess resting on a few bytes is not reported as sure.
void TestEncodingProber::littleEvidence()
{
    ZEncodingProber one;
    // The whole evidence is one byte outside ASCII, which many single-byte encodings can read as
    // some letter.
    one.feed("caf\xe9");
    QVERIFY(one.confidence() < 0.5f);

    // A hexadecimal escape goes on for as long as hexadecimal digits follow. When editing, a
    // letter from a to f right after one would be swallowed; the letters that follow here are all
    // outside that range.
    const QByteArray sentence = "Le caf\xe9 \xe9tait d\xe9j\xe0 pr\xeat, et l'\xe9t\xe9 aussi: "
                                "na\xefvet\xe9, \xe0 peine, fen\xeatre, ma\xeftre, gar\xe7on.";
    ZEncodingProber more;
    more.feed(sentence);
    QCOMPARE(decoded(sentence, more.encoding()), decoded(sentence, QStringLiteral("ISO-8859-1")));
    // Only the order of the two is tested, so the way confidence is computed may change as long as
    // more evidence raises it.
    QVERIFY(more.confidence() > one.confidence());
}

// At most the first 64 KiB are looked at: later bytes change nothing, and a UTF-8 sequence cut
// off by the limit is no evidence against UTF-8.
void TestEncodingProber::onlyTheStartIsLookedAt()
{
    // One byte short of the limit, so that the limit falls inside the character fed next: c3 is
    // byte 65536, the last one looked at, and its second byte a9 is already ignored.
    const QByteArray ascii(64 * 1024 - 1, 'a');
    ZEncodingProber prober;
    prober.feed(ascii);
    prober.feed("\xc3\xa9 \xe9\xe8\xe0 \xff\xfe");
    QCOMPARE(prober.encoding(), QStringLiteral("UTF-8"));
    // These bytes are not valid UTF-8 and would change the answer if they were still looked at.
    prober.feed("\xe9\xe8\xe0 caf\xe9");
    QCOMPARE(prober.encoding(), QStringLiteral("UTF-8"));

    // A reset must also clear the count of bytes taken, otherwise the text fed next would lie
    // beyond the limit.
    prober.reset();
    prober.feed("caf\xc3\xa9");
    QCOMPARE(prober.encoding(), QStringLiteral("UTF-8"));
    // Below the limit, asking for the encoding does not end the feeding: these bytes break the
    // UTF-8 seen so far, and the answer has to be worked out again.
    prober.feed("\xe9\xe8");
    QVERIFY(prober.encoding() != QLatin1String("UTF-8")); // a new answer after more text
}

void TestEncodingProber::copiesAreIndependent()
{
    const QByteArray koi8 = "\xf0\xd2\xc9\xd7\xc5\xd4, \xcd\xc9\xd2! \xfc\xd4\xcf "
                            "\xd4\xc5\xcb\xd3\xd4 \xd7 \xcb\xcf\xc4\xc9\xd2\xcf\xd7\xcb\xc5.";
    ZEncodingProber original(ZEncodingProber::Cyrillic);
    original.feed(koi8);
    // Copied after feeding, so the copy must carry the family and the evidence as well.
    const ZEncodingProber copy = original;
    QCOMPARE(copy.proberType(), ZEncodingProber::Cyrillic);
    QCOMPARE(copy.encoding(), original.encoding());
    QCOMPARE(copy.confidence(), original.confidence());

    // Changing the type drops the text fed so far, which is why the answer below is that of an
    // empty prober.
    original.setProberType(ZEncodingProber::Greek);
    QCOMPARE(original.proberType(), ZEncodingProber::Greek);
    QCOMPARE(original.encoding(), QStringLiteral("UTF-8")); // nothing fed since
    QCOMPARE(copy.proberType(), ZEncodingProber::Cyrillic);
    // The copy still reads the text after the original was changed, so the two cannot share their
    // evidence.
    QCOMPARE(decoded(koi8, copy.encoding()), decoded(koi8, QStringLiteral("KOI8-R")));

    ZEncodingProber assigned(ZEncodingProber::Thai);
    // Assignment replaces the family given at construction along with the answer: nothing of Thai
    // may remain.
    assigned = copy;
    QCOMPARE(assigned.proberType(), ZEncodingProber::Cyrillic);
    QCOMPARE(assigned.encoding(), copy.encoding());
    // The same independence the other way round: resetting the assigned prober must leave its
    // source alone.
    assigned.reset();
    QCOMPARE(assigned.encoding(), QStringLiteral("UTF-8"));
    QCOMPARE(decoded(koi8, copy.encoding()), decoded(koi8, QStringLiteral("KOI8-R")));
}

void TestEncodingProber::candidates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("type");
    // The first line is plain ASCII and reads the same in each candidate, so the preview has to
    // come from the second.
    const QString russian
        = QStringLiteral("First line in ASCII.\n"
                         "Съешь же ещё этих мягких французских булок, да выпей чаю.\n"
                         "Широкая электрификация южных губерний.");
    // The euro sign is byte a4 in ISO-8859-15, which ISO-8859-1 reads as a currency sign. That
    // makes the two differ on this line although the umlauts agree.
    const QString german
        = QStringLiteral("Heading\nGrüße aus Köln: Straße, Äpfel und Öl für 5 € das Stück.\n");
    QTest::newRow("KOI8-R, universal")
        << russian << QStringLiteral("KOI8-R") << int(ZEncodingProber::Universal);
    QTest::newRow("windows-1251, Cyrillic")
        << russian << QStringLiteral("windows-1251") << int(ZEncodingProber::Cyrillic);
    QTest::newRow("ISO-8859-15, universal")
        << german << QStringLiteral("ISO-8859-15") << int(ZEncodingProber::Universal);
    QTest::newRow("UTF-8") << german << QStringLiteral("UTF-8") << int(ZEncodingProber::Universal);
}

// Ranked candidates: the guess first with its confidence, each next one less sure, no two that
// read the text alike, and as preview the first line that they read differently.
void TestEncodingProber::candidates()
{
    QFETCH(QString, text);
    QFETCH(QString, encoding);
    QFETCH(int, type);
    bool ok = false;
    const QByteArray bytes = encode(text, encoding, &ok);
    QVERIFY(ok);
    ZEncodingProber prober {ZEncodingProber::ProberType(type)};
    prober.feed(bytes);
    const QList<ZEncodingProber::Candidate> list = prober.candidates(4);
    QVERIFY(!list.isEmpty());
    QVERIFY(list.size() <= 4);
    // The list and the single answer have to agree, so a caller may show both side by side.
    QCOMPARE(list.first().encoding, prober.encoding());
    QCOMPARE(list.first().confidence, prober.confidence());
    QCOMPARE(prober.candidates(1).size(), 1);
    // Two sets, since different names may still give the same text; offering both would be a
    // choice without a difference.
    QSet<QString> readings;
    QSet<QString> names;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const ZEncodingProber::Candidate &c = list.at(i);
        QVERIFY2(!names.contains(c.encoding), qPrintable(c.encoding));
        names.insert(c.encoding);
        const QString reading = decoded(bytes, c.encoding);
        // Each candidate must read all the bytes, not just the part shown in its preview.
        QVERIFY2(!reading.isNull(), qPrintable(c.encoding));
        QVERIFY2(!readings.contains(reading), qPrintable(c.encoding)); // no two alike
        readings.insert(reading);
        if (i > 0) {
            // Strictly less: candidates of equal confidence would leave their order open.
            QVERIFY(c.confidence < list.at(i - 1).confidence);
        }
        // The preview is the second line (the first differs nowhere), as this one reads it.
        QCOMPARE(c.preview, reading.split(QLatin1Char('\n')).value(1).left(200));
    }
    // With a single candidate there is nothing to tell apart.
    if (list.size() > 1) {
        QVERIFY(list.at(0).preview != list.at(1).preview);
    }
}

// Guesses restricted to a list stay within it, candidates too.
void TestEncodingProber::restrictedGuesses()
{
    const QString text = QStringLiteral(
        "Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация");
    bool ok = false;
    const QByteArray bytes = encode(text, QStringLiteral("KOI8-R"), &ok);
    QVERIFY(ok);
    // KOI8-R, the true encoding, is left out on purpose of the test, and the last name is one that
    // nothing can convert.
    const QStringList allowed {QStringLiteral("ISO-8859-1"), QStringLiteral("windows-1251"),
        QStringLiteral("no-such-encoding")};
    ZEncodingProber prober;
    prober.setCandidateEncodings(allowed);
    // The unknown name is dropped and the order of the others kept, so what is read back can
    // differ from what was set.
    QCOMPARE(prober.candidateEncodings(),
        (QStringList {QStringLiteral("ISO-8859-1"), QStringLiteral("windows-1251")}));
    prober.feed(bytes);
    QVERIFY2(
        prober.candidateEncodings().contains(prober.encoding()), qPrintable(prober.encoding()));
    QVERIFY(prober.confidence() <= 0.5f); // not what the detector would say
    // More are asked for than the two allowed; the list must not be filled up from outside.
    const QList<ZEncodingProber::Candidate> list = prober.candidates(10);
    QVERIFY(!list.isEmpty());
    for (const ZEncodingProber::Candidate &c : list) {
        QVERIFY2(prober.candidateEncodings().contains(c.encoding), qPrintable(c.encoding));
    }
    // Allowing the true encoding lets the detector's answer through.
    prober.setCandidateEncodings({QStringLiteral("windows-1251"), QStringLiteral("KOI8-R")});
    // The bytes are not fed again: a new restriction applies to the text already taken, unlike
    // setProberType(), which drops it.
    QCOMPARE(decoded(bytes, prober.encoding()), text);
    // An empty list lifts the restriction; it does not mean that nothing is allowed.
    prober.setCandidateEncodings({});
    QCOMPARE(decoded(bytes, prober.encoding()), text);
}

// The tests use no windows, so a plain QCoreApplication is enough and they run without a display.
QTEST_GUILESS_MAIN(TestEncodingProber)
#include "tst_zencodingprober.moc"

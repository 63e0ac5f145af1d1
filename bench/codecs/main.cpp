// Encoding detection: ZEncodingProber (Universal) against the uchardet command-line tool on the
// same files, in the same run. Prints prober time / uchardet time, and how many files each
// guessed right (a guess is right when it decodes the file to the same text as the true
// encoding).
//
// The files are real text: translated messages from the system's message catalogues (copied to
// a temporary folder first), in 26 pairs of language and encoding (25 legacy ones and UTF-8),
// up to five files of 32 KiB each (some 4 MB in all). Both sides read every file from disk and
// look at all of it (the prober looks at the first 64 KiB). uchardet gets every file in one run, so that starting the
// process weighs little; the prober reads and probes the files one after another.

#include <zencodingprober.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <iconv.h>

namespace {

constexpr int FilesPerPair = 5;
constexpr qsizetype FileSize = 32 * 1024;
constexpr int DefaultRepeats = 5;

bool convert(const QByteArray &data, const char *from, const char *to, QByteArray *out)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) {
        return false;
    }
    out->clear();
    QByteArray input = data;
    char *in = input.data();
    size_t inLeft = size_t(input.size());
    char buffer[4096];
    bool ok = true;
    for (;;) {
        char *o = buffer;
        size_t oLeft = sizeof buffer;
        const size_t rc = inLeft > 0 ? iconv(cd, &in, &inLeft, &o, &oLeft)
                                     : iconv(cd, nullptr, nullptr, &o, &oLeft);
        const int saved = errno;
        out->append(buffer, qsizetype(sizeof buffer - oLeft));
        if (rc == size_t(-1) && saved == E2BIG) {
            continue;
        }
        if (rc == size_t(-1)) {
            ok = false;
            break;
        }
        if (inLeft == 0 && o == buffer) {
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

QStringList catalogueMessages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray mo = file.readAll();
    if (mo.size() < 28) {
        return {};
    }
    const auto *bytes = reinterpret_cast<const uchar *>(mo.constData());
    const bool little = qFromLittleEndian<quint32>(bytes) == 0x950412de;
    if (!little && qFromBigEndian<quint32>(bytes) != 0x950412de) {
        return {};
    }
    auto word = [&](qsizetype at) -> quint32 {
        if (at < 0 || at + 4 > mo.size()) {
            return 0;
        }
        return little ? qFromLittleEndian<quint32>(bytes + at)
                      : qFromBigEndian<quint32>(bytes + at);
    };
    const quint32 count = word(8);
    const quint32 translations = word(16);
    QStringList messages;
    for (quint32 i = 1; i < count; ++i) { // entry 0 is the header
        const quint32 length = word(translations + 8 * i);
        const quint32 offset = word(translations + 8 * i + 4);
        if (qsizetype(offset) + qsizetype(length) > mo.size()) {
            break;
        }
        messages.append(QString::fromUtf8(mo.mid(offset, length).split('\0').value(0)));
    }
    return messages;
}

struct Sample
{
    QString path;
    QString encoding;
    QString text;
};

// Up to FilesPerPair files of FileSize bytes of @p language's messages that @p encoding holds.
QList<Sample> makeSamples(const QString &language, const QString &encoding, const QDir &dir)
{
    QList<Sample> samples;
    QDir catalogues(QStringLiteral("/usr/share/locale/%1/LC_MESSAGES").arg(language));
    const QStringList files
        = catalogues.entryList({QStringLiteral("*.mo")}, QDir::Files, QDir::Name);
    QString text;
    QByteArray bytes;
    for (const QString &name : files) {
        const QString copy = dir.filePath(QStringLiteral("catalogue-") + language + name);
        if (!QFile::exists(copy) && !QFile::copy(catalogues.filePath(name), copy)) {
            continue;
        }
        const QStringList messages = catalogueMessages(copy);
        for (const QString &message : messages) {
            QByteArray encoded;
            if (!convert((message + QLatin1Char('\n')).toUtf8(), "UTF-8",
                    encoding.toLatin1().constData(), &encoded)
                || bytes.size() + encoded.size() > FileSize) {
                if (bytes.size() + 64 > FileSize) {
                    Sample sample;
                    sample.path = dir.filePath(
                        QStringLiteral("%1-%2-%3.txt").arg(language, encoding).arg(samples.size()));
                    sample.encoding = encoding;
                    sample.text = text;
                    QFile out(sample.path);
                    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
                        return samples;
                    }
                    samples.append(sample);
                    if (samples.size() == FilesPerPair) {
                        return samples;
                    }
                    text.clear();
                    bytes.clear();
                }
                continue;
            }
            text += message + QLatin1Char('\n');
            bytes += encoded;
        }
    }
    return samples;
}

bool decodesAlike(const QString &path, const QString &encoding, const QString &text)
{
    QFile file(path);
    QByteArray utf8;
    return file.open(QIODevice::ReadOnly)
        && convert(file.readAll(), encoding.toLatin1().constData(), "UTF-8", &utf8)
        && QString::fromUtf8(utf8) == text;
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString uchardet = QStandardPaths::findExecutable(QStringLiteral("uchardet"));
    if (uchardet.isEmpty()) {
        std::fprintf(stderr, "the uchardet command is not installed\n");
        return 1;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const int repeats = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : DefaultRepeats;

    const char *const pairs[][2] = {{"ru", "windows-1251"}, {"ru", "KOI8-R"}, {"uk", "KOI8-U"},
        {"bg", "ISO-8859-5"}, {"ru", "IBM866"}, {"ja", "Shift_JIS"}, {"ja", "EUC-JP"},
        {"ja", "ISO-2022-JP"}, {"zh_CN", "GB18030"}, {"zh_TW", "Big5"}, {"ko", "EUC-KR"},
        {"el", "ISO-8859-7"}, {"el", "windows-1253"}, {"he", "ISO-8859-8"}, {"he", "windows-1255"},
        {"ar", "windows-1256"}, {"ar", "ISO-8859-6"}, {"th", "TIS-620"}, {"tr", "windows-1254"},
        {"tr", "ISO-8859-9"}, {"cs", "ISO-8859-2"}, {"pl", "windows-1250"}, {"de", "ISO-8859-1"},
        {"fr", "windows-1252"}, {"es", "ISO-8859-15"}, {"ru", "UTF-8"}};
    QList<Sample> samples;
    for (const auto &pair : pairs) {
        samples += makeSamples(
            QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]), QDir(dir.path()));
    }
    if (samples.size() < 10) {
        // Real text only: a machine without the catalogues has nothing to measure on.
        std::printf("skipped: too few message catalogues installed for samples\n");
        return 0;
    }
    QStringList paths;
    qint64 totalBytes = 0;
    for (const Sample &sample : std::as_const(samples)) {
        paths.append(sample.path);
        totalBytes += QFileInfo(sample.path).size();
    }

    double proberMs = 1e300;
    double toolMs = 1e300;
    QStringList proberGuesses;
    QStringList toolGuesses;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer timer;
        timer.start();
        QStringList guesses;
        for (const QString &path : std::as_const(paths)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                return 1;
            }
            ZEncodingProber prober(ZEncodingProber::Universal);
            prober.feed(file.readAll());
            guesses.append(prober.encoding());
        }
        proberMs = std::min(proberMs, elapsedMs(timer));
        proberGuesses = guesses;

        QProcess process;
        timer.restart();
        process.start(uchardet, paths);
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            std::fprintf(stderr, "uchardet failed\n");
            return 1;
        }
        const QByteArray output = process.readAllStandardOutput();
        toolMs = std::min(toolMs, elapsedMs(timer));
        toolGuesses.clear();
        const QList<QByteArray> lines = output.trimmed().split('\n');
        for (const QByteArray &line : lines) {
            toolGuesses.append(QString::fromLatin1(line.mid(line.lastIndexOf(": ") + 2)).trimmed());
        }
    }
    if (toolGuesses.size() != samples.size()) {
        std::fprintf(stderr, "uchardet gave %d answers for %d files\n", int(toolGuesses.size()),
            int(samples.size()));
        return 1;
    }

    int proberRight = 0;
    int toolRight = 0;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const Sample &sample = samples.at(i);
        if (decodesAlike(sample.path, proberGuesses.at(i), sample.text)) {
            ++proberRight;
        }
        if (decodesAlike(sample.path, toolGuesses.at(i), sample.text)) {
            ++toolRight;
        }
    }

    std::printf("%d files, %.1f MB, best of %d runs\n", int(samples.size()),
        double(totalBytes) / 1e6, repeats);
    std::printf("ZEncodingProber: %8.1f ms, %d files right\n", proberMs, proberRight);
    std::printf("uchardet tool:   %8.1f ms, %d files right\n", toolMs, toolRight);
    std::printf("ratio prober / uchardet: %.2f\n", proberMs / toolMs);
    return 0;
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Encoding detection: ZEncodingProber (Universal) against the uchardet command-line tool on the
// same files, in the same run. Prints prober time / uchardet time, and how many files each
// guessed right (a guess is right when it decodes the file to the same text as the true
// encoding).
//
// The files are real text: translated messages from the system's message catalogues (copied to
// a temporary folder first), in 26 pairs of language and encoding (25 legacy ones and UTF-8),
// up to five files of 32 KiB each (some 4 MB in all). Also timed: the same library call the tool
// makes (libuchardet), in this process, as the floor of what detection can cost here. Both sides
// read every file from disk and
// look at all of it (the prober looks at the first 64 KiB). uchardet gets every file in one run, so
// that starting the process weighs little; the prober reads and probes the files one after another.

#include "zcataloguetext_p.h"

#include <zencodingprober.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include <uchardet.h>

namespace {

constexpr int FilesPerPair = 5;
constexpr qsizetype FileSize = 32 * 1024;
constexpr int DefaultRepeats = 5;

using ZCatalogueText::convert;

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
        const QStringList messages = ZCatalogueText::messages(copy);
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
    double floorMs = 1e300;
    qsizetype floorAnswers = 0; // keeps the floor's calls from being optimised away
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

        timer.restart();
        for (const QString &path : std::as_const(paths)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                return 1;
            }
            const QByteArray bytes = file.readAll();
            uchardet_t detector = uchardet_new();
            uchardet_handle_data(detector, bytes.constData(), size_t(bytes.size()));
            uchardet_data_end(detector);
            floorAnswers += qstrlen(uchardet_get_charset(detector));
            uchardet_delete(detector);
        }
        floorMs = std::min(floorMs, elapsedMs(timer));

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
    std::printf("libuchardet in-process: %8.1f ms (the floor; %d answer bytes)\n", floorMs,
        int(floorAnswers % 1000));
    std::printf("ratio prober / uchardet: %.2f (goal <= 1.10)\n", proberMs / toolMs);
    std::printf("ratio prober / libuchardet in-process: %.2f\n", proberMs / floorMs);
    return 0;
}

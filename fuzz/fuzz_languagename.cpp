// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Language names from locale entry files of arbitrary content, asked for with arbitrary codes.
// Input: a first line "code<TAB>output locale", then the entry file of the language "xx".
// A code is part of a file path: a code that reaches outside the locale folder must never
// read the file planted there.

#include <zlanguagename.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// Warnings about malformed input are expected by the thousand; printing them only slows the run.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

QTemporaryDir *dataDir = nullptr;
const QLatin1String trapName("PLANTED-OUTSIDE");

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "language name broke: %s\n", what);
        std::abort();
    }
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    file.write(content);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(dropMessage);
    dataDir = new QTemporaryDir;
    qputenv("XDG_DATA_DIRS", QFile::encodeName(dataDir->path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataDir->filePath(QStringLiteral("home"))));
    // Entry files beside the locale folder and in a folder of their own, where "../x" or an
    // absolute code would lead.
    const QByteArray trap = "[ZCM Locale]\nName=" + QByteArray(trapName.data())
        + "\nName[fr]=" + QByteArray(trapName.data()) + "\n";
    writeFile(dataDir->filePath(QStringLiteral("zr6_entry.desktop")), trap);
    writeFile(dataDir->filePath(QStringLiteral("trap/zr6_entry.desktop")), trap);
    writeFile(dataDir->filePath(QStringLiteral("locale/zr6_entry.desktop")), trap);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const int eol = input.indexOf('\n');
    const QByteArray head = eol < 0 ? input : input.left(eol);
    const QByteArray entry = eol < 0 ? QByteArray() : input.mid(eol + 1);
    const int tab = head.indexOf('\t');
    const QString code = QString::fromUtf8(tab < 0 ? head : head.left(tab));
    const QString output = tab < 0 ? QStringLiteral("fr") : QString::fromUtf8(head.mid(tab + 1));

    if (!writeFile(dataDir->filePath(QStringLiteral("locale/xx/zr6_entry.desktop")), entry)) {
        return 0;
    }
    const QString own = ZLanguageName::nameForCodeInLocale(QStringLiteral("xx"), output);
    check(own != trapName, "entry file of another folder read for a plain code");
    const QString asked = ZLanguageName::nameForCodeInLocale(code, output);
    if (code.contains(QLatin1Char('/')) || code.contains(QLatin1String("..")) || code.isEmpty()) {
        check(asked != trapName, "a code with path characters read a file outside");
    }
    if (code == QLatin1String("xx")) {
        check(asked == own, "same code, same name");
    }
    const QStringList codes = ZLanguageName::allLanguageCodes();
    check(codes.contains(QLatin1String("xx")), "installed language listed");
    for (const QString &listed : codes) {
        check(!listed.contains(QLatin1Char('/')) && listed != QLatin1String("..")
                && listed != QLatin1String("."),
            "listed code holds path characters");
    }
    return 0;
}

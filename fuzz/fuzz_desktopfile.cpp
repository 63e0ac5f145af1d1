// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Desktop entry files from arbitrary bytes: reading never crashes, and what is read is the
// value of the "[Desktop Entry]" group or empty.

#include <zdesktopfile.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// Warnings about malformed input are expected by the thousand; printing them only slows the run.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "desktop entry broke: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(dropMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.desktop"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return 0;
    }
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    const ZDesktopFile entry(path);
    check(entry.fileName() == path, "file name");
    const QString docPath = entry.readDocPath();
    const QString xDocPath = entry.readEntry(QStringLiteral("X-DocPath"));
    // The older key is only a fallback for the newer one.
    check(xDocPath.isEmpty() || docPath == xDocPath, "X-DocPath wins over DocPath");
    check(entry.readName() == entry.readEntry(QStringLiteral("Name")), "name");
    check(entry.readComment() == entry.readEntry(QStringLiteral("Comment")), "comment");
    check(entry.readIcon() == entry.readEntry(QStringLiteral("Icon")), "icon");
    check(entry.readEntry(QStringLiteral("NoSuchKeyInAnyFile"), QStringLiteral("d"))
            == QLatin1String("d"),
        "default for an absent key");
    return 0;
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Recent files loaded from arbitrary configuration files: every group of the parsed file is
// loaded; the list stays within its bound, holds each URL once and only valid ones, and what
// is saved loads back to the same list (local files stay local files).

#include <zrecentfilesaction.h>

#include <zconfig.h>
#include <zconfiggroup.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// Warnings about malformed input are expected by the thousand; printing them only slows the run.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

QTemporaryDir *scratch = nullptr;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "recent files broke: %s\n", what);
        std::abort();
    }
}

void checkList(const ZRecentFilesAction &action)
{
    const QList<QUrl> urls = action.urls();
    check(urls.size() <= action.maxItems(), "more entries than the bound");
    check(QSet<QUrl>(urls.cbegin(), urls.cend()).size() == urls.size(), "an URL twice");
    for (const QUrl &url : urls) {
        check(url.isValid() && !url.isEmpty(), "invalid URL listed");
    }
    check(action.isEnabled() == !urls.isEmpty(), "enabled state");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler(dropMessage);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    scratch = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch->filePath(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(scratch->filePath(QStringLiteral("etc"))));
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = scratch->filePath(QStringLiteral("input.rc"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    ZConfig config(path, ZConfig::SimpleConfig);
    QStringList groups = config.groupList();
    groups.prepend(ZConfig::defaultGroupName());
    groups = groups.mid(0, 8);

    ZRecentFilesAction action(nullptr);
    ZConfig saved(QString(), ZConfig::SimpleConfig); // never synced
    for (const QString &name : std::as_const(groups)) {
        for (int bound : {10, 3}) {
            action.setMaxItems(bound);
            action.loadEntries(config.group(name));
            checkList(action);
        }
        // Saving writes display strings, which cannot keep percent-encoded bytes that are no
        // UTF-8; the first reload may therefore merge such entries, but from then on the list
        // is what was saved.
        const QList<QUrl> loaded = action.urls();
        action.saveEntries(saved.group(QStringLiteral("Saved")));
        action.loadEntries(saved.group(QStringLiteral("Saved")));
        const QList<QUrl> reloaded = action.urls();
        check(reloaded.size() <= loaded.size(), "save and load added entries");
        // Passwords are never stored: a web address comes back without one.
        QList<QUrl> withoutPasswords;
        for (const QUrl &url : loaded) {
            withoutPasswords.append(url.adjusted(QUrl::RemovePassword));
        }
        for (const QUrl &url : reloaded) {
            check(url.isLocalFile() || withoutPasswords.contains(url),
                "a saved entry read back as another");
            check(url.password().isEmpty(), "a password was stored");
        }
        action.saveEntries(saved.group(QStringLiteral("Saved")));
        action.loadEntries(saved.group(QStringLiteral("Saved")));
        check(action.urls() == reloaded, "save and load changed a saved list");
    }
    return 0;
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Uses the installed headers and libraries the way an application would.
//   zpanelkit-consumer                         the configuration store and a text
//   zpanelkit-consumer --installed-data PREFIX the library's data is found in PREFIX, wherever
//                                              that is: run it with LANGUAGE=de
#include <zcolorschememanager.h>
#include <zconfiggroup.h>
#include <zicontheme.h>
#include <zlanguagename.h>
#include <zlocalizedstring.h>
#include <zpanelkit.h>
#include <zstandardaction.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFileInfo>
#include <QIcon>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Both paths are resolved first, so links and ".." make no difference. canonicalFilePath() is
// empty for a path that does not exist, so a missing file counts as outside. The slash after the
// root keeps siblings out: with the prefix /opt/z, /opt/zed/a is not inside.
bool inside(const QString &path, const QString &prefix)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(prefix).canonicalFilePath();
    return !real.isEmpty() && !root.isEmpty() && real.startsWith(root + QLatin1Char('/'));
}

// The German label of a standard action, a shipped colour scheme and the shipped languages'
// entry files, all found through the installed library itself.
int checkInstalledData(QApplication *app, const QString &prefix)
{
    int failures = 0;
    const QAction *action
        = ZStandardAction::create(ZStandardAction::OpenNew, nullptr, nullptr, app);
    const QString label = action ? action->text() : QString();
    if (label != QLatin1String("&Neu")) {
        std::fprintf(stderr, "the German catalogue was not found: \"%s\"\n", qPrintable(label));
        ++failures;
    }
    ZColorSchemeManager schemes;
    QString daylight;
    const QAbstractItemModel *model = schemes.model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(Qt::UserRole + 1).toString() == QLatin1String("Daylight")) {
            daylight = index.data(Qt::UserRole).toString();
        }
    }
    if (!inside(daylight, prefix)) {
        std::fprintf(stderr, "the shipped colour scheme was not found in %s: \"%s\"\n",
            qPrintable(prefix), qPrintable(daylight));
        ++failures;
    }
    const QStringList languages = ZLanguageName::allLanguageCodes();
    if (!languages.contains(QLatin1String("de")) || !languages.contains(QLatin1String("ar"))) {
        std::fprintf(stderr, "the shipped languages were not found: %s\n",
            qPrintable(languages.join(QLatin1Char(' '))));
        ++failures;
    }
    // The library's own icons, behind every icon theme.
    ZIconTheme::setUpFallbacks();
    const QStringList iconFolders = QIcon::fallbackSearchPaths();
    if (iconFolders.isEmpty()
        || !inside(iconFolders.constLast() + QLatin1String("/search.svg"), prefix)) {
        std::fprintf(stderr, "the library's icons were not found in %s: \"%s\"\n",
            qPrintable(prefix), qPrintable(iconFolders.join(QLatin1Char(' '))));
        ++failures;
    }
    std::printf("installed data in %s: \"%s\", %s, %d languages\n", qPrintable(prefix),
        qPrintable(label), qPrintable(QFileInfo(daylight).fileName()), int(languages.size()));
    return failures ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--installed-data")) {
        return checkInstalledData(&app, args.at(2));
    }
    QTemporaryDir dir;
    ZConfig config(dir.filePath(QStringLiteral("consumerrc")), ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("General"));
    group.writeEntry(QStringLiteral("Answer"), 42);
    // Colours keep the store's own text form in an application of the main library.
    group.writeEntry(QStringLiteral("Accent"), QColor(255, 128, 0, 64));
    if (group.readEntry(QStringLiteral("Accent"), QString()) != QLatin1String("255,128,0,64")
        || group.readEntry(QStringLiteral("Accent"), QColor()) != QColor(255, 128, 0, 64)) {
        std::fprintf(stderr, "colour stored as \"%s\"\n",
            qPrintable(group.readEntry(QStringLiteral("Accent"), QString())));
        return 1;
    }
    if (!config.sync()) {
        std::fprintf(stderr, "sync failed\n");
        return 1;
    }
    ZConfig again(dir.filePath(QStringLiteral("consumerrc")), ZConfig::SimpleConfig);
    const int answer
        = again.group(QStringLiteral("General")).readEntry(QStringLiteral("Answer"), 0);
    const QString text = zi18nd("zpanelkit6", "Configure").toString();
    std::printf("ZPanelKit %s: answer %d, \"%s\"\n", qPrintable(ZPanelKit::versionString()), answer,
        qPrintable(text));
    return answer == 42 ? 0 : 1;
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zplatformtheme_p.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qplatformtheme.h>
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
#include <qpa/qplatformthemefactory_p.h>

#include <memory>
#include <typeinfo>
#endif

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)

// The command line as the process got it: QGuiApplication removes its own options (such as
// "-platformtheme") from the arguments it passes on.
QStringList originalArguments()
{
#ifdef Q_OS_LINUX
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly)) {
        QByteArray all = cmdline.readAll();
        if (all.endsWith('\0')) {
            all.chop(1);
        }
        QStringList args;
        const QList<QByteArray> parts = all.split('\0');
        for (const QByteArray &part : parts) {
            args.append(QString::fromLocal8Bit(part));
        }
        if (!all.isEmpty()) {
            return args;
        }
    }
#endif
    return QCoreApplication::arguments();
}

// Qt 6.4 keeps no name for the theme it loaded: repeat its choice.
QString findLoadedThemeName(const QPlatformTheme &loaded)
{
    QString requested = qEnvironmentVariable("QT_QPA_PLATFORMTHEME");
    QString pluginPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    const QStringList args = originalArguments();
    for (int i = 1; i < args.size(); ++i) {
        QString arg = args.at(i);
        if (arg.startsWith(QLatin1String("--"))) {
            arg.remove(0, 1);
        }
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("-platformtheme") && hasValue) {
            requested = args.at(++i); // replaces the environment's choice, as in Qt
        } else if (arg == QLatin1String("-platformpluginpath") && hasValue) {
            pluginPath = args.at(++i);
        } else if (arg == QLatin1String("-platform") && hasValue) {
            ++i;
        }
    }

    QStringList candidates;
    if (!requested.isEmpty()) {
        candidates.append(requested);
    }
    const bool sandboxed
        = !QStandardPaths::locate(QStandardPaths::RuntimeLocation, QStringLiteral("flatpak-info"))
               .isEmpty()
        || qEnvironmentVariableIsSet("SNAP");
    if (sandboxed) {
        candidates.append(QStringLiteral("xdgdesktopportal"));
    }
    if (const QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration()) {
        candidates += integration->themeNames();
    }
    for (const QString &candidate : std::as_const(candidates)) {
        const std::unique_ptr<QPlatformTheme> probe(
            QPlatformThemeFactory::create(candidate, pluginPath));
        // The command line read here need not be the one the application gave Qt: only a theme
        // of the loaded one's class is the loaded one.
        const QPlatformTheme *probed = probe.get();
        if (probed && typeid(*probed) == typeid(loaded)) {
            // The factory loads by the part before any ":parameters", in lower case.
            return candidate.section(QLatin1Char(':'), 0, 0).toLower();
        }
    }
    return QString();
}

#endif

} // namespace

QString PlatformTheme::loadedThemeName()
{
    const QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
    if (!theme) {
        return QString();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return theme->name();
#else
    // The theme is made once per application; so is its name.
    static const QPlatformTheme *knownTheme = nullptr;
    static QString knownName;
    if (theme != knownTheme) {
        knownName = findLoadedThemeName(*theme);
        knownTheme = theme;
    }
    return knownName;
#endif
}

bool PlatformTheme::isZorvanWorkspace()
{
    return loadedThemeName() == QLatin1String("zorvan");
}

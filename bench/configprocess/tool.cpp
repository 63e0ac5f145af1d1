// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Prints one key of an INI file, the way a command-line tool would:
//   configprocess-tool store|qsettings FILE GROUP KEY

#include <zconfig.h>
#include <zconfiggroup.h>

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: configprocess-tool store|qsettings FILE GROUP KEY\n");
        return 2;
    }
    QString value;
    if (args.at(1) == QLatin1String("store")) {
        ZConfig config(args.at(2), ZConfig::SimpleConfig);
        value = ZConfigGroup(&config, args.at(3)).readEntry(args.at(4), QString());
    } else if (args.at(1) == QLatin1String("qsettings")) {
        QSettings settings(args.at(2), QSettings::IniFormat);
        value = settings.value(args.at(3) + QLatin1Char('/') + args.at(4)).toString();
    } else {
        return 2;
    }
    std::printf("%s\n", value.toUtf8().constData());
    return 0;
}

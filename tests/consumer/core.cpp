// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// A command-line tool built against the installed store alone (QtCore, no QtGui): writes a
// setting, reads it back through a second configuration object and prints it.
#include <zconfiggroup.h>

#include <QCoreApplication>
#include <QSize>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("toolrc"));
    {
        ZConfig config(file, ZConfig::SimpleConfig);
        ZConfigGroup(&config, QStringLiteral("Window"))
            .writeEntry(QStringLiteral("Size"), QSize(800, 600));
        if (!config.sync()) {
            std::fprintf(stderr, "sync failed\n");
            return 1;
        }
    }
    ZConfig config(file, ZConfig::SimpleConfig);
    const QSize size = ZConfigGroup(&config, QStringLiteral("Window"))
                           .readEntry(QStringLiteral("Size"), QSize());
    std::printf("store without QtGui: %dx%d\n", size.width(), size.height());
    return size == QSize(800, 600) ? 0 : 1;
}

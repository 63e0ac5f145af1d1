// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef TESTICONTHEME_H
#define TESTICONTHEME_H

// An icon theme in the test's own folder, holding a plain icon for each of the given names, so
// that QIcon::fromTheme() finds them and QIcon::name() tells which one an action got.

#include "zstandardaction_p.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

inline bool installTestIconTheme(const QStringList &extraNames = {})
{
    QStringList names = extraNames;
    for (int i = 0; i < ZStandardAction::catalogueSize(); ++i) {
        names.append(ZStandardAction::catalogue()[i].iconName.toString());
    }
    const QString root = qEnvironmentVariable("ZPK_TEST_ROOT") + QLatin1String("/icons");
    const QString dir = root + QLatin1String("/zpktest/16x16/actions");
    if (!QDir().mkpath(dir)) {
        return false;
    }
    QFile index(root + QLatin1String("/zpktest/index.theme"));
    if (!index.open(QIODevice::WriteOnly)) {
        return false;
    }
    index.write("[Icon Theme]\nName=zpktest\nDirectories=16x16/actions\n\n"
                "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    for (const QString &name : std::as_const(names)) {
        if (!name.isEmpty()
            && !pixmap.save(dir + QLatin1Char('/') + name + QLatin1String(".png"))) {
            return false;
        }
    }
    QIcon::setThemeSearchPaths({root});
    QIcon::setThemeName(QStringLiteral("zpktest"));
    return true;
}

#endif

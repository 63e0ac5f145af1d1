// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef LANGUAGEFIXTURE_H
#define LANGUAGEFIXTURE_H

// Locale entry files in the test's own generic data directories: the user's data folder
// (XDG_DATA_HOME) and one or two system folders (XDG_DATA_DIRS).

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace LanguageFixture {

inline QString root()
{
    return qEnvironmentVariable("ZPK_TEST_ROOT");
}
inline QString dataHome()
{
    return qEnvironmentVariable("XDG_DATA_HOME");
}
inline QString systemDir(int n)
{
    return root() + QStringLiteral("/system%1").arg(n);
}

/// Two system data folders, both empty, and an empty user folder.
inline void reset()
{
    QDir(dataHome()).removeRecursively();
    QDir().mkpath(dataHome());
    for (int n = 1; n <= 2; ++n) {
        QDir(systemDir(n)).removeRecursively();
        QDir().mkpath(systemDir(n));
    }
    qputenv("XDG_DATA_DIRS", (systemDir(1) + QLatin1Char(':') + systemDir(2)).toLocal8Bit());
}

/// Writes @p content as "<dataDir>/<relative>"; empty content writes nothing.
inline bool writeFile(const QString &dataDir, const QString &relative, const QByteArray &content)
{
    if (content.isEmpty()) {
        return true;
    }
    const QString path = dataDir + QLatin1Char('/') + relative;
    QDir().mkpath(dataDir + QLatin1String("/locale")); // so that "locale/../x" resolves
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline bool writeEntry(const QString &dataDir, const QString &code, const QByteArray &content)
{
    return writeFile(
        dataDir, QLatin1String("locale/") + code + QLatin1String("/zr6_entry.desktop"), content);
}

} // namespace LanguageFixture

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zshell.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

// The home folder of the user @p name from the user database; empty when there is none.
QString homeOfUser(const QString &name)
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : size_t(16384));
    passwd entry {};
    passwd *found = nullptr;
    const QByteArray encoded = QFile::encodeName(name);
    if (getpwnam_r(encoded.constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir) {
        return QString();
    }
    return QFile::decodeName(found->pw_dir);
}

} // namespace

namespace ZShell {

QString tildeCollapse(const QString &path)
{
    QString home = QDir::homePath();
    while (home.size() > 1 && home.endsWith(QLatin1Char('/'))) {
        home.chop(1);
    }
    // A root home would turn every absolute path into "~/…", which abbreviates nothing.
    if (home.isEmpty() || home == QLatin1String("/") || !path.startsWith(home)) {
        return path;
    }
    if (path.size() == home.size()) {
        return QStringLiteral("~");
    }
    if (path.at(home.size()) != QLatin1Char('/')) {
        return path;
    }
    return QLatin1Char('~') + QStringView(path).mid(home.size());
}

QString tildeExpand(const QString &path)
{
    if (!path.startsWith(QLatin1Char('~'))) {
        return path;
    }
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    const qsizetype nameEnd = slash < 0 ? path.size() : slash;
    const QString name = path.mid(1, nameEnd - 1);
    QString home = name.isEmpty() ? QDir::homePath() : homeOfUser(name);
    if (home.isEmpty()) {
        return path;
    }
    const QStringView rest = QStringView(path).mid(nameEnd);
    if (home.endsWith(QLatin1Char('/')) && rest.startsWith(QLatin1Char('/'))) {
        home.chop(1); // a root home: "~/x" is "/x"
    }
    return home + rest;
}

} // namespace ZShell

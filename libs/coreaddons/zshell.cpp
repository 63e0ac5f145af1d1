#include "zshell.h"

#include <QDir>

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

} // namespace ZShell

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZOTHERPROCESS_P_H
#define ZOTHERPROCESS_P_H

// A second process for tests of changes that other processes make: the test program runs
// itself again with "--other" and the test's XDG folders, so the other process reads and writes
// the same files (each test program otherwise gets folders of its own). The test's main()
// hands the command line to ZOtherProcess::main() first:
//
//     int main(int argc, char **argv)
//     {
//         if (ZOtherProcess::isOther(argc, argv)) {
//             QApplication app(argc, argv);
//             return ZOtherProcess::main(app.arguments(), &myCommand);
//         }
//         ...
//     }
//
// The other process knows "--write FILE [GROUP KEY VALUE]..." (VALUE "-" deletes the key; FILE
// relative: in XDG_CONFIG_HOME) and passes every other command to the test's own function.

#include <zconfig.h>
#include <zconfiggroup.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstring>
#include <functional>

namespace ZOtherProcess {

// Every change made by the other process is expected within this many milliseconds (the watch
// itself reacts about 100 ms after the files settle).
constexpr int Bound = 5000;

inline const char *const *folderVariables()
{
    static const char *const vars[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
        "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_STATE_HOME", nullptr};
    return vars;
}

inline bool isOther(int argc, char **argv)
{
    return argc > 1 && std::strcmp(argv[1], "--other") == 0;
}

// Runs the command @p args in the other process and waits for it; true when it succeeded.
inline bool run(const QStringList &args)
{
    QStringList all {QStringLiteral("--other")};
    for (const char *const *var = folderVariables(); *var; ++var) {
        all << QString::fromLocal8Bit(qgetenv(*var));
    }
    all += args;
    return QProcess::execute(QCoreApplication::applicationFilePath(), all) == 0;
}

// The other process: takes the test's folders, then runs the command.
inline int main(const QStringList &arguments,
    const std::function<int(const QStringList &command)> &own = nullptr)
{
    int i = 2;
    for (const char *const *var = folderVariables(); *var; ++var, ++i) {
        qputenv(*var, arguments.value(i).toLocal8Bit());
    }
    const QStringList command = arguments.mid(i);
    if (command.value(0) == QLatin1String("--write")) {
        QString file = command.value(1);
        if (QFileInfo(file).isRelative()) {
            file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                + QLatin1Char('/') + file;
        }
        QDir().mkpath(QFileInfo(file).absolutePath());
        ZConfig config(file, ZConfig::SimpleConfig);
        for (int k = 2; k + 2 < command.size(); k += 3) {
            ZConfigGroup group = config.group(command.at(k));
            if (command.at(k + 2) == QLatin1String("-")) {
                group.deleteEntry(command.at(k + 1));
            } else {
                group.writeEntry(command.at(k + 1), command.at(k + 2));
            }
        }
        return config.sync() ? 0 : 1;
    }
    return own ? own(command) : 2;
}

} // namespace ZOtherProcess

#endif

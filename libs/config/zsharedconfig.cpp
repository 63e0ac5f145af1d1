// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zsharedconfig.h"
#include "zconfig_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

namespace {

// Every shared configuration of the process, by file and open mode. The registry holds a
// reference to each, so they live (and keep their pending changes) until the process exits.
struct Registry
{
    QHash<QString, ZSharedConfigPtr> configs;
    bool postRoutineAdded = false;

    ~Registry() { syncAll(); }
    void syncAll()
    {
        for (const ZSharedConfigPtr &config : std::as_const(configs)) {
            // The timers go with the event loop; what is pending is written now.
            ZConfigPrivate::of(config.data())->stopAutoSync();
            ZConfigPrivate::of(config.data())->setWatching(false);
            if (config->isDirty()) {
                config->sync();
            }
        }
    }
};

Registry &registry()
{
    static Registry r;
    return r;
}

void syncAllAtExit()
{
    registry().syncAll();
}

QString stateDirectory()
{
    QString dir = qEnvironmentVariable("XDG_STATE_HOME");
    if (dir.isEmpty() || !QDir::isAbsolutePath(dir)) {
        dir = QDir::homePath() + QLatin1String("/.local/state");
    }
    return dir;
}

} // namespace

void zconfigEnsureExitSync()
{
    Registry &r = registry();
    if (!r.postRoutineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(syncAllAtExit);
        r.postRoutineAdded = true;
    }
}

ZSharedConfig::ZSharedConfig(
    const QString &file, OpenFlags mode, QStandardPaths::StandardLocation type)
    : ZConfig(file, mode, type)
{
    ZConfigPrivate::of(this)->autoSync = true;
    ZConfigPrivate::of(this)->setWatching(true);
}

ZSharedConfig::~ZSharedConfig()
{
    if (isDirty()) {
        sync();
    }
}

ZSharedConfigPtr ZSharedConfig::openConfig(
    const QString &fileName, OpenFlags mode, QStandardPaths::StandardLocation type)
{
    Registry &r = registry();
    zconfigEnsureExitSync();
    // The key is the resolved file, so that a changed XDG folder gives a different object.
    const ZConfigPrivate probe(fileName, mode, type);
    const QString key = probe.userFile + QLatin1Char('\n') + probe.name + QLatin1Char('\n')
        + QString::number(int(mode)) + QLatin1Char('\n') + QString::number(int(type));
    auto it = r.configs.constFind(key);
    if (it != r.configs.constEnd()) {
        return *it;
    }
    ZSharedConfigPtr config(new ZSharedConfig(fileName, mode, type));
    r.configs.insert(key, config);
    return config;
}

void ZSharedConfig::setAutoSync(bool on)
{
    ZConfigPrivate::of(this)->setAutoSync(on);
}

bool ZSharedConfig::autoSync() const
{
    return ZConfigPrivate::of(this)->autoSync;
}

ZSharedConfigPtr ZSharedConfig::openStateConfig(const QString &fileName)
{
    QString name = fileName;
    if (name.isEmpty()) {
        QString app = QCoreApplication::applicationName();
        if (app.isEmpty()) {
            app = QStringLiteral("application");
        }
        name = app + QLatin1String("staterc");
    }
    if (!QDir::isAbsolutePath(name)) {
        name = stateDirectory() + QLatin1Char('/') + name;
    }
    return openConfig(name, SimpleConfig);
}

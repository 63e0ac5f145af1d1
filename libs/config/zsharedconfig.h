// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSHAREDCONFIG_H
#define ZSHAREDCONFIG_H

#include "zconfig.h"

#include <QExplicitlySharedDataPointer>
#include <QSharedData>

class ZSharedConfig;
using ZSharedConfigPtr = QExplicitlySharedDataPointer<ZSharedConfig>;

/**
 * A configuration shared by the whole process: opening the same file with the same flags twice
 * gives the same object, so every part of an application sees the other parts' writes at once.
 *
 * Pending changes reach the file by themselves: half a second after the last change and at
 * most a second after the first change not written yet (from the event loop of the thread that
 * made it; a burst of writes gives one sync), and when the application exits. An autosync
 * first waits at most a tenth of a second for another writer's lock; while other live writers
 * hold it, it tries again within a few tens of milliseconds, waiting up to 300 ms, for up to
 * three seconds, and only then less often. One that fails (the file stays locked, the folder
 * cannot be written) keeps the changes pending and tries again later; each failure is
 * reported once, and so is the recovery.
 * The process keeps each shared configuration until it exits.
 */
class ZCONFIG_EXPORT ZSharedConfig : public ZConfig, public QSharedData
{
public:
    /// The reference-counted handle on a shared configuration, the same type as ZSharedConfigPtr.
    using Ptr = ZSharedConfigPtr;

    /// The application's configuration (empty @p fileName: "<applicationName>rc").
    static Ptr openConfig(const QString &fileName = QString(), OpenFlags mode = FullConfig,
        QStandardPaths::StandardLocation type = QStandardPaths::GenericConfigLocation);

    /**
     * The application's state file, apart from its configuration: "<applicationName>staterc"
     * (or @p fileName) in XDG_STATE_HOME (~/.local/state). Simple configuration, no cascade.
     */
    static Ptr openStateConfig(const QString &fileName = QString());

    ~ZSharedConfig() override;

    /**
     * Whether pending changes are written from the event loop shortly after the last change
     * (on by default). Off: only sync() and the application's exit write them.
     */
    void setAutoSync(bool on);
    /// See setAutoSync().
    bool autoSync() const;

private:
    ZSharedConfig(const QString &file, OpenFlags mode, QStandardPaths::StandardLocation type);
};

#endif

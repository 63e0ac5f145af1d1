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
 * The process keeps each shared configuration until it exits; pending changes are written then
 * (and at every explicit sync()).
 */
class ZCONFIG_EXPORT ZSharedConfig : public ZConfig, public QSharedData
{
public:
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

private:
    ZSharedConfig(const QString &file, OpenFlags mode, QStandardPaths::StandardLocation type);
};

#endif

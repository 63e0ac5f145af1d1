#ifndef ZDESKTOPFILE_H
#define ZDESKTOPFILE_H

#include "zpanelkit_config_export.h"

#include <QString>

#include <memory>

class ZDesktopFilePrivate;

/**
 * Read-only access to a desktop entry file ("[Desktop Entry]" group of a .desktop file).
 */
class ZCONFIG_EXPORT ZDesktopFile
{
public:
    explicit ZDesktopFile(const QString &path);
    ~ZDesktopFile();

    QString fileName() const;
    QString readName() const;
    QString readComment() const;
    QString readIcon() const;
    /// The documentation path of the application: key "X-DocPath" (the older "DocPath" is
    /// read when it is absent); empty when neither is set.
    QString readDocPath() const;
    QString readEntry(const QString &key, const QString &aDefault = QString()) const;

private:
    const std::unique_ptr<ZDesktopFilePrivate> d;
};

#endif

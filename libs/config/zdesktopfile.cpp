// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zdesktopfile.h"
#include "zconfig.h"
#include "zconfiggroup.h"

#include <QLocale>

// Opens one desktop entry file as its own configuration and answers lookups from its "Desktop
// Entry" group, with the locale fixed at construction; the name, comment and icon readers go
// through readEntry(), while the documentation path chooses between two keys.
class ZDesktopFilePrivate
{
public:
    explicit ZDesktopFilePrivate(const QString &path)
        : config(path, ZConfig::SimpleConfig)
    {
        config.setLocale(QLocale().name());
    }
    ZConfig config;
};

ZDesktopFile::ZDesktopFile(const QString &path)
    : d(new ZDesktopFilePrivate(path))
{
}

ZDesktopFile::~ZDesktopFile() = default;

QString ZDesktopFile::fileName() const
{
    return d->config.name();
}

QString ZDesktopFile::readEntry(const QString &key, const QString &aDefault) const
{
    return d->config.group(QStringLiteral("Desktop Entry")).readEntry(key, aDefault);
}

QString ZDesktopFile::readName() const
{
    return readEntry(QStringLiteral("Name"));
}

QString ZDesktopFile::readComment() const
{
    return readEntry(QStringLiteral("Comment"));
}

QString ZDesktopFile::readIcon() const
{
    return readEntry(QStringLiteral("Icon"));
}

QString ZDesktopFile::readDocPath() const
{
    const ZConfigGroup group = d->config.group(QStringLiteral("Desktop Entry"));
    // The choice goes by presence, not content: once "X-DocPath" is found, "DocPath" is not
    // consulted, even if the value reads as empty.
    if (group.hasKey(QStringLiteral("X-DocPath"))) {
        return group.readEntry(QStringLiteral("X-DocPath"), QString());
    }
    return group.readEntry(QStringLiteral("DocPath"), QString());
}

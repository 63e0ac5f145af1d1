// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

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
    /**
     * Reads the file at @p path, best given absolute (a relative name is looked up in the
     * user's configuration folder, as ZConfig does). Localized values ("Name[de]") are read in
     * the default QLocale at construction, falling back to the untranslated value. A missing
     * file reads as empty; an unreadable one too, with a warning.
     */
    explicit ZDesktopFile(const QString &path);
    ~ZDesktopFile();

    /// The path given to the constructor.
    QString fileName() const;
    /// The entry "Name": the application's name; empty when absent.
    QString readName() const;
    /// The entry "Comment": a short description; empty when absent.
    QString readComment() const;
    /// The entry "Icon": an icon name or path as stored; empty when absent.
    QString readIcon() const;
    /// The documentation path of the application: key "X-DocPath" (the older "DocPath" is
    /// read when it is absent); empty when neither is set.
    QString readDocPath() const;
    /// Any entry @p key of the "[Desktop Entry]" group, localized; @p aDefault when absent.
    QString readEntry(const QString &key, const QString &aDefault = QString()) const;

private:
    const std::unique_ptr<ZDesktopFilePrivate> d;
};

#endif

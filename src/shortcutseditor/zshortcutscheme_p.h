// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSHORTCUTSCHEME_P_H
#define ZSHORTCUTSCHEME_P_H

// Shortcut schemes: keys by name, read from and written to scheme files and the application's
// configuration (see ZShortcutsEditor for the formats).

#include <zsharedconfig.h>

#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct ShortcutScheme
{
    QMap<QString, QList<QKeySequence>> standard; // by ZStandardShortcut::name()
    QMap<QString, QList<QKeySequence>> actions; // by the action's name in its collection
};

namespace ShortcutSchemes {

// The keys in Qt's portable form, "; " between sequences ("Ctrl+E; Alt+E"); empty for none.
QString keysToText(const QList<QKeySequence> &keys);
// False when @p text holds something that is no key; an empty text is no keys.
bool keysFromText(const QString &text, QList<QKeySequence> *keys);

struct FileReading
{
    bool read = false; // the file is a scheme file
    ShortcutScheme scheme;
    QStringList unreadable; // "name=text" of entries whose keys are not keys
};

bool writeFile(const QString &path, const ShortcutScheme &scheme);
FileReading readFile(const QString &path);

// Named schemes in the application's own configuration.
ZSharedConfigPtr config();
QStringList names(const ZSharedConfigPtr &config);
bool contains(const ZSharedConfigPtr &config, const QString &name);
ShortcutScheme read(const ZSharedConfigPtr &config, const QString &name);
void write(const ZSharedConfigPtr &config, const QString &name, const ShortcutScheme &scheme);
bool remove(const ZSharedConfigPtr &config, const QString &name);
QString current(const ZSharedConfigPtr &config);
void setCurrent(const ZSharedConfigPtr &config, const QString &name);
// Whether @p group is one the schemes are kept in.
bool isSchemeGroup(const QString &group);

} // namespace ShortcutSchemes

#endif

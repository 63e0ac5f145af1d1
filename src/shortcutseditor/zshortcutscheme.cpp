// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zshortcutscheme_p.h"

#include <zconfig.h>
#include <zconfiggroup.h>

#include <QFile>
#include <QFileInfo>

namespace {

// Turns shortcut schemes, which are keys listed by name, into text and back, and keeps them in two
// places. A scheme file has one group for standard shortcuts and one for actions, beside a version
// entry by which readFile() knows it. In the application's configuration a scheme is one numbered
// group, found by the name stored inside it, and a separate group names the scheme in use. Both
// places use keysToText() and keysFromText(), so they share one key format. Nothing is cached: a
// scheme's group is looked up again by each call that needs it, and the functions that write end
// with a sync.
const QString FileGroup = QStringLiteral("Shortcut Scheme");
const QString StandardGroup = QStringLiteral("Standard Shortcuts");
const QString ActionsGroup = QStringLiteral("Actions");
constexpr int FileVersion = 1;

// In the configuration: the current scheme's name, and one group per named scheme (numbered,
// so that a name may hold any character) with its name and its entries.
const QString SchemesGroup = QStringLiteral("Shortcut Schemes");
// The trailing space matters: "Shortcut Schemes", the group above, has an "s" in that place, so a
// search by this prefix does not take it for a scheme.
const QString SchemeGroupPrefix = QStringLiteral("Shortcut Scheme ");
const QString StandardPrefix = QStringLiteral("Standard/");
const QString ActionPrefix = QStringLiteral("Action/");

// The first group in groupList() order whose Name entry equals the name; an empty string means
// that there is none.
QString groupOf(const ZSharedConfigPtr &config, const QString &name)
{
    const QStringList groups = config->groupList();
    for (const QString &group : groups) {
        if (group.startsWith(SchemeGroupPrefix)
            && config->group(group).readEntry(QStringLiteral("Name"), QString()) == name) {
            return group;
        }
    }
    return QString();
}

} // namespace

namespace ShortcutSchemes {

QString keysToText(const QList<QKeySequence> &keys)
{
    QStringList parts;
    for (const QKeySequence &seq : keys) {
        // Places are not kept: an empty primary followed by Alt+E is written as "Alt+E" and comes
        // back as the primary.
        if (!seq.isEmpty()) {
            parts.append(seq.toString(QKeySequence::PortableText));
        }
    }
    return parts.join(QLatin1String("; "));
}

bool keysFromText(const QString &text, QList<QKeySequence> *keys)
{
    keys->clear();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        // Empty text is a valid answer, "no keys", so an action cleared on purpose can be told
        // from one that a scheme does not mention.
        return true;
    }
    const QList<QKeySequence> parsed
        = QKeySequence::listFromString(trimmed, QKeySequence::PortableText);
    for (const QKeySequence &seq : parsed) {
        if (seq.isEmpty()) {
            continue;
        }
        for (int i = 0; i < seq.count(); ++i) {
            // One unknown key refuses the whole text, so the caller does not get half of a list.
            if (seq[i].key() == Qt::Key_unknown) {
                keys->clear();
                return false;
            }
        }
        if (!keys->contains(seq)) {
            keys->append(seq);
        }
    }
    return !keys->isEmpty();
}

bool writeFile(const QString &path, const ShortcutScheme &scheme)
{
    // A scheme file holds the scheme and nothing else: what an older file held goes.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        return false;
    }
    ZConfig file(path, ZConfig::SimpleConfig);
    // Written even for a scheme without entries, as readFile() accepts a file by this key.
    file.group(FileGroup).writeEntry(QStringLiteral("Version"), FileVersion);
    ZConfigGroup standard = file.group(StandardGroup);
    for (auto it = scheme.standard.cbegin(); it != scheme.standard.cend(); ++it) {
        standard.writeEntry(it.key(), keysToText(*it));
    }
    ZConfigGroup actions = file.group(ActionsGroup);
    for (auto it = scheme.actions.cbegin(); it != scheme.actions.cend(); ++it) {
        actions.writeEntry(it.key(), keysToText(*it));
    }
    return file.sync() && QFileInfo::exists(path);
}

FileReading readFile(const QString &path)
{
    FileReading reading;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        return reading;
    }
    const ZConfig file(path, ZConfig::SimpleConfig);
    // Only the presence of the key is asked for; its value is not compared.
    if (!file.group(FileGroup).hasKey(QStringLiteral("Version"))) {
        return reading;
    }
    reading.read = true;
    const auto take = [&reading](const ZConfigGroup &group,
                          QMap<QString, QList<QKeySequence>> *into) {
        const QMap<QString, QString> entries = group.entryMap();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            QList<QKeySequence> keys;
            // An entry that does not parse is reported and left out, while the rest of the file is
            // still taken.
            if (keysFromText(*it, &keys)) {
                into->insert(it.key(), keys);
            } else {
                reading.unreadable.append(it.key() + QLatin1Char('=') + *it);
            }
        }
    };
    take(file.group(StandardGroup), &reading.scheme.standard);
    take(file.group(ActionsGroup), &reading.scheme.actions);
    return reading;
}

ZSharedConfigPtr config()
{
    // The application's own file, as its own keys: not the global settings below it.
    return ZSharedConfig::openConfig(QString(), ZConfig::CascadeConfig);
}

QStringList names(const ZSharedConfigPtr &config)
{
    QStringList result;
    const QStringList groups = config->groupList();
    for (const QString &group : groups) {
        if (group.startsWith(SchemeGroupPrefix)) {
            const QString name = config->group(group).readEntry(QStringLiteral("Name"), QString());
            if (!name.isEmpty() && !result.contains(name)) {
                result.append(name);
            }
        }
    }
    result.sort(Qt::CaseInsensitive);
    return result;
}

bool contains(const ZSharedConfigPtr &config, const QString &name)
{
    return !groupOf(config, name).isEmpty();
}

ShortcutScheme read(const ZSharedConfigPtr &config, const QString &name)
{
    ShortcutScheme scheme;
    const QString group = groupOf(config, name);
    if (group.isEmpty()) {
        return scheme;
    }
    const QMap<QString, QString> entries = config->group(group).entryMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        QList<QKeySequence> keys;
        if (!keysFromText(*it, &keys)) {
            continue;
        }
        // The prefixes keep a standard shortcut and an action of the same name apart within one
        // group: "Action/print" becomes "print" in the actions map. The Name entry has neither
        // prefix and is dropped here.
        if (it.key().startsWith(StandardPrefix)) {
            scheme.standard.insert(it.key().mid(StandardPrefix.size()), keys);
        } else if (it.key().startsWith(ActionPrefix)) {
            scheme.actions.insert(it.key().mid(ActionPrefix.size()), keys);
        }
    }
    return scheme;
}

void write(const ZSharedConfigPtr &config, const QString &name, const ShortcutScheme &scheme)
{
    QString group = groupOf(config, name);
    if (group.isEmpty()) {
        // Takes the lowest free number: with groups 1 and 3 present, the new scheme goes to
        // "Shortcut Scheme 2".
        for (int n = 1;; ++n) {
            group = SchemeGroupPrefix + QString::number(n);
            if (!config->group(group).exists()) {
                break;
            }
        }
    }
    ZConfigGroup entries = config->group(group);
    // Entries of an earlier scheme under this name would otherwise stay beside the new ones. The
    // name goes with them, so it is written again next.
    entries.deleteGroup();
    entries.writeEntry(QStringLiteral("Name"), name);
    for (auto it = scheme.standard.cbegin(); it != scheme.standard.cend(); ++it) {
        entries.writeEntry(StandardPrefix + it.key(), keysToText(*it));
    }
    for (auto it = scheme.actions.cbegin(); it != scheme.actions.cend(); ++it) {
        entries.writeEntry(ActionPrefix + it.key(), keysToText(*it));
    }
    config->sync();
}

bool remove(const ZSharedConfigPtr &config, const QString &name)
{
    const QString group = groupOf(config, name);
    if (group.isEmpty()) {
        return false;
    }
    // Asked before the group is deleted, because current() answers with an empty name once the
    // scheme is no longer stored.
    if (current(config) == name) {
        config->group(SchemesGroup).deleteEntry(QStringLiteral("Current"));
    }
    config->deleteGroup(group);
    config->sync();
    return true;
}

QString current(const ZSharedConfigPtr &config)
{
    const QString name = config->group(SchemesGroup).readEntry(QStringLiteral("Current"), QString());
    // A stored name without a scheme group counts as no current scheme.
    return contains(config, name) ? name : QString();
}

void setCurrent(const ZSharedConfigPtr &config, const QString &name)
{
    ZConfigGroup group = config->group(SchemesGroup);
    if (name.isEmpty()) {
        group.deleteEntry(QStringLiteral("Current"));
    } else {
        group.writeEntry(QStringLiteral("Current"), name);
    }
    config->sync();
}

bool isSchemeGroup(const QString &group)
{
    return group == SchemesGroup || group.startsWith(SchemeGroupPrefix);
}

} // namespace ShortcutSchemes

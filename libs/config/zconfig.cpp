#include "zconfig.h"
#include "zconfig_p.h"
#include "zconfiggroup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

Q_LOGGING_CATEGORY(ZCONFIG_LOG, "zr.config", QtInfoMsg)

namespace {

QString defaultConfigName()
{
    QString app = QCoreApplication::applicationName();
    if (app.isEmpty()) {
        app = QStringLiteral("application");
    }
    return app + QLatin1String("rc");
}

void mergeLayer(ZConfigFileData &merged, const ZConfigFileData &layer)
{
    for (const QString &groupName : layer.groupOrder) {
        const ZConfigGroupData &src = layer.groups[groupName];
        auto git = merged.groups.find(groupName);
        if (git == merged.groups.end()) {
            git = merged.groups.insert(groupName, ZConfigGroupData());
            merged.groupOrder.append(groupName);
        } else if (git->immutable) {
            continue; // a lower file locked the whole group
        }
        for (const QString &key : src.order) {
            auto eit = git->entries.find(key);
            if (eit == git->entries.end()) {
                git->entries.insert(key, src.entries[key]);
                git->order.append(key);
            } else if (!eit->immutable) {
                *eit = src.entries[key];
            }
        }
        if (src.immutable) {
            git->immutable = true;
        }
    }
    if (layer.immutable) {
        merged.immutable = true;
    }
}

} // namespace

ZConfigPrivate::ZConfigPrivate(const QString &n, ZConfig::OpenFlags f,
                               QStandardPaths::StandardLocation t)
    : name(n.isEmpty() ? defaultConfigName() : n)
    , flags(f)
    , type(t)
{
    if (QDir::isAbsolutePath(name)) {
        userFile = QDir::cleanPath(name);
    } else {
        const QString dir = QStandardPaths::writableLocation(type);
        if (!dir.isEmpty()) {
            userFile = dir + QLatin1Char('/') + name;
        }
    }
    if (flags & ZConfig::IncludeGlobals) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (!dir.isEmpty()) {
            globalsFile = dir + QLatin1String("/zr6globals");
        }
    }
}

QString ZConfigPrivate::readFileData(const QString &path, ZConfigFileData &data)
{
    QFile file(path);
    if (!file.exists()) {
        data = ZConfigFileData();
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        data = ZConfigFileData();
        return file.errorString();
    }
    data = ZConfigParser::parse(file.readAll());
    return QString();
}

void ZConfigPrivate::parseAll()
{
    QStringList files;
    const bool cascade = flags & ZConfig::CascadeConfig;
    auto systemFiles = [this](const QString &relative) {
        QStringList out;
        QStringList dirs = QStandardPaths::standardLocations(type);
        if (!dirs.isEmpty()) {
            dirs.removeFirst(); // the user's own directory
        }
        for (auto it = dirs.crbegin(); it != dirs.crend(); ++it) {
            out.append(*it + QLatin1Char('/') + relative);
        }
        return out;
    };
    if (flags & ZConfig::IncludeGlobals) {
        if (cascade) {
            files += systemFiles(QStringLiteral("zr6globals"));
        }
        if (!globalsFile.isEmpty()) {
            files.append(globalsFile);
        }
    }
    if (cascade && !QDir::isAbsolutePath(name)) {
        files += systemFiles(name);
    }
    if (!userFile.isEmpty()) {
        files.append(userFile);
    }

    merged = ZConfigFileData();
    for (const QString &path : std::as_const(files)) {
        if (merged.immutable) {
            break; // a locked file ends the cascade
        }
        ZConfigFileData layer;
        const QString error = readFileData(path, layer);
        if (!error.isEmpty()) {
            qCWarning(ZCONFIG_LOG) << "Could not read" << path << ":" << error;
            continue;
        }
        if (layer.malformedLines > 0) {
            qCWarning(ZCONFIG_LOG).nospace()
                << "Ignored " << layer.malformedLines << " malformed line(s) in " << path
                << ", the first at line " << layer.firstMalformedLine;
        }
        mergeLayer(merged, layer);
    }
}

const ZConfigEntry *ZConfigPrivate::lookup(const QString &group, const QString &key) const
{
    for (const ZConfigChanges *c : {&changes, &globalChanges}) {
        auto git = c->entries.constFind(group);
        if (git != c->entries.constEnd()) {
            auto eit = git->constFind(key);
            if (eit != git->constEnd()) {
                return eit->entry ? &*eit->entry : nullptr;
            }
        }
        if (c->deletedGroups.contains(group)) {
            return nullptr;
        }
    }
    auto git = merged.groups.constFind(group);
    if (git == merged.groups.constEnd()) {
        return nullptr;
    }
    auto eit = git->entries.constFind(key);
    return eit == git->entries.constEnd() ? nullptr : &*eit;
}

const ZConfigEntry *ZConfigPrivate::lookupLocalized(const QString &group, const QString &key) const
{
    for (const QString &candidate : localeCandidates) {
        if (const ZConfigEntry *e
            = lookup(group, key + QLatin1Char('[') + candidate + QLatin1Char(']'))) {
            return e;
        }
    }
    return lookup(group, key);
}

bool ZConfigPrivate::hasGroup(const QString &group) const
{
    return !keyList(group).isEmpty();
}

QStringList ZConfigPrivate::keyList(const QString &group) const
{
    QStringList keys;
    QSet<QString> seen;
    auto add = [&](const QString &key) {
        if (!seen.contains(key) && lookup(group, key)) {
            seen.insert(key);
            keys.append(key);
        }
    };
    auto git = merged.groups.constFind(group);
    if (git != merged.groups.constEnd()) {
        for (const QString &key : git->order) {
            add(key);
        }
    }
    for (const ZConfigChanges *c : {&changes, &globalChanges}) {
        auto cit = c->entries.constFind(group);
        if (cit != c->entries.constEnd()) {
            for (auto it = cit->constBegin(); it != cit->constEnd(); ++it) {
                add(it.key());
            }
        }
    }
    return keys;
}

bool ZConfigPrivate::isGroupImmutable(const QString &group) const
{
    if (merged.immutable) {
        return true;
    }
    auto git = merged.groups.constFind(group);
    return git != merged.groups.constEnd() && git->immutable;
}

bool ZConfigPrivate::isEntryImmutable(const QString &group, const QString &key) const
{
    if (isGroupImmutable(group)) {
        return true;
    }
    auto git = merged.groups.constFind(group);
    if (git == merged.groups.constEnd()) {
        return false;
    }
    auto eit = git->entries.constFind(key);
    return eit != git->entries.constEnd() && eit->immutable;
}

void ZConfigPrivate::put(const QString &group, const QString &key, const ZConfigEntry &entry,
                         ZConfig::WriteConfigFlags f)
{
    ZConfigChanges &target = (f & ZConfig::Global) ? globalChanges : changes;
    ZConfigEntry stored = entry;
    stored.immutable = false;
    target.entries[group][key].entry = stored;
    if (&target == &globalChanges) {
        // The application's own pending value must not hide the new global one.
        auto git = changes.entries.find(group);
        if (git != changes.entries.end()) {
            git->remove(key);
        }
    }
}

void ZConfigPrivate::remove(const QString &group, const QString &key, ZConfig::WriteConfigFlags f)
{
    ZConfigChanges &target = (f & ZConfig::Global) ? globalChanges : changes;
    target.entries[group][key].entry.reset();
}

void ZConfigPrivate::removeGroup(const QString &group, ZConfig::WriteConfigFlags f)
{
    ZConfigChanges &target = (f & ZConfig::Global) ? globalChanges : changes;
    target.entries.remove(group);
    target.deletedGroups.insert(group);
}

bool ZConfigPrivate::writeFile(const QString &path, ZConfigChanges &pending)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        qCWarning(ZCONFIG_LOG) << "Could not create the folder of" << path;
        return false;
    }
    // Another process may have changed other keys meanwhile: re-read under a lock and merge
    // only this object's changes into what is on disk.
    QLockFile lock(path + QLatin1String(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(10000)) {
        qCWarning(ZCONFIG_LOG) << "Could not lock" << path << "for writing";
        return false;
    }
    ZConfigFileData disk;
    readFileData(path, disk);
    for (const QString &group : std::as_const(pending.deletedGroups)) {
        disk.removeGroup(group);
    }
    for (auto git = pending.entries.cbegin(); git != pending.entries.cend(); ++git) {
        for (auto eit = git->cbegin(); eit != git->cend(); ++eit) {
            if (eit->entry) {
                disk.setEntry(git.key(), eit.key(), *eit->entry);
            } else {
                disk.removeEntry(git.key(), eit.key());
            }
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(ZCONFIG_LOG) << "Could not write" << path << ":" << file.errorString();
        return false;
    }
    file.write(ZConfigParser::write(disk));
    if (!file.commit()) {
        qCWarning(ZCONFIG_LOG) << "Could not write" << path << ":" << file.errorString();
        return false;
    }
    return true;
}

ZConfig::ZConfig(const QString &file, OpenFlags mode, QStandardPaths::StandardLocation type)
    : d(new ZConfigPrivate(file, mode, type))
{
    d->parseAll();
}

ZConfig::~ZConfig() = default;

QString ZConfig::name() const
{
    return d->name;
}

QString ZConfig::filePath() const
{
    return d->userFile;
}

ZConfig::OpenFlags ZConfig::openFlags() const
{
    return d->flags;
}

QStandardPaths::StandardLocation ZConfig::locationType() const
{
    return d->type;
}

bool ZConfig::sync()
{
    bool ok = true;
    bool wrote = false;
    if (!d->changes.isEmpty()) {
        if (!d->userFile.isEmpty() && d->writeFile(d->userFile, d->changes)) {
            d->changes.clear();
            wrote = true;
        } else {
            ok = false;
        }
    }
    if (!d->globalChanges.isEmpty()) {
        if (!d->globalsFile.isEmpty() && d->writeFile(d->globalsFile, d->globalChanges)) {
            d->globalChanges.clear();
            wrote = true;
        } else {
            ok = false;
        }
    }
    if (wrote) {
        d->parseAll();
    }
    return ok;
}

bool ZConfig::isDirty() const
{
    return !d->changes.isEmpty() || !d->globalChanges.isEmpty();
}

void ZConfig::markAsClean()
{
    d->changes.clear();
    d->globalChanges.clear();
}

void ZConfig::reparseConfiguration()
{
    d->parseAll();
}

void ZConfig::setLocale(const QString &locale)
{
    d->locale = locale;
    d->localeCandidates.clear();
    QString l = locale;
    const int dot = l.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const int at = l.indexOf(QLatin1Char('@'), dot);
        l = l.left(dot) + (at >= 0 ? l.mid(at) : QString());
    }
    if (l.isEmpty()) {
        return;
    }
    d->localeCandidates.append(l);
    const int at = l.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        d->localeCandidates.append(l.left(at));
        l = l.left(at);
    }
    const int underscore = l.indexOf(QLatin1Char('_'));
    if (underscore > 0) {
        d->localeCandidates.append(l.left(underscore));
    }
    d->localeCandidates.removeDuplicates();
}

QString ZConfig::locale() const
{
    return d->locale;
}

QStringList ZConfig::groupList() const
{
    QStringList groups;
    for (const QString &g : d->merged.groupOrder) {
        if (d->hasGroup(g)) {
            groups.append(g);
        }
    }
    for (const ZConfigChanges *c : {&d->changes, &d->globalChanges}) {
        for (auto it = c->entries.constBegin(); it != c->entries.constEnd(); ++it) {
            if (!groups.contains(it.key()) && d->hasGroup(it.key())) {
                groups.append(it.key());
            }
        }
    }
    return groups;
}

bool ZConfig::hasGroup(const QString &group) const
{
    return d->hasGroup(group.isEmpty() ? defaultGroupName() : group);
}

ZConfigGroup ZConfig::group(const QString &group)
{
    return ZConfigGroup(this, group);
}

const ZConfigGroup ZConfig::group(const QString &group) const
{
    return ZConfigGroup(const_cast<ZConfig *>(this), group);
}

void ZConfig::deleteGroup(const QString &group, WriteConfigFlags flags)
{
    ZConfigGroup(this, group).deleteGroup(flags);
}

bool ZConfig::isImmutable() const
{
    return d->merged.immutable;
}

bool ZConfig::isGroupImmutable(const QString &group) const
{
    return d->isGroupImmutable(group.isEmpty() ? defaultGroupName() : group);
}

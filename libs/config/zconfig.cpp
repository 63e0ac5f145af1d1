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

ZConfigPrivate::ZConfigPrivate(
    const QString &n, ZConfig::OpenFlags f, QStandardPaths::StandardLocation t)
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
    data = ZConfigFileData();
    QFile file(path);
    if (!file.exists()) {
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return file.errorString();
    }
    data = ZConfigParser::parse(file.readAll());
    if (file.error() != QFileDevice::NoError) {
        data = ZConfigFileData();
        return file.errorString();
    }
    return QString();
}

void ZConfigPrivate::parseAll(const ZConfigFileData *userData)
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
        if (!globalsFile.isEmpty() && globalsFile != userFile) {
            files.append(globalsFile);
        }
    }
    if (cascade && !QDir::isAbsolutePath(name)) {
        files += systemFiles(name);
    }

    auto readLayer = [this](const QString &path, ZConfigFileData &layer) {
        const QString error = readFileData(path, layer);
        const bool report = !warnedFiles.contains(path);
        if (!error.isEmpty()) {
            if (report) {
                qCWarning(ZCONFIG_LOG) << "Could not read" << path << ":" << error;
                warnedFiles.insert(path);
            }
            return false;
        }
        if (layer.malformedLines > 0 && report) {
            qCWarning(ZCONFIG_LOG).nospace()
                << "Ignored " << layer.malformedLines << " malformed line(s) in " << path
                << ", the first at line " << layer.firstMalformedLine;
            warnedFiles.insert(path);
        }
        return true;
    };

    base = ZConfigFileData();
    for (const QString &path : std::as_const(files)) {
        if (base.immutable) {
            break; // a locked file ends the cascade
        }
        ZConfigFileData layer;
        if (readLayer(path, layer)) {
            if (base.groups.isEmpty() && !base.immutable) {
                base = std::move(layer);
            } else {
                mergeLayer(base, layer);
            }
        }
    }
    base.malformedLines = 0;

    merged = base;
    if (!userFile.isEmpty() && !base.immutable) {
        ZConfigFileData own;
        if (userData) {
            own = *userData;
        } else {
            readLayer(userFile, own);
        }
        if (merged.groups.isEmpty()) {
            merged = std::move(own);
        } else {
            mergeLayer(merged, own);
        }
    }
    merged.malformedLines = 0;

    // Changes that are still pending stay on top.
    applyChanges(globalChanges, true);
    applyChanges(changes, false);
}

void ZConfigPrivate::applyChanges(const ZConfigChanges &pending, bool global)
{
    for (const QString &group : pending.deletedGroups) {
        if (global) {
            base.removeGroup(group);
            merged.removeGroup(group);
        } else {
            revertMergedGroup(group);
        }
    }
    for (auto git = pending.entries.cbegin(); git != pending.entries.cend(); ++git) {
        for (auto eit = git->cbegin(); eit != git->cend(); ++eit) {
            if (global) {
                if (eit->entry) {
                    base.setEntry(git.key(), eit.key(), *eit->entry);
                    putMerged(git.key(), eit.key(), *eit->entry);
                } else {
                    base.removeEntry(git.key(), eit.key());
                    merged.removeEntry(git.key(), eit.key());
                }
            } else if (eit->entry) {
                putMerged(git.key(), eit.key(), *eit->entry);
            } else {
                revertMerged(git.key(), eit.key());
            }
        }
    }
}

bool ZConfigPrivate::putMerged(const QString &group, const QString &key, const ZConfigEntry &entry)
{
    // A lock from a system file wins over any change.
    if (merged.immutable) {
        return false;
    }
    auto git = merged.groups.find(group);
    if (git == merged.groups.end()) {
        git = merged.groups.insert(group, ZConfigGroupData());
        merged.groupOrder.append(group);
    } else if (git->immutable) {
        return false;
    }
    auto eit = git->entries.find(key);
    if (eit == git->entries.end()) {
        git->entries.insert(key, entry);
        git->order.append(key);
    } else if (eit->immutable) {
        return false;
    } else {
        *eit = entry;
    }
    return true;
}

void ZConfigPrivate::revertMerged(const QString &group, const QString &key)
{
    if (isEntryImmutable(group, key)) {
        return;
    }
    auto git = base.groups.constFind(group);
    if (git != base.groups.constEnd()) {
        auto eit = git->entries.constFind(key);
        if (eit != git->entries.constEnd()) {
            merged.setEntry(group, key, *eit);
            return;
        }
    }
    merged.removeEntry(group, key);
}

void ZConfigPrivate::revertMergedGroup(const QString &group)
{
    if (isGroupImmutable(group)) {
        return;
    }
    auto git = base.groups.constFind(group);
    if (git == base.groups.constEnd()) {
        merged.removeGroup(group);
        return;
    }
    if (!merged.groups.contains(group)) {
        merged.groupOrder.append(group);
    }
    merged.groups.insert(group, *git);
}

const ZConfigEntry *ZConfigPrivate::lookup(const QString &group, const QString &key) const
{
    auto git = merged.groups.constFind(group);
    if (git == merged.groups.constEnd()) {
        return nullptr;
    }
    auto eit = git->entries.constFind(key);
    return eit == git->entries.constEnd() ? nullptr : &*eit;
}

const ZConfigEntry *ZConfigPrivate::lookupLocalized(const QString &group, const QString &key) const
{
    if (!localeCandidates.isEmpty()) {
        auto git = merged.groups.constFind(group);
        if (git == merged.groups.constEnd()) {
            return nullptr;
        }
        for (const QString &candidate : localeCandidates) {
            auto eit
                = git->entries.constFind(key + QLatin1Char('[') + candidate + QLatin1Char(']'));
            if (eit != git->entries.constEnd()) {
                return &*eit;
            }
        }
    }
    return lookup(group, key);
}

bool ZConfigPrivate::hasGroup(const QString &group) const
{
    auto git = merged.groups.constFind(group);
    return git != merged.groups.constEnd() && !git->order.isEmpty();
}

QStringList ZConfigPrivate::keyList(const QString &group) const
{
    auto git = merged.groups.constFind(group);
    return git == merged.groups.constEnd() ? QStringList() : git->order;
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
    if (merged.immutable) {
        return true;
    }
    auto git = merged.groups.constFind(group);
    if (git == merged.groups.constEnd()) {
        return false;
    }
    if (git->immutable) {
        return true;
    }
    auto eit = git->entries.constFind(key);
    return eit != git->entries.constEnd() && eit->immutable;
}

bool ZConfigPrivate::put(const QString &group, const QString &key, const ZConfigEntry &entry,
    ZConfig::WriteConfigFlags f)
{
    ZConfigEntry stored = entry;
    stored.immutable = false;
    if (!putMerged(group, key, stored)) {
        return false;
    }
    if (f & ZConfig::Global) {
        globalChanges.entries[group][key].entry = stored;
        // The application's own pending value must not hide the new global one. (Until the
        // next sync() the newest write is what reads see.)
        auto git = changes.entries.find(group);
        if (git != changes.entries.end()) {
            git->remove(key);
        }
        base.setEntry(group, key, stored);
    } else {
        changes.entries[group][key].entry = std::move(stored);
    }
    return true;
}

void ZConfigPrivate::remove(const QString &group, const QString &key, ZConfig::WriteConfigFlags f)
{
    if (f & ZConfig::Global) {
        globalChanges.entries[group][key].entry.reset();
        base.removeEntry(group, key);
        merged.removeEntry(group, key);
    } else {
        changes.entries[group][key].entry.reset();
        revertMerged(group, key);
    }
}

void ZConfigPrivate::removeGroup(const QString &group, ZConfig::WriteConfigFlags f)
{
    ZConfigChanges &target = (f & ZConfig::Global) ? globalChanges : changes;
    target.entries.remove(group);
    target.deletedGroups.insert(group);
    if (f & ZConfig::Global) {
        base.removeGroup(group);
        merged.removeGroup(group);
    } else {
        revertMergedGroup(group);
    }
}

bool ZConfigPrivate::writeFile(
    const QString &path, const ZConfigChanges &pending, ZConfigFileData *written)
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
    const QString readError = readFileData(path, disk);
    if (!readError.isEmpty()) {
        // Writing now would replace entries that could not be read.
        qCWarning(ZCONFIG_LOG) << "Not writing" << path
                               << "because it could not be read:" << readError;
        return false;
    }
    for (const QString &group : std::as_const(pending.deletedGroups)) {
        disk.removeGroup(group);
    }
    // New groups and keys go to the file in the order they were written, which is the order
    // of the merged view; the pending changes themselves are unordered.
    auto applyGroup = [&](const QString &group, const QHash<QString, ZConfigPending> &keys) {
        auto mit = merged.groups.constFind(group);
        const bool known = mit != merged.groups.constEnd();
        if (known) {
            for (const QString &key : mit->order) {
                auto it = keys.constFind(key);
                if (it != keys.constEnd() && it->entry) {
                    disk.setEntry(group, key, *it->entry);
                }
            }
        }
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            if (!it->entry) {
                disk.removeEntry(group, it.key());
            } else if (!known || !mit->entries.contains(it.key())) {
                disk.setEntry(group, it.key(), *it->entry);
            }
        }
    };
    for (const QString &group : std::as_const(merged.groupOrder)) {
        auto git = pending.entries.constFind(group);
        if (git != pending.entries.constEnd()) {
            applyGroup(group, *git);
        }
    }
    for (auto git = pending.entries.cbegin(); git != pending.entries.cend(); ++git) {
        if (!merged.groups.contains(git.key())) {
            applyGroup(git.key(), *git);
        }
    }
    disk.malformedLines = 0;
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
    if (written) {
        *written = std::move(disk);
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
    ZConfigFileData userData;
    bool haveUserData = false;
    if (!d->changes.isEmpty()) {
        if (d->userFile.isEmpty()) {
            qCWarning(ZCONFIG_LOG) << "No file to write the changes of" << d->name << "to";
            ok = false;
        } else if (d->writeFile(d->userFile, d->changes, &userData)) {
            d->changes.clear();
            wrote = true;
            haveUserData = true;
        } else {
            ok = false;
        }
    }
    if (!d->globalChanges.isEmpty()) {
        if (!d->globalsFile.isEmpty() && d->writeFile(d->globalsFile, d->globalChanges, nullptr)) {
            d->globalChanges.clear();
            wrote = true;
        } else {
            ok = false;
        }
    }
    if (wrote) {
        // What other processes wrote meanwhile becomes visible too.
        d->parseAll(haveUserData ? &userData : nullptr);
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
    d->parseAll();
}

void ZConfig::reparseConfiguration()
{
    d->parseAll();
}

void ZConfig::setLocale(const QString &locale)
{
    d->locale = locale;
    d->localeCandidates.clear();
    // "lang_TERRITORY.codeset@modifier": tried as lang_TERRITORY@modifier, lang@modifier,
    // lang_TERRITORY, lang.
    QString l = locale;
    QString modifier;
    const int at = l.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        modifier = l.mid(at);
        l.truncate(at);
    }
    const int dot = l.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        l.truncate(dot);
    }
    if (l.isEmpty()) {
        return;
    }
    const int underscore = l.indexOf(QLatin1Char('_'));
    const QString language = underscore > 0 ? l.left(underscore) : l;
    if (!modifier.isEmpty()) {
        d->localeCandidates.append(l + modifier);
        d->localeCandidates.append(language + modifier);
    }
    d->localeCandidates.append(l);
    d->localeCandidates.append(language);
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

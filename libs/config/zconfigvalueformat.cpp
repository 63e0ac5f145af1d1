// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigvalueformat.h"
#include "zconfig_p.h"
#include "zconfigvalueformat_p.h"

#include <QHash>
#include <QReadWriteLock>
#include <QSet>

namespace {

// Keeps the process-wide table of text conversions for value types, keyed by meta-type id,
// together with the types already warned about. Registration adds a pair of functions once and
// lookups copy it out, so callers run the functions without holding the lock. One read-write lock
// guards both containers, and warnings about their contents are logged after it is released.
struct Registry
{
    QReadWriteLock lock;
    QHash<int, ZConfigValueFormatPrivate::Format> formats;
    QSet<int> warned; // QtGui types already warned about
};

// Built on first use: libraries register from their static initialisers, in any order.
Registry &registry()
{
    // The language guarantees that a local static is initialised once, even when several threads
    // get here together.
    static Registry r;
    return r;
}

bool isGuiType(QMetaType type)
{
    return type.id() >= QMetaType::FirstGuiType && type.id() <= QMetaType::LastGuiType;
}

} // namespace

bool ZConfigValueFormat::registerFormat(QMetaType type, ToText toText, FromText fromText)
{
    if (!type.isValid() || !toText || !fromText) {
        qCWarning(ZCONFIG_LOG) << "Not registering a value format: the type or a function is"
                               << "missing";
        return false;
    }
    if (ZConfigValueFormatPrivate::isBuiltin(type)) {
        qCWarning(ZCONFIG_LOG) << "Not registering a value format for" << type.name()
                               << "- the store converts that type itself";
        return false;
    }
    Registry &r = registry();
    // Held from the lookup to the insertion, so two threads registering the same type cannot both
    // find it free.
    QWriteLocker locker(&r.lock);
    const auto it = r.formats.constFind(type.id());
    if (it != r.formats.constEnd()) {
        if (it->toText == toText && it->fromText == fromText) {
            return true;
        }
        // The lock is not recursive, so a message handler that came back to the registry while it
        // was held would deadlock.
        locker.unlock();
        qCWarning(ZCONFIG_LOG) << "Not registering a second value format for" << type.name()
                               << "- the first one registered stays";
        return false;
    }
    r.formats.insert(type.id(), {toText, fromText});
    return true;
}

bool ZConfigValueFormat::isRegistered(QMetaType type)
{
    return !ZConfigValueFormatPrivate::find(type).isNull();
}

ZConfigValueFormatPrivate::Format ZConfigValueFormatPrivate::find(QMetaType type)
{
    Registry &r = registry();
    QReadLocker locker(&r.lock);
    // A type that is not in the table yields a default-constructed format, whose null functions
    // make isNull() true.
    return r.formats.value(type.id());
}

void ZConfigValueFormatPrivate::noteUnregistered(QMetaType type)
{
    if (!isGuiType(type)) {
        return;
    }
    Registry &r = registry();
    {
        // A write lock from the start: testing and marking the type in one step lets just one of
        // several threads go on to warn.
        QWriteLocker locker(&r.lock);
        if (r.formats.contains(type.id()) || r.warned.contains(type.id())) {
            return;
        }
        r.warned.insert(type.id());
    }
    qCWarning(ZCONFIG_LOG).nospace()
        << "No text form registered for values of type " << type.name()
        << ": reading and writing them through Qt's own text conversion. Link "
           "ZPanelKit6::ConfigGui (and call ZConfigGui::registerValueFormats()) to store them "
           "in the configuration's own form";
}

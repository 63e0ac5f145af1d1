// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zacceleratormanager.h"

#include <zlocalizedstring.h>

#include <QSet>

namespace {

struct Register
{
    QStringList names; // as given, accelerators included
    QSet<QString> plain; // without accelerator markers
};

Register &theRegister()
{
    static Register r;
    return r;
}

} // namespace

void ZAcceleratorManager::addStandardActionNames(const QStringList &names)
{
    Register &r = theRegister();
    for (const QString &name : names) {
        if (name.isEmpty() || r.names.contains(name)) {
            continue;
        }
        r.names.append(name);
        r.plain.insert(ZLocalizedString::removeAcceleratorMarker(name));
    }
}

QStringList ZAcceleratorManager::standardActionNames()
{
    return theRegister().names;
}

bool ZAcceleratorManager::isStandardActionName(const QString &text)
{
    return !text.isEmpty()
        && theRegister().plain.contains(ZLocalizedString::removeAcceleratorMarker(text));
}

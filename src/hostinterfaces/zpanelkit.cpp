// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zpanelkit.h"

QString ZPanelKit::versionString()
{
    return QStringLiteral(ZPANELKIT_VERSION_STRING);
}

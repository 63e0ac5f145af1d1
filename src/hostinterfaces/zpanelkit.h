// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZPANELKIT_H
#define ZPANELKIT_H

#include "zpanelkit_export.h"
#include "zpanelkitversion.h"

#include <QString>

namespace ZPanelKit {
/// The version of the library the application runs with (may differ from ZPANELKIT_VERSION_STRING,
/// the one it was built against).
ZPANELKIT_EXPORT QString versionString();
} // namespace ZPanelKit

#endif

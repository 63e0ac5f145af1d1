// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSHELL_H
#define ZSHELL_H

#include "zpanelkit_coreaddons_export.h"

#include <QString>

/// Helpers for paths as a shell user writes them.
namespace ZShell {

/**
 * Abbreviates the user's home folder at the start of @p path to "~": the home folder itself
 * becomes "~" and "<home>/docs" becomes "~/docs". Anything else ("<home>2/x", relative paths,
 * URLs) comes back unchanged, as does every path when the home folder is the root folder.
 */
ZCOREADDONS_EXPORT QString tildeCollapse(const QString &path);

/**
 * Expands a "~" at the start of @p path, as a shell does: "~" and "~/docs" become the user's
 * home folder and "<home>/docs"; "~name" and "~name/docs" the home folder of the user "name".
 * Anything else ("a/~", an unknown user, an empty path) comes back unchanged.
 */
ZCOREADDONS_EXPORT QString tildeExpand(const QString &path);

} // namespace ZShell

#endif

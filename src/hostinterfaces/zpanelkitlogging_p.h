// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZPANELKITLOGGING_P_H
#define ZPANELKITLOGGING_P_H

#include "zpanelkit_export.h"

#include <QLoggingCategory>

// The library's logging category "zr.panelkit": info and up by default, debug off.
ZPANELKIT_TESTS_EXPORT const QLoggingCategory &ZPANELKIT_LOG();

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zwidgetsaddonslogging_p.h"

Q_LOGGING_CATEGORY(ZWIDGETSADDONS_LOG, "zr.widgetsaddons", QtInfoMsg)

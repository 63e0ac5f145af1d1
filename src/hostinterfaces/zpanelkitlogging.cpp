// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zpanelkitlogging_p.h"

Q_LOGGING_CATEGORY(ZPANELKIT_LOG, "zr.panelkit", QtInfoMsg)

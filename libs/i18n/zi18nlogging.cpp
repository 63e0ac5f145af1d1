// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zi18nlogging_p.h"

Q_LOGGING_CATEGORY(ZI18N_LOG, "zr.i18n", QtInfoMsg)

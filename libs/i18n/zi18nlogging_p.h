// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZI18NLOGGING_P_H
#define ZI18NLOGGING_P_H

#include <QLoggingCategory>

// The translation library's messages ("zr.i18n"); defined in zi18nlogging.cpp.
Q_DECLARE_LOGGING_CATEGORY(ZI18N_LOG)

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZWIDGETSADDONSLOGGING_P_H
#define ZWIDGETSADDONSLOGGING_P_H

#include <QLoggingCategory>

// The widget add-ons' messages ("zr.widgetsaddons"); defined in zwidgetsaddonslogging.cpp.
Q_DECLARE_LOGGING_CATEGORY(ZWIDGETSADDONS_LOG)

#endif

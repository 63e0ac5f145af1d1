/*
 * Defines the category, with debug messages off unless logging rules enable them.
 */
#include "zwidgetsaddonslogging_p.h"

Q_LOGGING_CATEGORY(ZWIDGETSADDONS_LOG, "zr.widgetsaddons", QtInfoMsg)

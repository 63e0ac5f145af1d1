/*
 * Defines the category; its debug messages stay off unless logging rules enable them.
 */
#include "zpanelkitlogging_p.h"

Q_LOGGING_CATEGORY(ZPANELKIT_LOG, "zr.panelkit", QtInfoMsg)

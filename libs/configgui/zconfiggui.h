// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGGUI_H
#define ZCONFIGGUI_H

#include "zpanelkit_configgui_export.h"

/**
 * The text forms of colours, fonts and key sequences in every configuration.
 *
 * The configuration store (ZPanelKit6::Config) needs QtCore only, so that command-line tools
 * can read settings without loading QtGui. This small library teaches it, through
 * ZConfigValueFormat, how to store the QtGui value types:
 *
 * | Type | Stored text |
 * |---|---|
 * | QColor | "r,g,b" when opaque, "r,g,b,a" otherwise, "invalid" for an invalid colour; reads also
 * take Qt's colour names ("#ff8000", "red") | | QFont | QFont::toString() | | QKeySequence | Qt's
 * portable text ("Ctrl+Shift+S, Alt+X"), the same in every language |
 *
 * It registers them when it is loaded. The library's own GUI libraries and the main library
 * ZPanelKit6::ZPanelKit6 load it for their users; an application that links
 * ZPanelKit6::ConfigGui directly calls registerValueFormats() once, before its first read
 * (which also keeps a linker that drops unused libraries from dropping this one).
 *
 * @code
 * int main(int argc, char **argv)
 * {
 *     QGuiApplication app(argc, argv);
 *     ZConfigGui::registerValueFormats();
 *     ZConfigGroup group(ZSharedConfig::openConfig(), QStringLiteral("Colors"));
 *     const QColor accent = group.readEntry("Accent", QColor(Qt::blue));
 *     return accent.isValid() ? 0 : 1;
 * }
 * @endcode
 */
namespace ZConfigGui {
/**
 * Registers the text forms of QColor, QFont and QKeySequence with every configuration.
 * Idempotent and safe from any thread; needed explicitly only where the library may not be
 * loaded otherwise (a static build, or a linker that drops libraries nothing calls).
 */
ZCONFIGGUI_EXPORT void registerValueFormats();
} // namespace ZConfigGui

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZPLATFORMCAPABILITIES_P_H
#define ZPLATFORMCAPABILITIES_P_H

// What the platform a GUI test runs on can do at all. A Wayland compositor without a seat (the
// headless Weston of the test command's wayland pass) has no clipboard: a test of copying and
// pasting skips there instead of failing.

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace ZPlatformCapabilities {

// Whether text put on the clipboard can be read back.
inline bool hasClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString probe = QStringLiteral("zpk clipboard probe");
    clipboard->setText(probe);
    const bool works = clipboard->text() == probe;
    clipboard->clear();
    return works;
}

} // namespace ZPlatformCapabilities

#define ZPK_SKIP_WITHOUT_CLIPBOARD()                                                               \
    do {                                                                                           \
        if (!ZPlatformCapabilities::hasClipboard()) {                                              \
            QSKIP("The platform has no clipboard (a Wayland compositor without a seat).");         \
        }                                                                                          \
    } while (false)

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Must not compile: the slot takes an argument no standard action's signal gives.
#include <zstandardaction.h>

#include <QObject>

class Window : public QObject
{
public:
    void zoomTo(int *percent) { Q_UNUSED(percent) }
};

void build(Window *window)
{
    ZStandardAction::create(ZStandardAction::Save, window, &Window::zoomTo, window);
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGDIALOGMANAGER_P_H
#define ZCONFIGDIALOGMANAGER_P_H

// What the settings dialog's search needs to know of a manager: the widgets it binds with their
// settings, and when addWidget() binds more. Internal to the library.

#include <QList>
#include <QString>

#include <functional>

class QWidget;
class ZConfigDialogManager;
class ZConfigSkeletonItem;

namespace ZConfigDialogManagerInternal {

struct Binding
{
    QWidget *widget = nullptr; // the bound widget, owned by the application
    ZConfigSkeletonItem *item = nullptr; // its setting, owned by the skeleton
};

/// The bound widgets that still exist and whose setting still exists, in binding order.
QList<Binding> bindings(const ZConfigDialogManager *manager);

/// Whether @p widget, bound by @p manager, shows its setting's default value.
bool holdsDefault(const ZConfigDialogManager *manager, QWidget *widget);

/**
 * @p observer is called with the widget after every addWidget() of @p manager has bound what
 * lies below it. One observer per manager; an empty function removes it.
 */
void setAddWidgetObserver(ZConfigDialogManager *manager, std::function<void(QWidget *)> observer);

} // namespace ZConfigDialogManagerInternal

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZACCELERATORMANAGER_H
#define ZACCELERATORMANAGER_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QString>
#include <QStringList>

/**
 * The process's register of standard action labels ("&New", "&Open…", "Cu&t", ...).
 *
 * Keyboard accelerators (the letter after "&" in a label) are chosen so that every entry of a
 * menu or dialog can be reached with Alt and one key. Labels of standard actions come with
 * accelerators that users know across all applications; code that assigns or rearranges
 * accelerators (menus built at run time, translations that collide) asks
 * isStandardActionName() and leaves those labels as they are, changing the others instead.
 *
 * The standard action factory registers the labels, translated, once per process. GUI thread.
 */
class ZWIDGETSADDONS_EXPORT ZAcceleratorManager
{
public:
    ZAcceleratorManager() = delete;

    /// Adds @p names to the register; labels already in it, and empty ones, are skipped.
    static void addStandardActionNames(const QStringList &names);
    /// Every registered label, in the order they were added.
    static QStringList standardActionNames();
    /**
     * Whether @p text is a registered label, compared without accelerator markers (so "New"
     * and "N&ew" both match "&New"; "&&" stands for a literal "&").
     */
    static bool isStandardActionName(const QString &text);
};

#endif

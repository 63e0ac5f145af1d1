// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZACCELERATORMANAGER_H
#define ZACCELERATORMANAGER_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

/**
 * The process's register of standard action labels ("&New", "&Open…", "Cu&t", ...).
 *
 * Keyboard accelerators (the letter after "&" in a label) are chosen so that every entry of a
 * menu or dialog can be reached with Alt and one key. Labels of standard actions come with
 * accelerators that users know across all applications; code that assigns or rearranges
 * accelerators (menus built at run time, translations that collide) asks
 * isStandardActionName() and leaves those labels as they are, changing the others instead.
 *
 * The standard action factory registers the labels, translated, once per process.
 *
 * manage() keeps the accelerators of a menu bar or menu unique: where two entries of one menu
 * (or two menu titles) ask for the same letter, in whatever language, the later one gets another.
 * GUI thread.
 *
 * @code
 * ZAcceleratorManager::manage(mainWindow->menuBar()); // every menu, also those added later
 * @endcode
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

    /**
     * Keeps the accelerators of @p widget unique, a QMenuBar (its menu titles, and every menu in
     * it, also menus added later) or a QMenu (its entries and submenus): each time a menu is
     * about to show, and at once. Where two visible entries ask for the same letter (compared
     * without case), the one that keeps it is a standard action's label (registered above)
     * before any other, else the one higher up; the other gets a letter of its text not taken
     * yet, preferring the first letters of words, and changes its action's text accordingly.
     * Labels that put the letter in brackets, "(&X)" as in Japanese, get another letter there.
     * Without any free letter the entry is left without an accelerator. Entries without one are
     * left alone. Other widgets are ignored; calling it again for the same widget does nothing.
     */
    static void manage(QWidget *widget);

    /**
     * The accelerator of @p text: the character after its single "&" (not "&&"), in lower case;
     * a null character when there is none.
     */
    static QChar accelerator(const QString &text);
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef GALLERYACTIONS_H
#define GALLERYACTIONS_H

class GalleryWindow;
class QAction;
class QString;
class ZActionCollection;

/**
 * The gallery's action collection: every action of the menu bar under its standard name
 * ("file_save", "options_show_menubar", ...), as an application keeps them for its shortcut
 * editor and its command bar. The standard actions demo fills it with the factory's actions;
 * other demos find them here, and may add their own.
 *
 * A demo that puts its own action of a standard name into the menu bar replaces the factory's
 * one: after all demos are installed, the factory's action leaves the menus and the demo's takes
 * its place in the collection.
 */
namespace GalleryActions {
/// The collection (a child of @p window), created at the first call.
ZActionCollection *collection(GalleryWindow *window);
/// The action of that name in the collection, or null.
QAction *action(GalleryWindow *window, const QString &name);
} // namespace GalleryActions

#endif

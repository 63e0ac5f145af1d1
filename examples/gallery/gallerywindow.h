// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef GALLERYWINDOW_H
#define GALLERYWINDOW_H

#include <QMainWindow>

#include <functional>
#include <initializer_list>

class QIcon;
class QMenu;
class QTabWidget;
class QToolBar;
class ZCoreConfigSkeleton;

/**
 * The gallery's main window. Every facility of the library adds itself through a demo file
 * (demo_*.cpp) that registers an installer with GALLERY_DEMO; installers run in their order
 * value, after the window is built, and use the window's menus, tool bar, tabs and settings.
 */
class GalleryWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget *parent = nullptr);
    ~GalleryWindow() override;

    /// The menu-bar menu of that object name, created (with @p title) at first use.
    QMenu *menu(const QString &objectName, const QString &title);
    QToolBar *mainToolBar() const;
    QTabWidget *tabs() const;
    /// The gallery's own settings (its configuration file "zpanelkit-galleryrc").
    ZCoreConfigSkeleton *settings() const;

    /// A picture for --screenshots: @p render writes "<dir>/<name>.png" and returns whether
    /// it could.
    void addScreenshot(const QString &name, std::function<bool(const QString &path)> render);
    /**
     * Writes every registered picture into @p dir, in the light colour scheme and again in the
     * dark one ("<name>-dark.png"); returns the number that failed. The colour scheme in use
     * before is applied again afterwards.
     */
    int renderScreenshots(const QString &dir);

    /// Saves a widget's picture (rendered offscreen) as a PNG file.
    static bool grabToFile(QWidget *widget, const QString &path);

    /**
     * Brings back the window's size, position, tool bar placement and current tab as they were
     * when the window last closed (group "MainWindow" of the state configuration). Called once
     * every demo is installed; closing the window saves them.
     */
    void restoreWindowState();

    /// The bars' toggles (Show Menubar, Show Toolbar, Show Statusbar) of the action collection,
    /// offered by a right click on the menu bar, the tool bar or the status bar.
    QMenu *createPopupMenu() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

/**
 * Where the platform names no icon theme (no workspace, or one that leaves it to Qt's
 * "hicolor" fallback), the gallery uses the freedesktop theme "Adwaita" when it is installed.
 * Called by the window's constructor, before any demo asks for an icon.
 */
void galleryUseIconTheme();

/**
 * The theme icon of the first of @p names the theme has (themes name some icons differently);
 * the first name's icon when none is found.
 */
QIcon galleryIcon(std::initializer_list<const char *> names);

using GalleryInstaller = void (*)(GalleryWindow *window);
bool galleryRegisterDemo(int order, const char *name, GalleryInstaller installer);
void galleryInstallDemos(GalleryWindow *window);

#define GALLERY_DEMO(order, name, installer)                                                       \
    static const bool galleryDemoRegistered_##installer                                            \
        = galleryRegisterDemo(order, name, installer)

#endif

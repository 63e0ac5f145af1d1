// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "gallerywindow.h"

#include "gallerystyle.h"

#include <zcolorschememanager.h>
#include <zcoreconfigskeleton.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <vector>

namespace {
struct Demo
{
    int order;
    const char *name;
    GalleryInstaller installer;
};
std::vector<Demo> &demos()
{
    static std::vector<Demo> list;
    return list;
}
} // namespace

bool galleryRegisterDemo(int order, const char *name, GalleryInstaller installer)
{
    demos().push_back({order, name, installer});
    return true;
}

void galleryInstallDemos(GalleryWindow *window)
{
    std::stable_sort(demos().begin(), demos().end(),
        [](const Demo &a, const Demo &b) { return a.order < b.order; });
    for (const Demo &demo : demos()) {
        demo.installer(window);
    }
    // Over the style the appearance demo applied, and every one chosen later.
    galleryUseReadableEdges(window);
}

struct GalleryWindow::Private
{
    QToolBar *toolBar = nullptr;
    QTabWidget *tabs = nullptr;
    ZCoreConfigSkeleton *settings = nullptr;
    std::vector<std::pair<QString, std::function<bool(const QString &)>>> screenshots;
};

void galleryUseIconTheme()
{
    const QString named = QIcon::themeName();
    if (!named.isEmpty() && named != QLatin1String("hicolor")) {
        return; // the platform's (or the user's) theme stands
    }
    // Without a workspace (offscreen, or a bare X server) Qt may not even look in the usual
    // icon folders.
    QStringList paths = QIcon::themeSearchPaths();
    QStringList folders = {QDir::homePath() + QLatin1String("/.icons")};
    const QStringList dataDirs
        = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const QString &dir : dataDirs) {
        folders.append(dir + QLatin1String("/icons"));
    }
    for (const QString &folder : std::as_const(folders)) {
        if (!paths.contains(folder) && QFileInfo(folder).isDir()) {
            paths.append(folder);
        }
    }
    for (const QString &folder : std::as_const(paths)) {
        if (QFileInfo::exists(folder + QLatin1String("/Adwaita/index.theme"))) {
            QIcon::setThemeSearchPaths(paths);
            QIcon::setThemeName(QStringLiteral("Adwaita"));
            QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
            return;
        }
    }
}

QIcon galleryIcon(std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const QIcon icon = QIcon::fromTheme(QLatin1String(name));
        if (!icon.isNull()) {
            return icon;
        }
    }
    // None is there now: the first name, which a theme chosen later may still have.
    return QIcon::fromTheme(QLatin1String(*names.begin()));
}

GalleryWindow::GalleryWindow(QWidget *parent)
    : QMainWindow(parent)
    , d(new Private)
{
    galleryUseIconTheme();
    setObjectName(QStringLiteral("GalleryWindow"));
    setWindowTitle(QStringLiteral("ZPanelKit Gallery"));
    d->settings = new ZCoreConfigSkeleton(ZSharedConfigPtr(), this);
    d->toolBar = addToolBar(QStringLiteral("Main Toolbar"));
    d->toolBar->setObjectName(QStringLiteral("mainToolBar"));
    d->tabs = new QTabWidget(this);
    setCentralWidget(d->tabs);
    resize(900, 600);
}

GalleryWindow::~GalleryWindow() = default;

QMenu *GalleryWindow::menu(const QString &objectName, const QString &title)
{
    if (auto *existing = menuBar()->findChild<QMenu *>(objectName, Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    auto *m = new QMenu(title, menuBar());
    m->setObjectName(objectName);
    // Help stays the last menu, whichever demo adds a menu after it.
    auto *help = menuBar()->findChild<QMenu *>(QStringLiteral("help"), Qt::FindDirectChildrenOnly);
    if (help && help != m) {
        menuBar()->insertMenu(help->menuAction(), m);
    } else {
        menuBar()->addMenu(m);
    }
    return m;
}

QToolBar *GalleryWindow::mainToolBar() const
{
    return d->toolBar;
}

QTabWidget *GalleryWindow::tabs() const
{
    return d->tabs;
}

ZCoreConfigSkeleton *GalleryWindow::settings() const
{
    return d->settings;
}

void GalleryWindow::addScreenshot(
    const QString &name, std::function<bool(const QString &path)> render)
{
    d->screenshots.emplace_back(name, std::move(render));
}

int GalleryWindow::renderScreenshots(const QString &dir)
{
    QDir().mkpath(dir);
    // Every picture twice: in the light scheme, then in the dark one ("<name>-dark.png"); the
    // scheme the user had comes back afterwards.
    auto *schemes = findChild<ZColorSchemeManager *>();
    const QString userScheme = schemes ? schemes->activeSchemeId() : QString();
    const struct
    {
        const char *scheme;
        const char *suffix;
    } passes[] = {{"Daylight", ""}, {"Nightfall", "-dark"}};
    int failed = 0;
    for (const auto &pass : passes) {
        const QString scheme = QLatin1String(pass.scheme);
        if (schemes && schemes->indexForScheme(scheme).isValid()) {
            schemes->activateScheme(schemes->indexForScheme(scheme));
        } else if (*pass.suffix) {
            continue; // no dark scheme installed: the light pictures only
        }
        QCoreApplication::processEvents(); // widgets take the new palette through events
        for (const auto &shot : d->screenshots) {
            const QString path = dir + QLatin1Char('/') + shot.first + QLatin1String(pass.suffix)
                + QLatin1String(".png");
            if (!shot.second(path)) {
                qWarning("could not render %s", qPrintable(path));
                ++failed;
            }
        }
    }
    if (schemes) {
        schemes->activateScheme(schemes->indexForScheme(userScheme));
        QCoreApplication::processEvents();
    }
    return failed;
}

bool GalleryWindow::grabToFile(QWidget *widget, const QString &path)
{
    if (!widget) {
        return false;
    }
    const QPixmap pixmap = widget->grab();
    return !pixmap.isNull() && pixmap.save(path, "PNG");
}

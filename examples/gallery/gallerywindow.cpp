// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "gallerywindow.h"
#include "galleryi18n.h"

#include "galleryactions.h"
#include "gallerystyle.h"

#include <zactioncollection.h>
#include <zcolorschememanager.h>
#include <zconfiggroup.h>
#include <zcoreconfigskeleton.h>
#include <zicontheme.h>
#include <zsharedconfig.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStandardPaths>
#include <QStatusBar>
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
// The list is built at its first use, so a registration from another file's static initialiser
// finds it ready whatever order the files are initialised in.
std::vector<Demo> &demos()
{
    static std::vector<Demo> list;
    return list;
}
} // namespace

// The result is always true; it exists so that GALLERY_DEMO can call this as the initialiser of a
// static bool, before main() runs.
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
    // The pages' sentences wrap, so that the window can be made narrow: a label of a sentence
    // or more that does not wrap would hold the window as wide as the sentence is long.
    const QList<QLabel *> labels = window->tabs()->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (!label->wordWrap() && label->text().count(QLatin1Char(' ')) >= 8) {
            label->setWordWrap(true);
        }
    }
    window->restoreWindowState();
}

// The pointers do not own: the widgets and settings are Qt children of the window, deleted by its
// base class after this struct is gone.
struct GalleryWindow::Private
{
    QToolBar *toolBar = nullptr;
    QTabWidget *tabs = nullptr;
    ZCoreConfigSkeleton *settings = nullptr;
    std::vector<std::pair<QString, std::function<bool(const QString &)>>> screenshots;
};

void galleryUseIconTheme()
{
    // The library's call: a common icon theme where the platform names none, and the
    // library's own icons as the last fallback.
    ZIconTheme::setUpFallbacks();
}

// The list must hold at least one name, because the fallback reads its first element.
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
    setWindowTitle(i18nc("@title:window", "ZPanelKit Gallery"));
    d->settings = new ZCoreConfigSkeleton(ZSharedConfigPtr(), this);
    d->toolBar = addToolBar(i18n("Main Toolbar"));
    d->toolBar->setObjectName(QStringLiteral("mainToolBar"));
    d->tabs = new QTabWidget(this);
    setCentralWidget(d->tabs);
    resize(900, 600);
}

// Defined here because unique_ptr needs the complete Private to delete it.
GalleryWindow::~GalleryWindow() = default;

QMenu *GalleryWindow::menu(const QString &objectName, const QString &title)
{
    // A menu that exists keeps its first title; the title passed now is ignored.
    if (auto *existing = menuBar()->findChild<QMenu *>(objectName, Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    auto *m = new QMenu(title, menuBar());
    m->setObjectName(objectName);
    // Help stays the last menu, whichever demo adds a menu after it.
    auto *help = menuBar()->findChild<QMenu *>(QStringLiteral("help"), Qt::FindDirectChildrenOnly);
    // When the menu being made is "help" itself, the search finds it, already a child of the menu
    // bar, and it must not be inserted before itself. With File and Help present, a new Tools menu
    // lands between them.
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

// The callback may run twice in one picture run, with a different path each time, so it has to be
// repeatable.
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
        // The light pass has an empty suffix, so it goes on in the current scheme when there is no
        // manager or no such scheme. Two callbacks with both schemes installed give four pictures,
        // and the result counts failures over both passes.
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

namespace {
const char stateGroup[] = "MainWindow";
const char *const barToggles[]
    = {"options_show_menubar", "options_show_toolbar", "options_show_statusbar"};
} // namespace

void GalleryWindow::restoreWindowState()
{
    const ZConfigGroup state(ZSharedConfig::openStateConfig(), QLatin1String(stateGroup));
    const QByteArray geometry
        = QByteArray::fromBase64(state.readEntry(QStringLiteral("Geometry"), QString()).toLatin1());
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
    }
    const QByteArray bars
        = QByteArray::fromBase64(state.readEntry(QStringLiteral("Bars"), QString()).toLatin1());
    if (!bars.isEmpty()) {
        restoreState(bars);
    }
    // Each bar is shown or hidden as its toggle says (the toggles come back on their own).
    QWidget *const shownBy[] = {menuBar(), d->toolBar, statusBar()};
    for (int i = 0; i < 3; ++i) {
        if (QAction *toggle = GalleryActions::action(this, QLatin1String(barToggles[i]));
            toggle && toggle->isCheckable()) {
            shownBy[i]->setVisible(toggle->isChecked());
        }
    }
    const int tab = state.readEntry(QStringLiteral("CurrentTab"), QVariant(0)).toInt();
    if (tab >= 0 && tab < d->tabs->count()) {
        d->tabs->setCurrentIndex(tab);
    }
}

void GalleryWindow::closeEvent(QCloseEvent *event)
{
    ZConfigGroup state(ZSharedConfig::openStateConfig(), QLatin1String(stateGroup));
    state.writeEntry(QStringLiteral("Geometry"), QString::fromLatin1(saveGeometry().toBase64()));
    state.writeEntry(QStringLiteral("Bars"), QString::fromLatin1(saveState().toBase64()));
    state.writeEntry(QStringLiteral("CurrentTab"), QVariant(d->tabs->currentIndex()));
    state.sync();
    QMainWindow::closeEvent(event);
}

QMenu *GalleryWindow::createPopupMenu()
{
    auto *menu = new QMenu(this);
    for (const char *name : barToggles) {
        if (QAction *toggle = GalleryActions::action(this, QLatin1String(name))) {
            menu->addAction(toggle);
        }
    }
    return menu;
}

void GalleryWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // The status bar is a bar like the others: a right click on it offers the bars as well.
    QWidget *child = childAt(event->pos());
    if (child && (child == statusBar() || statusBar()->isAncestorOf(child))) {
        QMenu *menu = createPopupMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        event->accept();
        return;
    }
    QMainWindow::contextMenuEvent(event);
}

bool GalleryWindow::grabToFile(QWidget *widget, const QString &path)
{
    if (!widget) {
        return false;
    }
    // grab() draws the widget with its children, even if it was never shown; a widget of empty
    // size gives a null pixmap and so false.
    const QPixmap pixmap = widget->grab();
    return !pixmap.isNull() && pixmap.save(path, "PNG");
}

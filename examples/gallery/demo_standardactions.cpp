// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Standard actions: the gallery's menu bar (File, Edit, View, Go, Bookmarks, Settings, Help) made
// by the standard action factory and registered in the gallery's action collection. The Edit
// menu's Undo, Redo, Cut, Copy, Paste, Clear and Select All are automatic: they act on whichever
// line or text edit has the keyboard focus, and are enabled only when that can do them.

#include "galleryactions.h"
#include "gallerywindow.h"

#include <zacceleratormanager.h>
#include <zactioncollection.h>
#include <zconfiggroup.h>
#include <zrecentfilesaction.h>
#include <zsharedconfig.h>
#include <zstandardaction.h>
#include <ztoggleaction.h>
#include <ztogglefullscreenaction.h>

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QUrl>

namespace {

using namespace ZStandardAction;

// What the demo's actions do: most say in the status bar that they were triggered.
class ActionLog : public QObject
{
    Q_OBJECT
public:
    explicit ActionLog(GalleryWindow *window)
        : QObject(window)
        , m_window(window)
    {
    }

public Q_SLOTS:
    void report()
    {
        auto *action = qobject_cast<QAction *>(sender());
        if (action) {
            m_window->statusBar()->showMessage(
                QStringLiteral("%1 (%2)").arg(action->iconText(), action->objectName()), 4000);
        }
    }
    void openUrl(const QUrl &url)
    {
        m_window->statusBar()->showMessage(
            QStringLiteral("Open %1").arg(url.toDisplayString(QUrl::PreferLocalFile)), 4000);
    }
    void openDocument()
    {
        // Stands for a file dialog: remembers a made-up document as the latest one.
        ++m_opened;
        const QUrl url = QUrl::fromLocalFile(
            QStringLiteral("/home/user/Documents/letter-%1.odt").arg(m_opened));
        if (auto *recent = qobject_cast<ZRecentFilesAction *>(
                GalleryActions::action(m_window, QStringLiteral("file_open_recent")))) {
            recent->addUrl(url);
        }
        openUrl(url);
    }
    void showMenubar(bool shown) { m_window->menuBar()->setVisible(shown); }
    void showToolbar(bool shown) { m_window->mainToolBar()->setVisible(shown); }
    void showStatusbar(bool shown) { m_window->statusBar()->setVisible(shown); }

private:
    GalleryWindow *const m_window; // the parent
    int m_opened = 0;
};

void installStandardActions(GalleryWindow *window)
{
    ZActionCollection *actions = GalleryActions::collection(window);
    auto *log = new ActionLog(window);
    const char *report = SLOT(report());

    QMenu *file = window->menu(QStringLiteral("file"), QStringLiteral("&File"));
    file->addAction(openNew(log, report, actions));
    file->addAction(open(log, SLOT(openDocument()), actions));
    file->addAction(openRecent(log, SLOT(openUrl(QUrl)), actions));
    file->addSeparator();
    file->addAction(save(log, report, actions));
    file->addAction(saveAs(log, report, actions));
    file->addAction(revert(log, report, actions));
    file->addAction(renameFile(log, report, actions));
    file->addAction(moveToTrash(log, report, actions));
    file->addAction(deleteFile(log, report, actions));
    file->addSeparator();
    file->addAction(print(log, report, actions));
    file->addAction(printPreview(log, report, actions));
    file->addAction(mail(log, report, actions));
    file->addSeparator();
    file->addAction(close(log, report, actions));
    file->addAction(quit(window, SLOT(close()), actions));

    QMenu *edit = window->menu(QStringLiteral("edit"), QStringLiteral("&Edit"));
    edit->addAction(undo(actions)); // automatic: the focused field's own undo history
    edit->addAction(redo(actions));
    edit->addSeparator();
    edit->addAction(cut(actions)); // automatic: act on the focus widget
    edit->addAction(copy(actions));
    edit->addAction(paste(actions));
    edit->addAction(clear(actions));
    edit->addSeparator();
    edit->addAction(selectAll(actions));
    edit->addAction(deselect(log, report, actions));
    edit->addSeparator();
    edit->addAction(find(log, report, actions));
    edit->addAction(findNext(log, report, actions));
    edit->addAction(findPrev(log, report, actions));
    edit->addAction(replace(log, report, actions));
    edit->addSeparator();
    edit->addAction(spelling(log, report, actions));

    QMenu *view = window->menu(QStringLiteral("view"), QStringLiteral("&View"));
    view->addAction(actualSize(log, report, actions));
    view->addAction(fitToPage(log, report, actions));
    view->addAction(fitToWidth(log, report, actions));
    view->addAction(fitToHeight(log, report, actions));
    view->addAction(zoomIn(log, report, actions));
    view->addAction(zoomOut(log, report, actions));
    view->addAction(zoom(log, report, actions));
    view->addSeparator();
    view->addAction(redisplay(log, report, actions));
    view->addAction(fullScreen(log, report, window, actions));

    QMenu *go = window->menu(QStringLiteral("go"), QStringLiteral("&Go"));
    go->addAction(up(log, report, actions));
    go->addAction(back(log, report, actions));
    go->addAction(forward(log, report, actions));
    go->addAction(home(log, report, actions));
    go->addSeparator();
    go->addAction(prior(log, report, actions));
    go->addAction(next(log, report, actions));
    go->addAction(firstPage(log, report, actions));
    go->addAction(lastPage(log, report, actions));
    // Back and Forward go through the places visited; a document viewer would take the
    // document's Back and Forward (documentBack(), documentForward()) instead: they have the
    // same labels.
    go->addSeparator();
    go->addAction(goTo(log, report, actions));
    go->addAction(gotoPage(log, report, actions));
    go->addAction(gotoLine(log, report, actions));

    QMenu *bookmarks = window->menu(QStringLiteral("bookmarks"), QStringLiteral("&Bookmarks"));
    bookmarks->addAction(addBookmark(log, report, actions));
    bookmarks->addAction(editBookmarks(log, report, actions));

    QMenu *settings = window->menu(QStringLiteral("settings"), QStringLiteral("&Settings"));
    QAction *menubar = showMenubar(log, SLOT(showMenubar(bool)), actions);
    settings->addAction(menubar);
    window->addAction(menubar); // its shortcut must work while the menu bar is hidden
    // The bars follow their actions' check state, also when it is restored below.
    settings->addAction(showToolbar(log, SLOT(showToolbar(bool)), actions));
    QAction *statusbar = showStatusbar(log, SLOT(showStatusbar(bool)), actions);
    settings->addAction(statusbar);
    window->statusBar()->setVisible(statusbar->isChecked()); // the bar is there as its action says
    settings->addSeparator();
    settings->addAction(switchApplicationLanguage(log, report, actions));
    settings->addAction(keyBindings(log, report, actions));
    settings->addAction(configureToolbars(log, report, actions));
    settings->addAction(configureNotifications(log, report, actions));
    settings->addAction(preferences(log, report, actions));

    QMenu *help = window->menu(QStringLiteral("help"), QStringLiteral("&Help"));
    help->addAction(helpContents(log, report, actions));
    help->addAction(whatsThis(log, report, actions));
    help->addSeparator();
    help->addAction(reportBug(log, report, actions));
    help->addAction(donate(log, report, actions));
    help->addSeparator();
    help->addAction(aboutApp(qApp, SLOT(aboutQt()), actions));
    help->addAction(aboutZorvan(log, report, actions));

    // The tool bar's Open button offers the recent files (found in the collection).
    window->mainToolBar()->addAction(actions->action(QStringLiteral("file_open")));

    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    layout->addRow(new QLabel(QStringLiteral(
        "The menu bar is made of standard actions. Edit > Undo, Redo, Cut, Copy, Paste, Clear "
        "and Select All act on the field that has the keyboard focus. The fields keep the keys "
        "they use themselves: PgUp and PgDown step the spin box rather than go to the previous "
        "or next page.")));
    auto *line = new QLineEdit(QStringLiteral("A line to cut from"));
    line->setObjectName(QStringLiteral("standardActionsLine"));
    layout->addRow(QStringLiteral("Line edit:"), line);
    auto *text = new QTextEdit;
    text->setObjectName(QStringLiteral("standardActionsText"));
    text->setPlainText(QStringLiteral("Some text to select all of,\nand paste elsewhere."));
    layout->addRow(QStringLiteral("Text edit:"), text);
    auto *spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("standardActionsSpin"));
    spin->setRange(0, 1000);
    spin->setValue(100);
    layout->addRow(QStringLiteral("Spin box:"), spin);
    window->tabs()->addTab(page, galleryIcon({"edit-paste"}), QStringLiteral("Standard actions"));

    const std::pair<const char *, QMenu *> pictures[]
        = {{"standardactions-file-menu", file}, {"standardactions-edit-menu", edit},
            {"standardactions-settings-menu", settings}, {"standardactions-help-menu", help}};
    for (const auto &[name, menu] : pictures) {
        window->addScreenshot(QString::fromLatin1(name),
            [menu = menu, edit, page, line, window](const QString &path) {
                if (menu != edit) {
                    menu->adjustSize();
                    return GalleryWindow::grabToFile(menu, path);
                }
                // The Edit menu as it is while a letter of the line edit is selected.
                QWidget *shown = window->tabs()->currentWidget();
                window->tabs()->setCurrentWidget(page);
                window->activateWindow();
                line->setFocus();
                line->setSelection(0, 1);
                QCoreApplication::processEvents();
                menu->adjustSize();
                const bool grabbed = GalleryWindow::grabToFile(menu, path);
                line->deselect();
                window->tabs()->setCurrentWidget(shown);
                return grabbed;
            });
    }
}

// Runs after every other demo: where a demo put its own action of a standard name into the menu
// bar, that one takes the place of the factory's, in the menus and in the collection.
void mergeDemoActions(GalleryWindow *window)
{
    ZActionCollection *actions = GalleryActions::collection(window);
    const QList<QMenu *> menus
        = window->menuBar()->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    for (QMenu *menu : menus) {
        const QList<QAction *> entries = menu->actions();
        for (QAction *entry : entries) {
            QAction *standard = actions->action(entry->objectName());
            if (!standard || standard == entry || entry->objectName().isEmpty()) {
                continue;
            }
            // The demo's action takes the factory's place (and leaves its own).
            for (QMenu *other : menus) {
                if (other->actions().contains(standard)) {
                    menu->removeAction(entry);
                    other->insertAction(standard, entry);
                    other->removeAction(standard);
                }
            }
            window->removeAction(standard);
            window->mainToolBar()->removeAction(standard);
            // It keeps what the standard one offers and it lacks: File > Open its Ctrl+O,
            // Help > Handbook its F1, and their icons.
            if (entry->shortcuts().isEmpty()) {
                entry->setShortcuts(standard->shortcuts());
                entry->setProperty("defaultShortcuts", standard->property("defaultShortcuts"));
            }
            if (entry->icon().isNull()) {
                entry->setIcon(standard->icon());
            }
            standard->setShortcuts({});
            actions->addAction(entry->objectName(), entry);
        }
    }

    // The menus' shortcuts keep working while the menu bar is hidden (also those the user
    // gives later). Submenus' entries, such as the encodings, have none.
    for (QMenu *menu : menus) {
        const QList<QAction *> entries = menu->actions();
        for (QAction *entry : entries) {
            if (!entry->menu<QMenu *>() && !entry->isSeparator()) {
                window->addAction(entry);
            }
        }
    }

    // Every entry of every menu has a letter of its own, in every language.
    ZAcceleratorManager::manage(window->menuBar());

    // The menu bar, the tool bar and the status bar come back as the user left them.
    for (const char *name :
        {"options_show_menubar", "options_show_toolbar", "options_show_statusbar"}) {
        QAction *toggle = actions->action(QLatin1String(name));
        if (!toggle || !toggle->isCheckable()) {
            continue;
        }
        const QString key = QLatin1String(name);
        const ZConfigGroup state(ZSharedConfig::openStateConfig(), QStringLiteral("MainWindow"));
        toggle->setChecked(state.readEntry(key, toggle->isChecked()));
        QObject::connect(toggle, &QAction::toggled, window, [key](bool shown) {
            ZConfigGroup group(ZSharedConfig::openStateConfig(), QStringLiteral("MainWindow"));
            group.writeEntry(key, shown);
            group.sync();
        });
    }
}

} // namespace

GALLERY_DEMO(1, "standardactions", installStandardActions);
GALLERY_DEMO(1000, "standardactions-merge", mergeDemoActions);

#include "demo_standardactions.moc"

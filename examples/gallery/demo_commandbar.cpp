// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The command bar: Ctrl+Alt+I (or Tools > Command Bar...) opens it over the window with every
// action of the menu bar, collected at the moment it opens, so the actions of every demo are in.
// Ctrl+Alt+Shift+I opens it with every option and provider on: recent files ("@"), the settings
// dialog (","), bookmarks ("*"), "?" for the prefixes, keywords, typos, toggles, greyed rows,
// pins and the shortcuts editor from a row's menu, and the menu order when nothing is typed.

#include "galleryi18n.h"
#include "gallerywindow.h"

#include "galleryactions.h"

#include <zcommandbar.h>
#include <zcommandbarprovider.h>
#include <zconfigdialog.h>
#include <zrecentfilesaction.h>
#include <zshortcutsdialog.h>
#include <zshortcutseditor.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One group per menu, titled like the menu; submenus become groups of their own.
void collect(QMenu *menu, QList<ZCommandBar::ActionGroup> &groups)
{
    // The title is copied as it stands, so an ampersand marking a mnemonic stays in it. A menu
    // with New, a Recent submenu, a separator and Quit gives one group holding New and Quit,
    // followed by a group for Recent.
    ZCommandBar::ActionGroup group {menu->title(), {}};
    QList<QMenu *> submenus;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (QMenu *submenu = action->menu<QMenu *>()) {
            // A disabled submenu is dropped with everything below it, while a disabled plain
            // action is still listed. An action that carries a submenu never becomes a row itself;
            // only the submenu's contents do.
            if (action->isEnabled()) {
                submenus.append(submenu);
            }
        } else if (!action->isSeparator()) {
            group.actions.append(action);
        }
    }
    // A menu holding nothing but submenus and separators adds no group of its own, so no empty
    // heading reaches the bar.
    if (!group.actions.isEmpty()) {
        groups.append(group);
    }
    // Recursing only after the menu's own group is stored puts a parent ahead of its submenus,
    // depth first. Recursing inside the loop above would put the submenus' groups before their
    // parent's.
    for (QMenu *submenu : std::as_const(submenus)) {
        collect(submenu, groups);
    }
}

QList<ZCommandBar::ActionGroup> menuBarActions(GalleryWindow *window)
{
    QList<ZCommandBar::ActionGroup> groups;
    const QList<QAction *> top = window->menuBar()->actions();
    for (QAction *action : top) {
        // An entry placed directly on the menu bar without a menu is skipped. The enabled check in
        // collect() covers submenus only, so a disabled top-level menu still contributes its
        // actions.
        if (QMenu *menu = action->menu<QMenu *>()) {
            collect(menu, groups);
        }
    }
    return groups;
}

ZCommandBar *openCommandBar(GalleryWindow *window)
{
    // A new bar is built for each opening, which is what keeps its list current: actions added to
    // the menus since the last opening are picked up by the walk below.
    auto *bar = new ZCommandBar(window);
    bar->setActions(menuBarActions(window));
    return bar;
}

// A provider of the application's own: a few bookmarks, found with or without "*".
class BookmarksProvider : public ZCommandBarProvider
{
public:
    explicit BookmarksProvider(GalleryWindow *window)
        : ZCommandBarProvider(window)
    {
        setPrefix(QStringLiteral("*"));
        // The macro only marks the literals for translation; the i18n() call in the loop looks
        // them up when the provider is constructed.
        for (const char *place : {ZI18N_NOOP("Project notes"), ZI18N_NOOP("Release checklist"),
                 ZI18N_NOOP("Style guide")}) {
            auto *bookmark = new QAction(i18n(place), this);
            // The window is the connection's context, so the lambda cannot run once the window is
            // gone. The bookmark is the sender and therefore alive whenever its own signal calls
            // this. Triggering "Style guide" shows "Bookmark: Style guide" for 3000 ms.
            QObject::connect(bookmark, &QAction::triggered, window, [window, bookmark]() {
                window->statusBar()->showMessage(
                    i18nc("@info:status %1 is a bookmark", "Bookmark: %1").arg(bookmark->text()),
                    3000);
            });
            m_bookmarks.append(bookmark);
        }
    }
    QString name() const override { return i18nc("@title command bar provider", "Bookmarks"); }
    // The argument is ignored: the same full list comes back whatever is passed. The actions stay
    // children of the provider, so callers must not delete them.
    QList<QAction *> actions(const QString &) override { return m_bookmarks; }

private:
    QList<QAction *> m_bookmarks;
};

// Actions that only this bar lists: a toggle and one that is not available now.
QList<ZCommandBar::ActionGroup> demoActions(GalleryWindow *window)
{
    // Both demo actions are created together on the first call, so finding this one means the
    // other exists too. Keeping them on the window lets the check state of Word Wrap outlast the
    // bar it was toggled in.
    auto *wrap = window->findChild<QAction *>(QStringLiteral("commandbar_demo_wrap"));
    if (!wrap) {
        // Their English texts find them in every language, as the standard actions' do.
        const char *wrapText = ZI18N_NOOP("Word Wrap");
        wrap = new QAction(i18n(wrapText), window);
        wrap->setObjectName(QStringLiteral("commandbar_demo_wrap"));
        wrap->setCheckable(true);
        ZCommandBar::setSourceText(wrap, QString::fromUtf8(wrapText));
        ZCommandBar::setKeywords(wrap, {i18nc("@item:keyword of Word Wrap", "Line Breaks")});
        const char *syncText = ZI18N_NOOP("Sync Now (offline)");
        auto *sync = new QAction(i18n(syncText), window);
        sync->setObjectName(QStringLiteral("commandbar_demo_sync"));
        sync->setEnabled(false);
        ZCommandBar::setSourceText(sync, QString::fromUtf8(syncText));
    }
    // Looked up again by name because the pointer of the same name above ends with its block, and
    // on later calls that block does not run at all.
    auto *sync = window->findChild<QAction *>(QStringLiteral("commandbar_demo_sync"));
    return {{i18nc("@title command bar group", "Command Bar Demo"), {wrap, sync}}};
}

ZCommandBar *openFullCommandBar(GalleryWindow *window)
{
    auto *bar = new ZCommandBar(window);
    bar->setOptions(ZCommandBar::MatchKeywords | ZCommandBar::ApproximateMatches
        | ZCommandBar::ToggleInPlace | ZCommandBar::ShowDisabledActions
        | ZCommandBar::MenuOrderWhenEmpty);
    bar->setHistoryLength(10);
    auto *bookmarks = window->findChild<BookmarksProvider *>();
    if (!bookmarks) {
        bookmarks = new BookmarksProvider(window);
    }
    bar->addProvider(bookmarks);
    // Without a recent files action in the window this provider is left out, and the bar opens
    // with the rest.
    if (auto *recent = window->findChild<ZRecentFilesAction *>()) {
        auto *files = new ZRecentFilesCommandBarProvider(recent, bar);
        bar->addProvider(files);
    }
    // The settings dialog exists once Settings has been opened.
    if (ZConfigDialog *dialog = ZConfigDialog::exists(QStringLiteral("gallerySettings"))) {
        // The name looked up above has to stay equal to dialogName in demo_configdialog.cpp. If
        // the two differ, exists() finds nothing and the settings are left out without any
        // message.
        bar->addProvider(new ZConfigDialogCommandBarProvider(dialog, bar));
    }
    auto *shortcuts = window->findChild<ZShortcutsDialog *>(QStringLiteral("commandbar_shortcuts"));
    // The dialog is made once and found by its object name on later openings, so the collection is
    // added a single time.
    if (!shortcuts) {
        shortcuts = new ZShortcutsDialog(window);
        shortcuts->setObjectName(QStringLiteral("commandbar_shortcuts"));
        shortcuts->addCollection(GalleryActions::collection(window));
    }
    bar->setShortcutsEditor(shortcuts->editor());
    // The demo group follows the menu groups. Its two actions are in no menu, which is why
    // openCommandBar() does not list them.
    bar->setActions(menuBarActions(window) + demoActions(window));
    return bar;
}

void installCommandBar(GalleryWindow *window)
{
    QMenu *tools = window->menu(QStringLiteral("tools"), i18n("&Tools"));
    QAction *open
        = tools->addAction(galleryIcon({"search", "system-search"}), i18n("&Command Bar…"));
    open->setObjectName(QStringLiteral("open_command_bar"));
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+I")));
    // The returned pointer is needed only by the screenshot functions below, so it is dropped
    // here.
    QObject::connect(open, &QAction::triggered, window, [window]() { openCommandBar(window); });
    QAction *full = tools->addAction(
        galleryIcon({"search", "system-search"}), i18n("Command Bar with &Everything…"));
    full->setObjectName(QStringLiteral("open_full_command_bar"));
    full->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+Shift+I")));
    QObject::connect(full, &QAction::triggered, window, [window]() { openFullCommandBar(window); });

    // Created without a parent; addTab() below hands the page to the tab widget, which then owns
    // it.
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // The key combinations are spelled out in these texts, so a change to either setShortcut()
    // call above needs the same change here.
    auto *note = new QLabel(
        i18n("Press Ctrl+Alt+I to search every action of the window. Type a few letters "
             "(\"sfa\" finds Save File As), move with Up and Down, run with Return; Escape "
             "closes. The last actions run come first next time. Each shortcut shows its keys "
             "as the menus name them, in the gallery's language (Strg+Umschalt+S in German: "
             "start with --language de).")
        + QLatin1String("\n\n")
        + i18n("Ctrl+Alt+Shift+I opens it with every option: \"?\" lists the prefixes (\"@\" "
               "recent files, \",\" settings once the Settings dialog was opened, \"*\" "
               "bookmarks, an application's own provider); \"preferences\" or, in German, "
               "\"save\" find actions by keyword and untranslated text; \"svae\" still finds "
               "Save, slanted as a guess; Return toggles Word Wrap in place; the greyed Sync Now "
               "cannot run; the menu key or the right button on a row pins it, removes it from "
               "the history or opens the shortcuts editor at it. With nothing typed: pins, "
               "history, the menus in order, and the long encoding lists last."));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    window->tabs()->addTab(page, galleryIcon({"search", "system-search"}), i18n("Command Bar"));

    window->addScreenshot(QStringLiteral("commandbar"), [window](const QString &path) {
        // A guarded pointer, because processing events below may delete the bar. It would then
        // become null and the final delete would do nothing, where a plain pointer would dangle.
        QPointer<ZCommandBar> bar = openCommandBar(window);
        if (QLineEdit *search = bar->findChild<QLineEdit *>()) {
            search->setText(QStringLiteral("sa"));
        }
        // Lets the pending layout and paint events run first, so the picture shows the bar with
        // the typed text applied.
        QApplication::processEvents();
        const bool saved = GalleryWindow::grabToFile(window, path);
        // Removes the bar from the window so that it does not appear in pictures taken afterwards.
        delete bar.data();
        return saved;
    });
    window->addScreenshot(QStringLiteral("commandbar-everything"), [window](const QString &path) {
        QPointer<ZCommandBar> bar = openFullCommandBar(window);
        if (QLineEdit *search = bar->findChild<QLineEdit *>()) {
            // These letters begin "Wrap", so the English Word Wrap entry, which only this bar
            // lists, can match. The demo actions and the shortcuts dialog made for this picture
            // stay with the window after the bar is deleted.
            search->setText(QStringLiteral("wr"));
        }
        QApplication::processEvents();
        const bool saved = GalleryWindow::grabToFile(window, path);
        delete bar.data();
        return saved;
    });
}

} // namespace

GALLERY_DEMO(60, "commandbar", installCommandBar);

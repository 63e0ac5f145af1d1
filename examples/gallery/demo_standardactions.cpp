// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Standard actions: the gallery's menu bar (File, Edit, View, Go, Settings, Help) made by the
// standard action factory and registered in the gallery's action collection, each one doing its
// job on the page's little document or on the window. The Edit menu's Undo, Redo, Cut, Copy,
// Paste, Clear and Select All are automatic: they act on whichever line or text edit has the
// keyboard focus, and are enabled only when that can do them.

#include "galleryactions.h"
#include "galleryi18n.h"
#include "gallerywindow.h"

#include <zacceleratormanager.h>
#include <zactioncollection.h>
#include <zconfiggroup.h>
#include <zpanelkit.h>
#include <zrecentfilesaction.h>
#include <zsharedconfig.h>
#include <zstandardaction.h>
#include <ztoggleaction.h>
#include <ztogglefullscreenaction.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QUrl>
#include <QUrlQuery>
#include <QWhatsThis>

namespace {

using namespace ZStandardAction;

// What the demo's actions do, on the page's document (a text edit), on the field that has the
// focus, and on the window's pages.
class StandardActionsDemo : public QObject
{
    Q_OBJECT
public:
    StandardActionsDemo(GalleryWindow *window, QTextEdit *document)
        : QObject(window)
        , m_window(window)
        , m_document(document)
    {
        m_pristine = document->toPlainText();
        m_baseFont = document->font();
        // Go > Back and Forward walk the pages visited.
        connect(window->tabs(), &QTabWidget::currentChanged, this, [this](int index) {
            if (!m_walking && index >= 0 && (m_visited.isEmpty() || m_visited.last() != index)) {
                m_visited.resize(m_place + 1);
                m_visited.append(index);
                m_place = int(m_visited.size()) - 1;
            }
        });
        m_visited.append(window->tabs()->currentIndex());
    }

public Q_SLOTS:
    void newDocument()
    {
        m_document->clear();
        m_path.clear();
        m_pristine.clear();
        m_document->document()->setModified(false);
        showDocumentPage();
        say(i18n("A new, empty document"));
    }
    void openDocument()
    {
        const QString path = QFileDialog::getOpenFileName(
            m_window, i18n("Open Document"), QString(), i18n("Text files (*.txt)"));
        if (!path.isEmpty()) {
            openUrl(QUrl::fromLocalFile(path));
        }
    }
    void openUrl(const QUrl &url)
    {
        QFile file(url.toLocalFile());
        if (!url.isLocalFile() || !file.open(QIODevice::ReadOnly)) {
            say(i18n("%1 cannot be opened here").arg(url.toDisplayString(QUrl::PreferLocalFile)));
            return;
        }
        m_document->setPlainText(QString::fromUtf8(file.readAll()));
        m_path = url.toLocalFile();
        m_document->document()->setModified(false);
        showDocumentPage();
    }
    void save()
    {
        if (m_path.isEmpty()) {
            saveAs();
            return;
        }
        writeTo(m_path);
    }
    void saveAs()
    {
        const QString path = QFileDialog::getSaveFileName(
            m_window, i18n("Save Document As"), QString(), i18n("Text files (*.txt)"));
        if (!path.isEmpty()) {
            writeTo(path);
        }
    }
    void revert()
    {
        QString text = m_pristine;
        if (!m_path.isEmpty()) {
            QFile file(m_path);
            if (file.open(QIODevice::ReadOnly)) {
                text = QString::fromUtf8(file.readAll());
            }
        }
        m_document->setPlainText(text);
        m_document->document()->setModified(false);
        say(i18n("The document is as it was last saved"));
    }
    void closeDocument() { newDocument(); }
    void mail()
    {
        // The desktop's mail program, with the document as the message.
        QUrl url(QStringLiteral("mailto:"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"), i18n("A document from the gallery"));
        query.addQueryItem(QStringLiteral("body"), m_document->toPlainText());
        url.setQuery(query);
        if (!QDesktopServices::openUrl(url)) {
            say(i18n("No mail program could be started"));
        }
    }
    void deselect()
    {
        QWidget *focus = m_window->focusWidget();
        if (auto *line = qobject_cast<QLineEdit *>(focus)) {
            line->deselect();
        } else if (auto *text = qobject_cast<QTextEdit *>(focus)) {
            QTextCursor cursor = text->textCursor();
            cursor.clearSelection();
            text->setTextCursor(cursor);
        }
    }
    void find()
    {
        bool ok = false;
        const QString term = QInputDialog::getText(
            m_window, i18n("Find"), i18n("Find in the document:"), QLineEdit::Normal, m_term, &ok);
        if (ok && !term.isEmpty()) {
            m_term = term;
            showDocumentPage();
            findNext();
        }
    }
    void findNext() { findAgain({}); }
    void findPrevious() { findAgain(QTextDocument::FindBackward); }
    void zoomIn() { m_document->zoomIn(2); }
    void zoomOut() { m_document->zoomOut(2); }
    void actualSize() { m_document->setFont(m_baseFont); }
    void previousPage() { turnTo(m_window->tabs()->currentIndex() - 1); }
    void nextPage() { turnTo(m_window->tabs()->currentIndex() + 1); }
    void firstPage() { turnTo(0); }
    void lastPage() { turnTo(m_window->tabs()->count() - 1); }
    void back() { walk(-1); }
    void forward() { walk(1); }
    void goToPage()
    {
        bool ok = false;
        const int page = QInputDialog::getInt(m_window, i18n("Go to Page"), i18n("Page:"),
            m_window->tabs()->currentIndex() + 1, 1, m_window->tabs()->count(), 1, &ok);
        if (ok) {
            turnTo(page - 1);
        }
    }
    void goToLine()
    {
        bool ok = false;
        const int lines = m_document->document()->blockCount();
        const int line = QInputDialog::getInt(m_window, i18n("Go to Line"), i18n("Line:"),
            m_document->textCursor().blockNumber() + 1, 1, lines, 1, &ok);
        if (ok) {
            showDocumentPage();
            m_document->setTextCursor(
                QTextCursor(m_document->document()->findBlockByNumber(line - 1)));
            m_document->setFocus();
        }
    }
    void chooseLanguage()
    {
        // The language is chosen on its own page.
        for (int i = 0; i < m_window->tabs()->count(); ++i) {
            if (m_window->tabs()->widget(i)->findChild<QWidget *>(
                    QStringLiteral("languageButton"))) {
                m_window->tabs()->setCurrentIndex(i);
            }
        }
    }
    void whatsThis() { QWhatsThis::enterWhatsThisMode(); }
    void about()
    {
        if (QMessageBox *open
            = m_window->findChild<QMessageBox *>(QStringLiteral("galleryAbout"))) {
            open->raise();
            return;
        }
        auto *box = new QMessageBox(QMessageBox::NoIcon, i18n("About ZPanelKit Gallery"),
            i18n("<h3>ZPanelKit Gallery</h3><p>Every facility of the ZPanelKit library at work "
                 "in one window: settings bound to their widgets, a settings dialog, standard "
                 "actions, recent files, the command bar, the hamburger menu, languages, colour "
                 "schemes and styles.</p>"),
            QMessageBox::Close, m_window);
        box->setObjectName(QStringLiteral("galleryAbout"));
        box->setTextFormat(Qt::RichText);
        box->setIconPixmap(QApplication::windowIcon().pixmap(64));
        box->setInformativeText(i18n("Library version %1. Free software under the MIT licence.")
                                    .arg(ZPanelKit::versionString()));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    void showMenubar(bool shown) { m_window->menuBar()->setVisible(shown); }
    void showToolbar(bool shown) { m_window->mainToolBar()->setVisible(shown); }
    void showStatusbar(bool shown) { m_window->statusBar()->setVisible(shown); }

private:
    void say(const QString &message) { m_window->statusBar()->showMessage(message, 4000); }
    void showDocumentPage() { m_window->tabs()->setCurrentWidget(m_document->parentWidget()); }
    void writeTo(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(m_document->toPlainText().toUtf8()) < 0
            || !file.flush()) {
            QMessageBox::warning(m_window, i18n("Save Document"),
                i18n("The document could not be saved as %1: %2")
                    .arg(QDir::toNativeSeparators(path), file.errorString()));
            return;
        }
        m_path = path;
        m_document->document()->setModified(false);
        say(i18n("Saved as %1").arg(QDir::toNativeSeparators(path)));
    }
    void findAgain(QTextDocument::FindFlags flags)
    {
        if (m_term.isEmpty()) {
            find();
            return;
        }
        showDocumentPage();
        if (!m_document->find(m_term, flags)) {
            say(i18n("\"%1\" was not found").arg(m_term));
        }
    }
    void turnTo(int index)
    {
        if (index >= 0 && index < m_window->tabs()->count()) {
            m_window->tabs()->setCurrentIndex(index);
        }
    }
    void walk(int step)
    {
        const int place = m_place + step;
        if (place < 0 || place >= m_visited.size()) {
            return;
        }
        m_place = place;
        m_walking = true;
        turnTo(m_visited.at(place));
        m_walking = false;
    }

    GalleryWindow *const m_window; // the parent
    QTextEdit *const m_document; // on the page, a child of the window's tabs
    QString m_pristine;
    QString m_path;
    QString m_term;
    QFont m_baseFont;
    QList<int> m_visited;
    int m_place = 0;
    bool m_walking = false;
};

void installStandardActions(GalleryWindow *window)
{
    ZActionCollection *actions = GalleryActions::collection(window);

    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    auto *intro = new QLabel(
        i18n("The menu bar is made of standard actions, and each does its job here: File saves "
             "and mails the text below, Edit and View work on it, Go turns the window's pages. "
             "Edit > Cut, Copy, Paste, Clear and Select All act on the field that has the "
             "keyboard focus.")
        + QLatin1Char(' ')
        + i18n("Undo and Redo follow that field's own history. The fields keep the keys they use "
               "themselves: PgUp and PgDown step the spin box rather than turn the page."));
    intro->setWordWrap(true);
    layout->addRow(intro);
    auto *line = new QLineEdit(i18n("A line to cut from"));
    line->setObjectName(QStringLiteral("standardActionsLine"));
    layout->addRow(i18n("Line edit:"), line);
    auto *text = new QTextEdit;
    text->setObjectName(QStringLiteral("standardActionsText"));
    text->setPlainText(i18n("Some text to select all of,\nand paste elsewhere."));
    layout->addRow(i18n("Text edit:"), text);
    auto *spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("standardActionsSpin"));
    spin->setRange(0, 1000);
    spin->setValue(100);
    layout->addRow(i18n("Spin box:"), spin);
    window->tabs()->addTab(page, galleryIcon({"edit-paste"}), i18n("Standard actions"));

    auto *demo = new StandardActionsDemo(window, text);

    QMenu *file = window->menu(QStringLiteral("file"), i18n("&File"));
    file->addAction(openNew(demo, SLOT(newDocument()), actions));
    // The documents demo's Open and Open Recent take these entries' places.
    file->addAction(open(demo, SLOT(openDocument()), actions));
    file->addAction(openRecent(demo, SLOT(openUrl(QUrl)), actions));
    file->addSeparator();
    file->addAction(save(demo, SLOT(save()), actions));
    file->addAction(saveAs(demo, SLOT(saveAs()), actions));
    file->addAction(revert(demo, SLOT(revert()), actions));
    file->addSeparator();
    file->addAction(mail(demo, SLOT(mail()), actions));
    file->addSeparator();
    file->addAction(close(demo, SLOT(closeDocument()), actions));
    file->addAction(quit(window, SLOT(close()), actions));

    QMenu *edit = window->menu(QStringLiteral("edit"), i18n("&Edit"));
    edit->addAction(undo(actions)); // automatic: the focused field's own undo history
    edit->addAction(redo(actions));
    edit->addSeparator();
    edit->addAction(cut(actions)); // automatic: act on the focus widget
    edit->addAction(copy(actions));
    edit->addAction(paste(actions));
    edit->addAction(clear(actions));
    edit->addSeparator();
    edit->addAction(selectAll(actions));
    edit->addAction(deselect(demo, SLOT(deselect()), actions));
    edit->addSeparator();
    edit->addAction(find(demo, SLOT(find()), actions));
    edit->addAction(findNext(demo, SLOT(findNext()), actions));
    edit->addAction(findPrev(demo, SLOT(findPrevious()), actions));

    QMenu *view = window->menu(QStringLiteral("view"), i18n("&View"));
    view->addAction(actualSize(demo, SLOT(actualSize()), actions));
    view->addAction(zoomIn(demo, SLOT(zoomIn()), actions));
    view->addAction(zoomOut(demo, SLOT(zoomOut()), actions));
    view->addSeparator();
    view->addAction(fullScreen(nullptr, nullptr, window, actions));

    QMenu *go = window->menu(QStringLiteral("go"), i18n("&Go"));
    go->addAction(back(demo, SLOT(back()), actions));
    go->addAction(forward(demo, SLOT(forward()), actions));
    go->addSeparator();
    go->addAction(prior(demo, SLOT(previousPage()), actions));
    go->addAction(next(demo, SLOT(nextPage()), actions));
    go->addAction(firstPage(demo, SLOT(firstPage()), actions));
    go->addAction(lastPage(demo, SLOT(lastPage()), actions));
    // Back and Forward go through the places visited; a document viewer would take the
    // document's Back and Forward (documentBack(), documentForward()) instead: they have the
    // same labels.
    go->addSeparator();
    go->addAction(gotoPage(demo, SLOT(goToPage()), actions));
    go->addAction(gotoLine(demo, SLOT(goToLine()), actions));

    QMenu *settings = window->menu(QStringLiteral("settings"), i18n("&Settings"));
    QAction *menubar = showMenubar(demo, SLOT(showMenubar(bool)), actions);
    settings->addAction(menubar);
    window->addAction(menubar); // its shortcut must work while the menu bar is hidden
    // The bars follow their actions' check state, also when it is restored below.
    settings->addAction(showToolbar(demo, SLOT(showToolbar(bool)), actions));
    QAction *statusbar = showStatusbar(demo, SLOT(showStatusbar(bool)), actions);
    settings->addAction(statusbar);
    window->statusBar()->setVisible(statusbar->isChecked()); // the bar is there as its action says
    settings->addSeparator();
    settings->addAction(switchApplicationLanguage(demo, SLOT(chooseLanguage()), actions));
    // Its dialog comes from the shortcuts editor demo, the settings dialog from the settings
    // one (which takes this entry's place).
    settings->addAction(keyBindings(nullptr, nullptr, actions));
    settings->addAction(preferences(nullptr, nullptr, actions));

    QMenu *help = window->menu(QStringLiteral("help"), i18n("&Help"));
    help->addAction(
        helpContents(nullptr, nullptr, actions)); // the handbook, from the settings demo
    help->addAction(whatsThis(demo, SLOT(whatsThis()), actions));
    help->addSeparator();
    help->addAction(aboutApp(demo, SLOT(about()), actions));

    // The tool bar's Open button offers the recent files (found in the collection).
    window->mainToolBar()->addAction(actions->action(QStringLiteral("file_open")));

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
            // It stands for the standard action, so it speaks with its words: the library's,
            // translated into the language of the run.
            entry->setText(standard->text());
            entry->setIconText(standard->iconText());
            entry->setToolTip(standard->toolTip());
            entry->setStatusTip(standard->statusTip());
            entry->setWhatsThis(standard->whatsThis());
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

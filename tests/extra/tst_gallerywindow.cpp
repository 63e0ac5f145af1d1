// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The gallery's main window behaves as users expect of one: it comes back as it was left, a
// right click on a bar brings back the bars hidden, it can be made narrow, About tells of the
// gallery, and the menus' entries do what they say.

#include "galleryactions.h"
#include "gallerywindow.h"

#include <zpanelkit.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {

// Drives a real gallery window and checks what its user would see. A test builds its window with
// startGallery(), waits until it is exposed, and then triggers entries by name through action();
// the bar tests also send a context-menu event through rightClick(). The windows are separate
// objects but share what is remembered between runs: one opened later comes back with the page,
// size and hidden bars of the one closed before. A test that hides a bar therefore shows it again,
// or sets its own starting state first.
std::unique_ptr<GalleryWindow> startGallery()
{
    auto window = std::make_unique<GalleryWindow>();
    galleryInstallDemos(window.get());
    window->show();
    return window;
}

// Finds an entry by its name and not through a menu or bar, so a test can trigger it while the bar
// that would show it is hidden.
QAction *action(GalleryWindow *window, const char *name)
{
    return GalleryActions::action(window, QLatin1String(name));
}

// The menu a right click at @p pos of @p widget (a bar of the window) opens.
QMenu *rightClick(GalleryWindow *window, QWidget *widget, QPoint pos)
{
    // The window already owns menus, so those present are noted first and the new one is found by
    // difference. A context menu that is not a descendant of the window would be missed.
    const QList<QMenu *> before = window->findChildren<QMenu *>();
    // The event needs the position twice, relative to the widget and on the screen. sendEvent()
    // delivers it before returning, so the second listing sees whatever menu the handler made.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    const QList<QMenu *> after = window->findChildren<QMenu *>();
    for (QMenu *menu : after) {
        // Being new is not enough: a submenu created along with the context menu is new too, but
        // not yet visible.
        if (!before.contains(menu) && menu->isVisible()) {
            return menu;
        }
    }
    return nullptr;
}

} // namespace

class GalleryWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this once before the first test. Qt derives the places of settings and data from
    // the two names, so they must be set before any window is built.
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("zpanelkit-gallery"));
        QCoreApplication::setOrganizationName(QStringLiteral("zpanelkit"));
        // The build's data directory goes in front of the existing list, so that its files are
        // found before installed ones of the same name.
        qputenv("XDG_DATA_DIRS", QByteArray(ZPK_BUILD_DATADIR) + ':' + qgetenv("XDG_DATA_DIRS"));
    }

    void comesBackAsLeft()
    {
        // Size and page outlive the inner block, which destroys the first window before the second
        // is built from what the first one remembered.
        QSize size;
        int page = -1;
        {
            auto window = startGallery();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            // With more than two pages, the last but one is neither the first nor the last: of
            // three pages it is index 1. A window that simply opened on its first or last page
            // would fail the check below.
            QVERIFY(window->tabs()->count() > 2);
            page = window->tabs()->count() - 2;
            window->tabs()->setCurrentIndex(page);
            size = window->size() - QSize(37, 23);
            window->resize(size);
            // The window system may apply a new size later, so the comparison is retried while
            // events are processed.
            QTRY_COMPARE(window->size(), size);
            // The tool bar and the status bar hidden by their toggles.
            for (const char *name : {"options_show_toolbar", "options_show_statusbar"}) {
                QAction *toggle = action(window.get(), name);
                // trigger() flips the toggle, so it has to be checked beforehand; from an
                // unchecked state the loop would show the bar instead of hiding it.
                QVERIFY(toggle && toggle->isChecked());
                toggle->trigger();
            }
            QTRY_VERIFY(!window->mainToolBar()->isVisible() && !window->statusBar()->isVisible());
            // close() sends a close event, which destroying a visible window alone does not do.
            window->close();
        }
        auto window = startGallery();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->tabs()->currentIndex(), page);
        QTRY_COMPARE(window->size(), size);
        QVERIFY(!window->mainToolBar()->isVisible());
        QVERIFY(!window->statusBar()->isVisible());
        // The toggles must agree with the bars: a bar restored as hidden under a checked toggle
        // would need two clicks to come back.
        QVERIFY(!action(window.get(), "options_show_toolbar")->isChecked());
        QVERIFY(!action(window.get(), "options_show_statusbar")->isChecked());
        // The menu bar was left alone and has to stay visible, which shows that only the bars
        // hidden by the user are kept hidden.
        QVERIFY(window->menuBar()->isVisible());
        // Shown again, for the tests that follow.
        action(window.get(), "options_show_toolbar")->trigger();
        action(window.get(), "options_show_statusbar")->trigger();
        window->close();
    }

    // Hidden by its toggle, a bar comes back from the menu of a right click on another bar, and
    // the toggle says so.
    void rightClickOnABar_data()
    {
        // The rows hold names because they are built before a window exists. The test looks up the
        // widgets: "hidden" is the name of a toggle, "clicked" the name of a bar.
        QTest::addColumn<QByteArray>("hidden");
        QTest::addColumn<QByteArray>("clicked");
        QTest::newRow("tool bar, from the menu bar")
            << QByteArray("options_show_toolbar") << QByteArray("menubar");
        QTest::newRow("menu bar, from the tool bar")
            << QByteArray("options_show_menubar") << QByteArray("toolbar");
        QTest::newRow("status bar, from the tool bar")
            << QByteArray("options_show_statusbar") << QByteArray("toolbar");
        QTest::newRow("tool bar, from the status bar")
            << QByteArray("options_show_toolbar") << QByteArray("statusbar");
    }

    void rightClickOnABar()
    {
        QFETCH(QByteArray, hidden);
        QFETCH(QByteArray, clicked);
        auto window = startGallery();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The three arrays run in parallel: index i stands for the same bar in each, so a bar
        // added to one must be added to all, and to the loop's bound.
        QWidget *bars[] = {window->menuBar(), window->mainToolBar(), window->statusBar()};
        const QByteArray names[] = {"menubar", "toolbar", "statusbar"};
        const QByteArray toggles[]
            = {"options_show_menubar", "options_show_toolbar", "options_show_statusbar"};
        QWidget *bar = nullptr;
        QWidget *target = nullptr;
        for (int i = 0; i < 3; ++i) {
            QAction *toggle = action(window.get(), toggles[i].constData());
            QVERIFY(toggle);
            if (!toggle->isChecked()) {
                toggle->trigger(); // every bar shown to begin with
            }
            QTRY_VERIFY(bars[i]->isVisible());
            // For the row "menu bar, from the tool bar" the bar is found at i = 0 and the target
            // at i = 1.
            if (toggles[i] == hidden) {
                bar = bars[i];
            }
            if (names[i] == clicked) {
                target = bars[i];
            }
        }
        // A misspelt name in a row matches nothing and leaves a null pointer, which is caught
        // here.
        QVERIFY(bar && target);
        QAction *toggle = action(window.get(), hidden.constData());
        toggle->trigger();
        QTRY_VERIFY(!bar->isVisible());

        // On the status bar's right end, past any message; on the other bars at their start.
        const QPoint pos = target == window->statusBar()
            ? QPoint(target->width() - 3, target->height() / 2)
            : QPoint(2, target->height() / 2);
        // The pointer is guarded because a context menu may be deleted once it is hidden; a plain
        // pointer could then dangle.
        QPointer<QMenu> menu = rightClick(window.get(), target, pos);
        QVERIFY(menu);
        // The menu must hold the very same action object, not one with an equal text. That is why
        // triggering the toggle below stands for clicking the entry.
        QVERIFY2(menu->actions().contains(toggle), qPrintable(QString::fromLatin1(hidden)));
        QVERIFY(!toggle->isChecked());
        menu->hide();
        toggle->trigger(); // as the menu's entry does when clicked
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(toggle->isChecked());
    }

    void canBeNarrow()
    {
        auto window = startGallery();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const int narrow = 600;
        for (int i = 0; i < window->tabs()->count(); ++i) {
            window->tabs()->setCurrentIndex(i);
            // Each page is made current before the hint is read, so that a page which needs too
            // much width is named in the failure message.
            QVERIFY2(window->minimumSizeHint().width() <= narrow,
                qPrintable(QStringLiteral("%1: %2 px")
                               .arg(window->tabs()->tabText(i))
                               .arg(window->minimumSizeHint().width())));
        }
        // The hint alone does not prove that the window can shrink: a fixed minimum size would
        // hold the width above 600, and this comparison would then fail.
        window->resize(narrow, window->height());
        QTRY_COMPARE(window->width(), narrow);
    }

    void aboutTellsOfTheGallery()
    {
        auto window = startGallery();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QAction *about = action(window.get(), "help_about_app");
        QVERIFY(about);
        // Whatever opens must not hold the test in a modal loop.
        QTimer closer;
        // If the box ran its own event loop, trigger() would not return until the box was closed.
        // The timer also fires inside such a loop and closes the box, so the test fails instead of
        // hanging.
        connect(&closer, &QTimer::timeout, this, []() {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                modal->close();
            }
        });
        closer.start(2000);
        about->trigger();
        // The box is looked up by object name among the window's descendants, so both the name and
        // the parent matter.
        QPointer<QMessageBox> box
            = window->findChild<QMessageBox *>(QStringLiteral("galleryAbout"));
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QVERIFY2(
            box->text().contains(QStringLiteral("ZPanelKit Gallery")), qPrintable(box->text()));
        QVERIFY(box->informativeText().contains(ZPanelKit::versionString()));
        box->close();
        // Closing must also delete the box. The guarded pointer becomes null when that happens,
        // and the retry lets a deferred deletion run.
        QTRY_VERIFY(!box);
    }

    // The menus' entries act: none only reports that it was chosen.
    void entriesAct()
    {
        auto window = startGallery();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *text = window->findChild<QTextEdit *>(QStringLiteral("standardActionsText"));
        QVERIFY(text);
        QTabWidget *tabs = window->tabs();

        // The steps build on each other. With five pages the current index goes 0, 4 (last), 3
        // (previous), 4 (back), 3 (forward), 0 (first), 1 (next).
        tabs->setCurrentIndex(0);
        action(window.get(), "go_last")->trigger();
        QCOMPARE(tabs->currentIndex(), tabs->count() - 1);
        action(window.get(), "go_previous")->trigger();
        QCOMPARE(tabs->currentIndex(), tabs->count() - 2);
        // Back follows the pages visited and not their order: from count - 2 it returns to count -
        // 1, where a second "previous" would go to count - 3.
        action(window.get(), "go_back")->trigger();
        QCOMPARE(tabs->currentIndex(), tabs->count() - 1);
        action(window.get(), "go_forward")->trigger();
        QCOMPARE(tabs->currentIndex(), tabs->count() - 2);
        action(window.get(), "go_first")->trigger();
        QCOMPARE(tabs->currentIndex(), 0);
        action(window.get(), "go_next")->trigger();
        QCOMPARE(tabs->currentIndex(), 1);

        const qreal size = text->font().pointSizeF();
        action(window.get(), "view_zoom_in")->trigger();
        QCOMPARE_GT(text->font().pointSizeF(), size);
        // The actual size has to be the size from before zooming, not merely a smaller one.
        action(window.get(), "view_actual_size")->trigger();
        QCOMPARE(text->font().pointSizeF(), size);

        text->setFocus();
        text->selectAll();
        action(window.get(), "edit_deselect")->trigger();
        QVERIFY(!text->textCursor().hasSelection());
        // Deselecting must leave the text in place; this also makes sure that file_new below has
        // something to clear.
        QVERIFY(!text->toPlainText().isEmpty());
        action(window.get(), "file_new")->trigger();
        QVERIFY(text->toPlainText().isEmpty());
        // The new text's page has to come to the front; the steps above left index 1 current. The
        // editor is expected to be a direct child of its page, so wrapping it in another container
        // would break this comparison.
        QCOMPARE(tabs->currentWidget(), text->parentWidget());

        // What remains of the catalogue's reporting entries is nowhere in the menus.
        for (const char *gone : {"file_print", "file_print_preview", "view_redisplay",
                 "bookmark_add", "options_configure_toolbars", "help_donate", "help_report_bug"}) {
            // Such an action may still exist as an object. What counts is that no menu or bar
            // holds it, so finding none at all passes too.
            const QList<QAction *> found = window->findChildren<QAction *>(QLatin1String(gone));
            for (QAction *entry : found) {
                QVERIFY2(entry->associatedObjects().isEmpty(), gone);
            }
        }
    }
};

// The window needs a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(GalleryWindowTest)
#include "tst_gallerywindow.moc"

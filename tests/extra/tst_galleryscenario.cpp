// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The gallery used as a user would, in-process, with the mouse and the keyboard: the command
// bar, the hamburger menu, the settings dialog, the colour schemes, the handbook, and a quit
// and restart after which everything is as the user left it. Meant for a real X server (the
// test command's xcb pass); it runs offscreen as well.

#include "gallerywindow.h"

#include <zcolorschememanager.h>
#include <zcommandbar.h>
#include <zconfigdialog.h>
#include <zcoreconfigskeleton.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>

namespace {

// Searches the whole object tree below the window, where several actions may share a name. The
// first one added to a widget or menu wins; failing that, the first match of any kind is returned.
// With no match the result is null, so callers test it before first use.
QAction *actionNamed(QWidget *window, const char *name)
{
    const QList<QAction *> all = window->findChildren<QAction *>(QLatin1String(name));
    // The standard action a demo replaced is still there, without shortcut, in no menu.
    for (QAction *action : all) {
        // An action counts as in use when it was added to at least one widget or menu.
        if (!action->associatedObjects().isEmpty()) {
            return action;
        }
    }
    // Unlike at(0), value(0) accepts an empty list and then gives a null pointer.
    return all.value(0);
}

// Every label of the window and its dialogs shows the application palette's text colour, so
// none is left in the colours of a scheme applied earlier.
QString labelsOffPalette(const QList<QWidget *> &roots)
{
    // Read anew on each call, so a caller that polls compares with the palette in force at that
    // moment.
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    for (QWidget *root : roots) {
        const QList<QLabel *> labels = root->findChildren<QLabel *>();
        for (QLabel *label : labels) {
            if (label->palette().color(QPalette::WindowText) != text) {
                // The search ends at the first mismatch and hands back its text, which a failed
                // comparison against the empty string then prints.
                return label->text();
            }
        }
        // A root can have correct labels and still keep an old background, so its own window
        // colour is checked as well.
        if (root->palette().color(QPalette::Window)
            != QApplication::palette().color(QPalette::Window)) {
            return root->objectName();
        }
    }
    return QString();
}

} // namespace

// Drives one gallery window at a time. Qt Test runs just the private slots; the plain private
// methods are steps that usedAndRestarted() calls in a fixed order, each building on what earlier
// ones left behind, both on screen and in the stored settings.
class GalleryScenarioTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Runs after each test function and each data row, also when one failed halfway with its
    // window still open.
    void cleanup();
    void iconThemeWhereThePlatformNamesNone_data();
    void iconThemeWhereThePlatformNamesNone();
    void usedAndRestarted();
    void handbookOpeners_data();
    void handbookOpeners();

private:
    void start();
    void quit();
    void commandBarRunsAnAction();
    void hamburgerMenuStandsInForTheMenuBar();
    void settingsApplyCancelReopen();
    void colourSchemeAndBack();
    void handbookWithoutViewer();
    void stateCameBack();

    // Owns the gallery window. It is null before start() and again after quit() or cleanup().
    std::unique_ptr<GalleryWindow> m_window;
    // The run count read in the first window, kept across the restart for stateCameBack() to
    // compare with.
    int m_runs = 0;
};

void GalleryScenarioTest::initTestCase()
{
    // Set before the first window exists, so that windows made before and after the restart run
    // under the same application name.
    QCoreApplication::setApplicationName(QStringLiteral("zpanelkit-gallery"));
    QCoreApplication::setOrganizationName(QStringLiteral("zpanelkit"));
    // The library's colour schemes and locale entry files, as built.
    qputenv("XDG_DATA_DIRS", QByteArray(ZPK_BUILD_DATADIR) + ':' + qgetenv("XDG_DATA_DIRS"));
    // The installed icon theme, where there is one (only read).
    if (QFileInfo::exists(QStringLiteral("/usr/share/icons/Adwaita/index.theme"))) {
        // Appended to the current paths, so places searched before are still searched first.
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
    }
}

void GalleryScenarioTest::cleanup()
{
    m_window.reset();
    // Objects given to deleteLater() normally wait for an event loop. Sending these events by hand
    // deletes them now, before the next test makes a window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each row pairs the theme name set beforehand with the one expected after galleryUseIconTheme():
// no name and "hicolor" both give way to Adwaita, while a real choice such as "breeze" is kept.
void GalleryScenarioTest::iconThemeWhereThePlatformNamesNone_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("used");
    QTest::newRow("none") << QString() << QStringLiteral("Adwaita");
    QTest::newRow("only Qt's fallback") << QStringLiteral("hicolor") << QStringLiteral("Adwaita");
    QTest::newRow("a theme of the workspace")
        << QStringLiteral("breeze") << QStringLiteral("breeze");
}

void GalleryScenarioTest::iconThemeWhereThePlatformNamesNone()
{
    if (!QFileInfo::exists(QStringLiteral("/usr/share/icons/Adwaita/index.theme"))) {
        QSKIP("the Adwaita icon theme is not installed");
    }
    QFETCH(QString, named);
    QFETCH(QString, used);
    // The theme name belongs to the whole application, so it is remembered here and put back at
    // the end for the tests that follow.
    const QString before = QIcon::themeName();
    QIcon::setThemeName(named);
    galleryUseIconTheme();
    QCOMPARE(QIcon::themeName(), used);
    // A name alone does not show that the theme can be found, so one icon is loaded too. The
    // "breeze" row compares the name only and does not need that theme installed.
    if (used == QLatin1String("Adwaita")) {
        QVERIFY(!QIcon::fromTheme(QStringLiteral("document-open")).isNull());
    }
    QIcon::setThemeName(before);
}

// Builds and shows a fresh window with its demos. A failed check in here returns from this method
// only, so callers that go on afterwards ask QTest::currentTestFailed() first.
void GalleryScenarioTest::start()
{
    m_window = std::make_unique<GalleryWindow>();
    galleryInstallDemos(m_window.get());
    m_window->show();
    m_window->activateWindow();
    // Key clicks that stand for shortcuts need an active window, so nothing continues before the
    // window has become one.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// File > Quit, inside the event loop as in the real program: the window closes, the
// application leaves its loop and says it is about to quit.
void GalleryScenarioTest::quit()
{
    QAction *quitAction = actionNamed(m_window.get(), "file_quit");
    QVERIFY(quitAction);
    // The spy must exist before the loop runs, since the signal is sent while exec() is ending.
    QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);
    // The timer fires only once exec() is running. Triggering the action directly would ask to
    // quit a loop that had not started yet.
    QTimer::singleShot(0, quitAction, &QAction::trigger);
    QTimer stuck; // should the window not close, the loop still ends and the test fails
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, qApp, []() { QCoreApplication::exit(1); });
    stuck.start(20000);
    // Tells the two ways out apart: a normal quit gives 0, the timer for a stuck window gives 1.
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(aboutToQuit.count(), 1);
    QVERIFY(!m_window->isVisible());
    // start() builds its new window before the assignment would delete an old one. Letting go of
    // the window here keeps the two from existing together, and the next one has to begin from
    // what was stored.
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The long scenario: checks a fresh window, runs the steps in turn, then quits, starts again and
// looks for what was left. Its checks expect settings nobody has changed before, such as a font
// size of 11 and a visible menu bar.
void GalleryScenarioTest::usedAndRestarted()
{
    start();
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(m_window->menuBar()->actions().last()->menu<QMenu *>());
    QCOMPARE(m_window->menuBar()->actions().last()->text(), QStringLiteral("&Help"));
    QCOMPARE(
        actionNamed(m_window.get(), "file_open")->shortcut(), QKeySequence(QKeySequence::Open));
    // Noted before any step runs, because the window it is read from is gone by the time of the
    // comparison.
    m_runs = m_window->settings()->findItem(QStringLiteral("Runs"))->currentValue().toInt();
    QVERIFY(m_runs > 0);
    // Icons on the pages, the actions and the hamburger button, where the theme is installed.
    if (QIcon::themeName() == QLatin1String("Adwaita")) {
        QVERIFY(!m_window->tabs()->tabIcon(0).isNull());
        QVERIFY(!actionNamed(m_window.get(), "file_save")->icon().isNull());
        QVERIFY(!actionNamed(m_window.get(), "options_configure")->icon().isNull());
        QVERIFY(!actionNamed(m_window.get(), "hamburger_menu")->icon().isNull());
    }
    // The status bar is shown as its action says.
    QVERIFY(actionNamed(m_window.get(), "options_show_statusbar")->isChecked());
    QVERIFY(m_window->statusBar()->isVisible());

    // The order matters. The colour scheme step needs the settings dialog that the settings step
    // created, and the last step expects the font size, the hidden menu bar and the last action
    // run that earlier steps left.
    const struct
    {
        const char *name;
        void (GalleryScenarioTest::*step)();
    } steps[] = {
        {"command bar", &GalleryScenarioTest::commandBarRunsAnAction},
        {"hamburger menu", &GalleryScenarioTest::hamburgerMenuStandsInForTheMenuBar},
        {"settings", &GalleryScenarioTest::settingsApplyCancelReopen},
        {"colour scheme", &GalleryScenarioTest::colourSchemeAndBack},
        {"handbook", &GalleryScenarioTest::handbookWithoutViewer},
        {"quit", &GalleryScenarioTest::quit},
        {"restart", &GalleryScenarioTest::start},
        {"state", &GalleryScenarioTest::stateCameBack},
    };
    for (const auto &step : steps) {
        (this->*step.step)();
        // A failed check leaves only the step it stands in, so the loop has to ask for itself.
        // Going on would bury the first failure under later ones, or use a window that is not
        // there.
        if (QTest::currentTestFailed()) {
            qWarning("the scenario failed at the step: %s", step.name);
            return;
        }
    }
}

// Opens the command bar by shortcut, filters it by typing and runs the chosen entry with Return.
// The zoom action it runs is the one stateCameBack() later expects at the top of the list.
void GalleryScenarioTest::commandBarRunsAnAction()
{
    QAction *zoomIn = actionNamed(m_window.get(), "view_zoom_in");
    QVERIFY(zoomIn);
    QSignalSpy ran(zoomIn, &QAction::triggered);
    QTest::keyClick(m_window.get(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    // A guarded pointer, because the bar may be deleted once it closes; it then turns null instead
    // of dangling.
    QPointer<ZCommandBar> bar;
    QTRY_VERIFY((bar = m_window->findChild<ZCommandBar *>()) && bar->isVisible());
    auto *search = bar->findChild<QLineEdit *>();
    auto *list = bar->findChild<QTreeView *>();
    QVERIFY(search && list);
    QTRY_VERIFY(search->hasFocus());
    // Counted before typing, as the measure for the filter: fewer rows than this, but more than
    // none, must remain.
    const int everything = list->model()->rowCount();
    QTest::keyClicks(search, QStringLiteral("zoom in"));
    QTRY_VERIFY(list->model()->rowCount() < everything);
    QVERIFY(list->model()->rowCount() > 0);
    // Return acts on the current row, so that row has to be the wanted one without any arrow key.
    QVERIFY2(list->currentIndex().siblingAtColumn(0).data().toString().contains(
                 QLatin1String("Zoom In")),
        qPrintable(list->currentIndex().siblingAtColumn(0).data().toString()));
    QTest::keyClick(search, Qt::Key_Return);
    QTRY_COMPARE(ran.count(), 1);
    // Hidden or deleted, either counts as closed.
    QTRY_VERIFY(!bar || !bar->isVisible());
    QVERIFY(m_window->statusBar()->currentMessage().contains(QLatin1String("view_zoom_in")));
}

// Hides the menu bar with Ctrl+M, then reaches Find through the hamburger button's menu. The menu
// bar stays hidden on purpose, for the check after the restart.
void GalleryScenarioTest::hamburgerMenuStandsInForTheMenuBar()
{
    QAction *showMenubar = actionNamed(m_window.get(), "options_show_menubar");
    QVERIFY(showMenubar && showMenubar->isChecked());
    QTest::keyClick(m_window.get(), Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY(m_window->menuBar()->isHidden());
    QVERIFY(!showMenubar->isChecked());

    QAction *hamburger = actionNamed(m_window.get(), "hamburger_menu");
    QVERIFY(hamburger);
    auto *button = qobject_cast<QToolButton *>(m_window->mainToolBar()->widgetForAction(hamburger));
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible() && !button->size().isEmpty()); // laid out, to be clicked
    QAction *find = actionNamed(m_window.get(), "edit_find");
    QVERIFY(find);
    // Made before the menu opens, as the click inside it happens while the call that opened it is
    // still waiting.
    QSignalSpy found(find, &QAction::triggered);

    // The button's menu runs its own event loop: look at it, and click in it, from there.
    QStringList offered;
    bool helpLast = false;
    QStringList more;
    QTimer watch;
    watch.setInterval(20);
    // Failed checks in this function would return from the function alone, so it only gathers
    // results in the locals above; they are checked after the menu has closed.
    connect(&watch, &QTimer::timeout, this, [&]() {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup || !popup->isVisible()) {
            return;
        }
        // Stopped at the first visible menu, so the entries are gathered once and clicked once.
        watch.stop();
        const QList<QAction *> entries = popup->actions();
        for (QAction *entry : entries) {
            offered.append(entry->objectName());
        }
        // The menu bar's last menu, where a user looks for Help, closes the list of menus.
        for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
            // Walks backwards until Help or Tools turns up. With Tools, Help, More the walk passes
            // More, meets Help and ends true; with Help, Tools, More it meets Tools first and ends
            // false.
            if (QMenu *menu = (*it)->menu<QMenu *>(); menu && !(*it)->isSeparator()) {
                helpLast = (*it)->text() == QLatin1String("&Help");
                if (helpLast || (*it)->text() == QLatin1String("&Tools")) {
                    break;
                }
            }
        }
        // "More" offers the menu bar's menus (the window's own shortcuts hide none of them).
        for (QAction *candidate : entries) {
            if (QMenu *menu = candidate->menu<QMenu *>();
                menu && candidate->text() == QLatin1String("More")) {
                const QList<QAction *> submenus = menu->actions();
                for (QAction *submenu : submenus) {
                    more.append(submenu->text());
                }
            }
        }
        QAction *entry = nullptr;
        for (QAction *candidate : entries) {
            if (candidate->objectName() == QLatin1String("edit_find")) {
                entry = candidate;
            }
        }
        // Without the entry the menu is closed all the same, so the waiting click returns and the
        // checks below report what was missing.
        if (entry) {
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(entry).center());
        } else {
            popup->close();
        }
    });
    watch.start();
    QTimer stuck; // should the click not close the menu, it still closes
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, this, []() {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    });
    stuck.start(15000);
    // Returns only when the menu has closed, so both timers have to be running already.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(found.count(), 1);
    QVERIFY2(offered.contains(QLatin1String("edit_find")), qPrintable(offered.join(u' ')));
    QVERIFY(helpLast);
    QVERIFY2(more.contains(QLatin1String("&File")) && more.contains(QLatin1String("&Tools")),
        qPrintable(more.join(u' ')));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(m_window->statusBar()->currentMessage().contains(QLatin1String("edit_find")));
}

// Follows one value through the dialog: 11 at first, 14 applied, 20 typed and cancelled, 14 again
// when reopened. The dialog is left hidden, not deleted, and colourSchemeAndBack() looks it up
// again.
void GalleryScenarioTest::settingsApplyCancelReopen()
{
    QAction *configure = actionNamed(m_window.get(), "options_configure");
    QVERIFY(configure);
    configure->trigger();
    QPointer<ZConfigDialog> dialog = ZConfigDialog::exists(QStringLiteral("gallerySettings"));
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));

    // The option to mark defaults is no dialog button.
    auto *mark = dialog->findChild<QCheckBox *>(QStringLiteral("markChangedDefaults"));
    QVERIFY(mark && mark->isVisible() && mark->isChecked());
    QVERIFY(!dialog->buttonBox()->isAncestorOf(mark));

    auto *fontSize = dialog->findChild<QSpinBox *>(QStringLiteral("zcfg_FontSize"));
    QVERIFY(fontSize);
    QCOMPARE(fontSize->value(), 11);
    QPushButton *apply = dialog->buttonBox()->button(QDialogButtonBox::Apply);
    QPushButton *cancel = dialog->buttonBox()->button(QDialogButtonBox::Cancel);
    QVERIFY(apply && cancel);
    QVERIFY(!apply->isEnabled());

    fontSize->setFocus();
    QTRY_VERIFY(fontSize->hasFocus());
    // Typing then replaces the number; otherwise the digits would be added to the 11 already
    // there.
    fontSize->selectAll();
    QTest::keyClicks(fontSize, QStringLiteral("14"));
    QTRY_VERIFY(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_VERIFY(!apply->isEnabled());
    ZConfigSkeletonItem *item = m_window->settings()->findItem(QStringLiteral("FontSize"));
    QVERIFY(item);
    // Read from the window's settings, not from the spin box, to show that Apply carried the value
    // over.
    QCOMPARE(item->currentValue().toInt(), 14);
    QTRY_VERIFY(fontSize->property("_zorvan_highlight_neutral").toBool()); // not the default

    fontSize->selectAll();
    QTest::keyClicks(fontSize, QStringLiteral("20"));
    QTRY_VERIFY(apply->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(item->currentValue().toInt(), 14);

    configure->trigger();
    QTRY_VERIFY(dialog->isVisible());
    // The same spin box last showed 20, so reopening must have loaded the stored value into it
    // again.
    QCOMPARE(fontSize->value(), 14);
    QTRY_VERIFY(!apply->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
}

void GalleryScenarioTest::colourSchemeAndBack()
{
    auto *schemes = m_window->findChild<ZColorSchemeManager *>();
    QVERIFY(schemes);
    QMenu *settings = m_window->menuBar()->findChild<QMenu *>(QStringLiteral("settings"));
    QVERIFY(settings);
    QMenu *schemeMenu = nullptr;
    const QList<QAction *> entries = settings->actions();
    // The submenu is recognised by its content, an entry called Nightfall, whatever its own title
    // is. Mnemonic marks are taken out of a copy of the text, so the entries themselves stay as
    // they are.
    for (QAction *entry : entries) {
        if (QMenu *menu = entry->menu<QMenu *>()) {
            const QList<QAction *> inner = menu->actions();
            for (QAction *choice : inner) {
                if (choice->text().remove(QLatin1Char('&')) == QLatin1String("Nightfall")) {
                    schemeMenu = menu;
                }
            }
        }
    }
    QVERIFY(schemeMenu);
    QPointer<ZConfigDialog> dialog = ZConfigDialog::exists(QStringLiteral("gallerySettings"));
    QVERIFY(dialog);
    const QList<QWidget *> roots = {m_window.get(), dialog.data()};
    // Returns false when no entry has that text, so a missing scheme fails the check around the
    // call.
    const auto choose = [schemeMenu](const QString &text) {
        const QList<QAction *> choices = schemeMenu->actions();
        for (QAction *choice : choices) {
            if (choice->text().remove(QLatin1Char('&')) == text) {
                choice->trigger();
                return true;
            }
        }
        return false;
    };

    // Kept to prove that the way back restores exactly this colour and not merely some light one.
    const QColor lightWindow = QApplication::palette().color(QPalette::Window);
    QVERIFY(choose(QStringLiteral("Nightfall")));
    QCOMPARE(schemes->activeSchemeId(), QStringLiteral("Nightfall"));
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 100);
    // Polled, since widgets may take up a new palette only after further events.
    QTRY_COMPARE(labelsOffPalette(roots), QString());
    // The settings dialog, shown again, is dark as well.
    actionNamed(m_window.get(), "options_configure")->trigger();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(
        dialog->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    QCOMPARE(labelsOffPalette(roots), QString());

    QVERIFY(choose(QStringLiteral("Default")));
    QCOMPARE(schemes->activeSchemeId(), QString());
    QCOMPARE(QApplication::palette().color(QPalette::Window), lightWindow);
    QTRY_COMPARE(labelsOffPalette(roots), QString());
    dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    QTRY_VERIFY(!dialog->isVisible());
}

void GalleryScenarioTest::handbookWithoutViewer()
{
    // Nothing on this PATH opens "help:" addresses.
    QTemporaryDir emptyPath;
    QVERIFY(emptyPath.isValid());
    // PATH is replaced just around the trigger, so a search for a viewer made during it finds
    // nothing, while later steps have the real PATH again.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    QAction *handbook = actionNamed(m_window.get(), "help_contents");
    QVERIFY(handbook);
    QCOMPARE(handbook->shortcut(), QKeySequence(QKeySequence::HelpContents));
    handbook->trigger();
    qputenv("PATH", path);
    QPointer<QMessageBox> box;
    QTRY_VERIFY((box = m_window->findChild<QMessageBox *>(QStringLiteral("noHelpViewer")))
        && box->isVisible());
    QVERIFY(box->informativeText().contains(QLatin1String("help:/zpanelkit-gallery/index.html")));
    box->button(QMessageBox::Close)->click();
    // Waits for the box to be deleted, not only hidden, so no old one can be found by name later.
    QTRY_VERIFY(!box);
}

// Runs in the second window and compares it with what the steps did in the first, from the
// settings file to the order of the command bar.
void GalleryScenarioTest::stateCameBack()
{
    // The applied setting, on disk and in the dialog.
    QFile rc(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/zpanelkit-galleryrc"));
    QVERIFY(rc.open(QIODevice::ReadOnly));
    QVERIFY(rc.readAll().contains("FontSize=14"));
    QCOMPARE(
        m_window->settings()->findItem(QStringLiteral("FontSize"))->currentValue().toInt(), 14);

    // Each start counts one run: if the first window read 1, this one must read 2.
    QCOMPARE(
        m_window->settings()->findItem(QStringLiteral("Runs"))->currentValue().toInt(), m_runs + 1);

    // The menu bar stays hidden, the hamburger button stands in.
    QVERIFY(m_window->menuBar()->isHidden());
    QAction *hamburger = actionNamed(m_window.get(), "hamburger_menu");
    QTRY_VERIFY(m_window->mainToolBar()->widgetForAction(hamburger)->isVisible());
    QVERIFY(!actionNamed(m_window.get(), "options_show_menubar")->isChecked());

    // The default palette, as chosen last.
    auto *schemes = m_window->findChild<ZColorSchemeManager *>();
    QVERIFY(schemes);
    QCOMPARE(schemes->activeSchemeId(), QString());

    // The command bar offers the action run last first.
    QTest::keyClick(m_window.get(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
    QPointer<ZCommandBar> bar;
    QTRY_VERIFY((bar = m_window->findChild<ZCommandBar *>()) && bar->isVisible());
    auto *list = bar->findChild<QTreeView *>();
    QVERIFY(list && list->model()->rowCount() > 0);
    // No pattern was typed, so the top row shows the bar's own order.
    QVERIFY2(list->model()->index(0, 0).data().toString().contains(QLatin1String("Zoom In")),
        qPrintable(list->model()->index(0, 0).data().toString()));
    // Escape closes the bar without running an entry.
    QTest::keyClick(bar->findChild<QLineEdit *>(), Qt::Key_Escape);
    QTRY_VERIFY(!bar || !bar->isVisible());

    // The menu bar back, for the next run.
    QTest::keyClick(m_window.get(), Qt::Key_M, Qt::ControlModifier);
    QTRY_VERIFY(m_window->menuBar()->isVisible());
}

// What the gallery makes of the answer of the system's URL opener, a script of the test's own
// on an otherwise empty PATH.
void GalleryScenarioTest::handbookOpeners_data()
{
    QTest::addColumn<QByteArray>("opener"); // the script's body; empty: no xdg-open at all
    // Whether the user is expected to see the message that no help viewer was found.
    QTest::addColumn<bool>("told");
    QTest::newRow("no opener") << QByteArray() << true;
    QTest::newRow("opener without a handler for help:") << QByteArray("exit 3") << true;
    QTest::newRow("opener that shows the handbook") << QByteArray("exit 0") << false;
}

// Puts a small xdg-open script, or none, alone on the PATH, asks for the handbook and checks both
// the address the script received and whether the message box appears.
void GalleryScenarioTest::handbookOpeners()
{
    QFETCH(QByteArray, opener);
    QFETCH(bool, told);
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString asked = bin.filePath(QStringLiteral("asked"));
    if (!opener.isEmpty()) {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Written aside and renamed, so the test never reads a file the script is still writing.
        const QByteArray target = QFile::encodeName(asked);
        // For the body "exit 3" the script saves its first argument, then ends with code 3. It
        // calls mv by its full path because its PATH holds nothing but this folder; echo is built
        // into the shell.
        script.write("#!/bin/sh\necho \"$1\" > '" + target + ".part' && /bin/mv '" + target
            + ".part' '" + target + "'\n" + opener + "\n");
        script.close();
        // A new file is not executable by itself, and without this bit it could not be started as
        // a program.
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    }
    start();
    if (QTest::currentTestFailed()) {
        return;
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    actionNamed(m_window.get(), "help_contents")->trigger();
    qputenv("PATH", path);

    // Gives null for a box that exists but is hidden, so one call answers both questions.
    const auto box = [this]() {
        auto *found = m_window->findChild<QMessageBox *>(QStringLiteral("noHelpViewer"));
        return found && found->isVisible() ? found : nullptr;
    };
    if (!opener.isEmpty()) {
        QTRY_VERIFY(QFileInfo::exists(asked)); // the opener was given the handbook's address
        QFile question(asked);
        QVERIFY(question.open(QIODevice::ReadOnly));
        // Trimmed because echo ends the address with a newline.
        QCOMPARE(question.readAll().trimmed(), QByteArray("help:/zpanelkit-gallery/index.html"));
    }
    if (told) {
        QTRY_VERIFY(box());
        box()->button(QMessageBox::Close)->click();
    } else {
        // Said nothing once the opener is done.
        QTRY_VERIFY(m_window->findChildren<QProcess *>().isEmpty());
        QVERIFY(!box());
    }
}

// Makes the application object the widgets need and runs the slots in the order they are declared.
QTEST_MAIN(GalleryScenarioTest)
#include "tst_galleryscenario.moc"

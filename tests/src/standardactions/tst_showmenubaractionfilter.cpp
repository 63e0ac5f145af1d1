// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The filter is tested with real native menu bars: a small platform theme, built into this test
// as a static plugin, gives every QMenuBar a (silent) platform menu bar, as a desktop with a
// global menu does.
#define QT_STATICPLUGIN

#include "zstandardaction.h"
#include "zstandardaction_p.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QShowEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QtPlugin>
#include <qpa/qplatformthemeplugin.h>
#include <zfakenativemenubar_p.h>
#include <ztoggleaction.h>

#include <memory>

using ZStandardAction::ShowMenubarActionFilter;
using NativeMenuTheme = ZTest::FakeNativeMenuBarTheme;

class NativeMenuThemePlugin : public QPlatformThemePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformThemeFactoryInterface_iid FILE "nativemenutheme.json")
public:
    QPlatformTheme *create(const QString &key, const QStringList &) override
    {
        return key == QLatin1String("zpknativemenus") ? new NativeMenuTheme : nullptr;
    }
};

Q_IMPORT_PLUGIN(NativeMenuThemePlugin)

class TestShowMenubarActionFilter : public QObject
{
    Q_OBJECT

private:
    static std::unique_ptr<QMainWindow> mainWindow(bool native)
    {
        auto window = std::make_unique<QMainWindow>();
        window->menuBar()->addAction(QStringLiteral("File"));
        window->menuBar()->setNativeMenuBar(native);
        window->show();
        return window;
    }
    static void reshow(QWidget *window)
    {
        window->hide();
        window->show();
    }
    // The Show Menubar action as the user left it: unchecked (menu bar hidden), visible.
    static std::unique_ptr<QAction> showMenubarAction()
    {
        auto action = std::make_unique<QAction>();
        action->setCheckable(true);
        action->setChecked(false);
        return action;
    }
    static std::pair<bool, bool> state(const QAction &action)
    {
        return {action.isChecked(), action.isVisible()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        auto probe = std::make_unique<QMenuBar>();
        QVERIFY2(probe->isNativeMenuBar(), "the test theme provides native menu bars");
    }

    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void nativeMenuBarHidesTheActionAndNonNativeRestoresIt()
    {
        auto window = mainWindow(true);
        QVERIFY(window->menuBar()->isNativeMenuBar());
        auto action = showMenubarAction();

        ShowMenubarActionFilter *filter = ShowMenubarActionFilter::install(action.get());
        QCOMPARE(filter->parent(), action.get());
        QCOMPARE(state(*action), std::make_pair(true, false));
        QVERIFY(filter->nativeStateApplied);
        QVERIFY(!filter->savedChecked);
        QVERIFY(filter->savedVisible);

        window->menuBar()->setNativeMenuBar(false);
        reshow(window.get());
        QCOMPARE(state(*action), std::make_pair(false, true));
        QVERIFY(!filter->nativeStateApplied);

        // Restored once only: the user's own choice afterwards is not undone by the next Show.
        action->setChecked(true);
        reshow(window.get());
        QCOMPARE(state(*action), std::make_pair(true, true));

        // Native again: the action is hidden again, remembering the state it has now.
        window->menuBar()->setNativeMenuBar(true);
        reshow(window.get());
        QCOMPARE(state(*action), std::make_pair(true, false));
        QVERIFY(filter->savedChecked);

        window->menuBar()->setNativeMenuBar(false);
        reshow(window.get());
        QCOMPARE(state(*action), std::make_pair(true, true));
    }

    // Whatever the action's state was before native menu bars hid it, it comes back.
    void restoresTheStateItHad_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("visible");
        QTest::newRow("checked, visible") << true << true;
        QTest::newRow("checked, hidden") << true << false;
        QTest::newRow("unchecked, hidden") << false << false;
    }
    void restoresTheStateItHad()
    {
        QFETCH(bool, checked);
        QFETCH(bool, visible);
        auto window = mainWindow(true);
        auto action = showMenubarAction();
        action->setChecked(checked);
        action->setVisible(visible);
        ShowMenubarActionFilter *filter = ShowMenubarActionFilter::install(action.get());
        QCOMPARE(state(*action), std::make_pair(true, false));
        QCOMPARE(filter->savedChecked, checked);
        QCOMPARE(filter->savedVisible, visible);

        window->menuBar()->setNativeMenuBar(false);
        reshow(window.get());
        QCOMPARE(state(*action), std::make_pair(checked, visible));
    }

    // The factory's Show Menubar action: its filter is installed on the main windows and has
    // already run when the action is returned.
    void factoryActionFollowsTheMenuBars_data()
    {
        QTest::addColumn<bool>("native");
        QTest::newRow("native menu bar") << true;
        QTest::newRow("non-native menu bar") << false;
    }
    void factoryActionFollowsTheMenuBars()
    {
        QFETCH(bool, native);
        auto window = mainWindow(native);
        QObject parent;
        QAction *action = ZStandardAction::showMenubar(nullptr, nullptr, &parent);
        QVERIFY(qobject_cast<ZToggleAction *>(action));
        QCOMPARE(state(*action), std::make_pair(true, !native));

        // The window was watched from the start: its next Show event updates the action.
        window->menuBar()->setNativeMenuBar(!native);
        reshow(window.get());
        QCOMPARE(state(*action), std::make_pair(true, native));
    }

    void nonNativeMenuBarLeavesTheActionAlone_data()
    {
        QTest::addColumn<bool>("byAttribute");
        QTest::newRow("setNativeMenuBar(false)") << false;
        QTest::newRow("Qt::AA_DontUseNativeMenuBar") << true;
    }
    void nonNativeMenuBarLeavesTheActionAlone()
    {
        QFETCH(bool, byAttribute);
        std::unique_ptr<QMainWindow> window;
        if (byAttribute) {
            QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, true);
            window = std::make_unique<QMainWindow>();
            window->menuBar();
            window->show();
            QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar, false);
        } else {
            window = mainWindow(false);
        }
        QVERIFY(!window->menuBar()->isNativeMenuBar());
        auto action = showMenubarAction();
        ShowMenubarActionFilter *filter = ShowMenubarActionFilter::install(action.get());
        QCOMPARE(state(*action), std::make_pair(false, true));
        QVERIFY(!filter->nativeStateApplied);
        reshow(window.get());
        QCOMPARE(state(*action), std::make_pair(false, true));
    }

    void oneNonNativeMenuBarIsEnough()
    {
        auto native = mainWindow(true);
        auto nonNative = mainWindow(false);
        auto action = showMenubarAction();
        ShowMenubarActionFilter::install(action.get());
        QCOMPARE(state(*action), std::make_pair(false, true));
    }

    void withoutMainWindowMenuBarNothingChanges()
    {
        // A main window without menu bar, and a plain window with a native menu bar.
        auto bare = std::make_unique<QMainWindow>();
        bare->show();
        auto plain = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(plain.get());
        auto *menuBar = new QMenuBar;
        layout->setMenuBar(menuBar);
        QVERIFY(menuBar->isNativeMenuBar());
        plain->show();

        auto action = showMenubarAction();
        action->setVisible(false);
        ShowMenubarActionFilter *filter = ShowMenubarActionFilter::install(action.get());
        QCOMPARE(state(*action), std::make_pair(false, false));
        reshow(bare.get());
        QCOMPARE(state(*action), std::make_pair(false, false));
        QVERIFY(!filter->nativeStateApplied);
    }

    void laterMainWindowsAreWatchedToo()
    {
        auto first = mainWindow(false);
        auto action = showMenubarAction();
        ShowMenubarActionFilter::install(action.get());
        QCOMPARE(state(*action), std::make_pair(false, true));

        // Made after the action: its Show event alone does not reach the filter yet.
        auto second = mainWindow(true);
        QCOMPARE(state(*action), std::make_pair(false, true));
        // The next update, from a watched window, finds every menu bar native and
        // starts watching the new window.
        first->menuBar()->setNativeMenuBar(true);
        reshow(first.get());
        QCOMPARE(state(*action), std::make_pair(true, false));
        second->menuBar()->setNativeMenuBar(false);
        reshow(second.get());
        QCOMPARE(state(*action), std::make_pair(false, true));
    }

    void neverConsumesEvents()
    {
        auto window = mainWindow(true);
        auto action = showMenubarAction();
        ShowMenubarActionFilter *filter = ShowMenubarActionFilter::install(action.get());
        QShowEvent show;
        QVERIFY(!filter->eventFilter(window.get(), &show));
        QEvent other(QEvent::Hide);
        QVERIFY(!filter->eventFilter(window.get(), &other));
        window->hide();
        window->show();
        QVERIFY(window->isVisible());
    }

    void filterDiesWithTheAction()
    {
        auto window = mainWindow(true);
        auto action = showMenubarAction();
        QPointer<QObject> filter = ShowMenubarActionFilter::install(action.get());
        action.reset();
        QVERIFY(filter.isNull());
        reshow(window.get()); // no dangling filter on the window
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORMTHEME", "zpknativemenus");
    QApplication app(argc, argv);
    TestShowMenubarActionFilter test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_showmenubaractionfilter.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include <ztoggleaction.h>
#include <ztogglefullscreenaction.h>

#include <zlocalizedstring.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

// Checks that a toggle action is checkable and that the full screen action stays in step with its
// window both ways: a trigger changes the window state, and a state change made elsewhere updates
// the check mark and the text. State is compared right after each call, without running the event
// loop in between. Windows are owned by unique_ptr inside each test, because cleanup() runs after
// every one and fails if a top-level widget is left.
class TestZToggleFullScreenAction : public QObject
{
    Q_OBJECT

private:
    static QString plain(const QAction *action)
    {
        // The action text may contain an accelerator marker; stripping it keeps the comparisons
        // independent of which letter is marked.
        return ZLocalizedString::removeAcceleratorMarker(action->text());
    }

private Q_SLOTS:
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void toggleActionIsCheckable()
    {
        // Declared before the actions, so it is destroyed after them and never deletes a child
        // that lives on the stack.
        QObject parent;
        ZToggleAction plainAction(&parent);
        QVERIFY(plainAction.isCheckable());
        QVERIFY(!plainAction.isChecked());
        ZToggleAction withText(QStringLiteral("Wrap"), &parent);
        QVERIFY(withText.isCheckable());
        QCOMPARE(withText.text(), QStringLiteral("Wrap"));
        QSignalSpy toggled(&withText, &QAction::toggled);
        withText.trigger();
        QVERIFY(withText.isChecked());
        QCOMPARE(toggled.count(), 1);
    }

    void togglingSwitchesTheWindow()
    {
        auto window = std::make_unique<QWidget>();
        window->show();
        ZToggleFullScreenAction action(window.get(), nullptr);
        QVERIFY(action.isCheckable());
        QVERIFY(!action.isChecked());
        QCOMPARE(plain(&action), QStringLiteral("Full Screen Mode"));

        // The text names what the next trigger will do, so it reads "Exit Full Screen Mode" while
        // the action is checked.
        action.trigger();
        QVERIFY(window->isFullScreen());
        QVERIFY(action.isChecked());
        QCOMPARE(plain(&action), QStringLiteral("Exit Full Screen Mode"));

        action.trigger();
        QVERIFY(!window->isFullScreen());
        QVERIFY(!action.isChecked());
        QCOMPARE(plain(&action), QStringLiteral("Full Screen Mode"));
    }

    void followsTheWindowsRealState()
    {
        auto window = std::make_unique<QWidget>();
        window->show();
        ZToggleFullScreenAction action(nullptr);
        action.setWindow(window.get());
        QSignalSpy toggled(&action, &QAction::toggled);

        // Changed by someone else (the application, the window manager).
        window->showFullScreen();
        QVERIFY(action.isChecked());
        QCOMPARE(plain(&action), QStringLiteral("Exit Full Screen Mode"));
        window->showNormal();
        QVERIFY(!action.isChecked());
        // One signal for entering and one for leaving; a higher count would mean that the action
        // toggled again in reply to its own update.
        QCOMPARE(toggled.count(), 2);

        // Other state is kept when leaving full screen.
        window->setWindowState(Qt::WindowMaximized);
        // Starting from maximized, the first trigger adds the full screen flag and the second
        // removes just that flag, leaving exactly WindowMaximized.
        action.trigger();
        QVERIFY(window->windowState() & Qt::WindowFullScreen);
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        action.trigger();
        QCOMPARE(window->windowState(), Qt::WindowStates(Qt::WindowMaximized));
    }

    void windowSetWhileFullScreen()
    {
        auto window = std::make_unique<QWidget>();
        window->showFullScreen();
        ZToggleFullScreenAction action(nullptr);
        QVERIFY(!action.isChecked());
        // The window went full screen before the action knew it, so no state change will arrive
        // later; setWindow() has to read the current state itself.
        action.setWindow(window.get());
        QVERIFY(action.isChecked());
        QVERIFY(window->isFullScreen()); // setting the window does not change it
    }

    void replacedAndDestroyedWindows()
    {
        auto first = std::make_unique<QWidget>();
        auto second = std::make_unique<QWidget>();
        first->show();
        second->show();
        ZToggleFullScreenAction action(first.get(), nullptr);
        action.setWindow(second.get());
        first->showFullScreen();
        QVERIFY(!action.isChecked()); // the old window is no longer watched
        // Acts on the second window and leaves the action checked, which the last trigger below
        // starts from.
        action.trigger();
        QVERIFY(second->isFullScreen());
        first.reset();
        second.reset();
        // The action does not own the window and notices its destruction, so window() turns null
        // instead of dangling.
        QCOMPARE(action.window(), nullptr);
        // Without a window the action still toggles its own state and texts.
        action.trigger();
        QVERIFY(!action.isChecked());
        QCOMPARE(plain(&action), QStringLiteral("Full Screen Mode"));
    }
};

QTEST_MAIN(TestZToggleFullScreenAction)
#include "tst_ztogglefullscreenaction.moc"

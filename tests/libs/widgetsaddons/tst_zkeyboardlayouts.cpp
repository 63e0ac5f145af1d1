// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Shortcuts under a non-Latin keyboard layout, with real key events of the X server: a second
// layout (Russian) is added with setxkbmap and made the active one, and keys are pressed with
// xdotool (XTest). Runs on the xcb platform only.

#include <zkeysequencewidget.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit) {
        return false;
    }
    return process.exitCode() == 0;
}

// Presses the keys of @p keysyms (xdotool's "ctrl+Cyrillic_es" form) as the X server would.
bool pressKeys(const QString &keysyms)
{
    return run(QStringLiteral("xdotool"), {QStringLiteral("key"), keysyms});
}

const QString CyrillicEs = QStringLiteral("Cyrillic_es"); // in the place of the Latin C

} // namespace

class TestZKeyboardLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            QSKIP("real key events of a second keyboard layout need the xcb platform");
        }
        if (QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            QSKIP("needs setxkbmap (x11-xkb-utils) and xdotool");
        }
        // Latin first, Russian second, the second one active (Caps Lock switches).
        QVERIFY(run(QStringLiteral("setxkbmap"),
            {QStringLiteral("-layout"), QStringLiteral("us,ru"), QStringLiteral("-option"),
                QString(), QStringLiteral("-option"), QStringLiteral("grp:caps_toggle")}));
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_line = new QLineEdit(m_window.get());
        layout->addWidget(m_line);
        m_widget = new ZKeySequenceWidget(m_window.get());
        layout->addWidget(m_widget);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_line->setFocus();
        QTRY_VERIFY(m_line->hasFocus());
        QVERIFY(pressKeys(QStringLiteral("ISO_Next_Group")));
        // The premise: the key of the Latin C types the Cyrillic letter now.
        QVERIFY(pressKeys(CyrillicEs));
        QTRY_COMPARE(m_line->text(), QString(QChar(0x0441)));
    }

    void cleanupTestCase()
    {
        m_window.reset();
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            run(QStringLiteral("setxkbmap"),
                {QStringLiteral("-layout"), QStringLiteral("us"), QStringLiteral("-option"),
                    QString()});
        }
    }

    // Ctrl with the key in the place of the Latin C triggers the action of Ctrl+C.
    void shortcutTriggers()
    {
        auto *copy = new QAction(QStringLiteral("Copy"), m_window.get());
        copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
        m_window->addAction(copy);
        auto *plain = new QAction(QStringLiteral("Plain C"), m_window.get());
        plain->setShortcut(QKeySequence(QStringLiteral("Alt+C")));
        m_window->addAction(plain);
        QSignalSpy copied(copy, &QAction::triggered);
        QSignalSpy plainTriggered(plain, &QAction::triggered);
        m_widget->setFocus();
        QTRY_VERIFY(m_widget->hasFocus() || m_widget->focusProxy()->hasFocus());
        QVERIFY(pressKeys(QStringLiteral("ctrl+") + CyrillicEs));
        QTRY_COMPARE(copied.count(), 1);
        QVERIFY(pressKeys(QStringLiteral("alt+") + CyrillicEs));
        QTRY_COMPARE(plainTriggered.count(), 1);
        delete copy;
        delete plain;
    }

    // Recording stores the layout-independent form: the Latin key of the place.
    void recordingStoresTheLatinKey_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QKeySequence>("expected");
        QTest::newRow("Ctrl") << QStringLiteral("ctrl+") + CyrillicEs
                              << QKeySequence(QStringLiteral("Ctrl+C"));
        QTest::newRow("Alt") << QStringLiteral("alt+") + CyrillicEs
                             << QKeySequence(QStringLiteral("Alt+C"));
        QTest::newRow("Ctrl+Shift") << QStringLiteral("ctrl+shift+") + CyrillicEs
                                    << QKeySequence(QStringLiteral("Ctrl+Shift+C"));
    }

    void recordingStoresTheLatinKey()
    {
        QFETCH(QString, pressed);
        QFETCH(QKeySequence, expected);
        m_widget->setKeySequence(QKeySequence());
        m_widget->setMultiKeyShortcutsAllowed(false);
        QSignalSpy changed(m_widget, &ZKeySequenceWidget::keySequenceChanged);
        QTest::mouseClick(
            m_widget->findChild<QPushButton *>(QStringLiteral("zkeysequencewidget_button")),
            Qt::LeftButton);
        QVERIFY(m_widget->isRecording());
        QVERIFY(pressKeys(pressed));
        QVERIFY(changed.wait(5000));
        QCOMPARE(m_widget->keySequence(), expected);
    }

private:
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_line = nullptr; // children of m_window
    ZKeySequenceWidget *m_widget = nullptr;
};

QTEST_MAIN(TestZKeyboardLayouts)
#include "tst_zkeyboardlayouts.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// ZColorButton: bound by name, edited with the dialog, by drop and by paste, reset to its default.

#include "settingwidgetfixture.h"
#include "zplatformcapabilities_p.h"

#include <zcolorbutton.h>

#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

using namespace SettingWidgetFixture;

namespace {

// Must differ from the stored colour, or the page would start at its default and defaults() could
// not see the indicator go from on to off.
const QColor defaultColor(0x3d, 0xae, 0xe9);
const QColor storedColor(Qt::darkRed);

// Drags @p mime onto @p target and drops it there; true when the target took it.
bool drop(QWidget *target, QMimeData *mime)
{
    // The enter event comes first, as in a real drag: a target that refuses it is never sent the
    // drop. The data stays with the caller, which must keep it alive during the call.
    const QPointF at = QRectF(target->rect()).center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent dropEvent(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropEvent);
    return dropEvent.isAccepted();
}

// Sends the event directly to the button, with the position in both widget and screen coordinates.
// The result may be null, so callers check it before they use the menu.
QMenu *openContextMenu(ZColorButton *button)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, button->rect().center(),
        button->mapToGlobal(button->rect().center()));
    QApplication::sendEvent(button, &event);
    return waitForDialog<QMenu>(button);
}

// Compares the whole text including the "&" of the mnemonic, so callers have to pass it too.
// Returns null if no entry matches.
QAction *actionNamed(QMenu *menu, const QString &text)
{
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

// Takes a colour button through the ways its value can change, by program, dialog, drop, paste and
// reset, and checks that an accepted change is reported once and a refused one not at all. Page
// stores a colour other than the default, binds the button and shows itself, so tests can click at
// once. The dialog and the context menu open without blocking: a test triggers them, fetches them
// with waitForDialog() and then drives them itself. Widgets left open would make cleanup() fail,
// so tests close what they open.
class TestZColorButton : public QObject
{
    Q_OBJECT

private:
    struct Page : BoundPage
    {
        Page()
        {
            skeleton->addItemColor(QStringLiteral("AccentColor"), defaultColor);
            skeleton->setValue(QStringLiteral("AccentColor"), storedColor);
            skeleton->save();
            button = bind(new ZColorButton, QStringLiteral("AccentColor"));
            page.show();
        }
        QColor stored() const
        {
            return storedValue(QStringLiteral("AccentColor"), defaultColor).value<QColor>();
        }
        ZColorButton *button = nullptr;
    };

private Q_SLOTS:
    // The tests read and drive the dialog as a Qt widget, with its colour, options, title and
    // Escape key; a native dialog would be out of their reach.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void roundTrip()
    {
        Page p;
        QCOMPARE(p.button->color(), storedColor);
        QVERIFY(!p.manager->hasChanged());

        p.button->setColor(Qt::yellow);
        QVERIFY(p.manager->hasChanged());
        p.manager->updateSettings();
        QCOMPARE(p.stored(), QColor(Qt::yellow));

        // Changes the skeleton alone; the button follows with updateWidgets().
        p.skeleton->setValue(QStringLiteral("AccentColor"), QColor(Qt::cyan));
        p.manager->updateWidgets();
        QCOMPARE(p.button->color(), QColor(Qt::cyan));
    }

    // The first column picks the branch in userEdits(), the second is the colour that must arrive.
    // The alpha row guards against a drop that reads the name but loses its transparency.
    void userEdits_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("dialog") << QStringLiteral("dialog") << QColor(Qt::green);
        QTest::newRow("dropped colour") << QStringLiteral("drop color") << QColor(Qt::magenta);
        QTest::newRow("dropped name") << QStringLiteral("drop name") << QColor(0x12, 0x34, 0x56);
        QTest::newRow("dropped name with alpha")
            << QStringLiteral("drop name") << QColor(0x12, 0x34, 0x56, 0x80);
        QTest::newRow("pasted") << QStringLiteral("paste") << QColor(Qt::darkBlue);
    }

    void userEdits()
    {
        QFETCH(QString, how);
        QFETCH(QColor, expected);
        // Tested before the page is built, so a skipped row leaves no window behind.
        if (how == QLatin1String("paste")) {
            ZPK_SKIP_WITHOUT_CLIPBOARD();
        }
        Page p;
        QSignalSpy changed(p.button, &ZColorButton::changed);

        if (how == QLatin1String("dialog")) {
            // The click returns while the dialog is still open; a dialog run in its own event loop
            // would block the test here.
            QTest::mouseClick(p.button, Qt::LeftButton);
            auto *dialog = waitForDialog<QColorDialog>(p.button);
            QVERIFY(dialog);
            QCOMPARE(dialog->currentColor(), storedColor); // starts at the colour shown
            dialog->setCurrentColor(expected);
            dialog->accept();
        } else if (how == QLatin1String("drop color")) {
            auto mime = std::make_unique<QMimeData>();
            mime->setColorData(expected);
            QVERIFY(drop(p.button, mime.get()));
        } else if (how == QLatin1String("drop name")) {
            auto mime = std::make_unique<QMimeData>();
            // Wrapped in white space, as text copied from elsewhere often is. The name has the
            // form #AARRGGBB, so the row with alpha drops " #80123456" and a line feed, the opaque
            // one " #ff123456".
            mime->setText(QLatin1Char(' ') + expected.name(QColor::HexArgb) + QLatin1Char('\n'));
            QVERIFY(drop(p.button, mime.get()));
        } else {
            // A plain pointer, unlike in the drops above, because the clipboard takes ownership of
            // the data.
            auto *mime = new QMimeData;
            mime->setColorData(expected);
            QApplication::clipboard()->setMimeData(mime);
            p.button->setFocus();
            QTest::keySequence(p.button, QKeySequence::Paste);
        }

        QCOMPARE(p.button->color(), expected);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QColor>(), expected);
        QCOMPARE(p.modified->count(), 1);
        QVERIFY(p.manager->hasChanged());
        // Alpha is spelled out just where it matters: "#123456" for the opaque colour, "#80123456"
        // for the half transparent one.
        QCOMPARE(p.button->accessibleDescription(),
            expected.alpha() == 255 ? expected.name() : expected.name(QColor::HexArgb));
    }

    void refusedEdits()
    {
        Page p;
        QSignalSpy changed(p.button, &ZColorButton::changed);
        auto mime = std::make_unique<QMimeData>();
        mime->setText(QStringLiteral("not a colour"));
        QVERIFY(!drop(p.button, mime.get()));
        // The text from before is still in the data, so this drop offers a URL as well as a text
        // that names no colour.
        mime->setUrls({QUrl(QStringLiteral("file:///tmp/x"))});
        QVERIFY(!drop(p.button, mime.get()));

        QTest::mouseClick(p.button, Qt::LeftButton);
        auto *dialog = waitForDialog<QColorDialog>(p.button);
        QVERIFY(dialog);
        // Choosing a colour in the open dialog must not leak into the button; without accept() it
        // is dropped on reject().
        dialog->setCurrentColor(Qt::green);
        dialog->reject();
        QCOMPARE(p.button->color(), storedColor);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(p.modified->count(), 0);

        p.button->setColor(storedColor); // the same colour again is no change
        QCOMPARE(changed.count(), 0);
    }

    void alphaChannel()
    {
        ZColorButton button(QColor(10, 20, 30, 40));
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        auto *dialog = waitForDialog<QColorDialog>(&button);
        QVERIFY(dialog);
        QVERIFY(!dialog->testOption(QColorDialog::ShowAlphaChannel));
        dialog->reject();
        QCOMPARE(button.color(), QColor(10, 20, 30, 40)); // the alpha is kept when not offered

        // Takes effect with the next dialog; the one before was opened without the option and is
        // already closed.
        button.setAlphaChannelEnabled(true);
        QTest::mouseClick(&button, Qt::LeftButton);
        dialog = waitForDialog<QColorDialog>(&button);
        QVERIFY(dialog);
        QVERIFY(dialog->testOption(QColorDialog::ShowAlphaChannel));
        dialog->setCurrentColor(QColor(1, 2, 3, 4));
        dialog->accept();
        QCOMPARE(button.color(), QColor(1, 2, 3, 4));
    }

    void defaults()
    {
        Page p;
        // The button's own default, which its reset entry uses. It equals the default of the
        // skeleton item, so a reset also clears the page's indicator.
        p.button->setDefaultColor(defaultColor);
        p.manager->setDefaultsIndicatorsVisible(true);
        QVERIFY(!p.manager->isDefault());
        QCOMPARE(p.button->property(indicator).toBool(), true);

        p.manager->updateWidgetsDefault();
        QCOMPARE(p.button->color(), defaultColor);
        QVERIFY(p.manager->isDefault());
        QCOMPARE(p.button->property(indicator).toBool(), false);

        // Away from the default and back through the context menu.
        auto mime = std::make_unique<QMimeData>();
        mime->setColorData(QColor(Qt::red));
        QVERIFY(drop(p.button, mime.get()));
        QCOMPARE(p.button->property(indicator).toBool(), true);
        QMenu *menu = openContextMenu(p.button);
        QVERIFY(menu);
        QAction *reset = actionNamed(menu, QStringLiteral("&Reset to Default Color"));
        QVERIFY(reset);
        QVERIFY(reset->isEnabled());
        // Compared with the count so far, since the return to the default and the drop may already
        // have added to it; the reset must add exactly one.
        const int before = p.modified->count();
        reset->trigger();
        // Triggering the action by program does not close the menu as a click would.
        menu->close();
        QCOMPARE(p.button->color(), defaultColor);
        QCOMPARE(p.modified->count(), before + 1);
        QCOMPARE(p.button->property(indicator).toBool(), false);

        // At the default, or without one, there is nothing to reset to.
        menu = openContextMenu(p.button);
        QVERIFY(menu);
        QVERIFY(!actionNamed(menu, QStringLiteral("&Reset to Default Color"))->isEnabled());
        menu->close();
        ZColorButton noDefault(Qt::red);
        QSignalSpy changed(&noDefault, &ZColorButton::changed);
        // Without a default this must do nothing, neither clear the colour nor send a signal.
        noDefault.resetToDefault();
        QCOMPARE(noDefault.color(), QColor(Qt::red));
        QCOMPARE(changed.count(), 0);
    }

    void keyboard()
    {
        Page p;
        p.button->setFocus();
        QTest::keyClick(p.button, Qt::Key_Space);
        auto *dialog = waitForDialog<QColorDialog>(p.button);
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Waits, since the closed dialog may be deleted later through the event loop; the button
        // must not keep it as a child.
        QTRY_VERIFY(!p.button->findChild<QColorDialog *>());
        QCOMPARE(p.button->color(), storedColor);

        // Copy from one button, paste into another.
        ZPK_SKIP_WITHOUT_CLIPBOARD();
        // Emptied first, so that text left from an earlier copy cannot pass for the result.
        QApplication::clipboard()->clear();
        QTest::keySequence(p.button, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->mimeData()->text(), storedColor.name());
        ZColorButton other(Qt::white);
        QTest::keySequence(&other, QKeySequence::Paste);
        QCOMPARE(other.color(), storedColor);
    }

    void sizeHint()
    {
        ZColorButton button(Qt::red);
        const QSize hint = button.sizeHint();
        // Tied to the font and not to fixed pixels: with a font height of 16, the hint must be at
        // least 48 wide and 16 high.
        QVERIFY(hint.width() >= 3 * button.fontMetrics().height());
        QVERIFY(hint.height() >= button.fontMetrics().height());
        QVERIFY(hint.width() > hint.height());
    }

    void germanTexts() // last: gettext keeps the language once it translated
    {
        const German german;
        ZColorButton button;
        // A button made without a colour has none, and says so in words instead of giving a colour
        // code.
        QCOMPARE(button.accessibleDescription(), QStringLiteral("Keine Farbe"));
        button.show();
        QMenu *menu = openContextMenu(&button);
        QVERIFY(menu);
        QVERIFY(actionNamed(menu, QStringLiteral("Farbe &wählen …")));
        QVERIFY(actionNamed(menu, QStringLiteral("Auf &Standardfarbe zurücksetzen")));
        menu->close();
        button.openColorDialog();
        auto *dialog = waitForDialog<QColorDialog>(&button);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Farbe auswählen"));
        dialog->reject();
    }
};

QTEST_MAIN(TestZColorButton)
#include "tst_zcolorbutton.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// ZFontRequester: bound by name, the font shown in its own face, chosen in the font dialog.

#include "settingwidgetfixture.h"

#include <zfontrequester.h>

#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>

using namespace SettingWidgetFixture;

namespace {

// Checks a font chooser from three sides: as the editor of a font setting, as a label drawn in the
// chosen font, and as the opener of a QFontDialog. Tests with settings use Page, which stores a 13
// point font against a default of 10 points in the same family, so a round trip or a reset shows
// as a change of size. Dialog tests open the dialog with the button or openFontDialog(), fetch it
// with waitForDialog() and then accept or reject it as an object. That needs Qt's own dialog,
// which initTestCase() asks for before the first test.
QFont sized(const QString &family, qreal points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

// Two families the machine has, so that the fonts differ in more than their size.
QStringList twoFamilies()
{
    QStringList families = QFontDatabase::families();
    families.removeAll(QString());
    // With fewer than two families mid() returns what there is, so the result can hold one name or
    // none; callers test for an empty list before they take the last.
    return families.mid(0, 2);
}

} // namespace

class TestZFontRequester : public QObject
{
    Q_OBJECT

private:
    struct Page : BoundPage
    {
        // Both fonts use the application's family, which is at hand on any machine that runs the
        // test. The stored font is saved before the binding, so the page starts without changes
        // but away from the default.
        Page()
            : defaultFont(sized(QApplication::font().family(), 10))
            , storedFont(sized(QApplication::font().family(), 13))
        {
            skeleton->addItemFont(QStringLiteral("EditorFont"), defaultFont);
            skeleton->setValue(QStringLiteral("EditorFont"), storedFont);
            skeleton->save();
            requester = bind(new ZFontRequester, QStringLiteral("EditorFont"));
            page.show();
        }
        QFont stored() const
        {
            return storedValue(QStringLiteral("EditorFont"), defaultFont).value<QFont>();
        }
        QFont defaultFont;
        QFont storedFont;
        ZFontRequester *requester = nullptr;
    };

private Q_SLOTS:
    // A native dialog would be drawn by the platform, out of reach of the calls and key events the
    // tests use on the QFontDialog.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    // Polls, because a closed dialog or window may be deleted only once events are processed.
    void cleanup() { QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void roundTrip()
    {
        Page p;
        QCOMPARE(p.requester->selectedFont(), p.storedFont);
        QVERIFY(!p.manager->hasChanged());
        // The widget's own font is not the value.
        QCOMPARE(p.requester->font(), QApplication::font());

        // Differs from the stored font in size alone, 20 against 13 points, which has to be enough
        // to count as a change.
        const QFont bigger = sized(p.storedFont.family(), 20);
        p.requester->setSelectedFont(bigger);
        QVERIFY(p.manager->hasChanged());
        p.manager->updateSettings();
        QCOMPARE(p.stored(), bigger);

        // The other direction: the setting changes behind the widget's back, and updateWidgets()
        // has to bring it into view.
        p.skeleton->setValue(QStringLiteral("EditorFont"), p.defaultFont);
        p.manager->updateWidgets();
        QCOMPARE(p.requester->selectedFont(), p.defaultFont);
    }

    // The half point of 9.5 shows that sizes are not rounded; 72 points are too large for a line
    // on a settings page and have to be capped.
    void shownInItsOwnFace_data()
    {
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("capped");
        QTest::newRow("normal size") << 9.5 << false;
        QTest::newRow("large size") << 72.0 << true;
    }

    void shownInItsOwnFace()
    {
        QFETCH(qreal, points);
        QFETCH(bool, capped);
        const QStringList families = twoFamilies();
        if (families.isEmpty()) {
            QSKIP("No fonts installed");
        }
        ZFontRequester requester;
        // The last entry is the second family where the machine has two, so the label cannot pass
        // merely by keeping the first one.
        QFont font = sized(families.constLast(), points);
        font.setItalic(true);
        requester.setSelectedFont(font);
        QLabel *label = requester.label();
        QVERIFY(label->text().startsWith(families.constLast()));
        // The size is written as the locale does it, so 9.5 reads "9,5" where the comma is the
        // decimal sign.
        QVERIFY(label->text().contains(QLocale().toString(points)));
        QCOMPARE(label->font().family(), families.constLast());
        QVERIFY(label->font().italic());
        if (capped) {
            // The capped size lies between the widget's own size and the real one, so a large font
            // still looks larger than normal text.
            QVERIFY(label->font().pointSizeF() < points);
            QVERIFY(label->font().pointSizeF() > requester.font().pointSizeF());
            // The size hint stays that of a line of text, not of a 72 point one.
            QVERIFY(requester.sizeHint().height() < QFontMetrics(font).height());
        } else {
            QCOMPARE(label->font().pointSizeF(), points);
        }
    }

    void userEdit()
    {
        Page p;
        QSignalSpy selected(p.requester, &ZFontRequester::fontSelected);
        // The click returns while the dialog is open. A dialog run in a nested event loop would
        // hold the test here and never be answered.
        QTest::mouseClick(p.requester->button(), Qt::LeftButton);
        auto *dialog = waitForDialog<QFontDialog>(p.requester);
        QVERIFY(dialog);
        QVERIFY(!dialog->testOption(QFontDialog::MonospacedFonts));
        QCOMPARE(dialog->currentFont().family(), p.storedFont.family());
        QCOMPARE(dialog->currentFont().pointSizeF(), p.storedFont.pointSizeF());
        const QFont chosen = sized(p.storedFont.family(), 16);
        dialog->setCurrentFont(chosen);
        dialog->accept();

        // Choosing reports exactly once, and at once on accept(), without waiting for events.
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).value<QFont>().pointSizeF(), 16.0);
        QCOMPARE(p.requester->selectedFont().pointSizeF(), 16.0);
        QCOMPARE(p.modified->count(), 1);
        QVERIFY(p.manager->hasChanged());

        // Cancelled, or accepted unchanged: nothing is reported.
        p.requester->openFontDialog();
        dialog = waitForDialog<QFontDialog>(p.requester);
        QVERIFY(dialog);
        // Changed in the dialog and then rejected: the 30 points must show up neither in the
        // signal count nor in the selected font.
        dialog->setCurrentFont(sized(p.storedFont.family(), 30));
        dialog->reject();
        p.requester->openFontDialog();
        dialog = waitForDialog<QFontDialog>(p.requester);
        QVERIFY(dialog);
        dialog->accept();
        // Still the one signal of the first dialog, after a cancelled one and one accepted with
        // the 16 points it opened with.
        QCOMPARE(selected.count(), 1);
        QCOMPARE(p.requester->selectedFont().pointSizeF(), 16.0);
    }

    void fixedPitchOnly()
    {
        ZFontRequester requester(nullptr, true);
        QVERIFY(requester.isFixedPitchOnly());
        requester.show();
        requester.openFontDialog();
        auto *dialog = waitForDialog<QFontDialog>(&requester);
        QVERIFY(dialog);
        QVERIFY(dialog->testOption(QFontDialog::MonospacedFonts));
        dialog->reject();
        requester.setFixedPitchOnly(false);
        // Waits until the closed dialog is deleted. Otherwise the next search could find it, with
        // its old option, instead of the new one.
        QTRY_VERIFY(!requester.findChild<QFontDialog *>());
        requester.openFontDialog();
        dialog = waitForDialog<QFontDialog>(&requester);
        QVERIFY(dialog);
        QVERIFY(!dialog->testOption(QFontDialog::MonospacedFonts));
        dialog->reject();
    }

    void defaults()
    {
        Page p;
        // Stored 13 points against the default of 10, so the indicators have something to show.
        p.manager->setDefaultsIndicatorsVisible(true);
        QVERIFY(!p.manager->isDefault());
        // The indicator reaches the parts the style draws.
        QVERIFY(p.requester->property(indicator).toBool());
        QVERIFY(p.requester->label()->property(indicator).toBool());
        QVERIFY(p.requester->button()->property(indicator).toBool());
        p.manager->updateWidgetsDefault();
        QCOMPARE(p.requester->selectedFont(), p.defaultFont);
        QVERIFY(p.manager->isDefault());
        QVERIFY(!p.requester->label()->property(indicator).toBool());
        QVERIFY(!p.requester->button()->property(indicator).toBool());
    }

    void keyboard()
    {
        Page p;
        QVERIFY(p.showActive());
        p.requester->setFocus();
        // The focus set on the requester has to land on its button, or Space would open nothing
        // for keyboard users.
        QCOMPARE(QApplication::focusWidget(), p.requester->button());
        QTest::keyClick(p.requester->button(), Qt::Key_Space);
        auto *dialog = waitForDialog<QFontDialog>(p.requester);
        QVERIFY(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Escape closes and deletes the dialog and leaves the font as it was.
        QTRY_VERIFY(!p.requester->findChild<QFontDialog *>());
        QCOMPARE(p.requester->selectedFont(), p.storedFont);
        // The label only displays, so it must not become a stop of its own on the way through the
        // page with Tab.
        QCOMPARE(p.requester->label()->focusPolicy(), Qt::NoFocus);
    }

    void germanTexts() // last: gettext keeps the language once it translated
    {
        // Stays in scope to the end, since the dialog gets its title only when it opens below.
        const German german;
        ZFontRequester requester;
        QCOMPARE(requester.button()->text(), QStringLiteral("Auswählen …"));
        QCOMPARE(requester.button()->accessibleName(), QStringLiteral("Schrift auswählen"));
        requester.show();
        requester.openFontDialog();
        auto *dialog = waitForDialog<QFontDialog>(&requester);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Schrift auswählen"));
        dialog->reject();
    }
};

QTEST_MAIN(TestZFontRequester)
#include "tst_zfontrequester.moc"

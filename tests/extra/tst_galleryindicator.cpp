// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The gallery's defaults indicator can be read in every shipped colour scheme: its tint keeps a
// readable contrast with the text (the ratio of relative luminances used for web content),
// follows a change of scheme and leaves nothing behind when it goes.

#include "gallerywidgets.h"
#include "zcontrast_p.h"

#include <zcolorschememanager.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The dynamic property that switches the tint on a field; Page::mark() sets it on the bound
// widgets.
const char indicator[] = "_zorvan_highlight_neutral";

// A field and the text drawn on it, per kind of bound widget.
struct Field
{
    QWidget *widget;
    QPalette::ColorRole background;
    QPalette::ColorRole text;
};

// A window with one field of each kind and a plain label. The label is never marked, so its
// palette tells the tests when a change of scheme has reached the widgets.
struct Page
{
    Page()
    {
        auto *layout = new QVBoxLayout(&root);
        auto *spin = new QSpinBox;
        auto *check = new QCheckBox(QStringLiteral("Wrap long lines"));
        auto *combo = new QComboBox;
        combo->addItem(QStringLiteral("Compact"));
        label = new QLabel(QStringLiteral("A label"));
        // The casts give the braced list a single element type. The layout already belongs to
        // root, so addWidget() makes root the parent, and the widgets are deleted with it.
        for (QWidget *widget : {static_cast<QWidget *>(spin), static_cast<QWidget *>(check),
                 static_cast<QWidget *>(combo), static_cast<QWidget *>(label)}) {
            layout->addWidget(widget);
        }
        fields = {{spin, QPalette::Base, QPalette::Text},
            {check, QPalette::Window, QPalette::WindowText},
            {combo, QPalette::Button, QPalette::ButtonText}};
        galleryShowDefaultsIndicators(&root);
        root.show(); // a window that was never shown does not hear of palette changes
    }
    void mark(bool on)
    {
        for (const Field &field : std::as_const(fields)) {
            field.widget->setProperty(indicator, on);
        }
    }
    QWidget root;
    QList<Field> fields;
    QLabel *label = nullptr;
};

} // namespace

// The tests share one scheme manager, and the active scheme belongs to the whole application. Each
// test therefore activates the scheme it needs before it builds its page.
class GalleryIndicatorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Set before the manager is made. The checks below stop the run early when the schemes are
        // not there, as an invalid index stands for the style's own palette and not for an error.
        qputenv("XDG_DATA_DIRS", ZPK_BUILD_DATADIR); // the shipped schemes, as built
        m_schemes = std::make_unique<ZColorSchemeManager>();
        QVERIFY(m_schemes->indexForScheme(QStringLiteral("Daylight")).isValid());
        QVERIFY(m_schemes->indexForScheme(QStringLiteral("Nightfall")).isValid());
    }
    // The invalid index brings the style's palette back. The manager goes with the test object,
    // which QTEST_MAIN destroys before the application.
    void cleanupTestCase() { m_schemes->activateScheme(QModelIndex()); }

    void readableInEveryScheme_data();
    void readableInEveryScheme();
    void followsASchemeChange();

private:
    std::unique_ptr<ZColorSchemeManager> m_schemes;
};

void GalleryIndicatorTest::readableInEveryScheme_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("light: Daylight") << QStringLiteral("Daylight");
    QTest::newRow("dark: Nightfall") << QStringLiteral("Nightfall");
    // The empty id names no scheme; the test then expects activeSchemeId() to be empty as well.
    QTest::newRow("the style's own palette") << QString();
}

// Compares marked fields with the application's palette, first with the marks on and then with
// them cleared.
void GalleryIndicatorTest::readableInEveryScheme()
{
    QFETCH(QString, scheme);
    m_schemes->activateScheme(m_schemes->indexForScheme(scheme));
    QCOMPARE(m_schemes->activeSchemeId(), scheme);
    // Taken after the scheme is active and before any mark, so it holds the colours of an unmarked
    // field.
    const QPalette plain = QApplication::palette();

    Page page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.root));
    page.mark(true);
    for (const Field &field : std::as_const(page.fields)) {
        const QPalette shown = field.widget->palette();
        // The disabled colours are not checked.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QByteArray name = QByteArray(field.widget->metaObject()->className())
                + (group == QPalette::Active ? " active" : " inactive");
            // Marked: the field differs plainly from an unmarked one...
            const QColor background = shown.color(group, field.background);
            // Equal luminance would give 1, so the tint has to stand out from the plain background
            // by more than 15 percent.
            QVERIFY2(contrast(background, plain.color(group, field.background)) > 1.15, name);
            // ...its text is the scheme's own, and reads well on it.
            QCOMPARE(shown.color(group, field.text), plain.color(group, field.text));
            const double ratio = contrast(background, shown.color(group, field.text));
            // 4.5 is the least contrast the web content guidelines ask for text of normal size.
            QVERIFY2(ratio >= 4.5, name + ' ' + QByteArray::number(ratio));
        }
        // A check box does not paint its own background by default, so a tint in its palette would
        // stay invisible without this.
        QVERIFY(field.widget->autoFillBackground());
    }

    page.mark(false);
    for (const Field &field : std::as_const(page.fields)) {
        QCOMPARE(field.widget->palette().color(QPalette::Active, field.background),
            plain.color(QPalette::Active, field.background));
        // Equal colours are not enough: a role still set explicitly would keep its colour at the
        // next change of scheme. The mask of a default palette has no role set.
        QCOMPARE(field.widget->palette().resolveMask(), QPalette().resolveMask());
    }
    // Field 1 is the check box, whose background filling has to be switched off again with the
    // mark.
    QVERIFY(!page.fields.at(1).widget->autoFillBackground());
}

// The marks stay on through two changes of scheme and are cleared only under the last one, so a
// palette remembered from an earlier scheme would show.
void GalleryIndicatorTest::followsASchemeChange()
{
    constexpr QPalette::ColorGroup active = QPalette::Active;
    m_schemes->activateScheme(m_schemes->indexForScheme(QStringLiteral("Daylight")));
    Page page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.root));
    page.mark(true);
    const QColor lightTint = page.fields.at(0).widget->palette().color(active, QPalette::Base);

    m_schemes->activateScheme(m_schemes->indexForScheme(QStringLiteral("Nightfall")));
    // The application's palette changes at once, while the widgets follow later; hence the wait on
    // the unmarked label before the fields are looked at.
    const QPalette dark = QApplication::palette();
    // Widgets hear of the new palette through the event loop.
    QTRY_COMPARE(page.label->palette().color(active, QPalette::WindowText),
        dark.color(active, QPalette::WindowText));
    for (const Field &field : std::as_const(page.fields)) {
        const QPalette shown = field.widget->palette();
        QCOMPARE(shown.color(active, field.text), dark.color(active, field.text));
        // The expected tint is worked out from Nightfall's own background and highlight, so one
        // still mixed from Daylight's colours fails.
        QCOMPARE(shown.color(active, field.background),
            galleryIndicatorColor(
                dark.color(active, field.background), dark.color(active, QPalette::Highlight)));
    }
    QVERIFY(page.fields.at(0).widget->palette().color(active, QPalette::Base) != lightTint);

    // Back to the style's palette: marks cleared there leave the plain palette behind.
    m_schemes->activateScheme(QModelIndex());
    const QPalette plain = QApplication::palette();
    QTRY_COMPARE(page.label->palette().color(active, QPalette::WindowText),
        plain.color(active, QPalette::WindowText));
    // Cleared only once the label shows the plain palette.
    page.mark(false);
    for (const Field &field : std::as_const(page.fields)) {
        QCOMPARE(field.widget->palette().color(active, field.background),
            plain.color(active, field.background));
        QCOMPARE(
            field.widget->palette().color(active, field.text), plain.color(active, field.text));
    }
}

QTEST_MAIN(GalleryIndicatorTest)
#include "tst_galleryindicator.moc"

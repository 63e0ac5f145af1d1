// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "commandbarshadoweffect_p.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// Compares a caching shadow effect with Qt's own drop shadow: both have to give the same picture,
// while counters show how often the caching one blurred or rendered its source. Each test builds
// two equal Scenes, one for each effect, and makes the same change in both. It then compares
// window grabs, or pictures read from the screen, and looks at how far the counters moved since
// the first comparison. Where the platform does not let a program read its screen, the screen
// pictures are null on both sides and those comparisons hold trivially.
bool screenCanBeRead()
{
    return QGuiApplication::platformName() != QLatin1String("wayland");
}

// A window with a box in it whose opaque part is a label; the box carries the effect.
struct Scene
{
    QWidget window;
    QWidget *box;
    QLabel *label;
    // Takes an effect made with new: setGraphicsEffect() hands it to the box, which goes with the
    // window. The label covers the whole box, so the opaque outline is 180x120 at (60, 40) and the
    // window below it ends up darker through the shadow.
    explicit Scene(QGraphicsDropShadowEffect *effect, QPoint at = QPoint(0, 0))
    {
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.move(at);
        window.resize(320, 240);
        window.setAutoFillBackground(true);
        box = new QWidget(&window);
        box->setGeometry(60, 40, 180, 120);
        label = new QLabel(QStringLiteral("Save As"), box);
        label->setAutoFillBackground(true);
        label->setGeometry(0, 0, 180, 120);
        effect->setColor(QColor(0, 0, 0, 200));
        effect->setOffset(0, 4);
        effect->setBlurRadius(48);
        effect->setParent(box);
        box->setGraphicsEffect(effect);
        window.show();
    }
    // Paints the whole window anew within the call, so it needs neither the screen nor the event
    // loop.
    QImage shot() { return window.grab().toImage(); }
    // What the window shows on the screen: painted by the event loop, parts of it only.
    // What the window shows on the screen; a null picture where the platform gives none of
    // its screen (Wayland), and the checks on the screen are skipped.
    QImage onScreen()
    {
        if (!screenCanBeRead()) {
            return QImage();
        }
        // RGB32 leaves the alpha channel out of the comparison of two screen pictures.
        return window.screen()
            ->grabWindow(window.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

class tst_CommandBarShadowEffect : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void drawsWhatTheDropShadowDraws_data();
    void drawsWhatTheDropShadowDraws();
    void outlineFollowingGeometry_data();
    void outlineFollowingGeometry();
    void childWithAnEffectOfItsOwn();
};

void tst_CommandBarShadowEffect::drawsWhatTheDropShadowDraws_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("newBlurs");

    QTest::newRow("new text: the same outline") << "text" << 0;
    QTest::newRow("nothing") << "" << 0;
    QTest::newRow("resized") << "resize" << 1;
    QTest::newRow("another colour") << "colour" << 1;
    QTest::newRow("another radius") << "radius" << 1;
    // The box stays 180x120 while the label shrinks to 60 rows, so a cache that looked at the size
    // alone would keep the old shadow and fail this row.
    QTest::newRow("the opaque part changes, the size stays") << "shape" << 1;
}

void tst_CommandBarShadowEffect::drawsWhatTheDropShadowDraws()
{
    QFETCH(QString, change);
    QFETCH(int, newBlurs);
    auto *cached = new CommandBarShadowEffect;
    Scene ours(cached);
    // Both windows may lie on top of each other here, since this test compares grabs and not the
    // screen.
    Scene qts(new QGraphicsDropShadowEffect);
    QVERIFY(QTest::qWaitForWindowExposed(&ours.window));
    QVERIFY(QTest::qWaitForWindowExposed(&qts.window));

    const QImage first = ours.shot();
    QCOMPARE(first, qts.shot());
    // There is a shadow: below the box the window is darker than far from it.
    QVERIFY(qGray(first.pixel(150, 165)) < qGray(first.pixel(5, 5)));
    // How often the platform has painted by now is unknown, so this count is just a base and the
    // later check uses the difference.
    const int blurs = cached->blurCount();
    QVERIFY(blurs >= 1);

    for (Scene *scene : {&ours, &qts}) {
        // One cast serves both scenes because the caching effect derives from Qt's; the setters
        // below are those of the base class.
        auto *effect = static_cast<QGraphicsDropShadowEffect *>(scene->box->graphicsEffect());
        if (change == QLatin1String("text")) {
            scene->label->setText(QStringLiteral("Zoom In"));
        } else if (change == QLatin1String("resize")) {
            scene->box->resize(200, 100);
            scene->label->resize(200, 100);
        } else if (change == QLatin1String("colour")) {
            effect->setColor(QColor(90, 0, 0, 160));
        } else if (change == QLatin1String("radius")) {
            effect->setBlurRadius(12);
        } else if (change == QLatin1String("shape")) {
            scene->label->setGeometry(0, 0, 180, 60); // the lower half is see-through now
        }
    }
    // No events are handled between the change and this grab, so resizing both box and label still
    // counts as one new blur.
    const QImage second = ours.shot();
    QCOMPARE(second, qts.shot());
    QCOMPARE(cached->blurCount() - blurs, newBlurs);
    if (change == QLatin1String("text")) {
        // Had the new text left no trace, the equal pictures above would prove nothing.
        QVERIFY(second != first);
    }
}

void tst_CommandBarShadowEffect::outlineFollowingGeometry_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("newRenders");

    QTest::newRow("new text, repainted alone") << "text" << 0;
    QTest::newRow("nothing") << "" << 0;
    QTest::newRow("resized") << "resize" << 1;
    QTest::newRow("another colour") << "colour" << 1;
    QTest::newRow("another palette") << "palette" << 1;
}

// Tests the mode in which the effect takes its outline from the geometry, so that new text inside
// the box costs no render of the source.
void tst_CommandBarShadowEffect::outlineFollowingGeometry()
{
    QFETCH(QString, change);
    QFETCH(int, newRenders);
    auto *cached = new CommandBarShadowEffect;
    cached->setOutlineFollowsGeometry(true);
    Scene ours(cached);
    // The windows are 320 wide, so asking for x 400 keeps this one clear of the other, which would
    // otherwise show up in its screen picture.
    Scene qts(new QGraphicsDropShadowEffect, QPoint(400, 0));
    QVERIFY(QTest::qWaitForWindowExposed(&ours.window));
    QVERIFY(QTest::qWaitForWindowExposed(&qts.window));
    QCoreApplication::processEvents();

    const QImage first = ours.shot();
    QCOMPARE(first, qts.shot());
    QTRY_COMPARE(ours.onScreen(), qts.onScreen());
    const QImage screen = ours.onScreen();
    // The platform test has to come first: without a readable screen the picture is null and has
    // no pixels to ask for.
    QVERIFY(!screenCanBeRead() || qGray(screen.pixel(150, 165)) < qGray(screen.pixel(5, 5)));
    const int renders = cached->sourceRenderCount();
    const int blurs = cached->blurCount();
    QVERIFY(renders >= 1);

    for (Scene *scene : {&ours, &qts}) {
        auto *effect = static_cast<QGraphicsDropShadowEffect *>(scene->box->graphicsEffect());
        if (change == QLatin1String("text")) {
            scene->label->setText(QStringLiteral("Zoom In"));
            scene->label->repaint(); // the label alone, as a list repaints its rows
        } else if (change == QLatin1String("resize")) {
            scene->box->resize(200, 100);
            scene->label->resize(200, 100);
        } else if (change == QLatin1String("colour")) {
            effect->setColor(QColor(90, 0, 0, 160));
        } else if (change == QLatin1String("palette")) {
            QPalette palette = scene->box->palette();
            palette.setColor(QPalette::Window, QColor(40, 120, 40));
            scene->box->setPalette(palette);
        }
    }
    QCoreApplication::processEvents();
    QTRY_COMPARE(ours.onScreen(), qts.onScreen());
    // Painted on the screen without rendering the source into a pixmap, unless the outline may
    // have changed.
    QCOMPARE(cached->sourceRenderCount() - renders, newRenders);
    const QImage second = ours.shot();
    QCOMPARE(second, qts.shot());
    // The grab in between repaints the whole window, and even that may not add a render.
    QCOMPARE(cached->sourceRenderCount() - renders, newRenders);
    // A render may find the same outline as before and keep its blur, so for a change expecting 1
    // render both 0 and 1 new blurs pass.
    QVERIFY(cached->blurCount() - blurs <= newRenders);
    if (change == QLatin1String("text")) {
        QVERIFY(second != first);
    }
}

// Puts an effect inside the effect. A painter warning logged during the test fails it, even where
// the pictures agree.
void tst_CommandBarShadowEffect::childWithAnEffectOfItsOwn()
{
    // A faded label on the box, as the bar's list shows when nothing matches.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QPainter|Painter not active")));
    auto *cached = new CommandBarShadowEffect;
    cached->setOutlineFollowsGeometry(true);
    Scene ours(cached);
    Scene qts(new QGraphicsDropShadowEffect, QPoint(400, 0));
    QList<QLabel *> faded;
    for (Scene *scene : {&ours, &qts}) {
        auto *label = new QLabel(QStringLiteral("Nothing"), scene->label);
        label->setGeometry(20, 60, 120, 30);
        auto *opacity = new QGraphicsOpacityEffect(label);
        opacity->setOpacity(0.5);
        label->setGraphicsEffect(opacity);
        faded.append(label);
    }
    QVERIFY(QTest::qWaitForWindowExposed(&ours.window));
    QVERIFY(QTest::qWaitForWindowExposed(&qts.window));
    QCoreApplication::processEvents();
    QTRY_COMPARE(ours.onScreen(), qts.onScreen());
    QCOMPARE(ours.shot(), qts.shot());

    for (QLabel *label : std::as_const(faded)) {
        label->setText(QStringLiteral("Still nothing"));
        label->repaint();
    }
    QCoreApplication::processEvents();
    QTRY_COMPARE(ours.onScreen(), qts.onScreen());
    // The faded text is there, paler than the label's own.
    if (!screenCanBeRead()) {
        return;
    }
    const QImage screen = ours.onScreen();
    bool inked = false;
    // The loops cover the faded label's rectangle in window coordinates: 60 + 20 = 80 and 40 + 60
    // = 100, with 120x30 pixels, hence x 80 to 199 and y 100 to 129. Ink is a pixel more than 20
    // grey levels darker than (62, 42), a spot just inside the box's top left corner.
    for (int x = 80; x < 200 && !inked; ++x) {
        for (int y = 100; y < 130 && !inked; ++y) {
            inked = qGray(screen.pixel(x, y)) < qGray(screen.pixel(62, 42)) - 20;
        }
    }
    QVERIFY(inked);
}

QTEST_MAIN(tst_CommandBarShadowEffect)
#include "tst_commandbarshadoweffect.moc"

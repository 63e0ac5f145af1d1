// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Unchecked check boxes and radio buttons can be seen in the gallery in every shipped colour
// scheme, on a page and in a menu: their edge stands out from the background they sit on by at
// least 3:1 (WCAG 2's contrast for the parts of a control), as rendered by the gallery's style.

#include "gallerystyle.h"
#include "gallerywindow.h"

#include <zcolorschememanager.h>

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTest>

#include <cmath>

namespace {

double luminance(QRgb pixel)
{
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel))
        + 0.0722 * linear(qBlue(pixel));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most frequent colour of the picture: the background.
QRgb background(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb most = 0;
    int count = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > count) {
            count = it.value();
            most = it.key();
        }
    }
    return most;
}

// The strongest contrast to the background inside @p area: where the control's edge is drawn.
double strongest(const QImage &image, const QRect &area)
{
    const QRgb back = background(image);
    double best = 1;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            best = std::max(best, contrast(image.pixel(x, y), back));
        }
    }
    return best;
}

QImage picture(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class GalleryEdgesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("zpanelkit-gallery"));
        QCoreApplication::setOrganizationName(QStringLiteral("zpanelkit"));
        qputenv("XDG_DATA_DIRS", ZPK_BUILD_DATADIR); // the shipped schemes, as built
    }

    void uncheckedControlsStandOut_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("style"); // chosen while the gallery runs; empty: Qt's default
        QTest::newRow("light: Daylight") << QStringLiteral("Daylight") << QString();
        QTest::newRow("dark: Nightfall") << QStringLiteral("Nightfall") << QString();
        if (QStyleFactory::keys().contains(QStringLiteral("Windows"), Qt::CaseInsensitive)) {
            QTest::newRow("dark: Nightfall, Windows style chosen")
                << QStringLiteral("Nightfall") << QStringLiteral("Windows");
        }
    }

    void uncheckedControlsStandOut()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, style);
        GalleryWindow window;
        galleryInstallDemos(&window);
        window.show();
        QVERIFY(qobject_cast<GalleryStyle *>(QApplication::style()));
        if (!style.isEmpty()) {
            // As Settings > Application Style does: the gallery's layer comes over it again.
            QApplication::setStyle(style);
            QTRY_VERIFY(qobject_cast<GalleryStyle *>(QApplication::style()));
            QVERIFY(qobject_cast<GalleryStyle *>(QApplication::style())
                        ->baseStyle()
                        ->name()
                        .compare(style, Qt::CaseInsensitive)
                == 0);
        }
        auto *schemes = window.findChild<ZColorSchemeManager *>();
        QVERIFY(schemes);
        QVERIFY(schemes->indexForScheme(scheme).isValid());
        schemes->activateScheme(schemes->indexForScheme(scheme));
        QCoreApplication::processEvents();

        // On a page of the window: controls without a label, so that only their edge and field
        // differ from the page.
        auto *page = new QWidget;
        auto *check = new QCheckBox(page);
        auto *radio = new QRadioButton(page);
        radio->move(0, 40);
        page->resize(80, 80);
        window.tabs()->addTab(page, QStringLiteral("Edges"));
        window.tabs()->setCurrentWidget(page);
        QCoreApplication::processEvents();
        const QImage onPage = picture(page);
        QVERIFY(!onPage.isNull());
        for (QWidget *control : {static_cast<QWidget *>(check), static_cast<QWidget *>(radio)}) {
            const double ratio = strongest(onPage, control->geometry());
            QVERIFY2(ratio >= 3,
                qPrintable(QStringLiteral("%1 on the page: %2:1")
                               .arg(QString::fromLatin1(control->metaObject()->className()))
                               .arg(ratio, 0, 'f', 2)));
        }

        if (!style.isEmpty()) {
            // The Windows style draws no box for an unchecked menu entry at all, by its design.
            schemes->activateScheme(QModelIndex());
            return;
        }
        // In a menu: a check box entry, unchecked, without text.
        QMenu menu(&window);
        QAction *entry = menu.addAction(QString());
        entry->setCheckable(true);
        menu.popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        const QImage inMenu = picture(&menu);
        // The menu's own frame is left out.
        const QRect item = menu.actionGeometry(entry).adjusted(2, 1, -2, -1);
        const double ratio = strongest(inMenu, item);
        menu.hide();
        QVERIFY2(ratio >= 3, qPrintable(QStringLiteral("in a menu: %1:1").arg(ratio, 0, 'f', 2)));
        schemes->activateScheme(QModelIndex());
    }
};

QTEST_MAIN(GalleryEdgesTest)
#include "tst_galleryedges.moc"

// The gallery renders its pictures without a display, and none of them is blank.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class GalleryScreenshotsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rendersEveryPicture();
};

static int distinctColours(const QImage &image, int limit)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y));
            if (colours.size() >= limit) {
                return int(colours.size());
            }
        }
    }
    return int(colours.size());
}

void GalleryScreenshotsTest::rendersEveryPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess gallery;
    gallery.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gallery.start(QStringLiteral(GALLERY_EXE), {QStringLiteral("--screenshots"), dir.path()});
    QVERIFY(gallery.waitForStarted());
    QVERIFY2(gallery.waitForFinished(240000), "the gallery did not finish");
    QCOMPARE(gallery.exitStatus(), QProcess::NormalExit);
    QCOMPARE(gallery.exitCode(), 0);
    QVERIFY(gallery.readAllStandardOutput().contains(dir.path().toUtf8()));

    // What the README shows: the window, each settings page, the command bar with a typed
    // pattern, the hamburger menu, the recent files and the language menu.
    const QStringList expected = {
        QStringLiteral("mainwindow"),
        QStringLiteral("configdialog-editor"),
        QStringLiteral("configdialog-network"),
        QStringLiteral("configdialog-appearance"),
        QStringLiteral("settingsbinding"),
        QStringLiteral("commandbar"),
        QStringLiteral("hamburgermenu"),
        QStringLiteral("recentfiles"),
        QStringLiteral("languagemenu"),
        QStringLiteral("colorschememenu"),
        QStringLiteral("stylemenu"),
        QStringLiteral("viewstate"),
    };
    const QStringList produced = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    for (const QString &name : expected) {
        QVERIFY2(produced.contains(name + QLatin1String(".png")), qPrintable(name));
    }
    for (const QString &file : produced) {
        const QImage image(dir.filePath(file));
        QVERIFY2(!image.isNull(), qPrintable(file));
        QVERIFY2(image.width() >= 50 && image.height() >= 20, qPrintable(file));
        // A picture of a real widget has text, frames and icons: many colours.
        QVERIFY2(distinctColours(image, 16) >= 16, qPrintable(file + QLatin1String(" is blank")));
    }
}

QTEST_GUILESS_MAIN(GalleryScreenshotsTest)
#include "tst_galleryscreenshots.moc"

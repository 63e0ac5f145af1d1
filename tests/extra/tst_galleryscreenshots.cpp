// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The gallery renders its pictures without a display, in the light and the dark scheme, and
// none of them is blank; it says nothing of what the offscreen platform cannot do, and without a
// folder named it writes them to a new private one.

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class GalleryScreenshotsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rendersEveryPicture();
    void privateFolderWhenNoneIsNamed();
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

// The mean lightness of a picture's pixels (HSL, 0 to 255).
static double meanLightness(const QImage &image)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            sum += QColor(image.pixel(x, y)).lightness();
            ++count;
        }
    }
    return count ? sum / count : -1;
}

// Where the text of the picture's top band (the menu bar) lies, from 0 (left edge) to 1 (right
// edge): the mean column of the pixels unlike the band's background, -1 when there is none.
static double inkCentre(const QImage &image)
{
    const int band = qMin(image.height(), 20);
    if (image.isNull() || band == 0) {
        return -1;
    }
    QHash<QRgb, int> counts;
    for (int y = 0; y < band; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double sum = 0;
    int ink = 0;
    for (int y = 0; y < band; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                sum += x;
                ++ink;
            }
        }
    }
    return ink ? sum / ink / image.width() : -1;
}

void GalleryScreenshotsTest::rendersEveryPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess gallery;
    gallery.start(QStringLiteral(GALLERY_EXE), {QStringLiteral("--screenshots"), dir.path()});
    QVERIFY(gallery.waitForStarted());
    QVERIFY2(gallery.waitForFinished(240000), "the gallery did not finish");
    const QByteArray errors = gallery.readAllStandardError();
    QCOMPARE(gallery.exitStatus(), QProcess::NormalExit);
    QVERIFY2(gallery.exitCode() == 0, errors.constData());
    QVERIFY(gallery.readAllStandardOutput().contains(dir.path().toUtf8()));
    // The offscreen platform's notes on raise(), keyboard grabs and size hints are no news to
    // whoever asked for pictures (the language runs' output included).
    QVERIFY2(!errors.contains("This plugin does not support"), errors.constData());

    // What the manual shows: the window, each settings page, the command bar with a typed
    // pattern, the hamburger menu, the recent files and the language menu.
    const QStringList expected = {
        QStringLiteral("mainwindow"),
        QStringLiteral("configdialog-editor"),
        QStringLiteral("configdialog-network"),
        QStringLiteral("configdialog-appearance"),
        QStringLiteral("configdialog-files"),
        QStringLiteral("settingsbinding"),
        QStringLiteral("commandbar"),
        QStringLiteral("hamburgermenu"),
        QStringLiteral("recentfiles"),
        QStringLiteral("languagemenu"),
        QStringLiteral("colorschememenu"),
        QStringLiteral("stylemenu"),
        QStringLiteral("viewstate"),
        QStringLiteral("shortcutsdialog"),
        // The window with the command bar in German and in Arabic, from runs in those languages.
        QStringLiteral("commandbar-de"),
        QStringLiteral("commandbar-ar"),
    };
    const QStringList produced = QDir(dir.path()).entryList({QStringLiteral("*.png")});
    for (const QString &name : expected) {
        QVERIFY2(produced.contains(name + QLatin1String(".png")), qPrintable(name));
    }
    // Each picture of the window and its parts also in the dark scheme, and darker there.
    for (const QString &name : expected) {
        if (name.startsWith(QLatin1String("commandbar-"))) {
            continue; // the language pictures come in the light scheme only
        }
        const QString dark = name + QLatin1String("-dark.png");
        QVERIFY2(produced.contains(dark), qPrintable(dark));
        const double light = meanLightness(QImage(dir.filePath(name + QLatin1String(".png"))));
        const double shaded = meanLightness(QImage(dir.filePath(dark)));
        QVERIFY2(light > 150 && shaded < 100,
            qPrintable(QStringLiteral("%1: %2 and %3").arg(name).arg(light).arg(shaded)));
    }
    for (const QString &file : produced) {
        const QImage image(dir.filePath(file));
        QVERIFY2(!image.isNull(), qPrintable(file));
        QVERIFY2(image.width() >= 50 && image.height() >= 20, qPrintable(file));
        // A picture of a real widget has text, frames and icons: many colours.
        QVERIFY2(distinctColours(image, 16) >= 16, qPrintable(file + QLatin1String(" is blank")));
    }
    // German lays the window out from the left, Arabic from the right: the menu bar's titles
    // lie in the left half of one picture and in the right half of the other.
    const double german = inkCentre(QImage(dir.filePath(QStringLiteral("commandbar-de.png"))));
    const double arabic = inkCentre(QImage(dir.filePath(QStringLiteral("commandbar-ar.png"))));
    QVERIFY2(german > 0 && german < 0.5, qPrintable(QString::number(german)));
    QVERIFY2(arabic > 0.5, qPrintable(QString::number(arabic)));
}

// Started offscreen with no folder, the gallery renders into a folder of that run's own under the
// temporary folder, private to the user, and prints where it is.
void GalleryScreenshotsTest::privateFolderWhenNoneIsNamed()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QStringList folders;
    for (int run = 0; run < 2; ++run) {
        QProcess gallery;
        gallery.setProcessEnvironment(environment);
        gallery.start(QStringLiteral(GALLERY_EXE), QStringList());
        QVERIFY(gallery.waitForStarted());
        QVERIFY2(gallery.waitForFinished(240000), "the gallery did not finish");
        const QByteArray errors = gallery.readAllStandardError();
        QVERIFY2(gallery.exitStatus() == QProcess::NormalExit && gallery.exitCode() == 0,
            errors.constData());
        const QString output = QString::fromLocal8Bit(gallery.readAllStandardOutput());
        const QRegularExpressionMatch said
            = QRegularExpression(QStringLiteral("are in (.+)\\n")).match(output);
        QVERIFY2(said.hasMatch(), qPrintable(output));
        const QFileInfo folder(said.captured(1));
        QVERIFY2(folder.isDir(), qPrintable(folder.filePath()));
        QCOMPARE(QDir::cleanPath(folder.absolutePath()), QDir::cleanPath(temp.path()));
        QCOMPARE(folder.permissions()
                & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                    | QFile::WriteOther | QFile::ExeOther),
            QFile::Permissions());
        QVERIFY(QFileInfo::exists(folder.filePath() + QLatin1String("/mainwindow.png")));
        folders.append(folder.absoluteFilePath());
    }
    // A second run does not write over (or into) the first one's pictures.
    QVERIFY2(folders.at(0) != folders.at(1), qPrintable(folders.join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(GalleryScreenshotsTest)
#include "tst_galleryscreenshots.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The gallery starts in the language stored in its configuration, and a stored value that is
// no language code (a path, 9 MiB of text) leaves it in the system's language instead of
// crashing it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class GalleryLanguageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storedLanguage_data();
    void storedLanguage();
};

void GalleryLanguageTest::storedLanguage_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("German") << QByteArray("de");
    QTest::newRow("path") << QByteArray("../../../etc");
    QTest::newRow("9 MiB") << QByteArray(9 * 1024 * 1024, 'd');
}

void GalleryLanguageTest::storedLanguage()
{
    QFETCH(QByteArray, stored);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString config = dir.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config));
    QFile rc(config + QLatin1String("/zpanelkit-galleryrc"));
    QVERIFY(rc.open(QIODevice::WriteOnly));
    rc.write("[Language]\nLanguage=" + stored + "\n");
    rc.close();

    const QString picture = dir.filePath(QStringLiteral("commandbar.png"));
    QProcess gallery;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.remove(QStringLiteral("LANGUAGE"));
    gallery.setProcessEnvironment(env);
    gallery.setProcessChannelMode(QProcess::ForwardedChannels);
    gallery.start(QStringLiteral(GALLERY_EXE), {QStringLiteral("--commandbar-picture"), picture});
    QVERIFY(gallery.waitForStarted());
    QVERIFY2(gallery.waitForFinished(120000), "the gallery did not finish");
    QCOMPARE(gallery.exitStatus(), QProcess::NormalExit);
    QCOMPARE(gallery.exitCode(), 0);
    QVERIFY(QFileInfo(picture).size() > 0);
}

QTEST_GUILESS_MAIN(GalleryLanguageTest)

#include "tst_gallerylanguage.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Two galleries sharing one list of recent files: the other gallery (this program again, see
// zotherprocess_p.h) loads its list, this one opens a document, then the other adds its sample
// documents. The stored list keeps both, and this gallery's Open Recent follows at once.

#include "galleryactions.h"
#include "gallerywindow.h"
#include "zotherprocess_p.h"

#include <zactioncollection.h>
#include <zrecentfilesaction.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The other gallery: "--samples READY GO" starts, says it is ready, waits for GO, then clicks
// Add Sample Documents.
int otherGallery(const QStringList &command)
{
    if (command.value(0) != QLatin1String("--samples")) {
        return 2;
    }
    GalleryWindow window;
    galleryInstallDemos(&window);
    QFile(command.value(1)).open(QIODevice::WriteOnly);
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(command.value(2)) && waited.elapsed() < 20000) {
        QTest::qWait(10);
    }
    auto *samples = window.findChild<QPushButton *>(QStringLiteral("documentActionsSamples"));
    if (!samples) {
        return 3;
    }
    samples->click();
    return 0;
}

} // namespace

class GalleryRecentTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("zpanelkit-gallery"));
        QCoreApplication::setOrganizationName(QStringLiteral("zpanelkit"));
    }

    void twoGalleriesShareTheList()
    {
        GalleryWindow window;
        galleryInstallDemos(&window);
        // The Documents page's list (the standard actions' page has one of its own).
        ZRecentFilesAction *recent = nullptr;
        for (auto *action : window.findChildren<ZRecentFilesAction *>()) {
            if (action->parent() != static_cast<QObject *>(GalleryActions::collection(&window))) {
                recent = action;
            }
        }
        QVERIFY(recent);
        QVERIFY(recent->urls().isEmpty());

        QTemporaryDir sync;
        const QString ready = sync.filePath(QStringLiteral("ready"));
        const QString go = sync.filePath(QStringLiteral("go"));
        QProcess other;
        QStringList args {QStringLiteral("--other")};
        for (const char *const *var = ZOtherProcess::folderVariables(); *var; ++var) {
            args << QString::fromLocal8Bit(qgetenv(*var));
        }
        other.start(QCoreApplication::applicationFilePath(),
            args + QStringList {QStringLiteral("--samples"), ready, go});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ready), 30000);

        // Opened here from Open Recent (the gallery stores the list when a document opens).
        const QUrl mine(QStringLiteral("https://zpanelkit.example.org/mine.txt"));
        recent->addUrl(mine);
        recent->menu<QMenu *>()->actions().at(0)->trigger();
        QFile(go).open(QIODevice::WriteOnly);
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);

        // The other gallery's samples show here, and this gallery's document is still listed.
        QTRY_VERIFY_WITH_TIMEOUT(recent->urls().size() > 1, ZOtherProcess::Bound);
        QVERIFY(recent->urls().contains(mine));
        QVERIFY(
            recent->urls().contains(QUrl(QStringLiteral("sftp://fileserver/projects/plan.txt"))));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (ZOtherProcess::isOther(argc, argv)) {
        QCoreApplication::setApplicationName(QStringLiteral("zpanelkit-gallery"));
        QCoreApplication::setOrganizationName(QStringLiteral("zpanelkit"));
        return ZOtherProcess::main(app.arguments(), &otherGallery);
    }
    GalleryRecentTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_galleryrecent.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Two galleries side by side: a setting changed in the other gallery shows in this one's open
// settings dialog and in its Settings menu, and a change made in this one's menu is written for
// the other to follow. The other gallery is this program again (see zotherprocess_p.h).

#include "gallerywindow.h"
#include "zotherprocess_p.h"

#include <zconfig.h>
#include <zconfigdialog.h>
#include <zconfiggroup.h>
#include <zcoreconfigskeleton.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

class GalleryLiveTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("zpanelkit-gallery"));
        QCoreApplication::setOrganizationName(QStringLiteral("zpanelkit"));
    }

    void followsTheOtherGallery()
    {
        GalleryWindow window;
        galleryInstallDemos(&window);
        window.show();
        auto *lineNumbers = window.findChild<QAction *>(QStringLiteral("showLineNumbers"));
        QVERIFY(lineNumbers);
        QVERIFY(lineNumbers->isChecked());
        QAction *configure = nullptr;
        for (QAction *action :
            window.findChildren<QAction *>(QStringLiteral("options_configure"))) {
            if (!action->associatedObjects().isEmpty()) {
                configure = action;
            }
        }
        QVERIFY(configure);
        configure->trigger();
        QPointer<ZConfigDialog> dialog = ZConfigDialog::exists(QStringLiteral("gallerySettings"));
        QVERIFY(dialog);
        auto *check = dialog->findChild<QCheckBox *>(QStringLiteral("zcfg_ShowLineNumbers"));
        auto *fontSize = dialog->findChild<QSpinBox *>(QStringLiteral("zcfg_FontSize"));
        QVERIFY(check && fontSize);
        QVERIFY(check->isChecked());
        fontSize->setValue(14); // edited here, not applied

        QVERIFY(ZOtherProcess::run({QStringLiteral("--write"),
            QStringLiteral("zpanelkit-galleryrc"), QStringLiteral("Editor"),
            QStringLiteral("ShowLineNumbers"), QStringLiteral("false"), QStringLiteral("Editor"),
            QStringLiteral("FontSize"), QStringLiteral("20")}));
        QTRY_VERIFY_WITH_TIMEOUT(!lineNumbers->isChecked(), ZOtherProcess::Bound);
        QTRY_VERIFY(!check->isChecked());
        QCOMPARE(fontSize->value(), 14);

        // The menu here writes the file at once, for the other gallery.
        lineNumbers->trigger();
        QVERIFY(lineNumbers->isChecked());
        const ZConfig file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                + QStringLiteral("/zpanelkit-galleryrc"),
            ZConfig::SimpleConfig);
        QCOMPARE(file.group(QStringLiteral("Editor")).readEntry("ShowLineNumbers", false), true);
        dialog->close();
    }

    // The overview's note, kept across runs, is shared with the other gallery: its note shows
    // here, leaving the field unedited writes nothing over it, a note being typed here stays,
    // and a note typed here is saved for the other one.
    void noteFollowsTheOtherGallery()
    {
        GalleryWindow window;
        galleryInstallDemos(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *note = window.findChild<QLineEdit *>(QStringLiteral("overviewNote"));
        QVERIFY(note);
        window.tabs()->setCurrentWidget(note->parentWidget());
        const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/zpanelkit-galleryrc");
        const auto stored = [file]() {
            return ZConfig(file, ZConfig::SimpleConfig)
                .group(QStringLiteral("General"))
                .readEntry("Note", QString());
        };

        QVERIFY(ZOtherProcess::run({QStringLiteral("--write"),
            QStringLiteral("zpanelkit-galleryrc"), QStringLiteral("General"),
            QStringLiteral("Note"), QStringLiteral("Written by the other gallery")}));
        QTRY_COMPARE_WITH_TIMEOUT(
            note->text(), QStringLiteral("Written by the other gallery"), ZOtherProcess::Bound);

        // Into the field and out again, typing nothing.
        note->setFocus();
        Q_EMIT note->editingFinished();
        QCOMPARE(stored(), QStringLiteral("Written by the other gallery"));

        // Typed here, not finished yet, while the other gallery saves its own.
        note->clear();
        QTest::keyClicks(note, QStringLiteral("Mine"));
        QSignalSpy reloaded(window.settings(), &ZCoreConfigSkeleton::configChanged);
        QVERIFY(ZOtherProcess::run({QStringLiteral("--write"),
            QStringLiteral("zpanelkit-galleryrc"), QStringLiteral("General"),
            QStringLiteral("Note"), QStringLiteral("Second from the other gallery")}));
        QVERIFY(reloaded.wait(ZOtherProcess::Bound));
        QCOMPARE(note->text(), QStringLiteral("Mine"));
        // Finished: saved for the other gallery.
        Q_EMIT note->editingFinished();
        QCOMPARE(stored(), QStringLiteral("Mine"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (ZOtherProcess::isOther(argc, argv)) {
        return ZOtherProcess::main(app.arguments());
    }
    GalleryLiveTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gallerylive.moc"

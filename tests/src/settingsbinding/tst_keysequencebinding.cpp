// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// A real ZKeySequenceWidget named "zcfg_<setting>" on a settings page stores a shortcut setting.

#include "zconfigdialogmanager.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>
#include <zkeysequencewidget.h>

#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

// Takes a shortcut through its whole life: loaded from a skeleton into the widget, recorded with a
// click and a key press, applied to disk, read back by a second skeleton and reset to its default.
// The first test runs with and without Qt's German texts, because the file must hold the same
// portable spelling in both cases. The second feeds the skeleton stored texts that are damaged or
// empty.
class TestKeySequenceBinding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storesAndRestoresTheSetting_data()
    {
        QTest::addColumn<bool>("germanQt");
        QTest::newRow("untranslated") << false;
        QTest::newRow("Qt's own texts in German") << true;
    }

    void storesAndRestoresTheSetting()
    {
        QFETCH(bool, germanQt);
        QTranslator translator;
        if (germanQt) {
            if (!translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                QSKIP("Qt's German translations are not installed");
            }
            QCoreApplication::installTranslator(&translator);
            // Qt itself writes the keys in German now: the store must not.
            QCOMPARE(
                QKeySequence(QStringLiteral("Ctrl+Shift+X")).toString(QKeySequence::NativeText),
                QStringLiteral("Strg+Umschalt+X"));
        }
        // Gives each row a file of its own. With a shared one, the second row would start from the
        // Ctrl+Shift+X the first one stored instead of the default.
        const QString file
            = QStringLiteral("keybinding%1rc").arg(QTest::currentDataTag()[0] == 'u');
        const QKeySequence fallback(QStringLiteral("Ctrl+E"));
        const QKeySequence recorded(QStringLiteral("Ctrl+Shift+X"));
        auto settings = std::make_unique<ZCoreConfigSkeleton>(file);
        settings->setCurrentGroup(QStringLiteral("Keys"));
        settings->addItemKeySequence(QStringLiteral("Launch"), fallback);
        settings->load();

        QWidget page;
        auto *widget = new ZKeySequenceWidget(&page);
        // The name has to be set before the manager is built, because the manager binds by name in
        // its constructor.
        widget->setObjectName(QStringLiteral("zcfg_Launch"));
        // Limits a recording to one combination, which lets the sequence be checked right after
        // the key press.
        widget->setMultiKeyShortcutsAllowed(false);
        ZConfigDialogManager manager(&page, settings.get());
        page.show();
        QCOMPARE(widget->keySequence(), fallback);
        QVERIFY(manager.isDefault());
        QVERIFY(!manager.hasChanged());

        QSignalSpy modified(&manager, &ZConfigDialogManager::widgetModified);
        auto *button
            = widget->findChild<QPushButton *>(QStringLiteral("zkeysequencewidget_button"));
        // The click starts the recording; the key press is then sent to the same button.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(widget->keySequence(), recorded);
        QCOMPARE(modified.count(), 1);
        QVERIFY(manager.hasChanged());
        QVERIFY(!manager.isDefault());

        QSignalSpy changed(&manager, &ZConfigDialogManager::settingsChanged);
        manager.updateSettings();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!manager.hasChanged());
        const QString path = settings->config()->filePath();
        // Brings the value to disk before a separate object reads the file.
        QVERIFY(settings->config()->sync());
        {
            const ZConfig onDisk(path, ZConfig::SimpleConfig);
            QCOMPARE(onDisk.group(QStringLiteral("Keys")).readEntry("Launch", QString()),
                QStringLiteral("Ctrl+Shift+X"));
        }

        // The next run reads it back, whatever language it runs in.
        QCoreApplication::removeTranslator(&translator);
        // The German translator is gone by now, so text written under it is parsed without it. In
        // the untranslated row, removing a translator that was never installed has no effect.
        ZCoreConfigSkeleton next(path);
        next.setCurrentGroup(QStringLiteral("Keys"));
        ZConfigSkeletonItem *item = next.addItemKeySequence(QStringLiteral("Launch"), fallback);
        next.load();
        QCOMPARE(item->currentValue().value<QKeySequence>(), recorded);

        // Only the widget goes back to Ctrl+E. The setting still holds Ctrl+Shift+X, so the page
        // shows defaults and has a pending change at once.
        manager.updateWidgetsDefault();
        QCOMPARE(widget->keySequence(), fallback);
        QVERIFY(manager.isDefault());
        QVERIFY(manager.hasChanged());
    }

    void unreadableStoredKeysGiveTheDefault()
    {
        const QString name = QStringLiteral("keybindingbrokenrc");
        {
            ZConfig config(name);
            ZConfigGroup group(&config, QStringLiteral("Keys"));
            // This text cannot be read as keys, so F4, the default, has to come out. The empty
            // text below is a valid value and beats its default F5.
            group.writeEntry("Launch", QStringLiteral("Ctrl+Nonsense"));
            group.writeEntry("Empty", QString());
            QVERIFY(config.sync());
        }
        ZCoreConfigSkeleton settings(name);
        settings.setCurrentGroup(QStringLiteral("Keys"));
        ZConfigSkeletonItem *launch = settings.addItemKeySequence(
            QStringLiteral("Launch"), QKeySequence(QStringLiteral("F4")));
        ZConfigSkeletonItem *empty = settings.addItemKeySequence(
            QStringLiteral("Empty"), QKeySequence(QStringLiteral("F5")));
        settings.load();
        QCOMPARE(launch->currentValue().value<QKeySequence>(), QKeySequence(QStringLiteral("F4")));
        // An empty entry is "no keys", not a damaged one.
        QCOMPARE(empty->currentValue().value<QKeySequence>(), QKeySequence());
    }
};

QTEST_MAIN(TestKeySequenceBinding)
#include "tst_keysequencebinding.moc"

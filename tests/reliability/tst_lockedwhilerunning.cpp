// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// An administrator locks a setting while the application runs, with its value unchanged: the
// settings widget bound to a following skeleton is disabled (also one the user has edited),
// and saving the edit reports the failure; lifted again, the widget is editable again. The lock
// is written and lifted by child processes (this program again, with "--child-lock" and
// "--child-unlock").

#include <zconfigdialogmanager.h>
#include <zconfiggroup.h>
#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>
#include <zsharedconfig.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr int Bound = 20000;

QString systemFile()
{
    return qEnvironmentVariable("XDG_CONFIG_DIRS").section(QLatin1Char(':'), 0, 0)
        + QLatin1String("/lockedwhilerunningrc");
}

bool writeSystemFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path + QLatin1String(".new"));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        return false;
    }
    file.close();
    return ::rename(
               QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData())
        == 0;
}

} // namespace

class TestLockedWhileRunning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widgetsFollowTheLock_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::newRow("unedited") << false;
        QTest::newRow("edited") << true;
    }

    void widgetsFollowTheLock()
    {
        QFETCH(bool, edited);
        const QString path = systemFile();
        QVERIFY(writeSystemFile(path, "[General]\nWidth=120\n"));
        ZSharedConfigPtr config = ZSharedConfig::openConfig(
            QStringLiteral("lockedwhilerunningrc"), ZConfig::CascadeConfig);
        config->setAutoSync(false);
        config->reparseConfiguration();
        ZCoreConfigSkeleton settings(config);
        settings.setCurrentGroup(QStringLiteral("General"));
        ZConfigSkeletonItem *width = settings.addItemInt(QStringLiteral("Width"), 80);
        width->setMaximumValue(1000);
        settings.read();
        settings.setFollowingConfig(true);

        QWidget page;
        auto *spin = new QSpinBox(&page);
        spin->setObjectName(QStringLiteral("zcfg_Width"));
        spin->setMaximum(1000);
        spin->setToolTip(QStringLiteral("Columns of a line"));
        (new QVBoxLayout(&page))->addWidget(spin);
        ZConfigDialogManager manager(&page, &settings);
        manager.updateWidgets();
        QCOMPARE(spin->value(), 120);
        QVERIFY(spin->isEnabled());
        if (edited) {
            spin->setValue(150);
        }

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--child-lock"), path, qEnvironmentVariable("XDG_CONFIG_DIRS")});
        QVERIFY(child.waitForFinished(Bound));
        QCOMPARE(child.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!spin->isEnabled(), Bound);
        QVERIFY(width->isImmutable());
        QCOMPARE(spin->value(), edited ? 150 : 120);

        // An edit cannot be saved any more, and stays to be saved; nothing else was changed.
        manager.updateSettings();
        QCOMPARE(width->isSaveNeeded(), edited);
        QCOMPARE(settings.save(), !edited);
        ZConfig fresh(QStringLiteral("lockedwhilerunningrc"), ZConfig::CascadeConfig);
        QCOMPARE(fresh.group(QStringLiteral("General")).readEntry("Width", 0), 120);
        QVERIFY(spin->toolTip().startsWith(QLatin1String("Columns of a line")));
        QVERIFY(spin->toolTip() != QLatin1String("Columns of a line")); // says why

        // The lock lifted again: the widget is editable, and its tool tip its own again.
        QProcess unlock;
        unlock.setProcessChannelMode(QProcess::ForwardedChannels);
        unlock.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--child-unlock"), path, qEnvironmentVariable("XDG_CONFIG_DIRS")});
        QVERIFY(unlock.waitForFinished(Bound));
        QCOMPARE(unlock.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(spin->isEnabled(), Bound);
        QVERIFY(!width->isImmutable());
        QCOMPARE(spin->toolTip(), QStringLiteral("Columns of a line"));
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--child-lock") == 0) {
        // The same value, now locked.
        return writeSystemFile(QString::fromLocal8Bit(argv[2]), "[General]\nWidth[$i]=120\n") ? 0
                                                                                              : 1;
    }
    if (argc == 4 && qstrcmp(argv[1], "--child-unlock") == 0) {
        return writeSystemFile(QString::fromLocal8Bit(argv[2]), "[General]\nWidth=120\n") ? 0 : 1;
    }
    QApplication app(argc, argv);
    TestLockedWhileRunning test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lockedwhilerunning.moc"

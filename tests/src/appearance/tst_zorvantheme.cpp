// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Run once per workspace (see CMakeLists.txt): ZPK_EXPECT_ZORVAN says whether this run's
// arguments and environment make Qt load the "zorvan" platform theme plugin.

#include "zplatformtheme_p.h"

#include <zactionmenu.h>
#include <zconfiggroup.h>
#include <zsharedconfig.h>
#include <zstylemanager.h>

#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

#include <vector>

class tst_ZorvanTheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void themeName();
    void initStyle();
    void configureAction();

private:
    bool m_expectZorvan = false;
};

void tst_ZorvanTheme::initTestCase()
{
    m_expectZorvan = qEnvironmentVariable("ZPK_EXPECT_ZORVAN") == QLatin1String("1");
    // Whether Qt really loaded the test plugin's theme: only it answers 4321.
    const QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
    QVERIFY(theme);
    QCOMPARE(theme->themeHint(QPlatformTheme::CursorFlashTime).toInt() == 4321, m_expectZorvan);
    ZConfigGroup(ZSharedConfig::openConfig(), QStringLiteral("General"))
        .writeEntry(QStringLiteral("widgetStyle"), QStringLiteral("Fusion"));
}

void tst_ZorvanTheme::themeName()
{
    QCOMPARE(PlatformTheme::loadedThemeName() == QLatin1String("zorvan"), m_expectZorvan);
    QCOMPARE(PlatformTheme::isZorvanWorkspace(), m_expectZorvan);
}

void tst_ZorvanTheme::initStyle()
{
    QApplication::setStyle(QStringLiteral("windows"));
    ZStyleManager::initStyle();
    QCOMPARE(QApplication::style()->name(),
        m_expectZorvan ? QStringLiteral("windows") : QStringLiteral("fusion"));
}

void tst_ZorvanTheme::configureAction()
{
    QObject parent;
    QAction *action = ZStyleManager::createConfigureAction(&parent);
    QVERIFY(action);
    QCOMPARE(action->parent(), &parent);
    if (m_expectZorvan) {
        QVERIFY(!action->isEnabled());
        QVERIFY(!action->isVisible());
        QVERIFY(!action->menu<QMenu *>());
        QVERIFY(!qobject_cast<ZActionMenu *>(action));
    } else {
        auto *menu = qobject_cast<ZActionMenu *>(action);
        QVERIFY(menu);
        QVERIFY(menu->isEnabled());
        QCOMPARE(menu->menu()->actions().size(), QStyleFactory::keys().size() + 1);
    }
}

// With ZPK_QT_ARGUMENTS_HIDDEN set, Qt gets the program name alone, as from an application
// that builds its own argument list: the command line's "-platformtheme" then never reaches Qt.
int main(int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    if (qEnvironmentVariableIsSet("ZPK_QT_ARGUMENTS_HIDDEN")) {
        args.resize(1);
    }
    args.push_back(nullptr);
    int qtArgc = int(args.size()) - 1;
    QApplication app(qtArgc, args.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_ZorvanTheme test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, qtArgc, args.data());
}

#include "tst_zorvantheme.moc"

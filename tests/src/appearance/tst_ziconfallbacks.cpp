// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Icons where the platform names no icon theme: the library's icon names fall back to the
// names common themes use (Adwaita has many only as "-symbolic"), then to the icons installed
// with the library; ZIconTheme::setUpFallbacks() does it for a whole application.

#include <zhamburgermenu.h>
#include <zicontheme.h>
#include <zstandardaction.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QTest>

namespace {

const QString systemIcons = QStringLiteral("/usr/share/icons");

bool haveAdwaita()
{
    return QFileInfo::exists(systemIcons + QLatin1String("/Adwaita/index.theme"));
}

bool haveSvg()
{
    return QImageReader::supportedImageFormats().contains("svg");
}

// Whether @p icon draws something at 16 pixels.
bool draws(const QIcon &icon)
{
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128) {
                return true;
            }
        }
    }
    return false;
}

void useTheme(const QString &theme)
{
    QIcon::setThemeSearchPaths({systemIcons});
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    QIcon::setThemeName(theme);
}

} // namespace

class tst_ZIconFallbacks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void everyStandardActionUnderAdwaita();
    void ownIconsWithoutTheme_data();
    void ownIconsWithoutTheme();
    void setUpFallbacks();
};

void tst_ZIconFallbacks::initTestCase()
{
    // The library's icons as the build tree holds them, and the system's icon themes.
    qputenv("XDG_DATA_DIRS", ZPK_BUILD_DATADIR ":/usr/share");
}

void tst_ZIconFallbacks::cleanup()
{
    useTheme(QString());
    QIcon::setFallbackSearchPaths({});
}

// Every standard action that has an icon name shows an icon under Adwaita, the hamburger menu
// among them (Adwaita has only "open-menu-symbolic"); the action keeps the library's name.
void tst_ZIconFallbacks::everyStandardActionUnderAdwaita()
{
    if (!haveAdwaita()) {
        QSKIP("the Adwaita icon theme is not installed");
    }
    useTheme(QStringLiteral("Adwaita"));
    QObject parent;
    QStringList missing;
    int withIcon = 0;
    const QList<ZStandardAction::StandardAction> ids = ZStandardAction::actionIds();
    for (const ZStandardAction::StandardAction id : ids) {
        QAction *action = ZStandardAction::create(id, nullptr, nullptr, &parent);
        QVERIFY(action);
        const QString name = action->icon().name();
        if (name.isEmpty()) {
            continue;
        }
        ++withIcon;
        if (!draws(action->icon())) {
            missing << ZStandardAction::name(id) + QLatin1String(" (") + name + QLatin1Char(')');
        }
    }
    QVERIFY(withIcon > 50);
    QCOMPARE(missing, QStringList());

    ZHamburgerMenu *hamburger = ZStandardAction::hamburgerMenu(nullptr, nullptr, &parent);
    QCOMPARE(hamburger->icon().name(), QStringLiteral("application-menu"));
    QVERIFY(draws(hamburger->icon()));
}

// Without any icon theme, the library's own widgets still get their icons.
void tst_ZIconFallbacks::ownIconsWithoutTheme_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("hamburger menu") << int(ZStandardAction::HamburgerMenu) << "application-menu";
    QTest::newRow("preferences") << int(ZStandardAction::Preferences) << "configure";
    QTest::newRow("find") << int(ZStandardAction::Find) << "edit-find";
    QTest::newRow("clear") << int(ZStandardAction::Clear) << "edit-clear";
}

void tst_ZIconFallbacks::ownIconsWithoutTheme()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    if (!haveSvg()) {
        QSKIP("Qt has no SVG image support here (libqt6svg6)");
    }
    QIcon::setThemeSearchPaths({QDir::tempPath() + QLatin1String("/no-icons-here")});
    QIcon::setThemeName(QString());
    QIcon::setFallbackThemeName(QString());
    QObject parent;
    QAction *action
        = ZStandardAction::create(ZStandardAction::StandardAction(id), nullptr, nullptr, &parent);
    QVERIFY(action);
    QCOMPARE(action->icon().name(), name);
    QVERIFY2(draws(action->icon()), "no icon without a theme");
}

// One call for the application's own icons: a common theme where the platform names none,
// and the library's icons behind every theme.
void tst_ZIconFallbacks::setUpFallbacks()
{
    if (!haveAdwaita() || !haveSvg()) {
        QSKIP("needs the Adwaita icon theme and Qt's SVG image support");
    }
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName(QString());
    const QString theme = ZIconTheme::setUpFallbacks();
    QCOMPARE(theme, QIcon::themeName());
    QVERIFY2(!theme.isEmpty(), "no common theme chosen");
    QVERIFY(QIcon::hasThemeIcon(QStringLiteral("document-open-symbolic")));
    const QString own = QStringLiteral(ZPK_BUILD_DATADIR "/zpanelkit6/icons");
    QCOMPARE(QIcon::fallbackSearchPaths().count(own), 1);
    // A name no theme has comes from the library's icons, for the application's actions too.
    QVERIFY(draws(QIcon::fromTheme(QStringLiteral("application-menu"))));

    // A theme the application chose stays.
    QIcon::setThemeName(QStringLiteral("hicolor-custom"));
    QCOMPARE(ZIconTheme::setUpFallbacks(), QStringLiteral("hicolor-custom"));
    QCOMPARE(QIcon::fallbackSearchPaths().count(own), 1); // added once
}

QTEST_MAIN(tst_ZIconFallbacks)

#include "tst_ziconfallbacks.moc"

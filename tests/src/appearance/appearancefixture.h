// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef APPEARANCEFIXTURE_H
#define APPEARANCEFIXTURE_H

// Helpers shared by the appearance menu tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

#include <clocale>

namespace AppearanceFixture {

/// An icon theme in the test's own folder with a plain icon for each of @p names, so that
/// QIcon::fromTheme() finds them and QIcon::name() tells which one a menu got.
inline bool installIconTheme(const QStringList &names)
{
    const QString root = qEnvironmentVariable("ZPK_TEST_ROOT") + QLatin1String("/icons");
    const QString dir = root + QLatin1String("/zpkappearance/16x16/apps");
    if (!QDir().mkpath(dir)) {
        return false;
    }
    QFile index(root + QLatin1String("/zpkappearance/index.theme"));
    if (!index.open(QIODevice::WriteOnly)) {
        return false;
    }
    index.write("[Icon Theme]\nName=zpkappearance\nDirectories=16x16/apps\n\n"
                "[16x16/apps]\nSize=16\nType=Fixed\n");
    index.close();
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkCyan);
    for (const QString &name : names) {
        if (!pixmap.save(dir + QLatin1Char('/') + name + QLatin1String(".png"))) {
            return false;
        }
    }
    QIcon::setThemeSearchPaths({root});
    QIcon::setThemeName(QStringLiteral("zpkappearance"));
    return true;
}

/// While it lives, the library's texts are translated into German. (gettext ignores LANGUAGE
/// in the plain C locale.)
class GermanTexts
{
public:
    GermanTexts()
        : m_language(qgetenv("LANGUAGE"))
    {
        std::setlocale(LC_ALL, "C.UTF-8");
        qputenv("LANGUAGE", "de");
    }
    ~GermanTexts() { qputenv("LANGUAGE", m_language); }
    GermanTexts(const GermanTexts &) = delete;
    GermanTexts &operator=(const GermanTexts &) = delete;

private:
    const QByteArray m_language;
};

} // namespace AppearanceFixture

#endif

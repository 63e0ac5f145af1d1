// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The gallery's menus as a user opens them, in every shipped language: no entry twice, and
// every entry with a letter reaches it with Alt and a letter of its own.

#include "gallerywindow.h"

#include <zacceleratormanager.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <clocale>

// Builds a fresh gallery window for each language row and walks its menu bar, going from each
// visible title down through the submenus. The language comes from the LANGUAGE variable, so it is
// set before the window exists. Failures travel from checkMenu to the test function through Qt
// Test's own failure state, as checkMenu returns nothing.
class GalleryMenusTest : public QObject
{
    Q_OBJECT

private:
    // Opens @p menu as a user would and checks it, and its submenus.
    static void checkMenu(QMenu *menu, const QString &path)
    {
        // Lets slots that fill or adjust the menu on opening run before its actions are read; the
        // menu itself is not popped up.
        Q_EMIT menu->aboutToShow();
        // Both records are local to one call, so a submenu may reuse a letter or a text of its
        // parent.
        QHash<QChar, QString> letters;
        QSet<QString> texts;
        const QList<QAction *> entries = menu->actions();
        for (QAction *entry : entries) {
            if (!entry->isVisible() || entry->isSeparator() || entry->text().isEmpty()) {
                continue;
            }
            const QString text = entry->text();
            QVERIFY2(!texts.contains(text), qPrintable(path + QLatin1String(": ") + text));
            texts.insert(text);
            const QChar letter = ZAcceleratorManager::accelerator(text);
            if (!letter.isNull()) {
                QVERIFY2(!letters.contains(letter),
                    qPrintable(path + QLatin1String(": ") + letters.value(letter)
                        + QLatin1String(" / ") + text));
                letters.insert(letter, text);
            }
            if (QMenu *submenu = entry->menu<QMenu *>()) {
                checkMenu(submenu, path + QLatin1String(" > ") + text);
                // A failed QVERIFY2 returns only from the call it stands in; without this test the
                // outer loops would carry on after a failure.
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("zpanelkit-gallery"));
        QCoreApplication::setOrganizationName(QStringLiteral("zpanelkit"));
        qputenv("XDG_DATA_DIRS", QByteArray(ZPK_BUILD_DATADIR) + ':' + qgetenv("XDG_DATA_DIRS"));
        // gettext ignores LANGUAGE in the plain C locale.
        std::setlocale(LC_ALL, "C.UTF-8");
    }

    void menusInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        for (const char *language : {"ar", "de", "es", "fr", "ja", "pt_BR", "ru"}) {
            QTest::newRow(language) << QString::fromLatin1(language);
        }
    }
    void menusInEveryLanguage()
    {
        QFETCH(QString, language);
        qputenv("LANGUAGE", language.toUtf8());
        GalleryWindow window;
        galleryInstallDemos(&window);
        QMenuBar *bar = window.menuBar();
        QCoreApplication::processEvents();
        QHash<QChar, QString> titles;
        const QList<QAction *> menus = bar->actions();
        QVERIFY(menus.size() >= 7);
        for (QAction *title : menus) {
            QMenu *menu = title->menu<QMenu *>();
            if (!menu || !title->isVisible()) {
                continue;
            }
            const QChar letter = ZAcceleratorManager::accelerator(title->text());
            // Entries without a letter are skipped in checkMenu, but here a null letter is
            // recorded too: one title may lack a letter, a second one fails.
            QVERIFY2(!titles.contains(letter), qPrintable(title->text()));
            titles.insert(letter, title->text());
            checkMenu(menu, title->text());
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }
};

QTEST_MAIN(GalleryMenusTest)
#include "tst_gallerymenus.moc"

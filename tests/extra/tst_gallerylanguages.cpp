// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The gallery speaks each of its languages: its own menus and pages in its own catalogue, and the
// library's standard actions (Open…, Open Recent, Show Menubar, Configure…) in the library's
// words, never replaced by the English texts of the demos that take their place.

#include "galleryactions.h"
#include "galleryi18n.h"
#include "gallerylanguage.h"
#include "gallerywindow.h"

#include <zconfiggroup.h>
#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>
#include <zsharedconfig.h>
#include <zstandardaction.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <memory>

namespace {

struct Shown
{
    QStringList menus; // the menu bar's titles, without accelerator markers
    QStringList tabs;
    QHash<QString, QString> standard; // standard action name -> text in the menus
    QStringList settings; // "group/key" of every setting of the gallery's skeletons
};

const QStringList standardNames = {QStringLiteral("file_open"), QStringLiteral("file_open_recent"),
    QStringLiteral("options_show_menubar"), QStringLiteral("options_configure")};

Shown showGallery()
{
    Shown shown;
    GalleryWindow window;
    galleryInstallDemos(&window);
    const QList<QAction *> titles = window.menuBar()->actions();
    for (QAction *title : titles) {
        shown.menus.append(ZLocalizedString::removeAcceleratorMarker(title->text()));
    }
    for (int i = 0; i < window.tabs()->count(); ++i) {
        shown.tabs.append(window.tabs()->tabText(i));
    }
    for (const QString &name : standardNames) {
        if (QAction *action = GalleryActions::action(&window, name)) {
            shown.standard.insert(name, action->text());
        }
    }
    const QList<ZCoreConfigSkeleton *> skeletons = window.findChildren<ZCoreConfigSkeleton *>();
    for (const ZCoreConfigSkeleton *skeleton : skeletons) {
        const QList<ZConfigSkeletonItem *> items = skeleton->items();
        for (const ZConfigSkeletonItem *item : items) {
            shown.settings.append(item->group() + QLatin1Char('/') + item->key());
        }
    }
    shown.settings.sort();
    return shown;
}

} // namespace

class GalleryLanguagesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("zpanelkit-gallery"));
        QCoreApplication::setOrganizationName(QStringLiteral("zpanelkit"));
        qputenv("ZI18N_LOCALEDIRS", ZPK_BUILD_LOCALEDIR);
        GalleryLanguage::apply(QStringLiteral("en"));
        m_english = showGallery();
        QVERIFY(m_english.menus.size() >= 6);
        QVERIFY(m_english.settings.contains(QStringLiteral("Language/Language")));
        QCOMPARE(m_english.standard.size(), standardNames.size());
    }
    void cleanupTestCase() { GalleryLanguage::apply(QStringLiteral("en")); }

    void speaks_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *code : {"de", "fr", "es", "ja", "ru", "ar", "pt_BR"}) {
            QTest::newRow(code) << QString::fromLatin1(code);
        }
    }

    void speaks()
    {
        QFETCH(QString, language);
        GalleryLanguage::apply(language);
        const Shown shown = showGallery();

        // Every menu title is the language's own.
        QCOMPARE(shown.menus.size(), m_english.menus.size());
        for (int i = 0; i < shown.menus.size(); ++i) {
            QVERIFY2(shown.menus.at(i) != m_english.menus.at(i), qPrintable(shown.menus.at(i)));
        }
        // Every page title comes from the gallery's catalogue, and they are not the English ones.
        QCOMPARE(shown.tabs.size(), m_english.tabs.size());
        int translated = 0;
        for (int i = 0; i < shown.tabs.size(); ++i) {
            const QByteArray source = m_english.tabs.at(i).toUtf8();
            QCOMPARE(shown.tabs.at(i), i18n(source.constData()));
            translated += shown.tabs.at(i) != m_english.tabs.at(i) ? 1 : 0;
        }
        QVERIFY2(translated > shown.tabs.size() / 2, qPrintable(shown.tabs.join(u',')));

        // What is stored keeps its names: the settings' groups and keys are the same in every
        // language (a choice made in one is read in the other).
        QCOMPARE(shown.settings, m_english.settings);

        // The standard actions speak with the library's words in this language.
        const std::unique_ptr<QObject> parent(new QObject);
        for (const QString &name : standardNames) {
            const QAction *reference = nullptr;
            const QList<ZStandardAction::StandardAction> ids = ZStandardAction::actionIds();
            for (ZStandardAction::StandardAction id : ids) {
                if (ZStandardAction::name(id) == name) {
                    reference = ZStandardAction::create(id, nullptr, nullptr, parent.get());
                }
            }
            QVERIFY2(reference, qPrintable(name));
            QVERIFY2(reference->text() != m_english.standard.value(name), qPrintable(name));
            QCOMPARE(shown.standard.value(name), reference->text());
        }
    }

    // The tree of the View state page comes back expanded as it was left in another language:
    // its items are known by their untranslated names.
    void viewStateAcrossLanguages()
    {
        {
            ZConfigGroup state(ZSharedConfig::openStateConfig(), QStringLiteral("GalleryTree"));
            state.writeEntry(QStringLiteral("Expansion"),
                QStringList {QStringLiteral("Library"), QStringLiteral("Library/Settings dialog")});
            QVERIFY(state.sync());
        }
        GalleryLanguage::apply(QStringLiteral("de"));
        GalleryWindow window;
        galleryInstallDemos(&window);
        window.show();
        auto *tree = window.findChild<QTreeView *>(QStringLiteral("stateTree"));
        QVERIFY(tree && tree->model());
        QTRY_VERIFY(tree->model()->rowCount() > 0);
        const QModelIndex library = tree->model()->index(0, 0);
        QVERIFY(library.data().toString() != QLatin1String("Library")); // shown in German
        QTRY_VERIFY(tree->isExpanded(library));
        QModelIndex dialog;
        for (int row = 0; row < tree->model()->rowCount(library); ++row) {
            const QModelIndex child = tree->model()->index(row, 0, library);
            if (child.data(Qt::UserRole).toString() == QLatin1String("Settings dialog")) {
                dialog = child;
            }
        }
        QVERIFY(dialog.isValid());
        QVERIFY(tree->isExpanded(dialog));
    }

    // Where nothing shows "help:" addresses, Help opens the shipped handbook in the language of
    // the run (the URL opener is a script of the test's own that shows files only).
    void handbookInTheLanguage_data() { speaks_data(); }
    void handbookInTheLanguage()
    {
        QFETCH(QString, language);
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString asked = bin.filePath(QStringLiteral("asked"));
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        const QByteArray target = QFile::encodeName(asked);
        script.write("#!/bin/sh\ncase \"$1\" in help:*) exit 3 ;; esac\necho \"$1\" > '" + target
            + ".part' && /bin/mv '" + target + ".part' '" + target + "'\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        const auto restorePath = qScopeGuard([path]() { qputenv("PATH", path); });
        qputenv("PATH", QFile::encodeName(bin.path()));
        const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
        const auto restoreDataDirs
            = qScopeGuard([dataDirs]() { qputenv("XDG_DATA_DIRS", dataDirs); });
        qputenv("XDG_DATA_DIRS", QByteArray(ZPK_BUILD_DATADIR) + ':' + dataDirs);

        GalleryLanguage::apply(language);
        GalleryWindow window;
        galleryInstallDemos(&window);
        QAction *handbook = GalleryActions::action(&window, QStringLiteral("help_contents"));
        QVERIFY(handbook);
        handbook->trigger();
        QTRY_VERIFY(QFileInfo::exists(asked));
        QFile answer(asked);
        QVERIFY(answer.open(QIODevice::ReadOnly));
        const QUrl page(QString::fromUtf8(answer.readAll().trimmed()));
        QVERIFY(page.isLocalFile());
        QCOMPARE(page.toLocalFile(),
            QStringLiteral(ZPK_BUILD_DATADIR "/doc/HTML/%1/zpanelkit-gallery/index.html")
                .arg(language));
        QFile html(page.toLocalFile());
        QVERIFY(html.open(QIODevice::ReadOnly));
        QVERIFY(
            html.readAll().contains("<html lang=\"" + language.toLatin1().replace('_', '-') + '"'));
        QTRY_VERIFY(window.findChildren<QProcess *>().isEmpty());
    }

private:
    Shown m_english;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    GalleryLanguagesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gallerylanguages.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The menus an application builds of standard actions (File, Edit, View, Go, Bookmarks,
// Settings, Help) reach every entry with its own letter, in every shipped language, once the
// accelerator manager looks after them.

#include "zstandardaction.h"

#include <zacceleratormanager.h>
#include <zlocalizedstring.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTest>

#include <clocale>

using ZStandardAction::StandardAction;
using Ids = QList<ZStandardAction::StandardAction>;

Q_DECLARE_METATYPE(Ids)

namespace {

using namespace ZStandardAction;

// Every standard action that goes into a menu, grouped as applications group them.
const std::pair<const char *, Ids> s_menus[] = {
    {"file",
        {OpenNew, Open, OpenRecent, Save, SaveAs, Revert, RenameFile, MoveToTrash, DeleteFile,
            Print, PrintPreview, Mail, Close, Quit}},
    {"edit",
        {Undo, Redo, Cut, Copy, Paste, Clear, SelectAll, Deselect, Find, FindNext, FindPrev,
            Replace, Spelling}},
    {"view",
        {ActualSize, FitToPage, FitToWidth, FitToHeight, ZoomIn, ZoomOut, Zoom, Redisplay,
            FullScreen}},
    // Back and Forward through the places visited, or (a document viewer's) through the document:
    // one pair or the other, as both have the same labels.
    {"go", {Up, Back, Forward, Home, Prior, Next, FirstPage, LastPage, GoTo, GotoPage, GotoLine}},
    {"go in a document",
        {DocumentBack, DocumentForward, Prior, Next, FirstPage, LastPage, GotoPage}},
    {"bookmarks", {AddBookmark, EditBookmarks}},
    {"settings",
        {ShowMenubar, ShowToolbar, ShowStatusbar, SwitchApplicationLanguage, KeyBindings,
            ConfigureToolbars, ConfigureNotifications, Preferences}},
    {"help", {HelpContents, WhatsThis, ReportBug, Donate, AboutApp, AboutZorvan}},
};

} // namespace

class TestStandardMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // gettext ignores LANGUAGE in the plain C locale.
        std::setlocale(LC_ALL, "C.UTF-8");
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Writer"));
    }

    void menusCoverTheCatalogue()
    {
        QSet<StandardAction> inMenus;
        for (const auto &[name, ids] : s_menus) {
            for (const StandardAction id : ids) {
                inMenus.insert(id);
            }
        }
        const Ids catalogue = actionIds();
        QSet<StandardAction> all(catalogue.cbegin(), catalogue.cend());
        all.remove(HamburgerMenu); // a tool bar button, not a menu entry
        QCOMPARE(inMenus, all);
    }

    void lettersAreUniqueInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Ids>("ids");
        const QDir locales(qEnvironmentVariable("ZI18N_LOCALEDIRS"));
        QStringList languages
            = locales.entryList({QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &language : std::as_const(languages)) {
            QVERIFY(QFile::exists(locales.filePath(language + "/LC_MESSAGES/zpanelkit6.mo")));
        }
        for (const char *shipped : {"ar", "de", "es", "fr", "ja", "pt_BR", "ru"}) {
            QVERIFY2(languages.contains(QLatin1String(shipped)), shipped);
        }
        languages.prepend(QStringLiteral("en"));
        for (const QString &language : std::as_const(languages)) {
            for (const auto &[name, ids] : s_menus) {
                QTest::newRow(qPrintable(language + u' ' + QLatin1String(name))) << language << ids;
            }
        }
    }
    void lettersAreUniqueInEveryLanguage()
    {
        QFETCH(QString, language);
        QFETCH(Ids, ids);
        qputenv("LANGUAGE", language.toUtf8());
        QMenu menu;
        QStringList before;
        for (const StandardAction id : std::as_const(ids)) {
            QAction *action = _z_createInternal(id, &menu);
            menu.addAction(action);
            before.append(action->text());
        }
        ZAcceleratorManager::manage(&menu);
        Q_EMIT menu.aboutToShow();

        // No entry twice.
        const QSet<QString> labels(before.cbegin(), before.cend());
        QCOMPARE(labels.size(), before.size());

        QHash<QChar, QString> owners;
        const QList<QAction *> entries = menu.actions();
        for (int i = 0; i < entries.size(); ++i) {
            const QString text = entries.at(i)->text();
            const QChar letter = ZAcceleratorManager::accelerator(text);
            // Every label brings a letter, and keeps one.
            QVERIFY2(
                !ZAcceleratorManager::accelerator(before.at(i)).isNull(), qPrintable(before.at(i)));
            QVERIFY2(!letter.isNull(), qPrintable(text));
            QVERIFY2(!owners.contains(letter),
                qPrintable(owners.value(letter) + QLatin1String(" / ") + text));
            owners.insert(letter, text);
            // Only the letter moves, never the words (bracketed letters aside).
            if (!text.contains(QLatin1String("(&"))) {
                QCOMPARE(ZLocalizedString::removeAcceleratorMarker(text),
                    ZLocalizedString::removeAcceleratorMarker(before.at(i)));
            }
        }
        // The first entry always keeps its letter.
        QCOMPARE(entries.constFirst()->text(), before.constFirst());
    }
};

QTEST_MAIN(TestStandardMenus)
#include "tst_standardmenus.moc"

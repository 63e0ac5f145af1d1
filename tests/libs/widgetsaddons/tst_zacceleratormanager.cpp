// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include <zacceleratormanager.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

// Runs ZAcceleratorManager on menus and a menu bar built in the slots and compares the resulting
// texts, marker position included. The list of standard labels belongs to the process, not to an
// object, so the slots share it and their order counts: the first needs it empty and fills it, and
// the matching test then relies on those entries. The menu tests read the texts straight after
// manage() or aboutToShow(), and wait only where a menu is added to a bar that is already managed.
class TestZAcceleratorManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsTheLabelsOfTheProcess()
    {
        // Must stay ahead of everything that registers labels, since nothing here takes them out
        // again.
        QVERIFY(ZAcceleratorManager::standardActionNames().isEmpty());
        // The empty string is dropped, and the second "&New" below adds no second entry: five
        // strings go in and three stay, in the order of their first appearance.
        ZAcceleratorManager::addStandardActionNames(
            {QStringLiteral("&New"), QStringLiteral("Save &As…"), QString()});
        ZAcceleratorManager::addStandardActionNames(
            {QStringLiteral("&New"), QStringLiteral("Fish && &Chips")});
        QCOMPARE(ZAcceleratorManager::standardActionNames(),
            QStringList({"&New", "Save &As…", "Fish && &Chips"}));
    }

    // The rows are checked against the labels that keepsTheLabelsOfTheProcess() registered. A
    // single marker is ignored wherever it stands, while "&&" counts as an ampersand of the text,
    // so "Fish && Chips" matches "Fish && &Chips". The whole text has to agree: "Newer" is not
    // "New".
    void matchesWithoutAcceleratorMarkers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("standard");
        QTest::newRow("as registered") << QStringLiteral("&New") << true;
        QTest::newRow("no marker") << QStringLiteral("New") << true;
        QTest::newRow("other marker") << QStringLiteral("N&ew") << true;
        QTest::newRow("literal ampersand") << QStringLiteral("Fish && Chips") << true;
        QTest::newRow("other text") << QStringLiteral("&Newer") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void matchesWithoutAcceleratorMarkers()
    {
        QFETCH(QString, text);
        QFETCH(bool, standard);
        QCOMPARE(ZAcceleratorManager::isStandardActionName(text), standard);
    }

    // Two entries of one menu never ask for the same letter; the one that keeps it is a standard
    // label, else the higher one, and the other takes a free letter of its own text.
    void menuAcceleratorsAreUnique_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("unique ones stay")
            << QStringList {"&One", "&Two", "Three"} << QStringList {"&One", "&Two", "Three"};
        // R goes to the higher "&Rename…". T would start a word of "Remove Tag", but the lower
        // "&Tag" already holds it, so the next free letter is e.
        QTest::newRow("the lower one yields, to a free letter") << QStringList {
            "&Rename…", "&Remove Tag", "&Tag"} << QStringList {"&Rename…", "R&emove Tag", "&Tag"};
        QTest::newRow("a standard label keeps its letter")
            << QStringList {"&Nothing", "&New"} << QStringList {"N&othing", "&New"};
        // The a of "Page" is free too and comes earlier, but the first letter of a word is
        // preferred, hence S.
        QTest::newRow("to a word's first letter")
            << QStringList {"&Print", "&Page Setup"} << QStringList {"&Print", "Page &Setup"};
        QTest::newRow("literal ampersands are no accelerators") << QStringList {
            "Fish && &Chips", "&Cheese"} << QStringList {"Fish && &Chips", "C&heese"};
        // Letters are compared without regard to case: the small и of the first entry blocks the
        // capital И of the second, which moves on to з.
        QTest::newRow("letters of any script") << QStringList {"Пере&именовать…", "&Изменить"}
                                               << QStringList {"Пере&именовать…", "И&зменить"};
        // Here the new letter is put in the brackets and need not occur in the text: R and P are
        // held by the others, so the second entry gets A.
        QTest::newRow("bracketed letter, as in Japanese")
            << QStringList {"名前を変更(&R)…", "最近使った文書を開く(&R)", "PDF(&P)"}
            << QStringList {"名前を変更(&R)…", "最近使った文書を開く(&A)", "PDF(&P)"};
        // Both letters of the last "Ab" are held by the entries above, so it loses its marker
        // rather than share one.
        QTest::newRow("no letter left")
            << QStringList {"&Ab", "&Ba", "&Ab"} << QStringList {"&Ab", "&Ba", "Ab"};
        QTest::newRow("hidden entries ask for nothing")
            << QStringList {"hidden:&Apple", "&Avocado"} << QStringList {"&Apple", "&Avocado"};
    }
    void menuAcceleratorsAreUnique()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, expected);
        ZAcceleratorManager::addStandardActionNames({QStringLiteral("&New")});
        QMenu menu;
        for (const QString &text : std::as_const(texts)) {
            QAction *action = menu.addAction(text);
            if (text.startsWith(QLatin1String("hidden:"))) {
                // The prefix only tells the loop which entry to hide; its 7 characters are cut off
                // before manage() sees the text.
                action->setText(text.mid(7));
                action->setVisible(false);
            }
        }
        menu.addSeparator();
        ZAcceleratorManager::manage(&menu);
        QStringList result;
        for (QAction *action : menu.actions()) {
            if (!action->isSeparator()) {
                result.append(action->text());
            }
        }
        QCOMPARE(result, expected);
        // Stable: another pass changes nothing.
        Q_EMIT menu.aboutToShow();
        QStringList again;
        for (QAction *action : menu.actions()) {
            if (!action->isSeparator()) {
                again.append(action->text());
            }
        }
        QCOMPARE(again, expected);
    }

    // A managed menu bar keeps its titles and its menus in order, also those added later and
    // entries whose text changes (another language).
    void menuBarAndLaterChanges()
    {
        QMainWindow window;
        QMenuBar *bar = window.menuBar();
        QMenu *file = bar->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("&Open"));
        QAction *other = file->addAction(QStringLiteral("&Print"));
        ZAcceleratorManager::manage(bar);
        ZAcceleratorManager::manage(bar); // once is enough
        QCOMPARE(bar->children().size(), window.menuBar()->children().size());

        // Added after manage(), so the titles are mended later and the checks wait. File holds f,
        // which leaves o for Format. The "&Open" inside the File menu does not count, as each menu
        // has letters of its own.
        QMenu *format = bar->addMenu(QStringLiteral("&Format"));
        QAction *font = format->addAction(QStringLiteral("&Font"));
        QAction *fill = format->addAction(QStringLiteral("&Fill"));
        QTRY_COMPARE(format->menuAction()->text(), QStringLiteral("F&ormat"));
        QTRY_COMPARE(fill->text(), QStringLiteral("F&ill"));
        QCOMPARE(font->text(), QStringLiteral("&Font"));

        // A new text that clashes is mended before the menu shows.
        other->setText(QStringLiteral("&Oeffnen"));
        Q_EMIT file->aboutToShow();
        QCOMPARE(file->actions().constFirst()->text(), QStringLiteral("&Open"));
        // The letter must differ from that of "&Open", but there must be one: just dropping the
        // marker would not do.
        QVERIFY(ZAcceleratorManager::accelerator(other->text()) != QLatin1Char('o'));
        QVERIFY(!ZAcceleratorManager::accelerator(other->text()).isNull());
    }
};

QTEST_MAIN(TestZAcceleratorManager)
#include "tst_zacceleratormanager.moc"

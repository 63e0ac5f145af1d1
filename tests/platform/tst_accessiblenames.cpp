// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// What a screen reader says of the library's controls that no label names: the names their
// accessibility interfaces give (the same ones the AT-SPI bridge hands on, read there by
// atspi_gallery.py).

#include <zconfigdialog.h>
#include <zcoreconfigskeleton.h>
#include <zdatewidget.h>
#include <zkeysequencewidget.h>
#include <zpagedialog.h>
#include <zshortcutseditor.h>
#include <zurlrequester.h>

#include <QAccessible>
#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

namespace {

// Gives an empty string for a null widget or one without an interface, so a comparison fails with
// a readable message instead of crashing. The interface belongs to Qt's accessibility cache and
// must not be deleted here.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The button of a key sequence widget says what it sets and its keys.
    void keySequenceWidget_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("ownName");
        QTest::addColumn<QString>("expected");
        // The expected name is the label without its mnemonic mark but with its colon, then a
        // space and the keys.
        QTest::newRow("by its label")
            << QStringLiteral("&Shortcut:") << QString() << QStringLiteral("Shortcut: Ctrl+N");
        QTest::newRow("by its own name")
            << QString() << QStringLiteral("Quit key") << QStringLiteral("Quit key Ctrl+N");
        QTest::newRow("neither: the keys") << QString() << QString() << QStringLiteral("Ctrl+N");
    }
    void keySequenceWidget()
    {
        QFETCH(QString, label);
        QFETCH(QString, ownName);
        QFETCH(QString, expected);
        QWidget form;
        auto *layout = new QFormLayout(&form);
        auto *keys = new ZKeySequenceWidget;
        // Set on the outer widget, while the name is read from the button inside it. An empty
        // string counts as no name, which lets all three rows share this code.
        keys->setAccessibleName(ownName);
        if (label.isEmpty()) {
            // A row added without a label has no buddy label, so the name can come only from the
            // widget's own name or its keys.
            layout->addRow(keys);
        } else {
            // Given a text, QFormLayout creates the label and makes the widget its buddy. That
            // link is what ties the label to the key sequence widget.
            layout->addRow(label, keys);
        }
        keys->setKeySequence(QKeySequence(QStringLiteral("Ctrl+N")));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *button = keys->findChild<QPushButton *>(QStringLiteral("zkeysequencewidget_button"));
        QVERIFY(button);
        QCOMPARE(accessibleName(button), expected);
        // It follows the keys.
        keys->setKeySequence(QKeySequence(QStringLiteral("Ctrl+Shift+Q")));
        // Only the keys may change: "Shortcut: Ctrl+N" has to become "Shortcut: Ctrl+Shift+Q" with
        // the part in front kept. A name worked out once and stored would fail here.
        QCOMPARE(accessibleName(button),
            QString(expected).replace(QLatin1String("Ctrl+N"), QLatin1String("Ctrl+Shift+Q")));
    }

    // The editor inside a composite settings widget is named by the label of the whole.
    void compositeEditors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ownName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("url requester")
            << QStringLiteral("url") << QString() << QStringLiteral("Export folder:");
        QTest::newRow("date widget")
            << QStringLiteral("date") << QString() << QStringLiteral("Export folder:");
        QTest::newRow("named by the application")
            << QStringLiteral("url") << QStringLiteral("Where exports go")
            << QStringLiteral("Where exports go");
    }
    void compositeEditors()
    {
        QFETCH(QString, kind);
        QFETCH(QString, ownName);
        QFETCH(QString, expected);
        QWidget form;
        auto *layout = new QFormLayout(&form);
        QWidget *whole = nullptr;
        QWidget *editor = nullptr;
        if (kind == QLatin1String("url")) {
            auto *requester = new ZUrlRequester;
            whole = requester;
            editor = requester->lineEdit();
        } else {
            auto *date = new ZDateWidget;
            whole = date;
            editor = date->dateEdit();
        }
        // Set on the inner editor, not on the whole. In the third row this name has to win over
        // the label; in the other two it is empty and the label has to come through.
        editor->setAccessibleName(ownName);
        // The buddy of this label is the composite widget, so the editor has no label of its own
        // and its name must be found by way of the widget around it.
        layout->addRow(QStringLiteral("E&xport folder:"), whole);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(accessibleName(editor), expected);
    }

    void shortcutsEditor()
    {
        ZShortcutsEditor editor;
        // Found by object name, so renaming either child breaks this test. The editor is never
        // shown: both names must be there once it is constructed.
        auto *filter = editor.findChild<QLineEdit *>(QStringLiteral("zshortcutseditor_filter"));
        auto *view = editor.findChild<QTreeView *>(QStringLiteral("zshortcutseditor_view"));
        QVERIFY(filter);
        QVERIFY(view);
        QCOMPARE(accessibleName(filter), QStringLiteral("Search shortcuts"));
        QCOMPARE(accessibleName(view), QStringLiteral("Shortcuts"));
    }

    void pageDialog_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("navigation");
        // The face travels as an int, which a test data column holds without registering the enum,
        // and is cast back in the test. The second column is the object name of the navigation
        // widget expected for that face.
        QTest::newRow("list") << int(ZPageDialog::List) << QStringLiteral("pageList");
        QTest::newRow("tree") << int(ZPageDialog::Tree) << QStringLiteral("pageTree");
    }
    void pageDialog()
    {
        QFETCH(int, face);
        QFETCH(QString, navigation);
        ZPageDialog dialog;
        dialog.setFaceType(ZPageDialog::FaceType(face));
        dialog.addPage(new QWidget, QStringLiteral("General"));
        dialog.addPage(new QWidget, QStringLiteral("Network"));
        // Looked up after the face is set and the pages are added, so the name is checked on the
        // navigation widget in use for that face.
        auto *widget = dialog.findChild<QWidget *>(navigation);
        QVERIFY(widget);
        QCOMPARE(accessibleName(widget), QStringLiteral("Pages"));
    }

    // The scroll area around a settings page is a stop of the Tab chain: it has the page's name.
    void configDialogPages()
    {
        // Declared before the dialog that is given its address, so it is destroyed after it.
        ZCoreConfigSkeleton settings(QStringLiteral("accessiblenamesrc"));
        ZConfigDialog dialog(nullptr, QStringLiteral("names"), &settings);
        auto *page = new QWidget;
        dialog.addPage(page, QStringLiteral("&Network"));
        QScrollArea *scroll = nullptr;
        // Climbs from the page to the nearest scroll area around it, however many widgets lie
        // between. If there is none, the climb ends at the top with a null pointer, which the
        // check below reports.
        for (QWidget *up = page->parentWidget(); up && !scroll; up = up->parentWidget()) {
            scroll = qobject_cast<QScrollArea *>(up);
        }
        QVERIFY(scroll);
        // Tests the Tab bit alone, so a policy that also accepts clicks or the wheel passes.
        QVERIFY(scroll->focusPolicy() & Qt::TabFocus);
        // The page was added as "&Network"; the mnemonic mark must not reach the spoken name.
        QCOMPARE(accessibleName(scroll), QStringLiteral("Network"));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"

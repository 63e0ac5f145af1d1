// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zopenaction.h"
#include "zrecentfilesaction.h"

#include <zactioncollection.h>

#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// A parent that is no action collection.
class NotACollection : public QObject
{
    Q_OBJECT
};

namespace {

// Gives the button that the tool bar made for the action, or null if the action is not on this bar
// or is shown by another kind of widget.
QToolButton *buttonIn(QToolBar &toolBar, QAction *action)
{
    return qobject_cast<QToolButton *>(toolBar.widgetForAction(action));
}

// A menu alone is not enough, as the popup mode decides whether the button gets a separate arrow
// part. A null button counts as having no arrow.
bool hasArrow(QToolButton *button)
{
    return button && button->menu() && button->popupMode() == QToolButton::MenuButtonPopup;
}

} // namespace

// Checks how ZOpenAction finds a ZRecentFilesAction under the name "file_open_recent" in its
// parent collection and offers the entries as a drop-down on tool bar buttons. The arrow depends
// on both the lookup and a list that is not empty. The popup menu is filled when it is about to
// show, so tests that inspect its items emit that signal themselves.
class TestOpenAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction();
    void noCollectionMeansNoArrow();
    void arrowFollowsRecentFiles();
    void lookupIsRetriedUntilFound();
    void popupSharesRecentItems();
    void recentActionDestroyed();
};

void TestOpenAction::construction()
{
    ZOpenAction action(
        QIcon::fromTheme(QStringLiteral("document-open")), QStringLiteral("&Open…"), nullptr);
    QCOMPARE(action.metaObject()->className(), "ZOpenAction");
    // No signals, slots or properties of its own.
    const QMetaObject &meta = ZOpenAction::staticMetaObject;
    QCOMPARE(meta.superClass(), &ZToolBarPopupAction::staticMetaObject);
    QCOMPARE(meta.methodCount(), meta.methodOffset());
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    QCOMPARE(action.text(), QStringLiteral("&Open…"));
    QCOMPARE(action.popupMode(), ZToolBarPopupAction::NoPopup);
    QVERIFY(action.popupMenu());

    // In a menu it is a plain item.
    QMenu menu;
    menu.addAction(&action);
    // The popup menu exists from the start, but it is not set as the action's own menu. Otherwise
    // a QMenu would show the item as a submenu.
    QVERIFY(!action.menu<QMenu *>());
    QVERIFY(action.associatedObjects().contains(&menu));
}

// Sharing a parent with a recent-files action that has entries does not suffice: the lookup needs
// a parent that is an action collection. Both a plain QObject and an unrelated subclass have to
// leave the button without a menu.
void TestOpenAction::noCollectionMeansNoArrow()
{
    QObject plainParent;
    auto *recent = new ZRecentFilesAction(&plainParent);
    recent->addUrl(QUrl::fromLocalFile(QStringLiteral("/srv/a.txt")));
    auto *open = new ZOpenAction(&plainParent);

    NotACollection fakeCollection;
    auto *open2 = new ZOpenAction(&fakeCollection);

    QToolBar toolBar;
    toolBar.addAction(open);
    toolBar.addAction(open2);
    QToolButton *button = buttonIn(toolBar, open);
    QVERIFY(button);
    QVERIFY(!hasArrow(button));
    QVERIFY(!button->menu());
    QVERIFY(buttonIn(toolBar, open2));
    QVERIFY(!buttonIn(toolBar, open2)->menu());

    QSignalSpy triggered(open, &QAction::triggered);
    // With no menu attached, a click must still trigger the action as usual.
    button->click();
    QCOMPARE(triggered.size(), 1);
}

void TestOpenAction::arrowFollowsRecentFiles()
{
    ZActionCollection collection;
    auto *recent = new ZRecentFilesAction(&collection);
    // The lookup goes by this name, so being a child of the collection would not be enough.
    collection.addAction(QStringLiteral("file_open_recent"), recent);
    auto *open = new ZOpenAction(&collection);

    QToolBar toolBar;
    toolBar.addAction(open);
    QToolButton *button = buttonIn(toolBar, open);
    QVERIFY(button);
    QVERIFY(!hasArrow(button)); // the list is empty

    recent->addUrl(QUrl::fromLocalFile(QStringLiteral("/srv/a.txt")));
    // The button made while the list was empty changes in place, without the action being added to
    // the tool bar again.
    QVERIFY(hasArrow(button));
    QCOMPARE(button->menu(), open->popupMenu());

    recent->clear();
    QVERIFY(!hasArrow(button));
    QVERIFY(!button->menu());

    // Found once, the same action serves every further widget.
    recent->addUrl(QUrl::fromLocalFile(QStringLiteral("/srv/b.txt")));
    QToolBar second;
    second.addAction(open);
    QVERIFY(hasArrow(buttonIn(second, open)));
}

// A failed lookup must not be remembered. The first tool bar finds an unsuitable action under the
// name, and the second is made after a proper one has replaced it.
void TestOpenAction::lookupIsRetriedUntilFound()
{
    ZActionCollection collection;
    auto *open = new ZOpenAction(&collection);
    // Another kind of action under the name is not taken for the recent-files action.
    auto *plain = new QAction(QStringLiteral("not recent files"));
    collection.addAction(QStringLiteral("file_open_recent"), plain);

    QToolBar first;
    first.addAction(open);
    QVERIFY(!hasArrow(buttonIn(first, open)));

    // Taking an action out of the collection does not delete it, so the test does that itself.
    // This also frees the name for the next action.
    QVERIFY(collection.takeAction(plain));
    delete plain;
    auto *recent = new ZRecentFilesAction(&collection);
    recent->addUrl(QUrl::fromLocalFile(QStringLiteral("/srv/a.txt")));
    collection.addAction(QStringLiteral("file_open_recent"), recent);

    QToolBar second;
    second.addAction(open);
    QVERIFY(hasArrow(buttonIn(second, open)));
    // Checked after the second button was made, since that is what repeats the lookup. The older
    // button then has to gain its arrow too.
    QVERIFY(hasArrow(buttonIn(first, open)));
}

void TestOpenAction::popupSharesRecentItems()
{
    ZActionCollection collection;
    auto *recent = new ZRecentFilesAction(&collection);
    collection.addAction(QStringLiteral("file_open_recent"), recent);
    auto *open = new ZOpenAction(&collection);
    QToolBar toolBar;
    toolBar.addAction(open);

    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/srv/a.txt"));
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/srv/b.txt"));
    recent->addUrl(a);
    recent->addUrl(b);

    // The recent-files menu hears of each filling, as if it opened itself: that is when its
    // entries get their file-type icons.
    QSignalSpy recentShown(recent->menu<QMenu *>(), &QMenu::aboutToShow);
    for (int round = 0; round < 2; ++round) { // filling twice does not duplicate items
        // Emitting the signal by hand fills the menu without opening a popup, which would need
        // user input to close.
        Q_EMIT open->popupMenu()->aboutToShow();
        // The lists hold pointers, so equality means that both menus show the very same action
        // objects in the same order, not copies.
        QCOMPARE(open->popupMenu()->actions(), recent->menu<QMenu *>()->actions());
        QCOMPARE(recentShown.size(), round + 1);
    }
    const QList<QAction *> shown = open->popupMenu()->actions();
    QCOMPARE(shown.size(), 5); // b, a, placeholder, separator, Clear List
    // The newest entry comes first. Just the beginning is compared, so the text may go on after
    // the file name.
    QVERIFY(shown.at(0)->text().startsWith(QLatin1String("b.txt")));
    QVERIFY(shown.at(1)->text().startsWith(QLatin1String("a.txt")));
    QCOMPARE(shown.at(2)->objectName(), QStringLiteral("no_entries"));
    QVERIFY(!shown.at(2)->isVisible());
    QVERIFY(shown.at(3)->isSeparator());
    QCOMPARE(shown.at(4)->objectName(), QStringLiteral("clear_action"));

    QSignalSpy selected(recent, &ZRecentFilesAction::urlSelected);
    // Because the item is shared, triggering it from this popup reaches the signal of the
    // recent-files action.
    shown.at(1)->trigger();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).at(0).toUrl(), a);

    // Clearing the popup menu deletes none of the shared items.
    QPointer<QAction> entry = shown.at(0);
    QPointer<QAction> separator = shown.at(3);
    // QMenu::clear() deletes actions that the menu itself owns and no other widget shows. The
    // guarded pointers would turn null if the popup had taken over the items.
    open->popupMenu()->clear();
    QVERIFY(entry);
    QVERIFY(separator);
}

// The open action can outlive the recent-files action, so it must not keep a dangling pointer or
// stale entries after the deletion.
void TestOpenAction::recentActionDestroyed()
{
    ZActionCollection collection;
    auto *recent = new ZRecentFilesAction(&collection);
    recent->addUrl(QUrl::fromLocalFile(QStringLiteral("/srv/a.txt")));
    collection.addAction(QStringLiteral("file_open_recent"), recent);
    auto *open = new ZOpenAction(&collection);
    QToolBar toolBar;
    toolBar.addAction(open);
    QVERIFY(hasArrow(buttonIn(toolBar, open)));

    delete recent;
    // With its source gone, a filling has to leave the menu empty.
    Q_EMIT open->popupMenu()->aboutToShow();
    QVERIFY(open->popupMenu()->actions().isEmpty());

    // The next widget looks the action up again: none there, so no arrow.
    QToolBar second;
    second.addAction(open);
    QVERIFY(!hasArrow(buttonIn(second, open)));
}

// Tool bars and menus are widgets, so the test needs the QApplication that this macro creates.
QTEST_MAIN(TestOpenAction)
#include "tst_zopenaction.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zviewstateserializer.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace {

// Keys are the path of display texts from the top, joined by "/".
class PathSerializer : public ZViewStateSerializer
{
public:
    using ZViewStateSerializer::ZViewStateSerializer;

protected:
    QString indexToConfigString(const QModelIndex &index) const override
    {
        // Climbs from the index to the top of the tree and puts each text in front, so "deep"
        // under "b1" becomes "b/b1/deep". Starting from column 0 gives an index in another column
        // the key of its row. An invalid index never enters the loop and gives an empty string.
        QStringList parts;
        for (QModelIndex i = index.siblingAtColumn(0); i.isValid(); i = i.parent()) {
            parts.prepend(i.data().toString());
        }
        return parts.join(QLatin1Char('/'));
    }
    // Walks down one level for each part of the key and needs the exact text at every step. A path
    // that stops short gives an invalid index, never the nearest ancestor, so a key whose row has
    // not arrived yet can be told from one that can be applied.
    QModelIndex indexFromConfigString(
        const QAbstractItemModel *model, const QString &key) const override
    {
        QModelIndex parent;
        const QStringList parts = key.split(QLatin1Char('/'));
        for (const QString &part : parts) {
            QModelIndex found;
            // Ends at the first match, so of two siblings with the same text the upper one is
            // found. The texts that fill() gives are distinct among siblings, which keeps every
            // key unique here.
            for (int row = 0; row < model->rowCount(parent) && !found.isValid(); ++row) {
                const QModelIndex child = model->index(row, 0, parent);
                if (child.data().toString() == part) {
                    found = child;
                }
            }
            if (!found.isValid()) {
                return QModelIndex();
            }
            parent = found;
        }
        return parent;
    }
};

// "a".."t" at the top, each with children "<x>1".."<x>3", "b1" with grandchildren.
void fill(QStandardItemModel *model, int from = 0, int to = 20)
{
    // The range is half open: 0 to 5 adds "a" to "e", and a later 5 to 20 continues with "f" to
    // "t". As rows are appended, a letter's row number is its distance from "a" only if the ranges
    // start at 0 and leave no gap.
    for (int i = from; i < to; ++i) {
        const QString name(QLatin1Char(char('a' + i)));
        auto *top = new QStandardItem(name);
        for (int c = 1; c <= 3; ++c) {
            auto *child = new QStandardItem(name + QString::number(c));
            if (name == QLatin1String("b") && c == 1) {
                child->appendRow(new QStandardItem(QStringLiteral("deep")));
            }
            top->appendRow(child);
        }
        // Appended only once its children are attached, so the model announces a single inserted
        // row per letter with the subtree already in place. Code that waits for "b/b1/deep" gets
        // no separate signal for "deep".
        model->appendRow(top);
    }
}

QStringList texts(const QModelIndexList &indexes)
{
    QStringList result;
    for (const QModelIndex &index : indexes) {
        result.append(index.data().toString());
    }
    // Sorted so that comparisons do not depend on the order in which the selection model lists its
    // indexes.
    result.sort();
    return result;
}

} // namespace

class TestViewStateSerializer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    void rowsArriveAfterRestore();
    void pendingKeysExpire();
    void userScrollWins();
    void withoutViewOrSelection();

private:
    static void prepareView(QTreeView *view, QStandardItemModel *model)
    {
        // The model goes in first because setModel() gives the view a new selection model, the one
        // a serializer has to pick up in setView().
        view->setModel(model);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Small enough that twenty rows do not fit, which gives the vertical scroll bar a range to
        // restore into.
        view->resize(160, 120);
        view->show();
    }
};

void TestViewStateSerializer::roundTrip()
{
    // Declared outside the block so that only strings and numbers outlive the first model and
    // view; no index or pointer can carry over into the restore.
    QStringList selection;
    QString current;
    QStringList expansion;
    QPair<int, int> scroll;
    {
        QStandardItemModel model;
        fill(&model);
        QTreeView view;
        prepareView(&view, &model);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QModelIndex b = model.index(1, 0);
        view.expand(b);
        view.expand(model.index(0, 0, b));
        view.expand(model.index(4, 0));
        // Row 2 of row 4 is "e3", and row 7 is "h": one selected row inside an expanded branch and
        // one at the top.
        view.selectionModel()->select(
            model.index(2, 0, model.index(4, 0)), QItemSelectionModel::Select);
        view.selectionModel()->select(model.index(7, 0), QItemSelectionModel::Select);
        // NoUpdate leaves the selection as it is, so "b2" is current without being selected and
        // the two keys can be checked apart.
        view.selectionModel()->setCurrentIndex(model.index(1, 0, b), QItemSelectionModel::NoUpdate);
        // The range grows only when the view lays out its rows, and setValue() clamps to the
        // maximum. Without this wait the 5 could be cut to a smaller value.
        QTRY_VERIFY(view.verticalScrollBar()->maximum() > 5);
        view.verticalScrollBar()->setValue(5);

        PathSerializer saver;
        saver.setView(&view);
        QCOMPARE(saver.selectionModel(), view.selectionModel());
        selection = saver.selectionKeys();
        current = saver.currentIndexKey();
        expansion = saver.expansionKeys();
        scroll = saver.scrollState();
    }
    // Compared unsorted, so the order of the keys counts as well as their content.
    QCOMPARE(selection, (QStringList {"e/e3", "h"}));
    QCOMPARE(current, QStringLiteral("b/b2"));
    QCOMPARE(expansion, (QStringList {"b", "b/b1", "e"}));
    QCOMPARE(scroll.first, 5);
    QCOMPARE(scroll.second, 0);

    // A new model and view of the same data take the state back.
    QStandardItemModel model;
    fill(&model);
    QTreeView view;
    prepareView(&view, &model);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PathSerializer restorer;
    restorer.setView(&view);
    // Created before the restore starts, so that a signal sent from within restoreState() is
    // counted too.
    QSignalSpy finished(&restorer, &ZViewStateSerializer::restoreFinished);
    restorer.restoreSelection(selection);
    restorer.restoreCurrentItem(current);
    restorer.restoreExpanded(expansion);
    restorer.restoreScrollState(scroll.first, scroll.second);
    restorer.restoreState();

    // Checked without waiting: for rows already in the model, selection, current item and
    // expansion must be in place when restoreState() returns. Only the scroll position and the
    // finished signal are given time.
    QCOMPARE(texts(view.selectionModel()->selectedIndexes()), (QStringList {"e3", "h"}));
    QCOMPARE(view.currentIndex().data().toString(), QStringLiteral("b2"));
    QVERIFY(view.isExpanded(model.index(1, 0)));
    QVERIFY(view.isExpanded(model.index(0, 0, model.index(1, 0))));
    QVERIFY(view.isExpanded(model.index(4, 0)));
    // "a" was never expanded, which shows that the restore opens no more than the saved keys.
    QVERIFY(!view.isExpanded(model.index(0, 0)));
    QTRY_COMPARE(view.verticalScrollBar()->value(), 5);
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!restorer.hasPendingRestore());
}

void TestViewStateSerializer::rowsArriveAfterRestore()
{
    QStandardItemModel model;
    QTreeView view;
    prepareView(&view, &model);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PathSerializer restorer;
    restorer.setView(&view);
    QSignalSpy finished(&restorer, &ZViewStateSerializer::restoreFinished);
    // Chosen to arrive in different batches: "deep" comes with "b" in the first five rows, "q" is
    // row 16 and comes with the second fill. One list of keys therefore has to be applied in
    // parts.
    restorer.restoreSelection({QStringLiteral("q"), QStringLiteral("b/b1/deep")});
    restorer.restoreCurrentItem(QStringLiteral("q"));
    restorer.restoreExpanded({QStringLiteral("b"), QStringLiteral("b/b1")});
    restorer.restoreScrollState(3, -1);
    restorer.restoreState();
    QVERIFY(restorer.hasPendingRestore());
    QCOMPARE(finished.size(), 0);

    // The first rows arrive: what they hold is applied, the rest keeps waiting.
    fill(&model, 0, 5);
    QTRY_VERIFY(view.isExpanded(model.index(1, 0)));
    QVERIFY(view.isExpanded(model.index(0, 0, model.index(1, 0))));
    QTRY_COMPARE(texts(view.selectionModel()->selectedIndexes()), QStringList {"deep"});
    QVERIFY(restorer.hasPendingRestore());
    QVERIFY(!view.currentIndex().isValid());

    // The rest arrives.
    fill(&model, 5, 20);
    QTRY_COMPARE(view.currentIndex().data().toString(), QStringLiteral("q"));
    QCOMPARE(texts(view.selectionModel()->selectedIndexes()), (QStringList {"deep", "q"}));
    QTRY_COMPARE(view.verticalScrollBar()->value(), 3);
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!restorer.hasPendingRestore());

    // Once finished, later rows and scrolling are left alone.
    view.verticalScrollBar()->setValue(0);
    view.selectionModel()->clear();
    // Adds "u" and "v". The row "q" is still in the model, so a serializer that was still at work
    // could select it again or scroll back to 3, and the checks below would see it.
    fill(&model, 20, 22);
    QCoreApplication::processEvents();
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    QVERIFY(view.selectionModel()->selectedIndexes().isEmpty());
}

void TestViewStateSerializer::pendingKeysExpire()
{
    QStandardItemModel model;
    fill(&model, 0, 2);
    QTreeView view;
    prepareView(&view, &model);
    PathSerializer restorer;
    restorer.setView(&view);
    restorer.setPendingTimeout(20);
    QCOMPARE(restorer.pendingTimeout(), 20);
    QSignalSpy finished(&restorer, &ZViewStateSerializer::restoreFinished);
    // Only "a" and "b" exist, so "a" is applied at once and "k" stays pending until the timeout
    // set above runs out.
    restorer.restoreSelection({QStringLiteral("a"), QStringLiteral("k")});
    restorer.restoreExpanded({QStringLiteral("k")});
    restorer.restoreState();
    QCOMPARE(texts(view.selectionModel()->selectedIndexes()), QStringList {"a"});
    QVERIFY(restorer.hasPendingRestore());

    // wait() counts only a signal that arrives while it is waiting, so this also shows that giving
    // up happens later, from the event loop. The same signal reports a restore that ended with
    // keys left over.
    QVERIFY(finished.wait());
    QVERIFY(!restorer.hasPendingRestore());
    // Rows that arrive after the wait was given up are not touched.
    fill(&model, 2, 20);
    QCoreApplication::processEvents();
    QCOMPARE(texts(view.selectionModel()->selectedIndexes()), QStringList {"a"});
    // Row 10 is "k", the key that was given up. It exists by now and would be expanded if the
    // serializer were still listening.
    QVERIFY(!view.isExpanded(model.index(10, 0)));
}

void TestViewStateSerializer::userScrollWins()
{
    QStandardItemModel model;
    fill(&model, 0, 8);
    QTreeView view;
    prepareView(&view, &model);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PathSerializer restorer;
    restorer.setView(&view);
    restorer.restoreScrollState(12, -1); // more than eight rows can scroll
    restorer.restoreState();
    QVERIFY(restorer.hasPendingRestore());

    // With no range the single step below would leave the bar at 0 and there would be no user's
    // choice to keep.
    QTRY_VERIFY(view.verticalScrollBar()->maximum() >= 1);
    // Moves the bar as a user's step does: unlike setValue(), triggerAction() also emits
    // actionTriggered().
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const int chosen = view.verticalScrollBar()->value();
    QVERIFY(chosen > 0);
    QTRY_VERIFY(!restorer.hasPendingRestore());

    fill(&model, 8, 20);
    // From here on the old target of 12 can be reached, so a restore that was still pending would
    // move the bar away from the chosen value.
    QTRY_VERIFY(view.verticalScrollBar()->maximum() >= 12);
    QCoreApplication::processEvents();
    QCOMPARE(view.verticalScrollBar()->value(), chosen);
}

void TestViewStateSerializer::withoutViewOrSelection()
{
    QStandardItemModel model;
    fill(&model, 0, 3);
    PathSerializer serializer;
    QVERIFY(!serializer.view());
    QVERIFY(!serializer.selectionModel());
    QVERIFY(serializer.selectionKeys().isEmpty());
    QVERIFY(serializer.currentIndexKey().isEmpty());
    QVERIFY(serializer.expansionKeys().isEmpty());
    // The pair is vertical, then horizontal, and -1 stands for no position; other tests pass -1 to
    // restoreScrollState() for the direction they leave out.
    QCOMPARE(serializer.scrollState(), qMakePair(-1, -1));

    // A selection model alone: selection and current work, the rest has nowhere to go and is
    // dropped at once rather than waited for.
    QItemSelectionModel selection(&model);
    serializer.setSelectionModel(&selection);
    QSignalSpy finished(&serializer, &ZViewStateSerializer::restoreFinished);
    serializer.restoreSelection({QStringLiteral("b")});
    serializer.restoreCurrentItem(QStringLiteral("c"));
    serializer.restoreExpanded({QStringLiteral("a")});
    serializer.restoreScrollState(10, 10);
    serializer.restoreState();
    QCOMPARE(texts(selection.selectedIndexes()), QStringList {"b"});
    QCOMPARE(selection.currentIndex().data().toString(), QStringLiteral("c"));
    QCOMPARE(serializer.selectionKeys(), QStringList {"b"});
    QCOMPARE(serializer.currentIndexKey(), QStringLiteral("c"));
    QVERIFY(!serializer.hasPendingRestore());
    // No events are processed after restoreState(), so the one signal must have been sent before
    // that call returned.
    QCOMPARE(finished.size(), 1);
}

QTEST_MAIN(TestViewStateSerializer)
#include "tst_zviewstateserializer.moc"

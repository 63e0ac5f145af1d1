// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigviewstatesaver.h"

#include <zconfig.h>
#include <zconfiggroup.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace {

// Keys are the display texts of top-level rows and of their children ("parent/child").
class TextSaver : public ZConfigViewStateSaver
{
public:
    using ZConfigViewStateSaver::ZConfigViewStateSaver;

protected:
    // The key comes from column 0 of the index's row, so an index in another column of that row
    // gives the same key. Child 1 under row 2 becomes "row 2/child 1". A single parent level is
    // looked at, which is as deep as the models built by fill() go.
    QString indexToConfigString(const QModelIndex &index) const override
    {
        const QModelIndex first = index.siblingAtColumn(0);
        return first.parent().isValid()
            ? first.parent().data().toString() + QLatin1Char('/') + first.data().toString()
            : first.data().toString();
    }
    // Walks down the model one key part at a time, starting from the invalid index that stands for
    // the top level. The first part without a matching row ends the search with an invalid index,
    // which is what a saver sees for rows that have not been added yet.
    QModelIndex indexFromConfigString(
        const QAbstractItemModel *model, const QString &key) const override
    {
        // The slash works as a separator because the texts made by fill() contain none.
        const QStringList parts = key.split(QLatin1Char('/'));
        QModelIndex found;
        for (const QString &part : parts) {
            const QModelIndex parent = found;
            found = QModelIndex();
            // A linear search that takes the first match, so sibling texts have to be unique for a
            // key to lead back to its own row.
            for (int row = 0; row < model->rowCount(parent); ++row) {
                if (model->index(row, 0, parent).data().toString() == part) {
                    found = model->index(row, 0, parent);
                    break;
                }
            }
            if (!found.isValid()) {
                return QModelIndex();
            }
        }
        return found;
    }
};

// Rows "row 0" .. "row <count-1>", each with children "child 0" .. "child 2".
void fill(QStandardItemModel *model, int count)
{
    // Counting starts at the rows already present, so a second call adds just the missing ones:
    // after fill(&model, 10), fill(&model, 30) appends rows 10 to 29 and leaves the earlier items
    // and their indexes intact.
    for (int i = model->rowCount(); i < count; ++i) {
        auto *row = new QStandardItem(QStringLiteral("row %1").arg(i));
        for (int c = 0; c < 3; ++c) {
            // The children are attached before the row joins the model, so whoever listens for
            // inserted rows finds the new row complete.
            row->appendRow(new QStandardItem(QStringLiteral("child %1").arg(c)));
        }
        // The model takes ownership of the row and, through it, of the children.
        model->appendRow(row);
    }
}

// The selection model gives its indexes in no fixed order, hence the sorting. The texts carry no
// parent, so a selected child of row 20 shows up as plain "child 0".
QStringList selectedTexts(const QTreeView &view)
{
    QStringList texts;
    const QModelIndexList indexes = view.selectionModel()->selectedIndexes();
    for (const QModelIndex &index : indexes) {
        texts << index.data().toString();
    }
    texts.sort();
    return texts;
}

} // namespace

// Drives ZConfigViewStateSaver through TextSaver with real tree views and ZConfig groups. The view
// tests wait for an exposed window first, because scroll bar ranges depend on the finished layout.
// A restore can end at once or stay pending until the model has the saved rows, and
// restoreFinished together with hasPendingRestore() tells the two apart.
class TestConfigViewStateSaver : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saveWritesWhatIsThere_data();
    void saveWritesWhatIsThere();
    void restoreFromEmptyGroup();
    void roundTripThroughFileWithLateRows();
    void metaObject();
};

// The expected keys are listed in sorted order, since the test sorts the group's keys before
// comparing.
void TestConfigViewStateSaver::saveWritesWhatIsThere_data()
{
    QTest::addColumn<bool>("withView");
    QTest::addColumn<bool>("withSelection");
    QTest::addColumn<QStringList>("written");

    QTest::newRow("neither") << false << false << QStringList {};
    QTest::newRow("view without selection model")
        << true << false << QStringList {"Expansion", "HorizontalScroll", "VerticalScroll"};
    QTest::newRow("selection model without view")
        << false << true << QStringList {"Current", "Selection"};
    QTest::newRow("view and selection model")
        << true << true
        << QStringList {"Current", "Expansion", "HorizontalScroll", "Selection", "VerticalScroll"};
}

// The view is brought into the same state for each data row, so differences in the written keys
// come from what the saver was given and not from what the view shows.
void TestConfigViewStateSaver::saveWritesWhatIsThere()
{
    QFETCH(bool, withView);
    QFETCH(bool, withSelection);
    QFETCH(QStringList, written);

    QStandardItemModel model;
    // Forty rows do not fit a view 120 pixels high, which gives the vertical scroll bar a range to
    // work with.
    fill(&model, 40);
    QTreeView view;
    view.setModel(&model);
    view.resize(200, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.expand(model.index(2, 0));
    view.selectionModel()->select(
        model.index(1, 0, model.index(2, 0)), QItemSelectionModel::Select);
    // NoUpdate moves the current index without touching the selection, so "Current" and
    // "Selection" get different values and cannot be mistaken for each other.
    view.selectionModel()->setCurrentIndex(model.index(5, 0), QItemSelectionModel::NoUpdate);
    // A scroll bar clamps its value to the present maximum. Setting 4 before the range has grown
    // would leave a smaller value and spoil the later comparison.
    QTRY_VERIFY(view.verticalScrollBar()->maximum() >= 4);
    view.verticalScrollBar()->setValue(4);

    ZConfig config(QStringLiteral("savestaterc"), ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("View"));
    // Two entries are planted before saving: "Other", a key foreign to the saver that has to
    // survive, and "Selection", a key it uses itself, which shows whether it was replaced or left
    // alone.
    group.writeEntry(QStringLiteral("Other"), QStringLiteral("kept"));
    group.writeEntry(QStringLiteral("Selection"), QStringLiteral("stale"));

    TextSaver saver;
    if (withView) {
        saver.setView(&view);
    }
    // This call has to follow setView(), which brings in the view's selection model too, as the
    // round trip test relies on. Passing null here takes it out again for the row with a view
    // alone.
    saver.setSelectionModel(withSelection ? view.selectionModel() : nullptr);
    saver.saveState(group);

    QStringList keys = group.keyList();
    keys.removeOne(QStringLiteral("Other"));
    if (!withSelection) {
        // An earlier value of a key not written stays.
        QCOMPARE(group.readEntry(QStringLiteral("Selection"), QString()), QStringLiteral("stale"));
        // The planted value is still in the group here, so its key is dropped before the
        // comparison with the keys the saver wrote.
        keys.removeOne(QStringLiteral("Selection"));
    }
    keys.sort();
    QCOMPARE(keys, written);
    QCOMPARE(group.readEntry(QStringLiteral("Other"), QString()), QStringLiteral("kept"));
    if (withSelection) {
        QCOMPARE(group.readEntry(QStringLiteral("Selection"), QStringList()),
            QStringList {"row 2/child 1"});
        QCOMPARE(group.readEntry(QStringLiteral("Current"), QString()), QStringLiteral("row 5"));
    }
    if (withView) {
        QCOMPARE(
            group.readEntry(QStringLiteral("Expansion"), QStringList()), QStringList {"row 2"});
        // The default of -1 cannot be a scroll position, so a missing entry fails here instead of
        // passing as 0, the expected horizontal value.
        QCOMPARE(group.readEntry(QStringLiteral("VerticalScroll"), -1), 4);
        QCOMPARE(group.readEntry(QStringLiteral("HorizontalScroll"), -1), 0);
    }
}

void TestConfigViewStateSaver::restoreFromEmptyGroup()
{
    QStandardItemModel model;
    fill(&model, 40);
    QTreeView view;
    view.setModel(&model);
    view.resize(200, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(view.verticalScrollBar()->maximum() >= 3);
    view.verticalScrollBar()->setValue(3);
    // Remembered rather than assumed invalid, because showing a view may give it a current index.
    const QPersistentModelIndex currentBefore = view.currentIndex();

    ZConfig config(QStringLiteral("emptystaterc"), ZConfig::SimpleConfig);
    const ZConfigGroup group(&config, QStringLiteral("Nothing"));
    TextSaver saver;
    saver.setView(&view);
    // The spy must exist before restoreState(): with nothing to wait for, the signal is expected
    // during the call itself, and the count is checked without running the event loop.
    QSignalSpy finished(&saver, &ZViewStateSerializer::restoreFinished);
    saver.restoreState(group);

    // Empty selection and expansion, no current key, scroll bars left alone; nothing waits.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!saver.hasPendingRestore());
    QVERIFY(view.selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(QPersistentModelIndex(view.currentIndex()), currentBefore);
    QVERIFY(!view.isExpanded(model.index(0, 0)));
    QCOMPARE(view.verticalScrollBar()->value(), 3);
}

void TestConfigViewStateSaver::roundTripThroughFileWithLateRows()
{
    const QString file = QStringLiteral("viewstaterc");
    {
        // The first run lives in its own scope, so its view, saver and config are gone before the
        // second run reads the file.
        QStandardItemModel model;
        fill(&model, 30);
        QTreeView view;
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.resize(200, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The state straddles row 10: rows 1 and 3 arrive with the first partial filling of the
        // second run, while rows 20 and 25 need the full one.
        view.expand(model.index(3, 0));
        view.expand(model.index(20, 0));
        view.selectionModel()->select(
            model.index(0, 0, model.index(20, 0)), QItemSelectionModel::Select);
        view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select);
        view.selectionModel()->setCurrentIndex(model.index(25, 0), QItemSelectionModel::NoUpdate);
        QTRY_VERIFY(view.verticalScrollBar()->maximum() >= 12);
        view.verticalScrollBar()->setValue(12);

        ZConfig config(file, ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("Tree"));
        TextSaver saver;
        saver.setView(&view);
        saver.saveState(group);
        // Writes the entries to disk, where the second ZConfig object finds them.
        QVERIFY(config.sync());
    }

    // The next run: the view's model fills itself after the state was restored.
    QStandardItemModel model;
    QTreeView view;
    view.setModel(&model);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.resize(200, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    ZConfig config(file, ZConfig::SimpleConfig);
    const ZConfigGroup group(&config, QStringLiteral("Tree"));
    // The view owns this saver and deletes it on its own destruction.
    auto *saver = new TextSaver(&view);
    saver->setView(&view);
    QSignalSpy finished(saver, &ZViewStateSerializer::restoreFinished);
    saver->restoreState(group);
    // The model is still empty, so no saved key leads to a row and the restore has to wait.
    QVERIFY(saver->hasPendingRestore());

    fill(&model, 10);
    QTRY_VERIFY(view.isExpanded(model.index(3, 0)));
    QCOMPARE(selectedTexts(view), QStringList {"row 1"});
    // Rows 20 and 25 are still missing, so a partly applied state must not be reported as
    // finished.
    QCOMPARE(finished.size(), 0);

    fill(&model, 30);
    QTRY_VERIFY(view.isExpanded(model.index(20, 0)));
    QTRY_COMPARE(selectedTexts(view), (QStringList {"child 0", "row 1"}));
    QCOMPARE(view.currentIndex(), model.index(25, 0));
    QTRY_COMPARE(view.verticalScrollBar()->value(), 12);
    // One signal for the whole restore, although the rows came in two batches.
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!saver->hasPendingRestore());
}

// A count equal to the offset means that the class adds no signals, slots, invokable methods or
// properties to those of its base.
void TestConfigViewStateSaver::metaObject()
{
    const QMetaObject &meta = ZConfigViewStateSaver::staticMetaObject;
    QCOMPARE(meta.className(), "ZConfigViewStateSaver");
    QCOMPARE(meta.methodCount(), meta.methodOffset());
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    QCOMPARE(meta.superClass(), &ZViewStateSerializer::staticMetaObject);
}

// Creates the QApplication that the views need. The moc file is included below because the test
// class is declared in a .cpp file.
QTEST_MAIN(TestConfigViewStateSaver)
#include "tst_zconfigviewstatesaver.moc"

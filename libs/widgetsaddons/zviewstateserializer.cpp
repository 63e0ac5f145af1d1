// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zviewstateserializer.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

// Records which items of a view are selected, current and expanded, and where it is scrolled, as
// keys made by a subclass, and puts that state back while the model may still be filling. The
// restore*() setters only store pending values; restoreState() runs apply(), which uses up what
// the model can resolve now. If something is left, watch() listens to the model and scroll bars,
// and their signals schedule another apply() through the retry timer. The cycle ends in finish(),
// either with nothing pending or when the timeout timer fires, and restoreFinished() is emitted
// both ways.
class ZViewStateSerializerPrivate
{
public:
    explicit ZViewStateSerializerPrivate(ZViewStateSerializer *qq)
        : q(qq)
    {
    }

    QAbstractItemModel *model() const;
    QItemSelectionModel *selection() const;
    void apply();
    void applySelection(QAbstractItemModel *model);
    void applyCurrent(QAbstractItemModel *model);
    void applyExpansion(QAbstractItemModel *model);
    void applyScroll();
    bool isPending() const;
    void watch();
    void unwatch();
    void finish();
    void collectExpanded(const QTreeView *tree, const QModelIndex &parent, QStringList *keys) const;

    ZViewStateSerializer *const q;
    QPointer<QAbstractItemView> view;
    // The view's selection model (followed when the view gets a new model) unless one was set.
    bool selectionFromView = false;
    QPointer<QItemSelectionModel> explicitSelection;

    QStringList pendingSelection;
    QString pendingCurrent;
    QStringList pendingExpansion;
    // -1 stands for nothing pending; 0 is a real position, the start of the bar.
    int pendingVertical = -1;
    int pendingHorizontal = -1;

    bool watching = false;
    QList<QMetaObject::Connection> connections;
    QTimer retry;
    QTimer timeout;
};

// The selection model's model wins over the view's, and apply() resolves its keys against this one
// result, expansion keys included.
QAbstractItemModel *ZViewStateSerializerPrivate::model() const
{
    if (QItemSelectionModel *s = selection()) {
        return s->model();
    }
    return view ? view->model() : nullptr;
}

QItemSelectionModel *ZViewStateSerializerPrivate::selection() const
{
    if (selectionFromView) {
        return view ? view->selectionModel() : nullptr;
    }
    return explicitSelection;
}

bool ZViewStateSerializerPrivate::isPending() const
{
    return !pendingSelection.isEmpty() || !pendingCurrent.isEmpty() || !pendingExpansion.isEmpty()
        || pendingVertical >= 0 || pendingHorizontal >= 0;
}

void ZViewStateSerializerPrivate::applySelection(QAbstractItemModel *model)
{
    QItemSelectionModel *s = selection();
    if (!s) {
        pendingSelection.clear(); // nothing could ever take it
        return;
    }
    QItemSelection found;
    QStringList remaining;
    for (const QString &key : std::as_const(pendingSelection)) {
        const QModelIndex index = q->indexFromConfigString(model, key);
        if (index.isValid()) {
            found.select(index, index);
        } else {
            remaining.append(key);
        }
    }
    pendingSelection = remaining;
    if (!found.isEmpty()) {
        // Select adds to what is selected. Retries bring only the keys still missing, so clearing
        // first would undo the earlier passes.
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Select;
        if (view && view->selectionBehavior() == QAbstractItemView::SelectRows) {
            // A key gives one cell; with row selection the flag widens it to the whole row, so one
            // index in a three-column model selects three cells.
            flags |= QItemSelectionModel::Rows;
        } else if (view && view->selectionBehavior() == QAbstractItemView::SelectColumns) {
            flags |= QItemSelectionModel::Columns;
        }
        s->select(found, flags);
    }
}

void ZViewStateSerializerPrivate::applyCurrent(QAbstractItemModel *model)
{
    QItemSelectionModel *s = selection();
    if (!s) {
        pendingCurrent.clear();
        return;
    }
    if (pendingCurrent.isEmpty()) {
        return;
    }
    const QModelIndex index = q->indexFromConfigString(model, pendingCurrent);
    if (index.isValid()) {
        pendingCurrent.clear();
        // NoUpdate moves the current item without touching the selection restored just before.
        s->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
}

void ZViewStateSerializerPrivate::applyExpansion(QAbstractItemModel *model)
{
    auto *tree = qobject_cast<QTreeView *>(view.data());
    if (!tree) {
        pendingExpansion.clear();
        return;
    }
    // Parents come before their children, so one pass opens a whole chain that is present.
    QStringList remaining;
    for (const QString &key : std::as_const(pendingExpansion)) {
        const QModelIndex index = q->indexFromConfigString(model, key);
        if (index.isValid()) {
            // Expanding may make the model load children at once, so keys later in this loop can
            // resolve in the same pass.
            tree->expand(index);
        } else {
            remaining.append(key);
        }
    }
    pendingExpansion = remaining;
}

void ZViewStateSerializerPrivate::applyScroll()
{
    if (!view) {
        pendingVertical = pendingHorizontal = -1;
        return;
    }
    QScrollBar *vertical = view->verticalScrollBar();
    // A position past the maximum would be clamped by setValue() and then lost, so it waits: 120
    // stays pending at a maximum of 80 and is applied once the range reaches 120.
    if (pendingVertical >= 0 && pendingVertical <= vertical->maximum()) {
        vertical->setValue(pendingVertical);
        pendingVertical = -1;
    }
    QScrollBar *horizontal = view->horizontalScrollBar();
    if (pendingHorizontal >= 0 && pendingHorizontal <= horizontal->maximum()) {
        horizontal->setValue(pendingHorizontal);
        pendingHorizontal = -1;
    }
}

void ZViewStateSerializerPrivate::apply()
{
    if (QAbstractItemModel *m = model()) {
        applySelection(m);
        applyCurrent(m);
        applyExpansion(m);
        // Scrolling comes last because expanding items can lengthen the range the position needs.
        applyScroll();
    }
    if (isPending()) {
        watch();
    } else {
        // Runs even if nothing was handed over, so restoreFinished() can be emitted before
        // restoreState() returns.
        finish();
    }
}

void ZViewStateSerializerPrivate::watch()
{
    // Retries call this again while something is still pending; without the guard each would add
    // another set of connections.
    if (watching) {
        return;
    }
    watching = true;
    // Only starts the timer, so a burst of 500 inserted rows costs one apply(), run from the event
    // loop and not inside the model's own signal.
    const auto again = [this]() { retry.start(); };
    if (QAbstractItemModel *m = model()) {
        connections.append(QObject::connect(m, &QAbstractItemModel::rowsInserted, q, again));
        connections.append(QObject::connect(m, &QAbstractItemModel::modelReset, q, again));
        connections.append(QObject::connect(m, &QAbstractItemModel::layoutChanged, q, again));
    }
    if (view) {
        QScrollBar *vertical = view->verticalScrollBar();
        QScrollBar *horizontal = view->horizontalScrollBar();
        connections.append(QObject::connect(vertical, &QScrollBar::rangeChanged, q, again));
        connections.append(QObject::connect(horizontal, &QScrollBar::rangeChanged, q, again));
        // Once the user scrolls, a position still waiting for its rows is no longer wanted.
        connections.append(QObject::connect(vertical, &QScrollBar::actionTriggered, q, [this]() {
            // setValue() does not emit actionTriggered, so applyScroll() cannot cancel itself
            // here. The retry lets the restore finish if this was the last thing pending.
            pendingVertical = -1;
            retry.start();
        }));
        connections.append(QObject::connect(horizontal, &QScrollBar::actionTriggered, q, [this]() {
            pendingHorizontal = -1;
            retry.start();
        }));
    }
}

// Leaves the pending values in place, which restoreState() relies on when it calls this before
// apply().
void ZViewStateSerializerPrivate::unwatch()
{
    for (const QMetaObject::Connection &c : std::as_const(connections)) {
        QObject::disconnect(c);
    }
    connections.clear();
    watching = false;
    retry.stop();
    timeout.stop();
}

void ZViewStateSerializerPrivate::finish()
{
    unwatch();
    pendingSelection.clear();
    pendingCurrent.clear();
    pendingExpansion.clear();
    pendingVertical = pendingHorizontal = -1;
    // Emitted last, with everything already reset, so a slot may hand over new state and call
    // restoreState() again.
    Q_EMIT q->restoreFinished();
}

// Adds an item before descending into it, giving the parents-first order applyExpansion() needs:
// A, A1, B for an open A that holds an open A1, followed by an open B.
void ZViewStateSerializerPrivate::collectExpanded(
    const QTreeView *tree, const QModelIndex &parent, QStringList *keys) const
{
    const QAbstractItemModel *m = tree->model();
    const int rows = m->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = m->index(row, 0, parent);
        if (!tree->isExpanded(index)) {
            continue; // what lies below a closed item is not looked at
        }
        const QString key = q->indexToConfigString(index);
        // An item without a key is left out, but its children are still visited.
        if (!key.isEmpty()) {
            keys->append(key);
        }
        collectExpanded(tree, index, keys);
    }
}

ZViewStateSerializer::ZViewStateSerializer(QObject *parent)
    : QObject(parent)
    , d(new ZViewStateSerializerPrivate(this))
{
    d->retry.setSingleShot(true);
    d->retry.setInterval(0);
    connect(&d->retry, &QTimer::timeout, this, [this]() {
        if (d->watching) {
            d->apply();
        }
    });
    d->timeout.setSingleShot(true);
    d->timeout.setInterval(60000);
    connect(&d->timeout, &QTimer::timeout, this, [this]() { d->finish(); });
}

ZViewStateSerializer::~ZViewStateSerializer()
{
    // The connected lambdas use d, which is destroyed before QObject's destructor would cut the
    // connections.
    d->unwatch();
}

QAbstractItemView *ZViewStateSerializer::view() const
{
    return d->view;
}

void ZViewStateSerializer::setView(QAbstractItemView *view)
{
    d->view = view;
    d->selectionFromView = true;
    d->explicitSelection = nullptr;
}

QItemSelectionModel *ZViewStateSerializer::selectionModel() const
{
    return d->selection();
}

void ZViewStateSerializer::setSelectionModel(QItemSelectionModel *selectionModel)
{
    d->selectionFromView = false;
    // Null leaves no selection model, and applySelection() and applyCurrent() then drop their
    // pending keys.
    d->explicitSelection = selectionModel;
}

QStringList ZViewStateSerializer::selectionKeys() const
{
    QStringList keys;
    QItemSelectionModel *s = d->selection();
    if (!s) {
        return keys;
    }
    const QModelIndexList indexes = s->selectedIndexes();
    for (const QModelIndex &index : indexes) {
        const QString key = indexToConfigString(index);
        // With row selection the cells of a row are listed one by one; those that share a key are
        // saved once.
        if (!key.isEmpty() && !keys.contains(key)) {
            keys.append(key);
        }
    }
    return keys;
}

QString ZViewStateSerializer::currentIndexKey() const
{
    QItemSelectionModel *s = d->selection();
    if (!s || !s->currentIndex().isValid()) {
        return QString();
    }
    return indexToConfigString(s->currentIndex());
}

QStringList ZViewStateSerializer::expansionKeys() const
{
    QStringList keys;
    auto *tree = qobject_cast<QTreeView *>(d->view.data());
    if (tree && tree->model()) {
        d->collectExpanded(tree, tree->rootIndex(), &keys);
    }
    return keys;
}

QPair<int, int> ZViewStateSerializer::scrollState() const
{
    if (!d->view) {
        return qMakePair(-1, -1);
    }
    return qMakePair(
        d->view->verticalScrollBar()->value(), d->view->horizontalScrollBar()->value());
}

void ZViewStateSerializer::restoreSelection(const QStringList &keys)
{
    d->pendingSelection.clear();
    for (const QString &key : keys) {
        if (!key.isEmpty() && !d->pendingSelection.contains(key)) {
            d->pendingSelection.append(key);
        }
    }
}

void ZViewStateSerializer::restoreCurrentItem(const QString &key)
{
    d->pendingCurrent = key;
}

void ZViewStateSerializer::restoreExpanded(const QStringList &keys)
{
    d->pendingExpansion.clear();
    for (const QString &key : keys) {
        if (!key.isEmpty()) {
            d->pendingExpansion.append(key);
        }
    }
}

void ZViewStateSerializer::restoreScrollState(int verticalScroll, int horizontalScroll)
{
    d->pendingVertical = verticalScroll;
    d->pendingHorizontal = horizontalScroll;
}

void ZViewStateSerializer::restoreState()
{
    // A new restore starts afresh: the model may be another one than last time.
    d->unwatch();
    d->apply();
    if (d->watching) {
        // Started once per restoreState(), so rows that keep arriving do not put off the deadline.
        d->timeout.start();
    }
}

bool ZViewStateSerializer::hasPendingRestore() const
{
    // False for state handed over before restoreState() has run, since this reports watching and
    // not isPending().
    return d->watching;
}

int ZViewStateSerializer::pendingTimeout() const
{
    return d->timeout.interval();
}

void ZViewStateSerializer::setPendingTimeout(int msecs)
{
    // A negative value becomes 0, with which leftovers are dropped on the next turn of the event
    // loop.
    d->timeout.setInterval(qMax(0, msecs));
}

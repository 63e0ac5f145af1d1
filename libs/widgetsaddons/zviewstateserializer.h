// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZVIEWSTATESERIALIZER_H
#define ZVIEWSTATESERIALIZER_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QObject>
#include <QPair>
#include <QStringList>

#include <memory>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
class QAbstractItemView;
class QItemSelectionModel;
class QModelIndex;
QT_END_NAMESPACE
class ZViewStateSerializerPrivate;

/**
 * Saves and restores the state of an item view: its selection, current item, expanded items
 * (in a QTreeView) and scroll positions, as strings that survive the model being rebuilt.
 *
 * A subclass turns a model index into a key string and back (indexToConfigString() and
 * indexFromConfigString()); a key is typically an identifier the model keeps for its rows.
 *
 * Restoring works in two steps: the restore*() calls hand over the state, and restoreState()
 * applies what the model already holds. Keys the model does not hold yet stay pending and are
 * applied as rows arrive (rowsInserted, modelReset, layoutChanged), which suits models that
 * fill themselves lazily; expanding a restored item may itself bring the rows of its children.
 * Whatever is still pending after pendingTimeout() is dropped. A scroll position is applied
 * once the scroll bar's range reaches it, unless the user scrolled that bar in the meantime;
 * -1 leaves that scroll bar alone.
 *
 * @code
 * class NameSerializer : public ZViewStateSerializer {
 *     QString indexToConfigString(const QModelIndex &index) const override
 *     { return index.data().toString(); }
 *     QModelIndex indexFromConfigString(const QAbstractItemModel *model,
 *                                       const QString &key) const override
 *     {
 *         const QModelIndexList hits = model->match(model->index(0, 0), Qt::DisplayRole, key,
 *                                                   1, Qt::MatchExactly | Qt::MatchRecursive);
 *         return hits.value(0);
 *     }
 * };
 * @endcode
 *
 * The view and the selection model are observed, not owned.
 */
class ZWIDGETSADDONS_EXPORT ZViewStateSerializer : public QObject
{
    Q_OBJECT

public:
    /// A serializer without a view or selection model, owned by @p parent.
    explicit ZViewStateSerializer(QObject *parent = nullptr);
    ~ZViewStateSerializer() override;

    /// The view whose expansion and scroll positions are saved; null when not set.
    QAbstractItemView *view() const;
    /**
     * Observes @p view; its current selection model becomes the serializer's selection model
     * (call setSelectionModel() afterwards for another one, or none).
     */
    void setView(QAbstractItemView *view);

    /// The selection model whose selection and current item are saved; null when not set.
    QItemSelectionModel *selectionModel() const;
    /// Observes @p selectionModel (null: none) for saving and restoring the selection.
    void setSelectionModel(QItemSelectionModel *selectionModel);

    /// The keys of the selected items (each once, in the selection's order).
    QStringList selectionKeys() const;
    /// The key of the current item; empty when there is none.
    QString currentIndexKey() const;
    /// The keys of the expanded items of a QTreeView, parents before their children; empty
    /// for other views.
    QStringList expansionKeys() const;
    /// The positions of the vertical and the horizontal scroll bar; (-1, -1) without a view.
    QPair<int, int> scrollState() const;

    /// Hands over the keys to select on restoreState().
    void restoreSelection(const QStringList &keys);
    /// Hands over the key of the item to make current on restoreState(); empty: none.
    void restoreCurrentItem(const QString &key);
    /// Hands over the keys of the items to expand on restoreState().
    void restoreExpanded(const QStringList &keys);
    /// Hands over the scroll positions to restore; -1 leaves a scroll bar as it is.
    void restoreScrollState(int verticalScroll, int horizontalScroll);

    /**
     * Applies what was handed over. What the model cannot resolve yet stays pending until the
     * rows arrive or pendingTimeout() passes.
     */
    void restoreState();

    /// Whether a restore still waits for rows.
    bool hasPendingRestore() const;
    /// How long keys wait for their rows, in milliseconds (default 60000).
    int pendingTimeout() const;
    /// Sets how long keys wait for their rows; applies to restores started afterwards.
    void setPendingTimeout(int msecs);

Q_SIGNALS:
    /// Everything handed over has been applied, or the rest was dropped at the timeout.
    void restoreFinished();

protected:
    /// The index @p key stands for in @p model, or an invalid index when it holds none (yet).
    virtual QModelIndex indexFromConfigString(
        const QAbstractItemModel *model, const QString &key) const = 0;
    /// The key of @p index.
    virtual QString indexToConfigString(const QModelIndex &index) const = 0;

private:
    friend class ZViewStateSerializerPrivate;
    Q_DISABLE_COPY_MOVE(ZViewStateSerializer)
    const std::unique_ptr<ZViewStateSerializerPrivate> d;
};

#endif

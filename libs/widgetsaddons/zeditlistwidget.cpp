// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zeditlistwidget.h"

#include "zsettingwidgets_p.h"

#include <zlocalizedstring.h>

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

namespace {

// Asks for room for a few items rather than the item views' generous default, so that a
// settings page with a list keeps a modest size.
class EditListView : public QListView
{
public:
    using QListView::QListView;

    // Width for about 20 average characters and height for six rows, plus the frame on both sides:
    // rows of 18 pixels and a frame of 1 give a height of 6 * 18 + 2 = 110.
    QSize sizeHint() const override
    {
        constexpr int rows = 6;
        // An empty list has no row to measure and sizeHintForRow() gives -1, so the font height
        // plus 2 stands in.
        const int row = qMax(sizeHintForRow(0), fontMetrics().height() + 2);
        const int frame = 2 * frameWidth();
        return QSize(20 * fontMetrics().averageCharWidth() + frame, rows * row + frame);
    }
};

} // namespace

// Holds the child widgets and the actions of the user. The string list model is the only store of
// the items; the buttons and the keys caught by eventFilter() both end in addFromEdit(),
// removeCurrent() or moveCurrent(). These change the model first, then the current row and the
// buttons, and emit their signals last, so that a slot reading items() or currentRow() sees the
// finished state.
class ZEditListWidgetPrivate
{
public:
    explicit ZEditListWidgetPrivate(ZEditListWidget *qq)
        : q(qq)
    {
    }

    QPushButton *makeButton(const char *icon, const QString &text)
    {
        auto *button = new QPushButton(QIcon::fromTheme(QLatin1String(icon)), text, q);
        button->setAutoDefault(false); // Return belongs to the dialog's default button
        return button;
    }

    // Derives every button state from the line edit, the current row and the row count, so it must
    // run after a change to any of them. With three items and row 2 current, Up is enabled and
    // Down is not, as 2 < 3 - 1 is false; with no current row (-1) Remove, Up and Down are all
    // disabled.
    void updateButtons()
    {
        const int row = q->currentRow();
        add->setEnabled(!edit->text().trimmed().isEmpty());
        remove->setEnabled(row >= 0);
        up->setEnabled(row > 0);
        down->setEnabled(row >= 0 && row < model->rowCount() - 1);
    }

    void addFromEdit()
    {
        // Surrounding spaces are dropped, and the trimmed text is what gets stored and reported. A
        // blank entry adds nothing.
        const QString text = edit->text().trimmed();
        if (text.isEmpty()) {
            return;
        }
        // Appends, as no row is given, and stays silent itself; the signals for the user's action
        // follow below.
        q->insertItem(text);
        q->setCurrentRow(model->rowCount() - 1);
        edit->clear();
        updateButtons();
        Q_EMIT q->added(text);
        Q_EMIT q->changed();
    }

    void removeCurrent()
    {
        const int row = q->currentRow();
        if (row < 0) {
            return;
        }
        // Read before the row goes, because removed() reports the text afterwards.
        const QString text = model->index(row).data().toString();
        model->removeRow(row);
        // The item that moves up into the gap becomes current, or the new last one: removing row 2
        // of three gives qMin(2, 1) = 1. Removing the only item gives -1, which means no current
        // item.
        q->setCurrentRow(qMin(row, model->rowCount() - 1));
        updateButtons();
        Q_EMIT q->removed(text);
        Q_EMIT q->changed();
    }

    void moveCurrent(int by)
    {
        const int row = q->currentRow();
        const int to = row + by;
        // Moves past either end are ignored without a signal, as is a move with no current item.
        // Moving row 1 down gives row 2 as the target, but 3 as the destination passed to the
        // model below, since the row itself still counts there.
        if (row < 0 || to < 0 || to >= model->rowCount()) {
            return;
        }
        // moveRows() takes the destination before which the row lands.
        model->moveRows(QModelIndex(), row, 1, QModelIndex(), by > 0 ? to + 1 : to);
        q->setCurrentRow(to);
        updateButtons();
        Q_EMIT q->changed();
    }

    // An item edited in place: an empty text removes it.
    void onEdited(const QModelIndex &index)
    {
        // Changes made by insertItem() also arrive here through dataChanged; they must not be
        // reported as edits, nor an empty text be removed.
        if (quiet) {
            return;
        }
        if (!index.data().toString().trimmed().isEmpty()) {
            Q_EMIT q->changed();
            return;
        }
        // Removed once the view has closed its editor, not while it commits the text.
        const QPersistentModelIndex emptied(index);
        // The persistent index follows the item if rows shift before the queued call runs, and
        // turns invalid if the item is gone by then. changed() is emitted after the removal, so
        // its slots do not find the empty item in the list.
        QMetaObject::invokeMethod(
            q,
            [this, emptied]() {
                if (emptied.isValid()) {
                    model->removeRow(emptied.row());
                    updateButtons();
                }
                Q_EMIT q->changed();
            },
            Qt::QueuedConnection);
    }

    ZEditListWidget *const q;
    QStringListModel *model = nullptr; // child of the widget
    QLineEdit *edit = nullptr; // the widgets are children of the widget
    QListView *view = nullptr;
    QPushButton *add = nullptr;
    QPushButton *remove = nullptr;
    QPushButton *up = nullptr;
    QPushButton *down = nullptr;
    bool quiet = false; // true while the program changes the model
};

ZEditListWidget::ZEditListWidget(QWidget *parent)
    : QWidget(parent)
    , d(new ZEditListWidgetPrivate(this))
{
    d->model = new QStringListModel(this);
    d->edit = new QLineEdit(this);
    d->edit->setPlaceholderText(zi18nd("zpanelkit6", "New item").toString());
    d->edit->setAccessibleName(zi18nd("zpanelkit6", "New item").toString());
    d->view = new EditListView(this);
    d->view->setModel(d->model);
    d->view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
    d->view->setAccessibleName(zi18nd("zpanelkit6", "Items").toString());
    d->add = d->makeButton("list-add", zi18nd("zpanelkit6", "&Add").toString());
    d->remove = d->makeButton("list-remove", zi18nd("zpanelkit6", "&Remove").toString());
    d->up = d->makeButton("go-up", zi18nd("zpanelkit6", "Move &Up").toString());
    d->down = d->makeButton("go-down", zi18nd("zpanelkit6", "Move &Down").toString());

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(QMargins());
    layout->addWidget(d->edit, 0, 0);
    layout->addWidget(d->add, 0, 1);
    // The list spans rows 1 to 4, while the buttons take rows 1 to 3; the stretch on row 4 absorbs
    // spare height and keeps the buttons together at the top.
    layout->addWidget(d->view, 1, 0, 4, 1);
    layout->addWidget(d->remove, 1, 1);
    layout->addWidget(d->up, 2, 1);
    layout->addWidget(d->down, 3, 1);
    layout->setRowStretch(4, 1);
    setFocusProxy(d->edit);
    // The view is created before the Add button, so the default order would reach the list first;
    // this chain follows the layout instead.
    setTabOrder(d->edit, d->add);
    setTabOrder(d->add, d->view);
    setTabOrder(d->view, d->remove);
    setTabOrder(d->remove, d->up);
    setTabOrder(d->up, d->down);

    connect(d->edit, &QLineEdit::textChanged, this, [this]() { d->updateButtons(); });
    connect(d->add, &QPushButton::clicked, this, [this]() { d->addFromEdit(); });
    connect(d->remove, &QPushButton::clicked, this, [this]() { d->removeCurrent(); });
    connect(d->up, &QPushButton::clicked, this, [this]() { d->moveCurrent(-1); });
    connect(d->down, &QPushButton::clicked, this, [this]() { d->moveCurrent(1); });
    // The selection model comes from setModel() above, so this connection has to be made after it.
    connect(d->view->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this]() { d->updateButtons(); });
    connect(d->model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex &topLeft) { d->onEdited(topLeft); });
    d->edit->installEventFilter(this);
    d->view->installEventFilter(this);
    ZSettingWidgets::forwardDefaultsIndicator(this, {d->edit, d->view});
    // No signal has fired yet, so the initial state is set by hand: with no text and no items, all
    // four buttons start disabled.
    d->updateButtons();
}

// Defined here, where the private class is complete, as std::unique_ptr needs that to delete it.
ZEditListWidget::~ZEditListWidget() = default;

QStringList ZEditListWidget::items() const
{
    return d->model->stringList();
}

void ZEditListWidget::setItems(const QStringList &items)
{
    d->quiet = true;
    d->model->setStringList(items);
    d->quiet = false;
    // Replacing the list resets the selection without a currentChanged signal, so the buttons must
    // be updated explicitly.
    d->updateButtons();
}

int ZEditListWidget::count() const
{
    return d->model->rowCount();
}

int ZEditListWidget::currentRow() const
{
    const QModelIndex current = d->view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ZEditListWidget::setCurrentRow(int row)
{
    const QModelIndex index = d->model->index(row);
    d->view->setCurrentIndex(index);
    if (!index.isValid()) {
        // clear() drops the selection along with the current index, so that no item stays
        // highlighted while currentRow() gives -1.
        d->view->selectionModel()->clear();
    }
    d->updateButtons();
}

void ZEditListWidget::insertItem(const QString &text, int row)
{
    if (row < 0 || row > d->model->rowCount()) {
        row = d->model->rowCount();
    }
    d->quiet = true;
    // The row is inserted empty and then filled; the second step emits dataChanged, which is why
    // quiet is set around both.
    d->model->insertRow(row);
    d->model->setData(d->model->index(row), text);
    d->quiet = false;
    // The row count matters even if the current item stays the same: appending after a current
    // last item enables Down.
    d->updateButtons();
}

QLineEdit *ZEditListWidget::lineEdit() const
{
    return d->edit;
}

QListView *ZEditListWidget::listView() const
{
    return d->view;
}

QPushButton *ZEditListWidget::addButton() const
{
    return d->add;
}

QPushButton *ZEditListWidget::removeButton() const
{
    return d->remove;
}

QPushButton *ZEditListWidget::upButton() const
{
    return d->up;
}

QPushButton *ZEditListWidget::downButton() const
{
    return d->down;
}

void ZEditListWidget::clear()
{
    setItems(QStringList());
}

bool ZEditListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    auto *key = static_cast<QKeyEvent *>(event);
    // With a blank line edit, Return is passed on and can still reach the dialog's default button.
    if (watched == d->edit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && !d->edit->text().trimmed().isEmpty()) {
        d->addFromEdit();
        return true;
    }
    // While an item is edited in place its keys go to the editor, not to the view.
    if (watched == d->view) {
        if (key->matches(QKeySequence::Delete) && currentRow() >= 0) {
            d->removeCurrent();
            return true;
        }
        if (key->modifiers() == Qt::AltModifier
            && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            d->moveCurrent(key->key() == Qt::Key_Up ? -1 : 1);
            // Consumed even when the item is already at the end and cannot move, so that the view
            // does not act on the key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

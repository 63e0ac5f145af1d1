// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zpagedialog.h"

#include "zpagewidgetitem.h"
#include "zwidgetsaddonslogging_p.h"

#include <zlocalizedstring.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// The data role under which each navigation entry keeps the QObject pointer of its page. insert()
// writes it; itemAt() and collect() read it and look the pointer up in the page list before using
// it.
constexpr int ItemRole = Qt::UserRole + 1;
}

// Keeps the pages twice: a flat list with the facts about each page, and an item model that gives
// their order and nesting. The list and tree views share that model, while the tab bar is filled
// from its top-level rows. User actions in the three end in setCurrent(), which switches the stack
// and brings them all back in line through syncNavigation(). The syncing flag tells changes made
// by this class from those made by the user.
class ZPageDialogPrivate
{
public:
    // The record of one page. It exists from insert() until detach(), and a page counts as part of
    // the dialog just as long as indexOf() finds its record here.
    struct Page
    {
        ZPageWidgetItem *item; // owned by the dialog (its QObject parent)
        // Guarded, because the widget may be deleted by its owner or by a slot before the page
        // itself goes.
        QPointer<QWidget> widget;
        ZPageWidgetItem *parent; // null for a top-level page
        QStandardItem *entry; // owned by the model
        bool dead = false; // its item is being destroyed by someone else
        // Set by setPageSelectable() and independent of the item's own enabled state; choosable()
        // asks for both.
        bool selectable = true;
    };

    explicit ZPageDialogPrivate(ZPageDialog *qq)
        : q(qq)
    {
    }

    void setUp();
    int indexOf(const QObject *item) const;
    bool choosable(const ZPageWidgetItem *item) const;
    ZPageWidgetItem *itemAt(const QModelIndex &index) const;
    QList<ZPageWidgetItem *> treeOrder() const;
    void collect(const QStandardItem *parent, QList<ZPageWidgetItem *> *out) const;
    QList<ZPageWidgetItem *> topLevel() const;
    ZPageWidgetItem *topLevelOf(ZPageWidgetItem *item) const;
    QList<ZPageWidgetItem *> childrenOf(const ZPageWidgetItem *item) const;
    bool hasSubPages() const;
    void insert(ZPageWidgetItem *parent, ZPageWidgetItem *before, ZPageWidgetItem *item);
    void remove(ZPageWidgetItem *item);
    void dropDestroyed(QObject *gone);
    bool isWithin(const ZPageWidgetItem *item, const QObject *ancestor) const;
    void detach(int index);
    void chooseCurrentNear(int position);
    void setCurrent(ZPageWidgetItem *item);
    void showInStack(QWidget *widget);
    void syncNavigation();
    void rebuildTabs();
    void updateEntry(int index);
    void updateHeader();
    void applyFace();
    void adjustNavigationWidth();
    void step(int delta);
    ZPageDialog::FaceType effectiveFace() const;

    ZPageDialog *const q;
    QList<Page> pages; // in the order of adding
    // Null while there is no page, and also when none of the pages can be chosen.
    ZPageWidgetItem *current = nullptr;
    // The face asked for. What is really shown comes from effectiveFace(), since Auto depends on
    // the pages.
    ZPageDialog::FaceType face = ZPageDialog::Auto;
    // True while the code itself changes the views, the tabs or the model. The handlers connected
    // in setUp() then ignore the selection changes, which would otherwise come back as choices of
    // the user.
    bool syncing = false;

    // All children of the dialog.
    QStandardItemModel *model = nullptr;
    QListView *list = nullptr;
    QTreeView *tree = nullptr;
    QTabBar *tabBar = nullptr;
    QLabel *header = nullptr;
    QFrame *headerLine = nullptr;
    QStackedWidget *stack = nullptr;
    QDialogButtonBox *buttons = nullptr;
};

// Runs once, from the dialog's constructor, and creates every widget the other methods use without
// a null check. All three kinds of navigation exist from the start; applyFace() merely shows and
// hides them, so the face can change at any time without rebuilding.
void ZPageDialogPrivate::setUp()
{
    model = new QStandardItemModel(q);

    list = new QListView(q);
    list->setObjectName(QStringLiteral("pageList"));
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(false);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setIconSize(QSize(32, 32));
    list->setWordWrap(true);
    list->setSpacing(2);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setModel(model);
    // The page list and tree are named for screen readers (no label names them; a tab bar is
    // named by its current tab).
    const QString pagesName = zi18ndc("zpanelkit6", "@label", "Pages").toString();
    list->setAccessibleName(pagesName);

    tree = new QTreeView(q);
    tree->setObjectName(QStringLiteral("pageTree"));
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setModel(model);
    tree->setAccessibleName(pagesName);

    tabBar = new QTabBar(q);
    tabBar->setObjectName(QStringLiteral("pageTabs"));
    tabBar->setExpanding(false);
    tabBar->setDrawBase(true);

    header = new QLabel(q);
    header->setObjectName(QStringLiteral("pageHeader"));
    header->setTextFormat(Qt::PlainText);
    QFont headerFont = header->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.2);
    header->setFont(headerFont);
    headerLine = new QFrame(q);
    headerLine->setFrameShape(QFrame::HLine);
    headerLine->setFrameShadow(QFrame::Sunken);

    stack = new QStackedWidget(q);
    stack->setObjectName(QStringLiteral("pageStack"));

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, q);
    buttons->setObjectName(QStringLiteral("buttonBox"));

    auto *pageColumn = new QVBoxLayout;
    pageColumn->addWidget(tabBar);
    pageColumn->addWidget(header);
    pageColumn->addWidget(headerLine);
    pageColumn->addWidget(stack, 1);

    auto *body = new QHBoxLayout;
    body->addWidget(list);
    body->addWidget(tree);
    body->addLayout(pageColumn, 1);

    auto *layout = new QVBoxLayout(q);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    QObject::connect(buttons, &QDialogButtonBox::accepted, q, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, q, &QDialog::reject);
    // Shared by the list and the tree. An invalid index, as after the selection was cleared, gives
    // no item and is ignored.
    const auto follow = [this](const QModelIndex &index) {
        if (ZPageWidgetItem *item = syncing ? nullptr : itemAt(index)) {
            setCurrent(item);
        }
    };
    // A view gets its selection model with setModel(), so these connections have to come after it.
    QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, q, follow);
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, q, follow);
    QObject::connect(tabBar, &QTabBar::currentChanged, q, [this](int index) {
        // Tabs stand for the top-level pages in row order. For index -1, which a tab bar reports
        // when it has no current tab, value() returns null and nothing happens.
        if (ZPageWidgetItem *item = syncing ? nullptr : topLevel().value(index)) {
            setCurrent(item);
        }
    });

    auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), q);
    next->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(next, &QShortcut::activated, q, [this]() { step(1); });
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), q);
    previous->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(previous, &QShortcut::activated, q, [this]() { step(-1); });

    applyFace();
    updateHeader();
}

// Compares addresses and does not look into the object, so it may be asked about an item that is
// already being destroyed. Null gives -1, as does an object that is not a page here, and the other
// methods rely on that as their test for membership.
int ZPageDialogPrivate::indexOf(const QObject *item) const
{
    if (!item) {
        return -1;
    }
    for (int i = 0; i < pages.size(); ++i) {
        if (pages.at(i).item == item) {
            return i;
        }
    }
    return -1;
}

// Enabled, and not ruled out with setPageSelectable().
bool ZPageDialogPrivate::choosable(const ZPageWidgetItem *item) const
{
    // An item that is not a page of this dialog is judged by its enabled state alone.
    const int at = indexOf(item);
    return item->isEnabled() && (at < 0 || pages.at(at).selectable);
}

// Goes from a view's index to the page through the page list, so that an entry whose page is
// unknown or dying gives null instead of a pointer to an object on its way out.
ZPageWidgetItem *ZPageDialogPrivate::itemAt(const QModelIndex &index) const
{
    const int at = indexOf(index.data(ItemRole).value<QObject *>());
    return at >= 0 && !pages.at(at).dead ? pages.at(at).item : nullptr;
}

// Walks the model depth first, each page ahead of its sub-pages. With A holding A1 and A2,
// followed by B, the order is A, A1, A2, B.
void ZPageDialogPrivate::collect(const QStandardItem *parent, QList<ZPageWidgetItem *> *out) const
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        const QStandardItem *entry = parent->child(row);
        const int at = indexOf(entry->data(ItemRole).value<QObject *>());
        if (at < 0 || pages.at(at).dead) {
            continue; // a dying page and its sub-pages are on their way out
        }
        out->append(pages.at(at).item);
        collect(entry, out);
    }
}

// The order in which step() moves and from which chooseCurrentNear() picks. It comes from the
// model, because the page list is in order of adding and does not reflect insertPage().
QList<ZPageWidgetItem *> ZPageDialogPrivate::treeOrder() const
{
    QList<ZPageWidgetItem *> order;
    collect(model->invisibleRootItem(), &order);
    return order;
}

// Leaves out a dying page, so while one is being dropped a position in this list may differ from
// the row in the model.
QList<ZPageWidgetItem *> ZPageDialogPrivate::topLevel() const
{
    QList<ZPageWidgetItem *> result;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (ZPageWidgetItem *item = itemAt(model->index(row, 0))) {
            result.append(item);
        }
    }
    return result;
}

// Climbs the parent links until a page has none. A null or unknown item makes the loop end at once
// and is returned unchanged, which lets syncNavigation() pass current without checking it.
ZPageWidgetItem *ZPageDialogPrivate::topLevelOf(ZPageWidgetItem *item) const
{
    for (int at = indexOf(item); at >= 0 && pages.at(at).parent;
         at = indexOf(pages.at(at).parent)) {
        item = pages.at(at).parent;
    }
    return item;
}

// Gives direct sub-pages only, as a copy in order of adding. Callers remove pages while going
// through it, which the page list itself would not survive.
QList<ZPageWidgetItem *> ZPageDialogPrivate::childrenOf(const ZPageWidgetItem *item) const
{
    QList<ZPageWidgetItem *> result;
    for (const Page &page : pages) {
        if (page.parent == item) {
            result.append(page.item);
        }
    }
    return result;
}

bool ZPageDialogPrivate::hasSubPages() const
{
    for (const Page &page : pages) {
        if (page.parent) {
            return true;
        }
    }
    return false;
}

// Auto shows a tree as soon as one page has a parent, a list for two or more top-level pages and
// no navigation for a single page or none. The answer can change with each page added or removed,
// hence the applyFace() calls after both.
ZPageDialog::FaceType ZPageDialogPrivate::effectiveFace() const
{
    if (face == ZPageDialog::Auto) {
        if (hasSubPages()) {
            return ZPageDialog::Tree;
        }
        return pages.size() > 1 ? ZPageDialog::List : ZPageDialog::Plain;
    }
    return face;
}

// The one way in for new pages. The item must have been checked by the caller: not null, not yet a
// page and with a widget. An unknown parent makes a top-level page, and a before that is not a
// sibling puts the page at the end.
void ZPageDialogPrivate::insert(
    ZPageWidgetItem *parent, ZPageWidgetItem *before, ZPageWidgetItem *item)
{
    const int parentAt = indexOf(parent);
    QStandardItem *parentEntry
        = parentAt >= 0 ? pages.at(parentAt).entry : model->invisibleRootItem();
    // The end is the default. A top-level entry reports no parent although it sits under the
    // invisible root, so the first comparison below cannot match it and the second condition
    // handles that level.
    int row = parentEntry->rowCount();
    const int beforeAt = indexOf(before);
    if (beforeAt >= 0 && pages.at(beforeAt).entry->parent() == parentEntry) {
        row = pages.at(beforeAt).entry->row();
    } else if (beforeAt >= 0 && parentAt < 0 && !pages.at(beforeAt).entry->parent()) {
        row = pages.at(beforeAt).entry->row();
    }

    item->setParent(q);
    auto *entry = new QStandardItem;
    entry->setData(QVariant::fromValue(static_cast<QObject *>(item)), ItemRole);
    // Recorded before the entry goes into the model, so that the page can already be found when
    // the views react to the new row.
    pages.append(Page {item, item->widget(), parentAt >= 0 ? parent : nullptr, entry});
    stack->addWidget(item->widget());
    // The stack makes its first widget current by itself. This call changes no page; it switches
    // off the updates of the new one if it is not shown.
    showInStack(stack->currentWidget());
    syncing = true;
    parentEntry->insertRow(row, entry);
    if (parentAt >= 0) {
        tree->expand(pages.at(parentAt).entry->index());
    }
    syncing = false;
    updateEntry(pages.size() - 1);
    adjustNavigationWidth(); // also for a page without name or icon
    rebuildTabs();

    // Follows later changes of the item's name, icon, header or enabled state. If the current page
    // can no longer be chosen, the next one is tried, then the previous one; with neither, the
    // page stays current.
    QObject::connect(item, &ZPageWidgetItem::changed, q, [this, item]() {
        const int at = indexOf(item);
        if (at < 0) {
            return;
        }
        updateEntry(at);
        rebuildTabs();
        if (item == current) {
            updateHeader();
            if (!choosable(item)) {
                step(1);
                if (item == current) {
                    step(-1);
                }
            }
        }
    });
    // An item deleted by someone else leaves the dialog quietly, with its widget and sub-pages.
    QObject::connect(item, &QObject::destroyed, q, [this](QObject *gone) { dropDestroyed(gone); });

    // The first page becomes current by itself. If it cannot be chosen, setCurrent() refuses it
    // and the next page added gets its turn.
    if (!current) {
        setCurrent(item);
    } else {
        syncNavigation();
    }
    // A second page may turn the Auto face from none into a list, a sub-page into a tree. The
    // signal comes last, when the page is fully in place.
    applyFace();
    Q_EMIT q->pageAdded(item);
}

// True for the item itself and for pages below the ancestor at any depth. It climbs by address
// through the page list, so the ancestor may already be half destroyed.
bool ZPageDialogPrivate::isWithin(const ZPageWidgetItem *item, const QObject *ancestor) const
{
    for (int at = indexOf(item); at >= 0; at = indexOf(pages.at(at).parent)) {
        if (pages.at(at).item == ancestor) {
            return true;
        }
    }
    return false;
}

void ZPageDialogPrivate::dropDestroyed(QObject *gone)
{
    const int at = indexOf(gone);
    if (at < 0) {
        return;
    }
    ZPageWidgetItem *const dying = pages.at(at).item; // only compared from here on
    // Taken before the page is marked dead, since treeOrder() leaves dead pages out and would give
    // -1.
    const int position = treeOrder().indexOf(dying);
    const bool hadCurrent = isWithin(current, gone);
    pages[at].dead = true;
    if (hadCurrent) {
        // With current null, the removal of the sub-pages below does not choose a new page each
        // time. One choice is made at the end, after the whole branch is gone.
        current = nullptr; // never handed out as "before", nor chosen among its sub-pages
    }
    // Sub-pages first: their entries live inside the gone page's entry.
    const QList<ZPageWidgetItem *> children = childrenOf(dying);
    for (ZPageWidgetItem *child : children) {
        remove(child);
    }
    // Looked up again, because the sub-pages removed above may have stood earlier in the list and
    // shifted it.
    const int now = indexOf(gone);
    QPointer<QWidget> widget = pages.at(now).widget;
    detach(now);
    // From A, B, B1, C the death of B leaves A, C. Its old position 1 now holds C, the page that
    // followed the branch.
    if (hadCurrent) {
        chooseCurrentNear(position);
    } else {
        syncNavigation();
    }
    applyFace();
    delete widget.data();
}

// Removes @p item and its sub-pages (these first), announcing each, and deletes them.
void ZPageDialogPrivate::remove(ZPageWidgetItem *item)
{
    // Sub-pages are removed while their parent is still there. Each one is looked up again before
    // its turn, as a slot of pageRemoved() may already have taken it away and deleted it.
    const QList<ZPageWidgetItem *> children = childrenOf(item);
    for (ZPageWidgetItem *child : children) {
        if (indexOf(child) >= 0) {
            remove(child);
        }
    }
    if (indexOf(item) < 0) {
        return;
    }
    Q_EMIT q->pageRemoved(item);
    // A slot of pageRemoved may have removed or deleted the page already...
    const int at = indexOf(item);
    if (at < 0) {
        return;
    }
    // ...or given it new sub-pages, which go too.
    if (!childrenOf(item).isEmpty()) {
        remove(item);
        return;
    }
    // Taken once the sub-pages are gone and before the page itself leaves the order, so that
    // afterwards this position holds its successor.
    const int position = treeOrder().indexOf(item);
    const bool wasCurrent = current == item;
    QPointer<QWidget> widget = pages.at(at).widget;
    // Without this, deleting the item below would send destroyed() and lead to dropDestroyed() for
    // a page already handled here.
    QObject::disconnect(item, nullptr, q, nullptr);
    detach(at);
    if (wasCurrent) {
        chooseCurrentNear(position); // announces the change while the item still lives
    } else {
        syncNavigation();
    }
    applyFace();
    delete widget.data();
    delete item;
}

// Takes the page at @p index (which has no sub-pages left) out of the navigation and the
// stack. Deletes nothing but its navigation entry.
void ZPageDialogPrivate::detach(int index)
{
    // A copy, because removeAt() destroys the record while its entry and widget are still needed.
    const Page page = pages.at(index);
    syncing = true;
    pages.removeAt(index);
    QStandardItem *parentEntry
        = page.entry->parent() ? page.entry->parent() : model->invisibleRootItem();
    // This deletes the entry, so page.entry must not be used after it. The views may move their
    // selection at this point, which the syncing flag keeps from counting as a choice.
    parentEntry->removeRow(page.entry->row());
    if (page.widget) {
        stack->removeWidget(page.widget);
        page.widget->setUpdatesEnabled(true); // it belongs to the dialog no more
        showInStack(stack->currentWidget());
    }
    syncing = false;
    // Runs after syncing is cleared, as it sets and clears the flag itself. If current is the page
    // just taken out, it is no longer found and the views are cleared until the caller chooses
    // another.
    rebuildTabs();
}

// The current page went away from @p position of the tree order: the next enabled page
// becomes current, else the previous one, else none.
void ZPageDialogPrivate::chooseCurrentNear(int position)
{
    const QList<ZPageWidgetItem *> order = treeOrder();
    // After the last page was removed the position equals the size: the first loop then finds
    // nothing and the second starts at the new last page. From A, B, C without C, position 2 leads
    // to B.
    position = qBound(0, position, int(order.size()));
    ZPageWidgetItem *next = nullptr;
    for (int i = position; i < order.size() && !next; ++i) {
        next = choosable(order.at(i)) ? order.at(i) : nullptr;
    }
    for (int i = position - 1; i >= 0 && !next; --i) {
        next = choosable(order.at(i)) ? order.at(i) : nullptr;
    }
    setCurrent(next);
}

// Every change to another page ends here. Null is allowed and means no page. The new page is in
// place, with stack, header and navigation updated, before the signal is sent, so a slot may well
// call back into the dialog.
void ZPageDialogPrivate::setCurrent(ZPageWidgetItem *item)
{
    if (item == current || (item && !choosable(item))) {
        // A refused or repeated choice still needs this: the view that was clicked may have moved
        // already and has to be set back to the page really shown.
        syncNavigation();
        return;
    }
    ZPageWidgetItem *before = current;
    current = item;
    const int at = indexOf(item);
    if (at >= 0 && pages.at(at).widget) {
        showInStack(pages.at(at).widget);
    }
    updateHeader();
    syncNavigation();
    Q_EMIT q->currentPageChanged(current, before);
}

// Shows @p widget in the stack. A stacked widget that switches pages disables and enables the
// updates of everything below it; the pages not shown have their own updates disabled, which
// stops that walk, and the stack's updates are held off around the switch, so that switching
// pages costs one walk over the page left and one over the page shown, not every widget of
// every page.
void ZPageDialogPrivate::showInStack(QWidget *widget)
{
    // If updates are already off, they are left off at the end, so that whoever disabled them
    // decides when painting resumes.
    const bool updating = stack->updatesEnabled();
    if (updating) {
        stack->setUpdatesEnabled(false);
    }
    // A null widget or the one already shown switches nothing, yet the loop below still sets the
    // update flags, which a page just added or removed needs.
    if (widget && stack->currentWidget() != widget) {
        stack->setCurrentWidget(widget);
    }
    for (int i = 0; i < stack->count(); ++i) {
        QWidget *page = stack->widget(i);
        page->setUpdatesEnabled(page == stack->currentWidget());
    }
    if (updating) {
        stack->setUpdatesEnabled(true);
    }
}

// Makes the tree, the list and the tabs show current. It leaves syncing false rather than at its
// former value, so callers have to end their own guarded section before calling it.
void ZPageDialogPrivate::syncNavigation()
{
    syncing = true;
    const int at = indexOf(current);
    const QModelIndex index = at >= 0 ? pages.at(at).entry->index() : QModelIndex();
    if (index.isValid()) {
        tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else {
        tree->selectionModel()->clear();
    }
    // The list and the tabs offer the top-level pages: they show the current page's.
    const int topAt = indexOf(topLevelOf(current));
    const QModelIndex topIndex = topAt >= 0 ? pages.at(topAt).entry->index() : QModelIndex();
    if (topIndex.isValid()) {
        list->selectionModel()->setCurrentIndex(topIndex, QItemSelectionModel::ClearAndSelect);
    } else {
        list->selectionModel()->clear();
    }
    tabBar->setCurrentIndex(topLevel().indexOf(topLevelOf(current)));
    syncing = false;
}

void ZPageDialogPrivate::rebuildTabs()
{
    syncing = true;
    const QList<ZPageWidgetItem *> tops = topLevel();
    // Tabs are matched by number first and then filled by position, so existing tabs are reused
    // when a page comes or goes in the middle.
    while (tabBar->count() > tops.size()) {
        tabBar->removeTab(tabBar->count() - 1);
    }
    while (tabBar->count() < tops.size()) {
        tabBar->addTab(QString());
    }
    // Each change of a tab lays the bar out again: change only what differs.
    for (int i = 0; i < tops.size(); ++i) {
        ZPageWidgetItem *item = tops.at(i);
        const QString text = item ? item->name() : QString();
        if (tabBar->tabText(i) != text) {
            tabBar->setTabText(i, text);
        }
        const QIcon icon = item ? item->icon() : QIcon();
        // Icons have no comparison of their own; equal cache keys mean the same icon data, and the
        // tab can be left alone.
        if (tabBar->tabIcon(i).cacheKey() != icon.cacheKey()) {
            tabBar->setTabIcon(i, icon);
        }
        const bool enabled = item && choosable(item);
        if (tabBar->isTabEnabled(i) != enabled) {
            tabBar->setTabEnabled(i, enabled);
        }
    }
    syncing = false;
    syncNavigation();
}

// Copies name, icon, tool tip and flags from the item to its navigation entry, writing only what
// differs, because each write makes the views react. The header text serves as the tool tip, with
// the name in its place if there is none.
void ZPageDialogPrivate::updateEntry(int index)
{
    ZPageWidgetItem *item = pages.at(index).item;
    QStandardItem *entry = pages.at(index).entry;
    // Only a new name or icon can change the width the navigation needs; measuring every
    // entry again for each enabled page would make enabling many pages quadratic.
    const bool resized
        = entry->text() != item->name() || entry->icon().cacheKey() != item->icon().cacheKey();
    if (entry->text() != item->name()) {
        entry->setText(item->name());
    }
    if (entry->icon().cacheKey() != item->icon().cacheKey()) {
        entry->setIcon(item->icon());
    }
    const QString toolTip = item->header().isEmpty() ? item->name() : item->header();
    if (entry->toolTip() != toolTip) {
        entry->setToolTip(toolTip);
    }
    // Without flags the entry is greyed and the views do not let the user select it, in agreement
    // with the check in setCurrent().
    const Qt::ItemFlags flags
        = choosable(item) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    if (entry->flags() != flags) {
        entry->setFlags(flags);
    }
    if (resized) {
        adjustNavigationWidth();
    }
}

// Uses the page's header, or its name if that is empty. With no text at all the line goes along
// with the label, so no bare rule remains above the page.
void ZPageDialogPrivate::updateHeader()
{
    QString text;
    if (current) {
        text = current->header().isEmpty() ? current->name() : current->header();
    }
    header->setText(text);
    header->setVisible(!text.isEmpty());
    headerLine->setVisible(!text.isEmpty());
}

// With the Plain face, none of the three is visible. An explicitly chosen face stays even if it
// does not suit the pages: a list still offers top-level pages only.
void ZPageDialogPrivate::applyFace()
{
    const ZPageDialog::FaceType shown = effectiveFace();
    list->setVisible(shown == ZPageDialog::List);
    tree->setVisible(shown == ZPageDialog::Tree);
    tabBar->setVisible(shown == ZPageDialog::Tabbed);
}

void ZPageDialogPrivate::adjustNavigationWidth()
{
    int width = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        width = qMax(width, list->sizeHintForIndex(model->index(row, 0)).width());
    }
    int treeWidth = 0;
    for (const Page &page : std::as_const(pages)) {
        // A top-level entry also sits one indentation in, next to the branch marker, so counting
        // starts at 1; a sub-page of a sub-page gets three.
        int depth = 1;
        for (const QStandardItem *e = page.entry->parent(); e; e = e->parent()) {
            ++depth;
        }
        treeWidth = qMax(treeWidth,
            tree->sizeHintForIndex(page.entry->index()).width() + depth * tree->indentation());
    }
    const int frame = 2 * list->frameWidth();
    const int scrollBar = list->verticalScrollBar()->sizeHint().width();
    // The list is fixed between 80 and 240 pixels. An entry of 100 with a frame of 2, a scroll bar
    // of 14 and a spacing of 2 gives 120; one of 300 would give 320 and is held at 240. The tree
    // gets only a minimum, so it can grow wider.
    list->setFixedWidth(qBound(80, width + frame + scrollBar + 2 * list->spacing(), 240));
    tree->setMinimumWidth(qBound(80, treeWidth + frame + scrollBar, 280));
}

// Moves to the nearest page in the given direction that can be chosen, and stops at the ends
// without wrapping. From A, with B disabled, step(1) reaches C. Finding none, it leaves current as
// it is, which callers test to try the other direction. Without a current page, step(1) begins at
// the first.
void ZPageDialogPrivate::step(int delta)
{
    const QList<ZPageWidgetItem *> order = treeOrder();
    for (int i = order.indexOf(current) + delta; i >= 0 && i < order.size(); i += delta) {
        if (choosable(order.at(i))) {
            setCurrent(order.at(i));
            return;
        }
    }
}

ZPageDialog::ZPageDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , d(new ZPageDialogPrivate(this))
{
    d->setUp();
}

ZPageDialog::~ZPageDialog()
{
    // Children die after this object's state: nothing they emit while dying may reach it.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children) {
        disconnect(child, nullptr, this, nullptr);
    }
    for (const ZPageDialogPrivate::Page &page : std::as_const(d->pages)) {
        // The items are deleted here, while the private object still exists. Their destroyed()
        // signals were disconnected above, so dropDestroyed() does not change the page list during
        // this loop.
        delete page.item;
    }
}

void ZPageDialog::setFaceType(FaceType faceType)
{
    if (faceType < Auto || faceType > Tabbed) {
        qCWarning(ZWIDGETSADDONS_LOG)
            << "ZPageDialog::setFaceType: unknown face type" << int(faceType);
        return;
    }
    d->face = faceType;
    d->applyFace();
}

ZPageDialog::FaceType ZPageDialog::faceType() const
{
    return d->face;
}

// Warnings name the function the application called, not the one it ends up in.
static ZPageWidgetItem *makeItem(const char *function, QWidget *widget, const QString &name)
{
    if (!widget) {
        qCWarning(ZWIDGETSADDONS_LOG).nospace() << "ZPageDialog::" << function << ": null widget";
        return nullptr;
    }
    return new ZPageWidgetItem(widget, name);
}

// Shared by the functions that take a ready item; insert() relies on these checks. The null test
// has to come first because the last one calls the item. A refused item is not taken over and
// stays with the caller.
static bool acceptable(const ZPageDialogPrivate *d, const char *function, ZPageWidgetItem *item)
{
    const char *problem = nullptr;
    if (!item) {
        problem = "null item";
    } else if (d->indexOf(item) >= 0) {
        problem = "the item is already a page";
    } else if (!item->widget()) {
        problem = "the item has no widget";
    }
    if (problem) {
        qCWarning(ZWIDGETSADDONS_LOG).nospace().noquote()
            << "ZPageDialog::" << function << ": " << problem;
    }
    return !problem;
}

// Creates the item itself and hands it to the dialog, which owns it from then on. A null widget
// gives a warning and a null result, with nothing added.
ZPageWidgetItem *ZPageDialog::addPage(QWidget *widget, const QString &name)
{
    ZPageWidgetItem *item = makeItem("addPage", widget, name);
    if (item) {
        d->insert(nullptr, nullptr, item);
    }
    return item;
}

void ZPageDialog::addPage(ZPageWidgetItem *item)
{
    if (acceptable(d.get(), "addPage", item)) {
        d->insert(nullptr, nullptr, item);
    }
}

// A parent that is null or no page of this dialog is not refused; insert() then adds a top-level
// page.
ZPageWidgetItem *ZPageDialog::addSubPage(
    ZPageWidgetItem *parent, QWidget *widget, const QString &name)
{
    ZPageWidgetItem *item = makeItem("addSubPage", widget, name);
    if (item) {
        d->insert(parent, nullptr, item);
    }
    return item;
}

void ZPageDialog::addSubPage(ZPageWidgetItem *parent, ZPageWidgetItem *item)
{
    if (acceptable(d.get(), "addSubPage", item)) {
        d->insert(parent, nullptr, item);
    }
}

void ZPageDialog::insertPage(ZPageWidgetItem *before, ZPageWidgetItem *item)
{
    if (acceptable(d.get(), "insertPage", item)) {
        // Taking the parent of before makes the new page its sibling at the same level. A null or
        // unknown before has no parent, so the page goes to the end of the top level.
        d->insert(parentPage(before), before, item);
    }
}

// Removes the sub-pages as well and deletes the items and their widgets, so pointers to them are
// invalid after the call.
void ZPageDialog::removePage(ZPageWidgetItem *item)
{
    if (d->indexOf(item) < 0) {
        qCWarning(ZWIDGETSADDONS_LOG) << "ZPageDialog::removePage: not a page of this dialog";
        return;
    }
    d->remove(item);
}

QList<ZPageWidgetItem *> ZPageDialog::pages() const
{
    return d->treeOrder();
}

ZPageWidgetItem *ZPageDialog::parentPage(ZPageWidgetItem *item) const
{
    const int at = d->indexOf(item);
    return at >= 0 ? d->pages.at(at).parent : nullptr;
}

// Rules a page in or out without touching the item's own enabled state. Making a page selectable
// again does not switch to it.
void ZPageDialog::setPageSelectable(ZPageWidgetItem *item, bool selectable)
{
    const int at = d->indexOf(item);
    if (at < 0) {
        qCWarning(ZWIDGETSADDONS_LOG)
            << "ZPageDialog::setPageSelectable: not a page of this dialog";
        return;
    }
    if (d->pages.at(at).selectable == selectable) {
        return;
    }
    d->pages[at].selectable = selectable;
    d->updateEntry(at);
    // Only this page's tab changes: a search rules out many pages at a time. A top-level
    // page's tab is at its row (the tabs follow the model's top-level rows).
    const int tab = d->pages.at(at).parent ? -1 : d->pages.at(at).entry->row();
    // The row is a valid tab number only while tabs and rows agree in count. A dying page still
    // has its row but no longer a tab; in such a moment the tabs are built again instead.
    if (tab >= 0 && tab < d->tabBar->count() && d->tabBar->count() == d->model->rowCount()) {
        const int shownTab = d->tabBar->currentIndex();
        d->syncing = true;
        d->tabBar->setTabEnabled(tab, d->choosable(item));
        d->syncing = false;
        // A tab bar moves off a tab that it disables; the page shown decides.
        if (d->tabBar->currentIndex() != shownTab) {
            d->syncNavigation();
        }
    } else if (tab >= 0) {
        d->rebuildTabs();
    }
    // A current page that was ruled out gives way to the next page, else to the previous one. If
    // no other can be chosen, it stays on show.
    if (item == d->current && !selectable) {
        d->step(1);
        if (item == d->current) {
            d->step(-1);
        }
    }
}

bool ZPageDialog::isPageSelectable(ZPageWidgetItem *item) const
{
    const int at = d->indexOf(item);
    return at >= 0 && d->pages.at(at).selectable;
}

void ZPageDialog::setCurrentPage(ZPageWidgetItem *item)
{
    // Only strangers are reported. A page of this dialog that is disabled or ruled out is refused
    // by setCurrent() without a warning, and the current page stays.
    if (d->indexOf(item) < 0) {
        qCWarning(ZWIDGETSADDONS_LOG) << "ZPageDialog::setCurrentPage: not a page of this dialog";
        return;
    }
    d->setCurrent(item);
}

ZPageWidgetItem *ZPageDialog::currentPage() const
{
    return d->current;
}

QDialogButtonBox *ZPageDialog::buttonBox() const
{
    return d->buttons;
}

void ZPageDialog::setStandardButtons(QDialogButtonBox::StandardButtons buttons)
{
    // The box itself stays the same, so the connections to accept() and reject() made in setUp()
    // hold for the new buttons too. Pointers to the former standard buttons do not survive the
    // change.
    d->buttons->setStandardButtons(buttons);
}

QPushButton *ZPageDialog::button(QDialogButtonBox::StandardButton which) const
{
    // Null if the box has no such standard button at present, so the result needs a check after
    // setStandardButtons().
    return d->buttons->button(which);
}

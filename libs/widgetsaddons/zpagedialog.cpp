#include "zpagedialog.h"
#include "zpagewidgetitem.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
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

Q_LOGGING_CATEGORY(ZPAGEDIALOG_LOG, "zr.widgetsaddons", QtInfoMsg)

namespace {
constexpr int ItemRole = Qt::UserRole + 1;
}

class ZPageDialogPrivate
{
public:
    struct Page
    {
        ZPageWidgetItem *item; // owned by the dialog (its QObject parent)
        QPointer<QWidget> widget;
    };

    explicit ZPageDialogPrivate(ZPageDialog *qq)
        : q(qq)
    {
    }

    void setUp();
    int indexOf(const QObject *item) const;
    void insertAt(int row, ZPageWidgetItem *item);
    void forget(int row, bool itemAlive);
    void setCurrent(ZPageWidgetItem *item);
    void syncNavigation();
    void updateRow(int row);
    void updateHeader();
    void applyFace();
    void adjustNavigationWidth();
    void step(int delta);
    ZPageDialog::FaceType effectiveFace() const;

    ZPageDialog *const q;
    QList<Page> pages;
    ZPageWidgetItem *current = nullptr;
    ZPageDialog::FaceType face = ZPageDialog::Auto;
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

    tree = new QTreeView(q);
    tree->setObjectName(QStringLiteral("pageTree"));
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setModel(model);
    // One current page for both views.
    QItemSelectionModel *oldTreeSelection = tree->selectionModel();
    tree->setSelectionModel(list->selectionModel());
    delete oldTreeSelection;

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
    QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, q,
        [this](const QModelIndex &index) {
            if (!syncing && index.isValid()) {
                setCurrent(pages.value(index.row()).item);
            }
        });
    QObject::connect(tabBar, &QTabBar::currentChanged, q, [this](int index) {
        if (!syncing && index >= 0) {
            setCurrent(pages.value(index).item);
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

int ZPageDialogPrivate::indexOf(const QObject *item) const
{
    for (int i = 0; i < pages.size(); ++i) {
        if (pages.at(i).item == item) {
            return i;
        }
    }
    return -1;
}

ZPageDialog::FaceType ZPageDialogPrivate::effectiveFace() const
{
    if (face == ZPageDialog::Auto) {
        return pages.size() > 1 ? ZPageDialog::List : ZPageDialog::Plain;
    }
    return face;
}

void ZPageDialogPrivate::insertAt(int row, ZPageWidgetItem *item)
{
    item->setParent(q);
    pages.insert(row, Page {item, item->widget()});
    stack->insertWidget(row, item->widget());

    syncing = true;
    auto *entry = new QStandardItem;
    entry->setData(QVariant::fromValue(static_cast<QObject *>(item)), ItemRole);
    model->insertRow(row, entry);
    tabBar->insertTab(row, QString());
    syncing = false;
    updateRow(row);

    QObject::connect(item, &ZPageWidgetItem::changed, q, [this, item]() {
        const int at = indexOf(item);
        if (at >= 0) {
            updateRow(at);
            if (item == current) {
                updateHeader();
            }
            if (!item->isEnabled() && item == current) {
                step(1);
                if (item == current) {
                    step(-1);
                }
            }
        }
    });
    // An item deleted by someone else leaves the dialog quietly, with its widget.
    QObject::connect(item, &QObject::destroyed, q, [this](QObject *gone) {
        const int at = indexOf(gone);
        if (at < 0) {
            return;
        }
        QPointer<QWidget> widget = pages.at(at).widget;
        forget(at, false);
        delete widget.data();
    });

    if (!current) {
        setCurrent(item);
    } else {
        syncNavigation();
    }
    applyFace();
}

// Takes the page at @p row out of the navigation and the stack; a new current page is chosen
// when it was the current one. Does not delete anything.
void ZPageDialogPrivate::forget(int row, bool itemAlive)
{
    const Page page = pages.at(row);
    const bool wasCurrent = current == page.item;
    if (wasCurrent && !itemAlive) {
        current = nullptr; // never handed out as "before"
    }
    syncing = true;
    pages.removeAt(row);
    model->removeRow(row);
    tabBar->removeTab(row);
    if (page.widget) {
        stack->removeWidget(page.widget);
    }
    syncing = false;

    if (wasCurrent) {
        ZPageWidgetItem *next = nullptr;
        for (int i = row; i < pages.size() && !next; ++i) {
            next = pages.at(i).item->isEnabled() ? pages.at(i).item : nullptr;
        }
        for (int i = row - 1; i >= 0 && !next; --i) {
            next = pages.at(i).item->isEnabled() ? pages.at(i).item : nullptr;
        }
        setCurrent(next);
    } else {
        syncNavigation();
    }
    applyFace();
}

void ZPageDialogPrivate::setCurrent(ZPageWidgetItem *item)
{
    if (item == current) {
        syncNavigation();
        return;
    }
    if (item && !item->isEnabled()) {
        syncNavigation();
        return;
    }
    ZPageWidgetItem *before = current;
    current = item;
    const int row = indexOf(item);
    if (row >= 0 && pages.at(row).widget) {
        stack->setCurrentWidget(pages.at(row).widget);
    }
    updateHeader();
    syncNavigation();
    Q_EMIT q->currentPageChanged(current, before);
}

void ZPageDialogPrivate::syncNavigation()
{
    const int row = indexOf(current);
    syncing = true;
    QItemSelectionModel *selection = list->selectionModel();
    if (row >= 0) {
        selection->setCurrentIndex(model->index(row, 0), QItemSelectionModel::ClearAndSelect);
    } else {
        selection->clear();
    }
    tabBar->setCurrentIndex(row);
    syncing = false;
}

void ZPageDialogPrivate::updateRow(int row)
{
    ZPageWidgetItem *item = pages.at(row).item;
    QStandardItem *entry = model->item(row);
    entry->setText(item->name());
    entry->setIcon(item->icon());
    entry->setToolTip(item->header().isEmpty() ? item->name() : item->header());
    entry->setFlags(item->isEnabled() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
    tabBar->setTabText(row, item->name());
    tabBar->setTabIcon(row, item->icon());
    tabBar->setTabEnabled(row, item->isEnabled());
    adjustNavigationWidth();
}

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
    int treeWidth = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        width = qMax(width, list->sizeHintForIndex(model->index(row, 0)).width());
        treeWidth = qMax(treeWidth, tree->sizeHintForIndex(model->index(row, 0)).width());
    }
    const int frame = 2 * list->frameWidth();
    const int scrollBar = list->verticalScrollBar()->sizeHint().width();
    list->setFixedWidth(qBound(80, width + frame + scrollBar + 2 * list->spacing(), 240));
    tree->setMinimumWidth(qBound(80, treeWidth + tree->indentation() + frame + scrollBar, 240));
}

void ZPageDialogPrivate::step(int delta)
{
    const int from = indexOf(current);
    for (int row = from + delta; row >= 0 && row < pages.size(); row += delta) {
        if (pages.at(row).item->isEnabled()) {
            setCurrent(pages.at(row).item);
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
        delete page.item;
    }
}

void ZPageDialog::setFaceType(FaceType faceType)
{
    if (faceType < Auto || faceType > Tabbed) {
        qCWarning(ZPAGEDIALOG_LOG)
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

ZPageWidgetItem *ZPageDialog::addPage(QWidget *widget, const QString &name)
{
    if (!widget) {
        qCWarning(ZPAGEDIALOG_LOG) << "ZPageDialog::addPage: null widget";
        return nullptr;
    }
    auto *item = new ZPageWidgetItem(widget, name);
    addPage(item);
    return item;
}

void ZPageDialog::addPage(ZPageWidgetItem *item)
{
    insertPage(nullptr, item);
}

void ZPageDialog::insertPage(ZPageWidgetItem *before, ZPageWidgetItem *item)
{
    if (!item) {
        qCWarning(ZPAGEDIALOG_LOG) << "ZPageDialog::addPage: null item";
        return;
    }
    if (d->indexOf(item) >= 0) {
        qCWarning(ZPAGEDIALOG_LOG) << "ZPageDialog::addPage: the item is already a page";
        return;
    }
    if (!item->widget()) {
        qCWarning(ZPAGEDIALOG_LOG) << "ZPageDialog::addPage: the item has no widget";
        return;
    }
    const int at = d->indexOf(before);
    d->insertAt(at >= 0 ? at : d->pages.size(), item);
}

void ZPageDialog::removePage(ZPageWidgetItem *item)
{
    if (d->indexOf(item) < 0) {
        qCWarning(ZPAGEDIALOG_LOG) << "ZPageDialog::removePage: not a page of this dialog";
        return;
    }
    Q_EMIT pageRemoved(item);
    // A slot of pageRemoved may have removed or deleted the page already.
    const int row = d->indexOf(item);
    if (row < 0) {
        return;
    }
    QPointer<QWidget> widget = d->pages.at(row).widget;
    disconnect(item, nullptr, this, nullptr);
    d->forget(row, true);
    delete widget.data();
    delete item;
}

QList<ZPageWidgetItem *> ZPageDialog::pages() const
{
    QList<ZPageWidgetItem *> result;
    result.reserve(d->pages.size());
    for (const ZPageDialogPrivate::Page &page : std::as_const(d->pages)) {
        result.append(page.item);
    }
    return result;
}

void ZPageDialog::setCurrentPage(ZPageWidgetItem *item)
{
    if (d->indexOf(item) < 0) {
        qCWarning(ZPAGEDIALOG_LOG) << "ZPageDialog::setCurrentPage: not a page of this dialog";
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
    d->buttons->setStandardButtons(buttons);
}

QPushButton *ZPageDialog::button(QDialogButtonBox::StandardButton which) const
{
    return d->buttons->button(which);
}

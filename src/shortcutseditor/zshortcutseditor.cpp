// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zshortcutseditor.h"

#include "zpanelkiti18n_p.h"

#include <zactioncollection.h>
#include <zfuzzymatcher.h>
#include <zkeysequencewidget.h>
#include <zstandardshortcut.h>

#include <QAction>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

enum Column { ActionColumn, PrimaryColumn, AlternateColumn, DefaultColumn, ColumnCount };

// On the first column's items: the entry's number (groups have none).
constexpr int EntryRole = Qt::UserRole + 1;

using StandardId = ZStandardShortcut::StandardShortcut;

bool beginsWith(const QKeySequence &keys, const QKeySequence &start)
{
    if (start.count() > keys.count()) {
        return false;
    }
    for (int i = 0; i < start.count(); ++i) {
        if (keys[i] != start[i]) {
            return false;
        }
    }
    return true;
}

QList<QKeySequence> compact(const QList<QKeySequence> &keys)
{
    QList<QKeySequence> result;
    for (const QKeySequence &seq : keys) {
        if (!seq.isEmpty() && !result.contains(seq)) {
            result.append(seq);
        }
    }
    return result;
}

QString keysText(const QList<QKeySequence> &keys)
{
    QStringList parts;
    for (const QKeySequence &seq : keys) {
        parts.append(seq.toString(QKeySequence::NativeText));
    }
    return parts.join(QLatin1String("; "));
}

StandardId standardShortcutOf(const QAction *action)
{
    const int id = action->property("standardShortcut").toInt();
    return id > ZStandardShortcut::AccelNone && id < ZStandardShortcut::StandardShortcutCount
        ? StandardId(id)
        : ZStandardShortcut::AccelNone;
}

// Filters the action rows; a collection's row stays while one of its actions does.
class ShortcutsFilterModel : public QSortFilterProxyModel
{
public:
    using Accept = std::function<bool(int entry)>;

    explicit ShortcutsFilterModel(Accept accept, QObject *parent)
        : QSortFilterProxyModel(parent)
        , m_accept(std::move(accept))
    {
        setRecursiveFilteringEnabled(true);
    }

    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        const QModelIndex index = sourceModel()->index(sourceRow, ActionColumn, sourceParent);
        const QVariant entry = index.data(EntryRole);
        return entry.isValid() && m_accept(entry.toInt());
    }

private:
    Accept m_accept;
};

} // namespace

class ZShortcutsEditorPrivate
{
public:
    struct Entry
    {
        QPointer<QAction> action;
        const QAction *key = nullptr; // the same, kept as a key once the action is destroyed
        QPointer<ZActionCollection> collection;
        StandardId standard = ZStandardShortcut::AccelNone;
        QList<QKeySequence> defaults;
        QList<QKeySequence> own; // edited keys of an own action (positions kept, may hold empties)
        QStandardItem *item = nullptr; // first column's item, owned by the model
        bool removed = false;
    };

    struct Conflict
    {
        int entry = -1; // or, when -1, the standard shortcut below
        StandardId standard = ZStandardShortcut::AccelNone;
    };

    explicit ZShortcutsEditorPrivate(ZShortcutsEditor *qq)
        : q(qq)
    {
    }

    QList<QKeySequence> savedStandardKeys(StandardId id) const
    {
        return compact(ZStandardShortcut::shortcut(id));
    }

    QList<QKeySequence> standardKeys(StandardId id) const
    {
        const auto it = editedStandard.constFind(id);
        return it != editedStandard.cend() ? *it : savedStandardKeys(id);
    }

    QList<QKeySequence> keysOf(const Entry &entry) const
    {
        return entry.standard != ZStandardShortcut::AccelNone ? standardKeys(entry.standard)
                                                              : entry.own;
    }

    void setKeysOf(int index, const QList<QKeySequence> &keys)
    {
        Entry &entry = entries[index];
        if (entry.standard != ZStandardShortcut::AccelNone) {
            editedStandard.insert(entry.standard, keys);
        } else {
            entry.own = keys;
        }
    }

    // The entries of the actions whose keys are those of @p index (the same standard shortcut).
    bool sameKeys(int a, int b) const
    {
        if (a == b) {
            return true;
        }
        const Entry &x = entries.at(a);
        const Entry &y = entries.at(b);
        return x.standard != ZStandardShortcut::AccelNone && x.standard == y.standard;
    }

    bool standardListed(StandardId id) const
    {
        for (const Entry &entry : entries) {
            if (!entry.removed && entry.standard == id) {
                return true;
            }
        }
        return false;
    }

    bool isModified() const
    {
        for (const Entry &entry : entries) {
            if (entry.removed || !entry.action) {
                continue;
            }
            if (entry.standard == ZStandardShortcut::AccelNone
                && compact(entry.own) != compact(entry.action->shortcuts())) {
                return true;
            }
        }
        for (auto it = editedStandard.cbegin(); it != editedStandard.cend(); ++it) {
            if (compact(*it) != savedStandardKeys(it.key())) {
                return true;
            }
        }
        return false;
    }

    void refreshRow(const Entry &entry)
    {
        if (!entry.item) {
            return;
        }
        const QList<QKeySequence> keys = keysOf(entry);
        QStandardItem *parent = entry.item->parent();
        const int row = entry.item->row();
        parent->child(row, PrimaryColumn)
            ->setText(keys.value(0).toString(QKeySequence::NativeText));
        parent->child(row, AlternateColumn)->setText(keysText(keys.mid(1)));
        parent->child(row, DefaultColumn)->setText(keysText(entry.defaults));
        QFont font = entry.item->font();
        font.setItalic(compact(keys) != compact(entry.defaults));
        for (int column = ActionColumn; column < ColumnCount; ++column) {
            parent->child(row, column)->setFont(font);
        }
    }

    void refreshAll()
    {
        for (const Entry &entry : std::as_const(entries)) {
            if (!entry.removed) {
                refreshRow(entry);
            }
        }
        filter->refilter();
        showCurrent();
    }

    int currentEntry() const
    {
        const QModelIndex index = view->currentIndex();
        if (!index.isValid()) {
            return -1;
        }
        const QVariant entry = index.siblingAtColumn(ActionColumn).data(EntryRole);
        if (!entry.isValid()) {
            return -1;
        }
        const int number = entry.toInt();
        return entries.at(number).removed ? -1 : number;
    }

    // Shows the chosen action's keys in the editing widgets.
    void showCurrent()
    {
        const int index = currentEntry();
        updatingEditors = true;
        if (index < 0) {
            primary->setKeySequence(QKeySequence());
            alternate->setKeySequence(QKeySequence());
            currentLabel->setText(QString());
        } else {
            const Entry &entry = entries.at(index);
            const QList<QKeySequence> keys = keysOf(entry);
            primary->setKeySequence(keys.value(0));
            alternate->setKeySequence(keys.value(1));
            currentLabel->setText(entry.item->text());
        }
        updatingEditors = false;
        editArea->setEnabled(index >= 0);
    }

    bool accepts(int index) const
    {
        const Entry &entry = entries.at(index);
        if (entry.removed) {
            return false;
        }
        if (mode == ZShortcutsEditor::SearchByKeys) {
            if (searchKeys.isEmpty()) {
                return true;
            }
            const QList<QKeySequence> keys = keysOf(entry);
            return std::any_of(keys.cbegin(), keys.cend(),
                [this](const QKeySequence &seq) { return beginsWith(seq, searchKeys); });
        }
        const QString pattern = filterLine->text();
        if (pattern.trimmed().isEmpty()) {
            return true;
        }
        return ZFuzzyMatcher::match(pattern, entry.item->text()).matched;
    }

    QList<Conflict> conflictsWith(int index, const QKeySequence &keys) const
    {
        QList<Conflict> found;
        QList<StandardId> named;
        for (int other = 0; other < entries.size(); ++other) {
            const Entry &entry = entries.at(other);
            if (entry.removed || !entry.action || sameKeys(index, other)) {
                continue;
            }
            if (entry.standard != ZStandardShortcut::AccelNone) {
                if (named.contains(entry.standard)) {
                    continue;
                }
            }
            const QList<QKeySequence> otherKeys = keysOf(entry);
            if (std::any_of(otherKeys.cbegin(), otherKeys.cend(), [&keys](const QKeySequence &seq) {
                    return ZKeySequenceWidget::keySequencesClash(seq, keys);
                })) {
                found.append({other, ZStandardShortcut::AccelNone});
                if (entry.standard != ZStandardShortcut::AccelNone) {
                    named.append(entry.standard);
                }
            }
        }
        const StandardId own = entries.at(index).standard;
        for (int id = 1; id < ZStandardShortcut::StandardShortcutCount; ++id) {
            const auto standard = StandardId(id);
            if (standard == own || named.contains(standard) || standardListed(standard)) {
                continue;
            }
            const QList<QKeySequence> standardKeysNow = standardKeys(standard);
            if (std::any_of(standardKeysNow.cbegin(), standardKeysNow.cend(),
                    [&keys](const QKeySequence &seq) {
                        return ZKeySequenceWidget::keySequencesClash(seq, keys);
                    })) {
                found.append({-1, standard});
            }
        }
        return found;
    }

    static QList<QKeySequence> withoutClashes(
        const QList<QKeySequence> &keys, const QKeySequence &taken)
    {
        QList<QKeySequence> result;
        for (const QKeySequence &seq : keys) {
            if (!ZKeySequenceWidget::keySequencesClash(seq, taken)) {
                result.append(seq);
            }
        }
        return result;
    }

    void applyEdit(int index, int slot, const QKeySequence &keys)
    {
        QList<QKeySequence> list = keysOf(entries.at(index));
        while (list.size() < 2) {
            list.append(QKeySequence());
        }
        list[slot] = keys;
        if (!keys.isEmpty() && list.at(1 - slot) == keys) {
            list[1 - slot] = QKeySequence(); // the same keys twice are one
        }
        // Trailing empty places carry nothing.
        while (!list.isEmpty() && list.constLast().isEmpty()) {
            list.removeLast();
        }
        setKeysOf(index, list);
        refreshAll();
        Q_EMIT q->keyChange();
    }

    // A recorded or cleared sequence in the primary (slot 0) or alternate (slot 1) widget.
    void edited(int slot, const QKeySequence &keys)
    {
        if (updatingEditors) {
            return;
        }
        const int index = currentEntry();
        if (index < 0) {
            return;
        }
        const QList<Conflict> conflicts
            = keys.isEmpty() ? QList<Conflict>() : conflictsWith(index, keys);
        if (conflicts.isEmpty()) {
            applyEdit(index, slot, keys);
            return;
        }
        QStringList names;
        bool standardOnly = true;
        for (const Conflict &conflict : conflicts) {
            if (conflict.entry >= 0) {
                names.append(entries.at(conflict.entry).item->text());
                standardOnly = false;
            } else {
                names.append(ZStandardShortcut::label(conflict.standard));
            }
        }
        const QString keyText = keys.toString(QKeySequence::NativeText);
        const QString joined = names.join(QLatin1String(", "));
        const QString text = standardOnly
            ? zi18nd(ZPANELKIT_DOMAIN,
                "The key sequence \"%1\" is the standard shortcut \"%2\", which many "
                "applications use.")
                  .subs(keyText)
                  .subs(joined)
                  .toString()
            : zi18nd(ZPANELKIT_DOMAIN, "The key sequence \"%1\" is already assigned to \"%2\".")
                  .subs(keyText)
                  .subs(joined)
                  .toString();
        auto *box = new QMessageBox(QMessageBox::Warning,
            ZPanelKitI18n::trc("@title:window", "Shortcut Conflict"), text, QMessageBox::NoButton,
            q);
        box->setObjectName(QStringLiteral("zshortcutseditor_conflict"));
        box->setInformativeText(
            ZPanelKitI18n::tr("Reassign the keys? The other shortcut loses them."));
        QPushButton *reassign
            = box->addButton(ZPanelKitI18n::tr("&Reassign"), QMessageBox::AcceptRole);
        box->addButton(QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Cancel);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        const QPointer<QPushButton> reassignButton(reassign);
        const QPointer<QAction> edited = entries.at(index).action;
        QObject::connect(box, &QMessageBox::finished, q,
            [this, box, reassignButton, edited, index, slot, keys, conflicts]() {
                const bool take = box->clickedButton() && box->clickedButton() == reassignButton;
                if (!take || !edited || entries.at(index).removed) {
                    showCurrent(); // the widget shows the keys it had
                    return;
                }
                for (const Conflict &conflict : conflicts) {
                    if (conflict.entry >= 0) {
                        setKeysOf(conflict.entry,
                            withoutClashes(keysOf(entries.at(conflict.entry)), keys));
                    } else {
                        editedStandard.insert(conflict.standard,
                            withoutClashes(standardKeys(conflict.standard), keys));
                    }
                }
                applyEdit(index, slot, keys);
            });
        box->open();
    }

    void removeAction(QAction *action)
    {
        for (Entry &entry : entries) {
            if (!entry.removed && entry.key == action) {
                entry.removed = true;
                QStandardItem *parent = entry.item->parent();
                parent->removeRow(entry.item->row());
                entry.item = nullptr;
            }
        }
        showCurrent();
    }

    ZShortcutsEditor *const q;
    QList<Entry> entries;
    QList<QPointer<ZActionCollection>> collectionList;
    QHash<StandardId, QList<QKeySequence>> editedStandard;
    QStandardItemModel *model = nullptr; // child of q
    ShortcutsFilterModel *filter = nullptr; // child of q
    QTreeView *view = nullptr;
    QStackedWidget *searchStack = nullptr;
    QLineEdit *filterLine = nullptr;
    ZKeySequenceWidget *keySearch = nullptr;
    QToolButton *searchKeysButton = nullptr;
    QWidget *editArea = nullptr;
    QLabel *currentLabel = nullptr;
    ZKeySequenceWidget *primary = nullptr;
    ZKeySequenceWidget *alternate = nullptr;
    QKeySequence searchKeys;
    ZShortcutsEditor::SearchMode mode = ZShortcutsEditor::SearchByText;
    bool updatingEditors = false;
};

ZShortcutsEditor::ZShortcutsEditor(QWidget *parent)
    : QWidget(parent)
    , d(new ZShortcutsEditorPrivate(this))
{
    auto *layout = new QVBoxLayout(this);

    auto *searchRow = new QHBoxLayout;
    d->searchStack = new QStackedWidget(this);
    d->filterLine = new QLineEdit(d->searchStack);
    d->filterLine->setObjectName(QStringLiteral("zshortcutseditor_filter"));
    d->filterLine->setClearButtonEnabled(true);
    d->filterLine->setPlaceholderText(ZPanelKitI18n::tr("Search…"));
    // What a screen reader says of the field and the list, which no label names.
    d->filterLine->setAccessibleName(ZPanelKitI18n::trc("@label:textbox", "Search shortcuts"));
    d->keySearch = new ZKeySequenceWidget(d->searchStack);
    d->keySearch->setObjectName(QStringLiteral("zshortcutseditor_keysearch"));
    d->searchStack->addWidget(d->filterLine);
    d->searchStack->addWidget(d->keySearch);
    d->searchStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    searchRow->addWidget(d->searchStack, 1);
    d->searchKeysButton = new QToolButton(this);
    d->searchKeysButton->setObjectName(QStringLiteral("zshortcutseditor_searchbykeys"));
    d->searchKeysButton->setCheckable(true);
    d->searchKeysButton->setIcon(QIcon::fromTheme(QStringLiteral("input-keyboard")));
    d->searchKeysButton->setText(ZPanelKitI18n::tr("Search by &Keys"));
    d->searchKeysButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    d->searchKeysButton->setToolTip(
        ZPanelKitI18n::tr("Find the actions bound to the keys you press"));
    searchRow->addWidget(d->searchKeysButton);
    layout->addLayout(searchRow);

    d->model = new QStandardItemModel(0, ColumnCount, this);
    d->model->setHorizontalHeaderLabels({ZPanelKitI18n::trc("@title:column", "Action"),
        ZPanelKitI18n::trc("@title:column", "Shortcut"),
        ZPanelKitI18n::trc("@title:column", "Alternate"),
        ZPanelKitI18n::trc("@title:column", "Default")});
    d->filter = new ShortcutsFilterModel([this](int entry) { return d->accepts(entry); }, this);
    d->filter->setSourceModel(d->model);
    d->view = new QTreeView(this);
    d->view->setObjectName(QStringLiteral("zshortcutseditor_view"));
    d->view->setAccessibleName(ZPanelKitI18n::trc("@label", "Shortcuts"));
    d->view->setModel(d->filter);
    d->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->view->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
    d->view->setUniformRowHeights(true);
    d->view->setAllColumnsShowFocus(true);
    d->view->header()->setStretchLastSection(true);
    layout->addWidget(d->view, 1);

    d->editArea = new QWidget(this);
    auto *form = new QFormLayout(d->editArea);
    form->setContentsMargins(0, 0, 0, 0);
    d->currentLabel = new QLabel(d->editArea);
    form->addRow(ZPanelKitI18n::tr("Action:"), d->currentLabel);
    d->primary = new ZKeySequenceWidget(d->editArea);
    d->primary->setObjectName(QStringLiteral("zshortcutseditor_primary"));
    form->addRow(ZPanelKitI18n::tr("&Shortcut:"), d->primary);
    d->alternate = new ZKeySequenceWidget(d->editArea);
    d->alternate->setObjectName(QStringLiteral("zshortcutseditor_alternate"));
    form->addRow(ZPanelKitI18n::tr("Alternat&e:"), d->alternate);
    auto *reset = new QPushButton(ZPanelKitI18n::tr("Reset to &Default"), d->editArea);
    reset->setObjectName(QStringLiteral("zshortcutseditor_reset"));
    reset->setToolTip(ZPanelKitI18n::tr("Give this action its default keys"));
    form->addRow(QString(), reset);
    layout->addWidget(d->editArea);

    auto *bottomRow = new QHBoxLayout;
    bottomRow->addStretch(1);
    auto *resetAll = new QPushButton(ZPanelKitI18n::tr("Reset &All"), this);
    resetAll->setObjectName(QStringLiteral("zshortcutseditor_resetall"));
    resetAll->setToolTip(ZPanelKitI18n::tr("Give every action its default keys"));
    bottomRow->addWidget(resetAll);
    layout->addLayout(bottomRow);

    connect(d->filterLine, &QLineEdit::textChanged, this, [this]() { d->filter->refilter(); });
    connect(d->keySearch, &ZKeySequenceWidget::keySequenceChanged, this,
        [this](const QKeySequence &keys) { setFilterKeys(keys); });
    connect(d->searchKeysButton, &QToolButton::toggled, this,
        [this](bool on) { setSearchMode(on ? SearchByKeys : SearchByText); });
    connect(d->view->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this]() { d->showCurrent(); });
    connect(d->primary, &ZKeySequenceWidget::keySequenceChanged, this,
        [this](const QKeySequence &keys) { d->edited(0, keys); });
    connect(d->alternate, &ZKeySequenceWidget::keySequenceChanged, this,
        [this](const QKeySequence &keys) { d->edited(1, keys); });
    connect(reset, &QPushButton::clicked, this, [this]() {
        const int index = d->currentEntry();
        if (index >= 0) {
            d->setKeysOf(index, d->entries.at(index).defaults);
            d->refreshAll();
            Q_EMIT keyChange();
        }
    });
    connect(resetAll, &QPushButton::clicked, this, &ZShortcutsEditor::allDefault);
    d->showCurrent();
}

ZShortcutsEditor::~ZShortcutsEditor() = default;

void ZShortcutsEditor::addCollection(ZActionCollection *collection, const QString &title)
{
    if (!collection) {
        return;
    }
    for (const QPointer<ZActionCollection> &known : std::as_const(d->collectionList)) {
        if (known == collection) {
            return;
        }
    }
    d->collectionList.append(collection);
    auto *group
        = new QStandardItem(title.isEmpty() ? QGuiApplication::applicationDisplayName() : title);
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    QList<QStandardItem *> groupRow {group};
    for (int column = PrimaryColumn; column < ColumnCount; ++column) {
        groupRow.append(new QStandardItem);
    }
    for (QStandardItem *item : std::as_const(groupRow)) {
        item->setEditable(false);
    }
    d->model->appendRow(groupRow);

    const QList<QAction *> actions = collection->actions();
    for (QAction *action : actions) {
        if (action->isSeparator() || action->text().isEmpty()) {
            continue;
        }
        ZShortcutsEditorPrivate::Entry entry;
        entry.action = action;
        entry.key = action;
        entry.collection = collection;
        entry.standard = standardShortcutOf(action);
        if (entry.standard == ZStandardShortcut::AccelNone
            && !action->property("defaultShortcuts").isValid()) {
            // Reset brings back the keys the action has now.
            action->setProperty(
                "defaultShortcuts", QVariant::fromValue(compact(action->shortcuts())));
        }
        entry.defaults = compact(collection->defaultShortcuts(action));
        entry.own = compact(action->shortcuts());
        QList<QStandardItem *> row;
        auto *item = new QStandardItem(
            action->icon(), ZLocalizedString::removeAcceleratorMarker(action->text()));
        item->setData(int(d->entries.size()), EntryRole);
        item->setToolTip(action->toolTip());
        row.append(item);
        for (int column = PrimaryColumn; column < ColumnCount; ++column) {
            row.append(new QStandardItem);
        }
        for (QStandardItem *cell : std::as_const(row)) {
            cell->setEditable(false);
        }
        entry.item = item;
        d->entries.append(entry); // before the row, which the filter asks about at once
        group->appendRow(row);
        d->refreshRow(d->entries.constLast());
    }
    connect(collection, &ZActionCollection::removed, this,
        [this](QAction *action) { d->removeAction(action); });
    d->view->expandAll();
    for (int column = ActionColumn; column < DefaultColumn; ++column) {
        d->view->resizeColumnToContents(column);
    }
}

QList<ZActionCollection *> ZShortcutsEditor::collections() const
{
    QList<ZActionCollection *> result;
    for (const QPointer<ZActionCollection> &collection : std::as_const(d->collectionList)) {
        if (collection) {
            result.append(collection);
        }
    }
    return result;
}

bool ZShortcutsEditor::isModified() const
{
    return d->isModified();
}

QList<QKeySequence> ZShortcutsEditor::shortcuts(const QAction *action) const
{
    for (const ZShortcutsEditorPrivate::Entry &entry : std::as_const(d->entries)) {
        if (!entry.removed && entry.action == action) {
            return compact(d->keysOf(entry));
        }
    }
    return {};
}

ZShortcutsEditor::SearchMode ZShortcutsEditor::searchMode() const
{
    return d->mode;
}

void ZShortcutsEditor::setSearchMode(SearchMode mode)
{
    if (mode == d->mode) {
        return;
    }
    d->mode = mode;
    {
        const QSignalBlocker blocker(d->searchKeysButton);
        d->searchKeysButton->setChecked(mode == SearchByKeys);
    }
    d->searchStack->setCurrentWidget(
        mode == SearchByKeys ? static_cast<QWidget *>(d->keySearch) : d->filterLine);
    if (mode == SearchByKeys) {
        d->keySearch->captureKeySequence();
    }
    d->filter->refilter();
}

void ZShortcutsEditor::setFilterText(const QString &text)
{
    d->filterLine->setText(text);
}

void ZShortcutsEditor::setFilterKeys(const QKeySequence &keys)
{
    d->searchKeys = keys;
    if (d->keySearch->keySequence() != keys) {
        d->keySearch->setKeySequence(keys);
    }
    d->filter->refilter();
}

void ZShortcutsEditor::save()
{
    QList<ZActionCollection *> written;
    for (ZShortcutsEditorPrivate::Entry &entry : d->entries) {
        if (entry.removed || !entry.action || entry.standard != ZStandardShortcut::AccelNone) {
            continue;
        }
        const QList<QKeySequence> keys = compact(entry.own);
        if (keys != compact(entry.action->shortcuts())) {
            entry.action->setShortcuts(keys);
            if (entry.collection && !written.contains(entry.collection)) {
                written.append(entry.collection);
            }
        }
        entry.own = keys;
    }
    // The desktop's shortcuts: every running action of each follows through the watcher.
    const QHash<StandardId, QList<QKeySequence>> standard = d->editedStandard;
    d->editedStandard.clear();
    for (auto it = standard.cbegin(); it != standard.cend(); ++it) {
        const QList<QKeySequence> keys = compact(*it);
        if (keys != d->savedStandardKeys(it.key())) {
            ZStandardShortcut::saveShortcut(it.key(), keys);
        }
    }
    for (ZActionCollection *collection : std::as_const(written)) {
        collection->writeSettings();
    }
    d->refreshAll();
    Q_EMIT keyChange();
}

void ZShortcutsEditor::undo()
{
    d->editedStandard.clear();
    for (ZShortcutsEditorPrivate::Entry &entry : d->entries) {
        if (!entry.removed && entry.action) {
            entry.own = compact(entry.action->shortcuts());
        }
    }
    d->refreshAll();
    Q_EMIT keyChange();
}

void ZShortcutsEditor::allDefault()
{
    // Standard shortcuts reassigned here without an action in the list go back to their keys.
    for (auto it = d->editedStandard.begin(); it != d->editedStandard.end();) {
        it = d->standardListed(it.key()) ? std::next(it) : d->editedStandard.erase(it);
    }
    for (int index = 0; index < d->entries.size(); ++index) {
        if (!d->entries.at(index).removed) {
            d->setKeysOf(index, d->entries.at(index).defaults);
        }
    }
    d->refreshAll();
    Q_EMIT keyChange();
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zshortcutseditor.h"
#include "zlogvalue_p.h"
#include "zpanelkiticons_p.h"
#include "zshortcutscheme_p.h"

#include "zpanelkiti18n_p.h"

#include <zactioncollection.h>
#include <zconfigwatcher.h>
#include <zfuzzymatcher.h>
#include <zkeysequencewidget.h>
#include <zstandardshortcut.h>
#include <zstandardshortcutwatcher.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Builds a widget that lists the actions of action collections in a tree and edits their keys.
// Edits wait before they reach the actions: an own action's keys in its row's entry, a standard
// shortcut's keys in one map shared by its rows, until save() writes them or undo() drops them.
// Recorded keys and resets pass a clash check that may ask the user first. Changes then go through
// refreshAll(), which updates rows, filter and editing widgets, and are announced by keyChange().
// Entries that go are only marked as removed, so an index stays valid for the model, the filter
// and open questions.
enum Column { ActionColumn, PrimaryColumn, AlternateColumn, DefaultColumn, ColumnCount };

// On the first column's items: the entry's number (groups have none).
constexpr int EntryRole = Qt::UserRole + 1;

using StandardId = ZStandardShortcut::StandardShortcut;

// Compares key by key, so "Ctrl+K, Ctrl+C" begins with "Ctrl+K" but not the other way round. An
// empty start matches any keys.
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

// Drops empty places and repeats but keeps the order: {empty, Ctrl+E, Ctrl+E} becomes {Ctrl+E}.
// Key lists are compared in this form, because an edited list may have an empty primary place.
// Order still counts, so swapping primary and alternate is a change.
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

// For display only: the native form depends on the platform, whereas schemes are stored in the
// portable form.
QString keysText(const QList<QKeySequence> &keys)
{
    QStringList parts;
    for (const QKeySequence &seq : keys) {
        parts.append(seq.toString(QKeySequence::NativeText));
    }
    return parts.join(QLatin1String("; "));
}

// An action without the property gives 0 here. Numbers outside the range of standard shortcuts
// become AccelNone, so the cast is made only for ids within it.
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
        // filterAcceptsRow() refuses the group rows themselves; with recursive filtering a group
        // still shows as long as one of its children is accepted.
        setRecursiveFilteringEnabled(true);
    }

    // invalidateFilter() is protected, and the filter depends on state outside the model, so the
    // editor needs a way to ask for a new run.
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        // The entry number is stored only on the first column's item, so the row is asked through
        // that column.
        const QModelIndex index = sourceModel()->index(sourceRow, ActionColumn, sourceParent);
        const QVariant entry = index.data(EntryRole);
        return entry.isValid() && m_accept(entry.toInt());
    }

private:
    Accept m_accept;
};

} // namespace

// Holds the editor's state and the work behind its public methods. The small setters, such as
// setKeysOf() and resolve(), only change the stored edits; whoever calls them has to follow with
// refreshAll() and keyChange(), once for the whole change.
class ZShortcutsEditorPrivate
{
public:
    // One action's row in one collection; an action in two collections has two entries. An entry
    // is known by its index in the entries list, which the model item carries under EntryRole, so
    // entries are appended and flagged but not erased.
    struct Entry
    {
        QPointer<QAction> action;
        // QPointer is already null when QObject::destroyed is emitted, so the handlers can
        // recognise the row only by this address. It is compared and not dereferenced.
        const QAction *key = nullptr; // the same, kept as a key once the action is destroyed
        QPointer<ZActionCollection> collection;
        const QObject *collectionKey = nullptr; // the same, kept as a key once it is destroyed
        QString text; // as listed
        qint64 iconKey = 0; // QIcon::cacheKey() of the action's icon as listed
        // When this is set, own is not consulted: the keys come from editedStandard or from the
        // saved standard shortcut.
        StandardId standard = ZStandardShortcut::AccelNone;
        QList<QKeySequence> defaults;
        QList<QKeySequence> own; // edited keys of an own action (positions kept, may hold empties)
        // The base that actionChanged() compares with: own equal to saved means that the row holds
        // no edit.
        QList<QKeySequence> saved; // the keys the own action had when last listed or saved
        QStandardItem *item = nullptr; // first column's item, owned by the model
        bool removed = false;
    };

    // Someone who holds keys. A listed action is named by its entry index, with standard left at
    // AccelNone even when the action has a standard shortcut; only a standard shortcut without a
    // row is named by its id.
    struct Conflict
    {
        int entry = -1; // or, when -1, the standard shortcut below
        StandardId standard = ZStandardShortcut::AccelNone;
        bool operator==(const Conflict &other) const
        {
            return entry == other.entry && standard == other.standard;
        }
    };

    // Keys held by more than one holder: the first keeps them when a reassignment resolves it.
    struct Clash
    {
        QKeySequence keys; // those of the first holder
        QList<Conflict> holders;
    };

    // What the edits are at one moment, to go back to when a reset is cancelled.
    struct Snapshot
    {
        // By entry index. This still fits later, because entries are only appended.
        QList<QList<QKeySequence>> own;
        QHash<StandardId, QList<QKeySequence>> editedStandard;
    };

    explicit ZShortcutsEditorPrivate(ZShortcutsEditor *qq)
        : q(qq)
    {
    }

    QList<QKeySequence> savedStandardKeys(StandardId id) const
    {
        return compact(ZStandardShortcut::shortcut(id));
    }

    // Unsaved keys win over the saved ones. The lookup tells an id that was not edited from one
    // edited to an empty list, which means that the shortcut was cleared.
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

    // For a standard shortcut this changes all rows that share it, since they read the same map
    // entry. Nothing is checked, redrawn or signalled here.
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
        // This is about identity, not about equal keys: two different own actions that both have
        // Ctrl+S are not the same here, and so they can clash.
        if (a == b) {
            return true;
        }
        const Entry &x = entries.at(a);
        const Entry &y = entries.at(b);
        return x.key == y.key // one action listed in two collections
            || (x.standard != ZStandardShortcut::AccelNone && x.standard == y.standard);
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

    // Compares with the keys the actions have now, so an edit that was taken back by hand no
    // longer counts as a change.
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
        // An entry in the map is not a change by itself: a reset, for example, stores the defaults
        // here even when they are the saved keys already.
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
        // The cells of a row are children of the group item, side by side, so the other columns
        // are reached through the parent.
        QStandardItem *parent = entry.item->parent();
        const int row = entry.item->row();
        // value(0) gives an empty sequence for an empty list, which leaves the cell blank.
        parent->child(row, PrimaryColumn)
            ->setText(keys.value(0).toString(QKeySequence::NativeText));
        // Everything after the primary keys goes into this column: with {Ctrl+E, Alt+E, F5} it
        // lists the last two, although the editing widgets offer only the first alternate.
        parent->child(row, AlternateColumn)->setText(keysText(keys.mid(1)));
        parent->child(row, DefaultColumn)->setText(keysText(entry.defaults));
        QFont font = entry.item->font();
        // Italic marks the rows whose keys differ from the defaults, the same test as the "only
        // changed" filter makes.
        font.setItalic(compact(keys) != compact(entry.defaults));
        for (int column = ActionColumn; column < ColumnCount; ++column) {
            parent->child(row, column)->setFont(font);
        }
    }

    // The order matters: filtering judges the keys as edited and may hide the current row, which
    // moves the current index, so the editing widgets are filled last.
    void refreshAll()
    {
        for (const Entry &entry : std::as_const(entries)) {
            if (!entry.removed) {
                refreshRow(entry);
            }
        }
        refilter();
        showCurrent();
    }

    // The entry number behind the view's current row, or -1 when there is none, when a group is
    // current, or when the entry was removed.
    int currentEntry() const
    {
        const QModelIndex index = view->currentIndex();
        if (!index.isValid()) {
            return -1;
        }
        // The current index can lie in any column, but the number is kept in the first.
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
        // Setting keys on the recorders can emit the signal that leads to edited(). The flag makes
        // edited() ignore it, so showing a row is not taken for an edit of it.
        updatingEditors = true;
        if (index < 0) {
            primary->setKeySequence(QKeySequence());
            alternate->setKeySequence(QKeySequence());
            currentLabel->setText(QString());
        } else {
            const Entry &entry = entries.at(index);
            const QList<QKeySequence> keys = keysOf(entry);
            // A recording in progress is the user's; a change from elsewhere does not end it.
            if (!primary->isRecording()) {
                primary->setKeySequence(keys.value(0));
            }
            if (!alternate->isRecording()) {
                alternate->setKeySequence(keys.value(1));
            }
            currentLabel->setText(entry.text);
        }
        updatingEditors = false;
        editArea->setEnabled(index >= 0);
        updateScope(index);
        updateUsage();
        updateFilterButtons();
    }

    bool changedFromDefaults(const Entry &entry) const
    {
        return compact(keysOf(entry)) != compact(entry.defaults);
    }

    // The entry the "same keys" filter is about, or -1.
    int sameKeysEntry() const
    {
        // This check has to come first: entries of destroyed actions hold null pointers too, and a
        // null sameKeysAction would be equal to them.
        if (!sameKeysAction) {
            return -1;
        }
        for (int index = 0; index < entries.size(); ++index) {
            const Entry &entry = entries.at(index);
            if (!entry.removed && entry.action == sameKeysAction) {
                return index;
            }
        }
        return -1;
    }

    bool sharesKeys(int index, int reference) const
    {
        // The reference action itself passes here, so it stays in the list whatever its keys are.
        if (sameKeys(index, reference)) {
            return true;
        }
        const QList<QKeySequence> mine = keysOf(entries.at(index));
        const QList<QKeySequence> theirs = keysOf(entries.at(reference));
        // One clashing pair is enough; the lists need not be equal. With {Ctrl+S, F2} and {F2} the
        // actions share keys.
        return std::any_of(mine.cbegin(), mine.cend(), [&theirs](const QKeySequence &seq) {
            return std::any_of(theirs.cbegin(), theirs.cend(), [&seq](const QKeySequence &other) {
                return ZKeySequenceWidget::keySequencesClash(seq, other);
            });
        });
    }

    // The filters add up: a row has to pass "only changed", "same keys" and the search of the
    // current mode. The search of the other mode is not consulted.
    bool accepts(int index) const
    {
        const Entry &entry = entries.at(index);
        if (entry.removed) {
            return false;
        }
        if (onlyChanged && !changedFromDefaults(entry)) {
            return false;
        }
        if (sameKeysOn) {
            const int reference = sameKeysEntry();
            // Without a reference in the list the "same keys" filter lets everything pass, rather
            // than emptying the list.
            if (reference >= 0 && !sharesKeys(index, reference)) {
                return false;
            }
        }
        if (mode == ZShortcutsEditor::SearchByKeys) {
            if (searchKeys.isEmpty()) {
                return true;
            }
            const QList<QKeySequence> keys = keysOf(entry);
            // Matches from the start of a sequence, so searching for Ctrl+K also finds an action
            // on "Ctrl+K, Ctrl+C".
            return std::any_of(keys.cbegin(), keys.cend(),
                [this](const QKeySequence &seq) { return beginsWith(seq, searchKeys); });
        }
        const QString pattern = filterLine->text();
        if (pattern.trimmed().isEmpty()) {
            return true;
        }
        return ZFuzzyMatcher::match(pattern, entry.text).matched;
    }

    // Finds who else holds the given keys, as edited so far, when they are meant for the entry at
    // index. Rows that share that entry's keys are left out, because they would change along with
    // it.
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
                // Several rows can share one standard shortcut; it is reported once, by the first
                // row found.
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
        // The second pass covers standard shortcuts that have no row here. Unlike holders(), it
        // includes those at their built-in keys, so that recording such keys leads to a question.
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

    QString holderName(const Conflict &holder) const
    {
        return holder.entry >= 0 ? entries.at(holder.entry).text
                                 : ZStandardShortcut::label(holder.standard);
    }

    QList<QKeySequence> holderKeys(const Conflict &holder) const
    {
        return holder.entry >= 0 ? keysOf(entries.at(holder.entry)) : standardKeys(holder.standard);
    }

    // Every holder of keys the editor answers for: the listed actions (one per standard
    // shortcut), in list order, then, with @p unlisted, the standard shortcuts without a listed
    // action whose keys are not their built-in ones (given on purpose, here or elsewhere).
    QList<Conflict> holders(bool unlisted) const
    {
        QList<Conflict> result;
        QList<StandardId> seen;
        for (int index = 0; index < entries.size(); ++index) {
            const Entry &entry = entries.at(index);
            // An action listed in two collections is one holder, otherwise it would clash with
            // itself. Only listed entries have been added to the result at this point, so
            // known.entry is a valid index.
            if (entry.removed || !entry.action
                || std::any_of(
                    result.cbegin(), result.cend(), [this, index](const Conflict &known) {
                        return sameKeys(known.entry, index);
                    })) {
                continue;
            }
            if (entry.standard != ZStandardShortcut::AccelNone) {
                if (seen.contains(entry.standard)) {
                    continue;
                }
                seen.append(entry.standard);
            }
            result.append({index, ZStandardShortcut::AccelNone});
        }
        // The whole loop is skipped without unlisted, as the flag is part of its condition.
        // Appending these after the listed actions is what lets clashes() stop at the first of
        // them.
        for (int id = 1; unlisted && id < ZStandardShortcut::StandardShortcutCount; ++id) {
            const auto standard = StandardId(id);
            if (!seen.contains(standard) && !standardListed(standard)
                && compact(standardKeys(standard))
                    != compact(ZStandardShortcut::hardcodedDefaultShortcut(standard))) {
                result.append({-1, standard});
            }
        }
        return result;
    }

    // The clashes as the keys stand now between listed actions, or (when @p involving is not
    // empty) those of one of those entries with a listed action or a standard shortcut given
    // other keys than its built-in ones; a holder of @p involving comes first in its clash.
    // A standard shortcut at its built-in keys and without an action here triggers nothing in
    // this application: the application's defaults were chosen beside it.
    QList<Clash> clashes(const QList<int> &involving = {}) const
    {
        // Unlisted standard shortcuts take part only when certain entries are asked about. The
        // general check, used by conflicts(), looks at listed actions alone.
        const QList<Conflict> all = holders(!involving.isEmpty());
        QList<Clash> found;
        for (int a = 0; a < all.size(); ++a) {
            const Conflict &first = all.at(a);
            if (first.entry < 0) {
                break; // standard shortcuts without a listed action come last
            }
            for (const QKeySequence &seq : holderKeys(first)) {
                Clash clash {seq, {first}};
                // Starts at 0 and not after a, because the clash has to be built with the current
                // holder in front, also when the others stand before it in the list.
                for (int b = 0; b < all.size(); ++b) {
                    if (b == a) {
                        continue;
                    }
                    const QList<QKeySequence> otherKeys = holderKeys(all.at(b));
                    if (std::any_of(otherKeys.cbegin(), otherKeys.cend(),
                            [&seq](const QKeySequence &other) {
                                return ZKeySequenceWidget::keySequencesClash(seq, other);
                            })) {
                        clash.holders.append(all.at(b));
                    }
                }
                // Fewer than two holders means that only the first has the keys. With involving,
                // the first holder also has to be one of those entries, or share its keys, since
                // it is the one that will keep them.
                if (clash.holders.size() < 2
                    || (!involving.isEmpty()
                        && std::none_of(involving.cbegin(), involving.cend(),
                            [this, &first](int index) { return sameKeys(index, first.entry); }))) {
                    continue;
                }
                // The same clash, seen before from the side of another holder.
                if (std::any_of(found.cbegin(), found.cend(), [&clash, &first](const Clash &known) {
                        return clash.holders.contains(known.holders.at(0))
                            && known.holders.contains(first);
                    })) {
                    continue;
                }
                found.append(clash);
            }
        }
        return found;
    }

    // "Ctrl+S: Save, Mail"
    QString describe(const Clash &clash) const
    {
        QStringList names;
        for (const Conflict &holder : clash.holders) {
            names.append(holderName(holder));
        }
        return clash.keys.toString(QKeySequence::NativeText) + QLatin1String(": ")
            + names.join(QLatin1String(", "));
    }

    // Every other holder of a clash loses the keys its first holder keeps.
    void resolve(const QList<Clash> &found)
    {
        for (const Clash &clash : found) {
            for (int i = 1; i < clash.holders.size(); ++i) {
                const Conflict &holder = clash.holders.at(i);
                // The holder's keys are read again for each clash, so losses add up. With Ctrl+S
                // taken, {Ctrl+S, Alt+S} shrinks to {Alt+S}.
                const QList<QKeySequence> kept = withoutClashes(holderKeys(holder), clash.keys);
                if (holder.entry >= 0) {
                    setKeysOf(holder.entry, kept);
                } else {
                    // An unlisted standard shortcut has no entry to change, so its loss is kept as
                    // an edit and saved with the others.
                    editedStandard.insert(holder.standard, kept);
                }
            }
        }
    }

    Snapshot snapshot() const
    {
        Snapshot state;
        for (const Entry &entry : entries) {
            state.own.append(entry.own);
        }
        state.editedStandard = editedStandard;
        return state;
    }

    void restore(const Snapshot &state)
    {
        // The second bound is for rows added while the question was open: they are not in the
        // snapshot and keep their keys.
        for (int index = 0; index < entries.size() && index < state.own.size(); ++index) {
            entries[index].own = state.own.at(index);
        }
        editedStandard = state.editedStandard;
    }

    // The question about a clash: Reassign (the accept role) or Cancel.
    QMessageBox *conflictBox(const QString &keyText, const QStringList &names)
    {
        // Only builds the box. The caller connects finished() and then opens it; the box deletes
        // itself when closed. Cancel is the default button, so pressing Enter by habit takes no
        // keys from another action.
        const QString joined = names.join(QLatin1String(", "));
        auto *box = new QMessageBox(QMessageBox::Warning,
            ZPanelKitI18n::trc("@title:window", "Shortcut Conflict"), QString(),
            QMessageBox::NoButton, q);
        box->setObjectName(QStringLiteral("zshortcutseditor_conflict"));
        box->setText(
            zi18nd(ZPANELKIT_DOMAIN, "The key sequence \"%1\" is already assigned to \"%2\".")
                .subs(keyText)
                .subs(joined)
                .toString());
        box->setInformativeText(
            ZPanelKitI18n::tr("Reassign the keys? The other shortcut loses them."));
        box->addButton(ZPanelKitI18n::tr("&Reassign"), QMessageBox::AcceptRole);
        box->addButton(QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Cancel);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        return box;
    }

    static bool reassignChosen(const QMessageBox *box)
    {
        // clickedButton() can be null, so it is checked before its role is asked for.
        return box->clickedButton()
            && box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
    }

    // Gives the entries @p indices their defaults, with the check that recording makes: keys
    // that another action or a standard shortcut holds are only taken when the user agrees.
    void resetToDefaults(const QList<int> &indices, bool all)
    {
        // Taken before the first change, since Cancel has to bring back both the entries' keys and
        // the map of standard shortcuts.
        const Snapshot before = snapshot();
        if (all) {
            // Standard shortcuts reassigned here without an action in the list get their keys
            // back.
            for (auto it = editedStandard.begin(); it != editedStandard.end();) {
                // erase() invalidates the iterator and returns the next one, so the loop steps on
                // here and not in its header.
                it = standardListed(it.key()) ? std::next(it) : editedStandard.erase(it);
            }
        }
        for (int index : indices) {
            if (!entries.at(index).removed) {
                setKeysOf(index, entries.at(index).defaults);
            }
        }
        // Looked for only after all the entries have their defaults. Two actions that had swapped
        // keys get them back together, and judging one by one would report a clash that does not
        // last.
        const QList<Clash> found = clashes(indices);
        // The rows show the defaults while the question is open, but keyChange() waits for the
        // answer when there is a clash.
        refreshAll();
        if (found.isEmpty()) {
            Q_EMIT q->keyChange();
            return;
        }
        QStringList keyTexts;
        QStringList names;
        for (const Clash &clash : found) {
            const QString text = clash.keys.toString(QKeySequence::NativeText);
            // One sequence or one name can turn up in several clashes; the question mentions it
            // once.
            if (!keyTexts.contains(text)) {
                keyTexts.append(text);
            }
            for (int i = 1; i < clash.holders.size(); ++i) {
                const QString name = holderName(clash.holders.at(i));
                if (!names.contains(name)) {
                    names.append(name);
                }
            }
        }
        QMessageBox *box = conflictBox(keyTexts.join(QLatin1String(", ")), names);
        // The snapshot and the indices are captured by value, because this method has returned by
        // the time the user answers.
        QObject::connect(box, &QMessageBox::finished, q, [this, box, before, indices]() {
            if (reassignChosen(box)) {
                // Computed again: actions may have gone while the question was open.
                resolve(clashes(indices));
            } else {
                // Cancelling undoes the entire reset, including the entries that had no clash.
                restore(before);
            }
            refreshAll();
            Q_EMIT q->keyChange();
        });
        box->open();
    }

    // The remaining sequences move up: {Ctrl+S, Alt+S} without Ctrl+S is {Alt+S}, so the former
    // alternate becomes the primary.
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
        // Both places have to exist before they are written by number. Setting the alternate of an
        // action without keys gives {empty, Alt+E}, which keeps it the alternate.
        while (list.size() < 2) {
            list.append(QKeySequence());
        }
        list[slot] = keys;
        // Recording Alt+E as the primary of {Ctrl+E, Alt+E} gives {Alt+E, empty}, and the trimming
        // below leaves {Alt+E}.
        if (!keys.isEmpty() && list.at(1 - slot) == keys) {
            list[1 - slot] = QKeySequence(); // the same keys twice are one
        }
        // Trailing empty places carry nothing.
        while (!list.isEmpty() && list.constLast().isEmpty()) {
            list.removeLast();
        }
        // Stores the edit only; the action itself gets the keys in save().
        setKeysOf(index, list);
        refreshAll();
        Q_EMIT q->keyChange();
    }

    // A recorded or cleared sequence in the primary (slot 0) or alternate (slot 1) widget.
    void edited(int slot, const QKeySequence &keys)
    {
        // The signal came from showCurrent() filling the widgets and not from the user.
        if (updatingEditors) {
            return;
        }
        const int index = currentEntry();
        if (index < 0) {
            return;
        }
        // Clearing a place takes nothing from anyone, so it is not checked.
        const QList<Conflict> conflicts
            = keys.isEmpty() ? QList<Conflict>() : conflictsWith(index, keys);
        if (conflicts.isEmpty()) {
            applyEdit(index, slot, keys);
            return;
        }
        QStringList names;
        bool standardOnly = true;
        for (const Conflict &conflict : conflicts) {
            names.append(holderName(conflict));
            // Stays true only when none of the holders has a row here; then the question says that
            // the keys belong to a standard shortcut rather than to another action.
            standardOnly = standardOnly && conflict.entry < 0;
        }
        const QString keyText = keys.toString(QKeySequence::NativeText);
        QMessageBox *box = conflictBox(keyText, names);
        if (standardOnly) {
            box->setText(zi18nd(ZPANELKIT_DOMAIN,
                "The key sequence \"%1\" is the standard shortcut \"%2\", which many "
                "applications use.")
                             .subs(keyText)
                             .subs(names.join(QLatin1String(", ")))
                             .toString());
        }
        // The answer comes later, when the action may be gone. The index itself stays valid,
        // because entries are not erased.
        const QPointer<QAction> edited = entries.at(index).action;
        QObject::connect(
            box, &QMessageBox::finished, q, [this, box, edited, index, slot, keys, conflicts]() {
                const bool take = reassignChosen(box);
                if (!take || !edited || entries.at(index).removed) {
                    // The recorder still shows the refused keys, while the entry was not touched.
                    showCurrent(); // the widget shows the keys it had
                    return;
                }
                for (const Conflict &conflict : conflicts) {
                    if (conflict.entry >= 0) {
                        if (!entries.at(conflict.entry).removed) {
                            // The holders were found before the question, but their keys are read
                            // now, so changes made in the meantime are kept.
                            setKeysOf(conflict.entry,
                                withoutClashes(keysOf(entries.at(conflict.entry)), keys));
                        }
                    } else {
                        editedStandard.insert(conflict.standard,
                            withoutClashes(standardKeys(conflict.standard), keys));
                    }
                }
                // Comes after the others have lost the keys, so its single refresh and signal
                // cover the whole reassignment.
                applyEdit(index, slot, keys);
            });
        box->open();
    }

    // Keys given to an own action from elsewhere (another instance saved them, the application
    // set them): a row not edited here shows them; an edit stays an edit.
    void actionChanged(const QAction *action)
    {
        // QAction::changed also fires for changes that are not about keys, so each part is
        // compared first, and the refresh and the signal follow only when keys changed.
        bool any = false;
        for (Entry &entry : entries) {
            if (entry.removed || entry.key != action || !entry.action) {
                continue;
            }
            // A new text or icon shows too; a row without an icon keeps the place of one.
            const QString text = ZLocalizedString::removeAcceleratorMarker(entry.action->text());
            if (text != entry.text && entry.item) {
                entry.text = text;
                entry.item->setText(text);
            }
            const QIcon icon = entry.action->icon();
            // The key of the action's own icon is remembered, not that of the blank one shown in
            // its place, so the comparison stays right for actions without an icon.
            if (entry.item && icon.cacheKey() != entry.iconKey) {
                entry.iconKey = icon.cacheKey();
                entry.item->setIcon(icon.isNull() ? blankIcon() : icon);
            }
            // Keys of standard shortcuts are read from ZStandardShortcut, and the shortcut watcher
            // connected in the constructor refreshes those rows.
            if (entry.standard != ZStandardShortcut::AccelNone) {
                continue;
            }
            const QList<QKeySequence> now = compact(entry.action->shortcuts());
            if (now == entry.saved) {
                continue;
            }
            // With saved {Ctrl+E} and own {Ctrl+E} the row follows to the new keys. With own
            // {Alt+E} the edit stays, and only the base it is compared with moves.
            if (compact(entry.own) == entry.saved) {
                entry.own = now;
            }
            entry.saved = now;
            any = true;
        }
        if (any) {
            refreshAll();
            Q_EMIT q->keyChange();
        }
    }

    // Takes the row of @p action out of the list, only that of @p collection when given.
    void removeAction(const QObject *action, const QObject *collection = nullptr)
    {
        // The pointer may belong to an object that is being destroyed, so it is only compared with
        // the stored addresses.
        bool any = false;
        for (Entry &entry : entries) {
            if (entry.removed || entry.key != action
                || (collection && entry.collectionKey != collection)) {
                continue;
            }
            removeEntry(entry);
            any = true;
        }
        if (any) {
            afterRemoval();
        }
    }

    // Takes every row of a destroyed collection out of the list, with its group.
    void removeCollection(const QObject *collection)
    {
        // The rows go before their group: removing the group first would delete the items that the
        // entries still point to.
        for (Entry &entry : entries) {
            if (!entry.removed && entry.collectionKey == collection) {
                removeEntry(entry);
            }
        }
        if (QStandardItem *group = groups.take(collection)) {
            model->removeRow(group->row());
        }
        // The pointer to the destroyed collection is null by now, so removing the nulls removes
        // it.
        collectionList.removeAll(nullptr);
        afterRemoval();
    }

    void removeEntry(Entry &entry)
    {
        // Set before the row is taken out, because that can move the current index and run
        // showCurrent() at once, and currentEntry() has to see the entry as gone. It also keeps
        // this entry out of the standardListed() check below.
        entry.removed = true;
        if (entry.item) {
            QStandardItem *parent = entry.item->parent();
            parent->removeRow(entry.item->row());
            // The model deleted the item with its row; refreshRow() skips entries without one.
            entry.item = nullptr;
        }
        // Keys edited for a standard shortcut whose last action went are no longer shown, so
        // they are not saved either.
        if (entry.standard != ZStandardShortcut::AccelNone && !standardListed(entry.standard)) {
            editedStandard.remove(entry.standard);
        }
    }

    void afterRemoval()
    {
        // Without this the toggle would stay pressed for an action that is no longer listed.
        if (sameKeysOn && sameKeysEntry() < 0) {
            sameKeysOn = false; // the filter's action left the list
            sameKeysAction = nullptr;
            refilter();
        }
        showCurrent();
        // Losing a row can change the answers of isModified() and conflicts(), so listeners have
        // to ask again.
        Q_EMIT q->keyChange();
    }

    // A transparent icon of the list's icon size, for rows of actions without an icon.
    QIcon blankIcon()
    {
        if (blank.isNull()) {
            const int extent = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
            QPixmap pixmap(extent, extent);
            pixmap.fill(Qt::transparent);
            blank = QIcon(pixmap);
        }
        return blank;
    }

    // The collection of a group row of the view, or null for other rows.
    const QObject *groupKey(const QModelIndex &viewIndex) const
    {
        // Rows with a parent are actions; only top-level rows stand for a collection.
        if (!viewIndex.isValid() || viewIndex.parent().isValid()) {
            return nullptr;
        }
        // The view works on the filter model, so its index has to be mapped before the item model
        // can resolve it.
        const QStandardItem *item = model->itemFromIndex(filter->mapToSource(viewIndex));
        for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
            if (it.value() == item) {
                return it.key();
            }
        }
        return nullptr;
    }

    // Every group expanded while a filter is on, so that what it finds shows; without a filter
    // the groups are as the user left them.
    void refilter()
    {
        filter->refilter();
        const bool filtering = onlyChanged || sameKeysOn
            || (mode == ZShortcutsEditor::SearchByKeys ? !searchKeys.isEmpty()
                                                       : !filterLine->text().trimmed().isEmpty());
        // setExpanded() emits the same signals as the user's clicks. Unblocked, expanding for a
        // filter would erase what collapsedGroups remembers.
        const QSignalBlocker blocker(view);
        for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
            // A group without accepted rows is filtered out and has no index in the view.
            const QModelIndex index = filter->mapFromSource(it.value()->index());
            if (index.isValid()) {
                // A group the user had collapsed opens while a search is on and closes again once
                // the search is cleared.
                view->setExpanded(index, filtering || !collapsedGroups.contains(it.key()));
            }
        }
    }

    // The keys of the listed actions as edited, by name; with @p differences only those that
    // differ from the defaults.
    ShortcutScheme currentKeys(bool differences) const
    {
        ShortcutScheme scheme;
        for (const Entry &entry : entries) {
            if (entry.removed || !entry.action) {
                continue;
            }
            // Empty places are not part of a scheme, so an alternate without a primary is stored
            // as the only keys.
            const QList<QKeySequence> keys = compact(keysOf(entry));
            // A cleared action whose defaults are not empty still differs, and goes in with an
            // empty list. That is how a scheme says "no keys" instead of "use the default".
            if (differences && keys == compact(entry.defaults)) {
                continue;
            }
            if (entry.standard != ZStandardShortcut::AccelNone) {
                // An action without an object name falls through both branches: there is no name
                // to find it by again.
                scheme.standard.insert(ZStandardShortcut::name(entry.standard), keys);
            } else if (!entry.action->objectName().isEmpty()) {
                scheme.actions.insert(entry.action->objectName(), keys);
            }
        }
        return scheme;
    }

    // Every listed action gets the keys of @p scheme, its defaults where it says nothing.
    void applyScheme(const ShortcutScheme &scheme)
    {
        // An empty scheme therefore gives all the listed actions their defaults. The keys are
        // stored as edits, and no question about clashes is asked on this way.
        for (int index = 0; index < entries.size(); ++index) {
            const Entry &entry = entries.at(index);
            if (entry.removed || !entry.action) {
                continue;
            }
            if (entry.standard != ZStandardShortcut::AccelNone) {
                setKeysOf(index,
                    scheme.standard.value(ZStandardShortcut::name(entry.standard), entry.defaults));
            } else {
                setKeysOf(index, scheme.actions.value(entry.action->objectName(), entry.defaults));
            }
        }
        refreshAll();
        Q_EMIT q->keyChange();
    }

    // The scheme box: "Default" and the named schemes, the one in use chosen.
    void refreshSchemes()
    {
        // Filling the box changes its current index several times; none of that is a choice by the
        // user.
        const QSignalBlocker blocker(schemeBox);
        schemeBox->clear();
        // The empty string as item data stands for "Default", and setCurrentScheme() understands
        // an empty name in the same way.
        schemeBox->addItem(
            ZPanelKitI18n::trc("@item:inlistbox shortcut scheme", "Default"), QString());
        const QStringList names = ShortcutSchemes::names(ShortcutSchemes::config());
        for (const QString &name : names) {
            schemeBox->addItem(name, name);
        }
        // findData() gives -1 when the scheme has no item, and the box then falls back to
        // "Default" at index 0.
        schemeBox->setCurrentIndex(std::max(0, schemeBox->findData(q->currentScheme())));
        removeSchemeAction->setEnabled(!q->currentScheme().isEmpty());
    }

    void askSchemeName()
    {
        // The field starts with the scheme in use, so confirming it unchanged replaces that scheme
        // with the present keys.
        bool ok = false;
        const QString name
            = QInputDialog::getText(q, ZPanelKitI18n::trc("@title:window", "Save Shortcut Scheme"),
                ZPanelKitI18n::tr("Scheme name:"), QLineEdit::Normal, q->currentScheme(), &ok)
                  .trimmed();
        if (ok && !name.isEmpty()) {
            q->saveSchemeAs(name);
        }
    }

    QString fileFilter() const
    {
        return ZPanelKitI18n::tr("Shortcut schemes (*.shortcuts)") + QLatin1String(";;")
            + ZPanelKitI18n::tr("All files (*)");
    }

    void askImport()
    {
        const QString fileName = QFileDialog::getOpenFileName(q,
            ZPanelKitI18n::trc("@title:window", "Import Shortcut Scheme"), QString(), fileFilter());
        // An empty name means that the user cancelled the file dialog.
        if (fileName.isEmpty()) {
            return;
        }
        // The keys are taken as edits right away; the box built below only reports what happened.
        const ZShortcutsEditor::ImportReport report = q->importScheme(fileName);
        QStringList lines;
        if (!report.read) {
            lines.append(zi18nd(ZPANELKIT_DOMAIN, "%1 is no shortcut scheme that can be read.")
                             .subs(fileName)
                             .toString());
        } else {
            lines.append(zi18ndp(ZPANELKIT_DOMAIN, "The keys of %1 entry were taken.",
                "The keys of %1 entries were taken.", report.applied)
                             .toString());
            if (!report.unknown.isEmpty()) {
                lines.append(zi18nd(ZPANELKIT_DOMAIN, "Left out, not known here: %1")
                                 .subs(ZLogValue::cut(report.unknown.join(QLatin1String(", "))))
                                 .toString());
            }
            if (!report.unreadable.isEmpty()) {
                lines.append(zi18nd(ZPANELKIT_DOMAIN, "Left out, no keys that can be read: %1")
                                 .subs(ZLogValue::cut(report.unreadable.join(QLatin1String(", "))))
                                 .toString());
            }
        }
        // Plain information only when the whole file was taken; a file that could not be read or
        // had entries left out gives a warning.
        auto *box
            = new QMessageBox(report.read && report.unknown.isEmpty() && report.unreadable.isEmpty()
                    ? QMessageBox::Information
                    : QMessageBox::Warning,
                ZPanelKitI18n::trc("@title:window", "Import Shortcut Scheme"),
                lines.join(QLatin1Char('\n')), QMessageBox::Ok, q);
        box->setObjectName(QStringLiteral("zshortcutseditor_importreport"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->open();
    }

    void askExport()
    {
        const QString fileName = QFileDialog::getSaveFileName(q,
            ZPanelKitI18n::trc("@title:window", "Export Shortcut Scheme"), QString(), fileFilter());
        // Cancelling and success both end without a message; only a failed write is reported.
        if (fileName.isEmpty() || q->exportScheme(fileName)) {
            return;
        }
        auto *box = new QMessageBox(QMessageBox::Warning,
            ZPanelKitI18n::trc("@title:window", "Export Shortcut Scheme"),
            zi18nd(ZPANELKIT_DOMAIN, "%1 could not be written.").subs(fileName).toString(),
            QMessageBox::Ok, q);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->open();
    }

    // While the primary or alternate keys are recorded: who else uses the keys pressed so far.
    void updateUsage()
    {
        ZKeySequenceWidget *recorder = primary->isRecording() ? primary
            : alternate->isRecording()                        ? alternate
                                                              : nullptr;
        const int index = currentEntry();
        // The keys come from the recorder and not from the entry, so the hint appears while a
        // sequence is still being typed, before edited() sees it.
        const QKeySequence keys = recorder ? recorder->recordedKeySequence() : QKeySequence();
        if (!recorder || index < 0 || keys.isEmpty()) {
            usageLabel->clear();
            usageLabel->hide();
            return;
        }
        // The same search as edited() makes, so the hint names those whom the question would name
        // afterwards.
        const QList<Conflict> users = conflictsWith(index, keys);
        const QString keyText = keys.toString(QKeySequence::NativeText);
        if (users.isEmpty()) {
            usageLabel->setText(
                zi18nd(ZPANELKIT_DOMAIN, "No other action uses %1.").subs(keyText).toString());
        } else {
            QStringList names;
            for (const Conflict &user : users) {
                names.append(holderName(user));
            }
            usageLabel->setText(
                zi18ndp(ZPANELKIT_DOMAIN, "%2 is already used by %1 other action: %3",
                    "%2 is already used by %1 other actions: %3", users.size())
                    .subs(keyText)
                    .subs(names.join(QLatin1String(", ")))
                    .toString());
        }
        usageLabel->show();
    }

    // The toggles of the list's filters follow what they can do now.
    void updateFilterButtons()
    {
        const int index = currentEntry();
        // setChecked() would emit toggled(), which leads back to setSameKeysAs() and another run
        // of the filter.
        const QSignalBlocker blocker(sameKeysButton);
        sameKeysButton->setChecked(sameKeysOn);
        // Stays enabled while the filter is on, even when the selected row has no keys, so that
        // the filter can be switched off again.
        sameKeysButton->setEnabled(
            sameKeysOn || (index >= 0 && !keysOf(entries.at(index)).isEmpty()));
        const QSignalBlocker other(onlyChangedButton);
        onlyChangedButton->setChecked(onlyChanged);
    }

    // The line under the list: where a change of the chosen action applies.
    void updateScope(int index)
    {
        // With no action chosen, the line explains both kinds of shortcut; otherwise it speaks of
        // the chosen action alone.
        const QString application = QGuiApplication::applicationDisplayName();
        if (index < 0) {
            scopeLabel->setText(zi18nd(ZPANELKIT_DOMAIN,
                "Changes of standard shortcuts apply to every application; changes of the "
                "other actions apply to %1 only.")
                                    .subs(application)
                                    .toString());
        } else if (entries.at(index).standard != ZStandardShortcut::AccelNone) {
            scopeLabel->setText(zi18nd(ZPANELKIT_DOMAIN,
                "\"%1\" is a standard shortcut: a change applies to every application.")
                                    .subs(entries.at(index).text)
                                    .toString());
        } else {
            scopeLabel->setText(zi18nd(ZPANELKIT_DOMAIN, "A change of \"%1\" applies to %2 only.")
                                    .subs(entries.at(index).text)
                                    .subs(application)
                                    .toString());
        }
    }

    ZShortcutsEditor *const q;
    // Only appended to. The index is the entry's identity for the model, the filter and the
    // questions that are open.
    QList<Entry> entries;
    QList<QPointer<ZActionCollection>> collectionList;
    QHash<const QObject *, QStandardItem *> groups; // by collection; items owned by the model
    QSet<const QObject *> collapsedGroups; // collapsed by the user
    QLabel *scopeLabel = nullptr;
    QIcon blank; // made at first use
    // Unsaved keys of standard shortcuts. An absent id means that the saved keys hold; an empty
    // list means that the shortcut was cleared.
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
    // True only while showCurrent() fills the recorders.
    bool updatingEditors = false;
    QLabel *usageLabel = nullptr;
    QToolButton *onlyChangedButton = nullptr;
    QToolButton *sameKeysButton = nullptr;
    QPointer<QAction> sameKeysAction; // the "same keys" filter's action, observed
    bool onlyChanged = false;
    bool sameKeysOn = false; // sameKeysAction may be gone before its row
    QComboBox *schemeBox = nullptr;
    QAction *removeSchemeAction = nullptr; // child of the scheme menu
    ZConfigWatcher::Ptr schemeWatcher; // another instance's scheme changes
    QString chosenScheme; // chosen with setCurrentScheme(), until save() or undo()
    // Needed beside the name, because an empty chosenScheme is a choice too: it stands for
    // "Default".
    bool schemeChosen = false;
};

// Builds the widgets from top to bottom and connects them afterwards. The search field has to
// exist before the filter model gets its source, since accepts() reads the field.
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
    d->searchKeysButton->setIcon(ZPanelKitIcons::icon(QStringLiteral("input-keyboard")));
    d->searchKeysButton->setText(ZPanelKitI18n::tr("Search by &Keys"));
    d->searchKeysButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    d->searchKeysButton->setToolTip(
        ZPanelKitI18n::tr("Find the actions bound to the keys you press"));
    searchRow->addWidget(d->searchKeysButton);
    d->onlyChangedButton = new QToolButton(this);
    d->onlyChangedButton->setObjectName(QStringLiteral("zshortcutseditor_onlychanged"));
    d->onlyChangedButton->setCheckable(true);
    d->onlyChangedButton->setText(ZPanelKitI18n::tr("Only &Changed"));
    d->onlyChangedButton->setToolTip(
        ZPanelKitI18n::tr("List only the actions whose keys differ from their defaults"));
    searchRow->addWidget(d->onlyChangedButton);
    d->sameKeysButton = new QToolButton(this);
    d->sameKeysButton->setObjectName(QStringLiteral("zshortcutseditor_samekeys"));
    d->sameKeysButton->setCheckable(true);
    d->sameKeysButton->setText(ZPanelKitI18n::tr("Sa&me Keys"));
    d->sameKeysButton->setToolTip(
        ZPanelKitI18n::tr("List only the actions with the same keys as the selected action"));
    searchRow->addWidget(d->sameKeysButton);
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
    // Keys are changed only through the recorders below the list, where they are checked for
    // clashes.
    d->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->view->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
    d->view->setUniformRowHeights(true);
    d->view->setAllColumnsShowFocus(true);
    d->view->header()->setStretchLastSection(true);
    layout->addWidget(d->view, 1);
    d->scopeLabel = new QLabel(this);
    d->scopeLabel->setObjectName(QStringLiteral("zshortcutseditor_scope"));
    d->scopeLabel->setWordWrap(true);
    layout->addWidget(d->scopeLabel);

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
    d->usageLabel = new QLabel(d->editArea);
    d->usageLabel->setObjectName(QStringLiteral("zshortcutseditor_usage"));
    d->usageLabel->setWordWrap(true);
    d->usageLabel->hide();
    form->addRow(QString(), d->usageLabel);
    form->addRow(QString(), reset);
    layout->addWidget(d->editArea);

    auto *bottomRow = new QHBoxLayout;
    auto *schemeLabel = new QLabel(ZPanelKitI18n::tr("Sc&heme:"), this);
    bottomRow->addWidget(schemeLabel);
    d->schemeBox = new QComboBox(this);
    d->schemeBox->setObjectName(QStringLiteral("zshortcutseditor_scheme"));
    d->schemeBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    schemeLabel->setBuddy(d->schemeBox);
    bottomRow->addWidget(d->schemeBox);
    auto *schemeButton = new QToolButton(this);
    schemeButton->setObjectName(QStringLiteral("zshortcutseditor_schememenu"));
    schemeButton->setText(ZPanelKitI18n::tr("Schemes"));
    schemeButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    schemeButton->setPopupMode(QToolButton::InstantPopup);
    auto *schemeMenu = new QMenu(schemeButton);
    schemeMenu->addAction(
        ZPanelKitI18n::tr("&Save as Scheme…"), this, [this]() { d->askSchemeName(); });
    d->removeSchemeAction = schemeMenu->addAction(
        ZPanelKitI18n::tr("&Delete Scheme"), this, [this]() { removeScheme(currentScheme()); });
    schemeMenu->addSeparator();
    schemeMenu->addAction(ZPanelKitI18n::tr("&Import Scheme…"), this, [this]() { d->askImport(); });
    schemeMenu->addAction(ZPanelKitI18n::tr("&Export Scheme…"), this, [this]() { d->askExport(); });
    schemeButton->setMenu(schemeMenu);
    bottomRow->addWidget(schemeButton);
    bottomRow->addStretch(1);
    auto *resetAll = new QPushButton(ZPanelKitI18n::tr("Reset &All"), this);
    resetAll->setObjectName(QStringLiteral("zshortcutseditor_resetall"));
    resetAll->setToolTip(ZPanelKitI18n::tr("Give every action its default keys"));
    bottomRow->addWidget(resetAll);
    layout->addLayout(bottomRow);

    connect(d->filterLine, &QLineEdit::textChanged, this, [this]() { d->refilter(); });
    // What the user collapses stays collapsed once no filter is on.
    connect(d->view, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (const QObject *key = d->groupKey(index)) {
            d->collapsedGroups.insert(key);
        }
    });
    // The counterpart of the handler above. refilter() blocks the view's signals, so its own
    // expanding does not arrive here.
    connect(d->view, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (const QObject *key = d->groupKey(index)) {
            d->collapsedGroups.remove(key);
        }
    });
    connect(d->keySearch, &ZKeySequenceWidget::keySequenceChanged, this,
        [this](const QKeySequence &keys) { setFilterKeys(keys); });
    connect(d->searchKeysButton, &QToolButton::toggled, this,
        [this](bool on) { setSearchMode(on ? SearchByKeys : SearchByText); });
    // The selection model comes with setModel(), so this connection has to be made after it.
    connect(d->view->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this]() { d->showCurrent(); });
    connect(d->primary, &ZKeySequenceWidget::keySequenceChanged, this,
        [this](const QKeySequence &keys) { d->edited(0, keys); });
    connect(d->alternate, &ZKeySequenceWidget::keySequenceChanged, this,
        [this](const QKeySequence &keys) { d->edited(1, keys); });
    for (ZKeySequenceWidget *recorder : {d->primary, d->alternate}) {
        connect(
            recorder, &ZKeySequenceWidget::recordingChanged, this, [this]() { d->updateUsage(); });
        connect(recorder, &ZKeySequenceWidget::recordedKeySequenceChanged, this,
            [this]() { d->updateUsage(); });
    }
    connect(
        d->onlyChangedButton, &QToolButton::toggled, this, &ZShortcutsEditor::setShowOnlyChanged);
    connect(d->sameKeysButton, &QToolButton::toggled, this, [this](bool on) {
        const int index = d->currentEntry();
        // With no action selected this passes null, which turns the filter off, and
        // updateFilterButtons() releases the button again.
        setSameKeysAs(on && index >= 0 ? d->entries.at(index).action.data() : nullptr);
    });
    connect(reset, &QPushButton::clicked, this, [this]() {
        const int index = d->currentEntry();
        if (index >= 0) {
            d->resetToDefaults({index}, false);
        }
    });
    connect(resetAll, &QPushButton::clicked, this, &ZShortcutsEditor::allDefault);
    // activated() is emitted for the user's choice only, so refreshSchemes() setting the index
    // does not switch the scheme.
    connect(d->schemeBox, &QComboBox::activated, this,
        [this](int index) { setCurrentScheme(d->schemeBox->itemData(index).toString()); });
    // Schemes saved or switched by another instance show at once.
    d->schemeWatcher = ZConfigWatcher::create(ShortcutSchemes::config());
    connect(d->schemeWatcher.data(), &ZConfigWatcher::configChanged, this,
        [this](const ZConfigGroup &group) {
            // The same configuration holds other settings, whose changes are of no interest here.
            if (ShortcutSchemes::isSchemeGroup(group.name())) {
                d->refreshSchemes();
                Q_EMIT schemesChanged();
            }
        });
    d->refreshSchemes();
    // Standard shortcuts saved elsewhere (another application, another instance) show at once.
    connect(ZStandardShortcut::shortcutWatcher(), &ZStandardShortcutWatcher::shortcutChanged, this,
        [this]() {
            // Rows without an edit read the saved standard keys anew on each refresh; rows with an
            // edit keep showing it.
            d->refreshAll();
            Q_EMIT keyChange();
        });
    d->showCurrent();
}

ZShortcutsEditor::~ZShortcutsEditor() = default;

void ZShortcutsEditor::addCollection(ZActionCollection *collection, const QString &title)
{
    if (!collection) {
        return;
    }
    // Adding a collection a second time does nothing, and its title stays the first one.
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
    d->groups.insert(collection, group);

    const QList<QAction *> actions = collection->actions();
    for (QAction *action : actions) {
        // Separators and actions without a text give the user nothing to recognise them by, so
        // they get no row.
        if (action->isSeparator() || action->text().isEmpty()) {
            continue;
        }
        ZShortcutsEditorPrivate::Entry entry;
        entry.action = action;
        entry.key = action;
        entry.collection = collection;
        entry.collectionKey = collection;
        entry.text = ZLocalizedString::removeAcceleratorMarker(action->text());
        entry.iconKey = action->icon().cacheKey();
        entry.standard = standardShortcutOf(action);
        if (entry.standard == ZStandardShortcut::AccelNone
            && !action->property("defaultShortcuts").isValid()) {
            // Reset brings back the keys the action has now.
            action->setProperty(
                "defaultShortcuts", QVariant::fromValue(compact(action->shortcuts())));
        }
        // Asked only after the property above has been set, as that is what records the present
        // keys as defaults for an action that had none.
        entry.defaults = compact(collection->defaultShortcuts(action));
        entry.own = compact(action->shortcuts());
        entry.saved = entry.own;
        QList<QStandardItem *> row;
        // Rows without an icon keep the place of one, so that every text starts alike.
        auto *item = new QStandardItem(
            action->icon().isNull() ? d->blankIcon() : action->icon(), entry.text);
        // The size before the append is the index that the entry will have.
        item->setData(int(d->entries.size()), EntryRole);
        item->setToolTip(action->toolTip());
        row.append(item);
        // All columns get an item, because refreshRow() writes to them without checking.
        for (int column = PrimaryColumn; column < ColumnCount; ++column) {
            row.append(new QStandardItem);
        }
        for (QStandardItem *cell : std::as_const(row)) {
            cell->setEditable(false);
        }
        entry.item = item;
        d->entries.append(entry); // before the row, which the filter asks about at once
        group->appendRow(row);
        // Comes after the row was appended, as refreshRow() reaches the cells through the item's
        // parent.
        d->refreshRow(d->entries.constLast());
        connect(action, &QAction::changed, this, [this, action]() { d->actionChanged(action); });
        // However the action dies: deleted alone, with its collection, or with a window.
        connect(
            action, &QObject::destroyed, this, [this](QObject *gone) { d->removeAction(gone); });
    }
    // The action may live on and be listed in another collection too, so only the row of this one
    // goes.
    connect(collection, &ZActionCollection::removed, this,
        [this, collection](QAction *action) { d->removeAction(action, collection); });
    connect(collection, &QObject::destroyed, this,
        [this](QObject *gone) { d->removeCollection(gone); });
    // Also expands the new group, which the user has not collapsed yet.
    d->refilter();
    // The last column is left out, because the header stretches it.
    for (int column = ActionColumn; column < DefaultColumn; ++column) {
        d->view->resizeColumnToContents(column);
    }
}

QList<ZActionCollection *> ZShortcutsEditor::collections() const
{
    QList<ZActionCollection *> result;
    for (const QPointer<ZActionCollection> &collection : std::as_const(d->collectionList)) {
        // A pointer can be null while its collection is being destroyed, before removeCollection()
        // has run.
        if (collection) {
            result.append(collection);
        }
    }
    return result;
}

bool ZShortcutsEditor::isModified() const
{
    // A scheme switch is a change to save, also when it brings no other keys.
    return d->isModified()
        || (d->schemeChosen
            && d->chosenScheme != ShortcutSchemes::current(ShortcutSchemes::config()));
}

// Gives the keys as edited here, which the action may not have before save(). An empty list means
// either no keys or an action that is not listed.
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
    // Ends the round trip between this method and the button, whose toggled() signal calls it.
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
    // The other mode keeps its text or keys, and they filter again when the user switches back.
    d->refilter();
}

void ZShortcutsEditor::setFilterText(const QString &text)
{
    // The field's textChanged() signal runs the filter, so none is started here.
    d->filterLine->setText(text);
}

void ZShortcutsEditor::setFilterKeys(const QKeySequence &keys)
{
    d->searchKeys = keys;
    // The widget's change signal calls this method as well; comparing first stops it from going
    // round in circles.
    if (d->keySearch->keySequence() != keys) {
        d->keySearch->setKeySequence(keys);
    }
    d->refilter();
}

bool ZShortcutsEditor::showsOnlyChanged() const
{
    return d->onlyChanged;
}

void ZShortcutsEditor::setShowOnlyChanged(bool on)
{
    d->onlyChanged = on;
    d->refilter();
    // Needed when the call comes from the application: the button then follows without emitting
    // toggled() again.
    d->updateFilterButtons();
}

QAction *ZShortcutsEditor::sameKeysAs() const
{
    return d->sameKeysEntry() >= 0 ? d->sameKeysAction.data() : nullptr;
}

void ZShortcutsEditor::setSameKeysAs(QAction *action)
{
    d->sameKeysAction = action;
    // Null and actions that are not listed both turn the filter off.
    d->sameKeysOn = d->sameKeysEntry() >= 0;
    if (!d->sameKeysOn) {
        d->sameKeysAction = nullptr;
    }
    d->refilter();
    d->updateFilterButtons();
}

void ZShortcutsEditor::save()
{
    QList<ZActionCollection *> written;
    for (ZShortcutsEditorPrivate::Entry &entry : d->entries) {
        if (entry.removed || !entry.action || entry.standard != ZStandardShortcut::AccelNone) {
            continue;
        }
        const QList<QKeySequence> keys = compact(entry.own);
        // Set before setShortcuts(), which emits QAction::changed at once: actionChanged() then
        // finds this entry's keys known already and does not take them for a change from
        // elsewhere.
        entry.saved = keys;
        if (keys != compact(entry.action->shortcuts())) {
            entry.action->setShortcuts(keys);
            // Each collection is noted once, however many of its actions changed, and written
            // after all the actions have their keys.
            if (entry.collection && !written.contains(entry.collection)) {
                written.append(entry.collection);
            }
        }
        entry.own = keys;
    }
    // The desktop's shortcuts: every running action of each follows through the watcher.
    const QHash<StandardId, QList<QKeySequence>> standard = d->editedStandard;
    // Emptied before the loop, which works on the copy, so that a refresh during the saving shows
    // the saved keys and not the old edits.
    d->editedStandard.clear();
    for (auto it = standard.cbegin(); it != standard.cend(); ++it) {
        const QList<QKeySequence> keys = compact(*it);
        // Edits that equal the saved keys are not written, so other applications are not told of a
        // change that is none.
        if (keys != d->savedStandardKeys(it.key())) {
            ZStandardShortcut::saveShortcut(it.key(), keys);
        }
    }
    for (ZActionCollection *collection : std::as_const(written)) {
        collection->writeSettings();
    }
    if (d->schemeChosen) {
        // Last: another instance that sees the scheme switch has the keys already.
        d->schemeChosen = false;
        ShortcutSchemes::setCurrent(ShortcutSchemes::config(), d->chosenScheme);
        d->refreshSchemes();
        Q_EMIT schemesChanged();
    }
    // Shows the lists as saved, without empty places: {empty, Alt+E} now has Alt+E as its primary.
    d->refreshAll();
    Q_EMIT keyChange();
}

void ZShortcutsEditor::undo()
{
    if (d->schemeChosen) {
        // Cleared before refreshSchemes(), which asks currentScheme() and would otherwise choose
        // the dropped scheme again.
        d->schemeChosen = false;
        d->refreshSchemes();
    }
    d->editedStandard.clear();
    for (ZShortcutsEditorPrivate::Entry &entry : d->entries) {
        if (!entry.removed && entry.action) {
            // Taken from the action and not from saved, so the row shows the keys that the action
            // really has.
            entry.own = compact(entry.action->shortcuts());
            entry.saved = entry.own;
        }
    }
    d->refreshAll();
    Q_EMIT keyChange();
}

void ZShortcutsEditor::allDefault()
{
    // Takes all the rows still listed, also those that the filter hides. Passing true below drops
    // the edits of standard shortcuts without a row as well.
    QList<int> indices;
    for (int index = 0; index < d->entries.size(); ++index) {
        if (!d->entries.at(index).removed) {
            indices.append(index);
        }
    }
    d->resetToDefaults(indices, true);
}

bool ZShortcutsEditor::exportScheme(const QString &fileName) const
{
    // Writes all the keys and not just the differences, so the file does not rest on the defaults
    // of the application that reads it. Unsaved edits are included.
    return ShortcutSchemes::writeFile(fileName, d->currentKeys(false));
}

// Takes the file's keys as unsaved edits. Unlike applyScheme(), it leaves alone the actions that
// the file does not mention.
ZShortcutsEditor::ImportReport ZShortcutsEditor::importScheme(const QString &fileName)
{
    ImportReport report;
    const ShortcutSchemes::FileReading reading = ShortcutSchemes::readFile(fileName);
    if (!reading.read) {
        return report;
    }
    report.read = true;
    report.unreadable = reading.unreadable;
    for (auto it = reading.scheme.standard.cbegin(); it != reading.scheme.standard.cend(); ++it) {
        const StandardId id = ZStandardShortcut::findByName(it.key());
        if (id == ZStandardShortcut::AccelNone) {
            report.unknown.append(it.key());
            continue;
        }
        // A standard shortcut is accepted without a row here too; its keys then wait in the map
        // for save().
        d->editedStandard.insert(id, *it);
        ++report.applied;
    }
    for (auto it = reading.scheme.actions.cbegin(); it != reading.scheme.actions.cend(); ++it) {
        bool found = false;
        // The search goes on after a hit, because actions of the same name can stand in several
        // collections. They all get the keys, and the report counts the name once.
        for (int index = 0; index < d->entries.size(); ++index) {
            const ZShortcutsEditorPrivate::Entry &entry = d->entries.at(index);
            if (!entry.removed && entry.action && entry.action->objectName() == it.key()) {
                d->setKeysOf(index, *it);
                found = true;
            }
        }
        if (found) {
            ++report.applied;
        } else {
            report.unknown.append(it.key());
        }
    }
    d->refreshAll();
    Q_EMIT keyChange();
    return report;
}

QStringList ZShortcutsEditor::schemes() const
{
    return ShortcutSchemes::names(ShortcutSchemes::config());
}

QString ZShortcutsEditor::currentScheme() const
{
    // A choice that was not saved yet goes before the stored one, also when it is "Default" and so
    // an empty name.
    return d->schemeChosen ? d->chosenScheme : ShortcutSchemes::current(ShortcutSchemes::config());
}

void ZShortcutsEditor::setCurrentScheme(const QString &name)
{
    const ZSharedConfigPtr config = ShortcutSchemes::config();
    // An unknown name is treated as "Default".
    const QString known = ShortcutSchemes::contains(config, name) ? name : QString();
    d->chosenScheme = known;
    d->schemeChosen = true;
    // The choice is set before this, as the box shows what currentScheme() says. The stored
    // current scheme changes only in save().
    d->refreshSchemes();
    // Replaces the unsaved edits of the listed actions, since actions that the scheme does not
    // mention go to their defaults.
    d->applyScheme(known.isEmpty() ? ShortcutScheme() : ShortcutSchemes::read(config, known));
}

bool ZShortcutsEditor::saveSchemeAs(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    // Stores only the differences from the defaults, unsaved edits included, and does so at once
    // without waiting for save(). An existing scheme of that name is replaced; the scheme in use
    // does not change.
    ShortcutSchemes::write(ShortcutSchemes::config(), trimmed, d->currentKeys(true));
    d->refreshSchemes();
    Q_EMIT schemesChanged();
    return true;
}

bool ZShortcutsEditor::removeScheme(const QString &name)
{
    if (!ShortcutSchemes::remove(ShortcutSchemes::config(), name)) {
        return false;
    }
    // The pending choice becomes "Default", while schemeChosen stays set. The keys that the scheme
    // brought are left as they are.
    if (d->schemeChosen && d->chosenScheme == name) {
        d->chosenScheme.clear();
    }
    d->refreshSchemes();
    Q_EMIT schemesChanged();
    return true;
}

QStringList ZShortcutsEditor::conflicts() const
{
    QStringList result;
    // Called without entries, so standard shortcuts that have no row here are left out of the
    // list.
    for (const ZShortcutsEditorPrivate::Clash &clash : d->clashes()) {
        result.append(d->describe(clash));
    }
    return result;
}

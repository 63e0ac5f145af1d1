// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcommandbarmodel_p.h"
#include "zlogvalue_p.h"
#include "zpanelkiticons_p.h"

#include "zpanelkiti18n_p.h"
#include "zpanelkitlogging_p.h"

#include <zlocalizedstring.h>

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <numeric>
#include <utility>

// Flattens action groups, their submenus and provider actions into rows, then keeps those rows in
// step with the live actions. A rebuild collects rows in a local list, scores them from the recent
// and pinned texts, ranks their display texts and swaps rows and sort keys in together within one
// model reset. Between rebuilds, signals of the watched actions refresh or remove rows, while
// filtering overwrites scores that restoreBaseScores can put back. Recent and pinned entries are
// plain texts compared with QAction::text(), so changing them alters no score until the next
// rebuild. m_rows and m_sortKeys run in parallel and must change together.
ZCommandBarModel::ZCommandBarModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_clearHistory(new QAction(this))
{
    m_clearHistory->setText(tr("Clear History"));
    m_clearHistory->setIcon(ZPanelKitIcons::icon(QStringLiteral("edit-clear-history")));
    // Only the list: rows and their scores stay until the next rebuild.
    connect(m_clearHistory, &QAction::triggered, this, [this]() { m_recent.clear(); });
}

ZCommandBarModel::~ZCommandBarModel() = default;

// Strips the markers from both parts, so "&File" and "&Open" give "File: Open". History and pins
// compare the raw action text instead, never this string.
QString ZCommandBarModel::displayText(const QString &groupName, const QAction *action)
{
    return ZLocalizedString::removeAcceleratorMarker(groupName) + QLatin1String(": ")
        + ZLocalizedString::removeAcceleratorMarker(action->text());
}

ZCommandBarModel::Item ZCommandBarModel::makeItem(const QString &groupName, QAction *action)
{
    Item item;
    item.groupName = groupName;
    item.action = action;
    item.displayText = displayText(groupName, action);
    item.hasIcon = !action->icon().isNull();
    item.alternatives = alternativesOf(action);
    return item;
}

// Collects the untranslated text first, then the keywords. Empty words and exact repeats are
// dropped, so a keyword equal to the stripped source text appears once. An action with neither
// property gives an empty list.
QStringList ZCommandBarModel::alternativesOf(const QAction *action)
{
    QStringList texts;
    const QString source = action->property(SourceTextProperty).toString();
    if (!source.isEmpty()) {
        texts.append(ZLocalizedString::removeAcceleratorMarker(source));
    }
    const QVariant keywords = action->property(KeywordsProperty);
    if (keywords.isValid()) {
        const QStringList words = keywords.toStringList();
        for (const QString &word : words) {
            if (!word.isEmpty() && !texts.contains(word)) {
                texts.append(word);
            }
        }
    }
    return texts;
}

// The new rows stay in a local list until the reset, because listing can emit aboutToShow and so
// run application code. Whatever that code does to the model's actions meanwhile still finds the
// old m_rows and m_sortKeys consistent.
void ZCommandBarModel::rebuildRows(const QList<ZCommandBar::ActionGroup> &groups,
    const QList<ProviderRows> &providers, bool withOwnRows)
{
    // Starts at one for the model's own row. The sum is only a reserve hint: submenu entries are
    // not counted and may push the lists beyond it.
    qsizetype total = 1;
    for (const ZCommandBar::ActionGroup &group : groups) {
        total += group.actions.size();
    }
    for (const ProviderRows &provider : providers) {
        total += provider.actions.size();
    }
    QList<Item> rows;
    rows.reserve(total);
    QSet<QAction *> listed;
    listed.reserve(total);
    // Shared by the groups and providers, like listed: an action or menu reached twice belongs to
    // whoever lists it first, and the application's groups come before the providers.
    QSet<const QMenu *> entered;
    for (const ZCommandBar::ActionGroup &group : groups) {
        listActions(group.actions, group.name, rows, listed, entered, QString());
    }
    for (const ProviderRows &provider : providers) {
        const qsizetype first = rows.size();
        listActions(provider.actions, provider.provider, rows, listed, entered, provider.provider);
        // Runs after listActions so that it also overrides the InLongList mark a provider's big
        // submenu may have received.
        for (qsizetype i = first; i < rows.size(); ++i) {
            rows[i].placement = Elsewhere;
        }
    }
    if (withOwnRows) {
        const QString commandBar = tr("Command Bar");
        rows.append(makeItem(commandBar, m_clearHistory));
        rows.last().placement = Elsewhere;
    }

    // Oldest first, so the most recent text ends with the highest score.
    int score = 0;
    // With recent texts C, B, A (C run last), A gets 0, B gets 1 and C gets 2. A text without a
    // row uses up no score, and a repeated text overwrites its row's earlier score with the higher
    // one. Only the first row bearing the text is scored; rows never matched keep -1.
    for (auto it = m_recent.crbegin(); it != m_recent.crend(); ++it) {
        for (Item &row : rows) {
            if (row.action->text() == *it) {
                row.score = score++;
                break;
            }
        }
    }
    // Pins above the whole history, the first pinned on top.
    const int pinBase = int(m_recent.size());
    // History scores are at most the list size minus one, so starting at the size clears them all.
    // With three recent texts and pins P, Q, row Q gets 3 and row P gets 4. Running after the
    // history loop lets a pin replace the recency score of a text that is in both lists.
    for (qsizetype i = m_pinned.size() - 1; i >= 0; --i) {
        for (Item &row : rows) {
            if (row.action->text() == m_pinned.at(i)) {
                row.score = pinBase + int(m_pinned.size() - 1 - i);
                break;
            }
        }
    }
    // Filtering overwrites score, so the combined pin and history value is kept aside for
    // restoreBaseScores.
    for (Item &row : rows) {
        row.baseScore = row.score;
    }

    // Without this, an action listed again would be connected twice, and one no longer listed
    // would keep calling the model. Entries whose action has died are null and need no
    // disconnecting.
    for (const QPointer<QAction> &old : std::as_const(m_watched)) {
        if (old) {
            disconnect(old, nullptr, this, nullptr);
        }
    }
    m_watched.clear();
    m_watched.reserve(rows.size());
    for (const Item &row : std::as_const(rows)) {
        // The model's own action must stay out of m_watched: the wildcard disconnect above would
        // also cut its triggered connection from the constructor, which has this model as receiver
        // too.
        if (row.action != m_clearHistory) {
            watch(row.action);
        }
    }

    // Ranks have to exist before the keys are built, since sortKey combines both.
    rankTexts(rows);
    QList<qint64> keys = sortKeys(rows);

    // Raised before the reset starts, so a listener that compares revisions during the signals
    // already sees the new number.
    ++m_revision;
    beginResetModel();
    m_rows.swap(rows);
    m_sortKeys.swap(keys);
    endResetModel();
}

// Walks the actions depth first and appends one row per runnable action. For application actions
// the group title becomes that of the nearest submenu; inside a provider it stays the provider's
// name at every depth. An action is recognised by pointer, not by text, so two different actions
// with the same text both get a row.
void ZCommandBarModel::listActions(const QList<QAction *> &actions, const QString &title,
    QList<Item> &rows, QSet<QAction *> &listed, QSet<const QMenu *> &entered,
    const QString &provider) const
{
    for (QAction *action : actions) {
        if (!action) {
            continue;
        }
        QMenu *menu = action->menu<QMenu *>();
        // A disabled menu is skipped with its whole content even when disabled actions are listed;
        // m_listDisabled only lets plain actions through.
        if (!action->isEnabled() && (menu || !m_listDisabled)) {
            continue;
        }
        if (menu) {
            // A menu holding its own menu action, or one of its ancestors', would otherwise be
            // walked forever; a menu met again has nothing left to list anyway.
            if (entered.contains(menu)) {
                continue;
            }
            entered.insert(menu);
            QList<QAction *> children = menu->actions();
            if (children.isEmpty()) {
                // Menus that fill themselves on demand do it now; the application's handler
                // may as well destroy the menu.
                const QPointer<QMenu> alive(menu);
                Q_EMIT menu->aboutToShow();
                if (!alive) {
                    continue;
                }
                children = menu->actions();
            }
            const qsizetype first = rows.size();
            listActions(children, provider.isEmpty() ? menu->title() : provider, rows, listed,
                entered, provider);
            // The count covers nested submenus as well, since the recursion has already appended
            // their rows. With a limit of 32, a menu that added 32 rows keeps its placement and
            // one that added 33 is marked throughout.
            if (rows.size() - first > LongListRows) {
                for (qsizetype i = first; i < rows.size(); ++i) {
                    rows[i].placement = InLongList;
                }
            }
            continue;
        }
        // Tested before the empty text check, as separators usually have no text and would
        // otherwise each log a warning.
        if (action->isSeparator()) {
            // Nothing to run and nothing to read: a separator is no command.
            continue;
        }
        if (action->text().isEmpty()) {
            qCWarning(ZPANELKIT_LOG)
                << "Action" << action << "in group" << ZLogValue::cut(title) << "has no text";
            continue;
        }
        if (listed.contains(action)) {
            continue;
        }
        listed.insert(action);
        rows.append(makeItem(title, action));
        rows.last().provider = provider;
    }
}

// Sorts row numbers rather than rows, so the row order stays as listed. Texts that collate as
// equal share a rank: "a", "b", "b", "c" become 0, 1, 1, 2, and their rows then tie in the sort
// key when the scores are equal too.
void ZCommandBarModel::rankTexts(QList<Item> &rows)
{
    // The filter model breaks score ties by locale-aware order of the display texts on every
    // keystroke; collating once per rebuild makes each of those comparisons an int comparison.
    QList<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&rows](int a, int b) {
        return QString::localeAwareCompare(rows.at(a).displayText, rows.at(b).displayText) < 0;
    });
    int rank = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (i > 0
            && QString::localeAwareCompare(
                   rows.at(order.at(i - 1)).displayText, rows.at(order.at(i)).displayText)
                != 0) {
            ++rank;
        }
        rows[order.at(i)].textRank = rank;
    }
}

// Builds the keys anew for all rows, in row order. Score 0 with rank 3 gives 2147483644, below any
// key with score 1, so the rank decides only between equal scores.
QList<qint64> ZCommandBarModel::sortKeys(const QList<Item> &rows)
{
    QList<qint64> keys;
    keys.reserve(rows.size());
    for (const Item &item : rows) {
        keys.append(sortKey(item.score, item.textRank));
    }
    return keys;
}

// Both connections have the model as receiver, which is what lets rebuildRows drop them with one
// disconnect per action.
void ZCommandBarModel::watch(QAction *action)
{
    m_watched.append(action);
    connect(action, &QObject::destroyed, this, &ZCommandBarModel::actionDestroyed);
    connect(action, &QAction::changed, this, [this, action]() { actionChanged(action); });
}

// Goes from the last row up, so removals never shift rows still to be visited. Adjacent dead rows
// leave as one range: with rows 3 to 5 dead, the scan stops at 5, extends first down to 3, removes
// three rows and goes on at 2. The remaining text ranks may have gaps, but their order still
// holds.
void ZCommandBarModel::actionDestroyed(QObject *)
{
    // The guarded pointer of the destroyed action is already null: drop every such row.
    for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
        if (m_rows.at(row).action) {
            continue;
        }
        int first = row;
        while (first > 0 && !m_rows.at(first - 1).action) {
            --first;
        }
        ++m_revision;
        beginRemoveRows(QModelIndex(), first, row);
        m_rows.remove(first, row - first + 1);
        m_sortKeys.remove(first, row - first + 1);
        endRemoveRows();
        row = first;
    }
}

// Refreshes the cached parts of the action's row. An action has at most one row, so the search
// ends at the first hit. An action that becomes disabled keeps its row here; only a rebuild lists
// anew.
void ZCommandBarModel::actionChanged(QAction *action)
{
    for (int row = 0; row < m_rows.size(); ++row) {
        Item &item = m_rows[row];
        if (item.action == action) {
            ++m_revision;
            item.hasIcon = !action->icon().isNull();
            item.alternatives = alternativesOf(action);
            // Most changes (enabled, checked, icon, shortcut) keep the text: no new collation.
            QString text = displayText(item.groupName, action);
            // One new text can shift the rank of other rows, so all ranks and keys are computed
            // again. The scores stay as they are.
            if (text != item.displayText) {
                item.displayText = std::move(text);
                rankTexts(m_rows);
                m_sortKeys = sortKeys(m_rows);
            }
            Q_EMIT dataChanged(index(row, CommandColumn), index(row, ShortcutColumn));
            return;
        }
    }
}

void ZCommandBarModel::noteActionRun(const QString &actionText)
{
    // Also keeps the resize below from being asked for a negative size.
    if (m_maxRecent <= 0) {
        return;
    }
    // Makes room first: with a limit of 6 and six texts, the oldest is dropped and the new one
    // becomes the sixth entry. Running the same action twice stores its text twice.
    if (m_recent.size() >= m_maxRecent) {
        m_recent.resize(m_maxRecent - 1);
    }
    m_recent.prepend(actionText);
}

// Negative lengths count as 0, which empties the list and stops recording. Shrinking drops the
// oldest texts, as they stand at the end.
void ZCommandBarModel::setHistoryLength(int length)
{
    m_maxRecent = std::max(length, 0);
    if (m_recent.size() > m_maxRecent) {
        m_recent.resize(m_maxRecent);
    }
}

void ZCommandBarModel::removeFromHistory(const QString &actionText)
{
    m_recent.removeAll(actionText);
}

// Empty texts are ignored, and a repeated text keeps the place of its first occurrence.
void ZCommandBarModel::setPinnedActionTexts(const QStringList &texts)
{
    m_pinned.clear();
    for (const QString &text : texts) {
        if (!text.isEmpty() && !m_pinned.contains(text)) {
            m_pinned.append(text);
        }
    }
}

// Removing first means that pinning an already pinned text moves it to the end of the pins instead
// of doubling it. PinnedRole reflects the change at once, the scores only after a rebuild.
void ZCommandBarModel::setPinned(const QString &actionText, bool pinned)
{
    m_pinned.removeAll(actionText);
    if (pinned && !actionText.isEmpty()) {
        m_pinned.append(actionText);
    }
}

bool ZCommandBarModel::isToggle(const QAction *action)
{
    // The choices of an exclusive group (encodings, modes) are run as before: choosing one is
    // no toggle.
    const QActionGroup *group = action->actionGroup();
    return action->isCheckable()
        && (!group || group->exclusionPolicy() == QActionGroup::ExclusionPolicy::None);
}

// Goes through setScore so that each sort key follows its score. No signal is emitted.
void ZCommandBarModel::restoreBaseScores()
{
    for (int row = 0; row < m_rows.size(); ++row) {
        setScore(row, m_rows.at(row).baseScore);
    }
}

QStringList ZCommandBarModel::recentActionTexts() const
{
    return m_recent;
}

void ZCommandBarModel::setRecentActionTexts(const QStringList &texts)
{
    m_recent = texts;
    if (m_recent.size() > m_maxRecent) {
        m_recent.resize(m_maxRecent);
    }
}

QAction *ZCommandBarModel::clearHistoryAction() const
{
    return m_clearHistory;
}

QModelIndex ZCommandBarModel::index(int row, int column, const QModelIndex &parent) const
{
    // As the table model's own, without its virtual row and column count calls: the filter
    // model asks for indexes on every comparison while it sorts.
    if (parent.isValid() || row < 0 || row >= m_rows.size() || column < 0 || column > 1) {
        return QModelIndex();
    }
    return createIndex(row, column);
}

int ZCommandBarModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ZCommandBarModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant ZCommandBarModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return QVariant();
    }
    const Item &item = m_rows.at(index.row());
    const QAction *action = item.action;
    // The action can die before its row is removed, so a null pointer has to be answered with an
    // empty value here and in flags.
    if (!action) {
        return QVariant();
    }
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == CommandColumn) {
            return item.displayText;
        }
        return action->shortcut().toString(QKeySequence::PortableText);
    case Qt::DecorationRole:
        if (column == CommandColumn) {
            return QVariant::fromValue(action->icon());
        }
        return QVariant();
    case Qt::ToolTipRole: {
        QString tip = item.displayText;
        const QKeySequence shortcut = action->shortcut();
        if (!shortcut.isEmpty()) {
            tip += QLatin1Char('\n') + shortcut.toString(QKeySequence::PortableText);
        }
        return tip;
    }
    case Qt::AccessibleTextRole: {
        // What a screen reader says for the row: the command and, as the chips show it, its
        // shortcut; then what the row shows beside them.
        if (column != CommandColumn) {
            return QVariant();
        }
        QString text = item.displayText;
        const QKeySequence shortcut = action->shortcut();
        if (!shortcut.isEmpty()) {
            text += QLatin1String(", ") + shortcut.toString(QKeySequence::NativeText);
        }
        if (m_pinned.contains(action->text())) {
            text += QLatin1String(", ") + ZPanelKitI18n::tr("pinned");
        }
        if (m_showCheckState && isToggle(action)) {
            text += QLatin1String(", ")
                + (action->isChecked() ? ZPanelKitI18n::trc("toggle state", "on")
                                       : ZPanelKitI18n::trc("toggle state", "off"));
        }
        if (m_listDisabled && !action->isEnabled()) {
            text += QLatin1String(", ") + ZPanelKitI18n::tr("unavailable");
        }
        return text;
    }
    case Qt::CheckStateRole:
        // An invalid value, not Qt::Unchecked, is returned for other rows: views draw a check box
        // as soon as they get a check state.
        if (column == CommandColumn && m_showCheckState && isToggle(action)) {
            return action->isChecked() ? Qt::Checked : Qt::Unchecked;
        }
        return QVariant();
    case ProviderRole:
        return item.provider.isEmpty() ? ZPanelKitI18n::tr("Actions") : item.provider;
    case PinnedRole:
        return m_pinned.contains(action->text());
    case ActionRole:
        return QVariant::fromValue(item.action.data());
    case ScoreRole:
        return item.score;
    default:
        return QVariant();
    }
}

Qt::ItemFlags ZCommandBarModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return flags;
    }
    const QAction *action = m_rows.at(index.row()).action;
    if (!action) {
        return flags;
    }
    // Removing both flags leaves the row visible but neither selectable nor runnable through the
    // view.
    if (m_listDisabled && !action->isEnabled()) {
        flags &= ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    if (m_showCheckState && isToggle(action) && index.column() == CommandColumn) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

bool ZCommandBarModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (index.isValid() && role == ScoreRole && index.row() < m_rows.size()) {
        setScore(index.row(), value.toInt());
    }
    return QAbstractTableModel::setData(index, value, role);
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCOMMANDBARMODEL_P_H
#define ZCOMMANDBARMODEL_P_H

#include "zpanelkit_export.h"

#include "zcommandbar.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QAction;
class QMenu;

/**
 * The command bar's flat table of runnable actions: column 0 the command ("Group: Action"),
 * column 1 its shortcut. Every rebuild lists each enabled, named action once, descending into
 * submenus, and ends with the "Clear History" row. A row's score orders the filter model: the
 * recency score after a rebuild, the match score while filtering.
 *
 * The actions are observed, not owned: a deleted action's row is removed. Column 0 also has an
 * accessible text: the command followed by its shortcut, if any.
 */
class ZPANELKIT_TESTS_EXPORT ZCommandBarModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        ActionRole = Qt::UserRole, ///< the QAction*
        ScoreRole, ///< the row's score (int)
        ProviderRole = Qt::UserRole + 100, ///< the name of the row's provider (QString)
        PinnedRole, ///< whether the row's action is pinned (bool)
    };

    /// Where a row stands in the menu order of an empty bar.
    enum Placement : unsigned char {
        InMenu = 0, ///< an action of the application's menus
        Elsewhere = 1, ///< a provider's row or the bar's own
        InLongList = 2, ///< an entry of a long generated submenu (encodings, languages...)
    };

    /// The rows of one provider.
    struct ProviderRows
    {
        QString provider; ///< its name, shown as the rows' group
        QList<QAction *> actions;
    };

    enum Column {
        CommandColumn = 0,
        ShortcutColumn = 1,
    };

    struct Item
    {
        QString groupName; ///< as given, accelerator markers kept
        QPointer<QAction> action;
        int score = -1;
        QString displayText; ///< "Group: Action" without markers, kept current by the model
        int textRank = 0; ///< place of displayText in locale-aware order; equal texts share it
        bool hasIcon = false; ///< the action's icon is not null, kept current by the model
        QString provider; ///< the provider's name; empty for the application's actions
        /// Untranslated text and keywords, matched when the bar asks for it
        QStringList alternatives;
        Placement placement = InMenu;
        int baseScore = -1; ///< the pin and history score of the last rebuild
    };

    /// The longest recent list kept by default.
    static constexpr int MaxRecentActions = 6;
    /// A submenu listing more rows than this, with its own submenus, is a long generated list.
    static constexpr int LongListRows = 32;
    /// The dynamic properties an action's keywords and untranslated text are read from.
    static constexpr const char *KeywordsProperty = "zpk_commandbar_keywords";
    static constexpr const char *SourceTextProperty = "zpk_commandbar_source_text";

    explicit ZCommandBarModel(QObject *parent = nullptr);
    ~ZCommandBarModel() override;

    /// Replaces every row (a model reset).
    /// @p withOwnRows false leaves the "Clear History" row out (a provider listed alone).
    void rebuildRows(const QList<ZCommandBar::ActionGroup> &groups,
        const QList<ProviderRows> &providers = QList<ProviderRows>(), bool withOwnRows = true);

    /// How many recent texts are kept (MaxRecentActions by default, at least 0).
    int historyLength() const { return m_maxRecent; }
    void setHistoryLength(int length);
    /// Removes every occurrence of @p actionText from the recent list.
    void removeFromHistory(const QString &actionText);

    /// Texts of the pinned actions, first pinned first; they head an empty bar.
    QStringList pinnedActionTexts() const { return m_pinned; }
    void setPinnedActionTexts(const QStringList &texts);
    void setPinned(const QString &actionText, bool pinned);

    /// Whether disabled actions get rows too (shown greyed, not runnable). Off by default.
    void setListDisabled(bool list) { m_listDisabled = list; }
    /// Whether checkable actions show their state (a check state, checkable flag). Off by default.
    void setShowCheckState(bool show) { m_showCheckState = show; }
    /// A checkable action that is not one choice of an exclusive group: what toggles in place.
    static bool isToggle(const QAction *action);
    /// Puts the pin and history scores of the last rebuild back.
    void restoreBaseScores();

    /// Records that the action with @p actionText (QAction::text(), markers kept) was run.
    void noteActionRun(const QString &actionText);
    /// Most recent first, at most MaxRecentActions, duplicates possible.
    QStringList recentActionTexts() const;
    void setRecentActionTexts(const QStringList &texts);

    /**
     * Changes whenever rows are replaced or removed or an action changes, before the model
     * tells its views; scores written while filtering leave it alone.
     */
    quint64 revision() const { return m_revision; }

    /// The built-in action that empties the recent list.
    QAction *clearHistoryAction() const;

    /// The row of @p row (valid for 0 <= row < rowCount()).
    const Item &item(int row) const { return m_rows.at(row); }
    /// Stores a score without emitting anything (the filter model calls it while filtering).
    void setScore(int row, int score)
    {
        m_rows[row].score = score;
        m_sortKeys[row] = sortKey(score, m_rows.at(row).textRank);
    }
    /**
     * Score and text order of a row in one number: the filter model's lessThan(a, b) is
     * sortKey(a) < sortKey(b). Kept apart from the rows so that sorting reads little memory.
     */
    qint64 sortKey(int row) const { return m_sortKeys.at(row); }

    QModelIndex index(
        int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    void listActions(const QList<QAction *> &actions, const QString &title, QList<Item> &rows,
        QSet<QAction *> &listed, QSet<const QMenu *> &entered, const QString &provider) const;
    void watch(QAction *action);
    void actionDestroyed(QObject *object);
    void actionChanged(QAction *action);
    static void rankTexts(QList<Item> &rows);
    static qint64 sortKey(int score, int textRank)
    {
        // Higher score first; among equal scores the lower rank (the text sorting first).
        return qint64(score) * (qint64(1) << 32) + (qint64(0x7fffffff) - textRank);
    }
    static QList<qint64> sortKeys(const QList<Item> &rows);
    static QString displayText(const QString &groupName, const QAction *action);
    static Item makeItem(const QString &groupName, QAction *action);
    static QStringList alternativesOf(const QAction *action);

    QList<Item> m_rows;
    QList<qint64> m_sortKeys; // per row
    QStringList m_recent;
    QStringList m_pinned;
    int m_maxRecent = MaxRecentActions;
    bool m_listDisabled = false;
    bool m_showCheckState = false;
    QAction *const m_clearHistory; // child of the model
    QList<QPointer<QAction>> m_watched; // actions whose signals reach the model
    quint64 m_revision = 0;
};

#endif

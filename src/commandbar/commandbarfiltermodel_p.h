// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef COMMANDBARFILTERMODEL_P_H
#define COMMANDBARFILTERMODEL_P_H

#include "zpanelkit_export.h"

#include <QSortFilterProxyModel>

#include <utility>
#include <vector>

class ZCommandBarModel;

/**
 * Between the command bar's model and its list: hides the rows that do not fuzzily match the
 * typed pattern, writes each row's match score back into the model, and orders the rows by
 * score, ties by display text (the list sorts column 0 in descending order, so the best row
 * and then the alphabetically first come on top). An empty pattern accepts every row and
 * keeps the scores last stored.
 */
class ZPANELKIT_TESTS_EXPORT CommandBarFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit CommandBarFilterModel(QObject *parent = nullptr);
    ~CommandBarFilterModel() override;

    /// Re-filters and re-sorts every row (a reset).
    void setPattern(const QString &text);
    QString pattern() const { return m_pattern; }

    /// Whether a row accepted since the last reset has a decoration (icon).
    bool anyRowHasIcon() const { return m_hasIcon; }

    /// How a row was found by the current pattern.
    enum Match : unsigned char {
        NoMatch = 0,
        ApproximateMatch = 1, ///< within one typo per word, offered below every real match
        AlternativeMatch = 2, ///< through the untranslated text or a keyword
        TextMatch = 3, ///< through the text shown
    };
    /// Also matches the model's alternatives (untranslated text, keywords), below the text.
    void setMatchAlternatives(bool match);
    /// Offers rows within one typo per word when fewer than FewMatches rows match.
    void setApproximateMatches(bool offer);
    /// With an empty pattern: pins and history, then menu order, other rows, long lists.
    void setMenuOrderWhenEmpty(bool menuOrder);
    /// Fewer real matches than this bring in the approximate ones.
    static constexpr int FewMatches = 3;
    /// How the source row @p sourceRow of the command bar's model matched the pattern.
    Match matchOf(int sourceRow) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    /**
     * Whether every word of @p pattern is within one edit (a letter replaced, added or left
     * out) or one swap of neighbours of the start of a word of @p text, case aside; words of
     * fewer than three letters must start a word as typed.
     */
    static bool approximatelyMatches(QStringView pattern, QStringView text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    void forgetRejections();
    bool usesMatchClasses() const { return m_alternatives || m_approximate; }
    void classifyRows() const;
    void rememberRejections();

    QString m_pattern;
    ZCommandBarModel *m_commandModel = nullptr; // the source when it is the command bar's model
    mutable bool m_hasIcon = false;
    // Rows of the command bar's model known to fail m_rejectedFor or a pattern it extends: a
    // pattern that extends m_rejectedFor fails them too, so typing on needs no new match there.
    mutable std::vector<bool> m_rejected;
    QString m_rejectedFor;
    mutable quint64 m_rejectedRevision = 0; // the model's revision the rows were rejected in
    bool m_alternatives = false;
    bool m_approximate = false;
    bool m_menuOrder = false;
    // How each row matched m_classifiedFor in the model's m_classifiedRevision.
    mutable std::vector<unsigned char> m_match;
    mutable QString m_classifiedFor;
    mutable quint64 m_classifiedRevision = 0;
    mutable bool m_classified = false;
    // The rejections of the last patterns typed, in the same revision, so that taking letters
    // back finds the rows that failed there as typing on does.
    std::vector<std::pair<QString, std::vector<bool>>> m_earlierRejections;
    quint64 m_earlierRevision = 0; // the model's revision m_earlierRejections belong to
};

#endif

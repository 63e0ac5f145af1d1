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

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    void forgetRejections();
    void rememberRejections();

    QString m_pattern;
    ZCommandBarModel *m_commandModel = nullptr; // the source when it is the command bar's model
    mutable bool m_hasIcon = false;
    // Rows of the command bar's model known to fail m_rejectedFor or a pattern it extends: a
    // pattern that extends m_rejectedFor fails them too, so typing on needs no new match there.
    mutable std::vector<bool> m_rejected;
    QString m_rejectedFor;
    mutable quint64 m_rejectedRevision = 0; // the model's revision the rows were rejected in
    // The rejections of the last patterns typed, in the same revision, so that taking letters
    // back finds the rows that failed there as typing on does.
    std::vector<std::pair<QString, std::vector<bool>>> m_earlierRejections;
    quint64 m_earlierRevision = 0; // the model's revision m_earlierRejections belong to
};

#endif

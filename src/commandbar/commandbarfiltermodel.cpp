// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "commandbarfiltermodel_p.h"

#include "zcommandbarmodel_p.h"

#include <zfuzzymatcher.h>

#include <QAction>
#include <QIcon>

#include <algorithm>

CommandBarFilterModel::CommandBarFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this]() { m_hasIcon = false; });
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, [this]() {
        m_commandModel = qobject_cast<ZCommandBarModel *>(sourceModel());
        forgetRejections();
    });
}

void CommandBarFilterModel::forgetRejections()
{
    m_rejected.clear();
    m_rejectedFor.clear();
    m_earlierRejections.clear();
    m_rejectedRevision = m_commandModel ? m_commandModel->revision() : 0;
}

CommandBarFilterModel::~CommandBarFilterModel() = default;

void CommandBarFilterModel::rememberRejections()
{
    constexpr size_t Kept = 16;
    auto known = std::find_if(m_earlierRejections.begin(), m_earlierRejections.end(),
        [this](const auto &entry) { return entry.first == m_rejectedFor; });
    if (known != m_earlierRejections.end()) {
        known->second = m_rejected; // rows found since it was typed last are added
        return;
    }
    if (m_earlierRejections.size() >= Kept) {
        m_earlierRejections.erase(m_earlierRejections.begin());
    }
    m_earlierRejections.emplace_back(m_rejectedFor, m_rejected);
}

void CommandBarFilterModel::setPattern(const QString &text)
{
    if (!text.isEmpty()) {
        // Typing on: every text that matches the longer pattern matches the shorter one (each
        // term only grows or gains a capital or a mark, or a term is added), so the rows the
        // shorter one rejected stay rejected. A pattern ending in half a surrogate pair is no
        // shorter form of the character it becomes. The rejections of the last patterns are
        // kept while the rows stay, so that taking letters back and typing again starts from
        // those of the longest pattern typed before that the new one extends (or is).
        const auto extends = [&text](const QString &shorter) {
            return !shorter.isEmpty() && text.startsWith(shorter)
                && !shorter.back().isHighSurrogate();
        };
        const quint64 revision = m_commandModel ? m_commandModel->revision() : 0;
        if (m_earlierRevision != revision) {
            m_earlierRejections.clear();
            m_earlierRevision = revision;
        }
        if (!m_rejectedFor.isEmpty() && m_rejectedRevision == revision) {
            rememberRejections();
        }
        {
            const std::vector<bool> *best = nullptr;
            qsizetype bestLength = 0;
            const size_t rows = m_commandModel ? size_t(m_commandModel->rowCount()) : 0;
            for (const auto &[pattern, rejected] : m_earlierRejections) {
                if (pattern.size() > bestLength && extends(pattern) && rejected.size() == rows) {
                    best = &rejected;
                    bestLength = pattern.size();
                }
            }
            if (best) {
                m_rejected = *best;
                m_rejectedRevision = revision;
            } else {
                m_rejected.assign(m_rejected.size(), false);
            }
        }
        m_rejectedFor = text;
    }
    beginResetModel();
    m_pattern = text;
    endResetModel();
}

bool CommandBarFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    ZCommandBarModel *model = m_commandModel;
    if (model && !sourceParent.isValid()) {
        // The command bar's own model: read and write its rows directly, without variants.
        const ZCommandBarModel::Item &item = model->item(sourceRow);
        if (!m_pattern.isEmpty()) {
            if (m_rejectedRevision != model->revision()
                || m_rejected.size() != size_t(model->rowCount())) {
                // Rows or texts changed since: nothing is known to be rejected.
                m_rejected.assign(size_t(model->rowCount()), false);
                m_rejectedRevision = model->revision();
            }
            if (m_rejected[size_t(sourceRow)]) {
                model->setScore(sourceRow, 0); // what the matcher gives a failed match
                return false;
            }
            const ZFuzzyMatcher::Result result = ZFuzzyMatcher::match(m_pattern, item.displayText);
            model->setScore(sourceRow, result.score);
            if (!result.matched) {
                m_rejected[size_t(sourceRow)] = true;
                return false;
            }
        }
        if (item.hasIcon) {
            m_hasIcon = true;
        }
        return true;
    }

    QAbstractItemModel *source = sourceModel();
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    if (!m_pattern.isEmpty()) {
        const QString text = index.data(Qt::DisplayRole).toString();
        const ZFuzzyMatcher::Result result = ZFuzzyMatcher::match(m_pattern, text);
        source->setData(index, result.score, ZCommandBarModel::ScoreRole);
        if (!result.matched) {
            return false;
        }
    }
    if (!m_hasIcon) {
        // A variant holding a null icon is no icon (Qt 6 no longer calls that variant null).
        const QVariant decoration = index.data(Qt::DecorationRole);
        m_hasIcon = decoration.isValid()
            && !(decoration.metaType() == QMetaType::fromType<QIcon>()
                && decoration.value<QIcon>().isNull());
    }
    return true;
}

bool CommandBarFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (const ZCommandBarModel *model = m_commandModel) {
        // Score, then the model's collation rank, which orders exactly as
        // QString::localeAwareCompare does, in one comparison.
        return model->sortKey(left.row()) < model->sortKey(right.row());
    }
    const int leftScore = left.data(ZCommandBarModel::ScoreRole).toInt();
    const int rightScore = right.data(ZCommandBarModel::ScoreRole).toInt();
    if (leftScore != rightScore) {
        return leftScore < rightScore;
    }
    return QString::localeAwareCompare(
               right.data(Qt::DisplayRole).toString(), left.data(Qt::DisplayRole).toString())
        < 0;
}

#include "commandbarfiltermodel_p.h"

#include "zcommandbarmodel_p.h"

#include <zfuzzymatcher.h>

#include <QAction>
#include <QIcon>

CommandBarFilterModel::CommandBarFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this]() { m_hasIcon = false; });
}

CommandBarFilterModel::~CommandBarFilterModel() = default;

void CommandBarFilterModel::setPattern(const QString &text)
{
    beginResetModel();
    m_pattern = text;
    endResetModel();
}

ZCommandBarModel *CommandBarFilterModel::commandModel() const
{
    return qobject_cast<ZCommandBarModel *>(sourceModel());
}

bool CommandBarFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    ZCommandBarModel *model = commandModel();
    if (model && !sourceParent.isValid()) {
        // The command bar's own model: read and write its rows directly, without variants.
        const ZCommandBarModel::Item &item = model->item(sourceRow);
        if (!m_pattern.isEmpty()) {
            const ZFuzzyMatcher::Result result = ZFuzzyMatcher::match(m_pattern, item.displayText);
            model->setScore(sourceRow, result.score);
            if (!result.matched) {
                return false;
            }
        }
        if (!m_hasIcon && item.action && !item.action->icon().isNull()) {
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
    int leftScore;
    int rightScore;
    ZCommandBarModel *model = commandModel();
    if (model) {
        leftScore = model->item(left.row()).score;
        rightScore = model->item(right.row()).score;
    } else {
        leftScore = left.data(ZCommandBarModel::ScoreRole).toInt();
        rightScore = right.data(ZCommandBarModel::ScoreRole).toInt();
    }
    if (leftScore != rightScore) {
        return leftScore < rightScore;
    }
    if (model) {
        return QString::localeAwareCompare(
                   model->item(right.row()).displayText, model->item(left.row()).displayText)
            < 0;
    }
    return QString::localeAwareCompare(
               right.data(Qt::DisplayRole).toString(), left.data(Qt::DisplayRole).toString())
        < 0;
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "commandbarfiltermodel_p.h"

#include "zcommandbarmodel_p.h"

#include <zfuzzymatcher.h>

#include "zpanelkiti18n_p.h"

#include <QAction>
#include <QFont>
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
    if (text.isEmpty() && m_menuOrder && m_commandModel) {
        // Typing and erasing gives the empty bar back as it opened.
        m_commandModel->restoreBaseScores();
    }
    endResetModel();
}

void CommandBarFilterModel::setMatchAlternatives(bool match)
{
    m_alternatives = match;
    m_classified = false;
    invalidate();
}

void CommandBarFilterModel::setApproximateMatches(bool offer)
{
    m_approximate = offer;
    m_classified = false;
    invalidate();
}

void CommandBarFilterModel::setMenuOrderWhenEmpty(bool menuOrder)
{
    m_menuOrder = menuOrder;
    invalidate();
}

namespace {

// Whether @p a and @p b differ by at most one replaced, added or left out letter, or by one
// swap of neighbours (both already folded).
bool withinOneEdit(QStringView a, QStringView b)
{
    if (a.size() > b.size()) {
        std::swap(a, b);
    }
    const qsizetype shorter = a.size();
    if (b.size() - shorter > 1) {
        return false;
    }
    qsizetype i = 0;
    while (i < shorter && a[i] == b[i]) {
        ++i;
    }
    if (i == shorter) {
        return true; // equal, or one letter added at the end
    }
    if (shorter == b.size()) {
        if (a.mid(i + 1) == b.mid(i + 1)) {
            return true; // one replaced
        }
        return i + 1 < shorter && a[i] == b[i + 1] && a[i + 1] == b[i]
            && a.mid(i + 2) == b.mid(i + 2); // neighbours swapped
    }
    return a.mid(i) == b.mid(i + 1); // one added in the longer
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

} // namespace

bool CommandBarFilterModel::approximatelyMatches(QStringView pattern, QStringView text)
{
    const QString foldedText = text.toString().toCaseFolded();
    const QString foldedPattern = pattern.toString().toCaseFolded();
    const QStringView subject(foldedText);
    bool anyWord = false;
    qsizetype at = 0;
    const qsizetype patternSize = foldedPattern.size();
    while (at < patternSize) {
        while (at < patternSize && foldedPattern.at(at).isSpace()) {
            ++at;
        }
        qsizetype end = at;
        while (end < patternSize && !foldedPattern.at(end).isSpace()) {
            ++end;
        }
        if (end == at) {
            break;
        }
        const QStringView word = QStringView(foldedPattern).mid(at, end - at);
        at = end;
        anyWord = true;
        bool found = false;
        // Every word of the text, by its start.
        for (qsizetype start = 0; start < subject.size() && !found; ++start) {
            if (!isWordCharacter(subject[start])
                || (start > 0 && isWordCharacter(subject[start - 1]))) {
                continue;
            }
            qsizetype wordEnd = start;
            while (wordEnd < subject.size() && isWordCharacter(subject[wordEnd])) {
                ++wordEnd;
            }
            const QStringView textWord = subject.mid(start, wordEnd - start);
            if (word.size() < 3) {
                found = textWord.startsWith(word);
                continue;
            }
            // A word typed so far is compared with the start of the text's word of about its
            // length: "confgi" stands for "configure".
            for (qsizetype length = word.size() - 1; length <= word.size() + 1 && !found;
                 ++length) {
                if (length <= textWord.size() && (length == textWord.size() || length >= 3)) {
                    found = withinOneEdit(word, textWord.left(length));
                }
            }
        }
        if (!found) {
            return false;
        }
    }
    return anyWord;
}

void CommandBarFilterModel::classifyRows() const
{
    ZCommandBarModel *model = m_commandModel;
    const size_t rows = size_t(model->rowCount());
    if (m_classified && m_classifiedFor == m_pattern && m_classifiedRevision == model->revision()
        && m_match.size() == rows) {
        return;
    }
    if (m_rejectedRevision != model->revision() || m_rejected.size() != rows) {
        m_rejected.assign(rows, false);
        m_rejectedRevision = model->revision();
    }
    m_match.assign(rows, NoMatch);
    int found = 0;
    for (size_t row = 0; row < rows; ++row) {
        if (m_rejected[row]) {
            model->setScore(int(row), 0);
            continue;
        }
        const ZCommandBarModel::Item &item = model->item(int(row));
        const ZFuzzyMatcher::Result result = ZFuzzyMatcher::match(m_pattern, item.displayText);
        if (result.matched) {
            model->setScore(int(row), result.score);
            m_match[row] = TextMatch;
            ++found;
            continue;
        }
        int best = -1;
        if (m_alternatives) {
            for (const QString &alternative : item.alternatives) {
                const ZFuzzyMatcher::Result other = ZFuzzyMatcher::match(m_pattern, alternative);
                if (other.matched) {
                    best = std::max(best, other.score);
                }
            }
        }
        if (best >= 0) {
            model->setScore(int(row), best);
            m_match[row] = AlternativeMatch;
            ++found;
        } else {
            model->setScore(int(row), result.score);
            m_rejected[row] = true;
        }
    }
    if (m_approximate && found < FewMatches) {
        for (size_t row = 0; row < rows; ++row) {
            if (m_match[row] != NoMatch) {
                continue;
            }
            const ZCommandBarModel::Item &item = model->item(int(row));
            bool near = approximatelyMatches(m_pattern, item.displayText);
            if (!near && m_alternatives) {
                for (const QString &alternative : item.alternatives) {
                    if (approximatelyMatches(m_pattern, alternative)) {
                        near = true;
                        break;
                    }
                }
            }
            if (near) {
                model->setScore(int(row), 0);
                m_match[row] = ApproximateMatch;
            }
        }
    }
    m_classifiedFor = m_pattern;
    m_classifiedRevision = model->revision();
    m_classified = true;
}

CommandBarFilterModel::Match CommandBarFilterModel::matchOf(int sourceRow) const
{
    if (m_pattern.isEmpty() || !m_commandModel || !usesMatchClasses()) {
        return TextMatch; // every row shown matches its text
    }
    classifyRows();
    return sourceRow >= 0 && size_t(sourceRow) < m_match.size() ? Match(m_match[sourceRow])
                                                                : NoMatch;
}

QVariant CommandBarFilterModel::data(const QModelIndex &index, int role) const
{
    if (usesMatchClasses() && !m_pattern.isEmpty() && m_commandModel
        && (role == Qt::FontRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)) {
        const QModelIndex source = mapToSource(index);
        if (source.isValid() && matchOf(source.row()) == ApproximateMatch) {
            // Marked as a guess: slanted, and said so.
            if (role == Qt::FontRole) {
                QVariant font = QSortFilterProxyModel::data(index, role);
                QFont slanted = font.isValid() ? font.value<QFont>() : QFont();
                slanted.setItalic(true);
                return slanted;
            }
            const QString text = QSortFilterProxyModel::data(index, role).toString();
            if (text.isEmpty()) {
                return text;
            }
            return role == Qt::ToolTipRole
                ? QString(text + QLatin1Char('\n') + ZPanelKitI18n::tr("Approximate match"))
                : QString(text + QLatin1String(", ") + ZPanelKitI18n::tr("approximate match"));
        }
    }
    return QSortFilterProxyModel::data(index, role);
}

bool CommandBarFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    ZCommandBarModel *model = m_commandModel;
    if (model && !sourceParent.isValid()) {
        // The command bar's own model: read and write its rows directly, without variants.
        const ZCommandBarModel::Item &item = model->item(sourceRow);
        if (!m_pattern.isEmpty() && usesMatchClasses()) {
            classifyRows();
            if (m_match[size_t(sourceRow)] == NoMatch) {
                return false;
            }
        } else if (!m_pattern.isEmpty()) {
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
        if (!m_pattern.isEmpty() && usesMatchClasses()) {
            // Text matches above the untranslated and keyword ones, guesses below all.
            classifyRows();
            const unsigned char leftMatch = m_match[size_t(left.row())];
            const unsigned char rightMatch = m_match[size_t(right.row())];
            if (leftMatch != rightMatch) {
                return leftMatch < rightMatch;
            }
        } else if (m_pattern.isEmpty() && m_menuOrder) {
            // Pins and history by their scores, then the menus in their order, the other rows,
            // and the long generated lists last.
            const ZCommandBarModel::Item &a = model->item(left.row());
            const ZCommandBarModel::Item &b = model->item(right.row());
            if (a.score != b.score) {
                return a.score < b.score;
            }
            if (a.placement != b.placement) {
                return a.placement > b.placement;
            }
            return left.row() > right.row();
        }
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

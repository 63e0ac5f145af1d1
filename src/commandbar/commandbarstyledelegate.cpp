#include "commandbarstyledelegate_p.h"

#include "commandbarfiltermodel_p.h"

#include <zfuzzymatcher.h>

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// One line of @p text in @p rect, elided at the right, with @p formats (indexes of the whole
// text; what elision removed is not shown).
void drawFormattedLine(QPainter *painter, const QStyleOptionViewItem &option, const QString &text,
    const QRect &rect, const QList<QTextLayout::FormatRange> &formats)
{
    const QString elided = option.fontMetrics.elidedText(text, Qt::ElideRight, rect.width());
    // Keep the formats off the ellipsis and beyond the end of what is shown.
    const int shown = elided == text ? int(elided.size()) : int(elided.size()) - 1;
    QList<QTextLayout::FormatRange> visible;
    visible.reserve(formats.size());
    for (QTextLayout::FormatRange range : formats) {
        if (range.start >= shown) {
            continue;
        }
        range.length = std::min(range.length, shown - range.start);
        visible.append(range);
    }

    QTextLayout layout(elided, option.font);
    layout.setFormats(visible);
    QTextOption textOption;
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setLineWidth(rect.width());
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QRectF bounds = layout.boundingRect();
    const QSize size(int(std::lround(bounds.width())), int(std::lround(bounds.height())));
    const QRect box = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignVCenter, size, rect);
    layout.draw(painter, QPointF(rect.left(), box.top()), {}, QRectF());
}

} // namespace

CommandBarStyleDelegate::CommandBarStyleDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

CommandBarStyleDelegate::~CommandBarStyleDelegate() = default;

void CommandBarStyleDelegate::setHighlightPattern(const QString &text)
{
    m_pattern = text;
}

void CommandBarStyleDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();

    // Background, selection, focus and icon from the style; the text is drawn below.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    QStyle *style = styleOf(opt);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const int hMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, opt.widget);
    QRect textRect = opt.rect;
    const auto *filter = qobject_cast<const CommandBarFilterModel *>(index.model());
    if (filter && filter->anyRowHasIcon()) {
        // The view's decoration size, the same for every row: initStyleOption() leaves an
        // invalid size in the copy of a row without icon, which would shift its text.
        const int iconRoom = option.decorationSize.width() + 2 * hMargin;
        if (opt.direction == Qt::RightToLeft) {
            textRect.setRight(textRect.right() - iconRoom);
        } else {
            textRect.setLeft(textRect.left() + iconRoom);
        }
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    QList<QTextLayout::FormatRange> formats;
    int subjectStart = 0;
    QStringView subject = text;
    if (colon > 0) {
        // "Group: Action": the group name is dimmed, the action is what gets highlighted.
        subjectStart = int(colon) + 2;
        subject = subjectStart < text.size() ? QStringView(text).mid(subjectStart) : QStringView();
        QTextCharFormat dimmed;
        dimmed.setForeground(opt.palette.brush(QPalette::Current, QPalette::PlaceholderText));
        formats.append({0, int(colon), dimmed});
    }
    QTextCharFormat highlighted;
    highlighted.setForeground(opt.palette.brush(QPalette::Current, QPalette::Link));
    const QList<ZFuzzyMatcher::Range> ranges
        = ZFuzzyMatcher::matchedRanges(m_pattern, subject, ZFuzzyMatcher::RangeType::FullyMatched);
    for (const ZFuzzyMatcher::Range &range : ranges) {
        formats.append({subjectStart + range.start, range.length, highlighted});
    }

    textRect.adjust(hMargin, 0, -hMargin, 0);
    drawFormattedLine(painter, opt, text, textRect, formats);

    painter->restore();
}

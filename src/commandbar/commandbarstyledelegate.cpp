// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "commandbarstyledelegate_p.h"

#include "commandbarfiltermodel_p.h"

#include <zfuzzymatcher.h>

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <optional>

namespace {

QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// Lays out one line of @p text at the start of a rectangle @p width wide. Returns an invalid
// line when there is none.
QTextLine layOutLine(QTextLayout &layout, const QStyleOptionViewItem &option,
    const QList<QTextLayout::FormatRange> &formats, int width)
{
    // Keeps the glyphs shaped for the line: without, endLayout() drops them and draw() shapes the
    // text a second time.
    layout.setCacheEnabled(true);
    layout.setFormats(formats);
    QTextOption textOption;
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return line;
}

// One line of @p text in @p rect, elided at the right, with @p formats (indexes of the whole
// text; what elision removed is not shown).
void drawFormattedLine(QPainter *painter, const QStyleOptionViewItem &option, const QString &text,
    const QRect &rect, const QList<QTextLayout::FormatRange> &formats)
{
    // Most rows fit: laid out whole, they need no elision and no second shaping of the text.
    // Colours and underlines leave the advances as they are, so what fits here fits unformatted.
    std::optional<QTextLayout> layout(std::in_place, text, option.font);
    QTextLine line = layOutLine(*layout, option, formats, rect.width());
    if (!line.isValid() || line.textLength() < text.size()
        || line.naturalTextWidth() > rect.width()) {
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
        layout.emplace(elided, option.font);
        line = layOutLine(*layout, option, visible, rect.width());
        if (!line.isValid()) {
            return;
        }
    }
    const QRectF bounds = layout->boundingRect();
    const QSize size(int(std::lround(bounds.width())), int(std::lround(bounds.height())));
    const QRect box = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignVCenter, size, rect);
    layout->draw(painter, QPointF(rect.left(), box.top()), {}, QRectF());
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

    if (opt.features.testFlag(QStyleOptionViewItem::HasCheckIndicator)) {
        // A toggle's state box comes first, as the style draws it.
        const int checkRoom
            = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget).width()
            + 2 * hMargin;
        if (opt.direction == Qt::RightToLeft) {
            textRect.setRight(textRect.right() - checkRoom);
        } else {
            textRect.setLeft(textRect.left() + checkRoom);
        }
    }

    const QString text = index.data(Qt::DisplayRole).toString();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const bool selected = opt.state.testFlag(QStyle::State_Selected);
    const QPalette &palette = opt.palette;
    // The text as the style would draw it: on a selected row in the highlighted-text colour.
    painter->setPen(
        palette.color(QPalette::Current, selected ? QPalette::HighlightedText : QPalette::Text));

    int subjectStart = 0;
    QStringView subject = text;
    int groupEnd = 0; // the dimmed group name is [0, groupEnd)
    if (colon > 0) {
        // "Group: Action": the group name is dimmed, the action is what gets highlighted.
        groupEnd = int(colon);
        subjectStart = groupEnd + 2;
        subject = subjectStart < text.size() ? QStringView(text).mid(subjectStart) : QStringView();
    }
    QList<ZFuzzyMatcher::Range> ranges
        = ZFuzzyMatcher::matchedRanges(m_pattern, subject, ZFuzzyMatcher::RangeType::FullyMatched);
    if (ranges.isEmpty() && groupEnd > 0) {
        // The row matched through its group name: mark the letters that made it match, in the
        // group part too, so that every row shown shows why.
        ranges
            = ZFuzzyMatcher::matchedRanges(m_pattern, text, ZFuzzyMatcher::RangeType::FullyMatched);
    } else {
        for (ZFuzzyMatcher::Range &range : ranges) {
            range.start += subjectStart;
        }
    }

    QTextCharFormat dimmed;
    QTextCharFormat marked;
    if (selected) {
        // Link on highlight is hard to read: the marks keep the highlighted-text colour and are
        // underlined instead, and the group name is that colour, fainter.
        QColor faint = palette.color(QPalette::Current, QPalette::HighlightedText);
        faint.setAlphaF(faint.alphaF() * 0.65f);
        dimmed.setForeground(faint);
        marked.setForeground(palette.brush(QPalette::Current, QPalette::HighlightedText));
        marked.setFontUnderline(true);
    } else {
        dimmed.setForeground(palette.brush(QPalette::Current, QPalette::PlaceholderText));
        marked.setForeground(palette.brush(QPalette::Current, QPalette::Link));
    }
    // The dimmed group name around the marks, then the marks; the ranges are ordered and apart.
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(2 * ranges.size() + 1);
    int dimFrom = 0;
    for (const ZFuzzyMatcher::Range &range : std::as_const(ranges)) {
        if (range.start > dimFrom && dimFrom < groupEnd) {
            formats.append({dimFrom, std::min(range.start, groupEnd) - dimFrom, dimmed});
        }
        dimFrom = std::max(dimFrom, range.start + range.length);
    }
    if (dimFrom < groupEnd) {
        formats.append({dimFrom, groupEnd - dimFrom, dimmed});
    }
    for (const ZFuzzyMatcher::Range &range : std::as_const(ranges)) {
        formats.append({range.start, range.length, marked});
    }

    textRect.adjust(hMargin, 0, -hMargin, 0);
    drawFormattedLine(painter, opt, text, textRect, formats);

    painter->restore();
}

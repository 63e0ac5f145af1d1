// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "shortcutstyledelegate_p.h"
#include "zlogvalue_p.h"

#include "commandbarfiltermodel_p.h"
#include "zpanelkitlogging_p.h"

#include <QApplication>
#include <QKeySequence>
#include <QPainter>

namespace {

// Draws a keyboard shortcut as a row of key chips with plain separators between them, and tells
// the view how wide that row is. Painting and sizing take the same path: the cell's display text
// is turned into the platform's notation, split into tokens, and measured with one shared padding,
// so the column is sized for what gets drawn. A token's position in the list decides its look,
// which makes the splitting rules matter to the painting. Cells without a shortcut get the base
// class's size hint, kept between calls for the command bar's filter model.
QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// Padding on each side of a token, in pixels. paint() and sizeHint() must both take it from here,
// or the chips no longer fit the width asked for.
int chipPad(const QStyleOptionViewItem &option)
{
    return styleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, nullptr) + 2;
}

} // namespace

ShortcutStyleDelegate::ShortcutStyleDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

ShortcutStyleDelegate::~ShortcutStyleDelegate() = default;

// Cuts the text at plus signs and commas without losing a character, and never adds an empty
// token. That keeps keys at even indexes even when the key is itself a separator character:
// "Ctrl++" gives "Ctrl", "+", "+", and the last plus, at index 2, is painted as a key.
QStringList ShortcutStyleDelegate::splitShortcutText(const QString &text)
{
    QStringList tokens;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('+')) {
            if (start < i) {
                tokens.append(text.mid(start, i - start));
            }
            tokens.append(QStringLiteral("+"));
            start = i + 1;
        } else if (c == QLatin1Char(',')) {
            if (start < i) {
                tokens.append(text.mid(start, i - start));
            }
            // A comma with a space after it parts two chords, and the space is consumed with it so
            // that the next key does not start with one. In "Ctrl+," the comma stands alone as the
            // key.
            if (i + 1 < n && text.at(i + 1) == QLatin1Char(' ')) {
                tokens.append(QStringLiteral(", "));
                ++i;
            } else {
                tokens.append(QStringLiteral(","));
            }
            start = i + 1;
        }
    }
    if (start < n) {
        tokens.append(text.mid(start));
    }
    return tokens;
}

QString ShortcutStyleDelegate::paintedText(const QString &portable)
{
    if (portable.isEmpty()) {
        return portable;
    }
    const QKeySequence sequence = QKeySequence::fromString(portable, QKeySequence::PortableText);
    // Only text that survives the round trip unchanged is translated; anything else, such as
    // "ctrl+k", which would come back as "Ctrl+K", is shown as the model gave it.
    if (sequence.isEmpty() || sequence.toString(QKeySequence::PortableText) != portable) {
        return portable;
    }
    return sequence.toString(QKeySequence::NativeText);
}

int ShortcutStyleDelegate::chipRowWidth(
    const QStyleOptionViewItem &option, const QStringList &tokens, int pad)
{
    if (tokens.isEmpty()) {
        return 0;
    }
    // Separators are padded like keys: "Ctrl+K" has three tokens, so a pad of 4 adds 24 pixels to
    // the text's advance.
    return option.fontMetrics.horizontalAdvance(tokens.join(QString()))
        + int(tokens.size()) * pad * 2;
}

void ShortcutStyleDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    styleOf(option)->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, nullptr);

    const QString text = paintedText(index.data(Qt::DisplayRole).toString());
    if (text.isEmpty()) {
        return;
    }
    const QStringList tokens = splitShortcutText(text);
    if (tokens.isEmpty()) {
        qCWarning(ZPANELKIT_LOG) << "Splitting shortcut failed" << ZLogValue::cut(text);
        return;
    }

    const int pad = chipPad(option);
    const QRect &rect = option.rect;
    // Right-aligned (left-aligned in right-to-left); the keys run left to right either way.
    int x = option.direction == Qt::RightToLeft
        ? rect.left() + pad
        : rect.right() - pad - chipRowWidth(option, tokens, pad);
    int h = option.fontMetrics.lineSpacing();
    // Leaves room above and below when a line fills the row exactly: at 20 pixels the chip becomes
    // 16 high and starts 2 below the top, so its shadow, one pixel lower, stays inside.
    if (h == rect.height()) {
        h -= 4;
    }
    const int top = rect.top() + (rect.height() - h) / 2;
    const int bottom = top + h - 1;

    const QBrush shadow = option.palette.brush(QPalette::Current, QPalette::Shadow);
    const QBrush window = option.palette.brush(QPalette::Current, QPalette::Window);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Current, QPalette::ButtonText));
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens.at(i);
        const int w = option.fontMetrics.horizontalAdvance(token) + 2 * pad;
        const QRect tokenRect(QPoint(x, top), QPoint(x + w - 1, bottom));
        if (i % 2 == 0) {
            // A key (odd tokens are the separators between keys).
            painter->save();
            // The inner save and restore bring back the text pen, without which the key's label
            // would be drawn with no pen.
            painter->setPen(Qt::NoPen);
            painter->setBrush(shadow);
            painter->drawRoundedRect(QRect(x, top + 1, w, h), 3.0, 3.0, Qt::AbsoluteSize);
            painter->setBrush(window);
            painter->drawRoundedRect(QRect(x, top, w, h), 3.0, 3.0, Qt::AbsoluteSize);
            painter->restore();
        }
        painter->drawText(tokenRect, Qt::AlignCenter, token);
        x += w;
    }
    painter->restore();
}

QSize ShortcutStyleDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.isValid() && index.column() == 1) {
        const QStringList tokens
            = splitShortcutText(paintedText(index.data(Qt::DisplayRole).toString()));
        if (!tokens.isEmpty()) {
            const int pad = chipPad(option);
            // One pad for each end of the row. The height of 0 leaves the row's height to the
            // other cells.
            return QSize(chipRowWidth(option, tokens, pad) + 2 * pad, 0);
        }
    }
    if (index.isValid() && index.column() == 1
        && qobject_cast<const CommandBarFilterModel *>(index.model())) {
        // The header sizes this column from up to a thousand rows after every keystroke, and
        // most commands have no shortcut. Their cells hold no font, decoration or check state,
        // so their hint is the same for all as long as the view's options stay.
        const QStyle *style = styleOf(option);
        // Whatever can alter an empty cell's hint has to be compared here, otherwise a hint
        // computed for other options is returned. The first call finds the stored size invalid and
        // fills it.
        if (m_emptyHintStyle != style || !m_emptyHint.isValid()
            || m_emptyHintOption.font != option.font
            || m_emptyHintOption.decorationSize != option.decorationSize
            || m_emptyHintOption.features != option.features
            || m_emptyHintOption.direction != option.direction
            || m_emptyHintOption.widget != option.widget
            || m_emptyHintOption.displayAlignment != option.displayAlignment
            || m_emptyHintOption.decorationPosition != option.decorationPosition
            || m_emptyHintOption.textElideMode != option.textElideMode) {
            m_emptyHint = QStyledItemDelegate::sizeHint(option, index);
            m_emptyHintOption = option;
            m_emptyHintStyle = style;
        }
        return m_emptyHint;
    }
    return QStyledItemDelegate::sizeHint(option, index);
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef COMMANDBARSTYLEDELEGATE_P_H
#define COMMANDBARSTYLEDELEGATE_P_H

#include "zpanelkit_export.h"

#include <QStyledItemDelegate>

/**
 * Paints the command column of the command bar: the display text in one line, the group name
 * before the colon dimmed, the characters matching the typed text highlighted (in the link
 * colour; on a selected row underlined in the highlighted-text colour). The matches are looked
 * for in the action text; a row that matched only through its group name has the letters
 * that made it match marked in the group part too.
 */
class ZPANELKIT_TESTS_EXPORT CommandBarStyleDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CommandBarStyleDelegate(QObject *parent = nullptr);
    ~CommandBarStyleDelegate() override;

    /// The typed text whose matches are highlighted; the view repaints itself.
    void setHighlightPattern(const QString &text);
    QString highlightPattern() const { return m_pattern; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;

private:
    QString m_pattern;
};

#endif

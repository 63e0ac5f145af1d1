#ifndef COMMANDBARSTYLEDELEGATE_P_H
#define COMMANDBARSTYLEDELEGATE_P_H

#include <QStyledItemDelegate>

/**
 * Paints the command column of the command bar: the display text in one line, the group name
 * before the colon dimmed, the characters matching the typed text highlighted.
 */
class CommandBarStyleDelegate : public QStyledItemDelegate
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

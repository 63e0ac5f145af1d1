// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef SHORTCUTSTYLEDELEGATE_P_H
#define SHORTCUTSTYLEDELEGATE_P_H

#include "zpanelkit_export.h"

#include <QStringList>
#include <QStyledItemDelegate>

/**
 * Paints the shortcut column of the command bar: the keys of the shortcut as a right-aligned
 * row of small rounded chips, the separators ("+", ", ") between them as plain text. The model
 * gives the shortcut in portable text; the keys are painted with their names in the interface's
 * language, as menus show them ("Strg+Umschalt+S" in German).
 */
class ZPANELKIT_TESTS_EXPORT ShortcutStyleDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ShortcutStyleDelegate(QObject *parent = nullptr);
    ~ShortcutStyleDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    /**
     * Cuts a shortcut in portable text into keys and separators, alternating: "Ctrl+Shift+K"
     * gives Ctrl, +, Shift, +, K; "Ctrl+K, Ctrl+D" has ", " in the middle; "Ctrl++" gives
     * Ctrl, +, + (the last one the plus key).
     */
    static QStringList splitShortcutText(const QString &text);
    /**
     * The text painted for the portable shortcut text @p portable: the same key sequence in
     * native text, whose key names Qt translates ("Ctrl" becomes "Strg" under Qt's German
     * catalogue). A text that is no key sequence in portable form is painted as it is.
     */
    static QString paintedText(const QString &portable);
    /// The width of the tokens' chips: their text plus @p pad on both sides of each.
    static int chipRowWidth(const QStyleOptionViewItem &option, const QStringList &tokens, int pad);

private:
    // The base size hint of an empty shortcut cell of the command bar's rows, which depends on
    // the view's options only, and the options it was computed for.
    mutable QSize m_emptyHint;
    mutable QStyleOptionViewItem m_emptyHintOption;
    mutable const QStyle *m_emptyHintStyle = nullptr;
};

#endif

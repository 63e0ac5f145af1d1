// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCOLORCOMBO_H
#define ZCOLORCOMBO_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QColor>
#include <QComboBox>
#include <QList>

#include <memory>

class ZColorComboPrivate;

/**
 * A combo box for choosing a colour from a list, or any colour through a colour dialog.
 *
 * The first entry, "Custom…", opens the colour dialog; while a colour outside the list is
 * chosen, that entry shows it. The other entries are the list of colours (by default a set of
 * standard colours, named in the user's language). The arrow keys step through the list as in
 * any combo box; stepping onto "Custom…" opens the dialog.
 *
 * On a settings page the combo box binds by object name: "zcfg_TextColor" stores its colour in
 * the colour setting "TextColor" and reports edits through activated(const QColor &).
 */
class ZWIDGETSADDONS_EXPORT ZColorCombo : public QComboBox
{
    Q_OBJECT
    /// The colour chosen; invalid when none is.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY activated USER true)
    /// The colours of the list, after the "Custom…" entry.
    Q_PROPERTY(QList<QColor> colors READ colors WRITE setColors)

public:
    /// A combo box of the standard colours, the first of them chosen.
    explicit ZColorCombo(QWidget *parent = nullptr);
    ~ZColorCombo() override;

    /// The colour chosen.
    QColor color() const;
    /**
     * Chooses @p color: the entry of the list with that colour, otherwise the "Custom…" entry,
     * which then shows it. Invalid: no entry is current. Emits no signal.
     */
    void setColor(const QColor &color);

    /// Whether the colour chosen is one outside the list.
    bool isCustomColor() const;

    /// The colours of the list.
    QList<QColor> colors() const;
    /**
     * Replaces the colours of the list; empty brings back the standard colours. Invalid
     * colours are left out. The colour chosen stays chosen (as a custom colour if it is no
     * longer in the list).
     */
    void setColors(const QList<QColor> &colors);

    /// Opens the colour dialog as choosing "Custom…" does (window-modal, not blocking).
    void openColorDialog();

Q_SIGNALS:
    /**
     * The user chose @p color, from the list or in the dialog (not emitted by setColor(), nor
     * when the dialog is cancelled).
     */
    void activated(const QColor &color);

private:
    Q_DISABLE_COPY_MOVE(ZColorCombo)
    friend class ZColorComboPrivate;
    const std::unique_ptr<ZColorComboPrivate> d;
};

#endif

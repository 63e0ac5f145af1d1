// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSETTINGWIDGETS_P_H
#define ZSETTINGWIDGETS_P_H

// Helpers shared by the settings-page widgets (ZColorButton, ZColorCombo, ZFontRequester,
// ZUrlRequester, ZEditListWidget, ZButtonGroup, ZDateWidget).

#include <QList>

class QColor;
class QColorDialog;
class QDialog;
class QPainter;
class QPixmap;
class QRect;
class QSize;
class QString;
class QToolButton;
class QWidget;

namespace ZSettingWidgets {

/**
 * The settings binding marks a widget whose value is not the default with a dynamic property
 * that the widget style reads. A composite widget hands it on to @p parts (the line edit, the
 * list, ...), which are what the style draws a frame around. The forwarding object is a child
 * of @p owner; @p parts are children of @p owner too.
 */
void forwardDefaultsIndicator(QWidget *owner, const QList<QWidget *> &parts);

/**
 * What a screen reader calls @p widget: its accessible name, else the text of the label whose
 * buddy it is (accelerator marker removed); empty when neither is there.
 */
QString labelText(const QWidget *widget);

/**
 * The editor @p part of the composite @p owner takes its accessible name from the owner's
 * (labelText()) whenever the owner is shown, unless the application named @p part itself. The
 * naming object is a child of @p owner.
 */
void nameAfterLabel(QWidget *owner, QWidget *part);

/// Paints @p color into @p rect: transparency over a checkerboard, an invalid colour hatched.
void paintColorSwatch(QPainter *painter, const QRect &rect, const QColor &color);

/// A swatch of @p color of @p size with a thin frame, for icons and drag pixmaps.
QPixmap colorSwatchPixmap(const QColor &color, const QSize &size);

/// The colour's name as users read it: "#rrggbb", "#aarrggbb" when not opaque.
QString colorText(const QColor &color);

/**
 * The button beside a widget's editor that opens its chooser: a "…" where the icon theme gives
 * no icon, @p toolTip as tool tip and accessible name, reachable with the Tab key. A child of
 * @p owner.
 */
QToolButton *newChooserButton(QWidget *owner, const QString &toolTip);

/**
 * Raises and activates @p dialog when it is open; false when there is none open (a dialog
 * closed a moment ago may still wait for its deletion), so the caller opens a new one.
 */
bool raiseOpenDialog(QDialog *dialog);

/**
 * A colour dialog titled "Select Color" that starts at @p current when it is valid; a child of
 * @p owner, deleted when closed, not open yet.
 */
QColorDialog *newColorDialog(QWidget *owner, const QColor &current);

} // namespace ZSettingWidgets

#endif

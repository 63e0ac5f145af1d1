// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCOLORBUTTON_H
#define ZCOLORBUTTON_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QColor>
#include <QPushButton>

#include <memory>

class ZColorButtonPrivate;

/**
 * A push button that shows a colour and lets the user change it.
 *
 * Clicking the button (or Space while it has the focus) opens a colour dialog; the colour
 * chosen there becomes the button's colour when the dialog is accepted. Colours can be dragged
 * from the button and dropped onto it (as colour data or as a colour name such as "#3daee9"),
 * copied with the Copy shortcut and pasted with the Paste shortcut. The context menu (right
 * click or the Menu key) offers the dialog and the way back to the default colour.
 *
 * On a settings page the button binds by object name: "zcfg_AccentColor" stores its colour in
 * the colour setting "AccentColor" and reports edits through changed().
 */
class ZWIDGETSADDONS_EXPORT ZColorButton : public QPushButton
{
    Q_OBJECT
    /// The colour shown; invalid shows a hatched "no colour" swatch.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed USER true)
    /// The colour that resetToDefault() brings back; invalid: no default.
    Q_PROPERTY(QColor defaultColor READ defaultColor WRITE setDefaultColor)
    /// Whether the dialog offers the alpha channel (off by default).
    Q_PROPERTY(bool alphaChannelEnabled READ isAlphaChannelEnabled WRITE setAlphaChannelEnabled)

public:
    /// A button without colour and without default.
    explicit ZColorButton(QWidget *parent = nullptr);
    /// A button showing @p color, with @p defaultColor as its default (invalid: none).
    explicit ZColorButton(
        const QColor &color, const QColor &defaultColor = QColor(), QWidget *parent = nullptr);
    ~ZColorButton() override;

    /// The colour shown.
    QColor color() const;
    /// Shows @p color; emits changed() when it differs from the colour shown before.
    void setColor(const QColor &color);

    /// The default colour; invalid when the button has none.
    QColor defaultColor() const;
    /// Sets the default colour; the colour shown stays as it is.
    void setDefaultColor(const QColor &color);

    /// Whether the dialog offers the alpha channel.
    bool isAlphaChannelEnabled() const;
    /**
     * Offers the alpha channel in the dialog. Without it a colour chosen in the dialog is
     * opaque; colours set, dropped or pasted keep their alpha either way.
     */
    void setAlphaChannelEnabled(bool enabled);

    /// Room for a swatch about three lines of text wide.
    QSize sizeHint() const override;
    /// The same as sizeHint().
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    /// Shows the default colour; does nothing when there is no valid default.
    void resetToDefault();
    /**
     * Opens the colour dialog (a window-modal child of the button), starting at the current
     * colour. It does not block: the colour changes when the dialog is accepted. Calling it
     * while the dialog is open raises that dialog.
     */
    void openColorDialog();

Q_SIGNALS:
    /// The colour changed, by the user or by setColor(); @p newColor is the new colour.
    void changed(const QColor &newColor);

protected:
    /// Draws the button with the colour swatch in place of a text.
    void paintEvent(QPaintEvent *event) override;
    /// Accepts a drag that carries a colour or a colour name.
    void dragEnterEvent(QDragEnterEvent *event) override;
    /// Takes the dropped colour.
    void dropEvent(QDropEvent *event) override;
    /// Notes where a drag of the colour may start.
    void mousePressEvent(QMouseEvent *event) override;
    /// Starts dragging the colour once the mouse moved far enough.
    void mouseMoveEvent(QMouseEvent *event) override;
    /// Copy and Paste of the colour; other keys as for any push button.
    void keyPressEvent(QKeyEvent *event) override;
    /// Offers the dialog and the reset to the default colour.
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(ZColorButton)
    friend class ZColorButtonPrivate;
    const std::unique_ptr<ZColorButtonPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZFONTREQUESTER_H
#define ZFONTREQUESTER_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QFont>
#include <QWidget>

#include <memory>

QT_BEGIN_NAMESPACE
class QLabel;
class QPushButton;
QT_END_NAMESPACE
class ZFontRequesterPrivate;

/**
 * Shows a font and lets the user choose another: a label names the font (family and size)
 * written in that font, and a button beside it opens a font dialog.
 *
 * The button takes the keyboard focus for the widget (Space opens the dialog). The font chosen
 * in the dialog becomes the widget's font when the dialog is accepted.
 *
 * The value is selectedFont(), not QWidget::font(): the widget's own font (the one its label
 * and button texts are measured with) stays the application's. On a settings page the widget
 * binds by object name: "zcfg_EditorFont" stores the selected font in the font setting
 * "EditorFont" and reports edits through fontSelected().
 */
class ZWIDGETSADDONS_EXPORT ZFontRequester : public QWidget
{
    Q_OBJECT
    /// The font shown and chosen.
    Q_PROPERTY(
        QFont selectedFont READ selectedFont WRITE setSelectedFont NOTIFY fontSelected USER true)
    /// Whether the dialog offers fixed-pitch (monospaced) fonts only.
    Q_PROPERTY(bool fixedPitchOnly READ isFixedPitchOnly WRITE setFixedPitchOnly)

public:
    /// A requester showing the application's default font; @p fixedPitchOnly as
    /// setFixedPitchOnly().
    explicit ZFontRequester(QWidget *parent = nullptr, bool fixedPitchOnly = false);
    ~ZFontRequester() override;

    /// The font shown.
    QFont selectedFont() const;
    /// Shows @p font. Emits no signal.
    void setSelectedFont(const QFont &font);

    /// Whether the dialog offers fixed-pitch fonts only.
    bool isFixedPitchOnly() const;
    /// Restricts the dialog to fixed-pitch fonts; the font shown is not checked.
    void setFixedPitchOnly(bool fixedPitchOnly);

    /// The label that shows the font (owned by the requester).
    QLabel *label() const;
    /// The button that opens the dialog (owned by the requester).
    QPushButton *button() const;

public Q_SLOTS:
    /**
     * Opens the font dialog (a window-modal child of the requester) at the font shown. It does
     * not block: fontSelected() follows when the dialog is accepted with a different font.
     */
    void openFontDialog();

Q_SIGNALS:
    /// The user chose @p font in the dialog (not emitted by setSelectedFont()).
    void fontSelected(const QFont &font);

protected:
    /// Keeps the label's size in step with the widget's own font.
    void changeEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(ZFontRequester)
    friend class ZFontRequesterPrivate;
    const std::unique_ptr<ZFontRequesterPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef GALLERYWIDGETS_H
#define GALLERYWIDGETS_H

// Small widgets of the gallery's own that a settings page binds by object name: each declares
// the property that carries its value as its USER property, which is all the settings binding
// needs to know about a widget class it has never seen.

#include <QColor>
#include <QWidget>

class ZLanguageButton;

/// The library's language button with the chosen code as a property.
class GalleryLanguageChooser : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged USER true)
public:
    explicit GalleryLanguageChooser(QWidget *parent = nullptr);
    QString language() const;
    void setLanguage(const QString &code);
    ZLanguageButton *button() const { return m_button; }

Q_SIGNALS:
    void languageChanged(const QString &code);

private:
    ZLanguageButton *m_button;
};

/**
 * The gallery's style draws no defaults indicator, so the gallery tints the fields itself: a
 * widget below @p root that has the indicator property set gets its Window, Base and Button
 * colours mixed with the palette's Highlight (galleryIndicatorColor()), and its text colours
 * left as they are. The tint follows the property, and every later palette change (a colour
 * scheme or a style applied), for the widgets below @p root now and those added later.
 */
void galleryShowDefaultsIndicators(QWidget *root);

/// The indicator's tint of a @p field colour with the palette's @p highlight colour.
QColor galleryIndicatorColor(const QColor &field, const QColor &highlight);

#endif

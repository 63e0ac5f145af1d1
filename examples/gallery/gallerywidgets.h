#ifndef GALLERYWIDGETS_H
#define GALLERYWIDGETS_H

// Small widgets of the gallery's own that a settings page binds by object name: each declares
// the property that carries its value as its USER property, which is all the settings binding
// needs to know about a widget class it has never seen.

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

/// The gallery's style draws no defaults indicator: a style sheet on @p root stands in for it,
/// re-applied whenever a widget below gains or loses the indicator property.
void galleryShowDefaultsIndicators(QWidget *root);

#endif

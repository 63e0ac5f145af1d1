// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZLANGUAGEBUTTON_H
#define ZLANGUAGEBUTTON_H

#include "zpanelkit_export.h"

#include <QWidget>

#include <memory>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE
class ZLanguageButtonPrivate;

/**
 * A push button whose popup menu lists languages, each entry carrying its locale code.
 *
 * Fill it entry by entry (insertLanguage(), insertSeparator()) or with every installed language
 * (loadAllLanguages()), select an entry with setCurrentItem() and learn about the user's choice
 * through activated(). Unless a text was fixed (constructor with text, setText()), the button
 * shows the text of the current entry. The menu checks the current entry.
 *
 * Entries inserted without a name are named in the interface's language (the default locale's,
 * see ZApplicationLanguage::setUp()) from the language's entry file, falling back to the
 * language's own name; the own name is the entry's tool tip.
 */
class ZPANELKIT_EXPORT ZLanguageButton : public QWidget
{
    Q_OBJECT
public:
    /// A button without entries, showing the current entry's name.
    explicit ZLanguageButton(QWidget *parent = nullptr);
    /// A button that always shows @p text, whichever entry is current.
    explicit ZLanguageButton(const QString &text, QWidget *parent = nullptr);
    ~ZLanguageButton() override;

    /// Fixes the button's text: from now on it no longer follows the current entry.
    void setText(const QString &text);
    /**
     * The code that the next loadAllLanguages() selects. Without a call, it selects the
     * language the interface runs in (the first of LANGUAGE, else the default locale's, with or
     * without territory) where it is installed, else the system locale's name.
     */
    void setLocale(const QString &locale);
    /// Appends " (code)" to the names of languages inserted from now on.
    void showLanguageCodes(bool show);

    /**
     * Adds an entry for @p languageCode. An empty @p name is the language's name in the
     * interface's language from its entry file, else its own name (entry file, then Qt's
     * native name), else the entry file's untranslated name, else Qt's English name; a code
     * nobody knows shows as itself. The entry's tool tip is the language's own name. @p index -1
     * inserts in locale-aware alphabetical order (the menu is assumed sorted), another negative
     * index or one past the end appends, 0 inserts at the top. Duplicates are not checked.
     */
    void insertLanguage(
        const QString &languageCode, const QString &name = QString(), int index = -1);
    /// Adds a separator before the entry at @p index, or at the end when there is none.
    void insertSeparator(int index = -1);
    /**
     * Inserts every installed language, sorted, then selects the code given to setLocale().
     * A language installed in several data directories is counted once but listed once per
     * directory.
     */
    void loadAllLanguages();

    /**
     * Makes the entry of @p languageCode current, without emitting a signal. A code that was
     * never inserted selects the first inserted language; on an empty button nothing happens.
     */
    void setCurrentItem(const QString &languageCode);
    /// The current entry's code; "en" when none was ever current.
    QString current() const;
    /// Whether an entry with @p languageCode was inserted.
    bool contains(const QString &languageCode) const;
    /// The number of inserted languages (separators are not counted).
    int count() const;
    /// Removes every entry; the current code stays what it was.
    void clear();

Q_SIGNALS:
    /// The user chose the entry of @p languageCode, which is now current.
    void activated(const QString &languageCode);
    /// The user moved onto the entry of @p languageCode; the current entry is unchanged.
    void highlighted(const QString &languageCode);

private Q_SLOTS:
    void slotTriggered(QAction *action);
    void slotHovered(QAction *action);

private:
    Q_DISABLE_COPY_MOVE(ZLanguageButton)
    const std::unique_ptr<ZLanguageButtonPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef CONFIGDIALOGSEARCH_P_H
#define CONFIGDIALOGSEARCH_P_H

#include <QObject>

#include <memory>

QT_BEGIN_NAMESPACE
class QLineEdit;
class QWidget;
QT_END_NAMESPACE
class ZConfigDialog;
class ZPageWidgetItem;
class ConfigDialogSearchPrivate;

/// Brings the tabs and stacked pages that hold @p widget below @p root to the front.
void revealWidget(QWidget *widget, const QWidget *root);

/**
 * The search of a settings dialog: a field above the pages whose text is matched against the
 * page names, the texts the pages show and the settings' keywords, forgiving one typing error
 * per word below the exact matches. Pages without a match are disabled in the page list, the
 * best page is shown and its matching widgets are framed in the palette's highlight colour
 * (dashed for a forgiven error); without any match a notice covers the page. Enter moves the
 * focus to the best match, Escape clears the field; an empty field gives the pages back as they
 * were, and shows the page that was shown before. A toggle beside the field shows only the
 * widgets whose value is not the default.
 *
 * A child of its dialog; internal to the library.
 */
class ConfigDialogSearch : public QObject
{
    Q_OBJECT

public:
    explicit ConfigDialogSearch(ZConfigDialog *dialog);
    ~ConfigDialogSearch() override;

    /// Shows the field and lets it search; off clears the search and hides the field.
    void setActive(bool active);
    bool isActive() const;

    QString text() const;
    void setText(const QString &text);

    /// Texts the pages do not show (the settings' keywords) changed: read every page again.
    void textsChanged();

    /// A page of the dialog got its manager or widgets: look at it again.
    void pageChanged(ZPageWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ConfigDialogSearchPrivate;
    Q_DISABLE_COPY_MOVE(ConfigDialogSearch)
    const std::unique_ptr<ConfigDialogSearchPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZPAGEWIDGETITEM_H
#define ZPAGEWIDGETITEM_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QIcon>
#include <QObject>

#include <memory>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE
class ZPageWidgetItemPrivate;

/**
 * One page of a ZPageDialog: a widget with the name, icon and header the dialog shows for it.
 *
 * The item does not own its widget while it stands alone; ZPageDialog::addPage() takes both
 * the item and its widget, and ZPageDialog::removePage() deletes both. Every change of name,
 * header, icon or enabled state emits changed(), on which the dialog updates its page list.
 */
class ZWIDGETSADDONS_EXPORT ZPageWidgetItem : public QObject
{
    Q_OBJECT
    /// The name in the dialog's page list.
    Q_PROPERTY(QString name READ name WRITE setName)
    /// The line above the page.
    Q_PROPERTY(QString header READ header WRITE setHeader)
    /// The icon in the dialog's page list.
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    /// Whether the page can be chosen; its widget follows.
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)

public:
    /// @p widget is the page; @p name is shown in the dialog's page list.
    explicit ZPageWidgetItem(QWidget *widget, const QString &name = QString());
    ~ZPageWidgetItem() override;

    /// The widget given to the constructor; null once it has been destroyed.
    QWidget *widget() const;

    /// The name shown in the page list.
    QString name() const;
    /// Renames the page; emits changed() when the name differs.
    void setName(const QString &name);

    /// The line shown above the page; when empty, the dialog shows the name there instead.
    QString header() const;
    /// Sets the line above the page; emits changed() when it differs.
    void setHeader(const QString &header);

    /// The icon shown in the page list; null for none.
    QIcon icon() const;
    /// Sets the icon shown in the page list; emits changed().
    void setIcon(const QIcon &icon);

    /// A disabled page stays listed but cannot be chosen, and its widget is disabled.
    bool isEnabled() const;
    /// Enables or disables the page and its widget; emits changed() when the state differs.
    void setEnabled(bool enabled);

Q_SIGNALS:
    /// After the name, header, icon or enabled state changed.
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ZPageWidgetItem)
    const std::unique_ptr<ZPageWidgetItemPrivate> d;
};

#endif

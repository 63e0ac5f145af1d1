// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZEDITLISTWIDGET_H
#define ZEDITLISTWIDGET_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QStringList>
#include <QWidget>

#include <memory>

QT_BEGIN_NAMESPACE
class QLineEdit;
class QListView;
class QPushButton;
QT_END_NAMESPACE
class ZEditListWidgetPrivate;

/**
 * An editable list of texts: a line edit with an Add button for new items above the list, and
 * buttons beside it to remove the current item and to move it up or down.
 *
 * Keys: Return in the line edit adds its text (and is not passed on, so it does not press the
 * dialog's default button); in the list, Delete removes the current item, Alt+Up and Alt+Down
 * move it, and F2 or a double click edits it in place (an item edited to an empty text is
 * removed). Buttons are enabled only when they can act.
 *
 * On a settings page the widget binds by object name: "zcfg_SearchFolders" stores items() in
 * the string-list setting "SearchFolders" and reports edits through changed().
 */
class ZWIDGETSADDONS_EXPORT ZEditListWidget : public QWidget
{
    Q_OBJECT
    /// The texts of the list, in order.
    Q_PROPERTY(QStringList items READ items WRITE setItems NOTIFY changed USER true)

public:
    /// An empty list.
    explicit ZEditListWidget(QWidget *parent = nullptr);
    ~ZEditListWidget() override;

    /// The texts of the list, in order.
    QStringList items() const;
    /// Replaces the texts of the list; no item is current afterwards. Emits no signal.
    void setItems(const QStringList &items);

    /// The number of items.
    int count() const;
    /// The position of the current item, -1 when there is none.
    int currentRow() const;
    /// Makes the item at @p row current (-1 or a position outside the list: none).
    void setCurrentRow(int row);

    /// Inserts @p text before position @p row (at the end for -1 or a position past the end).
    /// Emits no signal.
    void insertItem(const QString &text, int row = -1);

    /// The line edit for new items (owned by the widget).
    QLineEdit *lineEdit() const;
    /// The view of the list (owned by the widget).
    QListView *listView() const;
    /// The Add button (owned by the widget).
    QPushButton *addButton() const;
    /// The Remove button (owned by the widget).
    QPushButton *removeButton() const;
    /// The Move Up button (owned by the widget).
    QPushButton *upButton() const;
    /// The Move Down button (owned by the widget).
    QPushButton *downButton() const;

public Q_SLOTS:
    /// Removes every item. Emits no signal.
    void clear();

Q_SIGNALS:
    /// The user changed the list: added, removed, moved or edited an item.
    void changed();
    /// The user added @p text.
    void added(const QString &text);
    /// The user removed @p text.
    void removed(const QString &text);

protected:
    /// The keys of the line edit and of the list described above.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(ZEditListWidget)
    friend class ZEditListWidgetPrivate;
    const std::unique_ptr<ZEditListWidgetPrivate> d;
};

#endif

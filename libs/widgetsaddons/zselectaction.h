// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSELECTACTION_H
#define ZSELECTACTION_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QToolButton>
#include <QWidgetAction>

#include <memory>

QT_BEGIN_NAMESPACE
class QActionGroup;
class QMenu;
QT_END_NAMESPACE
class ZSelectActionPrivate;

/**
 * An action that offers a list of items of which one can be selected.
 *
 * The items live in an exclusive action group (selectableActionGroup()), which owns the items
 * created by addAction(QString). In menus the action shows a submenu with the items; in tool
 * bars it shows either a button with a drop-down menu (MenuMode) or a combo box (ComboBoxMode).
 *
 * The action owns its menu: the menu attached with setMenu() when the action is destroyed is
 * deleted with it.
 */
class ZWIDGETSADDONS_EXPORT ZSelectAction : public QWidgetAction
{
    Q_OBJECT
    /// The checked item, or null.
    Q_PROPERTY(QAction *currentAction READ currentAction WRITE setCurrentAction)
    /// The index of the checked item, or -1.
    Q_PROPERTY(int currentItem READ currentItem WRITE setCurrentItem)
    /// The checked item's text.
    Q_PROPERTY(QString currentText READ currentText)
    /// The items' texts.
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    /// How the action shows in tool bars.
    Q_PROPERTY(ToolBarMode toolBarMode READ toolBarMode WRITE setToolBarMode)
    /// The popup mode of the tool button in MenuMode.
    Q_PROPERTY(QToolButton::ToolButtonPopupMode toolButtonPopupMode READ toolButtonPopupMode WRITE
            setToolButtonPopupMode)
    /// Width of the combo boxes in ComboBoxMode.
    Q_PROPERTY(int comboWidth READ comboWidth WRITE setComboWidth)

public:
    /// How the action shows in tool bars.
    enum ToolBarMode {
        MenuMode = 0, ///< a tool button with a drop-down menu of the items
        ComboBoxMode = 1, ///< a combo box listing the items
    };
    Q_ENUM(ToolBarMode)

    ///@{
    /// An action without items, with an optional text and icon, owned by @p parent.
    explicit ZSelectAction(QObject *parent);
    ZSelectAction(const QString &text, QObject *parent);
    ZSelectAction(const QIcon &icon, const QString &text, QObject *parent);
    ///@}
    /// Deletes the items the group owns and the menu.
    ~ZSelectAction() override;

    /// How the action shows in tool bars (MenuMode by default).
    ToolBarMode toolBarMode() const;
    /// Applies to tool-bar widgets made from now on.
    void setToolBarMode(ToolBarMode mode);

    /// The popup mode of the tool button in MenuMode (InstantPopup by default).
    QToolButton::ToolButtonPopupMode toolButtonPopupMode() const;
    /// Sets the popup mode of the tool buttons in MenuMode, also of those already made.
    void setToolButtonPopupMode(QToolButton::ToolButtonPopupMode mode);

    /// The group of the selectable items; an action created with it as parent joins it.
    QActionGroup *selectableActionGroup() const;

    /// The checked item, or null.
    QAction *currentAction() const;
    /// The index of the checked item in actions(), or -1.
    int currentItem() const;
    /// The checked item's text, or an empty string.
    QString currentText() const;

    /// The items, in the order they were added.
    QList<QAction *> actions() const;
    /// The item at @p index, or null when out of range.
    QAction *action(int index) const;
    /// The first item with that text (accelerator markers ignored), or null.
    QAction *action(const QString &text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    /**
     * Checks @p action, which must be one of the items; null unchecks the current item.
     * Returns false (and changes nothing) for an action that is not an item.
     */
    bool setCurrentAction(QAction *action);
    /// Checks the first item with @p text (accelerator markers ignored); false if there is none.
    bool setCurrentAction(const QString &text, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    /// Checks the item at @p index; out of range (e.g. -1) unchecks the current item.
    bool setCurrentItem(int index);

    /// Replaces all items by checkable items with these texts.
    void setItems(const QStringList &texts);
    /// The texts of the items, in order.
    QStringList items() const;
    /// Sets the text of the item at @p index; ignored when out of range.
    void changeItem(int index, const QString &text);

    /// Appends @p action to the items (made checkable); the group does not take ownership.
    void addAction(QAction *action);
    /// Appends a new checkable item owned by the group and returns it.
    QAction *addAction(const QString &text);
    /// Appends a new checkable item with an icon, owned by the group, and returns it.
    QAction *addAction(const QIcon &icon, const QString &text);

    /**
     * Takes @p action out of the items and the menu and returns it (null if it is not an item).
     * The caller owns the returned action.
     */
    virtual QAction *removeAction(QAction *action);
    /// Inserts @p action before @p before (null: at the end) in the items and the menu.
    virtual void insertAction(QAction *before, QAction *action);

    /// Removes and deletes all items.
    void clear();

    /// Width of the combo boxes in ComboBoxMode; -1 (the default) lets them size themselves.
    int comboWidth() const;
    /// Sets the width of the combo boxes, also of those already made; -1 lets them size themselves.
    void setComboWidth(int width);

Q_SIGNALS:
    /// An item was triggered (from a menu, a combo box or by QAction::trigger()).
    void actionTriggered(QAction *action);
    /// The index of the triggered item.
    void indexTriggered(int index);
    /// The text of the triggered item.
    void textTriggered(const QString &text);

protected Q_SLOTS:
    /// Called for every triggered item; emits the three signals above.
    virtual void slotActionTriggered(QAction *action);

protected:
    /// Makes the tool-bar widget of the current toolBarMode().
    QWidget *createWidget(QWidget *parent) override;
    /// Forgets a tool-bar widget that goes.
    void deleteWidget(QWidget *widget) override;

private:
    friend class ZSelectActionPrivate;
    const std::unique_ptr<ZSelectActionPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zselectaction.h"
#include "ztoolbarbutton_p.h"

#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

// Keeps a one-of-many choice in an exclusive action group and mirrors it in the action's menu, in
// tool buttons and in combo boxes. The group holds the order and the checked item, so indexes and
// texts are read from it and not stored a second time. Adding, removing, selecting or altering an
// item leads to syncComboBoxes(), which refills the combo boxes from the group. In the other
// direction, a choice in a combo box triggers the item with the same index, the group reports it
// to slotActionTriggered(), and that slot emits the three public signals in turn.
class ZSelectActionPrivate
{
public:
    explicit ZSelectActionPrivate(ZSelectAction *qq)
        : q(qq)
        , group(new QActionGroup(qq))
    {
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    }

    void init()
    {
        // The menu has no parent: the action deletes it in its destructor.
        q->setMenu(new QMenu);
        // The slot is virtual and called through its member pointer, so an override in a subclass
        // receives the triggers too, although the connection is made while the base constructor
        // runs.
        QObject::connect(group, &QActionGroup::triggered, q, &ZSelectAction::slotActionTriggered);
    }

    QMenu *menu() const { return q->menu<QMenu *>(); }

    // Rebuilds the lists instead of patching them, so that row n of a combo box is item n of the
    // group; createWidget() relies on that when it turns a row back into an item.
    void syncComboBoxes()
    {
        const QList<QAction *> items = group->actions();
        const int current = q->currentItem();
        for (const QPointer<QComboBox> &combo : std::as_const(comboBoxes)) {
            if (!combo) {
                continue;
            }
            // clear(), addItem() and setCurrentIndex() would otherwise emit currentIndexChanged()
            // for states that exist only during the refill.
            const QSignalBlocker blocker(combo);
            combo->clear();
            for (QAction *item : items) {
                combo->addItem(item->icon(), item->text().remove(QLatin1Char('&')));
            }
            combo->setCurrentIndex(current);
            combo->setEnabled(q->isEnabled() && !items.isEmpty());
        }
    }

    ZSelectAction *const q;
    QActionGroup *const group; // child of q
    ZSelectAction::ToolBarMode toolBarMode = ZSelectAction::MenuMode;
    QToolButton::ToolButtonPopupMode popupMode = QToolButton::InstantPopup;
    int comboWidth = -1;
    QList<QPointer<QComboBox>> comboBoxes;
};

ZSelectAction::ZSelectAction(QObject *parent)
    : QWidgetAction(parent)
    , d(new ZSelectActionPrivate(this))
{
    d->init();
}

ZSelectAction::ZSelectAction(const QString &text, QObject *parent)
    : ZSelectAction(parent)
{
    setText(text);
}

ZSelectAction::ZSelectAction(const QIcon &icon, const QString &text, QObject *parent)
    : ZSelectAction(parent)
{
    setIcon(icon);
    setText(text);
}

ZSelectAction::~ZSelectAction()
{
    // The items outlive this destructor (the group deletes them later as our child): they must
    // not reach the private part any more.
    const QList<QAction *> items = d->group->actions();
    for (QAction *item : items) {
        QObject::disconnect(item, nullptr, this, nullptr);
    }
    // Whatever menu is attached now (a subclass may have replaced the first one) goes with us.
    delete menu<QMenu *>();
}

ZSelectAction::ToolBarMode ZSelectAction::toolBarMode() const
{
    return d->toolBarMode;
}

void ZSelectAction::setToolBarMode(ToolBarMode mode)
{
    // A value other than ComboBoxMode is stored as MenuMode, so createWidget() has just two cases
    // to tell apart.
    d->toolBarMode = mode == ComboBoxMode ? ComboBoxMode : MenuMode;
}

QToolButton::ToolButtonPopupMode ZSelectAction::toolButtonPopupMode() const
{
    return d->popupMode;
}

void ZSelectAction::setToolButtonPopupMode(QToolButton::ToolButtonPopupMode mode)
{
    d->popupMode = mode;
    const QList<QWidget *> widgets = createdWidgets();
    for (QWidget *widget : widgets) {
        if (auto *button = qobject_cast<QToolButton *>(widget)) {
            button->setPopupMode(mode);
        }
    }
}

QActionGroup *ZSelectAction::selectableActionGroup() const
{
    return d->group;
}

QAction *ZSelectAction::currentAction() const
{
    return d->group->checkedAction();
}

int ZSelectAction::currentItem() const
{
    QAction *current = currentAction();
    return current ? int(d->group->actions().indexOf(current)) : -1;
}

QString ZSelectAction::currentText() const
{
    QAction *current = currentAction();
    return current ? current->text() : QString();
}

QList<QAction *> ZSelectAction::actions() const
{
    return d->group->actions();
}

QAction *ZSelectAction::action(int index) const
{
    const QList<QAction *> items = d->group->actions();
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

QAction *ZSelectAction::action(const QString &text, Qt::CaseSensitivity cs) const
{
    // Markers are dropped on both sides, so "Open" finds an item "&Open" and the other way round.
    const QString wanted = QString(text).remove(QLatin1Char('&'));
    const QList<QAction *> items = d->group->actions();
    for (QAction *item : items) {
        if (item->text().remove(QLatin1Char('&')).compare(wanted, cs) == 0) {
            return item;
        }
    }
    return nullptr;
}

bool ZSelectAction::setCurrentAction(QAction *action)
{
    if (!action) {
        if (QAction *current = currentAction()) {
            // An exclusive group may refuse to uncheck its checked action; relax it for a moment
            // (keeping it exclusive, so that it forgets its current action).
            d->group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            current->setChecked(false);
            d->group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        }
        d->syncComboBoxes();
        return true;
    }
    if (!d->group->actions().contains(action)) {
        return false;
    }
    // An action that joined the group through selectableActionGroup() may not be checkable yet,
    // and checking it would then not make it the group's checked action.
    action->setCheckable(true);
    action->setChecked(true);
    d->syncComboBoxes();
    return true;
}

bool ZSelectAction::setCurrentAction(const QString &text, Qt::CaseSensitivity cs)
{
    QAction *item = action(text, cs);
    return item ? setCurrentAction(item) : false;
}

bool ZSelectAction::setCurrentItem(int index)
{
    QAction *item = action(index);
    // An index outside the list clears the selection and still reports false: with three items, 3
    // and -1 both leave nothing checked.
    if (!item) {
        setCurrentAction(nullptr);
        return false;
    }
    return setCurrentAction(item);
}

void ZSelectAction::setItems(const QStringList &texts)
{
    clear();
    for (const QString &text : texts) {
        addAction(text);
    }
}

QStringList ZSelectAction::items() const
{
    QStringList texts;
    const QList<QAction *> list = d->group->actions();
    for (QAction *item : list) {
        texts.append(item->text());
    }
    return texts;
}

void ZSelectAction::changeItem(int index, const QString &text)
{
    if (QAction *item = action(index)) {
        item->setText(text);
    }
}

void ZSelectAction::addAction(QAction *action)
{
    insertAction(nullptr, action);
}

QAction *ZSelectAction::addAction(const QString &text)
{
    // Constructed with the group as parent, the item joins the group at once.
    auto *item = new QAction(text, d->group);
    addAction(item);
    return item;
}

QAction *ZSelectAction::addAction(const QIcon &icon, const QString &text)
{
    QAction *item = addAction(text);
    // Set after the item was added, the icon reaches the combo boxes through the item's changed()
    // signal.
    item->setIcon(icon);
    return item;
}

QAction *ZSelectAction::removeAction(QAction *action)
{
    if (!action || !d->group->actions().contains(action)) {
        return nullptr;
    }
    d->group->removeAction(action);
    if (QMenu *m = d->menu()) {
        m->removeAction(action);
    }
    // Without this, a later change to the released action, now the caller's, would still refill
    // the combo boxes.
    QObject::disconnect(action, &QAction::changed, this, nullptr);
    // Only items that have the group as parent are detached; the group would otherwise delete them
    // although the caller owns them now. An item with another parent keeps it.
    if (action->parent() == d->group) {
        action->setParent(nullptr);
    }
    d->syncComboBoxes();
    return action;
}

void ZSelectAction::insertAction(QAction *before, QAction *action)
{
    if (!action || action == this) {
        return;
    }
    action->setCheckable(true);
    if (action->actionGroup() != d->group) {
        d->group->addAction(action);
    }
    if (QMenu *m = d->menu()) {
        m->insertAction(before, action);
    }
    // From here on a new text, icon or check state of the item reaches the combo boxes without
    // further calls.
    connect(action, &QAction::changed, this, [this]() { d->syncComboBoxes(); });
    d->syncComboBoxes();
}

void ZSelectAction::clear()
{
    const QList<QAction *> list = d->group->actions();
    // Walks a copy of the list, since removeAction() shortens the group's own. The items are
    // deleted whoever created them, also those added by pointer.
    for (QAction *item : list) {
        delete removeAction(item);
    }
    d->syncComboBoxes();
}

int ZSelectAction::comboWidth() const
{
    return d->comboWidth;
}

void ZSelectAction::setComboWidth(int width)
{
    // Any negative width becomes -1, the one value that stands for no limit; 0 is a real width.
    d->comboWidth = width < 0 ? -1 : width;
    for (const QPointer<QComboBox> &combo : std::as_const(d->comboBoxes)) {
        if (!combo) {
            continue;
        }
        if (d->comboWidth >= 0) {
            combo->setMaximumWidth(d->comboWidth);
        } else {
            combo->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
}

void ZSelectAction::slotActionTriggered(QAction *action)
{
    // Done first, so that receivers of the signals already see combo boxes with the new choice.
    d->syncComboBoxes();
    // Taken before the first signal, because a receiver that adds or removes items could shift the
    // index or make it -1.
    const int index = d->group->actions().indexOf(action);
    // A receiver may delete the item, or this action.
    const QString text = action->text();
    const QPointer<ZSelectAction> alive(this);
    Q_EMIT actionTriggered(action);
    if (!alive) {
        return;
    }
    Q_EMIT indexTriggered(index);
    if (!alive) {
        return;
    }
    Q_EMIT textTriggered(text);
}

QWidget *ZSelectAction::createWidget(QWidget *parent)
{
    // In menus the action is a plain submenu: only tool bars get a widget.
    auto *toolBar = qobject_cast<QToolBar *>(parent);
    if (!toolBar) {
        return nullptr;
    }
    if (d->toolBarMode == MenuMode) {
        QToolButton *button = ZWidgetsAddonsPrivate::createToolBarButton(toolBar, this);
        button->setPopupMode(d->popupMode);
        return button;
    }

    auto *combo = new QComboBox(toolBar);
    combo->setFocusPolicy(Qt::NoFocus);
    combo->setToolTip(toolTip());
    if (d->comboWidth >= 0) {
        combo->setMaximumWidth(d->comboWidth);
    }
    d->comboBoxes.append(combo);
    // activated() is emitted for a user's choice, not for setCurrentIndex(), so a refill never
    // triggers an item. Choosing the row that is already current triggers its item again.
    connect(combo, &QComboBox::activated, this, [this](int index) {
        if (QAction *item = action(index)) {
            item->trigger();
        }
    });
    // With the combo box as context, this connection ends when the combo box is destroyed.
    connect(this, &QAction::enabledChanged, combo, [this]() { d->syncComboBoxes(); });
    d->syncComboBoxes();
    return combo;
}

void ZSelectAction::deleteWidget(QWidget *widget)
{
    // For a tool button the cast gives null, so only cleared entries go and live combo boxes stay
    // listed.
    d->comboBoxes.removeAll(qobject_cast<QComboBox *>(widget));
    d->comboBoxes.removeAll(QPointer<QComboBox>());
    QWidgetAction::deleteWidget(widget);
}

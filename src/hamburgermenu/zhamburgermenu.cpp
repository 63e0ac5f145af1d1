// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zhamburgermenu.h"
#include "zhamburgermenu_p.h"
#include "zpanelkiticons_p.h"

#include "listenercontainer_p.h"
#include "zpanelkiti18n_p.h"
#include "zpanelkitlogging_p.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace {
// The largest size a shown button may take in a tool bar. A tool bar shows every widget of a
// visible action again when it lays itself out, so a hidden button is squeezed to 0 × 0 instead.
constexpr int ShownButtonMaximum = 9999999;
} // namespace

// The private object gets this action as its owner and is held only through d. Both connections
// name it as their context, so they end when it is destroyed.
ZHamburgerMenu::ZHamburgerMenu(QObject *parent)
    : QWidgetAction(parent)
    , d(std::make_unique<ZHamburgerMenuPrivate>(this))
{
    // The priority feeds applyButtonStyle(): below NormalPriority, a tool bar set to text beside
    // icons gives this button its icon alone.
    setPriority(QAction::LowPriority);
    // A changed priority can alter the style a button should have, so every change of the action
    // runs the style choice again for each button made so far.
    connect(this, &QAction::changed, d.get(), [this]() {
        const QList<QWidget *> widgets = createdWidgets();
        for (QWidget *widget : widgets) {
            if (auto *button = qobject_cast<QToolButton *>(widget)) {
                d->applyButtonStyle(button);
            }
        }
    });
    connect(this, &QAction::triggered, d.get(), &ZHamburgerMenuPrivate::onTriggered);
}

// Defaulted here and not in the header, because destroying d needs the complete
// ZHamburgerMenuPrivate, which the header only declares.
ZHamburgerMenu::~ZHamburgerMenu() = default;

void ZHamburgerMenu::setMenuBar(QMenuBar *menuBar)
{
    d->setMenuBar(menuBar);
}

QMenuBar *ZHamburgerMenu::menuBar() const
{
    return d->menuBar;
}

void ZHamburgerMenu::setMenuBarAdvertised(bool advertise)
{
    d->menuBarAdvertised = advertise;
}

bool ZHamburgerMenu::menuBarAdvertised() const
{
    return d->menuBarAdvertised;
}

void ZHamburgerMenu::setShowMenuBarAction(QAction *showMenuBarAction)
{
    d->showMenuBarAction = showMenuBarAction;
}

void ZHamburgerMenu::addToMenu(QMenu *menu)
{
    insertIntoMenuBefore(menu, nullptr);
}

void ZHamburgerMenu::insertIntoMenuBefore(QMenu *menu, QAction *before)
{
    d->insertIntoMenuBefore(menu, before);
}

void ZHamburgerMenu::hideActionsOf(QWidget *widget)
{
    d->hideActionsOf(widget);
}

void ZHamburgerMenu::showActionsOf(QWidget *widget)
{
    d->showActionsOf(widget);
}

// The new button starts with whatever menu is already built, which may be none. That is enough,
// because the press filter rebuilds a missing or stale menu and hands it to the buttons before
// this one reacts to the press.
QWidget *ZHamburgerMenu::createWidget(QWidget *parent)
{
    if (qobject_cast<QMenu *>(parent)) {
        qDebug("Adding a ZHamburgerMenu directly to a QMenu. This will look odd. Use addToMenu() "
               "instead.");
    }
    auto *button = new QToolButton(parent);
    button->setDefaultAction(this);
    button->setMenu(d->builtMenu.get());
    button->setAttribute(Qt::WA_CustomWhatsThis);
    // InstantPopup opens the menu on the press itself, so the menu has to be ready before the
    // press reaches the button.
    button->setPopupMode(QToolButton::InstantPopup);
    d->applyButtonStyle(button);
    if (auto *toolBar = qobject_cast<QToolBar *>(parent)) {
        connect(
            toolBar, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    }
    // A button made while the menu bar is shown in the window starts hidden; refreshVisibility()
    // brings it out later.
    ZHamburgerMenuPrivate::setButtonShown(button, !d->menuBarShownInWindow());
    // An event filter sees the press before the button does. This order lets pressRoutine() swap
    // in a fresh menu in time.
    button->installEventFilter(d->listenerContainer->listenerFor<ButtonPressListener>());
    // Whatever sits beside the button in its parent is visible already and need not be repeated in
    // the menu. A second button in the same parent changes nothing, as hideActionsOf() ignores
    // duplicates.
    hideActionsOf(parent);
    return button;
}

// The container is a QObject child of this object and also held by a unique_ptr. The member is
// destroyed before the QObject base deletes its children, and the container leaves the child list
// then, so it is deleted once.
ZHamburgerMenuPrivate::ZHamburgerMenuPrivate(ZHamburgerMenu *owner)
    : owner(owner)
    , listenerContainer(std::make_unique<ListenerContainer>(this))
{
}

ZHamburgerMenuPrivate::~ZHamburgerMenuPrivate()
{
    // Menus that are open while they go would still report their hiding to this object, whose
    // members are by then destroyed: undo what their showing did now, then cut them off.
    if (moreMenu) {
        if (moreMenu->isVisible() && showMenuBarAction
            && showMenuBarAction->text() == advertisingText) {
            showMenuBarAction->setText(savedShowMenuBarText);
        }
        disconnect(moreMenu.get(), nullptr, this, nullptr);
    }
    if (builtMenu) {
        if (builtMenu->isVisible()) {
            hideHelpIcon();
        }
        disconnect(builtMenu.get(), nullptr, this, nullptr);
    }
}

// Without a menu bar this is false, so the buttons stay shown. A native menu bar counts as not
// shown too.
bool ZHamburgerMenuPrivate::menuBarShownInWindow() const
{
    return menuBar && menuBar->isVisible() && !menuBar->isNativeMenuBar();
}

// The size test matters for buttons that setButtonShown() squeezed to 0 × 0: a tool bar may make
// them visible again, yet nobody can see or click them.
bool ZHamburgerMenuPrivate::widgetShownOnScreen(const QWidget *widget)
{
    if (widget->width() < 1 || widget->height() < 1) {
        return false;
    }
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->isVisible()) {
            return false;
        }
    }
    return true;
}

QMenu *ZHamburgerMenuPrivate::actionMenu() const
{
    return owner->menu<QMenu *>();
}

// Example: in a tool bar with ToolButtonTextBesideIcon, an action of LowPriority gets
// ToolButtonIconOnly, while one of NormalPriority keeps its text.
void ZHamburgerMenuPrivate::applyButtonStyle(QToolButton *button) const
{
    auto *toolBar = qobject_cast<QToolBar *>(button->parent());
    Qt::ToolButtonStyle style = toolBar ? toolBar->toolButtonStyle() : Qt::ToolButtonFollowStyle;
    // ToolButtonFollowStyle is resolved to the concrete style first; otherwise the comparison with
    // text beside icon below would miss it.
    if (style == Qt::ToolButtonFollowStyle) {
        style = static_cast<Qt::ToolButtonStyle>(
            button->style()->styleHint(QStyle::SH_ToolButtonStyle, nullptr, nullptr, nullptr));
    }
    if (style == Qt::ToolButtonTextBesideIcon && owner->priority() < QAction::NormalPriority) {
        style = Qt::ToolButtonIconOnly;
    }
    button->setToolButtonStyle(style);
}

// In a tool bar, visibility alone does not last, so the maximum size is changed with it. The focus
// policy follows, so that the Tab key does not stop at a button of no size. Under other parents
// setVisible() is enough.
void ZHamburgerMenuPrivate::setButtonShown(QWidget *widget, bool shown)
{
    widget->setVisible(shown);
    if (qobject_cast<QToolBar *>(widget->parent())) {
        if (shown) {
            widget->setMaximumSize(ShownButtonMaximum, ShownButtonMaximum);
            widget->setFocusPolicy(Qt::TabFocus);
        } else {
            widget->setMaximumSize(0, 0);
            widget->setFocusPolicy(Qt::NoFocus);
        }
    }
}

// Buttons are shown exactly when the menu bar is not shown in the window. They are updated first,
// because the menu entry depends on whether one of them is on screen afterwards.
void ZHamburgerMenuPrivate::refreshVisibility()
{
    const bool shown = menuBarShownInWindow();
    const QList<QWidget *> widgets = createdWidgets();
    for (QWidget *widget : widgets) {
        setButtonShown(widget, !shown);
    }
    if (menuEntryAction) {
        const bool buttonOnScreen
            = std::any_of(widgets.cbegin(), widgets.cend(), &widgetShownOnScreen);
        // Example: with a native menu bar, shown is false, so the buttons appear, but the entry
        // stays hidden because of the second condition.
        menuEntryAction->setVisible(
            !shown && !(menuBar && menuBar->isNativeMenuBar()) && !buttonOnScreen);
    } else if (shown && builtMenu) {
        // Nothing can show the menu while the menu bar is there; the next show builds anew.
        builtMenu.release()->deleteLater();
    }
}

// One entry action serves all menus it is put into, made on the first call. Its submenu may be
// null until the first build, when rebuildIfNeeded() sets it.
void ZHamburgerMenuPrivate::insertIntoMenuBefore(QMenu *menu, QAction *before)
{
    if (!menu) {
        qCWarning(ZPANELKIT_LOG) << "ZHamburgerMenu: no menu to put the menu entry into";
        return;
    }
    if (!menuEntryAction) {
        menuEntryAction = new QAction(this);
        menuEntryAction->setText(
            ZPanelKitI18n::trc("@action:inmenu General purpose menu", "&Menu"));
        menuEntryAction->setIcon(owner->icon());
        menuEntryAction->setMenu(builtMenu.get());
    }
    refreshVisibility();
    menu->insertAction(before, menuEntryAction);
    // One reaction per menu: a menu that gets the entry again (say, each time it is refilled)
    // would otherwise announce every opening once more for every call.
    disconnect(menu, &QMenu::aboutToShow, this, nullptr);
    connect(menu, &QMenu::aboutToShow, this, [this, menu]() {
        // While the entry is hidden the hamburger menu cannot be opened from here, so neither the
        // signal nor a rebuild is needed.
        if (!menuEntryAction || !menuEntryAction->isVisible()) {
            return;
        }
        QPointer<ZHamburgerMenuPrivate> self(this);
        Q_EMIT owner->aboutToShowMenu();
        if (!self) {
            return; // a slot deleted the action
        }
        // The first opening registers the menu and thereby marks the hamburger menu stale, so the
        // rebuild that follows already leaves out this menu's actions.
        hideActionsOf(menu);
        rebuildIfNeeded();
    });
}

void ZHamburgerMenuPrivate::purgeDestroyedWidgets()
{
    actionHidingWidgets.remove_if([](const QPointer<QWidget> &widget) { return widget.isNull(); });
}

bool ZHamburgerMenuPrivate::isActionHidingWidget(const QWidget *widget) const
{
    return std::any_of(actionHidingWidgets.cbegin(), actionHidingWidgets.cend(),
        [widget](const QPointer<QWidget> &entry) { return entry == widget; });
}

// Registering twice has no effect, which keeps one list entry per widget. Menus get the filter
// that reacts to every action change, because they count even while closed; other widgets get the
// one that also watches showing and hiding.
void ZHamburgerMenuPrivate::hideActionsOf(QWidget *widget)
{
    if (!widget) {
        return;
    }
    purgeDestroyedWidgets();
    if (isActionHidingWidget(widget)) {
        return;
    }
    actionHidingWidgets.push_front(widget);
    if (qobject_cast<QMenu *>(widget)) {
        widget->installEventFilter(listenerContainer->listenerFor<AddOrRemoveActionListener>());
        rebuildNeeded = true;
    } else {
        widget->installEventFilter(listenerContainer->listenerFor<VisibleActionsChangeListener>());
        // A hidden widget contributes nothing to buildMenu(), so no rebuild is due yet. The filter
        // marks the menu stale once the widget is shown.
        if (widget->isVisible()) {
            rebuildNeeded = true;
        }
    }
}

void ZHamburgerMenuPrivate::showActionsOf(QWidget *widget)
{
    if (!widget) {
        return;
    }
    actionHidingWidgets.remove_if(
        [widget](const QPointer<QWidget> &entry) { return entry.data() == widget; });
    // The menu bar and the menu set on the action are watched for their own sake as well.
    if (widget != menuBar && widget != trackedActionMenu) {
        widget->removeEventFilter(listenerContainer->listenerFor<AddOrRemoveActionListener>());
    }
    // Both kinds of filter are taken off without asking which was installed; removing one that is
    // not there does nothing.
    widget->removeEventFilter(listenerContainer->listenerFor<VisibleActionsChangeListener>());
    if (widgetShownOnScreen(widget)) {
        rebuildNeeded = true;
    }
}

void ZHamburgerMenuPrivate::setMenuBar(QMenuBar *newMenuBar)
{
    // The shared filters come off the old menu bar while the pointer still names it; otherwise its
    // later changes would go on marking the menu stale.
    if (menuBar) {
        menuBar->removeEventFilter(listenerContainer->listenerFor<VisibilityChangesListener>());
        menuBar->removeEventFilter(listenerContainer->listenerFor<AddOrRemoveActionListener>());
    }
    menuBar = newMenuBar;
    // Must follow the assignment, since the visibility is worked out from the menuBar member.
    refreshVisibility();
    if (menuBar) {
        menuBar->installEventFilter(listenerContainer->listenerFor<VisibilityChangesListener>());
        menuBar->installEventFilter(listenerContainer->listenerFor<AddOrRemoveActionListener>());
    }
}

// Three things cause a build: the stale flag set by the filters, no menu built yet, or a different
// menu set on the action, which no filter reports. On return builtMenu is never null.
void ZHamburgerMenuPrivate::rebuildIfNeeded()
{
    if (!rebuildNeeded && builtMenu && actionMenu() == trackedActionMenu) {
        return;
    }
    rebuildNeeded = false;
    // The assignment destroys the previous menu, so the buttons and the menu entry must be given
    // the new one right after it.
    builtMenu = buildMenu();
    const QList<QWidget *> widgets = createdWidgets();
    for (QWidget *widget : widgets) {
        if (auto *button = qobject_cast<QToolButton *>(widget)) {
            button->setMenu(builtMenu.get());
        }
    }
    if (menuEntryAction) {
        menuEntryAction->setMenu(builtMenu.get());
    }
}

QAction *ZHamburgerMenuPrivate::menuBarLastAction() const
{
    if (!menuBar || menuBar->actions().isEmpty()) {
        return nullptr;
    }
    return menuBar->actions().constLast();
}

// Entries are the original actions, not copies. The set collects what is already offered and grows
// with each step. Example: the own menu has A, B and C, a shown tool bar has B, and the menu bar
// has File and Help. The result is A, C, Help and More, and More holds a copy of File without A, B
// or C.
std::unique_ptr<QMenu> ZHamburgerMenuPrivate::buildMenu()
{
    auto menu = std::make_unique<QMenu>();

    QMenu *const ownMenu = actionMenu();
    if (ownMenu != trackedActionMenu) {
        if (ownMenu) {
            ownMenu->installEventFilter(
                listenerContainer->listenerFor<AddOrRemoveActionListener>());
        }
        // The same listener object also serves menus registered with hideActionsOf(). If the
        // former menu is still registered, its filter must stay, or changes to its actions would
        // go unnoticed.
        if (trackedActionMenu && !isActionHidingWidget(trackedActionMenu)) {
            trackedActionMenu->removeEventFilter(
                listenerContainer->listenerFor<AddOrRemoveActionListener>());
        }
        trackedActionMenu = ownMenu;
    }

    // With no menu set on the action, the menu bar's own entries are offered unfiltered and
    // without a More submenu. If there is no menu bar either, the menu is empty.
    if (!ownMenu) {
        if (menuBar) {
            menu->addActions(menuBar->actions());
        }
        return menu;
    }

    QSet<QAction *> visibleActions;
    // Purging first matters: the loop below dereferences each entry without a null check.
    purgeDestroyedWidgets();
    for (const QPointer<QWidget> &widget : actionHidingWidgets) {
        if (qobject_cast<QMenu *>(widget) || widgetShownOnScreen(widget)) {
            const QList<QAction *> actions = widget->actions();
            visibleActions.reserve(visibleActions.size() + actions.size());
            for (QAction *action : actions) {
                visibleActions.insert(action);
            }
        }
    }

    const QList<QAction *> ownActions = ownMenu->actions();
    visibleActions.reserve(visibleActions.size() + ownActions.size());
    for (QAction *action : ownActions) {
        if (!visibleActions.contains(action)) {
            menu->addAction(action);
            visibleActions.insert(action);
        }
    }

    // Each build makes a new menu, so these connections do not pile up.
    if (menuBar) {
        connect(menu.get(), &QMenu::aboutToShow, this, &ZHamburgerMenuPrivate::showHelpIcon);
        connect(menu.get(), &QMenu::aboutToHide, this, &ZHamburgerMenuPrivate::hideHelpIcon);
        // A menu bar without actions has no last menu to offer.
        if (QAction *lastAction = menuBarLastAction()) {
            menu->addAction(lastAction);
            // Recorded like the entries above, so that the More submenu does not offer the last
            // menu a second time.
            visibleActions.insert(lastAction);
        }
        if (menuBarAdvertised) {
            menu->addSeparator();
            // Built last, because it filters by the completed set. Adding its menuAction() does
            // not pass on ownership, so the moreMenu member keeps it alive.
            moreMenu = buildMoreMenu(visibleActions);
            menu->addAction(moreMenu->menuAction());
        }
    }
    return menu;
}

// The last action is shared with the menu bar, so an icon is lent to it only while the hamburger
// menu is open. The flag remembers whether it had one of its own.
void ZHamburgerMenuPrivate::showHelpIcon()
{
    QAction *lastAction = menuBarLastAction();
    if (!lastAction) {
        return;
    }
    if (lastAction->icon().isNull()) {
        helpIconWasPresent = false;
        lastAction->setIcon(ZPanelKitIcons::icon(QStringLiteral("help-contents")));
    } else {
        helpIconWasPresent = true;
    }
}

void ZHamburgerMenuPrivate::hideHelpIcon()
{
    QAction *lastAction = menuBarLastAction();
    if (!lastAction) {
        return;
    }
    // Both tests are needed: the flag protects an icon that was there before, and the name
    // protects a different one set while the menu was open.
    if (lastAction->icon().name() == QLatin1String("help-contents") && !helpIconWasPresent) {
        lastAction->setIcon(QIcon());
    }
}

// The advertising text is kept in a member because the hiding handler and the destructor compare
// against it to see whether the action still carries it.
std::unique_ptr<QMenu> ZHamburgerMenuPrivate::buildMoreMenu(QSet<QAction *> &visibleActions)
{
    auto menu = std::make_unique<QMenu>();
    advertisingText
        = ZPanelKitI18n::trc("@action:inmenu A menu item that advertises and enables the menubar",
            "Show &Menubar with All Actions");

    // The action belongs to the application and may appear elsewhere, so its text is replaced only
    // while this submenu is open.
    connect(menu.get(), &QMenu::aboutToShow, this, [this]() {
        if (showMenuBarAction) {
            savedShowMenuBarText = showMenuBarAction->text();
            showMenuBarAction->setText(advertisingText);
        }
    });
    connect(menu.get(), &QMenu::aboutToHide, this, [this]() {
        // A text changed meanwhile by the application stays.
        if (showMenuBarAction && showMenuBarAction->text() == advertisingText) {
            showMenuBarAction->setText(savedShowMenuBarText);
        }
    });

    if (showMenuBarAction) {
        menu->addAction(showMenuBarAction);
        // Menu bars often contain this action themselves; recording it keeps the copy below from
        // listing it twice.
        visibleActions.insert(showMenuBarAction);
    }
    QAction *heading = menu->addSeparator();

    if (menuBar) {
        const QList<QAction *> menuBarActions = menuBar->actions();
        for (QAction *action : menuBarActions) {
            if (QAction *copy = filteredCopy(action, menu.get(), visibleActions)) {
                menu->addAction(copy);
            }
        }
    }

    menu->setIcon(ZPanelKitIcons::icon(QStringLiteral("view-more-symbolic")));
    menu->setTitle(ZPanelKitI18n::trc(
        "@action:inmenu A menu text advertising its contents (more features).", "More"));
    heading->setText(ZPanelKitI18n::trc(
        "@action:inmenu A section heading advertising the contents of the menu bar",
        "More Actions"));
    return menu;
}

// Works recursively. Example: Edit holds Copy and Paste, and Copy is visible elsewhere: the result
// is a new Edit holding only Paste. If both are visible, the result is null. Submenus are copied
// because removing entries from the original would change the menu bar itself.
QAction *ZHamburgerMenuPrivate::filteredCopy(
    QAction *action, QMenu *parent, const QSet<QAction *> &visibleActions)
{
    if (visibleActions.contains(action)) {
        return nullptr;
    }
    QMenu *const submenu = action->menu<QMenu *>();
    // Plain actions are returned as they are, so their state and their effect stay shared with the
    // menu bar. An action whose submenu is empty keeps that submenu.
    if (!submenu || submenu->isEmpty()) {
        return action;
    }
    auto *copy = new QAction(action->icon(), action->text(), parent);
    auto *copiedMenu = new QMenu(parent);
    const QList<QAction *> subactions = submenu->actions();
    for (QAction *subaction : subactions) {
        if (QAction *entry = filteredCopy(subaction, copiedMenu, visibleActions)) {
            copiedMenu->addAction(entry);
        }
    }
    // QMenu::isEmpty() ignores separators and invisible entries, so a copy with nothing left to
    // choose is dropped as well. Both objects are children of the parent menu and would otherwise
    // stay until it is destroyed.
    if (copiedMenu->isEmpty()) {
        delete copy;
        delete copiedMenu;
        return nullptr;
    }
    copy->setMenu(copiedMenu);
    return copy;
}

// Tries three ways in order: the shown menu bar, a hamburger button on screen in the active
// window, and last the menu as a free popup. If the menu bar has no usable entry, the search goes
// on to the next way.
void ZHamburgerMenuPrivate::onTriggered()
{
    if (menuBarShownInWindow()) {
        const QList<QAction *> menuBarActions = menuBar->actions();
        // The first entry that can open: a disabled one would leave the shortcut without effect.
        const auto usable = std::find_if(menuBarActions.cbegin(), menuBarActions.cend(),
            [](QAction *action) { return action->isEnabled() && !action->isSeparator(); });
        if (usable != menuBarActions.cend()) {
            menuBar->setActiveAction(*usable);
            return;
        }
    }

    const QList<QWidget *> widgets = createdWidgets();
    for (QWidget *widget : widgets) {
        auto *button = qobject_cast<QToolButton *>(widget);
        if (button && widgetShownOnScreen(button) && button->isActiveWindow()) {
            QPointer<QToolButton> guard(button);
            // No mouse or key event reaches the button here, so its filter does not run and the
            // preparation is called directly. Emitting pressed() afterwards makes the button open
            // its popup.
            listenerContainer->listenerFor<ButtonPressListener>()->pressRoutine(button);
            if (guard) {
                Q_EMIT guard->pressed();
            }
            return;
        }
    }

    QPointer<ZHamburgerMenuPrivate> self(this);
    Q_EMIT owner->aboutToShowMenu();
    if (!self) {
        return;
    }
    rebuildIfNeeded();
    // The pointer is valid here, as rebuildIfNeeded() leaves a built menu behind. The parent
    // window has to be set before popup() shows the menu.
    attachPopupToWindow(builtMenu.get(), nullptr);
    // At the mouse cursor when it is over the window the menu belongs to; otherwise (the
    // shortcut pressed with the pointer elsewhere, or a platform that tells no cursor position
    // outside the application's windows) at that window's top-left corner, not somewhere else
    // on the screen.
    QPoint at = QCursor::pos();
    if (const QWindow *window = QGuiApplication::focusWindow()) {
        const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
        // Example: for a window at (100, 50) of 800 × 600, a cursor at (2000, 300) lies outside,
        // so the menu opens at (100, 50).
        if (!area.contains(at)) {
            at = area.topLeft();
        }
    }
    builtMenu->popup(at);
}

void ZHamburgerMenuPrivate::attachPopupToWindow(QMenu *menu, QWidget *button)
{
    menu->ensurePolished();
    // Asking for the window id forces the native window into being; before that, windowHandle() of
    // a menu not yet shown is null.
    menu->winId();
    QWindow *const popupWindow = menu->windowHandle();
    if (!popupWindow) {
        return;
    }
    if (button) {
        QWindow *parentWindow = button->windowHandle();
        // A button usually has no native window of its own, so the window of its nearest native
        // ancestor is taken.
        if (!parentWindow) {
            if (QWidget *nativeParent = button->nativeParentWidget()) {
                parentWindow = nativeParent->windowHandle();
            }
        }
        popupWindow->setTransientParent(parentWindow);
    } else {
        // Without a button, the focused window is the best known parent, and onTriggered() places
        // the popup relative to that same window.
        popupWindow->setTransientParent(QGuiApplication::focusWindow());
    }
}

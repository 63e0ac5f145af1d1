// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcommandbar.h"
#include "zcommandbarprovider.h"
#include "zpanelkiticons_p.h"

#include "commandbarfiltermodel_p.h"
#include "commandbarshadoweffect_p.h"
#include "commandbarstyledelegate_p.h"
#include "shortcutstyledelegate_p.h"
#include "zcommandbarmodel_p.h"
#include "zpanelkiti18n_p.h"
#include "zpanelkitlogging_p.h"

#include <zconfiggroup.h>
#include <zconfigwatcher.h>
#include <zlocalizedstring.h>
#include <zsharedconfig.h>
#include <zshortcutseditor.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

namespace {
const QString &generalGroup()
{
    static const QString name = QStringLiteral("General");
    return name;
}
const QString &lastUsedKey()
{
    static const QString key = QStringLiteral("CommandBarLastUsedActions");
    return key;
}
const QString &pinnedKey()
{
    static const QString key = QStringLiteral("CommandBarPinnedActions");
    return key;
}
ZConfigGroup stateGroup()
{
    return ZConfigGroup(ZSharedConfig::openStateConfig(), generalGroup());
}
const char s_prefixProperty[] = "zpk_commandbar_prefix";
// The recent list belongs to the process. The state configuration reads what another instance
// of the application writes, but that instance's list must not replace the one this process
// knows: its bars go on with their own list, and the file keeps whichever list was written
// last. Writes of this process (the application's own, too) are read as always.
class CommandBarHistory : public QObject
{
public:
    static CommandBarHistory *instance()
    {
        static QPointer<CommandBarHistory> history;
        if (!history) {
            // Goes with the application object.
            history = new CommandBarHistory(QCoreApplication::instance());
        }
        return history;
    }

    QStringList read()
    {
        const QStringList stored = group().readEntry(lastUsedKey(), QStringList());
        if (m_known && m_masked && stored == m_outside) {
            return m_own;
        }
        m_masked = false;
        m_known = true;
        m_own = stored;
        return stored;
    }

    void write(const QStringList &texts)
    {
        m_own = texts;
        m_known = true;
        m_masked = false;
        group().writeEntry(lastUsedKey(), texts, ZConfig::Normal);
    }

private:
    explicit CommandBarHistory(QObject *parent)
        : QObject(parent)
        , m_watcher(ZConfigWatcher::create(ZSharedConfig::openStateConfig()))
    {
        connect(m_watcher.data(), &ZConfigWatcher::configChanged, this,
            [this](const ZConfigGroup &changed, const QByteArrayList &names) {
                if (m_known && changed.name() == generalGroup()
                    && names.contains(lastUsedKey().toUtf8())) {
                    m_masked = true;
                    m_outside = changed.readEntry(lastUsedKey(), QStringList());
                }
            });
    }

    static ZConfigGroup group()
    {
        return ZConfigGroup(ZSharedConfig::openStateConfig(), generalGroup());
    }

    const ZConfigWatcher::Ptr m_watcher;
    bool m_known = false; // a bar of this process read or wrote the list
    QStringList m_own;
    bool m_masked = false; // another instance wrote m_outside over m_own since
    QStringList m_outside;
};

} // namespace

class ZCommandBarPrivate
{
public:
    explicit ZCommandBarPrivate(ZCommandBar *bar)
        : q(bar)
    {
    }

    void runCurrentRow();
    void textChanged(const QString &text);
    void listRows(bool force);
    void showRowMenu(const QModelIndex &index, const QPoint &globalPos);
    QAction *currentAction() const;
    void selectFirstRow();
    void closeBar();
    void dismiss();
    void returnFocus();
    void placeBar();
    void updateEmptyLabel();

    ZCommandBar *const q;
    // The widgets become children of the bar through its layout; being members, they are
    // destroyed with this object, before the bar's own children.
    QTreeView listView;
    QLineEdit lineEdit;
    ZCommandBarModel model;
    CommandBarFilterModel proxy;
    QLabel *emptyLabel = nullptr; // in the list view's layout, owned by the list view
    CommandBarStyleDelegate *textDelegate = nullptr; // child of the bar
    bool historyLoaded = false; // the model holds the persisted list, which may be written back
    // The widget that had the focus when the bar opened, in the same window; it gets the focus
    // back when the bar closes by Escape or by running a row (the action then acts on it).
    QPointer<QWidget> focusBefore;

    ZCommandBar::Options options;
    QList<ZCommandBar::ActionGroup> groups; // as given to setActions()
    QList<QPointer<ZCommandBarProvider>> providers;
    QPointer<ZShortcutsEditor> shortcutsEditor;
    // What is listed: the actions and the providers searched without prefix (no prefix), one
    // provider alone (its prefix), or the prefixes ("?").
    QString listedPrefix;
    QList<ZCommandBarModel::ProviderRows> listedProviders;
    bool listed = false;
    QList<QAction *> prefixRows; // children of the bar, the rows of "?"
};

QAction *ZCommandBarPrivate::currentAction() const
{
    const QModelIndex current = listView.currentIndex();
    return current.isValid() ? current.data(ZCommandBarModel::ActionRole).value<QAction *>()
                             : nullptr;
}

void ZCommandBarPrivate::textChanged(const QString &text)
{
    QString pattern = text;
    if (!providers.isEmpty()) {
        // The longest prefix typed selects its provider alone.
        QString prefix;
        for (const QPointer<ZCommandBarProvider> &provider : std::as_const(providers)) {
            if (provider && !provider->prefix().isEmpty() && text.startsWith(provider->prefix())
                && provider->prefix().size() > prefix.size()) {
                prefix = provider->prefix();
            }
        }
        if (prefix.isEmpty() && text.startsWith(QLatin1Char('?'))) {
            prefix = QStringLiteral("?");
        }
        if (!prefix.isEmpty()) {
            // "@ notes" as "@notes": the blank after a prefix only reads better.
            pattern = text.mid(prefix.size()).trimmed();
        }
        const bool changed = prefix != listedPrefix;
        listedPrefix = prefix;
        QList<ZCommandBarModel::ProviderRows> rows;
        if (prefix != QLatin1String("?")) {
            for (const QPointer<ZCommandBarProvider> &provider : std::as_const(providers)) {
                if (provider
                    && (prefix.isEmpty() ? provider->isSearchedWithoutPrefix()
                                         : provider->prefix() == prefix)) {
                    rows.append({provider->name(), provider->actions(pattern)});
                }
            }
        }
        bool same = !changed && rows.size() == listedProviders.size();
        for (qsizetype i = 0; same && i < rows.size(); ++i) {
            same = rows.at(i).provider == listedProviders.at(i).provider
                && rows.at(i).actions == listedProviders.at(i).actions;
        }
        if (!same) {
            listedProviders = rows;
            listRows(true);
        }
    }
    proxy.setPattern(pattern);
    textDelegate->setHighlightPattern(pattern);
    listView.viewport()->update();
    selectFirstRow();
}

void ZCommandBarPrivate::listRows(bool force)
{
    if (!force && listed) {
        return;
    }
    listed = true;
    if (listedPrefix == QLatin1String("?")) {
        qDeleteAll(prefixRows);
        prefixRows.clear();
        QList<QAction *> rows;
        for (const QPointer<ZCommandBarProvider> &provider : std::as_const(providers)) {
            if (!provider || provider->prefix().isEmpty()) {
                continue;
            }
            auto *row = new QAction(provider->prefix() + QLatin1String("  ") + provider->name(), q);
            row->setProperty(s_prefixProperty, provider->prefix());
            prefixRows.append(row);
        }
        model.rebuildRows({}, {{ZPanelKitI18n::tr("Prefixes"), prefixRows}}, false);
    } else if (listedPrefix.isEmpty()) {
        model.rebuildRows(groups, listedProviders);
    } else {
        model.rebuildRows({}, listedProviders, false);
    }
    selectFirstRow();
}

void ZCommandBarPrivate::showRowMenu(const QModelIndex &index, const QPoint &globalPos)
{
    QAction *action
        = index.isValid() ? index.data(ZCommandBarModel::ActionRole).value<QAction *>() : nullptr;
    if (!action || action == model.clearHistoryAction()) {
        return;
    }
    listView.setCurrentIndex(index);
    // One row menu at a time; it goes with the bar.
    delete q->findChild<QMenu *>(
        QStringLiteral("zpk_commandbar_row_menu"), Qt::FindDirectChildrenOnly);
    auto *menu = new QMenu(q);
    menu->setObjectName(QStringLiteral("zpk_commandbar_row_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString text = action->text();
    const QPointer<QAction> target(action);
    const bool pinned = model.pinnedActionTexts().contains(text);
    QAction *pin
        = menu->addAction(pinned ? ZPanelKitI18n::tr("Unpin") : ZPanelKitI18n::tr("Pin to Top"));
    pin->setObjectName(QStringLiteral("pin"));
    QObject::connect(pin, &QAction::triggered, q, [this, text, pinned]() {
        model.setPinned(text, !pinned);
        stateGroup().writeEntry(pinnedKey(), model.pinnedActionTexts(), ZConfig::Normal);
        listRows(true);
        lineEdit.setFocus(Qt::OtherFocusReason);
    });
    QAction *forget = menu->addAction(ZPanelKitI18n::tr("Remove from History"));
    forget->setObjectName(QStringLiteral("remove_from_history"));
    forget->setEnabled(model.recentActionTexts().contains(text));
    QObject::connect(forget, &QAction::triggered, q, [this, text]() {
        model.removeFromHistory(text);
        listRows(true);
        lineEdit.setFocus(Qt::OtherFocusReason);
    });
    if (shortcutsEditor) {
        QAction *shortcut = menu->addAction(ZPanelKitI18n::tr("Configure Shortcut…"));
        shortcut->setObjectName(QStringLiteral("configure_shortcut"));
        const QPointer<ZShortcutsEditor> editor(shortcutsEditor);
        QObject::connect(shortcut, &QAction::triggered, q, [this, editor, target]() {
            if (!editor || !target) {
                return;
            }
            editor->setFilterText(ZLocalizedString::removeAcceleratorMarker(target->text()));
            QWidget *window = editor->window();
            window->show();
            window->raise();
            window->activateWindow();
            dismiss();
        });
    }
    menu->popup(globalPos);
}

void ZCommandBarPrivate::selectFirstRow()
{
    listView.setCurrentIndex(proxy.index(0, 0));
}

void ZCommandBarPrivate::closeBar()
{
    {
        const QSignalBlocker blocker(&lineEdit);
        lineEdit.clear();
    }
    q->hide();
    returnFocus();
    q->deleteLater();
}

void ZCommandBarPrivate::returnFocus()
{
    if (focusBefore && focusBefore->isVisible() && focusBefore->isEnabled()
        && !q->isAncestorOf(focusBefore)) {
        focusBefore->setFocus(Qt::OtherFocusReason);
    }
}

void ZCommandBarPrivate::dismiss()
{
    // Closed from outside: the text goes without a change signal, nothing is run.
    {
        const QSignalBlocker blocker(&lineEdit);
        lineEdit.clear();
    }
    q->deleteLater();
    q->hide();
}

void ZCommandBarPrivate::runCurrentRow()
{
    QAction *action = currentAction();
    if (options.testFlag(ZCommandBar::ShowDisabledActions)
        && ((action && !action->isEnabled()) || (!action && proxy.rowCount() > 0))) {
        return; // only greyed rows, which cannot run: the bar stays
    }
    if (action && prefixRows.contains(action)) {
        // A row of "?": its prefix starts the search.
        lineEdit.setText(action->property(s_prefixProperty).toString());
        return;
    }
    if (action && options.testFlag(ZCommandBar::ToggleInPlace) && ZCommandBarModel::isToggle(action)
        && !action->menu<QMenu *>()) {
        // Toggled where it is: the row shows the new state and the bar stays open.
        model.noteActionRun(action->text());
        action->activate(QAction::Trigger);
        return;
    }
    if (action) {
        if (QMenu *menu = action->menu<QMenu *>()) {
            // Drill down: the menu's actions replace the list and the bar stays open.
            QList<QAction *> actions = menu->actions();
            const QString title = ZLocalizedString::removeAcceleratorMarker(action->text());
            if (actions.isEmpty()) {
                // The application's handler may destroy the menu instead of filling it.
                const QPointer<QMenu> alive(menu);
                Q_EMIT menu->aboutToShow();
                actions = alive ? menu->actions() : QList<QAction *>();
            }
            model.rebuildRows({{title, actions}});
            selectFirstRow();
            lineEdit.clear();
            return;
        }
        model.noteActionRun(action->text());
        q->hide();
        returnFocus();
        // The action may close the window and with it the bar.
        const QPointer<ZCommandBar> alive(q);
        action->activate(QAction::Trigger);
        if (!alive) {
            return;
        }
    }
    closeBar();
}

void ZCommandBarPrivate::placeBar()
{
    QWidget *parent = q->parentWidget();
    if (!parent) {
        return;
    }
    QRect area;
    if (auto *window = qobject_cast<QMainWindow *>(parent)) {
        area = window->contentsRect();
        if (QWidget *menu = window->menuWidget(); menu && !menu->isHidden()) {
            area.setTop(area.top() + menu->height());
        }
        if (QStatusBar *status = window->findChild<QStatusBar *>(); status && !status->isHidden()) {
            area.setBottom(area.bottom() - status->height());
        }
        const QList<QToolBar *> toolBars = window->findChildren<QToolBar *>();
        for (QToolBar *toolBar : toolBars) {
            if (toolBar->isHidden() || toolBar->isFloating()) {
                continue;
            }
            const QRect geometry = toolBar->geometry();
            switch (window->toolBarArea(toolBar)) {
            case Qt::LeftToolBarArea:
                area.setLeft(std::max(area.left(), geometry.right()));
                break;
            case Qt::RightToolBarArea:
                area.setRight(std::min(area.right(), geometry.left()));
                break;
            case Qt::TopToolBarArea:
                area.setTop(std::max(area.top(), geometry.bottom()));
                break;
            case Qt::BottomToolBarArea:
                area.setBottom(std::min(area.bottom(), geometry.top()));
                break;
            default:
                break;
            }
        }
    } else {
        area = QRect(0, 0, parent->width(), parent->height());
    }

    const int areaWidth = area.right() - area.left() + 1;
    const int width = std::min(areaWidth, std::max(int(areaWidth / 2.4), 500));
    const int areaHeight = area.bottom() - area.top() + 1;
    const int height = std::min(areaHeight, std::max(areaHeight / 2, 250));
    // A window smaller than nothing still gets a bar of no size, not a negative one.
    q->setFixedSize(std::max(width, 0), std::max(height, 0));
    q->move((area.left() + area.right()) / 2 - width / 2, area.top() + 6);
}

void ZCommandBarPrivate::updateEmptyLabel()
{
    if (proxy.rowCount() <= 0) {
        emptyLabel->setText(model.rowCount() > 0
                ? ZPanelKitI18n::tr("No commands matching the filter")
                : ZPanelKitI18n::tr("No commands to display"));
        emptyLabel->show();
    } else {
        emptyLabel->hide();
    }
}

ZCommandBar::ZCommandBar(QWidget *parent)
    : QFrame(parent)
    , d(new ZCommandBarPrivate(this))
{
    if (!parent) {
        qCWarning(ZPANELKIT_LOG) << "ZCommandBar needs a parent widget; this bar does nothing";
    }

    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setProperty("_vorla_force_frame", true);

    auto *shadow = new CommandBarShadowEffect(this);
    shadow->setColor(palette().color(QPalette::Dark));
    shadow->setOffset(0, 4);
    shadow->setBlurRadius(48);
    shadow->setOutlineFollowsGeometry(true); // its children cover the bar with opaque backgrounds
    setGraphicsEffect(shadow);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&d->lineEdit);

    d->lineEdit.setClearButtonEnabled(true);
    d->lineEdit.addAction(
        ZPanelKitIcons::icon(QStringLiteral("search")), QLineEdit::LeadingPosition);
    d->lineEdit.setFrame(false);
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin);
    d->lineEdit.setTextMargins(margin, margin, margin, margin);
    setFocusProxy(&d->lineEdit);
    d->lineEdit.setAccessibleName(ZPanelKitI18n::tr("Search commands"));

    layout->addWidget(&d->listView);
    d->listView.setAccessibleName(ZPanelKitI18n::tr("Commands"));
    d->listView.setTextElideMode(Qt::ElideLeft);
    d->listView.setUniformRowHeights(true);
    d->listView.setProperty("_vorla_borders_sides", QVariant::fromValue(Qt::Edges(Qt::TopEdge)));

    auto *textDelegate = new CommandBarStyleDelegate(this);
    d->textDelegate = textDelegate;
    auto *shortcutDelegate = new ShortcutStyleDelegate(this);
    d->listView.setItemDelegateForColumn(ZCommandBarModel::CommandColumn, textDelegate);
    d->listView.setItemDelegateForColumn(ZCommandBarModel::ShortcutColumn, shortcutDelegate);

    connect(&d->lineEdit, &QLineEdit::returnPressed, this, [this]() { d->runCurrentRow(); });
    // Pattern (the text after a provider's prefix), highlight, repaint and first row.
    connect(&d->lineEdit, &QLineEdit::textChanged, this,
        [this](const QString &text) { d->textChanged(text); });
    connect(&d->listView, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        if (index.flags().testFlag(Qt::ItemIsEnabled)) {
            d->runCurrentRow();
        }
    });
    d->listView.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&d->listView, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        d->showRowMenu(d->listView.indexAt(at), d->listView.viewport()->mapToGlobal(at));
    });

    d->proxy.setSourceModel(&d->model);
    // Sorting before the model is set: the view then sorts column 0 in descending order, the
    // header's initial indicator, which the ranking relies on.
    d->listView.setSortingEnabled(true);
    d->listView.setModel(&d->proxy);

    QHeaderView *header = d->listView.header();
    header->setMinimumSectionSize(0);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(ZCommandBarModel::CommandColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ZCommandBarModel::ShortcutColumn, QHeaderView::ResizeToContents);

    if (parent) {
        parent->installEventFilter(this);
    }
    d->listView.installEventFilter(this);
    d->lineEdit.installEventFilter(this);

    d->listView.setHeaderHidden(true);
    d->listView.setRootIsDecorated(false);
    d->listView.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->listView.setSelectionMode(QAbstractItemView::SingleSelection);

    d->emptyLabel = new QLabel;
    d->emptyLabel->setAlignment(Qt::AlignCenter);
    d->emptyLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    d->emptyLabel->setWordWrap(true);
    QFont font = d->emptyLabel->font();
    if (font.pointSizeF() > 0) {
        font.setPointSize(int(std::lround(font.pointSizeF() * 1.3)));
    }
    d->emptyLabel->setFont(font);
    auto *opacity = new QGraphicsOpacityEffect(d->emptyLabel);
    opacity->setOpacity(0.5);
    d->emptyLabel->setGraphicsEffect(opacity);
    auto *labelLayout = new QHBoxLayout;
    labelLayout->addWidget(d->emptyLabel);
    d->listView.setLayout(labelLayout);

    connect(&d->proxy, &QAbstractItemModel::modelReset, this, [this]() { d->updateEmptyLabel(); });
    // A deleted action's row leaves without a reset; the last one leaving shows the label too.
    connect(&d->proxy, &QAbstractItemModel::rowsRemoved, this, [this]() { d->updateEmptyLabel(); });

    setHidden(true);

    // Older versions kept the list in the main configuration; it belongs to the state.
    ZConfigGroup legacy(ZSharedConfig::openConfig(), generalGroup());
    if (legacy.hasKey(lastUsedKey())) {
        const QStringList texts = legacy.readEntry(lastUsedKey(), QStringList());
        legacy.deleteEntry(lastUsedKey(), ZConfig::Normal);
        // An entry that outlives its deletion comes from a system or global file, which no bar
        // can remove: it may start an empty history, but must not replace the user's own list
        // every time a bar is built.
        ZConfigGroup state(ZSharedConfig::openStateConfig(), generalGroup());
        if (!legacy.hasKey(lastUsedKey()) || !state.hasKey(lastUsedKey())) {
            state.writeEntry(lastUsedKey(), texts, ZConfig::Normal);
        }
    }
}

ZCommandBar::~ZCommandBar()
{
    if (QWidget *parent = parentWidget()) {
        parent->removeEventFilter(this);
    }
    d->listView.removeEventFilter(this);
    d->lineEdit.removeEventFilter(this);
    // Only a list that was read can be written back: a bar that never listed anything must
    // not wipe the history.
    if (d->historyLoaded) {
        CommandBarHistory::instance()->write(d->model.recentActionTexts());
    }
}

void ZCommandBar::setActions(const QList<ZCommandBar::ActionGroup> &actions)
{
    if (!parentWidget()) {
        qCWarning(ZPANELKIT_LOG) << "ZCommandBar without a parent widget ignores its actions";
        return;
    }
    d->model.setRecentActionTexts(CommandBarHistory::instance()->read());
    d->model.setPinnedActionTexts(stateGroup().readEntry(pinnedKey(), QStringList()));
    d->historyLoaded = true;
    d->groups = actions;
    if (d->providers.isEmpty()) {
        d->model.rebuildRows(actions);
    } else {
        d->listed = false;
        d->listedPrefix.clear();
        d->listedProviders.clear();
        d->textChanged(d->lineEdit.text()); // lists the actions and the providers' rows
        d->listRows(false);
    }
    d->selectFirstRow();
    QWidget *had = QApplication::focusWidget();
    if (had && had != this && !isAncestorOf(had) && had->window() == window()) {
        d->focusBefore = had;
    }
    show();
    setFocus(Qt::OtherFocusReason);
}

void ZCommandBar::show()
{
    if (!parentWidget()) {
        return;
    }
    d->placeBar();
    QWidget::show();
}

void ZCommandBar::setOptions(ZCommandBar::Options options)
{
    d->options = options;
    d->model.setListDisabled(options.testFlag(ShowDisabledActions));
    d->model.setShowCheckState(options.testFlag(ToggleInPlace));
    d->proxy.setMatchAlternatives(options.testFlag(MatchKeywords));
    d->proxy.setApproximateMatches(options.testFlag(ApproximateMatches));
    d->proxy.setMenuOrderWhenEmpty(options.testFlag(MenuOrderWhenEmpty));
    if (d->historyLoaded) {
        d->listRows(true);
    }
}

ZCommandBar::Options ZCommandBar::options() const
{
    return d->options;
}

void ZCommandBar::addProvider(ZCommandBarProvider *provider)
{
    if (!provider || d->providers.contains(provider)) {
        return;
    }
    d->providers.append(provider);
    if (d->historyLoaded) {
        d->listedProviders.clear();
        d->textChanged(d->lineEdit.text());
    }
}

void ZCommandBar::setHistoryLength(int length)
{
    d->model.setHistoryLength(length);
}

int ZCommandBar::historyLength() const
{
    return d->model.historyLength();
}

void ZCommandBar::setShortcutsEditor(ZShortcutsEditor *editor)
{
    d->shortcutsEditor = editor;
}

void ZCommandBar::setKeywords(QAction *action, const QStringList &keywords)
{
    if (action) {
        action->setProperty(ZCommandBarModel::KeywordsProperty, keywords);
    }
}

QStringList ZCommandBar::keywords(const QAction *action)
{
    return action ? action->property(ZCommandBarModel::KeywordsProperty).toStringList()
                  : QStringList();
}

void ZCommandBar::setSourceText(QAction *action, const QString &text)
{
    if (action) {
        action->setProperty(ZCommandBarModel::SourceTextProperty, text);
    }
}

bool ZCommandBar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Menu && type == QEvent::KeyPress
            && (watched == &d->lineEdit || watched == &d->listView)) {
            // The row's context menu from the keyboard.
            const QModelIndex current = d->listView.currentIndex();
            d->showRowMenu(current,
                d->listView.viewport()->mapToGlobal(d->listView.visualRect(current).center()));
            return true;
        }
        const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp
            || key == Qt::Key_PageDown;
        if (watched == &d->lineEdit && moves) {
            QCoreApplication::sendEvent(&d->listView, event);
            return true;
        }
        if (watched == &d->listView) {
            if (moves || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                return false;
            }
            // Typing, Return and Escape always reach the search line.
            QCoreApplication::sendEvent(&d->lineEdit, event);
            return true;
        }
        if (key == Qt::Key_Escape) {
            hide();
            d->returnFocus();
            deleteLater();
            return true;
        }
    } else if (type == QEvent::FocusOut) {
        // A popup (the row's menu, the search line's own) leaves the bar open.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && isVisible()
            && !d->lineEdit.hasFocus() && !d->listView.hasFocus()) {
            d->dismiss();
            return true;
        }
    } else if (type == QEvent::MouseButtonPress && watched == parentWidget() && isVisible()) {
        // A press that no widget took (an empty area of the window) reaches the parent; it
        // closes the bar as a click that moves the focus does. A press on the bar itself that
        // nothing in it took comes here too, and keeps the bar open.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (!geometry().contains(at)) {
            d->dismiss();
        }
    }
    // A closed bar waiting for its deletion stays hidden when the window changes size.
    if (watched == parentWidget() && type == QEvent::Resize && isVisible()) {
        show();
    }
    return QObject::eventFilter(watched, event);
}

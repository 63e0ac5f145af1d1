// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcommandbar.h"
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

#include <QAction>
#include <QCoreApplication>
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
    void selectFirstRow();
    void closeBar();
    void dismiss();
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
    bool historyLoaded = false; // the model holds the persisted list, which may be written back
};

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
    q->deleteLater();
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
    const QModelIndex current = listView.currentIndex();
    QAction *action = current.isValid()
        ? current.data(ZCommandBarModel::ActionRole).value<QAction *>()
        : nullptr;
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
    auto *shortcutDelegate = new ShortcutStyleDelegate(this);
    d->listView.setItemDelegateForColumn(ZCommandBarModel::CommandColumn, textDelegate);
    d->listView.setItemDelegateForColumn(ZCommandBarModel::ShortcutColumn, shortcutDelegate);

    connect(&d->lineEdit, &QLineEdit::returnPressed, this, [this]() { d->runCurrentRow(); });
    connect(&d->lineEdit, &QLineEdit::textChanged, &d->proxy, &CommandBarFilterModel::setPattern);
    connect(&d->lineEdit, &QLineEdit::textChanged, textDelegate,
        &CommandBarStyleDelegate::setHighlightPattern);
    connect(&d->lineEdit, &QLineEdit::textChanged, this, [this]() {
        d->listView.viewport()->update();
        d->selectFirstRow();
    });
    connect(&d->listView, &QTreeView::clicked, this, [this]() { d->runCurrentRow(); });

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
    d->historyLoaded = true;
    d->model.rebuildRows(actions);
    d->selectFirstRow();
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

bool ZCommandBar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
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
            deleteLater();
            return true;
        }
    } else if (type == QEvent::FocusOut) {
        if (isVisible() && !d->lineEdit.hasFocus() && !d->listView.hasFocus()) {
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

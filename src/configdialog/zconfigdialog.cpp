// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigdialog.h"

#include "configdialogsearch_p.h"
#include "zconfigdialogmanager.h"
#include "zhelpclient.h"
#include "zpanelkiti18n_p.h"
#include "zpanelkitlogging_p.h"

#include <zconfiggroup.h>
#include <zlocalizedstring.h>
#include <zpagewidgetitem.h>
#include <zsharedconfig.h>

#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace {

struct RegistryEntry
{
    QString name;
    ZConfigDialog *dialog;
};
// Every dialog of the process, in the order of construction.
Q_GLOBAL_STATIC(QList<RegistryEntry>, s_registry)

// Set while any dialog of the process updates its buttons.
bool s_updatingButtons = false;

// The state configuration's group that keeps the size the user gave each named dialog.
QString sizeGroup()
{
    return QStringLiteral("SettingsDialog");
}

// The room a window may take on the screen it opens on, its frame excluded.
QSize availableRoom(const QWidget *window)
{
    const QWidget *anchor = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen *screen = anchor->screen();
    if (!screen) {
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    QSize room = screen->availableGeometry().size();
    // The dialog's own frame is not known before it is mapped: its parent's is a fair guess.
    const QWindow *handle = window->windowHandle();
    if (!handle || !handle->isVisible()) {
        handle = anchor->windowHandle();
    }
    if (handle) {
        const QMargins frame = handle->frameMargins();
        room -= QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    }
    return room.expandedTo(QSize(1, 1));
}

// The frame around a page. Its size hint asks for the whole page: a scroll area alone offers
// no more than a couple of dozen lines, which made tall pages open behind scroll bars. The
// minimum stays the scroll area's, so the user can still make the dialog smaller.
class PageFrame : public QWidget
{
public:
    explicit PageFrame(QWidget *parent)
        : QWidget(parent)
    {
    }

    QScrollArea *scroll = nullptr; // in this frame's layout, a child of the frame

    QSize sizeHint() const override
    {
        QSize hint = QWidget::sizeHint();
        QWidget *page = scroll ? scroll->widget() : nullptr;
        if (!page) {
            return hint;
        }
        QSize whole = page->sizeHint()
                          .expandedTo(page->minimumSizeHint())
                          .expandedTo(page->minimumSize())
                          .boundedTo(page->maximumSize());
        const int frame = 2 * scroll->frameWidth();
        whole += QSize(frame, frame);
        // A page too tall (or too wide) for the screen scrolls: leave room for the bar, so that
        // it does not cover the page or bring in the other bar as well.
        const QSize room = availableRoom(window());
        if (whole.height() > room.height()) {
            whole.rwidth() += scroll->verticalScrollBar()->sizeHint().width();
        }
        if (whole.width() > room.width()) {
            whole.rheight() += scroll->horizontalScrollBar()->sizeHint().height();
        }
        return hint.expandedTo(whole.boundedTo(room));
    }
};

} // namespace

class ZConfigDialogPrivate
{
public:
    struct PageManager
    {
        QPointer<QWidget> page;
        QPointer<ZConfigDialogManager> manager; // a child of the page
    };

    explicit ZConfigDialogPrivate(ZConfigDialog *qq)
        : q(qq)
    {
    }

    QPushButton *button(QDialogButtonBox::StandardButton which) const
    {
        return q->buttonBox()->button(which);
    }
    void connectManager(ZConfigDialogManager *manager);
    void settingsChanged();
    void updateButtons();
    void applyRule();
    void defaultsRule();
    void afterPageAdded(ZConfigDialogManager *manager);
    void applyOpeningSize();
    void keepUserSize();
    void pruneDeadPages();
    ZPageWidgetItem *alreadyAdded(const QWidget *page) const;
    ZPageWidgetItem *addPageFrame(
        QWidget *page, const QString &itemName, const QString &pixmapName, const QString &header);

    ZConfigDialog *const q;
    QString helpAnchor;
    QString helpApp;
    bool shown = false;
    bool generatedName = false; // "SettingsDialog-" and the address: differs from run to run
    QSize openingSize; // the size given at the first show; invalid when the application chose
    ZConfigDialogManager *manager = nullptr; // a child of the dialog
    QList<PageManager> pageManagers;
    ConfigDialogSearch *search = nullptr; // a child of the dialog, made when first switched on
};

void ZConfigDialogPrivate::connectManager(ZConfigDialogManager *m)
{
    QObject::connect(m, &ZConfigDialogManager::settingsChanged, q, [this]() { settingsChanged(); });
    QObject::connect(m, &ZConfigDialogManager::widgetModified, q, [this]() { updateButtons(); });
    if (QPushButton *ok = button(QDialogButtonBox::Ok)) {
        QObject::connect(ok, &QAbstractButton::clicked, m, &ZConfigDialogManager::updateSettings);
    }
    if (QPushButton *apply = button(QDialogButtonBox::Apply)) {
        QObject::connect(
            apply, &QAbstractButton::clicked, m, &ZConfigDialogManager::updateSettings);
    }
    if (QPushButton *cancel = button(QDialogButtonBox::Cancel)) {
        QObject::connect(
            cancel, &QAbstractButton::clicked, m, &ZConfigDialogManager::updateWidgets);
    }
    if (QPushButton *defaults = button(QDialogButtonBox::RestoreDefaults)) {
        QObject::connect(
            defaults, &QAbstractButton::clicked, m, &ZConfigDialogManager::updateWidgetsDefault);
    }
}

void ZConfigDialogPrivate::settingsChanged()
{
    // A slot of widgetModified() may close and destroy the dialog.
    const QPointer<ZConfigDialog> alive(q);
    updateButtons();
    if (alive) {
        Q_EMIT q->settingsChanged(q->objectName());
    }
}

// A page deleted by the application took its manager along.
void ZConfigDialogPrivate::pruneDeadPages()
{
    pageManagers.removeIf([](const PageManager &entry) { return !entry.manager; });
}

// The item of a page added before, with a warning. A second frame would take the page away
// from the first, and a second binding would report every edit twice.
ZPageWidgetItem *ZConfigDialogPrivate::alreadyAdded(const QWidget *page) const
{
    const QList<ZPageWidgetItem *> items = q->pages();
    for (ZPageWidgetItem *item : items) {
        if (item->widget() && item->widget()->isAncestorOf(page)) {
            qCWarning(ZPANELKIT_LOG)
                << "ZConfigDialog::addPage: the page was added already as" << item->name();
            return item;
        }
    }
    return nullptr;
}

void ZConfigDialogPrivate::applyRule()
{
    QPushButton *apply = button(QDialogButtonBox::Apply);
    if (!apply) {
        return;
    }
    pruneDeadPages();
    bool pageChanged = false;
    for (const PageManager &entry : std::as_const(pageManagers)) {
        if (entry.manager->hasChanged()) {
            pageChanged = true;
            break;
        }
    }
    if (manager->hasChanged()) {
        apply->setEnabled(true);
        return;
    }
    const bool hookChanged = q->hasChanged();
    apply->setEnabled(pageChanged || hookChanged);
}

void ZConfigDialogPrivate::defaultsRule()
{
    QPushButton *defaults = button(QDialogButtonBox::RestoreDefaults);
    if (!defaults) {
        return;
    }
    pruneDeadPages();
    bool pagesDefault = true;
    for (const PageManager &entry : std::as_const(pageManagers)) {
        if (!entry.manager->isDefault()) {
            pagesDefault = false;
            break;
        }
    }
    if (!manager->isDefault()) {
        defaults->setEnabled(true);
        return;
    }
    const bool hookDefault = q->isDefault();
    defaults->setEnabled(!(pagesDefault && hookDefault));
}

void ZConfigDialogPrivate::updateButtons()
{
    // One update at a time in the whole process: the slots reached from widgetModified() may
    // well ask for another.
    if (s_updatingButtons) {
        return;
    }
    s_updatingButtons = true;
    applyRule();
    defaultsRule();
    Q_EMIT q->widgetModified();
    s_updatingButtons = false;
}

// A page added after the first show may bring non-default values the Defaults button must
// offer to reset.
void ZConfigDialogPrivate::afterPageAdded(ZConfigDialogManager *m)
{
    if (!shown) {
        return;
    }
    if (QPushButton *defaults = button(QDialogButtonBox::RestoreDefaults)) {
        defaults->setEnabled(!(defaults->isEnabled() && m->isDefault()));
    }
}

ZPageWidgetItem *ZConfigDialogPrivate::addPageFrame(
    QWidget *page, const QString &itemName, const QString &pixmapName, const QString &header)
{
    auto *frame = new PageFrame(q);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *scroll = new QScrollArea(q);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // The scroll area is a stop of the Tab chain: a screen reader names the page there.
    scroll->setAccessibleName(ZLocalizedString::removeAcceleratorMarker(itemName));

    // A page taller than the scroll area will get a vertical scroll bar: make room for it
    // rather than let it cover the page or force a horizontal one.
    const QSize areaHint = scroll->sizeHint();
    if (page->minimumSizeHint().height() > areaHint.height() - 2
        && page->sizeHint().width() < areaHint.width() + 2) {
        const int barWidth = qBound(0, scroll->verticalScrollBar()->sizeHint().width(), 200);
        scroll->setMinimumWidth(areaHint.width() + barWidth + 4);
    }
    layout->addWidget(scroll);
    frame->scroll = scroll;

    auto *item = new ZPageWidgetItem(frame, itemName);
    item->setHeader(header);
    if (!pixmapName.isEmpty()) {
        item->setIcon(QIcon::fromTheme(pixmapName));
    }
    q->ZPageDialog::addPage(item);
    return item;
}

// The first show opens the dialog at the size the user gave it last time, or else at the size
// that shows its largest page whole, within the screen. A size the application set itself
// before showing is left alone.
void ZConfigDialogPrivate::applyOpeningSize()
{
    if (q->testAttribute(Qt::WA_Resized) || q->isMaximized() || q->isFullScreen()) {
        return;
    }
    const QSize room = availableRoom(q);
    // The page frames' hints follow their pages, whose content may have changed since the
    // layout last asked: ask again.
    if (QLayout *layout = q->layout()) {
        layout->invalidate();
        layout->activate();
    }
    QSize size = q->sizeHint();
    if (!generatedName) {
        const ZConfigGroup group(ZSharedConfig::openStateConfig(), sizeGroup());
        const QSize kept = group.readEntry(q->objectName(), QSize());
        if (kept.isValid() && !kept.isEmpty()) {
            size = kept;
        }
    }
    size = size.boundedTo(room).expandedTo(q->minimumSizeHint());
    q->resize(size);
    openingSize = q->size();
}

// A size the user gave the dialog is kept for the next time a dialog of that name opens.
// Dialogs without a name of their own have nothing to be found again by.
void ZConfigDialogPrivate::keepUserSize()
{
    if (!openingSize.isValid() || q->size() == openingSize || q->isMaximized()
        || q->isFullScreen()) {
        return;
    }
    if (generatedName) {
        return;
    }
    ZConfigGroup group(ZSharedConfig::openStateConfig(), sizeGroup());
    group.writeEntry(q->objectName(), q->size(), ZConfig::Normal);
    openingSize = q->size();
}

ZConfigDialog::ZConfigDialog(QWidget *parent, const QString &name, ZCoreConfigSkeleton *config)
    : ZPageDialog(parent)
    , d(new ZConfigDialogPrivate(this))
{
    qRegisterMetaType<ZPageWidgetItem *>();
    d->generatedName = name.isEmpty();
    setObjectName(
        name.isEmpty() ? QString::asprintf("SettingsDialog-%p", static_cast<void *>(this)) : name);
    setWindowTitle(ZPanelKitI18n::trc("@title:window", "Configure"));
    static_assert(ZPageDialog::List == 2, "the settings dialog shows an icon list");
    setFaceType(ZPageDialog::List);
    s_registry()->append(RegistryEntry {objectName(), this});

    buttonBox()->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Apply
        | QDialogButtonBox::Cancel | QDialogButtonBox::Help | QDialogButtonBox::RestoreDefaults);
    QPushButton *ok = d->button(QDialogButtonBox::Ok);
    QPushButton *apply = d->button(QDialogButtonBox::Apply);
    QPushButton *cancel = d->button(QDialogButtonBox::Cancel);
    QPushButton *defaults = d->button(QDialogButtonBox::RestoreDefaults);
    QPushButton *help = d->button(QDialogButtonBox::Help);
    connect(ok, &QAbstractButton::clicked, this, &ZConfigDialog::updateSettings);
    connect(apply, &QAbstractButton::clicked, this, &ZConfigDialog::updateSettings);
    connect(apply, &QAbstractButton::clicked, this, [this]() { d->updateButtons(); });
    connect(cancel, &QAbstractButton::clicked, this, &ZConfigDialog::updateWidgets);
    connect(defaults, &QAbstractButton::clicked, this, &ZConfigDialog::updateWidgetsDefault);
    connect(defaults, &QAbstractButton::clicked, this, [this]() { d->updateButtons(); });
    connect(help, &QAbstractButton::clicked, this, &ZConfigDialog::showHelp);
    connect(this, &ZPageDialog::pageRemoved, this, &ZConfigDialog::onPageRemoved);

    d->manager = new ZConfigDialogManager(this, config);
    d->connectManager(d->manager);

    apply->setEnabled(false);
}

ZConfigDialog::~ZConfigDialog()
{
    if (isVisible()) {
        d->keepUserSize(); // no hide event reaches this class any more
    }
    delete d->search; // while the pages it looks at are still there
    d->search = nullptr;
    // A dialog that outlives the registry (destroyed during process exit) has nothing to remove.
    if (!s_registry.isDestroyed()) {
        QList<RegistryEntry> *registry = s_registry();
        for (auto it = registry->begin(); it != registry->end(); ++it) {
            if (it->dialog == this) {
                registry->erase(it);
                break;
            }
        }
    }
    // The managers die with the widgets, after this object's state.
    disconnect(d->manager, nullptr, this, nullptr);
    for (const ZConfigDialogPrivate::PageManager &entry : std::as_const(d->pageManagers)) {
        if (entry.manager) {
            disconnect(entry.manager, nullptr, this, nullptr);
        }
    }
}

ZPageWidgetItem *ZConfigDialog::addPage(QWidget *page, const QString &itemName,
    const QString &pixmapName, const QString &header, bool manage)
{
    if (!page) {
        return nullptr;
    }
    if (ZPageWidgetItem *existing = d->alreadyAdded(page)) {
        return existing;
    }
    ZPageWidgetItem *item = d->addPageFrame(page, itemName, pixmapName, header);
    if (manage) {
        d->manager->addWidget(page);
        d->afterPageAdded(d->manager);
    }
    if (d->search) {
        d->search->pageChanged(item);
    }
    return item;
}

ZPageWidgetItem *ZConfigDialog::addPage(QWidget *page, ZCoreConfigSkeleton *config,
    const QString &itemName, const QString &pixmapName, const QString &header)
{
    if (!page) {
        return nullptr;
    }
    if (ZPageWidgetItem *existing = d->alreadyAdded(page)) {
        return existing;
    }
    ZPageWidgetItem *item = d->addPageFrame(page, itemName, pixmapName, header);
    auto *manager = new ZConfigDialogManager(page, config);
    d->pageManagers.append(ZConfigDialogPrivate::PageManager {page, manager});
    d->connectManager(manager);
    d->afterPageAdded(manager);
    if (d->search) {
        d->search->pageChanged(item); // with its manager's settings now
    }
    return item;
}

bool ZConfigDialog::isSearchEnabled() const
{
    return d->search && d->search->isActive();
}

void ZConfigDialog::setSearchEnabled(bool enabled)
{
    if (enabled && !d->search) {
        d->search = new ConfigDialogSearch(this);
    }
    if (d->search) {
        d->search->setActive(enabled);
    }
}

QString ZConfigDialog::searchText() const
{
    return d->search ? d->search->text() : QString();
}

void ZConfigDialog::setSearchText(const QString &text)
{
    if (isSearchEnabled()) {
        d->search->setText(text);
    }
}

ZConfigDialog *ZConfigDialog::exists(const QString &name)
{
    if (s_registry.isDestroyed()) {
        return nullptr;
    }
    for (const RegistryEntry &entry : std::as_const(*s_registry())) {
        if (entry.name == name) {
            return entry.dialog;
        }
    }
    return nullptr;
}

bool ZConfigDialog::showDialog(const QString &name)
{
    ZConfigDialog *dialog = exists(name);
    if (!dialog) {
        return false;
    }
    dialog->show();
    return true;
}

void ZConfigDialog::updateSettings() { }

void ZConfigDialog::updateWidgets() { }

void ZConfigDialog::updateWidgetsDefault() { }

void ZConfigDialog::updateButtons()
{
    d->updateButtons();
}

void ZConfigDialog::settingsChangedSlot()
{
    d->settingsChanged();
}

void ZConfigDialog::setHelp(const QString &anchor, const QString &appname)
{
    d->helpAnchor = anchor;
    d->helpApp = appname;
}

void ZConfigDialog::showHelp()
{
    ZHelpClient::invokeHelp(d->helpAnchor, d->helpApp);
}

bool ZConfigDialog::hasChanged()
{
    return false;
}

bool ZConfigDialog::isDefault()
{
    return true;
}

void ZConfigDialog::showEvent(QShowEvent *event)
{
    if (!d->shown) {
        updateWidgets();
        d->manager->updateWidgets();
        d->pruneDeadPages();
        for (const ZConfigDialogPrivate::PageManager &entry : std::as_const(d->pageManagers)) {
            entry.manager->updateWidgets();
        }
        d->applyRule();
        d->defaultsRule();
        d->shown = true;
        if (!event->spontaneous()) {
            d->applyOpeningSize();
        }
    }
    ZPageDialog::showEvent(event);
}

void ZConfigDialog::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous()) {
        d->keepUserSize();
    }
    ZPageDialog::hideEvent(event);
}

void ZConfigDialog::onPageRemoved(ZPageWidgetItem *item)
{
    QWidget *frame = item ? item->widget() : nullptr;
    if (!frame) {
        return;
    }
    for (int i = 0; i < d->pageManagers.size(); ++i) {
        const ZConfigDialogPrivate::PageManager entry = d->pageManagers.at(i);
        if (entry.page && frame->isAncestorOf(entry.page)) {
            d->pageManagers.removeAt(i);
            delete entry.manager.data();
            d->updateButtons();
            return;
        }
    }
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigdialog.h"

#include "configdialogsearch_p.h"
#include "defaultsindicator_p.h"
#include "zconfigdialogmanager.h"
#include "zconfigdialogmanager_p.h"
#include "zhelpclient.h"
#include "zpanelkiti18n_p.h"
#include "zpanelkitlogging_p.h"

#include <zconfiggroup.h>
#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>
#include <zlocalizedstring.h>
#include <zpagewidgetitem.h>
#include <zsharedconfig.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {

struct RegistryEntry
{
    QString name;
    ZConfigDialog *dialog;
};
// Every dialog of the process, in the order of construction.
Q_GLOBAL_STATIC(QList<RegistryEntry>, s_registry)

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
    QLabel *lockNote = nullptr; // above the scroll area once a setting of the page is locked
    std::function<void()> pageGrew; // told when the page may want more room

    // Watches the page: a layout request (new font, texts, widgets) may change its size hint,
    // which the layouts above only learn when this frame's own geometry is declared changed.
    void watchPage(QWidget *page) { page->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest && scroll && watched == scroll->widget()) {
            updateGeometry();
            if (pageGrew) {
                pageGrew();
            }
        }
        return QWidget::eventFilter(watched, event);
    }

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

// The frame showSetting() draws around the widget it shows: it lies over the page's frame,
// lets every click through and goes when the widget loses the focus.
class SettingMark : public QWidget
{
public:
    SettingMark(QWidget *host, QWidget *target)
        : QWidget(host)
        , target(target)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        target->installEventFilter(this);
        for (QWidget *w = target->parentWidget(); w && w != host; w = w->parentWidget()) {
            w->installEventFilter(this); // scrolled, moved or resized with it
        }
        host->installEventFilter(this);
        place();
    }

    void place()
    {
        setGeometry(parentWidget()->rect());
        raise();
        show();
        update();
    }

    QPointer<QWidget> target;
    QPointer<QWidget> focusTarget; // the widget whose focus the mark lasts for

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusOut:
            if (watched == focusTarget) {
                deleteLater();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            place();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QWidget *host = parentWidget();
        if (!target || !target->isVisibleTo(host)) {
            return;
        }
        QRect clip = rect();
        for (QWidget *w = target->parentWidget(); w && w != host; w = w->parentWidget()) {
            clip &= QRect(w->mapTo(host, QPoint(0, 0)), w->size());
        }
        QPainter painter(this);
        painter.setClipRect(clip);
        const QColor accent = palette().color(QPalette::Highlight);
        const QRect frame
            = QRect(target->mapTo(host, QPoint(0, 0)), target->size()).adjusted(-3, -3, 3, 3);
        painter.setPen(QPen(accent, 2));
        painter.drawRect(QRectF(frame).adjusted(1, 1, -1, -1));
    }
};

// The widget that takes the focus for @p widget: itself, or the first inside that takes it
// (the checked button of a group box first).
QWidget *focusTargetFor(QWidget *widget)
{
    const auto takes = [](const QWidget *w) {
        return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden();
    };
    if (takes(widget)) {
        return widget;
    }
    const QList<QAbstractButton *> buttons = widget->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->isChecked() && takes(button)) {
            return button;
        }
    }
    const QList<QWidget *> inside = widget->findChildren<QWidget *>();
    for (QWidget *w : inside) {
        if (takes(w)) {
            return w;
        }
    }
    return nullptr;
}

} // namespace

class ZConfigDialogPrivate
{
public:
    struct PageManager
    {
        QPointer<QWidget> page;
        QPointer<ZConfigDialogManager> manager; // a child of the page
        QPointer<ZCoreConfigSkeleton> config; // the application's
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
    void updateLockNotes();
    QStringList unsavedLabels() const;
    void showUnsaved();
    void afterPageAdded(ZConfigDialogManager *manager);
    void applyOpeningSize();
    void scheduleGrowth();
    void growToFit();
    void keepUserSize();
    void pruneDeadPages();
    ZPageWidgetItem *alreadyAdded(const QWidget *page) const;
    ZPageWidgetItem *addPageFrame(
        QWidget *page, const QString &itemName, const QString &pixmapName, const QString &header);

    ZConfigDialog *const q;
    QString helpAnchor;
    QString helpApp;
    bool shown = false;
    bool updatingButtons = false; // while this dialog's button update runs
    bool updateRequested = false; // an update was asked for while one ran
    bool generatedName = false; // "SettingsDialog-" and the address: differs from run to run
    QSize openingSize; // the size given at the first show; invalid when the application chose
    ZConfigDialogManager *manager = nullptr; // a child of the dialog
    QPointer<ZCoreConfigSkeleton> config; // the main manager's, the application's
    QList<PageManager> pageManagers;
    QLabel *unsavedMessage = nullptr; // in the dialog's layout, made at the first failed save
    bool growthScheduled = false;
    bool indicatorsVisible = false;
    DefaultsIndicatorPainter *indicatorPainter = nullptr; // a child of the dialog, made when on
    bool okPressed = false; // OK closed the dialog; a failed save then shows it again
    ConfigDialogSearch *search = nullptr; // a child of the dialog, made when first switched on
    QPointer<QWidget> settingMark; // of showSetting(), a child of a page's frame
    QHash<QString, QStringList> keywords; // by setting name
};

void ZConfigDialogPrivate::connectManager(ZConfigDialogManager *m)
{
    m->setResetToDefaultOffered(true);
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
    if (!alive) {
        return;
    }
    showUnsaved();
    Q_EMIT q->settingsChanged(q->objectName());
}

namespace {

// What the user knows a setting by: the label beside its widget, the widget's own text, or
// else the setting's label or name.
QString settingLabel(const QObject *root, ZCoreConfigSkeleton *config, const QString &name)
{
    const QString objectName = QLatin1String("zcfg_") + name;
    QString label;
    const auto *widget = root ? root->findChild<QWidget *>(objectName) : nullptr;
    if (widget) {
        const QList<QLabel *> labels = widget->window()->findChildren<QLabel *>();
        for (const QLabel *candidate : labels) {
            if (candidate->buddy() == widget) {
                label = candidate->text();
                break;
            }
        }
        if (label.isEmpty()) {
            if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
                label = button->text();
            } else if (const auto *box = qobject_cast<const QGroupBox *>(widget)) {
                label = box->title();
            }
        }
    }
    if (label.isEmpty() && config) {
        if (const ZConfigSkeletonItem *item = config->findItem(name)) {
            label = item->label();
        }
    }
    label = ZLocalizedString::removeAcceleratorMarker(label).trimmed();
    if (label.endsWith(QLatin1Char(':'))) {
        label.chop(1);
    }
    return label.isEmpty() ? name : label;
}

} // namespace

// The labels of the settings the managers could not save, in page order.
QStringList ZConfigDialogPrivate::unsavedLabels() const
{
    QStringList labels;
    const auto add
        = [&labels](const QObject *root, ZCoreConfigSkeleton *skeleton, const QStringList &names) {
              for (const QString &name : names) {
                  const QString label = settingLabel(root, skeleton, name);
                  if (!labels.contains(label)) {
                      labels.append(label);
                  }
              }
          };
    add(q, config, manager->unsavedSettings());
    for (const PageManager &entry : pageManagers) {
        if (entry.manager) {
            add(entry.page, entry.config, entry.manager->unsavedSettings());
        }
    }
    return labels;
}

// Says which settings the store did not keep, in a line above the buttons; a dialog that OK
// closed comes back to say it.
void ZConfigDialogPrivate::showUnsaved()
{
    const QStringList labels = unsavedLabels();
    const bool fromOk = okPressed;
    if (labels.isEmpty()) {
        if (unsavedMessage) {
            unsavedMessage->hide();
            unsavedMessage->clear();
        }
        return;
    }
    qCWarning(ZPANELKIT_LOG) << "ZConfigDialog" << q->objectName()
                             << "- these settings could not be saved:" << labels;
    if (!unsavedMessage) {
        unsavedMessage = new QLabel(q);
        unsavedMessage->setObjectName(QStringLiteral("unsavedSettingsMessage"));
        unsavedMessage->setWordWrap(true);
        unsavedMessage->setTextFormat(Qt::PlainText);
        unsavedMessage->setForegroundRole(QPalette::HighlightedText);
        unsavedMessage->setBackgroundRole(QPalette::Highlight);
        unsavedMessage->setAutoFillBackground(true);
        unsavedMessage->setMargin(q->style()->pixelMetric(QStyle::PM_LayoutTopMargin) / 2);
        if (auto *box = qobject_cast<QBoxLayout *>(q->layout())) {
            const int at = box->indexOf(q->buttonBox());
            box->insertWidget(at < 0 ? box->count() : at, unsavedMessage);
        }
    }
    unsavedMessage->setText(zi18ndcp(ZPANELKIT_DOMAIN, "@info the settings dialog could not save",
        "This setting could not be saved: %2", "These %1 settings could not be saved: %2",
        labels.size())
                                .subs(QLocale().createSeparatedList(labels))
                                .toString());
    unsavedMessage->show();
    // OK has hidden the dialog already; it comes back unless it is on its way out.
    if (fromOk && !q->isVisible() && !q->testAttribute(Qt::WA_DeleteOnClose)) {
        q->show();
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
    // A setting the store did not keep is still to be applied.
    for (const PageManager &entry : std::as_const(pageManagers)) {
        if (!entry.manager->unsavedSettings().isEmpty()) {
            pageChanged = true;
            break;
        }
    }
    if (manager->hasChanged() || !manager->unsavedSettings().isEmpty()) {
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

// A page with widgets disabled because their settings are locked says so above its widgets
// (each of those widgets says it in its tool tip).
void ZConfigDialogPrivate::updateLockNotes()
{
    QList<QWidget *> locked;
    const QList<ZConfigDialogManager *> managers = q->findChildren<ZConfigDialogManager *>();
    for (const ZConfigDialogManager *m : managers) {
        const QList<ZConfigDialogManagerInternal::Binding> bindings
            = ZConfigDialogManagerInternal::bindings(m);
        for (const ZConfigDialogManagerInternal::Binding &binding : bindings) {
            if (binding.item->isImmutable() && !binding.widget->isEnabled()) {
                locked.append(binding.widget);
            }
        }
    }
    const QList<ZPageWidgetItem *> items = q->pages();
    for (const ZPageWidgetItem *item : items) {
        auto *frame = dynamic_cast<PageFrame *>(item->widget());
        if (!frame || !frame->scroll || !frame->scroll->widget()) {
            continue;
        }
        const QWidget *page = frame->scroll->widget();
        const bool any = std::any_of(locked.cbegin(), locked.cend(),
            [page](const QWidget *w) { return page->isAncestorOf(w); });
        if (any && !frame->lockNote) {
            frame->lockNote = new QLabel(frame);
            frame->lockNote->setObjectName(QStringLiteral("lockedSettingsNote"));
            frame->lockNote->setWordWrap(true);
            frame->lockNote->setText(ZPanelKitI18n::trc("@info",
                "Settings on this page that are locked by the system configuration cannot be "
                "changed."));
            if (auto *box = qobject_cast<QBoxLayout *>(frame->layout())) {
                box->insertWidget(0, frame->lockNote);
            }
        }
        if (frame->lockNote) {
            frame->lockNote->setVisible(any);
        }
    }
}

void ZConfigDialogPrivate::updateButtons()
{
    // The slots reached from widgetModified() may well ask for another update, for instance by
    // correcting a value the user entered: that request is remembered and run once the current
    // one is done, so that the buttons end up matching the widgets. Other dialogs are not held
    // up by this one.
    if (updatingButtons) {
        updateRequested = true;
        return;
    }
    updatingButtons = true;
    const QPointer<ZConfigDialog> alive(q);
    // A slot that asks for an update every time would never let go: it gets a few rounds.
    constexpr int maxRounds = 8;
    int round = 0;
    do {
        updateRequested = false;
        applyRule();
        defaultsRule();
        updateLockNotes();
        Q_EMIT q->widgetModified();
        if (!alive) {
            return; // closed and destroyed from a slot
        }
    } while (updateRequested && ++round < maxRounds);
    if (updateRequested) {
        qCWarning(ZPANELKIT_LOG) << "ZConfigDialog" << q->objectName()
                                 << "- a slot of widgetModified() asks for a button update "
                                    "every time; stopped after"
                                 << maxRounds << "rounds";
        updateRequested = false;
    }
    updatingButtons = false;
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
    frame->pageGrew = [this]() { scheduleGrowth(); };
    frame->watchPage(page);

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

// Several layout requests of one edit make one growth, once the layouts have settled.
void ZConfigDialogPrivate::scheduleGrowth()
{
    if (growthScheduled || !q->isVisible()) {
        return;
    }
    growthScheduled = true;
    QTimer::singleShot(0, q, [this]() {
        growthScheduled = false;
        growToFit();
    });
}

// A page that wants more room than the open dialog gives it (a larger font chosen on it, say)
// makes the dialog grow, within the screen, rather than hide behind scroll bars and cut its
// texts. The dialog never shrinks by itself: a size the user chose stays.
void ZConfigDialogPrivate::growToFit()
{
    if (!q->isVisible() || q->isMaximized() || q->isFullScreen()) {
        return;
    }
    if (QLayout *layout = q->layout()) {
        layout->invalidate();
        layout->activate();
    }
    const QSize before = q->size();
    const QSize grown = before.expandedTo(q->sizeHint().boundedTo(availableRoom(q)));
    if (grown == before) {
        return;
    }
    q->resize(grown);
    // Grown by the dialog, not the user: not a size to keep for the next opening.
    if (openingSize == before) {
        openingSize = q->size();
    }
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
    connect(ok, &QAbstractButton::clicked, this, [this]() { d->okPressed = true; });
    connect(ok, &QAbstractButton::clicked, this, &ZConfigDialog::updateSettings);
    connect(apply, &QAbstractButton::clicked, this, [this]() { d->okPressed = false; });
    connect(apply, &QAbstractButton::clicked, this, &ZConfigDialog::updateSettings);
    connect(apply, &QAbstractButton::clicked, this, [this]() { d->updateButtons(); });
    connect(cancel, &QAbstractButton::clicked, this, &ZConfigDialog::updateWidgets);
    connect(defaults, &QAbstractButton::clicked, this, &ZConfigDialog::updateWidgetsDefault);
    connect(defaults, &QAbstractButton::clicked, this, [this]() { d->updateButtons(); });
    connect(help, &QAbstractButton::clicked, this, &ZConfigDialog::showHelp);
    connect(this, &ZPageDialog::pageRemoved, this, &ZConfigDialog::onPageRemoved);

    d->manager = new ZConfigDialogManager(this, config);
    d->config = config;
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
        if (d->indicatorsVisible) {
            // The manager marks the widgets it binds now only at its next refresh: ask for one.
            d->manager->setDefaultsIndicatorsVisible(false);
            d->manager->setDefaultsIndicatorsVisible(true);
        }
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
    d->pageManagers.append(ZConfigDialogPrivate::PageManager {page, manager, config});
    d->connectManager(manager);
    d->afterPageAdded(manager);
    manager->setDefaultsIndicatorsVisible(d->indicatorsVisible);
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

bool ZConfigDialog::defaultsIndicatorsVisible() const
{
    return d->indicatorsVisible;
}

void ZConfigDialog::setDefaultsIndicatorsVisible(bool visible)
{
    if (visible == d->indicatorsVisible) {
        return;
    }
    d->indicatorsVisible = visible;
    if (visible && !d->indicatorPainter) {
        d->indicatorPainter = new DefaultsIndicatorPainter(this);
    }
    d->manager->setDefaultsIndicatorsVisible(visible);
    d->pruneDeadPages();
    for (const ZConfigDialogPrivate::PageManager &entry : std::as_const(d->pageManagers)) {
        entry.manager->setDefaultsIndicatorsVisible(visible);
    }
}

void ZConfigDialog::setSettingKeywords(const QString &name, const QStringList &keywords)
{
    QStringList words;
    for (const QString &word : keywords) {
        if (!word.trimmed().isEmpty()) {
            words.append(word.trimmed());
        }
    }
    if (words == d->keywords.value(name)) {
        return;
    }
    if (words.isEmpty()) {
        d->keywords.remove(name);
    } else {
        d->keywords.insert(name, words);
    }
    if (d->search) {
        d->search->textsChanged();
    }
}

QStringList ZConfigDialog::settingKeywords(const QString &name) const
{
    return d->keywords.value(name);
}

bool ZConfigDialog::showSetting(const QString &name)
{
    // The dialog's own skeleton first, then the pages' in the order they were added.
    QList<ZConfigDialogManager *> managers {d->manager};
    d->pruneDeadPages();
    for (const ZConfigDialogPrivate::PageManager &entry : std::as_const(d->pageManagers)) {
        managers.append(entry.manager);
    }
    QWidget *widget = nullptr;
    for (const ZConfigDialogManager *manager : std::as_const(managers)) {
        const QList<ZConfigDialogManagerInternal::Binding> bindings
            = ZConfigDialogManagerInternal::bindings(manager);
        for (const ZConfigDialogManagerInternal::Binding &binding : bindings) {
            if (binding.item->name() == name) {
                widget = binding.widget;
                break;
            }
        }
        if (widget) {
            break;
        }
    }
    ZPageWidgetItem *page = nullptr;
    const QList<ZPageWidgetItem *> items = pages();
    for (ZPageWidgetItem *item : items) {
        if (widget && item->widget() && item->widget()->isAncestorOf(widget)) {
            page = item; // the innermost: sub-pages follow their parents
        }
    }
    if (!page) {
        return false;
    }
    if (!searchText().isEmpty()) {
        setSearchText(QString()); // the page must be one to choose
    }
    if (!isVisible()) {
        show();
    }
    setCurrentPage(page);
    QWidget *frame = page->widget();
    revealWidget(widget, frame);
    delete d->settingMark.data();
    auto *mark = new SettingMark(frame, widget);
    d->settingMark = mark;
    QWidget *focus = focusTargetFor(widget);
    mark->focusTarget = focus;
    if (focus) {
        focus->setFocus(Qt::OtherFocusReason);
    }
    // A page shown for the first time is laid out from the event loop: scroll once it is.
    const QPointer<QWidget> target(widget);
    const auto scroll = [frame, target]() {
        if (!target) {
            return;
        }
        for (QWidget *w = target->parentWidget(); w && w != frame; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(target);
            }
        }
    };
    scroll();
    QTimer::singleShot(0, mark, scroll);
    return true;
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
    d->okPressed = false;
    if (!d->shown) {
        updateWidgets();
        d->manager->updateWidgets();
        d->pruneDeadPages();
        for (const ZConfigDialogPrivate::PageManager &entry : std::as_const(d->pageManagers)) {
            entry.manager->updateWidgets();
        }
        d->applyRule();
        d->defaultsRule();
        d->updateLockNotes();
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

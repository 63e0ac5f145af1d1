// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigdialogmanager.h"
#include "zconfigdialogmanager_p.h"

#include "zpanelkiti18n_p.h"
#include "zpanelkitlogging_p.h"

#include <zconfig.h>
#include <zconfiggui.h>
#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace {
// Shortcut, colour and font settings of every process that loads this library keep the
// configuration's own text form (ZPanelKit6::ConfigGui), whatever the application links.
void registerConfigValueFormats()
{
    ZConfigGui::registerValueFormats();
}
} // namespace
Q_CONSTRUCTOR_FUNCTION(registerConfigValueFormats)

namespace {

const char s_prefix[] = "zcfg_";
constexpr int s_prefixLength = sizeof(s_prefix) - 1;
const char s_indicatorProperty[] = "_zorvan_highlight_neutral";
const char *const s_boundProperties[4] = {"minValue", "minimum", "maxValue", "maximum"};

// The two process-wide tables, created on first use and kept until the process ends.
QHash<QString, QByteArray> &valuePropertyTable()
{
    static QHash<QString, QByteArray> table;
    return table;
}

QHash<QString, QByteArray> &changeSignalTable()
{
    static QHash<QString, QByteArray> table;
    return table;
}

inline bool hasPrefix(const QString &objectName)
{
    return objectName.startsWith(QLatin1String(s_prefix, s_prefixLength));
}

// A dynamic override ("zcfg_property", "zcfg_propertyNotify") as a byte array, or empty.
QByteArray byteArrayOverride(const QWidget *widget, const char *name)
{
    // Looking among the few dynamic properties first spares the search through every declared
    // property of the class that QObject::property() starts with.
    if (!widget->dynamicPropertyNames().contains(name)) {
        return QByteArray();
    }
    const QVariant value = widget->property(name);
    if (!value.isValid()) {
        return QByteArray();
    }
    if (value.canConvert<QByteArray>()) {
        return value.toByteArray();
    }
    qCWarning(ZPANELKIT_LOG) << name << "on" << widget->metaObject()->className()
                             << "is not of type ByteArray";
    return QByteArray();
}

// The index of the property the USER property of @p mo names, looked up in @p mo; -1 without one.
int userPropertyIndex(const QMetaObject *mo)
{
    const char *name = mo->userProperty().name();
    return name ? mo->indexOfProperty(name) : -1;
}

} // namespace

class ZConfigDialogManagerPrivate;

namespace {

// Takes one bound widget's change signal for the manager, so that the handling knows the widget
// without QObject::sender(), which walks every connection made to its receiver (a page of many
// widgets would cost quadratic time). The slot has the manager's signature, "onWidgetModified()".
class WidgetModifiedRelay : public QObject
{
    Q_OBJECT
public:
    WidgetModifiedRelay(ZConfigDialogManagerPrivate *manager, QWidget *widget)
        : m_manager(manager)
        , m_widget(widget)
    {
    }

public Q_SLOTS:
    void onWidgetModified();

private:
    ZConfigDialogManagerPrivate *const m_manager; // owns the relay
    QWidget *const m_widget; // the sender; alive whenever its signal arrives
};

} // namespace

class ZConfigDialogManagerPrivate
{
public:
    ZConfigDialogManagerPrivate(
        ZConfigDialogManager *qq, ZCoreConfigSkeleton *skeleton, QWidget *root)
        : q(qq)
        , conf(skeleton)
        , rootWidget(root)
    {
    }

    static ZConfigDialogManagerPrivate *get(const ZConfigDialogManager *manager)
    {
        return manager->d.get();
    }

    bool isExclusiveGroupBox(const QWidget *widget) const
    {
        const auto it = exclusiveGroupBoxes.constFind(widget);
        // A destroyed group box leaves a null guard behind, so a new widget at its address is
        // not mistaken for it.
        return it != exclusiveGroupBoxes.constEnd() && !it.value().isNull();
    }

    // A later widget for the same setting replaces the earlier one, in its place.
    void bind(const QString &name, QWidget *widget)
    {
        const auto it = boundIndex.constFind(name);
        if (it != boundIndex.constEnd()) {
            bound[it.value()].widget = widget;
        } else {
            boundIndex.insert(name, bound.size());
            bound.push_back({name, widget});
        }
    }

    QWidget *boundWidget(const QString &name) const
    {
        const auto it = boundIndex.constFind(name);
        return it == boundIndex.constEnd() ? nullptr : bound[it.value()].widget.data();
    }

    /**
     * Calls @p visit(name, widget, item) for every bound widget that still exists, in binding
     * order, until it returns false; a missing setting is reported and skipped. Widgets bound
     * while this runs are visited too.
     */
    template<typename Visit>
    void forEachBound(Visit visit) const
    {
        for (size_t i = 0; i < bound.size(); ++i) {
            QWidget *widget = bound[i].widget.data();
            if (!widget) {
                continue;
            }
            const QString name = bound[i].name; // a copy: visiting may bind more widgets
            ZConfigSkeletonItem *item = conf->findItem(name);
            if (!item) {
                qCWarning(ZPANELKIT_LOG) << "The setting" << name << "has disappeared!";
                continue;
            }
            if (!visit(name, widget, item)) {
                return;
            }
        }
    }

    // What the lookups need to know of a class, worked out once per class: its name and its
    // direct base class's name as table keys, and whether it is a combo box that keeps
    // QComboBox's own USER property.
    struct ClassFacts
    {
        QString name;
        QString superName;
        bool plainComboBox = false;
        // Which of the bound properties "minValue", "minimum", "maxValue", "maximum" it declares.
        std::array<bool, 4> bounds = {false, false, false, false};
    };

    const ClassFacts &classFacts(const QMetaObject *mo) const
    {
        auto it = classFactsCache.constFind(mo);
        if (it == classFactsCache.constEnd()) {
            ClassFacts facts;
            facts.name = QString::fromLatin1(mo->className());
            if (const QMetaObject *super = mo->superClass()) {
                facts.superName = QString::fromLatin1(super->className());
            }
            facts.plainComboBox = mo->inherits(&QComboBox::staticMetaObject)
                && userPropertyIndex(&QComboBox::staticMetaObject) == userPropertyIndex(mo);
            for (int i = 0; i < 4; ++i) {
                facts.bounds[i] = mo->indexOfProperty(s_boundProperties[i]) != -1;
            }
            it = classFactsCache.insert(mo, facts);
        }
        return it.value();
    }

    void updateWidgetIndicator(const QString &name, QWidget *widget);
    void updateAllWidgetIndicators();
    void handleWidgetModified(QObject *sender);
    bool writeWidgets(const QSet<QString> *only);
    bool differs(const QString &name, QWidget *widget, const ZConfigSkeletonItem *item) const;
    void showStored(const QString &name, QWidget *widget, const ZConfigSkeletonItem *item);
    void beforeReload();
    void afterReload();

    struct BoundWidget
    {
        QString name;
        QPointer<QWidget> widget;
    };

    ZConfigDialogManager *const q;
    const QPointer<ZCoreConfigSkeleton> conf; // owned by the application
    const QPointer<QWidget> rootWidget; // the manager's parent

    // The widgets are the application's; a destroyed one leaves a null guard and is skipped.
    std::vector<BoundWidget> bound; // in binding order
    QHash<QString, size_t> boundIndex; // setting name -> position in bound
    QHash<QString, QPointer<QWidget>> buddyLabels;
    QHash<const QWidget *, QPointer<QWidget>> exclusiveGroupBoxes;
    std::vector<std::unique_ptr<WidgetModifiedRelay>> relays;
    bool defaultsIndicatorsVisible = false;
    bool writingWidgets = false; // within updateWidgets()
    // Between the skeleton's aboutToReload() and its configChanged(): the settings whose widgets
    // showed the stored value, which the reload may then change.
    bool reloading = false;
    QSet<QString> unedited;
    // Settings whose stored value the widget cannot show (an index past the buttons, a date
    // before the minimum): the value stored and the nearest one the widget shows instead, which
    // counts as unchanged as long as the setting keeps that value.
    struct Unshowable
    {
        QVariant stored;
        QVariant shown;
    };
    QHash<QString, Unshowable> unshowable;
    QSet<QString> warnedUnshowable; // once per setting
    QStringList unsaved; // stored by the last updateSettings(), whose save failed
    std::function<void(QWidget *)> addWidgetObserver;
    bool resetOffered = false;
    bool holdsDefault(QWidget *widget) const
    {
        for (const BoundWidget &entry : bound) {
            if (entry.widget == widget) {
                const ZConfigSkeletonItem *item = conf ? conf->findItem(entry.name) : nullptr;
                return !item || q->property(widget) == item->getDefault();
            }
        }
        return true;
    }
    QSet<QString> lockExplained; // settings whose widgets say why they are disabled
    // The tool tips the widgets and buddies of locked settings had before they said why.
    QHash<QString, QPair<QString, QString>> tipsBeforeLock;
    static void explainLock(QWidget *widget);
    // The bound widgets and their parts whose context menu offers the reset, to the setting.
    QHash<QObject *, QString> resetSources;
    void offerReset(const QString &name, QWidget *widget);
    void showContextMenu(const QString &name, QWidget *source, const QPoint &globalPos);
    // Meta-objects outlive the widgets of their class, which the manager sees.
    mutable QHash<const QMetaObject *, ClassFacts> classFactsCache;
};

void WidgetModifiedRelay::onWidgetModified()
{
    m_manager->handleWidgetModified(m_widget);
}

void ZConfigDialogManagerPrivate::updateWidgetIndicator(const QString &name, QWidget *widget)
{
    if (!widget || !conf) {
        return;
    }
    const ZConfigSkeletonItem *item = conf->findItem(name);
    if (!item) {
        return;
    }
    const QVariant value = q->property(widget);
    const bool highlight = defaultsIndicatorsVisible && !(value == item->getDefault());

    if (isExclusiveGroupBox(widget)) {
        const int checked = value.toInt();
        const QList<QAbstractButton *> buttons = widget->findChildren<QAbstractButton *>();
        for (int i = 0; i < buttons.size(); ++i) {
            QAbstractButton *button = buttons.at(i);
            button->setProperty(s_indicatorProperty, highlight && i == checked);
            button->update();
        }
    } else {
        widget->setProperty(s_indicatorProperty, highlight);
        widget->update();
    }
}

void ZConfigDialogManagerPrivate::updateAllWidgetIndicators()
{
    // By position: the list may grow while widgets react to the refresh.
    for (size_t i = 0; i < bound.size(); ++i) {
        const QString name = bound[i].name;
        updateWidgetIndicator(name, bound[i].widget.data());
    }
}

void ZConfigDialogManagerPrivate::handleWidgetModified(QObject *sender)
{
    if (QWidget *widget = qobject_cast<QWidget *>(sender)) {
        QString name = widget->objectName();
        if (!hasPrefix(name)) {
            // A button of an exclusive group box speaks for its group box.
            widget = widget->parentWidget();
            name = widget ? widget->objectName() : QString();
        }
        // While updateWidgets() writes, the refresh of all indicators that follows covers this.
        if (widget && !writingWidgets) {
            const QString settingName = name.mid(s_prefixLength);
            updateWidgetIndicator(settingName, boundWidget(settingName));
        }
    }
    Q_EMIT q->widgetModified();
}

// A following skeleton reloads settings another process changed. Only the widgets the user
// has not edited may show the new values: afterwards every unedited widget would compare as
// changed, so they are told apart before.
void ZConfigDialogManagerPrivate::beforeReload()
{
    reloading = true;
    unedited.clear();
    forEachBound([this](const QString &name, QWidget *widget, ZConfigSkeletonItem *item) {
        if (!differs(name, widget, item)) {
            unedited.insert(name);
        }
        return true;
    });
}

void ZConfigDialogManagerPrivate::afterReload()
{
    if (!reloading) {
        return; // the configChanged() of a save()
    }
    reloading = false;
    const QSet<QString> names = std::exchange(unedited, QSet<QString>());
    writeWidgets(&names);
    // Edited widgets may now equal the stored values, or differ from them: the buttons that
    // follow the edits need to look again even when no widget changed.
    QTimer::singleShot(0, q, &ZConfigDialogManager::widgetModified);
    updateAllWidgetIndicators();
}

// Whether @p widget shows something else than @p item holds, a value the widget cannot show
// and the nearest one it shows instead counting as the same.
bool ZConfigDialogManagerPrivate::differs(
    const QString &name, QWidget *widget, const ZConfigSkeletonItem *item) const
{
    const QVariant value = q->property(widget);
    if (item->equalsValue(value)) {
        return false;
    }
    const auto it = unshowable.constFind(name);
    return it == unshowable.constEnd() || !(it->shown == value) || !item->equalsValue(it->stored);
}

namespace {
// A value as a log line shows it: long texts are cut.
QString loggedValue(const QVariant &value)
{
    constexpr int maxLength = 80;
    QString text = value.toString();
    if (text.isEmpty() && value.isValid() && !value.canConvert<QString>()) {
        text = QString::fromLatin1(value.typeName());
    }
    if (text.size() > maxLength) {
        text = text.left(maxLength - 1) + QChar(0x2026);
    }
    return text;
}
} // namespace

// Shows @p item's current value in @p widget. A value the widget cannot show leaves it at the
// nearest one it can (the last button for an index past them), remembered so that it does not
// count as an edit, and is reported once.
void ZConfigDialogManagerPrivate::showStored(
    const QString &name, QWidget *widget, const ZConfigSkeletonItem *item)
{
    const QVariant value = item->currentValue();
    q->setProperty(widget, value);
    // A widget the manager cannot read has been reported as not handled.
    const bool exclusive = isExclusiveGroupBox(widget);
    const bool readable = exclusive || !q->getCustomProperty(widget).isEmpty()
        || !q->getUserProperty(widget).isEmpty() || qobject_cast<QComboBox *>(widget);
    if (!readable) {
        return;
    }
    QVariant shown = q->property(widget);
    QList<QAbstractButton *> buttons;
    if (exclusive) {
        buttons = widget->findChildren<QAbstractButton *>();
    }
    // Only a value of the setting's own type that lies beyond what the widget offers is one it
    // cannot show; a widget of another kind than the setting is the page's own affair.
    if (item->equalsValue(shown) || shown.metaType() != value.metaType()
        || (exclusive && buttons.isEmpty())) {
        unshowable.remove(name);
        return;
    }
    if (exclusive && value.toInt() >= buttons.size()) {
        buttons.constLast()->setChecked(true);
        shown = q->property(widget);
    }
    unshowable.insert(name, Unshowable {value, shown});
    if (!warnedUnshowable.contains(name)) {
        warnedUnshowable.insert(name);
        qCWarning(ZPANELKIT_LOG).nospace()
            << "The stored value of " << name << " (" << loggedValue(value).toUtf8().constData()
            << ") cannot be shown by " << widget->metaObject()->className() << "; it shows "
            << loggedValue(shown).toUtf8().constData();
    }
}

// A widget disabled because its setting is locked says why in its tool tip, after its own.
void ZConfigDialogManagerPrivate::explainLock(QWidget *widget)
{
    if (!widget) {
        return;
    }
    const QString why = ZPanelKitI18n::trc("@info:tooltip",
        "This setting is locked by the system configuration and cannot be changed.");
    const QString tip = widget->toolTip();
    if (tip.isEmpty()) {
        widget->setToolTip(why);
    } else if (Qt::mightBeRichText(tip)) {
        widget->setToolTip(
            tip + QStringLiteral("<p>") + why.toHtmlEscaped() + QStringLiteral("</p>"));
    } else {
        widget->setToolTip(tip + QStringLiteral("\n\n") + why);
    }
}

// Writes the settings' current values into the bound widgets (only those of @p only, when
// given), with the manager's signals blocked; immutable settings disable their widgets. True
// when a widget changed.
bool ZConfigDialogManagerPrivate::writeWidgets(const QSet<QString> *only)
{
    bool changed = false;
    const bool wereBlocked = q->signalsBlocked();
    q->blockSignals(true);
    const bool wasWriting = writingWidgets;
    writingWidgets = true;

    forEachBound(
        [this, &changed, only](const QString &name, QWidget *widget, ZConfigSkeletonItem *item) {
            // A lock also disables an edited widget: its value could not be saved.
            if (item->isImmutable()) {
                widget->setEnabled(false);
                QWidget *buddy = buddyLabels.value(name);
                if (buddy) {
                    buddy->setEnabled(false);
                }
                if (!lockExplained.contains(name)) {
                    lockExplained.insert(name);
                    tipsBeforeLock.insert(
                        name, {widget->toolTip(), buddy ? buddy->toolTip() : QString()});
                    explainLock(widget);
                    explainLock(buddy);
                }
            } else if (lockExplained.remove(name)) {
                // The lock was lifted: the widget is editable again, as it was.
                const QPair<QString, QString> tips = tipsBeforeLock.take(name);
                widget->setEnabled(true);
                widget->setToolTip(tips.first);
                if (QWidget *buddy = buddyLabels.value(name)) {
                    buddy->setEnabled(true);
                    buddy->setToolTip(tips.second);
                }
            }
            if (only && !only->contains(name)) {
                return true;
            }
            if (differs(name, widget, item)) {
                showStored(name, widget, item);
                changed = true;
            }
            return true;
        });

    writingWidgets = wasWriting;
    q->blockSignals(wereBlocked);
    return changed;
}

// The widget and its parts (a spin box's line edit, a text edit's viewport, a group box's
// buttons) open the menu with the reset.
void ZConfigDialogManagerPrivate::offerReset(const QString &name, QWidget *widget)
{
    if (!widget) {
        return;
    }
    QList<QWidget *> sources = widget->findChildren<QWidget *>();
    sources.prepend(widget);
    for (QWidget *source : std::as_const(sources)) {
        if (!resetSources.contains(source)) {
            resetSources.insert(source, name);
            source->installEventFilter(q);
            QObject::connect(
                source, &QObject::destroyed, q, [this, source]() { resetSources.remove(source); });
        }
    }
}

void ZConfigDialogManagerPrivate::showContextMenu(
    const QString &name, QWidget *source, const QPoint &globalPos)
{
    QWidget *widget = boundWidget(name);
    const ZConfigSkeletonItem *item = conf ? conf->findItem(name) : nullptr;
    if (!widget || !item) {
        return;
    }
    // The widget's own entries first, where it has a standard menu.
    QMenu *menu = nullptr;
    if (auto *edit = qobject_cast<QTextEdit *>(widget)) {
        menu = edit->createStandardContextMenu(edit->viewport()->mapFromGlobal(globalPos));
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        menu = plain->createStandardContextMenu(plain->viewport()->mapFromGlobal(globalPos));
    } else if (auto *line = qobject_cast<QLineEdit *>(source)) {
        menu = line->createStandardContextMenu();
    } else if (auto *lineOfWidget = widget->findChild<QLineEdit *>()) {
        if (qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QComboBox *>(widget)) {
            menu = lineOfWidget->createStandardContextMenu();
        }
    }
    if (!menu) {
        menu = new QMenu;
    }
    if (!menu->isEmpty()) {
        menu->addSeparator();
    }
    QAction *reset = menu->addAction(ZPanelKitI18n::trc("@action:inmenu", "Reset to Default"));
    reset->setObjectName(QStringLiteral("zcfg_resetToDefault"));
    // A locked setting's widget is disabled: nothing to reset there.
    reset->setEnabled(widget->isEnabled() && !item->isImmutable()
        && !(q->property(widget) == item->getDefault()));
    bool picked = false;
    QObject::connect(reset, &QAction::triggered, menu, [&picked]() { picked = true; });
    const QPointer<ZConfigDialogManager> alive(q);
    menu->exec(globalPos);
    delete menu;
    if (!alive || !picked) {
        return;
    }
    // Another edit may have taken the setting away meanwhile.
    widget = boundWidget(name);
    item = conf ? conf->findItem(name) : nullptr;
    if (!widget || !item) {
        return;
    }
    q->setProperty(widget, item->getDefault());
    // Not every change signal reports a programmatic change (a combo box's activated()).
    handleWidgetModified(widget);
}

ZConfigDialogManager::ZConfigDialogManager(QWidget *parent, ZCoreConfigSkeleton *conf)
    : QObject(parent)
    , d(new ZConfigDialogManagerPrivate(this, conf, parent))
{
    if (!conf) {
        qCWarning(ZPANELKIT_LOG) << "ZConfigDialogManager without a configuration skeleton binds"
                                 << "no widget";
    } else {
        connect(conf, &ZCoreConfigSkeleton::aboutToReload, this, [this]() { d->beforeReload(); });
        connect(conf, &ZCoreConfigSkeleton::configChanged, this, [this]() { d->afterReload(); });
    }
    initMaps();
    parseChildren(parent, true);
}

ZConfigDialogManager::~ZConfigDialogManager() = default;

void ZConfigDialogManager::initMaps()
{
    QHash<QString, QByteArray> &properties = valuePropertyTable();
    if (properties.isEmpty()) {
        properties.insert(QStringLiteral("ZButtonGroup"), QByteArrayLiteral("current"));
        properties.insert(QStringLiteral("ZColorButton"), QByteArrayLiteral("color"));
        properties.insert(QStringLiteral("ZColorCombo"), QByteArrayLiteral("color"));
        properties.insert(QStringLiteral("ZKeySequenceWidget"), QByteArrayLiteral("keySequence"));
    }

    QHash<QString, QByteArray> &changeSignals = changeSignalTable();
    if (changeSignals.isEmpty()) {
        const struct
        {
            const char *className;
            const char *signal;
        } rows[] = {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
            {"QCheckBox", "2checkStateChanged(Qt::CheckState)"},
#else
            // QCheckBox::checkStateChanged arrives with Qt 6.7.
            {"QCheckBox", "2stateChanged(int)"},
#endif
            {"QPushButton", "2clicked(bool)"},
            {"QRadioButton", "2toggled(bool)"},
            {"QGroupBox", "2toggled(bool)"},
            {"QComboBox", "2activated(int)"},
            {"QDateEdit", "2dateChanged(QDate)"},
            {"QTimeEdit", "2timeChanged(QTime)"},
            {"QDateTimeEdit", "2dateTimeChanged(QDateTime)"},
            {"QDial", "2valueChanged(int)"},
            {"QDoubleSpinBox", "2valueChanged(double)"},
            {"QLineEdit", "2textChanged(QString)"},
            {"QSlider", "2valueChanged(int)"},
            {"QSpinBox", "2valueChanged(int)"},
            {"QTextEdit", "2textChanged()"},
            // QTextBrowser::sourceChanged carries the new source as a QUrl.
            {"QTextBrowser", "2sourceChanged(QUrl)"},
            {"QPlainTextEdit", "2textChanged()"},
            {"QTabWidget", "2currentChanged(int)"},
            {"ZComboBox", "2activated(int)"},
            {"ZFontComboBox", "2activated(int)"},
            {"ZFontRequester", "2fontSelected(QFont)"},
            {"ZFontChooser", "2fontSelected(QFont)"},
            {"ZColorCombo", "2activated(QColor)"},
            {"ZColorButton", "2changed(QColor)"},
            {"ZDatePicker", "2dateSelected(QDate)"},
            {"ZDateWidget", "2changed(QDate)"},
            {"ZDateTimeWidget", "2valueChanged(QDateTime)"},
            {"ZEditListWidget", "2changed()"},
            {"ZListWidget", "2itemSelectionChanged()"},
            {"ZLineEdit", "2textChanged(QString)"},
            {"ZRestrictedLine", "2textChanged(QString)"},
            {"ZTextEdit", "2textChanged()"},
            {"ZUrlRequester", "2textChanged(QString)"},
            {"ZUrlComboRequester", "2textChanged(QString)"},
            {"ZUrlComboBox", "2urlActivated(QUrl)"},
            {"ZButtonGroup", "2changed(int)"},
        };
        for (const auto &row : rows) {
            changeSignals.insert(QString::fromLatin1(row.className), QByteArray(row.signal));
        }
    }
}

QHash<QString, QByteArray> *ZConfigDialogManager::propertyMap()
{
    initMaps();
    return &valuePropertyTable();
}

void ZConfigDialogManager::init(bool trackChanges)
{
    initMaps();
    parseChildren(d->rootWidget, trackChanges);
}

void ZConfigDialogManager::addWidget(QWidget *widget)
{
    parseChildren(widget, true);
    if (widget && d->addWidgetObserver) {
        // A copy: the observer may replace itself.
        const std::function<void(QWidget *)> observer = d->addWidgetObserver;
        observer(widget);
    }
}

QList<ZConfigDialogManagerInternal::Binding> ZConfigDialogManagerInternal::bindings(
    const ZConfigDialogManager *manager)
{
    QList<Binding> result;
    if (!manager) {
        return result;
    }
    const ZConfigDialogManagerPrivate *d = ZConfigDialogManagerPrivate::get(manager);
    if (!d->conf) {
        return result;
    }
    result.reserve(qsizetype(d->bound.size()));
    for (const ZConfigDialogManagerPrivate::BoundWidget &entry : d->bound) {
        QWidget *widget = entry.widget.data();
        ZConfigSkeletonItem *item = widget ? d->conf->findItem(entry.name) : nullptr;
        if (item) {
            result.append(Binding {widget, item});
        }
    }
    return result;
}

bool ZConfigDialogManagerInternal::holdsDefault(
    const ZConfigDialogManager *manager, QWidget *widget)
{
    if (!manager || !widget) {
        return true;
    }
    return ZConfigDialogManagerPrivate::get(manager)->holdsDefault(widget);
}

void ZConfigDialogManagerInternal::setAddWidgetObserver(
    ZConfigDialogManager *manager, std::function<void(QWidget *)> observer)
{
    if (manager) {
        ZConfigDialogManagerPrivate::get(manager)->addWidgetObserver = std::move(observer);
    }
}

bool ZConfigDialogManager::parseChildren(const QWidget *widget, bool trackChanges)
{
    if (!widget || !d->conf) {
        return false;
    }
    // A snapshot: preparing a widget may add children to the tree.
    const QObjectList children = widget->children();
    if (children.isEmpty()) {
        return false;
    }

    const QMetaMethod onWidgetModifiedSlot = WidgetModifiedRelay::staticMetaObject.method(
        WidgetModifiedRelay::staticMetaObject.indexOfSlot("onWidgetModified()"));

    for (QObject *object : children) {
        if (!object->isWidgetType()) {
            continue;
        }
        QWidget *child = static_cast<QWidget *>(object);
        const QString objectName = child->objectName();

        if (hasPrefix(objectName)) {
            const QString settingName = objectName.mid(s_prefixLength);
            ZConfigSkeletonItem *item = d->conf->findItem(settingName);
            if (!item) {
                qCWarning(ZPANELKIT_LOG)
                    << "A widget named" << objectName << "was found but there is no setting named"
                    << settingName;
                parseChildren(child, trackChanges);
                continue;
            }

            d->bind(settingName, child);
            setupWidget(child, item);
            if (d->resetOffered) {
                d->offerReset(settingName, child);
            }

            if (trackChanges) {
                if (d->isExclusiveGroupBox(child)) {
                    const QList<QAbstractButton *> buttons
                        = child->findChildren<QAbstractButton *>();
                    for (QAbstractButton *button : buttons) {
                        connect(button, &QAbstractButton::toggled, this,
                            [this, button]() { d->handleWidgetModified(button); });
                    }
                }

                QByteArray changeSignal = getCustomPropertyChangedSignal(child);
                if (changeSignal.isEmpty()) {
                    changeSignal = getUserPropertyChangedSignal(child);
                }

                const auto newRelay = [this, child]() {
                    d->relays.push_back(std::make_unique<WidgetModifiedRelay>(d.get(), child));
                    return d->relays.back().get();
                };
                bool monitored = false;
                if (!changeSignal.isEmpty()) {
                    connect(child, changeSignal.constData(), newRelay(), SLOT(onWidgetModified()));
                    monitored = true;
                } else {
                    QByteArray valueProperty = getCustomProperty(child);
                    if (valueProperty.isEmpty()) {
                        valueProperty = getUserProperty(child);
                    }
                    if (valueProperty.isEmpty()) {
                        qCWarning(ZPANELKIT_LOG)
                            << "Don't know how to monitor widget"
                            << child->metaObject()->className() << "for changes!";
                    } else {
                        const QMetaObject *mo = child->metaObject();
                        const int index = mo->indexOfProperty(valueProperty.constData());
                        if (index >= 0) {
                            const QMetaProperty property = mo->property(index);
                            if (property.hasNotifySignal()) {
                                connect(child, property.notifySignal(), newRelay(),
                                    onWidgetModifiedSlot);
                                monitored = true;
                            }
                        }
                    }
                }

                if (monitored) {
                    QComboBox *combo = qobject_cast<QComboBox *>(child);
                    if (combo && combo->isEditable()) {
                        // Typing reports the edit without refreshing the indicator.
                        connect(combo, &QComboBox::editTextChanged, this,
                            &ZConfigDialogManager::widgetModified);
                    }
                }
            }

            // Widgets inside a bound widget are not bound, except inside a group box.
            if (qobject_cast<QGroupBox *>(child)) {
                parseChildren(child, trackChanges);
            }
        } else if (QLabel *label = qobject_cast<QLabel *>(child)) {
            QWidget *buddy = label->buddy();
            if (!buddy) {
                continue;
            }
            const QString buddyName = buddy->objectName();
            if (hasPrefix(buddyName)) {
                d->buddyLabels.insert(buddyName.mid(s_prefixLength), label);
            }
            parseChildren(label, trackChanges);
        } else {
            parseChildren(child, trackChanges);
        }
    }
    return false;
}

void ZConfigDialogManager::setupWidget(QWidget *widget, ZConfigSkeletonItem *item)
{
    if (!widget || !item) {
        return;
    }
    // A copy: the application may bind more widgets when these properties change.
    const std::array<bool, 4> declared = d->classFacts(widget->metaObject()).bounds;
    const QVariant bounds[2] = {item->minimumValue(), item->maximumValue()};
    for (int i = 0; i < 4; ++i) {
        // "minValue" and "minimum" take the minimum, "maxValue" and "maximum" the maximum.
        const QVariant &bound = bounds[i / 2];
        if (bound.isValid() && declared[i]) {
            widget->QObject::setProperty(s_boundProperties[i], bound);
        }
    }

    if (widget->whatsThis().isEmpty()) {
        const QString whatsThis = item->whatsThis();
        if (!whatsThis.isEmpty()) {
            widget->setWhatsThis(whatsThis);
        }
    }
    if (widget->toolTip().isEmpty()) {
        const QString toolTip = item->toolTip();
        if (!toolTip.isEmpty()) {
            widget->setToolTip(toolTip);
        }
    }

    // A group box for an int setting whose buttons are all its own auto-exclusive children stores
    // the position of the checked button.
    if (qobject_cast<QGroupBox *>(widget) && getCustomProperty(widget).isEmpty() && d->conf) {
        const ZConfigSkeletonItem *groupItem
            = d->conf->findItem(widget->objectName().mid(s_prefixLength));
        if (groupItem && groupItem->currentValue().metaType().id() == QMetaType::Int) {
            const QList<QAbstractButton *> buttons = widget->findChildren<QAbstractButton *>();
            const bool exclusive
                = std::all_of(buttons.cbegin(), buttons.cend(), [widget](QAbstractButton *button) {
                      return button->autoExclusive() && button->parent() == widget;
                  });
            if (exclusive) {
                d->exclusiveGroupBoxes.insert(widget, widget);
            }
        }
    }

    const QString name = widget->objectName().mid(s_prefixLength);
    if (d->differs(name, widget, item)) {
        d->showStored(name, widget, item);
    }
    d->updateWidgetIndicator(item->name(), widget);
}

QByteArray ZConfigDialogManager::getCustomProperty(const QWidget *widget) const
{
    return widget ? byteArrayOverride(widget, "zcfg_property") : QByteArray();
}

QByteArray ZConfigDialogManager::getCustomPropertyChangedSignal(const QWidget *widget) const
{
    return widget ? byteArrayOverride(widget, "zcfg_propertyNotify") : QByteArray();
}

QByteArray ZConfigDialogManager::getUserProperty(const QWidget *widget) const
{
    if (!widget) {
        return QByteArray();
    }
    const QMetaObject *mo = widget->metaObject();
    const ZConfigDialogManagerPrivate::ClassFacts &facts = d->classFacts(mo);
    QHash<QString, QByteArray> &table = valuePropertyTable();
    const QString &name = facts.name;
    auto it = table.constFind(name);
    if (it == table.constEnd()) {
        const QMetaProperty user = mo->userProperty();
        if (!user.isReadable()) {
            return QByteArray();
        }
        // Remembered for the life of the process.
        it = table.insert(name, QByteArray(user.name()));
    }
    const QByteArray result = it.value();

    // A combo box that merely inherits QComboBox's USER property keeps the combo box's own
    // handling (index, or text when editable), whatever the table says.
    return facts.plainComboBox ? QByteArray() : result;
}

QByteArray ZConfigDialogManager::getUserPropertyChangedSignal(const QWidget *widget) const
{
    if (!widget) {
        return QByteArray();
    }
    const QHash<QString, QByteArray> &table = changeSignalTable();
    const ZConfigDialogManagerPrivate::ClassFacts &facts = d->classFacts(widget->metaObject());
    auto it = table.constFind(facts.name);
    // Only the direct base class is tried.
    if (it == table.constEnd() && !facts.superName.isEmpty()) {
        it = table.constFind(facts.superName);
    }
    return it == table.constEnd() ? QByteArray() : it.value();
}

QVariant ZConfigDialogManager::property(QWidget *widget) const
{
    if (!widget) {
        return QVariant();
    }
    if (d->isExclusiveGroupBox(widget)) {
        const QList<QAbstractButton *> buttons = widget->findChildren<QAbstractButton *>();
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons.at(i)->isChecked()) {
                return i;
            }
        }
        return -1;
    }

    QByteArray valueProperty = getCustomProperty(widget);
    if (valueProperty.isEmpty()) {
        valueProperty = getUserProperty(widget);
    }
    if (!valueProperty.isEmpty()) {
        return widget->QObject::property(valueProperty.constData());
    }
    if (const QComboBox *combo = qobject_cast<const QComboBox *>(widget)) {
        if (combo->isEditable()) {
            return combo->currentText();
        }
        return combo->currentIndex();
    }
    qCWarning(ZPANELKIT_LOG) << widget->metaObject()->className() << "widget not handled!";
    return QVariant();
}

void ZConfigDialogManager::setProperty(QWidget *widget, const QVariant &value)
{
    if (!widget) {
        return;
    }
    if (d->isExclusiveGroupBox(widget)) {
        const QList<QAbstractButton *> buttons = widget->findChildren<QAbstractButton *>();
        const int position = value.toInt();
        if (position >= 0 && position < buttons.size()) {
            buttons.at(position)->setChecked(true);
        }
        return;
    }

    QByteArray valueProperty = getCustomProperty(widget);
    if (valueProperty.isEmpty()) {
        valueProperty = getUserProperty(widget);
    }
    if (!valueProperty.isEmpty()) {
        widget->QObject::setProperty(valueProperty.constData(), value);
        return;
    }
    if (QComboBox *combo = qobject_cast<QComboBox *>(widget)) {
        if (combo->isEditable()) {
            const QString text = value.toString();
            const int index
                = combo->findData(text, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index != -1) {
                combo->setCurrentIndex(index);
            } else {
                combo->setEditText(text);
            }
        } else {
            combo->setCurrentIndex(value.toInt());
        }
        return;
    }
    qCWarning(ZPANELKIT_LOG) << widget->metaObject()->className() << "widget not handled!";
}

void ZConfigDialogManager::updateWidgets()
{
    if (!d->conf) {
        return;
    }
    if (d->writeWidgets(nullptr)) {
        QTimer::singleShot(0, this, &ZConfigDialogManager::widgetModified);
        d->updateAllWidgetIndicators();
    }
}

void ZConfigDialogManager::updateWidgetsDefault()
{
    if (!d->conf) {
        return;
    }
    const bool wasShowingDefaults = d->conf->switchToDefaults(true);
    updateWidgets();
    d->conf->switchToDefaults(wasShowingDefaults);
    d->updateAllWidgetIndicators();
}

void ZConfigDialogManager::updateSettings()
{
    if (!d->conf) {
        return;
    }
    bool changed = false;
    QStringList stored = d->unsaved;
    d->forEachBound(
        [this, &changed, &stored](const QString &name, QWidget *widget, ZConfigSkeletonItem *item) {
            if (d->differs(name, widget, item)) {
                item->storeValue(property(widget));
                changed = true;
                if (!stored.contains(name)) {
                    stored.append(name);
                }
            }
            return true;
        });

    if (changed || !d->unsaved.isEmpty()) {
        d->unsaved.clear();
        if (!d->conf->save()) {
            // A file that could not be written keeps every change pending: none was saved.
            // Otherwise the store refused values: those of locked keys, when it says so.
            const bool written = d->conf->config() && !d->conf->config()->isDirty();
            if (written) {
                for (const QString &name : std::as_const(stored)) {
                    if (d->conf->isImmutable(name)) {
                        d->unsaved.append(name);
                    }
                }
            }
            if (d->unsaved.isEmpty()) {
                d->unsaved = stored;
            }
        }
        // A slot may close and destroy the settings window, and this manager with it.
        const QPointer<ZConfigDialogManager> alive(this);
        Q_EMIT settingsChanged();
        if (alive) {
            d->updateAllWidgetIndicators();
        }
    }
}

QStringList ZConfigDialogManager::unsavedSettings() const
{
    return d->unsaved;
}

bool ZConfigDialogManager::hasChanged() const
{
    if (!d->conf) {
        return false;
    }
    bool changed = false;
    d->forEachBound(
        [this, &changed](const QString &name, QWidget *widget, ZConfigSkeletonItem *item) {
            changed = d->differs(name, widget, item);
            return !changed;
        });
    return changed;
}

bool ZConfigDialogManager::isDefault() const
{
    if (!d->conf) {
        return true;
    }
    bool isDefault = true;
    d->forEachBound(
        [this, &isDefault](const QString &, QWidget *widget, ZConfigSkeletonItem *item) {
            // Plain QVariant equality, unlike hasChanged(), which asks the setting.
            isDefault = property(widget) == item->getDefault();
            return isDefault;
        });
    return isDefault;
}

void ZConfigDialogManager::setDefaultsIndicatorsVisible(bool enabled)
{
    if (d->defaultsIndicatorsVisible == enabled) {
        return;
    }
    d->defaultsIndicatorsVisible = enabled;
    d->updateAllWidgetIndicators();
}

void ZConfigDialogManager::setResetToDefaultOffered(bool offered)
{
    if (offered == d->resetOffered) {
        return;
    }
    d->resetOffered = offered;
    if (offered) {
        for (const ZConfigDialogManagerPrivate::BoundWidget &entry : d->bound) {
            d->offerReset(entry.name, entry.widget);
        }
    } else {
        for (auto it = d->resetSources.cbegin(); it != d->resetSources.cend(); ++it) {
            it.key()->removeEventFilter(this);
        }
        d->resetSources.clear();
    }
}

bool ZConfigDialogManager::isResetToDefaultOffered() const
{
    return d->resetOffered;
}

bool ZConfigDialogManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu && d->resetOffered) {
        const auto it = d->resetSources.constFind(watched);
        if (it != d->resetSources.constEnd()) {
            const QString name = it.value();
            const auto *menuEvent = static_cast<QContextMenuEvent *>(event);
            d->showContextMenu(name, static_cast<QWidget *>(watched), menuEvent->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ZConfigDialogManager::onWidgetModified()
{
    d->handleWidgetModified(sender());
}

#include "zconfigdialogmanager.moc"

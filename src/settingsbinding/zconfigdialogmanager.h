// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGDIALOGMANAGER_H
#define ZCONFIGDIALOGMANAGER_H

#include "zpanelkit_export.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE
class ZConfigSkeletonItem;
class ZCoreConfigSkeleton;
class ZConfigDialogManagerPrivate;

/**
 * Binds the widgets of a settings page to the settings of a configuration skeleton by object
 * name alone.
 *
 * Every widget below the page whose object name is "zcfg_" followed by the name of a setting is
 * paired with that setting: it takes the setting's bounds ("minimum"/"maximum" or
 * "minValue"/"maxValue"), tool tip and what's-this help where it has none, shows the stored
 * value, and its change signal is connected so that the manager learns of every edit.
 *
 * @code
 * auto *page = new QWidget;
 * auto *width = new QSpinBox(page);
 * width->setObjectName(QStringLiteral("zcfg_Width"));     // the skeleton's setting "Width"
 * auto *manager = new ZConfigDialogManager(page, settings); // a child of page
 * connect(manager, &ZConfigDialogManager::widgetModified, ...);
 * // Apply: manager->updateSettings();  Revert: manager->updateWidgets();
 * @endcode
 *
 * The value of a widget is the property named by its dynamic property "zcfg_property", else the
 * property registered for its class in propertyMap(), else its USER property; a plain combo box
 * stores its current index (or its text when editable), and a group box bound to an int setting
 * whose buttons are all its auto-exclusive direct children stores the position of the checked
 * button. The change signal is the dynamic property "zcfg_propertyNotify" (a SIGNAL() form such
 * as "2valueChanged(int)"), else the one registered for the class or its direct base class, else
 * the value property's notify signal.
 *
 * Widgets are not owned. A bound widget or buddy label destroyed before the manager is simply
 * skipped from then on. Widgets inside a bound widget are not bound, except inside a group box.
 */
class ZPANELKIT_EXPORT ZConfigDialogManager : public QObject
{
    Q_OBJECT

public:
    /**
     * Binds the "zcfg_" widgets below @p parent to the settings of @p conf and monitors them.
     * @p parent becomes the manager's parent and is the root widget that init() scans; null
     * binds nothing. @p conf is not owned and must outlive the manager.
     */
    ZConfigDialogManager(QWidget *parent, ZCoreConfigSkeleton *conf);
    ~ZConfigDialogManager() override;

    /**
     * Binds and monitors the "zcfg_" widgets below @p widget (not @p widget itself), e.g. part of
     * a page created after the manager. Scanning the same widgets twice connects them twice, so
     * each edit is then reported twice. Null does nothing.
     */
    void addWidget(QWidget *widget);

    /// True when some bound widget differs from its setting's current value (by the setting's
    /// own comparison).
    bool hasChanged() const;

    /// True when every bound widget holds its setting's default value (by QVariant equality).
    bool isDefault() const;

    /**
     * The names of the settings the last updateSettings() stored but could not save: empty
     * after a save that succeeded. When the skeleton's save() fails, these are the stored
     * settings that are immutable by then (locked) when the file itself was written, or else
     * all of them (a file that could not be written keeps every change pending); the next
     * updateSettings() saves again even without a new edit.
     */
    QStringList unsavedSettings() const;

    /**
     * Offers "Reset to Default" in the context menu of every bound widget (after the widget's
     * own entries, for line edits, spin boxes and text edits), enabled while the widget's value
     * is not its setting's default. Choosing it shows the default in that widget alone, as an
     * edit would (widgetModified() follows); nothing is stored before updateSettings(). Off by
     * default; ZConfigDialog switches it on for its managers.
     */
    void setResetToDefaultOffered(bool offered);
    /// Whether bound widgets offer "Reset to Default" in their context menu.
    bool isResetToDefaultOffered() const;

    /**
     * The process-wide table from widget class name to the name of the property that carries
     * its value. Insert rows before widgets are bound to teach the manager a widget class. The
     * table also caches the USER property of every class looked up once.
     */
    static QHash<QString, QByteArray> *propertyMap();

    // QObject's own property access stays reachable next to the widget-value overloads below.
    using QObject::property;
    using QObject::setProperty;

Q_SIGNALS:
    /// After updateSettings() stored and saved at least one changed value.
    void settingsChanged();

    /**
     * After the user edited a bound widget (emitted within the widget's change signal), and,
     * deferred to the event loop, after updateWidgets() or updateWidgetsDefault() changed
     * widgets, and after a skeleton that follows its configuration read settings that another
     * process changed (see ZCoreConfigSkeleton::setFollowingConfig()): widgets the user has not
     * edited then show the new values, edited ones keep the user's values.
     */
    void widgetModified();

public Q_SLOTS:
    /// Stores the widgets' values into the settings; when any changed (or the last save
    /// failed, see unsavedSettings()), saves the skeleton and emits settingsChanged().
    void updateSettings();

    /// Every bound widget shows its setting's current value; widgets of immutable settings and
    /// their buddy labels are disabled, and their tool tips say that the setting is locked by
    /// the system configuration. A following skeleton that reads a setting locked meanwhile
    /// (see ZCoreConfigSkeleton::setFollowingConfig()) disables its widget the same way.
    void updateWidgets();

    /// Every bound widget shows its setting's default value; the settings are not changed.
    void updateWidgetsDefault();

    /// Shows or hides the indicator (the dynamic property "_zorvan_highlight_neutral", read by
    /// the widget style) on every bound widget whose value is not the default.
    void setDefaultsIndicatorsVisible(bool enabled);

protected:
    /// Opens the context menu with "Reset to Default" of a bound widget.
    bool eventFilter(QObject *watched, QEvent *event) override;

    /// Scans the root widget again; @p trackChanges connects the change signals.
    void init(bool trackChanges);

    /// Binds the "zcfg_" widgets below @p widget. Always returns false.
    bool parseChildren(const QWidget *widget, bool trackChanges);

    /// Prepares @p widget from @p item: bounds, help texts, exclusive group box, value, indicator.
    void setupWidget(QWidget *widget, ZConfigSkeletonItem *item);

    /// The value property by class name or USER property; empty for a plain combo box.
    QByteArray getUserProperty(const QWidget *widget) const;
    /// The "zcfg_property" override, or empty.
    QByteArray getCustomProperty(const QWidget *widget) const;
    /// The change signal registered for the class or its direct base class, or empty.
    QByteArray getUserPropertyChangedSignal(const QWidget *widget) const;
    /// The "zcfg_propertyNotify" override, or empty.
    QByteArray getCustomPropertyChangedSignal(const QWidget *widget) const;

    /// Shows @p value in @p widget.
    void setProperty(QWidget *widget, const QVariant &value);
    /// The value @p widget holds; invalid when the widget is not handled.
    QVariant property(QWidget *widget) const;

    /// Fills both process-wide tables with their default rows, each only when it is empty.
    static void initMaps();

private Q_SLOTS:
    void onWidgetModified();

private:
    friend class ZConfigDialogManagerPrivate;
    Q_DISABLE_COPY_MOVE(ZConfigDialogManager)
    const std::unique_ptr<ZConfigDialogManagerPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCONFIGDIALOG_H
#define ZCONFIGDIALOG_H

#include "zpanelkit_export.h"

#include <zpagedialog.h>

#include <memory>

class ZConfigDialogManager;
class ZConfigDialogPrivate;
class ZCoreConfigSkeleton;
class ZPageWidgetItem;

/**
 * The application's settings dialog: pages whose "zcfg_"-named widgets are bound to the
 * settings of configuration skeletons (see ZConfigDialogManager), with the buttons OK, Apply,
 * Cancel, Defaults and Help.
 *
 * @code
 * if (ZConfigDialog::showDialog(QStringLiteral("settings"))) {
 *     return; // already built: shown again
 * }
 * auto *dialog = new ZConfigDialog(this, QStringLiteral("settings"), MySettings::self());
 * dialog->addPage(new GeneralPage, i18n("General"), QStringLiteral("configure"));
 * dialog->addPage(new NetworkPage, networkSettings, i18n("Network"), QStringLiteral("network"));
 * connect(dialog, &ZConfigDialog::settingsChanged, this, &MainWindow::applySettings);
 * dialog->setAttribute(Qt::WA_DeleteOnClose);
 * dialog->show();
 * @endcode
 *
 * OK and Apply store the widgets' values and save the skeletons; Cancel returns the widgets to
 * the stored values; Defaults shows the default values (saved on OK or Apply). Apply is enabled
 * only while some widget differs from its setting, Defaults only while some widget does not
 * show its default. The widgets are reloaded from the settings once, when the dialog is first
 * shown. A skeleton that follows its configuration (ZCoreConfigSkeleton::setFollowingConfig())
 * brings values that other processes store into the open dialog: widgets the user has not
 * edited show them, edits stay, and Apply and Defaults follow.
 *
 * At its first show the dialog takes the size that shows its largest page whole, within the
 * available screen, unless the application resized it itself. While it is open, a page whose
 * size hint grows (a larger font picked on it, longer texts) makes it grow to show the page
 * whole, again within the screen; it never shrinks by itself. A dialog with a name of its own
 * keeps the size the user gives it in the application's state configuration (group
 * "SettingsDialog", the name as key) and opens at that size the next time.
 *
 * Every open dialog is registered under its object name (the dialog name given to the
 * constructor) until it is destroyed; exists() and showDialog() find it there. The skeletons
 * are not owned and must outlive the dialog.
 *
 * Subclasses that keep settings no manager handles override the hooks updateSettings(),
 * updateWidgets(), updateWidgetsDefault(), hasChanged() and isDefault(), and call
 * updateButtons() or settingsChangedSlot() when their own state changes.
 */
class ZPANELKIT_EXPORT ZConfigDialog : public ZPageDialog
{
    Q_OBJECT
    /**
     * Whether a search field above the pages finds settings by their texts. Off by default.
     * @see setSearchEnabled()
     */
    Q_PROPERTY(bool searchEnabled READ isSearchEnabled WRITE setSearchEnabled)
    /// The text in the search field; empty while the search is off.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText)
    /**
     * Whether widgets whose value is not the default are marked. Off by default.
     * @see setDefaultsIndicatorsVisible()
     */
    Q_PROPERTY(bool defaultsIndicatorsVisible READ defaultsIndicatorsVisible WRITE
            setDefaultsIndicatorsVisible)

public:
    /**
     * @p name is the object name and registry key; empty gives "SettingsDialog-" followed by
     * the dialog's address. @p config is the skeleton of the widgets of pages added with
     * the manage flag (and of "zcfg_" children the dialog already has).
     */
    ZConfigDialog(QWidget *parent, const QString &name, ZCoreConfigSkeleton *config);
    ~ZConfigDialog() override;

    /**
     * Adds @p page, named @p itemName in the page list, with the theme icon @p pixmapName
     * (none when empty) and @p header above it (the name when empty). With @p manage the
     * page's "zcfg_" widgets are bound to the dialog's skeleton. The page is wrapped in a
     * scroll area; the dialog owns it. Null adds nothing and returns null.
     */
    ZPageWidgetItem *addPage(QWidget *page, const QString &itemName,
        const QString &pixmapName = QString(), const QString &header = QString(),
        bool manage = true);

    /**
     * Adds @p page with a manager of its own for @p config (not owned); otherwise as above.
     * Removing the page (removePage()) forgets its manager.
     */
    ZPageWidgetItem *addPage(QWidget *page, ZCoreConfigSkeleton *config, const QString &itemName,
        const QString &pixmapName = QString(), const QString &header = QString());

    /// Whether the search field is shown.
    bool isSearchEnabled() const;
    /**
     * Shows or hides the search field above the pages. Typing there matches, fuzzily and in the
     * language the dialog shows, the page names and the texts each page shows: labels, check
     * box, radio button and group box titles, tool tips, what's-this texts, combo box items and
     * the labels and help texts of the bound settings, and the keywords of settings and widgets
     * (setSettingKeywords()). Hidden widgets are not searched. A word typed with one typing
     * error (a letter replaced, added, left out, or two swapped) still finds the names of things
     * (labels, titles, combo box items, the settings' labels and keywords; not the help texts
     * with their many words), ranked
     * below the exact matches and framed with a dashed line (ZFuzzyMatcher::matchApproximately()).
     * Pages without a match are disabled in the page list, the best page is shown and its
     * matching widgets are framed in the palette's highlight colour, a matching label together
     * with its buddy. In the tree face a parent page whose sub-page matches stays selectable,
     * as it leads to the match. When nothing matches, "No settings match" takes the place of
     * the page shown and Enter does nothing. Enter moves the focus to the best match, Escape
     * (wherever the focus is in the dialog) clears the field; an empty field offers the pages
     * again and shows the page that was shown before. The "Changed Only" toggle beside the
     * field shows only the bound widgets whose value differs from their default (with their
     * buddy labels), rules out the pages without any, and narrows a search to those widgets.
     * Pages added or removed and widgets bound later with ZConfigDialogManager::addWidget() are
     * followed at once, also on the page shown; a page's texts are read again after
     * addWidget(), a language change or a change in the number of a combo box's items. The
     * pages' own enabled state is left alone (see ZPageDialog::setPageSelectable()). Switching
     * the search off clears it and the changed-only view.
     */
    void setSearchEnabled(bool enabled);
    /// The text of the search field; empty while the search is off.
    QString searchText() const;
    /// Searches for @p text as if it were typed; does nothing while the search is off.
    void setSearchText(const QString &text);

    /**
     * Words the search finds the setting @p name by besides its texts, such as synonyms and
     * the words of other applications ("proxy" for a setting labelled "Connect through
     * server"), in the language the dialog shows: pass them translated, and again after a
     * language change. They are matched like labels; the widget bound to the setting is framed.
     * Empty removes them. A widget can also carry its own, in the dynamic property
     * "zcfg_keywords" (a string list, or a string with the words separated by ';', as
     * translators are used to), read when the search reads the page.
     *
     * @code
     * dialog->setSettingKeywords(QStringLiteral("UseProxy"),
     *     i18nc("search keywords, separated by ;", "proxy;network;firewall")
     *         .split(QLatin1Char(';')));
     * @endcode
     */
    void setSettingKeywords(const QString &name, const QStringList &keywords);
    /// The words setSettingKeywords() gave the setting @p name.
    QStringList settingKeywords(const QString &name) const;

    /// Whether widgets whose value is not the default are marked.
    bool defaultsIndicatorsVisible() const;
    /**
     * Marks, on every page, the bound widgets whose value is not their setting's default (the
     * managers' defaults indicator, ZConfigDialogManager::setDefaultsIndicatorsVisible()), so
     * that the user sees what Defaults would reset. Pages added later follow. Unless the
     * widget's style draws the indicator itself (it says so with the dynamic property
     * "_zorvan_highlight_neutral" set to true on its QStyle object), the dialog draws the mark:
     * a tint of the palette's highlight colour over the widget with a bar of that colour along
     * its leading edge, which shows in every style and colour scheme and lets every click and
     * key through.
     *
     * @code
     * dialog->setDefaultsIndicatorsVisible(true);
     * @endcode
     */
    void setDefaultsIndicatorsVisible(bool visible);

    /**
     * Shows the widget bound to the setting @p name: shows the dialog and the page that holds
     * the widget (a search in progress is cleared first), brings the tab holding it to the
     * front, scrolls it into view, gives it the focus and frames it in the palette's highlight
     * colour until it loses the focus. The settings of the dialog's skeleton are looked up
     * before those of pages with their own. False, changing nothing, when no widget of the
     * dialog is bound to a setting of that name.
     *
     * @code
     * dialog->showSetting(QStringLiteral("ProxyPort")); // the skeleton item's name
     * @endcode
     */
    bool showSetting(const QString &name);

    /// The open dialog registered under @p name, or null.
    static ZConfigDialog *exists(const QString &name);
    /// Shows the open dialog registered under @p name (without raising it); false if none.
    static bool showDialog(const QString &name);

Q_SIGNALS:
    /// After every button update.
    void widgetModified();
    /// After a manager saved changed settings; @p dialogName is the dialog's object name.
    void settingsChanged(const QString &dialogName);

protected Q_SLOTS:
    /// Hook run on OK and Apply before the managers store their widgets. Does nothing.
    virtual void updateSettings();
    /// Hook run on Cancel and at the first show before the managers reload. Does nothing.
    virtual void updateWidgets();
    /// Hook run on Defaults before the managers show the defaults. Does nothing.
    virtual void updateWidgetsDefault();
    /**
     * Enables Apply and Defaults as the managers and the hooks tell; emits widgetModified().
     * Called again while it runs (from a slot of widgetModified() that edits a widget, say), it
     * runs once more when the running update ends, so the buttons always match the widgets.
     * Each dialog updates on its own: a slot may edit another dialog's widgets.
     */
    void updateButtons();
    /// updateButtons(), then settingsChanged(objectName()).
    void settingsChangedSlot();
    /// The handbook anchor and application name (empty: the running one) Help opens.
    void setHelp(const QString &anchor, const QString &appname = QString());
    /// Opens the handbook at the anchor set with setHelp().
    virtual void showHelp();

protected:
    /// Whether settings outside the managers differ from what is stored. False by default.
    virtual bool hasChanged();
    /// Whether settings outside the managers hold their defaults. True by default.
    virtual bool isDefault();

    /// The first show reloads the widgets from the settings and sizes the dialog.
    void showEvent(QShowEvent *event) override;
    /// Keeps a size the user gave the dialog for its next opening.
    void hideEvent(QHideEvent *event) override;

private Q_SLOTS:
    void onPageRemoved(ZPageWidgetItem *item);

private:
    friend class ZConfigDialogPrivate;
    Q_DISABLE_COPY_MOVE(ZConfigDialog)
    const std::unique_ptr<ZConfigDialogPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCOMMANDBARPROVIDER_H
#define ZCOMMANDBARPROVIDER_H

#include "zpanelkit_export.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE

class ZConfigDialog;
class ZRecentFilesAction;
class ZCommandBarProviderPrivate;
class ZConfigDialogCommandBarProviderPrivate;
class ZRecentFilesCommandBarProviderPrivate;

/**
 * A source of rows for ZCommandBar besides the application's actions: recent files, settings,
 * or anything an application can run. Each row is a QAction owned by the provider; the bar
 * ranks the rows of every provider together with its actions, by the same matcher, and shows
 * the provider's name before each of its rows ("Recent Files: notes.txt").
 *
 * A provider with a prefix is searched alone while the search text starts with that prefix
 * (the prefix itself is not matched); one that is searched without its prefix is also searched
 * when no prefix is typed. "?" lists the prefixes of the bar's providers.
 *
 * @code
 * class BookmarksProvider : public ZCommandBarProvider
 * {
 * public:
 *     using ZCommandBarProvider::ZCommandBarProvider;
 *     QString name() const override { return tr("Bookmarks"); }
 *     QList<QAction *> actions(const QString &) override { return m_bookmarkActions; }
 *     QList<QAction *> m_bookmarkActions;
 * };
 * auto *bookmarks = new BookmarksProvider(window);
 * bookmarks->setPrefix(QStringLiteral("*"));
 * bar->addProvider(bookmarks);
 * @endcode
 */
class ZPANELKIT_EXPORT ZCommandBarProvider : public QObject
{
    Q_OBJECT
public:
    /// A provider without prefix, searched without it.
    explicit ZCommandBarProvider(QObject *parent = nullptr);
    ~ZCommandBarProvider() override;

    /// Shown before each row of the provider; translated.
    virtual QString name() const = 0;
    /**
     * The rows offered while @p pattern (the search text without the prefix) is typed. The
     * actions stay the provider's and must stay valid while a bar shows them; the bar asks
     * again on every change of the text and lists anew when the answer differs. Disabled
     * actions and actions without text are left out, menus are entered.
     */
    virtual QList<QAction *> actions(const QString &pattern) = 0;

    /// The text that selects this provider alone at the start of the search; empty for none.
    QString prefix() const;
    /// Sets the prefix; an empty one selects nothing.
    void setPrefix(const QString &prefix);

    /// Whether the rows are offered when no prefix is typed. True by default.
    bool isSearchedWithoutPrefix() const;
    /// Whether the rows are offered when no prefix is typed.
    void setSearchedWithoutPrefix(bool searched);

private:
    Q_DISABLE_COPY_MOVE(ZCommandBarProvider)
    const std::unique_ptr<ZCommandBarProviderPrivate> d;
};

/**
 * The settings of a ZConfigDialog as command bar rows: one per bound widget ("zcfg_" name),
 * under its label ("Settings: Appearance: Font size"). Choosing a row shows the dialog at
 * that page, with the search field holding the label (which frames the widget) and the focus
 * in the widget. Prefix ",".
 */
class ZPANELKIT_EXPORT ZConfigDialogCommandBarProvider : public ZCommandBarProvider
{
    Q_OBJECT
public:
    /// @p dialog is observed, not owned; a deleted dialog offers no rows.
    explicit ZConfigDialogCommandBarProvider(ZConfigDialog *dialog, QObject *parent = nullptr);
    ~ZConfigDialogCommandBarProvider() override;

    QString name() const override;
    QList<QAction *> actions(const QString &pattern) override;

    /**
     * Shows @p dialog at the page of @p widget, puts @p searchText into its search field (the
     * search is switched on for it) and gives @p widget the focus.
     */
    static void showSetting(ZConfigDialog *dialog, QWidget *widget, const QString &searchText);

private:
    Q_DISABLE_COPY_MOVE(ZConfigDialogCommandBarProvider)
    const std::unique_ptr<ZConfigDialogCommandBarProviderPrivate> d;
};

/**
 * The entries of a ZRecentFilesAction as command bar rows ("Recent Files: notes.txt");
 * choosing one selects it as its menu does (ZRecentFilesAction::urlSelected()). Prefix "@".
 */
class ZPANELKIT_EXPORT ZRecentFilesCommandBarProvider : public ZCommandBarProvider
{
    Q_OBJECT
public:
    /// @p action is observed, not owned.
    explicit ZRecentFilesCommandBarProvider(ZRecentFilesAction *action, QObject *parent = nullptr);
    ~ZRecentFilesCommandBarProvider() override;

    QString name() const override;
    QList<QAction *> actions(const QString &pattern) override;

private:
    Q_DISABLE_COPY_MOVE(ZRecentFilesCommandBarProvider)
    const std::unique_ptr<ZRecentFilesCommandBarProviderPrivate> d;
};

#endif

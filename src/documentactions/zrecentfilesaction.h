// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZRECENTFILESACTION_H
#define ZRECENTFILESACTION_H

#include "zpanelkit_export.h"

#include <zselectaction.h>

#include <QList>
#include <QMimeType>
#include <QUrl>

#include <memory>

class ZConfigGroup;
class ZRecentFilesActionPrivate;

/**
 * The "Open Recent" action: a menu of the documents opened last, newest on top, each shown as
 * "name [path]". Triggering an entry emits urlSelected().
 *
 * The list is bounded by maxItems() (10 by default), keeps each URL once (adding it again moves
 * it to the top) and never lists local files in the temporary directory (QDir::tempPath()),
 * unless they lie in the home folder and the home folder itself lies inside the temporary one;
 * the first file refused so is named in a debug message of the "zr.panelkit" category. While
 * the list is empty the menu shows a disabled "No Entries" item and the action is disabled;
 * otherwise a "Clear List" item follows the entries. Entries get the icon of their MIME type
 * (judged by the file name only) when the menu is about to show.
 *
 * loadEntries() and saveEntries() keep the list in a configuration group as the keys
 * "File1", "Name1", "File2", … (oldest first); the default group stands for "RecentFiles".
 */
class ZPANELKIT_EXPORT ZRecentFilesAction : public ZSelectAction
{
    Q_OBJECT
    /// The most entries the list keeps.
    Q_PROPERTY(
        int maxItems READ maxItems WRITE setMaxItems DESIGNABLE true SCRIPTABLE true STORED true)

public:
    ///@{
    /// An empty list, with an optional text and icon, owned by @p parent.
    explicit ZRecentFilesAction(QObject *parent);
    ZRecentFilesAction(const QString &text, QObject *parent);
    ZRecentFilesAction(const QIcon &icon, const QString &text, QObject *parent);
    ///@}
    ~ZRecentFilesAction() override;

    /**
     * Puts @p url at the top of the list, shown with @p name (empty: the URL's file name).
     * Ignored when maxItems() is 0 or for a local file in the temporary directory (outside a
     * home folder that lies inside it). When the list is full the oldest entry goes.
     */
    void addUrl(const QUrl &url, const QString &name = QString());

    /**
     * Low-level insert: puts @p action on top of the menu and records it as the entry for
     * @p url, without bound, duplicate or placeholder handling. @p action should have
     * selectableActionGroup() as parent, so that triggering it emits urlSelected().
     */
    void addAction(QAction *action, const QUrl &url, const QString &name,
        const QMimeType &mimeType = QMimeType());

    /// Takes the entry of @p action out of the list as well; the caller owns the result.
    QAction *removeAction(QAction *action) override;

    /// Removes (and deletes the item of) the first entry for @p url.
    void removeUrl(const QUrl &url);

    /// The entries' URLs, newest first.
    QList<QUrl> urls() const;

    /// The most entries the list keeps (10 by default).
    int maxItems() const;
    /// A negative bound counts as 0. Surplus entries go, oldest first.
    void setMaxItems(int maxItems);

    /// Replaces the list by the one stored in @p group (see the class description).
    void loadEntries(const ZConfigGroup &group);
    /// Replaces the contents of @p group by the list; nothing is flushed to disk.
    void saveEntries(const ZConfigGroup &group);

public Q_SLOTS:
    /// Empties the list and emits recentListCleared(). The "Clear List" item calls it.
    virtual void clear();

Q_SIGNALS:
    /// An entry was triggered.
    void urlSelected(const QUrl &url);
    /// clear() ran.
    void recentListCleared();

private:
    friend class ZRecentFilesActionPrivate;
    const std::unique_ptr<ZRecentFilesActionPrivate> d;
};

#endif

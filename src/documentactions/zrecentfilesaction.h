// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZRECENTFILESACTION_H
#define ZRECENTFILESACTION_H

#include "zpanelkit_export.h"

#include <zselectaction.h>

#include <QList>
#include <QMimeType>
#include <QStringList>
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
 * What older readers do not know (when each entry was added, its encoding and pin, removals,
 * the time of the last Clear List, the maximum) is kept in the group "<group> Details" beside
 * it. Several instances of an application share one list: saveEntries() writes at once, under
 * the file's write lock, the list merged with what other instances saved there since this one
 * loaded or saved it (a list never loaded from the group replaces what it holds; newest
 * first by the time each entry was added; entries removed or cleared away stay removed), and
 * while followsChanges() is on (the default) a list loaded from a shared configuration follows
 * what other instances save.
 *
 * Pinned entries stay at the top. Each entry's context menu (or the Delete key on a
 * highlighted entry) offers to pin, unpin or remove it.
 *
 * With setSharedWithDesktop(), added documents are also registered in the desktop's shared
 * list of recent files (recently-used.xbel, read by GTK applications and file managers), and
 * loadEntries() and the menu offer what other applications registered there for the MIME types
 * of desktopMimeTypes().
 */
class ZPANELKIT_EXPORT ZRecentFilesAction : public ZSelectAction
{
    Q_OBJECT
    /// The most entries the list keeps.
    Q_PROPERTY(
        int maxItems READ maxItems WRITE setMaxItems DESIGNABLE true SCRIPTABLE true STORED true)
    /// Whether a list loaded from a shared configuration follows what other instances save.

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
     * addUrl() for a document opened or saved in @p encoding (a ZCharsets name; empty: none
     * remembered): choosing the entry later emits urlSelectedWithEncoding() with it.
     */
    void addUrl(const QUrl &url, const QString &name, const QString &encoding);

    /// The encoding remembered for @p url; empty when none is or @p url is not listed.
    QString encodingForUrl(const QUrl &url) const;
    /// Remembers @p encoding for the listed @p url (its place in the list stays).
    void setEncodingForUrl(const QUrl &url, const QString &encoding);

    /// Whether the entry of @p url is pinned to the top of the list.
    bool isPinned(const QUrl &url) const;
    /// Pins the listed @p url to the top (or unpins it); pinned entries go last when trimming.
    void setPinned(const QUrl &url, bool pinned);

    /// Whether a list loaded from a shared configuration follows what other instances save.
    bool followsChanges() const;
    /// See followsChanges(); on by default.
    void setFollowsChanges(bool follow);

    /// Whether added documents also go to the desktop's shared list (off by default).
    bool isSharedWithDesktop() const;
    /// See isSharedWithDesktop().
    void setSharedWithDesktop(bool shared);
    /**
     * The MIME types of the documents this application opens: entries other applications put
     * on the desktop's shared list for these types are offered too (with sharing on).
     */
    QStringList desktopMimeTypes() const;
    /// See desktopMimeTypes().
    void setDesktopMimeTypes(const QStringList &mimeTypes);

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
    /**
     * Replaces the list stored in @p group by the list merged with what other instances saved
     * there since this one loaded or saved it (see the class description), and writes the file at
     * once under its lock; the merged list is shown. A configuration without a file is written to
     * in memory only.
     */
    void saveEntries(const ZConfigGroup &group);

public Q_SLOTS:
    /// Empties the list and emits recentListCleared(). The "Clear List" item calls it.
    virtual void clear();

Q_SIGNALS:
    /// An entry was triggered.
    void urlSelected(const QUrl &url);
    /// clear() ran.
    void recentListCleared();
    /**
     * An entry was triggered (right after urlSelected()): @p encoding is the one remembered
     * for it (may be empty).
     */
    void urlSelectedWithEncoding(const QUrl &url, const QString &encoding);
    /// Another instance changed the list this one follows, and the menu shows the new list.
    void entriesChanged();

private:
    friend class ZRecentFilesActionPrivate;
    const std::unique_ptr<ZRecentFilesActionPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZRECENTFILESACTION_P_H
#define ZRECENTFILESACTION_P_H

#include "zpanelkit_export.h"

#include "zrecentfilesaction.h"
#include "zrecentxbel_p.h"

#include <zconfigwatcher.h>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMimeType>
#include <QPointer>
#include <QUrl>

#include <vector>

QT_BEGIN_NAMESPACE
class QAction;
class QMenu;
QT_END_NAMESPACE

class ZPANELKIT_TESTS_EXPORT ZRecentFilesActionPrivate
{
public:
    struct RecentEntry
    {
        QAction *action = nullptr; // owned by the selectable action group
        QUrl url;
        QString name;
        QMimeType mimeType;
        qint64 time = 0; // when added or last changed, in ms since the epoch
        QString encoding;
        bool pinned = false;
    };

    /// An entry as stored, apart from its menu item.
    struct Record
    {
        QUrl url;
        QString name;
        qint64 time = 0;
        QString encoding;
        bool pinned = false;
    };

    /// A list as stored or shown: records in menu order (pinned first, then newest first).
    struct List
    {
        std::vector<Record> records;
        QHash<QUrl, qint64> removed; // removals, when each was made
        qint64 clearedAt = 0; // the last Clear List: entries no newer are gone
        int maxItems = -1; // -1: not stored
    };

    /// Removals kept in a stored list at most (the newest ones).
    static constexpr int MaximumRemovals = 200;

    /// The list stored in @p group (resolved), keys "File<n>" above @p bound ignored; with
    /// @p warn, each unreadable entry is named in a warning.
    static List readList(const ZConfigGroup &group, int bound, bool warn = true);
    /// Replaces what @p group (resolved) holds by @p list.
    static void writeList(ZConfigGroup &group, const List &list);
    /**
     * @p ours and @p theirs merged: the newer of two records for one URL, none that a removal
     * or Clear List made later, in menu order, at most @p maxItems. Records of @p known (the
     * stored list as this list last saw it) that only one side still has were dropped by the
     * other side and go; null @p known: everything stored counts as known, so @p ours wins.
     */
    static List merged(
        const List &ours, const List &theirs, int maxItems, const QHash<QUrl, qint64> *known);
    static QHash<QUrl, qint64> recordTimes(const List &list);
    /// The group beside @p group that holds what older readers do not know.
    static QString detailsGroupName(const QString &group);
    /// A time later than every one this process gave before.
    static qint64 now();

    List currentList() const;
    void showList(const List &list);
    void reorder();
    void follow(const ZConfigGroup &group);
    void followedGroupChanged(const ZConfigGroup &group);
    List desktopList() const;
    void takeDesktopEntries();
    void addToDesktop(const QUrl &url, const QString &name);
    RecentEntry *entryFor(const QUrl &url);
    const RecentEntry *entryFor(const QUrl &url) const;
    RecentEntry *entryForItem(const QAction *item);
    /// Gives the entries shown in @p menu their context menu and the Delete key.
    void watchMenu(QMenu *menu);
    /// The context menu of the entry item @p item (null for another item); caller owns it.
    QMenu *createContextMenu(QAction *item);

    explicit ZRecentFilesActionPrivate(ZRecentFilesAction *qq);
    virtual ~ZRecentFilesActionPrivate();

    static ZRecentFilesActionPrivate *get(ZRecentFilesAction *action) { return action->d.get(); }

    void init();
    void setEmptyState(bool empty);
    void removeEntryAt(std::size_t index);
    void forgetItem(QObject *item);
    void emptyList();
    void fillIcons();
    void onActionTriggered(QAction *action);
    QAction *createEntryItem(const QString &name, const QString &path);

    /// The narrowest screen's three quarters of its available width (INT_MAX without screens).
    static int maximumTitleWidth();
    /**
     * "name [path]"; when wider than @p maxWidth (measured with a default font), the name is
     * elided in the middle to three quarters of @p maxWidth and the path to the rest.
     */
    static QString titleWithSensibleWidth(const QString &name, const QString &path, int maxWidth);

    ZRecentFilesAction *const q;
    int maxItems = 10;
    std::vector<RecentEntry> entries; // oldest first
    // The three fixed items belong to the menu.
    QAction *noEntriesAction = nullptr;
    QAction *separatorAction = nullptr;
    QAction *clearListAction = nullptr;

    QHash<QUrl, qint64> removed;
    qint64 clearedAt = 0;
    // The stored list as last loaded, saved or followed, and where it is stored.
    QHash<QUrl, qint64> known;
    const ZConfig *knownConfig = nullptr;
    QString knownGroup;
    bool followChanges = true;
    bool saving = false;
    ZConfigWatcher::Ptr watcher;
    QString followedGroup;
    bool sharedWithDesktop = false;
    QStringList desktopMimeTypes;
    QList<QPointer<QMenu>> watchedMenus;
    // The desktop's list as last read, and the file's state then.
    struct DesktopCache
    {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        QList<ZRecentXbel::Bookmark> bookmarks;
    };
    mutable DesktopCache desktopCache;
};

#endif

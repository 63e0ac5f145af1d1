// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZRECENTFILESACTION_P_H
#define ZRECENTFILESACTION_P_H

#include "zpanelkit_export.h"

#include "zrecentfilesaction.h"

#include <QMimeType>
#include <QPointer>
#include <QUrl>

#include <vector>

class QAction;

class ZPANELKIT_TESTS_EXPORT ZRecentFilesActionPrivate
{
public:
    struct RecentEntry
    {
        QAction *action = nullptr; // owned by the selectable action group
        QUrl url;
        QString name;
        QMimeType mimeType;
    };

    explicit ZRecentFilesActionPrivate(ZRecentFilesAction *qq);
    virtual ~ZRecentFilesActionPrivate();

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
    static QString titleWithSensibleWidth(
        const QString &name, const QString &path, int maxWidth);

    ZRecentFilesAction *const q;
    int maxItems = 10;
    std::vector<RecentEntry> entries; // oldest first
    // The three fixed items belong to the menu.
    QAction *noEntriesAction = nullptr;
    QAction *separatorAction = nullptr;
    QAction *clearListAction = nullptr;
};

#endif

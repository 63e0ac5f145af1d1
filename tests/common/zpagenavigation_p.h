// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZPAGENAVIGATION_P_H
#define ZPAGENAVIGATION_P_H

// What the navigation of a page dialog shows, face by face, for the tests of ZPageDialog and
// of the dialogs built on it.

#include <zpagedialog.h>

#include <QAbstractItemView>
#include <QListView>
#include <QTabBar>
#include <QTreeView>

namespace ZPageNavigation {

// Whether the navigation of @p face (List, Tree or Tabbed) in @p dialog shows the page in
// @p row enabled: the tab, or the row's item in the page list or tree.
inline bool shownEnabled(const ZPageDialog *dialog, ZPageDialog::FaceType face, int row)
{
    if (face == ZPageDialog::Tabbed) {
        return dialog->findChild<QTabBar *>(QStringLiteral("pageTabs"))->isTabEnabled(row);
    }
    QAbstractItemView *view = face == ZPageDialog::List
        ? static_cast<QAbstractItemView *>(
            dialog->findChild<QListView *>(QStringLiteral("pageList")))
        : dialog->findChild<QTreeView *>(QStringLiteral("pageTree"));
    return bool(view->model()->index(row, 0).flags() & Qt::ItemIsEnabled);
}

} // namespace ZPageNavigation

#endif

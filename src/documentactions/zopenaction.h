// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZOPENACTION_H
#define ZOPENACTION_H

#include "zpanelkit_export.h"

#include <ztoolbarpopupaction.h>

#include <memory>

class ZOpenActionPrivate;

/**
 * The Open action as shown in tool bars: a button that triggers Open and, when the
 * application's action collection (the action's parent) holds a recent-files action named
 * "file_open_recent" with entries, an arrow beside it that offers the recent files.
 *
 * The recent-files action is looked up whenever a tool-bar widget is made, until it is found;
 * the arrow follows its enabled state. The popup shows the recent-files menu's own items.
 */
class ZPANELKIT_EXPORT ZOpenAction : public ZToolBarPopupAction
{
    Q_OBJECT

public:
    ///@{
    /// An Open action, with the standard icon and text or the given ones, owned by @p parent.
    explicit ZOpenAction(QObject *parent);
    ZOpenAction(const QIcon &icon, const QString &text, QObject *parent);
    ///@}
    ~ZOpenAction() override;

protected:
    /// The tool-bar button, with the recent-files drop-down when there is one.
    QWidget *createWidget(QWidget *parent) override;

private:
    friend class ZOpenActionPrivate;
    const std::unique_ptr<ZOpenActionPrivate> d;
};

#endif

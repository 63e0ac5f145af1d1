// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZTOGGLEACTION_H
#define ZTOGGLEACTION_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QAction>

/**
 * An on/off action: checkable from construction, unchecked at first. Owned by its parent.
 * Connect to toggled(bool) to follow its state however it changes; triggered(bool) reports only
 * the changes a user makes (menu, tool button, shortcut, trigger()), not those of setChecked().
 */
class ZWIDGETSADDONS_EXPORT ZToggleAction : public QAction
{
    Q_OBJECT
public:
    ///@{
    /// A checkable action, unchecked, with an optional text and icon, owned by @p parent.
    explicit ZToggleAction(QObject *parent);
    ZToggleAction(const QString &text, QObject *parent);
    ZToggleAction(const QIcon &icon, const QString &text, QObject *parent);
    ///@}
    ~ZToggleAction() override;

private:
    Q_DISABLE_COPY_MOVE(ZToggleAction)
};

#endif

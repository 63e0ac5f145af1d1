// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "ztoggleaction.h"

// Makes a plain QAction checkable in each of its three constructors, which differ only in the text
// and icon they pass to the base class.
ZToggleAction::ZToggleAction(QObject *parent)
    : QAction(parent)
{
    setCheckable(true);
}

ZToggleAction::ZToggleAction(const QString &text, QObject *parent)
    : QAction(text, parent)
{
    setCheckable(true);
}

ZToggleAction::ZToggleAction(const QIcon &icon, const QString &text, QObject *parent)
    : QAction(icon, text, parent)
{
    setCheckable(true);
}

ZToggleAction::~ZToggleAction() = default;

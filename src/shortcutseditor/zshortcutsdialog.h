// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZSHORTCUTSDIALOG_H
#define ZSHORTCUTSDIALOG_H

#include "zpanelkit_export.h"

#include <QDialog>

#include <memory>

class ZActionCollection;
class ZShortcutsDialogPrivate;
class ZShortcutsEditor;

/**
 * "Configure Keyboard Shortcuts": a ZShortcutsEditor with OK, Apply and Cancel. OK and Apply
 * save the edits (ZShortcutsEditor::save()); Cancel, Escape and closing the window forget every
 * edit made since the last Apply. Apply is enabled while something is unsaved. While keys of
 * the edits clash (ZShortcutsEditor::conflicts()), OK and Apply first ask whether to save them
 * so; Cancel there keeps the dialog open with the edits.
 */
class ZPANELKIT_EXPORT ZShortcutsDialog : public QDialog
{
    Q_OBJECT
public:
    /// A dialog without collections; add them with addCollection().
    explicit ZShortcutsDialog(QWidget *parent = nullptr);
    ~ZShortcutsDialog() override;

    /// Lists the actions of @p collection under @p title (see ZShortcutsEditor::addCollection()).
    void addCollection(ZActionCollection *collection, const QString &title = QString());
    /// The editor inside the dialog.
    ZShortcutsEditor *editor() const;

    /**
     * Opens a dialog over @p collection as a window-modal child of @p parent and returns at once;
     * the dialog deletes itself when closed.
     */
    static ZShortcutsDialog *showDialog(ZActionCollection *collection, QWidget *parent = nullptr);

public Q_SLOTS:
    /// Saves and closes (asking first while keys clash; see the class description).
    void accept() override;
    /// Forgets the unsaved edits and closes.
    void reject() override;

Q_SIGNALS:
    /// After OK or Apply saved the edits.
    void saved();

private:
    Q_DISABLE_COPY_MOVE(ZShortcutsDialog)
    const std::unique_ptr<ZShortcutsDialogPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zshortcutsdialog.h"

#include "zpanelkiti18n_p.h"
#include "zshortcutseditor.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

class ZShortcutsDialogPrivate
{
public:
    void save(ZShortcutsDialog *q)
    {
        editor->save();
        Q_EMIT q->saved();
    }

    ZShortcutsEditor *editor = nullptr; // child of the dialog
    QDialogButtonBox *buttons = nullptr; // child of the dialog
};

ZShortcutsDialog::ZShortcutsDialog(QWidget *parent)
    : QDialog(parent)
    , d(new ZShortcutsDialogPrivate)
{
    setWindowTitle(ZPanelKitI18n::trc("@title:window", "Configure Keyboard Shortcuts"));
    auto *layout = new QVBoxLayout(this);
    d->editor = new ZShortcutsEditor(this);
    layout->addWidget(d->editor);
    d->buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel, this);
    layout->addWidget(d->buttons);
    QPushButton *apply = d->buttons->button(QDialogButtonBox::Apply);
    apply->setEnabled(false);
    connect(d->buttons, &QDialogButtonBox::accepted, this, &ZShortcutsDialog::accept);
    connect(d->buttons, &QDialogButtonBox::rejected, this, &ZShortcutsDialog::reject);
    connect(apply, &QPushButton::clicked, this, [this]() { d->save(this); });
    connect(d->editor, &ZShortcutsEditor::keyChange, this,
        [this, apply]() { apply->setEnabled(d->editor->isModified()); });
    resize(720, 560);
}

ZShortcutsDialog::~ZShortcutsDialog() = default;

void ZShortcutsDialog::addCollection(ZActionCollection *collection, const QString &title)
{
    d->editor->addCollection(collection, title);
}

ZShortcutsEditor *ZShortcutsDialog::editor() const
{
    return d->editor;
}

ZShortcutsDialog *ZShortcutsDialog::showDialog(ZActionCollection *collection, QWidget *parent)
{
    auto *dialog = new ZShortcutsDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->addCollection(collection);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

void ZShortcutsDialog::accept()
{
    if (d->editor->isModified()) {
        d->save(this);
    }
    QDialog::accept();
}

void ZShortcutsDialog::reject()
{
    d->editor->undo();
    QDialog::reject();
}

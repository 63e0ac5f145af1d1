// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zshortcutsdialog.h"

#include "zpanelkiti18n_p.h"
#include "zshortcutseditor.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

// Puts a shortcuts editor into a dialog and decides when its edits are saved or dropped. OK and
// Apply both go through saveChecked(), which saves at once or, while keys clash, first opens a
// window-modal question and goes on from its answer. What follows the save is passed in as a
// function: closing for OK, nothing for Apply. Cancelling undoes the unsaved edits before the
// dialog closes.
class ZShortcutsDialogPrivate
{
public:
    void save(ZShortcutsDialog *q)
    {
        editor->save();
        Q_EMIT q->saved();
    }

    // Saves, then runs @p then; while keys clash, only when the user agrees to save them so.
    void saveChecked(ZShortcutsDialog *q, const std::function<void()> &then)
    {
        const QStringList clashes = editor->conflicts();
        if (clashes.isEmpty()) {
            save(q);
            then();
            return;
        }
        // The question does not block, so a second call can arrive while it is open; that call's
        // continuation is dropped.
        if (question) {
            return; // already asked
        }
        auto *box = new QMessageBox(QMessageBox::Warning,
            ZPanelKitI18n::trc("@title:window", "Shortcut Conflict"),
            ZPanelKitI18n::tr("Some keys are assigned to more than one action; only one of them "
                              "can run when they are pressed."),
            QMessageBox::NoButton, q);
        box->setObjectName(QStringLiteral("zshortcutsdialog_conflicts"));
        box->setInformativeText(clashes.join(QLatin1Char('\n')));
        box->addButton(ZPanelKitI18n::tr("&Save Anyway"), QMessageBox::AcceptRole);
        box->addButton(QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Cancel);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        question = box;
        // The function is captured by value, as saveChecked() has long returned when the answer
        // comes. Any answer but the accept button leaves the edits unsaved and the dialog open.
        QObject::connect(box, &QMessageBox::finished, q, [this, q, box, then]() {
            if (box->clickedButton()
                && box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole) {
                save(q);
                then();
            }
        });
        box->open();
    }

    // Becomes null when the box deletes itself on closing, which lets saveChecked() ask again.
    QPointer<QMessageBox> question; // while open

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
    connect(apply, &QPushButton::clicked, this, [this]() { d->saveChecked(this, []() {}); });
    // Asks isModified() anew on each signal, so Apply is disabled again when an edit is taken back
    // by hand.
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
    // Without a parent there is no window to be modal to, so the dialog blocks the whole
    // application's windows.
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

void ZShortcutsDialog::accept()
{
    // With nothing to save, OK closes without emitting saved().
    if (!d->editor->isModified()) {
        QDialog::accept();
        return;
    }
    d->saveChecked(this, [this]() { QDialog::accept(); });
}

void ZShortcutsDialog::reject()
{
    // Goes back to the keys the actions have now, so what an earlier Apply saved stays.
    d->editor->undo();
    QDialog::reject();
}

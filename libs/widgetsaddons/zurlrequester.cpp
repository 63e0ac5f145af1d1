// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zurlrequester.h"

#include "zsettingwidgets_p.h"

#include <zlocalizedstring.h>
#include <zshell.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

// Joins a line edit and a browse button into one path or URL field, with the line edit's text as
// the only stored value. text() expands that text, url() parses the expansion, and setUrl(),
// clear() and an accepted dialog write back through the line edit, whose change signal is passed
// on as textChanged(). openFileDialog() builds a dialog from the current mode and filters, lets
// placeDialog() choose the starting folder, and returns before the user has chosen.
class ZUrlRequesterPrivate
{
public:
    explicit ZUrlRequesterPrivate(ZUrlRequester *qq)
        : q(qq)
    {
    }

    // Uses button, so the constructor may call it only after creating the button.
    void updateButton()
    {
        button->setIcon(
            QIcon::fromTheme(mode == ZUrlRequester::Directory ? QStringLiteral("folder-open")
                                                              : QStringLiteral("document-open")));
    }

    QString dialogTitle() const
    {
        switch (mode) {
        case ZUrlRequester::Directory:
            return zi18nd("zpanelkit6", "Select Folder").toString();
        case ZUrlRequester::SaveFile:
            return zi18nd("zpanelkit6", "Save As").toString();
        case ZUrlRequester::ExistingFile:
            break;
        }
        return zi18nd("zpanelkit6", "Select File").toString();
    }

    // Starts @p dialog where the text points, at the nearest folder that exists.
    void placeDialog(QFileDialog *dialog) const
    {
        const QUrl current = q->url();
        // A remote URL, or the empty URL of an empty text, gives no local folder to start from, so
        // the dialog keeps its default.
        if (!current.isLocalFile()) {
            return;
        }
        QFileInfo info(current.toLocalFile());
        if (info.isDir()) {
            dialog->setDirectory(info.absoluteFilePath());
            return;
        }
        QString folder = info.absolutePath();
        // Climbs to the first folder that exists. For /tmp/x/y/a.txt with only /tmp present,
        // folder goes from /tmp/x/y to /tmp/x to /tmp, and a.txt is then offered as the name.
        while (!QFileInfo(folder).isDir()) {
            const QString up = QFileInfo(folder).path();
            // The root is its own parent; without this test a root that is not there, such as an
            // absent drive, would loop forever.
            if (up == folder) {
                return;
            }
            folder = up;
        }
        // The folder must be set before selectFile(), as a bare file name is taken relative to the
        // dialog's folder.
        dialog->setDirectory(folder);
        if (mode != ZUrlRequester::Directory && !info.fileName().isEmpty()) {
            dialog->selectFile(info.exists() ? info.absoluteFilePath() : info.fileName());
        }
    }

    ZUrlRequester *const q;
    ZUrlRequester::Mode mode = ZUrlRequester::ExistingFile;
    QStringList nameFilters;
    QLineEdit *edit = nullptr; // child of the requester
    QToolButton *button = nullptr; // child of the requester
    QPointer<QFileDialog> dialog; // a child of the requester while open
};

ZUrlRequester::ZUrlRequester(QWidget *parent)
    : QWidget(parent)
    , d(new ZUrlRequesterPrivate(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(QMargins());
    d->edit = new QLineEdit(this);
    d->edit->setClearButtonEnabled(true);
    layout->addWidget(d->edit, 1);
    d->button = ZSettingWidgets::newChooserButton(this, zi18nd("zpanelkit6", "Browse…").toString());
    layout->addWidget(d->button);
    d->updateButton();
    setFocusProxy(d->edit);
    ZSettingWidgets::nameAfterLabel(this, d->edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Sends the expanded text() rather than the signal's own argument, which would still hold a
    // typed "~".
    connect(d->edit, &QLineEdit::textChanged, this, [this]() { Q_EMIT textChanged(text()); });
    connect(d->button, &QToolButton::clicked, this, &ZUrlRequester::openFileDialog);
    ZSettingWidgets::forwardDefaultsIndicator(this, {d->edit});
}

ZUrlRequester::ZUrlRequester(const QUrl &url, QWidget *parent)
    : ZUrlRequester(parent)
{
    setUrl(url);
}

// Defined here because unique_ptr needs the complete private class to delete it.
ZUrlRequester::~ZUrlRequester() = default;

QString ZUrlRequester::text() const
{
    return ZShell::tildeExpand(d->edit->text());
}

void ZUrlRequester::setText(const QString &text)
{
    d->edit->setText(text);
}

QUrl ZUrlRequester::url() const
{
    const QString current = text();
    if (current.isEmpty()) {
        return QUrl();
    }
    // A relative path is resolved against the process's working folder, so notes/a.txt in /srv
    // becomes the local file /srv/notes/a.txt. AssumeLocalFile keeps a name that does not exist
    // from being guessed to be a web host.
    return QUrl::fromUserInput(current, QDir::currentPath(), QUrl::AssumeLocalFile);
}

void ZUrlRequester::setUrl(const QUrl &url)
{
    setText(url.isLocalFile() ? url.toLocalFile() : url.toString());
}

ZUrlRequester::Mode ZUrlRequester::mode() const
{
    return d->mode;
}

void ZUrlRequester::setMode(Mode mode)
{
    d->mode = mode;
    d->updateButton();
}

QStringList ZUrlRequester::nameFilters() const
{
    return d->nameFilters;
}

void ZUrlRequester::setNameFilters(const QStringList &filters)
{
    d->nameFilters = filters;
}

QString ZUrlRequester::placeholderText() const
{
    return d->edit->placeholderText();
}

void ZUrlRequester::setPlaceholderText(const QString &text)
{
    d->edit->setPlaceholderText(text);
}

QLineEdit *ZUrlRequester::lineEdit() const
{
    return d->edit;
}

QToolButton *ZUrlRequester::button() const
{
    return d->button;
}

void ZUrlRequester::openFileDialog()
{
    if (ZSettingWidgets::raiseOpenDialog(d->dialog)) {
        return;
    }
    auto *dialog = new QFileDialog(this, d->dialogTitle());
    // Closing deletes the dialog, which resets the QPointer in d, so the next call builds a new
    // one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    switch (d->mode) {
    case Directory:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        break;
    case SaveFile:
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        break;
    case ExistingFile:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    }
    if (d->mode != Directory && !d->nameFilters.isEmpty()) {
        dialog->setNameFilters(d->nameFilters);
    }
    d->placeDialog(dialog);
    // What was chosen is read when the dialog is accepted: the native dialogs and Qt's own
    // announce their choice through different signals.
    connect(dialog, &QFileDialog::accepted, this, [this, dialog]() {
        // value(0) gives an empty URL for an empty list, where an index would be out of range.
        const QUrl chosen = dialog->selectedUrls().value(0);
        if (chosen.isEmpty()) {
            return;
        }
        setUrl(chosen);
        Q_EMIT urlSelected(chosen);
    });
    d->dialog = dialog;
    dialog->open();
}

void ZUrlRequester::clear()
{
    d->edit->clear();
}

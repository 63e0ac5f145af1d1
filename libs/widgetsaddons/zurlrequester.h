// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZURLREQUESTER_H
#define ZURLREQUESTER_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <memory>

QT_BEGIN_NAMESPACE
class QLineEdit;
class QToolButton;
QT_END_NAMESPACE
class ZUrlRequesterPrivate;

/**
 * A line edit for a path or URL with a button beside it that opens a file dialog.
 *
 * The mode says what the dialog asks for: an existing file, a folder, or the name of a file to
 * save. The text need not name anything that exists: the user may type any path or URL. A path
 * typed with a leading "~" ("~/notes.txt", "~name/notes.txt") is given to the caller expanded:
 * text() and url() answer with the home folder in its place, while the line edit keeps what was
 * typed. A text set with a leading "~" reads back expanded as well, so a setting bound to the
 * requester holds expanded paths (its default too), or it would never read as unchanged.
 *
 * The line edit takes the keyboard focus for the widget; Tab moves on to the button, which
 * Space opens. On a settings page the widget binds by object name: "zcfg_ExportFolder" stores
 * text() in the string (or path) setting "ExportFolder" and reports edits through
 * textChanged().
 */
class ZWIDGETSADDONS_EXPORT ZUrlRequester : public QWidget
{
    Q_OBJECT
    /// The path or URL, with a leading "~" expanded.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
    /// The text as a URL: a local file URL for a path, the URL itself otherwise.
    Q_PROPERTY(QUrl url READ url WRITE setUrl)
    /// What the dialog asks for.
    Q_PROPERTY(Mode mode READ mode WRITE setMode)
    /// The dialog's name filters, such as "Images (*.png *.jpg)".
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters)
    /// The grey text the empty line edit shows.
    Q_PROPERTY(QString placeholderText READ placeholderText WRITE setPlaceholderText)

public:
    /// What the file dialog asks for.
    enum Mode {
        /// A file that exists (the default).
        ExistingFile = 0,
        /// A folder that exists.
        Directory = 1,
        /// A file to save to, which may not exist yet; the dialog asks before replacing one.
        SaveFile = 2,
    };
    Q_ENUM(Mode)

    /// An empty requester for an existing file.
    explicit ZUrlRequester(QWidget *parent = nullptr);
    /// A requester showing @p url (see setUrl()).
    explicit ZUrlRequester(const QUrl &url, QWidget *parent = nullptr);
    ~ZUrlRequester() override;

    /// The text of the line edit, with a leading "~" expanded.
    QString text() const;
    /// Shows @p text (a path or URL) as it is; emits textChanged() when it differs.
    void setText(const QString &text);

    /// The text as a URL: a local file URL for a path (relative ones against the current
    /// folder), the URL for a text with a scheme, empty for an empty text.
    QUrl url() const;
    /// Shows @p url: a local file as its path, any other URL as its text.
    void setUrl(const QUrl &url);

    /// What the dialog asks for.
    Mode mode() const;
    /// Sets what the dialog asks for; the button's icon follows.
    void setMode(Mode mode);

    /// The dialog's name filters.
    QStringList nameFilters() const;
    /// Sets the dialog's name filters ("Images (*.png *.jpg)", "All files (*)"); not used
    /// for folders. Empty: every file.
    void setNameFilters(const QStringList &filters);

    /// The grey text the empty line edit shows.
    QString placeholderText() const;
    /// Sets the grey text the empty line edit shows.
    void setPlaceholderText(const QString &text);

    /// The line edit (owned by the requester).
    QLineEdit *lineEdit() const;
    /// The button that opens the dialog (owned by the requester).
    QToolButton *button() const;

public Q_SLOTS:
    /**
     * Opens the file dialog (a window-modal child of the requester) at the place the text
     * names, as far as it exists. It does not block: the text changes, and urlSelected() is
     * emitted, when the user accepts the dialog.
     */
    void openFileDialog();
    /// Empties the line edit.
    void clear();

Q_SIGNALS:
    /// The text changed, by the user or by the program; @p text is text().
    void textChanged(const QString &text);
    /// The user chose @p url in the dialog (after the text changed to it).
    void urlSelected(const QUrl &url);

private:
    Q_DISABLE_COPY_MOVE(ZUrlRequester)
    friend class ZUrlRequesterPrivate;
    const std::unique_ptr<ZUrlRequesterPrivate> d;
};

#endif

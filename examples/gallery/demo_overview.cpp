// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The first page of the gallery: the library's version and one setting kept across runs.

#include "galleryi18n.h"
#include "gallerywindow.h"

#include <zcoreconfigskeleton.h>
#include <zpanelkit.h>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

void installOverview(GalleryWindow *window)
{
    ZCoreConfigSkeleton *settings = window->settings();
    settings->setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonItem *note
        = settings->addItemString(QStringLiteral("Note"), i18n("Hello from ZPanelKit"));
    ZConfigSkeletonItem *runs = settings->addItemInt(QStringLiteral("Runs"), 0);
    runs->storeValue(runs->currentValue().toInt() + 1);
    settings->save();

    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    layout->addRow(i18n("Library version:"), new QLabel(ZPanelKit::versionString()));
    layout->addRow(
        i18n("Gallery runs so far:"), new QLabel(QString::number(runs->currentValue().toInt())));
    auto *edit = new QLineEdit(note->currentValue().toString());
    edit->setObjectName(QStringLiteral("overviewNote"));
    layout->addRow(i18n("A note kept across runs:"), edit);
    // Only an edit of the user's is written (leaving the field is none), so a note that came from
    // another gallery on the same home is never written over with the text shown before it.
    QObject::connect(edit, &QLineEdit::editingFinished, settings, [settings, note, edit]() {
        if (edit->isModified()) {
            edit->setModified(false);
            note->storeValue(edit->text());
            settings->save();
        }
    });
    // The note another gallery saved shows here (the settings follow their file), unless the
    // user is in the middle of an edit of this one.
    QObject::connect(settings, &ZCoreConfigSkeleton::configChanged, edit, [note, edit]() {
        const QString stored = note->currentValue().toString();
        if (!edit->isModified() && edit->text() != stored) {
            edit->setText(stored);
        }
    });
    window->tabs()->addTab(page, galleryIcon({"go-home"}), i18n("Overview"));

    window->addScreenshot(QStringLiteral("mainwindow"), [window](const QString &path) {
        window->tabs()->setCurrentIndex(0); // the overview, whichever page a picture showed
        return GalleryWindow::grabToFile(window, path);
    });
}

} // namespace

// The lowest number among the demos puts this page in the first tab; the picture above relies on
// that when it selects index 0.
GALLERY_DEMO(0, "overview", installOverview);

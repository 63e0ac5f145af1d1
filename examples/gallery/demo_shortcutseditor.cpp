// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Keyboard shortcuts: Settings > Configure Keyboard Shortcuts opens the shortcuts dialog over the
// gallery's action collection. The standard actions' keys are saved as the desktop's standard
// shortcuts (every application sees them); the gallery's own actions, such as the command bar's,
// keep theirs in the gallery's configuration, applied again at the next start.

#include "galleryactions.h"
#include "gallerywindow.h"

#include <zactioncollection.h>
#include <zshortcutsdialog.h>

#include <QAction>
#include <QApplication>
#include <QPointer>

namespace {

void installShortcutsEditor(GalleryWindow *window)
{
    ZActionCollection *actions = GalleryActions::collection(window);
    // The gallery's own actions join the standard ones, so their keys can be changed too.
    if (auto *commandBar = window->findChild<QAction *>(QStringLiteral("open_command_bar"))) {
        actions->addAction(commandBar->objectName(), commandBar);
    }
    // Every action is in: the keys chosen in an earlier run are applied now.
    actions->readSettings();

    if (QAction *configure = actions->action(QStringLiteral("options_configure_keybinding"))) {
        QObject::connect(configure, &QAction::triggered, window,
            [window, actions]() { ZShortcutsDialog::showDialog(actions, window); });
    }

    window->addScreenshot(
        QStringLiteral("shortcutsdialog"), [window, actions](const QString &path) {
            ZShortcutsDialog dialog(window);
            dialog.addCollection(actions);
            dialog.resize(760, 620);
            dialog.show();
            QApplication::processEvents();
            return GalleryWindow::grabToFile(&dialog, path);
        });
}

} // namespace

// After the standard actions demo has merged every demo's actions into the collection.
GALLERY_DEMO(1001, "shortcutseditor", installShortcutsEditor);

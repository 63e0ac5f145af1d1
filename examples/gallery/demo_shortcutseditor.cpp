// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Keyboard shortcuts: Settings > Configure Keyboard Shortcuts opens the shortcuts dialog over the
// gallery's action collection. The standard actions' keys are saved as the desktop's standard
// shortcuts (every application sees them); the gallery's own actions, such as the command bar's,
// keep theirs in the gallery's configuration, applied again at the next start and followed live:
// keys saved by a second gallery reach this one at once. The line under the list says which of
// the two a change is.
//
// In the dialog: while a key is being recorded, the line under the key buttons says how many
// other actions already use the keys pressed so far. "Only Changed" and "Same Keys" beside the
// search narrow the list to the keys that differ from the defaults, or to the actions whose
// keys clash with those of the chosen one; Settings > Review Changed Shortcuts opens the dialog
// with the first one on. The "Scheme" box and the "Schemes" menu below the list keep the keys
// under a name (only what differs from the defaults), switch between such schemes (OK or Apply
// saves the switch, and a second gallery follows it), and export or import a scheme file.
// Under a non-Latin keyboard layout (Russian, Greek...), Ctrl or Alt with the key of the
// Latin C records Ctrl+C or Alt+C, so the shortcut works under every layout.
//
// Settings > Configure Launch Key shows a key-sequence widget on a settings page that checks
// the desktop's standard shortcuts: taking the keys of one ("Ctrl+Z", Undo) with Reassign only
// takes effect with OK or Apply; Cancel leaves the desktop's shortcut as it was.

#include "galleryactions.h"
#include "galleryi18n.h"
#include "gallerywindow.h"

#include <zactioncollection.h>
#include <zconfigdialog.h>
#include <zcoreconfigskeleton.h>
#include <zkeysequencewidget.h>
#include <zshortcutsdialog.h>
#include <zshortcutseditor.h>

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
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

    // The same dialog, listing only the keys that differ from the defaults.
    QMenu *settings = window->menu(QStringLiteral("settings"), i18n("&Settings"));
    QAction *review = settings->addAction(i18n("Review &Changed Shortcuts…"));
    review->setObjectName(QStringLiteral("gallery_review_changed_shortcuts"));
    QObject::connect(review, &QAction::triggered, window, [window, actions]() {
        ZShortcutsDialog::showDialog(actions, window)->editor()->setShowOnlyChanged(true);
    });

    // A settings page with a key of the gallery's own, stored in its configuration.
    auto *launchSettings = new ZCoreConfigSkeleton(QString(), window);
    launchSettings->setCurrentGroup(QStringLiteral("Launcher"));
    launchSettings->addItemKeySequence(
        QStringLiteral("LaunchKey"), QKeySequence(QStringLiteral("Ctrl+Alt+L")));
    launchSettings->load();
    QMenu *settingsMenu = window->menu(QStringLiteral("settings"), i18n("&Settings"));
    QAction *launchKey = settingsMenu->addAction(i18n("Configure Launch &Key…"));
    launchKey->setObjectName(QStringLiteral("gallery_configure_launch_key"));
    QObject::connect(launchKey, &QAction::triggered, window, [window, launchSettings]() {
        const QString name = QStringLiteral("launchkey");
        if (ZConfigDialog *open = ZConfigDialog::exists(name)) {
            open->show();
            open->raise();
            return;
        }
        auto *dialog = new ZConfigDialog(window, name, launchSettings);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto *page = new QWidget;
        auto *form = new QFormLayout(page);
        auto *key = new ZKeySequenceWidget(page);
        key->setObjectName(QStringLiteral("zcfg_LaunchKey"));
        key->setMultiKeyShortcutsAllowed(false);
        key->setCheckStandardShortcuts(true);
        form->addRow(i18n("Launch &key:"), key);
        auto *hint = new QLabel(i18n("Try Ctrl+Z: a reassignment of a standard shortcut waits "
                                     "for OK or Apply; Cancel drops it."),
            page);
        hint->setWordWrap(true);
        form->addRow(hint);
        dialog->addPage(
            page, i18nc("@title settings page", "Launcher"), QStringLiteral("input-keyboard"));
        dialog->show();
    });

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

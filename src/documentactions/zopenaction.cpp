// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zopenaction.h"

#include "zrecentfilesaction.h"
#include "zrecentfilesaction_p.h"

#include <zactioncollection.h>

#include <QMenu>
#include <QPointer>

namespace {
// The catalogue name of the OpenRecent standard action.
const char OpenRecentName[] = "file_open_recent";
} // namespace

class ZOpenActionPrivate
{
public:
    explicit ZOpenActionPrivate(ZOpenAction *qq)
        : q(qq)
    {
    }

    void findRecentFilesAction();
    void updatePopupMode();
    void fillPopup();

    ZOpenAction *const q;
    QPointer<ZRecentFilesAction> recentFilesAction; // owned by the action collection
};

void ZOpenActionPrivate::findRecentFilesAction()
{
    auto *collection = qobject_cast<ZActionCollection *>(q->parent());
    if (!collection) {
        return;
    }
    QAction *found = collection->action(QLatin1String(OpenRecentName));
    recentFilesAction = qobject_cast<ZRecentFilesAction *>(found);
    if (recentFilesAction) {
        // The entries' context menu and Delete key work in the drop-down too.
        ZRecentFilesActionPrivate::get(recentFilesAction)->watchMenu(q->popupMenu());
        QObject::connect(
            recentFilesAction, &QAction::enabledChanged, q, [this]() { updatePopupMode(); });
    }
}

void ZOpenActionPrivate::updatePopupMode()
{
    const bool popup = recentFilesAction && recentFilesAction->isEnabled();
    q->setPopupMode(popup ? ZToolBarPopupAction::MenuButtonPopup : ZToolBarPopupAction::NoPopup);
}

void ZOpenActionPrivate::fillPopup()
{
    QMenu *popup = q->popupMenu();
    // The items shown belong to the recent-files menu, so clearing deletes none of them.
    popup->clear();
    if (!recentFilesAction) {
        return;
    }
    QMenu *recentMenu = recentFilesAction->menu<QMenu *>();
    if (!recentMenu) {
        return;
    }
    // Lets the recent-files action fill in its entries' icons; a handler of the application may
    // destroy that action meanwhile, and its menu with it.
    const QPointer<QMenu> alive(recentMenu);
    Q_EMIT recentMenu->aboutToShow();
    if (alive) {
        popup->addActions(recentMenu->actions());
    }
}

ZOpenAction::ZOpenAction(QObject *parent)
    : ZOpenAction(QIcon(), QString(), parent)
{
}

ZOpenAction::ZOpenAction(const QIcon &icon, const QString &text, QObject *parent)
    : ZToolBarPopupAction(icon, text, parent)
    , d(new ZOpenActionPrivate(this))
{
    setPopupMode(ZToolBarPopupAction::NoPopup);
    connect(popupMenu(), &QMenu::aboutToShow, this, [this]() { d->fillPopup(); });
}

ZOpenAction::~ZOpenAction() = default;

QWidget *ZOpenAction::createWidget(QWidget *parent)
{
    if (!d->recentFilesAction) {
        d->findRecentFilesAction();
    }
    d->updatePopupMode();
    return ZToolBarPopupAction::createWidget(parent);
}

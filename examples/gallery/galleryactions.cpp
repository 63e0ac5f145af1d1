// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "galleryactions.h"

#include "gallerywindow.h"

#include <zactioncollection.h>

#include <QPointer>

namespace GalleryActions {

// One collection serves the whole process: the window matters only as parent at creation, and
// later calls ignore it.
ZActionCollection *collection(GalleryWindow *window)
{
    // Becomes null when the parent window deletes the collection, so the next call builds a new
    // one instead of returning a dangling pointer.
    static QPointer<ZActionCollection> theCollection;
    if (!theCollection) {
        theCollection = new ZActionCollection(window);
        theCollection->setObjectName(QStringLiteral("galleryActions"));
    }
    return theCollection;
}

QAction *action(GalleryWindow *window, const QString &name)
{
    // A lookup made before any other use creates the collection too.
    return collection(window)->action(name);
}

} // namespace GalleryActions

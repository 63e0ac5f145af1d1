// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCOLORSCHEMEMANAGER_H
#define ZCOLORSCHEMEMANAGER_H

#include "zpanelkit_colorscheme_export.h"

#include <QModelIndex>
#include <QObject>

#include <memory>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE
class ZColorSchemeManagerPrivate;

/**
 * The application's colour schemes: the files "color-schemes/<id>.colors" in the generic data
 * directories (the most local file of an id wins), and the one that is applied.
 *
 * A scheme file is a configuration file: group "General" holds the display name ("Name", with
 * translations "Name[de]", ...); group "Colors" holds colours by palette role ("Window",
 * "WindowText", "Base", "Text", "Button", "Highlight", ... as "#rrggbb" or "r,g,b") for the
 * active and inactive colour groups, and "Colors:Inactive" / "Colors:Disabled" override single
 * roles of those groups. Roles left out are derived from "Button" and "Window".
 *
 * The chosen scheme is remembered in the application's configuration (group "UiSettings", key
 * "ColorScheme") and applied again by the constructor at the next start. A scheme chosen in
 * another instance of the application (another process writing that entry) is applied here
 * too, from the event loop, about a tenth of a second after the file settles.
 *
 * The four scheme operations are virtual, so that a subclass can offer other schemes (a test,
 * or an application with schemes of its own) to code written against this class.
 */
class ZCOLORSCHEME_EXPORT ZColorSchemeManager : public QObject
{
    Q_OBJECT
public:
    /// Finds the installed schemes and applies the remembered one, if it is still installed.
    explicit ZColorSchemeManager(QObject *parent = nullptr);
    ~ZColorSchemeManager() override;

    /**
     * The schemes, sorted by display name, after a first row for the default palette. Per row:
     * Qt::DisplayRole the display name, Qt::DecorationRole a preview icon (painted when first
     * asked for), Qt::UserRole the file path (empty for the default row), Qt::UserRole + 1 the
     * scheme id (empty for the default row). Owned by the manager.
     */
    virtual QAbstractItemModel *model() const;

    /// The row of the scheme displayed as @p name (or with that id); invalid when none is.
    virtual QModelIndex indexForScheme(const QString &name) const;

    /// The id of the applied scheme; empty while the default palette is in use.
    virtual QString activeSchemeId() const;

    /**
     * Applies the scheme of @p index to the application and remembers it. An invalid index,
     * or the default row, goes back to the default palette.
     */
    virtual void activateScheme(const QModelIndex &index);

Q_SIGNALS:
    /// A scheme was applied (empty @p id: the default palette), chosen here or in another
    /// instance of the application.
    void activeSchemeChanged(const QString &id);

private:
    Q_DISABLE_COPY_MOVE(ZColorSchemeManager)
    const std::unique_ptr<ZColorSchemeManagerPrivate> d;
};

#endif

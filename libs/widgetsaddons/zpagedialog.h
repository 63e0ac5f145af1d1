// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZPAGEDIALOG_H
#define ZPAGEDIALOG_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QDialog>
#include <QDialogButtonBox>

#include <memory>

QT_BEGIN_NAMESPACE
class QPushButton;
QT_END_NAMESPACE
class ZPageWidgetItem;
class ZPageDialogPrivate;

/**
 * A dialog of several pages: a navigation (list, tree or tabs) of the pages' names and icons
 * beside a stacked page area, a header line above the current page and a button box below.
 *
 * @code
 * ZPageDialog dialog(parent);
 * dialog.setFaceType(ZPageDialog::List);
 * ZPageWidgetItem *general = dialog.addPage(new GeneralPage, QStringLiteral("General"));
 * general->setIcon(QIcon::fromTheme(QStringLiteral("configure")));
 * general->setHeader(QStringLiteral("General options"));
 * dialog.exec();
 * @endcode
 *
 * Pages may have sub-pages (addSubPage()), which the Tree face shows below their parent; the
 * List and Tabbed faces offer the top-level pages only.
 *
 * The dialog owns the items added to it and their widgets. Ctrl+Page Down and Ctrl+Page Up
 * move to the next and the previous enabled page (sub-pages included, in the order of the
 * tree) whatever the face; in the list and tree faces the arrow keys move as well.
 *
 * The button box starts with Ok and Cancel; its accepted() and rejected() signals accept and
 * reject the dialog.
 */
class ZWIDGETSADDONS_EXPORT ZPageDialog : public QDialog
{
    Q_OBJECT
    /// How the pages are offered; Auto by default.
    Q_PROPERTY(FaceType faceType READ faceType WRITE setFaceType)

public:
    /// How the pages are offered.
    enum FaceType {
        /// Plain for a single page (or none), List for several, Tree once a page has
        /// sub-pages.
        Auto = 0,
        /// Only the current page and its header; no navigation (use setCurrentPage()).
        Plain = 1,
        /// A column of the top-level pages' icons with their names beside the pages.
        List = 2,
        /// A tree of page names, sub-pages below their parent, beside the pages.
        Tree = 3,
        /// A tab per top-level page above the pages.
        Tabbed = 4,
    };
    Q_ENUM(FaceType)

    /// An empty dialog with the buttons Ok and Cancel.
    explicit ZPageDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZPageDialog() override;

    /// Offers the pages as @p faceType says; an unknown value is refused with a warning.
    void setFaceType(FaceType faceType);
    /// The face type set, Auto by default (not the face Auto chose).
    FaceType faceType() const;

    /// Adds @p widget as the last page, named @p name; returns its item (owned by the dialog).
    ZPageWidgetItem *addPage(QWidget *widget, const QString &name);
    /**
     * Adds @p item as the last page and takes ownership of it and its widget. The first page
     * added becomes the current one. Null, an item without widget or one already added is
     * refused with a warning.
     */
    void addPage(ZPageWidgetItem *item);
    /**
     * Adds @p item before @p before, beside it (under the same parent); at the end of the
     * top-level pages when @p before is not a page of the dialog.
     */
    void insertPage(ZPageWidgetItem *before, ZPageWidgetItem *item);
    /// Adds @p item as the last sub-page of @p parent (a top-level page when @p parent is not
    /// a page of the dialog); otherwise as addPage().
    void addSubPage(ZPageWidgetItem *parent, ZPageWidgetItem *item);
    /// Adds @p widget as the last sub-page of @p parent, named @p name; returns its item.
    ZPageWidgetItem *addSubPage(ZPageWidgetItem *parent, QWidget *widget, const QString &name);

    /**
     * Removes @p item and its sub-pages (these first): pageRemoved() is emitted for each while
     * it and its widget are intact; then the next page (or the previous one) becomes current,
     * and the item and its widget are deleted. An item that is not a page of the dialog is
     * refused with a warning.
     */
    void removePage(ZPageWidgetItem *item);

    /// The pages in the order of the tree: each page followed by its sub-pages.
    QList<ZPageWidgetItem *> pages() const;
    /// The page @p item is a sub-page of, or null for a top-level page.
    ZPageWidgetItem *parentPage(ZPageWidgetItem *item) const;

    /**
     * Whether @p item can be chosen in the navigation. A page that cannot shows disabled in the
     * list, tree or tabs and is skipped like a disabled page; unlike
     * ZPageWidgetItem::setEnabled(), the item's own state and its widget are left alone (a
     * search that rules pages out uses it). The page shown, ruled out, gives way to the nearest
     * choosable one. True for every page added.
     */
    void setPageSelectable(ZPageWidgetItem *item, bool selectable);
    /// Whether @p item can be chosen as far as setPageSelectable() goes; false for a non-page.
    bool isPageSelectable(ZPageWidgetItem *item) const;

    /// Shows @p item's page; a disabled or unselectable item, or one that is not a page of the
    /// dialog, is ignored.
    void setCurrentPage(ZPageWidgetItem *item);
    /// The page shown, or null when there is none.
    ZPageWidgetItem *currentPage() const;

    /// The dialog's button box (owned by the dialog).
    QDialogButtonBox *buttonBox() const;
    /// Replaces the button box's standard buttons with @p buttons.
    void setStandardButtons(QDialogButtonBox::StandardButtons buttons);
    /// The button box's button of that kind, or null.
    QPushButton *button(QDialogButtonBox::StandardButton which) const;

Q_SIGNALS:
    /// The page shown changed; @p before may be null, and is still valid when it is a page
    /// being removed.
    void currentPageChanged(ZPageWidgetItem *current, ZPageWidgetItem *before);
    /// @p page is about to be removed by removePage(); it and its widget are still valid.
    void pageRemoved(ZPageWidgetItem *page);
    /// @p page has been added (addPage(), addSubPage() or insertPage()) and is in the list.
    void pageAdded(ZPageWidgetItem *page);

private:
    friend class ZPageDialogPrivate;
    Q_DISABLE_COPY_MOVE(ZPageDialog)
    const std::unique_ptr<ZPageDialogPrivate> d;
};

#endif

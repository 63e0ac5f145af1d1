// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcommandbarprovider.h"

#include "zpanelkiti18n_p.h"

#include <zconfigdialog.h>
#include <zlocalizedstring.h>
#include <zpagewidgetitem.h>
#include <zrecentfilesaction.h>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>

// Supplies the command bar with actions from sources other than the application's menus: the
// settings of a config dialog and the entries of a recent files action. The base class only stores
// a prefix and whether the provider is also searched without it; each subclass sets its own prefix
// on construction and builds its list when actions() is called. Both sources are held by guarded
// pointers, so a provider can outlive its source and then returns no actions. Setting actions
// belong to their provider and are reused from call to call, while recent file entries are handed
// out as they are.
class ZCommandBarProviderPrivate
{
public:
    QString prefix;
    bool searchedWithoutPrefix = true;
};

ZCommandBarProvider::ZCommandBarProvider(QObject *parent)
    : QObject(parent)
    , d(new ZCommandBarProviderPrivate)
{
}

ZCommandBarProvider::~ZCommandBarProvider() = default;

QString ZCommandBarProvider::prefix() const
{
    return d->prefix;
}

void ZCommandBarProvider::setPrefix(const QString &prefix)
{
    d->prefix = prefix;
}

bool ZCommandBarProvider::isSearchedWithoutPrefix() const
{
    return d->searchedWithoutPrefix;
}

void ZCommandBarProvider::setSearchedWithoutPrefix(bool searched)
{
    d->searchedWithoutPrefix = searched;
}

namespace {

// The object name prefix marks the widgets tied to a setting; all other children of a page are
// passed over.
bool isBound(const QWidget *widget)
{
    return widget->objectName().startsWith(QLatin1String("zcfg_"));
}

// A label as a name: without its markers and the colon that leads to its widget.
QString asName(const QString &label)
{
    QString name = ZLocalizedString::removeAcceleratorMarker(label).trimmed();
    // Loops because several colons may follow each other, in the ASCII or the full-width form.
    // "&Font :" becomes "Font " here, and the final trim removes the space left behind.
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xff1a))) {
        name.chop(1);
    }
    return name.trimmed();
}

// What the page shows as the name of a bound widget: its own text, the text of the label whose
// buddy it is, or the title of the group box around it.
QString labelOf(QWidget *widget, QWidget *page)
{
    // A button's own text wins over any label pointing to it. A button without text, such as one
    // showing only an icon, falls through to the buddy search.
    if (const auto *button = qobject_cast<QAbstractButton *>(widget);
        button && !button->text().isEmpty()) {
        return ZLocalizedString::removeAcceleratorMarker(button->text());
    }
    // Applies when the bound widget is itself a group box with a title.
    if (const auto *box = qobject_cast<QGroupBox *>(widget); box && !box->title().isEmpty()) {
        return ZLocalizedString::removeAcceleratorMarker(box->title());
    }
    // Only labels inside the same page are searched, and the first one with this widget as buddy
    // decides. An empty result makes the caller leave the widget out.
    const QList<QLabel *> labels = page->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->buddy() == widget) {
            return asName(label->text());
        }
    }
    return QString();
}

} // namespace

class ZConfigDialogCommandBarProviderPrivate
{
public:
    QPointer<ZConfigDialog> dialog;
    // The result of the last actions() call, kept so that the next call can reuse or delete each
    // entry.
    QList<QAction *> rows; // children of the provider
};

class ZRecentFilesCommandBarProviderPrivate
{
public:
    QPointer<ZRecentFilesAction> action;
};

ZConfigDialogCommandBarProvider::ZConfigDialogCommandBarProvider(
    ZConfigDialog *dialog, QObject *parent)
    : ZCommandBarProvider(parent)
    , d(new ZConfigDialogCommandBarProviderPrivate)
{
    d->dialog = dialog;
    setPrefix(QStringLiteral(","));
}

ZConfigDialogCommandBarProvider::~ZConfigDialogCommandBarProvider() = default;

QString ZConfigDialogCommandBarProvider::name() const
{
    return ZPanelKitI18n::tr("Settings");
}

// Lists one action per bound, named widget on the enabled pages. Actions of the previous call are
// matched by text and widget and returned again, so whoever holds or observes them sees no
// needless deletion. The returned actions stay the provider's: a later call deletes those whose
// setting has gone.
QList<QAction *> ZConfigDialogCommandBarProvider::actions(const QString &)
{
    ZConfigDialog *dialog = d->dialog;
    if (!dialog) {
        qDeleteAll(d->rows);
        d->rows.clear();
        return {};
    }
    // Pages and their widgets may come and go; a setting that stays keeps its action.
    QList<QAction *> fresh;
    // Starts as the full previous list and loses each action that is reused; what is left at the
    // end has no setting any more.
    QList<QAction *> old = d->rows;
    const QList<ZPageWidgetItem *> pages = dialog->pages();
    for (ZPageWidgetItem *page : pages) {
        QWidget *pageWidget = page->widget();
        if (!pageWidget || !page->isEnabled()) {
            continue;
        }
        const QList<QWidget *> widgets = pageWidget->findChildren<QWidget *>();
        for (QWidget *widget : widgets) {
            if (!isBound(widget)) {
                continue;
            }
            const QString label = labelOf(widget, pageWidget);
            if (label.isEmpty()) {
                continue;
            }
            const QString text = ZLocalizedString::removeAcceleratorMarker(page->name())
                + QLatin1String(": ") + label;
            QAction *action = nullptr;
            // The text alone would not do, as two widgets on a page can carry the same label. The
            // widget alone would not either: after a page or label is renamed, the old action
            // would show an outdated text.
            for (QAction *candidate : std::as_const(old)) {
                if (candidate->text() == text
                    && candidate->property("zpk_setting_widget").value<QObject *>() == widget) {
                    action = candidate;
                    break;
                }
            }
            if (action) {
                old.removeOne(action);
            } else {
                action = new QAction(text, this);
                action->setProperty("zpk_setting_widget", QVariant::fromValue<QObject *>(widget));
                // The action can still be triggered after the dialog or the widget has been
                // destroyed, so the handler holds guarded pointers and then does nothing.
                const QPointer<QWidget> target(widget);
                const QString search = label;
                const QPointer<ZConfigDialog> owner(dialog);
                connect(action, &QAction::triggered, this, [owner, target, search]() {
                    if (owner && target) {
                        showSetting(owner, target, search);
                    }
                });
            }
            // Set for reused actions too, so a changed page icon is picked up at the next call.
            action->setIcon(page->icon());
            fresh.append(action);
        }
    }
    qDeleteAll(old);
    d->rows = fresh;
    return fresh;
}

// Opens the dialog at one setting: search, then page, then window, then focus. The order matters,
// since each later step settles what an earlier one may have left elsewhere.
void ZConfigDialogCommandBarProvider::showSetting(
    ZConfigDialog *dialog, QWidget *widget, const QString &searchText)
{
    dialog->setSearchEnabled(true);
    // The search frames the widgets that match and shows the best page.
    dialog->setSearchText(searchText);
    // The best page for the search text need not be the one holding this widget, for instance when
    // two pages share a label, so the right page is selected after the search.
    const QList<ZPageWidgetItem *> pages = dialog->pages();
    for (ZPageWidgetItem *page : pages) {
        if (page->widget() && page->widget()->isAncestorOf(widget)) {
            dialog->setCurrentPage(page);
            break;
        }
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    // A dialog shown just now takes the focus when it is activated: give it back after that.
    const QPointer<QWidget> target(widget);
    // A zero timer runs once control is back in the event loop. With the widget as context it is
    // dropped if the widget dies first, and a widget that already has the focus is left alone.
    QTimer::singleShot(0, widget, [target]() {
        if (target && !target->hasFocus()) {
            target->setFocus(Qt::OtherFocusReason);
        }
    });
}

ZRecentFilesCommandBarProvider::ZRecentFilesCommandBarProvider(
    ZRecentFilesAction *action, QObject *parent)
    : ZCommandBarProvider(parent)
    , d(new ZRecentFilesCommandBarProviderPrivate)
{
    d->action = action;
    setPrefix(QStringLiteral("@"));
}

ZRecentFilesCommandBarProvider::~ZRecentFilesCommandBarProvider() = default;

QString ZRecentFilesCommandBarProvider::name() const
{
    return ZPanelKitI18n::tr("Recent Files");
}

// A disabled recent files action gives no rows, just like one that has been destroyed. The entries
// returned are not owned by this provider.
QList<QAction *> ZRecentFilesCommandBarProvider::actions(const QString &)
{
    ZRecentFilesAction *action = d->action;
    if (!action || !action->isEnabled()) {
        return {};
    }
    // The entries themselves: triggering one selects it as the menu does.
    return action->actions();
}

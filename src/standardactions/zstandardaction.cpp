// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zstandardaction.h"
#include "zpanelkiticons_p.h"
#include "zstandardaction_p.h"

#include "zpanelkiti18n_p.h"
#include "zpanelkitlogging_p.h"

#include <zacceleratormanager.h>
#include <zcommandbar.h>
#include <zhamburgermenu.h>
#include <zopenaction.h>
#include <zrecentfilesaction.h>
#include <zstandardshortcutwatcher.h>
#include <ztoggleaction.h>
#include <ztogglefullscreenaction.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QMetaMethod>

#include <memory>
#include <utility>

namespace ZStandardAction {

namespace {

// Whether the standard labels have been given to the accelerator manager. Set once.
bool s_namesRegistered = false;

// Used for the labels that carry the application's name. An application that set an empty display
// name falls back to its plain name, so the placeholder in those labels is not filled with
// nothing.
QString applicationName()
{
    const QString display = QGuiApplication::applicationDisplayName();
    return display.isEmpty() ? QCoreApplication::applicationName() : display;
}

// Icons that point a direction change sides in right-to-left layouts.
QStringView mirroredIconName(StandardAction id)
{
    // The names are the opposite of what the action means: in a right-to-left layout going back
    // points to the right, so Back takes "go-next". An id that is not listed gives a null view,
    // which _z_createInternal() reads as "keep the icon from the table".
    switch (id) {
    case Back:
    case DocumentBack:
        return u"go-next";
    case Forward:
    case DocumentForward:
        return u"go-previous";
    case Prior:
        return u"go-next-view-page";
    case Next:
        return u"go-previous-view-page";
    case FirstPage:
        return u"go-last-view-page";
    case LastPage:
        return u"go-first-view-page";
    default:
        return QStringView();
    }
}

// Chooses only the class and the starting state; _z_createInternal() adds text, icon, keys and
// name afterwards. The typed creators at the end of the namespace cast the result with static_cast
// and no check, so the class made for an id here and the cast there have to change together.
QAction *createAction(StandardAction id, QObject *parent)
{
    switch (id) {
    case Open:
        return new ZOpenAction(parent);
    case OpenRecent:
        return new ZRecentFilesAction(parent);
    case ShowMenubar: {
        auto *action = new ZToggleAction(parent);
        action->setWhatsThis(ZPanelKitI18n::tr(
            "Show Menubar<p>Shows the menubar again after it has been hidden</p>"));
        // The action starts checked before create() connects the receiver, so this first change of
        // state does not call the application's slot. The same holds for the tool bar and status
        // bar toggles below.
        action->setChecked(true);
        ShowMenubarActionFilter::install(action);
        return action;
    }
    case ShowToolbar: {
        auto *action = new ZToggleAction(parent);
        action->setChecked(true);
        return action;
    }
    case ShowStatusbar: {
        auto *action = new ZToggleAction(parent);
        action->setWhatsThis(ZPanelKitI18n::tr(
            "Show Statusbar<p>Shows the statusbar, which is the bar at the bottom "
            "of the window used for status information.</p>"));
        action->setChecked(true);
        return action;
    }
    case FullScreen: {
        auto *action = new ZToggleFullScreenAction(parent);
        action->setCheckable(true);
        return action;
    }
    case HamburgerMenu:
        return new ZHamburgerMenu(parent);
    default:
        return new QAction(parent);
    }
}

// Every other action gets NoRole explicitly. Qt's default is to guess the role from the text,
// which on macOS could move an action into the application menu just because its label resembles a
// settings or about entry.
QAction::MenuRole menuRole(StandardAction id)
{
    switch (id) {
    case AboutApp:
        return QAction::AboutRole;
    case Preferences:
        return QAction::PreferencesRole;
    case Quit:
        return QAction::QuitRole;
    default:
        return QAction::NoRole;
    }
}

// Calls the SLOT() @p slot of @p receiver with the toggle's state however it changes; a slot
// that is not found (or takes other arguments) is connected plainly, and Qt reports it.
void followCheckState(QAction *action, const QObject *receiver, const char *slot)
{
    const QMetaObject *meta = receiver->metaObject();
    // SLOT() puts a one-character code before the signature, so "1setBarVisible(bool)" is looked
    // up as "setBarVisible(bool)"; normalizing removes differences in spacing. An empty string is
    // tested first, because skipping a character there would read past its end.
    const int index
        = *slot ? meta->indexOfMethod(QMetaObject::normalizedSignature(slot + 1).constData()) : -1;
    const QMetaMethod method = index >= 0 ? meta->method(index) : QMetaMethod();
    // For a slot that was not found, method is an invalid QMetaMethod with no parameters, so
    // takesState is false and the isValid() test below decides.
    const bool takesState
        = method.parameterCount() == 1 && method.parameterType(0) == QMetaType::Bool;
    if (!method.isValid() || (method.parameterCount() != 0 && !takesState)) {
        QObject::connect(action, SIGNAL(triggered(bool)), receiver, slot);
        return;
    }
    // QMetaMethod::invoke() needs a non-const object. The raw pointer may be captured because
    // receiver is also the context of the connections made by _z_followCheckState(): they end when
    // it is destroyed, so the lambda does not run on a dead object.
    auto *object = const_cast<QObject *>(receiver);
    _z_followCheckState(action, receiver, [object, method, takesState](bool checked) {
        if (takesState) {
            // The lambda already runs in the receiver's thread, since receiver is the connections'
            // context, so a direct call is enough and the slot has finished before the delivery
            // returns.
            method.invoke(object, Qt::DirectConnection, Q_ARG(bool, checked));
        } else {
            method.invoke(object, Qt::DirectConnection);
        }
    });
}

// Words users type for an action instead of its label: the translated ones find it in the
// user's language, the untranslated ones in any.
QStringList commandBarKeywords(StandardAction id)
{
    QStringList words;
    const auto add = [&words](const QString &translated, const QString &source) {
        words.append(translated);
        // Without a translation both texts are equal and the word is added once. With "Beenden" as
        // the translation of "Exit" the list becomes "Beenden", "Exit"; in English it is just
        // "Exit".
        if (source != translated) {
            words.append(source);
        }
    };
    switch (id) {
    case Quit:
        add(ZPanelKitI18n::trc("command bar keyword", "Exit"), QStringLiteral("Exit"));
        break;
    case Preferences:
        add(ZPanelKitI18n::trc("command bar keyword", "Preferences"),
            QStringLiteral("Preferences"));
        add(ZPanelKitI18n::trc("command bar keyword", "Settings"), QStringLiteral("Settings"));
        add(ZPanelKitI18n::trc("command bar keyword", "Options"), QStringLiteral("Options"));
        break;
    case Find:
        add(ZPanelKitI18n::trc("command bar keyword", "Search"), QStringLiteral("Search"));
        break;
    case FindNext:
        add(ZPanelKitI18n::trc("command bar keyword", "Search Again"),
            QStringLiteral("Search Again"));
        break;
    case ConfigureToolbars:
        add(ZPanelKitI18n::trc("command bar keyword", "Customize Toolbars"),
            QStringLiteral("Customize Toolbars"));
        break;
    default:
        break;
    }
    return words;
}

} // namespace

// Both connections share one flag through the shared pointer, which lives as long as either lambda
// does. Clicking an unchecked action runs toggled(true), which sets the flag and delivers true,
// then triggered(true), which finds the flag set, clears it and returns: one delivery. Destroying
// context ends both connections.
void _z_followCheckState(QAction *action, const QObject *context, std::function<void(bool)> deliver)
{
    // A trigger changes the state (toggled) and then reports it (triggered): the state is
    // delivered at the change, which setChecked() makes as well, and the report that follows
    // it is not delivered a second time.
    auto deliveredAtChange = std::make_shared<bool>(false);
    QObject::connect(action, &QAction::toggled, context, [deliver, deliveredAtChange](bool on) {
        *deliveredAtChange = true;
        deliver(on);
    });
    QObject::connect(action, &QAction::triggered, context, [deliver, deliveredAtChange](bool on) {
        if (std::exchange(*deliveredAtChange, false)) {
            return;
        }
        // Reached when the flag is clear, that is when the trigger changed no state: for example,
        // clicking the already checked action of an exclusive group emits triggered without
        // toggled, and the receiver still hears of it.
        deliver(on);
    });
}

// The common path of every creator: look up the table entry, work out label and icon, build the
// action, give it its keys, then hand it to the parent's collection. No receiver is connected
// here; create() does that with the result. An id without a table entry gives null, which callers
// have to expect.
QAction *_z_createInternal(StandardAction id, QObject *parent)
{
    if (!s_namesRegistered) {
        ZAcceleratorManager::addStandardActionNames(stdNames());
        s_namesRegistered = true;
    }

    // Looked up before anything is created, so an unknown id leaves no half-built action behind
    // under parent.
    const StandardActionInfo *info = infoPtr(id);
    if (!info) {
        return nullptr;
    }

    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    QString iconName = staticString(info->iconName);

    QString label;
    QString sourceLabel; // untranslated, for the command bar
    // The translated and the untranslated label are built side by side and must stay in step,
    // since their difference decides whether a source text is stored. Back, Forward and Home are
    // spelled out here because their translations need a context such as "go back"; a change to
    // these labels has to be made in both strings.
    switch (id) {
    case Back:
        label = ZPanelKitI18n::trc("go back", "&Back");
        sourceLabel = QStringLiteral("&Back");
        break;
    case Forward:
        label = ZPanelKitI18n::trc("go forward", "&Forward");
        sourceLabel = QStringLiteral("&Forward");
        break;
    case Home:
        label = ZPanelKitI18n::trc("home page", "&Home");
        sourceLabel = QStringLiteral("&Home");
        break;
    case Preferences:
    case HelpContents:
    case AboutApp:
        // These labels have a placeholder for the application's name, filled in both versions: a
        // text of the form "About %1" in an application named Editor becomes "About Editor".
        label = info->label.toLocalized().subs(applicationName()).toString();
        sourceLabel = QString::fromUtf8(info->label.text).arg(applicationName());
        break;
    default:
        label = info->label.toLocalized().toString();
        sourceLabel = QString::fromUtf8(info->label.text);
        break;
    }

    if (rightToLeft && !mirroredIconName(id).isEmpty()) {
        iconName = mirroredIconName(id).toString();
    } else if (id == Donate) {
        // The icon follows the currency of the user's locale: with EUR the name becomes
        // "help-donate-eur". A locale without a currency code keeps the icon from the table.
        // Donate has no mirrored icon, so this branch is reached in right-to-left layouts too.
        const QString currency = QLocale().currencySymbol(QLocale::CurrencyIsoCode).toLower();
        if (!currency.isEmpty()) {
            iconName = QStringLiteral("help-donate-%1").arg(currency);
        }
    }
    const QIcon icon = ZPanelKitIcons::icon(iconName);

    QAction *action = createAction(id, parent);
    action->setText(label);
    // The command bar finds the action by these too (ZCommandBar::MatchKeywords).
    if (sourceLabel != label) {
        ZCommandBar::setSourceText(action, sourceLabel);
    }
    if (const QStringList keywords = commandBarKeywords(id); !keywords.isEmpty()) {
        ZCommandBar::setKeywords(action, keywords);
    }
    action->setMenuRole(menuRole(id));
    if (!info->toolTip.isEmpty()) {
        // Set only when the table has a text; otherwise Qt keeps deriving the tooltip from the
        // action's label, which an empty string here should not be relied on to express.
        action->setToolTip(info->toolTip.toLocalized().toString());
    }
    // About shows the application's window icon (the catalogue has no icon name for it); set
    // here, where the icon is set, so that nothing replaces it afterwards.
    action->setIcon(id == AboutApp ? QGuiApplication::windowIcon() : icon);

    const ZStandardShortcut::StandardShortcut shortcutId = info->shortcutId;
    // These are the keys in force now, including any the user has chosen for the desktop, not
    // necessarily the built-in ones. They serve both as the action's shortcuts and as its
    // defaults, so a fresh standard action does not count as changed.
    const QList<QKeySequence> keys = ZStandardShortcut::shortcut(shortcutId);
    if (shortcutId != ZStandardShortcut::AccelNone) {
        // Tells shortcut editors and the action collection that the desktop keeps its keys.
        action->setProperty("standardShortcut", int(shortcutId));
    }
    if (!keys.isEmpty()) {
        action->setShortcuts(keys);
        action->setProperty("defaultShortcuts", QVariant::fromValue(keys));
    }
    // Keeps the action in step when the standard shortcut changes while the application runs. The
    // action is the context, so the connection ends with it and the captured pointer stays valid.
    QObject::connect(ZStandardShortcut::shortcutWatcher(),
        &ZStandardShortcutWatcher::shortcutChanged, action,
        [action, shortcutId](
            ZStandardShortcut::StandardShortcut changed, const QList<QKeySequence> &newKeys) {
            if (changed != shortcutId) {
                return;
            }
            // Replaces the whole list, including keys the application had set on this action
            // itself; an empty list leaves it without keys. The defaults move along with the keys,
            // otherwise the action would look edited after each change of the desktop's shortcut.
            action->setShortcuts(newKeys);
            action->setProperty("defaultShortcuts", QVariant::fromValue(newKeys));
        });

    // The name, keys and properties are all set before addToActionCollection(), so a collection
    // that looks at them while adding the action finds their final values.
    action->setObjectName(staticString(info->name));
    yieldKeysToEditors(action);
    addToActionCollection(parent, action);
    return action;
}

// Without a receiver or a slot the action is returned unconnected, and the caller can connect it
// later. The id decides which signal the slot hears, so the slot's arguments have to suit that
// signal.
QAction *create(StandardAction id, const QObject *receiver, const char *slot, QObject *parent)
{
    QAction *action = _z_createInternal(id, parent);
    if (action && receiver && slot) {
        // Queued, the slot runs from the event loop after the click has been handled, so it can
        // delete the button that was clicked without pulling it from under its own event handler.
        if (id == ConfigureToolbars) {
            // The slot usually rebuilds the tool bars, the one that triggered this included.
            QObject::connect(action, SIGNAL(triggered(bool)), receiver, slot, Qt::QueuedConnection);
        } else if (id == ShowMenubar || id == ShowToolbar || id == ShowStatusbar) {
            // These slots also hear changes made with setChecked(), not just clicks. FullScreen is
            // not among them: its slot is connected to triggered and hears only the user's
            // triggers.
            followCheckState(action, receiver, slot);
        } else if (id == OpenRecent) {
            // The slot receives the chosen file, so it must accept a QUrl or take no arguments;
            // triggered would not say which entry was picked.
            QObject::connect(action, SIGNAL(urlSelected(QUrl)), receiver, slot);
        } else {
            QObject::connect(action, SIGNAL(triggered(bool)), receiver, slot);
        }
    }
    return action;
}

void _z_warnSlotNotConnected(StandardAction id)
{
    qCWarning(ZPANELKIT_LOG) << "ZStandardAction::create: the slot for" << name(id)
                             << "cannot take the action's signal; not connected";
}

// clang-format off
#define ZPK_STANDARD_CREATOR(function, id)                                                        \
    QAction *function(const QObject *receiver, const char *slot, QObject *parent)                 \
    {                                                                                             \
        return create(id, receiver, slot, parent);                                               \
    }
// clang-format on

ZPK_STANDARD_CREATOR(openNew, OpenNew)
ZPK_STANDARD_CREATOR(open, Open)
ZPK_STANDARD_CREATOR(save, Save)
ZPK_STANDARD_CREATOR(saveAs, SaveAs)
ZPK_STANDARD_CREATOR(revert, Revert)
ZPK_STANDARD_CREATOR(close, Close)
ZPK_STANDARD_CREATOR(print, Print)
ZPK_STANDARD_CREATOR(printPreview, PrintPreview)
ZPK_STANDARD_CREATOR(mail, Mail)
ZPK_STANDARD_CREATOR(quit, Quit)
ZPK_STANDARD_CREATOR(undo, Undo)
ZPK_STANDARD_CREATOR(redo, Redo)
ZPK_STANDARD_CREATOR(cut, Cut)
ZPK_STANDARD_CREATOR(copy, Copy)
ZPK_STANDARD_CREATOR(paste, Paste)
ZPK_STANDARD_CREATOR(clear, Clear)
ZPK_STANDARD_CREATOR(selectAll, SelectAll)
ZPK_STANDARD_CREATOR(deselect, Deselect)
ZPK_STANDARD_CREATOR(find, Find)
ZPK_STANDARD_CREATOR(findNext, FindNext)
ZPK_STANDARD_CREATOR(findPrev, FindPrev)
ZPK_STANDARD_CREATOR(replace, Replace)
ZPK_STANDARD_CREATOR(actualSize, ActualSize)
ZPK_STANDARD_CREATOR(fitToPage, FitToPage)
ZPK_STANDARD_CREATOR(fitToWidth, FitToWidth)
ZPK_STANDARD_CREATOR(fitToHeight, FitToHeight)
ZPK_STANDARD_CREATOR(zoomIn, ZoomIn)
ZPK_STANDARD_CREATOR(zoomOut, ZoomOut)
ZPK_STANDARD_CREATOR(zoom, Zoom)
ZPK_STANDARD_CREATOR(redisplay, Redisplay)
ZPK_STANDARD_CREATOR(up, Up)
ZPK_STANDARD_CREATOR(back, Back)
ZPK_STANDARD_CREATOR(forward, Forward)
ZPK_STANDARD_CREATOR(home, Home)
ZPK_STANDARD_CREATOR(prior, Prior)
ZPK_STANDARD_CREATOR(next, Next)
ZPK_STANDARD_CREATOR(goTo, GoTo)
ZPK_STANDARD_CREATOR(gotoPage, GotoPage)
ZPK_STANDARD_CREATOR(gotoLine, GotoLine)
ZPK_STANDARD_CREATOR(firstPage, FirstPage)
ZPK_STANDARD_CREATOR(lastPage, LastPage)
ZPK_STANDARD_CREATOR(documentBack, DocumentBack)
ZPK_STANDARD_CREATOR(documentForward, DocumentForward)
ZPK_STANDARD_CREATOR(addBookmark, AddBookmark)
ZPK_STANDARD_CREATOR(editBookmarks, EditBookmarks)
ZPK_STANDARD_CREATOR(spelling, Spelling)
ZPK_STANDARD_CREATOR(keyBindings, KeyBindings)
ZPK_STANDARD_CREATOR(preferences, Preferences)
ZPK_STANDARD_CREATOR(configureToolbars, ConfigureToolbars)
ZPK_STANDARD_CREATOR(configureNotifications, ConfigureNotifications)
ZPK_STANDARD_CREATOR(helpContents, HelpContents)
ZPK_STANDARD_CREATOR(whatsThis, WhatsThis)
ZPK_STANDARD_CREATOR(reportBug, ReportBug)
ZPK_STANDARD_CREATOR(switchApplicationLanguage, SwitchApplicationLanguage)
ZPK_STANDARD_CREATOR(aboutApp, AboutApp)
ZPK_STANDARD_CREATOR(aboutZorvan, AboutZorvan)
ZPK_STANDARD_CREATOR(deleteFile, DeleteFile)
ZPK_STANDARD_CREATOR(renameFile, RenameFile)
ZPK_STANDARD_CREATOR(moveToTrash, MoveToTrash)
ZPK_STANDARD_CREATOR(donate, Donate)

#undef ZPK_STANDARD_CREATOR

ZRecentFilesAction *openRecent(const QObject *receiver, const char *slot, QObject *parent)
{
    // The cast is valid because createAction() builds a ZRecentFilesAction for OpenRecent; a null
    // result stays null through it.
    return static_cast<ZRecentFilesAction *>(create(OpenRecent, receiver, slot, parent));
}

ZToggleAction *showMenubar(const QObject *receiver, const char *slot, QObject *parent)
{
    return static_cast<ZToggleAction *>(create(ShowMenubar, receiver, slot, parent));
}

ZToggleAction *showToolbar(const QObject *receiver, const char *slot, QObject *parent)
{
    return static_cast<ZToggleAction *>(create(ShowToolbar, receiver, slot, parent));
}

ZToggleAction *showStatusbar(const QObject *receiver, const char *slot, QObject *parent)
{
    return static_cast<ZToggleAction *>(create(ShowStatusbar, receiver, slot, parent));
}

ZToggleFullScreenAction *fullScreen(
    const QObject *receiver, const char *slot, QWidget *window, QObject *parent)
{
    auto *action
        = static_cast<ZToggleFullScreenAction *>(create(FullScreen, receiver, slot, parent));
    // The window is given after creation because create() has no parameter for it. This relies on
    // FullScreen having a table entry, since create() returns null for an id without one.
    action->setWindow(window);
    return action;
}

ZHamburgerMenu *hamburgerMenu(const QObject *receiver, const char *slot, QObject *parent)
{
    return static_cast<ZHamburgerMenu *>(create(HamburgerMenu, receiver, slot, parent));
}

} // namespace ZStandardAction

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zrecentfilesaction.h"
#include "zlogvalue_p.h"
#include "zpanelkiticons_p.h"
#include "zrecentfilesaction_p.h"

#include "zpanelkiti18n_p.h"
#include "zpanelkitlogging_p.h"

#include <zconfiggroup.h>
#include <zshell.h>

#include <QActionGroup>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeDatabase>
#include <QScreen>
#include <QSet>

#include <algorithm>
#include <climits>

namespace {

// Texts longer than this are cut in the middle before they are measured: no screen shows that
// many characters on one line, and measuring a megabyte of text would stall the menu.
constexpr int MaximumMeasuredLength = 1024;

QString cutInTheMiddle(const QString &text)
{
    if (text.size() <= MaximumMeasuredLength) {
        return text;
    }
    qsizetype head = MaximumMeasuredLength / 2;
    qsizetype tail = text.size() - MaximumMeasuredLength / 2;
    // Keep surrogate pairs whole.
    if (text.at(head - 1).isHighSurrogate()) {
        --head;
    }
    if (text.at(tail).isLowSurrogate()) {
        ++tail;
    }
    // Appended piece by piece: gcc's -Warray-bounds misreads QStringBuilder's copy here.
    QString cut;
    cut.reserve(head + 1 + text.size() - tail);
    cut.append(QStringView(text).left(head));
    cut.append(QChar(0x2026));
    cut.append(QStringView(text).mid(tail));
    return cut;
}

QString joinTitle(const QString &name, const QString &path)
{
    return name + QLatin1String(" [") + path + QLatin1Char(']');
}

// The group a list is kept in: the default group stands for "RecentFiles".
ZConfigGroup resolvedGroup(const ZConfigGroup &group)
{
    if (group.name() == QLatin1String("<default>")) {
        return ZConfigGroup(group.config(), QStringLiteral("RecentFiles"));
    }
    return group;
}

// The numbers n of the keys "File<n>" within 1..maxItems, ascending. Scanning the keys instead
// of counting up to the bound keeps a huge bound from looping over billions of absent keys.
QList<int> fileKeyNumbers(const ZConfigGroup &group, int maxItems)
{
    QList<int> numbers;
    const QStringList keys = group.keyList();
    for (const QString &key : keys) {
        if (!key.startsWith(QLatin1String("File"))) {
            continue;
        }
        const QStringView digits = QStringView(key).mid(4);
        bool ok = false;
        const int n = digits.toInt(&ok);
        // "File%1" is written without leading zeros or signs: "File01" is not entry 1.
        if (!ok || n < 1 || n > maxItems || QString::number(n) != digits) {
            continue;
        }
        numbers.append(n);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Whether @p path is @p folder or lies inside it (whole path components only: "/tmpfiles/x"
// is not inside "/tmp"). Both are clean paths.
bool isInside(const QString &path, const QString &folder)
{
    return path == folder
        || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// Documents in the temporary folder go away on their own and are not listed. A home folder that
// lies inside the temporary folder (live systems, some build and test machines) keeps its
// documents listed; a temporary folder inside the home folder is still the temporary folder.
bool isInTemporaryDirectory(const QUrl &url)
{
    if (!url.isLocalFile()) {
        return false;
    }
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QString temp = QDir::cleanPath(QDir::tempPath());
    if (!isInside(path, temp)) {
        return false;
    }
    const QString home = QDir::cleanPath(QDir::homePath());
    const bool homeInsideTemp = home != temp && isInside(home, temp);
    if (homeInsideTemp && isInside(path, home)) {
        return false;
    }
    // Said once per process: an application may add many such files.
    static bool told = false;
    if (!told && ZPANELKIT_LOG().isDebugEnabled()) {
        told = true;
        qCDebug(ZPANELKIT_LOG).nospace()
            << "ZRecentFilesAction: not listing " << ZLogValue::cut(path)
            << ": documents in the temporary folder " << ZLogValue::cut(temp)
            << " are not kept in the list of recent files (said once)";
    }
    return true;
}

} // namespace

ZRecentFilesActionPrivate::ZRecentFilesActionPrivate(ZRecentFilesAction *qq)
    : q(qq)
{
}

ZRecentFilesActionPrivate::~ZRecentFilesActionPrivate() = default;

void ZRecentFilesActionPrivate::init()
{
    delete q->menu<QMenu *>();
    // No parent: the base class deletes the attached menu with the action.
    auto *menu = new QMenu;
    q->setMenu(menu);
    q->setToolBarMode(ZSelectAction::MenuMode);

    noEntriesAction = menu->addAction(ZPanelKitI18n::tr("No Entries"));
    noEntriesAction->setObjectName(QStringLiteral("no_entries"));
    noEntriesAction->setEnabled(false);

    separatorAction = menu->addSeparator();
    separatorAction->setVisible(false);
    separatorAction->setObjectName(QStringLiteral("separator"));

    clearListAction = menu->addAction(ZPanelKitIcons::icon(QStringLiteral("edit-clear-history")),
        ZPanelKitI18n::tr("Clear List"));
    QObject::connect(clearListAction, &QAction::triggered, q, [this]() { q->clear(); });
    clearListAction->setObjectName(QStringLiteral("clear_action"));
    clearListAction->setVisible(false);

    q->setEnabled(false);

    QObject::connect(q, &ZSelectAction::actionTriggered, q,
        [this](QAction *action) { onActionTriggered(action); });
    QObject::connect(menu, &QMenu::aboutToShow, q, [this]() { fillIcons(); });
}

void ZRecentFilesActionPrivate::setEmptyState(bool empty)
{
    noEntriesAction->setVisible(empty);
    separatorAction->setVisible(!empty);
    clearListAction->setVisible(!empty);
    q->setEnabled(!empty);
}

void ZRecentFilesActionPrivate::removeEntryAt(std::size_t index)
{
    QAction *item = entries[index].action;
    entries.erase(entries.begin() + index);
    QObject::disconnect(item, &QObject::destroyed, q, nullptr);
    delete q->ZSelectAction::removeAction(item);
}

void ZRecentFilesActionPrivate::forgetItem(QObject *item)
{
    // Only the address is compared: the item is already being destroyed.
    const auto it = std::find_if(entries.begin(), entries.end(),
        [item](const RecentEntry &e) { return static_cast<QObject *>(e.action) == item; });
    if (it != entries.end()) {
        entries.erase(it);
    }
}

void ZRecentFilesActionPrivate::emptyList()
{
    q->ZSelectAction::clear();
    entries.clear();
    setEmptyState(true);
}

void ZRecentFilesActionPrivate::fillIcons()
{
    QMimeDatabase db;
    for (const RecentEntry &entry : entries) {
        if (!entry.action->icon().isNull()) {
            continue;
        }
        QMimeType type = entry.mimeType;
        if (!type.isValid()) {
            type = db.mimeTypeForFile(
                entry.url.path(QUrl::FullyDecoded), QMimeDatabase::MatchExtension);
        }
        if (type.isValid() && !type.isDefault()) {
            entry.action->setIcon(QIcon::fromTheme(type.iconName()));
        }
    }
}

void ZRecentFilesActionPrivate::onActionTriggered(QAction *action)
{
    const auto it = std::find_if(entries.cbegin(), entries.cend(),
        [action](const RecentEntry &e) { return e.action == action; });
    if (it != entries.cend()) {
        // Copy: a receiver may well add or remove entries.
        const QUrl url = it->url;
        Q_EMIT q->urlSelected(url);
    }
}

QAction *ZRecentFilesActionPrivate::createEntryItem(const QString &name, const QString &path)
{
    const QString title
        = titleWithSensibleWidth(name, ZShell::tildeCollapse(path), maximumTitleWidth());
    // Parented to the group, the item joins it and reports its triggering.
    return new QAction(title, q->selectableActionGroup());
}

int ZRecentFilesActionPrivate::maximumTitleWidth()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty()) {
        return INT_MAX;
    }
    int maxWidth = INT_MAX;
    for (const QScreen *screen : screens) {
        maxWidth = std::min(maxWidth, screen->availableGeometry().width() * 3 / 4);
    }
    return std::max(maxWidth, 0);
}

QString ZRecentFilesActionPrivate::titleWithSensibleWidth(
    const QString &name, const QString &path, int maxWidth)
{
    const QString shortName = cutInTheMiddle(name);
    const QString shortPath = cutInTheMiddle(path);
    const QFontMetrics metrics {QFont()};
    const QString title = joinTitle(shortName, shortPath);
    if (metrics.boundingRect(title).width() <= maxWidth) {
        return title;
    }
    const int nameWidth = int(qint64(maxWidth) * 3 / 4);
    const int pathWidth = maxWidth - nameWidth;
    return joinTitle(metrics.elidedText(shortName, Qt::ElideMiddle, nameWidth),
        metrics.elidedText(shortPath, Qt::ElideMiddle, pathWidth));
}

ZRecentFilesAction::ZRecentFilesAction(QObject *parent)
    : ZSelectAction(parent)
    , d(new ZRecentFilesActionPrivate(this))
{
    d->init();
}

ZRecentFilesAction::ZRecentFilesAction(const QString &text, QObject *parent)
    : ZRecentFilesAction(parent)
{
    setText(text);
}

ZRecentFilesAction::ZRecentFilesAction(const QIcon &icon, const QString &text, QObject *parent)
    : ZRecentFilesAction(parent)
{
    setIcon(icon);
    setText(text);
}

ZRecentFilesAction::~ZRecentFilesAction() = default;

void ZRecentFilesAction::addUrl(const QUrl &url, const QString &name)
{
    if (d->maxItems == 0) {
        return;
    }
    if (url.isEmpty() || !url.isValid()) {
        qCWarning(ZPANELKIT_LOG) << "ZRecentFilesAction: ignoring the invalid URL"
                                 << ZLogValue::cut(url);
        return;
    }
    if (isInTemporaryDirectory(url)) {
        return;
    }
    removeUrl(url);
    while (d->entries.size() >= std::size_t(d->maxItems)) {
        d->removeEntryAt(0);
    }
    const QString path = url.toDisplayString(QUrl::PreferLocalFile);
    const QString title = name.isEmpty() ? url.fileName(QUrl::FullyDecoded) : name;
    d->setEmptyState(false);
    addAction(d->createEntryItem(title, path), url, title, QMimeType());
}

void ZRecentFilesAction::addAction(
    QAction *action, const QUrl &url, const QString &name, const QMimeType &mimeType)
{
    if (!action) {
        qCWarning(ZPANELKIT_LOG) << "ZRecentFilesAction: ignoring a null action for"
                                 << ZLogValue::cut(url);
        return;
    }
    const bool known = std::any_of(d->entries.cbegin(), d->entries.cend(),
        [action](const ZRecentFilesActionPrivate::RecentEntry &e) { return e.action == action; });
    if (known) {
        qCWarning(ZPANELKIT_LOG) << "ZRecentFilesAction: the action is already the entry of"
                                 << ZLogValue::cut(url) << "- not added twice";
        return;
    }
    // An item outside the group would neither report its triggering nor be removable.
    if (action->actionGroup() != selectableActionGroup()) {
        selectableActionGroup()->addAction(action);
    }
    QMenu *m = menu<QMenu *>();
    const QList<QAction *> items = m->actions();
    m->insertAction(items.value(0, nullptr), action);
    d->entries.push_back({action, url, name, mimeType});
    // An item deleted by someone else takes its entry with it.
    connect(action, &QObject::destroyed, this, [this](QObject *item) { d->forgetItem(item); });
}

QAction *ZRecentFilesAction::removeAction(QAction *action)
{
    const auto it = std::find_if(d->entries.begin(), d->entries.end(),
        [action](const ZRecentFilesActionPrivate::RecentEntry &e) { return e.action == action; });
    if (it != d->entries.end()) {
        d->entries.erase(it);
        disconnect(action, &QObject::destroyed, this, nullptr);
    }
    return ZSelectAction::removeAction(action);
}

void ZRecentFilesAction::removeUrl(const QUrl &url)
{
    for (std::size_t i = 0; i < d->entries.size(); ++i) {
        if (d->entries[i].url == url) {
            d->removeEntryAt(i);
            return;
        }
    }
}

QList<QUrl> ZRecentFilesAction::urls() const
{
    QList<QUrl> list;
    list.reserve(qsizetype(d->entries.size()));
    for (auto it = d->entries.crbegin(); it != d->entries.crend(); ++it) {
        list.append(it->url);
    }
    return list;
}

int ZRecentFilesAction::maxItems() const
{
    return d->maxItems;
}

void ZRecentFilesAction::setMaxItems(int maxItems)
{
    d->maxItems = std::max(maxItems, 0);
    while (d->entries.size() > std::size_t(d->maxItems)) {
        d->removeEntryAt(0);
    }
}

void ZRecentFilesAction::loadEntries(const ZConfigGroup &group)
{
    if (!group.isValid() || !group.config()) {
        qCWarning(ZPANELKIT_LOG) << "ZRecentFilesAction: cannot load from an invalid group";
        return;
    }
    d->emptyList();
    const ZConfigGroup cg = resolvedGroup(group);

    bool added = false;
    QSet<QUrl> seen;
    const QList<int> numbers = fileKeyNumbers(cg, d->maxItems);
    for (int i : numbers) {
        const QString value = cg.readPathEntry(QStringLiteral("File%1").arg(i), QString());
        if (value.isEmpty()) {
            continue;
        }
        const QUrl url = QUrl::fromUserInput(value);
        // A local file URL with a relative path ("file:a/b") names no document, and its saved
        // form "a/b" would read back as a web address.
        if (url.isEmpty() || !url.isValid()
            || (url.isLocalFile() && QDir::isRelativePath(url.toLocalFile()))) {
            qCWarning(ZPANELKIT_LOG)
                << "ZRecentFilesAction: skipping the unreadable entry"
                << QStringLiteral("File%1").arg(i) << "of group" << ZLogValue::cut(cg.name());
            continue;
        }
        if (seen.contains(url)) {
            continue;
        }
        seen.insert(url);
        const QString name
            = cg.readPathEntry(QStringLiteral("Name%1").arg(i), url.fileName(QUrl::FullyDecoded));
        addAction(d->createEntryItem(name, value), url, name, QMimeType());
        added = true;
    }
    if (added) {
        d->setEmptyState(false);
    }
}

void ZRecentFilesAction::saveEntries(const ZConfigGroup &group)
{
    if (!group.isValid() || !group.config()) {
        qCWarning(ZPANELKIT_LOG) << "ZRecentFilesAction: cannot save to an invalid group";
        return;
    }
    ZConfigGroup cg = resolvedGroup(group);
    cg.deleteGroup(ZConfig::Normal);
    int i = 1;
    for (const auto &entry : d->entries) {
        cg.writePathEntry(QStringLiteral("File%1").arg(i),
            entry.url.toDisplayString(QUrl::PreferLocalFile), ZConfig::Normal);
        cg.writePathEntry(QStringLiteral("Name%1").arg(i), entry.name, ZConfig::Normal);
        ++i;
    }
}

void ZRecentFilesAction::clear()
{
    d->emptyList();
    Q_EMIT recentListCleared();
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zrecentfilesaction.h"
#include "zlogvalue_p.h"
#include "zpanelkiticons_p.h"
#include "zrecentfilesaction_p.h"

#include "zrecentxbel_p.h"

#include "zpanelkiti18n_p.h"
#include "zpanelkitlogging_p.h"

#include <zconfiggroup.h>
#include <zsharedconfig.h>
#include <zshell.h>

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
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

// Texts of up to 1024 characters come back unchanged. A longer one keeps 512 characters at either
// end around an ellipsis: for 3000 characters, head is 512 and tail is 2488, which gives 512 + 1 +
// 512 = 1025.
QString cutInTheMiddle(const QString &text)
{
    // This return also guards the index arithmetic below: past it, head - 1 and tail are valid
    // positions and the two halves cannot overlap.
    if (text.size() <= MaximumMeasuredLength) {
        return text;
    }
    qsizetype head = MaximumMeasuredLength / 2;
    qsizetype tail = text.size() - MaximumMeasuredLength / 2;
    // Keep surrogate pairs whole.
    if (text.at(head - 1).isHighSurrogate()) {
        // The cut moves outwards, so a pair that straddles it is dropped whole and the result gets
        // one character shorter, not longer.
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
        // Other keys of the group, such as "Name3", are passed over here; a key like "Filexyz"
        // gets further but fails the number conversion.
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
    // The key list gives no numeric order: as text, "File10" comes before "File2". readList()
    // relies on ascending numbers because a higher number means a newer entry.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Whether @p path is @p folder or lies inside it (whole path components only: "/tmpfiles/x"
// is not inside "/tmp"). Both are clean paths.
bool isInside(const QString &path, const QString &folder)
{
    // A folder that already ends in a slash, such as the root "/", gets no second one; "//" would
    // match no clean path.
    return path == folder
        || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// Documents in the temporary folder go away on their own and are not listed. A home folder that
// lies inside the temporary folder (live systems, some build and test machines) keeps its
// documents listed; a temporary folder inside the home folder is still the temporary folder.
bool isInTemporaryDirectory(const QUrl &url)
{
    // Remote documents do not count as temporary, whatever their path looks like.
    if (!url.isLocalFile()) {
        return false;
    }
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QString temp = QDir::cleanPath(QDir::tempPath());
    if (!isInside(path, temp)) {
        return false;
    }
    const QString home = QDir::cleanPath(QDir::homePath());
    // With temp "/tmp" and home "/tmp/user", "/tmp/user/a.txt" stays listed and "/tmp/b.txt" does
    // not. If home and temp are the same folder, the exception does not apply and documents there
    // count as temporary.
    const bool homeInsideTemp = home != temp && isInside(home, temp);
    if (homeInsideTemp && isInside(path, home)) {
        return false;
    }
    // Said once per process: an application may add many such files.
    static bool told = false;
    // The flag is set only when the message is really printed, so switching debug output on later
    // still shows it once.
    if (!told && ZPANELKIT_LOG().isDebugEnabled()) {
        told = true;
        qCDebug(ZPANELKIT_LOG).nospace()
            << "ZRecentFilesAction: not listing " << ZLogValue::cut(path)
            << ": documents in the temporary folder " << ZLogValue::cut(temp)
            << " are not kept in the list of recent files (said once)";
    }
    return true;
}

// Right-click on an entry: its context menu; Delete on the highlighted entry: removes it.
class EntryMenuFilter : public QObject
{
public:
    EntryMenuFilter(ZRecentFilesActionPrivate *d, QObject *parent)
        : QObject(parent)
        , d(d)
    {
    }

    // Returning true consumes the event; returning false leaves it to the menu. So right-clicks
    // and Delete presses that hit no document entry, for example on "Clear List", keep their
    // normal handling.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu) {
            return false;
        }
        if (event->type() == QEvent::ContextMenu) {
            auto *e = static_cast<QContextMenuEvent *>(event);
            QAction *item = menu->actionAt(e->pos());
            // The result is null when the click hit no entry; otherwise the menu belongs to this
            // function, which deletes it once exec() returns.
            if (QMenu *context = d->createContextMenu(item)) {
                context->exec(e->globalPos());
                delete context;
                return true;
            }
        } else if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            if (const auto *entry = d->entryForItem(menu->activeAction())) {
                // The URL is copied because removeUrl() erases the entry it is stored in while
                // still working with its argument.
                const QUrl url = entry->url;
                d->q->removeUrl(url);
                return true;
            }
        }
        return false;
    }

private:
    ZRecentFilesActionPrivate *const d;
};

// Written fully encoded because readList() parses these strings back in strict mode, which rejects
// characters that should have been escaped.
QStringList urlStrings(const QList<QUrl> &urls)
{
    QStringList list;
    for (const QUrl &url : urls) {
        list.append(url.toString(QUrl::FullyEncoded));
    }
    return list;
}

} // namespace

ZRecentFilesActionPrivate::ZRecentFilesActionPrivate(ZRecentFilesAction *qq)
    : q(qq)
{
}

ZRecentFilesActionPrivate::~ZRecentFilesActionPrivate() = default;

// Builds the fixed part of the menu: the "No Entries" placeholder, a separator and "Clear List".
// Entries are inserted above these three later, and setEmptyState() switches between the
// placeholder and the other two.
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

    // Matches the empty list the action starts with; setEmptyState(false) enables it with the
    // first document.
    q->setEnabled(false);

    QObject::connect(q, &ZSelectAction::actionTriggered, q,
        [this](QAction *action) { onActionTriggered(action); });
    // Desktop entries are taken in before the icons are filled, because showList() rebuilds the
    // items without icons.
    QObject::connect(menu, &QMenu::aboutToShow, q, [this]() {
        if (sharedWithDesktop) {
            takeDesktopEntries();
        }
        fillIcons();
    });
    watchMenu(menu);
}

// Installs the filter that gives entries their context menu and Delete key. A null menu is
// ignored, and a menu already in the list does not get a second filter.
void ZRecentFilesActionPrivate::watchMenu(QMenu *menu)
{
    // The filter belongs to the action: a menu that outlives it loses the filter with it.
    watchedMenus.removeAll(nullptr);
    if (menu && !watchedMenus.contains(menu)) {
        watchedMenus.append(menu);
        menu->installEventFilter(new EntryMenuFilter(this, q));
    }
}

// The placeholder shows exactly when the separator and "Clear List" are hidden. An empty list also
// disables the whole action.
void ZRecentFilesActionPrivate::setEmptyState(bool empty)
{
    noEntriesAction->setVisible(empty);
    separatorAction->setVisible(!empty);
    clearListAction->setVisible(!empty);
    q->setEnabled(!empty);
}

// Drops the entry at a valid index and deletes its menu item. It records no removal time, so it
// also serves for trimming and for replacing an entry; removeUrl() sets the mark itself before
// calling it.
void ZRecentFilesActionPrivate::removeEntryAt(std::size_t index)
{
    QAction *item = entries[index].action;
    entries.erase(entries.begin() + index);
    // The entry is gone already, so the destroyed signal of the deletion below has nothing left to
    // tell forgetItem().
    QObject::disconnect(item, &QObject::destroyed, q, nullptr);
    // The base class version is named explicitly: this class's removeAction() would search the
    // entries again for an item that is no longer there.
    delete q->ZSelectAction::removeAction(item);
}

// Called through the destroyed signal connected in addAction(), for items deleted from outside. An
// address that matches no entry is ignored.
void ZRecentFilesActionPrivate::forgetItem(QObject *item)
{
    // Only the address is compared: the item is already being destroyed.
    const auto it = std::find_if(entries.begin(), entries.end(),
        [item](const RecentEntry &e) { return static_cast<QObject *>(e.action) == item; });
    if (it != entries.end()) {
        entries.erase(it);
    }
}

// Empties the menu and the entries but leaves the removal marks and the clearing time alone; the
// public clear() and showList() set those themselves.
void ZRecentFilesActionPrivate::emptyList()
{
    // The qualified call matters: q->clear() would come back to this method and recurse without
    // end.
    q->ZSelectAction::clear();
    entries.clear();
    setEmptyState(true);
}

// Runs when the menu is about to show, so loading a list costs no icon lookups. Entries that have
// an icon are skipped, which makes later openings cheap.
void ZRecentFilesActionPrivate::fillIcons()
{
    QMimeDatabase db;
    for (const RecentEntry &entry : entries) {
        if (!entry.action->icon().isNull()) {
            continue;
        }
        QMimeType type = entry.mimeType;
        if (!type.isValid()) {
            // Matching by extension works from the name alone and does not open the document, so
            // an unreachable file cannot hold up the menu.
            type = db.mimeTypeForFile(
                entry.url.path(QUrl::FullyDecoded), QMimeDatabase::MatchExtension);
        }
        // An unknown type comes back as the default type; such an entry stays without an icon.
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
        const QString encoding = it->encoding;
        // A receiver of the first signal may delete the action. The second signal is then skipped,
        // as q would point to a destroyed object.
        const QPointer<ZRecentFilesAction> guard(q);
        Q_EMIT q->urlSelected(url);
        if (guard) {
            Q_EMIT q->urlSelectedWithEncoding(url, encoding);
        }
    }
}

// The home folder is shortened to "~" before measuring, which leaves more of the path visible.
QAction *ZRecentFilesActionPrivate::createEntryItem(const QString &name, const QString &path)
{
    const QString title
        = titleWithSensibleWidth(name, ZShell::tildeCollapse(path), maximumTitleWidth());
    // Parented to the group, the item joins it and reports its triggering.
    return new QAction(title, q->selectableActionGroup());
}

// Three quarters of the narrowest screen, so a title fits wherever the menu opens: screens 1920
// and 1280 wide give 1440 and 960, hence 960. Without a screen there is no limit.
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

// Returns "name [path]" in full if it fits. Otherwise name and path are each shortened in the
// middle to their own share of the width, so the start and the end of both stay readable.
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
    // For a maximum of 960 the name gets 720 and the path 240. The product is taken in 64 bits
    // because maxWidth can be INT_MAX, and three times that overflows an int.
    const int nameWidth = int(qint64(maxWidth) * 3 / 4);
    const int pathWidth = maxWidth - nameWidth;
    return joinTitle(metrics.elidedText(shortName, Qt::ElideMiddle, nameWidth),
        metrics.elidedText(shortPath, Qt::ElideMiddle, pathWidth));
}

// Milliseconds since the epoch, but strictly increasing within the process: two calls in
// millisecond 1000 return 1000 and 1001, and a clock set back does not make the value fall.
// merged() needs this, since a document removed and added again at the same time stamp would count
// as removed.
qint64 ZRecentFilesActionPrivate::now()
{
    static qint64 last = 0;
    last = std::max(QDateTime::currentMSecsSinceEpoch(), last + 1);
    return last;
}

// "RecentFiles" gives "RecentFiles Details". The File and Name keys stay in the group itself;
// times, encodings, pins, removals and the maximum go into this second group.
QString ZRecentFilesActionPrivate::detailsGroupName(const QString &group)
{
    return group + QLatin1String(" Details");
}

// Reads the File entries numbered 1 to bound with their details and returns the records in menu
// order, pinned first and then newest first. Pass false for warn when the same group is read
// again, so that an unreadable entry is not reported repeatedly.
ZRecentFilesActionPrivate::List ZRecentFilesActionPrivate::readList(
    const ZConfigGroup &cg, int bound, bool warn)
{
    List list;
    const ZConfigGroup details(cg.config(), detailsGroupName(cg.name()));
    QSet<QUrl> seen;
    const QList<int> numbers = fileKeyNumbers(cg, bound);
    for (int i : numbers) {
        const QString value = cg.readPathEntry(QStringLiteral("File%1").arg(i), QString());
        if (value.isEmpty()) {
            continue;
        }
        // Accepts both forms writeList() produces: plain paths for local files and URLs for
        // everything else.
        const QUrl url = QUrl::fromUserInput(value);
        // A local file URL with a relative path ("file:a/b") names no document, and its saved
        // form "a/b" would read back as a web address.
        if (url.isEmpty() || !url.isValid()
            || (url.isLocalFile() && QDir::isRelativePath(url.toLocalFile()))) {
            if (warn) {
                qCWarning(ZPANELKIT_LOG)
                    << "ZRecentFilesAction: skipping the unreadable entry"
                    << QStringLiteral("File%1").arg(i) << "of group" << ZLogValue::cut(cg.name());
            }
            continue;
        }
        // Numbers are visited in ascending order, so of two keys with the same URL the
        // lower-numbered one is kept.
        if (seen.contains(url)) {
            continue;
        }
        seen.insert(url);
        Record record;
        record.url = url;
        record.name
            = cg.readPathEntry(QStringLiteral("Name%1").arg(i), url.fileName(QUrl::FullyDecoded));
        // Entries of an older writer count as added long ago, in their order.
        record.time = std::max<qint64>(
            i, details.readEntry(QStringLiteral("Time%1").arg(i), QString()).toLongLong());
        record.encoding = details.readEntry(QStringLiteral("Encoding%1").arg(i), QString());
        record.pinned = details.readEntry(QStringLiteral("Pinned%1").arg(i), QString())
            == QLatin1String("true");
        list.records.push_back(record);
    }
    // Stored oldest first; kept in menu order.
    std::reverse(list.records.begin(), list.records.end());
    // The sort must be stable to keep newest first within both parts. File1=a, File2=b (pinned),
    // File3=c reverses to c, b, a and ends as b, c, a.
    std::stable_sort(list.records.begin(), list.records.end(),
        [](const Record &a, const Record &b) { return a.pinned && !b.pinned; });
    const QStringList removedUrls = details.readEntry(QStringLiteral("Removed"), QStringList());
    const QStringList removedTimes
        = details.readEntry(QStringLiteral("RemovedTimes"), QStringList());
    // URLs and times are two lists paired by position. If the second is shorter, the missing times
    // read as 0 and those removals are skipped.
    for (qsizetype i = 0; i < removedUrls.size() && i < MaximumRemovals; ++i) {
        const QUrl url(removedUrls.at(i), QUrl::StrictMode);
        const qint64 time = removedTimes.value(i).toLongLong();
        if (url.isValid() && time > 0) {
            // A URL stored twice keeps its later removal time.
            list.removed.insert(url, std::max(time, list.removed.value(url)));
        }
    }
    list.clearedAt
        = std::max<qint64>(0, details.readEntry(QStringLiteral("Cleared"), QString()).toLongLong());
    bool ok = false;
    const int max = details.readEntry(QStringLiteral("MaxItems"), QString()).toInt(&ok);
    // -1 means that no usable maximum is stored; 0 is a valid maximum and means an empty list.
    list.maxItems = ok && max >= 0 ? max : -1;
    return list;
}

// The counterpart of readList(): File1 is the bottom entry of the menu and the highest number the
// top one. Name, Time, Encoding and Pinned keys share the number of their File key.
void ZRecentFilesActionPrivate::writeList(ZConfigGroup &cg, const List &list)
{
    ZConfigGroup details(cg.config(), detailsGroupName(cg.name()));
    // Both groups are emptied first. Otherwise a list that shrank from ten to eight entries would
    // leave File9 and File10 behind, and they would be read back as the newest.
    cg.deleteGroup(ZConfig::Normal);
    details.deleteGroup(ZConfig::Normal);
    int i = 1;
    for (auto it = list.records.crbegin(); it != list.records.crend(); ++it, ++i) {
        cg.writePathEntry(QStringLiteral("File%1").arg(i),
            it->url.toDisplayString(QUrl::PreferLocalFile), ZConfig::Normal);
        cg.writePathEntry(QStringLiteral("Name%1").arg(i), it->name, ZConfig::Normal);
        details.writeEntry(
            QStringLiteral("Time%1").arg(i), QString::number(it->time), ZConfig::Normal);
        if (!it->encoding.isEmpty()) {
            details.writeEntry(QStringLiteral("Encoding%1").arg(i), it->encoding, ZConfig::Normal);
        }
        if (it->pinned) {
            details.writeEntry(
                QStringLiteral("Pinned%1").arg(i), QStringLiteral("true"), ZConfig::Normal);
        }
    }
    if (!list.removed.isEmpty()) {
        // Newest removals first, so the cut to MaximumRemovals forgets the oldest ones. The times
        // are then collected in the same order, as readList() pairs the lists by position.
        QList<QUrl> urls = list.removed.keys();
        std::sort(urls.begin(), urls.end(), [&list](const QUrl &a, const QUrl &b) {
            return list.removed.value(a) > list.removed.value(b);
        });
        urls = urls.mid(0, MaximumRemovals);
        QStringList times;
        for (const QUrl &url : std::as_const(urls)) {
            times.append(QString::number(list.removed.value(url)));
        }
        details.writeEntry(QStringLiteral("Removed"), urlStrings(urls), ZConfig::Normal);
        details.writeEntry(QStringLiteral("RemovedTimes"), times, ZConfig::Normal);
    }
    if (list.clearedAt > 0) {
        details.writeEntry(
            QStringLiteral("Cleared"), QString::number(list.clearedAt), ZConfig::Normal);
    }
    if (list.maxItems >= 0) {
        details.writeEntry(
            QStringLiteral("MaxItems"), QString::number(list.maxItems), ZConfig::Normal);
    }
}

// A snapshot of which document was listed with which time. As the known argument of merged() it
// tells a record dropped on one side from one newly added on the other.
QHash<QUrl, qint64> ZRecentFilesActionPrivate::recordTimes(const List &list)
{
    QHash<QUrl, qint64> times;
    for (const Record &record : list.records) {
        times.insert(record.url, record.time);
    }
    return times;
}

// Joins two lists by URL; the newer record of a document wins. The known argument decides about
// documents on one side only. A filled snapshot drops those the other side took off since; an
// empty one drops none, giving the union; a null pointer means no common past, and documents only
// in theirs are left out.
ZRecentFilesActionPrivate::List ZRecentFilesActionPrivate::merged(
    const List &ours, const List &theirs, int maxItems, const QHash<QUrl, qint64> *known)
{
    const QHash<QUrl, qint64> ourTimes = recordTimes(ours);
    const QHash<QUrl, qint64> theirTimes = recordTimes(theirs);
    // A known record that one side no longer has was removed, trimmed or cleared there.
    const auto droppedElsewhere = [known](const Record &record, const QHash<QUrl, qint64> &other) {
        if (!known) {
            return false;
        }
        // Example: a was known with time 100, ours still has it at 100 and theirs lacks it, so it
        // was dropped there and goes here too. Had ours reopened it at 200, the times would differ
        // and it would stay.
        const auto it = known->constFind(record.url);
        return it != known->cend() && *it == record.time && !other.contains(record.url);
    };
    List result;
    result.maxItems = maxItems;
    result.clearedAt = std::max(ours.clearedAt, theirs.clearedAt);
    for (const QHash<QUrl, qint64> *removals : {&ours.removed, &theirs.removed}) {
        for (auto it = removals->cbegin(); it != removals->cend(); ++it) {
            // A removal not later than the last clearing is covered by it and need not be kept. Of
            // two removals of one URL the later stays; an absent one reads as 0.
            if (it.value() > result.clearedAt && it.value() > result.removed.value(it.key())) {
                result.removed.insert(it.key(), it.value());
            }
        }
    }
    QHash<QUrl, Record> byUrl;
    // Ours first: of two records equally new, ours wins.
    for (const List *list : {&ours, &theirs}) {
        const bool isOurs = list == &ours;
        for (const Record &record : list->records) {
            if (isOurs ? droppedElsewhere(record, theirTimes)
                       : (!known && !ourTimes.contains(record.url))
                        || droppedElsewhere(record, ourTimes)) {
                continue;
            }
            const auto it = byUrl.constFind(record.url);
            if (it == byUrl.cend() || it->time < record.time) {
                byUrl.insert(record.url, record);
            }
        }
    }
    for (const Record &record : std::as_const(byUrl)) {
        const auto removal = result.removed.constFind(record.url);
        // Equal times count as removed. With a removal at 500, a record from 400 is dropped and
        // one from 600 stays, as the document was used again afterwards.
        if (record.time <= result.clearedAt
            || (removal != result.removed.cend() && record.time <= *removal)) {
            continue;
        }
        result.records.push_back(record);
    }
    // The hash has no fixed order, so the URL breaks ties between equal times and the same input
    // gives the same menu.
    std::sort(result.records.begin(), result.records.end(), [](const Record &a, const Record &b) {
        if (a.pinned != b.pinned) {
            return a.pinned;
        }
        if (a.time != b.time) {
            return a.time > b.time;
        }
        return a.url.toString() < b.url.toString();
    });
    // A document listed again is no longer removed.
    for (const Record &record : result.records) {
        result.removed.remove(record.url);
    }
    // Cuts from the end, so the oldest unpinned records go first; pinned ones are lost only when
    // they alone exceed the maximum. Clamping to 0 keeps a negative maximum from turning into a
    // huge unsigned size.
    if (result.records.size() > std::size_t(std::max(maxItems, 0))) {
        result.records.resize(std::size_t(std::max(maxItems, 0)));
    }
    return result;
}

// The entries are stored bottom of the menu first, while a List holds its records top first, hence
// the reverse iteration.
ZRecentFilesActionPrivate::List ZRecentFilesActionPrivate::currentList() const
{
    List list;
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        list.records.push_back({it->url, it->name, it->time, it->encoding, it->pinned});
    }
    list.removed = removed;
    list.clearedAt = clearedAt;
    list.maxItems = maxItems;
    return list;
}

// Replaces everything shown by the given list, including the removal marks and the clearing time;
// the action's maximum is left as it is. Items and entries are created anew, so pointers to the
// old ones must not be used afterwards.
void ZRecentFilesActionPrivate::showList(const List &list)
{
    emptyList();
    removed = list.removed;
    clearedAt = list.clearedAt;
    // Goes from the bottom record to the top one, because addAction() puts each new item above the
    // previous ones.
    for (auto it = list.records.crbegin(); it != list.records.crend(); ++it) {
        q->addAction(createEntryItem(it->name, it->url.toDisplayString(QUrl::PreferLocalFile)),
            it->url, it->name, QMimeType());
        // addAction() has just appended this entry with time 0, no encoding and no pin, so the
        // stored values are filled in here.
        RecentEntry &entry = entries.back();
        entry.time = it->time;
        entry.encoding = it->encoding;
        entry.pinned = it->pinned;
    }
    setEmptyState(entries.empty());
}

// Restores the rule that the last entry is the top menu item and that pinned ones are on top.
// Entries a, b (pinned), c become a, c, b, and the menu shows b, c, a. Items are moved, not
// recreated.
void ZRecentFilesActionPrivate::reorder()
{
    // Pinned entries last in the list, so first in the menu.
    std::stable_partition(
        entries.begin(), entries.end(), [](const RecentEntry &e) { return !e.pinned; });
    QMenu *menu = q->menu<QMenu *>();
    for (const RecentEntry &entry : entries) {
        menu->removeAction(entry.action);
    }
    // Has to be looked up after the entries were taken out: what is first now is the first item
    // that is not an entry, and the entries go back above it.
    QAction *before = menu->actions().value(0, nullptr);
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        menu->insertAction(before, it->action);
    }
}

// Starts, keeps or stops watching the configuration the list was last loaded from or saved to.
// Only a ZSharedConfig can be watched; for another one, or with following switched off, the
// watcher is dropped.
void ZRecentFilesActionPrivate::follow(const ZConfigGroup &group)
{
    auto *shared = dynamic_cast<ZSharedConfig *>(group.config());
    if (!followChanges || !shared) {
        watcher.reset();
        followedGroup.clear();
        return;
    }
    followedGroup = group.name();
    // A watcher for the same configuration is reused; changing to another group in it needs only
    // the new followedGroup.
    if (!watcher || watcher->config().data() != shared) {
        watcher = ZConfigWatcher::create(ZSharedConfigPtr(shared));
        QObject::connect(watcher.data(), &ZConfigWatcher::configChanged, q,
            [this](const ZConfigGroup &changed) { followedGroupChanged(changed); });
    }
}

// Merges a change reported for the followed group or its details group into the shown list.
// Reports that arrive while saveEntries() runs are ignored, as they concern this action's own
// write.
void ZRecentFilesActionPrivate::followedGroupChanged(const ZConfigGroup &changed)
{
    if (saving || !followChanges || followedGroup.isEmpty()
        || (changed.name() != followedGroup && changed.name() != detailsGroupName(followedGroup))) {
        return;
    }
    const ZConfigGroup cg(watcher->config(), followedGroup);
    // Read without a bound, since the comparison with known has to see every stored record,
    // including those beyond this action's maximum.
    const List theirs = readList(cg, INT_MAX, false);
    showList(merged(currentList(), theirs, maxItems, &known));
    // The snapshot holds what is stored, not what is shown. If it contained documents added here
    // but not saved yet, the next merge would take them for dropped elsewhere and lose them.
    known = recordTimes(theirs);
    Q_EMIT q->entriesChanged();
}

// The desktop's recent documents whose type is in desktopMimeTypes. Without types the file is not
// looked at.
ZRecentFilesActionPrivate::List ZRecentFilesActionPrivate::desktopList() const
{
    List list;
    if (desktopMimeTypes.isEmpty()) {
        return list;
    }
    // Read again only when the file changed: the menu asks each time it opens.
    const QString path = ZRecentXbel::defaultPath();
    const QFileInfo info(path);
    // A missing file gives an invalid date, so the comparison below also notices when the file
    // appears or disappears.
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    if (path != desktopCache.path || modified != desktopCache.modified
        || info.size() != desktopCache.size) {
        desktopCache.path = path;
        desktopCache.modified = modified;
        desktopCache.size = info.size();
        desktopCache.bookmarks
            = info.exists() ? ZRecentXbel::readFile(path) : QList<ZRecentXbel::Bookmark>();
    }
    const QList<ZRecentXbel::Bookmark> &bookmarks = desktopCache.bookmarks;
    for (const ZRecentXbel::Bookmark &bookmark : bookmarks) {
        // Types are compared by exact name: listing "text/plain" does not take in "text/x-csrc". A
        // bookmark without a valid date is skipped, as the merge depends on its time.
        if (!desktopMimeTypes.contains(bookmark.mimeType) || !bookmark.modified.isValid()
            || isInTemporaryDirectory(bookmark.url)) {
            continue;
        }
        Record record;
        record.url = bookmark.url;
        record.name
            = bookmark.title.isEmpty() ? bookmark.url.fileName(QUrl::FullyDecoded) : bookmark.title;
        record.time = bookmark.modified.toMSecsSinceEpoch();
        list.records.push_back(record);
    }
    return list;
}

// Merges in desktop records that are missing here or newer than the entry here. If there are none,
// it returns before showList(), so the menu is not rebuilt needlessly.
void ZRecentFilesActionPrivate::takeDesktopEntries()
{
    const List desktop = desktopList();
    if (desktop.records.empty()) {
        return;
    }
    // Names and encodings this application gave win over the desktop's record.
    List ours = currentList();
    List theirs;
    for (const Record &record : desktop.records) {
        const RecentEntry *entry = entryFor(record.url);
        // merged() takes the newer record as a whole, so the name, encoding and pin known here are
        // copied into it first; they would be lost otherwise.
        if (!entry || entry->time < record.time) {
            Record r = record;
            if (entry) {
                r.name = entry->name;
                r.encoding = entry->encoding;
                r.pinned = entry->pinned;
            }
            theirs.records.push_back(r);
        }
    }
    if (theirs.records.empty()) {
        return;
    }
    // The empty snapshot makes merged() build the union; a null pointer would leave out documents
    // that only the desktop knows. Removals still hold: one removed here at 500 stays away with
    // desktop time 400 and returns with 600.
    const QHash<QUrl, qint64> none;
    showList(merged(ours, theirs, maxItems, &none));
}

void ZRecentFilesActionPrivate::addToDesktop(const QUrl &url, const QString &name)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(
        url.path(QUrl::FullyDecoded), QMimeDatabase::MatchExtension);
    // The application name falls back to the file name of the executable when none is set.
    QString application = QCoreApplication::applicationName();
    if (application.isEmpty()) {
        application = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    }
    const QString exec = QLatin1Char('\'')
        + QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QLatin1String(" %u'");
    // Readers of the list expect a type: GTK's own for an unknown one.
    const QString typeName
        = type.isValid() ? type.name() : QStringLiteral("application/octet-stream");
    ZRecentXbel::addToFile(ZRecentXbel::defaultPath(), url, typeName, name, application, exec);
}

// Compares URLs exactly and returns null if the document is not listed. The pointer leads into
// entries, so do not keep it across adding or removing one.
ZRecentFilesActionPrivate::RecentEntry *ZRecentFilesActionPrivate::entryFor(const QUrl &url)
{
    for (RecentEntry &entry : entries) {
        if (entry.url == url) {
            return &entry;
        }
    }
    return nullptr;
}

const ZRecentFilesActionPrivate::RecentEntry *ZRecentFilesActionPrivate::entryFor(
    const QUrl &url) const
{
    return const_cast<ZRecentFilesActionPrivate *>(this)->entryFor(url);
}

// Null for a null item and for items that are not documents, such as the separator or "Clear
// List"; the menu filter relies on both.
ZRecentFilesActionPrivate::RecentEntry *ZRecentFilesActionPrivate::entryForItem(const QAction *item)
{
    if (!item) {
        return nullptr;
    }
    for (RecentEntry &entry : entries) {
        if (entry.action == item) {
            return &entry;
        }
    }
    return nullptr;
}

// Returns null for an item that is no entry. Otherwise the caller owns the menu and has to delete
// it.
QMenu *ZRecentFilesActionPrivate::createContextMenu(QAction *item)
{
    const RecentEntry *entry = entryForItem(item);
    if (!entry) {
        return nullptr;
    }
    // URL and pin state are copied for the handlers below, because the entry may be gone by the
    // time one of them runs.
    const QUrl url = entry->url;
    const bool pinned = entry->pinned;
    auto *menu = new QMenu;
    QAction *pin
        = menu->addAction(pinned ? ZPanelKitI18n::tr("Unpin") : ZPanelKitI18n::tr("Pin to Top"));
    pin->setObjectName(QStringLiteral("pin_entry"));
    QObject::connect(
        pin, &QAction::triggered, q, [this, url, pinned]() { q->setPinned(url, !pinned); });
    QAction *remove = menu->addAction(
        QIcon::fromTheme(QStringLiteral("list-remove")), ZPanelKitI18n::tr("Remove from List"));
    remove->setObjectName(QStringLiteral("remove_entry"));
    QObject::connect(remove, &QAction::triggered, q, [this, url]() { q->removeUrl(url); });
    return menu;
}

// The other constructors delegate to this one, so init() runs once per action.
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

// Adding a document again without an encoding keeps the one it had. The argument is a copy, so it
// survives the removal of the old entry in the other overload.
void ZRecentFilesAction::addUrl(const QUrl &url, const QString &name)
{
    const auto *old = d->entryFor(url);
    addUrl(url, name, old ? old->encoding : QString());
}

// Puts the document on top, below any pinned ones unless it is pinned itself. An existing entry is
// replaced, keeping its pin, and the oldest entries make room. The stored list changes only with
// saveEntries(), the desktop's list right away.
void ZRecentFilesAction::addUrl(const QUrl &url, const QString &name, const QString &encoding)
{
    // Also protects the trimming loop below: with a maximum of 0 its condition would hold even for
    // an empty list, and it would remove an entry that does not exist.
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
    bool pinned = false;
    for (std::size_t i = 0; i < d->entries.size(); ++i) {
        if (d->entries[i].url == url) {
            pinned = d->entries[i].pinned;
            d->removeEntryAt(i);
            break;
        }
    }
    // Makes room for one more: with a maximum of 10 and 10 entries, one goes. Index 0 is the
    // bottom of the menu, so pinned entries go last. The document's own old entry is already out
    // and pushes nobody else off.
    while (d->entries.size() >= std::size_t(d->maxItems)) {
        d->removeEntryAt(0);
    }
    const QString path = url.toDisplayString(QUrl::PreferLocalFile);
    const QString title = name.isEmpty() ? url.fileName(QUrl::FullyDecoded) : name;
    d->setEmptyState(false);
    addAction(d->createEntryItem(title, path), url, title, QMimeType());
    ZRecentFilesActionPrivate::RecentEntry &entry = d->entries.back();
    entry.time = ZRecentFilesActionPrivate::now();
    entry.encoding = encoding;
    entry.pinned = pinned;
    d->removed.remove(url);
    // addAction() placed the new item at the very top, above pinned ones; this moves it to its
    // proper place.
    d->reorder();
    if (d->sharedWithDesktop) {
        d->addToDesktop(url, title);
    }
}

QString ZRecentFilesAction::encodingForUrl(const QUrl &url) const
{
    const auto *entry = d->entryFor(url);
    return entry ? entry->encoding : QString();
}

void ZRecentFilesAction::setEncodingForUrl(const QUrl &url, const QString &encoding)
{
    if (auto *entry = d->entryFor(url); entry && entry->encoding != encoding) {
        entry->encoding = encoding;
        // The newer time lets this change win in merged() against the copy other instances hold;
        // with equal times they would keep their own. As merged() sorts by time, the document also
        // moves up at the next merge.
        entry->time = ZRecentFilesActionPrivate::now();
    }
}

bool ZRecentFilesAction::isPinned(const QUrl &url) const
{
    const auto *entry = d->entryFor(url);
    return entry && entry->pinned;
}

void ZRecentFilesAction::setPinned(const QUrl &url, bool pinned)
{
    if (auto *entry = d->entryFor(url); entry && entry->pinned != pinned) {
        entry->pinned = pinned;
        // As with the encoding, the newer time carries the change, pinning or unpinning, to other
        // instances.
        entry->time = ZRecentFilesActionPrivate::now();
        d->reorder();
    }
}

bool ZRecentFilesAction::followsChanges() const
{
    return d->followChanges;
}

// Switching off stops the watching at once. Switching on takes effect with the next loadEntries()
// or saveEntries(), which call follow().
void ZRecentFilesAction::setFollowsChanges(bool follow)
{
    d->followChanges = follow;
    if (!follow) {
        d->watcher.reset();
        d->followedGroup.clear();
    }
}

bool ZRecentFilesAction::isSharedWithDesktop() const
{
    return d->sharedWithDesktop;
}

// Takes effect at the next loading, adding or opening of the menu; entries already shown are left
// alone.
void ZRecentFilesAction::setSharedWithDesktop(bool shared)
{
    d->sharedWithDesktop = shared;
}

QStringList ZRecentFilesAction::desktopMimeTypes() const
{
    return d->desktopMimeTypes;
}

// Limits what is taken from the desktop's list. With an empty list nothing is taken, though
// addUrl() still writes to it while sharing is on.
void ZRecentFilesAction::setDesktopMimeTypes(const QStringList &mimeTypes)
{
    d->desktopMimeTypes = mimeTypes;
}

// Adds an item at the top of the menu and its entry at the end of entries, which keeps the two in
// mirrored order. It does not apply the maximum or look for an entry with the same URL; addUrl()
// does both beforehand.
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
    // Time, encoding and pin get neutral values here; addUrl() and showList() set them through
    // entries.back() right after the call.
    d->entries.push_back({action, url, name, mimeType, 0, QString(), false});
    // An item deleted by someone else takes its entry with it.
    connect(action, &QObject::destroyed, this, [this](QObject *item) { d->forgetItem(item); });
}

// Takes the entry out together with its item. Unlike removeUrl() it records no removal time, and
// it hands on the base class's result instead of deleting the item.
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

// The recorded time keeps merges from bringing the document back from the file or the desktop's
// list, unless it was used again later. A URL that is not listed leaves no mark.
void ZRecentFilesAction::removeUrl(const QUrl &url)
{
    for (std::size_t i = 0; i < d->entries.size(); ++i) {
        if (d->entries[i].url == url) {
            d->removed.insert(url, ZRecentFilesActionPrivate::now());
            d->removeEntryAt(i);
            return;
        }
    }
}

// In menu order, top entry first.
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

// A negative maximum counts as 0. Surplus entries go from the bottom of the menu and are not
// marked as removed. The new value is stored by the next saveEntries(), and a maximum found by
// loadEntries() replaces it.
void ZRecentFilesAction::setMaxItems(int maxItems)
{
    d->maxItems = std::max(maxItems, 0);
    while (d->entries.size() > std::size_t(d->maxItems)) {
        d->removeEntryAt(0);
    }
}

// Replaces the shown list by the stored one; documents added but not saved are not kept. An
// invalid group leaves everything as it was.
void ZRecentFilesAction::loadEntries(const ZConfigGroup &group)
{
    if (!group.isValid() || !group.config()) {
        qCWarning(ZPANELKIT_LOG) << "ZRecentFilesAction: cannot load from an invalid group";
        return;
    }
    d->emptyList();
    const ZConfigGroup cg = resolvedGroup(group);
    // A stored maximum (set in this or another instance) holds from now on.
    const ZConfigGroup details(cg.config(), ZRecentFilesActionPrivate::detailsGroupName(cg.name()));
    bool ok = false;
    const int storedMax = details.readEntry(QStringLiteral("MaxItems"), QString()).toInt(&ok);
    if (ok && storedMax >= 0) {
        d->maxItems = storedMax;
    }
    // Keys numbered above the bound are not read.
    ZRecentFilesActionPrivate::List list = ZRecentFilesActionPrivate::readList(cg, d->maxItems);
    // The snapshot covers entries above the bound as well. On saving they are then recognised as
    // left out here and dropped from the file; without them in the snapshot they would pass for
    // additions by another instance.
    d->known = ZRecentFilesActionPrivate::recordTimes(
        ZRecentFilesActionPrivate::readList(cg, INT_MAX, false));
    d->knownConfig = cg.config();
    d->knownGroup = cg.name();
    if (d->sharedWithDesktop) {
        // An empty snapshot, so that documents known only to the desktop are added to the loaded
        // ones.
        const QHash<QUrl, qint64> none;
        list = ZRecentFilesActionPrivate::merged(list, d->desktopList(), d->maxItems, &none);
    }
    d->showList(list);
    d->follow(cg);
}

// Reads the group again, merges it with the shown list and writes the result, so additions other
// instances saved in the meantime are not overwritten. The merged list is then shown here too.
void ZRecentFilesAction::saveEntries(const ZConfigGroup &group)
{
    if (!group.isValid() || !group.config()) {
        qCWarning(ZPANELKIT_LOG) << "ZRecentFilesAction: cannot save to an invalid group";
        return;
    }
    ZConfigGroup cg = resolvedGroup(group);
    auto merge = [this, &cg]() {
        const ZRecentFilesActionPrivate::List theirs
            = ZRecentFilesActionPrivate::readList(cg, INT_MAX, false);
        // The snapshot is valid only for the group it was taken from. For another target merged()
        // gets null, and documents found only there are not taken over.
        const bool loaded = d->knownConfig == cg.config() && d->knownGroup == cg.name();
        const ZRecentFilesActionPrivate::List result = ZRecentFilesActionPrivate::merged(
            d->currentList(), theirs, d->maxItems, loaded ? &d->known : nullptr);
        ZRecentFilesActionPrivate::writeList(cg, result);
        d->showList(result);
        // What was just written is what the group now holds, so it becomes the base for the next
        // merge.
        d->known = ZRecentFilesActionPrivate::recordTimes(result);
        d->knownConfig = cg.config();
        d->knownGroup = cg.name();
    };
    // Makes followedGroupChanged() ignore reports caused by this write until the flag is reset
    // below.
    d->saving = true;
    // A configuration without a file has nothing to synchronise with, so the merge runs directly.
    if (cg.config()->filePath().isEmpty()) {
        merge();
    } else {
        cg.config()->syncMerged(merge);
    }
    d->saving = false;
    d->follow(cg);
}

void ZRecentFilesAction::clear()
{
    d->emptyList();
    // Single removals are no longer needed: the clearing time covers them, as merged() drops every
    // record that is not newer. It also keeps older documents from returning from the file or the
    // desktop's list.
    d->removed.clear();
    d->clearedAt = ZRecentFilesActionPrivate::now();
    Q_EMIT recentListCleared();
}

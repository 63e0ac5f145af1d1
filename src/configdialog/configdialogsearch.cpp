// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "configdialogsearch_p.h"

#include "zconfigdialog.h"
#include "zconfigdialogmanager.h"
#include "zconfigdialogmanager_p.h"
#include "zpanelkiti18n_p.h"

#include <zconfigskeletonitem.h>
#include <zfuzzymatcher.h>
#include <zlocalizedstring.h>
#include <zpagewidgetitem.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

// Frames in the palette's highlight colour around the widgets of a page that match. It lies
// over the page as the last child of the page's frame and leaves the widgets themselves alone:
// neither their palettes nor the defaults indicator property the style reads is touched, so
// the two never mix.
class HighlightOverlay : public QWidget
{
public:
    explicit HighlightOverlay(QWidget *host)
        : QWidget(host)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        follow();
    }

    // Over the whole host, above its other children. A hidden host (a page left for another)
    // waits until it shows again.
    void follow()
    {
        QWidget *host = parentWidget();
        if (!host->isVisible()) {
            return;
        }
        if (geometry() != host->rect()) {
            setGeometry(host->rect());
        }
        if (host->children().constLast() != this) {
            raise();
        }
        if (isHidden()) {
            show();
        }
        update();
    }

    static constexpr int Margin = 3;
    struct Target
    {
        QPointer<QWidget> widget;
        bool approximate = false; // found only with a typing error forgiven: a dashed frame
    };
    std::vector<Target> targets;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor accent = palette().color(QPalette::Highlight);
        QColor fill = accent;
        fill.setAlpha(40);
        QWidget *host = parentWidget();
        for (const Target &framed : targets) {
            const QWidget *target = framed.widget;
            if (!target || !target->isVisibleTo(host)) {
                continue;
            }
            // Only what shows through the target's ancestors: scroll areas clip.
            const QRect frame = QRect(target->mapTo(host, QPoint(0, 0)), target->size())
                                    .adjusted(-Margin, -Margin, Margin, Margin);
            QRect clip = rect();
            for (QWidget *w = target->parentWidget(); w && w != host; w = w->parentWidget()) {
                clip &= QRect(w->mapTo(host, QPoint(0, 0)), w->size());
            }
            if (clip.isEmpty()) {
                continue;
            }
            painter.setClipRect(clip);
            painter.fillRect(frame.adjusted(2, 2, -2, -2), fill);
            painter.setPen(QPen(accent, 2, framed.approximate ? Qt::DashLine : Qt::SolidLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(frame).adjusted(1, 1, -1, -1));
        }
    }
};

// "No settings match", over the page shown while nothing matches: the page behind it is
// ruled out, and would only puzzle.
class NoMatchNotice : public QLabel
{
public:
    explicit NoMatchNotice(QWidget *host)
        : QLabel(host)
    {
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Window);
        setForegroundRole(QPalette::PlaceholderText);
        QFont bigger = font();
        bigger.setPointSizeF(bigger.pointSizeF() * 1.2);
        setFont(bigger);
        retranslate();
    }

    void retranslate() { setText(ZPanelKitI18n::trc("@info:status", "No settings match")); }

    void cover()
    {
        setGeometry(parentWidget()->rect());
        raise();
        show();
    }
};

struct Entry
{
    QPointer<QWidget> widget; // the widget the text belongs to
    int text = 0; // in the search's table of texts
};

struct ComboCount
{
    QPointer<QComboBox> combo;
    int count = 0;
};

struct Page
{
    QPointer<ZPageWidgetItem> item;
    std::vector<Entry> entries;
    std::vector<ComboCount> combos; // a combo box with other items needs a fresh look
    bool stale = true;
    // The outcome of the last pass.
    int score = 0; // the best score of the page's name and texts; 0: no match
    std::vector<std::pair<int, int>> hits; // (entry, score) of the matching texts
};

// What a text shows: rich text as the words it displays, blanks folded.
QString shownText(const QString &text)
{
    if (Qt::mightBeRichText(text)) {
        return QTextDocumentFragment::fromHtml(text).toPlainText().simplified();
    }
    return text.simplified();
}

QString withoutMarker(const QString &text)
{
    return ZLocalizedString::removeAcceleratorMarker(text);
}

// Whether @p widget shows within @p root once root shows. A widget that another page of a
// stacked widget (a tab) covers still counts: switching there shows it.
bool shownWithin(const QWidget *widget, const QWidget *root)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (w == root) {
            return true;
        }
        if (w->isWindow()) {
            return false;
        }
        // A widget the application did not hide shows with its parent: one just added to a
        // layout of a shown page is shown from the event loop, and counts already.
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)
            && !qobject_cast<const QStackedWidget *>(w->parentWidget())) {
            return false;
        }
    }
    return false;
}

bool takesFocus(const QWidget *widget, const QWidget *root)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()
        && shownWithin(widget, root);
}

// The widget that gets the focus for a match in @p widget: a label's buddy, the widget itself,
// or the first widget inside it that takes the focus.
QWidget *focusTargetOf(QWidget *widget, const QWidget *root)
{
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->buddy()) {
            widget = label->buddy();
        }
    }
    if (takesFocus(widget, root)) {
        return widget;
    }
    // The settings dialog's own scroll area around a page is no field of the page.
    const QList<QWidget *> inside = widget->findChildren<QWidget *>();
    for (QWidget *w : inside) {
        if (takesFocus(w, root) && !qobject_cast<QScrollArea *>(w)) {
            return w;
        }
    }
    return nullptr;
}

} // namespace

void revealWidget(QWidget *widget, const QWidget *root)
{
    for (QWidget *w = widget; w && w != root; w = w->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!stack) {
            continue;
        }
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget())) {
            tabs->setCurrentWidget(w);
        } else {
            stack->setCurrentWidget(w);
        }
    }
    for (QWidget *w = widget->parentWidget(); w && w != root; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
            scroll->ensureWidgetVisible(widget);
        }
    }
}

class ConfigDialogSearchPrivate
{
public:
    ConfigDialogSearchPrivate(ConfigDialogSearch *qq, ZConfigDialog *dialog)
        : q(qq)
        , dialog(dialog)
    {
    }

    void retranslate();
    void textEdited(const QString &text);
    void run(bool newPattern);
    void restore();
    void syncPages();
    void index(Page &page, const QHash<const QWidget *, ZConfigSkeletonItem *> &bound);
    void checkCombos(Page &page);
    QHash<const QWidget *, ZConfigSkeletonItem *> boundItems();
    void watchManagers();
    void matchPage(Page &page) const;
    int rank(const ZFuzzyMatcher::Result &result) const;
    ZFuzzyMatcher::Result matchText(const QString &text) const;
    int textId(const QString &text);
    void compactTexts();
    Page *pageOf(const ZPageWidgetItem *item);
    void updateHighlights();
    void clearHighlights();
    void follow(QObject *watched);
    void placeHighlights();
    void updateNotice();
    void focusBestMatch();
    void setChangedOnly(bool on);
    void hideUnchanged();
    void unhideFiltered();
    void filterPages();
    void widgetAdded(QWidget *widget);
    void pageRemoved(ZPageWidgetItem *item);

    ConfigDialogSearch *const q;
    ZConfigDialog *const dialog; // the parent
    QWidget *bar = nullptr; // the field and the toggle, a child of the dialog
    QLineEdit *field = nullptr; // a child of the bar
    QToolButton *changedToggle = nullptr; // a child of the bar
    bool changedOnly = false;
    bool anyChanged = false; // some page holds a widget not at its default
    // The widgets the changed-only view hid, to be shown again.
    std::vector<QPointer<QWidget>> filtered;
    bool active = false;
    bool searching = false; // a pattern is in effect
    bool applying = false; // within run() or restore()
    bool anyMatch = false; // some page matches the pattern in effect
    QString pattern;
    std::vector<Page> pages; // in the dialog's order
    // Every text of the pages once: settings dialogs repeat many ("Automatic", "Never", a
    // label per row), and each is matched once per keystroke.
    std::vector<QString> texts;
    std::vector<ZFuzzyMatcher::WordStarts> starts; // ZFuzzyMatcher::wordStarts() of each text
    std::vector<bool> forgiving; // of each text: a name, where typing errors are forgiven
    QHash<QString, int> textIds;
    std::vector<ZFuzzyMatcher::Result> results; // of the pattern, per text
    // The least score of an exact match; matches found only with a typing error forgiven rank
    // below it, so below every exact one.
    int threshold = 1;
    QPointer<ZPageWidgetItem> pageBefore; // shown when the search began
    bool pagesChanged = true; // pages were added or removed since the last syncPages()
    QList<QPointer<ZConfigDialogManager>> watchedManagers;
    QPointer<HighlightOverlay> overlay; // a child of the frame of the page shown
    QPointer<NoMatchNotice> notice; // likewise, while nothing matches
    // The framed widgets and their ancestors up to the overlay's host, watched for moves.
    QList<QPointer<QObject>> followed;
    QSet<const QObject *> followedSet; // only compared
};

void ConfigDialogSearchPrivate::retranslate()
{
    const QString placeholder = ZPanelKitI18n::trc("@info:placeholder", "Search settings…");
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(ZPanelKitI18n::trc("@label:textbox", "Search settings"));
    changedToggle->setText(ZPanelKitI18n::trc("@action:button", "Changed Only"));
    changedToggle->setToolTip(ZPanelKitI18n::trc(
        "@info:tooltip", "Show only the settings whose value differs from the default"));
}

void ConfigDialogSearchPrivate::textEdited(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == pattern) {
        return;
    }
    pattern = trimmed;
    if (pattern.isEmpty()) {
        restore();
    } else {
        run(true);
    }
}

Page *ConfigDialogSearchPrivate::pageOf(const ZPageWidgetItem *item)
{
    for (Page &page : pages) {
        if (page.item == item) {
            return &page;
        }
    }
    return nullptr;
}

// Follows the dialog's pages: new ones are looked at, removed ones forgotten.
void ConfigDialogSearchPrivate::syncPages()
{
    pagesChanged = false;
    const QList<ZPageWidgetItem *> items = dialog->pages();
    std::vector<Page> now;
    now.reserve(size_t(items.size()));
    for (ZPageWidgetItem *item : items) {
        Page *known = pageOf(item);
        if (known) {
            now.push_back(std::move(*known));
        } else {
            Page page;
            page.item = item;
            now.push_back(std::move(page));
        }
    }
    pages = std::move(now);
}

QHash<const QWidget *, ZConfigSkeletonItem *> ConfigDialogSearchPrivate::boundItems()
{
    QHash<const QWidget *, ZConfigSkeletonItem *> result;
    const QList<ZConfigDialogManager *> managers = dialog->findChildren<ZConfigDialogManager *>();
    for (const ZConfigDialogManager *manager : managers) {
        const QList<ZConfigDialogManagerInternal::Binding> bindings
            = ZConfigDialogManagerInternal::bindings(manager);
        for (const ZConfigDialogManagerInternal::Binding &binding : bindings) {
            result.insert(binding.widget, binding.item);
        }
    }
    return result;
}

// Widgets that a manager binds later (addWidget()) bring texts of their own.
void ConfigDialogSearchPrivate::watchManagers()
{
    const QList<ZConfigDialogManager *> managers = dialog->findChildren<ZConfigDialogManager *>();
    for (ZConfigDialogManager *manager : managers) {
        if (watchedManagers.contains(manager)) {
            continue;
        }
        watchedManagers.append(manager);
        const QPointer<ConfigDialogSearch> search(q);
        ZConfigDialogManagerInternal::setAddWidgetObserver(manager, [search](QWidget *widget) {
            if (search) {
                search->d->widgetAdded(widget);
            }
        });
    }
}

// Reads the texts a page shows, as they read now (in the language now in use).
void ConfigDialogSearchPrivate::index(
    Page &page, const QHash<const QWidget *, ZConfigSkeletonItem *> &bound)
{
    page.entries.clear();
    page.combos.clear();
    page.stale = false;
    QWidget *root = page.item ? page.item->widget() : nullptr;
    if (!root) {
        return;
    }
    // Typing errors are forgiven in the names of things (labels, titles, items, keywords),
    // not in help texts: their many words would let nearly any slip match.
    const auto add = [this, &page](QWidget *widget, const QString &text, bool names = true) {
        const QString shown = shownText(text);
        if (!shown.isEmpty()) {
            const int id = textId(shown);
            page.entries.push_back(Entry {widget, id});
            if (names) {
                forgiving[size_t(id)] = true;
            }
        }
    };
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->window() != root->window() || dynamic_cast<HighlightOverlay *>(widget)
            || dynamic_cast<NoMatchNotice *>(widget)) {
            continue; // popups of their own, and the search's own frames and notice
        }
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            add(label, label->buddy() ? withoutMarker(label->text()) : label->text());
        } else if (qobject_cast<QCheckBox *>(widget) || qobject_cast<QRadioButton *>(widget)) {
            add(widget, withoutMarker(static_cast<QAbstractButton *>(widget)->text()));
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            add(group, withoutMarker(group->title()));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            page.combos.push_back(ComboCount {combo, combo->count()});
            for (int i = 0; i < combo->count(); ++i) {
                add(combo, combo->itemText(i));
            }
        }
        // Words the widget is found by besides its texts.
        const QVariant own = widget->property("zcfg_keywords");
        const QStringList ownWords = own.metaType().id() == QMetaType::QStringList
            ? own.toStringList()
            : own.toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &word : ownWords) {
            add(widget, word);
        }
        const QString toolTip = widget->toolTip();
        add(widget, toolTip, false);
        const QString whatsThis = widget->whatsThis();
        add(widget, whatsThis, false);
        if (const ZConfigSkeletonItem *item = bound.value(widget)) {
            add(widget, item->label());
            const QStringList words = dialog->settingKeywords(item->name());
            for (const QString &word : words) {
                add(widget, word);
            }
            if (item->toolTip() != toolTip) {
                add(widget, item->toolTip(), false);
            }
            if (item->whatsThis() != whatsThis) {
                add(widget, item->whatsThis(), false);
            }
        }
    }
}

// Combo boxes are often filled late (fonts, devices): one whose items changed in number since
// the page was read has the page read again.
void ConfigDialogSearchPrivate::checkCombos(Page &page)
{
    for (const ComboCount &combo : page.combos) {
        if (!combo.combo || combo.combo->count() != combo.count) {
            page.stale = true;
            return;
        }
    }
}

int ConfigDialogSearchPrivate::textId(const QString &text)
{
    const auto it = textIds.constFind(text);
    if (it != textIds.constEnd()) {
        return it.value();
    }
    const int id = int(texts.size());
    texts.push_back(text);
    starts.push_back(ZFuzzyMatcher::wordStarts(text));
    forgiving.push_back(false);
    textIds.insert(text, id);
    return id;
}

// Drops the texts no page shows any more (pages read again or removed).
void ConfigDialogSearchPrivate::compactTexts()
{
    std::vector<int> renumbered(texts.size(), -1);
    std::vector<QString> kept;
    std::vector<ZFuzzyMatcher::WordStarts> keptStarts;
    std::vector<bool> keptForgiving;
    for (Page &page : pages) {
        for (Entry &entry : page.entries) {
            int &id = renumbered[size_t(entry.text)];
            if (id < 0) {
                id = int(kept.size());
                kept.push_back(texts[size_t(entry.text)]);
                keptStarts.push_back(starts[size_t(entry.text)]);
                keptForgiving.push_back(forgiving[size_t(entry.text)]);
            }
            entry.text = id;
        }
    }
    texts = std::move(kept);
    starts = std::move(keptStarts);
    forgiving = std::move(keptForgiving);
    textIds.clear();
    for (size_t i = 0; i < texts.size(); ++i) {
        textIds.insert(texts[i], int(i));
    }
}

// A text counts when it holds the pattern about as well as the pattern holds itself: at least
// half of that score. Letters strewn over a long tool tip would match nearly any pattern. A
// text that holds each word of the pattern but for one typing error counts too, below them.
ZFuzzyMatcher::Result ConfigDialogSearchPrivate::matchText(const QString &text) const
{
    return ZFuzzyMatcher::matchApproximately(pattern, text);
}

// The worth of a match for the page: 0 for none, exact matches from the threshold up, those
// with a typing error forgiven below it.
int ConfigDialogSearchPrivate::rank(const ZFuzzyMatcher::Result &result) const
{
    if (!result.matched) {
        return 0;
    }
    if (result.approximate) {
        return std::max(1, threshold - 1 + std::max(result.score, 2 - threshold));
    }
    return result.score >= threshold ? result.score : 0;
}

void ConfigDialogSearchPrivate::matchPage(Page &page) const
{
    page.score = 0;
    page.hits.clear();
    if (!page.item) {
        return;
    }
    page.score = rank(matchText(page.item->name()));
    int best = -1; // the hit of the best score
    for (int i = 0; i < int(page.entries.size()); ++i) {
        const int score = rank(results[size_t(page.entries[size_t(i)].text)]);
        if (score > 0) {
            if (best < 0 || score > page.hits[size_t(best)].second) {
                best = int(page.hits.size());
            }
            page.hits.emplace_back(i, score);
        }
    }
    // Hidden widgets are not offered. Only the best hit decides the page's score, so only
    // that one needs a look, unless it is hidden; the hits of the page shown are sorted out
    // when it is framed.
    const QWidget *root = page.item->widget();
    while (best >= 0) {
        const std::pair<int, int> hit = page.hits[size_t(best)];
        const QWidget *widget = page.entries[size_t(hit.first)].widget;
        if (widget && shownWithin(widget, root)) {
            page.score = std::max(page.score, hit.second);
            break;
        }
        page.hits.erase(page.hits.begin() + best);
        best = -1;
        for (int i = 0; i < int(page.hits.size()); ++i) {
            if (best < 0 || page.hits[size_t(i)].second > page.hits[size_t(best)].second) {
                best = i;
            }
        }
    }
}

void ConfigDialogSearchPrivate::run(bool newPattern)
{
    if (!active || pattern.isEmpty()) {
        return;
    }
    applying = true;
    if (!searching) {
        searching = true;
        pageBefore = dialog->currentPage();
        for (Page &page : pages) {
            checkCombos(page);
        }
    }
    if (pagesChanged) {
        syncPages();
    }
    bool anyStale = false;
    for (const Page &page : pages) {
        anyStale = anyStale || page.stale;
    }
    if (anyStale) {
        watchManagers();
        const QHash<const QWidget *, ZConfigSkeletonItem *> bound = boundItems();
        for (Page &page : pages) {
            if (page.stale) {
                index(page, bound);
            }
        }
        compactTexts();
    }

    threshold = std::max(2, (ZFuzzyMatcher::match(pattern, pattern).score + 1) / 2);
    results.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        // Most texts fail: how their words begin rules out most of them for the forgiving pass.
        results[i] = ZFuzzyMatcher::match(pattern, texts[i]);
        if (!results[i].matched && forgiving[i]
            && ZFuzzyMatcher::mayMatchApproximately(pattern, starts[i])) {
            results[i] = ZFuzzyMatcher::matchApproximately(pattern, texts[i]);
        }
    }
    QSet<const ZPageWidgetItem *> keep; // matching pages, and the pages above them
    ZPageWidgetItem *best = nullptr;
    int bestScore = 0;
    for (Page &page : pages) {
        ZPageWidgetItem *item = page.item;
        matchPage(page);
        if (!item || page.score <= 0) {
            continue;
        }
        // A page the application disabled cannot be shown.
        if (page.score > bestScore && item->isEnabled()) {
            best = item;
            bestScore = page.score;
        }
        for (ZPageWidgetItem *up = item; up && !keep.contains(up); up = dialog->parentPage(up)) {
            keep.insert(up);
        }
    }

    // Offer first, then show the best page, then rule out: the page shown is never ruled out
    // on the way, which would make the dialog step to some other page. The pages' own enabled
    // state is the application's and stays as it is.
    for (const Page &page : pages) {
        if (page.item && keep.contains(page.item)) {
            dialog->setPageSelectable(page.item, true);
        }
    }
    // A page shown that matches as well as the best one stays: equally good pages do not take
    // turns as the user types.
    ZPageWidgetItem *current = dialog->currentPage();
    const Page *shown = pageOf(current);
    const bool shownIsBest = shown && current->isEnabled() && shown->score >= bestScore;
    if (best && !shownIsBest && (newPattern || !current || !keep.contains(current))) {
        dialog->setCurrentPage(best);
    }
    // Without any match the page shown stays, ruled out last: ruled out earlier, it would
    // give way to each page not yet ruled out in turn.
    current = dialog->currentPage();
    for (const Page &page : pages) {
        if (page.item && page.item != current && !keep.contains(page.item)) {
            dialog->setPageSelectable(page.item, false);
        }
    }
    if (current && !keep.contains(current)) {
        dialog->setPageSelectable(current, false);
    }
    anyMatch = !keep.isEmpty();
    applying = false;
    updateHighlights();
}

// The pages as they were before the search, and the page shown then.
void ConfigDialogSearchPrivate::restore()
{
    applying = true;
    clearHighlights();
    for (const Page &page : pages) {
        if (page.item) {
            dialog->setPageSelectable(page.item, true);
        }
    }
    if (searching && pageBefore && dialog->pages().contains(pageBefore.data())) {
        dialog->setCurrentPage(pageBefore);
    }
    pageBefore = nullptr;
    searching = false;
    anyMatch = false;
    for (Page &page : pages) {
        page.score = 0;
        page.hits.clear();
    }
    applying = false;
    if (changedOnly) {
        filterPages();
    }
}

void ConfigDialogSearchPrivate::clearHighlights()
{
    for (const QPointer<QObject> &watched : std::as_const(followed)) {
        if (watched) {
            watched->removeEventFilter(q);
        }
    }
    followed.clear();
    followedSet.clear();
    delete overlay.data();
    delete notice.data();
}

void ConfigDialogSearchPrivate::follow(QObject *watched)
{
    if (!followedSet.contains(watched)) {
        followedSet.insert(watched);
        followed.append(watched);
        watched->installEventFilter(q);
    }
}

// Frames the matching widgets of the page shown.
void ConfigDialogSearchPrivate::updateHighlights()
{
    const Page *page = searching ? pageOf(dialog->currentPage()) : nullptr;
    QWidget *host = page && page->item ? page->item->widget() : nullptr;
    // A splitter would take the overlay in as a part of its own.
    if (!host || qobject_cast<QSplitter *>(host)) {
        clearHighlights();
        return;
    }
    if (!overlay || overlay->parentWidget() != host) {
        QPointer<HighlightOverlay> kept = overlay;
        overlay = nullptr; // kept from clearHighlights(), moved to the new page
        clearHighlights();
        overlay = kept ? kept.data() : new HighlightOverlay(host);
        if (overlay->parentWidget() != host) {
            overlay->setParent(host);
        }
        follow(host);
    }
    overlay->targets.clear();
    QSet<const QWidget *> framed;
    // The better match first: a widget found exactly by one text is framed as exact.
    std::vector<std::pair<int, int>> hits = page->hits;
    std::stable_sort(
        hits.begin(), hits.end(), [](const std::pair<int, int> &a, const std::pair<int, int> &b) {
            return a.second > b.second;
        });
    for (const std::pair<int, int> &hit : hits) {
        const bool approximate = hit.second < threshold;
        QWidget *target = page->entries[size_t(hit.first)].widget;
        if (!target) {
            continue;
        }
        // A label frames the field it names too: that is what the user will edit.
        QWidget *buddy = nullptr;
        if (auto *label = qobject_cast<QLabel *>(target)) {
            buddy = label->buddy();
        }
        for (QWidget *framedWidget : {target, buddy}) {
            if (!framedWidget || framed.contains(framedWidget)
                || !shownWithin(framedWidget, host)) {
                continue;
            }
            framed.insert(framedWidget);
            overlay->targets.push_back(HighlightOverlay::Target {framedWidget, approximate});
            for (QWidget *w = framedWidget; w && w != host; w = w->parentWidget()) {
                follow(w);
            }
        }
    }
    overlay->follow();
    updateNotice();
}

void ConfigDialogSearchPrivate::updateNotice()
{
    ZPageWidgetItem *current = dialog->currentPage();
    QWidget *host = current ? current->widget() : nullptr;
    const bool nothing = searching ? !anyMatch : changedOnly && !anyChanged;
    if (!nothing || !host || qobject_cast<QSplitter *>(host)) {
        delete notice.data();
        return;
    }
    if (!notice || notice->parentWidget() != host) {
        delete notice.data();
        notice = new NoMatchNotice(host);
    }
    notice->cover();
}

void ConfigDialogSearchPrivate::placeHighlights()
{
    if (overlay) {
        overlay->follow();
    }
    if (notice) {
        notice->cover();
    }
}

// The changed-only view hides the bound widgets that hold their defaults, with their buddy
// labels; widgets the application hid itself stay as they are.
void ConfigDialogSearchPrivate::setChangedOnly(bool on)
{
    if (on == changedOnly) {
        return;
    }
    changedOnly = on;
    unhideFiltered();
    if (on) {
        hideUnchanged();
    }
    if (searching) {
        for (Page &page : pages) {
            page.stale = true; // what shows has changed
        }
        run(false);
    } else if (on) {
        filterPages();
    } else {
        applying = true;
        for (const Page &page : pages) {
            if (page.item) {
                dialog->setPageSelectable(page.item, true);
            }
        }
        applying = false;
        updateNotice();
    }
}

void ConfigDialogSearchPrivate::hideUnchanged()
{
    const auto hideOne = [this](QWidget *w) {
        if (w && !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))) {
            w->hide();
            filtered.emplace_back(w);
        }
    };
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    const QList<ZConfigDialogManager *> managers = dialog->findChildren<ZConfigDialogManager *>();
    for (const ZConfigDialogManager *manager : managers) {
        const QList<ZConfigDialogManagerInternal::Binding> bindings
            = ZConfigDialogManagerInternal::bindings(manager);
        for (const ZConfigDialogManagerInternal::Binding &binding : bindings) {
            if (!ZConfigDialogManagerInternal::holdsDefault(manager, binding.widget)) {
                continue;
            }
            hideOne(binding.widget);
            for (QLabel *label : labels) {
                if (label->buddy() == binding.widget) {
                    hideOne(label);
                }
            }
        }
    }
}

void ConfigDialogSearchPrivate::unhideFiltered()
{
    for (const QPointer<QWidget> &w : filtered) {
        if (w) {
            w->show();
        }
    }
    filtered.clear();
}

// Without a search, the changed-only view offers the pages holding a changed widget.
void ConfigDialogSearchPrivate::filterPages()
{
    if (pagesChanged) {
        syncPages();
    }
    QSet<const ZPageWidgetItem *> keep;
    const QList<ZConfigDialogManager *> managers = dialog->findChildren<ZConfigDialogManager *>();
    ZPageWidgetItem *first = nullptr;
    for (const Page &page : pages) {
        QWidget *root = page.item ? page.item->widget() : nullptr;
        if (!root) {
            continue;
        }
        bool changed = false;
        for (const ZConfigDialogManager *manager : managers) {
            const QList<ZConfigDialogManagerInternal::Binding> bindings
                = ZConfigDialogManagerInternal::bindings(manager);
            for (const ZConfigDialogManagerInternal::Binding &binding : bindings) {
                if (root->isAncestorOf(binding.widget)
                    && !ZConfigDialogManagerInternal::holdsDefault(manager, binding.widget)) {
                    changed = true;
                    break;
                }
            }
            if (changed) {
                break;
            }
        }
        if (!changed) {
            continue;
        }
        if (!first && page.item->isEnabled()) {
            first = page.item;
        }
        for (ZPageWidgetItem *up = page.item; up && !keep.contains(up);
             up = dialog->parentPage(up)) {
            keep.insert(up);
        }
    }
    anyChanged = !keep.isEmpty();
    applying = true;
    for (const Page &page : pages) {
        if (page.item && keep.contains(page.item)) {
            dialog->setPageSelectable(page.item, true);
        }
    }
    ZPageWidgetItem *current = dialog->currentPage();
    if (first && (!current || !keep.contains(current))) {
        dialog->setCurrentPage(first);
    }
    current = dialog->currentPage();
    for (const Page &page : pages) {
        if (page.item && page.item != current && !keep.contains(page.item)) {
            dialog->setPageSelectable(page.item, false);
        }
    }
    if (current && !keep.contains(current)) {
        dialog->setPageSelectable(current, false);
    }
    applying = false;
    updateNotice();
}

void ConfigDialogSearchPrivate::focusBestMatch()
{
    const Page *page = searching ? pageOf(dialog->currentPage()) : nullptr;
    // Without a match the page shown is ruled out: nothing there to go to.
    if (!page || !page->item || !page->item->widget() || page->score <= 0) {
        return;
    }
    QWidget *root = page->item->widget();
    std::vector<std::pair<int, int>> hits = page->hits;
    std::stable_sort(
        hits.begin(), hits.end(), [](const std::pair<int, int> &a, const std::pair<int, int> &b) {
            return a.second > b.second;
        });
    QWidget *target = nullptr;
    for (const std::pair<int, int> &hit : hits) {
        QWidget *widget = page->entries[size_t(hit.first)].widget;
        if (widget && shownWithin(widget, root) && (target = focusTargetOf(widget, root))) {
            break;
        }
    }
    if (!target) {
        target = focusTargetOf(root, root); // only the page's name matched
    }
    if (target) {
        revealWidget(target, root);
        target->setFocus(Qt::OtherFocusReason);
    }
}

void ConfigDialogSearchPrivate::widgetAdded(QWidget *widget)
{
    for (Page &page : pages) {
        QWidget *root = page.item ? page.item->widget() : nullptr;
        if (root && (root == widget || root->isAncestorOf(widget))) {
            page.stale = true;
        }
    }
    if (searching && !applying) {
        run(false);
    }
}

void ConfigDialogSearchPrivate::pageRemoved(ZPageWidgetItem *item)
{
    if (!searching) {
        return;
    }
    for (Page &page : pages) {
        if (page.item == item) {
            page.item = nullptr;
        }
    }
    if (dialog->currentPage() != item) {
        return;
    }
    // The next best page takes its place.
    ZPageWidgetItem *best = nullptr;
    int bestScore = 0;
    for (const Page &page : pages) {
        if (page.item && page.item->isEnabled() && dialog->isPageSelectable(page.item)
            && page.score > bestScore) {
            best = page.item;
            bestScore = page.score;
        }
    }
    if (best) {
        dialog->setCurrentPage(best);
    }
}

ConfigDialogSearch::ConfigDialogSearch(ZConfigDialog *dialog)
    : QObject(dialog)
    , d(new ConfigDialogSearchPrivate(this, dialog))
{
    d->bar = new QWidget(dialog);
    d->bar->setObjectName(QStringLiteral("searchBar"));
    auto *row = new QHBoxLayout(d->bar);
    row->setContentsMargins(0, 0, 0, 0);
    d->field = new QLineEdit(d->bar);
    d->field->setObjectName(QStringLiteral("searchField"));
    d->field->setClearButtonEnabled(true);
    row->addWidget(d->field);
    d->changedToggle = new QToolButton(d->bar);
    d->changedToggle->setObjectName(QStringLiteral("changedOnlyToggle"));
    d->changedToggle->setCheckable(true);
    d->changedToggle->setToolButtonStyle(Qt::ToolButtonTextOnly);
    row->addWidget(d->changedToggle);
    d->bar->hide();
    d->retranslate();
    if (auto *box = qobject_cast<QBoxLayout *>(dialog->layout())) {
        box->insertWidget(0, d->bar);
    }
    connect(
        d->changedToggle, &QToolButton::toggled, this, [this](bool on) { d->setChangedOnly(on); });
    d->field->installEventFilter(this);
    dialog->installEventFilter(this);
    connect(d->field, &QLineEdit::textChanged, this,
        [this](const QString &text) { d->textEdited(text); });
    connect(dialog, &ZPageDialog::currentPageChanged, this, [this]() {
        if (d->searching && !d->applying) {
            d->updateHighlights();
        }
    });
    connect(dialog, &ZPageDialog::pageAdded, this, [this](ZPageWidgetItem *item) {
        d->pagesChanged = true;
        pageChanged(item);
    });
    connect(dialog, &ZPageDialog::pageRemoved, this, [this](ZPageWidgetItem *item) {
        d->pagesChanged = true;
        d->pageRemoved(item);
    });
    auto *find = new QShortcut(QKeySequence::Find, d->field);
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this]() {
        d->field->setFocus(Qt::ShortcutFocusReason);
        d->field->selectAll();
    });
}

ConfigDialogSearch::~ConfigDialogSearch()
{
    d->clearHighlights();
    for (const QPointer<ZConfigDialogManager> &manager : std::as_const(d->watchedManagers)) {
        ZConfigDialogManagerInternal::setAddWidgetObserver(manager, {});
    }
}

void ConfigDialogSearch::setActive(bool active)
{
    if (active == d->active) {
        return;
    }
    if (!active) {
        d->field->clear(); // gives the pages back
    }
    d->active = active;
    if (!active) {
        d->changedToggle->setChecked(false);
    }
    d->bar->setVisible(active);
}

bool ConfigDialogSearch::isActive() const
{
    return d->active;
}

QString ConfigDialogSearch::text() const
{
    return d->field->text();
}

void ConfigDialogSearch::setText(const QString &text)
{
    d->field->setText(text);
}

void ConfigDialogSearch::textsChanged()
{
    for (Page &page : d->pages) {
        page.stale = true;
    }
    if (d->searching && !d->applying) {
        d->run(false);
    }
}

void ConfigDialogSearch::pageChanged(ZPageWidgetItem *item)
{
    if (!d->searching || d->applying) {
        return; // the next search reads it
    }
    if (Page *page = d->pageOf(item)) {
        page->stale = true;
    }
    d->watchManagers();
    d->run(false);
}

bool ConfigDialogSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = !(key->modifiers() & ~Qt::KeypadModifier);
        // An empty field leaves the keys to the dialog: Enter accepts, Escape closes.
        if (plain && !d->field->text().isEmpty()) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                d->focusBestMatch();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                d->field->clear();
                return true;
            }
        }
    } else if (watched == d->dialog) {
        // Escape that no widget of the dialog took (the focus on a match that Enter moved to,
        // say) clears the search before it may close the dialog.
        if (event->type() == QEvent::KeyPress && d->searching) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape && !(key->modifiers() & ~Qt::KeypadModifier)) {
                d->field->clear();
                return true;
            }
        }
        if (event->type() == QEvent::LanguageChange) {
            d->retranslate();
            if (d->notice) {
                d->notice->retranslate();
            }
            for (Page &page : d->pages) {
                page.stale = true;
            }
            // The pages' widgets learn of the new language after the dialog: read them once
            // they have.
            QMetaObject::invokeMethod(
                this,
                [this]() {
                    if (d->searching && !d->applying) {
                        d->run(false);
                    }
                },
                Qt::QueuedConnection);
        }
    } else if (d->followedSet.contains(watched)) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            d->placeHighlights();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

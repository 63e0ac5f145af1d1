// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zpanelkiticons_p.h"

#include <zlibrarydata.h>

#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QPainter>

namespace {

// Names of the library whose icon common themes (Adwaita, Breeze, Tango-like ones) know under
// another name; each list in order of preference.
const QHash<QString, QStringList> &aliases()
{
    // Built on the first call and shared by later ones. Keys are plain names, because candidates()
    // strips "-symbolic" before looking here; a key with that suffix would never match. Lookups go
    // one level deep: "configure-toolbars" leads to "configure" but not on to "emblem-system",
    // which only the entry for "configure" lists. So "search" and "edit-find" may name each other
    // without a loop, and each list must spell out every fallback it wants.
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("application-menu"), {QStringLiteral("open-menu")}},
        {QStringLiteral("show-menu"), {QStringLiteral("open-menu")}},
        {QStringLiteral("view-more"),
            {QStringLiteral("view-more-horizontal"), QStringLiteral("open-menu")}},
        {QStringLiteral("bookmarks-organize"), {QStringLiteral("user-bookmarks")}},
        {QStringLiteral("configure"),
            {QStringLiteral("preferences-system"), QStringLiteral("emblem-system")}},
        {QStringLiteral("configure-shortcuts"),
            {QStringLiteral("preferences-desktop-keyboard-shortcuts"),
                QStringLiteral("input-keyboard")}},
        {QStringLiteral("configure-toolbars"),
            {QStringLiteral("preferences-system"), QStringLiteral("configure")}},
        {QStringLiteral("document-close"), {QStringLiteral("window-close")}},
        {QStringLiteral("edit-rename"),
            {QStringLiteral("document-edit"), QStringLiteral("insert-text")}},
        {QStringLiteral("edit-select-none"), {QStringLiteral("edit-select")}},
        {QStringLiteral("go-down-search"), {QStringLiteral("go-down")}},
        {QStringLiteral("go-up-search"), {QStringLiteral("go-up")}},
        {QStringLiteral("go-first-view-page"), {QStringLiteral("go-first")}},
        {QStringLiteral("go-last-view-page"), {QStringLiteral("go-last")}},
        {QStringLiteral("go-next-view-page"), {QStringLiteral("go-next")}},
        {QStringLiteral("go-previous-view-page"), {QStringLiteral("go-previous")}},
        {QStringLiteral("help-contextual"),
            {QStringLiteral("help-browser"), QStringLiteral("help-faq")}},
        {QStringLiteral("help-contents"), {QStringLiteral("help-browser")}},
        {QStringLiteral("help-donate"),
            {QStringLiteral("emblem-favorite"), QStringLiteral("starred")}},
        {QStringLiteral("preferences-desktop-notification"),
            {QStringLiteral("preferences-system-notifications"),
                QStringLiteral("dialog-information")}},
        {QStringLiteral("tools-report-bug"), {QStringLiteral("dialog-warning")}},
        {QStringLiteral("trash-empty"),
            {QStringLiteral("user-trash-full"), QStringLiteral("user-trash")}},
        {QStringLiteral("zoom"), {QStringLiteral("zoom-in"), QStringLiteral("system-search")}},
        {QStringLiteral("zoom-fit-height"), {QStringLiteral("zoom-fit-best")}},
        {QStringLiteral("zoom-fit-width"), {QStringLiteral("zoom-fit-best")}},
        {QStringLiteral("zoom-fit-page"), {QStringLiteral("zoom-fit-best")}},
        {QStringLiteral("zorvan"), {QStringLiteral("help-about")}},
        {QStringLiteral("search"), {QStringLiteral("system-search"), QStringLiteral("edit-find")}},
        {QStringLiteral("edit-find"), {QStringLiteral("system-search"), QStringLiteral("search")}},
        {QStringLiteral("edit-clear-history"),
            {QStringLiteral("edit-clear-all"), QStringLiteral("edit-clear")}},
        {QStringLiteral("preferences-desktop-theme-applications"),
            {QStringLiteral("preferences-desktop-theme"),
                QStringLiteral("preferences-desktop-appearance")}},
        {QStringLiteral("preferences-desktop-color"),
            {QStringLiteral("preferences-color"), QStringLiteral("color-select")}},
        {QStringLiteral("input-keyboard"), {QStringLiteral("preferences-desktop-keyboard")}},
    };
    return table;
}

// An icon drawn by another (a theme's icon of another name, or one of the library's own files)
// that keeps the library's name: QIcon::name() tells the name the library asked for, whichever
// icon stands in.
class NamedIconEngine : public QIconEngine
{
public:
    NamedIconEngine(const QString &name, const QIcon &drawn)
        : m_name(name)
        , m_drawn(drawn)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        m_drawn.paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_drawn.actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_drawn.pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(
        const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return m_drawn.pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_drawn.availableSizes(mode, state);
    }
    // Tells the kind of engine, not the icon, hence the same for every name.
    QString key() const override { return QStringLiteral("ZPanelKitNamedIcon"); }
    // QIcon clones its engine when a shared icon is about to be modified; the copy needs both
    // members to go on drawing the same icon under the same name.
    QIconEngine *clone() const override { return new NamedIconEngine(m_name, m_drawn); }
    QString iconName() override { return m_name; }
    // QIcon::isNull() asks the engine, and the base class would answer false even around a null
    // icon.
    bool isNull() override { return m_drawn.isNull(); }

private:
    // Both are fixed at construction: which candidate stands in is not chosen again during the
    // engine's life.
    const QString m_name;
    const QIcon m_drawn;
};

// Strips one trailing "-symbolic": "go-up-symbolic" gives "go-up", while a name without the suffix
// comes back unchanged.
QString withoutSymbolic(const QString &name)
{
    static const QLatin1String suffix("-symbolic");
    return name.endsWith(suffix) ? name.chopped(suffix.size()) : name;
}

} // namespace

// For "zoom-symbolic" the plain name is "zoom" and the table adds "zoom-in" and "system-search".
// The result is "zoom-symbolic", "zoom", "zoom-in", "zoom-in-symbolic", "system-search",
// "system-search-symbolic": only the first pair is swapped, the aliases keep their plain form in
// front.
QStringList ZPanelKitIcons::candidates(const QString &name)
{
    const QString plain = withoutSymbolic(name);
    QStringList names = {plain};
    // A name missing from the table adds an empty list, leaving just its own two forms.
    names += aliases().value(plain);
    QStringList out;
    for (const QString &candidate : std::as_const(names)) {
        out << candidate << candidate + QLatin1String("-symbolic");
    }
    if (name != plain) {
        // Asked for the symbolic form: that one first.
        out.move(1, 0);
    }
    // Keeps the first of equal names, so the order of preference survives.
    out.removeDuplicates();
    return out;
}

QString ZPanelKitIcons::ownIconFolder()
{
    return ZLibraryData::locate(
        QStringLiteral("zpanelkit6/icons"), QStandardPaths::LocateDirectory);
}

QIcon ZPanelKitIcons::icon(const QString &name)
{
    // An empty name would otherwise go on as the candidates "" and "-symbolic", and look for a
    // file called ".svg".
    if (name.isEmpty()) {
        return QIcon();
    }
    // The theme has the very name asked for, so the icon needs no wrapper to report it.
    if (QIcon::hasThemeIcon(name)) {
        return QIcon::fromTheme(name);
    }
    const QStringList names = candidates(name);
    for (const QString &candidate : names) {
        if (QIcon::hasThemeIcon(candidate)) {
            // The QIcon takes ownership of the engine. With "help-contents" missing and
            // "help-browser" in the theme, the latter is drawn while QIcon::name() still answers
            // "help-contents".
            return QIcon(new NamedIconEngine(name, QIcon::fromTheme(candidate)));
        }
    }
    // Reached only when the theme has none of the candidates: a themed alias wins over the
    // library's own file, even one with the exact name.
    const QString folder = ownIconFolder();
    if (!folder.isEmpty()) {
        for (const QString &candidate : names) {
            const QString file = folder + QLatin1Char('/') + candidate + QLatin1String(".svg");
            if (QFileInfo::exists(file)) {
                const QIcon own(file);
                // A file that exists but gives a null icon is passed over, and the next candidate
                // gets its turn.
                if (!own.isNull()) {
                    return QIcon(new NamedIconEngine(name, own));
                }
            }
        }
    }
    return QIcon::fromTheme(name);
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcolorschememanager.h"
#include "zlogvalue_p.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zconfiggui.h>
#include <zconfigwatcher.h>
#include <zlibrarydata.h>
#include <zlocalizedstring.h>

#include <QAbstractListModel>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStandardPaths>

#include <optional>
#include <vector>

// Finds the installed colour scheme files, offers them as a list model and sets the chosen one as
// the application's palette. At construction the manager scans the scheme directories into a fixed
// model, applies the scheme id stored in the configuration and starts watching that entry. A
// user's choice and a change reported by the watcher both end in the private class's apply(),
// which reads the file again, sets the palette and records the active id. An empty id stands for
// the default palette throughout: in the model's row 0, in the stored setting and in the active
// id.
Q_LOGGING_CATEGORY(ZCOLORSCHEME_LOG, "zr.colorscheme", QtInfoMsg)

namespace {
// Shortcut, colour and font settings of every process that loads this library keep the
// configuration's own text form (ZPanelKit6::ConfigGui), whatever the application links.
void registerConfigValueFormats()
{
    ZConfigGui::registerValueFormats();
}
} // namespace
// Runs while the library is being loaded, which can be before main() and before any application
// object exists, so the registration must not depend on either.
Q_CONSTRUCTOR_FUNCTION(registerConfigValueFormats)

namespace {

const QLatin1String configGroup("UiSettings");
const QLatin1String configKey("ColorScheme");
const QLatin1String schemeSuffix(".colors");

// One row of the model. A default-constructed Scheme is the default palette: its path and name are
// empty too, and the model supplies the text shown for it.
struct Scheme
{
    QString id; // the file name without ".colors"; empty for the default palette
    QString path;
    QString name;
    // Mutable because the model fills it from the const data(), on elements of a const vector.
    mutable QIcon icon; // painted at the first request
};

// Copies the colours found in one configuration group into the given colour groups of the palette.
// The keys are the names of Qt's own role enumerators, such as "Window" or "Highlight". A missing
// or invalid entry leaves the colour that the palette already had, so the caller has to pass a
// fully initialised palette.
void readRoles(const ZConfigGroup &group, QPalette &palette,
    std::initializer_list<QPalette::ColorGroup> colorGroups)
{
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (int i = 0; i < roles.keyCount(); ++i) {
        const auto role = static_cast<QPalette::ColorRole>(roles.value(i));
        // These enumerators are not colours that can be set on a palette.
        if (role == QPalette::NoRole || role == QPalette::NColorRoles) {
            continue;
        }
        const QString key = QString::fromLatin1(roles.key(i));
        if (!group.hasKey(key)) {
            continue;
        }
        const QColor color = group.readEntry(key, QColor());
        if (!color.isValid()) {
            // The entry is read again as a string, since the invalid QColor no longer holds the
            // text to report.
            qCWarning(ZCOLORSCHEME_LOG)
                << "Invalid colour" << ZLogValue::cut(group.readEntry(key, QString())) << "for"
                << ZLogValue::cut(key) << "in" << ZLogValue::cut(group.config()->name());
            continue;
        }
        for (QPalette::ColorGroup colorGroup : colorGroups) {
            palette.setColor(colorGroup, role, color);
        }
    }
}

// The palette of a scheme file; nothing when the file holds neither a window nor a button colour.
std::optional<QPalette> readPalette(const QString &path)
{
    ZConfig config(path, ZConfig::SimpleConfig);
    const ZConfigGroup colors(&config, QStringLiteral("Colors"));
    QColor window = colors.readEntry(QStringLiteral("Window"), QColor());
    QColor button = colors.readEntry(QStringLiteral("Button"), QColor());
    if (!window.isValid() && !button.isValid()) {
        return std::nullopt;
    }
    // One colour is enough: with only Window=#202020 in the file, the button colour becomes
    // #202020 as well, and the constructor below derives the remaining roles from the two.
    if (!window.isValid()) {
        window = button;
    } else if (!button.isValid()) {
        button = window;
    }
    // Every role set, so that the palette counts as the application's own and survives a
    // change of the widget style.
    QPalette palette(button, window);
    // The order matters: "Colors" fills both active and inactive, then "Colors:Inactive" overrides
    // single inactive roles. With Text black in the first and grey in the second, inactive text
    // ends up grey. "Colors" does not reach the disabled group, which keeps its derived colours
    // unless "Colors:Disabled" names others.
    readRoles(colors, palette, {QPalette::Active, QPalette::Inactive});
    readRoles(
        ZConfigGroup(&config, QStringLiteral("Colors:Inactive")), palette, {QPalette::Inactive});
    readRoles(
        ZConfigGroup(&config, QStringLiteral("Colors:Disabled")), palette, {QPalette::Disabled});
    return palette;
}

// Paints a small window in the palette's active colours: a text field with a line of text above a
// button and a highlighted button.
QIcon previewIcon(const QPalette &palette)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette.color(QPalette::Active, QPalette::Shadow));
    painter.setBrush(palette.color(QPalette::Active, QPalette::Window));
    // The half-pixel inset centres the one-pixel outline on whole pixels: the path runs from 0.5
    // to 31.5, so the line covers 0 to 32 and is not cut off.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Active, QPalette::Base));
    painter.drawRect(QRectF(4, 4, 24, 12));
    painter.setBrush(palette.color(QPalette::Active, QPalette::Text));
    painter.drawRect(QRectF(7, 8, 14, 3));
    painter.setBrush(palette.color(QPalette::Active, QPalette::Button));
    painter.drawRoundedRect(QRectF(4, 19, 11, 9), 2, 2);
    painter.setBrush(palette.color(QPalette::Active, QPalette::Highlight));
    painter.drawRoundedRect(QRectF(17, 19, 11, 9), 2, 2);
    // Painting has to end before the pixmap is shared with the icon.
    painter.end();
    return QIcon(pixmap);
}

// A flat, read-only list whose rows never change after construction; scheme files installed later
// appear when a new manager is created.
class ColorSchemeModel : public QAbstractListModel
{
public:
    ColorSchemeModel(std::vector<Scheme> schemes, const QPalette &defaultPalette, QObject *parent)
        : QAbstractListModel(parent)
        , m_schemes(std::move(schemes))
        , m_defaultPalette(defaultPalette)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_schemes.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(
                index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
            return QVariant();
        }
        const Scheme &scheme = m_schemes.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return scheme.id.isEmpty()
                ? zi18ndc("zpanelkit6", "@item:inmenu the palette without colour scheme", "Default")
                      .toString()
                : scheme.name;
        case Qt::DecorationRole:
            // Painted on demand, so building the list paints no icons. If the file can no longer
            // be read by then, the default palette is painted instead, and that icon is kept.
            if (scheme.icon.isNull()) {
                const std::optional<QPalette> palette
                    = scheme.id.isEmpty() ? m_defaultPalette : readPalette(scheme.path);
                scheme.icon = previewIcon(palette.value_or(m_defaultPalette));
            }
            return scheme.icon;
        case Qt::UserRole:
            return scheme.path;
        case Qt::UserRole + 1:
            return scheme.id;
        default:
            return QVariant();
        }
    }

    // The row must exist, as at() throws otherwise. The reference stays valid as long as the model
    // does.
    const Scheme &scheme(int row) const { return m_schemes.at(row); }

private:
    const std::vector<Scheme> m_schemes;
    const QPalette m_defaultPalette;
};

// Collects the usable schemes, sorted by displayed name, with the default entry in front.
std::vector<Scheme> findSchemes()
{
    std::vector<Scheme> schemes;
    QStringList seen;
    // The generic data directories, then the schemes installed with the library.
    const QStringList dirs
        = ZLibraryData::locateAll(QStringLiteral("color-schemes"), QStandardPaths::LocateDirectory);
    for (const QString &dir : dirs) {
        const QStringList files
            = QDir(dir).entryList({QLatin1String("*") + schemeSuffix}, QDir::Files, QDir::Name);
        for (const QString &file : files) {
            // "Dark.colors" gets the id "Dark". An empty id is skipped below because it is
            // reserved for the default palette.
            const QString id = file.chopped(schemeSuffix.size());
            if (id.isEmpty() || seen.contains(id)) {
                continue; // the most local file of an id wins
            }
            // Recorded before the file is checked, so a file without colours still hides files of
            // the same id in later directories.
            seen.append(id);
            const QString path = dir + QLatin1Char('/') + file;
            if (!readPalette(path)) {
                qCWarning(ZCOLORSCHEME_LOG)
                    << "Colour scheme without colours ignored:" << ZLogValue::cut(path);
                continue;
            }
            ZConfig config(path, ZConfig::SimpleConfig);
            // Must come before the name is read, so that a translated name for the current locale
            // is found.
            config.setLocale(QLocale().name());
            QString name = ZConfigGroup(&config, QStringLiteral("General"))
                               .readEntry(QStringLiteral("Name"), QString());
            schemes.push_back({id, path, name.isEmpty() ? id : name, QIcon()});
        }
    }
    std::sort(schemes.begin(), schemes.end(), [](const Scheme &a, const Scheme &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    // Inserted after sorting so that the default stays at row 0; applyStored() and
    // indexForScheme() rely on that.
    schemes.insert(schemes.begin(), Scheme());
    return schemes;
}

// Back to the palette of the style and the platform theme: a palette with no role of its own.
void applyDefaultPalette()
{
    QPalette palette(Qt::gray);
    // With no role marked as set, the grey above does not count and Qt takes the colours from the
    // platform theme.
    palette.setResolveMask(0);
    QGuiApplication::setPalette(palette);
}

} // namespace

class ZColorSchemeManagerPrivate
{
public:
    ColorSchemeModel *model = nullptr; // owned by the manager
    // Changes only when a scheme was applied, so it is also empty while a stored scheme could not
    // be.
    QString activeId;
    ZConfigWatcher::Ptr watcher; // tells of a scheme chosen in another instance

    bool apply(const Scheme &scheme);
    bool applyStored(const QString &stored);
};

// Applies the scheme of id @p stored (empty: the default palette); true when it was applied.
bool ZColorSchemeManagerPrivate::applyStored(const QString &stored)
{
    if (stored.isEmpty()) {
        static const Scheme defaultScheme;
        return apply(defaultScheme);
    }
    // Starts at 1 because row 0 is the default entry, handled above.
    for (int row = 1; row < model->rowCount(); ++row) {
        if (model->scheme(row).id == stored) {
            return apply(model->scheme(row));
        }
    }
    qCWarning(ZCOLORSCHEME_LOG) << "The colour scheme" << ZLogValue::cut(stored)
                                << "is not installed; the default palette stays";
    return false;
}

// Sets the palette and records the id. On failure both stay as they were, so callers must check
// the result before storing or announcing the scheme.
bool ZColorSchemeManagerPrivate::apply(const Scheme &scheme)
{
    if (scheme.id.isEmpty()) {
        applyDefaultPalette();
    } else {
        const std::optional<QPalette> palette = readPalette(scheme.path);
        if (!palette) {
            qCWarning(ZCOLORSCHEME_LOG)
                << "Cannot read the colour scheme" << ZLogValue::cut(scheme.path);
            return false;
        }
        QGuiApplication::setPalette(*palette);
    }
    activeId = scheme.id;
    return true;
}

ZColorSchemeManager::ZColorSchemeManager(QObject *parent)
    : QObject(parent)
    , d(new ZColorSchemeManagerPrivate)
{
    // The application palette has to be captured before the stored scheme is applied, or the
    // default entry's icon would show that scheme's colours.
    d->model = new ColorSchemeModel(findSchemes(), QGuiApplication::palette(), this);

    const ZSharedConfigPtr config = ZSharedConfig::openConfig();
    const QString stored = ZConfigGroup(config, configGroup).readEntry(configKey, QString());
    if (!stored.isEmpty()) {
        // No signal is emitted here; users of a new manager ask activeSchemeId() for the starting
        // state.
        d->applyStored(stored);
    }

    // A scheme chosen in another instance of the application applies here too.
    d->watcher = ZConfigWatcher::create(config);
    connect(d->watcher.data(), &ZConfigWatcher::configChanged, this,
        [this](const ZConfigGroup &group, const QByteArrayList &names) {
            if (group.name() != configGroup || !names.contains(QByteArray(configKey.data()))) {
                return;
            }
            const QString id = group.readEntry(configKey, QString());
            // Skips a scheme that is already active, and announces nothing when the new id could
            // not be applied. A removed entry reads as empty and brings back the default palette.
            if (id != d->activeId && d->applyStored(id)) {
                Q_EMIT activeSchemeChanged(d->activeId);
            }
        });
}

ZColorSchemeManager::~ZColorSchemeManager() = default;

QAbstractItemModel *ZColorSchemeManager::model() const
{
    return d->model;
}

// Looks a scheme up in three passes, each over all rows: by exact displayed name, by name without
// accelerator markers, then by id. An empty name or no match gives an invalid index, which
// activateScheme() takes as the default palette.
QModelIndex ZColorSchemeManager::indexForScheme(const QString &name) const
{
    if (name.isEmpty()) {
        return QModelIndex();
    }
    const int rows = d->model->rowCount();
    // Scheme rows before the default row, so that a scheme named like it is found.
    const auto find = [&](auto matches) -> QModelIndex {
        // With three rows the order is 1, 2, 0. The default row always exists, so the modulus is
        // never zero.
        for (int i = 1; i <= rows; ++i) {
            const QModelIndex index = d->model->index(i % rows, 0);
            if (matches(index)) {
                return index;
            }
        }
        return QModelIndex();
    };
    const auto displayed = [](const QModelIndex &index) { return index.data().toString(); };
    QModelIndex index = find([&](const QModelIndex &i) { return displayed(i) == name; });
    if (!index.isValid()) {
        // Menus may have added accelerator markers to the names they show.
        const QString bare = ZLocalizedString::removeAcceleratorMarker(name);
        index = find([&](const QModelIndex &i) {
            return ZLocalizedString::removeAcceleratorMarker(displayed(i)) == bare;
        });
    }
    if (!index.isValid()) {
        index = find([&](const QModelIndex &i) {
            const QString id = i.data(Qt::UserRole + 1).toString();
            return !id.isEmpty() && id == name;
        });
    }
    return index;
}

QString ZColorSchemeManager::activeSchemeId() const
{
    return d->activeId;
}

// Applies the scheme of the row and stores the choice; an invalid index means the default palette.
// Nothing is stored or announced when the scheme cannot be applied.
void ZColorSchemeManager::activateScheme(const QModelIndex &index)
{
    if (index.isValid() && index.model() != d->model) {
        qCWarning(ZCOLORSCHEME_LOG)
            << "ZColorSchemeManager::activateScheme: index of another model";
        return;
    }
    // Static so that the reference below binds to a lasting object instead of a temporary.
    static const Scheme defaultScheme;
    const Scheme &scheme = index.isValid() ? d->model->scheme(index.row()) : defaultScheme;
    if (!d->apply(scheme)) {
        return;
    }
    ZConfigGroup group(ZSharedConfig::openConfig(), configGroup);
    if (scheme.id.isEmpty()) {
        // The default is stored as a missing entry, which the constructor and the watcher read
        // back as an empty id.
        group.deleteEntry(configKey);
    } else {
        group.writeEntry(configKey, scheme.id);
    }
    Q_EMIT activeSchemeChanged(scheme.id);
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The settings dialog (Settings > Configure...), a tree view whose state is kept across runs,
// and the handbook (Help > Handbook).

#include "galleryi18n.h"
#include "gallerywidgets.h"
#include "gallerywindow.h"

#include <zbuttongroup.h>
#include <zcolorbutton.h>
#include <zcolorcombo.h>
#include <zconfigdialog.h>
#include <zconfiggroup.h>
#include <zconfigskeletonitem.h>
#include <zconfigviewstatesaver.h>
#include <zcoreconfigskeleton.h>
#include <zdatewidget.h>
#include <zeditlistwidget.h>
#include <zfontrequester.h>
#include <zhelpclient.h>
#include <zpagewidgetitem.h>
#include <zsharedconfig.h>
#include <zurlrequester.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Sets up two gallery demos: a settings dialog with four pages, and a tree that gets its
// expansion, selection and scrolling back at the next run. installSettings declares the setting
// items first; the page builders then make widgets named "zcfg_" plus an item's key, and
// SettingsDemo::dialog() joins the two when the dialog is first asked for. A key therefore has to
// be spelled the same in both places. HandbookOpener is created along with the settings and
// handles help URLs from the menu and the dialog. The tree demo restores its state at start, fills
// the model afterwards and saves when the application quits.
const QString dialogName = QStringLiteral("gallerySettings");
// Shared by the colour button and the AccentColor item, so the default the button knows and the
// default of the setting cannot drift apart.
const QColor galleryAccentDefault(0x3d, 0xae, 0xe9);

// A tree item is known by the path of its texts: "Library/Settings dialog/ZConfigDialog", the
// untranslated ones (kept as the items' user data), so the state is the same in every language.
class PathStateSaver : public ZConfigViewStateSaver
{
public:
    using ZConfigViewStateSaver::ZConfigViewStateSaver;

protected:
    static QString name(const QModelIndex &index)
    {
        const QString source = index.data(Qt::UserRole).toString();
        return source.isEmpty() ? index.data().toString() : source;
    }

    QString indexToConfigString(const QModelIndex &index) const override
    {
        QStringList parts;
        for (QModelIndex i = index.siblingAtColumn(0); i.isValid(); i = i.parent()) {
            parts.prepend(name(i));
        }
        return parts.join(QLatin1Char('/'));
    }
    QModelIndex indexFromConfigString(
        const QAbstractItemModel *model, const QString &key) const override
    {
        QModelIndex found;
        const QStringList parts = key.split(QLatin1Char('/'));
        for (const QString &part : parts) {
            const QModelIndex parent = found;
            found = QModelIndex();
            for (int row = 0; row < model->rowCount(parent) && !found.isValid(); ++row) {
                if (name(model->index(row, 0, parent)) == part) {
                    found = model->index(row, 0, parent);
                }
            }
            if (!found.isValid()) {
                return QModelIndex();
            }
        }
        return found;
    }
};

QWidget *makeEditorPage()
{
    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    auto *fontSize = new QSpinBox;
    fontSize->setObjectName(QStringLiteral("zcfg_FontSize"));
    layout->addRow(i18n("Font size:"), fontSize);
    auto *lineNumbers = new QCheckBox(i18n("Show line numbers"));
    lineNumbers->setObjectName(QStringLiteral("zcfg_ShowLineNumbers"));
    layout->addRow(QString(), lineNumbers);
    auto *author = new QLineEdit;
    author->setObjectName(QStringLiteral("zcfg_Author"));
    layout->addRow(i18n("Author:"), author);
    // Locked as a system administrator would lock it: the dialog says why it is disabled.
    auto *autoSave = new QCheckBox(i18n("Save automatically (locked)"));
    autoSave->setObjectName(QStringLiteral("zcfg_AutoSave"));
    layout->addRow(QString(), autoSave);
    return page;
}

QWidget *makeNetworkPage()
{
    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    auto *timeout = new QSpinBox;
    timeout->setObjectName(QStringLiteral("zcfg_Timeout"));
    timeout->setSuffix(i18nc("@item:valuesuffix seconds", " s"));
    layout->addRow(i18n("Timeout:"), timeout);
    auto *proxy = new QLineEdit;
    proxy->setObjectName(QStringLiteral("zcfg_Proxy"));
    proxy->setPlaceholderText(i18nc("@info:placeholder", "host:port"));
    layout->addRow(i18n("Proxy:"), proxy);
    auto *offline = new QCheckBox(i18n("Work offline"));
    offline->setObjectName(QStringLiteral("zcfg_Offline"));
    layout->addRow(QString(), offline);
    return page;
}

QWidget *makeAppearancePage()
{
    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    auto *theme = new QComboBox; // a plain combo box stores its index
    theme->addItems({i18n("Classic"), i18n("Compact"), i18n("Roomy")});
    theme->setObjectName(QStringLiteral("zcfg_Layout"));
    layout->addRow(i18n("Layout:"), theme);
    auto *greeting = new QComboBox; // an editable one stores its text
    greeting->setEditable(true);
    greeting->addItems({i18n("Hello"), i18n("Welcome back")});
    greeting->setObjectName(QStringLiteral("zcfg_Greeting"));
    layout->addRow(i18n("Greeting:"), greeting);
    // An exclusive group box stores the position of its checked button.
    auto *position = new QGroupBox(i18n("Tool bar position"));
    position->setObjectName(QStringLiteral("zcfg_ToolBarPosition"));
    auto *positions = new QHBoxLayout(position);
    for (const QString &text : {i18n("Top"), i18n("Bottom"), i18n("Left"), i18n("Right")}) {
        positions->addWidget(new QRadioButton(text));
    }
    layout->addRow(position);
    // The widget add-ons' colour and font widgets bind by their object names alone.
    auto *accent = new ZColorButton;
    accent->setDefaultColor(galleryAccentDefault);
    accent->setObjectName(QStringLiteral("zcfg_AccentColor"));
    layout->addRow(i18n("Accent colour:"), accent);
    auto *highlight = new ZColorCombo;
    highlight->setObjectName(QStringLiteral("zcfg_HighlightColor"));
    layout->addRow(i18n("Highlight colour:"), highlight);
    auto *font = new ZFontRequester;
    font->setObjectName(QStringLiteral("zcfg_DocumentFont"));
    layout->addRow(i18n("Document font:"), font);
    auto *language = new GalleryLanguageChooser;
    language->setObjectName(QStringLiteral("zcfg_DocumentLanguage"));
    layout->addRow(i18n("Document language:"), language);
    return page;
}

// The help client hands "help:" URLs to the desktop and keeps quiet about the outcome. The
// gallery takes them first, as the handler of the scheme, and passes them on; when nothing on the
// system shows "help:" addresses it opens the page of its own handbook (installed as HTML beside
// the other handbooks) in the desktop's browser, and it tells the user only when that fails too.
class HandbookOpener : public QObject
{
    Q_OBJECT
public:
    // Registers this object for the "help" scheme throughout the process. Qt calls the slot by the
    // name given as a string, so renaming openHelpUrl, or changing its single QUrl parameter,
    // would fail at run time and not when compiling.
    explicit HandbookOpener(GalleryWindow *window)
        : QObject(window)
        , m_window(window)
    {
        QDesktopServices::setUrlHandler(QStringLiteral("help"), this, "openHelpUrl");
    }
    // Takes the registration away together with the object, after which help URLs go to the
    // desktop's services again.
    ~HandbookOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("help")); }

    /**
     * The shipped page that the "help:" address @p url names ("help:/<app>/<page>"), in the
     * language of the run or else in English: "doc/HTML/<lang>/<app>/<page>" in the data
     * folders; the handbook's first page when the page itself is not there; empty when neither is.
     */
    static QString shippedPage(const QUrl &url)
    {
        const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.isEmpty()) {
            return QString();
        }
        const QString app = parts.first();
        const QString page
            = parts.size() > 1 ? parts.mid(1).join(QLatin1Char('/')) : QStringLiteral("index.html");
        const QLocale locale;
        QStringList languages
            = {locale.name(), locale.name().section(QLatin1Char('_'), 0, 0), QStringLiteral("en")};
        languages.removeDuplicates();
        // The data folders, then the one the gallery was installed with (a prefix that the data
        // folders may not name).
        QStringList dataDirs
            = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        dataDirs.append(QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
            + QLatin1String(GALLERY_DATA_FROM_BIN)));
        for (const QString &name : {page, QStringLiteral("index.html")}) {
            for (const QString &language : std::as_const(languages)) {
                for (const QString &dir : std::as_const(dataDirs)) {
                    const QString candidate
                        = QStringLiteral("%1/doc/HTML/%2/%3/%4").arg(dir, language, app, name);
                    if (QFileInfo(candidate).isFile()) {
                        return candidate;
                    }
                }
            }
        }
        return QString();
    }

public Q_SLOTS:
    void openHelpUrl(const QUrl &url)
    {
        open(url, [this, url]() {
            const QString page = shippedPage(url);
            if (page.isEmpty()) {
                tellNoViewer(url);
                return;
            }
            QUrl file = QUrl::fromLocalFile(page);
            file.setFragment(url.fragment());
            open(file, [this, url]() { tellNoViewer(url); });
        });
    }

private:
    // Hands @p url to the desktop; @p failed runs when nothing could show it. xdg-open says by its
    // exit status whether a handler took the URL; Qt's own services report only that they could
    // start something.
    void open(const QUrl &url, std::function<void()> failed)
    {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) {
            // Called from inside this handler, openUrl() goes to the platform's services.
            if (!QDesktopServices::openUrl(url)) {
                failed();
            }
            return;
        }
        auto *process = new QProcess(this);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        connect(process, &QProcess::finished, this,
            [process, failed](int code, QProcess::ExitStatus status) {
                if (status != QProcess::NormalExit || code != 0) {
                    failed();
                }
                process->deleteLater();
            });
        connect(process, &QProcess::errorOccurred, this,
            [process, failed](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart) {
                    failed();
                    process->deleteLater();
                }
            });
        process->start(opener, {url.toString()});
    }

    void tellNoViewer(const QUrl &url)
    {
        QWidget *over = QApplication::activeWindow() ? QApplication::activeWindow() : m_window;
        auto *box = new QMessageBox(QMessageBox::Information, i18n("Handbook"),
            i18n("Nothing on this system can show the handbook."), QMessageBox::Close, over);
        box->setObjectName(QStringLiteral("noHelpViewer"));
        box->setInformativeText(
            i18n("Install a viewer for \"help:\" addresses (such as KHelpCenter or Yelp), or a web "
                 "browser, to read %1.")
                .arg(url.toDisplayString()));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        m_window->statusBar()->showMessage(i18n("The handbook could not be opened"), 4000);
    }

    GalleryWindow *const m_window; // the parent
};

// The widget add-ons' other setting widgets, each bound by its object name alone.
QWidget *makeFilesPage()
{
    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    auto *exportFolder = new ZUrlRequester;
    exportFolder->setMode(ZUrlRequester::Directory);
    exportFolder->setPlaceholderText(QStringLiteral("~/Exports"));
    exportFolder->setObjectName(QStringLiteral("zcfg_ExportFolder"));
    layout->addRow(i18n("E&xport folder:"), exportFolder);
    auto *logFile = new ZUrlRequester;
    logFile->setMode(ZUrlRequester::SaveFile);
    logFile->setNameFilters({i18n("Logs (*.log)"), i18n("All files (*)")});
    logFile->setObjectName(QStringLiteral("zcfg_LogFile"));
    layout->addRow(i18n("&Log file:"), logFile);
    auto *format = new ZButtonGroup(i18n("Export format"));
    for (const QString &text : {i18n("&Plain text"), i18n("&Markdown"), i18n("&HTML")}) {
        format->addButton(text);
    }
    format->setObjectName(QStringLiteral("zcfg_ExportFormat"));
    layout->addRow(format);
    auto *since = new ZDateWidget;
    since->setObjectName(QStringLiteral("zcfg_ExportSince"));
    layout->addRow(i18n("Export &since:"), since);
    auto *folders = new ZEditListWidget;
    folders->setObjectName(QStringLiteral("zcfg_SearchFolders"));
    layout->addRow(i18n("Search &folders:"), folders);
    return page;
}

struct SettingsDemo
{
    GalleryWindow *window;
    ZCoreConfigSkeleton *network; // a child of the window
    // Filled by dialog() and empty until then, so call dialog() before reading it. The order,
    // Editor, Network, Appearance, Files, is also that of the screenshot names in
    // installSettings().
    QList<ZPageWidgetItem *> pages;

    ZConfigDialog *dialog()
    {
        if (ZConfigDialog *existing = ZConfigDialog::exists(dialogName)) {
            return existing;
        }
        auto *dialog = new ZConfigDialog(window, dialogName, window->settings());
        // Type "proxy" or "font" above the pages, "porxy" too (typing errors are forgiven and
        // framed dashed), or a keyword below; "Changed Only" beside the field shows only what
        // differs from the defaults. Right-click a field for "Reset to Default".
        dialog->setSearchEnabled(true);
        dialog->setSettingKeywords(QStringLiteral("FontSize"),
            {i18nc("@item search keyword", "text size"), i18nc("@item search keyword", "zoom")});
        dialog->setSettingKeywords(QStringLiteral("Proxy"),
            {i18nc("@item search keyword", "firewall"), i18nc("@item search keyword", "gateway"),
                i18nc("@item search keyword", "internet")});
        dialog->setSettingKeywords(QStringLiteral("Offline"),
            {i18nc("@item search keyword", "airplane mode"),
                i18nc("@item search keyword", "disconnect")});
        dialog->setSettingKeywords(QStringLiteral("AccentColor"),
            {i18nc("@item search keyword", "theme colour"), i18nc("@item search keyword", "tint")});
        dialog->setSettingKeywords(QStringLiteral("AutoSave"),
            {i18nc("@item search keyword", "backup"), i18nc("@item search keyword", "recovery")});
        pages = {dialog->addPage(makeEditorPage(), i18n("Editor"),
                     QStringLiteral("accessories-text-editor"),
                     i18n("Editor settings (the gallery's own file)")),
            dialog->addPage(makeNetworkPage(), network, i18n("Network"),
                QStringLiteral("network-wired"), i18n("Network settings (a file of their own)")),
            dialog->addPage(makeAppearancePage(), i18n("Appearance"),
                QStringLiteral("preferences-desktop-theme"),
                i18n("Combo boxes, a button group, colour, font and language")),
            dialog->addPage(makeFilesPage(), i18n("Files"), QStringLiteral("folder-documents"),
                i18n("Paths, a choice of buttons, a date and a list"))};
        // Edited values that differ from their defaults are marked: the dialog draws the mark
        // itself, from the palette, in every style. The option to mark them is the gallery's,
        // not a dialog button: it sits above the row.
        auto *indicators = new QCheckBox(i18n("Mark changed defaults"), dialog);
        indicators->setObjectName(QStringLiteral("markChangedDefaults"));
        if (auto *box = qobject_cast<QBoxLayout *>(dialog->layout())) {
            box->insertWidget(box->indexOf(dialog->buttonBox()), indicators);
        } else if (dialog->layout()) {
            dialog->layout()->addWidget(indicators);
        }
        QObject::connect(
            indicators, &QCheckBox::toggled, dialog, &ZConfigDialog::setDefaultsIndicatorsVisible);
        indicators->setChecked(true);
        QMetaObject::invokeMethod(dialog, "setHelp", Q_ARG(QString, QStringLiteral("settings")));
        QObject::connect(
            dialog, &ZConfigDialog::settingsChanged, window, [this](const QString &name) {
                window->statusBar()->showMessage(i18n("Settings of \"%1\" saved").arg(name), 3000);
            });
        return dialog;
    }
};

void installSettings(GalleryWindow *window)
{
    ZCoreConfigSkeleton *settings = window->settings();
    settings->setCurrentGroup(QStringLiteral("Editor"));
    ZConfigSkeletonItem *fontSize = settings->addItemInt(QStringLiteral("FontSize"), 11);
    fontSize->setMinimumValue(6);
    fontSize->setMaximumValue(48);
    fontSize->setToolTip(i18n("Size of the editor's font, in points"));
    settings->addItemBool(QStringLiteral("ShowLineNumbers"), true);
    settings->addItemString(QStringLiteral("Author"), i18n("Anonymous"));
    settings->addItemBool(QStringLiteral("AutoSave"), true)->setImmutable(true);
    settings->setCurrentGroup(QStringLiteral("Appearance"));
    settings->addItemInt(QStringLiteral("Layout"), 0);
    settings->addItemString(QStringLiteral("Greeting"), i18n("Hello"));
    settings->addItemInt(QStringLiteral("ToolBarPosition"), 0);
    settings->addItemColor(QStringLiteral("AccentColor"), galleryAccentDefault);
    settings->addItemColor(QStringLiteral("HighlightColor"), QColor(Qt::yellow));
    settings->addItemFont(QStringLiteral("DocumentFont"), QFont(QStringLiteral("DejaVu Sans")));
    settings->addItemString(QStringLiteral("DocumentLanguage"), QStringLiteral("en"));
    settings->setCurrentGroup(QStringLiteral("Files"));
    // The requester answers "~/Exports" typed by the user with the expanded path, so the
    // setting holds expanded paths, its default too.
    settings->addItemString(
        QStringLiteral("ExportFolder"), QDir::homePath() + QStringLiteral("/Exports"));
    settings->addItemString(QStringLiteral("LogFile"));
    settings->addItemInt(QStringLiteral("ExportFormat"), 1);
    // The store keeps a date as a date; an item of that type binds a ZDateWidget.
    settings->addItem(new ZConfigSkeletonItem(QStringLiteral("Files"),
                          QStringLiteral("ExportSince"), QDate(2025, 1, 1)),
        QStringLiteral("ExportSince"));
    settings->addItemStringList(QStringLiteral("SearchFolders"),
        {QDir::homePath() + QStringLiteral("/Documents"), QStringLiteral("/usr/share/doc")});

    auto *network = new ZCoreConfigSkeleton(
        ZSharedConfig::openConfig(QStringLiteral("zpanelkit-gallery-networkrc")), window);
    network->setCurrentGroup(QStringLiteral("Network"));
    ZConfigSkeletonItem *timeout = network->addItemInt(QStringLiteral("Timeout"), 30);
    timeout->setMinimumValue(1);
    timeout->setMaximumValue(600);
    network->addItemString(QStringLiteral("Proxy"));
    network->addItemBool(QStringLiteral("Offline"), false);

    auto demo = std::make_shared<SettingsDemo>(SettingsDemo {window, network, {}});
    QMenu *menu = window->menu(QStringLiteral("settings"), i18n("&Settings"));
    QAction *configure = menu->addAction(
        galleryIcon({"configure", "preferences-system"}), QStringLiteral("&Configure\u2026"));
    configure->setObjectName(QStringLiteral("options_configure"));
    QObject::connect(configure, &QAction::triggered, window, [demo]() {
        if (!ZConfigDialog::showDialog(dialogName)) {
            demo->dialog()->show();
        }
    });

    // Opens the dialog at one setting: its page, scrolled to it, focused and framed.
    QAction *proxySetting = menu->addAction(i18n("Configure the &Proxy…"));
    proxySetting->setObjectName(QStringLiteral("gallery_configure_proxy"));
    QObject::connect(proxySetting, &QAction::triggered, window,
        [demo]() { demo->dialog()->showSetting(QStringLiteral("Proxy")); });

    QMenu *help = window->menu(QStringLiteral("help"), i18n("&Help"));
    QAction *handbook = help->addAction(
        QIcon::fromTheme(QStringLiteral("help-contents")), QStringLiteral("Gallery &Handbook"));
    handbook->setObjectName(QStringLiteral("help_contents")); // takes the standard entry's place
    new HandbookOpener(window); // for the dialog's Help button as well
    QObject::connect(handbook, &QAction::triggered, window, []() {
        ZHelpClient::invokeHelp(); // help:/zpanelkit-gallery/index.html
    });

    const QStringList shots
        = {QStringLiteral("configdialog-editor"), QStringLiteral("configdialog-network"),
            QStringLiteral("configdialog-appearance"), QStringLiteral("configdialog-files")};
    for (int i = 0; i < shots.size(); ++i) {
        const QString name = shots.at(i);
        window->addScreenshot(name, [demo, i](const QString &path) {
            ZConfigDialog *dialog = demo->dialog();
            dialog->show();
            dialog->setCurrentPage(demo->pages.value(i));
            dialog->resize(dialog->sizeHint().expandedTo(QSize(560, 360)));
            // One edit away from the default, so the picture shows the indicator and Apply.
            auto *layout = demo->pages.value(i)->widget()->findChild<QComboBox *>(
                QStringLiteral("zcfg_Layout"));
            if (layout) {
                layout->setCurrentIndex(1);
                Q_EMIT layout->activated(1);
            }
            QCoreApplication::processEvents(); // lay the page out before the picture
            const bool ok = GalleryWindow::grabToFile(dialog, path);
            if (layout) {
                layout->setCurrentIndex(0);
                Q_EMIT layout->activated(0);
            }
            dialog->hide();
            return ok;
        });
    }
}

void fillTree(QStandardItemModel *model)
{
    const struct
    {
        const char *part;
        QStringList classes;
    } parts[] = {
        {ZI18N_NOOP("Settings binding"), {"ZConfigDialogManager"}},
        {ZI18N_NOOP("Settings dialog"), {"ZConfigDialog", "ZConfigViewStateSaver"}},
        {ZI18N_NOOP("Standard actions"), {"ZStandardAction"}},
        {ZI18N_NOOP("Document actions"), {"ZRecentFilesAction", "ZCodecAction", "ZOpenAction"}},
        {ZI18N_NOOP("Command bar"), {"ZCommandBar"}},
        {ZI18N_NOOP("Hamburger menu"), {"ZHamburgerMenu"}},
        {ZI18N_NOOP("Language"), {"ZLanguageName", "ZLanguageButton"}},
        {ZI18N_NOOP("Appearance"), {"ZColorSchemeMenu", "ZStyleManager"}},
        {ZI18N_NOOP("Help"), {"ZHelpClient"}},
    };
    auto *library = new QStandardItem(i18n("Library"));
    library->setData(QStringLiteral("Library"), Qt::UserRole);
    for (const auto &part : parts) {
        auto *item = new QStandardItem(i18n(part.part));
        item->setData(QString::fromLatin1(part.part), Qt::UserRole);
        for (const QString &name : part.classes) {
            item->appendRow(new QStandardItem(name));
        }
        library->appendRow(item);
    }
    auto *companions = new QStandardItem(i18n("Companions"));
    companions->setData(QStringLiteral("Companions"), Qt::UserRole);
    for (const char *name : {"Config", "ConfigGui", "I18n", "CoreAddons", "Codecs", "Shortcuts",
             "WidgetsAddons", "ColorScheme"}) {
        companions->appendRow(new QStandardItem(QLatin1String(name)));
    }
    model->appendRow(library);
    model->appendRow(companions);
}

void installViewState(GalleryWindow *window)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(
        i18n("Expand, select and scroll: the tree comes back the same way at the next run.")));
    auto *tree = new QTreeView;
    tree->setObjectName(QStringLiteral("stateTree"));
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *model = new QStandardItemModel(tree);
    tree->setModel(model);
    layout->addWidget(tree);
    window->tabs()->addTab(page, galleryIcon({"view-list-tree", "folder"}), i18n("View state"));

    // The state is restored before the model has its rows, as with a model that loads
    // lazily: the saver applies each part as the rows arrive.
    const ZConfigGroup group(ZSharedConfig::openStateConfig(), QStringLiteral("GalleryTree"));
    auto *restorer = new PathStateSaver(tree);
    restorer->setView(tree);
    restorer->restoreState(group);
    QTimer::singleShot(0, model, [model]() { fillTree(model); });

    QObject::connect(qApp, &QCoreApplication::aboutToQuit, tree, [tree, restorer]() {
        if (restorer->hasPendingRestore()) {
            return; // not all shown yet: what is stored is still the state to come back to
        }
        ZConfigGroup state(ZSharedConfig::openStateConfig(), QStringLiteral("GalleryTree"));
        PathStateSaver saver;
        saver.setView(tree);
        saver.saveState(state);
        state.sync();
    });

    window->addScreenshot(QStringLiteral("viewstate"), [window, page](const QString &path) {
        window->tabs()->setCurrentWidget(page);
        return GalleryWindow::grabToFile(window, path);
    });
}

} // namespace

GALLERY_DEMO(30, "configdialog", installSettings);
GALLERY_DEMO(31, "viewstate", installViewState);

#include "demo_configdialog.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The settings dialog (Settings > Configure...), a tree view whose state is kept across runs,
// and the handbook (Help > Handbook).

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
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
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

#include <memory>

namespace {

const QString dialogName = QStringLiteral("gallerySettings");
const QColor galleryAccentDefault(0x3d, 0xae, 0xe9);

// A tree item is known by the path of its texts: "Library/Settings dialog/ZConfigDialog".
class PathStateSaver : public ZConfigViewStateSaver
{
public:
    using ZConfigViewStateSaver::ZConfigViewStateSaver;

protected:
    QString indexToConfigString(const QModelIndex &index) const override
    {
        QStringList parts;
        for (QModelIndex i = index.siblingAtColumn(0); i.isValid(); i = i.parent()) {
            parts.prepend(i.data().toString());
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
                if (model->index(row, 0, parent).data().toString() == part) {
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
    layout->addRow(QStringLiteral("Font size:"), fontSize);
    auto *lineNumbers = new QCheckBox(QStringLiteral("Show line numbers"));
    lineNumbers->setObjectName(QStringLiteral("zcfg_ShowLineNumbers"));
    layout->addRow(QString(), lineNumbers);
    auto *author = new QLineEdit;
    author->setObjectName(QStringLiteral("zcfg_Author"));
    layout->addRow(QStringLiteral("Author:"), author);
    // Locked as a system administrator would lock it: the dialog says why it is disabled.
    auto *autoSave = new QCheckBox(QStringLiteral("Save automatically (locked)"));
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
    timeout->setSuffix(QStringLiteral(" s"));
    layout->addRow(QStringLiteral("Timeout:"), timeout);
    auto *proxy = new QLineEdit;
    proxy->setObjectName(QStringLiteral("zcfg_Proxy"));
    proxy->setPlaceholderText(QStringLiteral("host:port"));
    layout->addRow(QStringLiteral("Proxy:"), proxy);
    auto *offline = new QCheckBox(QStringLiteral("Work offline"));
    offline->setObjectName(QStringLiteral("zcfg_Offline"));
    layout->addRow(QString(), offline);
    return page;
}

QWidget *makeAppearancePage()
{
    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    auto *theme = new QComboBox; // a plain combo box stores its index
    theme->addItems(
        {QStringLiteral("Classic"), QStringLiteral("Compact"), QStringLiteral("Roomy")});
    theme->setObjectName(QStringLiteral("zcfg_Layout"));
    layout->addRow(QStringLiteral("Layout:"), theme);
    auto *greeting = new QComboBox; // an editable one stores its text
    greeting->setEditable(true);
    greeting->addItems({QStringLiteral("Hello"), QStringLiteral("Welcome back")});
    greeting->setObjectName(QStringLiteral("zcfg_Greeting"));
    layout->addRow(QStringLiteral("Greeting:"), greeting);
    // An exclusive group box stores the position of its checked button.
    auto *position = new QGroupBox(QStringLiteral("Tool bar position"));
    position->setObjectName(QStringLiteral("zcfg_ToolBarPosition"));
    auto *positions = new QHBoxLayout(position);
    for (const char *text : {"Top", "Bottom", "Left", "Right"}) {
        positions->addWidget(new QRadioButton(QLatin1String(text)));
    }
    layout->addRow(position);
    // The widget add-ons' colour and font widgets bind by their object names alone.
    auto *accent = new ZColorButton;
    accent->setDefaultColor(galleryAccentDefault);
    accent->setObjectName(QStringLiteral("zcfg_AccentColor"));
    layout->addRow(QStringLiteral("Accent colour:"), accent);
    auto *highlight = new ZColorCombo;
    highlight->setObjectName(QStringLiteral("zcfg_HighlightColor"));
    layout->addRow(QStringLiteral("Highlight colour:"), highlight);
    auto *font = new ZFontRequester;
    font->setObjectName(QStringLiteral("zcfg_DocumentFont"));
    layout->addRow(QStringLiteral("Document font:"), font);
    auto *language = new GalleryLanguageChooser;
    language->setObjectName(QStringLiteral("zcfg_DocumentLanguage"));
    layout->addRow(QStringLiteral("Document language:"), language);
    return page;
}

// The help client hands "help:" URLs to the desktop and keeps quiet about the outcome. The
// gallery takes them first, as the handler of the scheme, passes them on, and tells the user
// when nothing on the system could show the handbook.
class HandbookOpener : public QObject
{
    Q_OBJECT
public:
    explicit HandbookOpener(GalleryWindow *window)
        : QObject(window)
        , m_window(window)
    {
        QDesktopServices::setUrlHandler(QStringLiteral("help"), this, "openHelpUrl");
    }
    ~HandbookOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("help")); }

public Q_SLOTS:
    void openHelpUrl(const QUrl &url)
    {
        // xdg-open says by its exit status whether a handler took the URL; Qt's own services
        // report only that they could start something.
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) {
            // Called from inside this handler, openUrl() goes to the platform's services.
            if (!QDesktopServices::openUrl(url)) {
                tellNoViewer(url);
            }
            return;
        }
        auto *process = new QProcess(this);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        connect(process, &QProcess::finished, this,
            [this, process, url](int code, QProcess::ExitStatus status) {
                if (status != QProcess::NormalExit || code != 0) {
                    tellNoViewer(url);
                }
                process->deleteLater();
            });
        connect(process, &QProcess::errorOccurred, this,
            [this, process, url](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart) {
                    tellNoViewer(url);
                    process->deleteLater();
                }
            });
        process->start(opener, {url.toString()});
    }

private:
    void tellNoViewer(const QUrl &url)
    {
        QWidget *over = QApplication::activeWindow() ? QApplication::activeWindow() : m_window;
        auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Handbook"),
            QStringLiteral("No help viewer on this system can open the handbook."),
            QMessageBox::Close, over);
        box->setObjectName(QStringLiteral("noHelpViewer"));
        box->setInformativeText(
            QStringLiteral("Install a viewer for \"help:\" addresses (such as KHelpCenter or "
                           "Yelp) to read %1.")
                .arg(url.toDisplayString()));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        m_window->statusBar()->showMessage(
            QStringLiteral("The handbook could not be opened"), 4000);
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
    layout->addRow(QStringLiteral("E&xport folder:"), exportFolder);
    auto *logFile = new ZUrlRequester;
    logFile->setMode(ZUrlRequester::SaveFile);
    logFile->setNameFilters({QStringLiteral("Logs (*.log)"), QStringLiteral("All files (*)")});
    logFile->setObjectName(QStringLiteral("zcfg_LogFile"));
    layout->addRow(QStringLiteral("&Log file:"), logFile);
    auto *format = new ZButtonGroup(QStringLiteral("Export format"));
    for (const char *text : {"&Plain text", "&Markdown", "&HTML"}) {
        format->addButton(QLatin1String(text));
    }
    format->setObjectName(QStringLiteral("zcfg_ExportFormat"));
    layout->addRow(format);
    auto *since = new ZDateWidget;
    since->setObjectName(QStringLiteral("zcfg_ExportSince"));
    layout->addRow(QStringLiteral("Export &since:"), since);
    auto *folders = new ZEditListWidget;
    folders->setObjectName(QStringLiteral("zcfg_SearchFolders"));
    layout->addRow(QStringLiteral("Search &folders:"), folders);
    return page;
}

struct SettingsDemo
{
    GalleryWindow *window;
    ZCoreConfigSkeleton *network; // a child of the window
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
        dialog->setSettingKeywords(
            QStringLiteral("FontSize"), {QStringLiteral("text size"), QStringLiteral("zoom")});
        dialog->setSettingKeywords(QStringLiteral("Proxy"),
            {QStringLiteral("firewall"), QStringLiteral("gateway"), QStringLiteral("internet")});
        dialog->setSettingKeywords(QStringLiteral("Offline"),
            {QStringLiteral("airplane mode"), QStringLiteral("disconnect")});
        dialog->setSettingKeywords(QStringLiteral("AccentColor"),
            {QStringLiteral("theme colour"), QStringLiteral("tint")});
        dialog->setSettingKeywords(
            QStringLiteral("AutoSave"), {QStringLiteral("backup"), QStringLiteral("recovery")});
        pages = {dialog->addPage(makeEditorPage(), QStringLiteral("Editor"),
                     QStringLiteral("accessories-text-editor"),
                     QStringLiteral("Editor settings (the gallery's own file)")),
            dialog->addPage(makeNetworkPage(), network, QStringLiteral("Network"),
                QStringLiteral("network-wired"),
                QStringLiteral("Network settings (a file of their own)")),
            dialog->addPage(makeAppearancePage(), QStringLiteral("Appearance"),
                QStringLiteral("preferences-desktop-theme"),
                QStringLiteral("Combo boxes, a button group, colour, font and language")),
            dialog->addPage(makeFilesPage(), QStringLiteral("Files"),
                QStringLiteral("folder-documents"),
                QStringLiteral("Paths, a choice of buttons, a date and a list"))};
        // Edited values that differ from their defaults are marked: the dialog draws the mark
        // itself, from the palette, in every style. The option to mark them is the gallery's,
        // not a dialog button: it sits above the row.
        auto *indicators = new QCheckBox(QStringLiteral("Mark changed defaults"), dialog);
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
                window->statusBar()->showMessage(
                    QStringLiteral("Settings of \"%1\" saved").arg(name), 3000);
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
    fontSize->setToolTip(QStringLiteral("Size of the editor's font, in points"));
    settings->addItemBool(QStringLiteral("ShowLineNumbers"), true);
    settings->addItemString(QStringLiteral("Author"), QStringLiteral("Anonymous"));
    settings->addItemBool(QStringLiteral("AutoSave"), true)->setImmutable(true);
    settings->setCurrentGroup(QStringLiteral("Appearance"));
    settings->addItemInt(QStringLiteral("Layout"), 0);
    settings->addItemString(QStringLiteral("Greeting"), QStringLiteral("Hello"));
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
    QMenu *menu = window->menu(QStringLiteral("settings"), QStringLiteral("&Settings"));
    QAction *configure = menu->addAction(
        galleryIcon({"configure", "preferences-system"}), QStringLiteral("&Configure\u2026"));
    configure->setObjectName(QStringLiteral("options_configure"));
    QObject::connect(configure, &QAction::triggered, window, [demo]() {
        if (!ZConfigDialog::showDialog(dialogName)) {
            demo->dialog()->show();
        }
    });

    // Opens the dialog at one setting: its page, scrolled to it, focused and framed.
    QAction *proxySetting = menu->addAction(QStringLiteral("Configure the &Proxy\u2026"));
    proxySetting->setObjectName(QStringLiteral("gallery_configure_proxy"));
    QObject::connect(proxySetting, &QAction::triggered, window,
        [demo]() { demo->dialog()->showSetting(QStringLiteral("Proxy")); });

    QMenu *help = window->menu(QStringLiteral("help"), QStringLiteral("&Help"));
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
        {"Settings binding", {"ZConfigDialogManager"}},
        {"Settings dialog", {"ZConfigDialog", "ZConfigViewStateSaver"}},
        {"Standard actions", {"ZStandardAction"}},
        {"Document actions", {"ZRecentFilesAction", "ZCodecAction", "ZOpenAction"}},
        {"Command bar", {"ZCommandBar"}},
        {"Hamburger menu", {"ZHamburgerMenu"}},
        {"Language", {"ZLanguageName", "ZLanguageButton"}},
        {"Appearance", {"ZColorSchemeMenu", "ZStyleManager"}},
        {"Help", {"ZHelpClient"}},
    };
    auto *library = new QStandardItem(QStringLiteral("Library"));
    for (const auto &part : parts) {
        auto *item = new QStandardItem(QLatin1String(part.part));
        for (const QString &name : part.classes) {
            item->appendRow(new QStandardItem(name));
        }
        library->appendRow(item);
    }
    auto *companions = new QStandardItem(QStringLiteral("Companions"));
    for (const char *name :
        {"Config", "I18n", "CoreAddons", "Codecs", "Shortcuts", "WidgetsAddons", "ColorScheme"}) {
        companions->appendRow(new QStandardItem(QLatin1String(name)));
    }
    model->appendRow(library);
    model->appendRow(companions);
}

void installViewState(GalleryWindow *window)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral(
        "Expand, select and scroll: the tree comes back the same way at the next run.")));
    auto *tree = new QTreeView;
    tree->setObjectName(QStringLiteral("stateTree"));
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *model = new QStandardItemModel(tree);
    tree->setModel(model);
    layout->addWidget(tree);
    window->tabs()->addTab(
        page, galleryIcon({"view-list-tree", "folder"}), QStringLiteral("View state"));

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

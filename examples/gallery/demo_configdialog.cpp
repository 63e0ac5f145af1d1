// The settings dialog (Settings > Configure...), a tree view whose state is kept across runs,
// and the handbook (Help > Handbook).

#include "gallerywidgets.h"
#include "gallerywindow.h"

#include <zconfigdialog.h>
#include <zconfigdialogmanager.h>
#include <zconfiggroup.h>
#include <zconfigviewstatesaver.h>
#include <zcoreconfigskeleton.h>
#include <zhelpclient.h>
#include <zpagewidgetitem.h>
#include <zsharedconfig.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString dialogName = QStringLiteral("gallerySettings");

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
    auto *accent = new GalleryColorButton;
    accent->setObjectName(QStringLiteral("zcfg_AccentColor"));
    layout->addRow(QStringLiteral("Accent colour:"), accent);
    // A widget whose value is not its USER property names it with "zcfg_property".
    auto *font = new QFontComboBox;
    font->setObjectName(QStringLiteral("zcfg_DocumentFont"));
    font->setProperty("zcfg_property", QByteArray("currentFont"));
    layout->addRow(QStringLiteral("Document font:"), font);
    auto *language = new GalleryLanguageChooser;
    language->setObjectName(QStringLiteral("zcfg_DocumentLanguage"));
    layout->addRow(QStringLiteral("Document language:"), language);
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
        dialog->setSearchEnabled(true); // type "proxy" or "font" above the pages
        pages = {dialog->addPage(makeEditorPage(), QStringLiteral("Editor"),
                     QStringLiteral("accessories-text-editor"),
                     QStringLiteral("Editor settings (the gallery's own file)")),
            dialog->addPage(makeNetworkPage(), network, QStringLiteral("Network"),
                QStringLiteral("network-wired"),
                QStringLiteral("Network settings (a file of their own)")),
            dialog->addPage(makeAppearancePage(), QStringLiteral("Appearance"),
                QStringLiteral("preferences-desktop-theme"),
                QStringLiteral("Combo boxes, a button group, colour, font and language"))};
        // Edited values that differ from their defaults are marked, as the widget style would.
        galleryShowDefaultsIndicators(dialog);
        auto *indicators = new QCheckBox(QStringLiteral("Mark changed defaults"));
        dialog->buttonBox()->addButton(indicators, QDialogButtonBox::ActionRole);
        QObject::connect(indicators, &QCheckBox::toggled, dialog, [dialog](bool on) {
            const QList<ZConfigDialogManager *> managers
                = dialog->findChildren<ZConfigDialogManager *>();
            for (ZConfigDialogManager *manager : managers) {
                manager->setDefaultsIndicatorsVisible(on);
            }
        });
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
    settings->setCurrentGroup(QStringLiteral("Appearance"));
    settings->addItemInt(QStringLiteral("Layout"), 0);
    settings->addItemString(QStringLiteral("Greeting"), QStringLiteral("Hello"));
    settings->addItemInt(QStringLiteral("ToolBarPosition"), 0);
    settings->addItemColor(QStringLiteral("AccentColor"), QColor(0x3d, 0xae, 0xe9));
    settings->addItemFont(QStringLiteral("DocumentFont"), QFont(QStringLiteral("DejaVu Sans")));
    settings->addItemString(QStringLiteral("DocumentLanguage"), QStringLiteral("en"));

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
        QIcon::fromTheme(QStringLiteral("configure")), QStringLiteral("&Configure\u2026"));
    configure->setObjectName(QStringLiteral("options_configure"));
    QObject::connect(configure, &QAction::triggered, window, [demo]() {
        if (!ZConfigDialog::showDialog(dialogName)) {
            demo->dialog()->show();
        }
    });

    QMenu *help = window->menu(QStringLiteral("help"), QStringLiteral("&Help"));
    QAction *handbook = help->addAction(
        QIcon::fromTheme(QStringLiteral("help-contents")), QStringLiteral("Gallery &Handbook"));
    handbook->setObjectName(QStringLiteral("help_contents")); // takes the standard entry's place
    QObject::connect(handbook, &QAction::triggered, window, []() {
        ZHelpClient::invokeHelp(); // help:/zpanelkit-gallery/index.html
    });

    const QStringList shots = {QStringLiteral("configdialog-editor"),
        QStringLiteral("configdialog-network"), QStringLiteral("configdialog-appearance")};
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
    window->tabs()->addTab(page, QStringLiteral("View state"));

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

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Document actions: File > Open Recent remembering the documents opened across runs (one list
// for every running gallery, each document with its encoding, entries pinned or removed from
// their context menu, optionally shared with the desktop's recent list), a tool-bar Open button
// whose arrow offers the same recent files, and View > Encoding with a Reopen with Encoding
// chooser.

#include "galleryi18n.h"
#include "gallerywindow.h"

#include <zactioncollection.h>
#include <zcodecaction.h>
#include <zconfig.h>
#include <zconfiggroup.h>
#include <zcoreconfigskeleton.h>
#include <zopenaction.h>
#include <zrecentfilesaction.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolBar>

namespace {

// A few documents to fill the list with. The local ones live in the gallery's data folder: the
// recent files action never lists files in the temporary folder.
QList<QUrl> makeSampleFiles()
{
    // Creates what is missing and returns the same seven URLs on each call: five local files and
    // two remote addresses.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QLatin1String("/samples");
    // mkpath() also creates missing parent folders and succeeds if the folder is already there.
    QDir().mkpath(dir);
    QList<QUrl> urls;
    const char *const names[] = {"Quarterly report.odt", "notes.txt", "holiday.png",
        "budget 2027.ods", "letter to the editor.md"};
    for (const char *name : names) {
        const QString path = dir + QLatin1Char('/') + QLatin1String(name);
        QFile file(path);
        // Opening for writing would empty a file, so an existing one is left as it is. If a file
        // cannot be created, its URL is still put in the list.
        if (!file.exists() && file.open(QIODevice::WriteOnly)) {
            file.write("A sample document of the ZPanelKit gallery.\n");
        }
        urls.append(QUrl::fromLocalFile(path));
    }
    // Remote documents are listed as well (and stay listed should the data folder lie in the
    // temporary folder, as in test runs).
    urls.append(QUrl(QStringLiteral("https://zpanelkit.example.org/handbook/recent-files.html")));
    urls.append(QUrl(QStringLiteral("sftp://fileserver/projects/plan.txt")));
    return urls;
}

void installDocumentActions(GalleryWindow *window)
{
    ZConfig *config = window->settings()->config();
    const auto remember = [config](ZRecentFilesAction *recent) {
        recent->saveEntries(ZConfigGroup(config, QStringLiteral("RecentFiles")));
        config->sync();
    };

    // The open action finds the recent files through the collection, by the standard name.
    auto *collection = new ZActionCollection(window);
    auto *recent = new ZRecentFilesAction(QIcon::fromTheme(QStringLiteral("document-open-recent")),
        QStringLiteral("Open &Recent"), collection);
    recent->setObjectName(QStringLiteral("file_open_recent"));
    collection->addAction(QStringLiteral("file_open_recent"), recent);
    recent->loadEntries(ZConfigGroup(config, QStringLiteral("RecentFiles")));

    auto *open = new ZOpenAction(
        QIcon::fromTheme(QStringLiteral("document-open")), QStringLiteral("&Open…"), collection);
    open->setObjectName(QStringLiteral("file_open"));
    collection->addAction(QStringLiteral("file_open"), open);

    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    layout->addRow(new QLabel(
        i18n("Documents opened here are listed in File > Open Recent and behind the arrow of the "
             "tool bar's Open button, newest first, and kept across runs.")));
    auto *current = new QLabel(i18nc("@label no document open", "(none)"));
    current->setObjectName(QStringLiteral("documentActionsCurrent"));
    current->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addRow(i18n("Open document:"), current);
    auto *encoding = new QLabel(i18nc("@label default encoding", "Default"));
    encoding->setObjectName(QStringLiteral("documentActionsEncoding"));
    layout->addRow(i18n("Encoding:"), encoding);
    auto *samples = new QPushButton(galleryIcon({"list-add"}), i18n("Add Sample Documents"));
    samples->setObjectName(QStringLiteral("documentActionsSamples"));
    layout->addRow(QString(), samples);
    // The list is shared by every running gallery: start two and open documents in both.
    layout->addRow(new QLabel(
        i18n("Right-click an entry of Open Recent to pin it to the top or remove it. Every "
             "running gallery shows the same list.")));
    auto *maximum = new QSpinBox;
    maximum->setObjectName(QStringLiteral("documentActionsMaximum"));
    maximum->setRange(0, 50);
    maximum->setValue(recent->maxItems());
    layout->addRow(i18n("Most entries:"), maximum);
    auto *desktop = new QCheckBox(i18n("Share with the desktop's recent files"));
    desktop->setObjectName(QStringLiteral("documentActionsDesktop"));
    layout->addRow(QString(), desktop);
    auto *reopen = new QPushButton(i18n("Reopen with Encoding…"));
    reopen->setObjectName(QStringLiteral("documentActionsReopen"));
    layout->addRow(QString(), reopen);

    // View > Encoding, set up with the menu below.
    auto *codec = new ZCodecAction(galleryIcon({"character-set", "preferences-desktop-font"}),
        i18n("&Encoding"), window, true);
    const auto openUrlIn
        = [recent, current, encoding, remember, codec](const QUrl &url, const QString &codecName) {
              if (url.isEmpty()) {
                  return;
              }
              current->setText(url.toDisplayString(QUrl::PreferLocalFile));
              if (!codecName.isEmpty() && codec->setCurrentCodec(codecName)) {
                  encoding->setText(codecName);
              }
              recent->addUrl(url, QString(), codec->currentCodecName());
              remember(recent);
          };
    QObject::connect(open, &QAction::triggered, window, [window, openUrlIn]() {
        openUrlIn(QFileDialog::getOpenFileUrl(window, i18n("Open Document")), QString());
    });
    // The entry's encoding comes along: View > Encoding shows it checked.
    QObject::connect(recent, &ZRecentFilesAction::urlSelectedWithEncoding, window, openUrlIn);
    QObject::connect(
        maximum, qOverload<int>(&QSpinBox::valueChanged), window, [recent, remember](int value) {
            recent->setMaxItems(value);
            remember(recent);
        });
    QObject::connect(desktop, &QCheckBox::toggled, window, [recent](bool on) {
        recent->setSharedWithDesktop(on);
        recent->setDesktopMimeTypes({QStringLiteral("text/plain"), QStringLiteral("text/markdown"),
            QStringLiteral("application/vnd.oasis.opendocument.text")});
    });
    QObject::connect(recent, &ZRecentFilesAction::recentListCleared, window,
        [recent, remember]() { remember(recent); });
    QObject::connect(samples, &QPushButton::clicked, window, [recent, remember]() {
        const QList<QUrl> urls = makeSampleFiles();
        for (const QUrl &url : urls) {
            recent->addUrl(url);
        }
        remember(recent);
    });

    QMenu *file = window->menu(QStringLiteral("file"), i18n("&File"));
    file->addAction(open);
    file->addAction(recent);
    window->mainToolBar()->addAction(open);

    // Guesses among a few encodings only, as an editor's settings may ask.
    codec->setCandidateEncodings({QStringLiteral("UTF-8"), QStringLiteral("KOI8-R"),
        QStringLiteral("windows-1251"), QStringLiteral("ISO-8859-5"), QStringLiteral("IBM866")});
    QObject::connect(reopen, &QPushButton::clicked, window, [window, codec, current]() {
        // The open document's first bytes; a Russian sample in KOI8-R without one.
        QByteArray sample = "Sample\n\xf0\xd2\xc9\xd7\xc5\xd4, \xcd\xc9\xd2!\n";
        QFile file(current->text());
        if (file.open(QIODevice::ReadOnly)) {
            sample = file.read(64 * 1024);
        }
        codec->reopenWithEncoding(sample, window);
    });
    codec->setObjectName(QStringLiteral("view_encoding"));
    QObject::connect(codec, &ZCodecAction::codecNameTriggered, encoding,
        [encoding](const QByteArray &name) { encoding->setText(QString::fromUtf8(name)); });
    QObject::connect(codec, &ZCodecAction::defaultItemTriggered, encoding,
        [encoding]() { encoding->setText(i18nc("@label default encoding", "Default")); });
    // "Autodetect" names no encoding: the document's own bytes would decide.
    QObject::connect(codec, &ZCodecAction::encodingProberTriggered, encoding,
        [encoding](ZEncodingProber::ProberType type) {
            encoding->setText(i18nc("@label %1 is a script", "Detected (%1)")
                                  .arg(type == ZEncodingProber::Universal
                                          ? i18nc("@label detected script", "any script")
                                          : ZEncodingProber::nameForProberType(type)));
        });
    window->menu(QStringLiteral("view"), i18n("&View"))->addAction(codec);

    window->tabs()->addTab(page, galleryIcon({"document-open-recent"}), i18n("Documents"));

    window->addScreenshot(QStringLiteral("recentfiles"), [recent](const QString &path) {
        if (recent->urls().isEmpty()) {
            const QList<QUrl> urls = makeSampleFiles();
            for (const QUrl &url : urls) {
                recent->addUrl(url);
            }
        }
        QMenu *menu = recent->menu<QMenu *>();
        menu->popup(QPoint(0, 0)); // shows the entries' icons, as when opened from File
        menu->adjustSize();
        const bool saved = GalleryWindow::grabToFile(menu, path);
        menu->hide();
        return saved;
    });
}

} // namespace

GALLERY_DEMO(20, "documentactions", installDocumentActions);

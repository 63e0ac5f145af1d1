// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The gallery: one main window in which every facility of the library is at work.
//
//   zpanelkit-gallery                   the window (offscreen: pictures in a new private folder,
//                                       whose path it prints)
//   zpanelkit-gallery --screenshots DIR pictures of the window and its facilities, then exit
//   zpanelkit-gallery --language CODE   the window in that language (else the stored choice)

#include "galleryi18n.h"
#include "gallerylanguage.h"
#include "gallerywindow.h"

#include <zapplicationlanguage.h>
#include <zicontheme.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Run from its build folder, the gallery finds a file beside itself that names the build's
// catalogue and data folders (nothing installed names them): it puts them first. Installed,
// the library finds its own catalogues and data files wherever it was installed.
void findBuildTreeData()
{
    const QString file = QCoreApplication::applicationDirPath()
        + QLatin1String("/zpanelkit-gallery-buildtree.ini");
    if (!QFileInfo::exists(file)) {
        return;
    }
    const QSettings build(file, QSettings::IniFormat);
    const QString localeDir = build.value(QStringLiteral("BuildTree/LocaleDir")).toString();
    const QString dataDir = build.value(QStringLiteral("BuildTree/DataDir")).toString();
    QStringList localeDirs = {qEnvironmentVariable("ZI18N_LOCALEDIRS")};
    localeDirs.append(localeDir);
    localeDirs.removeAll(QString());
    qputenv("ZI18N_LOCALEDIRS", localeDirs.join(QLatin1Char(':')).toLocal8Bit());
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) {
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    }
    qputenv("XDG_DATA_DIRS", (dataDir + QLatin1Char(':') + dataDirs).toLocal8Bit());
}

// Without a display Qt's offscreen platform says, for every window and popup, what it cannot do
// (raise a window, grab the keyboard...). Nothing is wrong with the pictures: those lines go.
QtMessageHandler g_previousHandler = nullptr;

void dropOffscreenNoise(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    if (g_previousHandler) {
        g_previousHandler(type, context, message);
    } else {
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        g_previousHandler = qInstallMessageHandler(dropOffscreenNoise);
    }
    app.setApplicationName(QStringLiteral("zpanelkit-gallery"));
    app.setOrganizationName(QStringLiteral("zpanelkit"));
    findBuildTreeData();

    // The options' texts in the user's language (the language of the run is chosen below).
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption screenshots(QStringLiteral("screenshots"),
        i18n("Render pictures into <dir> and exit."), QStringLiteral("dir"));
    parser.addOption(screenshots);
    QCommandLineOption language(QStringLiteral("language"),
        i18n("Speak <code> (de, fr, es, pt_BR, ru, ja, ar, en) in this run."),
        QStringLiteral("code"));
    parser.addOption(language);
    QCommandLineOption commandBarPicture(QStringLiteral("commandbar-picture"),
        i18n("Render the window with the command bar open into <file> and exit."),
        QStringLiteral("file"));
    parser.addOption(commandBarPicture);
    parser.process(app);

    // Before any window: texts are translated when their widgets are made. A --language that
    // is no language code leaves the stored choice in place.
    if (!parser.isSet(language) || !ZApplicationLanguage::setUp(parser.value(language))) {
        ZApplicationLanguage::setUpStoredLanguage();
    }
    // The name in the windows' titles, in the language of the run like the titles themselves.
    app.setApplicationDisplayName(i18nc("@title:window", "ZPanelKit Gallery"));
    // Icons also where the platform names no icon theme.
    ZIconTheme::setUpFallbacks();

    GalleryWindow window;
    galleryInstallDemos(&window);
    window.show();

    if (parser.isSet(commandBarPicture)) {
        bool saved = false;
        QTimer::singleShot(0, &window, [&]() {
            saved = GalleryLanguage::renderCommandBar(&window, parser.value(commandBarPicture));
            app.exit(saved ? 0 : 1);
        });
        return app.exec();
    }

    QString dir = parser.value(screenshots);
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen")
        || QGuiApplication::platformName() == QLatin1String("minimal");
    if (dir.isEmpty() && offscreen) {
        // Nowhere to show the window: its pictures go to a folder of this run alone (made
        // readable only by the user), which stays for the user to look at.
        QTemporaryDir shots(QDir::tempPath() + QLatin1String("/zpanelkit-gallery-XXXXXX"));
        if (!shots.isValid()) {
            fprintf(stderr, "%s\n",
                qPrintable(i18n("No folder for the pictures: %1").arg(shots.errorString())));
            return 1;
        }
        shots.setAutoRemove(false);
        dir = shots.path();
    }
    if (!dir.isEmpty()) {
        int failed = 0;
        QTimer::singleShot(0, &window, [&]() {
            failed = window.renderScreenshots(dir);
            // The main window with the command bar in German and in Arabic (right to left).
            failed += GalleryLanguage::renderTranslatedCommandBars(dir);
            printf("Pictures of the gallery are in %s\n", qPrintable(QDir(dir).absolutePath()));
            fflush(stdout);
            app.exit(failed ? 1 : 0);
        });
        return app.exec();
    }
    return app.exec();
}

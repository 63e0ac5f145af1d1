// The gallery: one main window in which every facility of the library is at work.
//
//   zpanelkit-gallery                   the window (offscreen: pictures in a printed folder)
//   zpanelkit-gallery --screenshots DIR pictures of the window and its facilities, then exit

#include "gallerywindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>

int main(int argc, char **argv)
{
    // Uninstalled runs find the built catalogues and data files.
    if (qEnvironmentVariableIsEmpty("ZI18N_LOCALEDIRS")) {
        qputenv("ZI18N_LOCALEDIRS", ZPK_BUILD_LOCALEDIR);
    }
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("zpanelkit-gallery"));
    app.setApplicationDisplayName(QStringLiteral("ZPanelKit Gallery"));
    app.setOrganizationName(QStringLiteral("zpanelkit"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption screenshots(QStringLiteral("screenshots"),
                                   QStringLiteral("Render pictures into <dir> and exit."),
                                   QStringLiteral("dir"));
    parser.addOption(screenshots);
    parser.process(app);

    GalleryWindow window;
    galleryInstallDemos(&window);
    window.show();

    QString dir = parser.value(screenshots);
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen")
        || QGuiApplication::platformName() == QLatin1String("minimal");
    if (dir.isEmpty() && offscreen) {
        dir = QDir::tempPath() + QLatin1String("/zpanelkit-gallery-shots");
    }
    if (!dir.isEmpty()) {
        int failed = 0;
        QTimer::singleShot(0, &window, [&]() {
            failed = window.renderScreenshots(dir);
            printf("Pictures of the gallery are in %s\n", qPrintable(QDir(dir).absolutePath()));
            fflush(stdout);
            app.exit(failed ? 1 : 0);
        });
        return app.exec();
    }
    return app.exec();
}

// The gallery: one main window in which every facility of the library is at work.
//
//   zpanelkit-gallery                   the window (offscreen: pictures in a printed folder)
//   zpanelkit-gallery --screenshots DIR pictures of the window and its facilities, then exit

#include "gallerywindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>

namespace {

// The gallery runs from its build folder or from any install prefix: it finds the library's
// catalogues and data files (locale entry files, colour schemes) beside itself.
void findOwnData(const char *argv0)
{
    const QString exe = QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
    const QString prefixShare = QFileInfo(exe).absolutePath() + QLatin1String("/../share");
    QStringList localeDirs;
    QStringList dataDirs;
    if (QFileInfo::exists(QStringLiteral(ZPK_BUILD_LOCALEDIR))) {
        localeDirs << QStringLiteral(ZPK_BUILD_LOCALEDIR);
    }
    if (QFileInfo::exists(QStringLiteral(ZPK_BUILD_DATADIR))) {
        dataDirs << QStringLiteral(ZPK_BUILD_DATADIR);
    }
    if (QFileInfo::exists(prefixShare + QLatin1String("/locale"))) {
        localeDirs << QDir::cleanPath(prefixShare + QLatin1String("/locale"));
        dataDirs << QDir::cleanPath(prefixShare);
    }
    const QString oldLocale = qEnvironmentVariable("ZI18N_LOCALEDIRS");
    if (!oldLocale.isEmpty()) {
        localeDirs.prepend(oldLocale);
    }
    qputenv("ZI18N_LOCALEDIRS", localeDirs.join(QLatin1Char(':')).toLocal8Bit());
    QString oldData = qEnvironmentVariable("XDG_DATA_DIRS");
    if (oldData.isEmpty()) {
        oldData = QStringLiteral("/usr/local/share:/usr/share");
    }
    dataDirs << oldData;
    qputenv("XDG_DATA_DIRS", dataDirs.join(QLatin1Char(':')).toLocal8Bit());
}

} // namespace

int main(int argc, char **argv)
{
    findOwnData(argv[0]);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("zpanelkit-gallery"));
    app.setApplicationDisplayName(QStringLiteral("ZPanelKit Gallery"));
    app.setOrganizationName(QStringLiteral("zpanelkit"));

    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption screenshots(QStringLiteral("screenshots"),
        QStringLiteral("Render pictures into <dir> and exit."), QStringLiteral("dir"));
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

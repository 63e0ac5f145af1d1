// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "gallerylanguage.h"

#include "gallerywindow.h"

#include <zcommandbar.h>
#include <zconfiggroup.h>
#include <zsharedconfig.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QTranslator>

#include <clocale>
#include <cstring>

namespace GalleryLanguage {

// Reads the stored language, applies a language to the process and renders the command bar in
// translated runs. Each translated picture needs a process of its own:
// renderTranslatedCommandBars() starts this same executable with --language and
// --commandbar-picture, and main() in that child calls renderCommandBar() from its event loop. The
// child's exit code carries the result back, and the parent counts the failures.
QString stored()
{
    return ZConfigGroup(ZSharedConfig::openConfig(), QStringLiteral("Language"))
        .readEntry(QStringLiteral("Language"), QString());
}

void apply(const QString &code)
{
    if (!code.isEmpty()) {
        // The library translates through gettext, which reads LANGUAGE at each lookup.
        qputenv("LANGUAGE", code.toLatin1());
        // The default-constructed QLocale below takes this default, so it decides both the Qt
        // catalogue and the layout direction. With an empty code the default is left as it was.
        QLocale::setDefault(QLocale(code));
    }
    // gettext ignores LANGUAGE while the messages locale is the plain "C" one.
    const char *messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0) {
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    // Qt's own texts: "qt_<lang>" gathers the Qt modules' catalogues.
    const QLocale locale;
    auto *qt = new QTranslator(qApp);
    if (qt->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
    QGuiApplication::setLayoutDirection(locale.textDirection());
}

bool renderCommandBar(GalleryWindow *window, const QString &path)
{
    QAction *open = window->findChild<QAction *>(QStringLiteral("open_command_bar"));
    if (!open) {
        return false;
    }
    open->trigger();
    // Guarded because the bar may be deleted while events are processed below; the final delete
    // then gets null and does nothing.
    QPointer<ZCommandBar> bar = window->findChild<ZCommandBar *>();
    if (!bar) {
        return false;
    }
    // A few letters that match several entries in the running language.
    const QString language = QLocale().name().section(QLatin1Char('_'), 0, 0);
    QString typed = QStringLiteral("sa");
    if (language == QLatin1String("de")) {
        typed = QStringLiteral("sp");
    } else if (language == QLatin1String("ar")) {
        typed = QStringLiteral("اح");
    }
    if (QLineEdit *search = bar->findChild<QLineEdit *>()) {
        search->setText(typed);
    }
    // Lets pending events from opening the bar and typing run before the window is grabbed.
    QApplication::processEvents();
    const bool saved = GalleryWindow::grabToFile(window, path);
    delete bar.data();
    return saved;
}

int renderTranslatedCommandBars(const QString &dir)
{
    int failed = 0;
    for (const QString &code : {QStringLiteral("de"), QStringLiteral("ar")}) {
        const QString path = dir + QLatin1String("/commandbar-") + code + QLatin1String(".png");
        QProcess gallery;
        gallery.setProcessChannelMode(QProcess::ForwardedChannels);
        gallery.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--language"), code, QStringLiteral("--commandbar-picture"), path});
        // The wait blocks for at most 120000 ms, two minutes. A crashed child has no meaningful
        // exit code, so the exit status is tested first. A child still running after the wait is
        // killed when the QProcess goes out of scope.
        if (!gallery.waitForFinished(120000) || gallery.exitStatus() != QProcess::NormalExit
            || gallery.exitCode() != 0 || !QFileInfo::exists(path)) {
            qWarning("could not render %s", qPrintable(path));
            ++failed;
        }
    }
    return failed;
}

} // namespace GalleryLanguage

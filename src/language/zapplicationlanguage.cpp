// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zapplicationlanguage.h"

#include "zpanelkitlogging_p.h"

#include <zconfiggroup.h>
#include <zlocalizedstring.h>
#include <zsharedconfig.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <clocale>
#include <cstring>

namespace {

const QLatin1String groupName("Language");
const QLatin1String keyName("Language");

ZConfigGroup languageGroup()
{
    return ZConfigGroup(ZSharedConfig::openConfig(), groupName);
}

// Qt's own texts (standard buttons, dialogs) in the language of @p locale, one catalogue for
// the application: a later call replaces the earlier one.
void installQtTranslations(const QLocale &locale)
{
    static QPointer<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        return;
    }
    auto *qt = new QTranslator(app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
        installed = qt;
    } else {
        delete qt;
    }
}

} // namespace

QString ZApplicationLanguage::storedLanguage()
{
    const QString code = languageGroup().readEntry(keyName, QString());
    if (code.isEmpty() || ZLocalizedString::isLanguageCode(code)) {
        return code;
    }
    qCWarning(ZPANELKIT_LOG) << "Ignoring the stored language, which is no language code ("
                             << code.size() << "characters)";
    return QString();
}

bool ZApplicationLanguage::storeLanguage(const QString &code)
{
    ZConfigGroup group = languageGroup();
    if (code.isEmpty()) {
        group.deleteEntry(keyName, ZConfig::Normal);
        return true;
    }
    if (!ZLocalizedString::isLanguageCode(code)) {
        return false;
    }
    group.writeEntry(keyName, code, ZConfig::Normal);
    return true;
}

bool ZApplicationLanguage::setUp(const QString &code)
{
    if (code.isEmpty() || !ZLocalizedString::isLanguageCode(code)) {
        return false;
    }
    // gettext reads LANGUAGE at each lookup, but ignores it while the messages locale is the
    // plain "C" one.
    qputenv("LANGUAGE", code.toLatin1());
    const char *messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0) {
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }

    const QLocale locale(code == QLatin1String("en") ? QStringLiteral("en_US") : code);
    QLocale::setDefault(locale);

    installQtTranslations(locale);
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setLayoutDirection(locale.textDirection());
    }
    return true;
}

QString ZApplicationLanguage::setUpStoredLanguage()
{
    const QString code = storedLanguage();
    if (setUp(code)) {
        return code;
    }
    // The system's language stays; Qt's own texts follow it too.
    installQtTranslations(QLocale::system());
    return QString();
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zlocalizedstring.h"
#include "zlogvalue_p.h"

#include "zcataloguecheck_p.h"
#include "zi18nlogging_p.h"

#include <zlibrarydata.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>

#include <libintl.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

QStringList catalogueDirs()
{
    QStringList dirs;
    const QString env = qEnvironmentVariable("ZI18N_LOCALEDIRS");
    for (const QString &dir : env.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        dirs.append(dir);
    }
    // The catalogues installed with the library, wherever it was installed.
    dirs.append(ZLibraryData::localeDir());
    return dirs;
}

// The largest catalogue read for checking; the library's own are a few dozen KiB.
constexpr qint64 maxCatalogueSize = 64 * 1024 * 1024;

// Why the catalogue at @p path must not reach gettext, or nothing when it may.
std::optional<QString> catalogueProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile()) { // follows links; a FIFO or a device is no catalogue
        return QStringLiteral("not a regular file");
    }
    if (info.size() > maxCatalogueSize) {
        return QStringLiteral("larger than %1 bytes").arg(maxCatalogueSize);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot be read");
    }
    return ZCatalogueCheck::check(file.read(maxCatalogueSize + 1));
}

// A private folder of links, for a domain whose languages lie in several folders (gettext
// binds a domain to exactly one); removed when the process ends.
QString linkFolder()
{
    static QTemporaryDir dir(QDir::tempPath() + QLatin1String("/zi18n-XXXXXX"));
    return dir.isValid() ? dir.path() : QString();
}

// gettext binds a domain to one folder, while the languages of a domain may come from several:
// for each language the first folder, in the order of catalogueDirs(), whose catalogue passes
// the checks. When every chosen catalogue lies in one folder that holds no rejected one, the
// domain is bound to that folder; otherwise to a private folder of links to the chosen files,
// so that gettext never opens a catalogue that was not checked. Once per domain.
void bindDomain(const char *domain)
{
    static QMutex mutex;
    static QHash<QByteArray, bool> bound;
    QMutexLocker locker(&mutex);
    const QByteArray key(domain);
    if (bound.contains(key)) {
        return;
    }
    bound.insert(key, true);
    bind_textdomain_codeset(domain, "UTF-8");
    const QString file
        = QLatin1String("/LC_MESSAGES/") + QString::fromUtf8(domain) + QLatin1String(".mo");
    QMap<QString, QString> chosen; // language -> catalogue
    QMap<QString, QString> folderOf; // language -> folder of its catalogue
    QSet<QString> foldersWithRejects;
    const QStringList dirs = catalogueDirs();
    for (const QString &dir : dirs) {
        const QStringList langs = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &lang : langs) {
            const QString path = dir + QLatin1Char('/') + lang + file;
            if (!QFileInfo::exists(path)) {
                continue;
            }
            // gettext would open it only when bound to this folder.
            if (!ZCatalogueCheck::isLanguageCode(lang.toLatin1())) {
                foldersWithRejects.insert(dir);
                continue;
            }
            if (chosen.contains(lang)) {
                continue;
            }
            if (const auto problem = catalogueProblem(path)) {
                qCWarning(ZI18N_LOG) << "Skipping the catalogue" << ZLogValue::cut(path) << "of"
                                     << domain << "because it is damaged:" << *problem;
                foldersWithRejects.insert(dir);
                continue;
            }
            chosen.insert(lang, QFileInfo(path).absoluteFilePath());
            folderOf.insert(lang, dir);
        }
    }
    const QStringList folders = QStringList(folderOf.cbegin(), folderOf.cend());
    const QString first = folders.isEmpty() ? QString() : folders.constFirst();
    const bool oneFolder = !first.isEmpty() && folders.count(first) == folders.size()
        && !foldersWithRejects.contains(first);
    if (oneFolder) {
        bindtextdomain(domain, QFile::encodeName(first).constData());
        return;
    }
    if (chosen.isEmpty()) {
        // No catalogue anywhere: a folder without one (gettext must not fall back to its own
        // folder, unchecked).
        for (const QString &dir : dirs) {
            if (!foldersWithRejects.contains(dir)) {
                bindtextdomain(domain, QFile::encodeName(dir).constData());
                return;
            }
        }
    }
    const QString links = linkFolder();
    if (links.isEmpty()) {
        qCWarning(ZI18N_LOG) << "Cannot make a folder for the catalogues of" << domain << "in"
                             << QDir::tempPath() << "- its texts stay untranslated";
        bindtextdomain(domain, "/nonexistent");
        return;
    }
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
        const QString target = links + QLatin1Char('/') + it.key() + file;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::link(it.value(), target)) {
            QFile::copy(it.value(), target);
        }
    }
    bindtextdomain(domain, QFile::encodeName(links).constData());
}

// gettext keeps the lookups it made; after a change of LANGUAGE (a language switch at run
// time) they must be dropped. Setting the current text domain again does that (the way GNU
// gettext documents for changed environment variables). Entries of LANGUAGE that are not
// language codes ("../../etc", overlong text) are dropped from the variable before gettext
// reads it: gettext would build catalogue paths of them.
void noticeLanguageChange()
{
    static QMutex mutex;
    static QByteArray last;
    static bool first = true;
    const QByteArray now = qgetenv("LANGUAGE");
    QMutexLocker locker(&mutex);
    if (!first && now == last) {
        return;
    }
    // Empty entries ("de:") are harmless; anything else that is no code goes.
    QByteArrayList entries = now.split(':');
    entries.removeAll(QByteArray());
    const QByteArray clean = ZCatalogueCheck::cleanLanguageList(now);
    QByteArray kept = now;
    if (clean != entries.join(':')) {
        qCWarning(ZI18N_LOG).nospace()
            << "Ignoring the entries of LANGUAGE that are not language codes (" << now.size()
            << " bytes given, kept \"" << qUtf8Printable(ZLogValue::cut(clean)) << "\")";
        if (clean.isEmpty()) {
            qunsetenv("LANGUAGE");
        } else {
            qputenv("LANGUAGE", clean);
        }
        kept = clean;
    }
    if (!first && kept != last) {
        textdomain(textdomain(nullptr));
    }
    first = false;
    last = kept;
}

QString translate(const char *domain, const char *context, const char *text, const char *plural,
    bool hasNumber, qlonglong number)
{
    if (!text) {
        return QString();
    }
    if (!domain || !*domain || !*text) {
        return QString::fromUtf8(hasNumber && qAbs(number) != 1 && plural ? plural : text);
    }
    bindDomain(domain);
    noticeLanguageChange();
    // The plural form of a negative count is that of its magnitude ("-5 files").
    const unsigned long n = hasNumber ? (unsigned long)(number < 0 ? -number : number) : 1UL;
    QByteArray key;
    const char *msgid = text;
    if (context && *context) {
        // gettext's message-context convention: "context\004text".
        key = QByteArray(context) + '\004' + text;
        msgid = key.constData();
    }
    const char *result = plural ? dngettext(domain, msgid, plural, n) : dgettext(domain, msgid);
    if (result == msgid || (key.size() && std::strcmp(result, msgid) == 0)) {
        return QString::fromUtf8(plural && n != 1 ? plural : text); // untranslated
    }
    if (plural && result == plural) {
        return QString::fromUtf8(plural);
    }
    return QString::fromUtf8(result);
}

} // namespace

class ZLocalizedStringData : public QSharedData
{
public:
    QByteArray domain;
    QByteArray context;
    QByteArray text;
    QByteArray plural;
    bool markupAware = false;
    bool hasNumber = false;
    qlonglong number = 0;
    QStringList args;
};

ZLocalizedString::ZLocalizedString()
    : d(new ZLocalizedStringData)
{
}

ZLocalizedString::ZLocalizedString(
    const char *domain, const char *context, const char *text, const char *plural, bool markupAware)
    : d(new ZLocalizedStringData)
{
    d->domain = domain;
    d->context = context;
    d->text = text;
    d->plural = plural;
    d->markupAware = markupAware;
}

ZLocalizedString::ZLocalizedString(const ZLocalizedString &other) = default;
ZLocalizedString &ZLocalizedString::operator=(const ZLocalizedString &other) = default;
ZLocalizedString::~ZLocalizedString() = default;

bool ZLocalizedString::isEmpty() const
{
    return d->text.isEmpty();
}

bool ZLocalizedString::isMarkupAware() const
{
    return d->markupAware;
}

const char *ZLocalizedString::untranslatedTextRaw() const
{
    return d->text.isNull() ? nullptr : d->text.constData();
}

const char *ZLocalizedString::context() const
{
    return d->context.isNull() ? nullptr : d->context.constData();
}

const char *ZLocalizedString::domain() const
{
    return d->domain.isNull() ? nullptr : d->domain.constData();
}

namespace {

// The number of the placeholder "%1".."%99" at @p i of @p text (0 when there is none there),
// and its length.
int placeholderAt(const QString &text, int i, int *length)
{
    if (i + 1 >= text.size() || text.at(i) != QLatin1Char('%')) {
        return 0;
    }
    const int d1 = text.at(i + 1).digitValue();
    if (d1 <= 0) {
        return 0;
    }
    int number = d1;
    *length = 2;
    if (i + 2 < text.size()) {
        const int d2 = text.at(i + 2).digitValue();
        if (d2 >= 0) {
            number = number * 10 + d2;
            *length = 3;
        }
    }
    return number;
}

void addPlaceholderNumbers(const QString &text, QList<int> *numbers)
{
    for (int i = 0; i < text.size(); ++i) {
        int length = 0;
        if (const int number = placeholderAt(text, i, &length)) {
            if (!numbers->contains(number)) {
                numbers->append(number);
            }
            i += length - 1;
        }
    }
}

} // namespace

QString ZLocalizedString::apply(QString text) const
{
    QStringList args;
    if (d->hasNumber) {
        args.append(QString::number(d->number));
    }
    args += d->args;
    if (args.isEmpty()) {
        return text;
    }
    // Placeholders "%1".."%99": the lowest number of the source text takes the first argument,
    // the next one the second, and so on. The numbers are the source's, so a translation may
    // reorder the placeholders or leave one out (a plural form that spells the count out, as
    // Arabic does for one and two) and every other placeholder still gets its own value. Done
    // in one pass, so that an argument that itself contains "%2" is never taken apart; a
    // placeholder without argument stays as it is.
    QList<int> numbers;
    addPlaceholderNumbers(QString::fromUtf8(d->text), &numbers);
    if (!d->plural.isNull()) {
        addPlaceholderNumbers(QString::fromUtf8(d->plural), &numbers);
    }
    if (numbers.isEmpty()) {
        addPlaceholderNumbers(text, &numbers);
    }
    if (numbers.isEmpty()) {
        return text;
    }
    std::sort(numbers.begin(), numbers.end());
    QString out;
    out.reserve(text.size() + 16);
    for (int i = 0; i < text.size(); ++i) {
        int length = 0;
        const int number = placeholderAt(text, i, &length);
        const int index = number ? int(numbers.indexOf(number)) : -1;
        if (index >= 0 && index < args.size()) {
            out += args.at(index);
            i += length - 1;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

QString ZLocalizedString::toString() const
{
    if (d->text.isNull()) {
        return QString();
    }
    return apply(translate(domain(), context(), d->text.constData(),
        d->plural.isNull() ? nullptr : d->plural.constData(), d->hasNumber, d->number));
}

QString ZLocalizedString::untranslatedText() const
{
    if (d->text.isNull()) {
        return QString();
    }
    const bool usePlural = d->hasNumber && qAbs(d->number) != 1 && !d->plural.isNull();
    return apply(QString::fromUtf8(usePlural ? d->plural : d->text));
}

ZLocalizedString ZLocalizedString::subs(const QString &value, int fieldWidth, QChar fillChar) const
{
    ZLocalizedString copy(*this);
    if (fieldWidth == 0) {
        copy.d->args.append(value);
    } else {
        copy.d->args.append(QStringLiteral("%1").arg(value, fieldWidth, fillChar));
    }
    return copy;
}

ZLocalizedString ZLocalizedString::subs(int value, int fieldWidth, int base, QChar fillChar) const
{
    return subs(QString::number(value, base), fieldWidth, fillChar);
}

ZLocalizedString ZLocalizedString::inPlural(qlonglong number) const
{
    ZLocalizedString copy(*this);
    copy.d->hasNumber = true;
    copy.d->number = number;
    return copy;
}

bool ZLocalizedString::isLanguageCode(const QString &code)
{
    return code.size() <= ZCatalogueCheck::maxCodeLength
        && ZCatalogueCheck::isLanguageCode(code.toLatin1());
}

QString ZLocalizedString::removeAcceleratorMarker(const QString &label)
{
    QString out;
    out.reserve(label.size());
    for (int i = 0; i < label.size(); ++i) {
        const QChar c = label.at(i);
        if (c == QLatin1Char('&')) {
            if (i + 1 < label.size() && label.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            // a single marker goes
            continue;
        }
        out += c;
    }
    return out;
}

bool ZLocalizedString::operator==(const ZLocalizedString &other) const
{
    return d->domain == other.d->domain && d->context == other.d->context
        && d->text == other.d->text && d->plural == other.d->plural && d->args == other.d->args
        && d->hasNumber == other.d->hasNumber && d->number == other.d->number;
}

ZLocalizedString zi18nd(const char *domain, const char *text)
{
    return ZLocalizedString(domain, nullptr, text);
}

ZLocalizedString zi18ndc(const char *domain, const char *context, const char *text)
{
    return ZLocalizedString(domain, context, text);
}

ZLocalizedString zi18ndp(const char *domain, const char *singular, const char *plural, qlonglong n)
{
    return ZLocalizedString(domain, nullptr, singular, plural).inPlural(n);
}

ZLocalizedString zi18ndcp(
    const char *domain, const char *context, const char *singular, const char *plural, qlonglong n)
{
    return ZLocalizedString(domain, context, singular, plural).inPlural(n);
}

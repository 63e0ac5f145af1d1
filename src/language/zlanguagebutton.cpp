// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zlanguagebutton.h"
#include "zlanguageentry_p.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zlocalizedstring.h>

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>

class ZLanguageButtonPrivate
{
public:
    explicit ZLanguageButtonPrivate(ZLanguageButton *qq);
    ~ZLanguageButtonPrivate();

    void setCurrentItem(QAction *action);

    ZLanguageButton *const q;
    QPushButton *pushButton; // owned: deleted before the button's other children
    QStringList codes;
    QMenu *menu; // owned, like pushButton; the entry actions are children of q
    QString currentCode;
    QString localeName = QLocale::system().name();
    bool localeSet = false; // setLocale() was called
    bool textFixed = false;
    bool codesShown = false;
};

ZLanguageButtonPrivate::ZLanguageButtonPrivate(ZLanguageButton *qq)
    : q(qq)
    , pushButton(new QPushButton(qq))
    , menu(new QMenu(qq))
{
    auto *layout = new QHBoxLayout(q);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pushButton);
    pushButton->setMenu(menu);
    menu->setToolTipsVisible(true);
    q->setFocusProxy(pushButton);
    q->setFocusPolicy(pushButton->focusPolicy());
}

ZLanguageButtonPrivate::~ZLanguageButtonPrivate()
{
    // Deleting a child detaches it from q, so the QWidget destructor that runs later does not
    // delete it again.
    delete pushButton;
    delete menu;
}

void ZLanguageButtonPrivate::setCurrentItem(QAction *action)
{
    if (!action->data().isValid()) {
        return;
    }
    currentCode = action->data().toString();
    // The menu marks the current entry, and only that one.
    const QList<QAction *> entries = menu->actions();
    for (QAction *entry : entries) {
        entry->setChecked(entry == action);
    }
    if (!textFixed) {
        pushButton->setText(action->text());
    }
}

ZLanguageButton::ZLanguageButton(QWidget *parent)
    : QWidget(parent)
    , d(new ZLanguageButtonPrivate(this))
{
    connect(d->menu, &QMenu::triggered, this, &ZLanguageButton::slotTriggered);
    connect(d->menu, &QMenu::hovered, this, &ZLanguageButton::slotHovered);
}

ZLanguageButton::ZLanguageButton(const QString &text, QWidget *parent)
    : ZLanguageButton(parent)
{
    setText(text);
}

ZLanguageButton::~ZLanguageButton() = default;

void ZLanguageButton::setText(const QString &text)
{
    d->textFixed = true;
    d->pushButton->setText(text);
}

void ZLanguageButton::setLocale(const QString &locale)
{
    d->localeName = locale;
    d->localeSet = true;
}

void ZLanguageButton::showLanguageCodes(bool show)
{
    d->codesShown = show;
}

namespace {

// The interface's language as a locale name for the entry files: the default locale's, with
// "C" and plain "en" read as American English.
QString interfaceLocale()
{
    const QString name = QLocale().name();
    if (name == QLatin1String("C") || name == QLatin1String("en")) {
        return QStringLiteral("en_US");
    }
    return name;
}

struct EntryNames
{
    QString inInterface; // translated into the interface's language, or empty
    QString inOwn; // translated into the language itself, or empty
    QString untranslated;
};

// The entry file's names of @p code. A variant that reads like the American English one is
// no translation (the store gives the untranslated name where a variant is missing), except
// for an English reader.
EntryNames entryNames(const QString &code)
{
    EntryNames names;
    const QString entryFile = LanguageEntry::locateEntryFile(code);
    if (entryFile.isEmpty() || !QFile::exists(entryFile)) {
        return names;
    }
    ZConfig entry(entryFile, ZConfig::SimpleConfig, QStandardPaths::GenericConfigLocation);
    const ZConfigGroup group(&entry, QStringLiteral("ZCM Locale"));
    const auto readIn = [&entry, &group](const QString &locale) {
        entry.setLocale(locale);
        return group.readEntry(QStringLiteral("Name"), QString());
    };
    const QString english = readIn(QStringLiteral("en_US"));
    const auto translated = [&english, &readIn](const QString &locale) {
        const QString name = readIn(locale);
        const bool englishReader = locale.startsWith(QLatin1String("en"))
            && (locale.size() == 2 || locale.at(2) == QLatin1Char('_'));
        return name != english || englishReader ? name : QString();
    };
    names.inInterface = translated(interfaceLocale());
    names.inOwn = translated(code == QLatin1String("en") ? QStringLiteral("en_US") : code);
    names.untranslated = english;
    return names;
}

} // namespace

void ZLanguageButton::insertLanguage(const QString &languageCode, const QString &name, int index)
{
    // Each language is named in the interface's language; its name in its own language goes
    // to the tool tip, for a reader who does not know the interface's.
    const EntryNames names = entryNames(languageCode);
    const QLocale locale(languageCode);
    const bool qtKnowsIt
        = LanguageEntry::isValidCode(languageCode) && locale != QLocale(QLocale::C);
    QString own = names.inOwn;
    if (own.isEmpty() && qtKnowsIt) {
        own = locale.nativeLanguageName();
    }
    QString text = name;
    bool appendCode = d->codesShown;
    if (text.isEmpty()) {
        text = names.inInterface;
    }
    if (text.isEmpty()) {
        text = own;
    }
    if (text.isEmpty()) {
        text = names.untranslated;
    }
    if (text.isEmpty() && qtKnowsIt) {
        text = QLocale::languageToString(locale.language());
    }
    if (text.isEmpty()) {
        text = languageCode;
        appendCode = false;
    }
    if (appendCode) {
        text += QLatin1String(" (") + languageCode + QLatin1Char(')');
    }

    if (index == -1) {
        // The first entry whose text is not less than the new one.
        const QList<QAction *> entries = d->menu->actions();
        int low = 0;
        int high = entries.size();
        while (low < high) {
            const int mid = (low + high) / 2;
            if (QString::localeAwareCompare(text, entries.at(mid)->text()) > 0) {
                low = mid + 1;
            } else {
                high = mid;
            }
        }
        index = low;
    }

    auto *action = new QAction(QIcon(), text, this);
    action->setData(QVariant(languageCode));
    action->setCheckable(true);
    if (!own.isEmpty() && own != text && !text.startsWith(own + QLatin1String(" ("))) {
        action->setToolTip(own);
        action->setStatusTip(own);
    }
    const QList<QAction *> entries = d->menu->actions();
    if (index >= 0 && index < entries.size()) {
        d->menu->insertAction(entries.at(index), action);
    } else {
        d->menu->addAction(action);
    }
    d->codes.append(languageCode);
}

void ZLanguageButton::insertSeparator(int index)
{
    const QList<QAction *> entries = d->menu->actions();
    if (index >= 0 && index < entries.size()) {
        d->menu->insertSeparator(entries.at(index));
    } else {
        d->menu->addSeparator();
    }
}

void ZLanguageButton::loadAllLanguages()
{
    const QStringList dirs = LanguageEntry::localeDirectories();
    for (const QString &dir : dirs) {
        const QStringList codes = LanguageEntry::installedCodes(dir, QDir::Name);
        for (const QString &code : codes) {
            insertLanguage(code, QString(), -1);
        }
    }
    // The menu keeps one entry per directory; the code list names each language once.
    d->codes.removeDuplicates();
    if (!d->localeSet) {
        // Nothing chosen by the application: the language the interface runs in, which is the
        // first of LANGUAGE (what ZApplicationLanguage::setUp() sets) or the default locale's,
        // with or without its territory.
        const QString first
            = QString::fromLatin1(qgetenv("LANGUAGE").left(256)).section(QLatin1Char(':'), 0, 0);
        const QString running = ZLocalizedString::isLanguageCode(first) ? first : QLocale().name();
        const QString language = running.section(QLatin1Char('_'), 0, 0)
                                     .section(QLatin1Char('.'), 0, 0)
                                     .section(QLatin1Char('@'), 0, 0);
        for (const QString &code : {running, language}) {
            if (d->codes.contains(code)) {
                setCurrentItem(code);
                return;
            }
        }
    }
    setCurrentItem(d->localeName);
}

void ZLanguageButton::setCurrentItem(const QString &languageCode)
{
    if (d->codes.isEmpty()) {
        return;
    }
    // The match is exact: with only "de" and "fr" inserted, "de_AT" is not found and the first
    // inserted code is taken.
    const QString code = d->codes.contains(languageCode) ? languageCode : d->codes.constFirst();
    const QList<QAction *> entries = d->menu->actions();
    for (QAction *action : entries) {
        // Where a code is listed more than once, the topmost entry wins.
        if (action->data().toString() == code) {
            d->setCurrentItem(action);
            return;
        }
    }
}

QString ZLanguageButton::current() const
{
    return d->currentCode.isEmpty() ? QStringLiteral("en") : d->currentCode;
}

bool ZLanguageButton::contains(const QString &languageCode) const
{
    return d->codes.contains(languageCode);
}

int ZLanguageButton::count() const
{
    return d->codes.count();
}

void ZLanguageButton::clear()
{
    d->codes.clear();
    // The menu deletes its separators; the entries are ours, and would pile up with every
    // clear-and-refill. Later, because clear() may run from a slot of an entry's own trigger.
    QList<QAction *> entries = d->menu->actions();
    // Separators have the menu as parent and are dropped from this list, since clear() below
    // deletes them. The list has to be taken before that call, which empties the menu.
    entries.removeIf([this](const QAction *action) { return action->parent() != this; });
    d->menu->clear();
    for (QAction *action : std::as_const(entries)) {
        action->deleteLater();
    }
    if (!d->textFixed) {
        d->pushButton->setText(QString());
    }
}

void ZLanguageButton::slotTriggered(QAction *action)
{
    if (!action) {
        return;
    }
    // The state changes before the signal, so a connected slot that asks current() already gets
    // the new code.
    d->setCurrentItem(action);
    Q_EMIT activated(d->currentCode);
}

void ZLanguageButton::slotHovered(QAction *action)
{
    if (!action) {
        return;
    }
    Q_EMIT highlighted(action->data().toString());
}

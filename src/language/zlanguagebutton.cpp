// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zlanguagebutton.h"
#include "zlanguageentry_p.h"

#include <zconfig.h>
#include <zconfiggroup.h>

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
    q->setFocusProxy(pushButton);
    q->setFocusPolicy(pushButton->focusPolicy());
}

ZLanguageButtonPrivate::~ZLanguageButtonPrivate()
{
    delete pushButton;
    delete menu;
}

void ZLanguageButtonPrivate::setCurrentItem(QAction *action)
{
    if (!action->data().isValid()) {
        return;
    }
    currentCode = action->data().toString();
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
}

void ZLanguageButton::showLanguageCodes(bool show)
{
    d->codesShown = show;
}

void ZLanguageButton::insertLanguage(const QString &languageCode, const QString &name, int index)
{
    QString text = name;
    bool appendCode = d->codesShown;
    if (text.isEmpty()) {
        const QString entryFile = LanguageEntry::locateEntryFile(languageCode);
        if (!entryFile.isEmpty() && QFile::exists(entryFile)) {
            // No locale set: the store's default decides which variant is read.
            ZConfig entry(entryFile, ZConfig::SimpleConfig, QStandardPaths::GenericConfigLocation);
            text = ZConfigGroup(&entry, QStringLiteral("ZCM Locale"))
                       .readEntry(QStringLiteral("Name"), QString());
        }
    }
    if (text.isEmpty()) {
        const QLocale locale(languageCode);
        if (locale == QLocale(QLocale::C)) {
            text = languageCode;
            appendCode = false;
        } else {
            text = locale.nativeLanguageName();
            if (text.isEmpty()) {
                text = QLocale::languageToString(locale.language());
            }
        }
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
    setCurrentItem(d->localeName);
}

void ZLanguageButton::setCurrentItem(const QString &languageCode)
{
    if (d->codes.isEmpty()) {
        return;
    }
    const QString code = d->codes.contains(languageCode) ? languageCode : d->codes.constFirst();
    const QList<QAction *> entries = d->menu->actions();
    for (QAction *action : entries) {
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

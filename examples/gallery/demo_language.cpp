// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Language selection: a button listing every installed language, named in its own words, and
// the chosen language's name in the gallery's language.

#include "galleryi18n.h"
#include "gallerywindow.h"

#include <zapplicationlanguage.h>
#include <zcoreconfigskeleton.h>
#include <zlanguagebutton.h>
#include <zlanguagename.h>

#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

namespace {

void installLanguage(GalleryWindow *window)
{
    ZCoreConfigSkeleton *settings = window->settings();
    settings->setCurrentGroup(QStringLiteral("Language"));
    ZConfigSkeletonItem *chosen
        = settings->addItemString(QStringLiteral("Language"), QStringLiteral("en"));

    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    auto *button = new ZLanguageButton(page);
    button->setObjectName(QStringLiteral("languageButton"));
    // The source language has no entry file; every other comes from the installed ones.
    button->insertLanguage(QStringLiteral("en"), QStringLiteral("English"));
    // The stored choice, checked: a value that is no language code is not one to select.
    const QString stored = ZApplicationLanguage::storedLanguage();
    button->setLocale(stored.isEmpty() ? QStringLiteral("en") : stored);
    button->loadAllLanguages();
    auto *name = new QLabel;
    auto *hovered = new QLabel;
    const auto showName = [name](const QString &code) {
        name->setText(i18nc("@label %1 is a language's name, %2 its code", "%1 (%2)")
                          .arg(ZLanguageName::nameForCode(code), code));
    };
    showName(button->current());
    layout->addRow(i18n("Language:"), button);
    layout->addRow(i18n("In the gallery's language:"), name);
    layout->addRow(i18n("Pointed at:"), hovered);
    layout->addRow(i18n("Installed:"),
        new QLabel(ZLanguageName::allLanguageCodes().join(QLatin1String(", "))));
    // What the menu shows: each language in the gallery's language, its own name as tool tip,
    // the current one checked; main() set the stored one up with one call.
    auto *how = new QLabel(
        i18n("Names follow the interface language; hover an entry for its own name. The stored "
             "language is set up at start by ZApplicationLanguage::setUpStoredLanguage()."));
    how->setWordWrap(true);
    layout->addRow(QString(), how);

    // The window's texts were translated when it was made: the choice applies at the next start.
    auto *restart = new QLabel;
    layout->addRow(QString(), restart);
    QObject::connect(button, &ZLanguageButton::activated, settings,
        [settings, chosen, showName, restart](const QString &code) {
            chosen->storeValue(code);
            settings->save();
            showName(code);
            restart->setText(i18n("The gallery speaks %1 from its next start.")
                                 .arg(ZLanguageName::nameForCode(code)));
        });
    QObject::connect(button, &ZLanguageButton::highlighted, hovered, &QLabel::setText);
    window->tabs()->addTab(page, galleryIcon({"preferences-desktop-locale"}), i18n("Language"));

    window->addScreenshot(
        QStringLiteral("languagemenu"), [window, page, button](const QString &path) {
            window->tabs()->setCurrentWidget(page);
            QMenu *menu = button->findChild<QPushButton *>()->menu();
            const QPoint below = button->mapTo(page, QPoint(0, button->height()));
            menu->popup(button->mapToGlobal(QPoint(0, button->height())));
            const QPixmap pagePicture = page->grab();
            const QPixmap menuPicture = menu->grab();
            menu->hide();
            QPixmap picture(
                pagePicture.width(), qMax(pagePicture.height(), below.y() + menuPicture.height()));
            picture.fill(page->palette().window().color());
            QPainter painter(&picture);
            painter.drawPixmap(0, 0, pagePicture);
            painter.drawPixmap(below, menuPicture);
            painter.end();
            return picture.save(path, "PNG");
        });
}

} // namespace

GALLERY_DEMO(80, "language", installLanguage);

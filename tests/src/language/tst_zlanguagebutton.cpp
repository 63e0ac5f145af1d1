// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "languagefixture.h"

#include <zlanguagebutton.h>

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace LanguageFixture;

// Checks the language button from outside, reading its push button, menu and actions through Qt's
// object tree. Entry files written into temporary data folders, together with LANGUAGE and the
// default locale, decide which languages are found, how they are named and which one becomes
// current. The tests cover the order of entries, their texts and tool tips, the current entry with
// its check mark, loading from the folders, and the signals a user's choice sends. Names are
// settled when an entry is inserted, so tests that change the locale put it back before they
// compare.
class tst_ZLanguageButton : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this before each data row as well, so entry files from one row cannot name or
    // add languages in the next.
    void init() { reset(); }

    void structure();
    void sortedInsertion_data();
    void sortedInsertion();
    void equalTextGoesBeforeItsEqual();
    void explicitIndexes_data();
    void explicitIndexes();
    void displayTexts_data();
    void displayTexts();
    void namesFollowTheInterfaceLanguage_data();
    void namesFollowTheInterfaceLanguage();
    void currentEntryIsChecked();
    void currentItem();
    void fixedText();
    void clear();
    void loadAllLanguages();
    void loadAllLanguagesSelectsTheRunningLanguage_data();
    void loadAllLanguagesSelectsTheRunningLanguage();
    void unsafeDirectoriesAreNotLoaded();
    void menuSignals();
};

namespace {

// Goes through the push button, so the result is null when that child is missing.
QMenu *menuOf(ZLanguageButton &button)
{
    auto *push = button.findChild<QPushButton *>();
    return push ? push->menu() : nullptr;
}

// The placeholder makes a missing push button show up as a readable mismatch instead of a crash.
QString buttonText(ZLanguageButton &button)
{
    auto *push = button.findChild<QPushButton *>();
    return push ? push->text() : QStringLiteral("<no push button>");
}

// Separators become "--", the same mark the data rows use, so one list can describe the whole menu
// in order.
QStringList menuTexts(ZLanguageButton &button)
{
    QStringList texts;
    const QList<QAction *> actions = menuOf(button)->actions();
    for (const QAction *action : actions) {
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    }
    return texts;
}

// Searches from the top and returns the first match, so of several entries with equal text it
// finds the uppermost; null when there is none.
QAction *entry(ZLanguageButton &button, const QString &text)
{
    const QList<QAction *> actions = menuOf(button)->actions();
    for (QAction *action : actions) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

void tst_ZLanguageButton::structure()
{
    QWidget parent;
    auto *button = new ZLanguageButton(&parent);

    // Applications connect by signature: the class's own signals and slots, in this order.
    const QMetaObject *meta = button->metaObject();
    QCOMPARE(meta->className(), "ZLanguageButton");
    QCOMPARE(meta->superClass(), &QWidget::staticMetaObject);
    QStringList methods;
    // Starting at methodOffset() leaves out what QWidget declares. The method type is put in front
    // of the signature, so a slot turned into a signal fails as surely as a changed order.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        methods << QString::number(int(method.methodType()))
                + QString::fromLatin1(method.methodSignature());
    }
    QCOMPARE(methods,
        QStringList({QString::number(QMetaMethod::Signal) + "activated(QString)",
            QString::number(QMetaMethod::Signal) + "highlighted(QString)",
            QString::number(QMetaMethod::Slot) + "slotTriggered(QAction*)",
            QString::number(QMetaMethod::Slot) + "slotHovered(QAction*)"}));
    // Equal numbers mean the class adds no properties to those it inherits.
    QCOMPARE(meta->propertyCount(), meta->propertyOffset());

    // Nothing but the push button, without margins; it takes the focus for the widget.
    auto *push = button->findChild<QPushButton *>();
    QVERIFY(push);
    auto *layout = qobject_cast<QHBoxLayout *>(button->layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), push);
    QCOMPARE(button->focusProxy(), push);
    QCOMPARE(button->focusPolicy(), push->focusPolicy());

    // Entries belong to the widget, not to the menu; push button and menu go first.
    QPointer<QMenu> menu = menuOf(*button);
    QVERIFY(menu);
    QCOMPARE(menu->parent(), button);
    button->insertLanguage(QStringLiteral("de"), QStringLiteral("Deutsch"));
    QAction *entry = menu->actions().constFirst();
    QCOMPARE(entry->parent(), button);
    // The language code travels in the action's data as a string, which is how the other tests
    // tell entries apart.
    QCOMPARE(entry->data().typeId(), QMetaType::QString);
    QVERIFY(entry->icon().isNull());
    // Guarded pointers turn null when their object dies, so they can still be asked in the middle
    // of the deletion below.
    QPointer<QPushButton> pushGuard = push;
    bool menuGoneFirst = false;
    // Runs while the button is being deleted, at the moment the entry dies. The flag becomes true
    // only if the menu and the push button are gone by then, and stays false if the entry is never
    // destroyed.
    connect(entry, &QObject::destroyed, this,
        [&]() { menuGoneFirst = menu.isNull() && pushGuard.isNull(); });
    delete button;
    QVERIFY(menuGoneFirst);
}

void tst_ZLanguageButton::sortedInsertion_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ascending") << QStringList {"Basque", "Czech", "Dutch"}
                               << QStringList {"Basque", "Czech", "Dutch"};
    QTest::newRow("descending") << QStringList {"Dutch", "Czech", "Basque"}
                                << QStringList {"Basque", "Czech", "Dutch"};
    // When "Czech" arrives the menu holds "Arabic", "Basque" and "Dutch". The first text not less
    // than it is "Dutch" at index 2, so it goes in there and "Dutch" moves to 3.
    QTest::newRow("just before the last") << QStringList {"Arabic", "Basque", "Dutch", "Czech"}
                                          << QStringList {"Arabic", "Basque", "Czech", "Dutch"};
    QTest::newRow("before the last of two")
        << QStringList {"Arabic", "Dutch", "Czech"} << QStringList {"Arabic", "Czech", "Dutch"};
    QTest::newRow("new first") << QStringList {"Czech", "Dutch", "Basque", "Arabic"}
                               << QStringList {"Arabic", "Basque", "Czech", "Dutch"};
    // The texts alone cannot show which of the two came first; equalTextGoesBeforeItsEqual()
    // checks that by code.
    QTest::newRow("equal texts") << QStringList {"Czech", "Basque", "Czech"}
                                 << QStringList {"Basque", "Czech", "Czech"};
    QTest::newRow("many") << QStringList {"Hindi", "Greek", "Frisian", "Estonian", "Irish",
        "Arabic", "Danish", "Basque", "Czech"}
                          << QStringList {"Arabic", "Basque", "Czech", "Danish", "Estonian",
                                 "Frisian", "Greek", "Hindi", "Irish"};
    // "--" appends a separator: its empty text takes part in the search like any entry.
    QTest::newRow("after a leading separator") << QStringList {"--", "Dutch", "Basque", "Czech"}
                                               << QStringList {"--", "Basque", "Czech", "Dutch"};
    // For "Czech", both "Basque" and the separator's empty text are less and "Dutch" is not, so it
    // goes in at index 2. The names before and after a separator are thus not sorted as separate
    // groups.
    QTest::newRow("after a separator in the middle") << QStringList {
        "Basque", "--", "Dutch", "Czech"} << QStringList {"Basque", "--", "Czech", "Dutch"};
}

void tst_ZLanguageButton::sortedInsertion()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    ZLanguageButton button;
    for (const QString &name : names) {
        if (name == QLatin1String("--")) {
            button.insertSeparator();
        } else {
            // Derives a code from the name, for example "du" from "Dutch", so the check at the end
            // can work out the expected code from the text alone.
            button.insertLanguage(name.left(2).toLower(), name);
        }
    }
    QCOMPARE(menuTexts(button), expected);
    // Separators are menu actions but not languages: four names with one "--" among them give a
    // count of 3.
    QCOMPARE(button.count(), names.size() - int(names.count(QStringLiteral("--"))));
    // Each entry carries its code.
    QCOMPARE(entry(button, expected.constLast())->data().toString(),
        expected.constLast().left(2).toLower());
}

void tst_ZLanguageButton::equalTextGoesBeforeItsEqual()
{
    // The sorted place is the first entry whose text is not less than the new one: of two
    // entries with the same text, the later goes first. Only the codes tell them apart.
    ZLanguageButton button;
    button.insertLanguage(QStringLiteral("cs"), QStringLiteral("Czech"));
    button.insertLanguage(QStringLiteral("eu"), QStringLiteral("Basque"));
    button.insertLanguage(QStringLiteral("cz"), QStringLiteral("Czech"));
    button.insertLanguage(QStringLiteral("c1"), QStringLiteral("Czech"));
    QStringList codes;
    for (const QAction *action : menuOf(button)->actions()) {
        codes.append(action->data().toString());
    }
    // The menu grows as cs; eu, cs; eu, cz, cs; eu, c1, cz, cs. Each new "Czech" stops at the
    // uppermost equal text and goes in front of it.
    QCOMPARE(codes, (QStringList {"eu", "c1", "cz", "cs"}));
}

void tst_ZLanguageButton::explicitIndexes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<QStringList>("expected");
    // Starting from "B", "C", "D".
    QTest::newRow("top") << 0 << false << QStringList {"X", "B", "C", "D"};
    // The index names the entry the new one goes in front of: 2 is "D", so "X" comes before it and
    // "D" moves to 3.
    QTest::newRow("middle") << 2 << false << QStringList {"B", "C", "X", "D"};
    QTest::newRow("last position") << 2 << false << QStringList {"B", "C", "X", "D"};
    QTest::newRow("count appends") << 3 << false << QStringList {"B", "C", "D", "X"};
    // An index past the end is no error; 42 acts like the count itself.
    QTest::newRow("beyond appends") << 42 << false << QStringList {"B", "C", "D", "X"};
    QTest::newRow("below -1 appends") << -2 << false << QStringList {"B", "C", "D", "X"};
    QTest::newRow("separator at top") << 0 << true << QStringList {"--", "B", "C", "D"};
    QTest::newRow("separator in the middle") << 1 << true << QStringList {"B", "--", "C", "D"};
    QTest::newRow("separator at count") << 3 << true << QStringList {"B", "C", "D", "--"};
    QTest::newRow("separator -1") << -1 << true << QStringList {"B", "C", "D", "--"};
}

void tst_ZLanguageButton::explicitIndexes()
{
    QFETCH(int, index);
    QFETCH(bool, separator);
    QFETCH(QStringList, expected);
    ZLanguageButton button;
    // Inserted in alphabetical order, so the sorted places match the order of insertion and the
    // indexes in the rows are easy to follow.
    for (const char *name : {"B", "C", "D"}) {
        button.insertLanguage(QString::fromLatin1(name).toLower(), QString::fromLatin1(name));
    }
    if (separator) {
        button.insertSeparator(index);
    } else {
        button.insertLanguage(QStringLiteral("x"), QStringLiteral("X"), index);
    }
    QCOMPARE(menuTexts(button), expected);
    QCOMPARE(button.count(), separator ? 3 : 4);
}

// Names in the interface's language (the default locale's, German here), the language's own
// name as the tool tip.
void tst_ZLanguageButton::displayTexts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("showCodes");
    QTest::addColumn<QByteArray>("entryFile");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("toolTip");
    // The interface is German in this test, so "Name[de]" should win. The plain "Name" has a text
    // of its own, which makes a wrong pick visible at once.
    const QByteArray entry = "[ZCM Locale]\nName=Germanic (entry)\nName[de]=Deutsch (Eintrag)\n";
    const QByteArray french = "[ZCM Locale]\nName=French\nName[de]=Französisch\n"
                              "Name[fr]=Français (entrée)\nName[ja]=フランス語\n";
    // A name given by the caller wins over the entry file, but the file still supplies the
    // language's own name for the tool tip.
    QTest::newRow("explicit name") << "de"
                                   << "Tedesco" << false << entry << "Tedesco"
                                   << "Deutsch (Eintrag)";
    // The code goes after the name in brackets. An empty tool tip in a row means that none is
    // expected beyond the entry's own text.
    QTest::newRow("explicit name with code") << "de"
                                             << "Deutsch" << true << QByteArray() << "Deutsch (de)"
                                             << "";
    QTest::newRow("entry file") << "de"
                                << "" << false << entry << "Deutsch (Eintrag)"
                                << "";
    QTest::newRow("entry file with code") << "de"
                                          << "" << true << entry << "Deutsch (Eintrag) (de)"
                                          << "";
    QTest::newRow("entry file with variants")
        << "de"
        << "" << false
        << QByteArray("[ZCM Locale]\nName=Germanic (entry)\nName[de]=Deutsch (Eintrag)\n"
                      "Name[en_US]=German (US)\nName[en]=German (en)\nName[C]=German (C)\n")
        << "Deutsch (Eintrag)"
        << "";
    // The German interface shows "Name[de]", and because this differs from the language's own
    // name, "Name[fr]" becomes the tool tip.
    QTest::newRow("another language, in the interface's")
        << "fr"
        << "" << false << french << QString::fromUtf8("Französisch")
        << QString::fromUtf8("Français (entrée)");
    QTest::newRow("another language, no entry: own name")
        << "fr"
        << "" << false << QByteArray() << QString::fromUtf8("français") << "";
    // The file has just the plain "Name", which is not in the interface's language. For a code Qt
    // knows, Qt's own name for the language is preferred to it.
    QTest::newRow("untranslated entry: own name from Qt")
        << "fr"
        << "" << false << QByteArray("[ZCM Locale]\nName=French\n") << QString::fromUtf8("français")
        << "";
    QTest::newRow("no entry: native name") << "de"
                                           << "" << false << QByteArray() << "Deutsch"
                                           << "";
    QTest::newRow("entry without a name")
        << "fr"
        << "" << true << QByteArray("[ZCM Locale]\n") << QString::fromUtf8("français (fr)") << "";
    // With neither a file nor a name from Qt, the code itself is the text, and it is not repeated
    // in brackets although codes are switched on.
    QTest::newRow("unknown code shows bare") << "qqq"
                                             << "" << true << QByteArray() << "qqq"
                                             << "";
    // Here the plain "Name" is used, unlike for "fr" above, because Qt has no name to offer for
    // this code.
    QTest::newRow("unknown code with entry")
        << "qqq"
        << "" << false << QByteArray("[ZCM Locale]\nName=Q Language\n") << "Q Language"
        << "";
    // The entry file does exist at the place this path leads to, so the bare text shows that it
    // was not read.
    QTest::newRow("unsafe code shows bare") << "../de"
                                            << "" << true << entry << "../de"
                                            << "";
}

void tst_ZLanguageButton::displayTexts()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(bool, showCodes);
    QFETCH(QByteArray, entryFile);
    QFETCH(QString, expected);
    QFETCH(QString, toolTip);
    // Rows with an empty entry file write nothing here, and the helper still reports success.
    QVERIFY(writeEntry(dataHome(), code, entryFile));
    // Left out for "de" because it would overwrite the row's own file.
    if (code != QLatin1String("de")) {
        QVERIFY(writeEntry(dataHome(), QStringLiteral("de"),
            "[ZCM Locale]\nName=Germanic (entry)\n")); // what "../de" might reach
    }
    // A default-constructed QLocale is a copy of the current default, so this keeps the value to
    // put back later.
    const QLocale savedLocale;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    ZLanguageButton button;
    button.showLanguageCodes(showCodes);
    button.insertLanguage(code, name);
    // Put back before the comparisons, since a failing QCOMPARE leaves the function at once and
    // would hand German on to the following tests. The entry keeps the text it got on insertion.
    QLocale::setDefault(savedLocale);
    QCOMPARE(menuTexts(button), QStringList {expected});
    QAction *action = menuOf(button)->actions().constFirst();
    // QAction returns its text as the tool tip when none was set, so that is what an empty
    // expectation stands for.
    QCOMPARE(action->toolTip(), toolTip.isEmpty() ? action->text() : toolTip);
    // QMenu does not show the tool tips of its actions unless this is switched on.
    QVERIFY(menuOf(button)->toolTipsVisible());
}

// The same entry files name every language in whichever language the interface speaks; where
// a file has no name in that language, the language's own name stands in.
void tst_ZLanguageButton::namesFollowTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("German") << "de_DE" << QStringList {"Französisch", "Japanisch"};
    // The Japanese file has no "Name[fr]", so that entry falls back to "Name[ja]", the language's
    // own name, while the French one finds "Name[fr]".
    QTest::newRow("French") << "fr_FR" << QStringList {"Français (entrée)", "日本語 (エントリ)"};
    QTest::newRow("Japanese") << "ja_JP" << QStringList {"フランス語", "日本語 (エントリ)"};
    // Neither file has a "Name[en]"; for an English interface the plain "Name" counts as the
    // English one.
    QTest::newRow("English") << "en_US" << QStringList {"French", "Japanese"};
}

void tst_ZLanguageButton::namesFollowTheInterfaceLanguage()
{
    QFETCH(QString, interface);
    QFETCH(QStringList, expected);
    QVERIFY(writeEntry(dataHome(), QStringLiteral("fr"),
        "[ZCM Locale]\nName=French\nName[de]=Französisch\nName[fr]=Français (entrée)\n"
        "Name[ja]=フランス語\n"));
    QVERIFY(writeEntry(dataHome(), QStringLiteral("ja"),
        "[ZCM Locale]\nName=Japanese\nName[de]=Japanisch\nName[ja]=日本語 (エントリ)\n"));
    const QLocale savedLocale;
    QLocale::setDefault(QLocale(interface));
    ZLanguageButton button;
    // Fixed positions keep French above Japanese whatever their names turn out to be, so the rows
    // need not follow the sorting. The empty name asks for a looked-up one.
    button.insertLanguage(QStringLiteral("fr"), QString(), 0);
    button.insertLanguage(QStringLiteral("ja"), QString(), 1);
    QLocale::setDefault(savedLocale);
    QCOMPARE(menuTexts(button), expected);
}

void tst_ZLanguageButton::currentItem()
{
    ZLanguageButton button;
    // The value before anything is inserted or chosen; it need not be the code of an entry.
    QCOMPARE(button.current(), QStringLiteral("en"));
    button.setCurrentItem(QStringLiteral("de")); // empty button: nothing happens
    QCOMPARE(button.current(), QStringLiteral("en"));

    // Inserted first but sorted below "Deutsch", which lets the fallback further down tell the
    // first inserted language from the first menu entry.
    button.insertLanguage(QStringLiteral("nl"), QStringLiteral("Nederlands"));
    button.insertLanguage(QStringLiteral("de"), QStringLiteral("Deutsch"));
    button.insertSeparator();
    QCOMPARE(menuTexts(button).constFirst(), QStringLiteral("Deutsch"));
    QVERIFY(button.contains(QStringLiteral("nl")));
    QVERIFY(!button.contains(QStringLiteral("NL")));

    button.setCurrentItem(QStringLiteral("de"));
    QCOMPARE(button.current(), QStringLiteral("de"));
    QCOMPARE(buttonText(button), QStringLiteral("Deutsch"));

    // Unknown codes select the first inserted language, not the first menu entry.
    button.setCurrentItem(QStringLiteral("fr"));
    QCOMPARE(button.current(), QStringLiteral("nl"));
    QCOMPARE(buttonText(button), QStringLiteral("Nederlands"));

    // Codes are compared in their letter case: "DE" is not an inserted code.
    button.setCurrentItem(QStringLiteral("de"));
    button.setCurrentItem(QStringLiteral("DE"));
    QCOMPARE(button.current(), QStringLiteral("nl"));
}

// The menu marks the current entry, and only that one, however it became current.
void tst_ZLanguageButton::currentEntryIsChecked()
{
    ZLanguageButton button;
    button.insertLanguage(QStringLiteral("nl"), QStringLiteral("Nederlands"));
    button.insertLanguage(QStringLiteral("de"), QStringLiteral("Deutsch"));
    button.insertSeparator();
    // The index -2 appends, which keeps this entry below the separator. Sorting by text would have
    // put it in front of "Nederlands".
    button.insertLanguage(QStringLiteral("fr"), QStringLiteral("Français"), -2);
    // Returns a list rather than a single code, so a second mark left behind would fail the
    // comparison too.
    const auto checked = [&button]() {
        QStringList codes;
        const QList<QAction *> actions = menuOf(button)->actions();
        for (const QAction *action : actions) {
            if (action->isChecked()) {
                codes << action->data().toString();
            }
        }
        return codes;
    };
    // Inserting entries marks none of them; a mark comes with a choice.
    QCOMPARE(checked(), QStringList());
    button.setCurrentItem(QStringLiteral("de"));
    QCOMPARE(checked(), QStringList {"de"});
    button.setCurrentItem(QStringLiteral("xx")); // the first inserted one
    QCOMPARE(checked(), QStringList {"nl"});
    QAction *french = entry(button, QString::fromUtf8("Français"));
    QVERIFY(french && french->isCheckable());
    // Acts like a user picking the entry, the other way to become current besides
    // setCurrentItem().
    french->trigger();
    QCOMPARE(checked(), QStringList {"fr"});
    // A checkable action on its own is switched off by a second trigger(), so the mark has to be
    // held against that.
    french->trigger(); // choosing the current one again keeps its mark
    QCOMPARE(checked(), QStringList {"fr"});
    QCOMPARE(button.current(), QStringLiteral("fr"));
}

void tst_ZLanguageButton::fixedText()
{
    // A fixed text can come from the constructor or from setText(); after the set-up both buttons
    // must behave alike.
    for (bool viaConstructor : {true, false}) {
        std::unique_ptr<ZLanguageButton> made(
            viaConstructor ? new ZLanguageButton(QStringLiteral("Language")) : new ZLanguageButton);
        ZLanguageButton &button = *made;
        if (!viaConstructor) {
            // Shows that the button's text follows the current entry until setText() is called,
            // which then replaces the language name already displayed.
            button.insertLanguage(QStringLiteral("fr"), QStringLiteral("Francais"));
            button.setCurrentItem(QStringLiteral("fr"));
            QCOMPARE(buttonText(button), QStringLiteral("Francais")); // not fixed yet
            button.setText(QStringLiteral("Language"));
        }
        button.insertLanguage(QStringLiteral("de"), QStringLiteral("Deutsch"));
        button.insertLanguage(QStringLiteral("nl"), QStringLiteral("Nederlands"));
        QSignalSpy activated(&button, &ZLanguageButton::activated);
        // The choice changes current() and is signalled as usual; a fixed text affects nothing but
        // what the button displays.
        entry(button, QStringLiteral("Nederlands"))->trigger();
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("nl"));
        QCOMPARE(button.current(), QStringLiteral("nl"));
        QCOMPARE(buttonText(button), QStringLiteral("Language"));
        button.setCurrentItem(QStringLiteral("de"));
        QCOMPARE(button.current(), QStringLiteral("de"));
        QCOMPARE(buttonText(button), QStringLiteral("Language"));
        QCOMPARE(activated.count(), 1); // only the user's choice is signalled
        // Without a fixed text the same call leaves the button blank, as the test of clear()
        // shows.
        button.clear();
        QCOMPARE(buttonText(button), QStringLiteral("Language"));
    }
}

void tst_ZLanguageButton::clear()
{
    ZLanguageButton button;
    button.insertLanguage(QStringLiteral("de"), QStringLiteral("Deutsch"));
    button.insertSeparator();
    button.insertLanguage(QStringLiteral("nl"), QStringLiteral("Nederlands"));
    button.setCurrentItem(QStringLiteral("nl"));
    button.clear();
    QCOMPARE(button.count(), 0);
    QVERIFY(!button.contains(QStringLiteral("de")));
    QVERIFY(!button.contains(QStringLiteral("nl")));
    QVERIFY(menuOf(button)->actions().isEmpty());
    QCOMPARE(buttonText(button), QString());
    // The current code outlives its entry: current() still answers "nl" although contains() denies
    // it.
    QCOMPARE(button.current(), QStringLiteral("nl"));

    // Refilling does not pile up the old entries.
    button.insertLanguage(QStringLiteral("fr"), QStringLiteral("Francais"));
    // Actions removed with deleteLater() would still be children here, because no event loop has
    // run since. Sending the deferred deletions makes the count below meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Restricted to direct children because the menu below owns an action of its own, which is no
    // language entry.
    QCOMPARE(button.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    button.setCurrentItem(QStringLiteral("fr"));
    QCOMPARE(buttonText(button), QStringLiteral("Francais"));
}

void tst_ZLanguageButton::loadAllLanguages()
{
    const QByteArray de = "[ZCM Locale]\nName=Deutsch (entry)\n";
    QVERIFY(writeEntry(systemDir(1), QStringLiteral("nl"), "[ZCM Locale]\nName=Nederlands\n"));
    QVERIFY(writeEntry(systemDir(1), QStringLiteral("de"), de));
    QVERIFY(writeEntry(systemDir(2), QStringLiteral("de"), de));
    QVERIFY(writeEntry(systemDir(2), QStringLiteral("fr"), "[ZCM Locale]\nName=Francais\n"));
    // A language folder without an entry file, which loading must pass over.
    QVERIFY(QDir().mkpath(systemDir(2) + QStringLiteral("/locale/it")));

    {
        ZLanguageButton button;
        // Set before loading, because loading is what makes this code the current one.
        button.setLocale(QStringLiteral("fr"));
        button.loadAllLanguages();
        QCOMPARE(button.count(), 3);
        QVERIFY(!button.contains(QStringLiteral("it")));
        QCOMPARE(menuTexts(button),
            QStringList({"Deutsch (entry)", "Deutsch (entry)", "Francais", "Nederlands"}));
        QCOMPARE(button.current(), QStringLiteral("fr"));
        QCOMPARE(buttonText(button), QStringLiteral("Francais"));
    }
    {
        // A locale with territory usually has no directory: the first inserted code wins.
        ZLanguageButton button;
        // The code is compared as it stands and not shortened to "fr", so nothing matches although
        // French is there. The running language, tested below, is treated differently.
        button.setLocale(QStringLiteral("fr_FR"));
        button.loadAllLanguages();
        QCOMPARE(button.current(), QStringLiteral("de"));
    }
}

// Without setLocale(), the language the interface runs in is current and checked, also when
// it is named with a territory.
void tst_ZLanguageButton::loadAllLanguagesSelectsTheRunningLanguage_data()
{
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QString>("defaultLocale");
    QTest::addColumn<QString>("expected");
    // Dutch is installed too, so getting "fr" shows that LANGUAGE goes before the default locale.
    QTest::newRow("LANGUAGE") << QByteArray("fr") << "nl_NL"
                              << "fr";
    // LANGUAGE is a list separated by colons. Its first item "fr_CA" has no folder and is
    // shortened to "fr"; "de" is installed as well, so the shortening comes before a move to the
    // next item.
    QTest::newRow("LANGUAGE with territory") << QByteArray("fr_CA:de") << "nl_NL"
                                             << "fr";
    QTest::newRow("default locale") << QByteArray() << "nl_NL"
                                    << "nl";
    // An item that is no language code is passed over, and the default locale "fr_FR" decides,
    // again shortened to "fr".
    QTest::newRow("LANGUAGE no code") << QByteArray("../x") << "fr_FR"
                                      << "fr";
    // Neither source names an installed language, so the choice falls to the first one inserted.
    QTest::newRow("not installed: the first inserted") << QByteArray("ja") << "ja_JP"
                                                       << "de";
}

void tst_ZLanguageButton::loadAllLanguagesSelectsTheRunningLanguage()
{
    QFETCH(QByteArray, language);
    QFETCH(QString, defaultLocale);
    QFETCH(QString, expected);
    QVERIFY(writeEntry(systemDir(1), QStringLiteral("de"), "[ZCM Locale]\nName=Deutsch\n"));
    QVERIFY(writeEntry(systemDir(1), QStringLiteral("fr"), "[ZCM Locale]\nName=Francais\n"));
    QVERIFY(writeEntry(systemDir(1), QStringLiteral("nl"), "[ZCM Locale]\nName=Nederlands\n"));
    const QByteArray savedLanguage = qgetenv("LANGUAGE");
    const QLocale savedLocale;
    // Both sources are in place before the button exists and stay until loading has finished.
    qputenv("LANGUAGE", language);
    QLocale::setDefault(QLocale(defaultLocale));
    ZLanguageButton button;
    button.loadAllLanguages();
    // Put back before the comparisons, because a failing one returns early and would leave the
    // changed environment to later tests.
    qputenv("LANGUAGE", savedLanguage);
    QLocale::setDefault(savedLocale);
    QCOMPARE(button.current(), expected);
    QStringList checked;
    const QList<QAction *> actions = menuOf(button)->actions();
    for (const QAction *action : actions) {
        if (action->isChecked()) {
            checked << action->data().toString();
        }
    }
    // Comparing whole lists also rules out a second checked entry.
    QCOMPARE(checked, QStringList {expected});
}

void tst_ZLanguageButton::unsafeDirectoriesAreNotLoaded()
{
    const QByteArray entry = "[ZCM Locale]\nName=X\n";
    // Lies directly in the data folder, where a folder name of ".." under "locale" would lead.
    QVERIFY(writeFile(dataHome(), QStringLiteral("zr6_entry.desktop"), entry));
    // A folder name with a blank is no language code, so its valid entry file must not count.
    // "sr@latin" shows that a modifier after "@" is accepted.
    QVERIFY(writeEntry(dataHome(), QStringLiteral("de x"), entry));
    QVERIFY(writeEntry(dataHome(), QStringLiteral("sr@latin"), entry));
    ZLanguageButton button;
    button.loadAllLanguages();
    QCOMPARE(button.count(), 1);
    QVERIFY(button.contains(QStringLiteral("sr@latin")));
}

void tst_ZLanguageButton::menuSignals()
{
    ZLanguageButton button;
    button.insertLanguage(QStringLiteral("de"), QStringLiteral("Deutsch"));
    button.insertSeparator();
    button.insertLanguage(QStringLiteral("nl"), QStringLiteral("Nederlands"), -2);
    button.setCurrentItem(QStringLiteral("de"));
    // The mouse steps below need real windows on the screen, so the button is shown and waited for
    // first.
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    // Created after setCurrentItem(), so the counts start with what the mouse does.
    QSignalSpy activated(&button, &ZLanguageButton::activated);
    QSignalSpy highlighted(&button, &ZLanguageButton::highlighted);
    QMenu *menu = menuOf(button);
    // popup() returns at once, whereas exec() would block until the menu closes and the mouse
    // steps would never run.
    menu->popup(button.mapToGlobal(QPoint(0, button.height())));
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    QAction *nl = entry(button, QStringLiteral("Nederlands"));
    // In the menu's own coordinates, and valid because the menu is already laid out and shown.
    const QPoint nlCenter = menu->actionGeometry(nl).center();
    // Through the menu's window: a pointer can be moved on every platform but not warped on all
    // (Wayland).
    QTest::mouseMove(menu->windowHandle(), nlCenter);
    // The move reaches the menu through the event loop, so the check is repeated until the signal
    // arrives or the time runs out.
    QTRY_COMPARE(highlighted.count(), 1);
    QCOMPARE(highlighted.at(0).at(0).toString(), QStringLiteral("nl"));
    // Pointing at an entry reports it but chooses nothing: the current language stays and
    // activated() is silent.
    QCOMPARE(button.current(), QStringLiteral("de"));
    QCOMPARE(activated.count(), 0);

    // Sent to the same point, so the entry just highlighted is the one chosen.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, nlCenter);
    QTRY_COMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toString(), QStringLiteral("nl"));
    QCOMPARE(button.current(), QStringLiteral("nl"));
    QCOMPARE(buttonText(button), QStringLiteral("Nederlands"));
    QTRY_VERIFY(!menu->isVisible());
}

QTEST_MAIN(tst_ZLanguageButton)
#include "tst_zlanguagebutton.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcodecaction.h"

#include <zcharsets.h>
#include <zencodingprober.h>

#include <QActionGroup>
#include <QDialog>
#include <QMenu>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <clocale>

namespace {

// The encoding items of a script submenu (without "Autodetect" and separators).
QStringList encodingTexts(QAction *scriptAction)
{
    QStringList texts;
    const QList<QAction *> items = scriptAction->menu<QMenu *>()->actions();
    for (QAction *item : items) {
        // Autodetect items carry their prober type as data while encoding items carry none, so
        // this test tells them apart without relying on translated texts.
        if (!item->isSeparator() && item->data().isNull()) {
            texts.append(item->text());
        }
    }
    return texts;
}

// Looks through the submenus and returns the first encoding item with exactly this text, or null
// for an unknown name. "Default" is passed over because it has no submenu. Callers that trigger
// the result directly rely on the name coming from the charsets list.
QAction *encodingItem(ZCodecAction &action, const QString &name)
{
    const QList<QAction *> topLevel = action.actions();
    for (QAction *script : topLevel) {
        if (QMenu *menu = script->menu<QMenu *>()) {
            const QList<QAction *> items = menu->actions();
            for (QAction *item : items) {
                // Without the data check, the name "Autodetect" would match a prober item.
                if (item->text() == name && item->data().isNull()) {
                    return item;
                }
            }
        }
    }
    return nullptr;
}

// The texts of every checked item of the menu, its submenus included.
QStringList checkMarks(ZCodecAction &action)
{
    QStringList checked;
    const QList<QAction *> topLevel = action.actions();
    for (QAction *item : topLevel) {
        // The script's own mark comes before those of its submenu, so one chosen encoding yields
        // two entries: the script's text, then "script > encoding". Comparing the whole list
        // therefore also catches marks left behind elsewhere.
        if (item->isChecked()) {
            checked.append(item->text());
        }
        if (QMenu *menu = item->menu<QMenu *>()) {
            const QList<QAction *> items = menu->actions();
            for (QAction *sub : items) {
                if (sub->isChecked()) {
                    checked.append(item->text() + QLatin1String(" > ") + sub->text());
                }
            }
        }
    }
    return checked;
}

} // namespace

// Compares the menu of ZCodecAction with the list from ZCharsets and follows a choice through its
// signals, check marks, codecName property and prober type. The tests build their own actions, but
// they share the ZCharsets object and the process environment, so a changed language has to be put
// back before later menus are made. Lists from encodingsByScript() hold the script's name first
// and its encodings after it.
class TestCodecAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuFollowsTheCharsets_data();
    void menuFollowsTheCharsets();
    void setCurrentCodec();
    void choosingFromTheMenu();
    void choicesAndSignals_data();
    void choicesAndSignals();
    void oneCheckMark();
    void chosenItemDeleted();
    void metaObject();
    void germanTexts();
    void reopenWithEncoding();
};

// The same checks run with and without prober items, as the flag must change nothing else in the
// menu.
void TestCodecAction::menuFollowsTheCharsets_data()
{
    QTest::addColumn<bool>("autodetect");
    QTest::newRow("without autodetection") << false;
    QTest::newRow("with autodetection") << true;
}

void TestCodecAction::menuFollowsTheCharsets()
{
    QFETCH(bool, autodetect);
    ZCodecAction action(QStringLiteral("&Encoding"), nullptr, autodetect);
    QCOMPARE(action.metaObject()->className(), "ZCodecAction");
    QCOMPARE(action.text(), QStringLiteral("&Encoding"));

    const QList<QStringList> scripts = ZCharsets::charsets()->encodingsByScript();
    QVERIFY(!scripts.isEmpty());
    const QList<QAction *> topLevel = action.actions();
    // One entry for "Default" plus one for each script, so script i sits at top-level position i +
    // 1.
    QCOMPARE(topLevel.size(), scripts.size() + 1);
    QCOMPARE(topLevel.at(0)->text(), QStringLiteral("Default"));
    QVERIFY(!topLevel.at(0)->menu<QMenu *>());
    QCOMPARE(action.currentItem(), 0);
    QVERIFY(action.currentCodecName().isEmpty());

    int autodetectItems = 0;
    for (int i = 0; i < scripts.size(); ++i) {
        QAction *script = topLevel.at(i + 1);
        QVERIFY(qobject_cast<ZSelectAction *>(script));
        QCOMPARE(script->parent(), &action);
        QVERIFY(script->isCheckable());
        QCOMPARE(script->text(), scripts.at(i).first());
        // mid(1) drops the script's name, leaving the encodings in the order in which the submenu
        // has to show them.
        QCOMPARE(encodingTexts(script), scripts.at(i).mid(1));

        const QList<QAction *> items = script->menu<QMenu *>()->actions();
        // A script without a prober gives None and must get no Autodetect item even when
        // autodetection was asked for.
        const auto type = ZEncodingProber::proberTypeForName(script->text());
        const bool expectAutodetect = autodetect && type != ZEncodingProber::None;
        // Comparing two booleans checks both directions: the item has to be there when expected
        // and absent when not.
        QCOMPARE(items.at(0)->text() == QLatin1String("Autodetect"), expectAutodetect);
        // The size check keeps at(1) within range for a script that has a single encoding.
        QCOMPARE(items.size() > 1 && items.at(1)->isSeparator(), expectAutodetect);
        if (expectAutodetect) {
            QCOMPARE(items.at(0)->data(), QVariant::fromValue(uint(type)));
            // A QVariant holding an int could compare equal to one holding a uint, so the stored
            // type is checked separately.
            QCOMPARE(items.at(0)->data().metaType(), QMetaType::fromType<uint>());
            ++autodetectItems;
        }
        const auto separators = std::count_if(
            items.cbegin(), items.cend(), [](QAction *item) { return item->isSeparator(); });
        // Counting over the whole submenu rules out further separators between the encodings.
        QCOMPARE(int(separators), expectAutodetect ? 1 : 0);
        // A script list of five strings, its name and four encodings, gives four items, or six
        // with the Autodetect item and its separator.
        QCOMPARE(items.size(), scripts.at(i).size() - 1 + (expectAutodetect ? 2 : 0));
    }
    // Keeps the loop from passing without having tested anything: with autodetection on, at least
    // one script must have shown the item.
    QCOMPARE(autodetectItems > 0, autodetect);
}

// Selecting in code changes the current encoding but emits none of the signals that a choice from
// the menu does. Names that do not match return false and leave the current encoding as it was.
void TestCodecAction::setCurrentCodec()
{
    ZCodecAction action(nullptr);
    const QList<QStringList> scripts = ZCharsets::charsets()->encodingsByScript();
    // Position 0 is the script's name, so the first encoding is at 1.
    const QString first = scripts.first().at(1);
    const QString last = scripts.last().last();
    QSignalSpy texts(&action, &ZSelectAction::textTriggered);
    QSignalSpy names(&action, &ZCodecAction::codecNameTriggered);
    QSignalSpy defaults(&action, &ZCodecAction::defaultItemTriggered);

    QVERIFY(!action.setCurrentCodec(QString()));
    QVERIFY(!action.setCurrentCodec(QStringLiteral("Default"))); // has no menu
    QVERIFY(!action.setCurrentCodec(QStringLiteral("no-such-encoding")));
    // Builds another spelling of a known name: "KOI8-R" would become "koi8-r", and a name already
    // in lower case is turned to upper case. The lookup is case-sensitive, so this has to fail.
    QVERIFY(!action.setCurrentCodec(first.toLower() == first ? first.toUpper() : first.toLower()));
    QVERIFY(action.currentCodecName().isEmpty());

    // The last name comes twice because selecting the current encoding again still has to return
    // true.
    for (const QString &name : {first, last, last}) {
        QVERIFY(action.setCurrentCodec(name));
        QCOMPARE(action.currentCodecName(), name);
        QCOMPARE(action.property("codecName").toString(), name);
        QVERIFY(encodingItem(action, name)->isChecked());
    }
    QCOMPARE(texts.size(), 0);
    QCOMPARE(names.size(), 0);
    QCOMPARE(defaults.size(), 0);

    // Through the property as well.
    QVERIFY(action.setProperty("codecName", first));
    QCOMPARE(action.currentCodecName(), first);
    // The result is not checked here, since setProperty() does not report whether the setter
    // accepted the value. Reading the codec name back shows that it was refused.
    action.setProperty("codecName", QStringLiteral("no-such-encoding"));
    QCOMPARE(action.currentCodecName(), first);
    QCOMPARE(names.size(), 0);

    // Choosing the current encoding from the menu emits nothing either.
    encodingItem(action, first)->trigger();
    QCOMPARE(texts.size(), 0);
    QCOMPARE(names.size(), 0);
}

// Follows real menu choices. Each new encoding adds two entries to the order list, so its size
// goes 2, 4, 6, while a repeated choice adds none.
void TestCodecAction::choosingFromTheMenu()
{
    ZCodecAction action(nullptr);
    const QString utf8 = QStringLiteral("UTF-8");
    QAction *item = encodingItem(action, utf8);
    QVERIFY(item);

    // Both signals write into one list because two separate spies could not show which of them
    // came first.
    QStringList order;
    connect(&action, &ZSelectAction::textTriggered, this,
        [&order](const QString &text) { order << QLatin1String("text:") + text; });
    connect(&action, &ZCodecAction::codecNameTriggered, this, [&order](const QByteArray &name) {
        order << QLatin1String("name:") + QString::fromUtf8(name);
    });
    QSignalSpy defaults(&action, &ZCodecAction::defaultItemTriggered);

    item->trigger();
    QCOMPARE(order, (QStringList {QStringLiteral("text:UTF-8"), QStringLiteral("name:UTF-8")}));
    QCOMPARE(action.currentCodecName(), utf8);
    item->trigger();
    QCOMPARE(order.size(), 2);

    // Position 0 is "Default". It reports through its own signal and adds nothing to the order
    // list.
    action.actions().at(0)->trigger();
    QCOMPARE(defaults.size(), 1);
    QCOMPARE(order.size(), 2);
    // Back at the default, no encoding is current and choosing UTF-8 again is a new choice.
    QVERIFY(action.currentCodecName().isEmpty());
    QVERIFY(!item->isChecked());
    item->trigger();
    QCOMPARE(order.size(), 4);
    QCOMPARE(order.last(), QStringLiteral("name:UTF-8"));

    // Another encoding is a new choice.
    const QString other = ZCharsets::charsets()->encodingsByScript().first().at(1);
    // If the first listed encoding were UTF-8 itself, the next trigger would repeat the current
    // choice and emit nothing.
    QVERIFY(other != utf8);
    encodingItem(action, other)->trigger();
    QCOMPARE(order.size(), 6);
    QCOMPARE(order.last(), QLatin1String("name:") + other);
    QCOMPARE(defaults.size(), 1);
}

namespace {

// The "Autodetect" item of the first script (in the codecs library's order) whose prober is
// not @p other, with that script's name; null when none is left.
QAction *autodetectItem(ZCodecAction &action, ZEncodingProber::ProberType other, QString *script)
{
    const QList<QAction *> topLevel = action.actions();
    for (QAction *entry : topLevel) {
        QMenu *menu = entry->menu<QMenu *>();
        // Skips "Default", which has no submenu, and guards at(0) below against an empty one.
        if (!menu || menu->actions().isEmpty()) {
            continue;
        }
        QAction *first = menu->actions().at(0);
        // An Autodetect item stands first in its submenu and is recognised by its data. Passing
        // None as the other type excludes nothing, because scripts of that type get no such item.
        if (!first->data().isNull() && first->data().toUInt() != uint(other)) {
            *script = entry->text();
            return first;
        }
    }
    return nullptr;
}

} // namespace

// Each kind of choice reaches the application through its own signal: "Default", an encoding,
// and an "Autodetect" item (which names no encoding) in two scripts. The check marks and
// currentCodecName() follow.
void TestCodecAction::choicesAndSignals_data()
{
    QTest::addColumn<QString>("choice");
    // The rows hold a word for the choice and not the menu item, since the action with its items
    // is created anew for each row.
    QTest::newRow("Default") << QStringLiteral("default");
    QTest::newRow("an encoding") << QStringLiteral("encoding");
    QTest::newRow("an encoding of the same script") << QStringLiteral("same script");
    QTest::newRow("Autodetect in one script") << QStringLiteral("autodetect 1");
    QTest::newRow("Autodetect in another script") << QStringLiteral("autodetect 2");
}

// Makes one choice from a known starting point and checks what each signal, property and check
// mark says afterwards. The expected values are worked out first, so the same checks serve all
// five rows.
void TestCodecAction::choicesAndSignals()
{
    QFETCH(QString, choice);
    ZCodecAction action(nullptr, true);
    const QString utf8 = QStringLiteral("UTF-8");
    QString firstScript;
    QAction *firstAuto = autodetectItem(action, ZEncodingProber::None, &firstScript);
    QVERIFY(firstAuto);
    const auto firstType = ZEncodingProber::ProberType(firstAuto->data().toUInt());
    QString secondScript;
    // Excluding the first type finds a script with a different prober, so a mix-up between the two
    // scripts would show in the reported type.
    QAction *secondAuto = autodetectItem(action, firstType, &secondScript);
    if (!secondAuto) {
        QSKIP("the codecs library offers a prober for one script only");
    }
    const auto secondType = ZEncodingProber::ProberType(secondAuto->data().toUInt());

    // Start from an encoding, so that every row is a change of choice.
    const QStringList firstEncodings = ZCharsets::charsets()->encodingsByScript().first();
    // Three strings are needed: the script's name, the starting encoding at 1 and another encoding
    // of the same script at 2.
    QVERIFY(firstEncodings.size() >= 3);
    const QString start = firstEncodings.at(1);
    QVERIFY(start != utf8);
    QVERIFY(action.setCurrentCodec(start));

    // The spies are created after the starting encoding was set, so they count just the choice
    // under test.
    QSignalSpy texts(&action, &ZSelectAction::textTriggered);
    QSignalSpy names(&action, &ZCodecAction::codecNameTriggered);
    QSignalSpy probers(&action, &ZCodecAction::encodingProberTriggered);
    QSignalSpy defaults(&action, &ZCodecAction::defaultItemTriggered);

    // The initial values describe "Default": no script, no encoding name and no prober. The other
    // branches fill in what differs for them.
    QAction *item = nullptr;
    QString script;
    QString expectedName;
    ZEncodingProber::ProberType expectedType = ZEncodingProber::None;
    if (choice == QLatin1String("default")) {
        item = action.actions().at(0);
    } else if (choice == QLatin1String("encoding")) {
        item = encodingItem(action, utf8);
        script = ZCharsets::charsets()->scriptForEncoding(utf8);
        expectedName = utf8;
    } else if (choice == QLatin1String("same script")) {
        expectedName = firstEncodings.at(2);
        item = encodingItem(action, expectedName);
        script = firstEncodings.first();
    } else if (choice == QLatin1String("autodetect 1")) {
        item = firstAuto;
        script = firstScript;
        expectedType = firstType;
    } else {
        item = secondAuto;
        script = secondScript;
        expectedType = secondType;
    }
    // Catches a choice that has no item in the menu, for instance when UTF-8 is not offered,
    // before it is triggered.
    QVERIFY(item);
    const bool autodetect = expectedType != ZEncodingProber::None;

    for (int round = 0; round < 2; ++round) { // the same choice again emits nothing
        item->trigger();
        QCOMPARE(defaults.size(), choice == QLatin1String("default") ? 1 : 0);
        // The expected count stays at 1 in the second round too, which is how a repeated signal
        // would be noticed.
        QCOMPARE(names.size(), expectedName.isEmpty() ? 0 : 1);
        QCOMPARE(texts.size(), expectedName.isEmpty() ? 0 : 1);
        if (!expectedName.isEmpty()) {
            // The same name travels in two forms: as UTF-8 bytes in codecNameTriggered and as a
            // QString in textTriggered.
            QCOMPARE(names.at(0).at(0).toByteArray(), expectedName.toUtf8());
            QCOMPARE(texts.at(0).at(0).toString(), expectedName);
        }
        QCOMPARE(probers.size(), autodetect ? 1 : 0);
        if (autodetect) {
            QCOMPARE(probers.at(0).at(0).value<ZEncodingProber::ProberType>(), expectedType);
        }
        // An encoding name and a prober type exclude each other: after an Autodetect choice the
        // name is empty, after an encoding the type is None, and after "Default" both are unset.
        QCOMPARE(action.currentCodecName(), expectedName);
        QCOMPARE(action.property("codecName").toString(), expectedName);
        QCOMPARE(action.currentProberType(), expectedType);
        // "Default" stands alone, while a choice inside a script marks both the script and the
        // item in its submenu.
        const QStringList expectedMarks = script.isEmpty()
            ? QStringList {QStringLiteral("Default")}
            : QStringList {script, script + QLatin1String(" > ") + item->text()};
        QCOMPARE(checkMarks(action), expectedMarks);
        if (choice == QLatin1String("default")) {
            break; // "Default" chosen again is reported again
        }
    }
    // setCurrentCodec does not take an Autodetect item for an encoding.
    QVERIFY(!action.setCurrentCodec(firstAuto->text()));
    // The refused call must also leave the present choice in place, including a chosen Autodetect
    // item.
    QCOMPARE(action.currentProberType(), expectedType);
}

// Whatever was chosen before, the top level shows exactly one check mark, on "Default" or on
// the script holding the chosen encoding, and only that script's submenu shows one: never
// "Default" beside an encoding, never the encodings of two scripts.
void TestCodecAction::oneCheckMark()
{
    ZCodecAction action(nullptr, true);
    const QString defaultText = QStringLiteral("Default");
    QCOMPARE(checkMarks(action), QStringList {defaultText});

    const QList<QStringList> scripts = ZCharsets::charsets()->encodingsByScript();
    // Moving the mark from one submenu to another takes two different scripts.
    QVERIFY(scripts.size() >= 2);
    const QStringList first = scripts.first();
    const QStringList last = scripts.last();
    // Builds the two marks expected for an encoding, in the order in which checkMarks() lists
    // them.
    auto mark = [](const QStringList &script, const QString &encoding) {
        return QStringList {script.first(), script.first() + QLatin1String(" > ") + encoding};
    };
    const int lastScript = int(scripts.size()); // "Default" comes first

    // From the menu, after "Default".
    encodingItem(action, first.at(1))->trigger();
    QCOMPARE(checkMarks(action), mark(first, first.at(1)));
    // currentItem() counts top-level entries, so the first script is 1 and "Default" is 0.
    QCOMPARE(action.currentItem(), 1);
    // An encoding of another script takes the mark over.
    encodingItem(action, last.last())->trigger();
    QCOMPARE(checkMarks(action), mark(last, last.last()));
    QCOMPARE(action.currentItem(), lastScript);
    // The same encoding again changes nothing.
    encodingItem(action, last.last())->trigger();
    QCOMPARE(checkMarks(action), mark(last, last.last()));
    // Back to "Default".
    action.actions().at(0)->trigger();
    QCOMPARE(checkMarks(action), QStringList {defaultText});
    QCOMPARE(action.currentItem(), 0);
    // Selected in code, after "Default" and after another encoding.
    QVERIFY(action.setCurrentCodec(last.last()));
    QCOMPARE(checkMarks(action), mark(last, last.last()));
    QVERIFY(action.setCurrentCodec(first.at(1)));
    QCOMPARE(checkMarks(action), mark(first, first.at(1)));
    // A script's own entry triggered is no choice and leaves the marks alone.
    action.actions().at(1)->trigger();
    // Script entries are checkable, and triggering a checkable action normally toggles it. The
    // mark has to survive that, both on the script in use and, below, on one that is not.
    QCOMPARE(checkMarks(action), mark(first, first.at(1)));
    action.actions().at(lastScript)->trigger();
    QCOMPARE(checkMarks(action), mark(first, first.at(1)));
    QCOMPARE(action.currentCodecName(), first.at(1));
    // The same once more with "Default" current: triggering a script's entry must not move the
    // mark to a script in which nothing is chosen.
    action.actions().at(0)->trigger();
    action.actions().at(1)->trigger();
    QCOMPARE(checkMarks(action), QStringList {defaultText});
}

// Items can disappear while they are the current choice. The action must then forget the encoding
// and show "Default" again instead of holding on to the deleted item.
void TestCodecAction::chosenItemDeleted()
{
    ZCodecAction action(nullptr);
    const QString utf8 = QStringLiteral("UTF-8");
    QVERIFY(action.setCurrentCodec(utf8));
    // Deleting a QAction also removes it from the menus that show it. The item exists, because
    // selecting the same name succeeded just before.
    delete encodingItem(action, utf8);
    QVERIFY(action.currentCodecName().isEmpty());
    QCOMPARE(checkMarks(action), QStringList {QStringLiteral("Default")});
    QSignalSpy defaults(&action, &ZCodecAction::defaultItemTriggered);
    // "Default" is already checked at this point, yet choosing it still has to be reported.
    action.actions().at(0)->trigger();
    QCOMPARE(defaults.size(), 1);
}

// Pins the names, order, access and signatures that string-based connections and property users
// depend on. Adding, renaming or reordering a signal or slot fails here.
void TestCodecAction::metaObject()
{
    const QMetaObject &meta = ZCodecAction::staticMetaObject;
    QCOMPARE(meta.className(), "ZCodecAction");
    QCOMPARE(meta.superClass(), &ZSelectAction::staticMetaObject);

    QStringList methods;
    // Starting at the offset leaves out the methods inherited from the base classes.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // Whatever is not a signal is labelled a slot, so an invokable method would also appear in
        // the list and break the comparison.
        const char *kind = method.methodType() == QMetaMethod::Signal ? "signal" : "slot";
        const char *access = method.access() == QMetaMethod::Public
            ? "public"
            : (method.access() == QMetaMethod::Protected ? "protected" : "private");
        methods << QLatin1String(access) + QLatin1Char(' ') + QLatin1String(kind) + QLatin1Char(' ')
                + QString::fromLatin1(method.methodSignature());
    }
    QCOMPARE(methods,
        (QStringList {QStringLiteral("public signal codecNameTriggered(QByteArray)"),
            QStringLiteral("public signal defaultItemTriggered()"),
            QStringLiteral("public signal encodingProberTriggered(ZEncodingProber::ProberType)"),
            QStringLiteral("protected slot slotActionTriggered(QAction*)")}));
    // The first own method is codecNameTriggered, as the list above has just confirmed.
    QCOMPARE(meta.method(meta.methodOffset()).parameterNames(), QList<QByteArray> {"name"});

    // Exactly one property beyond the inherited ones, which makes the offset its index.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset() + 1);
    const QMetaProperty property = meta.property(meta.propertyOffset());
    QCOMPARE(property.name(), "codecName");
    QCOMPARE(property.metaType(), QMetaType::fromType<QString>());
    QVERIFY(property.isReadable());
    QVERIFY(property.isWritable());
    QVERIFY(property.isDesignable());
    QVERIFY(property.isScriptable());
    QVERIFY(property.isStored());
}

void TestCodecAction::germanTexts()
{
    // gettext reads LANGUAGE only outside the plain C locale. The scripts' names follow the
    // language active when the menu is made, also after the encodings were first listed.
    std::setlocale(LC_ALL, "C.UTF-8");
    QVERIFY(ZCharsets::charsets()->scriptForEncoding(QStringLiteral("ISO-8859-2"))
        == QLatin1String("Central European"));
    // Set before the action is created, so the texts of its menu come out in German.
    qputenv("LANGUAGE", "de");
    QCOMPARE(ZCharsets::charsets()->scriptForEncoding(QStringLiteral("ISO-8859-2")),
        QStringLiteral("Mitteleuropäisch"));
    ZCodecAction action(QStringLiteral("&Kodierung"), nullptr, true);
    const QList<QAction *> topLevel = action.actions();
    QCOMPARE(topLevel.at(0)->text(), QStringLiteral("Standard"));
    QAction *central = nullptr;
    // Found by its translated name, so a script entry left in English keeps the pointer null and
    // fails the check after the loop.
    for (QAction *script : topLevel) {
        if (script->text() == QStringLiteral("Mitteleuropäisch")) {
            central = script;
        }
    }
    QVERIFY(central);
    // The Autodetect item comes first in the submenu, and its text has to be translated as well.
    QCOMPARE(
        central->menu<QMenu *>()->actions().at(0)->text(), QStringLiteral("Automatisch erkennen"));
    // The variable belongs to the whole process. Left set, it would turn the menus of later tests
    // German.
    qunsetenv("LANGUAGE");
}

// The chooser lists the restricted candidates with their readings of the line they differ on;
// accepting one reports it as the menu does, and the menu shows it checked.
void TestCodecAction::reopenWithEncoding()
{
    const QStringList allowed {
        QStringLiteral("KOI8-R"), QStringLiteral("windows-1251"), QStringLiteral("ISO-8859-5")};
    for (const QString &name : allowed) {
        // Without all three converters the candidate list would be shorter than the checks below
        // expect, so the test is skipped rather than failed.
        if (!ZCharsets::charsets()->isAvailable(name)) {
            QSKIP("the system cannot convert the encodings of this test");
        }
    }
    // "Привет, мир!" in KOI8-R, after a line of ASCII.
    const QByteArray sample = "Title\n\xf0\xd2\xc9\xd7\xc5\xd4, \xcd\xc9\xd2!\n";
    ZCodecAction action(nullptr);
    action.setCandidateEncodings(allowed);
    QCOMPARE(action.candidateEncodings(), allowed);
    QSignalSpy chosen(&action, &ZCodecAction::codecNameTriggered);
    // The call returns while the dialog is still open, which lets the test work in it. The guarded
    // pointer turns null when the dialog deletes itself.
    QPointer<QDialog> dialog = action.reopenWithEncoding(sample);
    QVERIFY(dialog);
    auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("candidates"));
    QVERIFY(list);
    // The second candidate is chosen below, so one alone would not do.
    QVERIFY(list->topLevelItemCount() >= 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("KOI8-R"));
    // The preview shows the second line of the sample. "Title" is plain ASCII and reads the same
    // in the three encodings, so it would not help to tell them apart.
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Привет, мир!"));
    QStringList previews;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QVERIFY(allowed.contains(list->topLevelItem(i)->text(0)));
        previews << list->topLevelItem(i)->text(2);
    }
    previews.removeDuplicates();
    // Removing duplicates must not shorten the list: two candidates with the same reading would
    // give the user nothing to choose by.
    QCOMPARE(previews.size(), list->topLevelItemCount());

    const QString second = list->topLevelItem(1)->text(0);
    // Taking the second row shows that the selected candidate is reported, not simply the first
    // one.
    list->setCurrentItem(list->topLevelItem(1));
    dialog->accept();
    // Checked right after accept() without running the event loop, so the choice must be reported
    // during that call.
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toByteArray(), second.toUtf8());
    QCOMPARE(action.currentCodecName(), second);
    // The deletion may be deferred to the event loop, so the check retries instead of looking
    // once.
    QTRY_VERIFY(!dialog); // deleted once closed

    // Choosing the current one again reports nothing; an unknown name changes nothing.
    QVERIFY(action.chooseCodec(second));
    // A repeated choice returns true without a signal, whereas an unknown name returns false. The
    // count of 1 below covers both calls.
    QVERIFY(!action.chooseCodec(QStringLiteral("no-such-encoding")));
    QCOMPARE(chosen.size(), 1);
}

QTEST_MAIN(TestCodecAction)
#include "tst_zcodecaction.moc"

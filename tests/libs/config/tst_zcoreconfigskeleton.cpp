// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Declared settings: items of every type, bounds, saving, defaults and locks.

#include "configtestfiles.h"
#include "zotherprocess_p.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zcoreconfigskeleton.h>
#include <zsharedconfig.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

namespace {

// Gives the shared configuration for one explicit path. The tests that need a system file beneath
// the user's call openConfig() themselves with a bare file name and CascadeConfig.
ZSharedConfigPtr openFile(const QString &path)
{
    return ZSharedConfig::openConfig(path, ZConfig::SimpleConfig);
}

// Adds the item for @p def's type through the skeleton's typed adders.
ZConfigSkeletonItem *addTyped(
    ZCoreConfigSkeleton &skeleton, const QString &name, const QVariant &def)
{
    // The type held by the default picks the adder, so a data row chooses its item by the literal
    // alone: QVariant(5) gives an int item, QVariant(1u) an unsigned one and QVariant(0.5) a
    // double.
    switch (def.metaType().id()) {
    case QMetaType::Bool:
        return skeleton.addItemBool(name, def.toBool());
    case QMetaType::Int:
        return skeleton.addItemInt(name, def.toInt());
    case QMetaType::UInt:
        return skeleton.addItemUInt(name, def.toUInt());
    case QMetaType::Double:
        return skeleton.addItemDouble(name, def.toDouble());
    case QMetaType::QString:
        return skeleton.addItemString(name, def.toString());
    case QMetaType::QStringList:
        return skeleton.addItemStringList(name, def.toStringList());
    case QMetaType::QColor:
        return skeleton.addItemColor(name, def.value<QColor>());
    case QMetaType::QFont:
        return skeleton.addItemFont(name, def.value<QFont>());
    case QMetaType::QUrl:
        return skeleton.addItemUrl(name, def.toUrl());
    case QMetaType::QDateTime:
        return skeleton.addItemDateTime(name, def.toDateTime());
    default:
        // A type without an adder gives no item. itemsOfEveryType() checks for that before it
        // touches the pointer, so a new row of an unsupported type fails there instead of
        // crashing.
        return nullptr;
    }
}

} // namespace

// Each test builds its own skeleton on a configuration file name that no other test uses, so the
// tests do not depend on one another's order. Those about other writers either open a second
// ZConfig in this process or start this program again through ZOtherProcess, which main() serves.
class TestZCoreConfigSkeleton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemsOfEveryType_data();
    void itemsOfEveryType();
    void storeValueConvertsAndClamps();
    void findItemAndHelpTexts();
    void saveWritesOnlyChanges();
    void switchToDefaults();
    void lockedSystemEntry();
    void enumStoredByName_data();
    void enumStoredByName();
    void loadSeesOtherWriters();
    void followsChangesElsewhere();
    void followingIsOptIn();
    void lockAddedWhileRunning();
};

void TestZCoreConfigSkeleton::itemsOfEveryType_data()
{
    // Values and bounds travel as QVariant so that one test body can serve every type; only the
    // default's type decides which item is made.
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QByteArray>("stored"); // the file's text for the key; empty: absent
    QTest::addColumn<QVariant>("minimum");
    QTest::addColumn<QVariant>("maximum");
    QTest::addColumn<QVariant>("expected");

    // An invalid variant stands for "no bound". The test passes it to the setters like a real
    // bound and expects to read it back invalid.
    const QVariant none;
    // The stored text differs from the default, so reading the right value cannot be mistaken for
    // falling back.
    QTest::newRow("bool") << QVariant(true) << QByteArray("false") << none << none
                          << QVariant(false);
    QTest::newRow("bool absent") << QVariant(true) << QByteArray() << none << none
                                 << QVariant(true);
    QTest::newRow("int") << QVariant(5) << QByteArray("42") << QVariant(0) << QVariant(100)
                         << QVariant(42);
    // 500 lies above 0..200 and becomes the nearest bound, 200, not the default 5.
    QTest::newRow("int above maximum")
        << QVariant(5) << QByteArray("500") << QVariant(0) << QVariant(200) << QVariant(200);
    // Likewise -5 becomes 0. The default 5 would mean that the value had been rejected instead of
    // clamped.
    QTest::newRow("int below minimum")
        << QVariant(5) << QByteArray("-5") << QVariant(0) << QVariant(200) << QVariant(0);
    // Text that is no number counts as absent: the result is the default 5, not the 0 that a
    // failed conversion to int yields.
    QTest::newRow("int unreadable")
        << QVariant(5) << QByteArray("many") << QVariant(0) << QVariant(200) << QVariant(5);
    // 4000000000 is above the largest 32-bit signed int, 2147483647, so this row passes only if
    // the text is read as unsigned.
    QTest::newRow("uint") << QVariant(1u) << QByteArray("4000000000") << none << none
                          << QVariant(4000000000u);
    QTest::newRow("double clamped")
        << QVariant(0.5) << QByteArray("2.75") << QVariant(0.0) << QVariant(2.5) << QVariant(2.5);
    // 0.125, like the other fractions in these two rows, has an exact binary form, so comparing
    // for equality is sound.
    QTest::newRow("double") << QVariant(0.5) << QByteArray("0.125") << QVariant(0.0)
                            << QVariant(2.5) << QVariant(0.125);
    // The file spells the leading blank as \s. The comma and the equals sign after it belong to
    // the value and need no escape in a plain string.
    QTest::newRow("string") << QVariant(QStringLiteral("def")) << QByteArray("\\sstored, x=y")
                            << none << none << QVariant(QStringLiteral(" stored, x=y"));
    // In a list the comma separates elements unless a backslash precedes it: "b\,c,d" holds two
    // elements, "b,c" and "d", not three.
    QTest::newRow("string list") << QVariant(QStringList {"a"}) << QByteArray("b\\,c,d") << none
                                 << none << QVariant(QStringList {"b,c", "d"});
    // A color is stored as its red, green and blue parts in decimal, separated by commas.
    QTest::newRow("color") << QVariant::fromValue(QColor(Qt::red)) << QByteArray("1,2,3") << none
                           << none << QVariant::fromValue(QColor(1, 2, 3));
    QFont font(QStringLiteral("Serif"), 14);
    // The stored text is QFont's own toString() form, so the row does not depend on how a
    // particular Qt release spells a font.
    QTest::newRow("font") << QVariant::fromValue(QFont()) << font.toString().toUtf8() << none
                          << none << QVariant::fromValue(font);
    QTest::newRow("url") << QVariant(QUrl(QStringLiteral("https://a.example")))
                         << QByteArray("file:///tmp/x") << none << none
                         << QVariant(QUrl(QStringLiteral("file:///tmp/x")));
    // The fraction .010 means ten milliseconds, the fourth argument of QTime. The default is an
    // invalid date-time, which getDefault() must give back as such.
    QTest::newRow("date-time") << QVariant(QDateTime()) << QByteArray("2020-05-06T07:08:09.010")
                               << none << none
                               << QVariant(QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9, 10)));
}

// Each item reads its stored value (bounded) at load() and writes it back unchanged.
void TestZCoreConfigSkeleton::itemsOfEveryType()
{
    QFETCH(QVariant, defaultValue);
    QFETCH(QByteArray, stored);
    QFETCH(QVariant, minimum);
    QFETCH(QVariant, maximum);
    QFETCH(QVariant, expected);

    const QString path = freshPath(QStringLiteral("typesrc"));
    // Other=1 is a neighbour no item reads; the end of the test checks that saving leaves it
    // alone. For an empty column the Item line is left out altogether, since "Item=" would be a
    // present but empty entry.
    writeFile(
        path, "[General]\nOther=1\n" + (stored.isEmpty() ? QByteArray() : "Item=" + stored) + "\n");
    ZCoreConfigSkeleton skeleton(openFile(path));
    // An item belongs to the group that is current when it is added, so this has to come before
    // addTyped().
    skeleton.setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonItem *item = addTyped(skeleton, QStringLiteral("Item"), defaultValue);
    QVERIFY(item);
    // The item exists before its bounds do, so load() has to follow the setters: it reads the
    // stored value again, now with the bounds in place.
    item->setMinimumValue(minimum);
    item->setMaximumValue(maximum);
    skeleton.load();

    // The type is checked apart from the value because QVariant's comparison converts between
    // numeric types; an int 5 and a double 5.0 would compare equal.
    QCOMPARE(item->currentValue().metaType(), defaultValue.metaType());
    QCOMPARE(item->currentValue(), expected);
    // Loading changes the current value only. The default must stay what the adder was given, even
    // where the file holds something else.
    QCOMPARE(item->getDefault(), defaultValue);
    QCOMPARE(item->minimumValue(), minimum);
    QCOMPARE(item->maximumValue(), maximum);
    QCOMPARE(item->group(), QStringLiteral("General"));
    QVERIFY(item->equalsValue(expected));
    QVERIFY(!item->isImmutable());

    // Written back and read by a fresh skeleton on another object: the same value.
    item->storeValue(defaultValue);
    // Saving the default first makes the second save a real change in the rows where the two
    // values differ. Storing just the value already loaded would give save() nothing to write.
    skeleton.save();
    item->storeValue(expected);
    skeleton.save();
    // Opened only after both saves, so that it reads the finished file.
    ZConfig config(path, ZConfig::SimpleConfig);
    // The mode differs from the one openFile() uses, to get a configuration object other than the
    // one the first skeleton holds.
    ZCoreConfigSkeleton other(ZSharedConfig::openConfig(path, ZConfig::CascadeConfig));
    other.setCurrentGroup(QStringLiteral("General"));
    // This item gets no bounds and no load() call: adding it already reads the file. For "int
    // above maximum" it shows 200 only if the clamped value was really written, as a 500 left in
    // the file would come through unbounded.
    ZConfigSkeletonItem *again = addTyped(other, QStringLiteral("Item"), defaultValue);
    QCOMPARE(again->currentValue(), expected);
    QCOMPARE(
        config.group(QStringLiteral("General")).readEntry("Other", QString()), QStringLiteral("1"));
}

void TestZCoreConfigSkeleton::storeValueConvertsAndClamps()
{
    ZCoreConfigSkeleton skeleton(openFile(freshPath(QStringLiteral("storerc"))));
    ZConfigSkeletonItem *width = skeleton.addItemInt(QStringLiteral("Width"), 80);
    width->setMinimumValue(10);
    width->setMaximumValue(200);

    // Out of range is corrected silently: 1000 against 10..200 becomes 200, without the warning
    // that an unconvertible value causes below.
    width->storeValue(1000);
    QCOMPARE(width->currentValue(), QVariant(200));
    width->storeValue(QStringLiteral("12")); // converted to the item's type
    QCOMPARE(width->currentValue(), QVariant(12));
    // This must be registered before the call that warns. QTest also fails the test if no matching
    // warning arrives, so the line checks that the refusal is reported and names the item.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Width")));
    width->storeValue(QVariant(QStringLiteral("wide")));
    QCOMPARE(width->currentValue(), QVariant(12)); // refused, unchanged
    QVERIFY(width->equalsValue(12));
    // The comparison converts to the item's type first, so the text "12" equals the number 12. A
    // text that cannot be converted is simply unequal.
    QVERIFY(width->equalsValue(QStringLiteral("12")));
    QVERIFY(!width->equalsValue(13));
    QVERIFY(!width->equalsValue(QStringLiteral("wide")));

    ZConfigSkeletonItem *ratio = skeleton.addItemDouble(QStringLiteral("Ratio"), 1.0);
    // Only the lower bound is set; the missing upper one must stay invalid instead of turning into
    // 0, which would clamp every positive value.
    ratio->setMinimumValue(0.0);
    // The int -3 is converted to double and then raised to 0.0. The type check below is needed
    // because an int 0 would compare equal as well.
    ratio->storeValue(-3);
    QCOMPARE(ratio->currentValue(), QVariant(0.0));
    QCOMPARE(ratio->currentValue().metaType(), QMetaType::fromType<double>());
    QVERIFY(!ratio->maximumValue().isValid());

    // The skeleton's convenience forms reach the same items.
    skeleton.setValue(QStringLiteral("Width"), 50);
    QCOMPARE(skeleton.value(QStringLiteral("Width")), QVariant(50));
    // An unknown name gives an invalid variant, which a caller can tell apart from an item whose
    // value is 0 or empty.
    QVERIFY(!skeleton.value(QStringLiteral("Nothing")).isValid());
}

void TestZCoreConfigSkeleton::findItemAndHelpTexts()
{
    ZCoreConfigSkeleton skeleton(openFile(freshPath(QStringLiteral("findrc"))));
    skeleton.setCurrentGroup(QStringLiteral("Look"));
    // The third argument sets a key that differs from the item's name. The name is for lookups in
    // the program, the key is what the file holds; findItem() knows only the name.
    ZConfigSkeletonItem *item = skeleton.addItemString(
        QStringLiteral("Theme"), QStringLiteral("light"), QStringLiteral("ThemeKey"));
    QCOMPARE(skeleton.findItem(QStringLiteral("Theme")), item);
    QCOMPARE(skeleton.findItem(QStringLiteral("ThemeKey")), nullptr);
    QCOMPARE(skeleton.findItem(QStringLiteral("nothing")), nullptr);
    QCOMPARE(item->name(), QStringLiteral("Theme"));
    QCOMPARE(item->key(), QStringLiteral("ThemeKey"));
    QVERIFY(item->toolTip().isEmpty());
    QVERIFY(item->whatsThis().isEmpty());
    item->setToolTip(QStringLiteral("The colours"));
    item->setWhatsThis(QStringLiteral("Long help"));
    QCOMPARE(item->toolTip(), QStringLiteral("The colours"));
    QCOMPARE(item->whatsThis(), QStringLiteral("Long help"));

    // A later item of the same name replaces the earlier one.
    ZConfigSkeletonItem *replacement = skeleton.addItemInt(QStringLiteral("Theme"), 3);
    QCOMPARE(skeleton.findItem(QStringLiteral("Theme")), replacement);
    // One item is left, so the replacement took the place of the earlier one instead of being
    // listed beside it. The test uses only the new pointer from here on.
    QCOMPARE(skeleton.items().size(), 1);
}

void TestZCoreConfigSkeleton::saveWritesOnlyChanges()
{
    const QString path = freshPath(QStringLiteral("saverc"));
    ZCoreConfigSkeleton skeleton(openFile(path));
    skeleton.setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonItem *count = skeleton.addItemInt(QStringLiteral("Count"), 1);
    ZConfigSkeletonItem *name = skeleton.addItemString(QStringLiteral("Name"), QStringLiteral("a"));
    // The spy counts configChanged across all the saves below; the count may rise by one for a
    // save that wrote something and must stand still otherwise.
    QSignalSpy changed(&skeleton, &ZCoreConfigSkeleton::configChanged);

    QVERIFY(!skeleton.isSaveNeeded());
    // With nothing to write save() still returns true: false is kept for failure, not for "no
    // change".
    QVERIFY(skeleton.save());
    QCOMPARE(changed.count(), 0);
    QVERIFY(!QFile::exists(path)); // nothing changed, nothing written

    count->storeValue(7);
    QVERIFY(skeleton.isSaveNeeded());
    QVERIFY(skeleton.save());
    QCOMPARE(changed.count(), 1);
    QVERIFY(!skeleton.isSaveNeeded());
    // A separate ZConfig reads the file itself, so the check does not rest on what the skeleton's
    // own configuration has in memory.
    ZConfig fresh(path, ZConfig::SimpleConfig);
    QCOMPARE(fresh.group(QStringLiteral("General")).readEntry("Count", 0), 7);

    QVERIFY(skeleton.save());
    QCOMPARE(changed.count(), 1);
    // What counts is the difference from the last saved value, not whether storeValue() was
    // called: Count is already 7 in the file and Name still has its default.
    count->storeValue(7); // the same value again is no change
    name->storeValue(QStringLiteral("a"));
    QVERIFY(skeleton.save());
    QCOMPARE(changed.count(), 1);

    name->storeValue(QStringLiteral("b"));
    QVERIFY(skeleton.save());
    QCOMPARE(changed.count(), 2);
}

void TestZCoreConfigSkeleton::switchToDefaults()
{
    const QString path = freshPath(QStringLiteral("defaultsrc"));
    writeFile(path, "[General]\nCount=9\nName=stored\n");
    ZCoreConfigSkeleton skeleton(openFile(path));
    skeleton.setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonItem *count = skeleton.addItemInt(QStringLiteral("Count"), 1);
    ZConfigSkeletonItem *name
        = skeleton.addItemString(QStringLiteral("Name"), QStringLiteral("def"));
    QVERIFY(!skeleton.isDefaults());

    // The return value is the mode that was in force before the call: false here, because the
    // stored values were showing, and true for the repeated call below. A caller can hand it back
    // later to restore the mode.
    QCOMPARE(skeleton.switchToDefaults(true), false);
    QCOMPARE(count->currentValue(), QVariant(1));
    QCOMPARE(name->currentValue(), QVariant(QStringLiteral("def")));
    QCOMPARE(count->getDefault(), QVariant(1)); // the default stays the default
    QVERIFY(skeleton.isDefaults());
    QCOMPARE(skeleton.switchToDefaults(true), true);
    QCOMPARE(count->currentValue(), QVariant(1));

    // An item added meanwhile shows its default as well.
    ZConfigSkeletonItem *late = skeleton.addItemBool(QStringLiteral("Late"), true);
    QCOMPARE(late->currentValue(), QVariant(true));

    // A value stored while the defaults show must not become the default.
    count->storeValue(4);
    // Leaving the mode brings back the values from before it, 9 and "stored"; the 4 stored in
    // between is dropped.
    QCOMPARE(skeleton.switchToDefaults(false), true);
    QCOMPARE(count->currentValue(), QVariant(9));
    QCOMPARE(name->currentValue(), QVariant(QStringLiteral("stored")));
    QCOMPARE(count->getDefault(), QVariant(1));
    // Switching off when already off changes nothing, so the values put back by the first call
    // survive a second one.
    QCOMPARE(skeleton.switchToDefaults(false), false);
    QCOMPARE(count->currentValue(), QVariant(9));

    // Unlike the switch above, this is called without a mode to return to; afterwards every item
    // equals its default.
    skeleton.setDefaults();
    QVERIFY(skeleton.isDefaults());
}

void TestZCoreConfigSkeleton::lockedSystemEntry()
{
    // XDG_CONFIG_DIRS is a list separated by colons with the most important directory first; the
    // test takes that one. Both variables must name writable directories by now, because the test
    // creates files in them.
    const QString system = qEnvironmentVariable("XDG_CONFIG_DIRS").section(QLatin1Char(':'), 0, 0);
    const QString user = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The [$i] mark locks the key against the files that come later in the cascade. Free has no
    // mark, so the user's file may override it.
    writeFile(system + QLatin1String("/lockedskelrc"), "[General]\nLocked[$i]=7\nFree=1\n");
    writeFile(user + QLatin1String("/lockedskelrc"), "[General]\nLocked=3\nFree=2\n");

    ZCoreConfigSkeleton skeleton(
        ZSharedConfig::openConfig(QStringLiteral("lockedskelrc"), ZConfig::CascadeConfig));
    skeleton.setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonItem *locked = skeleton.addItemInt(QStringLiteral("Locked"), 0);
    ZConfigSkeletonItem *free = skeleton.addItemInt(QStringLiteral("Free"), 0);
    // The lock decides: the system's 7 wins over the user's 3, while the unlocked Free takes the
    // user's 2 over the system's 1.
    QCOMPARE(locked->currentValue(), QVariant(7));
    QCOMPARE(free->currentValue(), QVariant(2));
    QVERIFY(locked->isImmutable());
    QVERIFY(skeleton.isImmutable(QStringLiteral("Locked")));
    QVERIFY(!free->isImmutable());
    QVERIFY(!skeleton.isImmutable(QStringLiteral("Free")));

    locked->storeValue(9);
    free->storeValue(5);
    skeleton.save();
    // Saving goes to the user's file, so this is where the new Free must appear and the refused 9
    // must not.
    const QByteArray written = readFile(user + QLatin1String("/lockedskelrc"));
    QVERIFY(written.contains("Free=5"));
    QVERIFY(!written.contains("Locked=9"));
    // Reading again must end at the system's 7, whatever the item held after the attempt to store
    // 9.
    skeleton.load();
    QCOMPARE(locked->currentValue(), QVariant(7));
}

void TestZCoreConfigSkeleton::enumStoredByName_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected");
    // The expected numbers are positions in the list of choices, counted from 0: "Large" is the
    // third, hence 2.
    QTest::newRow("by name") << QByteArray("Large") << 2;
    QTest::newRow("by number") << QByteArray("1") << 1;
    QTest::newRow("unknown name") << QByteArray("Huge") << 0;
    // 7 is outside 0..2 and gives the default 0. It is not clamped to 2, as a plain int item would
    // do, because the nearest choice would be an arbitrary one.
    QTest::newRow("number out of range") << QByteArray("7") << 0;
    QTest::newRow("absent") << QByteArray() << 0;
}

void TestZCoreConfigSkeleton::enumStoredByName()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);
    const QString path = freshPath(QStringLiteral("enumrc"));
    // The "absent" row gets an empty file, without even the group header.
    writeFile(path, stored.isEmpty() ? QByteArray() : "[General]\nSize=" + stored + "\n");
    const QStringList choices {"Small", "Medium", "Large"};
    ZCoreConfigSkeleton skeleton(openFile(path));
    skeleton.setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonEnumItem *size = skeleton.addItemEnum(QStringLiteral("Size"), choices, 0);
    QCOMPARE(size->choices(), choices);
    QCOMPARE(size->currentValue(), QVariant(expected));
    // Nobody set these bounds: they follow from the choices, the first index being 0 and the last
    // 3 - 1 = 2.
    QCOMPARE(size->minimumValue(), QVariant(0));
    QCOMPARE(size->maximumValue(), QVariant(2));

    // Picks an index other than the current one so that save() has something to write: 1 becomes
    // 2, and 0 or 2 becomes 1.
    size->storeValue(expected == 1 ? 2 : 1);
    skeleton.save();
    const QByteArray text = readFile(path);
    // The file must hold the name even where it held a number before: in the "by number" row
    // "Size=1" turns into "Size=Large". The file's text is printed if the check fails.
    QVERIFY2(text.contains("Size=" + choices.at(expected == 1 ? 2 : 1).toUtf8()), text);
}

// load() re-reads the files: another writer's change becomes the item's value.
void TestZCoreConfigSkeleton::loadSeesOtherWriters()
{
    const QString path = freshPath(QStringLiteral("loadrc"));
    ZCoreConfigSkeleton skeleton(openFile(path));
    skeleton.setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonItem *item = skeleton.addItemString(QStringLiteral("Text"));
    QCOMPARE(item->currentValue(), QVariant(QString()));
    {
        // A second configuration object in this process plays the other writer; its sync() puts
        // the value on disk before the skeleton loads.
        ZConfig other(path, ZConfig::SimpleConfig);
        other.group(QStringLiteral("General")).writeEntry("Text", "from elsewhere");
        QVERIFY(other.sync());
    }
    skeleton.load();
    QCOMPARE(item->currentValue(), QVariant(QStringLiteral("from elsewhere")));
    // A value that came from the file counts as saved, so reading it must not leave the item
    // marked as changed.
    QVERIFY(!skeleton.isSaveNeeded());
}

// Another process changes two keys of the skeleton's group (one of them holds a value not saved
// yet here) and a key no item reads: one reload, the saved item takes the new value, the other
// keeps its own.
void TestZCoreConfigSkeleton::followsChangesElsewhere()
{
    const QString path = freshPath(QStringLiteral("followrc"));
    ZSharedConfigPtr config = openFile(path);
    config->setAutoSync(false);
    ZCoreConfigSkeleton skeleton(config);
    skeleton.setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonItem *width = skeleton.addItemInt(QStringLiteral("Width"), 80);
    ZConfigSkeletonItem *title = skeleton.addItemString(QStringLiteral("Title"));
    // An item in a second group, used at the end to show that a change there is not taken over
    // once following is off.
    skeleton.setCurrentGroup(QStringLiteral("Other"));
    ZConfigSkeletonItem *other = skeleton.addItemInt(QStringLiteral("Other"), 1);
    QVERIFY(!skeleton.isFollowingConfig());
    skeleton.setFollowingConfig(true);
    QVERIFY(skeleton.isFollowingConfig());

    // An edit that is not saved yet, made before the other process writes the same key: the reload
    // must not overwrite it.
    title->storeValue(QStringLiteral("mine"));
    QStringList events;
    // Each handler notes the width at the moment of its signal, so the list proves both the order
    // and the timing: aboutToReload still sees the old 80, configChanged already the new 120.
    connect(&skeleton, &ZCoreConfigSkeleton::aboutToReload, this,
        [&]() { events << QStringLiteral("about %1").arg(width->currentValue().toInt()); });
    connect(&skeleton, &ZCoreConfigSkeleton::configChanged, this,
        [&]() { events << QStringLiteral("changed %1").arg(width->currentValue().toInt()); });

    // After the path come triples of group, key and value. All three changes go into one run
    // because the test expects a single reload for them.
    QVERIFY(ZOtherProcess::run({QStringLiteral("--write"), path, QStringLiteral("General"),
        QStringLiteral("Width"), QStringLiteral("120"), QStringLiteral("General"),
        QStringLiteral("Title"), QStringLiteral("theirs"), QStringLiteral("General"),
        QStringLiteral("Unread"), QStringLiteral("x")}));
    // The news arrives through the event loop, some time after the writer has ended, so the test
    // has to wait instead of comparing at once.
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, ZOtherProcess::Bound);
    QCOMPARE(events, (QStringList {"about 80", "changed 120"}));
    QCOMPARE(width->currentValue(), QVariant(120));
    QVERIFY(!width->isSaveNeeded());
    QCOMPARE(title->currentValue(), QVariant(QStringLiteral("mine")));
    QVERIFY(title->isSaveNeeded());

    // A change of a key no item reads reloads nothing.
    QVERIFY(ZOtherProcess::run({QStringLiteral("--write"), path, QStringLiteral("General"),
        QStringLiteral("Unread"), QStringLiteral("y")}));
    // Waiting until the configuration itself shows "y" proves that the change has arrived. Only
    // then does an unchanged event count mean that the skeleton ignored it, and not that the news
    // was still on its way.
    QTRY_COMPARE_WITH_TIMEOUT(config->group(QStringLiteral("General")).readEntry("Unread"),
        QStringLiteral("y"), ZOtherProcess::Bound);
    QCOMPARE(events.size(), 2);

    // Following stops when asked; the configuration itself still reads the files again.
    skeleton.setFollowingConfig(false);
    QVERIFY(!skeleton.isFollowingConfig());
    QVERIFY(ZOtherProcess::run({QStringLiteral("--write"), path, QStringLiteral("Other"),
        QStringLiteral("Other"), QStringLiteral("7")}));
    QTRY_COMPARE_WITH_TIMEOUT(
        config->group(QStringLiteral("Other")).readEntry("Other", 0), 7, ZOtherProcess::Bound);
    // The configuration already reads 7, yet the item keeps its default 1 since the skeleton no
    // longer follows.
    QCOMPARE(other->currentValue(), QVariant(1));
    QCOMPARE(events.size(), 2);
}

// A skeleton that was not asked to follow keeps its values, although its configuration reads
// the new files.
void TestZCoreConfigSkeleton::followingIsOptIn()
{
    const QString path = freshPath(QStringLiteral("notfollowingrc"));
    ZSharedConfigPtr config = openFile(path);
    ZCoreConfigSkeleton skeleton(config);
    skeleton.setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonItem *width = skeleton.addItemInt(QStringLiteral("Width"), 80);
    QSignalSpy changed(&skeleton, &ZCoreConfigSkeleton::configChanged);
    QSignalSpy about(&skeleton, &ZCoreConfigSkeleton::aboutToReload);
    QVERIFY(ZOtherProcess::run({QStringLiteral("--write"), path, QStringLiteral("General"),
        QStringLiteral("Width"), QStringLiteral("120")}));
    // The configuration has to have the new value first; otherwise the checks that nothing
    // happened would pass merely by coming too early.
    QTRY_COMPARE_WITH_TIMEOUT(
        config->group(QStringLiteral("General")).readEntry("Width", 0), 120, ZOtherProcess::Bound);
    // The file did not set Width when the item was added, so 80 is the default, kept although the
    // configuration now says 120.
    QCOMPARE(width->currentValue(), QVariant(80));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(about.size(), 0);
}

// A system file gains a lock on a key whose value stays the same, written by another process.
// A following skeleton takes the lock; one that does not follow learns of it when it saves: a
// value the configuration refused makes save() return false and stays to be saved.
void TestZCoreConfigSkeleton::lockAddedWhileRunning()
{
    const QString system = qEnvironmentVariable("XDG_CONFIG_DIRS").section(QLatin1Char(':'), 0, 0);
    const QString systemFile = system + QLatin1String("/lockaddedrc");
    writeFile(systemFile, "[General]\nWidth=120\nFree=1\n");
    ZSharedConfigPtr config
        = ZSharedConfig::openConfig(QStringLiteral("lockaddedrc"), ZConfig::CascadeConfig);
    config->setAutoSync(false);

    // Two skeletons on the same configuration object, one following and one not, so that a single
    // change shows both behaviours.
    ZCoreConfigSkeleton following(config);
    following.setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonItem *followed = following.addItemInt(QStringLiteral("Width"), 80);
    following.setFollowingConfig(true);
    ZCoreConfigSkeleton still(config);
    still.setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonItem *width = still.addItemInt(QStringLiteral("Width"), 80);
    ZConfigSkeletonItem *free = still.addItemInt(QStringLiteral("Free"), 0);
    following.read();
    still.read();
    // 120 comes from the system file and differs from the default 80, so the later checks can tell
    // a kept value from a fallback.
    QCOMPARE(width->currentValue(), QVariant(120));
    QVERIFY(!followed->isImmutable());
    QVERIFY(!width->isImmutable());

    // The whole file is replaced with the same values; only the [$i] mark on Width is new. A
    // reload that looked for changed values alone would miss it.
    QVERIFY(ZOtherProcess::run({QStringLiteral("--raw"), systemFile,
        QStringLiteral("[General]\nWidth[$i]=120\nFree=1\n")}));
    QTRY_VERIFY_WITH_TIMEOUT(followed->isImmutable(), ZOtherProcess::Bound);
    QCOMPARE(followed->currentValue(), QVariant(120));
    // The shared configuration knows the lock by now, while the skeleton that does not follow
    // still has its old view of the item.
    QVERIFY(config->group(QStringLiteral("General")).isEntryImmutable(QStringLiteral("Width")));

    // The other skeleton still shows the item as writable: the edit is refused at save().
    QVERIFY(!width->isImmutable());
    width->storeValue(150);
    free->storeValue(2);
    QVERIFY(!still.save());
    // The refusal teaches the item about the lock, but the user's 150 is kept and stays marked as
    // unsaved, so the edit is not lost without notice.
    QVERIFY(width->isImmutable());
    QVERIFY(width->isSaveNeeded());
    QCOMPARE(width->currentValue(), QVariant(150));
    QVERIFY(!free->isSaveNeeded()); // the rest was saved
    // Read through the cascade by a new object: the locked Width is still the system's 120, while
    // the 2 for Free was written despite the failure beside it.
    ZConfig fresh(QStringLiteral("lockaddedrc"), ZConfig::CascadeConfig);
    QCOMPARE(fresh.group(QStringLiteral("General")).readEntry("Width", 0), 120);
    QCOMPARE(fresh.group(QStringLiteral("General")).readEntry("Free", 0), 2);
}

// The same program is both the test and the other process it starts. The child's case is handled
// first and returns, so a child never runs the tests.
int main(int argc, char **argv)
{
    if (ZOtherProcess::isOther(argc, argv)) {
        QCoreApplication app(argc, argv);
        // "--raw FILE TEXT": FILE replaced by TEXT, as an administrator's editor would.
        return ZOtherProcess::main(app.arguments(), [](const QStringList &command) {
            // Only "--raw" is handled here; "--write" is left to ZOtherProcess::main(). Exit code
            // 2 means a command not understood, 1 a failed write or rename.
            if (command.value(0) != QLatin1String("--raw") || command.size() != 3) {
                return 2;
            }
            // The text goes into a file beside the target, so both are in one directory and the
            // rename can replace the target in one step; a reader finds the old text or the new,
            // not half of it.
            const QString aside = command.at(1) + QLatin1String(".new");
            QFile file(aside);
            if (!file.open(QIODevice::WriteOnly) || file.write(command.at(2).toUtf8()) < 0) {
                return 1;
            }
            // Closing flushes QFile's buffer. Renaming before that could put an incomplete file in
            // place.
            file.close();
            return ::rename(QFile::encodeName(aside).constData(),
                       QFile::encodeName(command.at(1)).constData())
                    == 0
                ? 0
                : 1;
        });
    }
    // The font rows build QFont objects, which need a QGuiApplication. The child above handles no
    // fonts and does with a QCoreApplication.
    QGuiApplication app(argc, argv);
    TestZCoreConfigSkeleton test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zcoreconfigskeleton.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The store in a program of QtCore alone, and the QtGui value types through
// ZPanelKit6::ConfigGui in child processes.

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zconfigvalueformat.h>
#include <zcoreconfigskeleton.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLine>
#include <QMargins>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// The libraries a command-line tool must not pull in just to read a setting.
const QRegularExpression &guiLibraries()
{
    // The prefix (^|/) lets one pattern match both a bare NEEDED name such as libQt6Gui.so.6 and a
    // full path from /proc/self/maps. Because ".so" must follow the name at once, libGL does not
    // also catch libGLU.so.
    static const QRegularExpression re(QStringLiteral(
        R"((^|/)lib(Qt6Gui|Qt6DBus|X11|xcb|EGL|GL|GLX|OpenGL|fontconfig|freetype|dbus-1)\.so)"));
    return re;
}

// The NEEDED entries of an ELF file, through readelf.
QStringList neededLibraries(const QString &file)
{
    // Lists direct dependencies; what those libraries need in turn is not followed. An empty list
    // also stands for a readelf that could not start, timed out or failed, so a caller that looks
    // for unwanted names should first check that an expected one is there.
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral("-W"), file});
    if (!readelf.waitForFinished(60000) || readelf.exitCode() != 0) {
        return {};
    }
    QStringList needed;
    // Keys on the tag and the square brackets, not on the words between them: "(NEEDED) Shared
    // library: [libQt6Core.so.6]" gives libQt6Core.so.6.
    static const QRegularExpression entry(QStringLiteral(R"(\(NEEDED\).*\[(.+)\])"));
    for (const QString &line :
        QString::fromLocal8Bit(readelf.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch m = entry.match(line);
        if (m.hasMatch()) {
            needed.append(m.captured(1));
        }
    }
    return needed;
}

// Result of one helper process. An exitCode of -1 with empty texts means it did not start, timed
// out or crashed, so comparing the code with 0 covers those cases as well.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks until the helper ends. Each call is a new process, so a "read" run can know the values of
// an earlier "write" run only through the file.
Run runHelper(const QString &helper, const QString &mode, const QString &file)
{
    QProcess p;
    p.start(helper, {mode, file});
    Run run;
    // After a crash the exit code has no meaning, so the default Run is returned. On a timeout,
    // destroying the QProcess kills the helper.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        return run;
    }
    run.exitCode = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// Parses the helper's "key=value" lines. The cut is at the first '=', so a value may hold further
// ones, and a repeated key keeps its last value.
QMap<QString, QString> keyValues(const QString &out)
{
    QMap<QString, QString> map;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(u'=');
        map.insert(line.left(eq), line.mid(eq + 1));
    }
    return map;
}

// Opens the file anew on each call, so it sees what a child process or another ZConfig has written
// to disk. The "<absent>" default tells a missing key from one stored with an empty value.
QString storedText(const QString &file, const QString &key)
{
    ZConfig config(file, ZConfig::SimpleConfig);
    return ZConfigGroup(&config, QStringLiteral("Gui")).readEntry(key, QStringLiteral("<absent>"));
}

// The writing half of the test format: QMargins(1, 2, 3, 4) becomes "1 2 3 4", in the order left,
// top, right, bottom. marginsFromText() relies on that order and on the single spaces.
QString marginsText(const QVariant &value, bool *ok)
{
    const QMargins m = value.value<QMargins>();
    *ok = true;
    return QStringLiteral("%1 %2 %3 %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}

QVariant marginsFromText(const QString &text)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    // An invalid QVariant reports that the text does not convert. "1 2" splits into two parts and
    // ends here, which makes readEntry() return the caller's default in registeredFormat().
    if (parts.size() != 4) {
        return QVariant();
    }
    return QVariant::fromValue(
        QMargins(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()));
}

// A reader that differs from marginsFromText(), so that registering it counts as a second format.
// It yields zero margins for any text, so a reading of 5 6 7 8 in refusedFormats() proves it did
// not take over.
QVariant otherMarginsFromText(const QString &)
{
    return QVariant::fromValue(QMargins());
}

// The start of the store's warning, looked for in a helper's error output. Callers append a type
// name and a colon to count one type, or use it bare to find the warning for whichever type.
const QString noFormatWarning = QStringLiteral("No text form registered for values of type ");

} // namespace

// Qt Test runs these slots in the order of declaration, and two of them depend on it.
// registeredFormat() must come before refusedFormats(), because it expects QMargins to be
// unregistered and a registration lasts for the whole process. processLoadedNoGui() stays last so
// that it sees the libraries loaded by all the tests before it.
class TestZConfigCoreOnly : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readWrite_data();
    void readWrite();
    void skeletonOfAnyType();
    void registeredFormat();
    void refusedFormats_data();
    void refusedFormats();
    void configNeedsNoGui_data();
    void configNeedsNoGui();
    void guiLibrariesBringConfigGui_data();
    void guiLibrariesBringConfigGui();
    void guiValuesRoundTrip_data();
    void guiValuesRoundTrip();
    void withoutConfigGui();
    void processLoadedNoGui();

private:
    // Removed with the test object. The tests use different file names in it, so none reads
    // entries left by another.
    QTemporaryDir m_dir;
};

void TestZConfigCoreOnly::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, which all rely on this directory or
    // run after it.
    QVERIFY(m_dir.isValid());
}

void TestZConfigCoreOnly::readWrite_data()
{
    // A QVariant column lets one test body cover every type, with the type taken from the value
    // itself.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text"); // as readEntry() of a string gives it
    QTest::newRow("int") << QVariant(-42) << QStringLiteral("-42");
    QTest::newRow("bool") << QVariant(true) << QStringLiteral("true");
    QTest::newRow("double") << QVariant(0.25) << QStringLiteral("0.25");
    // The comma inside "a,b" is the point of this row. Read as a string, the list looks like three
    // elements, and the typed read in readWrite() must still give back two.
    QTest::newRow("string list") << QVariant(QStringList {QStringLiteral("a,b"),
        QStringLiteral("c")}) << QStringLiteral("a,b,c");
    QTest::newRow("size") << QVariant(QSize(640, 480)) << QStringLiteral("640,480");
    QTest::newRow("date and time")
        << QVariant(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 8), Qt::UTC))
        << QStringLiteral("2026-03-04T05:06:07.008Z");
    QTest::newRow("url") << QVariant(QUrl(QStringLiteral("https://example.org/a b")))
                         << QStringLiteral("https://example.org/a b");
}

void TestZConfigCoreOnly::readWrite()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    const QString file = m_dir.filePath(QStringLiteral("corerc"));
    {
        // The inner scope destroys the writing object before a second one opens the file, so the
        // values compared below come from disk and not from memory. Rows share the file and
        // overwrite the same key.
        ZConfig config(file, ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("Tool"));
        group.writeEntry(QStringLiteral("Value"), value);
        QVERIFY(config.sync());
    }
    ZConfig again(file, ZConfig::SimpleConfig);
    ZConfigGroup group(&again, QStringLiteral("Tool"));
    QCOMPARE(group.readEntry(QStringLiteral("Value"), QString()), text);
    // A default-constructed value of the same type tells readEntry() what to convert to. For the
    // int row it is 0, so getting -42 shows that the stored entry was used and not the default.
    const QVariant def(value.metaType());
    QCOMPARE(group.readEntry(QStringLiteral("Value"), def), value);
}

void TestZConfigCoreOnly::skeletonOfAnyType()
{
    const QString file = m_dir.filePath(QStringLiteral("skeletonrc"));
    {
        ZConfig config(file, ZConfig::SimpleConfig);
        // Written as plain text, so the skeleton has to do the conversion to QSize.
        ZConfigGroup(&config, QStringLiteral("Window"))
            .writeEntry(QStringLiteral("Size"), QStringLiteral("800,600"));
        QVERIFY(config.sync());
    }
    ZCoreConfigSkeleton skeleton(ZSharedConfig::openConfig(file, ZConfig::SimpleConfig));
    skeleton.setCurrentGroup(QStringLiteral("Window"));
    // The default value gives the item its type. It differs from the stored size, so 800x600 below
    // must have been read from the file.
    ZConfigSkeletonItem *size = skeleton.addItemValue(QStringLiteral("Size"), QSize(320, 200));
    QVERIFY(size);
    QCOMPARE(size->currentValue(), QVariant(QSize(800, 600)));
    skeleton.setValue(QStringLiteral("Size"), QSize(1024, 768));
    QVERIFY(skeleton.save());
    // storedText() looks in the group "Gui", while the skeleton's current group is "Window", so
    // saving must leave no such key there.
    QCOMPARE(storedText(file, QStringLiteral("Size")), QStringLiteral("<absent>"));
    // A new object, opened after save(), checks the text that reached the file.
    ZConfig config(file, ZConfig::SimpleConfig);
    QCOMPARE(ZConfigGroup(&config, QStringLiteral("Window"))
                 .readEntry(QStringLiteral("Size"), QString()),
        QStringLiteral("1024,768"));
}

void TestZConfigCoreOnly::registeredFormat()
{
    const QString file = m_dir.filePath(QStringLiteral("marginsrc"));
    ZConfig config(file, ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("Layout"));
    const QMargins margins(1, 2, 3, 4);

    // Before a library teaches the store the type, a write is refused with a warning.
    QVERIFY(!ZConfigValueFormat::isRegistered(QMetaType::fromType<QMargins>()));
    // Has to be set before the write that triggers the warning. The test also fails if the
    // expected message does not arrive.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("Cannot store.*QMargins")));
    group.writeEntry(QStringLiteral("Margins"), margins);
    QVERIFY(!group.hasKey(QStringLiteral("Margins")));

    // From here on the type is known to the whole process, including every ZConfig and skeleton
    // created later.
    QVERIFY(ZConfigValueFormat::registerFormat(
        QMetaType::fromType<QMargins>(), marginsText, marginsFromText));
    QVERIFY(ZConfigValueFormat::isRegistered(QMetaType::fromType<QMargins>()));
    // Registering the same functions again is harmless.
    QVERIFY(ZConfigValueFormat::registerFormat(
        QMetaType::fromType<QMargins>(), marginsText, marginsFromText));

    group.writeEntry(QStringLiteral("Margins"), margins);
    // Reading as a string shows the text made by marginsText(); the typed read on the next line
    // takes it back through marginsFromText().
    QCOMPARE(group.readEntry(QStringLiteral("Margins"), QString()), QStringLiteral("1 2 3 4"));
    QCOMPARE(group.readEntry(QStringLiteral("Margins"), QMargins()), margins);
    // Text that does not convert gives the default back.
    group.writeEntry(QStringLiteral("Broken"), QStringLiteral("1 2"));
    // The default is neither zero nor the stored numbers, so a partly converted "1 2" could not be
    // mistaken for it.
    QCOMPARE(group.readEntry(QStringLiteral("Broken"), QMargins(9, 9, 9, 9)), QMargins(9, 9, 9, 9));

    // A skeleton item of the type reads and saves through the same format.
    QVERIFY(config.sync());
    // The skeleton has its own config object, which is why the entries had to be synced to the
    // file first.
    ZCoreConfigSkeleton skeleton(ZSharedConfig::openConfig(file, ZConfig::SimpleConfig));
    skeleton.setCurrentGroup(QStringLiteral("Layout"));
    ZConfigSkeletonItem *item
        = skeleton.addItemValue(QStringLiteral("Margins"), QVariant::fromValue(QMargins()));
    // The item's default is all zeros, so 1 2 3 4 can come only from the file.
    QCOMPARE(item->currentValue().value<QMargins>(), margins);
    skeleton.setValue(QStringLiteral("Margins"), QVariant::fromValue(QMargins(5, 6, 7, 8)));
    QVERIFY(skeleton.save());
    // config was loaded before the skeleton saved, so the file is opened again to see the new
    // text.
    ZConfig again(file, ZConfig::SimpleConfig);
    QCOMPARE(ZConfigGroup(&again, QStringLiteral("Layout"))
                 .readEntry(QStringLiteral("Margins"), QString()),
        QStringLiteral("5 6 7 8"));
}

void TestZConfigCoreOnly::refusedFormats_data()
{
    QTest::addColumn<QMetaType>("type");
    QTest::addColumn<bool>("nullFunction");
    QTest::addColumn<QString>("warning");
    QTest::newRow("invalid type") << QMetaType() << false << QStringLiteral("type or a function");
    // The type is valid here, so the refusal must be due to the null reader.
    QTest::newRow("null function")
        << QMetaType::fromType<QLine>() << true << QStringLiteral("type or a function");
    QTest::newRow("a type the store converts itself")
        << QMetaType::fromType<QSize>() << false << QStringLiteral("converts that type itself");
    QTest::newRow("a list the store splits itself") << QMetaType::fromType<QList<int>>() << false
                                                    << QStringLiteral("converts that type itself");
    // refusedFormats() registers a first format for this type before it tries the second, so the
    // row also works when it is run alone.
    QTest::newRow("a second format")
        << QMetaType::fromType<QMargins>() << false << QStringLiteral("first one registered stays");
}

void TestZConfigCoreOnly::refusedFormats()
{
    QFETCH(QMetaType, type);
    QFETCH(bool, nullFunction);
    QFETCH(QString, warning);
    if (type == QMetaType::fromType<QMargins>()) {
        // The first format (registered here, or already by registeredFormat()).
        QVERIFY(ZConfigValueFormat::registerFormat(type, marginsText, marginsFromText));
    }
    // The text is escaped to be matched literally, and it may stand anywhere within the message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    // Everything but the reader stays the same between rows; nullptr is passed for the null
    // function row alone.
    QVERIFY(!ZConfigValueFormat::registerFormat(
        type, marginsText, nullFunction ? nullptr : otherMarginsFromText));
    if (type == QMetaType::fromType<QSize>()) {
        // The store's own form stays.
        const QString file = m_dir.filePath(QStringLiteral("sizerc"));
        ZConfig config(file, ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("G"));
        // Had the refused format been taken, marginsText() would find no margins in a QSize and
        // write "0 0 0 0" instead of "3,4".
        group.writeEntry(QStringLiteral("Size"), QSize(3, 4));
        QCOMPARE(group.readEntry(QStringLiteral("Size"), QString()), QStringLiteral("3,4"));
    }
    if (type == QMetaType::fromType<QMargins>()) {
        // The first format still writes and reads.
        ZConfig config(m_dir.filePath(QStringLiteral("secondrc")), ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("G"));
        // Non-zero margins are needed here, because otherMarginsFromText() returns zeros.
        group.writeEntry(QStringLiteral("Margins"), QMargins(5, 6, 7, 8));
        QCOMPARE(group.readEntry(QStringLiteral("Margins"), QString()), QStringLiteral("5 6 7 8"));
        QCOMPARE(group.readEntry(QStringLiteral("Margins"), QMargins()), QMargins(5, 6, 7, 8));
    }
}

void TestZConfigCoreOnly::configNeedsNoGui_data()
{
    QTest::addColumn<QString>("library");
    // The build supplies these paths as macros. They must expand to string literals, since
    // QStringLiteral does not accept a run-time string.
    QTest::newRow("Config") << QStringLiteral(ZPK_CONFIG_LIBRARY);
    QTest::newRow("CoreAddons (Config's private dependency)")
        << QStringLiteral(ZPK_COREADDONS_LIBRARY);
}

void TestZConfigCoreOnly::configNeedsNoGui()
{
    QFETCH(QString, library);
    if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty()) {
        QSKIP("readelf (binutils) is not installed");
    }
    const QStringList needed = neededLibraries(library);
    // Comes first because an empty list, as left by a failed readelf, would pass the loop below
    // without checking anything.
    QVERIFY2(needed.contains(QStringLiteral("libQt6Core.so.6")), qPrintable(needed.join(u' ')));
    // NEEDED names direct dependencies only, which is why CoreAddons has a row of its own.
    for (const QString &lib : needed) {
        QVERIFY2(!guiLibraries().match(lib).hasMatch(),
            qPrintable(library + QLatin1String(" needs ") + lib));
        QVERIFY2(!lib.startsWith(QLatin1String("libZPanelKit6ConfigGui")), qPrintable(lib));
    }
}

void TestZConfigCoreOnly::guiLibrariesBringConfigGui_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("WidgetsAddons") << QStringLiteral(ZPK_WIDGETSADDONS_LIBRARY);
    QTest::newRow("Shortcuts") << QStringLiteral(ZPK_SHORTCUTS_LIBRARY);
    QTest::newRow("ColorScheme") << QStringLiteral(ZPK_COLORSCHEME_LIBRARY);
    QTest::newRow("ZPanelKit6") << QStringLiteral(ZPK_MAIN_LIBRARY);
    // Links the main library and calls nothing of ConfigGui, nor of the main library itself.
    QTest::newRow("application of the main library") << QStringLiteral(ZPK_HELPER_MAIN);
}

void TestZConfigCoreOnly::guiLibrariesBringConfigGui()
{
    QFETCH(QString, file);
    if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty()) {
        QSKIP("readelf (binutils) is not installed");
    }
    const QStringList needed = neededLibraries(file);
    // The dependency must be recorded in the file itself; reaching ConfigGui through another
    // library does not satisfy this check.
    QVERIFY2(needed.contains(QStringLiteral("libZPanelKit6ConfigGui.so.6")),
        qPrintable(needed.join(u' ')));
}

void TestZConfigCoreOnly::guiValuesRoundTrip_data()
{
    QTest::addColumn<QString>("helper");
    // Both helpers must behave alike, whether ConfigGui comes with the main library or is
    // registered by the program.
    QTest::newRow("application of the main library") << QStringLiteral(ZPK_HELPER_MAIN);
    QTest::newRow("ConfigGui registered explicitly") << QStringLiteral(ZPK_HELPER_DIRECT);
}

void TestZConfigCoreOnly::guiValuesRoundTrip()
{
    QFETCH(QString, helper);
    // One file per row, so the second helper cannot pass on values written by the first.
    const QString file = m_dir.filePath(QStringLiteral("gui-%1rc").arg(QTest::currentDataTag()));
    const Run write = runHelper(helper, QStringLiteral("write"), file);
    QCOMPARE(write.exitCode, 0);
    QVERIFY2(!write.err.contains(noFormatWarning), qPrintable(write.err));
    // The forms on disk, read here as text by a program without QtGui.
    QCOMPARE(storedText(file, QStringLiteral("Opaque")), QStringLiteral("255,128,0"));
    // Stored as red, green, blue, alpha, with alpha left out for an opaque colour. The helper
    // prints alpha first in hexadecimal: 10,20,30,40 comes back as #280a141e, as 40 is 28, 10 is
    // 0a, 20 is 14 and 30 is 1e.
    QCOMPARE(storedText(file, QStringLiteral("Translucent")), QStringLiteral("10,20,30,40"));
    QCOMPARE(storedText(file, QStringLiteral("Invalid")), QStringLiteral("invalid"));
    QCOMPARE(storedText(file, QStringLiteral("Keys")), QStringLiteral("Ctrl+Shift+S, Alt+X"));
    // Only the family and the size are fixed here. The full text is compared below with what the
    // reading helper prints.
    const QString font = storedText(file, QStringLiteral("Font"));
    QVERIFY2(font.startsWith(QLatin1String("DejaVu Sans,11,")), qPrintable(font));

    Run read = runHelper(helper, QStringLiteral("read"), file);
    QCOMPARE(read.exitCode, 0);
    QMap<QString, QString> values = keyValues(read.out);
    QCOMPARE(values.value(QStringLiteral("Opaque")), QStringLiteral("#ffff8000"));
    QCOMPARE(values.value(QStringLiteral("Translucent")), QStringLiteral("#280a141e"));
    QCOMPARE(values.value(QStringLiteral("Invalid")), QStringLiteral("invalid"));
    QCOMPARE(values.value(QStringLiteral("Font")), font);
    QCOMPARE(values.value(QStringLiteral("Keys")), QStringLiteral("Ctrl+Shift+S, Alt+X"));

    // Text a command-line tool writes is what the application reads.
    {
        ZConfig config(file, ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("Gui"));
        // Spaces around the numbers must be accepted: this reads as 0, 128, 255 and prints as
        // #ff0080ff. The next entry uses the hash form with alpha first, which must work as well.
        group.writeEntry(QStringLiteral("Opaque"), QStringLiteral(" 0, 128 ,255"));
        group.writeEntry(QStringLiteral("Translucent"), QStringLiteral("#80112233"));
        group.writeEntry(QStringLiteral("Keys"), QStringLiteral("Alt+F4"));
        QVERIFY(config.sync());
    }
    read = runHelper(helper, QStringLiteral("read"), file);
    QCOMPARE(read.exitCode, 0);
    values = keyValues(read.out);
    QCOMPARE(values.value(QStringLiteral("Opaque")), QStringLiteral("#ff0080ff"));
    QCOMPARE(values.value(QStringLiteral("Translucent")), QStringLiteral("#80112233"));
    QCOMPARE(values.value(QStringLiteral("Keys")), QStringLiteral("Alt+F4"));
}

void TestZConfigCoreOnly::withoutConfigGui()
{
    const QString helper = QStringLiteral(ZPK_HELPER_NONE);
    if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty()) {
        QSKIP("readelf (binutils) is not installed");
    }
    const QStringList needed = neededLibraries(helper);
    QVERIFY2(
        !needed.join(u' ').contains(QLatin1String("ConfigGui")), qPrintable(needed.join(u' ')));
    // The main library is ruled out too, because it needs ConfigGui and would bring it in
    // indirectly.
    QVERIFY2(!needed.join(u' ').contains(QLatin1String("libZPanelKit6.so")),
        qPrintable(needed.join(u' ')));

    // Writing: Qt's own text forms, one warning per type although each is written twice.
    const QString file = m_dir.filePath(QStringLiteral("nogui-writtenrc"));
    const Run write = runHelper(helper, QStringLiteral("write"), file);
    QCOMPARE(write.exitCode, 0);
    // The colon ends the type name in the message. A count of exactly one catches both a missing
    // warning and one repeated for the second write.
    for (const char *type : {"QColor", "QFont", "QKeySequence"}) {
        QCOMPARE(write.err.count(noFormatWarning + QLatin1String(type) + u':'), 1);
    }
    // The warning must also name the library that provides the missing formats.
    QVERIFY2(write.err.contains(QLatin1String("ZPanelKit6::ConfigGui")), qPrintable(write.err));
    // An invalid colour is not written as Qt's "#000000", which would read back black.
    QCOMPARE(storedText(file, QStringLiteral("Invalid")), QStringLiteral("invalid"));
    // Nothing is lost: an application with ConfigGui reads every value back.
    Run read = runHelper(QStringLiteral(ZPK_HELPER_DIRECT), QStringLiteral("read"), file);
    QCOMPARE(read.exitCode, 0);
    QMap<QString, QString> values = keyValues(read.out);
    QCOMPARE(values.value(QStringLiteral("Opaque")), QStringLiteral("#ffff8000"));
    QCOMPARE(values.value(QStringLiteral("Translucent")), QStringLiteral("#280a141e"));
    QCOMPARE(values.value(QStringLiteral("Invalid")), QStringLiteral("invalid"));
    QCOMPARE(values.value(QStringLiteral("Keys")), QStringLiteral("Ctrl+Shift+S, Alt+X"));
    QVERIFY2(values.value(QStringLiteral("Font")).startsWith(QLatin1String("DejaVu Sans,11,")),
        qPrintable(read.out));

    // Reading the store's own forms back without ConfigGui: the same values, one warning per
    // type again.
    const QString own = m_dir.filePath(QStringLiteral("nogui-ownrc"));
    // This file is written with ConfigGui, the reverse of the case above, so the helper without it
    // now has to understand the store's own forms.
    QCOMPARE(
        runHelper(QStringLiteral(ZPK_HELPER_DIRECT), QStringLiteral("write"), own).exitCode, 0);
    read = runHelper(helper, QStringLiteral("read"), own);
    QCOMPARE(read.exitCode, 0);
    values = keyValues(read.out);
    QCOMPARE(values.value(QStringLiteral("Opaque")), QStringLiteral("#ffff8000"));
    QCOMPARE(values.value(QStringLiteral("Translucent")), QStringLiteral("#280a141e"));
    QCOMPARE(values.value(QStringLiteral("Invalid")), QStringLiteral("invalid"));
    QCOMPARE(values.value(QStringLiteral("Keys")), QStringLiteral("Ctrl+Shift+S, Alt+X"));
    // The font must come back complete, so the whole stored text is compared and not just family
    // and size.
    QCOMPARE(values.value(QStringLiteral("Font")), storedText(own, QStringLiteral("Font")));
    for (const char *type : {"QColor", "QFont", "QKeySequence"}) {
        QCOMPARE(read.err.count(noFormatWarning + QLatin1String(type) + u':'), 1);
    }

    // Text that is no colour gives the default back (magenta in the helper).
    {
        ZConfig config(own, ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("Gui"));
        // 300 lies outside 0 to 255. The whole text must be rejected, giving the default
        // #ffff00ff; clamping the number would give red, #ffff0000.
        group.writeEntry(QStringLiteral("Opaque"), QStringLiteral("300,0,0"));
        group.writeEntry(QStringLiteral("Translucent"), QStringLiteral("no colour"));
        QVERIFY(config.sync());
    }
    read = runHelper(helper, QStringLiteral("read"), own);
    values = keyValues(read.out);
    QCOMPARE(values.value(QStringLiteral("Opaque")), QStringLiteral("#ffff00ff"));
    QCOMPARE(values.value(QStringLiteral("Translucent")), QStringLiteral("#ffff00ff"));
}

void TestZConfigCoreOnly::processLoadedNoGui()
{
    // After everything above, this process (QCoreApplication, the store, a skeleton) has not
    // loaded QtGui or anything of a display or desktop bus.
    QFile maps(QStringLiteral("/proc/self/maps"));
    // The file exists on Linux; where it cannot be opened the test is skipped.
    if (!maps.open(QIODevice::ReadOnly)) {
        QSKIP("no /proc/self/maps");
    }
    const QString text = QString::fromLocal8Bit(maps.readAll());
    // Shows that the listing does name loaded libraries, so finding no match below means
    // something.
    QVERIFY(text.contains(QLatin1String("libZPanelKit6Config.so")));
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        // The path is the last field of a line. A mapping without a file has none and matches
        // nothing.
        const QString path = line.section(u' ', -1);
        QVERIFY2(!guiLibraries().match(path).hasMatch(), qPrintable(path));
        QVERIFY2(!path.contains(QLatin1String("ConfigGui")), qPrintable(path));
    }
}

// Creates a QCoreApplication, so the test program itself gives no reason to load QtGui.
QTEST_GUILESS_MAIN(TestZConfigCoreOnly)
#include "tst_zconfigcoreonly.moc"

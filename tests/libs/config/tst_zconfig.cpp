// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The configuration store: values, files, cascade, locks, paths, locales and syncing.

#include "configtestfiles.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zdesktopfile.h>
#include <zsharedconfig.h>

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <climits>
#include <functional>
#include <unistd.h>

namespace {

// Counts the store's warnings (category "zr.config") and any other warning while it lives.
class WarningCounter
{
public:
    // One object at a time: counters, messages and the previous handler are static, because Qt
    // takes a plain function as handler. A nested counter would clear the counts and save
    // handler() as its own predecessor, which would then call itself without end.
    WarningCounter()
    {
        s_store = 0;
        s_other = 0;
        s_messages.clear();
        s_previous = qInstallMessageHandler(handler);
    }
    // Puts back the handler found at construction, so counting ends with the object's scope.
    ~WarningCounter() { qInstallMessageHandler(s_previous); }
    int store() const { return s_store; }
    int other() const { return s_other; }
    QString messages() const { return s_messages.join(QLatin1String(" | ")); }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
    {
        if (type == QtWarningMsg) {
            s_messages.append(msg);
            // A message may come without a category; such a warning counts as one of the others.
            if (context.category && qstrcmp(context.category, "zr.config") == 0) {
                ++s_store;
            } else {
                ++s_other;
            }
        }
        // Every message goes on to the previous handler, so QTest still logs it and
        // QTest::ignoreMessage() works while a counter lives.
        s_previous(type, context, msg);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline int s_store = 0;
    static inline int s_other = 0;
    static inline QStringList s_messages;
};

QString userConfigDir()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

QString systemConfigDir()
{
    // The first folder of the list is the one of highest rank, and the one these tests write their
    // system files to.
    return qEnvironmentVariable("XDG_CONFIG_DIRS").section(QLatin1Char(':'), 0, 0);
}

// Bytes of a literal, NUL bytes included.
template<int N>
QByteArray bytes(const char (&text)[N])
{
    // N counts the literal's closing NUL, which is left off. "a\0b" has N = 4 and gives 3 bytes,
    // where a QByteArray made from the bare pointer would stop after "a".
    return QByteArray(text, N - 1);
}

bool runningAsRoot()
{
    // Root passes file permission checks, so tests that take permissions away skip themselves when
    // this is true.
    return geteuid() == 0;
}

// One (group, key, value) that must be readable.
struct Expected
{
    QString group;
    QString key;
    QString value;
};
using ExpectedList = QList<Expected>;

} // namespace

Q_DECLARE_METATYPE(Expected)

namespace {

// One change for losslessEditing: {"write", group, key, value}, {"path", group, key, value},
// {"delete", group, key} or {"deleteGroup", group}.
using Edits = QList<QStringList>;

} // namespace

// Many tests write through one ZConfig, sync, and read through a second one on the same path,
// because a fresh object has only the file to go by. freshPath() gives each row a file of its own.
// The cascade tests need the fixed user and system folders instead, so each of them uses a file
// name that no other test uses; only the globals file is shared by name.
class TestZConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupHandle();
    void roundTripStrings_data();
    void roundTripStrings();
    void roundTripLists_data();
    void roundTripLists();
    void roundTripValues_data();
    void roundTripValues();
    void typedTemplates();
    void unconvertibleTextGivesDefault();
    void hostileFiles_data();
    void hostileFiles();
    void losslessEditing_data();
    void losslessEditing();
    void keysThatLookLocalized();
    void largeFilesEditedInPieces_data();
    void largeFilesEditedInPieces();
    void loneSurrogatesRefused_data();
    void loneSurrogatesRefused();
    void viewAfterSyncMatchesFile();
    void syncReplacesFileAtomically();
    void syncKeepsLinksAndPermissions();
    void syncFailureKeepsChanges_data();
    void syncFailureKeepsChanges();
    void unreadableFileIsNotOverwritten();
    void objectsKeepEachOthersChanges();
    void processesKeepEachOthersChanges();
    void sharedConfigSyncsAtExit();
    void cascade();
    void cascadeOrderOfSystemDirs();
    void globals();
    void immutableFile();
    void pathEntries_data();
    void pathEntries();
    void expandedEntriesInFiles();
    void localizedKeys_data();
    void localizedKeys();
    void openConfigSharesObjects();
    void stateConfig();
    void desktopFileDocPath_data();
    void desktopFileDocPath();
};

void TestZConfig::largeFilesEditedInPieces_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");
    // Enough comment lines that the file is written in pieces (from 4 MB on).
    QByteArray filler;
    // Nine bytes a line make 4.5 MB, just over the limit named above; the CRLF copy has ten bytes
    // a line and comes to 5 MB.
    for (int i = 0; i < 500000; ++i) {
        filler += "# filler\n";
    }
    QByteArray crlfFiller = filler;
    crlfFiller.replace("\n", "\r\n");
    const QByteArray mark("\xef\xbb\xbf");
    // The edited line stands before the filler, so all of the filler has to be copied after a line
    // whose length may have changed.
    QTest::newRow("value replaced") << ("[G]\nk=old\n" + filler + "[H]\nx=1\n") << "G"
                                    << "k" << ("[G]\nk=new\n" + filler + "[H]\nx=1\n");
    // G's last entry lies behind the filler and has no line end. The new line supplies the missing
    // CRLF before itself and in turn ends without one, as the file did.
    QTest::newRow("CRLF, no final newline")
        << ("[G]\r\nold=1\r\n" + crlfFiller + "last=2") << "G"
        << "added" << ("[G]\r\nold=1\r\n" + crlfFiller + "last=2\r\nadded=new");
    // A new group goes to the end, set off by a blank line.
    QTest::newRow("new group at the end") << (filler + "[G]\nk=1\n") << "N"
                                          << "a" << (filler + "[G]\nk=1\n\n[N]\na=new\n");
    // The mark must stay the first three bytes of the file and appear once, although the file is
    // put together from pieces.
    QTest::newRow("byte-order mark") << (mark + "[G]\nk=1\n" + filler) << "G"
                                     << "k" << (mark + "[G]\nk=new\n" + filler);
}

// A large file goes to the disk in pieces as it is made: the lines kept are kept byte for
// byte all the same, and the configuration reads the new file.
void TestZConfig::largeFilesEditedInPieces()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);
    const QString path = freshPath(QStringLiteral("largerc"));
    writeFile(path, before);
    ZConfig config(path, ZConfig::SimpleConfig);
    config.group(group).writeEntry(key, QStringLiteral("new"));
    QVERIFY(config.sync());
    QVERIFY(!config.isDirty());
    QVERIFY(readFile(path) == after);
    // Asks the object that did the sync, so this checks its own view and not just the file.
    QCOMPARE(config.group(group).readEntry(key, QString()), QStringLiteral("new"));
    // The second edit builds on the file that the first sync wrote, so a wrong picture of that
    // file kept in the object would show here.
    config.group(group).writeEntry(key, QStringLiteral("newer"));
    QVERIFY(config.sync());
    QCOMPARE(ZConfig(path, ZConfig::SimpleConfig).group(group).readEntry(key, QString()),
        QStringLiteral("newer"));
}

void TestZConfig::loneSurrogatesRefused_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("text"); // a lone surrogate, where the role puts it
    // The three texts have a high surrogate before an ordinary letter, a low one at the end, and a
    // high one alone.
    for (const QString &text : {QStringLiteral("a") + QChar(0xd800) + QLatin1Char('b'),
             QStringLiteral("a") + QChar(0xdc00), QString(QChar(0xdbff))}) {
        // Tags the row with the last character's code. The first text ends in "b" and gives "62",
        // the others give "dc00" and "dbff", so the row names stay distinct.
        const QByteArray tag = QByteArray::number(text.back().unicode(), 16);
        for (const char *role : {"group", "key", "value", "list item", "path"}) {
            QTest::newRow(QByteArray(role).append(' ').append(tag).constData())
                << QString::fromLatin1(role) << text;
        }
    }
}

// Text with a lone UTF-16 surrogate has no UTF-8 form: whichever role it has, the write is
// refused with a warning, the file stays as it was, and the view agrees with it. Before, two
// keys that differed only there came out as the same key.
void TestZConfig::loneSurrogatesRefused()
{
    QFETCH(QString, role);
    QFETCH(QString, text);
    const QString path = freshPath(QStringLiteral("surrogaterc"));
    const QByteArray original("[G]\nkey=old\n");
    writeFile(path, original);
    {
        ZConfig config(path, ZConfig::SimpleConfig);
        WarningCounter warnings;
        // Just one role gets the bad text while the others stay valid, so the warning can have no
        // other cause.
        const QString group = role == QLatin1String("group") ? text : QStringLiteral("G");
        const QString key = role == QLatin1String("key") ? text : QStringLiteral("key");
        ZConfigGroup handle = config.group(group);
        if (role == QLatin1String("list item")) {
            // One bad item is enough to refuse the whole list; the good one beside it is not
            // stored on its own.
            handle.writeEntry(key, QStringList {QStringLiteral("fine"), text});
        } else if (role == QLatin1String("path")) {
            handle.writePathEntry(key, text);
        } else {
            handle.writeEntry(key, role == QLatin1String("value") ? text : QStringLiteral("new"));
        }
        // Exactly one warning for each refused write, not one for each place that meets the text.
        QCOMPARE(warnings.store(), 1);
        QVERIFY2(warnings.messages().contains(QLatin1String("surrogate")),
            qPrintable(warnings.messages()));
        // A refused write leaves nothing pending, so the sync below has nothing to write.
        QVERIFY(!config.isDirty());
        QCOMPARE(
            config.group(QStringLiteral("G")).readEntry("key", QString()), QStringLiteral("old"));
        // Having a handle on the refused group name must not make that group appear in the list.
        QCOMPARE(config.groupList(), QStringList {QStringLiteral("G")});
        QCOMPARE(config.group(QStringLiteral("G")).keyList(), QStringList {QStringLiteral("key")});
        QVERIFY(config.sync());
    }
    QCOMPARE(readFile(path), original);
}

void TestZConfig::groupHandle()
{
    const QString path = freshPath(QStringLiteral("grouprc"));
    ZConfig config(path, ZConfig::SimpleConfig);
    // An empty name means the default group, the keys that stand before any header; it reports
    // itself as "<default>".
    ZConfigGroup defaultGroup(&config, QString());
    QCOMPARE(defaultGroup.name(), QStringLiteral("<default>"));
    QCOMPARE(defaultGroup.config(), &config);

    ZConfigGroup group = config.group(QStringLiteral("View"));
    group.writeEntry("a", "1");
    group.writeEntry("b", "2");
    defaultGroup.writeEntry("top", "level");

    ZConfigGroup copy(group);
    ZConfigGroup assigned;
    QVERIFY(!assigned.isValid());
    assigned = group;
    // Written through the copy and read through the assigned handle: handles refer to one group
    // and hold no entries themselves.
    copy.writeEntry("c", "3");
    QCOMPARE(assigned.readEntry("c", QString()), QStringLiteral("3")); // same group underneath
    QCOMPARE(group.name(), QStringLiteral("View"));
    QVERIFY(group.hasKey(QStringLiteral("a")));
    // Keys of the default group are not visible through a named group.
    QVERIFY(!group.hasKey(QStringLiteral("top")));
    QCOMPARE(group.keyList(), (QStringList {"a", "b", "c"}));
    // The two groups are "View" and the default group.
    QCOMPARE(config.groupList().size(), 2);

    group.deleteEntry(QStringLiteral("b"));
    QVERIFY(!group.hasKey(QStringLiteral("b")));
    QCOMPARE(group.readEntry("b", "gone"), QStringLiteral("gone"));
    QVERIFY(config.sync());

    ZConfig fresh(path, ZConfig::SimpleConfig);
    QCOMPARE(fresh.group(QStringLiteral("View")).keyList(), (QStringList {"a", "c"}));
    QCOMPARE(fresh.group(QString()).readEntry("top", QString()), QStringLiteral("level"));

    ZConfigGroup(&fresh, QStringLiteral("View")).deleteGroup();
    // The deleted group disappears at once, before any sync, while the default group keeps its
    // entry.
    QVERIFY(!fresh.hasGroup(QStringLiteral("View")));
    QVERIFY(fresh.hasGroup(QString()));
    QVERIFY(fresh.sync());
    ZConfig after(path, ZConfig::SimpleConfig);
    QCOMPARE(after.groupList(), QStringList {ZConfig::defaultGroupName()});

    // Forgotten changes are gone from reads too.
    ZConfigGroup top(&after, QString());
    top.writeEntry("top", "changed");
    top.writeEntry("extra", "x");
    QVERIFY(after.isDirty());
    // Drops both writes above: "top" goes back to the "level" of the file, and "extra", which the
    // file never had, disappears.
    after.markAsClean();
    QVERIFY(!after.isDirty());
    QCOMPARE(top.readEntry("top", QString()), QStringLiteral("level"));
    QVERIFY(!top.hasKey(QStringLiteral("extra")));
}

void TestZConfig::roundTripStrings_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("hello");
    QTest::newRow("equals signs") << QStringLiteral("a=b==c=");
    // As a key this text ends in "[$e]", which must come back as text and not be taken for a
    // marker.
    QTest::newRow("brackets and markers") << QStringLiteral("[Group] and [$i] and x[$e]");
    // As a key in the default group this starts a line with "[", where a reader expects a group
    // header.
    QTest::newRow("leading bracket") << QStringLiteral("[not a header");
    // Written bare as a key, this line would be skipped as a comment when read; the same goes for
    // the semicolon below.
    QTest::newRow("hash") << QStringLiteral("#not a comment");
    QTest::newRow("semicolon") << QStringLiteral(";not a comment");
    // Blanks around keys and values are trimmed on reading, so these have to be stored in escaped
    // form to survive.
    QTest::newRow("leading and trailing blanks") << QStringLiteral("  padded  ");
    QTest::newRow("tabs") << QStringLiteral("\tindented\t");
    QTest::newRow("blanks only") << QStringLiteral("   ");
    QTest::newRow("newlines") << QStringLiteral("line1\nline2\r\nline3\n");
    // The text holds sequences such as \n, \x41 and \s that look like the store's own escapes and
    // must not be decoded as such.
    QTest::newRow("backslashes") << QStringLiteral("C:\\path\\n\\x41\\s\\");
    QTest::newRow("commas") << QStringLiteral("a, b,c,");
    QTest::newRow("non-Latin scripts")
        << QStringLiteral("Grüße, Ελληνικά, 日本語, עברית, русский 🙂");
    QTest::newRow("dollar and tilde") << QStringLiteral("$HOME ~ $$ ${HOME} ~/x");
    QTest::newRow("control characters")
        << (QStringLiteral("a") + QChar(0) + QChar(1) + QChar(0x1b) + QChar(0x7f) + u'z');
    QTest::newRow("list marker lookalike") << QStringLiteral("\\0");
    // As the first key of the file, this character's UTF-8 bytes EF BB BF stand where a byte-order
    // mark would be, and must not be dropped as one.
    QTest::newRow("byte-order mark character") << (QChar(0xfeff) + QStringLiteral("start"));
    // Tested as a value only, since the test skips the key and group roles for an empty text.
    QTest::newRow("empty") << QString();
}

// The text as a value, as a key and as a group name: written, synced, read back through the
// same object and through a fresh one.
void TestZConfig::roundTripStrings()
{
    QFETCH(QString, text);
    const QString path = freshPath(QStringLiteral("stringsrc"));
    {
        ZConfig config(path, ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("Values"));
        group.writeEntry(QStringLiteral("value"), text);
        // Empty text cannot serve in the other two roles: as a group name it would mean the
        // default group.
        if (!text.isEmpty()) {
            // The default group comes first in the file: a key there starts the file.
            ZConfigGroup(&config, QString()).writeEntry(text, QStringLiteral("as key"));
            ZConfigGroup(&config, text).writeEntry(QStringLiteral("k"), QStringLiteral("v"));
        }
        // The fallback differs from every text in the rows, so an entry stored as empty cannot be
        // mistaken for a missing one.
        QCOMPARE(group.readEntry(QStringLiteral("value"), QStringLiteral("absent")), text);
        QVERIFY(config.sync());
    }
    // Counting starts before the file is opened, because the store warns about lines it cannot
    // parse while reading.
    WarningCounter warnings;
    ZConfig fresh(path, ZConfig::SimpleConfig);
    QCOMPARE(warnings.store(), 0);
    QCOMPARE(fresh.group(QStringLiteral("Values")).readEntry("value", "absent"), text);
    if (!text.isEmpty()) {
        QCOMPARE(fresh.group(QString()).readEntry(text, QStringLiteral("absent")),
            QStringLiteral("as key"));
        // Exactly one key: a text that broke into two lines or was read as something else would
        // change the count.
        QCOMPARE(fresh.group(QString()).keyList().size(), 1);
        QVERIFY2(fresh.groupList().contains(text), qPrintable(fresh.groupList().join('|')));
        QCOMPARE(fresh.group(text).readEntry("k", QString()), QStringLiteral("v"));
        // The three groups are "Values", the default group and the one named by the text.
        QCOMPARE(fresh.groupList().size(), 3);
    }
}

void TestZConfig::roundTripLists_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::newRow("empty list") << QStringList();
    // Has to stay distinct from the empty list above, though neither has any text to store.
    QTest::newRow("one empty item") << QStringList {QString()};
    QTest::newRow("two empty items") << QStringList {QString(), QString()};
    QTest::newRow("leading empty item") << QStringList {QString(), QStringLiteral("a")};
    QTest::newRow("trailing empty item") << QStringList {QStringLiteral("a"), QString()};
    // The items include a lone comma, a pair of commas, and a backslash followed by a comma, which
    // must not come back as an escaped comma.
    QTest::newRow("commas inside items") << QStringList {"a,b", "c", ",", "d\\,e", ",,"};
    QTest::newRow("blanks around items") << QStringList {" a ", "b ", " ", "\t"};
    // The item "\\0" and the lone backslash check that backslashes inside items are escaped
    // themselves.
    QTest::newRow("escapes") << QStringList {"x\ny", "\\0", "\\", "=", "[x]", "#"};
    QTest::newRow("non-Latin") << QStringList {"日本", "Ελλάδα", "עברית"};
    QTest::newRow("one item") << QStringList {"only"};
}

void TestZConfig::roundTripLists()
{
    QFETCH(QStringList, list);
    const QString path = freshPath(QStringLiteral("listsrc"));
    // A fallback that no row uses, so an empty list read back is known to be the stored one.
    const QStringList absent {QStringLiteral("absent")};
    {
        ZConfig config(path, ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("Lists"));
        group.writeEntry(QStringLiteral("list"), list);
        // The same list goes through the QVariant overload too, which has to store it in a form
        // that reads back alike.
        group.writeEntry(QStringLiteral("variant"), QVariant(list));
        QCOMPARE(group.readEntry(QStringLiteral("list"), absent), list);
        QVERIFY(config.sync());
    }
    ZConfig fresh(path, ZConfig::SimpleConfig);
    const ZConfigGroup group(&fresh, QStringLiteral("Lists"));
    QCOMPARE(group.readEntry(QStringLiteral("list"), absent), list);
    QCOMPARE(group.readEntry(QStringLiteral("variant"), QVariant(absent)).toStringList(), list);
    // Storing an empty list still leaves a key; it is not the same as deleting the entry.
    QVERIFY(group.hasKey(QStringLiteral("list")));
}

void TestZConfig::roundTripValues_data()
{
    QTest::addColumn<QVariant>("value");
    // The fallback also tells the read which type to convert to, and being different it exposes a
    // read that failed.
    QTest::addColumn<QVariant>("fallback"); // same type, different value

    QTest::newRow("int") << QVariant(-42) << QVariant(7);
    QTest::newRow("int min") << QVariant(INT_MIN) << QVariant(7);
    QTest::newRow("int max") << QVariant(INT_MAX) << QVariant(7);
    // UINT_MAX does not fit an int, so this fails if unsigned values pass through the signed type.
    QTest::newRow("uint max") << QVariant(UINT_MAX) << QVariant(7u);
    QTest::newRow("qint64") << QVariant(qint64(-1234567890123456789LL)) << QVariant(qint64(1));
    QTest::newRow("bool true") << QVariant(true) << QVariant(false);
    QTest::newRow("bool false") << QVariant(false) << QVariant(true);
    QTest::newRow("double tenth") << QVariant(0.1) << QVariant(2.0);
    // One third has no short decimal form; it needs enough digits, up to 17, to come back as the
    // same double.
    QTest::newRow("double third") << QVariant(1.0 / 3.0) << QVariant(2.0);
    QTest::newRow("double huge") << QVariant(-1.5e300) << QVariant(2.0);
    QTest::newRow("color") << QVariant::fromValue(QColor(10, 20, 30))
                           << QVariant::fromValue(QColor(Qt::red));
    QTest::newRow("color with alpha")
        << QVariant::fromValue(QColor(10, 20, 30, 40)) << QVariant::fromValue(QColor(Qt::red));
    // An invalid colour is a value of its own and must not come back as the red fallback.
    QTest::newRow("invalid color")
        << QVariant::fromValue(QColor()) << QVariant::fromValue(QColor(Qt::red));
    QFont font(QStringLiteral("DejaVu Sans"), 13);
    font.setBold(true);
    font.setItalic(true);
    QTest::newRow("font") << QVariant::fromValue(font) << QVariant::fromValue(QFont());
    QTest::newRow("url") << QVariant(QUrl(QStringLiteral("https://example.org/a b?x=1,2#frag")))
                         << QVariant(QUrl(QStringLiteral("file:///other")));
    // The path holds a dollar sign, a comma, an equals sign, a blank and umlauts, each of which
    // could be mistaken for syntax or encoded wrongly.
    QTest::newRow("local file url")
        << QVariant(QUrl::fromLocalFile(QStringLiteral("/tmp/ä ö/$x,y=z")))
        << QVariant(QUrl(QStringLiteral("file:///other")));
    // The milliseconds must survive too, so a format that ends at seconds would not pass.
    QTest::newRow("date-time local")
        << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 123)))
        << QVariant(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    QTest::newRow("date-time UTC")
        << QVariant(QDateTime(QDate(1999, 12, 31), QTime(1, 2, 3, 4), Qt::UTC))
        << QVariant(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    QTest::newRow("date") << QVariant(QDate(1970, 1, 2)) << QVariant(QDate(2000, 1, 1));
    QTest::newRow("time") << QVariant(QTime(12, 34, 56, 789)) << QVariant(QTime(1, 1));
    // Negative parts are legal, and -1 is what Qt uses for a dimension that is not set.
    QTest::newRow("size") << QVariant(QSize(640, -1)) << QVariant(QSize(1, 1));
    QTest::newRow("point") << QVariant(QPoint(-3, 4)) << QVariant(QPoint(1, 1));
    QTest::newRow("rect") << QVariant(QRect(1, -2, 300, 400)) << QVariant(QRect());
    QTest::newRow("int list") << QVariant::fromValue(QList<int> {3, -1, 0, INT_MAX})
                              << QVariant::fromValue(QList<int> {9});
    // Like the empty string list, an empty list of ints has to be told apart from a missing entry.
    QTest::newRow("empty int list")
        << QVariant::fromValue(QList<int>()) << QVariant::fromValue(QList<int> {9});
    QTest::newRow("empty url") << QVariant(QUrl()) << QVariant(QUrl(QStringLiteral("file:///x")));
    QTest::newRow("invalid date-time")
        << QVariant(QDateTime()) << QVariant(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    QTest::newRow("empty byte array") << QVariant(QByteArray()) << QVariant(QByteArray("x"));
    // Ten bytes with a NUL, a control byte and 0xff, which is never valid in UTF-8, so the array
    // cannot be stored as plain text.
    QTest::newRow("byte array") << QVariant(bytes("a\0\x01\xff=[#\n\\ "))
                                << QVariant(QByteArray("x"));
    QTest::newRow("string list") << QVariant(QStringList {"a,b", ""})
                                 << QVariant(QStringList {"x"});
}

void TestZConfig::roundTripValues()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, fallback);
    // Guards the rows themselves: were both values equal, a read that gave up and returned the
    // fallback would pass.
    QVERIFY(value != fallback);
    const QString path = freshPath(QStringLiteral("valuesrc"));
    {
        ZConfig config(path, ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("Values"));
        group.writeEntry(QStringLiteral("v"), value);
        const QVariant same = group.readEntry(QStringLiteral("v"), fallback);
        // Types are compared separately, since QVariant may call values of different numeric types
        // equal, such as int 7 and double 7.0.
        QCOMPARE(same.metaType(), value.metaType());
        QCOMPARE(same, value);
        QVERIFY(config.sync());
    }
    ZConfig fresh(path, ZConfig::SimpleConfig);
    const ZConfigGroup group(&fresh, QStringLiteral("Values"));
    // Here the value has gone through the file, while the read above was answered by the object
    // that wrote it.
    const QVariant read = group.readEntry(QStringLiteral("v"), fallback);
    QCOMPARE(read.metaType(), value.metaType());
    QCOMPARE(read, value);
    // An absent key gives the fallback back.
    QCOMPARE(group.readEntry(QStringLiteral("absent"), fallback), fallback);
}

// The typed overloads applications call: C strings, ints, bools and lists of ints.
void TestZConfig::typedTemplates()
{
    const QString path = freshPath(QStringLiteral("typedrc"));
    {
        ZConfig config(path, ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("Typed"));
        // The C string is taken as UTF-8, which the letters outside ASCII check.
        group.writeEntry("cstring", "ä=é");
        group.writeEntry("int", 12);
        // Larger than INT_MAX (2147483647), so the unsigned overload has to keep it unsigned.
        group.writeEntry("uint", 4000000000u);
        group.writeEntry("bool", true);
        group.writeEntry("double", 2.5);
        group.writeEntry("ints", QList<int> {1, 2, 3});
        group.writeEntry("color", QColor(1, 2, 3));
        QVERIFY(config.sync());
    }
    ZConfig config(path, ZConfig::SimpleConfig);
    const ZConfigGroup group(&config, QStringLiteral("Typed"));
    QCOMPARE(group.readEntry("cstring", "fallback"), QStringLiteral("ä=é"));
    QCOMPARE(group.readEntry("missing", "fallback"), QStringLiteral("fallback"));
    // Without a default, a missing key reads as an empty string.
    QCOMPARE(group.readEntry("missing"), QString());
    QCOMPARE(group.readEntry("int", 0), 12);
    QCOMPARE(group.readEntry("uint", 0u), 4000000000u);
    QCOMPARE(group.readEntry("bool", false), true);
    QCOMPARE(group.readEntry("double", 0.0), 2.5);
    QCOMPARE(group.readEntry("ints", QList<int>()), (QList<int> {1, 2, 3}));
    QCOMPARE(group.readEntry("color", QColor()), QColor(1, 2, 3));
    // The type of the default chooses the conversion: the same stored text "12" reads as a number
    // here and as a string in the next check.
    QCOMPARE(group.readEntry("int", QVariant(0)), QVariant(12));
    QCOMPARE(group.readEntry("int", QString()), QStringLiteral("12"));
}

// Hand-edited text that does not fit the type asked for gives the default, never a
// half-converted value.
void TestZConfig::unconvertibleTextGivesDefault()
{
    const QString path = freshPath(QStringLiteral("junkrc"));
    writeFile(path,
        "[G]\nint=12abc\nbool=maybe\ndouble=1.5x\ncolor=1,2\nints=1,x,3\n"
        "date=yesterday\nsize=1,2,3\nyes=Yes\noff=off\n");
    ZConfig config(path, ZConfig::SimpleConfig);
    const ZConfigGroup group(&config, QStringLiteral("G"));
    // "12abc" gives the default 5, not the 12 it starts with.
    QCOMPARE(group.readEntry("int", 5), 5);
    // Read with both defaults, because a single check could not tell the default from a fixed
    // answer for unknown words.
    QCOMPARE(group.readEntry("bool", true), true);
    QCOMPARE(group.readEntry("bool", false), false);
    QCOMPARE(group.readEntry("double", 0.5), 0.5);
    QCOMPARE(group.readEntry("color", QColor(Qt::blue)), QColor(Qt::blue));
    // One bad item discards the whole list: the result is the default {7}, not {1, 3}.
    QCOMPARE(group.readEntry("ints", QList<int> {7}), QList<int> {7});
    QCOMPARE(group.readEntry("date", QDate(2000, 1, 1)), QDate(2000, 1, 1));
    // Three numbers do not make a size, and the first two are not used either.
    QCOMPARE(group.readEntry("size", QSize(4, 4)), QSize(4, 4));
    // "Yes" and "off" count as booleans, and a capital letter does not matter.
    QCOMPARE(group.readEntry("yes", false), true);
    QCOMPARE(group.readEntry("off", true), false);
}

void TestZConfig::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("asDirectory"); // the path is a folder: exists, cannot be read
    QTest::addColumn<bool>("unreadable"); // exists without read permission
    QTest::addColumn<int>("warnings");
    QTest::addColumn<ExpectedList>("expected");

    const QString replacement(QChar(0xfffd));
    // Each of the bytes 0xff and 0xfe becomes one U+FFFD, hence two between "a" and "b". The
    // literal is split in front of "b" because that letter would otherwise continue the hex
    // escape.
    QTest::newRow("invalid UTF-8")
        << QByteArray("[G]\nbad=a\xff\xfe"
                      "b\ngood=yes\n\xc3=x\n")
        << false << false << 0
        << ExpectedList {{"G", "good", "yes"}, {"G", "bad", "a" + replacement + replacement + "b"}};
    QTest::newRow("NUL bytes") << bytes("[G]\nnul=a\0b\ngood=yes\n") << false << false << 0
                               << ExpectedList {{"G", "good", "yes"},
                                      {"G", "nul", QStringLiteral("a") + QChar(0) + u'b'}};
    // The long value is not compared; what counts is that the entry after it still loads.
    QTest::newRow("10 MB line") << (QByteArray("[G]\nbig=") + QByteArray(10 * 1024 * 1024, 'x')
        + "\ngood=yes\n") << false
                                << false << 0 << ExpectedList {{"G", "good", "yes"}};
    // Ten million opening brackets with no closing one and no line end form one broken header, and
    // so give one warning.
    QTest::newRow("10 MB line without end")
        << (QByteArray("[G]\ngood=yes\n") + QByteArray(10 * 1024 * 1024, '[')) << false << false
        << 1 << ExpectedList {{"G", "good", "yes"}};
    // A header without its closing bracket spoils neither the group before it nor the one after.
    QTest::newRow("unterminated [")
        << QByteArray("[G]\na=1\n[Broken\nlost=1\n[H]\nb=2\n") << false << false << 1
        << ExpectedList {{"G", "a", "1"}, {"H", "b", "2"}};
    QTest::newRow("empty group name") << QByteArray("[]\nlost=1\n[G]\na=1\n") << false << false << 1
                                      << ExpectedList {{"G", "a", "1"}};
    // Three lines cannot be parsed, yet the file gives one warning. The last line shows that
    // blanks around key and value are trimmed.
    QTest::newRow("lines without =")
        << QByteArray("[G]\njunk line\na=1\nmore junk\n=no key\nb = 2 \n") << false << false << 1
        << ExpectedList {{"G", "a", "1"}, {"G", "b", "2"}};
    // The last of several equal keys is the one read; losslessEditing() relies on this when it
    // rewrites that very line.
    QTest::newRow("duplicate keys") << QByteArray("[G]\na=1\na=2\nb=3\n") << false << false << 0
                                    << ExpectedList {{"G", "a", "2"}, {"G", "b", "3"}};
    // Both parts of G count as one group, and the later a=4 wins over the a=1 of the first part.
    QTest::newRow("duplicate groups")
        << QByteArray("[G]\na=1\n[H]\nb=2\n[G]\nc=3\na=4\n") << false << false << 0
        << ExpectedList {{"G", "a", "4"}, {"G", "c", "3"}, {"H", "b", "2"}};
    // The carriage returns belong to the line ends and not to the values; "c=" gives an empty
    // value, not a missing key.
    QTest::newRow("CRLF") << QByteArray("[G]\r\na=1\r\nb=two words\r\n\r\n[H]\r\nc=\r\n") << false
                          << false << 0
                          << ExpectedList {
                                 {"G", "a", "1"}, {"G", "b", "two words"}, {"H", "c", ""}};
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf[G]\na=1\n") << false << false << 0
                                     << ExpectedList {{"G", "a", "1"}};
    // Lines starting with "#" or ";" are comments even when indented, and a header may be followed
    // by blanks.
    QTest::newRow("comments and blanks") << QByteArray("# c\n  ; c\n\n[G]  \n  a  =  1  \n#b=2\n")
                                         << false << false << 0 << ExpectedList {{"G", "a", "1"}};
    // With empty contents the test creates no file at all; a missing file is normal and gives no
    // warning.
    QTest::newRow("missing file") << QByteArray() << false << false << 0 << ExpectedList {};
    QTest::newRow("unreadable file (a folder)")
        << QByteArray() << true << false << 1 << ExpectedList {};
    QTest::newRow("unreadable file (no permission)")
        << QByteArray("[G]\na=1\n") << false << true << 1 << ExpectedList {};
}

// Every valid entry loads, nothing crashes, one warning at most; a later sync keeps every
// line of the file.
void TestZConfig::hostileFiles()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, asDirectory);
    QFETCH(bool, unreadable);
    QFETCH(int, warnings);
    QFETCH(ExpectedList, expected);

    if (unreadable && runningAsRoot()) {
        QSKIP("Read permissions do not apply to root");
    }
    const QString path = freshPath(QStringLiteral("hostilerc"));
    if (asDirectory) {
        QVERIFY(QDir().mkpath(path));
    } else if (!contents.isEmpty()) {
        writeFile(path, contents);
    }
    if (unreadable) {
        // Leaves write permission only, so the file exists and could be overwritten but cannot be
        // read.
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
    }

    {
        // Lives in this block so that it is gone before the second counter below is made, as two
        // must not overlap.
        WarningCounter counter;
        ZConfig config(path, ZConfig::SimpleConfig);
        for (const Expected &e : std::as_const(expected)) {
            QCOMPARE(config.group(e.group).readEntry(e.key, QStringLiteral("absent")), e.value);
        }
        QCOMPARE(counter.store(), warnings);
        // Nothing besides the store may warn either, for example Qt about the odd input.
        QCOMPARE(counter.other(), 0);
        config.reparseConfiguration(); // the same file is not reported twice
        QCOMPARE(counter.store(), warnings);

        config.group(QStringLiteral("Added")).writeEntry(QStringLiteral("key"), "value");
        if (asDirectory || unreadable) {
            // Matches any text, for all that matters is that the failing sync() gives a warning.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".")));
            QVERIFY(!config.sync()); // writing would lose what could not be read
            QVERIFY(config.isDirty());
        } else {
            QVERIFY(config.sync());
        }
    }
    if (unreadable) {
        // Read permission has to come back before the test can check that the contents are
        // unchanged.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(readFile(path), contents);
        return;
    }
    if (asDirectory) {
        QVERIFY(QFileInfo(path).isDir());
        return;
    }
    // Nothing of the file was lost: every line is still there (so is the same warning), and
    // the new group comes after them.
    QVERIFY(readFile(path).startsWith(contents));
    WarningCounter counter;
    ZConfig fresh(path, ZConfig::SimpleConfig);
    QCOMPARE(counter.store(), warnings);
    QCOMPARE(
        fresh.group(QStringLiteral("Added")).readEntry("key", QString()), QStringLiteral("value"));
    for (const Expected &e : std::as_const(expected)) {
        QCOMPARE(fresh.group(e.group).readEntry(e.key, QStringLiteral("absent")), e.value);
    }
}

void TestZConfig::losslessEditing_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("comments") << QByteArray("# top\n[G]\n# about a\na=1\n; other\nb=2\n#c=3\n")
                              << Edits {{"write", "G", "a", "x"}}
                              << QByteArray("# top\n[G]\n# about a\na=x\n; other\nb=2\n#c=3\n");
    // The added key goes behind b, ahead of the blank line that ends the group. New lines,
    // including the blank one before [I], take the file's CRLF.
    QTest::newRow("CRLF")
        << QByteArray("[G]\r\na=1\r\nb=2\r\n\r\n[H]\r\nc=3\r\n")
        << Edits {{"write", "G", "b", "3"}, {"write", "G", "new", "4"}, {"write", "I", "x", "y"}}
        << QByteArray("[G]\r\na=1\r\nb=3\r\nnew=4\r\n\r\n[H]\r\nc=3\r\n\r\n[I]\r\nx=y\r\n");
    // "<default>" addresses the key in front of the first header; the mark before it is no part of
    // the key and stays.
    QTest::newRow("byte-order mark")
        << QByteArray("\xef\xbb\xbfk=0\n[G]\na=1\n")
        << Edits {{"write", "<default>", "k", "1"}, {"write", "H", "x", "1"}}
        << QByteArray("\xef\xbb\xbfk=1\n[G]\na=1\n\n[H]\nx=1\n");
    // The old last line gets the line end it lacked, and the new last line has none, so the file
    // still ends without a newline.
    QTest::newRow("no final newline, key added")
        << QByteArray("[G]\na=1") << Edits {{"write", "G", "b", "2"}}
        << QByteArray("[G]\na=1\nb=2");
    QTest::newRow("no final newline, last key rewritten")
        << QByteArray("[G]\na=1") << Edits {{"write", "G", "a", "2"}} << QByteArray("[G]\na=2");
    // The line end before the deleted line goes with it, otherwise the file would gain a final
    // newline that it did not have.
    QTest::newRow("no final newline, last key deleted")
        << QByteArray("[G]\na=1\nb=2") << Edits {{"delete", "G", "b"}} << QByteArray("[G]\na=1");
    // Reading gives the last duplicate, so that line is rewritten. A change to the first one would
    // stay hidden behind the "b" below it.
    QTest::newRow("duplicate key written: the line read")
        << QByteArray("[Unit]\nDocumentation=a\nDocumentation=b\nAfter=x\n")
        << Edits {{"write", "Unit", "Documentation", "c"}}
        << QByteArray("[Unit]\nDocumentation=a\nDocumentation=c\nAfter=x\n");
    // All three lines have to go: if just the last were removed, an earlier one would come into
    // force.
    QTest::newRow("duplicate key deleted: every line")
        << QByteArray("[S]\nExecStart=\nExecStart=/bin/a\nType=simple\nExecStart=/bin/b\n")
        << Edits {{"delete", "S", "ExecStart"}} << QByteArray("[S]\nType=simple\n");
    // The new key goes behind c=3, the last entry in the group's last part, while "a" is changed
    // where it already stands.
    QTest::newRow("duplicate group: after its last entry")
        << QByteArray("[G]\na=1\n[H]\nb=2\n[G]\nc=3\n\n[I]\nd=4\n")
        << Edits {{"write", "G", "n", "5"}, {"write", "G", "a", "6"}}
        << QByteArray("[G]\na=6\n[H]\nb=2\n[G]\nc=3\nn=5\n\n[I]\nd=4\n");
    // The text between the equals signs is replaced and nothing else: indentation, blanks and tabs
    // around "=" stay as typed.
    QTest::newRow("spacing around =")
        << QByteArray("[G]\nkey = value\n  other\t=\t1\nlast=1\n")
        << Edits {{"write", "G", "key", "new"}, {"write", "G", "other", "2"}}
        << QByteArray("[G]\nkey = new\n  other\t=\t2\nlast=1\n");
    // "n" has to go above the broken header. Below it, the line would belong to no group and be
    // lost on the next read.
    QTest::newRow("broken headers")
        << QByteArray("[G]\na=1\n[Broken\nlost=1\n[]\nnone=1\n[H]\nb=2\n")
        << Edits {{"write", "H", "b", "3"}, {"write", "G", "n", "1"}}
        << QByteArray("[G]\na=1\nn=1\n[Broken\nlost=1\n[]\nnone=1\n[H]\nb=3\n");
    // The place for a new key is after the last valid entry, so "b" lands behind "a" and before
    // the line without a key.
    QTest::newRow("unparsable lines") << QByteArray("junk before\n[G]\njunk\na=1\n=no key\n")
                                      << Edits {{"write", "G", "a", "2"}, {"write", "G", "b", "3"}}
                                      << QByteArray("junk before\n[G]\njunk\na=2\nb=3\n=no key\n");
    // The old bytes are not valid UTF-8 and would turn into replacement characters if the lines
    // were decoded and written again; the new value alone is UTF-8.
    QTest::newRow("Latin-1 bytes")
        << QByteArray("[G]\nname=Gr\xfc\xdf\nother=1\n[H\xe9]\nx=\xe9t\xe9\n")
        << Edits {{"write", "G", "other", QString::fromUtf8("\xc3\xbc")}}
        << QByteArray("[G]\nname=Gr\xfc\xdf\nother=\xc3\xbc\n[H\xe9]\nx=\xe9t\xe9\n");
    // A group without entries takes its first key right below its header, and G's new key goes
    // directly ahead of the next header.
    QTest::newRow("empty groups") << QByteArray("[Empty]\n\n[G]\na=1\n[Last]\n")
                                  << Edits {{"write", "G", "b", "2"}, {"write", "Empty", "k", "v"}}
                                  << QByteArray("[Empty]\nk=v\n\n[G]\na=1\nb=2\n[Last]\n");
    // The edits come in another order than the file, yet the file's order wins, and the new "a" is
    // appended rather than sorted in.
    QTest::newRow("order of keys and groups")
        << QByteArray("[B]\nz=1\ny=2\n[A]\nx=3\n")
        << Edits {{"write", "A", "x", "4"}, {"write", "B", "a", "5"}, {"write", "B", "z", "6"}}
        << QByteArray("[B]\nz=6\ny=2\na=5\n[A]\nx=4\n");
    // Such a key must stand before the first header, and it goes to the very top, above the
    // comment that belongs to G.
    QTest::newRow("new key outside any group")
        << QByteArray("# about G\n[G]\na=1\n") << Edits {{"write", "<default>", "top", "1"}}
        << QByteArray("top=1\n# about G\n[G]\na=1\n");
    // Both parts of A go, headers included, but the comment between them describes the next group
    // and is kept.
    QTest::newRow("group deleted, comments stay")
        << QByteArray("[A]\nx=1\n# about G\n[G]\na=1\n[A]\ny=2\n") << Edits {{"deleteGroup", "A"}}
        << QByteArray("# about G\n[G]\na=1\n");
    // The old entries disappear while the header keeps its place, so the group does not move to
    // the end of the file.
    QTest::newRow("group deleted and written again")
        << QByteArray("[A]\nx=1\ny=2\n[G]\na=1\n")
        << Edits {{"deleteGroup", "A"}, {"write", "A", "z", "3"}}
        << QByteArray("[A]\nz=3\n[G]\na=1\n");
    // The path lies outside the home folder but contains a dollar sign, so it is stored with the
    // marker and the sign doubled: a$b becomes a$$b.
    QTest::newRow("marker added") << QByteArray("[G]\npath = /x\n")
                                  << Edits {{"path", "G", "path", "/nowhere/a$b"}}
                                  << QByteArray("[G]\npath[$e] = /nowhere/a$$b\n");
    // A plain write has to remove the marker too, or the new value would be expanded when read.
    QTest::newRow("marker removed")
        << QByteArray("[G]\np[$e]=$HOME/x\n") << Edits {{"write", "G", "p", "plain"}}
        << QByteArray("[G]\np=plain\n");
    // A blank before the marker is no part of the key, as a blank before "=" is not.
    QTest::newRow("marker after a blank removed")
        << QByteArray("[G]\np [$e]=$HOME/x\n") << Edits {{"write", "G", "p", "plain"}}
        << QByteArray("[G]\np=plain\n");
    // Without "[$e]", the key's own text "x[$y]" would read as "x" with a marker.
    QTest::newRow("marker removed from a key ending in ]")
        << QByteArray("[G]\nx[$y][$e]=1\n") << Edits {{"write", "G", "x[$y]", "v"}}
        << QByteArray("[G]\nx\\x5b\\x24y]=v\n");
    // Outer blanks are written as \s and the line break as \n, since the reader trims blanks and
    // ends the value at the line end.
    QTest::newRow("escaped value")
        << QByteArray("[G]\na=1\n") << Edits {{"write", "G", "a", " two\nlines "}}
        << QByteArray("[G]\na=\\stwo\\nlines\\s\n");
    // The first line of an empty file gets no blank line before it; each new group after that
    // does.
    QTest::newRow("empty file") << QByteArray()
                                << Edits {{"write", "<default>", "k", "v"},
                                       {"write", "G", "a", "1"}, {"write", "H", "b", "2"}}
                                << QByteArray("k=v\n\n[G]\na=1\n\n[H]\nb=2\n");
}

// sync() changes only the lines of the entries written or deleted; every other byte stays.
void TestZConfig::losslessEditing()
{
    QFETCH(QByteArray, before);
    QFETCH(Edits, edits);
    QFETCH(QByteArray, after);

    const QString path = freshPath(QStringLiteral("losslessrc"));
    writeFile(path, before);
    {
        ZConfig config(path, ZConfig::SimpleConfig);
        // Edits run in the order given and are written by a single sync, so the result shows their
        // combined effect.
        for (const QStringList &edit : std::as_const(edits)) {
            ZConfigGroup group(&config, edit.at(1));
            if (edit.at(0) == QLatin1String("write")) {
                group.writeEntry(edit.at(2), edit.at(3));
            } else if (edit.at(0) == QLatin1String("path")) {
                group.writePathEntry(edit.at(2), edit.at(3));
            } else if (edit.at(0) == QLatin1String("delete")) {
                group.deleteEntry(edit.at(2));
            } else {
                // Any other word in the first place means "deleteGroup", which has no key to pass
                // on.
                group.deleteGroup();
            }
        }
        QVERIFY(config.sync());
    }
    QCOMPARE(readFile(path), after);
    // What was written reads back.
    ZConfig fresh(path, ZConfig::SimpleConfig);
    // Deletions are not looked at again here; the comparison of the bytes has covered them.
    for (const QStringList &edit : std::as_const(edits)) {
        const ZConfigGroup group(&fresh, edit.at(1));
        if (edit.at(0) == QLatin1String("write")) {
            QCOMPARE(group.readEntry(edit.at(2), QString()), edit.at(3));
        } else if (edit.at(0) == QLatin1String("path")) {
            QCOMPARE(group.readPathEntry(edit.at(2), QString()), edit.at(3));
        }
    }
}

// A key whose own text looks like a localized variant is a key of its own: listed, read and
// written apart from the variant.
void TestZConfig::keysThatLookLocalized()
{
    const QString path = freshPath(QStringLiteral("bracketsrc"));
    // "Name[de]" is written bare here, so the file holds a German variant of Name and not a key
    // with brackets.
    writeFile(path, "[G]\nName=plain\nName[de]=deutsch\n");
    {
        ZConfig config(path, ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("G"));
        group.writeEntry(QStringLiteral("Name[de]"), "literal");
        group.writeEntry(QStringLiteral("[x]"), "leading");
        // The variant is not listed as a key. The "Name[de]" in this list is the literal key just
        // written.
        QCOMPARE(group.keyList(), (QStringList {"Name", "Name[de]", "[x]"}));
        QVERIFY(config.sync());
    }
    // Escaping the opening bracket as \x5b is what separates the literal key from the variant; the
    // closing one can stay.
    QCOMPARE(readFile(path),
        QByteArray("[G]\nName=plain\nName[de]=deutsch\nName\\x5bde]=literal\n\\x5bx]=leading\n"));
    ZConfig config(path, ZConfig::SimpleConfig);
    const ZConfigGroup group(&config, QStringLiteral("G"));
    const QMap<QString, QString> expected {
        {"Name", "plain"}, {"Name[de]", "literal"}, {"[x]", "leading"}};
    QCOMPARE(group.entryMap(), expected);
    config.setLocale(QStringLiteral("de"));
    // With the locale set, Name gives the variant's text, while the literal key still gives its
    // own.
    QCOMPARE(group.readEntry("Name", QString()), QStringLiteral("deutsch"));
    QCOMPARE(group.readEntry("Name[de]", QString()), QStringLiteral("literal"));
}

// After each sync() the object shows what a fresh read of the file shows, whether it read the
// file again (another writer came between) or kept its view (it was the only writer).
void TestZConfig::viewAfterSyncMatchesFile()
{
    const QString path = freshPath(QStringLiteral("viewrc"));
    writeFile(path, "# c\n[A]\na=1\nb=2\n[B]\nx=1\n");
    ZConfig config(path, ZConfig::SimpleConfig);
    // Compares the group list, order included, and then every entry of each group with a newly
    // read object.
    auto sameAsFile = [&]() {
        ZConfig fresh(path, ZConfig::SimpleConfig);
        if (fresh.groupList() != config.groupList()) {
            return false;
        }
        for (const QString &group : fresh.groupList()) {
            if (fresh.group(group).entryMap() != config.group(group).entryMap()) {
                return false;
            }
        }
        return true;
    };
    const QList<std::function<void()>> steps {
        [&] { config.group(QStringLiteral("A")).writeEntry("a", "one"); },
        [&] { config.group(QStringLiteral("A")).deleteEntry(QStringLiteral("a")); },
        [&] {
            // One sync has to carry both a new group and a deleted one.
            config.group(QStringLiteral("C")).writeEntry("new", "1");
            config.group(QStringLiteral("B")).deleteGroup();
        },
        [&] {
            // Another writer between: its key shows too.
            ZConfig other(path, ZConfig::SimpleConfig);
            // This writer syncs between two syncs of the main object, which therefore has to take
            // in the changed file instead of keeping its old view.
            other.group(QStringLiteral("A")).writeEntry("fromOther", "2");
            QVERIFY(other.sync());
            config.group(QStringLiteral("A")).writeEntry("b", "two");
        },
        [&] { config.group(QStringLiteral("B")).writeEntry("x", "back"); },
    };
    for (const auto &step : steps) {
        step();
        QVERIFY(config.sync());
        QVERIFY(sameAsFile());
    }
    // B was deleted in the third step, so its return in the last one makes it a new group at the
    // end, behind C.
    QCOMPARE(
        readFile(path), QByteArray("# c\n[A]\nb=two\nfromOther=2\n\n[C]\nnew=1\n\n[B]\nx=back\n"));
}

// sync() writes a new file and renames it over the old one: a reader of the old file never
// sees a truncated or half-written one, and no temporary file stays behind.
void TestZConfig::syncReplacesFileAtomically()
{
    const QString path = freshPath(QStringLiteral("atomicrc"));
    const QByteArray old("[G]\nkey=old\n");
    writeFile(path, old);
    // A hard link is a second name for the same file. Replacing the file by a rename leaves the
    // old contents under this name, while writing in place would change both.
    const QString link = path + QLatin1String(".link");
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    ZConfig config(path, ZConfig::SimpleConfig);
    config.group(QStringLiteral("G")).writeEntry("key", QString(100000, QLatin1Char('n')));
    QVERIFY(config.sync());

    QCOMPARE(readFile(link), old); // the old file was replaced, not rewritten in place
    ZConfig fresh(path, ZConfig::SimpleConfig);
    QCOMPARE(fresh.group(QStringLiteral("G")).readEntry("key", QString()).size(), 100000);
    // Hidden files are listed too, since a temporary file left behind may have a name that starts
    // with a dot.
    const QStringList left = QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, (QStringList {QFileInfo(path).fileName(), QFileInfo(link).fileName()}));
}

// A configuration file that is a link to a file kept elsewhere stays a link; the file it
// points to gets the change and keeps its permissions.
void TestZConfig::syncKeepsLinksAndPermissions()
{
    // freshPath() creates the numbered folder only; writeFile() adds the "dotfiles" folder below
    // it.
    const QString target = freshPath(QStringLiteral("dotfiles/apprc"));
    // Gets a numbered folder of its own, so link and target can have the same file name.
    const QString link = freshPath(QStringLiteral("apprc"));
    writeFile(target, "[G]\nold=1\n");
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(QFile::link(target, link));
    const QFile::Permissions permissions = QFile::permissions(target);

    ZConfig config(link, ZConfig::SimpleConfig);
    config.group(QStringLiteral("G")).writeEntry("new", "2");
    QVERIFY(config.sync());
    // A rename over the link's own name would have put a regular file in its place and left the
    // target unchanged.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(target), QByteArray("[G]\nold=1\nnew=2\n"));
    QCOMPARE(QFile::permissions(target), permissions);
    // These permissions were read before the sync, so together with the comparison above this
    // shows that others did not gain read access.
    QVERIFY(!(permissions & QFile::ReadOther));
}

void TestZConfig::syncFailureKeepsChanges_data()
{
    QTest::addColumn<bool>("readOnlyFolder"); // else: the folder's place is taken by a file
    QTest::newRow("parent is a regular file") << false;
    QTest::newRow("read-only folder") << true;
}

void TestZConfig::syncFailureKeepsChanges()
{
    QFETCH(bool, readOnlyFolder);
    if (readOnlyFolder && runningAsRoot()) {
        QSKIP("Folder permissions do not apply to root");
    }
    // Uses the fresh file's folder and adds a name below it that does not exist yet, so each row
    // can block it in its own way.
    const QString dir
        = QFileInfo(freshPath(QStringLiteral("x"))).absolutePath() + QLatin1String("/blocked");
    const QString path = dir + QLatin1String("/pendingrc");
    if (readOnlyFolder) {
        QVERIFY(QDir().mkpath(dir));
        // Without write permission no file can be created in the folder, though it can still be
        // entered and listed.
        QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
    } else {
        // A regular file at this place keeps the folder from being created.
        writeFile(dir, "a file where the folder should be");
    }

    ZConfig config(path, ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("G"));
    group.writeEntry("key", "pending");
    // The warning may name the file or the folder, depending on which step failed.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("pendingrc|blocked")));
    QVERIFY(!config.sync());
    // Changes that did not reach the disk stay pending and readable, which allows the retry below.
    QVERIFY(config.isDirty());
    QCOMPARE(group.readEntry("key", QString()), QStringLiteral("pending"));

    // Once the folder can be written, the same changes reach the file.
    if (readOnlyFolder) {
        QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    } else {
        // Removes the file but creates no folder: the next sync() has to do that itself.
        QVERIFY(QFile::remove(dir));
    }
    QVERIFY(config.sync());
    QVERIFY(!config.isDirty());
    ZConfig fresh(path, ZConfig::SimpleConfig);
    QCOMPARE(
        fresh.group(QStringLiteral("G")).readEntry("key", QString()), QStringLiteral("pending"));
}

// Writing must not replace what could not be read.
void TestZConfig::unreadableFileIsNotOverwritten()
{
    if (runningAsRoot()) {
        QSKIP("Read permissions do not apply to root");
    }
    const QString path = freshPath(QStringLiteral("lockedoutrc"));
    const QByteArray contents("[G]\nprecious=1\n");
    writeFile(path, contents);
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteUser));
    // Two warnings are announced in this test, one for reading and one for the refused sync; each
    // call covers a single message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lockedoutrc")));
    ZConfig config(path, ZConfig::SimpleConfig);
    config.group(QStringLiteral("G")).writeEntry("other", "2");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lockedoutrc")));
    QVERIFY(!config.sync());
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    // The file allowed writing all the time, so just the store's own refusal kept the contents.
    QCOMPARE(readFile(path), contents);
}

// Two objects on one file change different keys; each sync merges only its own changes.
void TestZConfig::objectsKeepEachOthersChanges()
{
    const QString path = freshPath(QStringLiteral("mergerc"));
    writeFile(path, "# by hand\n[G]\nkeep=1\ndoomed=1\nrewritten=old\n");
    // Both objects read the file before either changes it, so each starts with "doomed" and the
    // old "rewritten" in memory.
    ZConfig first(path, ZConfig::SimpleConfig);
    ZConfig second(path, ZConfig::SimpleConfig);

    first.group(QStringLiteral("G")).writeEntry("fromFirst", "a");
    first.group(QStringLiteral("G")).deleteEntry(QStringLiteral("doomed"));
    first.group(QStringLiteral("Other")).writeEntry("x", "1");
    second.group(QStringLiteral("G")).writeEntry("fromSecond", "b");
    second.group(QStringLiteral("G")).writeEntry("rewritten", "new");
    // A write stays in memory: the other object and the file do not see it yet.
    QVERIFY(!second.group(QStringLiteral("G")).hasKey(QStringLiteral("fromFirst")));
    // The temporary object reads the file anew, which shows that the write has not reached the
    // disk.
    QVERIFY(!ZConfig(path, ZConfig::SimpleConfig).group("G").hasKey(QStringLiteral("fromFirst")));

    QVERIFY(first.sync());
    // The second sync finds a file that changed since it was read, and must add its own two keys
    // without writing back its older view of the rest.
    QVERIFY(second.sync()); // second still had "doomed" in memory: it must stay deleted
    // After merging, the second object also shows what the first one wrote.
    QVERIFY(second.group(QStringLiteral("G")).hasKey(QStringLiteral("fromFirst")));

    ZConfig third(path, ZConfig::SimpleConfig);
    const ZConfigGroup group(&third, QStringLiteral("G"));
    QCOMPARE(group.readEntry("keep", QString()), QStringLiteral("1"));
    QCOMPARE(group.readEntry("fromFirst", QString()), QStringLiteral("a"));
    QCOMPARE(group.readEntry("fromSecond", QString()), QStringLiteral("b"));
    QCOMPARE(group.readEntry("rewritten", QString()), QStringLiteral("new"));
    QVERIFY(!group.hasKey(QStringLiteral("doomed")));
    QCOMPARE(third.group(QStringLiteral("Other")).readEntry("x", QString()), QStringLiteral("1"));
    // Both merged their lines into the file as it was: the comment and the order stay.
    QCOMPARE(readFile(path),
        QByteArray("# by hand\n[G]\nkeep=1\nrewritten=new\nfromFirst=a\nfromSecond=b\n\n"
                   "[Other]\nx=1\n"));

    // A deleted group stays deleted too, while the other object adds to another group.
    first.group(QStringLiteral("Other")).deleteGroup();
    // This object saw the group "Other" at its last sync, and must not bring it back when it
    // writes "late".
    second.group(QStringLiteral("G")).writeEntry("late", "c");
    QVERIFY(first.sync());
    QVERIFY(second.sync());
    ZConfig fourth(path, ZConfig::SimpleConfig);
    QVERIFY(!fourth.hasGroup(QStringLiteral("Other")));
    QCOMPARE(fourth.group(QStringLiteral("G")).readEntry("late", QString()), QStringLiteral("c"));
    // The five keys are keep, rewritten, fromFirst, fromSecond and late.
    QCOMPARE(fourth.group(QStringLiteral("G")).keyList().size(), 5);
}

// Several processes sync the same file over and over at the same time; the lock keeps every
// process's keys.
void TestZConfig::processesKeepEachOthersChanges()
{
    const QString path = freshPath(QStringLiteral("processesrc"));
    const int processes = 4;
    const int keysEach = 25;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int p = 0; p < processes; ++p) {
        auto child = std::make_unique<QProcess>();
        // All children start before the first is waited for, so their syncs overlap. Prefixes such
        // as "p0_" give each one keys of its own.
        startChild(*child,
            {QStringLiteral("--child-many"), path, QStringLiteral("p%1_").arg(p),
                QString::number(keysEach)});
        // A QProcess can be neither copied nor moved, so the vector holds pointers to them.
        children.push_back(std::move(child));
    }
    for (auto &child : children) {
        QVERIFY(child->waitForFinished(120000));
        // The exit code means something only after a normal exit, so the status is checked first.
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QCOMPARE(child->exitCode(), 0);
    }
    ZConfig config(path, ZConfig::SimpleConfig);
    const ZConfigGroup group(&config, QStringLiteral("G"));
    // Four processes with 25 keys each make 100; a sync that overwrote another's result would
    // leave fewer.
    QCOMPARE(group.keyList().size(), processes * keysEach);
    for (int p = 0; p < processes; ++p) {
        for (int i = 0; i < keysEach; ++i) {
            // The fallback -1 is never written, as the children store their index from 0 up.
            QCOMPARE(group.readEntry(QStringLiteral("p%1_%2").arg(p).arg(i), -1), i);
        }
    }
}

// A shared configuration written without sync() reaches its file when the process ends.
void TestZConfig::sharedConfigSyncsAtExit()
{
    const QString path = freshPath(QStringLiteral("exitrc"));
    QProcess child;
    startChild(child, {QStringLiteral("--child-exit"), path, QStringLiteral("written at exit")});
    // The write happens while the child is ending, so the file can be read only after that.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    ZConfig config(path, ZConfig::SimpleConfig);
    QCOMPARE(config.group(QStringLiteral("G")).readEntry("key", QString()),
        QStringLiteral("written at exit"));
}

void TestZConfig::cascade()
{
    // Three locks are set up here: "[$i]" on one key, on a group with an entry, and on a group
    // without any.
    writeFile(systemConfigDir() + QLatin1String("/cascaderc"),
        "[G]\nsys=1\nshared=system\nlocked[$i]=sys\nrevert=system\n"
        "[Locked][$i]\nx=1\n[Empty locked][$i]\n");
    // The user's file sets values against every lock; none of them may show in the cascade.
    writeFile(userConfigDir() + QLatin1String("/cascaderc"),
        "[G]\nshared=user\nlocked=user\nrevert=user\n[Locked]\nx=2\ny=3\n"
        "[Empty locked]\nz=1\n");

    ZConfig config(QStringLiteral("cascaderc"), ZConfig::CascadeConfig);
    ZConfigGroup group(&config, QStringLiteral("G"));
    QCOMPARE(group.readEntry("sys", QString()), QStringLiteral("1"));
    QCOMPARE(group.readEntry("shared", QString()), QStringLiteral("user")); // the user wins
    QCOMPARE(group.readEntry("locked", QString()), QStringLiteral("sys")); // unless locked
    QVERIFY(group.isEntryImmutable(QStringLiteral("locked")));
    QVERIFY(!group.isEntryImmutable(QStringLiteral("shared")));
    // A single locked key does not lock its group.
    QVERIFY(!group.isImmutable());
    ZConfigGroup locked(&config, QStringLiteral("Locked"));
    QVERIFY(locked.isImmutable());
    QVERIFY(config.isGroupImmutable(QStringLiteral("Locked")));
    QVERIFY(!config.isImmutable());
    QCOMPARE(locked.readEntry("x", QString()), QStringLiteral("1"));
    // In a locked group even keys that the system file lacks are dropped from the user's file.
    QVERIFY(!locked.hasKey(QStringLiteral("y")));
    // The lock holds although the group has no entries that could carry it.
    QVERIFY(config.isGroupImmutable(QStringLiteral("Empty locked")));
    QVERIFY(!config.group(QStringLiteral("Empty locked")).hasKey(QStringLiteral("z")));

    // Writes to locked entries and groups are refused.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("locked")));
    // Each refused change below must give a warning that names the locked key or group; the
    // patterns are case-sensitive.
    group.writeEntry("locked", "changed");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Locked")));
    locked.writeEntry("new", "1");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("locked")));
    group.deleteEntry(QStringLiteral("locked"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Locked")));
    locked.deleteGroup();
    QCOMPARE(group.readEntry("locked", QString()), QStringLiteral("sys"));
    QVERIFY(!locked.hasKey(QStringLiteral("new")));
    QCOMPARE(locked.readEntry("x", QString()), QStringLiteral("1"));

    // Deleting the user's own value shows the system's again, before and after sync.
    group.deleteEntry(QStringLiteral("revert"));
    // The system's value has to show at once, so the object still knows it underneath the user's.
    QCOMPARE(group.readEntry("revert", QString()), QStringLiteral("system"));
    group.writeEntry("mine", "m");
    QVERIFY(config.sync());
    QCOMPARE(group.readEntry("revert", QString()), QStringLiteral("system"));
    QCOMPARE(group.readEntry("locked", QString()), QStringLiteral("sys"));

    // Only the user's file is written; the user's own value of a locked key stays in it.
    const QByteArray user = readFile(userConfigDir() + QLatin1String("/cascaderc"));
    QVERIFY(user.contains("mine=m"));
    QVERIFY(!user.contains("revert"));
    // Values that came from the system file must not be copied into the user's by a sync.
    QVERIFY(!user.contains("sys=1"));
    QVERIFY(readFile(systemConfigDir() + QLatin1String("/cascaderc")).contains("revert=system"));

    // Without the cascade only the user's file counts.
    ZConfig simple(QStringLiteral("cascaderc"), ZConfig::SimpleConfig);
    QVERIFY(!simple.group(QStringLiteral("G")).hasKey(QStringLiteral("sys")));
    // Read alone, the user's file still gives "user": the overruled value was neither shown in the
    // cascade nor removed by the sync.
    QCOMPARE(
        simple.group(QStringLiteral("G")).readEntry("locked", QString()), QStringLiteral("user"));
    QVERIFY(!simple.group(QStringLiteral("G")).isEntryImmutable(QStringLiteral("locked")));
}

// The first folder of XDG_CONFIG_DIRS has the higher rank.
void TestZConfig::cascadeOrderOfSystemDirs()
{
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    const QString high = testRoot() + QLatin1String("/xdg-high");
    const QString low = testRoot() + QLatin1String("/xdg-low");
    writeFile(high + QLatin1String("/orderrc"), "[G]\nboth=high\n");
    writeFile(low + QLatin1String("/orderrc"), "[G]\nboth=low\nlowOnly=low\n");
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(high + QLatin1Char(':') + low));
    ZConfig config(QStringLiteral("orderrc"), ZConfig::CascadeConfig);
    // Restored before anything is read from the object, so the folders must have been taken in at
    // construction. Later tests need the original value.
    qputenv("XDG_CONFIG_DIRS", saved);
    QCOMPARE(
        config.group(QStringLiteral("G")).readEntry("both", QString()), QStringLiteral("high"));
    // The folder of lower rank still supplies the keys that the higher one lacks.
    QCOMPARE(
        config.group(QStringLiteral("G")).readEntry("lowOnly", QString()), QStringLiteral("low"));
}

void TestZConfig::globals()
{
    // The layers from weakest to strongest are the system's globals, the user's globals and the
    // application's own file; "global" and "shared" each show one step.
    writeFile(systemConfigDir() + QLatin1String("/zr6globals"),
        "[General]\nsystemGlobal=1\nglobal=system\n");
    writeFile(
        userConfigDir() + QLatin1String("/zr6globals"), "[General]\nglobal=user\nshared=global\n");
    writeFile(userConfigDir() + QLatin1String("/globalsapprc"), "[General]\nshared=app\n");

    ZConfig full(QStringLiteral("globalsapprc"), ZConfig::FullConfig);
    const ZConfigGroup general(&full, QStringLiteral("General"));
    QCOMPARE(general.readEntry("systemGlobal", QString()), QStringLiteral("1"));
    QCOMPARE(general.readEntry("global", QString()), QStringLiteral("user"));
    QCOMPARE(general.readEntry("shared", QString()), QStringLiteral("app")); // the app's own wins

    // The global settings belong to FullConfig; the plain cascade leaves them out.
    ZConfig cascadeOnly(QStringLiteral("globalsapprc"), ZConfig::CascadeConfig);
    QVERIFY(!cascadeOnly.group(QStringLiteral("General")).hasKey(QStringLiteral("global")));

    // A global write goes to the global settings file, not to the application's.
    ZConfigGroup(&full, QStringLiteral("General"))
        .writeEntry("newGlobal", "g", ZConfig::Normal | ZConfig::Global);
    // The global flag sends the entry to the other file within the same sync.
    QVERIFY(full.sync());
    QVERIFY(readFile(userConfigDir() + QLatin1String("/zr6globals")).contains("newGlobal=g"));
    QVERIFY(!readFile(userConfigDir() + QLatin1String("/globalsapprc")).contains("newGlobal"));
    // This application has no file of its own, so the value can come only from the global
    // settings.
    ZConfig other(QStringLiteral("otherapprc"), ZConfig::FullConfig);
    QCOMPARE(other.group(QStringLiteral("General")).readEntry("newGlobal", QString()),
        QStringLiteral("g"));
}

void TestZConfig::immutableFile()
{
    // "[$i]" ahead of any group locks the whole file and not just one group.
    writeFile(systemConfigDir() + QLatin1String("/lockedfilerc"), "[$i]\n[G]\na=system\n");
    writeFile(userConfigDir() + QLatin1String("/lockedfilerc"), "[G]\na=user\nb=user\n");
    ZConfig config(QStringLiteral("lockedfilerc"), ZConfig::CascadeConfig);
    QVERIFY(config.isImmutable());
    ZConfigGroup group(&config, QStringLiteral("G"));
    QVERIFY(group.isImmutable());
    QVERIFY(group.isEntryImmutable(QStringLiteral("a")));
    // The lower file locks everything, so the user's value for "a" does not count either.
    QCOMPARE(group.readEntry("a", QString()), QStringLiteral("system"));
    QVERIFY(!group.hasKey(QStringLiteral("b"))); // the user's file is not read at all
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("G")));
    group.writeEntry("c", "new");
    QVERIFY(!group.hasKey(QStringLiteral("c")));
    QVERIFY(!config.isDirty());
    // The refused write left nothing pending, so the sync succeeds without touching the user's
    // file.
    QVERIFY(config.sync());
    QCOMPARE(readFile(userConfigDir() + QLatin1String("/lockedfilerc")),
        QByteArray("[G]\na=user\nb=user\n"));
}

void TestZConfig::pathEntries_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("abbreviated");
    const QString home = QDir::homePath();
    QTest::newRow("home itself") << home << true;
    QTest::newRow("file in home") << home + QLatin1String("/docs/file.txt") << true;
    QTest::newRow("dollar in home") << home + QLatin1String("/$dir/$HOME") << true;
    // Shares the home folder's text but is not inside it: for /home/u this is /home/uward/x, and a
    // bare prefix test would shorten it wrongly.
    QTest::newRow("sibling of home") << home + QLatin1String("ward/x") << false;
    QTest::newRow("outside home") << QStringLiteral("/usr/share/doc") << false;
    // This is a path whose own text starts with a dollar sign. It must come back unchanged and not
    // as the home folder.
    QTest::newRow("literal $HOME") << QStringLiteral("$HOME/x") << false;
    QTest::newRow("literal ${HOME}") << QStringLiteral("${HOME}") << false;
    QTest::newRow("literal tilde") << QStringLiteral("~/notes") << false;
    QTest::newRow("dollars") << QStringLiteral("a$b$$c$") << false;
    // Both names are real environment variables, so any expansion on reading would change the
    // text.
    QTest::newRow("variable lookalike") << QStringLiteral("$PATH:$ZPK_TEST_ROOT") << false;
    QTest::newRow("blanks and newline") << QStringLiteral(" /a b/\nc ") << false;
    QTest::newRow("relative") << QStringLiteral("docs/a") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestZConfig::pathEntries()
{
    QFETCH(QString, path);
    QFETCH(bool, abbreviated);
    const QString file = freshPath(QStringLiteral("pathsrc"));
    {
        ZConfig config(file, ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("Paths"));
        group.writePathEntry(QStringLiteral("p"), path);
        QCOMPARE(group.readPathEntry(QStringLiteral("p"), QStringLiteral("absent")), path);
        QVERIFY(config.sync());
    }
    const QByteArray text = readFile(file);
    // A shortened path is stored as "=$HOME...". A literal "$HOME/x" has its sign doubled to
    // "=$$HOME/x" and does not match.
    QCOMPARE(text.contains("=$HOME"), abbreviated);
    if (abbreviated) {
        // The real home folder must not be in the file, so that the entry still fits if the home
        // folder moves.
        QVERIFY(!text.contains(QFile::encodeName(QDir::homePath())));
    }
    ZConfig fresh(file, ZConfig::SimpleConfig);
    const ZConfigGroup group(&fresh, QStringLiteral("Paths"));
    QCOMPARE(group.readPathEntry(QStringLiteral("p"), QStringLiteral("absent")), path);
    // A plain readEntry() gives the same path, because the marker in the file and not the method
    // called decides on expansion.
    QCOMPARE(group.readEntry(QStringLiteral("p"), QStringLiteral("absent")), path);
    QCOMPARE(group.readPathEntry(QStringLiteral("missing"), QStringLiteral("absent")),
        QStringLiteral("absent"));
}

// Entries an administrator marks "[$e]" expand the home folder and environment variables;
// unmarked ones are taken literally.
void TestZConfig::expandedEntriesInFiles()
{
    const QString file = freshPath(QStringLiteral("expandrc"));
    // The keys cover a bare variable, one in braces, a doubled sign, a variable that is not set, a
    // sign with nothing after it, and an entry without a marker.
    writeFile(file,
        "[G]\nhome[$e]=$HOME/x\nbraced[$e]=${ZPK_TEST_ROOT}/y\n"
        "dollar[$e]=5$$\nunset[$e]=a${ZPK_NOT_SET_ANYWHERE}b\nlone[$e]=a$\n"
        "literal=$HOME/z\n");
    ZConfig config(file, ZConfig::SimpleConfig);
    const ZConfigGroup group(&config, QStringLiteral("G"));
    QCOMPARE(group.readPathEntry("home", QString()), QDir::homePath() + QLatin1String("/x"));
    QCOMPARE(group.readPathEntry("braced", QString()), testRoot() + QLatin1String("/y"));
    // "$$" stands for one dollar sign, so "5$$" reads as "5$".
    QCOMPARE(group.readPathEntry("dollar", QString()), QStringLiteral("5$"));
    // A variable that is not set expands to nothing, leaving "ab".
    QCOMPARE(group.readPathEntry("unset", QString()), QStringLiteral("ab"));
    QCOMPARE(group.readPathEntry("lone", QString()), QStringLiteral("a$"));
    // Without the marker the text stays as it is, even when read as a path.
    QCOMPARE(group.readPathEntry("literal", QString()), QStringLiteral("$HOME/z"));
    QCOMPARE(group.readEntry("home", QString()), QDir::homePath() + QLatin1String("/x"));
}

void TestZConfig::localizedKeys_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no locale") << QString() << QStringLiteral("Plain");
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("Deutsch");
    QTest::newRow("de_DE falls back to de") << QStringLiteral("de_DE") << QStringLiteral("Deutsch");
    QTest::newRow("de_AT has its own") << QStringLiteral("de_AT") << QStringLiteral("Österreich");
    // The encoding after the dot plays no part in the choice.
    QTest::newRow("de_AT.UTF-8") << QStringLiteral("de_AT.UTF-8") << QStringLiteral("Österreich");
    // The country is dropped and the modifier kept: sr_RS@latin finds Name[sr@latin], not the
    // plain Name[sr].
    QTest::newRow("sr@latin") << QStringLiteral("sr_RS@latin") << QStringLiteral("Latinica");
    QTest::newRow("sr falls back") << QStringLiteral("sr_RS") << QStringLiteral("Српски");
    // With no variant for the language, the untranslated value is used.
    QTest::newRow("untranslated language") << QStringLiteral("it_IT") << QStringLiteral("Plain");
}

void TestZConfig::localizedKeys()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    const QString file = freshPath(QStringLiteral("localizedrc"));
    writeFile(file,
        "[Desktop Entry]\nName=Plain\nName[de]=Deutsch\nName[de_AT]=Österreich\n"
        "Name[sr]=Српски\nName[sr@latin]=Latinica\nOther=o\n");
    ZConfig config(file, ZConfig::SimpleConfig);
    const ZConfigGroup group(&config, QStringLiteral("Desktop Entry"));
    QCOMPARE(group.readEntry("Name", QString()), QStringLiteral("Plain")); // before setLocale
    // The group handle was made before this call and still follows the new locale, so it keeps no
    // locale of its own.
    config.setLocale(locale);
    QCOMPARE(config.locale(), locale);
    QCOMPARE(group.readEntry("Name", QString()), expected);
    // A key without variants reads the same under every locale.
    QCOMPARE(group.readEntry("Other", QString()), QStringLiteral("o"));
    // Variants are not keys of their own, so "Name" is listed once.
    QCOMPARE(group.keyList(), (QStringList {"Name", "Other"}));

    // A localized write goes to the locale's variant and leaves the untranslated value alone.
    if (!locale.isEmpty()) {
        ZConfigGroup(&config, QStringLiteral("Desktop Entry"))
            .writeEntry(QStringLiteral("Other"), QStringLiteral("translated"),
                ZConfig::Normal | ZConfig::Localized);
        // The locale's variant is found at once, although the file has none for this key.
        QCOMPARE(group.readEntry("Other", QString()), QStringLiteral("translated"));
        config.setLocale(QString());
        QCOMPARE(group.readEntry("Other", QString()), QStringLiteral("o"));
    }
}

void TestZConfig::openConfigSharesObjects()
{
    const ZSharedConfigPtr a = ZSharedConfig::openConfig(QStringLiteral("sharedrc"));
    const ZSharedConfigPtr b = ZSharedConfig::openConfig(QStringLiteral("sharedrc"));
    // Opening the same name twice gives one object, which is why the write below needs no sync to
    // be seen through the other pointer.
    QCOMPARE(a.data(), b.data());
    ZConfigGroup(a, QStringLiteral("G")).writeEntry("k", "seen by both");
    QCOMPARE(ZConfigGroup(b, QStringLiteral("G")).readEntry("k", QString()),
        QStringLiteral("seen by both"));
    QVERIFY(ZSharedConfig::openConfig(QStringLiteral("otherrc")).data() != a.data());
    QCOMPARE(a->filePath(), userConfigDir() + QLatin1String("/sharedrc"));

    // The default name is the application's.
    const ZSharedConfigPtr app = ZSharedConfig::openConfig();
    // The file name is the application's name with "rc" appended, in the user's configuration
    // folder.
    QCOMPARE(app->filePath(),
        userConfigDir() + QLatin1Char('/') + QCoreApplication::applicationName()
            + QLatin1String("rc"));
    QCOMPARE(ZSharedConfig::openConfig().data(), app.data());

    // A group made from the shared pointer keeps the configuration alive.
    ZConfigGroup kept(ZSharedConfig::openConfig(QStringLiteral("sharedrc")), QStringLiteral("G"));
    QCOMPARE(kept.readEntry("k", QString()), QStringLiteral("seen by both"));
    // Written out explicitly, so the result is checked here and not left to the end of the
    // process.
    QVERIFY(a->sync());
}

void TestZConfig::stateConfig()
{
    const ZSharedConfigPtr state = ZSharedConfig::openStateConfig();
    const ZSharedConfigPtr main = ZSharedConfig::openConfig();
    QVERIFY(state.data() != main.data());
    const QString stateDir = qEnvironmentVariable("XDG_STATE_HOME");
    // State goes to XDG_STATE_HOME, apart from the settings in the configuration folder.
    QCOMPARE(QFileInfo(state->filePath()).absolutePath(), stateDir);
    QVERIFY(state->filePath() != main->filePath());
    QCOMPARE(ZSharedConfig::openStateConfig().data(), state.data());

    // This is a plain string, so its comma is stored as it is; only in list items does a comma
    // need escaping.
    ZConfigGroup(state, QStringLiteral("General")).writeEntry("lastUsed", "a,b");
    QVERIFY(state->sync());
    // The main configuration is synced too, so an entry that had landed in it by mistake would be
    // in its file for the check below.
    QVERIFY(main->sync());
    QVERIFY(readFile(state->filePath()).contains("lastUsed=a,b"));
    QVERIFY(!readFile(main->filePath()).contains("lastUsed"));
    ZConfig fresh(state->filePath(), ZConfig::SimpleConfig);
    QCOMPARE(fresh.group(QStringLiteral("General")).readEntry("lastUsed", QString()),
        QStringLiteral("a,b"));
}

void TestZConfig::desktopFileDocPath_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("expected");
    QTest::newRow("X-DocPath") << QByteArray(
        "[Desktop Entry]\nName=App\nX-DocPath=app/index.html\n")
                               << QStringLiteral("app/index.html");
    // The older key still counts when the newer one is missing.
    QTest::newRow("older DocPath") << QByteArray("[Desktop Entry]\nDocPath=old/index.html\n")
                                   << QStringLiteral("old/index.html");
    QTest::newRow("X-DocPath wins")
        << QByteArray("[Desktop Entry]\nDocPath=old\nX-DocPath=new\n") << QStringLiteral("new");
    QTest::newRow("absent") << QByteArray("[Desktop Entry]\nName=App\n") << QString();
    // A path in another group must not be picked up, even though that group comes first.
    QTest::newRow("other group only")
        << QByteArray("[Desktop Action new]\nX-DocPath=wrong\n[Desktop Entry]\nName=A\n")
        << QString();
    QTest::newRow("missing file") << QByteArray() << QString();
}

void TestZConfig::desktopFileDocPath()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, expected);
    const QString path = freshPath(QStringLiteral("app.desktop"));
    // Empty contents stand for a missing file, so nothing is written in that row.
    if (!contents.isEmpty()) {
        writeFile(path, contents);
    }
    const ZDesktopFile file(path);
    QCOMPARE(file.readDocPath(), expected);
}

namespace {

// Child processes started by the tests above.
int childMain(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // fonts and colours may be read
    const QStringList args = app.arguments();
    // value(1) gives an empty string when there is no such argument. The four arguments are the
    // program, the switch, the path and the value; checking the count makes the at() calls valid.
    if (args.value(1) == QLatin1String("--child-exit") && args.size() == 4) {
        // No sync(): the shared configuration writes itself when the process ends.
        writeSharedKey(args.at(2), args.at(3));
        return 0;
    }
    if (args.value(1) == QLatin1String("--child-many") && args.size() == 5) {
        // Opens its own object instead of the shared one, so that each sync and its result are
        // under this loop's control.
        ZConfig config(args.at(2), ZConfig::SimpleConfig);
        ZConfigGroup group(&config, QStringLiteral("G"));
        const int count = args.at(4).toInt();
        for (int i = 0; i < count; ++i) {
            group.writeEntry(args.at(3) + QString::number(i), i);
            // Syncing after every key makes the children meet at the file again and again; a
            // single sync at the end would hardly test the lock.
            if (!config.sync()) {
                return 2;
            }
        }
        return 0;
    }
    // An unknown command or a wrong number of arguments ends here, and the parent sees a code
    // other than 0.
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // A child run is recognised before any application object exists and goes to childMain(),
    // which makes its own; otherwise the tests run under a QGuiApplication, which fonts and
    // colours need.
    return testMainWithChildren<QGuiApplication, TestZConfig>(argc, argv, childMain);
}

#include "tst_zconfig.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Hostile input at the library's edges, one row per kind: each must give a sane result and at
// most a warning of the library's own (categories "zr.*"); nothing critical, nothing fatal.

#include "sanitizeroptions.h"

#include <shortcutstyledelegate_p.h>
#include <zcommandbar.h>
#include <zconfigdialogmanager.h>
#include <zhelpclient.h>
#include <zlanguagebutton.h>
#include <zlanguagename.h>
#include <zrecentfilesaction.h>

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zcoreconfigskeleton.h>
#include <zsharedconfig.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <climits>
#include <functional>
#include <memory>

namespace {

using Case = std::function<void()>;

// Tally of one run, filled by recordMessage() and judged by hostileInput() once the run is over.
struct Messages
{
    // Warnings are counted only if their category starts with "zr."; those of Qt itself do not go
    // against a row's limit.
    int libraryWarnings = 0;
    int critical = 0;
    QStringList texts;
};
// A Qt message handler is a plain function and can capture nothing, so the tally of the running
// row is reached through this pointer. It is set only while a row runs.
Messages *s_messages = nullptr;

// Stands in for the test framework's own handler during a row. It forwards nothing: what it does
// not count is dropped, and what it counts is shown only if the row fails.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!s_messages) {
        return;
    }
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        ++s_messages->critical;
        // Cut to 200 characters, since a message may quote an input of up to 1 MB.
        s_messages->texts.append(text.left(200));
    } else if (type == QtWarningMsg && context.category
        && QByteArray(context.category).startsWith("zr.")) {
        ++s_messages->libraryWarnings;
        s_messages->texts.append(text.left(200));
    }
}

// ZPK_TEST_ROOT has to be set by whoever starts the program: when unset this gives an empty
// string, and the files would be addressed directly under "/".
QString tempRoot()
{
    return qEnvironmentVariable("ZPK_TEST_ROOT");
}

// Follows XDG_DATA_HOME on Linux, so the environment decides where the planted files land.
QString dataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Creates missing directories and replaces an old file. The file is closed on return, so a caller
// may open the path at once. A failed check leaves this function only; the caller goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// The name carried by each planted entry. If it turns up as a language's name, a planted file was
// read.
const QLatin1String planted("PLANTED");

// Entry files where a code that escapes "locale/" would lead.
void plantEntryFiles()
{
    // The plain name and the two translated ones all carry the marker, so it shows whichever
    // output language is asked for.
    const QByteArray entry = "[ZCM Locale]\nName=PLANTED\nName[en_US]=PLANTED\nName[de]=PLANTED\n";
    // Taken from "locale/", the code "../planted" leads to this file, ".." to the next one and "."
    // to the one after that.
    writeFile(dataDir() + QStringLiteral("/planted/zr6_entry.desktop"), entry);
    writeFile(dataDir() + QStringLiteral("/zr6_entry.desktop"), entry);
    writeFile(dataDir() + QStringLiteral("/locale/zr6_entry.desktop"), entry);
    // This directory and the next do lie inside "locale/", but their names hold a space and a line
    // break. They are there for the listing of all codes, which has to leave them out.
    writeFile(dataDir() + QStringLiteral("/locale/a b/zr6_entry.desktop"), entry);
    writeFile(dataDir() + QStringLiteral("/locale/x\ny/zr6_entry.desktop"), entry);
}

// The lambda keeps its own copy of the code, because it runs long after the data function has
// returned.
Case languageCode(const QString &code)
{
    return [code]() {
        plantEntryFiles();
        // The hostile code serves in both roles: as the language to be named, and in the last
        // round also as the language to name it in.
        for (const QString &output : {QStringLiteral("en"), QStringLiteral("de"), code}) {
            const QString name = ZLanguageName::nameForCodeInLocale(code, output);
            QVERIFY2(name != planted, qPrintable(output));
            // A harmless code with a hostile output language must not reach a planted file either.
            QVERIFY(ZLanguageName::nameForCodeInLocale(QStringLiteral("de"), output) != planted);
        }
        for (const QString &listed : ZLanguageName::allLanguageCodes()) {
            QVERIFY2(!listed.contains(QLatin1Char(' ')) && !listed.contains(QLatin1Char('\n')),
                qPrintable(listed));
        }
    };
}

// Catches what the help client hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // Has to stay a slot taking a QUrl: QDesktopServices calls it by the name given to
    // setUrlHandler().
    void open(const QUrl &url) { urls.append(url); }
};

// @p mustOpen: the request is harmless enough that a URL has to come out of it.
Case helpRequest(const QString &anchor, const QString &appname, bool mustOpen)
{
    return [anchor, appname, mustOpen]() {
        UrlCatcher catcher;
        // With this handler in place a "help" URL ends in the catcher and starts no viewer.
        QDesktopServices::setUrlHandler(QStringLiteral("help"), &catcher, "open");
        ZHelpClient::invokeHelp(anchor, appname);
        // Removed before the checks, since a failed check returns at once and the catcher dies
        // with this scope.
        QDesktopServices::unsetUrlHandler(QStringLiteral("help"));
        QVERIFY(catcher.urls.size() <= 1);
        // Without mustOpen, opening nothing is as good an answer as one well-formed URL.
        QVERIFY(!mustOpen || catcher.urls.size() == 1);
        for (const QUrl &url : std::as_const(catcher.urls)) {
            QVERIFY(url.isValid());
            QCOMPARE(url.scheme(), QStringLiteral("help"));
            // Control characters never reach the viewer raw.
            const QByteArray encoded = url.toEncoded();
            // The cast matters where char is signed: a byte of 0x80 or more would be negative
            // there and count as below 0x20.
            for (char c : encoded) {
                QVERIFY2(uchar(c) >= 0x20 && uchar(c) != 0x7f, encoded.left(200).constData());
            }
        }
    };
}

// Adds the URL (shown with the name), then saves and loads the list: one sane entry whose menu
// text stays short enough to show, the same after the round trip.
Case recentFile(const QUrl &url, const QString &name = QString())
{
    return [url, name]() {
        ZRecentFilesAction action(nullptr);
        action.addUrl(url, name);
        // Refusing the URL is an accepted outcome; there is then nothing to save and the row ends
        // here.
        QVERIFY(action.urls().size() <= 1);
        if (action.urls().isEmpty()) {
            return;
        }
        // Used before saving and after loading, as the texts are built from different sources. A
        // failed check in it returns from this lambda only, but the row is marked as failed all
        // the same.
        const auto checkItems = [&action]() {
            for (const QAction *item : action.menu<QMenu *>()->actions()) {
                QVERIFY2(item->text().size() < 4096, qPrintable(item->text().left(100)));
            }
        };
        checkItems();
        ZConfig config(tempRoot() + QStringLiteral("/hostile-recent.rc"), ZConfig::SimpleConfig);
        const QList<QUrl> before = action.urls();
        action.saveEntries(config.group(QStringLiteral("Recent")));
        QVERIFY(config.sync());
        // A second config object on the same path, so that the entries come from the file just
        // synced and not from the first object's memory.
        ZConfig reread(tempRoot() + QStringLiteral("/hostile-recent.rc"), ZConfig::SimpleConfig);
        action.loadEntries(reread.group(QStringLiteral("Recent")));
        // The action still held its entry when it loaded, so this also shows that loading does not
        // leave the entry there twice.
        QCOMPARE(action.urls(), before);
        if (!name.isEmpty()) {
            // The menu text may be shortened, the stored name may not: a name of 1,048,576
            // characters shows as fewer than 4096 but is read back whole.
            QCOMPARE(reread.group(QStringLiteral("Recent"))
                         .readPathEntry(QStringLiteral("Name1"), QString()),
                name);
        }
        checkItems();
    };
}

// Feeds a handwritten file to the action, for entries that saving would not produce. The expected
// number counts the entries that survive loading.
void recentFilesFromStoredText(const QByteArray &file, int expected)
{
    const QString path = tempRoot() + QStringLiteral("/hostile-stored.rc");
    writeFile(path, file);
    ZConfig config(path, ZConfig::SimpleConfig);
    ZRecentFilesAction action(nullptr);
    action.loadEntries(config.group(QStringLiteral("Recent")));
    QCOMPARE(action.urls().size(), expected);
    for (const QUrl &url : action.urls()) {
        // A stored local path never turns into a web address after saving and loading.
        QVERIFY2(url.isLocalFile() || url.scheme() == QLatin1String("https"),
            qPrintable(url.toString()));
    }
}

// A million numbered keys and one recent file in the same group: reading has to keep them all, and
// the recent files action has to pick its single entry out of them.
void hugeConfig()
{
    const int keys = 1000000;
    QByteArray content = "[Big]\nFile1=/home/user/doc.txt\n";
    content.reserve(keys * 16);
    for (int i = 0; i < keys; ++i) {
        content += "key" + QByteArray::number(i) + '=' + QByteArray::number(i) + '\n';
    }
    const QString path = tempRoot() + QStringLiteral("/hostile-big.rc");
    writeFile(path, content);
    ZConfig config(path, ZConfig::SimpleConfig);
    const ZConfigGroup group = config.group(QStringLiteral("Big"));
    // One more than the numbered keys, for File1.
    QCOMPARE(group.keyList().size(), keys + 1);
    QCOMPARE(group.readEntry(QStringLiteral("key999999"), QString()), QStringLiteral("999999"));
    ZRecentFilesAction action(nullptr);
    action.loadEntries(group);
    QCOMPARE(
        action.urls(), QList<QUrl>({QUrl::fromLocalFile(QStringLiteral("/home/user/doc.txt"))}));
}

// Ten groups of 10,000 actions each. The search has to find one of them, put it first, run it on
// Return and then let the bar go.
void hugeCommandBar()
{
    QMainWindow window;
    window.resize(800, 600);
    window.show();
    const int count = 100000;
    QList<ZCommandBar::ActionGroup> groups;
    QAction *wanted = nullptr;
    for (int g = 0; g < 10; ++g) {
        ZCommandBar::ActionGroup group {QStringLiteral("Group %1").arg(g), {}};
        for (int i = 0; i < count / 10; ++i) {
            // Owned by the window, so the actions outlive the bar and are freed at the end of the
            // function.
            auto *action = new QAction(QStringLiteral("Command %1 %2").arg(g).arg(i), &window);
            group.actions.append(action);
            if (g == 7 && i == 4321) {
                wanted = action;
            }
        }
        groups.append(group);
    }
    QSignalSpy run(wanted, &QAction::triggered);
    // The bar deletes itself after running a command; the guarded pointer turns null then, which
    // the last check waits for.
    QPointer<ZCommandBar> bar = new ZCommandBar(&window);
    bar->setActions(groups);
    const QAbstractItemModel *rows = bar->findChild<QTreeView *>()->model();
    QVERIFY(rows->rowCount() >= count);
    auto *line = bar->findChild<QLineEdit *>();
    line->setText(QStringLiteral("Command 7 4321"));
    // Checked without waiting, so the filter has to be applied within setText().
    QCOMPARE(rows->rowCount(), 5); // "Command 7 4321" and four looser matches
    QCOMPARE(rows->index(0, 0).data().toString(), QStringLiteral("Group 7: Command 7 4321"));
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(run.count(), 1);
    QTRY_VERIFY(bar.isNull());
}

// Splitting must lose nothing: the pieces of "Ctrl+," put together again have to give the same six
// characters, separators included. Only an empty text may give no pieces.
Case shortcutText(const QString &text)
{
    return [text]() {
        const QStringList tokens = ShortcutStyleDelegate::splitShortcutText(text);
        QCOMPARE(tokens.join(QString()), text);
        QCOMPARE(tokens.isEmpty(), text.isEmpty());
        // Painted and measured in a cell of the shortcut column.
        QStandardItemModel model(1, 2);
        model.setData(model.index(0, 1), text);
        QTreeView view;
        view.setModel(&model);
        ShortcutStyleDelegate delegate;
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = QRect(0, 0, 300, 24);
        // A text of 100,000 characters must not make the width overflow into a negative number.
        const QSize hint = delegate.sizeHint(option, model.index(0, 1));
        QVERIFY(hint.width() >= 0 && hint.height() >= 0);
        QImage image(300, 24, QImage::Format_ARGB32);
        image.fill(Qt::white);
        // Declared after the image, so the painter is destroyed first, as Qt requires. The pixels
        // are not compared; painting only has to get through without a critical message or an
        // unexpected warning.
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 1));
    };
}

// A widget named with nothing but the prefix "zcfg_" has no setting to belong to. It is either a
// line edit beside the bound one or a group box around it, and in both cases the bound one must
// keep working.
Case bareConfigName(bool groupBox)
{
    return [groupBox]() {
        // Each variant has its own file, so neither reads what the other may have left.
        ZCoreConfigSkeleton skeleton(ZSharedConfig::openConfig(tempRoot()
                + (groupBox ? QStringLiteral("/hostile-bare-box.rc")
                            : QStringLiteral("/hostile-bare.rc")),
            ZConfig::SimpleConfig));
        // Set before the item is added, because new items go into the current group.
        skeleton.setCurrentGroup(QStringLiteral("General"));
        ZConfigSkeletonItem *title = skeleton.addItemString(QStringLiteral("Title"));
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        QLineEdit *inner = nullptr;
        if (groupBox) {
            auto *box = new QGroupBox(&page);
            box->setObjectName(QStringLiteral("zcfg_"));
            inner = new QLineEdit(box);
            layout->addWidget(box);
        } else {
            auto *bare = new QLineEdit(&page);
            bare->setObjectName(QStringLiteral("zcfg_"));
            layout->addWidget(bare);
            inner = new QLineEdit(&page);
            layout->addWidget(inner);
        }
        // The part after the prefix equals the item's name, and that ties the two together. The
        // name is given before the manager is made.
        inner->setObjectName(QStringLiteral("zcfg_Title"));
        ZConfigDialogManager manager(&page, &skeleton);
        QVERIFY(!manager.hasChanged());
        // The bare name binds nothing; the named widget beside or inside it is bound.
        inner->setText(QStringLiteral("typed"));
        QVERIFY(manager.hasChanged());
        // Carries the typed text from the widget to the item, where the next line looks for it.
        manager.updateSettings();
        QCOMPARE(title->currentValue().toString(), QStringLiteral("typed"));
        // The item was added without a default of its own; after going back to it the manager has
        // to see the page as default again.
        manager.updateWidgetsDefault();
        QVERIFY(manager.isDefault());
    };
}

} // namespace

// Lets QtTest store a Case in a data column. The macro specializes a Qt template and so has to
// stand at global scope, after the unnamed namespace.
Q_DECLARE_METATYPE(Case)

class tst_HostileInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hostileInput_data();
    void hostileInput();
};

void tst_HostileInput::hostileInput_data()
{
    QTest::addColumn<Case>("run");
    // An upper limit, not an exact number: a row with 1 also passes without a warning.
    QTest::addColumn<int>("maxWarnings");

    // Relative, absolute, backslash and percent-encoded ways out of a directory, then a line
    // break, a space, a null character in the middle and sheer length.
    for (const QString &code :
        {QStringLiteral("../planted"), QStringLiteral(".."), QStringLiteral("."),
            QStringLiteral("de/../../planted"), QStringLiteral("de\\..\\..\\planted"),
            QStringLiteral("/planted"), QStringLiteral("de\n"), QStringLiteral("a b"),
            QString(QStringLiteral("de") + QChar(0) + QStringLiteral("/../../planted")),
            QStringLiteral("%2e%2e/planted"), QString(100000, QLatin1Char('a'))}) {
        // The row name is cut to 20 characters. It also ends at a null character, so the code "de"
        // followed by one is listed simply as "de".
        QTest::addRow("language code \"%s\"", qPrintable(code.left(20).toHtmlEscaped()))
            << languageCode(code) << 0;
    }

    // The explicit Case is needed: a column takes just its declared type, and a bare lambda has a
    // type of its own.
    QTest::newRow("language button of codes with path characters") << Case([]() {
        plantEntryFiles();
        ZLanguageButton button;
        const QStringList codes = {QStringLiteral("../planted"), QStringLiteral(".."),
            QStringLiteral("de/../../planted"), QString(100000, QLatin1Char('z'))};
        for (const QString &code : codes) {
            button.insertLanguage(code);
        }
        button.setLocale(QStringLiteral("../planted"));
        button.loadAllLanguages();
        // Odd codes are kept as entries, not dropped; only the names from the planted files must
        // not appear.
        QVERIFY(button.count() >= codes.size());
        const QList<QAction *> entries = button.findChildren<QAction *>();
        for (const QAction *entry : entries) {
            QVERIFY2(!entry->text().contains(planted), qPrintable(entry->text().left(80)));
            const QString code = entry->data().toString();
            // loadAllLanguages() went through the data directory, where both of these are planted
            // as directories.
            QVERIFY2(
                code != QLatin1String("a b") && code != QLatin1String("x\ny"), qPrintable(code));
        }
        button.setCurrentItem(QStringLiteral("../planted"));
        QCOMPARE(button.current(), QStringLiteral("../planted"));
    }) << 0;

    // Line break, carriage return, tab, U+0001, U+007F and a null character, the last one to show
    // up code that takes it for the end of the text.
    const QString controls = QStringLiteral("intro\n\r\t") + QChar(1) + QChar(0x7f) + QChar(0);
    QTest::newRow("help anchor with control characters")
        << helpRequest(controls, QString(), false) << 0;
    QTest::newRow("help anchor with control characters and a fragment")
        << helpRequest(controls + QStringLiteral("#a\nb"), QString(), false) << 0;
    QTest::newRow("help application name with control characters")
        << helpRequest(QString(), QStringLiteral("app\n") + QChar(2), false) << 0;
    QTest::newRow("help application name with path characters")
        << helpRequest(QString(), QStringLiteral("../../etc/x"), true) << 0;
    QTest::newRow("help anchor of 100 KB")
        << helpRequest(QString(100 * 1024, QLatin1Char('x')), QString(), true) << 0;
    QTest::newRow("help anchor that is a URL")
        << helpRequest(QStringLiteral("https://example.org/#x"), QString(), true) << 0;

    QTest::newRow("recent local file with control characters") << recentFile(QUrl::fromLocalFile(
        QStringLiteral("/home/user/a\nb\tc") + QChar(1) + QStringLiteral(".txt")))
                                                               << 0;
    QTest::newRow("recent web address with control characters")
        << recentFile(QUrl(QStringLiteral("https://example.org/a\tb\nc"), QUrl::TolerantMode)) << 1;
    QTest::newRow("recent web address of 100 KB") << recentFile(
        QUrl(QStringLiteral("https://example.org/") + QString(100 * 1024, QLatin1Char('a'))))
                                                  << 0;
    QTest::newRow("recent local path of 100 KB") << recentFile(
        QUrl::fromLocalFile(QStringLiteral("/home/") + QString(100 * 1024, QLatin1Char('b'))))
                                                 << 0;
    QTest::newRow("recent file name of 1 MB")
        << recentFile(QUrl::fromLocalFile(QStringLiteral("/home/user/doc.txt")),
               QString(1024 * 1024, QLatin1Char('n')))
        << 0;
    // 262,144 times the four characters "ab\n\r", which again makes 1,048,576 characters.
    QTest::newRow("recent file name of 1 MB with line breaks")
        << recentFile(QUrl::fromLocalFile(QStringLiteral("/home/user/doc.txt")),
               QString(1024 * 1024 / 4, QLatin1Char('n'))
                   .replace(QLatin1Char('n'), QStringLiteral("ab\n\r")))
        << 0;
    // The two relative "file:" entries are dropped and the absolute path and the web address stay,
    // hence 2. The limit allows one warning for each dropped entry.
    QTest::newRow("stored recent local file with a relative path") << Case([]() {
        recentFilesFromStoredText("[Recent]\nFile1=file:a.txt\nFile2=file:rel/b.txt\n"
                                  "File3=/home/user/c.txt\nFile4=https://example.org/d\n",
            2);
    }) << 2;

    // The bound 2147483647 is the largest int. That key is still read, while the one after it and
    // the negative one are ignored. Loading must not step through each number up to the bound, or
    // it would take far too long.
    QTest::newRow("recent files bound of INT_MAX and the key of the last number") << Case([]() {
        const QString path = tempRoot() + QStringLiteral("/hostile-bound.rc");
        writeFile(path,
            "[Recent]\nFile2147483647=/home/user/last.txt\nFile1=/home/user/first.txt\n"
            "File2147483648=/home/user/beyond.txt\nFile-1=/home/user/negative.txt\n");
        ZConfig config(path, ZConfig::SimpleConfig);
        ZRecentFilesAction action(nullptr);
        action.setMaxItems(INT_MAX);
        action.loadEntries(config.group(QStringLiteral("Recent")));
        // Oldest first in the file, newest first in the list.
        QCOMPARE(action.urls(),
            QList<QUrl>({QUrl::fromLocalFile(QStringLiteral("/home/user/last.txt")),
                QUrl::fromLocalFile(QStringLiteral("/home/user/first.txt"))}));
        // A negative bound counts as 0 and empties the list at once.
        action.setMaxItems(-5);
        QCOMPARE(action.maxItems(), 0);
        QVERIFY(action.urls().isEmpty());
    }) << 0;
    QTest::newRow("config file of 1,000,000 keys") << Case(hugeConfig) << 0;
    QTest::newRow("command bar over 100,000 actions") << Case(hugeCommandBar) << 0;

    // The separators "+" and "," also occur as keys, so they are tried alone, doubled, and at
    // either end. The emoji takes two UTF-16 units and is followed by a combining accent.
    for (const QString &text : {QStringLiteral("+"), QStringLiteral("++"), QStringLiteral("+++"),
             QStringLiteral(","), QStringLiteral(", "), QStringLiteral(",,"), QStringLiteral(" , "),
             QStringLiteral("Ctrl+"), QStringLiteral("+Ctrl"), QStringLiteral("Ctrl+,"),
             QStringLiteral("Ctrl+, "), QStringLiteral("Ctrl++, Ctrl+,"), QStringLiteral("\n+\t"),
             QString(QChar(0)) + QStringLiteral("+") + QChar(0),
             QStringLiteral("Ctrl+\U0001F600\u0301"), QString(10000, QLatin1Char('+')),
             QString(100000, QLatin1Char('K'))}) {
        QTest::addRow("shortcut text \"%s\"", qPrintable(text.left(16).toHtmlEscaped()))
            << shortcutText(text) << 0;
    }

    // Leaves room for one library warning, as does the group box row.
    QTest::newRow("widget named \"zcfg_\"") << bareConfigName(false) << 1;
    QTest::newRow("group box named \"zcfg_\" around a bound widget") << bareConfigName(true) << 1;
}

// Runs one row with its messages recorded, then judges them. Results are checked inside the case,
// messages here.
void tst_HostileInput::hostileInput()
{
    QFETCH(Case, run);
    QFETCH(int, maxWarnings);

    Messages messages;
    s_messages = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    run();
    // A failed check inside the case returns from its lambda, so this line is still reached and
    // the handler does not stay behind for the next row. It comes before the null assignment,
    // while the tally still exists.
    qInstallMessageHandler(previous);
    s_messages = nullptr;

    QVERIFY2(messages.critical == 0, qPrintable(messages.texts.join(QLatin1Char('\n'))));
    QVERIFY2(messages.libraryWarnings <= maxWarnings,
        qPrintable(messages.texts.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_HostileInput)
#include "tst_hostileinput.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfigdialogmanager.h"

#include <zconfig.h>
#include <zconfiggroup.h>
#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>

#include <zbuttongroup.h>
#include <zcolorbutton.h>
#include <zcolorcombo.h>
#include <zdatewidget.h>
#include <zeditlistwidget.h>
#include <zfontrequester.h>
#include <zkeysequencewidget.h>
#include <zurlrequester.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDial>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Exercises ZConfigDialogManager, which ties widgets named "zcfg_<setting>" below a root widget to
// the items of a configuration skeleton. A test typically builds a Settings, then a Page, then a
// Manager; the order matters, because the manager's constructor already binds the widgets and
// loads them. Values then travel from widgets to disk through updateSettings(), and back through
// updateWidgets() or updateWidgetsDefault(), while signal spies and readBack() watch both ends.
// The table behind propertyMap() is shared by all managers, so tests that change a row put it back
// or use a class of their own.
const char indicator[] = "_zorvan_highlight_neutral";

// Q_OBJECT gives the class its own name in the meta-object. Without it className() would say
// QSpinBox, and the lookup through the base class would go untested.
class SpeedSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;
};

// Two steps away from QSpinBox. Change signals are looked up for a class and its direct base only,
// so this class gets none from the table.
class FineSpeedSpinBox : public SpeedSpinBox
{
    Q_OBJECT
public:
    using SpeedSpinBox::SpeedSpinBox;
};

// A combo box under another class name, without a USER property of its own. It must be treated
// like a plain QComboBox.
class PlainComboSubclass : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

// Declares its own USER property, which has to win over the special handling of combo boxes.
class ChoiceCombo : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(int choice READ currentIndex WRITE setCurrentIndex NOTIFY choiceChanged USER true)
public:
    ChoiceCombo()
    {
        // Passes the index signal on as the property's notify signal.
        connect(this, &QComboBox::currentIndexChanged, this, &ChoiceCombo::choiceChanged);
    }
Q_SIGNALS:
    void choiceChanged(int choice);
};

// Declares both pairs of bound properties, and a USER property without notify signal.
class LevelWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int level MEMBER level USER true)
    Q_PROPERTY(int minValue MEMBER minValue)
    Q_PROPERTY(int maxValue MEMBER maxValue)
    Q_PROPERTY(int minimum MEMBER minimum)
    Q_PROPERTY(int maximum MEMBER maximum)
public:
    int level = 0;
    // Own limits of -100 and 100 lie outside those of the Count setting, 0 to 50, so a test can
    // tell limits that were set from limits left alone.
    int minValue = -100;
    int maxValue = 100;
    int minimum = -100;
    int maximum = 100;
};

// Exists for the caching test alone: no other test may look this class up first, or its row would
// already be in the shared table.
class CacheProbeEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

// Returns a new widget without parent, which the caller has to own or reparent, or null for a
// class name that is not in the table.
QWidget *createWidget(const QString &className)
{
    static const QHash<QString, std::function<QWidget *()>> factories = {
        {QStringLiteral("QCheckBox"), [] { return new QCheckBox; }},
        {QStringLiteral("QPushButton"), [] { return new QPushButton; }},
        {QStringLiteral("QRadioButton"), [] { return new QRadioButton; }},
        {QStringLiteral("QGroupBox"), [] { return new QGroupBox; }},
        {QStringLiteral("QComboBox"), [] { return new QComboBox; }},
        {QStringLiteral("QDateEdit"), [] { return new QDateEdit; }},
        {QStringLiteral("QTimeEdit"), [] { return new QTimeEdit; }},
        {QStringLiteral("QDateTimeEdit"), [] { return new QDateTimeEdit; }},
        {QStringLiteral("QDial"), [] { return new QDial; }},
        {QStringLiteral("QDoubleSpinBox"), [] { return new QDoubleSpinBox; }},
        {QStringLiteral("QLineEdit"), [] { return new QLineEdit; }},
        {QStringLiteral("QSlider"), [] { return new QSlider; }},
        {QStringLiteral("QSpinBox"), [] { return new QSpinBox; }},
        {QStringLiteral("QTextEdit"), [] { return new QTextEdit; }},
        {QStringLiteral("QTextBrowser"), [] { return new QTextBrowser; }},
        {QStringLiteral("QPlainTextEdit"), [] { return new QPlainTextEdit; }},
        {QStringLiteral("QTabWidget"), [] { return new QTabWidget; }},
        {QStringLiteral("ZFontRequester"), [] { return new ZFontRequester; }},
        {QStringLiteral("ZColorCombo"), [] { return new ZColorCombo; }},
        {QStringLiteral("ZColorButton"), [] { return new ZColorButton; }},
        {QStringLiteral("ZDateWidget"), [] { return new ZDateWidget; }},
        {QStringLiteral("ZEditListWidget"), [] { return new ZEditListWidget; }},
        {QStringLiteral("ZUrlRequester"), [] { return new ZUrlRequester; }},
        {QStringLiteral("ZButtonGroup"), [] { return new ZButtonGroup; }},
        {QStringLiteral("ZKeySequenceWidget"), [] { return new ZKeySequenceWidget; }},
    };
    // A missing key gives an empty std::function, which tests as false and must not be called.
    const auto factory = factories.value(className);
    return factory ? factory() : nullptr;
}

// Reaches the members the manager keeps for itself.
class Manager : public ZConfigDialogManager
{
public:
    using ZConfigDialogManager::eventFilter;
    using ZConfigDialogManager::getCustomProperty;
    using ZConfigDialogManager::getCustomPropertyChangedSignal;
    using ZConfigDialogManager::getUserProperty;
    using ZConfigDialogManager::getUserPropertyChangedSignal;
    using ZConfigDialogManager::init;
    using ZConfigDialogManager::initMaps;
    using ZConfigDialogManager::parseChildren;
    using ZConfigDialogManager::property;
    using ZConfigDialogManager::setProperty;
    using ZConfigDialogManager::ZConfigDialogManager;
};

// Every skeleton gets a file of its own: shared configurations live as long as the process.
QString newConfigName()
{
    // Incremented before use, so the first name is tst_binding1rc. The names are unique within one
    // process only.
    static int counter = 0;
    return QStringLiteral("tst_binding%1rc").arg(++counter);
}

QString userConfigDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// XDG_CONFIG_DIRS has to be set for the test run. Splitting an empty string still gives one
// element, so constFirst() would hold, but the path built from it would start at the root
// directory.
QString systemConfigDir()
{
    return qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':')).constFirst();
}

// A failed QVERIFY returns from this helper only; the calling test is marked as failed but runs
// on.
void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// Values stored in the user's file before a skeleton reads it.
void storeValues(const QString &configName, const QVariantMap &values)
{
    ZConfig config(configName, ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("General"));
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        group.writeEntry(it.key(), it.value());
    }
    // A Settings made afterwards reads the file, so the values have to be on disk when this
    // function returns.
    QVERIFY(config.sync());
}

// What a fresh configuration object reads from disk.
QVariant readBack(const QString &configName, const QString &key, const QVariant &fallback)
{
    // A fresh object cannot answer from the values the skeleton holds in memory. Callers pass a
    // fallback outside the tested values, such as -1, to tell "not in the file" from a stored
    // number.
    ZConfig config(configName, ZConfig::SimpleConfig);
    return ZConfigGroup(&config, QStringLiteral("General")).readEntry(key, fallback);
}

// The keys match the names Page gives its widgets. The items are filled with the stored values as
// they are added, so anything a test wants to find there must be written to the file before this
// object is made.
struct Settings
{
    explicit Settings(const QString &configName = newConfigName())
        : file(configName)
        , skeleton(configName)
    {
        skeleton.setCurrentGroup(QStringLiteral("General"));
        count = skeleton.addItemInt(QStringLiteral("Count"), 5);
        // Count carries limits, a tip and a help text, which the manager has to hand on to the
        // widget.
        count->setMinimumValue(0);
        count->setMaximumValue(50);
        count->setToolTip(QStringLiteral("How many copies"));
        count->setWhatsThis(QStringLiteral("The number of copies printed"));
        enabled = skeleton.addItemBool(QStringLiteral("Enabled"), true);
        name = skeleton.addItemString(QStringLiteral("Name"), QStringLiteral("zorvan"));
        mode = skeleton.addItemInt(QStringLiteral("Mode"), 0);
        font = skeleton.addItemString(QStringLiteral("Font"), QStringLiteral("Sans"));
        day = skeleton.addItem(new ZConfigSkeletonItem(
            QStringLiteral("General"), QStringLiteral("Day"), QDate(2000, 1, 1)));
        volume = skeleton.addItemInt(QStringLiteral("Volume"), 30);
        volume->setMinimumValue(0);
        volume->setMaximumValue(100);
        // The slider on the page has its own tip, so this one must not replace it.
        volume->setToolTip(QStringLiteral("Loudness"));
        // Default 1 means the middle one of the three buttons in the page's group box.
        align = skeleton.addItemInt(QStringLiteral("Align"), 1);
        framed = skeleton.addItemBool(QStringLiteral("Framed"), false);
        border = skeleton.addItemInt(QStringLiteral("Border"), 1);
        inner = skeleton.addItemString(QStringLiteral("Inner"), QStringLiteral("inner"));
        hidden = skeleton.addItemString(QStringLiteral("Hidden"), QStringLiteral("hidden"));
        speed = skeleton.addItemInt(QStringLiteral("Speed"), 3);
        depth = skeleton.addItemInt(QStringLiteral("Depth"), 4);
    }

    const QString file;
    ZCoreConfigSkeleton skeleton;
    // Plain pointers into the skeleton, usable only as long as this object lives.
    ZConfigSkeletonItem *count, *enabled, *name, *mode, *font, *day, *volume, *align, *framed,
        *border, *inner, *hidden, *speed, *depth;
};

// A settings page holding one widget of every kind the manager meets.
struct Page
{
    Page()
        : root(new QWidget)
    {
        count = make<QSpinBox>(root.get(), "Count");
        countLabel = new QLabel(QStringLiteral("Copies:"), root.get());
        // The buddy link is how the manager finds the label that belongs to an immutable setting
        // and disables it together with the spin box.
        countLabel->setBuddy(count);
        enabled = make<QCheckBox>(root.get(), "Enabled");
        // A container without a "zcfg_" name. The search has to go through it to reach the line
        // edit.
        auto *plainBox = new QWidget(root.get());
        name = make<QLineEdit>(plainBox, "Name");
        mode = make<QComboBox>(root.get(), "Mode");
        mode->addItems({QStringLiteral("Off"), QStringLiteral("Low"), QStringLiteral("High")});
        font = make<QComboBox>(root.get(), "Font");
        // An editable combo box is bound by its text, a plain one by its index, which is why Font
        // is a string setting and Mode a number.
        font->setEditable(true);
        font->addItems({QStringLiteral("Sans"), QStringLiteral("Serif"), QStringLiteral("Mono")});
        day = make<QDateEdit>(root.get(), "Day");
        volume = make<QSlider>(root.get(), "Volume");
        // Set before the manager exists, so binding finds a tip already there.
        volume->setToolTip(QStringLiteral("The page's own tip"));
        align = make<QGroupBox>(root.get(), "Align");
        // Radio buttons of one parent are auto-exclusive. With a number setting, the value of the
        // box is the position of the checked button, 0 to 2.
        for (int i = 0; i < 3; ++i) {
            alignButtons.append(new QRadioButton(QString::number(i), align));
        }
        framed = make<QGroupBox>(root.get(), "Framed");
        // Checkable and tied to a bool, so its own checked state is the value. The spin box inside
        // it is bound as well.
        framed->setCheckable(true);
        speed = make<SpeedSpinBox>(framed, "Speed");
        border = make<QFrame>(root.get(), "Border");
        // A QFrame has no USER property. The dynamic property names the one to bind, and the
        // Border setting becomes the line width.
        border->QObject::setProperty("zcfg_property", QByteArrayLiteral("lineWidth"));
        // Lies inside a bound frame, where the search stops, so it stays unbound in spite of its
        // name.
        inner = make<QLineEdit>(border, "Inner");
        plainLabel = new QLabel(QStringLiteral("No buddy"), root.get());
        // Lies below a label that has no buddy, another place the search does not enter.
        hidden = make<QLineEdit>(plainLabel, "Hidden");
        // Its class is two steps away from QSpinBox, so its edits can only be heard through the
        // notify signal of its value property.
        depth = make<FineSpeedSpinBox>(root.get(), "Depth");
    }

    template<typename T>
    static T *make(QWidget *parent, const char *setting)
    {
        // The name is built as "zcfg_" plus the key, for example "zcfg_Count". It has to be in
        // place before a manager looks at the page.
        T *widget = new T(parent);
        widget->setObjectName(QLatin1String("zcfg_") + QLatin1String(setting));
        return widget;
    }

    // Every widget the manager binds (the group box buttons carry the group's indicator).
    QList<QWidget *> boundWidgets() const
    {
        // The line edits "Inner" and "Hidden" are left out, since the manager does not bind them.
        return {count, enabled, name, mode, font, day, volume, framed, border, speed, depth};
    }

    // Owns the whole page. The pointers below belong to the widget tree, so after a test deletes
    // one of those widgets its pointer must not be used again.
    std::unique_ptr<QWidget> root;
    QSpinBox *count;
    QLabel *countLabel;
    QCheckBox *enabled;
    QLineEdit *name;
    QComboBox *mode;
    QComboBox *font;
    QDateEdit *day;
    QSlider *volume;
    QGroupBox *align;
    QList<QRadioButton *> alignButtons;
    QGroupBox *framed;
    SpeedSpinBox *speed;
    QFrame *border;
    QLineEdit *inner;
    QLabel *plainLabel;
    QLineEdit *hidden;
    FineSpeedSpinBox *depth;
};

using PageEdit = std::function<void(Page &)>;

bool highlighted(const QWidget *widget)
{
    // A widget that was never marked has no such property; the invalid variant then reads as
    // false. Tests that care about the difference look at the property itself.
    return widget->property(indicator).toBool();
}

} // namespace

Q_DECLARE_METATYPE(PageEdit)

class TestZConfigDialogManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void metaObjectMethodOrder();
    void changeSignalRows_data();
    void changeSignalRows();
    void userEditsReachTheStore_data();
    void userEditsReachTheStore();
    void valuePropertyRows_data();
    void valuePropertyRows();
    void userPropertyIsCached();
    void changeSignalFromDirectBaseOnly();
    void comboBoxRule_data();
    void comboBoxRule();
    void customOverrides_data();
    void customOverrides();
    void initMapsKeepsApplicationRows();

    void bindingPreparesWidgets();
    void boundProperties_data();
    void boundProperties();
    void notifylessPropertyIsSilent();
    void editsAreMonitored_data();
    void editsAreMonitored();
    void editableComboPaths();
    void editableComboTextPath_data();
    void editableComboTextPath();
    void exclusiveDetection_data();
    void exclusiveDetection();
    void exclusiveGroupBoxValues();
    void addWidgetTwiceReportsTwice();
    void emptyAndNullInput();

    void updateWidgetsDefersWidgetModified();
    void updateSettingsStoresAndSaves();
    void updateWidgetsDefaultLeavesSettings();
    void comparisonsDiffer();
    void defaultsIndicator();
    void immutableSetting_data();
    void immutableSetting();
    void warnings();
    void unshowableStoredValue_data();
    void unshowableStoredValue();
    void resetToDefault_data();
    void resetToDefault();
    void destroyedWidgetsAreSkipped();
};

void TestZConfigDialogManager::init()
{
    // Every warning a test expects is announced with ignoreMessage; any other one fails it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestZConfigDialogManager::cleanup()
{
    // Widgets on the stack or in a smart pointer are gone by now, so a top-level widget left here
    // was leaked by the test, or is a menu still open.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestZConfigDialogManager::metaObjectMethodOrder()
{
    // moc numbers the methods in the order they are declared, signals before slots, so moving or
    // inserting one shifts the indexes after it.
    const QMetaObject &mo = ZConfigDialogManager::staticMetaObject;
    const struct
    {
        const char *signature;
        QMetaMethod::MethodType type;
        QMetaMethod::Access access;
    } expected[] = {
        {"settingsChanged()", QMetaMethod::Signal, QMetaMethod::Public},
        {"widgetModified()", QMetaMethod::Signal, QMetaMethod::Public},
        {"updateSettings()", QMetaMethod::Slot, QMetaMethod::Public},
        {"updateWidgets()", QMetaMethod::Slot, QMetaMethod::Public},
        {"updateWidgetsDefault()", QMetaMethod::Slot, QMetaMethod::Public},
        {"setDefaultsIndicatorsVisible(bool)", QMetaMethod::Slot, QMetaMethod::Public},
        {"onWidgetModified()", QMetaMethod::Slot, QMetaMethod::Private},
    };
    // The offset skips the methods inherited from QObject. The count comes first, so that an extra
    // method fails the test and the loop stays within the class.
    QCOMPARE(mo.methodCount() - mo.methodOffset(), int(std::size(expected)));
    for (int i = 0; i < int(std::size(expected)); ++i) {
        const QMetaMethod method = mo.method(mo.methodOffset() + i);
        QCOMPARE(method.methodSignature(), QByteArray(expected[i].signature));
        QCOMPARE(method.methodType(), expected[i].type);
        QCOMPARE(method.access(), expected[i].access);
    }
}

void TestZConfigDialogManager::changeSignalRows_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("signal");

    // The leading "2" is the code that Qt's SIGNAL() macro puts before a signature, and
    // string-based connections need it. The row for QCheckBox depends on the Qt version, as
    // checkStateChanged exists from 6.7 on.
    const char *rows[][2] = {
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
        {"QCheckBox", "2checkStateChanged(Qt::CheckState)"},
#else
        {"QCheckBox", "2stateChanged(int)"},
#endif
        {"QPushButton", "2clicked(bool)"},
        {"QRadioButton", "2toggled(bool)"},
        {"QGroupBox", "2toggled(bool)"},
        {"QComboBox", "2activated(int)"},
        {"QDateEdit", "2dateChanged(QDate)"},
        {"QTimeEdit", "2timeChanged(QTime)"},
        {"QDateTimeEdit", "2dateTimeChanged(QDateTime)"},
        {"QDial", "2valueChanged(int)"},
        {"QDoubleSpinBox", "2valueChanged(double)"},
        {"QLineEdit", "2textChanged(QString)"},
        {"QSlider", "2valueChanged(int)"},
        {"QSpinBox", "2valueChanged(int)"},
        {"QTextEdit", "2textChanged()"},
        {"QTextBrowser", "2sourceChanged(QUrl)"},
        {"QPlainTextEdit", "2textChanged()"},
        {"QTabWidget", "2currentChanged(int)"},
        {"ZFontRequester", "2fontSelected(QFont)"},
        {"ZColorCombo", "2activated(QColor)"},
        {"ZColorButton", "2changed(QColor)"},
        {"ZDateWidget", "2changed(QDate)"},
        {"ZEditListWidget", "2changed()"},
        {"ZUrlRequester", "2textChanged(QString)"},
        {"ZButtonGroup", "2changed(int)"},
    };
    for (const auto &row : rows) {
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QByteArray(row[1]);
    }
}

void TestZConfigDialogManager::changeSignalRows()
{
    QFETCH(QString, className);
    QFETCH(QByteArray, signal);

    Settings settings;
    QWidget root;
    // The root is empty, so this manager binds nothing and only answers the lookup.
    Manager probe(&root, &settings.skeleton);
    std::unique_ptr<QWidget> widget(createWidget(className));
    QVERIFY(widget);
    // The signal is looked up by class name. A factory making another class would test the wrong
    // row.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(probe.getUserPropertyChangedSignal(widget.get()), signal);

    // The class must really have the signal, or the connection would fail.
    QVERIFY2(widget->metaObject()->indexOfSignal(signal.constData() + 1) >= 0, signal.constData());
}

// A widget of each kind bound by name to a setting, changed as a user would (keys, clicks, or
// the widget's own setter where a dialog would be needed; the font requester's dialog is driven
// in its own test): the manager hears the edit, and Apply stores what the widget shows.
struct BoundEdit
{
    // Returns a widget without parent; the test puts it into the root's layout, which takes it
    // over.
    std::function<QWidget *()> make;
    std::function<void(QWidget *)> edit;
    // Also what the widget has to show before the edit, so it must have the type that reading the
    // widget gives.
    QVariant defaultValue;
    QVariant expected;
};
Q_DECLARE_METATYPE(BoundEdit)

void TestZConfigDialogManager::userEditsReachTheStore_data()
{
    QTest::addColumn<BoundEdit>("row");

    // One step up from the default 3 gives 4, inside the range of 0 to 10.
    QTest::newRow("QSpinBox, arrow up") << BoundEdit {[] {
                                                          auto *w = new QSpinBox;
                                                          w->setRange(0, 10);
                                                          return w;
                                                      },
        [](QWidget *w) { QTest::keyClick(w, Qt::Key_Up); }, 3, 4};
    QTest::newRow("QCheckBox, space") << BoundEdit {[] { return new QCheckBox; },
        [](QWidget *w) { QTest::keyClick(w, Qt::Key_Space); }, false, true};
    // Setting the text leaves the cursor at its end, so typing "ab" after the loaded "x" gives
    // "xab".
    QTest::newRow("QLineEdit, typed") << BoundEdit {[] { return new QLineEdit; },
        [](QWidget *w) { QTest::keyClicks(w, QStringLiteral("ab")); }, QStringLiteral("x"),
        QStringLiteral("xab")};
    // Driven by key because QComboBox is watched through activated(int), which Qt sends for a
    // user's choice but not for setCurrentIndex().
    QTest::newRow("QComboBox, arrow down") << BoundEdit {
        [] {
            auto *w = new QComboBox;
            w->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
            return w;
        },
        [](QWidget *w) { QTest::keyClick(w, Qt::Key_Down); }, 0, 1};
    // The page step of 10 turns 30 into 40.
    QTest::newRow("QSlider, page up") << BoundEdit {[] {
                                                        auto *w = new QSlider(Qt::Horizontal);
                                                        w->setRange(0, 100);
                                                        w->setPageStep(10);
                                                        return w;
                                                    },
        [](QWidget *w) { QTest::keyClick(w, Qt::Key_PageUp); }, 30, 40};
    QTest::newRow("ZColorButton") << BoundEdit {[] { return new ZColorButton; },
        [](QWidget *w) { static_cast<ZColorButton *>(w)->setColor(QColor(Qt::blue)); },
        QColor(Qt::red), QColor(Qt::blue)};
    // The key moves from the first colour to the second, red to green. Like the plain combo box,
    // this one is watched through activated.
    QTest::newRow("ZColorCombo, arrow down") << BoundEdit {
        [] {
            auto *w = new ZColorCombo;
            w->setColors({QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)});
            return w;
        },
        [](QWidget *w) { QTest::keyClick(w, Qt::Key_Down); }, QColor(Qt::red), QColor(Qt::green)};
    QTest::newRow("ZDateWidget") << BoundEdit {[] { return new ZDateWidget; },
        [](QWidget *w) { static_cast<ZDateWidget *>(w)->setDate(QDate(2024, 5, 6)); },
        QDate(2000, 1, 1), QDate(2024, 5, 6)};
    // The keys go to the inner line edit, where a user would type.
    QTest::newRow("ZUrlRequester, typed") << BoundEdit {[] { return new ZUrlRequester; },
        [](QWidget *w) { QTest::keyClicks(w->findChild<QLineEdit *>(), QStringLiteral("/tmp")); },
        QString(), QStringLiteral("/tmp")};
    // The value is the position of the button in the order of adding, so clicking the third one
    // gives 2.
    QTest::newRow("ZButtonGroup, click")
        << BoundEdit {[] {
                          auto *w = new ZButtonGroup;
                          auto *layout = new QVBoxLayout(w);
                          for (const char *text : {"one", "two", "three"}) {
                              auto *button = new QRadioButton(QString::fromLatin1(text));
                              layout->addWidget(button);
                              w->addButton(button);
                          }
                          return w;
                      },
               [](QWidget *w) { w->findChildren<QRadioButton *>().at(2)->click(); }, 0, 2};
    // Return adds the typed text behind the existing entry: {"a"} becomes {"a", "b"}.
    QTest::newRow("ZEditListWidget, typed and Return") << BoundEdit {
        [] { return new ZEditListWidget; },
        [](QWidget *w) {
            QLineEdit *line = static_cast<ZEditListWidget *>(w)->lineEdit();
            QTest::keyClicks(line, QStringLiteral("b"));
            QTest::keyClick(line, Qt::Key_Return);
        },
        QStringList {QStringLiteral("a")}, QStringList {QStringLiteral("a"), QStringLiteral("b")}};
    QTest::newRow("ZKeySequenceWidget") << BoundEdit {[] { return new ZKeySequenceWidget; },
        [](QWidget *w) {
            static_cast<ZKeySequenceWidget *>(w)->setKeySequence(
                QKeySequence(QStringLiteral("Ctrl+K")));
        },
        QKeySequence(), QKeySequence(QStringLiteral("Ctrl+K"))};
}

void TestZConfigDialogManager::userEditsReachTheStore()
{
    // The path of a user's edit from end to end: load the default, edit, hear the report, apply,
    // then read the value through a second skeleton.
    QFETCH(BoundEdit, row);

    const QString configName = newConfigName();
    ZCoreConfigSkeleton skeleton(configName);
    skeleton.setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonItem *item = skeleton.addItem(new ZConfigSkeletonItem(
        QStringLiteral("General"), QStringLiteral("Value"), row.defaultValue));
    QWidget root;
    auto *layout = new QVBoxLayout(&root);
    QWidget *widget = row.make();
    widget->setObjectName(QStringLiteral("zcfg_Value"));
    // Makes the widget a child of the root. Both this and the name have to be done before the
    // manager searches the root.
    layout->addWidget(widget);
    Manager manager(&root, &skeleton);
    QCOMPARE(manager.property(widget), row.defaultValue);
    QVERIFY(!manager.hasChanged());
    QSignalSpy modified(&manager, &ZConfigDialogManager::widgetModified);

    row.edit(widget);
    // At least one, since some edits report more than once: typing "ab" changes the text twice.
    QVERIFY(modified.count() >= 1);
    QVERIFY(manager.hasChanged());
    manager.updateSettings();
    QCOMPARE(item->currentValue(), row.expected);
    QVERIFY(!manager.hasChanged());

    // Uses the same file name with the same default, so an edit that was never stored would show
    // up as that default. The item is filled while it is added, without a call to load().
    ZCoreConfigSkeleton reread(configName);
    reread.setCurrentGroup(QStringLiteral("General"));
    ZConfigSkeletonItem *readBack = reread.addItem(new ZConfigSkeletonItem(
        QStringLiteral("General"), QStringLiteral("Value"), row.defaultValue));
    QCOMPARE(readBack->currentValue(), row.expected);
}

void TestZConfigDialogManager::valuePropertyRows_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("property");

    // Registered rows, then classes answered by their USER property.
    QTest::newRow("ZButtonGroup") << QStringLiteral("ZButtonGroup") << QByteArray("current");
    QTest::newRow("ZColorButton") << QStringLiteral("ZColorButton") << QByteArray("color");
    QTest::newRow("ZColorCombo") << QStringLiteral("ZColorCombo") << QByteArray("color");
    QTest::newRow("ZKeySequenceWidget")
        << QStringLiteral("ZKeySequenceWidget") << QByteArray("keySequence");
    QTest::newRow("QLineEdit") << QStringLiteral("QLineEdit") << QByteArray("text");
    QTest::newRow("QSpinBox") << QStringLiteral("QSpinBox") << QByteArray("value");
    QTest::newRow("QCheckBox") << QStringLiteral("QCheckBox") << QByteArray("checked");
    QTest::newRow("QDateEdit") << QStringLiteral("QDateEdit") << QByteArray("date");
    QTest::newRow("QPlainTextEdit") << QStringLiteral("QPlainTextEdit") << QByteArray("plainText");
    // QTabWidget has no USER property and no registered row, so the answer is empty, although its
    // change signal is known.
    QTest::newRow("QTabWidget") << QStringLiteral("QTabWidget") << QByteArray();
}

void TestZConfigDialogManager::valuePropertyRows()
{
    QFETCH(QString, className);
    QFETCH(QByteArray, property);

    Settings settings;
    QWidget root;
    Manager manager(&root, &settings.skeleton);
    std::unique_ptr<QWidget> widget(createWidget(className));
    QVERIFY(widget);
    // This call may add the row, so it has to come before the checks of the table.
    QCOMPARE(manager.getUserProperty(widget.get()), property);
    // Whatever was answered is in the table from now on; a class without answer is not.
    QCOMPARE(ZConfigDialogManager::propertyMap()->contains(className), !property.isEmpty());
    // A missing key also gives an empty byte array, so this holds for the class without an answer
    // too.
    QCOMPARE(ZConfigDialogManager::propertyMap()->value(className), property);
}

void TestZConfigDialogManager::userPropertyIsCached()
{
    Settings settings;
    QWidget root;
    Manager manager(&root, &settings.skeleton);
    CacheProbeEdit edit;
    const QString className = QStringLiteral("CacheProbeEdit");

    // Makes sure the row below comes from this test's own lookup.
    QVERIFY(!ZConfigDialogManager::propertyMap()->contains(className));
    // The property is declared by QLineEdit and found through inheritance, but stored under the
    // name of the subclass.
    QCOMPARE(manager.getUserProperty(&edit), QByteArray("text"));
    QCOMPARE(ZConfigDialogManager::propertyMap()->value(className), QByteArray("text"));

    // The row decides from now on, so an application can redirect the class.
    ZConfigDialogManager::propertyMap()->insert(className, QByteArrayLiteral("placeholderText"));
    edit.setPlaceholderText(QStringLiteral("hint"));
    // The text is empty, so "hint" can only come through the redirected row. That row stays in the
    // table, which does no harm because only this test uses the class.
    QCOMPARE(manager.getUserProperty(&edit), QByteArray("placeholderText"));
    QCOMPARE(manager.property(&edit), QVariant(QStringLiteral("hint")));
}

void TestZConfigDialogManager::changeSignalFromDirectBaseOnly()
{
    Settings settings;
    QWidget root;
    Manager manager(&root, &settings.skeleton);
    SpeedSpinBox speed;
    FineSpeedSpinBox fine;
    // SpeedSpinBox has no row, but its direct base QSpinBox has one. For FineSpeedSpinBox the
    // direct base is SpeedSpinBox, again without a row, and the lookup ends there with an empty
    // answer.
    QCOMPARE(manager.getUserPropertyChangedSignal(&speed), QByteArray("2valueChanged(int)"));
    QCOMPARE(manager.getUserPropertyChangedSignal(&fine), QByteArray());
    // The value property is inherited all the same.
    QCOMPARE(manager.getUserProperty(&fine), QByteArray("value"));
}

void TestZConfigDialogManager::comboBoxRule_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("tableRow");
    QTest::addColumn<QByteArray>("property");

    QTest::newRow("plain") << QStringLiteral("plain") << false << QByteArray();
    // A table row for QComboBox is ignored, so an application cannot redirect plain combo boxes
    // this way.
    QTest::newRow("plain with a table row") << QStringLiteral("plain") << true << QByteArray();
    QTest::newRow("subclass") << QStringLiteral("subclass") << false << QByteArray();
    // The only row with an answer: the subclass's own USER property.
    QTest::newRow("subclass with a USER property")
        << QStringLiteral("user") << false << QByteArray("choice");
}

void TestZConfigDialogManager::comboBoxRule()
{
    QFETCH(QString, kind);
    QFETCH(bool, tableRow);
    QFETCH(QByteArray, property);

    Settings settings;
    QWidget root;
    Manager manager(&root, &settings.skeleton);
    std::unique_ptr<QComboBox> combo;
    if (kind == QLatin1String("plain")) {
        combo.reset(new QComboBox);
    } else if (kind == QLatin1String("subclass")) {
        combo.reset(new PlainComboSubclass);
    } else {
        combo.reset(new ChoiceCombo);
    }
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});

    QHash<QString, QByteArray> *map = ZConfigDialogManager::propertyMap();
    const QString comboClass = QStringLiteral("QComboBox");
    // Kept so that the shared row can be put back. The values are collected first and compared
    // after that, because a failing QCOMPARE leaves the function at once and would leave the
    // changed row to later tests.
    const QByteArray previous = map->value(comboClass);
    if (tableRow) {
        map->insert(comboClass, QByteArrayLiteral("currentIndex"));
    }
    const QByteArray answer = manager.getUserProperty(combo.get());
    combo->setCurrentIndex(2);
    const QVariant value = manager.property(combo.get());
    // Index 2 stays selected, so the same combo box now has to answer with the text "c" instead of
    // the number 2.
    combo->setEditable(true);
    const QVariant editableValue = manager.property(combo.get());
    if (tableRow) {
        map->insert(comboClass, previous);
    }

    QCOMPARE(answer, property);
    if (property.isEmpty()) {
        // The combo box's own handling: the index, or the text when editable.
        QCOMPARE(value, QVariant(2));
        QCOMPARE(editableValue, QVariant(QStringLiteral("c")));
    } else {
        // ChoiceCombo's property reads the index, so it gives 2 whether or not the combo box is
        // editable.
        QCOMPARE(value, combo->property(property.constData()));
        QCOMPARE(editableValue, combo->property(property.constData()));
    }
}

void TestZConfigDialogManager::customOverrides_data()
{
    QTest::addColumn<QByteArray>("dynamicProperty");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("warning");

    QTest::newRow("property as string")
        << QByteArray("zcfg_property") << QVariant(QStringLiteral("maximum"))
        << QByteArray("maximum") << QByteArray();
    QTest::newRow("property as byte array")
        << QByteArray("zcfg_property") << QVariant(QByteArray("minimum")) << QByteArray("minimum")
        << QByteArray();
    // A QPoint cannot become a byte array. Such an override is dropped with a warning that names
    // the widget's class, and the answer is empty.
    QTest::newRow("property of another type")
        << QByteArray("zcfg_property") << QVariant(QPoint(1, 2)) << QByteArray()
        << QByteArray("zcfg_property on QSpinBox is not of type ByteArray");
    QTest::newRow("notify as string")
        << QByteArray("zcfg_propertyNotify") << QVariant(QStringLiteral("2editingFinished()"))
        << QByteArray("2editingFinished()") << QByteArray();
    QTest::newRow("notify of another type")
        << QByteArray("zcfg_propertyNotify") << QVariant(QPoint(1, 2)) << QByteArray()
        << QByteArray("zcfg_propertyNotify on QSpinBox is not of type ByteArray");
}

void TestZConfigDialogManager::customOverrides()
{
    QFETCH(QByteArray, dynamicProperty);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, warning);

    Settings settings;
    QWidget root;
    Manager manager(&root, &settings.skeleton);
    QSpinBox spin;
    // Minimum -3, maximum 40 and value 12 all differ, so reading the wrong property cannot go
    // unseen.
    spin.setRange(-3, 40);
    spin.setValue(12);
    QCOMPARE(manager.getCustomProperty(&spin), QByteArray());
    QCOMPARE(manager.getCustomPropertyChangedSignal(&spin), QByteArray());

    spin.QObject::setProperty(dynamicProperty.constData(), value);
    const bool isNotify = dynamicProperty == "zcfg_propertyNotify";
    if (!warning.isEmpty()) {
        // Guards the row itself: if the variant could be converted, the warning would be expected
        // in vain.
        QVERIFY(!value.canConvert<QByteArray>());
        QTest::ignoreMessage(QtWarningMsg, warning.constData());
    }
    const QByteArray answer = isNotify ? manager.getCustomPropertyChangedSignal(&spin)
                                       : manager.getCustomProperty(&spin);
    QCOMPARE(answer, expected);

    if (!isNotify) {
        // The override wins over the USER property; without a usable one the USER property
        // decides.
        if (!warning.isEmpty()) {
            // Each ignoreMessage() covers one message. Reading the value looks at the override
            // again and so warns a second time.
            QTest::ignoreMessage(QtWarningMsg, warning.constData());
        }
        const QVariant shown = manager.property(&spin);
        // "maximum" gives 40 and "minimum" gives -3; the unusable override falls back to the USER
        // property, 12.
        QCOMPARE(shown, expected.isEmpty() ? QVariant(12) : spin.property(expected.constData()));
    }
}

void TestZConfigDialogManager::initMapsKeepsApplicationRows()
{
    QHash<QString, QByteArray> *map = ZConfigDialogManager::propertyMap();
    const QString row = QStringLiteral("ZColorButton");
    const QByteArray original = map->value(row);
    QCOMPARE(original, QByteArray("color"));

    map->insert(row, QByteArrayLiteral("currentColor"));
    // The managers of earlier tests may have filled the table already. Another call must add what
    // is missing without touching the row changed above.
    Manager::initMaps();
    const QByteArray afterInit = map->value(row);
    // Put back before the comparison, which would leave the function on failure and keep the wrong
    // row for all later tests.
    map->insert(row, original);
    QCOMPARE(afterInit, QByteArray("currentColor"));
}

void TestZConfigDialogManager::bindingPreparesWidgets()
{
    const QString file = newConfigName();
    // Every stored value differs from its default in Settings, for example Count 7 against 5 and
    // Align 2 against 1, so a widget that was not loaded cannot pass by chance.
    storeValues(file,
        {{QStringLiteral("Count"), 7}, {QStringLiteral("Enabled"), false},
            {QStringLiteral("Name"), QStringLiteral("stored")}, {QStringLiteral("Mode"), 2},
            {QStringLiteral("Font"), QStringLiteral("Mono")},
            {QStringLiteral("Day"), QDate(2010, 5, 6)}, {QStringLiteral("Volume"), 80},
            {QStringLiteral("Align"), 2}, {QStringLiteral("Framed"), true},
            {QStringLiteral("Border"), 3},
            {QStringLiteral("Inner"), QStringLiteral("stored inner")},
            {QStringLiteral("Hidden"), QStringLiteral("stored hidden")},
            {QStringLiteral("Speed"), 9}, {QStringLiteral("Depth"), 11}});
    Settings settings(file);
    Page page;
    Manager manager(page.root.get(), &settings.skeleton);

    // The manager is a child of the root although it lives on the stack. It therefore has to be
    // declared after the page, so that it is destroyed first and the root does not delete it.
    QCOMPARE(manager.parent(), page.root.get());
    QCOMPARE(page.count->value(), 7);
    QCOMPARE(page.count->minimum(), 0);
    // A spin box starts with a maximum of 99, so 50 shows that the setting's limit arrived. Limits
    // must be set before the value, or a larger value would be cut.
    QCOMPARE(page.count->maximum(), 50);
    QCOMPARE(page.count->toolTip(), QStringLiteral("How many copies"));
    QCOMPARE(page.count->whatsThis(), QStringLiteral("The number of copies printed"));
    QCOMPARE(page.volume->value(), 80);
    QCOMPARE(page.volume->maximum(), 100);
    QCOMPARE(page.volume->toolTip(), QStringLiteral("The page's own tip"));
    QCOMPARE(page.enabled->isChecked(), false);
    QCOMPARE(page.name->text(), QStringLiteral("stored"));
    QCOMPARE(page.mode->currentIndex(), 2);
    // The stored text "Mono" is an item of the list, so the index follows it to 2.
    QCOMPARE(page.font->currentIndex(), 2);
    QCOMPARE(page.font->currentText(), QStringLiteral("Mono"));
    QCOMPARE(page.day->date(), QDate(2010, 5, 6));
    QVERIFY(page.alignButtons.at(2)->isChecked());
    QCOMPARE(manager.property(page.align), QVariant(2));
    QVERIFY(page.framed->isChecked());
    QCOMPARE(manager.property(page.framed), QVariant(true));
    QCOMPARE(page.border->lineWidth(), 3);
    QCOMPARE(page.speed->value(), 9);
    QCOMPARE(page.depth->value(), 11);

    // Not bound: inside a bound frame, and below a label without buddy.
    QCOMPARE(page.inner->text(), QString());
    QCOMPARE(page.hidden->text(), QString());

    QVERIFY(!manager.hasChanged());
    // The file holds values other than the defaults, so the page is unchanged and yet not at its
    // defaults.
    QVERIFY(!manager.isDefault());
}

void TestZConfigDialogManager::boundProperties_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    QTest::newRow("a setting with bounds") << QStringLiteral("Count") << 0 << 50;
    // Speed has no limits, so the widget's own -100 and 100 have to stay.
    QTest::newRow("a setting without bounds") << QStringLiteral("Speed") << -100 << 100;
}

void TestZConfigDialogManager::boundProperties()
{
    QFETCH(QString, setting);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    Settings settings;
    QWidget root;
    auto *widget = new LevelWidget;
    widget->setParent(&root);
    widget->setObjectName(QLatin1String("zcfg_") + setting);
    Manager manager(&root, &settings.skeleton);

    // Both pairs take the bounds where a widget declares both.
    QCOMPARE(widget->minValue, lowest);
    QCOMPARE(widget->minimum, lowest);
    QCOMPARE(widget->maxValue, highest);
    QCOMPARE(widget->maximum, highest);
    // Also shows that the default lies within the limits, where it needs no cutting: 5 for Count,
    // 3 for Speed.
    QCOMPARE(widget->level, settings.skeleton.findItem(setting)->currentValue().toInt());
}

void TestZConfigDialogManager::notifylessPropertyIsSilent()
{
    // A value property without notify signal: bound and transferred, but edits go unnoticed,
    // without any message (any warning fails the test).
    Settings settings;
    QWidget root;
    auto *widget = new LevelWidget;
    widget->setParent(&root);
    widget->setObjectName(QStringLiteral("zcfg_Speed"));
    Manager manager(&root, &settings.skeleton);
    QCOMPARE(widget->level, 3);
    QSignalSpy modified(&manager, &ZConfigDialogManager::widgetModified);

    widget->setProperty("level", 8);
    QCOMPARE(modified.count(), 0);
    // hasChanged() compares the values when asked and does not rely on having heard a signal, so
    // Apply still stores the 8.
    QVERIFY(manager.hasChanged());
    manager.updateSettings();
    QCOMPARE(settings.speed->currentValue(), QVariant(8));
}

void TestZConfigDialogManager::editsAreMonitored_data()
{
    QTest::addColumn<PageEdit>("edit");
    QTest::addColumn<int>("reports");

    QTest::newRow("spin box") << PageEdit([](Page &p) { p.count->setValue(12); }) << 1;
    QTest::newRow("check box") << PageEdit([](Page &p) { p.enabled->setChecked(false); }) << 1;
    QTest::newRow("line edit") << PageEdit([](Page &p) { p.name->setText(QStringLiteral("x")); })
                               << 1;
    // A key press, as setCurrentIndex() would not send the activated signal the manager listens
    // to.
    QTest::newRow("combo box chosen")
        << PageEdit([](Page &p) { QTest::keyClick(p.mode, Qt::Key_Down); }) << 1;
    // Two characters typed, two changes of the text, two reports.
    QTest::newRow("editable combo box typed")
        << PageEdit([](Page &p) { QTest::keyClicks(p.font->lineEdit(), QStringLiteral("ab")); })
        << 2;
    QTest::newRow("date edit") << PageEdit([](Page &p) { p.day->setDate(QDate(2001, 2, 3)); }) << 1;
    QTest::newRow("slider") << PageEdit([](Page &p) { p.volume->setValue(60); }) << 1;
    // One button turns on, the one before turns off.
    QTest::newRow("exclusive group box")
        << PageEdit([](Page &p) { p.alignButtons.at(0)->click(); }) << 2;
    QTest::newRow("bool group box") << PageEdit([](Page &p) { p.framed->setChecked(true); }) << 1;
    QTest::newRow("spin box subclass") << PageEdit([](Page &p) { p.speed->setValue(8); }) << 1;
    // The table has no signal for this class, so the single report has to come from the notify
    // signal of the value property.
    QTest::newRow("subclass of the subclass")
        << PageEdit([](Page &p) { p.depth->setValue(8); }) << 1;
    QTest::newRow("inside a bound frame")
        << PageEdit([](Page &p) { p.inner->setText(QStringLiteral("x")); }) << 0;
    QTest::newRow("below a label without buddy")
        << PageEdit([](Page &p) { p.hidden->setText(QStringLiteral("x")); }) << 0;
}

void TestZConfigDialogManager::editsAreMonitored()
{
    QFETCH(PageEdit, edit);
    QFETCH(int, reports);

    Settings settings;
    Page page;
    Manager manager(page.root.get(), &settings.skeleton);
    // Loading the page must not count as an edit, or the comparison at the end would prove
    // nothing.
    QVERIFY(!manager.hasChanged());
    QSignalSpy modified(&manager, &ZConfigDialogManager::widgetModified);

    edit(page);
    QCOMPARE(modified.count(), reports);
    // For these pages the two go together: an edit that is reported is also a difference, and an
    // unbound widget gives neither.
    QCOMPARE(manager.hasChanged(), reports > 0);
}

void TestZConfigDialogManager::editableComboPaths()
{
    Settings settings;
    Page page;
    Manager manager(page.root.get(), &settings.skeleton);
    manager.setDefaultsIndicatorsVisible(true);
    QSignalSpy modified(&manager, &ZConfigDialogManager::widgetModified);
    QCOMPARE(page.font->currentText(), QStringLiteral("Sans"));

    // Typing reports the edit without refreshing the indicator.
    QTest::keyClicks(page.font->lineEdit(), QStringLiteral("X"));
    QCOMPARE(modified.count(), 1);
    QCOMPARE(page.font->currentText(), QStringLiteral("SansX"));
    // "SansX" differs from the default "Sans", yet the mark is missing until a change signal
    // arrives.
    QVERIFY(!highlighted(page.font));

    // Choosing from the list goes through the change signal, which refreshes it.
    QTest::keyClick(page.font, Qt::Key_Down);
    QCOMPARE(page.font->currentText(), QStringLiteral("Serif"));
    // One step down changes the edit text and the index: each change signal announces it.
    QCOMPARE(modified.count(), 3);
    // The default is "Sans", so "Serif" has to be marked once the indicator is refreshed.
    QVERIFY(highlighted(page.font));
    QVERIFY(manager.hasChanged());
}

void TestZConfigDialogManager::editableComboTextPath_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    QTest::newRow("an item's text") << QStringLiteral("Mono") << 2;
    // "Mono" is only the start of this text, and a partial match does not count. The index stays
    // where the test put it.
    QTest::newRow("another text") << QStringLiteral("Monospace") << 1;
    // The comparison with the items respects case, so "mono" is free text and the index stays at
    // 1.
    QTest::newRow("an item's text in other case") << QStringLiteral("mono") << 1;
}

void TestZConfigDialogManager::editableComboTextPath()
{
    QFETCH(QString, text);
    QFETCH(int, index);

    Settings settings;
    Page page;
    Manager manager(page.root.get(), &settings.skeleton);
    // Starts at "Serif", so that a text without a matching item can be seen to leave the index
    // alone.
    page.font->setCurrentIndex(1);

    manager.setProperty(page.font, text);
    QCOMPARE(page.font->currentIndex(), index);
    QCOMPARE(page.font->currentText(), text);
    QCOMPARE(manager.property(page.font), QVariant(text));
    // Free text goes to the edit field and is not added to the list.
    QCOMPARE(page.font->count(), 3);

    // A plain combo box takes an index.
    manager.setProperty(page.mode, 2);
    QCOMPARE(page.mode->currentIndex(), 2);
}

// A group box counts as exclusive only if its setting is a number and all its buttons are
// auto-exclusive direct children. Each of the last three rows breaks one of these conditions.
void TestZConfigDialogManager::exclusiveDetection_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("intSetting");
    QTest::addColumn<bool>("exclusive");

    QTest::newRow("auto-exclusive direct children") << QStringLiteral("radios") << true << true;
    // Without buttons nothing speaks against exclusivity. The value is then -1, for "none
    // checked".
    QTest::newRow("no buttons") << QStringLiteral("empty") << true << true;
    QTest::newRow("a button in a nested frame") << QStringLiteral("nested") << true << false;
    QTest::newRow("buttons not auto-exclusive") << QStringLiteral("checks") << true << false;
    QTest::newRow("bool setting") << QStringLiteral("radios") << false << false;
}

void TestZConfigDialogManager::exclusiveDetection()
{
    QFETCH(QString, layout);
    QFETCH(bool, intSetting);
    QFETCH(bool, exclusive);

    ZCoreConfigSkeleton skeleton(newConfigName());
    skeleton.setCurrentGroup(QStringLiteral("General"));
    if (intSetting) {
        skeleton.addItemInt(QStringLiteral("Choice"), 1);
    } else {
        skeleton.addItemBool(QStringLiteral("Choice"), false);
    }

    QWidget root;
    auto *box = Page::make<QGroupBox>(&root, "Choice");
    QList<QAbstractButton *> buttons;
    if (layout == QLatin1String("radios") || layout == QLatin1String("nested")) {
        buttons << new QRadioButton(box) << new QRadioButton(box);
    }
    if (layout == QLatin1String("nested")) {
        // The frame is a child of the box, the third button a child of the frame. This one button
        // is enough to make the box fall back to its own checked state.
        buttons << new QRadioButton(new QFrame(box));
    }
    if (layout == QLatin1String("checks")) {
        buttons << new QCheckBox(box) << new QCheckBox(box);
    }

    Manager manager(&root, &skeleton);
    QSignalSpy modified(&manager, &ZConfigDialogManager::widgetModified);
    const QVariant value = manager.property(box);
    if (exclusive) {
        // The setting's default is 1, so the second button is checked. Without buttons that value
        // cannot be shown and reading gives -1.
        QCOMPARE(value, QVariant(buttons.isEmpty() ? -1 : 1));
        if (!buttons.isEmpty()) {
            QVERIFY(buttons.at(1)->isChecked());
            buttons.at(0)->click();
            QCOMPARE(manager.property(box), QVariant(0));
            QCOMPARE(modified.count(), 2); // one button unchecked, one checked
        }
    } else {
        // The group box's own checked state.
        QCOMPARE(value.metaType(), QMetaType::fromType<bool>());
    }
}

void TestZConfigDialogManager::exclusiveGroupBoxValues()
{
    ZCoreConfigSkeleton skeleton(newConfigName());
    skeleton.setCurrentGroup(QStringLiteral("General"));
    // With a default of -1 no button is checked at the start.
    skeleton.addItemInt(QStringLiteral("Choice"), -1);
    QWidget root;
    auto *box = Page::make<QGroupBox>(&root, "Choice");
    QList<QRadioButton *> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons << new QRadioButton(box);
    }
    Manager manager(&root, &skeleton);
    const auto checked = [&buttons] {
        QList<bool> states;
        for (QRadioButton *b : buttons) {
            states << b->isChecked();
        }
        return states;
    };

    QCOMPARE(manager.property(box), QVariant(-1));
    // Valid positions are 0 to 2. A position past the end checks nothing and is no error.
    manager.setProperty(box, 3);
    QCOMPARE(checked(), QList<bool>({false, false, false}));
    manager.setProperty(box, 1);
    QCOMPARE(checked(), QList<bool>({false, true, false}));
    QCOMPARE(manager.property(box), QVariant(1));
    // Neither -1 nor 3 clears a selection once made; the button at position 1 stays checked, so
    // the value still reads 1.
    manager.setProperty(box, -1);
    manager.setProperty(box, 3);
    QCOMPARE(checked(), QList<bool>({false, true, false}));
    manager.setProperty(box, 2);
    QCOMPARE(checked(), QList<bool>({false, false, true}));
}

void TestZConfigDialogManager::addWidgetTwiceReportsTwice()
{
    Settings settings;
    QWidget root;
    Manager manager(&root, &settings.skeleton);

    // Created after the manager; the container itself is not bound, only what lies below it.
    auto *container = Page::make<QLineEdit>(&root, "Name");
    // The setting "Name" has the default "zorvan". Had the container been bound, this text would
    // be overwritten.
    container->setText(QStringLiteral("mine"));
    auto *spin = Page::make<QSpinBox>(container, "Count");
    // The call binds and connects what lies below the container. The second call connects the same
    // spin box again, so one change is reported twice; a page should be added once.
    manager.addWidget(container);
    manager.addWidget(container);
    QCOMPARE(spin->value(), 5);
    QCOMPARE(container->text(), QStringLiteral("mine"));

    QSignalSpy modified(&manager, &ZConfigDialogManager::widgetModified);
    spin->setValue(8);
    QCOMPARE(modified.count(), 2);
    QVERIFY(manager.hasChanged());
}

void TestZConfigDialogManager::emptyAndNullInput()
{
    Settings settings;
    QWidget root;
    auto *spin = Page::make<QSpinBox>(&root, "Count");
    // Count has the default 5, so a manager that bound this spin box by mistake would change the
    // 9.
    spin->setValue(9);

    // No root: nothing is bound, every operation is harmless.
    Manager rootless(nullptr, &settings.skeleton);
    // Null has to be accepted by each of these calls, and parseChildren() returns false for it.
    rootless.addWidget(nullptr);
    QCOMPARE(rootless.parseChildren(nullptr, true), false);
    rootless.init(true);
    QCOMPARE(spin->value(), 9);

    QWidget emptyRoot;
    Manager manager(&emptyRoot, &settings.skeleton);
    QSignalSpy saved(&settings.skeleton, &ZCoreConfigSkeleton::configChanged);
    QSignalSpy changed(&manager, &ZConfigDialogManager::settingsChanged);
    // The setting now differs from its default, but no widget is bound to it. Both questions below
    // are about bound widgets only.
    settings.count->storeValue(20);
    QVERIFY(!manager.hasChanged());
    QVERIFY(manager.isDefault());
    manager.updateSettings();
    QCOMPARE(saved.count(), 0);
    QCOMPARE(changed.count(), 0);
    // Nothing was saved, although the skeleton holds an unsaved 20: without a changed widget
    // updateSettings() leaves the file alone.
    QCOMPARE(readBack(settings.file, QStringLiteral("Count"), -1), QVariant(-1));

    // A manager without skeleton binds nothing.
    QTest::ignoreMessage(
        QtWarningMsg, "ZConfigDialogManager without a configuration skeleton binds no widget");
    // Only one warning was announced, so the calls that follow, addWidget() included, have to stay
    // silent.
    Manager unbound(&root, nullptr);
    unbound.updateWidgets();
    unbound.updateWidgetsDefault();
    unbound.updateSettings();
    unbound.addWidget(&root);
    QVERIFY(!unbound.hasChanged());
    QVERIFY(unbound.isDefault());
    QCOMPARE(spin->value(), 9);
}

void TestZConfigDialogManager::updateWidgetsDefersWidgetModified()
{
    Settings settings;
    Page page;
    // Held by pointer so that the test can destroy it in the middle while the page lives on.
    auto manager = std::make_unique<Manager>(page.root.get(), &settings.skeleton);
    QSignalSpy modified(manager.get(), &ZConfigDialogManager::widgetModified);

    // Changes the setting behind the widget's back; the spin box still shows 5 until
    // updateWidgets() runs.
    settings.count->storeValue(20);
    manager->updateWidgets();
    QCOMPARE(page.count->value(), 20);
    // The blocking lasts for the update only and is lifted before the call returns.
    QVERIFY(!manager->signalsBlocked());
    // The spin box reported the change at once; the manager reports it from the event loop.
    QCOMPARE(modified.count(), 0);
    QTRY_COMPARE(modified.count(), 1);

    // Nothing differs: nothing is reported.
    manager->updateWidgets();
    // Gives a report that was wrongly queued the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(modified.count(), 1);

    // A blocked manager stays blocked.
    manager->blockSignals(true);
    settings.count->storeValue(21);
    manager->updateWidgets();
    // The update has to restore the state it found, not simply unblock.
    QVERIFY(manager->signalsBlocked());
    manager->blockSignals(false);

    // Gone before the event loop: nothing arrives.
    settings.count->storeValue(22);
    manager->updateWidgets();
    // Counted after the update, so whatever the blocked round left behind does not matter.
    int reported = modified.count();
    // The report for 22 is still waiting at this point and has to vanish with its manager.
    manager.reset();
    QCoreApplication::processEvents();
    QCOMPARE(modified.count(), reported);
}

void TestZConfigDialogManager::updateSettingsStoresAndSaves()
{
    Settings settings;
    Page page;
    Manager manager(page.root.get(), &settings.skeleton);
    QSignalSpy saved(&settings.skeleton, &ZCoreConfigSkeleton::configChanged);
    QSignalSpy changed(&manager, &ZConfigDialogManager::settingsChanged);
    QVariant onDiskWhenAnnounced;
    // Reads the file while the signal is being delivered. This proves that saving comes before
    // announcing, so a listener may reload the configuration from disk.
    connect(&manager, &ZConfigDialogManager::settingsChanged, this,
        [&] { onDiskWhenAnnounced = readBack(settings.file, QStringLiteral("Count"), -1); });

    page.count->setValue(12);
    page.name->setText(QStringLiteral("edited"));
    page.alignButtons.at(2)->click();
    QVERIFY(manager.hasChanged());
    manager.updateSettings();

    // Three widgets were edited, but they are saved and announced together, once.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(onDiskWhenAnnounced, QVariant(12));
    QCOMPARE(settings.count->currentValue(), QVariant(12));
    QVERIFY(!manager.hasChanged());
    QCOMPARE(readBack(settings.file, QStringLiteral("Name"), QString()),
        QVariant(QStringLiteral("edited")));
    QCOMPARE(readBack(settings.file, QStringLiteral("Align"), -1), QVariant(2));

    // Nothing edited since: nothing saved, nothing announced.
    manager.updateSettings();
    // Still 1: an Apply without changes neither writes the file nor makes listeners reload.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(changed.count(), 1);
}

void TestZConfigDialogManager::updateWidgetsDefaultLeavesSettings()
{
    const QString file = newConfigName();
    storeValues(file, {{QStringLiteral("Count"), 7}});
    Settings settings(file);
    Page page;
    Manager manager(page.root.get(), &settings.skeleton);
    QSignalSpy modified(&manager, &ZConfigDialogManager::widgetModified);
    QVERIFY(!manager.hasChanged());
    QVERIFY(!manager.isDefault());

    manager.updateWidgetsDefault();
    // The widget goes to the default 5 while setting and file keep 7. That is a pending change,
    // and it takes updateSettings() to store it.
    QCOMPARE(page.count->value(), 5);
    QVERIFY(manager.hasChanged());
    QVERIFY(manager.isDefault());
    QVERIFY(!settings.skeleton.isDefaults());
    QCOMPARE(settings.count->currentValue(), QVariant(7));
    QCOMPARE(readBack(file, QStringLiteral("Count"), -1), QVariant(7));
    // As with updateWidgets(), the report waits for the event loop.
    QCOMPARE(modified.count(), 0);
    QTRY_COMPARE(modified.count(), 1);

    manager.updateSettings();
    QCOMPARE(settings.count->currentValue(), QVariant(5));
    // The fallback is the default this time, so the check holds whether the 5 is written out or
    // the entry is dropped from the file.
    QCOMPARE(readBack(file, QStringLiteral("Count"), 5), QVariant(5));
}

void TestZConfigDialogManager::comparisonsDiffer()
{
    // A date edit showing a date-time setting: the setting's own comparison converts the date,
    // plain QVariant equality does not.
    ZCoreConfigSkeleton skeleton(newConfigName());
    skeleton.setCurrentGroup(QStringLiteral("General"));
    // A date edit gives back no time of day, so only a value at midnight can compare as equal once
    // the date is converted.
    const QDateTime midnight(QDate(2000, 1, 1), QTime(0, 0));
    ZConfigSkeletonItem *when = skeleton.addItemDateTime(QStringLiteral("When"), midnight);
    QWidget root;
    auto *edit = Page::make<QDateEdit>(&root, "When");
    Manager manager(&root, &skeleton);
    manager.setDefaultsIndicatorsVisible(true);

    QCOMPARE(edit->date(), midnight.date());
    QCOMPARE(when->getDefault(), QVariant(midnight));
    // hasChanged() uses the setting's comparison and sees no difference. isDefault() and the
    // indicator compare the variants, a QDate with a QDateTime, and so call the untouched default
    // changed.
    QVERIFY(!manager.hasChanged());
    QVERIFY(!manager.isDefault());
    QVERIFY(highlighted(edit));
}

void TestZConfigDialogManager::defaultsIndicator()
{
    Settings settings;
    Page page;
    Manager manager(page.root.get(), &settings.skeleton);
    const auto anyHighlighted = [&page] {
        // The buttons of the exclusive box are added by hand, because the marks go to them and not
        // to the box.
        QList<QWidget *> widgets = page.boundWidgets();
        for (QRadioButton *b : std::as_const(page.alignButtons)) {
            widgets << b;
        }
        return std::any_of(widgets.cbegin(), widgets.cend(), highlighted);
    };

    page.count->setValue(9);
    QVERIFY(!anyHighlighted());
    // With indicators hidden the property is still set, to false, so a style can rely on finding
    // it.
    QVERIFY(page.count->property(indicator).isValid());

    manager.setDefaultsIndicatorsVisible(true);
    QVERIFY(highlighted(page.count));
    // The indicator is refreshed before the edit is reported.
    QList<bool> whenReported;
    connect(&manager, &ZConfigDialogManager::widgetModified, this,
        [&] { whenReported << highlighted(page.count); });
    page.count->setValue(5);
    QVERIFY(!highlighted(page.count));
    page.count->setValue(6);
    QVERIFY(highlighted(page.count));
    // 5 is the default and 6 is not. A listener already sees the new state of the mark in both
    // reports.
    QCOMPARE(whenReported, QList<bool>({false, true}));
    // The listener refers to a local list and is needed for this part only.
    disconnect(&manager, &ZConfigDialogManager::widgetModified, this, nullptr);

    // The exclusive group box marks the checked button only; the group box itself is not marked.
    page.alignButtons.at(2)->click();
    // The default is button 1 and button 2 is checked now. Button 1 is not marked for having lost
    // the check.
    QCOMPARE(highlighted(page.alignButtons.at(0)), false);
    QCOMPARE(highlighted(page.alignButtons.at(1)), false);
    QCOMPARE(highlighted(page.alignButtons.at(2)), true);
    QCOMPARE(highlighted(page.align), false);

    manager.setDefaultsIndicatorsVisible(false);
    QVERIFY(!anyHighlighted());

    // The same value twice refreshes nothing the second time.
    manager.setDefaultsIndicatorsVisible(true);
    QVERIFY(highlighted(page.count));
    // Clears the mark by hand. If the repeated call below did any work, it would set the mark
    // again, as the spin box still shows 6 against a default of 5.
    page.count->QObject::setProperty(indicator, false);
    manager.setDefaultsIndicatorsVisible(true);
    QVERIFY(!highlighted(page.count));

    // Saving refreshes them: the stored value does not move the default.
    manager.updateSettings();
    QVERIFY(highlighted(page.count));
}

void TestZConfigDialogManager::immutableSetting_data()
{
    QTest::addColumn<bool>("systemFile");
    QTest::newRow("locked by a system file") << true;
    QTest::newRow("locked in the user's file") << false;
}

void TestZConfigDialogManager::immutableSetting()
{
    QFETCH(bool, systemFile);
    const QString file = newConfigName();
    // "[$i]" after the key makes the entry immutable. The file has to exist before the skeleton is
    // made.
    writeFile((systemFile ? systemConfigDir() : userConfigDir()) + QLatin1Char('/') + file,
        "[General]\nCount[$i]=9\n");
    Settings settings(file);
    QVERIFY(settings.count->isImmutable());
    Page page;
    Manager manager(page.root.get(), &settings.skeleton);
    QCOMPARE(page.count->value(), 9);

    // Applied by updateWidgets() only.
    QVERIFY(page.count->isEnabled());
    // Binding alone leaves the widget enabled, so a dialog has to call this before it is shown for
    // the lock to be visible.
    manager.updateWidgets();
    QVERIFY(!page.count->isEnabled());
    // Found through its buddy. Labels without a buddy and the widgets of other settings stay
    // enabled.
    QVERIFY(!page.countLabel->isEnabled());
    QVERIFY(page.name->isEnabled());
    QVERIFY(page.plainLabel->isEnabled());

    // And never undone.
    page.count->setEnabled(true);
    manager.updateWidgets();
    QVERIFY(!page.count->isEnabled());
}

void TestZConfigDialogManager::unshowableStoredValue_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<PageEdit>("edit");
    QTest::addColumn<QVariant>("shown"); // the nearest value the widget can show

    // The box has buttons 0 to 2, so 7 opens as the last one. Setting such a position directly on
    // a bound box changes nothing instead, as exclusiveGroupBoxValues() shows.
    QTest::newRow("button group index past its buttons")
        << QStringLiteral("Align") << QVariant(7) << PageEdit([](Page &) {}) << QVariant(2);
    QTest::newRow("date before the minimum")
        << QStringLiteral("Day") << QVariant(QDate(1990, 5, 5))
        << PageEdit([](Page &page) { page.day->setMinimumDate(QDate(1995, 1, 1)); })
        << QVariant(QDate(1995, 1, 1));
    // Depth has no limits in the skeleton, so binding keeps the widget's maximum, and 40 is cut to
    // 10.
    QTest::newRow("number past the maximum")
        << QStringLiteral("Depth") << QVariant(40)
        << PageEdit([](Page &page) { page.depth->setMaximum(10); }) << QVariant(10);
}

// A stored value the widget cannot show opens as the nearest value it can, without counting
// as an edit, with one warning.
void TestZConfigDialogManager::unshowableStoredValue()
{
    QFETCH(QString, setting);
    QFETCH(QVariant, stored);
    QFETCH(PageEdit, edit);
    QFETCH(QVariant, shown);
    const QString file = newConfigName();
    storeValues(file, {{setting, stored}});
    Settings settings(file);
    ZConfigSkeletonItem *item = settings.skeleton.findItem(setting);
    QCOMPARE(item->currentValue(), stored);
    Page page;
    // Narrows the range of the widget before it is bound, so the stored value no longer fits when
    // it is loaded.
    edit(page);
    QWidget *widget = page.root->findChild<QWidget *>(QLatin1String("zcfg_") + setting);
    const QRegularExpression warning(QStringLiteral("stored value of \"%1\"").arg(setting));
    // Covers one warning. A second one while binding would fail the test through failOnWarning().
    QTest::ignoreMessage(QtWarningMsg, warning);
    Manager manager(page.root.get(), &settings.skeleton);
    QCOMPARE(manager.property(widget), shown);
    QVERIFY(!manager.hasChanged());

    // Reloading the widgets neither counts it as an edit nor warns again.
    QTest::failOnWarning(warning);
    QSignalSpy modified(&manager, &ZConfigDialogManager::widgetModified);
    manager.updateWidgets();
    QCOMPARE(manager.property(widget), shown);
    QVERIFY(!manager.hasChanged());
    QCoreApplication::processEvents();
    QCOMPARE(modified.count(), 0);
    QSignalSpy saved(&manager, &ZConfigDialogManager::settingsChanged);
    // The widget shows 10 where the file says 40, for example. Apply must not replace the stored
    // value by the shown one unless the user edited it.
    manager.updateSettings();
    QCOMPARE(saved.count(), 0);
    QCOMPARE(item->currentValue(), stored);

    // An edit still counts, and so does the way back to what the setting holds.
    manager.updateWidgetsDefault();
    // The defaults differ from the values shown before, such as 4 against 10 for Depth, so this is
    // a real difference and no longer the tolerated one.
    QVERIFY(manager.hasChanged());
    manager.updateWidgets();
    QVERIFY(!manager.hasChanged());
}

void TestZConfigDialogManager::resetToDefault_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("source"); // object name of the widget right-clicked

    QTest::newRow("combo box") << QStringLiteral("Mode") << QVariant(2)
                               << QStringLiteral("zcfg_Mode");
    QTest::newRow("editable combo box")
        << QStringLiteral("Font") << QVariant(QStringLiteral("Mono"))
        << QStringLiteral("zcfg_Font");
    QTest::newRow("line edit") << QStringLiteral("Name") << QVariant(QStringLiteral("someone"))
                               << QStringLiteral("zcfg_Name");
    // The click lands on a button, but the setting belongs to the box around it. The manager has
    // to find its way from one to the other.
    QTest::newRow("a button of an exclusive group box")
        << QStringLiteral("Align") << QVariant(2) << QStringLiteral("button");
}

// "Reset to Default" shows the setting's default in its widget alone and reports the edit,
// whatever signal the widget has for its own edits.
void TestZConfigDialogManager::resetToDefault()
{
    QFETCH(QString, setting);
    QFETCH(QVariant, stored);
    QFETCH(QString, source);
    const QString file = newConfigName();
    // Count is stored away from its default as well, to show that resetting one setting leaves the
    // others alone.
    storeValues(file, {{setting, stored}, {QStringLiteral("Count"), 9}});
    Settings settings(file);
    Page page;
    Manager manager(page.root.get(), &settings.skeleton);
    QVERIFY(!manager.isResetToDefaultOffered());
    manager.setResetToDefaultOffered(true);
    QVERIFY(manager.isResetToDefaultOffered());
    QWidget *widget = page.root->findChild<QWidget *>(QLatin1String("zcfg_") + setting);
    // "button" is not an object name but stands for the first button of the box; the other rows
    // name the bound widget itself.
    QWidget *clicked = source == QLatin1String("button")
        ? static_cast<QWidget *>(page.alignButtons.constFirst())
        : page.root->findChild<QWidget *>(source);
    QVERIFY(clicked);
    const QVariant fallback = settings.skeleton.findItem(setting)->getDefault();
    QCOMPARE(manager.property(widget), stored);

    // The offscreen platform tells of what popups ask for and it lacks (raising, grabbing the
    // keyboard): the menu's affair, not the manager's.
    static QtMessageHandler previous = nullptr;
    // A message handler is a plain function pointer, so the lambda cannot capture anything and the
    // previous handler is kept in a static. Other messages go on to it, which keeps the check for
    // unexpected warnings working.
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.startsWith(QLatin1String("This plugin does not support"))) {
                previous(type, context, message);
            }
        });
    // Runs on every way out, including a failed check, so that later tests do not keep this
    // handler.
    const auto restore = qScopeGuard([]() { qInstallMessageHandler(previous); });
    QSignalSpy modified(&manager, &ZConfigDialogManager::widgetModified);
    bool offered = false;
    // Set up before the event is sent, because the menu runs while sendEvent() is still at work:
    // the result is checked right after that call returns.
    QTimer::singleShot(0, &manager, [&offered]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // Without a popup the flag stays false and the check below fails, instead of a null menu
        // being used.
        if (!menu) {
            return;
        }
        const QList<QAction *> actions = menu->actions();
        for (QAction *action : actions) {
            if (action->text() == QLatin1String("Reset to Default") && action->isEnabled()) {
                offered = true;
                action->trigger();
            }
        }
        // Closes the menu even if the action was not found, since nobody else would and the test
        // would hang.
        menu->close();
    });
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(1, 1), clicked->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(clicked, &event);
    QVERIFY(offered);
    QCOMPARE(manager.property(widget), fallback);
    // At least one, because some widgets announce a change set by code themselves and others, like
    // a plain combo box, do not.
    QVERIFY(modified.count() >= 1);
    QCOMPARE(page.count->value(), 9); // the others stay
    QCOMPARE(settings.skeleton.findItem(setting)->currentValue(), stored); // nothing stored
    QVERIFY(manager.hasChanged());

    // Switched off: the widget's own menu, without the manager.
    manager.setResetToDefaultOffered(false);
    // False means the event was not consumed and goes on to the widget.
    QVERIFY(!manager.eventFilter(clicked, &event));
}

void TestZConfigDialogManager::warnings()
{
    Settings settings;
    QWidget root;
    auto *missing = Page::make<QWidget>(&root, "Missing");
    // Its parent has no matching setting, but the search must go on below it.
    auto *found = Page::make<QSpinBox>(missing, "Count");
    // The setting exists, but a plain QWidget has neither a value property nor a change signal.
    auto *unknown = Page::make<QWidget>(&root, "Name");

    QTest::ignoreMessage(QtWarningMsg,
        R"(A widget named "zcfg_Missing" was found but there is no setting named "Missing")");
    // Reading, writing and the indicator's reading during preparation, then the wiring.
    for (int i = 0; i < 3; ++i) {
        QTest::ignoreMessage(QtWarningMsg, "QWidget widget not handled!");
    }
    QTest::ignoreMessage(QtWarningMsg, "Don't know how to monitor widget QWidget for changes!");
    // The constructor binds and loads at once, so all expected messages have to be announced
    // before this line.
    Manager manager(&root, &settings.skeleton);

    // The child of the unmatched widget is bound all the same.
    QCOMPARE(found->value(), 5);

    // The unhandled widget stays bound: its value is read, and found wanting, each time.
    QTest::ignoreMessage(QtWarningMsg, "QWidget widget not handled!");
    // Reading gives an invalid variant, which differs from the stored "zorvan", so the page counts
    // as changed although nobody edited it.
    QVERIFY(manager.hasChanged());
    QTest::ignoreMessage(QtWarningMsg, "QWidget widget not handled!");
    QCOMPARE(manager.property(unknown), QVariant());
}

void TestZConfigDialogManager::destroyedWidgetsAreSkipped()
{
    const QString file = newConfigName();
    // Both settings are immutable, so updateWidgets() has to disable a widget that still exists
    // and one that is deleted below.
    writeFile(userConfigDir() + QLatin1Char('/') + file, "[General]\nCount[$i]=9\nName[$i]=x\n");
    Settings settings(file);
    Page page;
    Manager manager(page.root.get(), &settings.skeleton);
    manager.setDefaultsIndicatorsVisible(true);

    // Each deletion takes away something the manager may have remembered: a label, bound widgets,
    // and a box together with its buttons.
    delete page.countLabel; // the buddy of a widget that stays
    delete page.name; // a bound widget of an immutable setting
    delete page.align; // an exclusive group box with its buttons
    delete page.day;
    // A new widget may take a freed address; it is not mistaken for a bound one.
    auto *newcomer = new QGroupBox(page.root.get());
    new QRadioButton(newcomer);

    manager.updateWidgets();
    QVERIFY(!page.count->isEnabled());
    page.volume->setValue(70);
    QVERIFY(manager.hasChanged());
    QVERIFY(!manager.isDefault());
    // Off and on again makes the manager go through all its bindings twice, including those whose
    // widgets are gone.
    manager.setDefaultsIndicatorsVisible(false);
    manager.setDefaultsIndicatorsVisible(true);
    manager.updateSettings();
    QCOMPARE(readBack(file, QStringLiteral("Volume"), -1), QVariant(70));
    manager.updateWidgetsDefault();
    // Default 30 against the 70 just stored: the page shows defaults but has a pending change. The
    // deleted widgets take part in neither answer.
    QCOMPARE(page.volume->value(), 30);
    QVERIFY(manager.isDefault());
    QVERIFY(manager.hasChanged());
    // An invalid variant means the property was never set, not even to false, so the new box was
    // not taken for the old one.
    QCOMPARE(newcomer->property(indicator), QVariant());
}

QTEST_MAIN(TestZConfigDialogManager)
#include "tst_zconfigdialogmanager.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The settings dialog's search, one keystroke at a time, against a plain ZFuzzyMatcher::match
// loop over the same texts in the same run.
//
// The dialog has 50 pages of 40 bound widgets each, of mixed kinds: each widget has a label or
// title of its own, a tool tip and a setting with a label; every fourth is a combo box whose
// items include "Automatic" and "Never", the texts that recur from page to page. For each word
// of a list, the search field is emptied (not timed) and the word typed letter by letter: every
// keystroke is one search (matching, ruling out pages, showing the best one and framing its
// matches; the pages are read at the first search). Painting is left to the event loop between
// keystrokes, untimed. The peer matches each prefix against every text the pages show.
//
// Prints the ratio search/loop per keystroke (goal <= 1.5).

#include "zconfigdialog.h"

#include <zconfigskeletonitem.h>
#include <zcoreconfigskeleton.h>
#include <zfuzzymatcher.h>
#include <zsharedconfig.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int PageCount = 50;
constexpr int WidgetsPerPage = 40;

const char *const s_words[] = {"Font", "Colour", "Spacing", "Margin", "Cursor", "Highlight",
    "Border", "Shadow", "Indent", "Timeout", "Proxy", "Cache", "History", "Spelling", "Toolbar",
    "Tabs", "Session", "Backup", "Encoding", "Preview"};
const char *const s_objects[] = {
    "size", "width", "style", "mode", "delay", "limit", "colour", "position", "folder", "format"};
const char *const s_qualifiers[] = {"for tabs", "in lists", "on start", "when idle", "per file",
    "for links", "in menus", "on print", "at night", "for drafts"};
constexpr int WordCount = int(sizeof(s_words) / sizeof(s_words[0]));
constexpr int ObjectCount = int(sizeof(s_objects) / sizeof(s_objects[0]));
constexpr int QualifierCount = int(sizeof(s_qualifiers) / sizeof(s_qualifiers[0]));
static_assert(
    WordCount * ObjectCount * QualifierCount >= PageCount * WidgetsPerPage, "a phrase per widget");

// A phrase of its own for every widget of the dialog, as a real dialog's texts differ.
QString phrase(int page, int widget)
{
    const int k = page * WidgetsPerPage + widget;
    return QLatin1String(s_words[k % WordCount]) + QLatin1Char(' ')
        + QLatin1String(s_objects[(k / WordCount) % ObjectCount]) + QLatin1Char(' ')
        + QLatin1String(s_qualifiers[(k / (WordCount * ObjectCount)) % QualifierCount]);
}

struct Fixture
{
    Fixture()
        : skeleton(ZSharedConfig::openConfig(QStringLiteral("bench-dialogrc")))
        , dialog(nullptr, QStringLiteral("bench"), &skeleton)
    {
        skeleton.setCurrentGroup(QStringLiteral("Bench"));
        dialog.setSearchEnabled(true);
        for (int p = 0; p < PageCount; ++p) {
            auto *page = new QWidget;
            auto *layout = new QFormLayout(page);
            const QString pageName
                = QLatin1String(s_words[p % WordCount]) + QLatin1Char(' ') + QString::number(p);
            texts << pageName;
            for (int w = 0; w < WidgetsPerPage; ++w) {
                const QString name = QStringLiteral("S%1_%2").arg(p).arg(w);
                const QString text = phrase(p, w);
                const QString tip = QStringLiteral("Sets the %1 used for page %2").arg(text).arg(p);
                const QString label = QStringLiteral("The %1").arg(text);
                QWidget *widget = nullptr;
                switch (w % 4) {
                case 0: {
                    skeleton.addItemBool(name, false)->setLabel(label);
                    auto *check = new QCheckBox(text);
                    layout->addRow(check);
                    widget = check;
                    texts << text;
                    break;
                }
                case 1: {
                    skeleton.addItemInt(name, 1)->setLabel(label);
                    auto *spin = new QSpinBox;
                    layout->addRow(text + QLatin1Char(':'), spin);
                    widget = spin;
                    texts << text + QLatin1Char(':');
                    break;
                }
                case 2: {
                    skeleton.addItemInt(name, 0)->setLabel(label);
                    auto *combo = new QComboBox;
                    const QStringList items {
                        QStringLiteral("Automatic"), text, QStringLiteral("Never")};
                    combo->addItems(items);
                    layout->addRow(text + QLatin1Char(':'), combo);
                    widget = combo;
                    texts << text + QLatin1Char(':') << items;
                    break;
                }
                default: {
                    skeleton.addItemString(name)->setLabel(label);
                    auto *edit = new QLineEdit;
                    layout->addRow(text + QLatin1Char(':'), edit);
                    widget = edit;
                    texts << text + QLatin1Char(':');
                    break;
                }
                }
                widget->setObjectName(QLatin1String("zcfg_") + name);
                widget->setToolTip(tip);
                texts << tip << label;
            }
            dialog.addPage(page, pageName);
        }
        dialog.show();
        QCoreApplication::processEvents();
    }

    ZCoreConfigSkeleton skeleton;
    ZConfigDialog dialog;
    QStringList texts; // every text the pages show, once per widget that shows it
};

volatile int g_sink = 0;

double typeWithDialog(Fixture &f, const QString &word)
{
    f.dialog.setSearchText(QString());
    QCoreApplication::processEvents();
    double total = 0;
    for (int n = 1; n <= word.size(); ++n) {
        QElapsedTimer timer;
        timer.start();
        f.dialog.setSearchText(word.left(n));
        total += double(timer.nsecsElapsed());
        QCoreApplication::processEvents(); // painting is not part of the keystroke
    }
    return total;
}

double typeWithLoop(const Fixture &f, const QString &word)
{
    double total = 0;
    for (int n = 1; n <= word.size(); ++n) {
        const QString pattern = word.left(n);
        QElapsedTimer timer;
        timer.start();
        int matched = 0;
        for (const QString &text : f.texts) {
            matched += ZFuzzyMatcher::match(pattern, text).matched;
        }
        g_sink = g_sink + matched;
        total += double(timer.nsecsElapsed());
    }
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    Fixture f;

    const QStringList words {QStringLiteral("font size"), QStringLiteral("proxy"),
        QStringLiteral("spelling mode"), QStringLiteral("tbar"), QStringLiteral("xyz"),
        QStringLiteral("backup folder"), QStringLiteral("hist lim")};
    int keystrokes = 0;
    for (const QString &word : words) {
        keystrokes += int(word.size());
    }
    // The best of a few rounds, dialog and loop alternating.
    double dialogNs = 1e300;
    double loopNs = 1e300;
    for (int round = 0; round < 9; ++round) {
        double d = 0;
        double l = 0;
        for (const QString &word : words) {
            l += typeWithLoop(f, word);
            d += typeWithDialog(f, word);
        }
        dialogNs = std::min(dialogNs, d);
        loopNs = std::min(loopNs, l);
    }
    std::printf("configdialog: %d pages x %d bound widgets, %lld texts, %d keystrokes\n", PageCount,
        WidgetsPerPage, static_cast<long long>(f.texts.size()), keystrokes);
    std::printf("configdialog: per keystroke: search %.2f ms, matcher loop %.2f ms\n",
        dialogNs / keystrokes / 1e6, loopNs / keystrokes / 1e6);
    std::printf("configdialog: ratio search/matcher loop per keystroke: %.2f (goal <= 1.5)\n",
        dialogNs / loopNs);
    return 0;
}

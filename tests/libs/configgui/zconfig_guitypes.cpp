// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Writes or reads colour, font and key-sequence settings of one file, for tst_zconfigcoreonly:
//   zconfig_guitypes_<variant> write FILE   stores the values below (twice)
//   zconfig_guitypes_<variant> read FILE    prints "Key=value" per setting on stdout
// Colours print as "#aarrggbb" or "invalid", fonts as QFont::toString(), key sequences in
// Qt's portable text.

#include <zconfig.h>
#include <zconfiggroup.h>
#ifdef ZPK_REGISTER_CONFIG_GUI
#include <zconfiggui.h>
#endif

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QKeySequence>
#include <QTextStream>

#include <cstdio>

namespace {

// Names family, size and weight explicitly, so the text printed by the read mode does not depend
// on the platform's default font.
QFont sampleFont()
{
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    font.setBold(true);
    return font;
}

// Validity is tested first because an invalid QColor still yields a hex name, that of black, which
// would hide the difference.
QString colorText(const QColor &c)
{
    return c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("invalid");
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
#ifdef ZPK_REGISTER_CONFIG_GUI
    ZConfigGui::registerValueFormats();
    ZConfigGui::registerValueFormats(); // idempotent
#endif
    // arguments() leaves out the options Qt itself consumes, such as -platform, so three entries
    // mean program, mode and file.
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: zconfig_guitypes write|read FILE\n");
        return 2;
    }
    // Declared before the group, which is built with its address, so it is destroyed after it.
    ZConfig config(args.at(2), ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("Gui"));
    if (args.at(1) == QLatin1String("write")) {
        // The second round writes over entries that already exist, before anything is synced
        // explicitly.
        for (int round = 0; round < 2; ++round) {
            group.writeEntry(QStringLiteral("Opaque"), QColor(255, 128, 0));
            group.writeEntry(QStringLiteral("Translucent"), QColor(10, 20, 30, 40));
            group.writeEntry(QStringLiteral("Invalid"), QColor());
            group.writeEntry(QStringLiteral("Font"), sampleFont());
            group.writeEntry(QStringLiteral("Keys"),
                QKeySequence(QStringLiteral("Ctrl+Shift+S, Alt+X"), QKeySequence::PortableText));
        }
        return config.sync() ? 0 : 1;
    }
    if (args.at(1) != QLatin1String("read")) {
        return 2;
    }
    // Magenta differs from the stored colours: an entry that is not found prints "#ffff00ff",
    // while the written ones are "#ffff8000", "#280a141e" and "invalid".
    const QColor fallback(Qt::magenta);
    QTextStream out(stdout);
    // Both rounds read all five settings, but only the second prints, so the output shows what a
    // repeated read in one process returns.
    for (int round = 0; round < 2; ++round) {
        const QString opaque = colorText(group.readEntry(QStringLiteral("Opaque"), fallback));
        const QString translucent
            = colorText(group.readEntry(QStringLiteral("Translucent"), fallback));
        const QString invalid = colorText(group.readEntry(QStringLiteral("Invalid"), fallback));
        const QString font = group.readEntry(QStringLiteral("Font"), QFont()).toString();
        const QString keys = group.readEntry(QStringLiteral("Keys"), QKeySequence())
                                 .toString(QKeySequence::PortableText);
        if (round == 1) {
            out << "Opaque=" << opaque << '\n'
                << "Translucent=" << translucent << '\n'
                << "Invalid=" << invalid << '\n'
                << "Font=" << font << '\n'
                << "Keys=" << keys << '\n';
        }
    }
    return 0;
}

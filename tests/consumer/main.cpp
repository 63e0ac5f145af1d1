// Uses the installed headers and libraries the way an application would.
#include <zconfiggroup.h>
#include <zlocalizedstring.h>
#include <zpanelkit.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    ZConfig config(dir.filePath(QStringLiteral("consumerrc")), ZConfig::SimpleConfig);
    ZConfigGroup group(&config, QStringLiteral("General"));
    group.writeEntry(QStringLiteral("Answer"), 42);
    if (!config.sync()) {
        std::fprintf(stderr, "sync failed\n");
        return 1;
    }
    ZConfig again(dir.filePath(QStringLiteral("consumerrc")), ZConfig::SimpleConfig);
    const int answer
        = again.group(QStringLiteral("General")).readEntry(QStringLiteral("Answer"), 0);
    const QString text = zi18nd("zpanelkit6", "Configure").toString();
    std::printf("ZPanelKit %s: answer %d, \"%s\"\n", qPrintable(ZPanelKit::versionString()), answer,
        qPrintable(text));
    return answer == 42 ? 0 : 1;
}

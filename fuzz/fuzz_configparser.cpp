// The configuration store's file syntax: parsing never fails, and what is written from a parse
// parses back to the same entries.

#include <zconfigparser_p.h>

#include <QByteArray>

#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "round trip broke: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const ZConfigFileData first = ZConfigParser::parse(input);
    const QByteArray written = ZConfigParser::write(first);
    const ZConfigFileData second = ZConfigParser::parse(written);
    check(second.malformedLines == 0, "written text has malformed lines");
    check(first.immutable == second.immutable, "file lock");
    for (auto git = first.groups.cbegin(); git != first.groups.cend(); ++git) {
        if (git->order.isEmpty()) {
            continue;
        }
        auto other = second.groups.constFind(git.key());
        check(other != second.groups.cend(), "group lost");
        check(other->order == git->order, "keys or their order changed");
        for (const QString &key : git->order) {
            const ZConfigEntry &a = git->entries[key];
            const ZConfigEntry &b = other->entries[key];
            check(a.raw == b.raw, "value changed");
            check(a.expand == b.expand, "path marker changed");
            check(a.immutable == b.immutable, "lock marker changed");
        }
        // Values survive unescaping and re-escaping too.
        for (const QString &key : git->order) {
            const QString value = ZConfigParser::unescapeValue(git->entries[key].raw);
            check(ZConfigParser::unescapeValue(ZConfigParser::escapeValue(value)) == value,
                "value escape");
            const QStringList list = ZConfigParser::splitList(git->entries[key].raw);
            check(ZConfigParser::splitList(ZConfigParser::joinList(list)) == list, "list escape");
        }
    }
    return 0;
}

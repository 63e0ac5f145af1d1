// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// The command bar's shortcut splitter on arbitrary text: the tokens put together give the text
// back, none is empty, and every token is either a separator or a key free of separators.

#include <shortcutstyledelegate_p.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// Warnings about malformed input are expected by the thousand; printing them only slows the run.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "shortcut split broke: %s\n", what);
        std::abort();
    }
}

bool isSeparator(const QString &token)
{
    return token == QLatin1String("+") || token == QLatin1String(",")
        || token == QLatin1String(", ");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(dropMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)));
    const QStringList tokens = ShortcutStyleDelegate::splitShortcutText(text);
    check(text.isEmpty() == tokens.isEmpty(), "tokens exist exactly for a non-empty text");
    check(tokens.join(QString()) == text, "tokens put together differ from the text");
    bool previousWasKey = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const QString &token = tokens.at(i);
        check(!token.isEmpty(), "empty token");
        const bool key = !isSeparator(token);
        if (key) {
            check(!token.contains(QLatin1Char('+')) && !token.contains(QLatin1Char(',')),
                "key holds a separator");
            check(!previousWasKey, "two keys in a row");
        } else if (token == QLatin1String(",") && i + 1 < tokens.size()) {
            check(
                !tokens.at(i + 1).startsWith(QLatin1Char(' ')), "comma before a blank kept alone");
        }
        previousWasKey = key;
    }
    return 0;
}

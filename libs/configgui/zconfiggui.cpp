// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zconfiggui.h"

#include <zconfigvalueformat.h>

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QStringList>

namespace {

QString colorText(const QVariant &value, bool *ok)
{
    *ok = true;
    const QColor c = value.value<QColor>();
    if (!c.isValid()) {
        return QStringLiteral("invalid");
    }
    QStringList parts {
        QString::number(c.red()), QString::number(c.green()), QString::number(c.blue())};
    if (c.alpha() != 255) {
        parts.append(QString::number(c.alpha()));
    }
    return parts.join(QLatin1Char(','));
}

QVariant colorFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("invalid") || t.isEmpty()) {
        return QVariant::fromValue(QColor());
    }
    const QStringList parts = t.split(QLatin1Char(','));
    if (parts.size() == 3 || parts.size() == 4) {
        int channels[4] = {0, 0, 0, 255};
        bool ok = true;
        for (int i = 0; i < parts.size() && ok; ++i) {
            channels[i] = parts.at(i).trimmed().toInt(&ok);
        }
        if (ok) {
            const QColor c(channels[0], channels[1], channels[2], channels[3]);
            return c.isValid() ? QVariant::fromValue(c) : QVariant();
        }
    }
    const QColor c = QColor::fromString(t);
    return c.isValid() ? QVariant::fromValue(c) : QVariant();
}

QString fontText(const QVariant &value, bool *ok)
{
    *ok = true;
    return value.value<QFont>().toString();
}

QVariant fontFromText(const QString &text)
{
    QFont f;
    return f.fromString(text) ? QVariant::fromValue(f) : QVariant();
}

QString keySequenceText(const QVariant &value, bool *ok)
{
    *ok = true;
    // Qt's own conversion gives the translated form ("Strg+S"), which another language could
    // not read back.
    return value.value<QKeySequence>().toString(QKeySequence::PortableText);
}

QVariant keySequenceFromText(const QString &text)
{
    const QString t = text.trimmed();
    const QKeySequence keys = QKeySequence::fromString(t, QKeySequence::PortableText);
    // A key Qt does not know makes the text unreadable rather than a sequence of fewer keys.
    for (int i = 0; i < keys.count(); ++i) {
        if (keys[i].key() == Qt::Key_unknown) {
            return QVariant();
        }
    }
    return keys.isEmpty() && !t.isEmpty() ? QVariant() : QVariant::fromValue(keys);
}

void registerWhenLoaded()
{
    ZConfigGui::registerValueFormats();
}

} // namespace

// Every process that loads the library stores these types in their own form, whether it calls
// anything here or not.
Q_CONSTRUCTOR_FUNCTION(registerWhenLoaded)

void ZConfigGui::registerValueFormats()
{
    ZConfigValueFormat::registerFormat(QMetaType::fromType<QColor>(), colorText, colorFromText);
    ZConfigValueFormat::registerFormat(QMetaType::fromType<QFont>(), fontText, fontFromText);
    ZConfigValueFormat::registerFormat(
        QMetaType::fromType<QKeySequence>(), keySequenceText, keySequenceFromText);
}

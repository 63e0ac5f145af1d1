// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// A platform theme plugin named "zorvan", as the desktop family's workspace provides one. Its
// theme answers the cursor flash time with a value no real theme uses, so a test can tell
// whether Qt loaded it.

#include <qpa/qplatformtheme.h>
#include <qpa/qplatformthemeplugin.h>

class ZorvanTheme : public QPlatformTheme
{
public:
    QVariant themeHint(ThemeHint hint) const override
    {
        if (hint == CursorFlashTime) {
            return 4321;
        }
        return QPlatformTheme::themeHint(hint);
    }
};

class ZorvanThemePlugin : public QPlatformThemePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformThemeFactoryInterface_iid FILE "zorvanthemeplugin.json")
public:
    QPlatformTheme *create(const QString &key, const QStringList &) override
    {
        return key.compare(QLatin1String("zorvan"), Qt::CaseInsensitive) == 0 ? new ZorvanTheme
                                                                              : nullptr;
    }
};

#include "zorvanthemeplugin.moc"

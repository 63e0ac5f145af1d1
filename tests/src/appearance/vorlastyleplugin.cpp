// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// A widget style plugin offering the style "vorla" (the fallback style of the style manager),
// drawn like Fusion.

#include <QProxyStyle>
#include <QStyleFactory>
#include <QStylePlugin>

class VorlaStylePlugin : public QStylePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "vorlastyleplugin.json")
public:
    QStyle *create(const QString &key) override
    {
        if (key.compare(QLatin1String("vorla"), Qt::CaseInsensitive) != 0) {
            return nullptr;
        }
        return new QProxyStyle(QStyleFactory::create(QStringLiteral("fusion")));
    }
};

#include "vorlastyleplugin.moc"

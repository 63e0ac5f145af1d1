#include "zcodecaction.h"

#include "zpanelkiti18n_p.h"

#include <zcharsets.h>
#include <zencodingprober.h>

#include <QActionGroup>
#include <QMenu>
#include <QPointer>

class ZCodecActionPrivate
{
public:
    explicit ZCodecActionPrivate(ZCodecAction *qq)
        : q(qq)
    {
    }

    void init(bool showAutoOptions);
    void onSubActionTriggered(QAction *item);

    ZCodecAction *const q;
    QAction *defaultAction = nullptr; // owned by the selectable group
    QPointer<QAction> currentSubAction; // owned by a script's group; null once deleted
};

void ZCodecActionPrivate::init(bool showAutoOptions)
{
    q->setToolBarMode(ZSelectAction::MenuMode);
    defaultAction = q->addAction(ZPanelKitI18n::trc("Encodings menu", "Default"));

    const QList<QStringList> scripts = ZCharsets::charsets()->encodingsByScript();
    for (const QStringList &encodings : scripts) {
        if (encodings.isEmpty()) {
            continue;
        }
        const QString &script = encodings.first();
        auto *sub = new ZSelectAction(script, q);
        if (showAutoOptions) {
            const ZEncodingProber::ProberType type = ZEncodingProber::proberTypeForName(script);
            if (type != ZEncodingProber::None) {
                QAction *autodetect
                    = sub->addAction(ZPanelKitI18n::trc("Encodings menu", "Autodetect"));
                autodetect->setData(QVariant::fromValue(uint(type)));
                sub->menu<QMenu *>()->addSeparator();
            }
        }
        for (qsizetype i = 1; i < encodings.size(); ++i) {
            sub->addAction(encodings.at(i));
        }
        QObject::connect(sub, &ZSelectAction::actionTriggered, q,
            [this](QAction *item) { onSubActionTriggered(item); });
        sub->setCheckable(true);
        q->addAction(sub);
    }
    q->setCurrentItem(0);
}

void ZCodecActionPrivate::onSubActionTriggered(QAction *item)
{
    if (item == currentSubAction) {
        return;
    }
    currentSubAction = item;
    // Copy: a receiver may rebuild menus, or delete this action.
    const QString text = item->text();
    const QPointer<ZCodecAction> alive(q);
    Q_EMIT q->textTriggered(text);
    if (alive) {
        Q_EMIT q->codecNameTriggered(text.toUtf8());
    }
}

ZCodecAction::ZCodecAction(QObject *parent, bool showAutoOptions)
    : ZSelectAction(parent)
    , d(new ZCodecActionPrivate(this))
{
    d->init(showAutoOptions);
}

ZCodecAction::ZCodecAction(const QString &text, QObject *parent, bool showAutoOptions)
    : ZSelectAction(text, parent)
    , d(new ZCodecActionPrivate(this))
{
    d->init(showAutoOptions);
}

ZCodecAction::ZCodecAction(
    const QIcon &icon, const QString &text, QObject *parent, bool showAutoOptions)
    : ZSelectAction(icon, text, parent)
    , d(new ZCodecActionPrivate(this))
{
    d->init(showAutoOptions);
}

ZCodecAction::~ZCodecAction() = default;

QString ZCodecAction::currentCodecName() const
{
    return d->currentSubAction ? d->currentSubAction->text() : QString();
}

bool ZCodecAction::setCurrentCodec(const QString &name)
{
    if (name.isEmpty()) {
        return false;
    }
    const QList<QAction *> topLevel = actions();
    for (QAction *action : topLevel) {
        QMenu *menu = action->menu<QMenu *>();
        if (!menu) {
            continue;
        }
        const QList<QAction *> items = menu->actions();
        for (qsizetype i = 0; i < items.size(); ++i) {
            QAction *item = items.at(i);
            // The "Autodetect" item, first and carrying its prober type, is not an encoding.
            if (i == 0 && !item->data().isNull()) {
                continue;
            }
            if (item->text() == name) {
                d->currentSubAction = item;
                item->trigger();
                return true;
            }
        }
    }
    return false;
}

void ZCodecAction::slotActionTriggered(QAction *action)
{
    if (action == d->defaultAction) {
        // Going back to the default forgets the encoding chosen before: choosing that encoding
        // again afterwards is a new choice and must be reported.
        if (d->currentSubAction) {
            // The item's group belongs to its script's sub-action.
            QActionGroup *group = d->currentSubAction->actionGroup();
            if (auto *script = qobject_cast<ZSelectAction *>(group ? group->parent() : nullptr)) {
                script->setCurrentAction(nullptr);
            }
            d->currentSubAction = nullptr;
        }
        Q_EMIT defaultItemTriggered();
    }
}

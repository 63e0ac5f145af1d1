// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcodecaction.h"

#include "zpanelkiti18n_p.h"

#include <zcharsets.h>
#include <zencodingprober.h>

#include <QActionGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

class ZCodecActionPrivate
{
public:
    explicit ZCodecActionPrivate(ZCodecAction *qq)
        : q(qq)
    {
    }

    void init(bool showAutoOptions);
    void onSubActionTriggered(QAction *item);
    void makeCurrent(QAction *item);
    void forgetCurrent();
    static ZSelectAction *scriptOf(const QAction *item);
    static bool isAutodetect(const QAction *item);
    // The encoding item named @p name in one of the scripts' submenus; null when none is.
    QAction *encodingItem(const QString &name) const;

    ZCodecAction *const q;
    QAction *defaultAction = nullptr; // owned by the selectable group
    QPointer<QAction> currentSubAction; // owned by a script's group; null once deleted
    QMetaObject::Connection currentDestroyed;
    QStringList candidateEncodings;
};

// The script sub-action whose submenu holds @p item, or null.
ZSelectAction *ZCodecActionPrivate::scriptOf(const QAction *item)
{
    const QActionGroup *group = item ? item->actionGroup() : nullptr;
    return qobject_cast<ZSelectAction *>(group ? group->parent() : nullptr);
}

// The "Autodetect" item of a script carries its prober type; encoding items carry nothing.
bool ZCodecActionPrivate::isAutodetect(const QAction *item)
{
    return item && !item->data().isNull();
}

QAction *ZCodecActionPrivate::encodingItem(const QString &name) const
{
    if (name.isEmpty()) {
        return nullptr;
    }
    const QList<QAction *> topLevel = q->actions();
    for (QAction *action : topLevel) {
        QMenu *menu = action->menu<QMenu *>();
        if (!menu) {
            continue;
        }
        const QList<QAction *> items = menu->actions();
        for (qsizetype i = 0; i < items.size(); ++i) {
            QAction *item = items.at(i);
            // The "Autodetect" item, first and carrying its prober type, is not an encoding.
            if (i == 0 && isAutodetect(item)) {
                continue;
            }
            if (item->text() == name) {
                return item;
            }
        }
    }
    return nullptr;
}

// The chosen item (an encoding or a script's "Autodetect") is the only checked item of its
// submenu, and its script the only checked entry of the top level: "Default" and the choice
// made before in another script's submenu lose their check marks.
void ZCodecActionPrivate::makeCurrent(QAction *item)
{
    if (item == currentSubAction) {
        return;
    }
    forgetCurrent();
    currentSubAction = item;
    ZSelectAction *script = scriptOf(item);
    // Forgetting the choice before cleared its submenu's mark, which may be this item's own.
    if (script) {
        script->setCurrentAction(item);
    }
    // Only a script of this menu may carry the top-level mark.
    q->setCurrentAction(script && q->actions().contains(script) ? script : nullptr);
    // An application that deletes the chosen item gets "Default" checked again.
    currentDestroyed = QObject::connect(item, &QObject::destroyed, q, [this, item]() {
        if (!currentSubAction || currentSubAction == item) {
            currentSubAction = nullptr;
            q->setCurrentAction(defaultAction);
        }
    });
}

// Unchecks the encoding chosen last (its group belongs to its script's sub-action).
void ZCodecActionPrivate::forgetCurrent()
{
    QObject::disconnect(currentDestroyed);
    if (currentSubAction) {
        if (ZSelectAction *script = scriptOf(currentSubAction)) {
            script->setCurrentAction(nullptr);
        }
        currentSubAction = nullptr;
    }
}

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
    makeCurrent(item);
    if (isAutodetect(item)) {
        // Not an encoding: its text is a translated label no converter knows.
        Q_EMIT q->encodingProberTriggered(
            static_cast<ZEncodingProber::ProberType>(item->data().toUInt()));
        return;
    }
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

ZCodecAction::~ZCodecAction()
{
    // The items go after the private part: the chosen one must not reach it.
    QObject::disconnect(d->currentDestroyed);
}

QString ZCodecAction::currentCodecName() const
{
    if (!d->currentSubAction || ZCodecActionPrivate::isAutodetect(d->currentSubAction)) {
        return QString();
    }
    return d->currentSubAction->text();
}

ZEncodingProber::ProberType ZCodecAction::currentProberType() const
{
    if (!ZCodecActionPrivate::isAutodetect(d->currentSubAction)) {
        return ZEncodingProber::None;
    }
    return static_cast<ZEncodingProber::ProberType>(d->currentSubAction->data().toUInt());
}

bool ZCodecAction::setCurrentCodec(const QString &name)
{
    QAction *item = d->encodingItem(name);
    if (!item) {
        return false;
    }
    d->makeCurrent(item);
    item->trigger();
    return true;
}

void ZCodecAction::slotActionTriggered(QAction *action)
{
    if (action == d->defaultAction) {
        // Going back to the default forgets the encoding chosen before: choosing that encoding
        // again afterwards is a new choice and must be reported.
        d->forgetCurrent();
        Q_EMIT defaultItemTriggered();
    } else if (d->currentSubAction) {
        // A script's sub-action itself was triggered: it is no choice. The top level keeps
        // marking the script that holds the current choice.
        ZSelectAction *script = ZCodecActionPrivate::scriptOf(d->currentSubAction);
        setCurrentAction(script && actions().contains(script) ? script : nullptr);
    } else {
        setCurrentAction(d->defaultAction);
    }
}

bool ZCodecAction::chooseCodec(const QString &name)
{
    QAction *item = d->encodingItem(name);
    if (!item) {
        return false;
    }
    d->onSubActionTriggered(item);
    return true;
}

QDialog *ZCodecAction::reopenWithEncoding(const QByteArray &sample, QWidget *parent, int maximum)
{
    ZEncodingProber prober(ZEncodingProber::Universal);
    prober.setCandidateEncodings(d->candidateEncodings);
    prober.feed(sample);
    const QList<ZEncodingProber::Candidate> candidates = prober.candidates(maximum);

    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("reopen_with_encoding"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setWindowTitle(ZPanelKitI18n::trc("@title:window", "Reopen with Encoding"));
    auto *layout = new QVBoxLayout(dialog);
    auto *list = new QTreeWidget(dialog);
    list->setObjectName(QStringLiteral("candidates"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({ZPanelKitI18n::trc("@title:column", "Encoding"),
        ZPanelKitI18n::trc("@title:column", "Confidence"),
        ZPanelKitI18n::trc("@title:column", "Preview")});
    for (const ZEncodingProber::Candidate &candidate : candidates) {
        auto *row = new QTreeWidgetItem(list);
        row->setText(0, candidate.encoding);
        row->setText(
            1, QLocale().toString(candidate.confidence * 100.0f, 'f', 0) + QLatin1Char('%'));
        row->setText(2, candidate.preview);
        row->setData(0, Qt::UserRole, candidate.encoding);
    }
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
    }
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(list, &QTreeWidget::itemActivated, dialog, &QDialog::accept);
    const QPointer<ZCodecAction> self(this);
    connect(dialog, &QDialog::accepted, this, [self, list]() {
        const QTreeWidgetItem *row = list->currentItem();
        if (self && row) {
            self->chooseCodec(row->data(0, Qt::UserRole).toString());
        }
    });
    dialog->resize(dialog->sizeHint().expandedTo(QSize(480, 240)));
    dialog->open();
    return dialog;
}

void ZCodecAction::setCandidateEncodings(const QStringList &encodings)
{
    d->candidateEncodings = encodings;
}

QStringList ZCodecAction::candidateEncodings() const
{
    return d->candidateEncodings;
}

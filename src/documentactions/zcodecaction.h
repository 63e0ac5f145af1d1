#ifndef ZCODECACTION_H
#define ZCODECACTION_H

#include "zpanelkit_export.h"

#include <zselectaction.h>

#include <QByteArray>

#include <memory>

class ZCodecActionPrivate;

/**
 * A menu action for choosing a text encoding: a "Default" item, then one submenu per writing
 * script listing the encodings this system can convert, each submenu optionally starting with
 * an "Autodetect" item (its data is the ZEncodingProber::ProberType as unsigned int).
 *
 * Choosing an encoding emits textTriggered() and codecNameTriggered(); choosing it again, or
 * selecting it with setCurrentCodec(), emits nothing. Choosing "Default" emits
 * defaultItemTriggered() and forgets the encoding chosen before.
 */
class ZPANELKIT_EXPORT ZCodecAction : public ZSelectAction
{
    Q_OBJECT
    Q_PROPERTY(QString codecName READ currentCodecName WRITE setCurrentCodec
            DESIGNABLE true SCRIPTABLE true STORED true)

public:
    explicit ZCodecAction(QObject *parent, bool showAutoOptions = false);
    ZCodecAction(const QString &text, QObject *parent, bool showAutoOptions = false);
    ZCodecAction(
        const QIcon &icon, const QString &text, QObject *parent, bool showAutoOptions = false);
    ~ZCodecAction() override;

    /// The encoding chosen last; empty before any choice and after choosing "Default".
    QString currentCodecName() const;
    /**
     * Selects the encoding item whose text is exactly @p name, without emitting the choice
     * signals. Returns false (and changes nothing) when there is none, or for an empty name.
     */
    bool setCurrentCodec(const QString &name);

Q_SIGNALS:
    /// An encoding was chosen; @p name is its text in UTF-8.
    void codecNameTriggered(const QByteArray &name);
    /// The "Default" item was chosen.
    void defaultItemTriggered();

protected Q_SLOTS:
    void slotActionTriggered(QAction *action) override;

private:
    friend class ZCodecActionPrivate;
    const std::unique_ptr<ZCodecActionPrivate> d;
};

#endif

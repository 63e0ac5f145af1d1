// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZCODECACTION_H
#define ZCODECACTION_H

#include "zpanelkit_export.h"

#include <zencodingprober.h>
#include <zselectaction.h>

#include <QByteArray>

#include <memory>

QT_BEGIN_NAMESPACE
class QDialog;
class QWidget;
QT_END_NAMESPACE

class ZCodecActionPrivate;

/**
 * A menu action for choosing a text encoding: a "Default" item, then one submenu per writing
 * script listing the encodings this system can convert, each submenu optionally starting with
 * an "Autodetect" item (its data is the ZEncodingProber::ProberType as unsigned int).
 *
 * Choosing an encoding emits textTriggered() and codecNameTriggered(); choosing a script's
 * "Autodetect" item emits encodingProberTriggered() only (it names no encoding). Choosing the
 * current item again, or selecting an encoding with setCurrentCodec(), emits nothing. Choosing
 * "Default" emits defaultItemTriggered() and forgets the choice made before. The menu shows
 * one check mark on its top level, on "Default" or on the script whose submenu holds the
 * choice, and inside that submenu one on the encoding or "Autodetect" item chosen last.
 *
 * @code
 * auto *encoding = new ZCodecAction(tr("&Encoding"), this, true);
 * connect(encoding, &ZCodecAction::codecNameTriggered, this, &Editor::reloadWithCodec);
 * connect(encoding, &ZCodecAction::encodingProberTriggered, this, &Editor::reloadDetected);
 * connect(encoding, &ZCodecAction::defaultItemTriggered, this, &Editor::reloadWithDefault);
 * @endcode
 */
class ZPANELKIT_EXPORT ZCodecAction : public ZSelectAction
{
    Q_OBJECT
    /// The encoding chosen last (currentCodecName(), setCurrentCodec()).
    Q_PROPERTY(QString codecName READ currentCodecName WRITE setCurrentCodec
            DESIGNABLE true SCRIPTABLE true STORED true)

public:
    /**
     * An encoding action without text, owned by @p parent (may be null). With
     * @p showAutoOptions, each script with a prober starts with an "Autodetect" item.
     */
    explicit ZCodecAction(QObject *parent, bool showAutoOptions = false);
    /// An encoding action with the text @p text; see the first constructor.
    ZCodecAction(const QString &text, QObject *parent, bool showAutoOptions = false);
    /// An encoding action with an icon and a text; see the first constructor.
    ZCodecAction(
        const QIcon &icon, const QString &text, QObject *parent, bool showAutoOptions = false);
    /// Deletes the menu and its items.
    ~ZCodecAction() override;

    /**
     * The encoding chosen last: always a real encoding name, or empty before any choice, after
     * choosing "Default" and while the last choice was an "Autodetect" item (see
     * currentProberType()).
     */
    QString currentCodecName() const;
    /**
     * The prober type of the "Autodetect" item chosen last; ZEncodingProber::None while the
     * current choice is "Default" or an encoding.
     */
    ZEncodingProber::ProberType currentProberType() const;
    /**
     * Selects the encoding item whose text is exactly @p name, without emitting the choice
     * signals. Returns false (and changes nothing) when there is none, or for an empty name.
     */
    bool setCurrentCodec(const QString &name);

    /**
     * Chooses the encoding item whose text is exactly @p name as if the user had: it becomes
     * current and textTriggered() and codecNameTriggered() are emitted (nothing when it is
     * current already). Returns false (and changes nothing) when there is no such item.
     */
    bool chooseCodec(const QString &name);

    /**
     * Opens the "Reopen with Encoding" chooser for a document whose first bytes are @p sample:
     * it lists ZEncodingProber's ranked candidates (at most @p maximum), each with its
     * confidence and the first line that the candidates decode differently, as it decodes
     * it. Accepting it chooses the selected encoding with chooseCodec(). The dialog is
     * window-modal to @p parent, shown without blocking, and deletes itself when closed.
     */
    QDialog *reopenWithEncoding(
        const QByteArray &sample, QWidget *parent = nullptr, int maximum = 8);

    /// Restricts the chooser's candidates (see ZEncodingProber::setCandidateEncodings()).
    void setCandidateEncodings(const QStringList &encodings);
    /// See setCandidateEncodings(); empty: no restriction.
    QStringList candidateEncodings() const;

Q_SIGNALS:
    /// An encoding was chosen; @p name is its text in UTF-8. Never emitted for "Autodetect".
    void codecNameTriggered(const QByteArray &name);
    /// The "Default" item was chosen.
    void defaultItemTriggered();
    /**
     * A script's "Autodetect" item was chosen: the application should guess the document's
     * encoding with a ZEncodingProber of type @p type.
     */
    void encodingProberTriggered(ZEncodingProber::ProberType type);

protected Q_SLOTS:
    /// Handles a top-level item: "Default" emits defaultItemTriggered(); a script emits nothing.
    void slotActionTriggered(QAction *action) override;

private:
    friend class ZCodecActionPrivate;
    const std::unique_ptr<ZCodecActionPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zkeysequencewidget.h"

#include <zlocalizedstring.h>
#include <zstandardshortcut.h>

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <private/qkeymapper_p.h>

#include <algorithm>

namespace {

// How long recording waits for a further chord.
constexpr int MoreChordsDelayMs = 1000;

// Tells keyPress() and keyRelease() which keys make no chord by themselves. Key 0 and Key_unknown
// are counted here as well, because they name no key that a shortcut could hold; let through, they
// would be appended as a meaningless chord.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch:
    case 0:
    case Qt::Key_unknown:
        return true;
    default:
        return false;
    }
}

// Ctrl with the keypad 5 arrives as Ctrl plus the keypad flag. Masked, it is recorded as plain
// Ctrl+5 and equals a shortcut written that way; with the flag left in, keySequencesClash() would
// see two different chords.
Qt::KeyboardModifiers shortcutModifiers(Qt::KeyboardModifiers modifiers)
{
    // The keypad and group-switch states are no part of a shortcut.
    return modifiers
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The modifier a modifier key stands for, so that its release can be shown at once.
Qt::KeyboardModifiers modifierOfKey(int key)
{
    // Keys that isModifierKey() accepts but that have no flag here, such as Caps Lock or AltGr,
    // give NoModifier, so that adding the result to a set of modifiers or masking it out changes
    // nothing.
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

// The layout-independent form of a pressed key: under a non-Latin layout (Russian, Greek,
// Arabic...) the Latin key in the same place, as the platform's key mapper tells it. Qt's
// shortcut matching takes that Latin key for the pressed one, so the recorded shortcut works
// under every layout; Qt itself only does it for chords with Ctrl.
int layoutIndependentKey(QKeyEvent *event, int key)
{
    if (key < 0x100 || key >= Qt::Key_Escape) {
        return key; // Latin-1 already, or a function key
    }
    // A Cyrillic letter such as 0x0421 gets past the range check above. Each candidate is a key
    // combined with modifier bits, so the key part is taken out before the test. The first one
    // from 0x21 to 0x7e wins, for example Key_C (0x43); space and control codes are passed over.
    const QList<int> candidates = QKeyMapper::possibleKeys(event);
    for (int candidate : candidates) {
        const int latin = QKeyCombination::fromCombined(candidate).key();
        if (latin > 0x20 && latin < 0x7f) {
            return latin;
        }
    }
    // Without a Latin candidate the key is recorded as it was pressed, rather than lost.
    return key;
}

// Keeps what a holder may retain once taken belongs to this widget. With taken "Ctrl+K", the list
// "Ctrl+K, Ctrl+C" and "F5" shrinks to "F5", because a longer sequence that begins with the taken
// one clashes too. The order of the rest is kept, and an empty result leaves the holder without a
// shortcut.
QList<QKeySequence> withoutClashes(const QList<QKeySequence> &keys, const QKeySequence &taken)
{
    QList<QKeySequence> result;
    for (const QKeySequence &seq : keys) {
        if (!ZKeySequenceWidget::keySequencesClash(seq, taken)) {
            result.append(seq);
        }
    }
    return result;
}

} // namespace

// Waits for the settings of the page the widget is on to be applied (or dropped): connected to
// the page's settings manager, reached through the meta-object, and to the dialog around it.
class ReassignmentCommit : public QObject
{
    Q_OBJECT
public:
    ReassignmentCommit(ZKeySequenceWidgetPrivate *owner, QObject *parent)
        : QObject(parent)
        , d(owner)
    {
    }

public Q_SLOTS:
    void commit();
    void drop();

private:
    ZKeySequenceWidgetPrivate *const d; // the widget's companion; deletes this object first
};

// The button: while recording it takes every key, before shortcuts and focus changes see it.
class KeySequenceButton : public QPushButton
{
public:
    KeySequenceButton(ZKeySequenceWidgetPrivate *owner, QWidget *parent)
        : QPushButton(parent)
        , d(owner)
    {
    }

protected:
    bool event(QEvent *event) override;

private:
    ZKeySequenceWidgetPrivate *const d; // the widget's companion, which outlives the button
};

// Holds the state of the widget and the two processes that run on it. Recording collects chords
// between startRecording() and finishRecording() or cancelRecording(), driven by the button's
// events and the moreChords timer. A result that clashes goes through askAboutConflicts(), and a
// reassignment chosen there either happens at once or waits in the three pending members until
// commitPending() or dropPending(). A change of keys goes through setKeys(), which keeps the
// display, the signal and the pending state in step.
class ZKeySequenceWidgetPrivate
{
public:
    explicit ZKeySequenceWidgetPrivate(ZKeySequenceWidget *qq)
        : q(qq)
    {
    }

    // Derives the whole look from recording, chords, heldModifiers and keys, so it has to be
    // called after a change to one of them. Nothing else puts the button back after the conflict
    // box has shown its candidate there.
    void updateDisplay()
    {
        QString text;
        if (recording) {
            QStringList parts;
            for (const QKeyCombination &chord : std::as_const(chords)) {
                parts.append(QKeySequence(chord).toString(QKeySequence::NativeText));
            }
            QString pending;
            if (heldModifiers != Qt::NoModifier) {
                // The modifiers in Qt's own spelling: those of "<modifiers>+Space" without Space.
                const QString withSpace
                    = QKeySequence(QKeyCombination(heldModifiers, Qt::Key_Space))
                          .toString(QKeySequence::NativeText);
                const QString space
                    = QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText);
                // With Ctrl held, "Ctrl+Space" loses the length of "Space" and leaves "Ctrl+",
                // separator included. Qt thus supplies the order and the translation of the
                // modifier names.
                pending = withSpace.left(withSpace.size() - space.size());
            }
            // The ellipsis marks the chord still expected. After Ctrl+K, with Ctrl held again, the
            // button reads "Ctrl+K, Ctrl+" followed by the ellipsis.
            parts.append(pending + QChar(0x2026));
            text = parts.join(QLatin1String(", "));
        } else if (keys.isEmpty()) {
            text = zi18ndc("zpanelkit6", "@info:placeholder no keys", "None").toString();
        } else {
            // A button takes a single ampersand for a mnemonic marker and would hide it, so a
            // sequence holding that key is shown with the character doubled.
            // updateAccessibleName() undoes this.
            text = keys.toString(QKeySequence::NativeText)
                       .replace(QLatin1Char('&'), QLatin1String("&&"));
        }
        button->setText(text);
        // Clearing stays possible while recording even when there are no keys yet, since
        // clearKeySequence() also cancels the recording.
        clearButton->setEnabled(!keys.isEmpty() || recording);
        updateAccessibleName();
    }

    // A screen reader names the button by what it sets ("Shortcut: Ctrl+N"), not by its keys
    // alone: the widget's own accessible name, else the label whose buddy it is.
    void updateAccessibleName()
    {
        QString label = q->accessibleName();
        if (label.isEmpty() && q->parentWidget()) {
            // Only siblings of the widget are searched, so a label in another container is not
            // found even if its buddy is this widget. The first match is taken.
            const QList<QLabel *> labels
                = q->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
            for (const QLabel *candidate : labels) {
                if (candidate->buddy() == q) {
                    label = ZLocalizedString::removeAcceleratorMarker(candidate->text());
                    break;
                }
            }
        }
        const QString keysText = button->text().replace(QLatin1String("&&"), QLatin1String("&"));
        // A label "Shortcut:" with the keys "Ctrl+N" gives "Shortcut: Ctrl+N". Without a label the
        // name is left empty, and Qt then falls back to the button's text.
        button->setAccessibleName(
            label.isEmpty() ? QString() : label.trimmed() + QLatin1Char(' ') + keysText);
    }

    void startRecording()
    {
        if (recording) {
            return;
        }
        // The flag goes up before the focus moves and before the signal, so that the button's
        // event() already takes keys and a slot of recordingChanged() sees isRecording() as true.
        // Chords left over from a cancelled recording are thrown away here.
        recording = true;
        chords.clear();
        heldModifiers = Qt::NoModifier;
        button->setDown(true);
        button->setFocus(Qt::OtherFocusReason);
        updateDisplay();
        Q_EMIT q->recordingChanged(true);
        // Without any key the recording ends after the same pause as after a chord.
        moreChords.start();
    }

    // Ends recording without taking anything.
    void cancelRecording()
    {
        if (!recording) {
            return;
        }
        stopRecording();
        updateDisplay();
    }

    // The common end of both ways out of a recording. It leaves the display to its callers,
    // because what has to be shown depends on what becomes of the chords. The flag is cleared
    // before the signal, so slots find the widget idle.
    void stopRecording()
    {
        recording = false;
        moreChords.stop();
        button->setDown(false);
        heldModifiers = Qt::NoModifier;
        Q_EMIT q->recordingChanged(false);
    }

    // Fills the places not yet recorded with an empty combination, where QKeySequence ends. After
    // one chord, Ctrl+K, the result has a count of 1 and equals a sequence made from Ctrl+K alone.
    QKeySequence recorded() const
    {
        const QKeyCombination none = QKeyCombination::fromCombined(0);
        return QKeySequence(chords.value(0, none), chords.value(1, none), chords.value(2, none),
            chords.value(3, none));
    }

    // Ends recording and takes what was recorded.
    void finishRecording()
    {
        if (!recording) {
            return;
        }
        // Taken before the chords are cleared. stopRecording() comes before the rest, so that the
        // loss of focus to a conflict box finds recording already false and does not finish a
        // second time.
        const QKeySequence candidate = recorded();
        chords.clear();
        stopRecording();
        if (candidate.isEmpty()) {
            updateDisplay();
            return;
        }
        // Recording the same keys again is no change: it asks nothing about conflicts and leaves a
        // waiting reassignment for these keys in place.
        if (candidate == keys) {
            updateDisplay();
            return;
        }
        // When a box is opened, the keys stay as they were until it is answered; its handler then
        // calls setKeys() or restores the display.
        if (!askAboutConflicts(candidate)) {
            setKeys(candidate);
        }
    }

    // Turns one key press into a cancel, a display of held modifiers or a further chord. A chord
    // ends the recording when it is the last one allowed; otherwise the timer starts again and
    // gives a full pause for the next.
    void keyPress(QKeyEvent *event)
    {
        int key = event->key();
        Qt::KeyboardModifiers modifiers = shortcutModifiers(event->modifiers());
        // Only a bare Escape cancels. Ctrl+Escape goes on and is recorded like another chord.
        if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
            cancelRecording();
            return;
        }
        if (isModifierKey(key)) {
            // Platforms differ in whether a modifier's own press already carries it.
            heldModifiers = modifiers | modifierOfKey(key);
            // A chord being composed is no pause.
            moreChords.stop();
            updateDisplay();
            return;
        }
        if (key == Qt::Key_Backtab) {
            // Shift+Tab arrives as Backtab; shortcuts are written Shift+Tab.
            key = Qt::Key_Tab;
            // Set whether or not the event carried it, so that Backtab always ends up as Shift+Tab
            // and can match a shortcut written that way.
            modifiers |= Qt::ShiftModifier;
        }
        key = layoutIndependentKey(event, key);
        chords.append(QKeyCombination(modifiers, Qt::Key(key)));
        heldModifiers = Qt::NoModifier;
        // Sent before the check for the end, so listeners hear of the last chord as well, while
        // recordedKeySequence() still returns it.
        Q_EMIT q->recordedKeySequenceChanged(recorded());
        if (chords.size() >= ZKeySequenceWidget::MaxChords || !multiKey) {
            finishRecording();
            return;
        }
        updateDisplay();
        moreChords.start();
    }

    // A released modifier may still be in the event's state, so it is masked out: with Ctrl and
    // Shift held, releasing Shift leaves Ctrl on show. When the last one goes up, the pause starts
    // afresh from that moment. The release of other keys changes nothing.
    void keyRelease(QKeyEvent *event)
    {
        if (isModifierKey(event->key())) {
            heldModifiers = shortcutModifiers(event->modifiers()) & ~modifierOfKey(event->key());
            if (heldModifiers == Qt::NoModifier) {
                moreChords.start();
            }
            updateDisplay();
        }
    }

    // A waiting reassignment survives only if the new keys are those it was made for. That is why
    // the conflict handler fills pendingKeys before it calls here; in the other order its own
    // reassignment would be dropped. The signal is sent last and only for a real change.
    void setKeys(const QKeySequence &newKeys)
    {
        if (pendingCommit && newKeys != pendingKeys) {
            dropPending(); // the keys it was made for are no longer chosen
        }
        const bool changed = newKeys != keys;
        keys = newKeys;
        updateDisplay();
        if (changed) {
            Q_EMIT q->keySequenceChanged(keys);
        }
    }

    // One other holder of clashing keys. The action is a guarded pointer because the box or the
    // settings page may stay open long enough for it to be destroyed; such an entry then has
    // neither an action nor a standard shortcut, and reassignKeys() passes over it.
    struct Conflict
    {
        QPointer<QAction> action; // or, when null, the standard shortcut
        ZStandardShortcut::StandardShortcut standard = ZStandardShortcut::AccelNone;
    };

    // Lists each holder once, however many of its sequences clash, since the inner loops stop at
    // the first hit. Actions come first, in the order they were given, then the standard shortcuts
    // if that check is on.
    QList<Conflict> conflictsWith(const QKeySequence &candidate) const
    {
        QList<Conflict> found;
        for (const QPointer<QAction> &action : checkActions) {
            if (!action) {
                continue;
            }
            for (const QKeySequence &seq : action->shortcuts()) {
                if (ZKeySequenceWidget::keySequencesClash(seq, candidate)) {
                    found.append({action, ZStandardShortcut::AccelNone});
                    break;
                }
            }
        }
        if (checkStandard) {
            for (int id = 1; id < ZStandardShortcut::StandardShortcutCount; ++id) {
                const auto standard = ZStandardShortcut::StandardShortcut(id);
                for (const QKeySequence &seq : ZStandardShortcut::shortcut(standard)) {
                    if (ZKeySequenceWidget::keySequencesClash(seq, candidate)) {
                        found.append({nullptr, standard});
                        break;
                    }
                }
            }
        }
        return found;
    }

    // Shows a clash with the choice to reassign or to cancel; false when there is none.
    bool askAboutConflicts(const QKeySequence &candidate)
    {
        const QList<Conflict> conflicts = conflictsWith(candidate);
        if (conflicts.isEmpty()) {
            return false;
        }
        const QString keysText = candidate.toString(QKeySequence::NativeText);
        QStringList names;
        bool standardOnly = true;
        for (const Conflict &conflict : conflicts) {
            if (conflict.action) {
                names.append(ZLocalizedString::removeAcceleratorMarker(conflict.action->text()));
                standardOnly = false;
            } else {
                names.append(ZStandardShortcut::label(conflict.standard));
            }
        }
        const QString joined = names.join(QLatin1String(", "));
        const QString text = standardOnly
            ? zi18nd("zpanelkit6",
                "The key sequence \"%1\" is the standard shortcut \"%2\", which many "
                "applications use.")
                  .subs(keysText)
                  .subs(joined)
                  .toString()
            : zi18nd("zpanelkit6", "The key sequence \"%1\" is already assigned to \"%2\".")
                  .subs(keysText)
                  .subs(joined)
                  .toString();
        // The box is opened without waiting for an answer, so this method returns while the
        // question is still on screen. What the answer needs is captured by value in the handler
        // below.
        auto *box = new QMessageBox(QMessageBox::Warning,
            zi18ndc("zpanelkit6", "@title:window", "Shortcut Conflict").toString(), text,
            QMessageBox::NoButton, q);
        box->setObjectName(QStringLiteral("zkeysequencewidget_conflict"));
        box->setInformativeText(
            zi18nd("zpanelkit6", "Reassign the keys? The other shortcut loses them.").toString());
        QPushButton *reassign
            = box->addButton(zi18nd("zpanelkit6", "&Reassign").toString(), QMessageBox::AcceptRole);
        box->addButton(QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Cancel);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        // Shows the candidate while the question is open, although keys still holds the old
        // sequence.
        button->setText(keysText);
        const QPointer<QPushButton> reassignButton(reassign);
        // The widget is the context object, so the handler is not run once the widget is
        // destroyed.
        QObject::connect(
            box, &QMessageBox::finished, q, [this, box, reassignButton, candidate, conflicts]() {
                // The first test matters: if no button was clicked and the guarded pointer were
                // null too, the comparison alone would take that for a consent.
                if (box->clickedButton() && box->clickedButton() == reassignButton) {
                    // An earlier reassignment goes before the new one is set up, because
                    // deferReassignment() overwrites pendingCommit and the old holder must not
                    // lose keys that are no longer chosen.
                    dropPending();
                    if (deferReassignment()) {
                        pendingConflicts = conflicts;
                        pendingKeys = candidate;
                    } else {
                        reassignKeys(conflicts, candidate);
                    }
                    setKeys(candidate);
                } else {
                    updateDisplay();
                }
            });
        box->open();
        return true;
    }

    // Reads each holder's shortcuts at the moment of the change rather than when the question was
    // asked, so changes made in between are kept. Only the clashing sequences are taken away.
    static void reassignKeys(const QList<Conflict> &conflicts, const QKeySequence &taken)
    {
        for (const Conflict &conflict : conflicts) {
            if (conflict.action) {
                conflict.action->setShortcuts(withoutClashes(conflict.action->shortcuts(), taken));
            } else if (conflict.standard != ZStandardShortcut::AccelNone) {
                ZStandardShortcut::saveShortcut(conflict.standard,
                    withoutClashes(ZStandardShortcut::shortcut(conflict.standard), taken));
            }
        }
    }

    // On a settings page (a settings manager above the widget) or in a dialog, a reassignment
    // waits for the page's settings to be applied: connects what applies and what drops it.
    bool deferReassignment()
    {
        // Created before the search because the connections need a receiver. If nothing is found
        // that could apply the settings, it is deleted again and the false result makes the caller
        // reassign at once.
        auto *commit = new ReassignmentCommit(this, q);
        bool found = false;
        // Walks up from the parent and stops at the nearest ancestor that has a usable manager
        // among its direct children. The manager is recognised by class name and its signal by
        // signature, so its type need not be known here.
        for (QWidget *above = q->parentWidget(); above && !found; above = above->parentWidget()) {
            for (QObject *child : above->children()) {
                if (!child->inherits("ZConfigDialogManager")) {
                    continue;
                }
                const QMetaObject *meta = child->metaObject();
                const int index = meta->indexOfSignal("settingsChanged()");
                if (index < 0) {
                    continue;
                }
                // The signal is known only at run time, so both ends are given as meta-methods.
                // The slot is looked up in the same way, which needs commit() to be declared as a
                // slot.
                QObject::connect(child, meta->method(index), commit,
                    commit->metaObject()->method(commit->metaObject()->indexOfSlot("commit()")));
                found = true;
            }
        }
        // The dialog is connected even when a manager was found, because its rejection has to drop
        // the reassignment. Acceptance may then reach commit() after the manager's signal did; the
        // second call finds nothing pending.
        if (auto *dialog = qobject_cast<QDialog *>(q->window())) {
            QObject::connect(dialog, &QDialog::accepted, commit, &ReassignmentCommit::commit);
            QObject::connect(dialog, &QDialog::rejected, commit, &ReassignmentCommit::drop);
            if (!found) {
                // A dialog of its own: its Apply button applies.
                const QList<QDialogButtonBox *> boxes = dialog->findChildren<QDialogButtonBox *>();
                for (QDialogButtonBox *box : boxes) {
                    // The commit object is the context, so this connection ends with it and the
                    // captured pointer is not used afterwards.
                    QObject::connect(box, &QDialogButtonBox::clicked, commit,
                        [commit, box](QAbstractButton *clicked) {
                            if (box->buttonRole(clicked) == QDialogButtonBox::ApplyRole) {
                                commit->commit();
                            }
                        });
                }
            }
            found = true;
        }
        if (!found) {
            delete commit;
            return false;
        }
        pendingCommit = commit;
        return true;
    }

    void commitPending()
    {
        if (!pendingCommit) {
            return;
        }
        // Copied first, since dropPending() clears both members. Dropping before reassigning also
        // means that code run by the changed actions finds no pending reassignment and cannot
        // apply it twice.
        const QList<Conflict> conflicts = pendingConflicts;
        const QKeySequence taken = pendingKeys;
        dropPending();
        reassignKeys(conflicts, taken);
    }

    void dropPending()
    {
        if (pendingCommit) {
            // Deleted later rather than at once, because this may run inside a slot of that very
            // object: commit() and drop() both lead here.
            pendingCommit->deleteLater();
        }
        pendingCommit = nullptr;
        pendingConflicts.clear();
        pendingKeys = QKeySequence();
    }

    ZKeySequenceWidget *const q;
    KeySequenceButton *button = nullptr; // child of q
    QToolButton *clearButton = nullptr; // child of q
    QTimer moreChords;
    QKeySequence keys;
    QList<QKeyCombination> chords; // recorded so far
    Qt::KeyboardModifiers heldModifiers;
    // Guarded pointers, since the actions belong to others. Destroyed ones turn null and are
    // skipped by conflictsWith() and checkActionList().
    QList<QPointer<QAction>> checkActions;
    // A reassignment waiting for the page's settings to be applied, and for which keys.
    QPointer<ReassignmentCommit> pendingCommit; // child of q
    QList<Conflict> pendingConflicts;
    QKeySequence pendingKeys;
    bool recording = false;
    bool multiKey = true;
    bool checkStandard = false;
};

void ReassignmentCommit::commit()
{
    // An object that was replaced or dropped lives on until its deferred deletion and may still
    // get signals. The comparison keeps it from applying the reassignment of its successor.
    if (d->pendingCommit == this) {
        d->commitPending();
    }
}

void ReassignmentCommit::drop()
{
    // The same test as in commit(): a late rejection signal to a dropped object must not discard a
    // newer reassignment.
    if (d->pendingCommit == this) {
        d->dropPending();
    }
}

bool KeySequenceButton::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        d->updateAccessibleName(); // its label is known by now
    }
    if (d->recording) {
        switch (event->type()) {
        // Qt sends this event ahead of the key press. Accepting it makes Qt deliver the key as an
        // ordinary KeyPress instead of running a shortcut.
        case QEvent::ShortcutOverride:
            // No shortcut of the window fires while its keys are being recorded.
            event->accept();
            return true;
        // Returning here keeps the key from the base class, where Space would click the button and
        // Tab would move the focus; both can thus be recorded.
        case QEvent::KeyPress:
            d->keyPress(static_cast<QKeyEvent *>(event));
            return true;
        case QEvent::KeyRelease:
            d->keyRelease(static_cast<QKeyEvent *>(event));
            return true;
        // What was recorded so far is taken, not discarded. The event still goes on to the base
        // class, which has to redraw the button without focus.
        case QEvent::FocusOut:
            d->finishRecording();
            break;
        default:
            break;
        }
    }
    return QPushButton::event(event);
}

ZKeySequenceWidget::ZKeySequenceWidget(QWidget *parent)
    : QWidget(parent)
    , d(new ZKeySequenceWidgetPrivate(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    d->button = new KeySequenceButton(d.get(), this);
    d->button->setObjectName(QStringLiteral("zkeysequencewidget_button"));
    d->button->setToolTip(
        zi18nd("zpanelkit6", "Click, then press the keys of the shortcut. Escape cancels.")
            .toString());
    d->button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(d->button, 1);
    d->clearButton = new QToolButton(this);
    d->clearButton->setObjectName(QStringLiteral("zkeysequencewidget_clear"));
    d->clearButton->setIcon(QIcon::fromTheme(layoutDirection() == Qt::LeftToRight
            ? QStringLiteral("edit-clear-locationbar-rtl")
            : QStringLiteral("edit-clear-locationbar-ltr"),
        QIcon::fromTheme(QStringLiteral("edit-clear"))));
    d->clearButton->setText(zi18nd("zpanelkit6", "Clear").toString());
    d->clearButton->setToolTip(zi18nd("zpanelkit6", "Clear the shortcut").toString());
    layout->addWidget(d->clearButton);
    // Focus given to the widget, also through a label's mnemonic, lands on the button that reads
    // the keys.
    setFocusProxy(d->button);

    // Single shot, because one pause ends one recording. Each start() begins the interval anew, so
    // it counts from the latest chord or modifier release.
    d->moreChords.setSingleShot(true);
    d->moreChords.setInterval(MoreChordsDelayMs);
    connect(&d->moreChords, &QTimer::timeout, this, [this]() { d->finishRecording(); });
    connect(d->button, &QPushButton::clicked, this, [this]() {
        if (d->recording) {
            d->finishRecording();
        } else {
            d->startRecording();
        }
    });
    connect(d->clearButton, &QToolButton::clicked, this, &ZKeySequenceWidget::clearKeySequence);
    d->updateDisplay();
}

ZKeySequenceWidget::~ZKeySequenceWidget()
{
    // Both reach the companion from their events and slots: they go while it is still there
    // (the children of a widget go only after its members).
    delete d->pendingCommit.data();
    delete d->button;
    d->button = nullptr;
}

QKeySequence ZKeySequenceWidget::keySequence() const
{
    return d->keys;
}

bool ZKeySequenceWidget::isRecording() const
{
    return d->recording;
}

QKeySequence ZKeySequenceWidget::recordedKeySequence() const
{
    return d->recording ? d->recorded() : QKeySequence();
}

bool ZKeySequenceWidget::multiKeyShortcutsAllowed() const
{
    return d->multiKey;
}

void ZKeySequenceWidget::setMultiKeyShortcutsAllowed(bool allowed)
{
    d->multiKey = allowed;
}

// Replaces the former list and leaves out null entries. The list is consulted when a recording
// finishes; keys already set are not checked again.
void ZKeySequenceWidget::setCheckActionList(const QList<QAction *> &actions)
{
    d->checkActions.clear();
    for (QAction *action : actions) {
        if (action) {
            d->checkActions.append(action);
        }
    }
}

QList<QAction *> ZKeySequenceWidget::checkActionList() const
{
    QList<QAction *> actions;
    for (const QPointer<QAction> &action : std::as_const(d->checkActions)) {
        if (action) {
            actions.append(action);
        }
    }
    return actions;
}

bool ZKeySequenceWidget::checkStandardShortcuts() const
{
    return d->checkStandard;
}

void ZKeySequenceWidget::setCheckStandardShortcuts(bool check)
{
    d->checkStandard = check;
}

bool ZKeySequenceWidget::keySequencesClash(const QKeySequence &a, const QKeySequence &b)
{
    if (a.isEmpty() || b.isEmpty()) {
        return false;
    }
    // Comparing up to the shorter length finds both equality and a common beginning. "Ctrl+K" and
    // "Ctrl+K, Ctrl+C" compare one chord and clash; "Ctrl+K, Ctrl+C" and "Ctrl+K, Ctrl+D" differ
    // at the second and do not.
    const int n = std::min(a.count(), b.count());
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

void ZKeySequenceWidget::setKeySequence(const QKeySequence &keys)
{
    // Cancelled first, or the display would go on showing the recorded chords instead of the new
    // keys. Slots therefore hear recordingChanged(false) before keySequenceChanged().
    d->cancelRecording();
    d->setKeys(keys);
}

void ZKeySequenceWidget::clearKeySequence()
{
    setKeySequence(QKeySequence());
}

void ZKeySequenceWidget::captureKeySequence()
{
    d->startRecording();
}

bool ZKeySequenceWidget::hasPendingReassignment() const
{
    return d->pendingCommit;
}

void ZKeySequenceWidget::applyPendingReassignment()
{
    d->commitPending();
}

void ZKeySequenceWidget::dropPendingReassignment()
{
    d->dropPending();
}

#include "zkeysequencewidget.moc"

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZKEYSEQUENCEWIDGET_H
#define ZKEYSEQUENCEWIDGET_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QKeySequence>
#include <QList>
#include <QWidget>

#include <memory>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE
class ZKeySequenceWidgetPrivate;

/**
 * A button that records a key sequence: click it and press the keys, up to four chords such as
 * "Ctrl+K, Ctrl+C". Recording ends after the fourth chord, after a moment without keys (also
 * when no key was pressed at all; held modifiers hold the moment back), on a
 * second click or when the button loses the focus. Modifiers alone are shown while held but
 * never recorded; Escape cancels the recording and keeps the previous keys. The clear button
 * beside it empties the sequence.
 *
 * The value is the property keySequence (the widget's USER property), so a widget named
 * "zcfg_<setting>" on a settings page stores a key-sequence setting
 * (ZCoreConfigSkeleton::addItemKeySequence()).
 *
 * Optionally the widget checks recorded keys against a list of actions and against the desktop's
 * standard shortcuts; a clash is shown with the choice to reassign (the other action, or the
 * standard shortcut, loses those keys) or to cancel (the previous keys stay).
 *
 * Where the reassignment takes effect depends on where the widget is. On a settings page (a
 * ZConfigDialogManager is a child of one of the widget's ancestors) or in a dialog, it waits
 * for the page's settings to be applied: it takes effect when that manager saves the settings
 * (OK or Apply of a ZConfigDialog), or, without a manager, when the dialog is accepted or its
 * Apply button is clicked; the dialog's Cancel drops it, and so does any later change of the
 * widget's keys (another recording, the Defaults button, setKeySequence()). Elsewhere the other
 * action, or the desktop-wide standard shortcut, loses the keys at once. Nothing reaches the
 * desktop's standard shortcuts before that moment.
 */
class ZWIDGETSADDONS_EXPORT ZKeySequenceWidget : public QWidget
{
    Q_OBJECT
    /// The keys shown; an empty sequence means none.
    Q_PROPERTY(QKeySequence keySequence READ keySequence WRITE setKeySequence NOTIFY
            keySequenceChanged USER true)
    /// Whether more than one chord may be recorded (default true).
    Q_PROPERTY(bool multiKeyShortcutsAllowed READ multiKeyShortcutsAllowed WRITE
            setMultiKeyShortcutsAllowed)
    /// Whether recorded keys are checked against the standard shortcuts (default false).
    Q_PROPERTY(
        bool checkStandardShortcuts READ checkStandardShortcuts WRITE setCheckStandardShortcuts)

public:
    /// The longest sequence recorded.
    static constexpr int MaxChords = 4;

    /// An empty widget, not recording.
    explicit ZKeySequenceWidget(QWidget *parent = nullptr);
    ~ZKeySequenceWidget() override;

    /// The current keys (not those of a recording in progress).
    QKeySequence keySequence() const;
    /// Whether the widget is recording keys now.
    bool isRecording() const;
    /// While recording, the chords recorded so far (empty before the first one and when not
    /// recording).
    QKeySequence recordedKeySequence() const;

    /// Whether more than one chord may be recorded.
    bool multiKeyShortcutsAllowed() const;
    /// With false, recording ends after the first chord.
    void setMultiKeyShortcutsAllowed(bool allowed);

    /**
     * Recorded keys that clash with one of @p actions (the same keys, or one sequence beginning
     * the other) are shown as a conflict. The actions are observed, not owned; an empty list
     * checks none.
     */
    void setCheckActionList(const QList<QAction *> &actions);
    /// The actions checked for clashes (destroyed ones left out).
    QList<QAction *> checkActionList() const;

    /// Whether recorded keys are checked against the standard shortcuts.
    bool checkStandardShortcuts() const;
    /// Switches the check against the desktop's standard shortcuts on or off.
    void setCheckStandardShortcuts(bool check);

    /**
     * Whether @p a and @p b clash, as the checks of this widget see it: both are not empty and
     * they are the same keys, or one sequence begins the other (Qt could not tell them apart).
     */
    static bool keySequencesClash(const QKeySequence &a, const QKeySequence &b);

    /// Whether a reassignment chosen in a conflict waits for the page's settings to be applied.
    bool hasPendingReassignment() const;

public Q_SLOTS:
    /// Shows @p keys (a recording in progress is cancelled); emits keySequenceChanged() when
    /// they differ from the current keys. No conflict check is made.
    void setKeySequence(const QKeySequence &keys);
    /// Empties the sequence, as the clear button does.
    void clearKeySequence();
    /// Starts recording, as a click on the button does.
    void captureKeySequence();
    /// Makes a waiting reassignment take effect now (the other holder loses the keys).
    void applyPendingReassignment();
    /// Forgets a waiting reassignment; the other holder keeps its keys.
    void dropPendingReassignment();

Q_SIGNALS:
    /// The keys are now @p keys: recorded, cleared or set; also emitted by setKeySequence().
    void keySequenceChanged(const QKeySequence &keys);
    /// Recording started (@p recording true) or ended, however it ended.
    void recordingChanged(bool recording);
    /// While recording, after each chord: the chords recorded so far (recordedKeySequence()).
    void recordedKeySequenceChanged(const QKeySequence &keys);

private:
    friend class ZKeySequenceWidgetPrivate;
    Q_DISABLE_COPY_MOVE(ZKeySequenceWidget)
    const std::unique_ptr<ZKeySequenceWidgetPrivate> d;
};

#endif

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Standard actions leave to a focused editor, spin box or item view the keys it uses itself:
// Previous Page must not take PgUp from a text field, nor Move to Trash the Delete key from a
// line edit. Qt asks the focus widget first whether it wants a key that is also a shortcut (a
// ShortcutOverride event); one application-wide filter answers yes for those widgets and keys
// while a standard action holds the key. With the focus elsewhere the action fires as before.

#include "zstandardaction_p.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <initializer_list>

namespace ZStandardAction {

namespace {

using Keys = std::initializer_list<QKeySequence::StandardKey>;

bool matchesAny(const QKeyEvent *event, Keys keys)
{
    for (const QKeySequence::StandardKey key : keys) {
        if (event->matches(key)) {
            return true;
        }
    }
    return false;
}

// Moving and selecting within a line of text.
const Keys lineNavigation = {QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
    QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
    QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock,
    QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock,
    QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextChar,
    QKeySequence::SelectPreviousChar, QKeySequence::SelectNextChar,
    QKeySequence::MoveToPreviousWord, QKeySequence::MoveToNextWord,
    QKeySequence::SelectPreviousWord, QKeySequence::SelectNextWord, QKeySequence::SelectAll,
    QKeySequence::Copy};

// Moving through a text of many lines.
const Keys documentNavigation = {QKeySequence::MoveToPreviousPage, QKeySequence::MoveToNextPage,
    QKeySequence::SelectPreviousPage, QKeySequence::SelectNextPage,
    QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
    QKeySequence::MoveToPreviousLine, QKeySequence::MoveToNextLine,
    QKeySequence::SelectPreviousLine, QKeySequence::SelectNextLine};

// Changing text.
const Keys editing = {QKeySequence::Delete, QKeySequence::Backspace,
    QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteCompleteLine, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
    QKeySequence::Redo};

bool isPlainBackspaceOrDelete(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        && modifiers == Qt::NoModifier;
}

bool textFieldUses(const QKeyEvent *event, bool editable)
{
    return matchesAny(event, lineNavigation)
        || (editable && (matchesAny(event, editing) || isPlainBackspaceOrDelete(event)));
}

// Item views move their current item with the arrows, PgUp/PgDown and Home/End, also with
// Shift or Ctrl (to select, or to move without selecting); Alt is left to the window (Alt+Up,
// Alt+Home).
bool itemViewUses(const QAbstractItemView *view, const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!(modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier))) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            break;
        }
    }
    const QAbstractItemView::SelectionMode mode = view->selectionMode();
    return event->matches(QKeySequence::SelectAll) && mode != QAbstractItemView::NoSelection
        && mode != QAbstractItemView::SingleSelection;
}

bool spinBoxUses(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return modifiers == Qt::NoModifier;
    default:
        return false;
    }
}

// Whether @p widget, which has the keyboard focus (or holds the widget that has it), acts on
// @p event's key itself.
bool widgetUses(const QWidget *widget, const QKeyEvent *event)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget)) {
        return textFieldUses(event, !line->isReadOnly());
    }
    if (const auto *text = qobject_cast<const QTextEdit *>(widget)) {
        return matchesAny(event, documentNavigation)
            || textFieldUses(event, text->textInteractionFlags() & Qt::TextEditable);
    }
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget)) {
        return matchesAny(event, documentNavigation)
            || textFieldUses(event, text->textInteractionFlags() & Qt::TextEditable);
    }
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget)) {
        return spinBoxUses(event) || textFieldUses(event, !spin->isReadOnly());
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        return spinBoxUses(event) || (combo->isEditable() && textFieldUses(event, true));
    }
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) {
        return itemViewUses(view, event);
    }
    return false;
}

class EditorKeysFilter : public QObject
{
public:
    explicit EditorKeysFilter(QObject *parent)
        : QObject(parent)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) {
            return false;
        }
        auto *key = static_cast<QKeyEvent *>(event);
        const auto *widget = static_cast<const QWidget *>(watched);
        if (!widgetUses(widget, key) || !heldByAnAction(QKeySequence(key->keyCombination()))) {
            return false;
        }
        // The widget gets the key as a plain key press; no shortcut fires.
        key->accept();
        return true;
    }

    void add(QAction *action)
    {
        actions.removeAll(nullptr);
        actions.append(action);
    }

private:
    bool heldByAnAction(const QKeySequence &key) const
    {
        for (const QPointer<QAction> &action : actions) {
            if (action && action->shortcuts().contains(key)) {
                return true;
            }
        }
        return false;
    }

    QList<QPointer<QAction>> actions; // the standard actions, owned by their parents
};

} // namespace

void yieldKeysToEditors(QAction *action)
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app) {
        return;
    }
    // One filter for the process, a child of the application.
    static QPointer<EditorKeysFilter> filter;
    if (!filter) {
        filter = new EditorKeysFilter(app);
        app->installEventFilter(filter);
    }
    filter->add(action);
}

} // namespace ZStandardAction

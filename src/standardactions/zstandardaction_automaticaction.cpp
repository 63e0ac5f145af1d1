// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zstandardaction_automaticaction.h"
#include "zpanelkiticons_p.h"
#include "zstandardaction_p.h"

#include <zactioncollection.h>
#include <zstandardshortcutwatcher.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace ZStandardAction {

AutomaticAction::AutomaticAction(const QIcon &icon, const QString &text,
    ZStandardShortcut::StandardShortcut shortcutId, const char *slot, QObject *parent)
    : QAction(parent)
{
    setText(text);
    setIcon(icon);

    const QList<QKeySequence> keys = ZStandardShortcut::shortcut(shortcutId);
    if (shortcutId != ZStandardShortcut::AccelNone) {
        // Tells shortcut editors and the action collection that the desktop keeps its keys.
        setProperty("standardShortcut", int(shortcutId));
    }
    setShortcuts(keys);
    setProperty("defaultShortcuts", QVariant::fromValue(keys));

    connect(ZStandardShortcut::shortcutWatcher(), &ZStandardShortcutWatcher::shortcutChanged, this,
        [this, shortcutId](
            ZStandardShortcut::StandardShortcut id, const QList<QKeySequence> &newKeys) {
            if (id != shortcutId) {
                return;
            }
            setShortcuts(newKeys);
            setProperty("defaultShortcuts", QVariant::fromValue(newKeys));
        });

    if (slot) {
        connect(this, SIGNAL(triggered()), this, slot);
    }
}

void AutomaticAction::paste()
{
    // Qt 6.4's text edits crash when they paste from an empty X clipboard, which hands them
    // mime data without a single format; there is nothing to paste then anyway.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || data->formats().isEmpty()) {
        return;
    }
    invokeEditSlot("paste");
}

void AutomaticAction::invokeEditSlot(const char *slot)
{
    QWidget *focus = editTarget(QApplication::focusWidget());
    if (!focus) {
        return;
    }
    // A focus widget without such a method is left alone; Qt reports the failed call itself.
    QMetaObject::invokeMethod(focus, slot, Qt::AutoConnection);
}

namespace {

bool clipboardHasData(bool textOnly)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && (textOnly ? data->hasText() : !data->formats().isEmpty());
}

// Enables the automatic edit action that is its parent as the focus widget allows: Cut and Copy
// with a selection, Paste with something to paste, Undo and Redo with a step to undo or redo,
// Clear and Select All with text; for a widget of another kind, while it has the method.
class EditStateTracker : public QObject
{
public:
    EditStateTracker(QAction *action, const char *method)
        : QObject(action)
        , m_action(action)
        , m_method(method)
    {
        if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
            connect(app, &QApplication::focusChanged, this,
                [this](QWidget *, QWidget *now) { follow(now); });
            if (m_method == "paste") {
                connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
                    &EditStateTracker::update);
            }
        }
        follow(QApplication::focusWidget());
    }

private:
    void follow(QWidget *focus)
    {
        QWidget *target = editTarget(focus);
        if (target == m_target && target) {
            update();
            return;
        }
        for (const QMetaObject::Connection &connection : std::as_const(m_connections)) {
            disconnect(connection);
        }
        m_connections.clear();
        m_target = target;
        if (auto *line = qobject_cast<QLineEdit *>(target)) {
            m_connections
                = {connect(line, &QLineEdit::selectionChanged, this, &EditStateTracker::update),
                    connect(line, &QLineEdit::textChanged, this, &EditStateTracker::update)};
        } else if (auto *text = qobject_cast<QTextEdit *>(target)) {
            watchText(text);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(target)) {
            watchText(plain);
        }
        update();
    }

    template<typename Edit>
    void watchText(Edit *edit)
    {
        m_connections = {connect(edit, &Edit::selectionChanged, this, &EditStateTracker::update),
            connect(edit, &Edit::textChanged, this, &EditStateTracker::update),
            connect(edit, &Edit::undoAvailable, this, &EditStateTracker::update),
            connect(edit, &Edit::redoAvailable, this, &EditStateTracker::update)};
    }

    template<typename Edit>
    bool textAllows(const Edit *edit) const
    {
        const bool editable = edit->textInteractionFlags() & Qt::TextEditable;
        const bool selection = edit->textCursor().hasSelection();
        const bool empty = edit->document()->isEmpty();
        if (m_method == "cut") {
            return editable && selection;
        }
        if (m_method == "copy") {
            return selection;
        }
        if (m_method == "paste") {
            return editable && clipboardHasData(false) && edit->canPaste();
        }
        if (m_method == "clear") {
            return editable && !empty;
        }
        if (m_method == "undo") {
            return editable && edit->document()->isUndoAvailable();
        }
        if (m_method == "redo") {
            return editable && edit->document()->isRedoAvailable();
        }
        return !empty;
    }

    bool lineAllows(const QLineEdit *line) const
    {
        const bool editable = !line->isReadOnly();
        // A password field gives nothing away to the clipboard.
        const bool shown = line->echoMode() == QLineEdit::Normal;
        if (m_method == "cut") {
            return editable && shown && line->hasSelectedText();
        }
        if (m_method == "copy") {
            return shown && line->hasSelectedText();
        }
        if (m_method == "paste") {
            return editable && clipboardHasData(true);
        }
        if (m_method == "clear") {
            return editable && !line->text().isEmpty();
        }
        if (m_method == "undo") {
            return editable && line->isUndoAvailable();
        }
        if (m_method == "redo") {
            return editable && line->isRedoAvailable();
        }
        return !line->text().isEmpty();
    }

    void update()
    {
        const QWidget *target = m_target;
        bool enabled = false;
        if (const auto *line = qobject_cast<const QLineEdit *>(target)) {
            enabled = lineAllows(line);
        } else if (const auto *text = qobject_cast<const QTextEdit *>(target)) {
            enabled = textAllows(text);
        } else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(target)) {
            enabled = textAllows(plain);
        } else if (target) {
            const QByteArray signature = m_method + "()";
            enabled = target->metaObject()->indexOfMethod(signature.constData()) >= 0
                && (m_method != "paste" || clipboardHasData(false));
        }
        m_action->setEnabled(enabled);
    }

    QAction *const m_action; // the parent
    const QByteArray m_method;
    QPointer<QWidget> m_target; // the focus widget, or the line edit of a spin box or combo box
    QList<QMetaObject::Connection> m_connections;
};

QAction *createAutomatic(StandardAction id, const char *slot, QObject *parent)
{
    const StandardActionInfo *info = infoPtr(id);
    if (!info) {
        return nullptr;
    }
    const QIcon icon = ZPanelKitIcons::icon(staticString(info->iconName));
    auto *action = new AutomaticAction(
        icon, info->label.toLocalized().toString(), info->shortcutId, slot, parent);
    action->setObjectName(staticString(info->name));
    if (!slot) {
        // Undo and Redo have no slot of their own.
        const char *method = id == Undo ? "undo" : "redo";
        QObject::connect(action, &QAction::triggered, action,
            [action, method]() { action->invokeEditSlot(method); });
    }
    // The bare method name: "cut" of SLOT(cut()).
    const QByteArray method
        = slot ? QByteArray(slot + 1).chopped(2) : QByteArray(id == Undo ? "undo" : "redo");
    new EditStateTracker(action, method.constData());
    if (!info->toolTip.isEmpty()) {
        action->setToolTip(info->toolTip.toLocalized().toString());
    }
    yieldKeysToEditors(action);
    addToActionCollection(parent, action);
    return action;
}

} // namespace

void addToActionCollection(QObject *parent, QAction *action)
{
    if (auto *collection = qobject_cast<ZActionCollection *>(parent)) {
        collection->addAction(action->objectName(), action);
    }
}

QAction *cut(QObject *parent)
{
    return createAutomatic(Cut, SLOT(cut()), parent);
}

QAction *copy(QObject *parent)
{
    return createAutomatic(Copy, SLOT(copy()), parent);
}

QAction *paste(QObject *parent)
{
    return createAutomatic(Paste, SLOT(paste()), parent);
}

QAction *clear(QObject *parent)
{
    return createAutomatic(Clear, SLOT(clear()), parent);
}

QAction *selectAll(QObject *parent)
{
    return createAutomatic(SelectAll, SLOT(selectAll()), parent);
}

QAction *undo(QObject *parent)
{
    return createAutomatic(Undo, nullptr, parent);
}

QAction *redo(QObject *parent)
{
    return createAutomatic(Redo, nullptr, parent);
}

QWidget *editTarget(QWidget *focus)
{
    // The text of a spin box or an editable combo box is in its line edit.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(focus)) {
        if (auto *line = spin->findChild<QLineEdit *>()) {
            return line;
        }
    } else if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->lineEdit()) {
        return combo->lineEdit();
    }
    return focus;
}

} // namespace ZStandardAction

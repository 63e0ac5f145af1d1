// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zacceleratormanager.h"

#include <zlocalizedstring.h>

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>

namespace {

struct Register
{
    QStringList names; // as given, accelerators included
    QSet<QString> plain; // without accelerator markers
};

Register &theRegister()
{
    static Register r;
    return r;
}

} // namespace

void ZAcceleratorManager::addStandardActionNames(const QStringList &names)
{
    Register &r = theRegister();
    for (const QString &name : names) {
        // This comparison includes markers, so "&New" and "N&ew" are both listed while sharing one
        // entry in the plain set.
        if (name.isEmpty() || r.names.contains(name)) {
            continue;
        }
        r.names.append(name);
        r.plain.insert(ZLocalizedString::removeAcceleratorMarker(name));
    }
}

QStringList ZAcceleratorManager::standardActionNames()
{
    return theRegister().names;
}

bool ZAcceleratorManager::isStandardActionName(const QString &text)
{
    return !text.isEmpty()
        && theRegister().plain.contains(ZLocalizedString::removeAcceleratorMarker(text));
}

namespace {

// The position of the accelerator marker in @p text (the "&" of a single "&"), or -1.
int markerPosition(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (text.at(i + 1) == QLatin1Char('&')) {
                ++i; // a literal "&"
                continue;
            }
            return i;
        }
    }
    return -1;
}

bool usable(QChar c)
{
    return c.isLetterOrNumber();
}

// @p text with its accelerator moved to another character not in @p taken; without a free one,
// with none.
QString withFreeAccelerator(const QString &text, const QSet<QChar> &taken)
{
    const int marker = markerPosition(text);
    QString plain = text;
    plain.remove(marker, 1);
    // "(&X)": the letter in brackets stands for the whole label; another letter goes there.
    const bool bracketed = marker > 0 && marker + 2 < text.size()
        && text.at(marker - 1) == QLatin1Char('(') && text.at(marker + 2) == QLatin1Char(')');
    if (bracketed) {
        const int letter = marker; // in plain, where the "&" was
        QString candidates;
        for (int i = 0; i < plain.size(); ++i) {
            const QChar c = plain.at(i);
            if (i != letter && c.unicode() < 128 && usable(c)) {
                candidates += c.toUpper();
            }
        }
        candidates += QLatin1String("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
        for (const QChar c : std::as_const(candidates)) {
            if (!taken.contains(c.toLower())) {
                QString result = text;
                result[marker + 1] = c;
                return result;
            }
        }
        // No letter left: the brackets go with the accelerator.
        return plain.remove(marker - 1, 3);
    }
    // The first letters of words first, then the others, in reading order.
    QList<int> order;
    for (int i = 0; i < plain.size(); ++i) {
        const bool wordStart = i == 0 || !plain.at(i - 1).isLetterOrNumber();
        if (wordStart && usable(plain.at(i))) {
            order.append(i);
        }
    }
    for (int i = 0; i < plain.size(); ++i) {
        if (usable(plain.at(i)) && !order.contains(i)) {
            order.append(i);
        }
    }
    for (const int i : std::as_const(order)) {
        if (i != marker && !taken.contains(plain.at(i).toLower())) {
            return plain.left(i) + QLatin1Char('&') + plain.mid(i);
        }
    }
    return plain;
}

// Set while resolve() changes a text: the change it makes is no news to any managed menu (an
// action in two menus would otherwise have them take turns at changing it).
bool s_changingText = false;

// Makes the accelerators of @p actions unique.
void resolve(const QList<QAction *> &actions)
{
    QList<QAction *> entries;
    for (QAction *action : actions) {
        if (action->isVisible() && !action->isSeparator() && !action->text().isEmpty()) {
            entries.append(action);
        }
    }
    // Standard labels keep their letters first: users know them across applications.
    std::stable_partition(entries.begin(), entries.end(), [](const QAction *action) {
        return ZAcceleratorManager::isStandardActionName(action->text());
    });
    QSet<QChar> taken;
    QList<QAction *> clashing;
    for (QAction *action : std::as_const(entries)) {
        const QChar letter = ZAcceleratorManager::accelerator(action->text());
        if (letter.isNull()) {
            continue;
        }
        if (taken.contains(letter)) {
            clashing.append(action);
        } else {
            taken.insert(letter);
        }
    }
    for (QAction *action : std::as_const(clashing)) {
        const QString text = withFreeAccelerator(action->text(), taken);
        const QChar letter = ZAcceleratorManager::accelerator(text);
        if (!letter.isNull()) {
            taken.insert(letter);
        }
        s_changingText = true;
        action->setText(text);
        s_changingText = false;
    }
}

// Keeps one menu bar or menu (its parent) in order.
class AcceleratorKeeper : public QObject
{
public:
    explicit AcceleratorKeeper(QWidget *widget)
        : QObject(widget)
        , m_widget(widget)
    {
        setObjectName(QStringLiteral("_zpk_accelerator_keeper"));
        if (auto *menu = qobject_cast<QMenu *>(widget)) {
            connect(menu, &QMenu::aboutToShow, this, &AcceleratorKeeper::update);
        }
        widget->installEventFilter(this);
        update();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool changed = event->type() == QEvent::ActionAdded
            || (event->type() == QEvent::ActionChanged && !s_changingText)
            || event->type() == QEvent::ActionRemoved;
        if (watched == m_widget && changed && !m_pending) {
            // Gathered: a menu is often filled entry by entry.
            m_pending = true;
            QTimer::singleShot(0, this, &AcceleratorKeeper::update);
        }
        return false;
    }

    void update()
    {
        m_pending = false;
        const QList<QAction *> actions = m_widget->actions();
        resolve(actions);
        for (QAction *action : actions) {
            if (QMenu *menu = action->menu<QMenu *>()) {
                ZAcceleratorManager::manage(menu);
            }
        }
    }

private:
    QWidget *const m_widget; // the parent
    bool m_pending = false;
};

} // namespace

QChar ZAcceleratorManager::accelerator(const QString &text)
{
    const int marker = markerPosition(text);
    return marker < 0 ? QChar() : text.at(marker + 1).toLower();
}

void ZAcceleratorManager::manage(QWidget *widget)
{
    if (!qobject_cast<QMenu *>(widget) && !qobject_cast<QMenuBar *>(widget)) {
        return;
    }
    if (widget->findChild<QObject *>(
            QStringLiteral("_zpk_accelerator_keeper"), Qt::FindDirectChildrenOnly)) {
        return;
    }
    new AcceleratorKeeper(widget);
}

// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZBUTTONGROUP_H
#define ZBUTTONGROUP_H

#include "zpanelkit_widgetsaddons_export.h"

#include <QGroupBox>

#include <memory>

QT_BEGIN_NAMESPACE
class QAbstractButton;
QT_END_NAMESPACE
class ZButtonGroupPrivate;

/**
 * A group box of exclusive buttons whose value is the position of the checked one.
 *
 * Buttons come in through addButton(), in order; buttons made children of the group box in
 * another way (a form designer) are taken in, in the order of the children, when the group box
 * is polished or first asked for its buttons or its current button. At most one is checked; the
 * arrow keys move the check between them, as in any group of radio buttons.
 *
 * On a settings page the group box binds by object name: "zcfg_Placement" stores current() in
 * the int setting "Placement" and reports edits through changed().
 */
class ZWIDGETSADDONS_EXPORT ZButtonGroup : public QGroupBox
{
    Q_OBJECT
    /// The position of the checked button, -1 when none is checked.
    Q_PROPERTY(int current READ current WRITE setCurrent NOTIFY changed USER true)

public:
    /// A group box without title and without buttons.
    explicit ZButtonGroup(QWidget *parent = nullptr);
    /// A group box titled @p title, without buttons.
    explicit ZButtonGroup(const QString &title, QWidget *parent = nullptr);
    ~ZButtonGroup() override;

    /// The position of the checked button, -1 when none is checked.
    int current() const;
    /**
     * Checks the button at @p index; -1 unchecks every button. A position outside the buttons
     * is refused with a warning and changes nothing. Emits changed() when the check moves.
     */
    void setCurrent(int index);

    /// Adds a radio button showing @p text as the last button; it belongs to the group box.
    QAbstractButton *addButton(const QString &text);
    /**
     * Adds @p button: it becomes a child of the group box (the last one, so the last button,
     * unless it was a child already) and is put into its layout (a vertical one is made when
     * the group box has none). A button already in the group stays where it is.
     */
    void addButton(QAbstractButton *button);

    /// The buttons, in order.
    QList<QAbstractButton *> buttons() const;
    /// The position of @p button, -1 when it is not one of the group's.
    int indexOf(QAbstractButton *button) const;

Q_SIGNALS:
    /// Another button (or none, @p current -1) is checked now, by the user or the program.
    void changed(int current);
    /// The user clicked the button at @p index.
    void clicked(int index);

protected:
    /// Takes in buttons made children in another way, and lets go of buttons taken away.
    void childEvent(QChildEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(ZButtonGroup)
    friend class ZButtonGroupPrivate;
    const std::unique_ptr<ZButtonGroupPrivate> d;
};

#endif

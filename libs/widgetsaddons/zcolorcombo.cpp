// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "zcolorcombo.h"

#include "zsettingwidgets_p.h"

#include <zlocalizedstring.h>

#include <QColorDialog>
#include <QPointer>

#include <utility>

namespace {

// The standard colours with their names, translated when shown.
const struct
{
    Qt::GlobalColor color;
    // ZI18NC_NOOP fills both context and name, which is why each row has two initialisers for
    // three fields. The texts stay untranslated here; colorName() translates them when an entry is
    // built.
    const char *context;
    const char *name;
} s_standardColors[] = {
    {Qt::black, ZI18NC_NOOP("@item:inlistbox color name", "Black")},
    {Qt::white, ZI18NC_NOOP("@item:inlistbox color name", "White")},
    {Qt::darkGray, ZI18NC_NOOP("@item:inlistbox color name", "Dark Gray")},
    {Qt::gray, ZI18NC_NOOP("@item:inlistbox color name", "Gray")},
    {Qt::lightGray, ZI18NC_NOOP("@item:inlistbox color name", "Light Gray")},
    {Qt::red, ZI18NC_NOOP("@item:inlistbox color name", "Red")},
    {Qt::darkRed, ZI18NC_NOOP("@item:inlistbox color name", "Dark Red")},
    {Qt::green, ZI18NC_NOOP("@item:inlistbox color name", "Green")},
    {Qt::darkGreen, ZI18NC_NOOP("@item:inlistbox color name", "Dark Green")},
    {Qt::blue, ZI18NC_NOOP("@item:inlistbox color name", "Blue")},
    {Qt::darkBlue, ZI18NC_NOOP("@item:inlistbox color name", "Dark Blue")},
    {Qt::cyan, ZI18NC_NOOP("@item:inlistbox color name", "Cyan")},
    {Qt::darkCyan, ZI18NC_NOOP("@item:inlistbox color name", "Dark Cyan")},
    {Qt::magenta, ZI18NC_NOOP("@item:inlistbox color name", "Magenta")},
    {Qt::darkMagenta, ZI18NC_NOOP("@item:inlistbox color name", "Dark Magenta")},
    {Qt::yellow, ZI18NC_NOOP("@item:inlistbox color name", "Yellow")},
    {Qt::darkYellow, ZI18NC_NOOP("@item:inlistbox color name", "Dark Yellow")},
};

QList<QColor> standardColors()
{
    QList<QColor> colors;
    for (const auto &entry : s_standardColors) {
        colors.append(QColor(entry.color));
    }
    return colors;
}

// The name of a standard colour in the user's language, the colour's code for any other.
QString colorName(const QColor &color)
{
    for (const auto &entry : s_standardColors) {
        // The match is exact, alpha included: a half-transparent red is not "Red" and is shown by
        // its code.
        if (QColor(entry.color) == color) {
            return zi18ndc("zpanelkit6", entry.context, entry.name).toString();
        }
    }
    return ZSettingWidgets::colorText(color);
}

} // namespace

class ZColorComboPrivate
{
public:
    explicit ZColorComboPrivate(ZColorCombo *qq)
        : q(qq)
    {
    }

    QIcon swatch(const QColor &color) const
    {
        return color.isValid() ? QIcon(ZSettingWidgets::colorSwatchPixmap(color, q->iconSize()))
                               : QIcon();
    }

    // Fills the list anew: entry 0 is "Custom…", and the colour at position i becomes entry i + 1.
    // The other methods rely on this shift. Signals are blocked because clear() and the first
    // addItem() move the current index. The chosen colour survives; show() selects it again,
    // through the custom entry if the new list lacks it.
    void rebuild()
    {
        const QSignalBlocker blocker(q);
        q->clear();
        q->addItem(QIcon(), zi18nd("zpanelkit6", "Custom…").toString());
        for (const QColor &color : std::as_const(colors)) {
            q->addItem(swatch(color), colorName(color), color);
        }
        show(chosen);
    }

    // Makes the entry of @p color current, the custom entry showing it when it is not listed.
    void show(const QColor &color)
    {
        // Keeps setColor() and rebuild() silent. When called from rebuild(), the end of this inner
        // blocker restores the blocked state, not an unblocked one.
        const QSignalBlocker blocker(q);
        const int listed = colors.indexOf(color);
        // Valid only for a colour outside the list, so choosing a listed colour also clears the
        // icon and accessible text of entry 0 below.
        custom = (color.isValid() && listed < 0) ? color : QColor();
        q->setItemIcon(0, swatch(custom));
        q->setItemData(0,
            custom.isValid() ? zi18nd("zpanelkit6", "Custom color %1")
                                   .subs(ZSettingWidgets::colorText(custom))
                                   .toString()
                             : QVariant(),
            Qt::AccessibleTextRole);
        // No entry is current for an invalid colour. In the standard list red is at position 5, so
        // entry 6 becomes current; an unlisted colour selects entry 0. Of duplicates, the first is
        // selected.
        q->setCurrentIndex(!color.isValid() ? -1 : listed >= 0 ? listed + 1 : 0);
    }

    void onActivated(int index)
    {
        // The combo box already shows "Custom…" as current here, while chosen keeps the old value
        // until the dialog is accepted.
        if (index == 0) {
            q->openColorDialog();
            return;
        }
        if (index < 1 || index > colors.size()) {
            return;
        }
        chosen = colors.at(index - 1);
        show(chosen);
        // Sent after show() has returned, since its blocker would swallow the signal.
        Q_EMIT q->activated(chosen);
    }

    ZColorCombo *const q;
    // Holds valid colours only, and is not empty once the constructor has run: setColors() falls
    // back to the standard list.
    QList<QColor> colors;
    QColor chosen; // the value; the current entry shows it
    QColor custom; // shown by the "Custom…" entry; invalid while a listed colour is chosen
    QPointer<QColorDialog> dialog; // a child of the combo box while open
};

ZColorCombo::ZColorCombo(QWidget *parent)
    : QComboBox(parent)
    , d(new ZColorComboPrivate(this))
{
    d->colors = standardColors();
    // Starts with the first standard colour, black; set before rebuild(), which selects it.
    d->chosen = d->colors.value(0);
    d->rebuild();
    // QComboBox emits this signal for user choices only, so the setCurrentIndex() call in show()
    // does not lead back here.
    connect(this, qOverload<int>(&QComboBox::activated), this,
        [this](int index) { d->onActivated(index); });
}

ZColorCombo::~ZColorCombo() = default;

QColor ZColorCombo::color() const
{
    return d->chosen;
}

void ZColorCombo::setColor(const QColor &color)
{
    // Unlike a choice by the user, this emits no activated(). An invalid colour leaves no entry
    // current.
    d->chosen = color;
    d->show(color);
}

bool ZColorCombo::isCustomColor() const
{
    return d->custom.isValid();
}

QList<QColor> ZColorCombo::colors() const
{
    return d->colors;
}

void ZColorCombo::setColors(const QList<QColor> &colors)
{
    d->colors.clear();
    for (const QColor &color : colors) {
        // Invalid colours are dropped, so each entry after the first stands for a real colour.
        if (color.isValid()) {
            d->colors.append(color);
        }
    }
    // An empty list, or one with nothing valid in it, brings the standard colours back.
    if (d->colors.isEmpty()) {
        d->colors = standardColors();
    }
    d->rebuild();
}

void ZColorCombo::openColorDialog()
{
    if (ZSettingWidgets::raiseOpenDialog(d->dialog)) {
        return;
    }
    QColorDialog *dialog = ZSettingWidgets::newColorDialog(this, d->chosen);
    // finished() is used because cancelling needs handling too: the user's click has already made
    // "Custom…" current, and the earlier entry must be restored.
    connect(dialog, &QColorDialog::finished, this, [this, dialog](int result) {
        const QColor picked = dialog->selectedColor();
        if (result == QDialog::Accepted && picked.isValid()) {
            // A picked colour that is in the list selects its own entry, not the custom one,
            // because show() looks it up first.
            d->chosen = picked;
            d->show(picked);
            Q_EMIT activated(picked);
        } else {
            d->show(d->chosen); // back to the entry chosen before
        }
    });
    d->dialog = dialog;
    dialog->open();
}

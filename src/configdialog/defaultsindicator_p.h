// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef DEFAULTSINDICATOR_P_H
#define DEFAULTSINDICATOR_P_H

#include <QObject>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

/**
 * Draws the defaults indicator on the widgets below a root that carry the dynamic property
 * "_zorvan_highlight_neutral", for styles that do not draw it themselves: a tint of the
 * palette's highlight over the widget and a bar of it along the widget's leading edge, in a
 * mark that lies over the widget and lets every event through. A style that draws the indicator
 * says so by carrying the property, set to true, on its QStyle object; its widgets get no mark.
 * A widget inside a marked one (the parts of a composite setting widget) gets none either.
 * Widgets added below the root later are followed.
 */
class DefaultsIndicatorPainter : public QObject
{
public:
    /// Watches @p root and everything below it; a child of @p root.
    explicit DefaultsIndicatorPainter(QWidget *root);
    ~DefaultsIndicatorPainter() override;

    /// The object name of the mark laid over a widget.
    static QString markName();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *widget);
    void refresh(QWidget *widget);
    void refreshBelow(QWidget *widget);

    Q_DISABLE_COPY_MOVE(DefaultsIndicatorPainter)
};

#endif

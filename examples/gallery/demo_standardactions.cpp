// Standard actions: an Edit menu of automatic edit actions. They have no receiver: each acts on
// whichever line or text edit has the keyboard focus.

#include "gallerywindow.h"

#include <zstandardaction.h>

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTextEdit>

namespace {

void installStandardActions(GalleryWindow *window)
{
    QMenu *edit = window->menu(QStringLiteral("edit"), QStringLiteral("&Edit"));
    edit->addAction(ZStandardAction::cut(window));
    edit->addAction(ZStandardAction::copy(window));
    edit->addAction(ZStandardAction::paste(window));
    edit->addSeparator();
    edit->addAction(ZStandardAction::clear(window));
    edit->addAction(ZStandardAction::selectAll(window));

    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    layout->addRow(new QLabel(QStringLiteral(
        "The Edit menu's Cut, Copy, Paste, Clear and Select All act on the field that has the "
        "keyboard focus.")));
    auto *line = new QLineEdit(QStringLiteral("A line to cut from"));
    line->setObjectName(QStringLiteral("standardActionsLine"));
    layout->addRow(QStringLiteral("Line edit:"), line);
    auto *text = new QTextEdit;
    text->setObjectName(QStringLiteral("standardActionsText"));
    text->setPlainText(QStringLiteral("Some text to select all of,\nand paste elsewhere."));
    layout->addRow(QStringLiteral("Text edit:"), text);
    window->tabs()->addTab(page, QStringLiteral("Standard actions"));

    window->addScreenshot(QStringLiteral("standardactions-edit-menu"), [edit](const QString &path) {
        edit->adjustSize();
        return GalleryWindow::grabToFile(edit, path);
    });
}

} // namespace

GALLERY_DEMO(1, "standardactions", installStandardActions);

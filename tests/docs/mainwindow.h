// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef ZPK_DOC_EXAMPLE_MAINWINDOW_H
#define ZPK_DOC_EXAMPLE_MAINWINDOW_H

#include <QMainWindow>

QT_BEGIN_NAMESPACE
class QUrl;
QT_END_NAMESPACE

// The application's main window that the manual's fragments stand in: the functions its
// examples connect to.
class MainWindow : public QMainWindow
{
public:
    MainWindow();
    ~MainWindow() override;

    void applySettings();
    void applyWidth(int width);
    void configure();
    void configureShortcuts();
    void newDocument();
    void openDocument(const QUrl &url);
    void reloadWithEncoding(const QString &encoding);
    void save();
    void showOpenDialog();
};

#endif

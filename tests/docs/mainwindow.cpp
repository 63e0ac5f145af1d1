// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#include "mainwindow.h"

#include <QUrl>

// Empty bodies give the manual's fragments something to link against: calling one of these
// functions changes nothing, and the window keeps the state QMainWindow gave it.
MainWindow::MainWindow() = default;
MainWindow::~MainWindow() = default;

void MainWindow::applySettings() { }
void MainWindow::applyWidth(int) { }
void MainWindow::configure() { }
void MainWindow::configureShortcuts() { }
void MainWindow::newDocument() { }
void MainWindow::openDocument(const QUrl &) { }
void MainWindow::reloadWithEncoding(const QString &) { }
void MainWindow::save() { }
void MainWindow::showOpenDialog() { }

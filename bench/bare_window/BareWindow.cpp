// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up time and memory: an empty Qt Widgets window of the
// program's size and title, built with the same compiler and flags. It
// reports its first painted frame as the program does.
#include <QApplication>
#include <QWidget>

#include "app/qt/process/FirstPaintReport.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kestrune"));
    window.setFixedSize(485, 298);
    ReportFirstPaintIfAsked(window);
    window.show();
    return QApplication::exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/adapters/MessageBoxErrorSink.h"

#include <QApplication>
#include <QMessageBox>

// Shows the error over the active window and returns only once the operator has closed the modal
// box.
void MessageBoxErrorSink::ShowError(const std::string& caption, const std::string& message) {
    QMessageBox::critical(QApplication::activeWindow(), QString::fromStdString(caption),
                          QString::fromStdString(message));
}

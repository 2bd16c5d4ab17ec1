// SPDX-License-Identifier: GPL-3.0-or-later
// The operator's context menus and small dialogs in the real window: a
// right click on a view opens its menu, a command is picked in it, and the
// dialog it opens is filled in and accepted as the operator does.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <string>

#include "EventLoop.h"

// Right-clicks the widget in its middle and picks the command in the menu
// that opens; false when no menu opens or it has no such command.
inline bool PickInContextMenu(QWidget& widget, const std::string& command) {
    const QPoint middle = widget.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, middle, widget.mapToGlobal(middle));
    QApplication::sendEvent(&widget, &click);
    QMenu* menu = nullptr;
    if (!RunUntil(
            [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); })) {
        return false;
    }
    for (QAction* action : menu->actions()) {
        if (action->text().toStdString() == command) {
            action->trigger();
            menu->close();
            return true;
        }
    }
    menu->close();
    return false;
}

// The dialog of that name over the window once it is shown; nullptr when it
// does not come.
inline QDialog* AwaitDialog(QWidget& window, const char* name) {
    QDialog* dialog = nullptr;
    RunUntil([&] {
        dialog = window.findChild<QDialog*>(QString::fromLatin1(name));
        return dialog != nullptr && dialog->isVisible();
    });
    return dialog;
}

// Presses the dialog's OK and waits until it has gone.
inline void Accept(QDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    const QPointer<QDialog> open(&dialog);
    buttons->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(RunUntil([&] { return open.isNull() || !open->isVisible(); }));
}

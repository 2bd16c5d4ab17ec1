// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/ContextMenu.h"

#include <QMenu>
#include <QWidget>

// Hooks up a handler that builds a fresh menu at each request, so changed commands show at the
// next opening. Whether the view gets a menu at all is settled once, by the list as it stands
// here. The control and the guard are held by reference and must outlive the view.
void InstallContextMenu(Control& control, HandlerGuard& guard, QWidget& view) {
    if (control.ContextMenu.empty()) {
        return;
    }
    // Children that have no menu of their own pass the request up to here.
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&view, &QWidget::customContextMenuRequested, &view,
                     [&control, &guard, &view](const QPoint& at) {
                         auto* menu = new QMenu(&view);
                         menu->setObjectName(QString::fromStdString(control.Name() + ".Menu"));
                         // Without this each closed menu would stay on as a child of the view.
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         for (const Control::MenuCommand& command : control.ContextMenu) {
                             const auto run = command.run;
                             menu->addAction(QString::fromStdString(command.text), &view,
                                             [&guard, run] { guard.Run(run); });
                         }
                         menu->popup(view.mapToGlobal(at));
                     });
}

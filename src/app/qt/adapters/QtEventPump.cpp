// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/adapters/QtEventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>

// Lets a waiting handler run Qt's events a pass at a time, sleeping when none is pending; once the
// program quits or its last window closes, terminated_ makes further passes return at once.
QtEventPump::QtEventPump() {
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &QtEventPump::Terminate);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::lastWindowClosed, this, &QtEventPump::Terminate);
    }
}

void QtEventPump::ProcessPendingEvents() {
    if (terminated_) {
        return;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

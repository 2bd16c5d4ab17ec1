// SPDX-License-Identifier: GPL-3.0-or-later
#include "EventLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <chrono>
#include <thread>

// Polls the Qt event queue on the calling thread, with a millisecond's sleep between rounds, until
// a condition holds, 20 seconds have passed or a given span is over.
bool RunUntil(const std::function<bool()>& done) {
    QDeadlineTimer giveUp(20000);
    while (!done()) {
        if (giveUp.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void RunFor(std::chrono::milliseconds span) {
    QDeadlineTimer end(span);
    while (!end.hasExpired()) {
        // The limit of 10 ms keeps a steady flow of events from holding the loop far beyond the
        // span.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

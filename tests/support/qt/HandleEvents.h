// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the Qt event loop of a GUI test until something has happened.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

// Handles events until the condition holds or a generous limit passes;
// tells whether it holds, so that a lost event fails the test instead of
// hanging it.
template <typename Condition>
bool HandleEventsUntil(Condition condition) {
    QElapsedTimer limit;
    limit.start();
    while (!condition() && limit.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condition();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// An event loop stand-in for handlers that wait: each wait runs the test's
// script for the next event.
#pragma once

#include <functional>

#include "eventloop/EventPump.h"

class FakeEventPump : public EventPump {
  public:
    // Runs as the next event of every wait. Without it, a wait ends the
    // application so that no test can hang.
    std::function<void()> nextEvent;
    bool terminated = false;
    int waits = 0;

    void ProcessPendingEvents() override {
        ++waits;
        if (nextEvent) {
            nextEvent();
        } else {
            terminated = true;
        }
    }
    bool Terminated() const override { return terminated; }
};

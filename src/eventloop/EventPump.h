// SPDX-License-Identifier: GPL-3.0-or-later
// What a handler that waits needs of the event loop.
#pragma once

class EventPump {
  public:
    virtual ~EventPump() = default;
    // Handles the pending window events; if there are none, sleeps until the
    // next one arrives and handles it. Never spins.
    virtual void ProcessPendingEvents() = 0;
    // True once the application is closing.
    virtual bool Terminated() const = 0;
};

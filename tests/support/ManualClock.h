// SPDX-License-Identifier: GPL-3.0-or-later
// A timer factory whose time only moves when the test advances it. Ticks
// fire in time order; a timer started during a tick is honoured in the same
// Advance.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "eventloop/TimerDriver.h"

class ManualClock : public TimerFactory {
  public:
    std::unique_ptr<TimerDriver> CreateTimer(std::function<void()> tick) override;

    std::int64_t Now() const { return now_; }
    void Advance(std::int64_t ms);
    int RunningTimers() const;

  private:
    struct Entry {
        std::function<void()> tick;
        bool running = false;
        int interval = 0;
        std::int64_t due = 0;
        bool alive = true;
    };
    class Driver;

    std::int64_t now_ = 0;
    std::vector<std::shared_ptr<Entry>> entries_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// What a timer needs of the event loop: a periodic tick on the window's
// thread. The real loop and the tests' manual clock both provide it.
#pragma once

#include <functional>
#include <memory>

class TimerDriver {
  public:
    virtual ~TimerDriver() = default;
    // (Re)starts the period: the first tick comes interval_ms from now.
    virtual void Start(int intervalMs) = 0;
    // No tick comes after this returns.
    virtual void Stop() = 0;
};

class TimerFactory {
  public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<TimerDriver> CreateTimer(std::function<void()> tick) = 0;
};

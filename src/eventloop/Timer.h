// SPDX-License-Identifier: GPL-3.0-or-later
// A window timer: while Enabled and Interval is not 0, OnTimeout runs every
// Interval milliseconds on the window's thread. Setting Enabled or Interval
// to a new value restarts the period; the same value changes nothing.
// A new timer is disabled with an Interval of 1000 ms.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Uncopyable.h"
#include "eventloop/HandlerGuard.h"
#include "eventloop/TimerDriver.h"

class Timer : public Uncopyable {
  public:
    // Each tick runs OnTimeout through the guard.
    Timer(std::string name, TimerFactory& factory, HandlerGuard& guard);

    const std::string& Name() const { return name_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int intervalMs);

    std::function<void()> OnTimeout;

  private:
    void Restart();
    void Tick();

    std::string name_;
    HandlerGuard& guard_;
    bool enabled_ = false;
    int interval_ = 1000;
    std::unique_ptr<TimerDriver> driver_;
};

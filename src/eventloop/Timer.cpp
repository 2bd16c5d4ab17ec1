// SPDX-License-Identifier: GPL-3.0-or-later
#include "eventloop/Timer.h"

#include "eventloop/HandlerGuard.h"

// Runs OnTimeout from a driver's periodic ticks, inside the guard, so an escaping error does not
// reach the driver. The setters and the constructor leave starting and stopping to Restart.
Timer::Timer(std::string name, TimerFactory& factory, HandlerGuard& guard)
    : name_(std::move(name)), guard_(guard), driver_(factory.CreateTimer([this] { Tick(); })) {
    Restart();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    Restart();
}

void Timer::SetInterval(int intervalMs) {
    if (intervalMs == interval_) {
        return;
    }
    interval_ = intervalMs;
    Restart();
}

void Timer::Restart() {
    driver_->Stop();
    // An interval of 0 or less leaves the driver stopped although Enabled stays true.
    if (enabled_ && interval_ > 0) {
        driver_->Start(interval_);
    }
}

void Timer::Tick() {
    if (!enabled_ || !OnTimeout) {
        return;
    }
    guard_.Run([this] { OnTimeout(); });
}

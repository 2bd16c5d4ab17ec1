// SPDX-License-Identifier: GPL-3.0-or-later
// Timers on Qt's event loop: each tick runs on the GUI thread, and a timer
// that has been stopped ticks no more.
#pragma once

#include "eventloop/TimerDriver.h"

class QtTimerFactory : public TimerFactory {
  public:
    std::unique_ptr<TimerDriver> CreateTimer(std::function<void()> tick) override;
};

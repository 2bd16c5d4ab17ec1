// SPDX-License-Identifier: GPL-3.0-or-later
// A token bucket on the window's timers: up to `burst` takes at once, then
// one more for each `refillMs` that passes. A take beyond that is refused,
// and the caller drops what it would have done; nothing is kept for later.
#pragma once

#include "base/Uncopyable.h"
#include "eventloop/HandlerGuard.h"
#include "eventloop/Timer.h"
#include "eventloop/TimerDriver.h"

class RateLimiter : public Uncopyable {
  public:
    RateLimiter(int burst, int refillMs, TimerFactory& timers, HandlerGuard& guard);

    // True, using up one token, when one is left.
    bool TryTake();
    int Tokens() const { return tokens_; }

  private:
    const int burst_;
    int tokens_;
    // Runs while the bucket is not full; each tick puts one token back.
    Timer refill_;
};

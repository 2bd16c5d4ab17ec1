// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/RateLimiter.h"

// Starts with a full bucket and lets the timer run only while tokens are missing.
RateLimiter::RateLimiter(int burst, int refillMs, TimerFactory& timers, HandlerGuard& guard)
    : burst_(burst), tokens_(burst), refill_("refill", timers, guard) {
    refill_.SetInterval(refillMs);
    refill_.OnTimeout = [this] {
        ++tokens_;
        refill_.SetEnabled(tokens_ < burst_);
    };
}

bool RateLimiter::TryTake() {
    if (tokens_ == 0) {
        return false;
    }
    --tokens_;
    // Changes nothing if the timer already runs, so frequent takes do not put off the next token.
    refill_.SetEnabled(true);
    return true;
}

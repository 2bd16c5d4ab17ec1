/*
 * Turns a driver's periodic ticks into OnTimer calls. Each real change of the enabled state or the
 * interval goes through Restart, and errors from the handler end in Application.
 */
#include "controls/Timer.h"

#include "controls/Application.h"

TTimer::TTimer(std::string name, TimerFactory& factory)
    : name_(std::move(name)), driver_(factory.CreateTimer([this] { Tick(); })) {
    Restart();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    Restart();
}

void TTimer::SetInterval(int interval_ms) {
    if (interval_ms == interval_) {
        return;
    }
    interval_ = interval_ms;
    Restart();
}

void TTimer::Restart() {
    // Stopping first makes a change begin a whole new period.
    driver_->Stop();
    if (enabled_ && interval_ > 0) {
        driver_->Start(interval_);
    }
}

void TTimer::Tick() {
    if (!enabled_ || !OnTimer) {
        return;
    }
    Application.Run([this] { OnTimer(this); });
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ManualClock.h"

#include <algorithm>

// Keeps fake timers in entries that the clock's list and the Driver share. The Driver sets an
// entry's flags and due time, and Advance runs the ticks. A destroyed Driver marks its entry dead
// but leaves it in the list, and Start reads the clock, which must still exist then.
class ManualClock::Driver : public TimerDriver {
  public:
    Driver(ManualClock& clock, std::shared_ptr<Entry> entry)
        : clock_(clock), entry_(std::move(entry)) {}
    ~Driver() override { entry_->alive = false; }
    void Start(int intervalMs) override {
        entry_->running = true;
        entry_->interval = intervalMs;
        entry_->due = clock_.now_ + intervalMs;
    }
    void Stop() override { entry_->running = false; }

  private:
    ManualClock& clock_;
    std::shared_ptr<Entry> entry_;
};

std::unique_ptr<TimerDriver> ManualClock::CreateTimer(std::function<void()> tick) {
    auto entry = std::make_shared<Entry>();
    entry->tick = std::move(tick);
    entries_.push_back(entry);
    return std::make_unique<Driver>(*this, entry);
}

void ManualClock::Advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    for (;;) {
        std::shared_ptr<Entry> next;
        for (const auto& e : entries_) {
            if (e->alive && e->running && e->due <= target && (!next || e->due < next->due)) {
                next = e;
            }
        }
        if (!next) {
            break;
        }
        now_ = next->due;
        // The next due time is set before the tick, so a Stop or Start inside the tick has the
        // last word. With an interval of 10, Advance(25) from 0 ticks at 10 and 20 and ends at 25.
        next->due += next->interval;
        next->tick();
    }
    now_ = target;
}

int ManualClock::RunningTimers() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const auto& e) { return e->alive && e->running; }));
}

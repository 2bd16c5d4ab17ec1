// SPDX-License-Identifier: GPL-3.0-or-later
#include "eventloop/adapters/QtTimerFactory.h"

#include <QObject>
#include <QTimer>

namespace {

// Wraps a QTimer so that each timeout calls the stored tick. The connected lambda holds the
// driver's address, which stays valid because the timer is a member and goes with it.
class QtTimerDriver : public TimerDriver {
  public:
    explicit QtTimerDriver(std::function<void()> tick) : tick_(std::move(tick)) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick_(); });
    }

    void Start(int intervalMs) override {
        // QTimer takes an interval of 0 as a timeout on every pass of the event loop, so it is
        // stopped instead.
        if (intervalMs <= 0) {
            timer_.stop();
            return;
        }
        timer_.start(intervalMs);
    }

    void Stop() override { timer_.stop(); }

  private:
    std::function<void()> tick_;
    QTimer timer_;
};

}  // namespace

std::unique_ptr<TimerDriver> QtTimerFactory::CreateTimer(std::function<void()> tick) {
    return std::make_unique<QtTimerDriver>(std::move(tick));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/FirstPaintReport.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Prints the monotonic time of a window's first paint when an environment variable asks for it. An
// event filter on the window notices the first paint event and queues a zero timer, which prints
// the line after that event and then takes the filter off again.
class FirstPaintWatch : public QObject {
  public:
    // The window is the parent and deletes the watch with itself.
    explicit FirstPaintWatch(QWidget& window) : QObject(&window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            // Set at once, because further paint events can arrive before the timer fires and
            // would print more lines.
            seen_ = true;
            // Printed once the paint has been handled and flushed.
            QTimer::singleShot(0, this, [this, watched] {
                timespec now{};
                ::clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-paint %lld.%09ld\n", static_cast<long long>(now.tv_sec),
                            now.tv_nsec);
                std::fflush(stdout);
                watched->removeEventFilter(this);
            });
        }
        // False lets the event go on to the window, which still has to paint itself.
        return false;
    }

  private:
    bool seen_ = false;
};

}  // namespace

void ReportFirstPaintIfAsked(QWidget& window) {
    // Only the variable's presence counts; an empty value also turns the report on.
    if (std::getenv("KESTRUNE_REPORT_FIRST_PAINT") == nullptr) {
        return;
    }
    window.installEventFilter(new FirstPaintWatch(window));
}

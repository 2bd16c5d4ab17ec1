// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/WindJog.h"

namespace {

// Winds by repeated LOCATE: a press lights its button and starts a timer, and each tick moves the
// shared position five seconds, normalises and shows it, and sends the recorder there. The step
// stays stored after the press, because the release uses it for one more move. On reaching zero
// the tick ends the timer itself and then calls OnEndAtZero if one is set.
constexpr std::int8_t RewindStep = -5;
constexpr std::int8_t ForwardStep = 5;

bool AtZero(const TimecodePosition& p) {
    return p.Hours == 0 && p.Minutes == 0 && p.Seconds == 0;
}

}  // namespace

WindJog::WindJog(SpeedButton& rewind, SpeedButton& fastForward, TimecodeDisplay& timecode,
                 const MachineConfig& config, TimerFactory& timers, HandlerGuard& guard)
    : rewind_(rewind),
      fastForward_(fastForward),
      timecode_(timecode),
      config_(config),
      timer_("WindJog", timers, guard) {
    timer_.OnTimeout = [this] { Tick(); };
}

void WindJog::OnRewindPress() {
    Start(rewind_, RewindStep);
}

void WindJog::OnFastForwardPress() {
    Start(fastForward_, ForwardStep);
}

void WindJog::Start(SpeedButton& button, std::int8_t step) {
    if (!config_.WindsByLocating()) {
        return;
    }
    button.SetDown(true);
    timer_.SetInterval(Interval);
    step_ = step;
    timer_.SetEnabled(true);
}

void WindJog::Tick() {
    TimecodePosition& p = timecode_.Position();
    p.Seconds = AddWrapped(p.Seconds, step_);
    timecode_.NormalizeAndShow();
    timecode_.LocateHere();
    // Tested after normalising: a rewind from 0:00:03 gives -2 seconds, which only
    // NormalizeAndShow turns into zero.
    if (AtZero(p)) {
        p.Frames = 0;
        timer_.SetEnabled(false);
        timecode_.LocateHere();
        if (OnEndAtZero) {
            OnEndAtZero();
        }
    }
}

void WindJog::OnWindRelease() {
    if (timer_.Enabled()) {
        timer_.SetEnabled(false);
    }
    if (!config_.WindsByLocating()) {
        return;
    }
    TimecodePosition& p = timecode_.Position();
    // A press too short for a tick still moves one step this way, such as 0:00:10 to 0:00:15 going
    // forward.
    p.Seconds = AddWrapped(p.Seconds, step_);
    timecode_.NormalizeAndShow();
    timecode_.LocateHere();
}

void WindJog::StopByButton() {
    timer_.SetEnabled(false);
    timecode_.LocateHere();
}

void WindJog::StopByKeyboard() {
    timecode_.LocateHere();
}

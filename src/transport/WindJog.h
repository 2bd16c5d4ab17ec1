// SPDX-License-Identifier: GPL-3.0-or-later
// The wind jog of "HD24", whose recorder cannot wind: while RW or FF is held
// the position moves five seconds every 200 ms and the recorder is located
// there; at zero the jog ends by itself. Every release over a wind button
// makes one last step.
#pragma once

#include <cstdint>
#include <functional>

#include "controls/SpeedButton.h"
#include "eventloop/Timer.h"
#include "recording/MachineConfig.h"
#include "transport/TimecodeDisplay.h"

class WindJog {
  public:
    // Milliseconds between two jog steps.
    static constexpr int Interval = 200;

    WindJog(SpeedButton& rewind, SpeedButton& fastForward, TimecodeDisplay& timecode,
            const MachineConfig& config, TimerFactory& timers, HandlerGuard& guard);

    // Runs when a jog ends at zero, to release the transport lamps.
    std::function<void()> OnEndAtZero;

    // The button is set down here; a left press's own toggle follows and
    // sets it up again.
    void OnRewindPress();
    void OnFastForwardPress();
    void OnWindRelease();

    bool Running() const { return timer_.Enabled(); }
    // The STOP button ends a running jog and locates; the keyboard's stop
    // only locates and lets the jog go on.
    void StopByButton();
    void StopByKeyboard();

    // The seconds each step adds: -1 until a jog first starts, then -5
    // (rewind) or +5 (fast forward); it keeps its last value after a jog.
    std::int8_t Step() const { return step_; }
    Timer& StepTimer() { return timer_; }

  private:
    void Start(SpeedButton& button, std::int8_t step);
    void Tick();

    SpeedButton& rewind_;
    SpeedButton& fastForward_;
    TimecodeDisplay& timecode_;
    const MachineConfig& config_;
    Timer timer_;
    std::int8_t step_ = -1;
};

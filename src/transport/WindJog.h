// SPDX-License-Identifier: GPL-3.0-or-later
// The wind jog of "HD24", whose recorder cannot wind: while RW or FF is held
// the position moves one wind step every 200 ms and the recorder is located
// there; at zero the jog ends by itself and the lamps go out. Every release
// over a wind button makes one last step.
#pragma once

#include <cstdint>

#include "eventloop/Timer.h"
#include "model/RecorderModel.h"
#include "recording/MachineConfig.h"

class RecorderCommands;

class WindJog {
  public:
    // Milliseconds between two jog steps.
    static constexpr int Interval = 200;

    WindJog(RecorderModel& model, RecorderCommands& commands, const MachineConfig& config,
            TimerFactory& timers, HandlerGuard& guard);

    // The button's lamp is lit here; a left press's own turn-over follows
    // and puts it out again.
    void OnRewindPress();
    void OnFastForwardPress();
    void OnWindRelease();
    // A held wind key, whose press made its first step: the steps go on
    // until End, with no last step and no lamp of their own.
    void Hold(std::int8_t step);

    bool Running() const { return timer_.Enabled(); }
    // Ends a running jog where it is.
    void End() { timer_.SetEnabled(false); }

    // The seconds each step adds: -1 until a jog first starts, then -5
    // (rewind) or +5 (fast forward); it keeps its last value after a jog.
    std::int8_t Step() const { return step_; }
    Timer& StepTimer() { return timer_; }

  private:
    void Start(Lamp lamp, std::int8_t step);
    void Tick();

    RecorderModel& model_;
    RecorderCommands& commands_;
    const MachineConfig& config_;
    Timer timer_;
    std::int8_t step_ = -1;
};

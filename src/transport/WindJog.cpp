// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/WindJog.h"

#include "commands/RecorderCommands.h"

namespace {

// Frames are left out: the position counts as zero anywhere within its first second.
bool AtZero(const TimecodePosition& p) {
    return p.Hours == 0 && p.Minutes == 0 && p.Seconds == 0;
}

}  // namespace

WindJog::WindJog(RecorderModel& model, RecorderCommands& commands, const MachineConfig& config,
                 TimerFactory& timers, HandlerGuard& guard)
    : model_(model), commands_(commands), config_(config), timer_("WindJog", timers, guard) {
    timer_.OnTimeout = [this] { Tick(); };
}

void WindJog::OnRewindPress() {
    Start(Lamp::Rewind, -RecorderCommands::WindStepSeconds);
}

void WindJog::OnFastForwardPress() {
    Start(Lamp::FastForward, RecorderCommands::WindStepSeconds);
}

void WindJog::Start(Lamp lamp, std::int8_t step) {
    if (!config_.WindsByLocating()) {
        return;
    }
    model_.SetLamp(lamp, true);
    timer_.SetInterval(Interval);
    // Set only once the configuration check has passed, so a press on a machine that winds by
    // itself leaves the old step.
    step_ = step;
    timer_.SetEnabled(true);
}

void WindJog::Hold(std::int8_t step) {
    if (!config_.WindsByLocating()) {
        return;
    }
    timer_.SetInterval(Interval);
    step_ = step;
    timer_.SetEnabled(true);
}

void WindJog::Tick() {
    commands_.WindStep(step_);
    // Tested after the step, so the tick that brings the position to zero also ends the jog.
    if (AtZero(model_.Position())) {
        timer_.SetEnabled(false);
        commands_.LocateHere();
        commands_.ReleaseLamps();
    }
}

void WindJog::OnWindRelease() {
    if (timer_.Enabled()) {
        timer_.SetEnabled(false);
    }
    if (!config_.WindsByLocating()) {
        return;
    }
    // Runs whether or not the timer was still on. Fast forward held for 450 ms steps at 200 and
    // 400 and once more here, 15 seconds in all.
    commands_.WindStep(step_);
}

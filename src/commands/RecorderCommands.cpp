// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/RecorderCommands.h"

#include "transport/TimecodeSpinEdit.h"

RecorderCommands::RecorderCommands(RecorderModel& model, Recorder& recorder,
                                   const MachineConfig& config, TimerFactory& timers,
                                   HandlerGuard& guard)
    : model_(model),
      recorder_(recorder),
      config_(config),
      jog_(model, *this, config, timers, guard) {}

void RecorderCommands::Play() {
    recorder_.Play();
    model_.ReleaseLamps();
}

void RecorderCommands::Stop() {
    if (jog_.Running()) {
        LocateHere();
    } else {
        recorder_.Stop();
    }
    model_.ReleaseLamps();
}

void RecorderCommands::Rewind() {
    if (!config_.WindsByLocating()) {
        recorder_.Rewind();
    }
    model_.ReleaseLamps();
}

void RecorderCommands::FastForward() {
    if (!config_.WindsByLocating()) {
        recorder_.FastForward();
    }
    model_.ReleaseLamps();
}

void RecorderCommands::Record() {
    recorder_.Record();
    model_.ReleaseLamps();
}

void RecorderCommands::Eject() {
    recorder_.Eject();
    model_.ReleaseLamps();
}

void RecorderCommands::Unthread() {
    recorder_.Unthread();
    model_.SetLamp(Lamp::Stop, true);
}

void RecorderCommands::ReleaseLamps() {
    model_.ReleaseLamps();
}

void RecorderCommands::Wind(int direction) {
    if (config_.WindsByLocating()) {
        WindStep(direction < 0 ? -WindStepSeconds : WindStepSeconds);
    } else if (direction < 0) {
        recorder_.Rewind();
    } else {
        recorder_.FastForward();
    }
}

void RecorderCommands::WindStep(int seconds) {
    TimecodePosition p = model_.Position();
    p.Seconds = AddWrapped(p.Seconds, seconds);
    model_.SetPosition(Normalized(p));
    LocateHere();
}

void RecorderCommands::Locate(const LocateTime& at) {
    recorder_.Locate(at);
}

void RecorderCommands::LocateHere() {
    const TimecodePosition& p = model_.Position();
    recorder_.Locate({static_cast<Byte>(p.Hours), static_cast<Byte>(p.Minutes),
                      static_cast<Byte>(p.Seconds), static_cast<Byte>(p.Frames)});
}

void RecorderCommands::Capture(std::size_t row) {
    const TimecodePosition& p = model_.Position();
    model_.SetMemoryTime(
        row, MillisecondsOf({static_cast<Byte>(p.Hours), static_cast<Byte>(p.Minutes),
                             static_cast<Byte>(p.Seconds), static_cast<Byte>(p.Frames)}));
}

void RecorderCommands::LocateMemory(std::size_t row) {
    const TimecodeBytes at = TimecodeOf(model_.Memory(row).milliseconds);
    Locate({at.Hours, at.Minutes, at.Seconds, at.Frames});
}

void RecorderCommands::ToggleTrack(std::size_t slot) {
    model_.ToggleTrack(slot);
    SendArming();
}

void RecorderCommands::ArmAll() {
    model_.SetArmed(TrackSet().set());
    SendArming();
}

void RecorderCommands::SafeAll() {
    model_.SetArmed({});
    SendArming();
}

void RecorderCommands::SendArming() {
    if (const MachineSetup* setup = config_.Setup()) {
        recorder_.ArmTracks(model_.Armed(), setup->machines);
    }
}

void RecorderCommands::SetRecordMode(RecordMode mode, bool on) {
    recorder_.SetRecordMode(mode, on);
    model_.SetMode(mode, false);
}

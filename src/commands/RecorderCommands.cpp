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

SendResult RecorderCommands::Play() {
    const SendResult sent = recorder_.Play();
    model_.ReleaseLamps();
    return sent;
}

SendResult RecorderCommands::Stop() {
    const SendResult sent = jog_.Running() ? LocateHere() : recorder_.Stop();
    model_.ReleaseLamps();
    return sent;
}

std::optional<SendResult> RecorderCommands::Rewind() {
    std::optional<SendResult> sent;
    if (!config_.WindsByLocating()) {
        sent = recorder_.Rewind();
    }
    model_.ReleaseLamps();
    return sent;
}

std::optional<SendResult> RecorderCommands::FastForward() {
    std::optional<SendResult> sent;
    if (!config_.WindsByLocating()) {
        sent = recorder_.FastForward();
    }
    model_.ReleaseLamps();
    return sent;
}

SendResult RecorderCommands::Record() {
    const SendResult sent = recorder_.Record();
    model_.ReleaseLamps();
    return sent;
}

SendResult RecorderCommands::Eject() {
    const SendResult sent = recorder_.Eject();
    model_.ReleaseLamps();
    return sent;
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

void RecorderCommands::HoldWind(int direction) {
    Wind(direction);
    jog_.Hold(static_cast<std::int8_t>(direction < 0 ? -WindStepSeconds : WindStepSeconds));
}

void RecorderCommands::ReleaseWind() {
    jog_.End();
}

void RecorderCommands::WindStep(int seconds) {
    TimecodePosition p = model_.Position();
    p.Seconds = AddWrapped(p.Seconds, seconds);
    model_.SetPosition(Normalized(p));
    LocateHere();
}

SendResult RecorderCommands::Locate(const LocateTime& at) {
    return recorder_.Locate(at);
}

SendResult RecorderCommands::LocateHere() {
    const TimecodePosition& p = model_.Position();
    return recorder_.Locate({static_cast<Byte>(p.Hours), static_cast<Byte>(p.Minutes),
                             static_cast<Byte>(p.Seconds), static_cast<Byte>(p.Frames)});
}

void RecorderCommands::Capture(std::size_t row) {
    const TimecodePosition& p = model_.Position();
    model_.SetMemoryTime(
        row, MillisecondsOf({static_cast<Byte>(p.Hours), static_cast<Byte>(p.Minutes),
                             static_cast<Byte>(p.Seconds), static_cast<Byte>(p.Frames)}));
}

SendResult RecorderCommands::LocateMemory(std::size_t row) {
    const TimecodeBytes at = TimecodeOf(model_.Memory(row).milliseconds);
    return Locate({at.Hours, at.Minutes, at.Seconds, at.Frames});
}

std::optional<SendResult> RecorderCommands::ToggleTrack(std::size_t slot) {
    model_.ToggleTrack(slot);
    return SendArming();
}

std::optional<SendResult> RecorderCommands::ArmAll() {
    model_.SetArmed(TrackSet().set());
    return SendArming();
}

std::optional<SendResult> RecorderCommands::SafeAll() {
    model_.SetArmed({});
    return SendArming();
}

std::optional<SendResult> RecorderCommands::SendArming() {
    if (const MachineSetup* setup = config_.Setup()) {
        return recorder_.ArmTracks(model_.Armed(), setup->machines);
    }
    return std::nullopt;
}

SendResult RecorderCommands::SetRecordMode(RecordMode mode, bool on) {
    const SendResult sent = recorder_.SetRecordMode(mode, on);
    model_.SetMode(mode, false);
    return sent;
}

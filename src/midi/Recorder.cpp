// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/Recorder.h"

#include <array>
#include <string>
#include <string_view>

#include "midi/MmcMessages.h"

namespace {

// The field one record mode writes, with its two values. Off is not always zero: leaving Rehearse
// writes RecordModeRecord, 0x01.
struct RecordModeField {
    MmcField field;
    Byte on;
    Byte off;
};

// By RecordMode, in its order.
constexpr std::array<RecordModeField, 3> RecordModeFields = {{
    {MmcField::GlobalMonitor, MonitorOn, MonitorOff},
    {MmcField::RecordMonitor, MonitorOn, MonitorAuto},
    {MmcField::RecordMode, RecordModeRehearse, RecordModeRecord},
}};

}  // namespace

SendResult MmcSender::Send(std::span<const Byte> message) {
    return port_.Send(message);
}

// Runs the callback before the verb returns to its caller. Each verb passes here once, whatever
// the number of messages.
SendResult Recorder::Answer(SendResult result) {
    if (OnAnswered) {
        OnAnswered(result);
    }
    return result;
}

SendResult Recorder::Send(std::span<const Byte> message) {
    return Answer(sender_.Send(message));
}

SendResult Recorder::Command(MmcCommand command) {
    return Send(CommandMessage(devices_.commands, command));
}

SendResult Recorder::Play() {
    return Command(MmcCommand::DeferredPlay);
}

SendResult Recorder::Stop() {
    return Command(MmcCommand::Pause);
}

SendResult Recorder::Pause() {
    return Command(MmcCommand::Pause);
}

SendResult Recorder::Rewind() {
    return Command(MmcCommand::Rewind);
}

SendResult Recorder::FastForward() {
    return Command(MmcCommand::FastForward);
}

SendResult Recorder::Record() {
    return Command(MmcCommand::RecordStrobe);
}

SendResult Recorder::Eject() {
    return Command(MmcCommand::Eject);
}

SendResult Recorder::Unthread() {
    return Send(MakerUnthread);
}

SendResult Recorder::Locate(const LocateTime& at) {
    return Send(LocateMessage(devices_.commands, at.hours, at.minutes, at.seconds, at.frames));
}

SendResult Recorder::ArmTracks(const TrackSet& armed, std::size_t machines) {
    // Keeps the division below from dividing by zero, and still reports an answer.
    if (machines == 0) {
        return Answer(SendResult::NotSent);
    }
    // Track 1 comes first, the reverse of bitset::to_string(): tracks 1 and 3 armed give "101"
    // followed by 21 zeros.
    std::string tracks;
    for (std::size_t track = 0; track < armed.size(); ++track) {
        tracks += armed[track] ? '1' : '0';
    }
    // One machine gets 24 characters and three get 8 each, the two lengths the message builder
    // accepts.
    const std::size_t share = armed.size() / machines;
    SendResult result = SendResult::Sent;
    for (std::size_t machine = 0; machine < machines; ++machine) {
        // With firstArming 0, machine 2 is device 2 and takes characters 16 to 23, which are
        // tracks 17 to 24.
        const TrackArmMessage message =
            TrackRecordReadyMessage(static_cast<Byte>(devices_.firstArming + machine),
                                    std::string_view(tracks).substr(machine * share, share));
        // The loop goes on after a failure, so NotSent can mean that some machines did get their
        // tracks. It calls sender_ directly to keep OnAnswered to one call.
        if (message.result != TrackArmResult::Built ||
            sender_.Send(message.bytes) != SendResult::Sent) {
            result = SendResult::NotSent;
        }
    }
    return Answer(result);
}

SendResult Recorder::SetRecordMode(RecordMode mode, bool on) {
    // The enum value is the row index, so both orders must match; at() throws for a value outside
    // the table. AutoInput off picks row 1 and writes MonitorAuto.
    const RecordModeField& row = RecordModeFields.at(static_cast<std::size_t>(mode));
    return Send(RecordSettingMessage(devices_.commands, row.field, on ? row.on : row.off));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MmcMessages.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

Byte DataByte(Byte value) {
    // Clamps instead of masking: 0x90 goes out as 0x7F, not as 0x10. Either way bit 7 stays clear,
    // as a set bit would read as a status byte inside the message.
    return std::min(value, midi::LargestDataByte);
}

// WRITE of one field: its name, the length of its value, the value of at
// most five bytes.
MidiBytes WriteMessage(Byte device, MmcField field, std::span<const Byte> value) {
    // The field name and the length take two of the seven bytes, so a value longer than five would
    // overrun the array. The callers here pass one, two or five.
    std::array<Byte, 7> data{static_cast<Byte>(field), static_cast<Byte>(value.size())};
    std::copy(value.begin(), value.end(), data.begin() + 2);
    return MmcFrame(device, MmcCommand::Write, std::span<const Byte>(data).first(2 + value.size()));
}

}  // namespace

MidiBytes MmcFrame(Byte device, MmcCommand command, std::span<const Byte> data) {
    MidiBytes frame;
    // Six bytes are F0, 7F, device, 06, command and F7; with data the count makes a seventh.
    frame.reserve(data.empty() ? 6 : 7 + data.size());
    frame.insert(frame.end(), {midi::SysEx, midi::UniversalRealTime, DataByte(device),
                               midi::MmcCommandMessage, static_cast<Byte>(command)});
    if (!data.empty()) {
        // Only the device is clamped in this function. The data go in as they are, so callers must
        // keep each data byte below 80.
        frame.push_back(static_cast<Byte>(data.size()));
        frame.insert(frame.end(), data.begin(), data.end());
    }
    frame.push_back(midi::EndOfExclusive);
    return frame;
}

MidiBytes CommandMessage(Byte device, MmcCommand command) {
    return MmcFrame(device, command);
}

MidiBytes LocateMessage(Byte device, Byte hours, Byte minutes, Byte seconds, Byte frames) {
    // The hour is limited before the time type is added, so the sum cannot reach bit 7: 31 + 0x60
    // is 0x7F.
    const std::array<Byte, 6> target{
        LocateTarget,
        static_cast<Byte>(std::min(hours, LargestHour) + TimeType30Fps),
        DataByte(minutes),
        DataByte(seconds),
        DataByte(frames),
        0x00,  // subframes
    };
    return MmcFrame(device, MmcCommand::Locate, target);
}

TrackArmMessage TrackRecordReadyMessage(Byte device, std::string_view tracks) {
    if (tracks.size() != 8 && tracks.size() != 24) {
        return {TrackArmResult::WrongLength, {}};
    }
    // r0 carries tracks 1 and 2 in bits 5 and 6; r1 on carry seven tracks each.
    std::array<Byte, 5> bitmap{};
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i] != '0' && tracks[i] != '1') {
            return {TrackArmResult::WrongCharacter, {}};
        }
        if (tracks[i] == '1') {
            // Shifting by five puts track 1 in bit 5 of r0. Track 3 (i = 2) gives 7, bit 0 of r1;
            // track 24 (i = 23) gives 28, bit 0 of r4, the last byte.
            const std::size_t bit = i + 5;
            bitmap[bit / 7] = static_cast<Byte>(bitmap[bit / 7] | (1U << (bit % 7)));
        }
    }
    // Eight tracks fit r0 and r1; 24 take all five bytes.
    const std::size_t length = tracks.size() == 8 ? 2 : bitmap.size();
    return {TrackArmResult::Built, WriteMessage(device, MmcField::TrackRecordReady,
                                                std::span<const Byte>(bitmap).first(length))};
}

MidiBytes RecordSettingMessage(Byte device, MmcField field, Byte value) {
    // A named local, because the span needs an object to point at until WriteMessage has copied
    // it.
    const Byte data = DataByte(value);
    return WriteMessage(device, field, std::span<const Byte>(&data, 1));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MmcMessages.h"

#include <algorithm>
#include <cstddef>

namespace {

Byte DataByte(Byte value) {
    return std::min(value, midi::LargestDataByte);
}

}  // namespace

MidiBytes CommandMessage(Byte device, MmcCommand command) {
    return {
        midi::SysEx,                 // System Exclusive
        midi::UniversalRealTime,     // universal real-time
        DataByte(device),            // device ID
        midi::MmcCommandMessage,     // MMC command
        static_cast<Byte>(command),  // the command
        midi::EndOfExclusive,        // end of exclusive
    };
}

MidiBytes LocateMessage(Byte device, Byte hours, Byte minutes, Byte seconds, Byte frames) {
    return {
        midi::SysEx,                            // System Exclusive
        midi::UniversalRealTime,                // universal real-time
        DataByte(device),                       // device ID
        midi::MmcCommandMessage,                // MMC command
        static_cast<Byte>(MmcCommand::Locate),  // LOCATE
        0x06,                                   // bytes that follow, up to F7
        LocateTarget,                           // TARGET
        static_cast<Byte>(std::min(hours, LargestHour) + TimeType30Fps),  // type and hours
        DataByte(minutes),                                                // minutes
        DataByte(seconds),                                                // seconds
        DataByte(frames),                                                 // frames
        0x00,                                                             // subframes
        midi::EndOfExclusive,                                             // end of exclusive
    };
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
            const std::size_t bit = i + 5;
            bitmap[bit / 7] = static_cast<Byte>(bitmap[bit / 7] | (1U << (bit % 7)));
        }
    }
    const Byte write = static_cast<Byte>(MmcCommand::Write);
    const Byte field = static_cast<Byte>(MmcField::TrackRecordReady);
    if (tracks.size() == 8) {
        return {TrackArmResult::Built,
                {
                    midi::SysEx,              // System Exclusive
                    midi::UniversalRealTime,  // universal real-time
                    DataByte(device),         // device ID
                    midi::MmcCommandMessage,  // MMC command
                    write,                    // WRITE
                    0x04,                     // bytes that follow, up to F7
                    field,                    // TRACK RECORD READY
                    0x02,                     // bitmap length
                    bitmap[0],                // tracks 1 and 2
                    bitmap[1],                // tracks 3 to 8
                    midi::EndOfExclusive,     // end of exclusive
                }};
    }
    return {TrackArmResult::Built,
            {
                midi::SysEx,              // System Exclusive
                midi::UniversalRealTime,  // universal real-time
                DataByte(device),         // device ID
                midi::MmcCommandMessage,  // MMC command
                write,                    // WRITE
                0x07,                     // bytes that follow, up to F7
                field,                    // TRACK RECORD READY
                0x05,                     // bitmap length
                bitmap[0],                // tracks 1 and 2
                bitmap[1],                // tracks 3 to 9
                bitmap[2],                // tracks 10 to 16
                bitmap[3],                // tracks 17 to 23
                bitmap[4],                // track 24
                midi::EndOfExclusive,     // end of exclusive
            }};
}

MidiBytes RecordSettingMessage(MmcField field, Byte value) {
    return {
        midi::SysEx,                           // System Exclusive
        midi::UniversalRealTime,               // universal real-time
        DeviceAll,                             // device: all
        midi::MmcCommandMessage,               // MMC command
        static_cast<Byte>(MmcCommand::Write),  // WRITE
        0x03,                                  // bytes that follow, up to F7
        static_cast<Byte>(field),              // the field
        0x01,                                  // length of the field's data
        DataByte(value),                       // the value
        midi::EndOfExclusive,                  // end of exclusive
    };
}

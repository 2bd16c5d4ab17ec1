// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/InputDecoder.h"

#include <cstddef>
#include <span>

namespace {

// MTC full frame, exactly this long:
//   0  F0  System Exclusive
//   1  7F  universal real-time (not examined)
//   2  dd  device ID (not examined)
//   3  01  MIDI time code
//   4  01  full message
//   5  hr  0rrhhhhh: frame rate code and hours
//   6  mn  minutes
//   7  sc  seconds
//   8  fr  frames
//   9  F7  end of exclusive (not examined)
constexpr std::size_t FullFrameLength = 10;

// MMC command: F0 7F dd 06 cc ... F7, at least this long.
constexpr std::size_t MmcMinimumLength = 6;
constexpr std::size_t MmcCommandIndex = 4;

// MMC WRITE: F0 7F dd 06 40 count field length value F7. A shorter WRITE
// holds no value and is ignored.
constexpr std::size_t WriteFieldIndex = 6;
constexpr std::size_t WriteValueIndex = 8;
constexpr std::size_t WriteMinimumLength = WriteValueIndex + 1;

bool IsRecordModeField(Byte field) {
    return field == static_cast<Byte>(MmcField::RecordMode) ||
           field == static_cast<Byte>(MmcField::GlobalMonitor) ||
           field == static_cast<Byte>(MmcField::RecordMonitor);
}

RecorderInput DecodeSysEx(std::span<const Byte> bytes) {
    if (bytes.size() == FullFrameLength && bytes[3] == midi::MidiTimeCode &&
        bytes[4] == midi::FullMessage) {
        return FullFrameInput{static_cast<Byte>(bytes[5] & HoursMask), bytes[6], bytes[7], bytes[8],
                              RateOfHourByte(bytes[5])};
    }
    if (bytes.size() < MmcMinimumLength || bytes[1] != midi::UniversalRealTime ||
        bytes[3] != midi::MmcCommandMessage) {
        return std::monostate{};
    }
    const Byte command = bytes[MmcCommandIndex];
    if (command != static_cast<Byte>(MmcCommand::Write)) {
        return TransportEchoInput{static_cast<MmcCommand>(command)};
    }
    if (bytes.size() < WriteMinimumLength || !IsRecordModeField(bytes[WriteFieldIndex])) {
        return std::monostate{};
    }
    return SettingEchoInput{static_cast<MmcField>(bytes[WriteFieldIndex]), bytes[WriteValueIndex]};
}

}  // namespace

RecorderInput DecodeInput(const MidiMessage& message) {
    if (message.empty()) {
        return std::monostate{};
    }
    if (message[0] == midi::SysEx) {
        return DecodeSysEx(message);
    }
    if (message[0] == midi::QuarterFrame) {
        // A quarter frame cut short of its data byte counts as data 0.
        return QuarterFrameInput{message.size() > 1 ? message[1] : Byte{0}};
    }
    return std::monostate{};
}

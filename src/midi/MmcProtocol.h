// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of the MIDI protocol this program speaks, defined once for
// both directions: the status bytes, the MIDI Machine Control commands and
// fields, and the device IDs.
#pragma once

#include <cstdint>

using Byte = std::uint8_t;

namespace midi {

constexpr Byte SysEx = 0xF0;
constexpr Byte QuarterFrame = 0xF1;
constexpr Byte EndOfExclusive = 0xF7;
constexpr Byte UniversalRealTime = 0x7F;
// Sub-IDs after the device ID of a universal real-time message.
constexpr Byte MidiTimeCode = 0x01;
constexpr Byte FullMessage = 0x01;
constexpr Byte MmcCommandMessage = 0x06;
// The largest data byte.
constexpr Byte LargestDataByte = 0x7F;

}  // namespace midi

// The device ID that addresses every machine.
constexpr Byte DeviceAll = 0x7F;
// The device ID of the first machine; the second and third follow it.
constexpr Byte FirstMachine = 0x00;
// The largest device ID of a single machine: the one before DeviceAll.
constexpr Byte LargestMachineDevice = 0x7E;

enum class MmcCommand : Byte {
    Stop = 0x01,
    Play = 0x02,
    DeferredPlay = 0x03,
    FastForward = 0x04,
    Rewind = 0x05,
    RecordStrobe = 0x06,
    RecordExit = 0x07,
    Pause = 0x09,
    Eject = 0x0A,
    Write = 0x40,
    Locate = 0x44,
};

// The sub-command of LOCATE that carries a target time.
constexpr Byte LocateTarget = 0x01;
// Time code type 3 (30 fps non-drop) in bits 5 and 6 of a standard time's hour byte.
constexpr Byte TimeType30Fps = 0x60;
// Bits 0 to 4 of a standard time's hour byte: the hours.
constexpr Byte HoursMask = 0x1F;
// The largest hour the five hour bits hold.
constexpr Byte LargestHour = 31;

enum class MmcField : Byte {
    RecordMode = 0x4C,
    TrackRecordReady = 0x4F,
    GlobalMonitor = 0x50,
    RecordMonitor = 0x51,
};

// Values of the fields the record mode switches write.
constexpr Byte RecordModeRecord = 0x01;
constexpr Byte RecordModeRehearse = 0x04;
constexpr Byte MonitorOff = 0x00;
constexpr Byte MonitorOn = 0x01;
constexpr Byte MonitorAuto = 0x02;

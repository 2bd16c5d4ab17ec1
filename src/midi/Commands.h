// Every message the program sends is built here and leaves through SendSysEx.
// All traffic is System Exclusive: MMC commands in the universal real-time
// form F0 7F dd 06 cc ... F7, and one message of the recorder maker's own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class MidiOutputPort;

using Byte = std::uint8_t;

// The device ID that addresses every machine.
constexpr Byte DeviceAll = 0x7F;

// The output every message goes to. Set once by the window before any
// handler can run.
extern MidiOutputPort* OutputPort;

// Hands one complete message, F0 to F7, to OutputPort. Every failure (no
// port set, port closed, driver refusal) is dropped without a word.
void SendSysEx(const Byte* bytes, std::size_t count);

template <std::size_t N>
void SendSysEx(const std::array<Byte, N>& bytes) {
    SendSysEx(bytes.data(), N);
}

int MmcDeferredPlay(Byte device);
int MmcFastForward(Byte device);
int MmcRewind(Byte device);
int MmcRecordStrobe(Byte device);
int MmcPause(Byte device);
int MmcEject(Byte device);

// LOCATE TARGET in 30 fps non-drop standard time. Every data byte stays
// below 80: hours above 31 go out as 31 (the largest the five hour bits
// hold), and a minutes, seconds or frames byte of 80 or more goes out as 7F.
int MmcLocate(Byte device, Byte hours, Byte minutes, Byte seconds, Byte frames);

// Result codes of MmcWriteTrackRecordReady.
constexpr int TrackArmSent = 0;
constexpr int TrackArmWrongLength = 1;
constexpr int TrackArmWrongCharacter = 2;

// WRITE of TRACK RECORD READY for a text of 8 or 24 characters "0"/"1",
// track 1 first. Nothing is sent unless the result is TrackArmSent.
int MmcWriteTrackRecordReady(Byte device, std::string_view tracks);

// MMC fields written by the record mode switches.
constexpr Byte FieldRecordMode = 0x4C;
constexpr Byte FieldGlobalMonitor = 0x50;
constexpr Byte FieldRecordMonitor = 0x51;

// WRITE of one one-byte field, to all devices.
void MmcWriteRecordSetting(Byte field, Byte value);

// The maker's unthread message, sent unchanged.
constexpr std::array<Byte, 8> MakerUnthread = {
    0xF0,              // System Exclusive
    0x00, 0x00, 0x0E,  // manufacturer ID, three-byte form
    0x08,              // fixed
    0x7F,              // all machines
    0x14,              // unthread
    0xF7,              // end of exclusive
};

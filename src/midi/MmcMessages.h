// SPDX-License-Identifier: GPL-3.0-or-later
// Every message the program sends, built as bytes from F0 to F7. All traffic
// is System Exclusive: MMC commands in the universal real-time form
// F0 7F dd 06 cc ... F7, and one message of the recorder maker's own. The
// builders only build; MmcSender (Recorder.h) sends.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "midi/MmcProtocol.h"

using MidiBytes = std::vector<Byte>;

// The frame of every MMC command: F0 7F device 06 command, then, unless the
// data are empty, the count of the data bytes and the data, then F7.
MidiBytes MmcFrame(Byte device, MmcCommand command, std::span<const Byte> data = {});

// A one-byte command such as DEFERRED PLAY or EJECT.
MidiBytes CommandMessage(Byte device, MmcCommand command);

// LOCATE TARGET in 30 fps non-drop standard time. Every data byte stays
// below 80: hours above 31 go out as 31 (the largest the five hour bits
// hold), and a minutes, seconds or frames byte of 80 or more goes out as 7F.
MidiBytes LocateMessage(Byte device, Byte hours, Byte minutes, Byte seconds, Byte frames);

enum class TrackArmResult { Built = 0, WrongLength = 1, WrongCharacter = 2 };

struct TrackArmMessage {
    TrackArmResult result = TrackArmResult::Built;
    MidiBytes bytes;  // empty unless built
};

// WRITE of TRACK RECORD READY for a text of 8 or 24 characters "0"/"1",
// track 1 first.
TrackArmMessage TrackRecordReadyMessage(Byte device, std::string_view tracks);

// WRITE of one one-byte field.
MidiBytes RecordSettingMessage(Byte device, MmcField field, Byte value);

// The maker's unthread message, sent unchanged.
constexpr std::array<Byte, 8> MakerUnthread = {
    0xF0,              // System Exclusive
    0x00, 0x00, 0x0E,  // manufacturer ID, three-byte form
    0x08,              // fixed
    0x7F,              // all machines
    0x14,              // unthread
    0xF7,              // end of exclusive
};

// SPDX-License-Identifier: GPL-3.0-or-later
// What a message from the recorder means for the display. The decoder only
// reads; the window applies the result to the time code, the transport lamps
// or the record mode switches.
#pragma once

#include <variant>

#include "midi/FrameRate.h"
#include "midi/MidiMessage.h"
#include "midi/MmcProtocol.h"

// One MTC quarter frame: its data byte, piece number in the high nibble.
struct QuarterFrameInput {
    Byte data = 0;
};

// An MTC full frame; the hours without the frame rate bits, which give the
// rate.
struct FullFrameInput {
    Byte hours = 0;
    Byte minutes = 0;
    Byte seconds = 0;
    Byte frames = 0;
    FrameRate rate = FrameRate::Fps24;
};

// An MMC command other than WRITE, as the recorder echoes it.
struct TransportEchoInput {
    MmcCommand command = MmcCommand::Stop;
};

// An MMC WRITE of one of the record mode fields.
struct SettingEchoInput {
    MmcField field = MmcField::RecordMode;
    Byte value = 0;
};

using RecorderInput = std::variant<std::monostate, QuarterFrameInput, FullFrameInput,
                                   TransportEchoInput, SettingEchoInput>;

// Anything else (other short messages, other System Exclusive, a WRITE too
// short to hold a value or of another field) is std::monostate. A System
// Exclusive message is never read beyond the bytes it holds.
RecorderInput DecodeInput(const MidiMessage& message);

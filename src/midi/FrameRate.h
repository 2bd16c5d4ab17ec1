// SPDX-License-Identifier: GPL-3.0-or-later
// The frame rate MIDI time code carries in two bits: of the hour byte of a
// full frame (0rrhhhhh), and of the last quarter-frame piece (0111 0rrh).
#pragma once

#include <optional>

#include "midi/MmcProtocol.h"

enum class FrameRate : Byte {
    Fps24 = 0,
    Fps25 = 1,
    // 29.97 frames per second, drop-frame.
    Fps30Drop = 2,
    Fps30 = 3,
};

// The rate of a full frame's hour byte.
FrameRate RateOfHourByte(Byte hourByte);
// The rate of a quarter frame's data byte; nullopt for any piece but the last.
std::optional<FrameRate> RateOfQuarterFrame(Byte data);

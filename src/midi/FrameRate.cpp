// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/FrameRate.h"

namespace {

// The last quarter-frame piece: the hours' high bit and the rate.
constexpr int HoursHighPiece = 7;

}  // namespace

FrameRate RateOfHourByte(Byte hourByte) {
    return static_cast<FrameRate>((hourByte >> 5) & 0x03);
}

std::optional<FrameRate> RateOfQuarterFrame(Byte data) {
    if ((data >> 4) != HoursHighPiece) {
        return std::nullopt;
    }
    return static_cast<FrameRate>((data >> 1) & 0x03);
}

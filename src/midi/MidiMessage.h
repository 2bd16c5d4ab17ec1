// SPDX-License-Identifier: GPL-3.0-or-later
// One received MIDI message, as the input port hands it over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// The longest System Exclusive message an event holds: SysexCount's limit.
constexpr std::size_t LongestSysex = std::numeric_limits<std::uint16_t>::max();

class MidiMessage {
  public:
    std::uint8_t Status = 0;     // status byte; F0 for System Exclusive
    std::uint8_t FirstData = 0;  // data bytes of a short message, 0 otherwise
    std::uint8_t SecondData = 0;
    // System Exclusive only: the whole message from F0 to F7; empty otherwise.
    std::vector<std::uint8_t> SysexBytes;
    std::uint16_t SysexCount = 0;  // number of bytes in SysexBytes
};

// SPDX-License-Identifier: GPL-3.0-or-later
// One received MIDI message, as the input port hands it over: its status
// byte and data bytes, or a whole System Exclusive message from F0 to F7.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using MidiMessage = std::vector<std::uint8_t>;

// The longest System Exclusive message the input keeps, in bytes, whatever
// MidiInputPort::SysexBufferSize asks for.
constexpr std::size_t LongestSysex = 65535;

// SPDX-License-Identifier: GPL-3.0-or-later
// The error the MIDI ports raise.
#pragma once

#include <stdexcept>

class MidiPortError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The one way out to the MIDI output: hands each complete message, F0 to F7,
// to the output port as one System Exclusive message.
#pragma once

#include <span>

#include "midi/MidiOutputPort.h"
#include "midi/MmcProtocol.h"
#include "midi/SendResult.h"

class MmcSender {
  public:
    explicit MmcSender(MidiOutputPort& port) : port_(port) {}

    // A failure (port closed, driver refusal) is only reported in the
    // result: nothing is retried, thrown or shown.
    SendResult Send(std::span<const Byte> message);

  private:
    MidiOutputPort& port_;
};

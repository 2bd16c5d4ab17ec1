// SPDX-License-Identifier: GPL-3.0-or-later
// The one way out to the MIDI output: hands each complete message, F0 to F7,
// to the output port as one System Exclusive message.
#pragma once

#include <span>

#include "midi/MidiOutputPort.h"
#include "midi/MmcProtocol.h"

class MmcSender {
  public:
    explicit MmcSender(MidiOutputPort& port) : port_(port) {}

    // Every failure (port closed, driver refusal) is dropped without a word:
    // the caller goes on as if the message was sent.
    void Send(std::span<const Byte> message) noexcept;

  private:
    MidiOutputPort& port_;
};

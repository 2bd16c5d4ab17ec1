// SPDX-License-Identifier: GPL-3.0-or-later
// The driver-facing half of an open MIDI input. On the driver's thread it
// filters each message and copies it whole into the ring that the window's
// thread drains (see MessageRing): nothing else, so that a real-time
// driver thread (JACK's) neither allocates, locks nor calls the system.
// The ring holds at most capacity messages, in RoomPerMessage bytes each
// on average, and one System Exclusive message of sysexLimit on top; what
// finds it full is dropped.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "midi/MessageRing.h"
#include "midi/MidiSystem.h"

class MidiInputChannel : public MidiInputSink {
  public:
    // A quarter frame takes 6 bytes with its length, a full frame 14, an
    // MMC echo seldom more than 32.
    static constexpr std::size_t RoomPerMessage = 32;

    // sysexLimit: the longest System Exclusive message kept, in bytes.
    MidiInputChannel(std::size_t capacity, std::size_t sysexLimit);

    // Driver thread. Drops the message unless Start has run.
    void Received(const std::uint8_t* bytes, std::size_t count) override;

    // Window thread. Starts queueing.
    void Start() { started_.store(true); }
    // Window thread, once the driver calls no more: stops queueing and
    // drops what is queued.
    void Detach();

    // The window's thread is the ring's taking side.
    MessageRing& Ring() { return ring_; }

  private:
    MessageRing ring_;
    std::size_t sysexLimit_;
    std::atomic<bool> started_{false};
};

// SPDX-License-Identifier: GPL-3.0-or-later
// A bounded first-in first-out queue of received MIDI messages, shared by
// the driver's thread (Push) and the window's thread (Pop). The slots are
// allocated up front, so the lock is held only to move one message's
// buffer.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "midi/MidiMessage.h"

class MidiEventQueue {
  public:
    explicit MidiEventQueue(std::size_t capacity);

    // Adds the message at the back; false (and the message is dropped) when
    // full.
    bool Push(MidiMessage message);
    // Removes the oldest message; nothing when empty.
    std::optional<MidiMessage> Pop();
    // Drops every queued message.
    void Clear();

    std::size_t Size() const;
    std::size_t Capacity() const { return slots_.size(); }

  private:
    mutable std::mutex mutex_;
    std::vector<MidiMessage> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

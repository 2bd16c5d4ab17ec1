// SPDX-License-Identifier: GPL-3.0-or-later
// A bounded first-in first-out queue of received MIDI events, shared by the
// driver's thread (Push) and the window's thread (Pop). The slots are
// allocated up front, so the lock is held only to move one pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "midi/MidiMessage.h"

class MidiEventQueue {
  public:
    explicit MidiEventQueue(std::size_t capacity);

    // Adds the event at the back; false (and the event is dropped) when full.
    bool Push(std::unique_ptr<MidiMessage> event);
    // Removes the oldest event; nullptr when empty.
    std::unique_ptr<MidiMessage> Pop();
    // Drops every queued event.
    void Clear();

    std::size_t Size() const;
    std::size_t Capacity() const { return slots_.size(); }
    // How many events Pop has handed out since the queue was made.
    std::uint64_t Taken() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<MidiMessage>> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    std::uint64_t taken_ = 0;
};

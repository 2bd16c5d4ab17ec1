// SPDX-License-Identifier: GPL-3.0-or-later
// The driver-facing half of an open MIDI input. On the driver's thread it
// filters each message, copies it into the bounded queue and wakes the
// window's thread with at most one outstanding post. It never waits on the
// window's thread: the only lock it takes is the queue's own, for one move.
//
// The channel is shared: the posted wake holds only a weak reference, so a
// wake that arrives after the port was closed or freed does nothing.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "eventloop/UiPoster.h"
#include "midi/MidiEventQueue.h"
#include "midi/MidiSystem.h"

class MidiInputChannel : public MidiInputSink,
                         public std::enable_shared_from_this<MidiInputChannel> {
  public:
    // sysexLimit: the longest System Exclusive message kept, in bytes.
    MidiInputChannel(UiPoster& ui, std::size_t capacity, std::size_t sysexLimit);

    // Driver thread. Drops the message unless Start has run.
    void Received(const std::uint8_t* bytes, std::size_t count) override;

    // Window thread. Starts queueing.
    void Start() { started_.store(true); }
    // Window thread. Runs for each wake; cleared by Detach.
    void SetWakeHandler(std::function<void()> handler) { onWake_ = std::move(handler); }
    // Window thread. Stops queueing, drops the queue and forgets the handler.
    void Detach();

    MidiEventQueue& Queue() { return queue_; }

    // Any thread: posts a wake unless one is outstanding.
    void Wake();

  private:
    void RunWake();

    UiPoster& ui_;
    MidiEventQueue queue_;
    std::size_t sysexLimit_;
    std::atomic<bool> started_{false};
    std::atomic<bool> wakePending_{false};
    std::function<void()> onWake_;
};

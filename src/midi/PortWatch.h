// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the port bindings in step with the devices that come and go: each
// change the MIDI system reports is handed to the window's thread, where
// both bindings look for their wanted device again (see
// PortBinding::Recheck). Changes that come while one is waiting there are
// handled together.
//
// A system may report a change before its lists and links show it: a JACK
// server still lists a port as it reports the port's removal, and drops it
// a cycle later. So the bindings look once more when SettleDelay has
// passed after the last change reported, and only then take a port that is
// open but no longer linked to its device as absent.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "eventloop/HandlerGuard.h"
#include "eventloop/Timer.h"
#include "eventloop/TimerDriver.h"
#include "eventloop/UiPoster.h"
#include "midi/MidiSystem.h"
#include "midi/PortBinding.h"

struct PortWatchParts {
    MidiSystem& system;
    UiPoster& poster;
    TimerFactory& timers;
    HandlerGuard& guard;
    PortBinding& output;
    PortBinding& input;
};

class PortWatch {
  public:
    static constexpr int SettleDelay = 250;  // milliseconds

    // Starts watching the system's devices.
    explicit PortWatch(const PortWatchParts& parts);
    // Stops: no recheck runs after this, even one already handed over.
    ~PortWatch();
    PortWatch(const PortWatch&) = delete;
    PortWatch& operator=(const PortWatch&) = delete;

    // Runs on the window's thread after each look of the bindings.
    std::function<void()> OnRechecked;

  private:
    struct Pending {
        std::atomic<bool> posted{false};
    };

    void Changed();
    void Recheck(bool settled);

    PortWatchParts parts_;
    Timer settled_;
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
    // Expires with the watch; posted work checks it on the window's thread.
    std::shared_ptr<PortWatch*> self_ = std::make_shared<PortWatch*>(this);
};

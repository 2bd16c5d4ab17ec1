// SPDX-License-Identifier: GPL-3.0-or-later
// Lets a driver's callback reach the program only while the gate is open,
// and lets the closer wait until no callback is past the gate. The callback
// side touches two atomics and nothing else, so a thread cancelled anywhere
// in it leaves no lock held and nothing half-made.
#pragma once

#include <atomic>
#include <thread>

class CallbackGate {
  public:
    // Driver thread: runs pass() unless the gate is shut.
    template <class Pass>
    void Run(Pass&& pass) {
        inside_.fetch_add(1);
        if (open_.load()) {
            pass();
        }
        inside_.fetch_sub(1);
    }

    void Open() { open_.store(true); }
    // Opens the gate for a driver thread that starts now, once every thread
    // that ran the callback before has ended: forgets a count that one
    // cancelled inside Run left.
    void OpenAnew() {
        inside_.store(0);
        open_.store(true);
    }

    // Shuts the gate and waits until no Run is inside pass(). No pass()
    // starts once this returns.
    void Shut() {
        open_.store(false);
        while (inside_.load() != 0) {
            std::this_thread::yield();
        }
    }

  private:
    std::atomic<bool> open_{false};
    std::atomic<int> inside_{0};
};

// SPDX-License-Identifier: GPL-3.0-or-later
// One function that threads of a MIDI system call when its devices change,
// set and cleared from the window's thread. Clearing it waits for a call
// under way, so none runs once Set(nullptr) returns.
#pragma once

#include <functional>
#include <mutex>

class ChangeNotice {
  public:
    void Set(std::function<void()> changed) {
        std::lock_guard<std::mutex> lock(mutex_);
        changed_ = std::move(changed);
    }
    // Calls the function, if one is set.
    void Fire() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (changed_) {
            changed_();
        }
    }

  private:
    std::mutex mutex_;
    std::function<void()> changed_;
};

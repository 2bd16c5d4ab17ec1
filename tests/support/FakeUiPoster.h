// SPDX-License-Identifier: GPL-3.0-or-later
// Collects posted work; the test runs it when the event loop would.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "eventloop/UiPoster.h"

class FakeUiPoster : public UiPoster {
  public:
    void Post(std::function<void()> work) override {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(work));
    }
    // Runs posted work, including work posted meanwhile, until none is left.
    int RunPending() {
        int ran = 0;
        for (;;) {
            std::function<void()> work;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (pending_.empty()) {
                    return ran;
                }
                work = std::move(pending_.front());
                pending_.pop_front();
            }
            work();
            ++ran;
        }
    }
    std::size_t Pending() {
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_.size();
    }

  private:
    std::mutex mutex_;
    std::deque<std::function<void()>> pending_;
};

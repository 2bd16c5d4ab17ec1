// SPDX-License-Identifier: GPL-3.0-or-later
// Hands work from any thread to the window's thread.
#pragma once

#include <functional>

class UiPoster {
  public:
    virtual ~UiPoster() = default;
    // Thread-safe and non-blocking: the function runs later on the window's
    // thread, from the event loop, as one event.
    virtual void Post(std::function<void()> work) = 0;
};

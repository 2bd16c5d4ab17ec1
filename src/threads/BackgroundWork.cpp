// SPDX-License-Identifier: GPL-3.0-or-later
#include "threads/BackgroundWork.h"

#include <cstddef>

namespace {

struct Closes {
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t running = 0;
};

// Never freed: a close left behind may end after the program's statics.
Closes& Running() {
    static auto* closes = new Closes();
    return *closes;
}

}  // namespace

void CloseInBackground(std::function<void()> close) {
    Closes& closes = Running();
    {
        std::lock_guard<std::mutex> lock(closes.mutex);
        ++closes.running;
    }
    std::thread([&closes, close = std::move(close)]() mutable {
        close();
        // What the close held goes before it counts as ended: a close that
        // the last of it begins is awaited too.
        close = nullptr;
        std::lock_guard<std::mutex> lock(closes.mutex);
        --closes.running;
        closes.ended.notify_all();
    }).detach();
}

bool AwaitCloses(std::chrono::milliseconds deadline) {
    Closes& closes = Running();
    std::unique_lock<std::mutex> lock(closes.mutex);
    return closes.ended.wait_for(lock, deadline, [&] { return closes.running == 0; });
}

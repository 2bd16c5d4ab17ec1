// SPDX-License-Identifier: GPL-3.0-or-later
// An open on a thread of its own: its result is taken once within the
// deadline, and a result nobody takes is freed, never leaked, on the open's
// thread when it comes late. The waits are long: under Wine on a loaded
// machine a new thread may take seconds to run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "threads/BackgroundWork.h"

namespace {

using namespace std::chrono_literals;

// Records the thread that frees it.
struct Tracked {
    explicit Tracked(std::promise<std::thread::id>& freed) : freed_(freed) {}
    ~Tracked() { freed_.set_value(std::this_thread::get_id()); }
    std::promise<std::thread::id>& freed_;
};

TEST(PendingOpen, GivesItsResultOnce) {
    PendingOpen<int> open([] { return std::make_unique<int>(7); });
    const std::unique_ptr<int> first = open.Take(5s);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, 7);
    EXPECT_EQ(open.Take(5s), nullptr);
}

TEST(PendingOpen, FreesAResultPastTheDeadlineOnTheOpensThread) {
    std::promise<void> go;
    std::promise<std::thread::id> freed;
    std::shared_future<void> started = go.get_future().share();
    {
        PendingOpen<Tracked> open([started, &freed] {
            started.wait();
            return std::make_unique<Tracked>(freed);
        });
        EXPECT_EQ(open.Take(20ms), nullptr);
    }
    go.set_value();
    std::future<std::thread::id> by = freed.get_future();
    ASSERT_EQ(by.wait_for(60s), std::future_status::ready) << "the late result leaked";
    EXPECT_NE(by.get(), std::this_thread::get_id());
}

TEST(PendingOpen, FreesAResultNeverTakenWhenTheHandleGoes) {
    std::promise<std::thread::id> freed;
    std::atomic<bool> made{false};
    {
        PendingOpen<Tracked> open([&] {
            made = true;
            return std::make_unique<Tracked>(freed);
        });
        while (!made) {
            std::this_thread::sleep_for(1ms);
        }
    }
    std::future<std::thread::id> by = freed.get_future();
    EXPECT_EQ(by.wait_for(60s), std::future_status::ready) << "the result nobody took leaked";
}

}  // namespace

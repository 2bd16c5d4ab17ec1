// SPDX-License-Identifier: GPL-3.0-or-later
// Work that waits for an answer for as long as none is given, as work on a
// JACK server does: a server stopped with SIGSTOP, or suspended in a
// terminal, answers nothing until it goes on. Such work never runs on the
// window's thread: opens run on a thread of their own, and the window's
// thread looks at their result without waiting for it; closes run in the
// background, and the end of the program waits for them up to a deadline,
// then leaves the rest behind, as it leaves the clients of a dead server.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

// An open running on a thread of its own from the moment it is made. Its
// result stays with the handle, which never waits for it: Ready gives it
// once there, Take hands it over, waiting up to a deadline. A result that
// comes after the handle went, or after a Take gave up, is freed on the
// open's thread. open must hold everything it uses by value.
template <class T>
class PendingOpen {
  public:
    explicit PendingOpen(std::function<std::unique_ptr<T>()> open)
        : handoff_(std::make_shared<Handoff>()) {
        std::thread([handoff = handoff_, open = std::move(open)] {
            std::unique_ptr<T> result = open();
            std::lock_guard<std::mutex> lock(handoff->mutex);
            if (!handoff->abandoned) {
                if (result != nullptr && handoff->then) {
                    handoff->then(*result);
                }
                handoff->result = std::move(result);
                handoff->finished = true;
                handoff->done.notify_all();
            }
        }).detach();
    }
    ~PendingOpen() { Take(std::chrono::milliseconds(0)); }
    PendingOpen(const PendingOpen&) = delete;
    PendingOpen& operator=(const PendingOpen&) = delete;

    // The result once the open has given one; nullptr while it runs, after
    // it failed, and once taken. It stays the handle's.
    T* Ready() const {
        std::lock_guard<std::mutex> lock(handoff_->mutex);
        return handoff_->result.get();
    }
    // True once the open has ended without a result.
    bool Failed() const {
        std::lock_guard<std::mutex> lock(handoff_->mutex);
        return handoff_->finished && handoff_->result == nullptr && !handoff_->abandoned;
    }
    // Runs then on the result once there, before Ready gives it: on the
    // open's thread, or here when it is there already. Never after the
    // handle went.
    void Then(std::function<void(T&)> then) {
        std::lock_guard<std::mutex> lock(handoff_->mutex);
        if (handoff_->result != nullptr) {
            then(*handoff_->result);
        } else {
            handoff_->then = std::move(then);
        }
    }

    // The result, or nullptr when the open takes longer than the deadline
    // or the result was taken before.
    std::unique_ptr<T> Take(std::chrono::milliseconds deadline) {
        std::unique_lock<std::mutex> lock(handoff_->mutex);
        const bool finished =
            handoff_->done.wait_for(lock, deadline, [&] { return handoff_->finished; });
        handoff_->abandoned = true;
        return finished ? std::move(handoff_->result) : nullptr;
    }

  private:
    struct Handoff {
        mutable std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool abandoned = false;
        std::unique_ptr<T> result;
        std::function<void(T&)> then;
    };
    std::shared_ptr<Handoff> handoff_;
};

// Runs close on a thread of its own and returns at once.
void CloseInBackground(std::function<void()> close);

// Waits until every close begun so far has ended, or the deadline has
// passed; false when some are still under way.
bool AwaitCloses(std::chrono::milliseconds deadline);

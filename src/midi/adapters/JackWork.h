// SPDX-License-Identifier: GPL-3.0-or-later
// Work on a JACK server that waits for the server's answer, for as long as
// the server gives none: a server stopped with SIGSTOP, or suspended in a
// terminal, answers nothing until it goes on. Such work never runs on the
// window's thread: opens run on a thread of their own and are waited for up
// to a deadline; closes run in the background, and the end of the program
// waits for them up to a deadline too, then leaves the rest behind, as it
// leaves the clients of a dead server.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

// How long the window's thread waits for an open or a join. A server that
// runs no cycles is not asked at all (JackLifeline::Answering), so this
// only bounds a server that stops while it is asked, or one that is slow.
constexpr std::chrono::milliseconds JackOpenDeadline{5000};
// How long the end of the program waits, in all, for the closes under way.
constexpr std::chrono::milliseconds JackCloseDeadline{2000};

// An open running on a thread of its own from the moment it is made. Its
// result is taken once, waiting up to a deadline; a result that comes after
// the deadline, or after the handle went without taking it, is freed on the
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
                handoff->result = std::move(result);
                handoff->finished = true;
                handoff->done.notify_all();
            }
        }).detach();
    }
    ~PendingOpen() { Take(std::chrono::milliseconds(0)); }
    PendingOpen(const PendingOpen&) = delete;
    PendingOpen& operator=(const PendingOpen&) = delete;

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
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool abandoned = false;
        std::unique_ptr<T> result;
    };
    std::shared_ptr<Handoff> handoff_;
};

// Runs open on a thread of its own; its result, or nullptr when it takes
// longer than the deadline. A result that comes later is freed on that
// thread. open must hold everything it uses by value.
template <class T>
std::unique_ptr<T> OpenWithin(std::chrono::milliseconds deadline,
                              std::function<std::unique_ptr<T>()> open) {
    return PendingOpen<T>(std::move(open)).Take(deadline);
}

// Runs close on a thread of its own and returns at once.
void CloseInBackground(std::function<void()> close);

// Waits until every close begun so far has ended, or the deadline has
// passed; false when some are still under way.
bool AwaitCloses(std::chrono::milliseconds deadline);

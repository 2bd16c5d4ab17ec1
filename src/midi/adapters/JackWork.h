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

// Runs open on a thread of its own; its result, or nullptr when it takes
// longer than the deadline. A result that comes later is freed on that
// thread. open must hold everything it uses by value.
template <class T>
std::unique_ptr<T> OpenWithin(std::chrono::milliseconds deadline,
                              std::function<std::unique_ptr<T>()> open) {
    struct Handoff {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool abandoned = false;
        std::unique_ptr<T> result;
    };
    auto handoff = std::make_shared<Handoff>();
    std::thread([handoff, open = std::move(open)] {
        std::unique_ptr<T> result = open();
        std::lock_guard<std::mutex> lock(handoff->mutex);
        if (!handoff->abandoned) {
            handoff->result = std::move(result);
            handoff->finished = true;
            handoff->done.notify_all();
        }
    }).detach();
    std::unique_lock<std::mutex> lock(handoff->mutex);
    if (!handoff->done.wait_for(lock, deadline, [&] { return handoff->finished; })) {
        handoff->abandoned = true;
        return nullptr;
    }
    return std::move(handoff->result);
}

// Runs close on a thread of its own and returns at once.
void CloseInBackground(std::function<void()> close);

// Waits until every close begun so far has ended, or the deadline has
// passed; false when some are still under way.
bool AwaitCloses(std::chrono::milliseconds deadline);

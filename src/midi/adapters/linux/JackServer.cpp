// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/JackServer.h"

#include <jack/jack.h>

#if defined(__GLIBC__)
#include <execinfo.h>
#endif

#include <csignal>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "midi/adapters/linux/JackDeadlines.h"

namespace {

void Discard(const char* /*message*/) {}

// libjack stops a client's threads by asynchronous cancellation, even a
// thread already on its way out through pthread_exit, as after a failed
// join. glibc's pthread_exit loads its unwinder (libgcc_s) on first use in
// the process, holding the loader's locks; a thread cancelled meanwhile dies
// holding them, and the next thread the process starts waits for ever.
// Loading the unwinder once, before any client exists, shuts that window.
void LoadThreadUnwinder() {
#if defined(__GLIBC__)
    void* frame = nullptr;
    backtrace(&frame, 1);
#endif
}

}  // namespace

void PrepareJack() {
    static std::once_flag once;
    std::call_once(once, [] {
        // libjack writes to the server's sockets without guarding against a
        // server that has died: the write must fail, not end the program.
        std::signal(SIGPIPE, SIG_IGN);
        LoadThreadUnwinder();
        jack_set_error_function(Discard);
        jack_set_info_function(Discard);
    });
}

JackServer::JackServer(std::string clientName, std::shared_ptr<ChangeNotice> notice)
    : clientName_(std::move(clientName)), notice_(std::move(notice)) {
    PrepareJack();
    StartJoin();
}

void JackServer::StartJoin() {
    std::promise<std::shared_ptr<JackLifeline>> joined;
    join_ = joined.get_future().share();
    std::thread([joined = std::move(joined), name = clientName_, notice = notice_]() mutable {
        std::shared_ptr<JackLifeline> lifeline;
        try {
            lifeline = JackLifeline::Join(name, notice);
        } catch (const std::exception&) {
            // Taken as no server.
        }
        const bool answered = lifeline != nullptr;
        joined.set_value(std::move(lifeline));
        // A server joined anew, as after a restart, may already hold the
        // ports that were wanted while none ran. Only now that the join's
        // result is there does a question find the lifeline.
        if (answered) {
            notice->Fire();
        }
    }).detach();
}

bool JackServer::AwaitJoin() {
    const auto wait = joinLate_ ? std::chrono::milliseconds(0) : JackOpenDeadline;
    if (join_.wait_for(wait) != std::future_status::ready) {
        joinLate_ = true;
        return false;
    }
    lifeline_ = join_.get();
    join_ = {};
    joinLate_ = false;
    joinFailed_ = lifeline_ == nullptr;
    return true;
}

std::shared_ptr<JackLifeline> JackServer::Lifeline() {
    if (join_.valid() && !AwaitJoin()) {
        return nullptr;
    }
    if (joinFailed_ && keepFailedJoin_) {
        return nullptr;
    }
    if (lifeline_ == nullptr || lifeline_->Lost()) {
        StartJoin();
        if (!AwaitJoin()) {
            return nullptr;
        }
    }
    return lifeline_;
}

bool JackServer::MidiPorts(bool writable, std::vector<std::string>& names) {
    names.clear();
    const std::shared_ptr<JackLifeline> lifeline = Lifeline();
    if (lifeline == nullptr) {
        return false;
    }
    names = lifeline->MidiPorts(writable);
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/JackServer.h"

#include <jack/jack.h>

#if defined(__GLIBC__)
#include <execinfo.h>
#endif

#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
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

// What the joiner thread shares with the server object, which may go first.
struct JackServer::Joiner {
    Joiner(std::string client, std::shared_ptr<ChangeNotice> changes, JackRole joinAs)
        : name(std::move(client)), notice(std::move(changes)), role(joinAs) {}

    // The joiner thread: one try, then another whenever one is due.
    void Run();
    bool Live() const { return lifeline != nullptr && !lifeline->Lost(); }

    const std::string name;
    const std::shared_ptr<ChangeNotice> notice;
    const JackRole role;
    // Weak, so that the lifeline closes as the server object goes, even
    // while the joiner thread still holds the promise.
    std::promise<std::weak_ptr<JackLifeline>> first;

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable tried;
    std::shared_ptr<JackLifeline> lifeline;
    std::uint64_t started = 0;
    std::uint64_t ended = 0;
    bool asked = false;
    bool stop = false;
    bool everJoined = false;
    bool nameTaken = false;
};

void JackServer::Joiner::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        ++started;
        asked = false;
        lock.unlock();
        JackLifeline::Joined joined;
        try {
            joined = JackLifeline::Join(name, notice, role);
        } catch (const std::exception&) {
            // Taken as no server.
        }
        lock.lock();
        ++ended;
        tried.notify_all();
        if (ended == 1) {
            first.set_value(joined.lifeline);
        }
        const bool answered = joined.lifeline != nullptr;
        if (answered) {
            // Also when stopped: the server object closes it as it goes.
            lifeline = std::move(joined.lifeline);
            everJoined = true;
        }
        if (stop) {
            return;
        }
        nameTaken = joined.nameTaken;
        if (answered) {
            // A server joined anew, as after a restart, may already hold the
            // ports that were wanted while none ran. Only now that the
            // lifeline is there does a question find it.
            lock.unlock();
            notice->Fire();
            lock.lock();
        }
        // The next try: after a pause when this one found no server. Once
        // the lifeline is lost, after a second pause, so that whatever read
        // the lost client's memory as the loss was told has ended before a
        // join frees it (see HoldClientOpens).
        bool lossSeen = false;
        for (;;) {
            wake.wait_for(lock, RetryPause, [this] { return stop || asked; });
            if (stop) {
                return;
            }
            if (asked && Live()) {
                asked = false;  // Joined since it was asked for.
                continue;
            }
            if (asked || !answered) {
                break;
            }
            if (lifeline->Lost()) {
                if (lossSeen) {
                    break;
                }
                lossSeen = true;
            }
        }
    }
}

JackServer::JackServer(std::string clientName, std::shared_ptr<ChangeNotice> notice, JackRole role)
    : joiner_(std::make_shared<Joiner>(std::move(clientName), std::move(notice), role)),
      first_(joiner_->first.get_future().share()) {
    PrepareJack();
    std::thread([joiner = joiner_] { joiner->Run(); }).detach();
}

JackServer::~JackServer() {
    std::shared_ptr<JackLifeline> last;
    {
        std::unique_lock<std::mutex> lock(joiner_->mutex);
        joiner_->stop = true;
        joiner_->wake.notify_all();
        // A process that ends inside libjack's open leaves the lock of
        // JACK's shared metadata held, and every later client anywhere on
        // the machine waits for it: a try under way ends first.
        Joiner& j = *joiner_;
        j.tried.wait_for(lock, JackCloseDeadline, [&] { return j.ended == j.started; });
        last = std::move(j.lifeline);
    }
    // last closes here, so that the end of the program waits for its close.
}

std::shared_ptr<JackLifeline> JackServer::Lifeline() {
    std::unique_lock<std::mutex> lock(joiner_->mutex);
    Joiner& j = *joiner_;
    if (lateTry_ != 0) {
        if (j.ended < lateTry_) {
            return nullptr;
        }
        lateTry_ = 0;
    }
    if (!firstAnswered_) {
        if (!j.tried.wait_for(lock, JackOpenDeadline, [&] { return j.ended >= 1; })) {
            lateTry_ = 1;
            return nullptr;
        }
        firstAnswered_ = true;
        firstFailed_ = j.lifeline == nullptr;
    }
    if (j.Live()) {
        return j.lifeline;
    }
    if (firstFailed_ && keepFailedJoin_) {
        return nullptr;
    }
    // A try under way may have begun before the server came: the next one.
    const std::uint64_t next = j.started + 1;
    j.asked = true;
    j.wake.notify_all();
    if (!j.tried.wait_for(lock, JackOpenDeadline, [&] { return j.ended >= next || j.Live(); })) {
        lateTry_ = next;
        return nullptr;
    }
    return j.Live() ? j.lifeline : nullptr;
}

MidiSystem::ServerLink JackServer::Link() const {
    std::lock_guard<std::mutex> lock(joiner_->mutex);
    if (joiner_->Live()) {
        return MidiSystem::ServerLink::Joined;
    }
    return joiner_->everJoined ? MidiSystem::ServerLink::Gone : MidiSystem::ServerLink::None;
}

bool JackServer::NameTaken() const {
    std::lock_guard<std::mutex> lock(joiner_->mutex);
    return joiner_->nameTaken;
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

#include "midi/adapters/JackServer.h"

#include <jack/jack.h>

#if defined(__GLIBC__)
#include <execinfo.h>
#endif

#include <mutex>
#include <utility>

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
        LoadThreadUnwinder();
        jack_set_error_function(Discard);
        jack_set_info_function(Discard);
    });
}

JackServer::JackServer(std::string clientName) : clientName_(std::move(clientName)) {
    PrepareJack();
    firstJoin_ = std::async(std::launch::async, JackLifeline::Join, clientName_);
}

std::shared_ptr<JackLifeline> JackServer::Lifeline() {
    if (firstJoin_.valid()) {
        lifeline_ = firstJoin_.get();
    }
    if (lifeline_ == nullptr || lifeline_->Lost()) {
        lifeline_ = JackLifeline::Join(clientName_);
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

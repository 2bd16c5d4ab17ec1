#include "midi/adapters/JackServer.h"

#include <jack/jack.h>

#include <mutex>
#include <utility>

namespace {

void Discard(const char* /*message*/) {}

}  // namespace

void SilenceJack() {
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(Discard);
        jack_set_info_function(Discard);
    });
}

JackServer::JackServer(std::string clientName) : clientName_(std::move(clientName)) {
    SilenceJack();
}

std::shared_ptr<JackLifeline> JackServer::Lifeline() {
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateJackServer.h"

#include <jack/jack.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "midi/adapters/linux/JackServer.h"

namespace {

bool AcceptsClients(const std::string& name) {
    jack_status_t status{};
    jack_client_t* client = jack_client_open(
        "kestrune-fault-probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
        &status, name.c_str());
    if (client == nullptr) {
        return false;
    }
    jack_client_close(client);
    return true;
}

// One name for every fault test: they run one at a time, and libjack's
// registry of servers has only a few places, of which a killed server's is
// freed only by a later server of the same name.
std::string NameForThisTest() {
    return KESTRUNE_FAULT_JACK_PREFIX;
}

}  // namespace

PrivateJackServer::PrivateJackServer(const std::filesystem::path& folder)
    : name_(NameForThisTest()), log_((folder / "jackd.log").string()) {
    PrepareJack();
    ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
    ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    Start();
}

PrivateJackServer::~PrivateJackServer() {
    if (server_ != nullptr) {
        Resume();
        server_->Terminate();
    }
}

void PrivateJackServer::Suspend() {
    server_->Signal(SIGSTOP);
}

void PrivateJackServer::Resume() {
    server_->Signal(SIGCONT);
}

void PrivateJackServer::Kill() {
    server_.reset();
}

void PrivateJackServer::Start() {
    // A server that fails to open its engine while others start on the
    // machine gets a second and a third chance.
    for (int attempt = 1;; ++attempt) {
        server_ = std::make_unique<ChildProcess>(
            // The cycle of the shared test server, see start-jack.sh. The
            // server ends with the test process, even one killed as some
            // tests kill themselves, instead of living on unowned.
            std::vector<std::string>{"setpriv", "--pdeathsig", "TERM", "jackd", "--no-realtime",
                                     "-n", name_, "-d", "dummy", "-r", "48000", "-p", "1024"},
            log_);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (server_->Running() && std::chrono::steady_clock::now() < giveUp) {
            if (AcceptsClients(name_)) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (attempt == 3 || server_->Running()) {
            break;
        }
    }
    throw std::runtime_error("the private JACK server " + name_ +
                             " accepts no clients; its log:\n" + Log());
}

std::string PrivateJackServer::Log() const {
    std::ifstream log(log_);
    std::ostringstream text;
    text << log.rdbuf();
    return text.str();
}

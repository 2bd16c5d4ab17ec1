#include "midi/adapters/JackServer.h"

#include <jack/jack.h>

#include <mutex>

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

bool JackServerRunning() {
    SilenceJack();
    jack_status_t status{};
    jack_client_t* client = jack_client_open("Kestrune", JackNoStartServer, &status);
    if (client == nullptr) {
        return false;
    }
    jack_client_close(client);
    return true;
}

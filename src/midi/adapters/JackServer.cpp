#include "midi/adapters/JackServer.h"

#include <jack/jack.h>
#include <jack/types.h>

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

namespace {

jack_client_t* OpenClient() {
    SilenceJack();
    jack_status_t status{};
    return jack_client_open("Kestrune", JackNoStartServer, &status);
}

}  // namespace

bool JackServerRunning() {
    jack_client_t* client = OpenClient();
    if (client == nullptr) {
        return false;
    }
    jack_client_close(client);
    return true;
}

bool JackMidiPorts(bool writable, std::vector<std::string>& names) {
    names.clear();
    jack_client_t* client = OpenClient();
    if (client == nullptr) {
        return false;
    }
    const unsigned long flags = writable ? JackPortIsInput : JackPortIsOutput;
    const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
    for (const char** p = ports; p != nullptr && *p != nullptr; ++p) {
        names.emplace_back(*p);
    }
    jack_free(ports);
    jack_client_close(client);
    return true;
}

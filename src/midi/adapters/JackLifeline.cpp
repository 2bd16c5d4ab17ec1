/*
 * Keeps an inactive JACK client open to learn when the server ends and to list its MIDI ports.
 * Join opens the client and registers ServerGone, which sets the lost flag from JACK's callback.
 * Once the flag is set, the port list comes back empty and the destructor no longer closes the
 * client.
 */
#include "midi/adapters/JackLifeline.h"

#include <jack/types.h>

#include "midi/adapters/JackServer.h"
#include "midi/adapters/JackWork.h"

std::shared_ptr<JackLifeline> JackLifeline::Join(const std::string& clientName) {
    PrepareJack();
    jack_status_t status{};
    // JackNoStartServer makes this fail, and Join return null, when no server is running, instead
    // of starting one.
    jack_client_t* client =
        jack_client_open((clientName + "-lifeline").c_str(), JackNoStartServer, &status);
    if (client == nullptr) {
        return nullptr;
    }
    // Not activated: the end of the server reaches an inactive client too,
    // and an inactive one costs the server no work per cycle.
    std::shared_ptr<JackLifeline> lifeline(new JackLifeline(client));
    jack_on_shutdown(client, &JackLifeline::ServerGone, lifeline.get());
    return lifeline;
}

JackLifeline::~JackLifeline() {
    if (client_ != nullptr && !Lost()) {
        // The client is captured by value because the close may run after this object has gone.
        CloseInBackground([client = client_] { jack_client_close(client); });
    }
}

void JackLifeline::ServerGone(void* self) {
    static_cast<JackLifeline*>(self)->lost_.store(true);
}

std::vector<std::string> JackLifeline::MidiPorts(bool writable) const {
    std::vector<std::string> names;
    if (Lost()) {
        return names;
    }
    // The direction is seen from the port: what this program writes to is another client's input.
    const unsigned long flags = writable ? JackPortIsInput : JackPortIsOutput;
    const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
    for (const char** p = ports; p != nullptr && *p != nullptr; ++p) {
        names.emplace_back(*p);
    }
    jack_free(ports);
    return names;
}

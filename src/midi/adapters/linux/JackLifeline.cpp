// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/JackLifeline.h"

#include <dlfcn.h>
#include <jack/jack.h>
#include <jack/types.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "midi/PortNames.h"
#include "midi/adapters/linux/JackServer.h"
#include "threads/Abandon.h"
#include "threads/BackgroundWork.h"

std::shared_ptr<JackLifeline> JackLifeline::Join(const std::string& clientName,
                                                 std::shared_ptr<ChangeNotice> notice) {
    PrepareJack();
    std::unique_lock<std::mutex> opening = HoldClientOpens();
    jack_status_t status{};
    jack_client_t* client =
        jack_client_open((clientName + "-lifeline").c_str(), JackNoStartServer, &status);
    if (client == nullptr) {
        return nullptr;
    }
    auto events = std::make_shared<Events>(std::move(notice));
    jack_on_shutdown(client, &JackLifeline::ServerGone, events.get());
    // jackd delivers port registrations to active clients only. Without a
    // process callback the client stays out of the server's cycle, so being
    // active costs the server no work per cycle.
    jack_set_port_registration_callback(client, &JackLifeline::PortRegistered, events.get());
    jack_set_port_rename_callback(client, &JackLifeline::PortRenamed, events.get());
    jack_activate(client);
    // A server that died before the shutdown notice was asked for sends
    // none: the request that follows the asking tells instead.
    if (!JackServerAnswers(client)) {
        events->lost.store(true);
        Abandon(std::make_unique<std::shared_ptr<Events>>(std::move(events)));
        return nullptr;
    }
    return std::shared_ptr<JackLifeline>(new JackLifeline(client, clientName, std::move(events)));
}

std::unique_lock<std::mutex> HoldClientOpens() {
    static auto* opens = new std::mutex();
    return std::unique_lock<std::mutex>(*opens);
}

bool JackServerAnswers(jack_client_t* client) {
    // libjack's requests on one client from two threads at once mix their
    // answers, and both fail: the opens and closes under way ask one by one.
    static std::mutex asking;
    std::lock_guard<std::mutex> lock(asking);
    // Asks the server for the client's own id, which it has while it runs.
    char* id = jack_get_uuid_for_client_name(client, jack_get_client_name(client));
    if (id == nullptr) {
        return false;
    }
    jack_free(id);
    return true;
}

JackLifeline::~JackLifeline() {
    if (Lost()) {
        Abandon(std::make_unique<std::shared_ptr<Events>>(std::move(events_)));
        return;
    }
    CloseInBackground([client = client_, events = std::move(events_)]() mutable {
        if (events->lost.load() || !JackServerAnswers(client)) {
            Abandon(std::make_unique<std::shared_ptr<Events>>(std::move(events)));
            return;
        }
        jack_client_close(client);
    });
}

namespace {

// Whether the JACK library this program runs on is PipeWire's, as under
// pw-jack: it lives in PipeWire's own library folder.
bool OnPipeWireJack() {
    Dl_info library{};
    return ::dladdr(reinterpret_cast<void*>(&jack_client_open), &library) != 0 &&
           library.dli_fname != nullptr && std::strstr(library.dli_fname, "pipewire") != nullptr;
}

}  // namespace

bool JackLifeline::Answering() const {
    static const bool PipeWire = OnPipeWireJack();
    if (PipeWire) {
        return true;
    }
    // How far past its due time the next cycle may be before the frames
    // are watched; a server starved on a busy machine may lag far more.
    constexpr jack_time_t LateCycle = 100000;  // microseconds
    jack_nframes_t frames = 0;
    jack_time_t current = 0;
    jack_time_t next = 0;
    float period = 0;
    // libjack reads the cycle times from the server's shared memory, so
    // this works outside a process callback too.
    if (jack_get_cycle_times(client_, &frames, &current, &next, &period) != 0 ||
        jack_get_time() < next + LateCycle) {
        return true;
    }
    // Late: stopped, or just gone on again, when the times it predicts lag
    // behind for a while but its cycles run, each adding to the frames.
    const jack_nframes_t late = frames;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (jack_get_cycle_times(client_, &frames, &current, &next, &period) != 0 ||
            frames != late) {
            return true;
        }
    }
    return false;
}

void JackLifeline::ServerGone(void* events) {
    auto* reached = static_cast<Events*>(events);
    reached->lost.store(true);
    reached->notice->Fire();
}

void JackLifeline::PortRegistered(jack_port_id_t /*port*/, int /*registered*/, void* events) {
    static_cast<Events*>(events)->notice->Fire();
}

void JackLifeline::PortRenamed(jack_port_id_t /*port*/, const char* /*before*/,
                               const char* /*after*/, void* events) {
    static_cast<Events*>(events)->notice->Fire();
}

bool JackLifeline::Links(const std::string& port, std::string_view ownPort) const {
    if (Lost()) {
        return false;
    }
    const jack_port_t* device = jack_port_by_name(client_, port.c_str());
    if (device == nullptr) {
        return false;
    }
    const char** links = jack_port_get_all_connections(client_, device);
    bool linked = false;
    for (const char** p = links; p != nullptr && *p != nullptr && !linked; ++p) {
        const std::string_view name(*p);
        linked = IsOwnPort(name, ours_) && name.substr(name.find(':') + 1) == ownPort;
    }
    jack_free(links);
    return linked;
}

std::vector<std::string> JackLifeline::MidiPorts(bool writable) const {
    std::vector<std::string> names;
    if (Lost()) {
        return names;
    }
    const unsigned long flags = writable ? JackPortIsInput : JackPortIsOutput;
    const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
    for (const char** p = ports; p != nullptr && *p != nullptr; ++p) {
        names.emplace_back(*p);
    }
    jack_free(ports);
    return names;
}

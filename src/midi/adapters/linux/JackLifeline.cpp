// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/JackLifeline.h"

#include <dlfcn.h>
#include <jack/jack.h>
#include <jack/types.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "midi/adapters/linux/JackServer.h"
#include "threads/Abandon.h"
#include "threads/BackgroundWork.h"

JackLifeline::Joined JackLifeline::Join(const std::string& clientName,
                                        std::shared_ptr<ChangeNotice> notice, JackRole role) {
    PrepareJack();
    std::unique_lock<std::mutex> opening = HoldClientOpens();
    const bool program = role == JackRole::Program;
    // The program's name or none: a client numbered by the server would
    // break every link a patchbay keeps for the program.
    const auto options =
        static_cast<jack_options_t>(JackNoStartServer | (program ? JackUseExactName : 0));
    jack_status_t status{};
    jack_client_t* client = jack_client_open(
        program ? clientName.c_str() : (clientName + "-list").c_str(), options, &status);
    if (client == nullptr) {
        // jackd answers a name it holds already with a plain server error,
        // where no server at all is a failure to reach one.
        const bool refused = (status & JackNameNotUnique) != 0 || (status & JackServerFailed) == 0;
        return {nullptr, program && refused};
    }
    auto events = std::make_shared<Events>(std::move(notice));
    events->client = client;
    jack_on_shutdown(client, &JackLifeline::ServerGone, events.get());
    // jackd delivers port registrations to active clients only. Until a
    // port of the program opens, the client has no process callback (see
    // JackOwnPorts), so it stays out of the server's cycle and being active
    // costs the server no work per cycle.
    jack_set_port_registration_callback(client, &JackLifeline::PortRegistered, events.get());
    jack_set_port_rename_callback(client, &JackLifeline::PortRenamed, events.get());
    const bool ready = jack_activate(client) == 0;
    // A server that died before the shutdown notice was asked for sends
    // none: the request that follows the asking tells instead.
    if (!JackServerAnswers(client)) {
        events->ports.TellServerLost();
        Abandon(std::make_unique<std::shared_ptr<Events>>(std::move(events)));
        return {};
    }
    events->joined.store(true);
    auto lifeline =
        std::shared_ptr<JackLifeline>(new JackLifeline(client, clientName, std::move(events)));
    if (!ready) {
        return {};  // Closed as the lifeline goes.
    }
    return {std::move(lifeline), false};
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
        if (events->ports.ServerLost() || !JackServerAnswers(client)) {
            Abandon(std::make_unique<std::shared_ptr<Events>>(std::move(events)));
            return;
        }
        events->ports.Shut();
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
    reached->ports.TellServerLost();
    reached->notice->Fire();
}

void JackLifeline::PortRegistered(jack_port_id_t port, int /*registered*/, void* events) {
    auto* reached = static_cast<Events*>(events);
    if (reached->joined.load() && !reached->ports.Own(jack_port_by_id(reached->client, port))) {
        reached->notice->Fire();
    }
}

void JackLifeline::PortRenamed(jack_port_id_t /*port*/, const char* /*before*/,
                               const char* /*after*/, void* events) {
    auto* reached = static_cast<Events*>(events);
    if (reached->joined.load()) {
        reached->notice->Fire();
    }
}

bool JackLifeline::TakePorts() {
    if (Lost()) {
        return false;
    }
    const JackOwnPorts::Change change = Ports().Take(client_);
    if (change == JackOwnPorts::Change::Switched) {
        // Ports that came or went while the client was inactive went untold.
        events_->notice->Fire();
    }
    return change != JackOwnPorts::Change::Failed;
}

void JackLifeline::ReleasePorts() {
    if (!Lost() && Ports().Release(client_) == JackOwnPorts::Change::Switched) {
        events_->notice->Fire();
    }
}

jack_port_t* JackLifeline::PortOf(OwnPort own) const {
    return own == OwnPort::Input ? Ports().Input() : Ports().Output();
}

std::uint64_t JackLifeline::Link(OwnPort own, const std::string& device) {
    jack_port_t* port = PortOf(own);
    if (port == nullptr || Lost()) {
        return 0;
    }
    LinkState& state = links_[static_cast<int>(own)];
    std::lock_guard<std::mutex> lock(state.mutex);
    const char* ours = jack_port_name(port);
    const int linked = own == OwnPort::Input ? jack_connect(client_, device.c_str(), ours)
                                             : jack_connect(client_, ours, device.c_str());
    // A link there already, as after a close whose unlink is still to come,
    // is the link asked for.
    if (linked != 0 && jack_port_connected_to(port, device.c_str()) == 0) {
        return 0;
    }
    state.device = device;
    return ++state.last;
}

void JackLifeline::Unlink(OwnPort own, const std::string& device, std::uint64_t link) {
    jack_port_t* port = PortOf(own);
    if (port == nullptr || Lost()) {
        return;
    }
    LinkState& state = links_[static_cast<int>(own)];
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.last == link) {
        // The port's last link: every link of the port goes, as it would with
        // the port, also the one to a device renamed since.
        jack_port_disconnect(client_, port);
        state.device.clear();
        return;
    }
    if (state.device == device) {
        return;  // Linked to it again since: the newer open keeps the link.
    }
    const char* ours = jack_port_name(port);
    jack_disconnect(client_, own == OwnPort::Input ? device.c_str() : ours,
                    own == OwnPort::Input ? ours : device.c_str());
}

bool JackLifeline::Linked(OwnPort own, const std::string& device) const {
    const jack_port_t* port = PortOf(own);
    return port != nullptr && !Lost() && jack_port_connected_to(port, device.c_str()) != 0;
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

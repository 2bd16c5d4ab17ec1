#include "midi/adapters/RtMidiSystem.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

#include "midi/PortNames.h"
#include "midi/adapters/JackServer.h"
#include "midi/adapters/RtMidiConnections.h"
#include "midi/adapters/RtMidiErrorLatch.h"

namespace {

using Device = RtMidiSystem::Device;

// The names of the program's own ports, as other clients see them.
constexpr const char* OwnOutputPort = "MidiOut";
constexpr const char* OwnInputPort = "MidiIn";

bool Compiled(RtMidi::Api api) {
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

bool AlsaAvailable() {
    return Compiled(RtMidi::LINUX_ALSA) && ::access("/dev/snd/seq", R_OK | W_OK) == 0;
}

std::string StableName(RtMidi::Api api, const std::string& reported) {
    return api == RtMidi::LINUX_ALSA ? WithoutAlsaAddress(reported) : reported;
}

// Throws RtMidiError when the system cannot be reached.
template <class Port>
std::unique_ptr<Port> MakePort(RtMidi::Api api, const std::string& client,
                               RtMidiErrorLatch& latch) {
    auto port = std::make_unique<Port>(api, client);
    latch.Attach(*port);
    return port;
}

template <class Port>
void AppendAlsaDevices(std::vector<Device>& devices, const std::string& client) {
    constexpr RtMidi::Api api = RtMidi::LINUX_ALSA;
    RtMidiErrorLatch latch;
    try {
        auto port = MakePort<Port>(api, client, latch);
        const unsigned int count = port->getPortCount();
        for (unsigned int i = 0; i < count && !latch.Failed(); ++i) {
            std::string name = StableName(api, port->getPortName(i));
            if (!latch.Failed() && !name.empty() && !IsOwnPort(name, client)) {
                devices.push_back({api, std::move(name)});
            }
        }
    } catch (const RtMidiError&) {
        // The system went away while being listed: its ports are not there.
    }
}

void AppendJackDevices(std::vector<Device>& devices, bool writable, const std::string& client,
                       JackServer& jack) {
    std::vector<std::string> names;
    if (!Compiled(RtMidi::UNIX_JACK) || !jack.MidiPorts(writable, names)) {
        return;
    }
    for (auto& name : names) {
        if (!IsOwnPort(name, client)) {
            devices.push_back({RtMidi::UNIX_JACK, std::move(name)});
        }
    }
}

// The ALSA sequencer's ports, then the JACK server's. Each system is checked
// before RtMidi touches it: RtMidi reports a missing system on stderr before
// an error callback can be set. JACK is listed through the program's joined
// client, where RtMidi would need a check and a client of its own each time.
template <class Port>
std::vector<Device> ListDevices(const std::string& client, JackServer& jack) {
    std::vector<Device> devices;
    if (AlsaAvailable()) {
        AppendAlsaDevices<Port>(devices, client);
    }
    AppendJackDevices(devices, std::is_same_v<Port, RtMidiOut>, client, jack);
    return devices;
}

// Whether RtMidi may be asked to open a port of the system.
bool Reachable(RtMidi::Api api, JackServer& jack) {
    return api == RtMidi::LINUX_ALSA ? AlsaAvailable() : Compiled(api) && jack.Running();
}

std::vector<std::string> NamesOf(const std::vector<Device>& devices) {
    std::vector<std::string> names;
    names.reserve(devices.size());
    for (const auto& d : devices) {
        names.push_back(d.name);
    }
    return names;
}

template <class Port>
int FindPort(Port& port, const Device& device, const RtMidiErrorLatch& latch) {
    const unsigned int count = port.getPortCount();
    for (unsigned int i = 0; i < count && !latch.Failed(); ++i) {
        if (StableName(device.api, port.getPortName(i)) == device.name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Opens the device on a new client, by the index its name has right now.
// RtMidi on JACK takes a wrong index with a warning and then claims to be
// open, so the name at the index is checked before and after.
template <class Port, class Prepare>
std::unique_ptr<Port> OpenPort(const Device& device, const std::string& client, JackServer& jack,
                               RtMidiErrorLatch& latch, const char* ownPort, Prepare prepare) {
    if (!Reachable(device.api, jack)) {
        return nullptr;
    }
    try {
        auto port = MakePort<Port>(device.api, client, latch);
        prepare(*port);
        const int index = FindPort(*port, device, latch);
        if (index < 0 || latch.Failed()) {
            return nullptr;
        }
        const auto at = static_cast<unsigned int>(index);
        port->openPort(at, ownPort);
        if (latch.Failed() || !port->isPortOpen() ||
            StableName(device.api, port->getPortName(at)) != device.name) {
            return nullptr;
        }
        return port;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

const Device* At(const std::vector<Device>& devices, int number) {
    if (number < 0 || number >= static_cast<int>(devices.size())) {
        return nullptr;
    }
    return &devices[static_cast<std::size_t>(number)];
}

}  // namespace

RtMidiSystem::RtMidiSystem(std::string clientName)
    : clientName_(std::move(clientName)), jack_(clientName_) {}

std::vector<std::string> RtMidiSystem::OutputNames() {
    outputs_ = ListDevices<RtMidiOut>(clientName_, jack_);
    return NamesOf(outputs_);
}

std::vector<std::string> RtMidiSystem::InputNames() {
    inputs_ = ListDevices<RtMidiIn>(clientName_, jack_);
    return NamesOf(inputs_);
}

std::shared_ptr<JackLifeline> RtMidiSystem::LifelineFor(const Device& device) {
    if (device.api != RtMidi::UNIX_JACK) {
        return nullptr;
    }
    return jack_.Lifeline();
}

template <class Connection, class Port, class Prepare>
std::unique_ptr<Connection> RtMidiSystem::Open(const std::vector<Device>& devices, int device,
                                               const char* ownPort, Prepare prepare) {
    const Device* target = At(devices, device);
    if (target == nullptr) {
        return nullptr;
    }
    // Joined first, so that a server that dies once the port is open is seen.
    auto lifeline = LifelineFor(*target);
    if (target->api == RtMidi::UNIX_JACK && lifeline == nullptr) {
        return nullptr;
    }
    auto latch = std::make_unique<RtMidiErrorLatch>();
    auto port = OpenPort<Port>(*target, clientName_, jack_, *latch, ownPort, prepare);
    if (!port) {
        return nullptr;
    }
    return std::make_unique<Connection>(std::move(latch), std::move(port), std::move(lifeline));
}

std::unique_ptr<MidiOutConnection> RtMidiSystem::OpenOutput(int device) {
    if (outputs_.empty()) {
        OutputNames();
    }
    return Open<RtMidiOutConnection, RtMidiOut>(outputs_, device, OwnOutputPort, [](RtMidiOut&) {});
}

std::unique_ptr<MidiInConnection> RtMidiSystem::OpenInput(int device, MidiInputSink& sink) {
    if (inputs_.empty()) {
        InputNames();
    }
    return Open<RtMidiInConnection, RtMidiIn>(inputs_, device, OwnInputPort, [&sink](RtMidiIn& in) {
        // Every message goes to our own queue; RtMidi's holds only 99 and
        // complains when full. Its time flag would drop MTC quarter frames
        // (F1) together with the clock, so the clock (F8) is dropped by the
        // sink instead.
        in.setCallback(&RtMidiInConnection::Forward, &sink);
        in.ignoreTypes(false, false, true);
    });
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/LinuxMidiSystem.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "midi/PortNames.h"
#include "midi/adapters/RtMidiErrorLatch.h"
#include "midi/adapters/RtMidiInputOpening.h"
#include "midi/adapters/linux/JackDeadlines.h"
#include "midi/adapters/linux/JackMidiInput.h"
#include "midi/adapters/linux/JackMidiOutput.h"
#include "midi/adapters/linux/JackOpening.h"
#include "midi/adapters/linux/JackOwnPorts.h"
#include "midi/adapters/linux/JackServer.h"
#include "midi/adapters/linux/RtMidiConnections.h"
#include "threads/BackgroundWork.h"
#include "threads/OpenQueue.h"

namespace {

using Device = LinuxMidiSystem::Device;

// The name of the program's own output port on the ALSA sequencer, as on JACK.
constexpr const char* OwnOutputPort = JackOwnPorts::OutputName;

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
    constexpr RtMidi::Api Api = RtMidi::LINUX_ALSA;
    RtMidiErrorLatch latch;
    try {
        auto port = MakePort<Port>(Api, client, latch);
        const unsigned int count = port->getPortCount();
        for (unsigned int i = 0; i < count && !latch.Failed(); ++i) {
            std::string name = StableName(Api, port->getPortName(i));
            if (!latch.Failed() && !name.empty() && !IsOwnPort(name, client)) {
                devices.push_back({Api, std::move(name)});
            }
        }
    } catch (const RtMidiError&) {
        // The system went away while being listed: its ports are not there.
    }
}

void AppendJackDevices(std::vector<Device>& devices, bool writable, const std::string& client,
                       JackServer& jack) {
    std::vector<std::string> names;
    if (!jack.MidiPorts(writable, names)) {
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
    return api == RtMidi::LINUX_ALSA ? AlsaAvailable() : jack.Running();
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

// Opens the device on a new client, by the index its name has right now,
// checking the name at the index before and after.
template <class Port>
std::unique_ptr<Port> OpenPort(const Device& device, const std::string& client,
                               RtMidiErrorLatch& latch, const char* ownPort) {
    try {
        auto port = MakePort<Port>(device.api, client, latch);
        const int index = FindPort(*port, device, latch);
        if (index >= 0 && !latch.Failed()) {
            const auto at = static_cast<unsigned int>(index);
            port->openPort(at, ownPort);
            if (!latch.Failed() && port->isPortOpen() &&
                StableName(device.api, port->getPortName(at)) == device.name) {
                return port;
            }
        }
    } catch (const RtMidiError&) {
        // Not opened.
    }
    return nullptr;
}

std::unique_ptr<MidiOutConnection> OpenAlsaOutput(const Device& device, const std::string& client) {
    auto latch = std::make_unique<RtMidiErrorLatch>();
    auto port = OpenPort<RtMidiOut>(device, client, *latch, OwnOutputPort);
    if (!port) {
        return nullptr;
    }
    return std::make_unique<RtMidiOutConnection>(std::move(latch), std::move(port));
}

std::unique_ptr<MidiInConnection> OpenAlsaInput(const Device& device, const std::string& client,
                                                MidiInputSink& sink) {
    auto latch = std::make_unique<RtMidiErrorLatch>();
    auto framing = std::make_unique<AlsaInputFraming>(sink);
    auto port = OpenRtMidiInput(
        device.api, client, *latch, {&AlsaInputFraming::Forward, framing.get()},
        [&](RtMidiIn& in) { return FindPort(in, device, *latch); },
        [&](RtMidiIn& in, unsigned int at) {
            return StableName(device.api, in.getPortName(at)) == device.name;
        });
    if (!port) {
        return nullptr;
    }
    return std::make_unique<RtMidiInConnection>(std::move(latch), std::move(framing),
                                                std::move(port));
}

// The program's JACK input, linked from source unless the input port gave
// it up meanwhile; on the open's own thread.
std::unique_ptr<JackMidiInput> OpenJackInput(const std::string& source,
                                             const std::shared_ptr<JackLifeline>& lifeline,
                                             const std::shared_ptr<SinkRelay>& relay) {
    auto input = JackMidiInput::Open(lifeline, source, *relay);
    if (input == nullptr || relay->Dropped()) {
        return nullptr;
    }
    return input;
}

// The lifeline of the join under way once it has ended, when its server
// answers; for the opens ahead, on their own threads.
std::shared_ptr<JackLifeline> Joined(const JackServer::FirstJoin& join) {
    if (!join.valid() || join.wait_for(JackOpenDeadline) != std::future_status::ready) {
        return nullptr;
    }
    const std::shared_ptr<JackLifeline> lifeline = join.get().lock();
    return lifeline != nullptr && lifeline->Answering() ? lifeline : nullptr;
}

// Whether the join ended with this lifeline: a port opened ahead on a
// server that has gone since is no port of the server running now.
bool JoinedTo(const JackServer::FirstJoin& join, const std::shared_ptr<JackLifeline>& lifeline) {
    return join.valid() &&
           join.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready &&
           join.get().lock() == lifeline;
}

// The open of the port opened ahead when it is of the device asked for, on
// the server of this lifeline; nullptr, with the port dropped, otherwise.
// Either way the port ahead is used up.
template <class T>
std::unique_ptr<PendingOpen<T>> TakeAhead(std::unique_ptr<PendingOpen<T>>& ahead,
                                          const std::string& name, const Device& device,
                                          const JackServer::FirstJoin& join,
                                          const std::shared_ptr<JackLifeline>& lifeline) {
    std::unique_ptr<PendingOpen<T>> pending = std::move(ahead);
    if (pending == nullptr || device.api != RtMidi::UNIX_JACK || device.name != name ||
        !JoinedTo(join, lifeline)) {
        return nullptr;
    }
    return pending;
}

const Device* At(const std::vector<Device>& devices, int number) {
    if (number < 0 || number >= static_cast<int>(devices.size())) {
        return nullptr;
    }
    return &devices[static_cast<std::size_t>(number)];
}

}  // namespace

LinuxMidiSystem::LinuxMidiSystem(std::string clientName, JackRole role)
    : clientName_(std::move(clientName)), jack_(clientName_, changes_, role) {
    if (AlsaAvailable()) {
        alsaWatch_ = std::make_unique<AlsaAnnounceWatch>(clientName_, changes_);
    }
}

void LinuxMidiSystem::OpenAhead(const std::string& output, const std::string& input) {
    aheadJoin_ = jack_.Joining();
    if (!output.empty()) {
        aheadOutputName_ = output;
        aheadOutput_ = std::make_unique<PendingOpen<JackMidiOutput>>(opens_.Queue<JackMidiOutput>(
            [join = jack_.Joining(), device = output]() -> std::unique_ptr<JackMidiOutput> {
                std::shared_ptr<JackLifeline> lifeline = Joined(join);
                return lifeline == nullptr ? nullptr : JackMidiOutput::Open(lifeline, device);
            }));
    }
    if (!input.empty()) {
        aheadInputName_ = input;
        aheadInputRelay_ = std::make_shared<SinkRelay>();
        aheadInput_ = std::make_unique<PendingOpen<JackMidiInput>>(opens_.Queue<JackMidiInput>(
            [join = jack_.Joining(), source = input, relay = aheadInputRelay_] {
                std::shared_ptr<JackLifeline> lifeline = Joined(join);
                return lifeline == nullptr ? nullptr : OpenJackInput(source, lifeline, relay);
            }));
    }
}

std::vector<std::string> LinuxMidiSystem::OutputNames() {
    outputs_ = ListDevices<RtMidiOut>(clientName_, jack_);
    return NamesOf(outputs_);
}

std::vector<std::string> LinuxMidiSystem::InputNames() {
    inputs_ = ListDevices<RtMidiIn>(clientName_, jack_);
    return NamesOf(inputs_);
}

const Device* LinuxMidiSystem::Reach(const std::vector<Device>& devices, int device,
                                     std::shared_ptr<JackLifeline>& lifeline) {
    const Device* target = At(devices, device);
    if (target == nullptr || !Reachable(target->api, jack_)) {
        return nullptr;
    }
    if (target->api == RtMidi::UNIX_JACK) {
        // Joined first, so that a server that dies once the port is open is seen.
        lifeline = jack_.Lifeline();
        if (lifeline == nullptr) {
            return nullptr;
        }
    }
    return target;
}

std::unique_ptr<MidiOutConnection> LinuxMidiSystem::OpenOutput(int device) {
    if (outputs_.empty()) {
        OutputNames();
    }
    std::shared_ptr<JackLifeline> lifeline;
    const Device* target = Reach(outputs_, device, lifeline);
    if (target == nullptr) {
        return nullptr;
    }
    auto open = TakeAhead(aheadOutput_, aheadOutputName_, *target, aheadJoin_, lifeline);
    if (target->api != RtMidi::UNIX_JACK) {
        return OpenAlsaOutput(*target, clientName_);
    }
    if (open == nullptr) {
        open = std::make_unique<PendingOpen<JackMidiOutput>>(opens_.Queue<JackMidiOutput>(
            [device = target->name, lifeline]() -> std::unique_ptr<JackMidiOutput> {
                if (!lifeline->Answering()) {
                    return nullptr;
                }
                return JackMidiOutput::Open(lifeline, device);
            }));
    }
    return std::make_unique<OpeningJackOutput>(std::move(open));
}

std::unique_ptr<MidiInConnection> LinuxMidiSystem::OpenInput(int device, MidiInputSink& sink) {
    if (inputs_.empty()) {
        InputNames();
    }
    std::shared_ptr<JackLifeline> lifeline;
    const Device* target = Reach(inputs_, device, lifeline);
    if (target == nullptr) {
        return nullptr;
    }
    auto open = TakeAhead(aheadInput_, aheadInputName_, *target, aheadJoin_, lifeline);
    std::shared_ptr<SinkRelay> relay = std::move(aheadInputRelay_);
    if (target->api != RtMidi::UNIX_JACK) {
        return OpenAlsaInput(*target, clientName_, sink);
    }
    if (open == nullptr) {
        relay = std::make_shared<SinkRelay>();
        open = std::make_unique<PendingOpen<JackMidiInput>>(opens_.Queue<JackMidiInput>(
            [source = target->name, lifeline, relay]() -> std::unique_ptr<JackMidiInput> {
                if (!lifeline->Answering()) {
                    return nullptr;
                }
                return OpenJackInput(source, lifeline, relay);
            }));
    }
    return std::make_unique<OpeningJackInput>(std::move(open), std::move(relay), sink);
}

std::string LinuxMidiSystem::Unreachable() {
    // JACK's ports are missing although its server runs: told even when the
    // ALSA sequencer's can be listed.
    if (jack_.NameTaken()) {
        return "JACK refuses the client name \"" + clientName_ +
               "\", most likely held by another program: once it is free, the JACK ports "
               "appear by themselves";
    }
    if (AlsaAvailable() || jack_.Running()) {
        return {};
    }
    return "No MIDI system: start JACK, or get access to the ALSA sequencer "
           "(/dev/snd/seq); with PipeWire, run under pw-jack";
}

MidiSystem::ServerLink LinuxMidiSystem::Server() {
    return jack_.Link();
}

void LinuxMidiSystem::WatchDevices(std::function<void()> changed) {
    changes_->Set(std::move(changed));
}

LinuxMidiSystem::ClosesAwaited::~ClosesAwaited() {
    AwaitCloses(JackCloseDeadline);
}

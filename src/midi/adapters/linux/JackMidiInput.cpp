// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/JackMidiInput.h"

#include <jack/midiport.h>

#include <cstdint>
#include <exception>
#include <mutex>
#include <utility>

#include "midi/MidiFramer.h"
#include "midi/MidiMessage.h"
#include "midi/adapters/linux/CallbackGate.h"
#include "midi/adapters/linux/JackServer.h"
#include "threads/Abandon.h"
#include "threads/BackgroundWork.h"

// What the process callback uses. Shared by the port and the close that
// runs after it, so that it outlives the client's process thread.
struct JackMidiInput::Receiver {
    explicit Receiver(jack_client_t* c) : client(c) {}

    static int Process(jack_nframes_t frames, void* self);
    void Cycle(jack_nframes_t frames);

    jack_client_t* client;
    jack_port_t* port = nullptr;
    CallbackGate gate;
    MidiFramer framer{MidiFramer::SysexSpans::OneDelivery, LongestSysex};
    MidiInputSink* sink = nullptr;
};

int JackMidiInput::Receiver::Process(jack_nframes_t frames, void* self) {
    auto* receiver = static_cast<Receiver*>(self);
    receiver->gate.Run([&] { receiver->Cycle(frames); });
    return 0;
}

void JackMidiInput::Receiver::Cycle(jack_nframes_t frames) {
    void* buffer = jack_port_get_buffer(port, frames);
    const std::uint32_t count = jack_midi_get_event_count(buffer);
    for (std::uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0) {
            continue;
        }
        try {
            framer.Deliver(event.buffer, event.size, *sink);
        } catch (const std::exception&) {
            // Out of memory on JACK's thread: the message is lost, as it
            // would be with a full queue.
        }
    }
}

std::unique_ptr<JackMidiInput> JackMidiInput::Open(const std::string& clientName,
                                                   const char* ownPort,
                                                   std::shared_ptr<JackLifeline> lifeline,
                                                   MidiInputSink& sink) {
    // Asked first: libjack's first open after a server died frees every
    // client of that server in the process, the lifeline's among them.
    std::unique_lock<std::mutex> opening = HoldClientOpens();
    if (lifeline != nullptr && lifeline->Gone()) {
        return nullptr;
    }
    PrepareJack();
    jack_status_t status{};
    jack_client_t* client = jack_client_open(clientName.c_str(), JackNoStartServer, &status);
    if (client == nullptr) {
        return nullptr;
    }
    auto receiver = std::make_shared<Receiver>(client);
    // Open before any link, so that the first message after it arrives.
    receiver->sink = &sink;
    receiver->gate.Open();
    receiver->port =
        jack_port_register(client, ownPort, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (receiver->port == nullptr ||
        jack_set_process_callback(client, &Receiver::Process, receiver.get()) != 0 ||
        jack_activate(client) != 0) {
        CloseUnlessGone(std::move(receiver), lifeline);
        return nullptr;
    }
    return std::unique_ptr<JackMidiInput>(new JackMidiInput(receiver, std::move(lifeline)));
}

JackMidiInput::JackMidiInput(std::shared_ptr<Receiver> receiver,
                             std::shared_ptr<JackLifeline> lifeline)
    : receiver_(std::move(receiver)), lifeline_(std::move(lifeline)) {}

JackMidiInput::~JackMidiInput() {
    receiver_->gate.Shut();
    if (lifeline_ != nullptr && lifeline_->Lost()) {
        // libjack must not touch a dead server's memory: no close.
        Abandon(std::make_unique<std::shared_ptr<Receiver>>(std::move(receiver_)));
        return;
    }
    CloseInBackground([receiver = std::move(receiver_), lifeline = lifeline_]() mutable {
        CloseUnlessGone(std::move(receiver), lifeline);
    });
}

bool JackMidiInput::Link(const std::string& source) {
    source_ = source;
    return jack_connect(receiver_->client, source.c_str(), jack_port_name(receiver_->port)) == 0;
}

void JackMidiInput::CloseUnlessGone(std::shared_ptr<Receiver> receiver,
                                    const std::shared_ptr<JackLifeline>& lifeline) {
    receiver->gate.Shut();
    if ((lifeline != nullptr && lifeline->Lost()) || !JackServerAnswers(receiver->client)) {
        Abandon(std::make_unique<std::shared_ptr<Receiver>>(std::move(receiver)));
        return;
    }
    jack_client_close(receiver->client);
}

bool JackMidiInput::Linked() const {
    if (lifeline_ != nullptr && lifeline_->Lost()) {
        return false;
    }
    return jack_port_connected_to(receiver_->port, source_.c_str()) != 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "JackPeer.h"

#include "EventLoop.h"

#include <jack/midiport.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

// Plays the far end of a MIDI cable with two threads. The test's thread queues messages with Send
// and polls what has come in, while JACK's thread runs Cycle, which moves events from "in" to
// received_ and from outgoing_ to "out". mutex_ guards those two containers, ports_ guards the
// exchange of the port handles, and the atomic counters let the waits watch progress without a
// lock. A test waits for the link before it sends, since JACK delivers nothing written to an
// unconnected port.
JackPeer::JackPeer(std::string client) : client_(std::move(client)) {
    jack_status_t status{};
    // JackUseExactName makes a taken name an error instead of a changed one: InputName() and
    // OutputName() are built from client_ and must match what the server lists.
    jack_ = jack_client_open(client_.c_str(),
                             static_cast<jack_options_t>(JackNoStartServer | JackUseExactName),
                             &status);
    if (jack_ == nullptr) {
        throw std::runtime_error("the test JACK server does not accept " + client_);
    }
    in_ = jack_port_register(jack_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    out_ = jack_port_register(jack_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    // The callback has to be set before activation, and from then on Cycle may run before the
    // constructor returns, so both ports exist by now.
    if (in_ == nullptr || out_ == nullptr || jack_set_process_callback(jack_, Process, this) != 0 ||
        jack_activate(jack_) != 0) {
        // The destructor does not run for a constructor that throws, so the client is closed here.
        jack_client_close(jack_);
        throw std::runtime_error("cannot set up the JACK peer " + client_);
    }
}

JackPeer::~JackPeer() {
    jack_client_close(jack_);
}

void JackPeer::Send(Bytes message) {
    std::lock_guard<std::mutex> lock(mutex_);
    outgoing_.push_back(std::move(message));
}

std::vector<Bytes> JackPeer::Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::vector<std::string> JackPeer::InputConnections() {
    std::vector<std::string> names;
    // JACK returns null, not an empty list, when nothing is connected; the loop covers both that
    // and the closing null entry.
    const char** ports = jack_port_get_all_connections(jack_, in_);
    for (const char** p = ports; p != nullptr && *p != nullptr; ++p) {
        names.emplace_back(*p);
    }
    jack_free(ports);
    return names;
}

void JackPeer::RegisterPortsAgain() {
    std::lock_guard<std::mutex> lock(ports_);
    // A renamed port stays registered under its new name, so the names "in" and "out" are free
    // again either way. Ports made here are not in renamed_, and the next call drops them.
    for (jack_port_t* port : {in_, out_}) {
        if (std::find(renamed_.begin(), renamed_.end(), port) == renamed_.end()) {
            jack_port_unregister(jack_, port);
        }
    }
    in_ = jack_port_register(jack_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    out_ = jack_port_register(jack_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (in_ == nullptr || out_ == nullptr) {
        throw std::runtime_error("cannot register the ports of " + client_ + " again");
    }
}

void JackPeer::RenamePorts() {
    std::lock_guard<std::mutex> lock(ports_);
    if (jack_port_rename(jack_, in_, "renamed-in") != 0 ||
        jack_port_rename(jack_, out_, "renamed-out") != 0) {
        throw std::runtime_error("cannot rename the ports of " + client_);
    }
    renamed_.push_back(in_);
    renamed_.push_back(out_);
}

std::vector<std::string> JackPeer::ConnectionsOf(const std::string& port) {
    std::vector<std::string> names;
    const jack_port_t* found = jack_port_by_name(jack_, port.c_str());
    // An unknown port and one without links both give an empty list; Lists() tells them apart.
    if (found == nullptr) {
        return names;
    }
    const char** ports = jack_port_get_all_connections(jack_, found);
    for (const char** p = ports; p != nullptr && *p != nullptr; ++p) {
        names.emplace_back(*p);
    }
    jack_free(ports);
    return names;
}

bool JackPeer::Lists(const std::string& port) {
    return jack_port_by_name(jack_, port.c_str()) != nullptr;
}

bool JackPeer::AwaitLink(jack_port_t* port) {
    if (!RunUntil([&] { return jack_port_connected(port) > 0; })) {
        return false;
    }
    // A connection takes effect at a cycle boundary; two full cycles later
    // the graph that holds it has certainly run.
    const std::uint64_t linkedAt = cycles_.load();
    // With cycles_ at 10 the wait ends at 13: the callback that makes it 11 may have been under
    // way when the count was read, but those that make it 12 and 13 start afterwards.
    return RunUntil([&] { return cycles_.load() >= linkedAt + 3; });
}

bool JackPeer::AwaitInputLink() {
    return AwaitLink(in_);
}

bool JackPeer::AwaitOutputLink() {
    return AwaitLink(out_);
}

int JackPeer::Process(jack_nframes_t frames, void* self) {
    static_cast<JackPeer*>(self)->Cycle(frames);
    return 0;
}

void JackPeer::Cycle(jack_nframes_t frames) {
    // JACK's thread must not wait for a port exchange, so it gives up the whole cycle, which then
    // does not count in cycles_ either.
    const std::unique_lock<std::mutex> ports(ports_, std::try_to_lock);
    if (!ports.owns_lock()) {
        return;
    }
    void* in = jack_port_get_buffer(in_, frames);
    void* out = jack_port_get_buffer(out_, frames);
    // JACK wants the output buffer cleared in each cycle before events are reserved; the size read
    // next is therefore that of an empty buffer.
    jack_midi_clear_buffer(out);
    maxEventSize_.store(jack_midi_max_event_size(out));
    ++cycles_;
    std::lock_guard<std::mutex> lock(mutex_);
    const jack_nframes_t count = jack_midi_get_event_count(in);
    for (jack_nframes_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, in, i) == 0) {
            // The event's bytes belong to the port buffer and last only for this cycle, so they
            // are copied.
            received_.emplace_back(event.buffer, event.buffer + event.size);
        }
    }
    // All events get time 0, which keeps them in queue order. Only the first try is sure to meet
    // an empty buffer: of two oversized messages in a row, the first is dropped now and the second
    // in the next cycle.
    for (bool first = true; !outgoing_.empty(); first = false) {
        const Bytes& message = outgoing_.front();
        jack_midi_data_t* slot = jack_midi_event_reserve(out, 0, message.size());
        if (slot != nullptr) {
            std::memcpy(slot, message.data(), message.size());
        } else if (!first) {
            break;  // the buffer is full: the rest goes in the next cycle
        }
        // A message too big for an empty buffer can never go: it is dropped.
        outgoing_.pop_front();
    }
}

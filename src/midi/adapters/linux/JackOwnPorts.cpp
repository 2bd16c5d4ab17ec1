// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/JackOwnPorts.h"

#include <jack/midiport.h>

#include "midi/MidiMessage.h"

// Counts the open ports and switches the client only from 0 to 1: a second Take makes takes_ 2 and
// returns None. No lock guards takes_ here, so calls of Take and Release must not overlap.
JackOwnPorts::Change JackOwnPorts::Take(jack_client_t* client) {
    if (takes_ > 0) {
        ++takes_;
        return Change::None;
    }
    // The client has no callback yet, so no process thread to stop.
    if (jack_deactivate(client) != 0) {
        return Change::Failed;
    }
    if (!Register(client)) {
        // Active again, so that it hears of ports coming and going.
        static_cast<void>(jack_activate(client));
        return Change::Failed;
    }
    // The thread of an earlier activation ended with its deactivation,
    // wherever libjack cancelled it.
    gate_.OpenAnew();
    if (jack_activate(client) != 0) {
        // takes_ is still 0, so the next Take goes through the whole switch again.
        gate_.Shut();
        Unregister(client);
        return Change::Failed;
    }
    takes_ = 1;
    return Change::Switched;
}

JackOwnPorts::Change JackOwnPorts::Release(jack_client_t* client) {
    // Testing for 0 first keeps an extra Release from counting below it. With two takes, the first
    // Release leaves 1 and returns None; the second goes on to unregister.
    if (takes_ == 0 || --takes_ > 0) {
        return Change::None;
    }
    gate_.Shut();
    if (jack_deactivate(client) != 0) {
        return Change::Failed;
    }
    Unregister(client);
    // Nothing sends now: what waits was for a device no port is open on.
    queue_.Clear();
    // Without ports or a process callback, but active, so that the notices of other ports still
    // come.
    return jack_activate(client) == 0 ? Change::Switched : Change::Failed;
}

bool JackOwnPorts::Register(jack_client_t* client) {
    input_ = jack_port_register(client, InputName, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    output_ = jack_port_register(client, OutputName, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    // Either port may be null here; Unregister skips that one and gives back the other.
    if (input_ == nullptr || output_ == nullptr ||
        jack_set_process_callback(client, &JackOwnPorts::Process, this) != 0) {
        Unregister(client);
        return false;
    }
    return true;
}

void JackOwnPorts::Unregister(jack_client_t* client) {
    // Needs an inactive client, as libjack refuses to change the callback of an active one.
    jack_set_process_callback(client, nullptr, nullptr);
    for (std::atomic<jack_port_t*>* port : {&input_, &output_}) {
        if (jack_port_t* registered = port->exchange(nullptr); registered != nullptr) {
            jack_port_unregister(client, registered);
        }
    }
}

int JackOwnPorts::Process(jack_nframes_t frames, void* self) {
    auto* ports = static_cast<JackOwnPorts*>(self);
    ports->gate_.Run([&] {
        ports->Receive(frames);
        ports->Write(frames);
    });
    return 0;
}

void JackOwnPorts::Receive(jack_nframes_t frames) {
    // Fetched anew in each cycle, as libjack's buffers may move between cycles.
    void* buffer = jack_port_get_buffer(input_.load(std::memory_order_relaxed), frames);
    inputGate_.Run([&] {
        const std::uint32_t count = jack_midi_get_event_count(buffer);
        for (std::uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0) {
                continue;
            }
            framer_->Deliver(event.buffer, event.size, *sink_);
        }
    });
}

void JackOwnPorts::Write(jack_nframes_t frames) {
    void* buffer = jack_port_get_buffer(output_.load(std::memory_order_relaxed), frames);
    // Must come before any reserve: JACK does not empty an output buffer itself, and old events
    // would go out again.
    jack_midi_clear_buffer(buffer);
    const std::size_t room = jack_midi_max_event_size(buffer);
    for (std::size_t length = queue_.NextLength(); length != 0; length = queue_.NextLength()) {
        if (length > room) {
            // Fits no cycle's buffer: it would hold up the ring for ever.
            queue_.Skip();
            continue;
        }
        // Every event is placed at frame 0, which keeps the queue's order, as JACK takes no event
        // earlier than the one before. With room 100 and lengths 3, 200 and 3 waiting, the first
        // and last are written and the 200 is skipped.
        jack_midi_data_t* event = jack_midi_event_reserve(buffer, 0, length);
        if (event == nullptr) {
            return;  // This cycle's buffer is full: the rest goes in the next.
        }
        // Taken off the queue only once its space is reserved, so a message that found no space
        // stays first for the next cycle.
        queue_.Take(event);
    }
}

void JackOwnPorts::AttachInput(const void* owner, MidiInputSink& sink) {
    std::lock_guard<std::mutex> lock(attaching_);
    // Shut while sink_ and framer_ change, since Receive uses both inside this gate without taking
    // attaching_.
    inputGate_.Shut();
    if (framer_ == nullptr) {
        framer_ = std::make_unique<MidiFramer>(MidiFramer::SysexSpans::OneDelivery, LongestSysex);
    }
    sink_ = &sink;
    owner_ = owner;
    inputGate_.Open();
}

void JackOwnPorts::DetachInput(const void* owner) {
    std::lock_guard<std::mutex> lock(attaching_);
    // An input that goes after another has attached must not cut that one off: when A attaches,
    // then B, A's detach changes nothing.
    if (owner_ != owner) {
        return;
    }
    inputGate_.Shut();
    owner_ = nullptr;
    sink_ = nullptr;
}

bool JackOwnPorts::Send(const std::uint8_t* bytes, std::size_t count) {
    if (serverLost_.load()) {
        return false;
    }
    // Keeps senders on several threads apart; Write does not take this lock, so JACK's thread
    // never waits for a sender.
    std::lock_guard<std::mutex> lock(sending_);
    return queue_.Put(bytes, count);
}

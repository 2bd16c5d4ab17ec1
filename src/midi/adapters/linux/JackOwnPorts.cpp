// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/JackOwnPorts.h"

#include <jack/midiport.h>

#include "midi/MidiMessage.h"

bool JackOwnPorts::Register(jack_client_t* client) {
    input_ = jack_port_register(client, InputName, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    output_ = jack_port_register(client, OutputName, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (input_ == nullptr || output_ == nullptr) {
        return false;
    }
    gate_.Open();
    return jack_set_process_callback(client, &JackOwnPorts::Process, this) == 0;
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
    void* buffer = jack_port_get_buffer(input_, frames);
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
    void* buffer = jack_port_get_buffer(output_, frames);
    jack_midi_clear_buffer(buffer);
    const std::size_t room = jack_midi_max_event_size(buffer);
    for (std::size_t length = queue_.NextLength(); length != 0; length = queue_.NextLength()) {
        if (length > room) {
            // Fits no cycle's buffer: it would hold up the ring for ever.
            queue_.Skip();
            continue;
        }
        jack_midi_data_t* event = jack_midi_event_reserve(buffer, 0, length);
        if (event == nullptr) {
            return;  // This cycle's buffer is full: the rest goes in the next.
        }
        queue_.Take(event);
    }
}

void JackOwnPorts::AttachInput(const void* owner, MidiInputSink& sink) {
    std::lock_guard<std::mutex> lock(attaching_);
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
    if (owner_ != owner) {
        return;
    }
    inputGate_.Shut();
    owner_ = nullptr;
    sink_ = nullptr;
}

bool JackOwnPorts::Send(const std::uint8_t* bytes, std::size_t count) {
    std::lock_guard<std::mutex> lock(sending_);
    return queue_.Put(bytes, count);
}

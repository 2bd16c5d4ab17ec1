// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/JackOwnPorts.h"

#include <jack/midiport.h>

#include <algorithm>
#include <cstring>
#include <exception>

#include "midi/MidiMessage.h"

namespace {

// Each queued message is its length, then its bytes.
using Length = std::uint32_t;

// Copies count bytes into the two parts of the queue's free space.
void CopyInto(jack_ringbuffer_data_t (&space)[2], std::size_t& at, const void* from,
              std::size_t count) {
    const auto* bytes = static_cast<const char*>(from);
    while (count > 0) {
        jack_ringbuffer_data_t& part = at < space[0].len ? space[0] : space[1];
        const std::size_t offset = at < space[0].len ? at : at - space[0].len;
        const std::size_t n = std::min(count, part.len - offset);
        std::memcpy(part.buf + offset, bytes, n);
        bytes += n;
        at += n;
        count -= n;
    }
}

}  // namespace

JackOwnPorts::JackOwnPorts() : queue_(jack_ringbuffer_create(QueueBytes)) {}

JackOwnPorts::~JackOwnPorts() {
    jack_ringbuffer_free(queue_);
}

bool JackOwnPorts::Register(jack_client_t* client) {
    if (queue_ == nullptr) {
        return false;
    }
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
            try {
                framer_->Deliver(event.buffer, event.size, *sink_);
            } catch (const std::exception&) {
                // Out of memory on JACK's thread: the message is lost, as it
                // would be with a full queue.
            }
        }
    });
}

void JackOwnPorts::Write(jack_nframes_t frames) {
    void* buffer = jack_port_get_buffer(output_, frames);
    jack_midi_clear_buffer(buffer);
    const std::size_t room = jack_midi_max_event_size(buffer);
    for (;;) {
        Length length = 0;
        if (jack_ringbuffer_peek(queue_, reinterpret_cast<char*>(&length), sizeof length) !=
            sizeof length) {
            return;
        }
        if (length > room) {
            // Fits no cycle's buffer: it would hold up the queue for ever.
            jack_ringbuffer_read_advance(queue_, sizeof length + length);
            continue;
        }
        jack_midi_data_t* event = jack_midi_event_reserve(buffer, 0, length);
        if (event == nullptr) {
            return;  // This cycle's buffer is full: the rest goes in the next.
        }
        jack_ringbuffer_read_advance(queue_, sizeof length);
        jack_ringbuffer_read(queue_, reinterpret_cast<char*>(event), length);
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
    if (queue_ == nullptr || count == 0 ||
        jack_ringbuffer_write_space(queue_) < sizeof(Length) + count) {
        return false;
    }
    // The length and the bytes become readable together, by one advance:
    // the cycle never finds part of a message.
    jack_ringbuffer_data_t space[2];
    jack_ringbuffer_get_write_vector(queue_, space);
    const auto length = static_cast<Length>(count);
    std::size_t at = 0;
    CopyInto(space, at, &length, sizeof length);
    CopyInto(space, at, bytes, count);
    jack_ringbuffer_write_advance(queue_, at);
    return true;
}

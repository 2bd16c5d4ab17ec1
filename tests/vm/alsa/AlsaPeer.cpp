// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlsaPeer.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Opens a sequencer client with two ports and turns MIDI bytes into sequencer events and back.
// Sending encodes one message into one event and hands it straight to the subscribers; receiving
// empties the input queue into a list that grows over the life of the object. The remaining
// methods ask the sequencer who is connected and which ports exist. Setup and sending throw on
// failure, while the queries end their lists at the first negative answer.
constexpr std::size_t LargestMessage = 4096;

// ALSA reports errors as negative numbers. Zero and above pass, so the same check serves for calls
// that return a port number.
void Check(int result, const char* what) {
    if (result < 0) {
        throw std::runtime_error(std::string(what) + ": " + snd_strerror(result));
    }
}

}  // namespace

AlsaPeer::AlsaPeer(std::string client) : client_(std::move(client)) {
    // Non-blocking mode is what lets Received end: with an empty queue the read returns an error
    // at once instead of waiting for an event.
    Check(snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK), "sequencer");
    Check(snd_seq_set_client_name(seq_, client_.c_str()), "client name");
    // The capabilities are seen from the other client: "in" is writable because others write to
    // it, and "out" is readable.
    in_ =
        snd_seq_create_simple_port(seq_, "in", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    Check(in_, "port in");
    out_ =
        snd_seq_create_simple_port(seq_, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    Check(out_, "port out");
    // The size is the coder's buffer in bytes, which limits how long a message Send can encode as
    // one event.
    Check(snd_midi_event_new(LargestMessage, &decoder_), "decoder");
    Check(snd_midi_event_new(LargestMessage, &encoder_), "encoder");
    // Turns running status off, so a decoded message keeps its status byte even when it repeats
    // the one before.
    snd_midi_event_no_status(decoder_, 1);
}

AlsaPeer::~AlsaPeer() {
    snd_midi_event_free(encoder_);
    snd_midi_event_free(decoder_);
    snd_seq_close(seq_);
}

// Takes exactly one whole message; anything else throws before an event goes out.
void AlsaPeer::Send(const Bytes& message) {
    // Forgets the bytes of an unfinished message, which would otherwise run into this one.
    snd_midi_event_reset_encode(encoder_);
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    const long used =
        snd_midi_event_encode(encoder_, message.data(), static_cast<long>(message.size()), &event);
    // The encoder stops after the first complete event, so two three-byte messages in one buffer
    // use 3 of 6 bytes and fail. A message cut short uses up its bytes but leaves the type at
    // NONE, and so does an empty one.
    if (used != static_cast<long>(message.size()) || event.type == SND_SEQ_EVENT_NONE) {
        throw std::runtime_error("the message is no whole MIDI message");
    }
    snd_seq_ev_set_source(&event, out_);
    // Addresses the subscribers of "out" rather than one port. Direct delivery below skips the
    // queues, and the direct output call needs no later drain.
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    Check(snd_seq_event_output_direct(seq_, &event), "send");
}

// Adds what is waiting to the earlier messages and returns a copy of the whole list, so a second
// call repeats the first one's messages.
std::vector<Bytes> AlsaPeer::Received() {
    for (;;) {
        snd_seq_event_t* event = nullptr;
        const int result = snd_seq_event_input(seq_, &event);
        if (result < 0 || event == nullptr) {
            break;
        }
        if (event->dest.port != in_) {
            continue;
        }
        // System exclusive data lies outside the event and can be longer than the small buffer
        // below, so it is copied whole from the event's own pointer.
        if (event->type == SND_SEQ_EVENT_SYSEX) {
            const auto* data = static_cast<const std::uint8_t*>(event->data.ext.ptr);
            received_.emplace_back(data, data + event->data.ext.len);
            continue;
        }
        std::uint8_t bytes[16];
        snd_midi_event_reset_decode(decoder_);
        const long count = snd_midi_event_decode(decoder_, bytes, sizeof bytes, event);
        // Events that have no MIDI form give a negative count and are left out.
        if (count > 0) {
            received_.emplace_back(bytes, bytes + count);
        }
    }
    return received_;
}

std::string AlsaPeer::PortName(int client, int port) const {
    snd_seq_client_info_t* clientInfo = nullptr;
    snd_seq_port_info_t* portInfo = nullptr;
    snd_seq_client_info_alloca(&clientInfo);
    snd_seq_port_info_alloca(&portInfo);
    if (snd_seq_get_any_client_info(seq_, client, clientInfo) < 0 ||
        snd_seq_get_any_port_info(seq_, client, port, portInfo) < 0) {
        // A client or port can vanish between the listing and this lookup; the connection then
        // still counts, under a placeholder name.
        return "?";
    }
    return std::string(snd_seq_client_info_get_name(clientInfo)) + ":" +
           snd_seq_port_info_get_name(portInfo);
}

// The type picks the side: WRITE lists the ports that send to this one, READ those that read from
// it.
std::vector<std::string> AlsaPeer::Connections(int port, snd_seq_query_subs_type_t type) const {
    std::vector<std::string> names;
    snd_seq_query_subscribe_t* query = nullptr;
    snd_seq_query_subscribe_alloca(&query);
    snd_seq_addr_t self{static_cast<unsigned char>(snd_seq_client_id(seq_)),
                        static_cast<unsigned char>(port)};
    snd_seq_query_subscribe_set_root(query, &self);
    snd_seq_query_subscribe_set_type(query, type);
    snd_seq_query_subscribe_set_index(query, 0);
    // The query fails once the index passes the last subscriber, which ends the loop; with none it
    // fails at index 0 and the list is empty.
    while (snd_seq_query_port_subscribers(seq_, query) >= 0) {
        const snd_seq_addr_t* other = snd_seq_query_subscribe_get_addr(query);
        names.push_back(PortName(other->client, other->port));
        snd_seq_query_subscribe_set_index(query, snd_seq_query_subscribe_get_index(query) + 1);
    }
    return names;
}

std::vector<std::string> AlsaPeer::InputConnections() const {
    return Connections(in_, SND_SEQ_QUERY_SUBS_WRITE);
}

std::vector<std::string> AlsaPeer::OutputConnections() const {
    return Connections(out_, SND_SEQ_QUERY_SUBS_READ);
}

std::vector<std::string> AlsaPeer::AllPorts() const {
    std::vector<std::string> names;
    snd_seq_client_info_t* clientInfo = nullptr;
    snd_seq_port_info_t* portInfo = nullptr;
    snd_seq_client_info_alloca(&clientInfo);
    snd_seq_port_info_alloca(&portInfo);
    // The search returns the next number above the one given, so -1 makes it begin at client 0.
    snd_seq_client_info_set_client(clientInfo, -1);
    while (snd_seq_query_next_client(seq_, clientInfo) >= 0) {
        const int client = snd_seq_client_info_get_client(clientInfo);
        snd_seq_port_info_set_client(portInfo, client);
        // Set back for each client, or the search would go on from the last port number of the
        // client before and miss lower ones.
        snd_seq_port_info_set_port(portInfo, -1);
        while (snd_seq_query_next_port(seq_, portInfo) >= 0) {
            names.push_back(std::string(snd_seq_client_info_get_name(clientInfo)) + ":" +
                            snd_seq_port_info_get_name(portInfo));
        }
    }
    return names;
}

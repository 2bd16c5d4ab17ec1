// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/RtMidiConnections.h"

#include <cstdint>
#include <utility>

#include "midi/MidiMessage.h"

// Sending clears the error latch, hands the bytes to RtMidi and reads the latch back; receiving
// passes what RtMidi's callback brings through a framer to the sink.
RtMidiOutConnection::RtMidiOutConnection(std::unique_ptr<RtMidiErrorLatch> latch,
                                         std::unique_ptr<RtMidiOut> port)
    : latch_(std::move(latch)), port_(std::move(port)) {}

bool RtMidiOutConnection::Send(const std::uint8_t* bytes, std::size_t count) {
    // Cleared before the send, so that an error left from earlier does not count against this
    // message.
    latch_->Reset();
    port_->sendMessage(bytes, count);
    return !latch_->Failed();
}

AlsaInputFraming::AlsaInputFraming(MidiInputSink& sink)
    : sink_(sink), framer_(MidiFramer::SysexSpans::Deliveries, LongestSysex) {}

void AlsaInputFraming::Forward(double /*timeStamp*/, std::vector<unsigned char>* message,
                               void* self) {
    if (message == nullptr || message->empty()) {
        return;
    }
    // The user data comes back as a bare pointer, so it must have been given as the
    // AlsaInputFraming, not the sink.
    auto* framing = static_cast<AlsaInputFraming*>(self);
    framing->framer_.Deliver(message->data(), message->size(), framing->sink_);
}

RtMidiInConnection::RtMidiInConnection(std::unique_ptr<RtMidiErrorLatch> latch,
                                       std::unique_ptr<AlsaInputFraming> framing,
                                       std::unique_ptr<RtMidiIn> port)
    : latch_(std::move(latch)), framing_(std::move(framing)), port_(std::move(port)) {}

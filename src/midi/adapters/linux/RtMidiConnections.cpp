// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/RtMidiConnections.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "midi/MidiMessage.h"
#include "threads/Abandon.h"
#include "threads/BackgroundWork.h"

namespace {

bool ServerLost(const std::shared_ptr<JackLifeline>& lifeline) {
    return lifeline != nullptr && lifeline->Lost();
}

}  // namespace

RtMidiOutConnection::RtMidiOutConnection(std::unique_ptr<RtMidiErrorLatch> latch,
                                         std::unique_ptr<RtMidiOut> port,
                                         std::shared_ptr<JackLifeline> lifeline)
    : latch_(std::move(latch)), port_(std::move(port)), lifeline_(std::move(lifeline)) {}

RtMidiOutConnection::~RtMidiOutConnection() {
    if (ServerLost(lifeline_)) {
        Abandon(std::move(port_));
        Abandon(std::move(latch_));
        return;
    }
    struct Parts {
        std::unique_ptr<RtMidiErrorLatch> latch;
        std::unique_ptr<RtMidiOut> port;
    };
    auto parts = std::make_shared<Parts>(Parts{std::move(latch_), std::move(port_)});
    CloseInBackground([parts, lifeline = lifeline_] {
        if (lifeline != nullptr && lifeline->Gone()) {
            Abandon(std::move(parts->port));
            Abandon(std::move(parts->latch));
            return;
        }
        parts->port.reset();
        parts->latch.reset();
    });
}

bool RtMidiOutConnection::Send(const std::uint8_t* bytes, std::size_t count) {
    if (ServerLost(lifeline_)) {
        return false;
    }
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
    auto* framing = static_cast<AlsaInputFraming*>(self);
    try {
        framing->framer_.Deliver(message->data(), message->size(), framing->sink_);
    } catch (const std::exception&) {
        // Out of memory on the driver's thread: the message is lost, as it
        // would be with a full queue.
    }
}

RtMidiInConnection::RtMidiInConnection(std::unique_ptr<RtMidiErrorLatch> latch,
                                       std::unique_ptr<AlsaInputFraming> framing,
                                       std::unique_ptr<RtMidiIn> port)
    : latch_(std::move(latch)), framing_(std::move(framing)), port_(std::move(port)) {}

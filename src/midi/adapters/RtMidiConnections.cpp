#include "midi/adapters/RtMidiConnections.h"

#include <exception>
#include <stdexcept>
#include <utility>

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
    }
}

void RtMidiOutConnection::Send(const std::uint8_t* bytes, std::size_t count) {
    if (ServerLost(lifeline_)) {
        throw std::runtime_error("the JACK server has gone away");
    }
    latch_->Reset();
    port_->sendMessage(bytes, count);
    if (latch_->Failed()) {
        throw std::runtime_error(latch_->Text());
    }
}

RtMidiInConnection::RtMidiInConnection(std::unique_ptr<RtMidiErrorLatch> latch,
                                       std::unique_ptr<RtMidiIn> port,
                                       std::shared_ptr<JackLifeline> lifeline)
    : latch_(std::move(latch)), port_(std::move(port)), lifeline_(std::move(lifeline)) {}

// Freeing the RtMidi object closes its client and stops the driver thread,
// so no message arrives after this returns. On a dead server no driver
// thread runs any more; the object is abandoned with its callback cleared.
RtMidiInConnection::~RtMidiInConnection() {
    if (ServerLost(lifeline_)) {
        port_->cancelCallback();
        Abandon(std::move(port_));
        Abandon(std::move(latch_));
    }
}

void RtMidiInConnection::Forward(double /*timeStamp*/, std::vector<unsigned char>* message,
                                 void* sink) {
    if (message == nullptr || message->empty()) {
        return;
    }
    try {
        static_cast<MidiInputSink*>(sink)->Received(message->data(), message->size());
    } catch (const std::exception&) {
        // Out of memory on the driver's thread: the message is lost, as it
        // would be with a full queue.
    }
}

#include "midi/adapters/RtMidiConnections.h"

#include <exception>
#include <stdexcept>
#include <utility>

RtMidiOutConnection::RtMidiOutConnection(std::unique_ptr<RtMidiErrorLatch> latch,
                                         std::unique_ptr<RtMidiOut> port)
    : latch_(std::move(latch)), port_(std::move(port)) {}

RtMidiOutConnection::~RtMidiOutConnection() = default;

void RtMidiOutConnection::Send(const std::uint8_t* bytes, std::size_t count) {
    latch_->Reset();
    port_->sendMessage(bytes, count);
    if (latch_->Failed()) {
        throw std::runtime_error(latch_->Text());
    }
}

RtMidiInConnection::RtMidiInConnection(std::unique_ptr<RtMidiErrorLatch> latch,
                                       std::unique_ptr<RtMidiIn> port)
    : latch_(std::move(latch)), port_(std::move(port)) {}

// Freeing the RtMidi object closes its client and stops the driver thread,
// so no message arrives after this returns.
RtMidiInConnection::~RtMidiInConnection() = default;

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

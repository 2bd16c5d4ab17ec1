// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/windows/WinMmConnections.h"

#include <stdexcept>
#include <utility>

// Sending turns the exceptions of WinMmOutput into the yes or no of the connection interface;
// receiving hands RtMidi's messages to the sink as they come, without a framer.
WinMmOutConnection::WinMmOutConnection(HMIDIOUT out)
    : output_(std::make_unique<WinMmCalls>(out), WaitSteps) {}

bool WinMmOutConnection::Send(const std::uint8_t* bytes, std::size_t count) {
    try {
        output_.Send(bytes, count);
    } catch (const std::runtime_error&) {
        // The reason in the exception is dropped here. Other exceptions, such as std::bad_alloc,
        // pass on to the caller.
        return false;
    }
    return true;
}

// Freeing the RtMidi object closes the device, after which WinMM calls back
// no more.
WinMmInConnection::WinMmInConnection(std::unique_ptr<RtMidiErrorLatch> latch,
                                     std::unique_ptr<RtMidiIn> port)
    : latch_(std::move(latch)), port_(std::move(port)) {}

void WinMmInConnection::Forward(double /*timeStamp*/, std::vector<unsigned char>* message,
                                void* sink) {
    if (message == nullptr || message->empty()) {
        return;
    }
    static_cast<MidiInputSink*>(sink)->Received(message->data(), message->size());
}

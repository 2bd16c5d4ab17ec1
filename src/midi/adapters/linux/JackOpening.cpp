// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/JackOpening.h"

#include <new>
#include <utility>

// Stands in for JACK connections while their open runs on another thread. Output messages are held
// until Opened passes them to the port, after which Send goes straight to it; one mutex covers
// both, so the order of sending is kept. Input goes through a relay attached to the sink.
OpeningJackOutput::OpeningJackOutput(std::unique_ptr<PendingOpen<MidiOutConnection>> open)
    : open_(std::move(open)) {
    open_->Then([this](MidiOutConnection& port) { Opened(port); });
}

void OpeningJackOutput::Opened(MidiOutConnection& port) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& message : held_) {
        // Refused: lost, as a message sent at once would be.
        static_cast<void>(port.Send(message.data(), message.size()));
    }
    held_.clear();
    // Set under the same lock as the flush, so a Send that waited meanwhile goes out after the
    // held messages.
    port_ = &port;
}

bool OpeningJackOutput::Send(const std::uint8_t* bytes, std::size_t count) {
    // Asked before the lock: Opened holds the open's lock while it takes it.
    if (open_->Failed()) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (port_ != nullptr) {
        return port_->Send(bytes, count);
    }
    // With 64 messages held, the 65th is refused and the earlier ones stay.
    if (held_.size() >= Held) {
        return false;
    }
    try {
        held_.emplace_back(bytes, bytes + count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool OpeningJackOutput::Linked() const {
    const MidiOutConnection* port = open_->Ready();
    // No port yet counts as linked unless the open has failed.
    return port == nullptr ? !open_->Failed() : port->Linked();
}

bool OpeningJackInput::Linked() const {
    const JackMidiInput* input = open_->Ready();
    return input == nullptr ? !open_->Failed() : input->Linked();
}

OpeningJackInput::OpeningJackInput(std::unique_ptr<PendingOpen<JackMidiInput>> open,
                                   std::shared_ptr<SinkRelay> relay, MidiInputSink& sink)
    : relay_(std::move(relay)), open_(std::move(open)) {
    relay_->Attach(sink);
}

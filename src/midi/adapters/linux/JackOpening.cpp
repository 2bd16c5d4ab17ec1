// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/JackOpening.h"

#include <new>
#include <utility>

OpeningJackOutput::OpeningJackOutput(std::unique_ptr<PendingOpen<JackMidiOutput>> open)
    : open_(std::move(open)) {
    // Comes after the other members exist, as Opened uses mutex_, held_ and ports_ from the open's
    // thread.
    open_->Then([this](JackMidiOutput& port) { Opened(port); });
}

// Sends what was held and only then publishes ports_, all under mutex_. A Send meanwhile either
// waits for the lock or finds ports_ set, so no later message overtakes a held one.
void OpeningJackOutput::Opened(JackMidiOutput& port) {
    std::lock_guard<std::mutex> lock(mutex_);
    JackOwnPorts& ports = port.Ports();
    for (const auto& message : held_) {
        // Refused: lost, as a message sent at once would be.
        static_cast<void>(ports.Send(message.data(), message.size()));
    }
    held_.clear();
    ports_.store(&ports, std::memory_order_release);
}

bool OpeningJackOutput::Send(const std::uint8_t* bytes, std::size_t count) {
    if (JackOwnPorts* ports = ports_.load(std::memory_order_acquire)) {
        return ports->Send(bytes, count);
    }
    // Asked before the lock: Opened holds the open's lock while it takes it.
    if (open_->Failed()) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Asked again, since Opened may have run between the first load and the lock; a message held
    // now would never be sent. The mutex orders this load, so relaxed is enough.
    if (JackOwnPorts* ports = ports_.load(std::memory_order_relaxed)) {
        return ports->Send(bytes, count);
    }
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
    // Null both while the open runs and after it failed; Failed tells the two apart.
    const JackMidiOutput* port = open_->Ready();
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

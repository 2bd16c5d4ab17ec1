// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiInputPort.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "midi/MidiInputChannel.h"

namespace {

std::size_t Positive(int value) {
    // A negative int would turn into a huge size_t. A Capacity of -1 becomes 0 instead, a queue
    // that refuses each message.
    return value > 0 ? static_cast<std::size_t>(value) : 0;
}

}  // namespace

MidiInputPort::MidiInputPort(MidiSystem& system, UiPoster& ui, HandlerGuard& guard)
    : system_(system), ui_(ui), guard_(guard) {}

MidiInputPort::~MidiInputPort() {
    Close();
}

void MidiInputPort::SetDeviceName(const std::string& name) {
    if (IsOpen()) {
        throw MidiPortError("Close the MIDI input before choosing another device");
    }
    selection_.SelectByName(system_.InputNames(), name);
}

void MidiInputPort::SetDeviceNumber(int device) {
    if (IsOpen()) {
        throw MidiPortError("Close the MIDI input before choosing another device");
    }
    selection_.SelectByNumber(system_.InputNames(), device);
}

void MidiInputPort::Open() {
    if (IsOpen()) {
        return;
    }
    // A connection that exists but has failed also counts as not open, so the old one and its
    // channel are cleared away before a new attempt.
    Close();
    // The size is capped: a SysexBufferSize of 100000 gives 65535, while 4096 stays as it is.
    auto channel = std::make_shared<MidiInputChannel>(
        ui_, Positive(Capacity), std::min(Positive(SysexBufferSize), LongestSysex));
    try {
        const int device = selection_.Locate(system_.InputNames());
        if (device < 0) {
            return;
        }
        connection_ = system_.OpenInput(device, *channel);
    } catch (const std::exception&) {
        connection_.reset();
    }
    // The driver holds only a plain reference to the channel, so channel_ must keep it alive as
    // long as connection_ exists. Messages that arrive before Start are dropped by the channel.
    // Without a connection, the channel is freed on return.
    if (connection_) {
        channel->SetWakeHandler([this] { Deliver(); });
        channel_ = std::move(channel);
    }
}

void MidiInputPort::Start() {
    if (channel_) {
        channel_->Start();
    }
}

void MidiInputPort::Close() {
    // The connection goes first: once it is gone the driver calls no more.
    connection_.reset();
    if (channel_) {
        channel_->Detach();
        channel_.reset();
    }
}

void MidiInputPort::Deliver() {
    // Held so that a handler that closes the port cannot free the channel
    // under this loop.
    const std::shared_ptr<MidiInputChannel> channel = channel_;
    MidiEventQueue& queue = channel->Queue();
    // Compared again before each message, so a handler that closes the port, or closes and reopens
    // it, ends this batch.
    for (std::size_t i = 0; i < DeliveryBatch && channel_ == channel; ++i) {
        const std::optional<MidiMessage> message = queue.Pop();
        if (!message) {
            return;
        }
        if (OnMidiInput) {
            guard_.Run([this, &message] { OnMidiInput(*message); });
        }
    }
    // With 100 messages queued, this run hands over 64 and posts a wake for the other 36. The post
    // goes out because RunWake cleared the pending flag before calling here.
    if (channel_ == channel && queue.Size() > 0) {
        channel->Wake();
    }
}

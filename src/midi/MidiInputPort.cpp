// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiInputPort.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "midi/MidiInputChannel.h"

namespace {

std::size_t Positive(int value) {
    return value > 0 ? static_cast<std::size_t>(value) : 0;
}

}  // namespace

MidiInputPort::MidiInputPort(MidiSystem& system, UiPoster& ui, TimerFactory& timers,
                             HandlerGuard& guard)
    : system_(system), ui_(ui), guard_(guard), poll_(timers.CreateTimer([this] { Look(); })) {}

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
    Close();
    auto channel = std::make_shared<MidiInputChannel>(
        Positive(Capacity), std::min(Positive(SysexBufferSize), LongestSysex));
    try {
        const int device = selection_.Locate(system_.InputNames());
        if (device < 0) {
            return;
        }
        connection_ = system_.OpenInput(device, *channel);
    } catch (const std::exception&) {
        connection_.reset();
    }
    if (connection_) {
        channel_ = std::move(channel);
    }
}

void MidiInputPort::Start() {
    if (channel_) {
        channel_->Start();
        emptyLooks_ = 0;
        Pace(QuietPollInterval);
    }
}

void MidiInputPort::Close() {
    poll_->Stop();
    pace_ = 0;
    restPosted_ = false;
    // The connection goes first: once it is gone the driver calls no more.
    connection_.reset();
    if (channel_) {
        channel_->Detach();
        channel_.reset();
    }
}

void MidiInputPort::Look() {
    if (Deliver()) {
        emptyLooks_ = 0;
        Pace(PollInterval);
    } else if (pace_ == PollInterval && ++emptyLooks_ * PollInterval >= QuietAfter) {
        Pace(QuietPollInterval);
    }
}

void MidiInputPort::Pace(int interval) {
    // Only while started: a handler may have closed the port.
    if (channel_ != nullptr && pace_ != interval) {
        pace_ = interval;
        poll_->Start(interval);
    }
}

bool MidiInputPort::Deliver() {
    // Held so that a handler that closes the port cannot free the channel
    // under this loop.
    const std::shared_ptr<MidiInputChannel> channel = channel_;
    if (channel == nullptr) {
        return false;
    }
    MessageRing& ring = channel->Ring();
    // Its own for each look: a handler that waits may run the next look.
    MidiMessage message;
    std::size_t taken = 0;
    for (; taken < DeliveryBatch && channel_ == channel; ++taken) {
        const std::size_t length = ring.NextLength();
        if (length == 0) {
            return taken > 0;
        }
        message.resize(length);
        ring.Take(message.data());
        if (OnMidiInput) {
            guard_.Run([this, &message] { OnMidiInput(message); });
        }
    }
    if (channel_ == channel && ring.NextLength() != 0) {
        DeliverRestSoon();
    }
    return taken > 0;
}

void MidiInputPort::DeliverRestSoon() {
    if (restPosted_) {
        return;
    }
    restPosted_ = true;
    ui_.Post([weak = std::weak_ptr<MidiInputChannel>(channel_), this] {
        // Gone with its channel: the port may have been freed since.
        if (const auto channel = weak.lock(); channel != nullptr && channel == channel_) {
            restPosted_ = false;
            Deliver();
        }
    });
}

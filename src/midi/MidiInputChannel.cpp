// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiInputChannel.h"

namespace {

constexpr std::uint8_t SysexStart = 0xF0;
constexpr std::uint8_t TimingClock = 0xF8;
constexpr std::uint8_t ActiveSensing = 0xFE;

bool IsStatusByte(std::uint8_t byte) {
    return byte >= 0x80;
}

}  // namespace

MidiInputChannel::MidiInputChannel(UiPoster& ui, std::size_t capacity, std::size_t sysexLimit)
    : ui_(ui), queue_(capacity), sysexLimit_(sysexLimit) {}

void MidiInputChannel::Received(const std::uint8_t* bytes, std::size_t count) {
    // The first byte is read only after the null and zero count checks. A message that begins with
    // a data byte is dropped.
    if (!started_.load() || bytes == nullptr || count == 0 || !IsStatusByte(bytes[0])) {
        return;
    }
    const std::uint8_t status = bytes[0];
    if (status == TimingClock || status == ActiveSensing) {
        return;
    }
    if (status == SysexStart && count > sysexLimit_) {
        return;
    }
    // When the queue is full no wake is asked for; each message already in it had its own call to
    // Wake.
    if (queue_.Push(MidiMessage(bytes, bytes + count))) {
        Wake();
    }
}

void MidiInputChannel::RunWake() {
    // Cleared before the handler reads the queue: a message queued from here
    // on posts a wake of its own, so none is left unannounced.
    wakePending_.store(false);
    if (onWake_) {
        // Called through a copy, because the handler may lead to Detach, which empties onWake_
        // while the call is still running.
        auto handler = onWake_;
        handler();
    }
}

void MidiInputChannel::Wake() {
    // exchange returns the old value, so of several calls made before RunWake clears the flag,
    // only the first posts.
    if (!wakePending_.exchange(true)) {
        ui_.Post([weak = weak_from_this()] {
            if (auto self = weak.lock()) {
                self->RunWake();
            }
        });
    }
}

void MidiInputChannel::Detach() {
    started_.store(false);
    onWake_ = nullptr;
    queue_.Clear();
}

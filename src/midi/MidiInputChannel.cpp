// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiInputChannel.h"

namespace {

constexpr std::uint8_t SysexStart = 0xF0;
constexpr std::uint8_t TimingClock = 0xF8;
constexpr std::uint8_t ActiveSensing = 0xFE;
constexpr std::size_t LengthBytes = 4;

bool IsStatusByte(std::uint8_t byte) {
    return byte >= 0x80;
}

}  // namespace

MidiInputChannel::MidiInputChannel(std::size_t capacity, std::size_t sysexLimit)
    : ring_(capacity * RoomPerMessage + LengthBytes + sysexLimit, capacity),
      sysexLimit_(sysexLimit) {}

void MidiInputChannel::Received(const std::uint8_t* bytes, std::size_t count) {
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
    // Full: dropped, as the port promises.
    static_cast<void>(ring_.Put(bytes, count));
}

void MidiInputChannel::Detach() {
    started_.store(false);
    ring_.Clear();
}

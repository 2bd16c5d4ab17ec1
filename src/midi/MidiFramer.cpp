// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiFramer.h"

namespace {

constexpr std::uint8_t SysexStart = 0xF0;
constexpr std::uint8_t SysexEnd = 0xF7;
constexpr std::uint8_t FirstRealTime = 0xF8;

bool IsStatus(std::uint8_t byte) {
    return byte >= 0x80;
}

// Status byte and data bytes of a short message of this status.
std::size_t ShortLength(std::uint8_t status) {
    // The high nibble settles channel messages, so 93 gives 3 and C5 gives 2. F0 to FF share one
    // nibble and need the whole byte, in the switch below.
    switch (status & 0xF0) {
        case 0xC0:
        case 0xD0:
            return 2;
        case 0xF0:
            break;
        default:
            return 3;
    }
    switch (status) {
        case 0xF1:
        case 0xF3:
            return 2;
        case 0xF2:
            return 3;
        default:
            return 1;
    }
}

}  // namespace

MidiFramer::MidiFramer(SysexSpans spans, std::size_t sysexLimit)
    : spans_(spans), sysex_(sysexLimit) {}

void MidiFramer::Deliver(const std::uint8_t* bytes, std::size_t count, MidiInputSink& sink) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t byte = bytes[i];
        // Tested first, because a real-time byte must leave both the short and the System
        // Exclusive state alone: 90 3C F8 64 hands over F8, then 90 3C 64.
        if (byte >= FirstRealTime) {
            sink.Received(&bytes[i], 1);
        } else if (byte == SysexEnd) {
            if (inSysex_) {
                AddToSysex(byte);
                // F7 counts towards the limit: with a limit of 4, F0 01 02 03 F7 fills the buffer
                // before its F7, which sets the flag, and nothing is sent.
                if (!sysexTooLong_) {
                    sink.Received(sysex_.data(), sysexSize_);
                }
            }
            inSysex_ = false;
            shortSize_ = 0;
        } else if (byte == SysexStart) {
            shortSize_ = 0;
            StartSysex();
        } else if (IsStatus(byte)) {
            inSysex_ = false;
            StartShort(byte, sink);
        } else if (inSysex_) {
            AddToSysex(byte);
        } else {
            AddToShort(byte, sink);
        }
    }
    shortSize_ = 0;
    // Under Deliveries the collected bytes, their count and the too-long flag all carry over to
    // the next call.
    if (spans_ == SysexSpans::OneDelivery) {
        inSysex_ = false;
    }
}

void MidiFramer::StartSysex() {
    inSysex_ = true;
    sysexTooLong_ = false;
    sysexSize_ = 0;
    // F0 takes the same bounds check as the data, so a limit of 0 marks the message too long
    // instead of writing into an empty buffer.
    AddToSysex(SysexStart);
}

void MidiFramer::AddToSysex(std::uint8_t byte) {
    // inSysex_ stays set past the limit, so the rest of a long message is still swallowed here up
    // to its F7.
    if (sysexSize_ == sysex_.size()) {
        sysexTooLong_ = true;
        return;
    }
    sysex_[sysexSize_++] = byte;
}

void MidiFramer::StartShort(std::uint8_t status, MidiInputSink& sink) {
    short_[0] = status;
    shortSize_ = 1;
    shortLength_ = ShortLength(status);
    // F6, for example, is complete with its status byte; no data byte will follow to make
    // AddToShort send it.
    if (shortLength_ == 1) {
        sink.Received(short_, 1);
        shortSize_ = 0;
    }
}

void MidiFramer::AddToShort(std::uint8_t byte, MidiInputSink& sink) {
    if (shortSize_ == 0) {
        return;
    }
    short_[shortSize_++] = byte;
    if (shortSize_ == shortLength_) {
        sink.Received(short_, shortLength_);
        shortSize_ = 0;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary byte streams to the MIDI input decoder. The stream is cut
// into events by a length byte before each: an event is the next n bytes (or
// what is left). Each event goes the whole way in, through the input port's
// filter and queue to the window's handler, and is also handed straight to
// the decoder's entry points, which must cope with any bytes and count.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/WindowController.h"
#include "support/FakePlatform.h"
#include "support/MmcBytes.h"
#include "transport/Position.h"

namespace {

ListeningWindow& Window() {
    static ListeningWindow window;
    return window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ListeningWindow& h = Window();
    h.controller->model.SetPosition(TimecodePosition{});
    h.controller->commands.ReleaseLamps();

    std::size_t at = 0;
    while (at < size) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        ++at;
        // A copy of exactly `length` bytes, so a read past its end is caught.
        const std::vector<std::uint8_t> event(data + at, data + at + length);
        at += length;

        h.midi.Inject(event);
        h.ui.RunPending();

        // The same bytes read as System Exclusive, whatever their first byte.
        MidiMessage sysex = event;
        if (!sysex.empty()) {
            sysex.front() = 0xF0;
        }
        h.controller->received.Apply(DecodeInput(sysex));
        if (!event.empty()) {
            h.controller->model.ApplyQuarterFrame(event.front());
        }
    }
    return 0;
}

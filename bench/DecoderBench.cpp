// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of the MIDI input decoder on a window built on fakes: quarter
// frames and System Exclusive messages handed to the decoder directly, and
// one quarter frame the whole way from the driver-thread enqueue to the
// label text.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/WindowController.h"
#include "support/FakePlatform.h"
#include "support/MmcBytes.h"

namespace {

// Two frames of forward MTC: every label is rewritten once per eight pieces.
constexpr std::array<std::uint8_t, 16> Pieces = {0x02, 0x11, 0x23, 0x32, 0x42, 0x50, 0x61, 0x72,
                                                 0x03, 0x11, 0x23, 0x32, 0x42, 0x50, 0x61, 0x72};

void DecoderQuarterFrames(benchmark::State& state) {
    ListeningWindow w;
    std::size_t i = 0;
    for (auto _ : state) {
        w.controller->model.ApplyQuarterFrame(Pieces[i++ % Pieces.size()]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecoderQuarterFrames);

void DecoderSysExMessages(benchmark::State& state) {
    ListeningWindow w;
    std::vector<MidiMessage> messages;
    for (const std::vector<std::uint8_t>& bytes : std::vector<std::vector<std::uint8_t>>{
             {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7},        // full frame
             {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7},                                // DEFERRED PLAY
             {0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, 0x50, 0x01, 0x01, 0xF7},        // WRITE
             {0xF0, 0x7F, 0x7F, 0x06, 0x09, 0xF7},                                // PAUSE
             {0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, 0x50, 0x01, 0x00, 0xF7},        // WRITE
             {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7},  // ignored
         }) {
        messages.push_back(bytes);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        w.controller->received.Apply(DecodeInput(messages[i++ % messages.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecoderSysExMessages);

// Enqueue on the input as the driver thread does, then let the window's
// thread take it: the queue, the wake, the window's handler and the label.
void DecoderQuarterFrameEndToEnd(benchmark::State& state) {
    ListeningWindow w;
    std::size_t i = 0;
    for (auto _ : state) {
        const std::uint8_t message[] = {0xF1, Pieces[i++ % Pieces.size()]};
        w.midi.openInput->Received(message, sizeof message);
        w.ui.RunPending();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecoderQuarterFrameEndToEnd);

}  // namespace

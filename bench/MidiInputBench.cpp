// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI input path: a message handed over on the driver's side (filter,
// copy, queue, wake) until the window's handler has been handed it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "midi/MidiInputPort.h"
#include "support/FakeMidiSystem.h"
#include "support/FakeUiPoster.h"
#include "support/ManualClock.h"

namespace {

const Bytes QuarterFrame = {0xF1, 0x25};
const Bytes MmcPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7};

class OpenInput {
  public:
    OpenInput() {
        midi.inputs = {"Recorder:midi"};
        in.SetDeviceName("Recorder:midi");
        in.Open();
        in.Start();
        in.OnMidiInput = [this](const MidiMessage&) { ++taken; };
    }

    // The window's thread looks into the input's ring, and takes the rest
    // of a burst in the looks it posts.
    void Look() {
        clock.Advance(MidiInputPort::QuietPollInterval);
        ui.RunPending();
    }

    FakeMidiSystem midi;
    FakeUiPoster ui;
    ManualClock clock;
    HandlerGuard guard;
    MidiInputPort in{midi, ui, clock, guard};
    std::int64_t taken = 0;
};

// Arg: messages per look. 1 is one message at a time; larger bursts share
// one look and show the cost per message without it.
void BmInputEnqueueToHandler(benchmark::State& state, const Bytes& message) {
    OpenInput port;
    const auto burst = state.range(0);
    for (auto _ : state) {
        for (std::int64_t i = 0; i < burst; ++i) {
            port.midi.Inject(message);
        }
        port.Look();
    }
    if (port.taken != state.iterations() * burst) {
        state.SkipWithError("messages were lost");
    }
    state.SetItemsProcessed(port.taken);
}
BENCHMARK_CAPTURE(BmInputEnqueueToHandler, QuarterFrame, QuarterFrame)->Arg(1)->Arg(64);
BENCHMARK_CAPTURE(BmInputEnqueueToHandler, MmcSysex, MmcPlay)->Arg(1)->Arg(64);

// A driver thread sends without pause while the window's thread drains;
// messages the full queue drops are counted apart.
void BmInputAcrossThreads(benchmark::State& state) {
    OpenInput port;
    std::atomic<bool> stop{false};
    std::atomic<std::int64_t> sent{0};
    std::thread driver([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            port.midi.Inject(QuarterFrame);
            sent.fetch_add(1, std::memory_order_relaxed);
        }
    });
    for (auto _ : state) {
        port.Look();
    }
    stop.store(true);
    driver.join();
    port.Look();
    state.SetItemsProcessed(port.taken);
    state.counters["dropped"] = static_cast<double>(sent.load() - port.taken);
}
BENCHMARK(BmInputAcrossThreads)->UseRealTime();

}  // namespace

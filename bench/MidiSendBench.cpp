// SPDX-License-Identifier: GPL-3.0-or-later
// One MMC message built and sent through SendSysEx to a fake output port:
// the builder, the output port and the port's copy of the bytes.
#include <benchmark/benchmark.h>

#include "midi/MidiOutputPort.h"
#include "midi/MmcMessages.h"
#include "midi/Recorder.h"
#include "support/FakeMidiSystem.h"

namespace {

class OpenOutput {
  public:
    OpenOutput() {
        midi.outputs = {"Recorder:midi"};
        out.SetDeviceName("Recorder:midi");
        out.Open();
    }

    // The fake keeps every message; forgetting them now and then keeps the
    // memory flat without timing a clear per message.
    void Trim(benchmark::IterationCount i) {
        if ((i & 0xFFF) == 0) {
            midi.sent.clear();
        }
    }

    FakeMidiSystem midi;
    MidiOutputPort out{midi};
    MmcSender sender{out};
};

void BmSendDeferredPlay(benchmark::State& state) {
    OpenOutput port;
    benchmark::IterationCount i = 0;
    for (auto _ : state) {
        port.sender.Send(CommandMessage(DeviceAll, MmcCommand::DeferredPlay));
        port.Trim(++i);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BmSendDeferredPlay);

void BmSendLocate(benchmark::State& state) {
    OpenOutput port;
    benchmark::IterationCount i = 0;
    for (auto _ : state) {
        port.sender.Send(LocateMessage(DeviceAll, 1, 2, 3, 4));
        port.Trim(++i);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BmSendLocate);

}  // namespace

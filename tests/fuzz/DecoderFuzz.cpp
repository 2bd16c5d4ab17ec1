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

#include "app/Unit1.h"
#include "support/FakeEventPump.h"
#include "support/FakeMidiSystem.h"
#include "support/FakeSocket.h"
#include "support/FakeUiPoster.h"
#include "support/ManualClock.h"
#include "support/MemorySettingsStore.h"
#include "transport/Position.h"

namespace {

struct Harness {
    ManualClock clock;
    FakeMidiSystem midi;
    FakeUiPoster ui;
    FakeSocketFactory sockets;
    MemorySettingsStore settings;
    FakeEventPump pump;
    Platform platform{clock, midi, ui, sockets, settings, pump};
    std::unique_ptr<TForm1> form;

    Harness() {
        midi.inputs.push_back("Recorder");
        form = std::make_unique<TForm1>(platform);
        form->FormCreate(form.get());
        form->MidiInput1.SetProductName("Recorder");
        form->MidiInput1.Open();
        form->MidiInput1.Start();
    }
};

Harness& Window() {
    static Harness harness;
    return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& h = Window();
    Position = TimecodePosition{};
    h.form->ReleaseTransportButtons();

    std::size_t at = 0;
    while (at < size) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        ++at;
        // A copy of exactly `length` bytes, so a read past its end is caught.
        const std::vector<std::uint8_t> event(data + at, data + at + length);
        at += length;

        h.midi.Inject(event);
        h.ui.RunPending();

        const auto count = static_cast<std::uint16_t>(event.size());
        h.form->HandleSysEx(event.data(), count);
        h.form->HandleFullFrame(event.data(), count);
        if (!event.empty()) {
            h.form->HandleQuarterFrame(event.front());
        }
    }
    return 0;
}

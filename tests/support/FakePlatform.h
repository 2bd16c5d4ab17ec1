// Every platform piece as a fake, bundled the way the window takes them.
#pragma once

#include <memory>

#include "app/Platform.h"
#include "app/Unit1.h"
#include "support/FakeEventPump.h"
#include "support/FakeMidiSystem.h"
#include "support/FakeSocket.h"
#include "support/FakeUiPoster.h"
#include "support/ManualClock.h"
#include "support/MemorySettingsStore.h"

struct FakePlatform {
    ManualClock clock;
    FakeMidiSystem midi;
    FakeUiPoster ui;
    FakeSocketFactory sockets;
    MemorySettingsStore settings;
    FakeEventPump pump;
    Platform platform{clock, midi, ui, sockets, settings, pump};
};

// A created window whose MIDI input is open and started on the device
// "Recorder", for driving the decoder from injected input.
struct ListeningWindow : FakePlatform {
    std::unique_ptr<TForm1> form;

    ListeningWindow() {
        midi.inputs.push_back("Recorder");
        form = std::make_unique<TForm1>(platform);
        form->FormCreate(form.get());
        form->MidiInput1.SetProductName("Recorder");
        form->MidiInput1.Open();
        form->MidiInput1.Start();
    }
};

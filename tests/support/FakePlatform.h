// SPDX-License-Identifier: GPL-3.0-or-later
// Every platform piece as a fake, bundled the way the window takes them,
// with a handler guard whose error boxes are recorded.
#pragma once

#include <memory>

#include "app/Platform.h"
#include "app/WindowController.h"
#include "support/FakeMidiSystem.h"
#include "support/FakePrompter.h"
#include "support/FakeSocket.h"
#include "support/FakeUiPoster.h"
#include "support/FakeWebServer.h"
#include "support/ManualClock.h"
#include "support/MemorySettingsFile.h"
#include "support/RecordingErrorSink.h"

struct FakePlatform {
    FakePlatform() {
        guard.Title = "Kestrune";
        guard.SetErrorSink(&errors);
    }

    RecordingErrorSink errors;
    HandlerGuard guard;
    ManualClock clock;
    FakeMidiSystem midi;
    FakeUiPoster ui;
    FakeSocketFactory sockets;
    MemorySettingsFile settings;
    FakePrompter prompts;
    FakeWebServer web;
    Platform platform{clock, midi, ui, sockets, settings, guard, prompts, web};
};

// A started window whose MIDI input is open and started on the device
// "Recorder", for driving the decoder from injected input.
struct ListeningWindow : FakePlatform {
    std::unique_ptr<WindowController> controller;

    ListeningWindow() {
        midi.inputs.push_back("Recorder");
        controller = std::make_unique<WindowController>(platform);
        controller->Start();
        controller->input.SetDeviceName("Recorder");
        controller->input.Open();
        controller->input.Start();
    }
};

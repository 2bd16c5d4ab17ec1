// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WindowFixture.h"

// Builds the window's controller on the fakes or on a given platform, opens an output when sends
// matter, and hands out what was sent. The controller goes before the fakes it uses.
WindowFixture::~WindowFixture() {
    controller.reset();
}

void WindowFixture::Start() {
    StartOn(platform);
}

void WindowFixture::StartOn(Platform& on) {
    controller = std::make_unique<WindowController>(on);
    controller->Start();
}

void WindowFixture::StartWithOutput() {
    Start();
    // A device list the test has already filled is kept, and its first entry is opened.
    if (midi.outputs.empty()) {
        midi.outputs.push_back("Recorder");
    }
    controller->output.SetDeviceName(midi.outputs.front());
    controller->output.Open();
}

void WindowFixture::Stop() {
    controller->Finish();
    controller.reset();
}

std::vector<Bytes> WindowFixture::TakeSent() {
    auto out = midi.SentBytes();
    midi.sent.clear();
    return out;
}

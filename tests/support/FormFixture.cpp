// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FormFixture.h"

// Runs a window on the fakes from start to teardown; Stop uses form unchecked, so a start must
// come first.
FormFixture::~FormFixture() {
    form.reset();
}

void FormFixture::Start() {
    StartOn(platform);
}

void FormFixture::StartOn(Platform& on) {
    form = std::make_unique<WindowController>(on);
    form->Start();
}

void FormFixture::StartWithOutput() {
    Start();
    if (midi.outputs.empty()) {
        midi.outputs.push_back("Recorder");
    }
    // The first output is taken; "Recorder" is added just when the fake has none.
    form->output.SetDeviceName(midi.outputs.front());
    form->output.Open();
}

void FormFixture::Stop() {
    form->Finish();
    form.reset();
}

std::vector<Bytes> FormFixture::TakeSent() {
    auto out = midi.SentBytes();
    midi.sent.clear();
    return out;
}

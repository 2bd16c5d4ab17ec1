#include "support/FormFixture.h"

#include "controls/HandlerGuard.h"

FormFixture::FormFixture() {
    Application.SetErrorSink(&errors);
}

FormFixture::~FormFixture() {
    form.reset();
    Application.SetErrorSink(nullptr);
}

void FormFixture::Start() {
    Application.Title = "Kestrune";
    form = std::make_unique<MainForm>(platform);
    Application.Run([this] { form->FormCreate(form.get()); });
    LoadSettings();
}

void FormFixture::StartWithOutput() {
    Start();
    if (midi.outputs.empty()) {
        midi.outputs.push_back("Recorder");
    }
    form->output.SetProductName(midi.outputs.front());
    form->output.Open();
}

void FormFixture::Stop() {
    Application.Run([this] { form->FormDestroy(form.get()); });
    form.reset();
}

std::vector<Bytes> FormFixture::TakeSent() {
    auto out = midi.SentBytes();
    midi.sent.clear();
    return out;
}

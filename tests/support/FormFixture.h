// A whole window on fake platform pieces, created and started as the
// program does it: title, window, FormCreate, LoadSettings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "support/FakePlatform.h"
#include "support/RecordingErrorSink.h"

class FormFixture : public ::testing::Test, protected FakePlatform {
  protected:
    FormFixture();
    ~FormFixture() override;

    // Creates the window and runs FormCreate and LoadSettings.
    void Start();
    // Creates the window and runs FormCreate and LoadSettings, with an output
    // named "Recorder" opened so that sends are recorded.
    void StartWithOutput();
    // Runs FormDestroy and frees the window.
    void Stop();

    // Every message sent so far, then forgets them.
    std::vector<Bytes> TakeSent();

    RecordingErrorSink errors;
    std::unique_ptr<MainForm> form;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on the real MIDI system, socket and settings file, for
// tests that break one of those parts while it runs. Every test gets a fresh
// folder for its files, removed at the end, and an error sink that records
// the boxes the program would show.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "JackPeer.h"
#include "app/qt/process/Program.h"
#include "support/RecordingErrorSink.h"

class ComboBox;

class FaultFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program as main() does, on the settings file.
    void StartWindow();
    // Closes the window as the operator does, which saves the settings.
    void CloseWindow();

    WindowController& Controller() const { return app->Controller(); }
    QWidget& View(const Control& control) const;

    // A left click on the button's view, queued behind whatever the event
    // loop already holds, as the operator's click is.
    void PostClick(const Control& button);
    // The window answers a queued click on a track button (its lamp flips and
    // flips back) while the loop runs.
    ::testing::AssertionResult AnswersAClick();
    // Opens the selector's list and picks the item that names the device.
    ::testing::AssertionResult PickDevice(ComboBox& selector, const std::string& device);

    // Writes the settings file with the ports and the configuration.
    void WriteSettings(const std::string& midiOut, const std::string& midiIn, int config);
    std::string SettingsText() const;
    // The settings file names these ports and this configuration.
    ::testing::AssertionResult SavedSettingsAre(const std::string& midiOut,
                                                const std::string& midiIn, int config) const;

    std::filesystem::path folder;
    std::filesystem::path settingsFile;
    RecordingErrorSink errors;
    std::unique_ptr<Program> app;
};

// The bytes of the DEFERRED PLAY that a click on PLAY sends.
extern const Bytes DeferredPlay;

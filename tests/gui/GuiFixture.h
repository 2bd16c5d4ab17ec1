// SPDX-License-Identifier: GPL-3.0-or-later
// The real window with its Qt views, on fake MIDI, settings and sockets.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/process/Program.h"
#include "support/FakeMidiSystem.h"
#include "support/FakeSocket.h"
#include "support/MemorySettingsFile.h"
#include "support/RecordingErrorSink.h"

class GuiFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    WindowController& Controller() const { return app->Controller(); }
    QWidget& Window() const { return app->Window(); }
    // The view of a control; fails the test when there is none.
    QWidget& View(const Control& control) const;
    // The control's rectangle relative to the window's client area.
    QRect RectInWindow(const Control& control) const;
    // Opens the output "Recorder" so that every send is recorded.
    void OpenOutput();

    FakeMidiSystem midi;
    MemorySettingsFile settings;
    FakeSocketFactory sockets;
    RecordingErrorSink errors;
    // Where F1 looks for the guide; empty for the installed program's places.
    std::vector<std::filesystem::path> guidePlaces;
    // What F1 hands the guide to; unset for the desktop's viewer.
    GuideOpener* guideOpener = nullptr;
    // Why the start made no claim; empty for one that holds it.
    std::string unclaimed;
    std::unique_ptr<Program> app;
};

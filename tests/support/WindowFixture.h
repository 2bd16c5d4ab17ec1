// SPDX-License-Identifier: GPL-3.0-or-later
// A whole window on fake platform pieces, started as the program starts it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/WindowController.h"
#include "support/FakePlatform.h"

class WindowFixture : public ::testing::Test, protected FakePlatform {
  protected:
    ~WindowFixture() override;

    // Creates the window on the given platform (the fakes by default) and
    // starts it.
    void Start();
    void StartOn(Platform& on);
    // Starts the window with an output named "Recorder" opened so that
    // sends are recorded.
    void StartWithOutput();
    // Finishes the window and frees it.
    void Stop();

    // Every message sent so far, then forgets them.
    std::vector<Bytes> TakeSent();

    std::unique_ptr<WindowController> controller;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// A window started as the program starts it, on a settings file in a fresh
// folder and two devices of each kind. Counts the runs of the configuration
// choice's handler during the start.
#pragma once

#include <filesystem>
#include <memory>

#include "settings/JsonSettingsFile.h"
#include "settings/TempFolder.h"
#include "support/WindowFixture.h"

class SettingsFileFixture : public WindowFixture {
  protected:
    SettingsFileFixture() {
        midi.outputs = {"Through", "peer:in"};
        midi.inputs = {"Through", "peer:out"};
    }
    ~SettingsFileFixture() override { controller.reset(); }

    std::filesystem::path File() const { return folder.Path() / "KESTRUN.json"; }

    void StartOnFile() {
        controller = std::make_unique<WindowController>(filePlatform);
        auto configClick = controller->controls.configChoice.OnClick;
        controller->controls.configChoice.OnClick = [this, configClick](int index) {
            ++configClicks;
            configClick(index);
        };
        controller->Start();
    }

    TempFolder folder;
    JsonSettingsFile onDisk{File()};
    Platform filePlatform{clock, midi, ui, sockets, onDisk, guard, prompts, web};
    int configClicks = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// What the window shows of the machine configuration: the captions of the
// three track groups, the track numbers, the tracks' names for a screen
// reader and the status bar's caution.
#pragma once

#include <span>

#include "controls/GroupBox.h"
#include "controls/StatusBar.h"
#include "recording/MachineConfig.h"
#include "recording/TrackArming.h"

class ConfigurationCaptions {
  public:
    ConfigurationCaptions(std::span<GroupBox, 3> machines,
                          std::span<TrackButton, TrackArming::TrackCount> tracks,
                          StatusBar& statusBar, const MachineConfig& config)
        : machines_(machines), tracks_(tracks), statusBar_(statusBar), config_(config) {}

    // Runs when the configuration changes. With no item chosen the captions
    // stay as they are.
    void Show();

  private:
    std::span<GroupBox, 3> machines_;
    std::span<TrackButton, TrackArming::TrackCount> tracks_;
    StatusBar& statusBar_;
    const MachineConfig& config_;
};

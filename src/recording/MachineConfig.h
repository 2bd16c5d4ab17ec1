// SPDX-License-Identifier: GPL-3.0-or-later
// The machine configuration: the one place that says what each choice of
// the configuration group means for the rest of the window.
#pragma once

#include <array>
#include <cstddef>

#include "model/RecorderModel.h"

struct MachineSetup {
    // The choice's caption.
    const char* name;
    // The machines the arming goes to, device IDs 0 up; each gets an equal
    // share of the 24 tracks.
    std::size_t machines;
    // The captions of the three track groups.
    std::array<const char*, 3> groupCaptions;
    // Whether the tracks are numbered 1 to 8 on each machine, or 1 to 24.
    bool numberedPerMachine;
    // Whether the wind buttons and keys move the position by locating
    // instead of sending REWIND and FAST FORWARD.
    bool windsByLocating;
    // What the status bar says.
    const char* status;
};

// The setup of configuration 0 to 2; nullptr for any other.
const MachineSetup* SetupOf(int configuration);

// The configuration the window starts with, until the settings are read:
// "HD24".
constexpr int FirstConfiguration = 0;

class MachineConfig {
  public:
    // Reads the model's configuration.
    explicit MachineConfig(const RecorderModel& model) : model_(model) {}

    // nullptr while no item is chosen.
    const MachineSetup* Setup() const;

    bool WindsByLocating() const {
        const MachineSetup* setup = Setup();
        return setup != nullptr && setup->windsByLocating;
    }

  private:
    const RecorderModel& model_;
};

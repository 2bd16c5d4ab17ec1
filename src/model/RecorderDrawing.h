// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls drawn from the recorder model: lamps, track and
// switch lamps, the time and its health, the memories with their names and
// the configuration's captions. It is the one place besides the views that
// sets what a control shows of the recorder; it redraws only what a change
// names, so a quarter frame rewrites one label.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "controls/GroupBox.h"
#include "controls/Label.h"
#include "controls/RadioGroup.h"
#include "controls/SpeedButton.h"
#include "controls/StatusBar.h"
#include "model/RecorderModel.h"
#include "transport/TimecodeSpinEdit.h"

struct DrawnControls {
    std::array<SpeedButton*, 5> lamps;  // in the order of Lamp
    std::span<SpeedButton, RecorderModel::TrackCount> tracks;
    std::array<SpeedButton*, 3> modes;  // in the order of RecordMode
    GroupBox& timecodeGroup;
    // Hours, minutes, seconds, frames.
    std::array<Label*, 4> time;
    std::span<TimecodeSpinEdit, RecorderModel::MemoryCount> memories;
    std::span<GroupBox, 3> machines;
    StatusBar& statusBar;
    RadioGroup& configChoice;
};

class RecorderDrawing {
  public:
    // Draws on every change of the model from now on.
    RecorderDrawing(const DrawnControls& controls, RecorderModel& model);

    void Draw(ChangeMask changed);

  private:
    void DrawHealth();
    void DrawMemories();
    void DrawConfiguration();

    DrawnControls controls_;
    const RecorderModel& model_;
    // The label text of every byte a field can hold, made once, so that a
    // quarter frame builds no text.
    std::array<std::string, 256> fieldTexts_;
    // Each memory's tool tip and accessible name without a name, as the
    // layout gave them; taken when it is first named.
    struct Unnamed {
        bool taken = false;
        std::string toolTip;
        std::string accessibleName;
    };
    std::array<Unnamed, RecorderModel::MemoryCount> unnamed_;
};

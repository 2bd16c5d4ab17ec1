// SPDX-License-Identifier: GPL-3.0-or-later
// The seven locate memories: ">" copies the current position into its
// memory, a double click on a memory locates the recorder there.
#pragma once

#include <cstddef>
#include <span>

#include "controls/SpeedButton.h"
#include "midi/Recorder.h"
#include "transport/TimecodeDisplay.h"
#include "transport/TimecodeSpinEdit.h"

class LocateMemories {
  public:
    static constexpr std::size_t Rows = 7;

    LocateMemories(std::span<SpeedButton, Rows> capture, std::span<TimecodeSpinEdit, Rows> memories,
                   const TimecodeDisplay& timecode, Recorder& recorder)
        : capture_(capture), memories_(memories), timecode_(timecode), recorder_(recorder) {}

    // Row 0 is the first memory.
    void Capture(std::size_t row);
    void Locate(std::size_t row);
    // The second press of a double click lights ">" again with no click to
    // follow; its release sets the button up as a click does.
    void OnCaptureDoubleClick() { doubleClickPressed_ = true; }
    void OnCaptureRelease(std::size_t row);

  private:
    std::span<SpeedButton, Rows> capture_;
    std::span<TimecodeSpinEdit, Rows> memories_;
    const TimecodeDisplay& timecode_;
    Recorder& recorder_;
    bool doubleClickPressed_ = false;
};

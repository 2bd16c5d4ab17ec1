// SPDX-License-Identifier: GPL-3.0-or-later
// The seven locate memories: ">" copies the current position into its
// memory, a double click on a memory locates the recorder there. The
// operator may give a memory a name, which its tool tip and its accessible
// name carry.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "controls/Prompter.h"
#include "controls/SpeedButton.h"
#include "midi/Recorder.h"
#include "transport/TimecodeDisplay.h"
#include "transport/TimecodeSpinEdit.h"

class LocateMemories {
  public:
    static constexpr std::size_t Rows = 7;

    // The longest name, in characters.
    static constexpr std::size_t MaxNameLength = 32;

    // The latest time a memory restored from the settings keeps, in
    // milliseconds: it shows as 31:59:59.29. The locate carries at most 31
    // hours, so a later time would go out as another one than shown.
    static constexpr int LargestTime = 32 * 3'600'000 - 1;

    LocateMemories(std::span<SpeedButton, Rows> capture, std::span<TimecodeSpinEdit, Rows> memories,
                   const TimecodeDisplay& timecode, Recorder& recorder, Prompter& prompts)
        : capture_(capture),
          memories_(memories),
          timecode_(timecode),
          recorder_(recorder),
          prompts_(prompts) {
        for (TimecodeSpinEdit& memory : memories_) {
            memory.OnStep = [this] { Changed(); };
        }
    }

    TimecodeSpinEdit& Memory(std::size_t row) { return memories_[row]; }
    // Empty for a memory without a name.
    const std::string& Name(std::size_t row) const { return names_[row]; }
    // Keeps the name as CleanName makes it.
    void SetName(std::size_t row, std::string_view name);
    // Asks the operator for the memory's name.
    void AskName(std::size_t row);

    // The name without control characters or the spaces around it, cut to
    // MaxNameLength characters.
    static std::string CleanName(std::string_view name);

    // Row 0 is the first memory.
    void Capture(std::size_t row);
    void Locate(std::size_t row);
    // The second press of a double click lights ">" again with no click to
    // follow; its release sets the button up as a click does.
    void OnCaptureDoubleClick() { doubleClickPressed_ = true; }
    void OnCaptureRelease(std::size_t row);

    // Runs when a memory's time or name may have changed: a capture, a
    // step of its arrows, a new name.
    std::function<void()> OnChange;

  private:
    void Changed() const {
        if (OnChange) {
            OnChange();
        }
    }

    std::span<SpeedButton, Rows> capture_;
    std::span<TimecodeSpinEdit, Rows> memories_;
    const TimecodeDisplay& timecode_;
    Recorder& recorder_;
    Prompter& prompts_;
    bool doubleClickPressed_ = false;
    std::array<std::string, Rows> names_;
    // Each memory's tool tip and accessible name without a name, as the
    // layout gave them; taken when it is first named.
    struct Unnamed {
        bool taken = false;
        std::string toolTip;
        std::string accessibleName;
    };
    std::array<Unnamed, Rows> unnamed_;
};

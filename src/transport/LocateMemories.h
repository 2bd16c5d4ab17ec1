// SPDX-License-Identifier: GPL-3.0-or-later
// The seven locate memories as the operator keeps them: a time each, and a
// name the operator may give, which the memory's tool tip and accessible
// name carry. Both are held by the recorder model; capturing into a memory
// and locating to one are commands (RecorderCommands).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "controls/Prompter.h"
#include "model/RecorderModel.h"

class LocateMemories {
  public:
    static constexpr std::size_t Rows = RecorderModel::MemoryCount;

    // The longest name, in characters.
    static constexpr std::size_t MaxNameLength = 32;

    // Tells OnChange of every change of a memory's time or name, whoever
    // made it in the model.
    LocateMemories(RecorderModel& model, Prompter& prompts);

    // Row 0 is the first memory. Its time in milliseconds, as its edit
    // steps it; a time below zero is kept as zero.
    std::int32_t Time(std::size_t row) const { return model_.Memory(row).milliseconds; }
    void SetTime(std::size_t row, std::int32_t milliseconds);

    // Empty for a memory without a name.
    const std::string& Name(std::size_t row) const { return model_.Memory(row).name; }
    // Keeps the name as CleanName makes it.
    void SetName(std::size_t row, std::string_view name);
    // Asks the operator for the memory's name.
    void AskName(std::size_t row);

    // The name without control characters or the spaces around it, cut to
    // MaxNameLength characters.
    static std::string CleanName(std::string_view name);

    // Runs when a memory's time or name has changed: a capture, a step of
    // its arrows, a new name, a restore.
    std::function<void()> OnChange;

  private:
    RecorderModel& model_;
    Prompter& prompts_;
};

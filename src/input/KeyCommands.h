// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard command interpreter, which the infrared remote's buttons also
// reach as keys: digits toggle tracks, "/" and "-" wind, "*" stops, "+"
// plays, the space bar plays or stops, ". ." puts the lamps out, two-key
// commands safe or arm all, and "0" followed by a digit starts direct time
// entry, which locates when a non-digit ends it. A digit or "." waits up to
// a second for a second key of a two-key command. Each command is one call
// of RecorderCommands.
#pragma once

#include <string>

#include "commands/RecorderCommands.h"
#include "eventloop/Timer.h"
#include "model/RecorderModel.h"

class KeyCommands {
  public:
    KeyCommands(RecorderModel& model, RecorderCommands& commands, TimerFactory& timers,
                HandlerGuard& guard);

    // One key character; the key is consumed (set to 0).
    void OnKey(char& key);
    // Leaves direct time entry without locating.
    void Reset() { directEntry_ = false; }

    bool InDirectEntry() const { return directEntry_; }
    // A digit or "." waits for the second key of a two-key command.
    bool AwaitsSecondKey() const { return keyTimer_.Enabled(); }
    char FirstKey() const { return lastKey_; }

  private:
    void OnKeyTimeout();
    void Execute(const std::string& command);

    RecorderModel& model_;
    RecorderCommands& commands_;
    Timer keyTimer_;
    char lastKey_ = 0;
    bool directEntry_ = false;
};

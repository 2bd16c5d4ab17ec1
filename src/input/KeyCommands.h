// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard command interpreter, which the infrared remote's buttons also
// reach as keys: digits toggle tracks, "/" and "-" wind, "*" stops, "+"
// plays, the space bar plays or stops, ". ." puts the lamps out, two-key
// commands safe or arm all, and "0" followed by a digit starts direct time
// entry, which locates when a non-digit ends it. A digit or "." waits up to
// a second for a second key of a two-key command. Each command is one call
// of RecorderCommands.
//
// The keyboard tells a key's press and its release (OnKeyDown, OnKeyUp): a
// wind key then winds while held, at the pace of the wind buttons' jog. The
// infrared remote tells presses alone (OnKey): each wind key is one step.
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
    // A key of the keyboard went down, or came up again; the release of a
    // key not held, or 0, ends any held wind.
    void OnKeyDown(char& key);
    void OnKeyUp(char key);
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
    // True while OnKeyDown runs: a wind key then holds its wind.
    bool keyHeld_ = false;
    // The wind key whose wind runs while it is held; 0 for none.
    char heldWind_ = 0;
};

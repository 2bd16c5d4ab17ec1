// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard command interpreter: digits toggle tracks, "/" and "-" wind,
// "*" stops, "+" plays, the space bar plays or stops, two-key commands safe
// or arm all, and "0" followed by a digit starts direct time entry, which
// locates when a non-digit ends it. A digit or "." waits up to a second for
// a second key of a two-key command.
#pragma once

#include <string>

#include "eventloop/Timer.h"
#include "midi/Recorder.h"
#include "recording/MachineConfig.h"
#include "recording/TrackArming.h"
#include "transport/TimecodeDisplay.h"
#include "transport/TransportPanel.h"

class KeyCommands {
  public:
    KeyCommands(TimecodeDisplay& timecode, TransportPanel& transport, TrackArming& arming,
                const MachineConfig& config, Recorder& recorder, TimerFactory& timers,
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
    void Wind(int seconds);

    TimecodeDisplay& timecode_;
    TransportPanel& transport_;
    TrackArming& arming_;
    const MachineConfig& config_;
    Recorder& recorder_;
    Timer keyTimer_;
    char lastKey_ = 0;
    bool directEntry_ = false;
};

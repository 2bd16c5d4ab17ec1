// SPDX-License-Identifier: GPL-3.0-or-later
// The health of the time code the recorder sends: the frame rate it carries,
// and whether it has stopped while a lamp says the recorder moves. Both go
// into the recorder model; the window shows the rate in the time code
// group's caption and in the description a screen reader reads, the silence
// as "NO TIME CODE" with the time dimmed and as "No time code" in front of
// the time it reads. The next frame ends the silence. The position itself is
// not touched.
#pragma once

#include <optional>
#include <string>

#include "eventloop/Timer.h"
#include "midi/FrameRate.h"
#include "model/RecorderModel.h"

// The caption's and the screen reader's words for a rate.
std::string RateCaption(FrameRate rate);
std::string SpokenRate(FrameRate rate);
// The time code group's caption: "NO TIME CODE" while silent, else
// "TIME CODE" and the rate when one is known.
std::string TimecodeCaption(std::optional<FrameRate> rate, bool silent);
// The name a screen reader gives the time code's group, by its health.
std::string TimecodeSpokenName(bool silent);

class TimecodeWatch {
  public:
    // Time code that has not come for a whole check while a lamp is lit
    // counts as stopped: after this long at the least, twice it at the most.
    static constexpr int CheckIntervalMs = 1000;

    TimecodeWatch(RecorderModel& model, TimerFactory& timers, HandlerGuard& guard);

    // A quarter or full frame came; the rate when it carries one.
    void OnTimecode(std::optional<FrameRate> rate);
    // Looks at the lamps again, after anything that may have lit or put out
    // one: the checks run only while one is lit, and the silence ends with
    // the last of them.
    void FollowLamps();

  private:
    void Check();
    void StopChecks();

    RecorderModel& model_;
    Timer checks_;
    bool arrived_ = false;
};

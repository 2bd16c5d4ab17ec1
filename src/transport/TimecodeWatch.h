// SPDX-License-Identifier: GPL-3.0-or-later
// The health of the time code the recorder sends: the frame rate it carries,
// and whether it has stopped while a lamp says the recorder moves. Both show
// on the time code group: the rate in its caption and in the description a
// screen reader reads, the silence as "NO TIME CODE" with the time dimmed
// and as "No time code" in front of the time it reads. The next frame brings
// the display back. The position itself is not touched.
#pragma once

#include <optional>
#include <string>

#include "controls/GroupBox.h"
#include "controls/SpeedButton.h"
#include "eventloop/Timer.h"
#include "midi/FrameRate.h"

// The lamps that say the recorder moves.
struct MovingLamps {
    const SpeedButton& rewind;
    const SpeedButton& fastForward;
    const SpeedButton& play;
    const SpeedButton& record;
};

// The caption's and the screen reader's words for a rate.
std::string RateCaption(FrameRate rate);
std::string SpokenRate(FrameRate rate);

class TimecodeWatch {
  public:
    // Time code that has not come for a whole check while a lamp is lit
    // counts as stopped: after this long at the least, twice it at the most.
    static constexpr int CheckIntervalMs = 1000;

    TimecodeWatch(GroupBox& group, const MovingLamps& lamps, TimerFactory& timers,
                  HandlerGuard& guard);

    // A quarter or full frame came; the rate when it carries one.
    void OnTimecode(std::optional<FrameRate> rate);
    // Looks at the lamps again, after anything that may have lit or put out
    // one: the checks run only while one is lit, and the silence ends with
    // the last of them.
    void FollowLamps();

    bool Silent() const { return silent_; }
    std::optional<FrameRate> Rate() const { return rate_; }

  private:
    bool Moving() const;
    void Check();
    void StopChecks();
    void Show();

    GroupBox& group_;
    MovingLamps lamps_;
    Timer checks_;
    bool arrived_ = false;
    bool silent_ = false;
    std::optional<FrameRate> rate_;
};

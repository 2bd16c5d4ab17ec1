// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/TimecodeWatch.h"

// Words the frame rate for captions and speech, and finds out whether time code has stopped while
// the recorder moves. OnTimecode sets arrived_; each timed Check reads the flag and clears it for
// the next interval. FollowLamps runs that timer only while the model reports motion.
std::string RateCaption(FrameRate rate) {
    switch (rate) {
        case FrameRate::Fps24:
            return "24 FPS";
        case FrameRate::Fps25:
            return "25 FPS";
        case FrameRate::Fps30Drop:
            return "29.97 DF";
        case FrameRate::Fps30:
            break;
    }
    return "30 FPS";
}

std::string SpokenRate(FrameRate rate) {
    switch (rate) {
        case FrameRate::Fps24:
            return "24 frames per second";
        case FrameRate::Fps25:
            return "25 frames per second";
        case FrameRate::Fps30Drop:
            return "29.97 frames per second drop-frame";
        case FrameRate::Fps30:
            break;
    }
    return "30 frames per second";
}

std::string TimecodeCaption(std::optional<FrameRate> rate, bool silent) {
    if (silent) {
        return "NO TIME CODE";
    }
    return rate ? "TIME CODE " + RateCaption(*rate) : "TIME CODE";
}

std::string TimecodeSpokenName(bool silent) {
    return silent ? "No time code, last position" : "Time code";
}

TimecodeWatch::TimecodeWatch(RecorderModel& model, TimerFactory& timers, HandlerGuard& guard)
    : model_(model), checks_("TimecodeChecks", timers, guard) {
    checks_.SetInterval(CheckIntervalMs);
    checks_.OnTimeout = [this] { Check(); };
}

void TimecodeWatch::OnTimecode(std::optional<FrameRate> rate) {
    arrived_ = true;
    // A frame that carries no rate leaves the last known one in the model, but still counts as an
    // arrival.
    if (rate) {
        model_.SetRate(*rate);
    }
    model_.SetSilent(false);
}

void TimecodeWatch::FollowLamps() {
    if (!model_.Moving()) {
        StopChecks();
    } else if (!checks_.Enabled()) {
        // Cleared so that a frame from before the start cannot satisfy the first check. A timer
        // already running is left alone, or frequent lamp changes would keep putting the check
        // off.
        arrived_ = false;
        checks_.SetEnabled(true);
    }
}

void TimecodeWatch::Check() {
    if (!model_.Moving()) {
        StopChecks();
        return;
    }
    if (!arrived_) {
        model_.SetSilent(true);
    }
    // A last frame 100 ms after one check satisfies the next, and silence is set at the check
    // after that, 1900 ms after the frame.
    arrived_ = false;
}

void TimecodeWatch::StopChecks() {
    checks_.SetEnabled(false);
    model_.SetSilent(false);
}

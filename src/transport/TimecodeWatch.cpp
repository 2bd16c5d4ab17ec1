// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/TimecodeWatch.h"

#include "controls/Label.h"

namespace {

// The time's colour while no time code comes.
constexpr Rgb DimmedText = 0x808080;

}  // namespace

// Fps30 leaves the switch instead of returning inside it, so the last line also gives a text for a
// value that no case names.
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

TimecodeWatch::TimecodeWatch(GroupBox& group, const MovingLamps& lamps, TimerFactory& timers,
                             HandlerGuard& guard)
    : group_(group), lamps_(lamps), checks_("TimecodeChecks", timers, guard) {
    checks_.SetInterval(CheckIntervalMs);
    checks_.OnTimeout = [this] { Check(); };
}

void TimecodeWatch::OnTimecode(std::optional<FrameRate> rate) {
    // Set on each frame, with or without a rate; Check reads it and clears it.
    arrived_ = true;
    bool changed = false;
    // A frame without a rate leaves the last known one standing.
    if (rate && rate != rate_) {
        rate_ = rate;
        changed = true;
    }
    if (silent_) {
        silent_ = false;
        changed = true;
    }
    // Frames come many times a second, so the group is redrawn only when the rate or the silence
    // has changed.
    if (changed) {
        Show();
    }
}

void TimecodeWatch::FollowLamps() {
    if (!Moving()) {
        // Checks already running are left alone, so that repeated calls neither restart the
        // interval nor forget a frame that has arrived.
        StopChecks();
    } else if (!checks_.Enabled()) {
        arrived_ = false;
        checks_.SetEnabled(true);
    }
}

bool TimecodeWatch::Moving() const {
    return lamps_.rewind.Down() || lamps_.fastForward.Down() || lamps_.play.Down() ||
           lamps_.record.Down();
}

void TimecodeWatch::Check() {
    if (!Moving()) {
        StopChecks();
        return;
    }
    // A frame 100 ms after one check is seen by the next, at 1000 ms; if no more come, the check
    // at 2000 ms reports silence, 1900 ms after the frame. Testing silent_ keeps later checks from
    // redrawing.
    if (!arrived_ && !silent_) {
        silent_ = true;
        Show();
    }
    // Cleared last, so that the next check judges only the time since this one.
    arrived_ = false;
}

void TimecodeWatch::StopChecks() {
    checks_.SetEnabled(false);
    // Only the silence is taken back; the rate stays known for the next run.
    if (silent_) {
        silent_ = false;
        Show();
    }
}

void TimecodeWatch::Show() {
    group_.AccessibleName = silent_ ? "No time code, last position" : "Time code";
    group_.AccessibleDescription = rate_ ? SpokenRate(*rate_) : "";
    // Silence takes the caption over from the rate, while the description above keeps the rate.
    if (silent_) {
        group_.SetCaption("NO TIME CODE");
    } else if (rate_) {
        group_.SetCaption("TIME CODE " + RateCaption(*rate_));
    } else {
        group_.SetCaption("TIME CODE");
    }
    for (Control* child : group_.Children()) {
        // Children that are not labels give null here and keep their colour.
        if (auto* label = dynamic_cast<Label*>(child)) {
            label->SetFontColor(silent_ ? DimmedText : ColorWindowText);
        }
    }
}

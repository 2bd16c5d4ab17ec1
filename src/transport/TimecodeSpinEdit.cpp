// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/TimecodeSpinEdit.h"

#include <cstddef>
#include <cstdio>
#include <iterator>

namespace {

constexpr std::int32_t MsPerHour = 3'600'000;
constexpr std::int32_t MsPerMinute = 60'000;
constexpr std::int32_t MsPerSecond = 1'000;
// Longer than a frame at 30 per second, by intent: 30 frames of 34 ms stay
// below a second, so a captured time locates back to exactly its frames.
constexpr std::int32_t MsPerFrame = 34;
constexpr std::int32_t SecondsPerHour = 3600;
constexpr std::int32_t SecondsPerMinute = 60;

constexpr const char* ZeroText = "00:00:00.00";

// The step chosen by a click, by caret position div 3: hours, minutes,
// seconds, frames. A caret past the frames leaves the step as it was.
constexpr std::int32_t StepByField[] = {MsPerHour, MsPerMinute, MsPerSecond, MsPerFrame};

}  // namespace

TimecodeSpinEdit::TimecodeSpinEdit(std::string name, Control* parent)
    : SpinEdit(std::move(name), parent) {
    milliseconds_ = 0;
    SetText(ZeroText);
    Increment = MsPerFrame;
}

int TimecodeSpinEdit::GetValue() const {
    return milliseconds_;
}

void TimecodeSpinEdit::SetValue(int value) {
    if (value < 0) {
        milliseconds_ = 0;
        SetText(ZeroText);
        return;
    }
    milliseconds_ = value;
    const int seconds = value / MsPerSecond;
    const int hours = seconds / SecondsPerHour;
    const int minutes = (seconds - hours * SecondsPerHour) / SecondsPerMinute;
    const int secs = seconds - hours * SecondsPerHour - minutes * SecondsPerMinute;
    const int frames = value % MsPerSecond / MsPerFrame;
    char text[48];
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d.%.2d", hours, minutes, secs, frames);
    SetText(text);
}

TimecodeBytes TimecodeSpinEdit::GetTimecode() const {
    if (milliseconds_ == 0) {
        return {};
    }
    const std::int32_t seconds = milliseconds_ / MsPerSecond;
    const auto hours = static_cast<std::uint8_t>(seconds / SecondsPerHour);
    const auto minutes =
        static_cast<std::uint8_t>((seconds - hours * SecondsPerHour) / SecondsPerMinute);
    const auto secs =
        static_cast<std::uint8_t>(seconds - hours * SecondsPerHour - minutes * SecondsPerMinute);
    const auto frames = static_cast<std::uint8_t>(milliseconds_ % MsPerSecond / MsPerFrame);
    return {hours, minutes, secs, frames};
}

void TimecodeSpinEdit::SetTimecode(std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds,
                                   std::uint8_t frames) {
    SetValue(hours * MsPerHour + minutes * MsPerMinute + seconds * MsPerSecond +
             frames * MsPerFrame);
    Changed();
}

void TimecodeSpinEdit::KeyPress(char& key) {
    key = '\0';
}

void TimecodeSpinEdit::Click() {
    if (SelStart < 0) {
        return;
    }
    const auto field = static_cast<std::size_t>(SelStart / 3);
    if (field < std::size(StepByField)) {
        Increment = StepByField[field];
    }
}

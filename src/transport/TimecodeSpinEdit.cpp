// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/TimecodeSpinEdit.h"

#include <algorithm>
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

// 3,723,500 ms is 3723 whole seconds: hour 1, minute 2 (123 / 60), second 3, and 500 / 34 gives
// frame 14.
TimecodeBytes TimecodeOf(std::int32_t milliseconds) {
    if (milliseconds == 0) {
        return {};
    }
    const std::int32_t seconds = milliseconds / MsPerSecond;
    const auto hours = static_cast<std::uint8_t>(seconds / SecondsPerHour);
    const auto minutes =
        static_cast<std::uint8_t>((seconds - hours * SecondsPerHour) / SecondsPerMinute);
    const auto secs =
        static_cast<std::uint8_t>(seconds - hours * SecondsPerHour - minutes * SecondsPerMinute);
    // The largest remainder, 999 ms, gives frame 29, so the field never reaches 30.
    const auto frames = static_cast<std::uint8_t>(milliseconds % MsPerSecond / MsPerFrame);
    return {hours, minutes, secs, frames};
}

// Not an exact inverse of TimecodeOf: the part below one frame is lost, so 3,723,500 comes back as
// 3,723,476. Even with every byte at 255 the sum is 933,563,670, which fits 32 bits.
std::int32_t MillisecondsOf(const TimecodeBytes& time) {
    return time.Hours * MsPerHour + time.Minutes * MsPerMinute + time.Seconds * MsPerSecond +
           time.Frames * MsPerFrame;
}

std::string TimecodeText(std::int32_t milliseconds) {
    // Division rounds toward zero, so a negative time would otherwise put minus signs into the
    // fields.
    if (milliseconds < 0) {
        return ZeroText;
    }
    const int seconds = milliseconds / MsPerSecond;
    const int hours = seconds / SecondsPerHour;
    const int minutes = (seconds - hours * SecondsPerHour) / SecondsPerMinute;
    const int secs = seconds - hours * SecondsPerHour - minutes * SecondsPerMinute;
    const int frames = milliseconds % MsPerSecond / MsPerFrame;
    char text[48];
    // The precision .2 is a minimum: hours above 99 print in full, up to 596 for the largest
    // 32-bit time.
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d.%.2d", hours, minutes, secs, frames);
    return text;
}

TimecodeSpinEdit::TimecodeSpinEdit(std::string name, Control* parent)
    : SpinEdit(std::move(name), parent) {
    milliseconds_ = 0;
    SetText(ZeroText);
    // Until a click chooses a field, the arrows step by one frame.
    Increment = MsPerFrame;
}

int TimecodeSpinEdit::GetValue() const {
    return milliseconds_;
}

void TimecodeSpinEdit::SetValue(int value) {
    // The number is clamped here and the text inside TimecodeText, so both show zero for a
    // negative value. No upper limit applies here; only StepValue has one.
    milliseconds_ = value < 0 ? 0 : value;
    SetText(TimecodeText(value));
}

int TimecodeSpinEdit::StepValue(int direction) const {
    return std::min(SpinEdit::StepValue(direction), LargestLocateTime);
}

void TimecodeSpinEdit::KeyPress(char& key) {
    key = '\0';
}

void TimecodeSpinEdit::Click() {
    if (SelStart < 0) {
        return;
    }
    // Each field takes two digits and a separator, so caret 4 gives 1, the minutes, and the end of
    // the text, 11, gives 3, the frames. This holds while the hours show two digits.
    const auto field = static_cast<std::size_t>(SelStart / 3);
    if (field < std::size(StepByField)) {
        Increment = StepByField[field];
    }
}

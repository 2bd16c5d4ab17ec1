// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/Position.h"

std::string PadTwoDigits(const std::string& text) {
    if (text.size() < 2) {
        return "0" + text;
    }
    return text;
}

std::string FieldText(std::int8_t field) {
    return PadTwoDigits(std::to_string(field));
}

std::int8_t AddWrapped(std::int8_t field, int delta) {
    // Unsigned arithmetic wraps without overflow; the conversion back to the
    // signed view keeps the bits.
    const auto raw = static_cast<std::uint8_t>(static_cast<std::uint8_t>(field) +
                                               static_cast<std::uint8_t>(delta));
    return static_cast<std::int8_t>(raw);
}

TimecodePosition Normalized(TimecodePosition position) {
    TimecodePosition& p = position;
    // Carry or borrow one unit.
    if (p.Seconds < 0) {
        p.Minutes = AddWrapped(p.Minutes, -1);
    }
    if (p.Minutes < 0) {
        p.Hours = AddWrapped(p.Hours, -1);
    }
    if (p.Seconds > 59) {
        p.Minutes = AddWrapped(p.Minutes, 1);
    }
    if (p.Minutes > 59) {
        p.Hours = AddWrapped(p.Hours, 1);
    }
    // Put what is still out of range on a boundary: a borrow lands at the end
    // of the previous unit, a carry at the start of the next, and below zero
    // everything stops at 0.
    if (p.Seconds < 0) {
        p.Seconds = p.Minutes < 0 ? 0 : 59;
    }
    if (p.Minutes < 0) {
        p.Minutes = p.Hours < 0 ? 0 : 59;
    }
    if (p.Hours < 0) {
        p.Hours = 0;
    }
    if (p.Seconds > 59) {
        p.Seconds = 0;
    }
    if (p.Minutes > 59) {
        p.Minutes = 0;
    }
    if (p.Hours == 0 && p.Minutes == 0 && p.Seconds == 0) {
        p.Frames = 0;
    }
    return position;
}

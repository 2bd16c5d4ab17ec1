// SPDX-License-Identifier: GPL-3.0-or-later
// The machine position: four raw bytes. Writers store raw bytes and field
// arithmetic wraps modulo 256; normalisation and display read each field as
// signed, capture reads it as unsigned.
#pragma once

#include <cstdint>
#include <string>

struct TimecodePosition {
    std::int8_t Hours = 0;
    std::int8_t Minutes = 0;
    std::int8_t Seconds = 0;
    std::int8_t Frames = 0;
};

// "0" before a text shorter than two characters; other texts unchanged.
std::string PadTwoDigits(const std::string& text);

// The label text of one field: its signed decimal value, padded to two digits.
// A byte of 128 or more shows with a minus sign ("-17" for EF) on purpose:
// the labels read a field as signed, as the normalisation does when it
// borrows or stops at zero, so they show the value the next step works on.
std::string FieldText(std::int8_t field);

// field + delta on the raw byte, wrapping modulo 256.
std::int8_t AddWrapped(std::int8_t field, int delta);

// Carries or borrows one unit between the fields, puts what is still out of
// range on a boundary (nothing goes below 0:00:00) and clears the frames at
// zero.
TimecodePosition Normalized(TimecodePosition position);

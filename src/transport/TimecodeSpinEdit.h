// SPDX-License-Identifier: GPL-3.0-or-later
// A spin edit that holds a time in milliseconds and shows it as
// HH:MM:SS.FF (one frame counts as 34 ms). The value is kept apart from the
// text; typed characters are discarded; a click chooses the stepped field.
// Stepping stops at the largest 32-bit value and below zero gives zero.
#pragma once

#include <cstdint>
#include <string>

#include "controls/SpinEdit.h"

struct TimecodeBytes {
    std::uint8_t Hours = 0;
    std::uint8_t Minutes = 0;
    std::uint8_t Seconds = 0;
    std::uint8_t Frames = 0;
};

// A time in milliseconds split as the edit splits it: the hours are kept in
// one byte (modulo 256) and the minutes and seconds are computed from that
// byte, so from 256 hours on the result no longer matches the text.
TimecodeBytes TimecodeOf(std::int32_t milliseconds);
std::int32_t MillisecondsOf(const TimecodeBytes& time);
// HH:MM:SS.FF, as the edit shows it; below zero shows zero.
std::string TimecodeText(std::int32_t milliseconds);

class TimecodeSpinEdit : public SpinEdit {
  public:
    TimecodeSpinEdit(std::string name, Control* parent);

  protected:
    int GetValue() const override;
    void SetValue(int value) override;
    void KeyPress(char& key) override;
    void Click() override;

  private:
    std::int32_t milliseconds_ = 0;
};

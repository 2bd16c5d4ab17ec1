// SPDX-License-Identifier: GPL-3.0-or-later
// A spin edit that holds a time in milliseconds and shows it as
// HH:MM:SS.FF (one frame counts as 34 ms). The value is kept apart from the
// text; typed characters are discarded; a click chooses the stepped field.
// Stepping stops at LargestLocateTime and below zero gives zero.
#pragma once

#include <cstdint>
#include <string>

#include "controls/SpinEdit.h"
#include "midi/MmcProtocol.h"

struct TimecodeBytes {
    std::uint8_t Hours = 0;
    std::uint8_t Minutes = 0;
    std::uint8_t Seconds = 0;
    std::uint8_t Frames = 0;
};

// The latest time a LOCATE carries, in milliseconds: it shows as
// 31:59:59.29. Its hours take five bits, so a later time would go out as
// another one than shown.
constexpr std::int32_t LargestLocateTime = (LargestHour + 1) * 3'600'000 - 1;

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
    int StepValue(int direction) const override;

  private:
    std::int32_t milliseconds_ = 0;
};

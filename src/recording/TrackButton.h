// SPDX-License-Identifier: GPL-3.0-or-later
// The track arm button: a speed button that knows its machine and track;
// Down is "armed".
#pragma once

#include <cstdint>

#include "controls/SpeedButton.h"

class TrackButton : public SpeedButton {
  public:
    using SpeedButton::SpeedButton;

    std::uint8_t Machine = 0;  // machine index 0, 1 or 2
    int Track = 0;             // track number 1 to 8 within the machine
};

// SPDX-License-Identifier: GPL-3.0-or-later
// A bevelled container. It only carries layout.
#pragma once

#include "controls/CaptionedControl.h"

enum class Bevel { None, Lowered, Raised };

class Panel : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    Bevel BevelOuter = Bevel::Raised;
    Bevel BevelInner = Bevel::None;
    int BevelWidth = 1;
    bool SingleBorder = false;
};

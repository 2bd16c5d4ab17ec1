// A bevelled container. It only carries layout.
#pragma once

#include "controls/CaptionedControl.h"

enum class Bevel { bvNone, bvLowered, bvRaised };

class Panel : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    Bevel BevelOuter = Bevel::Raised;
    Bevel BevelInner = Bevel::None;
    int BevelWidth = 1;
    bool SingleBorder = false;
};

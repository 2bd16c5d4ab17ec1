// A bevelled container. It only carries layout.
#pragma once

#include "controls/CaptionedControl.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TCaptionedControl {
  public:
    using TCaptionedControl::TCaptionedControl;
    TBevelCut BevelOuter = TBevelCut::bvRaised;
    TBevelCut BevelInner = TBevelCut::bvNone;
    int BevelWidth = 1;
    bool SingleBorder = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// A framed container. It only carries layout.
#pragma once

#include "controls/CaptionedControl.h"

// How a shaded frame looks: none, pressed into the window or standing out.
enum class FrameShadow { None, Sunken, Raised };

class Panel : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    // Two shaded frames, the inner one inside the outer; each FrameWidth wide.
    FrameShadow OuterFrame = FrameShadow::Raised;
    FrameShadow InnerFrame = FrameShadow::None;
    int FrameWidth = 1;
    bool SingleBorder = false;
};

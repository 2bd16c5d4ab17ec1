// A framed group of controls with a caption in its top edge.
#pragma once

#include "controls/CaptionedControl.h"

class GroupBox : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
};

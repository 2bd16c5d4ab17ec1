// A framed group of controls with a caption in its top edge.
#pragma once

#include "controls/CaptionedControl.h"

class TGroupBox : public TCaptionedControl {
  public:
    using TCaptionedControl::TCaptionedControl;
};

// A static text. Writing the same caption again repaints nothing.
#pragma once

#include "controls/CaptionedControl.h"

class TLabel : public TCaptionedControl {
  public:
    using TCaptionedControl::TCaptionedControl;
    TAlignment Alignment = TAlignment::taLeftJustify;
};

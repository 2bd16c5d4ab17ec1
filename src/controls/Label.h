// SPDX-License-Identifier: GPL-3.0-or-later
// A static text. Writing the same caption again repaints nothing.
#pragma once

#include "controls/CaptionedControl.h"

class Label : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;
    TextAlign Alignment = TextAlign::Left;

    // Changes the text's colour while the window runs.
    void SetFontColor(Rgb color) {
        if (color == Font.Color) {
            return;
        }
        Font.Color = color;
        Changed();
    }
};

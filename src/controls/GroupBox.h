// SPDX-License-Identifier: GPL-3.0-or-later
// A framed group of controls with a caption in its top edge.
#pragma once

#include <string>

#include "controls/CaptionedControl.h"

class GroupBox : public CaptionedControl {
  public:
    using CaptionedControl::CaptionedControl;

    // Read by a screen reader as one text: AccessibleName, a space, then the
    // captions of the labels it holds one after another. The labels are then
    // no objects of their own, and the text is made when it is asked for.
    bool ReadAsOneText = false;
    // What a screen reader tells of such a group after its text, ahead of
    // its tool tip; empty for the tool tip alone.
    std::string AccessibleDescription;
};

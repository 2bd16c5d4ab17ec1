// SPDX-License-Identifier: GPL-3.0-or-later
// A captioned group of mutually exclusive items. ItemIndex is -1 when no item
// is selected. Setting it from code clamps it to -1 .. last item and runs
// OnClick only when the value changes, exactly as the operator's choice does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/CaptionedControl.h"

class RadioGroup : public CaptionedControl {
  public:
    RadioGroup(std::string name, Control* parent, std::vector<std::string> items);

    const std::vector<std::string>& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);

    std::function<void()> OnClick;

    // The operator picks an item with the mouse or the keyboard.
    void Choose(int index) { SetItemIndex(index); }

  private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

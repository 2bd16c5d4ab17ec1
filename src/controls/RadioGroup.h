// SPDX-License-Identifier: GPL-3.0-or-later
// A captioned group of mutually exclusive items. CurrentIndex is -1 when no item
// is selected. Setting it from code clamps it to -1 .. last item and runs
// OnClick with the new index only when the value changes, exactly as the
// operator's choice does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/CaptionedControl.h"

class RadioGroup : public CaptionedControl {
  public:
    RadioGroup(std::string name, Control* parent, std::vector<std::string> items);

    const std::vector<std::string>& Items() const { return items_; }
    int CurrentIndex() const { return currentIndex_; }
    void SetCurrentIndex(int index);

    std::function<void(int index)> OnClick;

    // The operator picks an item with the mouse or the keyboard.
    void Choose(int index) { SetCurrentIndex(index); }

    // The item that has the focus, as the view keeps it; -1 for none.
    int FocusedItem = -1;
    // Return and Space choose the focused item.
    bool TakesKey(ControlKey key) const override;
    void PressKey(ControlKey key) override;

  private:
    std::vector<std::string> items_;
    int currentIndex_ = -1;
};

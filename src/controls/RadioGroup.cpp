// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/RadioGroup.h"

#include <algorithm>

// Keeps one selected index over a list of items that the constructor fills.
RadioGroup::RadioGroup(std::string name, Control* parent, std::vector<std::string> items)
    : CaptionedControl(std::move(name), parent), items_(std::move(items)) {}

void RadioGroup::SetCurrentIndex(int index) {
    const int last = static_cast<int>(items_.size()) - 1;
    const int clamped = std::clamp(index, -1, last);
    if (clamped == currentIndex_) {
        return;
    }
    currentIndex_ = clamped;
    Changed();
    if (OnClick) {
        OnClick(currentIndex_);
    }
}

bool RadioGroup::TakesKey(ControlKey key) const {
    return key == ControlKey::Return || key == ControlKey::Space;
}

void RadioGroup::PressKey(ControlKey key) {
    if (TakesKey(key) && FocusedItem >= 0) {
        Choose(FocusedItem);
    }
}

#include "controls/RadioGroup.h"

#include <algorithm>

TRadioGroup::TRadioGroup(std::string name, TControl* parent, std::vector<std::string> items)
    : TCaptionedControl(std::move(name), parent), items_(std::move(items)) {}

void TRadioGroup::SetItemIndex(int index) {
    const int last = static_cast<int>(items_.size()) - 1;
    const int clamped = std::clamp(index, -1, last);
    if (clamped == itemIndex_) {
        return;
    }
    itemIndex_ = clamped;
    Changed();
    if (OnClick) {
        OnClick(this);
    }
}

#include "controls/ComboBox.h"

void TComboBox::SetText(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    Changed();
}

void TComboBox::ClearItems() {
    items_.clear();
    itemIndex_ = -1;
    Changed();
}

void TComboBox::AddItem(const std::string& item) {
    items_.push_back(item);
    Changed();
}

void TComboBox::SetItemIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        itemIndex_ = -1;
        text_.clear();
    } else {
        itemIndex_ = index;
        text_ = items_[static_cast<std::size_t>(index)];
    }
    Changed();
}

void TComboBox::Clear() {
    items_.clear();
    itemIndex_ = -1;
    text_.clear();
    Changed();
}

void TComboBox::Pick(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        return;
    }
    SetItemIndex(index);
    Change();
}

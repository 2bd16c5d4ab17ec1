#include "controls/Control.h"

#include <algorithm>

TControl::TControl(std::string name, TControl* parent) : name_(std::move(name)), parent_(parent) {
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
}

TControl::~TControl() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

void TControl::Changed() {
    if (OnViewChange) {
        OnViewChange();
    }
}

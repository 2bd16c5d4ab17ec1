#include "controls/SpeedButton.h"

TLbSpeedButton::TLbSpeedButton(std::string name, TControl* parent)
    : TControl(std::move(name), parent) {}

void TLbSpeedButton::SetDown(bool down) {
    if (down == down_) {
        return;
    }
    if (down && GroupIndex != 0 && Parent() != nullptr) {
        for (TControl* sibling : Parent()->Children()) {
            auto* other = dynamic_cast<TLbSpeedButton*>(sibling);
            if (other != nullptr && other != this && other->GroupIndex == GroupIndex) {
                other->SetDown(false);
            }
        }
    }
    down_ = down;
    Changed();
}

void TLbSpeedButton::SetCaption(const std::string& caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    Changed();
}

void TLbSpeedButton::Toggle() {
    if (down_ && !AllowAllUp) {
        return;
    }
    SetDown(!down_);
}

void TLbSpeedButton::MouseDown(TMouseButton button, int x, int y) {
    clickSuppressed_ = false;
    if (OnMouseDown) {
        OnMouseDown(this, button, TShiftState{}, x, y);
    }
    if (button == TMouseButton::mbLeft) {
        Toggle();
    }
}

void TLbSpeedButton::MouseUp(TMouseButton button, bool over, int x, int y) {
    const bool left = button == TMouseButton::mbLeft;
    if (!left && !over) {
        return;
    }
    if (left && over && !clickSuppressed_ && OnClick) {
        OnClick(this);
    }
    clickSuppressed_ = false;
    if (OnMouseUp) {
        OnMouseUp(this, button, TShiftState{}, x, y);
    }
}

void TLbSpeedButton::DoubleClick(TMouseButton button, int x, int y) {
    if (button != TMouseButton::mbLeft) {
        MouseDown(button, x, y);
        return;
    }
    if (OnDblClick) {
        OnDblClick(this);
    }
    MouseDown(button, x, y);
    clickSuppressed_ = true;
}

void TLbSpeedButton::Click() {
    MouseDown(TMouseButton::mbLeft);
    MouseUp(TMouseButton::mbLeft, true);
}

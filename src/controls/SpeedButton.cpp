// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SpeedButton.h"

SpeedButton::SpeedButton(std::string name, Control* parent) : Control(std::move(name), parent) {}

void SpeedButton::SetDown(bool down) {
    if (down == down_) {
        return;
    }
    if (down && ExclusiveGroup != 0 && Parent() != nullptr) {
        for (Control* sibling : Parent()->Children()) {
            auto* other = dynamic_cast<SpeedButton*>(sibling);
            if (other != nullptr && other != this && other->ExclusiveGroup == ExclusiveGroup) {
                other->SetDown(false);
            }
        }
    }
    down_ = down;
    Changed();
}

void SpeedButton::SetCaption(const std::string& caption) {
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    Changed();
}

void SpeedButton::Toggle() {
    if (down_ && !AllowNoneDown) {
        return;
    }
    SetDown(!down_);
}

void SpeedButton::MouseDown(MouseButton button) {
    clickSuppressed_ = false;
    if (OnMouseDown) {
        OnMouseDown(button);
    }
    if (button != MouseButton::Left) {
        return;
    }
    if (OnLatch) {
        OnLatch();
    } else {
        Toggle();
    }
}

void SpeedButton::MouseUp(MouseButton button, bool over) {
    const bool left = button == MouseButton::Left;
    if (!left && !over) {
        return;
    }
    // A left release away runs no OnClick and leaves the lamp as the press
    // toggled it, by intent: a track button's lamp is the state that the next
    // arming send carries, and a switch's lamp stays so until its echo.
    if (left && over && !clickSuppressed_ && OnClick) {
        OnClick();
    }
    clickSuppressed_ = false;
    if (OnMouseUp) {
        OnMouseUp(button);
    }
}

void SpeedButton::DoubleClick(MouseButton button) {
    if (button != MouseButton::Left) {
        MouseDown(button);
        return;
    }
    if (OnDoubleClick) {
        OnDoubleClick();
    }
    MouseDown(button);
    clickSuppressed_ = true;
}

void SpeedButton::Click() {
    MouseDown(MouseButton::Left);
    MouseUp(MouseButton::Left, true);
}

bool SpeedButton::TakesKey(ControlKey key) const {
    return key == ControlKey::ShiftReturn ? static_cast<bool>(OnKeyAlternate)
                                          : static_cast<bool>(OnKeyClick);
}

void SpeedButton::PressKey(ControlKey key) {
    const ClickHandler& handler = key == ControlKey::ShiftReturn ? OnKeyAlternate : OnKeyClick;
    if (handler) {
        handler();
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SpinEdit.h"

#include <algorithm>
#include <cstdint>

// Steps, stores and shows an integer, with the text kept in line by SetValue. The arrows are not
// held to MinValue and MaxValue; that range is applied in Exit.
SpinEdit::SpinEdit(std::string name, Control* parent) : Control(std::move(name), parent) {}

int SpinEdit::GetValue() const {
    return value_;
}

void SpinEdit::SetValue(int value) {
    value_ = value;
    SetText(std::to_string(value));
}

void SpinEdit::KeyPress(char& key) {
    (void)key;
}

void SpinEdit::Step(int direction) {
    SetValue(StepValue(direction));
    if (OnStep) {
        OnStep(GetValue());
    }
}

int SpinEdit::StepValue(int direction) const {
    // Added in 64 bits so that a step past the int range stops at its end: 2147483647 plus 1 stays
    // 2147483647.
    const long long next =
        static_cast<long long>(GetValue()) + static_cast<long long>(direction) * Increment;
    return static_cast<int>(std::clamp<long long>(next, INT32_MIN, INT32_MAX));
}

void SpinEdit::SetText(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    Changed();
}

void SpinEdit::Exit() {
    // Equal limits, as by default, mean no range at all.
    if (MinValue == MaxValue) {
        return;
    }
    const int value = GetValue();
    const int limited = std::clamp(value, MinValue, MaxValue);
    if (limited != value) {
        SetValue(limited);
    }
}

void SpinEdit::SetTitle(const std::string& title) {
    if (title == title_) {
        return;
    }
    title_ = title;
    Changed();
}

bool SpinEdit::TakesKey(ControlKey key) const {
    return key == ControlKey::Return && static_cast<bool>(OnReturn);
}

void SpinEdit::PressKey(ControlKey key) {
    if (TakesKey(key)) {
        OnReturn();
    }
}

#include "controls/SpinEdit.h"

#include <algorithm>
#include <cstdint>

TSpinEdit::TSpinEdit(std::string name, TControl* parent) : TControl(std::move(name), parent) {}

int TSpinEdit::GetValue() const {
    return value_;
}

void TSpinEdit::SetValue(int value) {
    value_ = value;
    SetText(std::to_string(value));
}

void TSpinEdit::KeyPress(char& key) {
    (void)key;
}

int TSpinEdit::StepValue(int direction) const {
    const long long next =
        static_cast<long long>(GetValue()) + static_cast<long long>(direction) * Increment;
    return static_cast<int>(std::clamp<long long>(next, INT32_MIN, INT32_MAX));
}

void TSpinEdit::SetText(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    Changed();
}

void TSpinEdit::Exit() {
    if (MinValue == MaxValue) {
        return;
    }
    const int value = GetValue();
    const int limited = std::clamp(value, MinValue, MaxValue);
    if (limited != value) {
        SetValue(limited);
    }
}

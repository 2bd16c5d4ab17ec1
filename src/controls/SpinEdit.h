// SPDX-License-Identifier: GPL-3.0-or-later
// An edit box with up and down arrows that steps an integer Value by
// Increment. Value goes through the overridable GetValue/SetValue, so a
// derived control may keep the value apart from the text it shows.
#pragma once

#include <functional>
#include <string>

#include "controls/Control.h"

class SpinEdit : public Control {
  public:
    SpinEdit(std::string name, Control* parent);

    int Value() const { return GetValue(); }
    void SetValueProperty(int value) { SetValue(value); }

    int Increment = 1;
    int MinValue = 0;
    int MaxValue = 0;

    const std::string& Text() const { return text_; }

    // Caret position (selection start) in characters from the start of the text.
    int SelStart = 0;

    // A short text shown over the value (a memory's name); empty for none.
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    std::function<void()> OnDoubleClick;
    // Return while the edit has the focus; the edit takes Return only when
    // this is set.
    std::function<void()> OnReturn;
    bool TakesKey(ControlKey key) const override;
    void PressKey(ControlKey key) override;
    // Runs after an arrow set the value, with the value.
    std::function<void(int value)> OnStep;

    // Input from the view.
    void UpClick() { Step(+1); }
    void DownClick() { Step(-1); }
    void KeyPressInput(char& key) { KeyPress(key); }
    void ClickAt(int caret) {
        SelStart = caret;
        Click();
    }
    void DoubleClickInput() {
        if (OnDoubleClick) {
            OnDoubleClick();
        }
    }
    void Exit();

  protected:
    virtual int GetValue() const;
    virtual void SetValue(int value);
    virtual void KeyPress(char& key);
    virtual void Click() {}
    // The value one arrow step away, in direction +1 or -1.
    virtual int StepValue(int direction) const;
    void SetText(const std::string& text);

  private:
    void Step(int direction);

    int value_ = 0;
    std::string text_ = "0";
    std::string title_;
};

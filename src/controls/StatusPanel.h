// SPDX-License-Identifier: GPL-3.0-or-later
// A part of the status bar with a text of its own: a short line in the bar,
// and its whole story, one line per item, as the tool tip. One with OnClick
// set is cut nowhere and acts on a click.
#pragma once

#include <functional>
#include <string>

#include "controls/Control.h"

class StatusPanel : public Control {
  public:
    using Control::Control;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text, const std::string& details) {
        if (text == text_ && details == ToolTip) {
            return;
        }
        text_ = text;
        ToolTip = details;
        Changed();
    }

    // Moves it while the window runs.
    void Move(int left, int top, int width, int height) {
        SetBounds(left, top, width, height);
        Changed();
    }

    std::function<void()> OnClick;

  private:
    std::string text_;
};

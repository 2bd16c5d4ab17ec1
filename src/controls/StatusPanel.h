// SPDX-License-Identifier: GPL-3.0-or-later
// A part of the status bar with a text of its own: a short line in the bar,
// and its whole story, one line per item, as the tool tip.
#pragma once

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

  private:
    std::string text_;
};
